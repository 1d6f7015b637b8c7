// The UI host: machine preparation, one sheet run through the spooler with the scripted user, and
// the settings report.
#include "ui_host.h"

#include <winspool.h>

#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "db/db.h"
#include "model_check.h"
#include "setup.h"
#include "store/settings_ini_check.h"
#include "texts.h"
#include "uires.h"
#include "wenxstream.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace wenxui {
namespace {

constexpr char16_t kDriverName[] = u"TAVEN ostira QT K3600 WENX";
constexpr char16_t kNewPrinter[] = u"WENX Printer";

void SayWaiting(const std::string& root) {
  std::fprintf(stderr, "wenxui: the machine %s is in use by another program; waiting for it\n", root.c_str());
}

std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  for (DWORD i = 0; i < WinplatUiLogCount(); ++i) {
    char line[2048];
    if (WinplatUiLogLine(i, line, sizeof line) >= 0) lines.emplace_back(line);
  }
  return lines;
}

// The scripted user's state for one sheet, put back as it was found when the sheet ends.
struct ScriptedUser {
  explicit ScriptedUser(const std::string& images) {
    WinplatScriptClear();
    WinplatUiLogClear();
    WinplatScriptSetStrict(TRUE);
    WinplatScriptSetSnapshotFolder(images.c_str());
  }
  ~ScriptedUser() {
    WinplatScriptClear();
    WinplatScriptSetStrict(FALSE);
    WinplatScriptSetSnapshotFolder(nullptr);
  }
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;
};

