// A bracket for questions that must change settings to get their answer: everything a settings
// store leaves behind is put back when the guard ends.
#pragma once

#include <windows.h>

#include <vector>

#include "core/context_services.h"
#include "db/db.h"

// Keeps the context's settings as they were: the block, the items' changed marks and the
// context's change and refresh state are put back when the guard ends. The extension modules are
// set aside meanwhile: they must not hear of changes that are only made to get an answer.
class ScratchSettings final {
 public:
  explicit ScratchSettings(DriverContext* context) : context_(context) {
    if (context_->settingsBlock != nullptr) block_ = *context_->settingsBlock;
    if (context_->items != nullptr && context_->items->rows != nullptr) {
      marks_.resize(context_->items->count);
      for (size_t i = 0; i < marks_.size(); ++i) marks_[i] = context_->items->rows[i].stateBits;
    }
    if (CfgGetChangeState(context_, &state_)) {
      ContextChangeState quiet = state_;
      quiet.modules = nullptr;
      CfgSetChangeState(context_, &quiet);
    }
  }
  ~ScratchSettings() {
    if (context_->settingsBlock != nullptr) *context_->settingsBlock = block_;
    for (size_t i = 0; i < marks_.size(); ++i) context_->items->rows[i].stateBits = marks_[i];
    CfgSetChangeState(context_, &state_);
  }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

 private:
  DriverContext* context_;
  SettingsBlock block_{};
  std::vector<ULONG_PTR> marks_;
  ContextChangeState state_{};
};
