// Printers: open and close, the PRINTER_INFO levels, adding and removing printers.
#include <cstring>
#include <random>
#include <vector>

#include "spooler_internal.h"
#include "user/script_internal.h"
#include "winplat/modules.h"

using namespace wp::spool;

namespace {

constexpr ACCESS_MASK kWriteDac = 0x00040000L, kWriteOwner = 0x00080000L;
// Rights that change a printer or its security; only administrators get them.
constexpr ACCESS_MASK kAdminRights = PRINTER_ACCESS_ADMINISTER | DELETE | kWriteDac | kWriteOwner;

ACCESS_MASK MapAccess(ACCESS_MASK want) {
  if (want == 0) want = PRINTER_ACCESS_USE;
  if (want & GENERIC_ALL) want |= PRINTER_ALL_ACCESS;
  if (want & (GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE)) want |= PRINTER_READ;
  want &= ~static_cast<ACCESS_MASK>(GENERIC_ALL | GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
  if (want & PRINTER_ACCESS_ADMINISTER) want |= PRINTER_ACCESS_USE;
  return want;
}

std::u16string ComputerName() { return wp::FromUtf8(wp::MachineSetting("computer_name", "WINPLAT")); }

std::u16string NewObjectGuid() {
  std::random_device rd;
  char buf[48];
  uint32_t a = rd(), b = rd(), c = rd(), d = rd();
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%04X%08X}", a, b >> 16, (b & 0x0FFF) | 0x4000,
                (c >> 16 & 0x3FFF) | 0x8000, c & 0xFFFF, d);
  return wp::FromUtf8(buf);
}

// Fills one PRINTER_INFO record of level 1, 2 or 4.
void FillPrinter(Packer& pk, DWORD level, BYTE* rec, const PrinterRecord& r) {
  switch (level) {
    case 1: {
      auto* p = reinterpret_cast<PRINTER_INFO_1W*>(rec);
      p->Flags = PRINTER_ENUM_ICON8;
      p->pDescription = pk.Str(r.name + u"," + r.driver + u"," + r.location);
      p->pName = pk.Str(r.name);
      p->pComment = pk.Str(r.comment);
      break;
    }
    case 2: {
      auto* p = reinterpret_cast<PRINTER_INFO_2W*>(rec);
      p->pServerName = pk.StrOrNull(r.server);
      p->pPrinterName = pk.Str(r.name);
      p->pShareName = pk.Str(r.share);
      p->pPortName = pk.Str(r.port);
      p->pDriverName = pk.Str(r.driver);
      p->pComment = pk.Str(r.comment);
      p->pLocation = pk.Str(r.location);
      p->pDevMode = r.devmode.empty() ? nullptr : reinterpret_cast<LPDEVMODEW>(pk.Blob(r.devmode));
      p->pSepFile = pk.Str(r.sepFile);
      p->pPrintProcessor = pk.Str(r.printProcessor);
      p->pDatatype = pk.Str(r.datatype);
      p->pParameters = pk.Str(r.parameters);
      p->pSecurityDescriptor = nullptr;
      p->Attributes = r.attributes;
      p->Priority = r.priority;
      p->DefaultPriority = r.defaultPriority;
      p->StartTime = r.startTime;
      p->UntilTime = r.untilTime;
      p->Status = r.status;
      p->cJobs = CountJobs(r.name);
      p->AveragePPM = 0;
      break;
    }
    case 4: {
      auto* p = reinterpret_cast<PRINTER_INFO_4W*>(rec);
      p->pPrinterName = pk.Str(r.name);
      p->pServerName = pk.StrOrNull(r.server);
      p->Attributes = r.attributes;
      break;
    }
    default:
      break;
  }
}

size_t PrinterInfoSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1W);
    case 2: return sizeof(PRINTER_INFO_2W);
    case 4: return sizeof(PRINTER_INFO_4W);
    case 7: return sizeof(PRINTER_INFO_7W);
    default: return 0;
  }
}

bool DriverInstalled(std::u16string_view driver) {
  std::u16string path(kDriversKey);
  path += u'\\';
  path += driver;
  return wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
           return root.Find(path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
         }) == ERROR_SUCCESS;
}

// Writes a changed record back over the printer's key (which must still exist).
DWORD SavePrinter(const std::u16string& name, const PrinterRecord& r) {
  std::u16string path = PrinterPath(name);
  return static_cast<DWORD>(wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Find(path);
    if (!k) return ERROR_PRINTER_DELETED;
    StorePrinter(*k, r);
    return ERROR_SUCCESS;
  }));
}

