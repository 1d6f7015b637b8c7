// The settings mutex held for one scope of the store.
#include "core/system_services.h"
#include "store/settings_file.h"
#include "store/settings_mutex-private.h"

namespace sto {

SettingsMutexHold::SettingsMutexHold(const DriverContext* context)
    : context_(context), held_(CfgLockSettingsMutex(context) != 0) {}
SettingsMutexHold::~SettingsMutexHold() {
  if (held_) CfgUnlockSettingsMutex(context_);
}

}  // namespace sto
