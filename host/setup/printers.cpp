// The printers of the machine: adding one (or a connection to a print server's), listing,
// matching, removing and renaming them. A name whose settings section another printer's would
// share is refused.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "setup-private.h"
#include "store/section_name.h"
#include "winplat/spooler_host.h"

namespace wenxsetup {

namespace {

// The attributes a set-up asks for; others may change while a printer is in use.
constexpr DWORD kAskedAttributes = PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_ENABLE_BIDI;

// Two printers whose names come out alike in the ANSI settings files would read and write one
// section, each changing the other's presets and defaults: a name whose section is another
// printer's is refused, naming that printer. `self` is the printer being renamed (or empty).
int RefuseSharedSection(const std::u16string& name, const std::u16string& self, std::string* error) {
  std::vector<PrinterSummary> printers;
  if (!SetupListPrinters(&printers, error)) return 0;
  const std::u16string section = StoSectionNameOf(name);
  for (const PrinterSummary& other : printers) {
    if (SameName(other.name, name) || (!self.empty() && SameName(other.name, self))) continue;
    if (!StoSameSectionName(other.name, name)) continue;
    return Failed(error, "the printer name " + Quoted(name) + " comes out as \"" + ToUtf8(section) +
                             "\" in the settings files, as the printer " + Quoted(other.name) +
                             " does: the two would share one settings section; choose another name");
  }
  return 1;
}

// The driver moves a renamed printer's settings, presets and printer data to its new name at its
// next use, and only a handle that may write printer data can record the move; a plain user's
// use cannot. The tool's own use, with its administrator's handle, finishes the move now.
void FinishDriverMove(const std::u16string& name) {
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return;
  const LONG size = DocumentPropertiesW(nullptr, h, n.data(), nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<uint64_t> out(size_t(size) / 8 + 1);
    DocumentPropertiesW(nullptr, h, n.data(), reinterpret_cast<DEVMODEW*>(out.data()), nullptr, DM_OUT_BUFFER);
  }
  ClosePrinter(h);
}

}  // namespace

DWORD FindPrinter(const std::u16string& name, PrinterSummary* out) {
  std::u16string n = name;
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, nullptr)) return GetLastError();
  DWORD need = 0, rc = ERROR_SUCCESS;
  GetPrinterW(h, 2, nullptr, 0, &need);
  std::vector<BYTE> buf(need);
  if (need == 0 || !GetPrinterW(h, 2, buf.data(), need, &need)) {
    rc = GetLastError();
  } else {
    const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
    *out = {p->pPrinterName, p->pPortName, p->pDriverName, p->Attributes};
  }
  ClosePrinter(h);
  return rc;
}

bool SameName(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

int JudgeExisting(const PrinterDefinition& desc, const PrinterSummary& have, std::string* error, SetupDone* done) {
  if (SameName(have.port, desc.port) && SameName(have.driver, desc.driver) &&
      (have.attributes & kAskedAttributes) == (desc.attributes & kAskedAttributes)) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  char attributes[16];
  snprintf(attributes, sizeof attributes, "0x%08x", unsigned(have.attributes));
  return Failed(error, "cannot add the printer " + Quoted(desc.name) + ": " +
                           SetupErrorText(ERROR_PRINTER_ALREADY_EXISTS) + " It has port " + ToUtf8(have.port) +
                           ", the driver " + Quoted(have.driver) + " and attributes " + attributes +
                           "; remove it first or choose another name.");
}

int SetupAddPrinter(const PrinterDefinition& desc, std::string* error, SetupDone* done) {
  PrinterSummary have;
  const DWORD found = FindPrinter(desc.name, &have);
  if (found == ERROR_SUCCESS) return JudgeExisting(desc, have, error, done) && CreateWorkFolder(error);
  if (found != ERROR_INVALID_PRINTER_NAME) return FailedWin32(error, "cannot read the printer " + Quoted(desc.name), found);
  if (const std::string why = SetupPrinterNameProblem(desc.name); !why.empty()) return Failed(error, why);
  if (!RefuseSharedSection(desc.name, u"", error)) return 0;
  std::u16string name = desc.name, port = desc.port, driver = desc.driver;
  PRINTER_INFO_2W info{};
  info.pPrinterName = name.data();
  info.pPortName = port.data();
  info.pDriverName = driver.data();
  info.Attributes = desc.attributes;
  info.Priority = 1;
  HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!h) return FailedWin32(error, "cannot add the printer " + Quoted(desc.name));
  ClosePrinter(h);
  SetupKeepDefaultPrinter(desc.name);
  if (!CreateWorkFolder(error)) return 0;
  Report(done, SetupDone::kCreated);
  return 1;
}