// Marks every key of a tree for writing again: their stored lines carry their path.
void MarkTreeChanged(wp::reg::Key& k) {
  k.Changed();
  for (auto& [name, child] : k.subkeys) MarkTreeChanged(*child);
}

// Gives a local printer another name (another case of its name included), keeping its key with
// everything below it (printer data, published values), its jobs and its open handle.
DWORD RenamePrinter(PrinterHandle& ph, std::u16string_view newName) {
  if (IsConnectionName(ph.name)) return ERROR_NOT_SUPPORTED;  // a connection is named by its server
  if (!ValidPrinterName(newName) || IsConnectionName(newName)) return ERROR_INVALID_PRINTER_NAME;
  const std::u16string to(newName);
  const std::u16string server = ComputerName();
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* printers = root.Find(kPrintersKey);
    if (!printers || !printers->Find(ph.name)) return ERROR_PRINTER_DELETED;
    if (!wp::EqualNoCase(to, ph.name) && printers->Find(to)) return ERROR_PRINTER_ALREADY_EXISTS;
    auto node = printers->subkeys.extract(ph.name);
    node.key() = to;
    wp::reg::Key& k = *node.mapped();
    k.name = to;
    MarkTreeChanged(k);
    printers->subkeys.insert(std::move(node));
    printers->Changed();
    k.SetValue(u"Name", REG_SZ, StringData(to));
    // What the spooler publishes follows the name.
    if (wp::reg::Key* ds = k.Find(kDsSpoolerKey)) {
      ds->SetValue(u"printerName", REG_SZ, StringData(to));
      ds->SetValue(u"uNCName", REG_SZ, StringData(u"\\\\" + server + u"\\" + to));
    }
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return static_cast<DWORD>(rc);
  RenameJobsOf(ph.name, to);
  ph.name = to;
  return ERROR_SUCCESS;
}

DWORD SetPrinter2(PrinterHandle& ph, const PRINTER_INFO_2W* in) {
  const bool rename = in->pPrinterName && wp::WView(in->pPrinterName) != ph.name;
  if (in->pDriverName && !DriverInstalled(wp::WView(in->pDriverName))) return ERROR_UNKNOWN_PRINTER_DRIVER;
  std::string devmode;
  if (in->pDevMode) {
    size_t total = 0;
    if (!DevmodeSize(in->pDevMode, &total)) return ERROR_INVALID_PARAMETER;
    devmode.assign(reinterpret_cast<const char*>(in->pDevMode), total);
  }
  if (rename) {
    const DWORD renamed = RenamePrinter(ph, wp::WView(in->pPrinterName));
    if (renamed != ERROR_SUCCESS) return renamed;
  }
  PrinterRecord r;
  DWORD rc = LoadPrinter(ph.name, &r);
  if (rc != ERROR_SUCCESS) return rc == ERROR_INVALID_PRINTER_NAME ? ERROR_PRINTER_DELETED : rc;
  auto take = [](std::u16string& field, LPWSTR s) {
    if (s) field.assign(wp::WView(s));
  };
  take(r.share, in->pShareName);
  take(r.port, in->pPortName);
  take(r.driver, in->pDriverName);
  take(r.comment, in->pComment);
  take(r.location, in->pLocation);
  take(r.sepFile, in->pSepFile);
  take(r.printProcessor, in->pPrintProcessor);
  take(r.datatype, in->pDatatype);
  take(r.parameters, in->pParameters);
  if (!devmode.empty()) r.devmode = devmode;
  r.attributes = in->Attributes;
  r.priority = in->Priority;
  r.defaultPriority = in->DefaultPriority;
  r.startTime = in->StartTime;
  r.untilTime = in->UntilTime;
  return SavePrinter(ph.name, r);
}

std::string PublishLogLine(const std::u16string& printer, DWORD action, DWORD rc) {
  std::string name;
  switch (action) {
    case DSPRINT_PUBLISH: name = "publish"; break;
    case DSPRINT_UPDATE: name = "update"; break;
    case DSPRINT_UNPUBLISH: name = "unpublish"; break;
    case DSPRINT_REPUBLISH: name = "republish"; break;
    default: name = "action " + std::to_string(action);
  }
  return "printer directory: \"" + wp::ToUtf8(printer) + "\" " + name + " (error " + std::to_string(rc) + ")";
}

