// The general module (slot 10): fixed answers to questions of other areas, the separation-sheet
// cycle kept in step with the number of copies, and its condition item. Its answers that need the
// model description, the device query or the colour-profile memory are not given yet (0).
#include <windows.h>

#include "core/extension_modules.h"
#include "core/module_handlers.h"
#include "core/settings_store.h"

namespace {

constexpr DWORD kSetCopies = 12;                 // dmCopies
constexpr DWORD kSetSeparationSheetCycle = 411;  // xdmSeparationSheetCycle
constexpr DWORD kItemCopiesBelowCycle = 1404;

SHORT SignedShortSetting(DriverContext* context, DWORD id) { return SHORT(CfgGetSettingValue(context, id)); }

// Writes a fixed answer into field 0 of the event's record.
DWORD Answer(ULONG_PTR* args, ULONG_PTR value) {
  if (args != nullptr) args[0] = value;
  return 1;
}

}  // namespace

DWORD CfgHandleGeneralCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command != kCommandCopiesToCycle) return 0;
  const SHORT copies = SignedShortSetting(context, kSetCopies);
  if (copies > 0) CfgSetSettingValue(context, kSetSeparationSheetCycle, ULONG_PTR(copies));
  return 1;
}

DWORD CfgHandleGeneralEvent(DriverContext* /*context*/, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  switch (event) {
    case kEventTrayDetailsWanted: return Answer(args, 1);
    case kEventResolutionListAll: return Answer(args, 0);
    case kEventOutputSizeClass: return Answer(args, 1);
    default: return 0;
  }
}

ULONG_PTR CfgEvalGeneralConditionItem(DriverContext* context, DWORD id) {
  if (WORD(id) != kItemCopiesBelowCycle) return 0;
  return SignedShortSetting(context, kSetCopies) < SignedShortSetting(context, kSetSeparationSheetCycle) ? 1 : 0;
}
