// Print notification from its companion library in the system directory.
#include "store/print_notification.h"

#include <algorithm>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/paths.h"
#include "db/setting_ids.h"

namespace {

// Asks a library in the system directory which job notifications it supports and which are chosen,
// and keeps the answers as context settings. One zeroed heap buffer holds first the wide library
// path, then the ANSI queue name, so the library must be loaded before the buffer is cleared. With
// a context given, failing to get a capability answer leads to the fallback at the end, which
// clears both support settings.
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

void StoQueryPrintNotification(DriverContext* context, DWORD flags) {
  if (context == nullptr) return;
  DWORD capability = 0;
  bool known = false;
  auto* buffer = static_cast<BYTE*>(CfgAllocZeroed(kNotificationBufferBytes));
  if (buffer != nullptr) {
    WCHAR* path = reinterpret_cast<WCHAR*>(buffer);
    StoBuildSystemDirPath(path, kNotificationBufferBytes / sizeof(WCHAR), STO_PRINT_NOTIFICATION_LIBRARY);
    LibraryGuard library(path[0] != 0 ? LoadLibraryW(path) : nullptr);
    auto capabilityProc = library.get() == nullptr ? nullptr
                                                   : reinterpret_cast<PrintNotificationCapabilityProc>(
                                                         GetProcAddress(library.get(), STO_PRINT_NOTIFICATION_CAPABILITY));
    auto valueProc = library.get() == nullptr ? nullptr
                                              : reinterpret_cast<PrintNotificationValueProc>(
                                                    GetProcAddress(library.get(), STO_PRINT_NOTIFICATION_VALUE));
    // Both exports must resolve, even when the flags ask for the capability alone.
    if (capabilityProc != nullptr && valueProc != nullptr) {
      // Wipes the path, so a null section leaves an empty queue name.
      std::fill(buffer, buffer + kNotificationBufferBytes, BYTE(0));
      char* queue = reinterpret_cast<char*>(buffer);
      const WCHAR* section = StoGetSettingsSectionCached(context);
      if (section != nullptr) CfgWideToAnsi(queue, section, LONG(kQueueNameBytes));
      queue[kQueueNameBytes - 1] = 0;
      if (capabilityProc(queue, &capability) == 0) {
        // Set before the value call: if that call fails, the support settings stand and the chosen
        // ones keep their earlier values.
        known = true;
        CfgSetSettingValue(context, kSetSupportFunc2SelectJobComplete, capability & 1);
        // A capability of 2 stores 0 above and 1 here.
        CfgSetSettingValue(context, kSetSupportFunc2SelectJobErr, (capability >> 1) & 1);
        DWORD value = 0;
        if ((flags & kPrintNotificationCapabilityOnly) == 0 && valueProc(&value) == 0) {
          CfgSetSettingValue(context, kSetFunc2SelectJobComplete, value & 1);
          CfgSetSettingValue(context, kSetFunc2SelectJobErr, (value >> 1) & 1);
        }
      }
    }
  }
  CfgFreeIfSet(buffer);
  if (!known) {
    // Without a capability the user interface offers no notification.
    CfgSetSettingValue(context, kSetSupportFunc2SelectJobComplete, 0);
    CfgSetSettingValue(context, kSetSupportFunc2SelectJobErr, 0);
  }
}
