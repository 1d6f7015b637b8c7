// The settings section name a context's transfers use, replaced for the length of one operation.
// Stamps, user paper sizes, the default section and whole-file loads and saves all run the section
// engine under another name; the printer's own name must come back on every path, or every later
// transfer of the context would read and write the wrong section.
#pragma once

#include <windows.h>

#include "core/driver_context.h"
#include "store/paths.h"
#include "store/store_text-private.h"

namespace sto {

class SectionSwap {
 public:
  explicit SectionSwap(DriverContext* context) : work_(CfgGetWorkArea(context)), outer_(innermost_) {
    // Fills the cached name first, so that the copy kept aside is the printer's.
    const WCHAR* current = StoGetSettingsSectionCached(context);
    CopyCut(saved_, kQueueNameChars, current);
    innermost_ = this;
  }
  SectionSwap(const SectionSwap&) = delete;
  SectionSwap& operator=(const SectionSwap&) = delete;
  ~SectionSwap() {
    Restore();
    innermost_ = outer_;
  }

  // The name kept aside (the section name when the swap began: another swap's name when it began
  // inside one).
  const WCHAR* Saved() const { return saved_; }
  // The printer's own section name: what the first of the swaps of the context open on this
  // thread kept aside, or the current name when none is open.
  static const WCHAR* PrinterSection(DriverContext* context) {
    const ContextWorkArea* work = CfgGetWorkArea(context);
    const SectionSwap* first = nullptr;
    for (const SectionSwap* s = innermost_; s != nullptr; s = s->outer_) {
      if (s->work_ == work) first = s;
    }
    return first != nullptr ? first->saved_ : StoGetSettingsSectionCached(context);
  }
  // Puts `name` in place of the section name. False (nothing changed) when it does not fit whole.
  bool Use(const WCHAR* name) {
    if (work_ == nullptr || Length(name) >= kQueueNameChars) return false;
    CopyCut(work_->queueName, kQueueNameChars, name);
    return true;
  }
  // Puts the kept name back.
  void Restore() {
    if (work_ != nullptr) CopyCut(work_->queueName, kQueueNameChars, saved_);
  }

 private:
  ContextWorkArea* work_;
  WCHAR saved_[kQueueNameChars] = {};
  // Swaps are scoped objects, so those open on a thread form a stack.
  SectionSwap* outer_;
  static inline thread_local SectionSwap* innermost_ = nullptr;
};

}  // namespace sto
