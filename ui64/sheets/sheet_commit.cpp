// The sheets' commit (minimal version: see the header).
#include "sheets/sheet_commit.h"

#include "core/driver_context.h"
#include "devmode_ui.h"

namespace {

constexpr DWORD kOutputModes = DM_UPDATE | DM_OUT_BUFFER;

bool AsksForOutput(const ContextWorkArea* work) { return work != nullptr && (work->callerMode & kOutputModes) != 0; }

}  // namespace

DWORD UiFinishCallerDevmode(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (!AsksForOutput(work) || work->callerDevmodeOut == nullptr || context->settingsBlock == nullptr) return 1;
  const auto* current = reinterpret_cast<const DEVMODEW*>(context->settingsBlock->bytes);
  UiCopyDevmodeToCaller(current, work->callerDevmodeIn, work->callerDevmodeOut, context);
  return 1;
}

DWORD UiCommitDeviceSettings(DriverContext* context, DWORD /*mode*/) {
  if (AsksForOutput(CfgGetWorkArea(context))) UiFinishCallerDevmode(context);
  return 1;
}

DWORD UiCommitDocumentSettings(DriverContext* context, DWORD /*mode*/) {
  if (AsksForOutput(CfgGetWorkArea(context))) UiFinishCallerDevmode(context);
  return 1;
}
