// The frame every printer-handle export runs its body in: it reads the printer's records and runs
// the first-use check on the way in, and frees the records and runs the exit purge on every way
// out. The guards the exports share stand in entry_guards.h.
#pragma once

#include <windows.h>
#include <winspool.h>

// When the frame runs the first-use check: always, only for a printer that was not renamed (the
// property sheets run it after their rename step), or never. A check left out counts as passed.
// kRememberedUnlessRenamed is kUnlessRenamed with the check's "nothing to do" answer remembered
// while nothing it reads changes (InstCheckFirstUseRemembered): for calls that applications make
// many times in a row.
enum class UiFirstUseCheck { kAlways, kUnlessRenamed, kRememberedUnlessRenamed, kNever };

// Reads the printer's PRINTER_INFO_2 and DRIVER_INFO_3 and runs the first-use check with `mode`;
// on the way out runs the exit purge of client-side rendering queues and frees both records.
class UiEntryFrame {
 public:
  UiEntryFrame(HANDLE printer, DWORD firstUseMode, UiFirstUseCheck when = UiFirstUseCheck::kAlways);
  ~UiEntryFrame();
  UiEntryFrame(const UiEntryFrame&) = delete;
  UiEntryFrame& operator=(const UiEntryFrame&) = delete;

  const PRINTER_INFO_2W* info2() const { return info2_; }
  const DRIVER_INFO_3W* info3() const { return info3_; }
  // The first-use check's answer: 1 when the printer may be used.
  DWORD firstUse() const { return firstUse_; }
  // Whether the printer was renamed (asked only for FirstUse::kUnlessRenamed).
  bool renamed() const { return renamed_; }
  // Whether the first-use answer was remembered, so that no check ran and wrote nothing: the
  // records read on the way in still stand for this call.
  bool firstUseRemembered() const { return remembered_; }

 private:
  HANDLE printer_;
  PRINTER_INFO_2W* info2_ = nullptr;
  DRIVER_INFO_3W* info3_ = nullptr;
  bool lacksDsName_ = false;
  bool clientQueue_ = false;
  DWORD firstUse_ = 0;
  bool renamed_ = false;
  bool remembered_ = false;
};
