// The machine's default printer: the printer a tool prints on when none is named. It is recorded
// with the machine's first printer and kept through later set-up steps, so that adding a printer
// never moves it; a machine without the record takes its first printer by name.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "setup.h"

namespace wenxsetup {
namespace {

// Where Windows keeps the user's default printer: "NAME,winspool,PORT".
constexpr char16_t kWindowsKey[] = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
constexpr char16_t kDeviceValue[] = u"Device";

// Case is ignored, so "Desk" and "DESK" count as the same printer.
bool SameName(const std::u16string& a, const std::u16string& b) {
  return lstrcmpiW(reinterpret_cast<LPCWSTR>(a.c_str()), reinterpret_cast<LPCWSTR>(b.c_str())) == 0;
}

// The listing's result and message are dropped, so callers see only the list and can't tell a
// failed listing from a machine without printers.
std::vector<PrinterSummary> Printers() {
  std::vector<PrinterSummary> printers;
  std::string ignored;
  SetupListPrinters(&printers, &ignored);
  return printers;
}

}  // namespace

std::u16string SetupRecordedDefaultPrinter() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(kWindowsKey), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  char16_t text[1024] = {};
  // One character is held back from the size: a registry string may be stored without its
  // terminator, and the zeroed last element then still ends the text. A longer value fails the
  // query and counts as no record.
  DWORD type = 0, bytes = sizeof text - sizeof(char16_t);
  const LSTATUS status = RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(kDeviceValue), nullptr, &type,
                                          reinterpret_cast<LPBYTE>(text), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return {};
  const std::u16string device(text);
  // "Desk,winspool,LPT1:" gives "Desk"; without a comma, find answers npos and the whole text is
  // the name.
  return device.substr(0, device.find(u','));
}

// Answers 1 on success, 0 on failure. An empty name clears the record.
int SetupRecordDefaultPrinter(const std::u16string& name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(kWindowsKey), 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 0;
  LSTATUS status = ERROR_SUCCESS;
  if (name.empty()) {
    status = RegDeleteValueW(key, reinterpret_cast<LPCWSTR>(kDeviceValue));
    // Clearing a record that isn't there counts as done.
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    const std::vector<PrinterSummary> printers = Printers();
    const PrinterSummary* printer = SetupMatchPrinter(printers, name);
    // A name not in the list is still recorded, with an empty port: "Desk,winspool,".
    const std::u16string device = name + u",winspool," + (printer != nullptr ? printer->port : u"");
    status = RegSetValueExW(key, reinterpret_cast<LPCWSTR>(kDeviceValue), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(device.c_str()), DWORD((device.size() + 1) * sizeof(char16_t)));
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// The answer points into the caller's vector and is valid only as long as that is unchanged. A
// recorded name that matches no printer falls back to the first.
const PrinterSummary* SetupDefaultPrinter(const std::vector<PrinterSummary>& printers) {
  if (printers.empty()) return nullptr;
  const std::u16string recorded = SetupRecordedDefaultPrinter();
  const PrinterSummary* found = recorded.empty() ? nullptr : SetupMatchPrinter(printers, recorded);
  return found != nullptr ? found : &printers.front();
}

// Expects the new printer to be listed already. With no usable record, adding "Lab" beside "Desk"
// records "Desk".
void SetupKeepDefaultPrinter(const std::u16string& added) {
  const std::vector<PrinterSummary> printers = Printers();
  const std::u16string recorded = SetupRecordedDefaultPrinter();
  if (!recorded.empty() && SetupMatchPrinter(printers, recorded) != nullptr) return;
  // The default as it was before the add: the first of the others, else the new printer alone.
  for (const PrinterSummary& p : printers) {
    if (!SameName(p.name, added)) {
      SetupRecordDefaultPrinter(p.name);
      return;
    }
  }
  SetupRecordDefaultPrinter(added);
}

// Call after the removal, with the default's name read before it. Answers the new default only if
// the default itself was removed and a printer remains.
std::u16string SetupDefaultAfterRemove(const std::u16string& wasDefault, const std::u16string& removed) {
  const std::vector<PrinterSummary> printers = Printers();
  if (!SameName(wasDefault, removed)) {
    // An unrecorded default was just the first in the list; writing it down keeps it from shifting
    // later.
    if (SetupRecordedDefaultPrinter().empty() && !wasDefault.empty()) SetupRecordDefaultPrinter(wasDefault);
    return {};
  }
  SetupRecordDefaultPrinter(printers.empty() ? std::u16string() : printers.front().name);
  return printers.empty() ? std::u16string() : printers.front().name;
}

// Records the default again under its new name if it was the one renamed.
void SetupCarryDefaultPrinter(const std::u16string& wasDefault, const std::u16string& from, const std::u16string& to) {
  if (wasDefault.empty()) return;
  SetupRecordDefaultPrinter(SameName(wasDefault, from) ? to : wasDefault);
}

std::u16string SetupDefaultPrinterName() {
  const std::vector<PrinterSummary> printers = Printers();
  const PrinterSummary* p = SetupDefaultPrinter(printers);
  return p != nullptr ? p->name : std::u16string();
}

}  // namespace wenxsetup