DWORD SetPrinter7(const PrinterHandle& ph, const PRINTER_INFO_7W* in) {
  PrinterRecord r;
  DWORD rc = LoadPrinter(ph.name, &r);
  if (rc != ERROR_SUCCESS) return rc == ERROR_INVALID_PRINTER_NAME ? ERROR_PRINTER_DELETED : rc;
  switch (in->dwAction) {
    case DSPRINT_PUBLISH:
    case DSPRINT_REPUBLISH:
      if (r.objectGuid.empty() || in->dwAction == DSPRINT_REPUBLISH) r.objectGuid = NewObjectGuid();
      r.dsAction = DSPRINT_PUBLISH;
      r.attributes |= PRINTER_ATTRIBUTE_PUBLISHED;
      break;
    case DSPRINT_UPDATE:
      // There is no directory to refresh; a printer that is not published stays so.
      return ERROR_SUCCESS;
    case DSPRINT_UNPUBLISH:
      r.objectGuid.clear();
      r.dsAction = DSPRINT_UNPUBLISH;
      r.attributes &= ~static_cast<DWORD>(PRINTER_ATTRIBUTE_PUBLISHED);
      break;
    default:
      return ERROR_INVALID_PARAMETER;
  }
  return SavePrinter(ph.name, r);
}

using ConvertDevModeProc = BOOL(WINAPI*)(LPWSTR pPrinterName, PDEVMODEW pdmIn, PDEVMODEW pdmOut, PLONG pcbNeeded,
                                         DWORD fMode);

// The DEVMODE a new printer starts with: the driver's printer-interface library answers it, as
// on Windows, once the printer exists (the library opens the printer to build it). Empty when
// the library cannot be loaded, lacks DrvConvertDevMode, fails, or answers a malformed record.
std::string DriverDefaultDevmode(const std::u16string& printer, const std::u16string& driver) {
  DriverLibrary lib(driver);
  std::string out;
  auto convert = reinterpret_cast<ConvertDevModeProc>(lib.Proc("DrvConvertDevMode"));
  std::u16string name = printer;
  LONG needed = 0;
  // The size first; a DEVMODE is at most a public part of 1,024 bytes and a private part of 64 KiB.
  constexpr LONG kLargest = 1024 + 0xFFFF;
  if (convert && !convert(name.data(), nullptr, nullptr, &needed, CDM_DRIVER_DEFAULT) &&
      GetLastError() == ERROR_INSUFFICIENT_BUFFER && needed >= static_cast<LONG>(sizeof(DEVMODEW)) &&
      needed <= kLargest) {
    std::vector<uint64_t> buf((static_cast<size_t>(needed) + 7) / 8, 0);
    auto* dm = reinterpret_cast<DEVMODEW*>(buf.data());
    LONG size = needed;
    size_t total = 0;
    if (convert(name.data(), nullptr, dm, &size, CDM_DRIVER_DEFAULT) && DevmodeSize(dm, &total) &&
        total <= static_cast<size_t>(needed))
      out.assign(reinterpret_cast<const char*>(dm), total);
  }
  return out;
}

}  // namespace

WINPLAT_API BOOL WINAPI OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault) {
  if (!phPrinter) return Fail(ERROR_INVALID_PARAMETER);
  *phPrinter = nullptr;
  if (!pPrinterName) return Fail(ERROR_INVALID_PRINTER_NAME);
  PrinterRecord r;
  DWORD rc = LoadPrinter(wp::WView(pPrinterName), &r);
  if (rc != ERROR_SUCCESS) return Fail(rc);
  ACCESS_MASK want = MapAccess(pDefault ? pDefault->DesiredAccess : 0);
  if ((want & kAdminRights) && !CallerIsAdministrator()) return Fail(ERROR_ACCESS_DENIED);
  auto ph = std::make_shared<PrinterHandle>();
  ph->name = r.name;
  ph->access = want;
  *phPrinter = wp::NewHandle(ph);
  return TRUE;
}

WINPLAT_API BOOL WINAPI ClosePrinter(HANDLE hPrinter) {
  if (!wp::CloseObjectHandle(hPrinter, wp::Kind::Printer)) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}

