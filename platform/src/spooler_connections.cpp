// Printers that are connections to a print server ("\\server\queue"). The stand-in has no
// network: the server's printer is kept on this machine under the key Windows uses for a
// connection (",,server,queue"), with the printer data and "DsSpooler" values that the server
// publishes, so that a connection opens and answers as it would from the server.
#include "spooler_internal.h"
#include "winplat/spooler_host.h"

namespace wp::spool {

namespace {
constexpr char16_t kSeparator = u'\\';
constexpr char16_t kKeySeparator = u',';

// "\\server\queue" split into its two names; false for any other form.
bool SplitConnection(std::u16string_view name, std::u16string_view* server, std::u16string_view* queue) {
  if (name.size() < 5 || name[0] != kSeparator || name[1] != kSeparator) return false;
  const size_t cut = name.find(kSeparator, 2);
  if (cut == std::u16string_view::npos) return false;
  *server = name.substr(2, cut - 2);
  *queue = name.substr(cut + 1);
  return ValidPrinterName(*server) && ValidPrinterName(*queue);
}
}  // namespace

bool IsConnectionName(std::u16string_view name) {
  std::u16string_view server, queue;
  return SplitConnection(name, &server, &queue);
}

std::u16string PrinterKeyName(std::u16string_view name) {
  std::u16string key(name);
  if (IsConnectionName(name)) {
    for (auto& c : key)
      if (c == kSeparator) c = kKeySeparator;
  }
  return key;
}

std::u16string PrinterNameOfKey(std::u16string_view key) {
  std::u16string name(key);
  if (IsConnectionKey(key)) {
    for (auto& c : name)
      if (c == kKeySeparator) c = kSeparator;
  }
  return name;
}

bool IsConnectionKey(std::u16string_view key) {
  return key.size() > 2 && key[0] == kKeySeparator && key[1] == kKeySeparator;
}

std::u16string ServerOfName(std::u16string_view name) {
  std::u16string_view server, queue;
  if (!SplitConnection(name, &server, &queue)) return {};
  return u"\\\\" + std::u16string(server);
}

DWORD ConnectionNames(std::vector<std::u16string>* names) {
  names->clear();
  return static_cast<DWORD>(reg::Read(reg::Hive::Machine, [&](const reg::Key& root) -> LONG {
    if (const reg::Key* k = root.Find(kPrintersKey))
      for (const auto& [n, child] : k->subkeys)
        if (IsConnectionKey(child->name)) names->push_back(PrinterNameOfKey(child->name));
    return ERROR_SUCCESS;
  }));
}

}  // namespace wp::spool

using namespace wp::spool;

namespace {

// The printers the played print servers offer, "<server>\<queue>" below this key: the driver
// each uses and the printer's name on its server. A connection is made to one of these.
constexpr std::u16string_view kServedKey = u"SOFTWARE\\Winplat\\PrintServers";
constexpr std::u16string_view kServedDriver = u"Driver", kServedName = u"PrinterName";

struct ServedPrinter {
  std::u16string driver, printerName;
};

std::u16string ServedPath(std::u16string_view server, std::u16string_view queue) {
  return std::u16string(kServedKey) + u"\\" + std::u16string(server) + u"\\" + std::u16string(queue);
}

bool ConnectionExists(const std::u16string& key) {
  return wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
           const wp::reg::Key* printers = root.Find(kPrintersKey);
           return printers && printers->Find(key) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
         }) == ERROR_SUCCESS;
}

}  // namespace

