// A bracket for questions that must change settings to get their answer: everything a settings
// store leaves behind is put back when the guard ends.
#pragma once

#include <windows.h>

#include "core/context_services.h"
#include "db/db.h"

// Keeps the context's settings as they were: the block, the items' changed marks and the
// context's change and refresh state are put back when the guard ends. The extension modules are
// set aside meanwhile: they must not hear of changes that are only made to get an answer.
//
// The rules ask such questions many times for one change, so the saved copies live in a buffer of
// the thread that grows to the deepest nesting once and is reused: past the first guards, a guard
// costs two copies and no allocation. Guards end in the reverse order they began, as scopes do.
class ScratchSettings final {
 public:
  explicit ScratchSettings(DriverContext* context);
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

 private:
  DriverContext* context_;
  size_t base_ = 0;       // where this guard's copies start in the thread's buffer
  size_t markCount_ = 0;  // items whose marks were saved
  ContextChangeState state_{};
};
