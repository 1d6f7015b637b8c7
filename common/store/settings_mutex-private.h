// The settings mutex held for one scope of the store. Taking it waits a bounded time; a scope that
// could not take it must fail its work. A caller several calls up tells a refused lock from a file
// that is simply missing by running the work inside a CfgSettingsMutexCall and asking it.
#pragma once

#include <windows.h>

#include "core/driver_context.h"

namespace sto {

class SettingsMutexHold {
 public:
  explicit SettingsMutexHold(const DriverContext* context);
  SettingsMutexHold(const SettingsMutexHold&) = delete;
  SettingsMutexHold& operator=(const SettingsMutexHold&) = delete;
  ~SettingsMutexHold();
  bool held() const { return held_; }

 private:
  const DriverContext* context_;
  bool held_;
};

}  // namespace sto