int SetupAddConnection(const ConnectionDefinition& desc, std::string* error, SetupDone* done) {
  PrinterSummary have;
  const DWORD found = FindPrinter(desc.name, &have);
  if (found == ERROR_SUCCESS) {
    if (!SameName(have.driver, desc.driver))
      return FailedWin32(error, "the connection " + Quoted(desc.name) + " uses the driver " + Quoted(have.driver),
                         ERROR_PRINTER_ALREADY_EXISTS);
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (found != ERROR_INVALID_PRINTER_NAME)
    return FailedWin32(error, "cannot read the connection " + Quoted(desc.name), found);
  if (!WinplatAddPrinterConnection(desc.name.c_str(), desc.driver.c_str(), desc.serverPrinterName.c_str()))
    return FailedWin32(error, "cannot add the connection " + Quoted(desc.name));
  Report(done, SetupDone::kCreated);
  return 1;
}

namespace {

// A registry that cannot be read is said with where it lies and how to go on: no tool sets up a
// machine over it.
int ListFailed(std::string* error) {
  const DWORD code = GetLastError();
  if (code == ERROR_REGISTRY_CORRUPT)
    return Failed(error, "cannot list the printers: " + SetupErrorText(code) + " Its files are in " +
                             SetupMachineRoot() + "/.registry: restore them from a copy, or set up a new "
                             "machine in another folder");
  return FailedWin32(error, "cannot list the printers", code);
}

}  // namespace

int SetupListPrinters(std::vector<PrinterSummary>* out, std::string* error) {
  out->clear();
  DWORD need = 0, count = 0;
  const DWORD which = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  if (!EnumPrintersW(which, nullptr, 2, nullptr, 0, &need, &count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return ListFailed(error);
  std::vector<BYTE> buf(need);
  if (!EnumPrintersW(which, nullptr, 2, buf.data(), need, &need, &count)) return ListFailed(error);
  const auto* p = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
  for (DWORD i = 0; i < count; ++i)
    out->push_back({p[i].pPrinterName, p[i].pPortName, p[i].pDriverName, p[i].Attributes});
  return 1;
}

const PrinterSummary* SetupMatchPrinter(const std::vector<PrinterSummary>& printers, const std::u16string& name) {
  for (const PrinterSummary& p : printers) {
    if (SameName(p.name, name)) return &p;
  }
  return nullptr;
}

int SetupRemovePrinter(const std::u16string& name, std::string* error, std::u16string* newDefault) {
  const std::u16string wasDefault = SetupDefaultPrinterName();
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return FailedWin32(error, "cannot open the printer " + Quoted(name));
  BOOL ok = DeletePrinter(h);
  DWORD err = GetLastError();
  ClosePrinter(h);
  if (!ok) return FailedWin32(error, "cannot remove the printer " + Quoted(name), err);
  const std::u16string next = SetupDefaultAfterRemove(wasDefault, name);
  if (newDefault != nullptr) *newDefault = next;
  return 1;
}

int SetupRenamePrinter(const std::u16string& name, const std::u16string& newName, std::string* error, SetupDone* done) {
  PrinterSummary have;
  DWORD found = FindPrinter(name, &have);
  // Run again after it worked: the printer already has the name asked for.
  if (found == ERROR_INVALID_PRINTER_NAME && FindPrinter(newName, &have) == ERROR_SUCCESS && have.name == newName) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (found != ERROR_SUCCESS) return FailedWin32(error, "cannot open the printer " + Quoted(name), found);
  if (have.name == newName) {
    Report(done, SetupDone::kKept);
    return 1;
  }
  if (const std::string why = SetupPrinterNameProblem(newName); !why.empty()) return Failed(error, why);
  if (!RefuseSharedSection(newName, have.name, error)) return 0;
  const std::u16string wasDefault = SetupDefaultPrinterName();
  std::u16string n = name;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE h = nullptr;
  if (!OpenPrinterW(n.data(), &h, &defaults)) return FailedWin32(error, "cannot open the printer " + Quoted(name));
  // The whole record goes back with only the name changed, so nothing else of the printer moves.
  DWORD need = 0;
  GetPrinterW(h, 2, nullptr, 0, &need);
  std::vector<uint64_t> buf((need + 7) / 8);
  BOOL ok = need != 0 && GetPrinterW(h, 2, reinterpret_cast<LPBYTE>(buf.data()), need, &need);
  if (ok) {
    std::u16string to = newName;
    reinterpret_cast<PRINTER_INFO_2W*>(buf.data())->pPrinterName = to.data();
    ok = SetPrinterW(h, 2, reinterpret_cast<LPBYTE>(buf.data()), 0);
  }
  const DWORD err = GetLastError();
  ClosePrinter(h);
  if (!ok) return FailedWin32(error, "cannot rename the printer " + Quoted(name) + " to " + Quoted(newName), err);
  SetupCarryDefaultPrinter(wasDefault, have.name, newName);
  FinishDriverMove(newName);
  Report(done, SetupDone::kUpdated);
  return 1;
}

std::string SetupPrinterNameProblem(const std::u16string& name, bool connectionToo) {
  // The spooler's own refusal only says that no such printer exists; the rule says what to change.
  const auto problem = [](std::u16string_view part) -> std::string {
    if (part.empty()) return "is empty";
    if (part.size() > 220) return "has " + std::to_string(part.size()) + " characters";
    std::string held;
    for (const char16_t c : std::u16string_view(u"\\,!"))
      if (part.find(c) != std::u16string_view::npos) held += std::string(held.empty() ? "" : " and ") + "'" + char(c) + "'";
    if (std::any_of(part.begin(), part.end(), [](char16_t c) { return c < 0x20; }))
      held += std::string(held.empty() ? "" : " and ") + "a control character";
    return held.empty() ? std::string() : "holds " + held;
  };
  std::u16string_view view(name);
  if (connectionToo && view.size() > 2 && view.substr(0, 2) == u"\\\\") {
    const size_t slash = view.find(u'\\', 2);
    if (slash != std::u16string_view::npos && problem(view.substr(2, slash - 2)).empty() &&
        problem(view.substr(slash + 1)).empty())
      return {};
  }
  const std::string why = problem(view);
  if (why.empty()) return {};
  // The name as typed, its control characters shown as \xNN, cut short when long (never inside a
  // character's surrogate pair).
  size_t cut = std::min<size_t>(name.size(), 40);
  if (cut < name.size() && name[cut] >= 0xDC00 && name[cut] <= 0xDFFF) --cut;
  std::string shown;
  for (const char c : ToUtf8(view.substr(0, cut))) {
    if (static_cast<unsigned char>(c) >= 0x20) {
      shown += c;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
    shown += hex;
  }
  if (cut < name.size()) shown += "...";
  return "the printer name \"" + shown + "\" " + why +
         ": a printer's name has 1 to 220 characters, none of them '\\', ',', '!' or a control character";
}

std::string SetupPrinterList(const std::vector<PrinterSummary>& printers) {
  std::string list;
  for (const auto& p : printers) list += (list.empty() ? "\"" : ", \"") + ToUtf8(p.name) + "\"";
  return list.empty() ? "none" : list;
}

}  // namespace wenxsetup