WINPLAT_API BOOL WINAPI GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return FALSE;
  size_t fixed = PrinterInfoSize(Level);
  if (!fixed) return Fail(ERROR_INVALID_LEVEL);
  PrinterRecord r;
  DWORD rc = Level == 4 ? LoadPrinterBrief(ph->name, &r) : LoadPrinter(ph->name, &r);
  if (rc != ERROR_SUCCESS) return Fail(rc == ERROR_INVALID_PRINTER_NAME ? ERROR_PRINTER_DELETED : rc);
  rc = PackRecords(pPrinter, cbBuf, pcbNeeded, fixed, [&](Packer& pk, BYTE* rec) {
    if (Level == 7) {
      auto* p = reinterpret_cast<PRINTER_INFO_7W*>(rec);
      p->pszObjectGUID = pk.StrOrNull(r.objectGuid);
      p->dwAction = r.dsAction;
    } else {
      FillPrinter(pk, Level, rec, r);
    }
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
}

WINPLAT_API BOOL WINAPI SetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD Command) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return FALSE;
  if (Command != 0) return Fail(ERROR_INVALID_PRINTER_COMMAND);
  if (Level != 2 && Level != 7) return Fail(ERROR_INVALID_LEVEL);
  if (!pPrinter) return Fail(ERROR_INVALID_PARAMETER);
  DWORD rc = ERROR_ACCESS_DENIED;
  if (ph->access & PRINTER_ACCESS_ADMINISTER) {
    rc = Level == 2 ? SetPrinter2(*ph, reinterpret_cast<const PRINTER_INFO_2W*>(pPrinter))
                    : SetPrinter7(*ph, reinterpret_cast<const PRINTER_INFO_7W*>(pPrinter));
  }
  // Directory publication is what a user sees of the printer interface's publish choice: every
  // request is one line of the user-interface log, with its outcome.
  if (Level == 7) wp::user::UiLog(PublishLogLine(ph->name, reinterpret_cast<const PRINTER_INFO_7W*>(pPrinter)->dwAction, rc));
  return rc == ERROR_SUCCESS ? TRUE : Fail(rc);
}

WINPLAT_API BOOL WINAPI EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                                      LPDWORD pcbNeeded, LPDWORD pcReturned) {
  if (!pcReturned) return Fail(ERROR_INVALID_PARAMETER);
  *pcReturned = 0;
  if (Level != 1 && Level != 2 && Level != 4) return Fail(ERROR_INVALID_LEVEL);
  if (Name && *Name) return Fail(ERROR_INVALID_NAME);  // other print servers are not reachable
  std::vector<PrinterRecord> printers;
  std::vector<std::u16string> names, connections;
  // A hive that cannot be read is no machine without printers: the caller learns it is damaged
  // rather than set up a machine over it.
  if (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME))
    if (const DWORD rc = PrinterNames(&names); rc != ERROR_SUCCESS) return Fail(rc);
  if (Flags & PRINTER_ENUM_CONNECTIONS) {
    if (const DWORD rc = ConnectionNames(&connections); rc != ERROR_SUCCESS) return Fail(rc);
    for (auto& n : connections) names.push_back(std::move(n));
  }
  for (const auto& n : names) {
    PrinterRecord r;
    const DWORD rc = LoadPrinter(n, &r);
    // A printer removed since its name was read is left out; any other failure is the caller's to know.
    if (rc == ERROR_SUCCESS) printers.push_back(std::move(r));
    else if (rc != ERROR_INVALID_PRINTER_NAME) return Fail(rc);
  }
  size_t one = PrinterInfoSize(Level);
  DWORD rc = PackRecords(pPrinterEnum, cbBuf, pcbNeeded, one * printers.size(), [&](Packer& pk, BYTE* recs) {
    for (size_t i = 0; i < printers.size(); ++i) {
      FillPrinter(pk, Level, recs + i * one, printers[i]);
    }
  });
  if (rc != ERROR_SUCCESS) return Fail(rc);
  *pcReturned = static_cast<DWORD>(printers.size());
  return TRUE;
}

