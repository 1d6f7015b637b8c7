// The capability query core: runs the handler of one supported capability on the handle's
// context, with the printer reopened around it.
#include "api_frame.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "caps_query.h"
#include "model/model_query.h"

namespace {

// Capabilities that answer 0 while their main setting is not shown.
bool NeedsShownSetting(DWORD id) {
  switch (id) {
    case 8: case 55: case 61: case 64: case 65: case 70: case 72: case 75: case 126:
      return true;
    default:
      return id >= 262 && id <= 269;
  }
}

// Capabilities that answer 0 in a terminal-server session.
bool HiddenOnTerminalServer(DWORD id) { return (id >= 49 && id <= 53) || (id >= 121 && id <= 123); }

}  // namespace

LONG ApiQueryCapability(DWORD handle, DWORD id, void* buffer) {
  ApiHandleCall call(handle);
  if (!call.valid()) return -1;
  const ApiItemRecord* row = ApiFindCapsItem(id);
  if (row == nullptr || !row->enabled || row->caps == nullptr) return 0;
  DriverContext* context = call.context();
  // A capability may ask another one on the way; the inner query must leave the outer one's
  // printer in place when it closes its own.
  HANDLE outerPrinter = context->printer;
  HANDLE printer = nullptr;
  if (!ApiOpenContextPrinter(context, &printer)) {
    context->printer = outerPrinter;
    ApiSetLastError(handle, 100);
    return -1;
  }
  LONG result = 0;
  if (NeedsShownSetting(id) && !ApiIsSettingShown(context, row->mainSetting & 0xFFFF)) {
    result = 0;
  } else if (HiddenOnTerminalServer(id) && ApiIsTerminalServerSession(context)) {
    result = 0;
  } else {
    const LONG remembered = ApiGetHandleLastError(context);
    ApiSetLastError(handle, 100);
    result = row->caps(context, id, buffer);
    if (result != -1) ApiSetLastError(handle, DWORD(remembered));
  }
  ApiClosePrinter(printer);
  context->printer = outerPrinter;
  return result;
}

LONG ApiCapsShiftRangeExists(DriverContext* context, DWORD, void*) {
  // The second pair of the shift range is the vertical shift; asking only for it needs its item.
  LONG minimum = 0, maximum = 0;
  return MdlGetShiftMarginRange(context, nullptr, nullptr, &minimum, &maximum) ? 1 : 0;
}
