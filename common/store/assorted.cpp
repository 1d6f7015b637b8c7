// Small settings services over the settings store and one companion library.
#include "store/assorted.h"

#include <algorithm>

#include "api/pjl_options.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/paths.h"
#include "store/setting_ids.h"

namespace {

constexpr WORD kCustomFuncFirst = 1462;
constexpr WORD kCustomFuncLast = 1493;
// One buffer serves two uses in turn: 520 bytes hold a path of 260 wide characters, and later the
// ANSI queue name in the first 260 bytes.
constexpr DWORD kNotificationBufferBytes = 520;
constexpr DWORD kQueueNameBytes = 260;

// Frees a library on every way out.
class LibraryGuard {
 public:
  explicit LibraryGuard(HMODULE module) : module_(module) {}
  ~LibraryGuard() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would free the same module a second time.
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace

void** StoGetPointerSettingSlot(SettingsBlock* block, DWORD settingId) {
  return CfgGetListSettingSlot(block, CfgIsListSetting(settingId) ? settingId : kSetFontTable);
}

// Both support settings are written on every path past the null check: from the capability word
// when the companion answers, else as 0 at the end.
void StoQueryPrintNotification(DriverContext* context, DWORD flags) {
  if (context == nullptr) return;
  DWORD capability = 0;
  bool known = false;
  auto* buffer = static_cast<BYTE*>(CfgAllocZeroed(kNotificationBufferBytes));
  if (buffer != nullptr) {
    WCHAR* path = reinterpret_cast<WCHAR*>(buffer);
    StoBuildSystemDirPath(path, kNotificationBufferBytes / sizeof(WCHAR), STO_PRINT_NOTIFICATION_LIBRARY);
    // The guard lives to the end of this block, so the two export pointers stay valid for the
    // calls below. An empty path loads nothing.
    LibraryGuard library(path[0] != 0 ? LoadLibraryW(path) : nullptr);
    auto capabilityProc = library.get() == nullptr ? nullptr
                                                   : reinterpret_cast<PrintNotificationCapabilityProc>(
                                                         GetProcAddress(library.get(), STO_PRINT_NOTIFICATION_CAPABILITY));
    auto valueProc = library.get() == nullptr ? nullptr
                                              : reinterpret_cast<PrintNotificationValueProc>(
                                                    GetProcAddress(library.get(), STO_PRINT_NOTIFICATION_VALUE));
    // Both exports are required, even when the flags ask for the capability alone.
    if (capabilityProc != nullptr && valueProc != nullptr) {
      // The path is no longer needed once the library is loaded. Clearing it leaves an empty queue
      // name when there is no section.
      std::fill(buffer, buffer + kNotificationBufferBytes, BYTE(0));
      char* queue = reinterpret_cast<char*>(buffer);
      const WCHAR* section = StoGetSettingsSectionCached(context);
      if (section != nullptr) CfgWideToAnsi(queue, section, LONG(kQueueNameBytes));
      queue[kQueueNameBytes - 1] = 0;
      if (capabilityProc(queue, &capability) == 0) {
        known = true;
        // A capability word of 2 stores 0 here and 1 in the error setting below.
        CfgSetSettingValue(context, kSetSupportJobComplete, capability & 1);
        CfgSetSettingValue(context, kSetSupportJobError, (capability >> 1) & 1);
        DWORD value = 0;
        // If the value call is skipped or fails, the two job settings keep what they held.
        if ((flags & kPrintNotificationCapabilityOnly) == 0 && valueProc(&value) == 0) {
          CfgSetSettingValue(context, kSetJobComplete, value & 1);
          CfgSetSettingValue(context, kSetJobError, (value >> 1) & 1);
        }
      }
    }
  }
  CfgFreeIfSet(buffer);
  // A failed buffer allocation ends here too.
  if (!known) {
    // Without a capability the user interface offers no notification.
    CfgSetSettingValue(context, kSetSupportJobComplete, 0);
    CfgSetSettingValue(context, kSetSupportJobError, 0);
  }
}

DWORD StoSetDeviceOptionFromBidi(DWORD /*trayCode*/, DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return CfgSetSettingValue(context, settingId, value);
}

// Asks twice: the first call, without a buffer, must return 1 and gives the count; the second
// fills the buffer and must return 0.
DWORD StoHasSortTypeValuesFrom(DriverContext* context, AllowedValueIdsProc allowedValues) {
  if (allowedValues == nullptr) return 0;
  DWORD count = 0;
  if (allowedValues(context, kSetSortType, 0, nullptr, &count) != 1 || count == 0) return 0;
  auto* ids = static_cast<LONG*>(CfgAllocZeroed(count * sizeof(LONG)));
  if (ids == nullptr) return 0;
  DWORD got = count;
  const LONG result = allowedValues(context, kSetSortType, count, ids, &got);
  // The ids {0} give 0, while {3} or {0, 3} give 1.
  const DWORD answer = result == 0 && got != 0 && !(got == 1 && ids[0] == 0) ? 1 : 0;
  CfgFreeIfSet(ids);
  return answer;
}

DWORD StoHasSortTypeValues(DriverContext* context) {
  return StoHasSortTypeValuesFrom(context, ApiGetAllowedValueIds);
}

DWORD StoGetCustomMediaSetting(DriverContext* context, DWORD settingId) {
  // Only the low 16 bits count: 66998 (65536 + 1462) is read as setting 1462.
  const WORD id = WORD(settingId);
  if (id < kCustomFuncFirst || id > kCustomFuncLast) return 0;
  return DWORD(CfgGetSettingValue(context, id));
}