// The images the sheet's snapshots wrote, from the log, with their sizes.
std::vector<std::string> WrittenImages(const std::vector<std::string>& log, const std::string& folder) {
  std::vector<std::string> images;
  const std::string prefix = "snapshot \"";
  for (const std::string& line : log) {
    if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;  // failed and refused ones end otherwise
    const std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    const std::string path = folder + "/" + name;
    LONG width = 0, height = 0;
    if (!WinplatReadImage(path.c_str(), &width, &height, nullptr, 0)) continue;
    images.push_back(path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  return images;
}

int Status(SheetResult* result, int status, const std::string& error = {}) {
  result->status = status;
  result->error = error;
  return status;
}

}  // namespace

int PrepareMachine(const MachineOptions& options, MachineReport* report, std::string* error) {
  std::error_code ec;
  const std::string root = std::filesystem::absolute(options.root, ec).lexically_normal().string();
  if (options.root.empty() || ec) return *error = "the machine folder is not a usable path", 2;
  setenv("WINPLAT_ROOT", root.c_str(), 1);
  wenxsetup::MachineLock lock;
  if (!lock.Take(root, SayWaiting, error)) return 0;
  std::vector<wenxsetup::PrinterSummary> printers;
  if (wenxsetup::SetupIsMachine(root) && !wenxsetup::SetupListPrinters(&printers, error)) return 0;
  if (printers.empty()) {
    wenxsetup::DriverDefinition driver{kDriverName, options.libDir, options.modelFile, {}};
    driver.checkModel = wenxsetup::CheckModelDescription;
    driver.modelFromBuild = !options.modelGiven;
    driver.defaultSettings = true;
    wenxsetup::PrinterDefinition printer{options.printer.empty() ? kNewPrinter : options.printer, u"LPT1:", u"",
                                         PRINTER_ATTRIBUTE_QUEUED};
    if (!wenxsetup::SetupMachine(root, driver, printer, error)) return *error = "setting up the machine: " + *error, 0;
    report->printer = printer.name;
    report->lines.push_back("set up the machine in " + root + " with the printer \"" +
                            wenxsetup::ToUtf8(printer.name) + "\"");
  } else {
    const wenxsetup::PrinterSummary* found =
        options.printer.empty() ? wenxsetup::SetupDefaultPrinter(printers) : wenxsetup::SetupMatchPrinter(printers, options.printer);
    if (found == nullptr) {
      *error = "no printer \"" + wenxsetup::ToUtf8(options.printer) + "\" in " + root + "; its printers: " +
               wenxsetup::SetupPrinterList(printers);
      return 2;
    }
    if (options.modelGiven) {
      *error = "--model is for a new machine: " + root + " already has the printer \"" +
               wenxsetup::ToUtf8(found->name) + "\" with its model description";
      return 2;
    }
    report->printer = found->name;
    // The machine's driver follows the build, as wenxprint keeps it: files that changed are
    // updated, files the machine was set up with on purpose stay.
    if (!options.libDir.empty()) {
      wenxsetup::DriverDefinition driver{kDriverName, options.libDir, options.modelFile, {}};
      driver.keepInstalledFiles = true;
      driver.modelFromBuild = true;
      driver.checkModel = wenxsetup::CheckModelDescription;
      wenxsetup::SetupDone done = wenxsetup::SetupDone::kKept;
      if (!wenxsetup::SetupInstallDriver(driver, error, &done)) return *error = "updating the driver: " + *error, 0;
      if (done == wenxsetup::SetupDone::kUpdated)
        report->lines.push_back("updated the driver in " + root + " (its files had changed)");
    }
  }
  UiresInstalled installed;
  if (!UiresInstallPlaceholderLibraries(report->printer.c_str(), &installed, error))
    return *error = "installing the placeholder resource libraries: " + *error, 0;
  if (installed.languageWritten || installed.commonWritten || installed.helpWritten || installed.helpNameWritten)
    report->lines.push_back(UiresInstalledSummary(installed));
  // A damaged settings INI is said once, before the sheet reads it as empty and writes over it.
  HANDLE printer = nullptr;
  if (OpenPrinterW(reinterpret_cast<LPWSTR>(report->printer.data()), &printer, nullptr)) {
    char message[1024];
    if (StoJudgePrinterSettingsIni(printer, reinterpret_cast<LPCWSTR>(report->printer.c_str()), message,
                                   sizeof message) == kStoIniDamagedKept)
      report->lines.push_back(message);
    ClosePrinter(printer);
  }
  return 1;
}

int ResolveControlTableName(const char* name, BOOL page, int* id) {
  if (name == nullptr) return FALSE;
  if (page) {
    const PageRecord* p = CfgFindPageByName(nullptr, name);
    if (p == nullptr) return FALSE;
    *id = p->pageId;
    return TRUE;
  }
  const ControlRecord* c = CfgFindControlByName(nullptr, nullptr, name);
  if (c == nullptr || c->controlId == 0) return FALSE;
  *id = c->controlId;
  return TRUE;
}

int ListPageControls(const std::string& page, std::string* out, std::string* error) {
  int number = 0;
  const PageRecord* p = ResolveControlTableName(page.c_str(), TRUE, &number) ? CfgFindPageByName(nullptr, page.c_str())
                                                                               : nullptr;
  if (p == nullptr && !page.empty() && page.find_first_not_of("0123456789") == std::string::npos && page.size() < 6) {
    const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
    for (ULONG_PTR i = 0; i < pages->count && p == nullptr; ++i) {
      if (pages->rows[i].pageId == std::stoi(page)) p = &pages->rows[i];
    }
  }
  if (p == nullptr) return *error = "the control table has no page \"" + page + "\" (pages go by template id or name, e.g. WXD_IDD_PRESET)", 0;
  out->clear();
  for (WORD i = 0; i < p->controlCount; ++i) {
    const ControlRecord* c = CfgGetPageControl(p, i);
    if (c == nullptr) continue;
    const NameEntry* name = CfgFindNameEntryByNumber(c->nameNumber);
    const std::string symbol = name != nullptr && name->name != nullptr ? name->name : "";
    // The label is the English text the page shows on the control (the library the tools install);
    // a control that shows a value, a picture or a list has none of its own.
    *out += std::to_string(c->controlId) + "\t" + (symbol.empty() ? "-" : symbol) + "\tkind " + std::to_string(c->kind) +
            "\tlabel \"" + wenxsetup::ToUtf8(uires::ControlText(*p, i)) + "\"";
    std::string entries;
    const SettingValuePair* pair =
        c->setting != nullptr && c->setting->valueMap != nullptr ? CfgGetValueMapHalf(c->setting->valueMap, FALSE) : nullptr;
    for (; pair != nullptr && pair->optionCode != 0; ++pair) {
      const ValueNameRecord* v = CfgFindValueNameById(DWORD(c->setting->id), pair->optionCode);
      if (v == nullptr || v->name == nullptr || entries.find(std::string(v->name) + ",") != std::string::npos) continue;
      entries += std::string(v->name) + ", ";
    }
    if (!entries.empty()) *out += "\tentries: " + entries.substr(0, entries.size() - 2);
    *out += "\n";
  }
  return 1;
}

void RunSheet(const SheetOptions& options, SheetResult* result) {
  *result = SheetResult{};
  ScriptedUser user(options.images);
  char why[1024] = {};
  // Scripts may name pages and controls as the control table does.
  WinplatScriptSetNameResolver(ResolveControlTableName);
  if (!WinplatScriptLoad(options.script.c_str(), why, sizeof why)) {
    Status(result, 2, std::string("the script: ") + why);
    return;
  }
  // The closing actions come after the script's own.
  WINPLAT_SCRIPT_ACTION pages{WINPLAT_ACT_SNAPSHOT_PAGES, 0, -1, 0, "", FALSE, {}, {}};
  WINPLAT_SCRIPT_ACTION close{WINPLAT_ACT_PRESS, options.cancel ? IDCANCEL : IDOK, -1, 0, nullptr, FALSE, {}, {}};
  if ((!options.images.empty() && options.pageImages && !WinplatScriptPush(&pages)) || !WinplatScriptPush(&close)) {
    Status(result, 2, "the script is too long");
    return;
  }
  // A printer's first printer sheet tells once that it refreshed the preset list: no script could
  // answer both that run and the next, so the host answers it when the script does not.
  WinplatScriptStandingAnswer(nullptr, 0);
  if (options.device) {
    WinplatScriptStandingAnswer(kPresetRefreshNotice, IDOK);
    WinplatScriptStandingAnswer(kPresetRefreshNoticeUntranslated, IDOK);
  }
  std::u16string name = options.printer;
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  // The printer sheet changes the printer: it is opened as an administrator opens it when it may.
  if (!(options.device && OpenPrinterW(name.data(), &printer, &all)) && !OpenPrinterW(name.data(), &printer, nullptr)) {
    Status(result, 2, "OpenPrinterW \"" + wenxsetup::ToUtf8(name) + "\" failed (error " + std::to_string(GetLastError()) + ")");
    return;
  }
  int answer = 0;
  std::string failedCall;
  if (options.device) {
    SetLastError(ERROR_SUCCESS);
    if (PrinterProperties(nullptr, printer)) {
      answer = IDOK;
    } else if (GetLastError() == ERROR_CANCELLED) {
      answer = IDCANCEL;
    } else {
      failedCall = "PrinterProperties failed (error " + std::to_string(GetLastError()) + ")";
    }
  } else {
    const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
    if (size < LONG(sizeof(DEVMODEW)) || size > 0x110000) {
      failedCall = "DocumentPropertiesW for the size answered " + std::to_string(size);
    } else {
      result->input.assign(size_t(size), 0);
      std::vector<BYTE> out(size_t(size), 0);
      auto* in = reinterpret_cast<DEVMODEW*>(result->input.data());
      if (DocumentPropertiesW(nullptr, printer, name.data(), in, nullptr, DM_OUT_BUFFER) != IDOK) {
        failedCall = "DocumentPropertiesW with DM_OUT_BUFFER failed (error " + std::to_string(GetLastError()) + ")";
      } else {
        const LONG shown = DocumentPropertiesW(nullptr, printer, name.data(), reinterpret_cast<DEVMODEW*>(out.data()),
                                               in, DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER);
        if (shown == IDOK || shown == IDCANCEL) {
          answer = shown;
          result->output = shown == IDOK ? out : result->input;
        } else {
          failedCall = "DocumentPropertiesW with DM_IN_PROMPT failed (error " + std::to_string(GetLastError()) + ")";
        }
      }
    }
  }
  ClosePrinter(printer);
  WinplatScriptStandingAnswer(nullptr, 0);
  result->log = LogLines();
  for (const std::string& line : result->log)
    result->noticeAnswered = result->noticeAnswered || line.rfind("message box answered by the host", 0) == 0;
  if (!options.images.empty()) result->images = WrittenImages(result->log, options.images);
  if (WinplatScriptFailed(why, sizeof why)) {
    Status(result, 2, std::string("the script failed: ") + why);
  } else if (!failedCall.empty()) {
    Status(result, 2, failedCall);
  } else if (WinplatScriptRemaining() != 0) {
    Status(result, 2, "the script closed the sheet itself; it must leave the sheet open (wenxui presses " +
                          std::string(options.cancel ? "Cancel" : "OK") + " after its last line)");
  } else {
    Status(result, answer == IDOK ? 0 : 1);
  }
}

std::string FormatSettings(const std::vector<BYTE>& input, const std::vector<BYTE>& output) {
  auto fields = [](const std::vector<BYTE>& dm) {
    std::vector<std::string> lines;
    const std::span<const uint8_t> bytes(dm.data(), dm.size());
    for (const WsDevmodeField& f : WsDevmodeFields()) {
      std::string value;
      int64_t number = 0;
      if (f.isText) {
        value = f.offset + f.width <= dm.size() ? "\"" + WsReadDevmodeText(bytes, f.offset, f.width) + "\"" : "";
      } else if (WsReadDevmodeField(bytes, f.name, &number)) {
        value = std::to_string(number);
      }
      lines.push_back(std::string("      ") + f.name + " " + value);
    }
    std::string settings;
    WsFormatDevmodeSettings(bytes, &settings);
    size_t at = 0;
    while (at < settings.size()) {
      const size_t end = settings.find('\n', at);
      lines.push_back(settings.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? settings.size() : end + 1;
    }
    return lines;
  };
  const std::vector<std::string> before = fields(input), after = fields(output);
  std::string out = "the resulting DEVMODE (lines marked * differ from the input):\n";
  for (size_t i = 0; i < after.size(); ++i) {
    const bool differs = i >= before.size() || before[i] != after[i];
    out += (differs ? "*" : " ") + after[i].substr(1) + "\n";
  }
  return out;
}

int SaveDevmode(const std::vector<BYTE>& devmode, const std::string& path, std::string* error) {
  constexpr size_t kSizesEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  if (devmode.size() < kSizesEnd) return *error = "the sheet returned no DEVMODE to save", 0;
  const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
  const size_t bytes = size_t(dm->dmSize) + dm->dmDriverExtra;
  if (dm->dmSize < kSizesEnd || bytes > devmode.size())
    return *error = "the sheet's DEVMODE claims " + std::to_string(bytes) + " bytes in a buffer of " +
                    std::to_string(devmode.size()) + "; nothing was saved",
           0;
  // Written beside the file and renamed over it, so a failed write leaves no truncated DEVMODE.
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(devmode.data()), std::streamsize(bytes));
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(partial, ec);
      return *error = "cannot write the DEVMODE to " + path, 0;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return *error = "cannot write the DEVMODE to " + path, 0;
  }
  return 1;
}

}  // namespace wenxui
