// The messages of a settings file the interface's section walk refuses. A file of its own, so that
// a harness without a user (the fuzz target) can put a stub of its own in its place.
#include "base/message_boxes.h"
#include "core/interface_calls.h"

void PrnReportSettingsFileRefused(DriverContext* context, WORD messageId, const WCHAR* path) {
  // The name goes in as an insert, never as the format.
  BaseShowWarningMessageWithText(context, nullptr, messageId, path);
}
