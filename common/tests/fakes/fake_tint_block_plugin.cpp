// Our test double of a tint-block UI plug-in: an interface of four slots (end session, start
// session, unused, start), each scripted to fail on demand, a page made with the stand-in's
// CreatePropertySheetPageW, and a record of the start record it received.
#include <windows.h>
#include <prsht.h>

#include <cstring>

#include "companion_doubles.h"
#include "winplat/dialog_template_host.h"
#include "winplat/export.h"

using namespace winplat_testing;

namespace {

// The exported functions hand out and take back one constant interface, whose slots open a
// session, build a property page and close the session. All of them read their scripted results
// from this one shared object and write their call counts and received values to it, and a test
// reaches it through FakeTbControl. The live counts rise on a successful acquire and fall on a
// matching release, so a balanced caller brings them back to where they began.
FakeTintBlockControl g_control;

// The record as the driver lays it out.
struct StartRecord {
  DWORD size;
  DWORD reserved;
  const WCHAR* queueName;
  DWORD mayWrite;
  DWORD colorMachine;
  DWORD authenticationMode;
  WORD modelValues[3];
  WORD seventeen;
  WORD one;
  WORD reserved2;
};
// Holds only with 8-byte pointers: 8 + 8 + 12 + 6 + 6 = 40, with no padding.
static_assert(sizeof(StartRecord) == 40);

int g_session;  // the one session's handle

DWORD WINAPI EndSession(void* session) {
  ++g_control.endSessionCalls;
  // A foreign handle counts as a call but releases nothing; the session is released even when the
  // scripted status is a failure.
  if (session == &g_session) --g_control.liveSessions;
  return g_control.endSessionStatus;
}

DWORD WINAPI StartSession(void** session) {
  ++g_control.startSessionCalls;
  if (session == nullptr) return ERROR_INVALID_PARAMETER;
  *session = nullptr;
  // Reports success with a null handle, so a caller that checks only the status is caught out.
  if (g_control.noSession != 0) return 0;
  *session = &g_session;
  ++g_control.liveSessions;
  return 0;
}

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

DWORD WINAPI Start(const StartRecord* record, HPROPSHEETPAGE* page, void* session) {
  ++g_control.startCalls;
  // Rejected arguments return before the memset, so the previous record survives.
  if (record == nullptr || page == nullptr || session != &g_session) return ERROR_INVALID_PARAMETER;
  FakeTintBlockStart& got = g_control.start;
  std::memset(&got, 0, sizeof(got));
  got.size = record->size;
  got.mayWrite = record->mayWrite;
  got.colorMachine = record->colorMachine;
  got.authenticationMode = record->authenticationMode;
  std::memcpy(got.modelValues, record->modelValues, sizeof(got.modelValues));
  got.seventeen = record->seventeen;
  got.one = record->one;
  // Copies at most 63 characters; the zeroed record supplies the terminator.
  for (DWORD i = 0; record->queueName != nullptr && i + 1 < 64 && record->queueName[i] != 0; ++i)
    got.queueName[i] = record->queueName[i];
  *page = nullptr;
  // Fails only after recording, so a test can still inspect what a failed start was given.
  if (g_control.startStatus != 0) return g_control.startStatus;
  // Static because the page refers to this template by pointer after Start returns.
  static winplat::DialogTemplateBuilder dialog(WS_CHILD | WS_CAPTION | DS_SETFONT, 200, 120, kFakeTintBlockPageTitle);
  PROPSHEETPAGEW sheetPage{};
  sheetPage.dwSize = sizeof(sheetPage);
  sheetPage.dwFlags = PSP_DLGINDIRECT;
  sheetPage.pResource = dialog.Get();
  sheetPage.pfnDlgProc = PageProc;
  *page = CreatePropertySheetPageW(&sheetPage);
  return *page != nullptr ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

struct Interface {
  void* slots[4];
};
const Interface kInterface = {{reinterpret_cast<void*>(EndSession), reinterpret_cast<void*>(StartSession), nullptr,
                               reinterpret_cast<void*>(Start)}};

}  // namespace

WENX_EXPORT DWORD WINAPI TBUIGetInterface(DWORD version, const Interface** iface) {
  ++g_control.getInterfaceCalls;
  g_control.lastVersion = version;
  if (iface == nullptr) return ERROR_INVALID_PARAMETER;
  *iface = nullptr;
  // A scripted failure leaves the caller a null interface and the live count unchanged.
  if (g_control.getInterfaceStatus != 0) return g_control.getInterfaceStatus;
  *iface = &kInterface;
  ++g_control.liveInterfaces;
  return 0;
}

WENX_EXPORT DWORD WINAPI TBUIDisposeInterface(const Interface* iface) {
  ++g_control.disposeCalls;
  if (iface != &kInterface) return ERROR_INVALID_PARAMETER;
  --g_control.liveInterfaces;
  return 0;
}

WENX_EXPORT FakeTintBlockControl* WINAPI FakeTbControl() { return &g_control; }