WINPLAT_API BOOL WINAPI AddPrinterConnectionW(LPWSTR pName) {
  std::u16string_view server, queue;
  if (!pName || !SplitConnection(wp::WView(pName), &server, &queue)) return Fail(ERROR_INVALID_PRINTER_NAME);
  ServedPrinter served;
  const LONG found = wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
    const wp::reg::Key* k = root.Find(ServedPath(server, queue));
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    served.driver = ValueString(*k, kServedDriver);
    served.printerName = ValueString(*k, kServedName);
    return served.driver.empty() ? ERROR_INVALID_PRINTER_NAME : ERROR_SUCCESS;
  });
  if (found != ERROR_SUCCESS) return Fail(static_cast<DWORD>(found));
  PrinterRecord r;
  r.name = wp::WView(pName);
  r.share = queue;
  r.port = u"\\\\" + std::u16string(server) + u"\\" + std::u16string(queue);
  r.driver = served.driver;
  r.printProcessor = u"winprint";
  r.datatype = u"RAW";
  r.attributes = PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_QUEUED;
  const std::u16string published = served.printerName.empty() ? std::u16string(queue) : served.printerName;
  const std::u16string key = PrinterKeyName(r.name);
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* printers = root.Create(std::u16string(kPrintersKey), nullptr);
    if (!printers) return ERROR_CANTWRITE;
    if (printers->Find(key)) return ERROR_PRINTER_ALREADY_EXISTS;
    wp::reg::Key* k = printers->Create(key, nullptr);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    StorePrinter(*k, r);
    k->Create(kDriverDataKey, nullptr);
    // What the server publishes about its printer: its own short name and the printer's name there.
    wp::reg::Key* ds = k->Create(kDsSpoolerKey, nullptr);
    ds->SetValue(u"printerName", REG_SZ, StringData(published));
    ds->SetValue(u"shortServerName", REG_SZ, StringData(server));
    ds->SetValue(u"serverName", REG_SZ, StringData(server));
    ds->SetValue(u"uNCName", REG_SZ, StringData(u"\\\\" + std::u16string(server) + u"\\" + published));
    ds->SetValue(u"driverName", REG_SZ, StringData(r.driver));
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  // The driver sets the connection up for this user; its answer does not undo the connection.
  // "driver_defaults" = 0 keeps connections, like printers, as their driver has not set them up.
  if (wp::MachineSettingInt("driver_defaults", 1) != 0)
    DeliverPrinterEvent(r.name, r.driver, PRINTER_EVENT_ADD_CONNECTION, 0);
  return TRUE;
}

WINPLAT_API BOOL WinplatAddPrinterConnection(LPCWSTR connection, LPCWSTR driver, LPCWSTR serverPrinterName) {
  std::u16string_view server, queue;
  if (!connection || !driver || !*driver || !SplitConnection(wp::WView(connection), &server, &queue)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  // An existing connection is refused before the server's record is touched.
  if (ConnectionExists(PrinterKeyName(wp::WView(connection)))) return Fail(ERROR_PRINTER_ALREADY_EXISTS);
  const std::u16string printerName = serverPrinterName ? std::u16string(wp::WView(serverPrinterName)) : u"";
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Create(ServedPath(server, queue), nullptr);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    k->SetValue(kServedDriver, REG_SZ, StringData(wp::WView(driver)));
    k->SetValue(kServedName, REG_SZ, StringData(printerName));
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return Fail(static_cast<DWORD>(rc));
  std::u16string name(wp::WView(connection));
  return AddPrinterConnectionW(name.data());
}

WINPLAT_API BOOL WINAPI DeletePrinterConnectionW(LPWSTR pName) {
  if (!pName || !IsConnectionName(wp::WView(pName))) return Fail(ERROR_INVALID_PRINTER_NAME);
  // The driver hears of it while the connection still opens.
  PrinterRecord r;
  if (LoadPrinter(wp::WView(pName), &r) == ERROR_SUCCESS)
    DeliverPrinterEvent(r.name, r.driver, PRINTER_EVENT_DELETE_CONNECTION, 0);
  const std::u16string key = PrinterKeyName(wp::WView(pName));
  const LONG rc = wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* printers = root.Find(std::u16string(kPrintersKey));
    return printers && printers->DeleteTree(key) ? ERROR_SUCCESS : ERROR_INVALID_PRINTER_NAME;
  });
  return rc == ERROR_SUCCESS ? TRUE : Fail(static_cast<DWORD>(rc));
}