WINPLAT_API HANDLE WINAPI AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter) {
  const auto* in = reinterpret_cast<const PRINTER_INFO_2W*>(pPrinter);
  DWORD rc = ERROR_SUCCESS;
  size_t devmodeSize = 0;
  if (pName && *pName) {
    rc = ERROR_INVALID_NAME;  // other print servers are not reachable
  } else if (Level != 2) {
    rc = ERROR_INVALID_LEVEL;
  } else if (!in || !in->pPortName || !*in->pPortName || !in->pDriverName) {
    rc = ERROR_INVALID_PARAMETER;
  } else if (!in->pPrinterName || !ValidPrinterName(wp::WView(in->pPrinterName))) {
    rc = ERROR_INVALID_PRINTER_NAME;
  } else if (!CallerIsAdministrator()) {
    rc = ERROR_ACCESS_DENIED;
  } else if (!DriverInstalled(wp::WView(in->pDriverName))) {
    rc = ERROR_UNKNOWN_PRINTER_DRIVER;
  } else if (in->pDevMode && !DevmodeSize(in->pDevMode, &devmodeSize)) {
    rc = ERROR_INVALID_PARAMETER;
  }
  if (rc != ERROR_SUCCESS) {
    SetLastError(rc);
    return nullptr;
  }
  auto str = [](LPWSTR s, std::u16string_view def) { return s ? std::u16string(wp::WView(s)) : std::u16string(def); };
  PrinterRecord r;
  r.name = wp::WView(in->pPrinterName);
  r.share = str(in->pShareName, u"");
  r.port = wp::WView(in->pPortName);
  r.driver = wp::WView(in->pDriverName);
  r.comment = str(in->pComment, u"");
  r.location = str(in->pLocation, u"");
  r.sepFile = str(in->pSepFile, u"");
  r.printProcessor = str(in->pPrintProcessor, u"winprint");
  r.datatype = str(in->pDatatype, u"RAW");
  r.parameters = str(in->pParameters, u"");
  r.attributes = in->Attributes | PRINTER_ATTRIBUTE_LOCAL;
  r.priority = in->Priority ? in->Priority : 1;
  r.defaultPriority = in->DefaultPriority;
  r.startTime = in->StartTime;
  r.untilTime = in->UntilTime;
  if (in->pDevMode) r.devmode.assign(reinterpret_cast<const char*>(in->pDevMode), devmodeSize);
  std::u16string parent(kPrintersKey);
  std::u16string server = ComputerName();
  LONG wrc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* printers = root.Create(parent, nullptr);
    if (!printers) return ERROR_CANTWRITE;
    if (printers->Find(r.name)) return ERROR_PRINTER_ALREADY_EXISTS;
    wp::reg::Key* k = printers->Create(r.name, nullptr);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    StorePrinter(*k, r);
    k->Create(kDriverDataKey, nullptr);
    // What the spooler publishes about the queue; drivers read the queue name from here.
    wp::reg::Key* ds = k->Create(kDsSpoolerKey, nullptr);
    ds->SetValue(u"printerName", REG_SZ, StringData(r.name));
    ds->SetValue(u"shortServerName", REG_SZ, StringData(server));
    ds->SetValue(u"serverName", REG_SZ, StringData(server));
    ds->SetValue(u"uNCName", REG_SZ, StringData(u"\\\\" + server + u"\\" + r.name));
    ds->SetValue(u"driverName", REG_SZ, StringData(r.driver));
    ds->SetValue(u"portName", REG_MULTI_SZ, StringData(r.port) + std::string(2, '\0'));
    return ERROR_SUCCESS;
  });
  if (wrc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(wrc));
    return nullptr;
  }
  // The machine setting "driver_defaults" = 0 adds printers as they are before their driver has
  // initialised them (tests of uninitialised printers ask for that): neither the event nor the
  // default DEVMODE reaches the driver.
  const bool driverInitialises = wp::MachineSettingInt("driver_defaults", 1) != 0;
  // The driver sets the new printer up first (outside the registry's lock: it calls back into the
  // spooler); its answer does not undo the addition.
  if (driverInitialises) DeliverPrinterEvent(r.name, r.driver, PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_FLAG_NO_UI);
  if (r.devmode.empty() && driverInitialises) {
    // Asked outside the registry's lock: the library calls back into the spooler. Its failures
    // are its own; the printer was added.
    const DWORD lastError = GetLastError();
    std::string devmode = DriverDefaultDevmode(r.name, r.driver);
    if (!devmode.empty()) {
      PrinterRecord stored;
      if (LoadPrinter(r.name, &stored) == ERROR_SUCCESS && stored.devmode.empty()) {
        stored.devmode = std::move(devmode);
        SavePrinter(stored.name, stored);
      }
    }
    SetLastError(lastError);
  }
  auto ph = std::make_shared<PrinterHandle>();
  ph->name = r.name;
  ph->access = PRINTER_ALL_ACCESS;
  return wp::NewHandle(ph);
}

WINPLAT_API BOOL WINAPI DeletePrinter(HANDLE hPrinter) {
  auto ph = LookupPrinter(hPrinter);
  if (!ph) return FALSE;
  if (!(ph->access & DELETE)) return Fail(ERROR_ACCESS_DENIED);
  // The driver hears of the removal while the printer can still be opened: it clears what it
  // keeps elsewhere for the printer.
  PrinterRecord r;
  if (LoadPrinter(ph->name, &r) == ERROR_SUCCESS)
    DeliverPrinterEvent(r.name, r.driver, IsConnectionName(r.name) ? PRINTER_EVENT_DELETE_CONNECTION : PRINTER_EVENT_DELETE,
                        PRINTER_EVENT_FLAG_NO_UI);
  std::u16string parent(kPrintersKey);
  LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Find(parent);
    return k && k->DeleteTree(PrinterKeyName(ph->name)) ? ERROR_SUCCESS : ERROR_PRINTER_DELETED;
  });
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  RemoveJobsOf(ph->name);
  return TRUE;
}
