// Our test double of the print-notification library: scripted capability and value words and
// answers. FAKE_PN_NO_CAPABILITY / FAKE_PN_NO_VALUE build it without that export.
#include <windows.h>

#include "companion_doubles.h"
#include "winplat/export.h"

using namespace winplat_testing;

namespace {
// Both exports count the call first, then refuse a null output pointer with -1, then return a
// scripted non-zero status without writing the output, and otherwise hand out the scripted word. A
// test sets the script and reads the counts through FakePnControl.
FakePrintNotificationControl g_control;
}

#ifndef FAKE_PN_NO_CAPABILITY
WENX_EXPORT LONG WINAPI QZGetPrintNotificationCapability(const char* queueName, DWORD* capability) {
  ++g_control.capabilityCalls;
  DWORD n = 0;
  // Stops one short of the buffer so that the terminator fits; a null name is recorded as empty.
  for (; queueName != nullptr && queueName[n] != 0 && n + 1 < sizeof(g_control.lastQueue); ++n)
    g_control.lastQueue[n] = queueName[n];
  g_control.lastQueue[n] = 0;
  if (capability == nullptr) return -1;
  if (g_control.capabilityStatus != 0) return g_control.capabilityStatus;
  *capability = g_control.capability;
  return 0;
}
#endif

#ifndef FAKE_PN_NO_VALUE
WENX_EXPORT LONG WINAPI QZGetPrintNotificationValue(DWORD* value) {
  ++g_control.valueCalls;
  if (value == nullptr) return -1;
  if (g_control.valueStatus != 0) return g_control.valueStatus;
  *value = g_control.value;
  return 0;
}
#endif

WENX_EXPORT FakePrintNotificationControl* WINAPI FakePnControl() { return &g_control; }
