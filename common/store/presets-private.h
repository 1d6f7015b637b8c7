// What the preset files share: text sizes, a scratch buffer, the settings bracket and the tests a
// default preset must pass.
#pragma once

#include <windows.h>

#include "core/driver_context.h"
#include "core/module_undo.h"
#include "core/system_services.h"
#include "store/presets.h"

namespace sto {

constexpr DWORD kPresetTextChars = 260;

// A buffer of characters from the context's allocator, freed when it goes.
class WideBuffer {
 public:
  explicit WideBuffer(DWORD chars) : data_(static_cast<WCHAR*>(CfgAllocZeroed(chars * sizeof(WCHAR)))) {}
  WideBuffer(const WideBuffer&) = delete;
  WideBuffer& operator=(const WideBuffer&) = delete;
  ~WideBuffer() { CfgFreeIfSet(data_); }
  WCHAR* get() const { return data_; }

 private:
  WCHAR* data_;
};

// Pushes the settings for a scope and puts them back when it ends.
class SettingsBracket {
 public:
  explicit SettingsBracket(DriverContext* context) : context_(context), pushed_(CfgPushDevmodeUndo(context) != 0) {}
  SettingsBracket(const SettingsBracket&) = delete;
  SettingsBracket& operator=(const SettingsBracket&) = delete;
  ~SettingsBracket() {
    if (pushed_) CfgPopDevmodeUndo(context_, 1);
  }

 private:
  DriverContext* context_;
  bool pushed_;
};

inline bool PassesPresetTests(const WCHAR* path, DriverContext* context) {
  return StoIsPresetEnabledForModel(path, context) && StoEvalPresetConditions(path, context) &&
         StoIsPresetAllowedByTintBlock(path, context);
}

}  // namespace sto
