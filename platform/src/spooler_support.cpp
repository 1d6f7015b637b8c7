// Spooler support: handles, the stored printer record and buffer packing.
#include <cstring>

#include "spooler_internal.h"

namespace wp::spool {

// Gathers the spooler's shared groundwork: finding a printer by handle, loading and storing its
// record under a registry key, and laying out variable-size results in a caller's buffer. A
// record's key is reached through PrinterPath; its values are read with ValueString and ValueDword
// and written with StringData and DwordData. Results go through PackRecords, which runs one fill
// callback on two Packers, first to count bytes and then to write them. LookupPrinter and Fail set
// the last error, whereas the load functions return an error code instead.
std::shared_ptr<PrinterHandle> LookupPrinter(HANDLE h) {
  auto p = Lookup<PrinterHandle>(h, Kind::Printer);
  if (!p) SetLastError(ERROR_INVALID_HANDLE);
  return p;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// An empty sub gives the printer's own key, without a trailing backslash.
std::u16string PrinterPath(std::u16string_view name, std::u16string_view sub) {
  std::u16string p(kPrintersKey);
  p += u'\\';
  p += PrinterKeyName(name);
  if (!sub.empty()) {
    p += u'\\';
    p += sub;
  }
  return p;
}

// The registry type is not checked: whatever bytes are stored are taken as UTF-16. A missing value
// and an empty one both come back as an empty string.
std::u16string ValueString(const reg::Key& k, std::u16string_view name) {
  const reg::Value* v = k.FindValue(name);
  if (!v) return {};
  // Halving drops an odd last byte, so 7 stored bytes give 3 units. The terminators that
  // StringData adds are stripped below.
  std::u16string s(v->data.size() / 2, u'\0');
  std::memcpy(s.data(), v->data.data(), s.size() * 2);
  while (!s.empty() && s.back() == 0) s.pop_back();
  return s;
}

// A value that is not exactly 4 bytes long counts as missing and gives def.
DWORD ValueDword(const reg::Key& k, std::u16string_view name, DWORD def) {
  const reg::Value* v = k.FindValue(name);
  if (!v || v->data.size() != 4) return def;
  DWORD d;
  std::memcpy(&d, v->data.data(), 4);
  return d;
}

// Registry strings are stored with their terminator, so "ab" becomes 6 bytes: 4 of text and 2 zero
// bytes.
std::string StringData(std::u16string_view s) {
  std::string out(reinterpret_cast<const char*>(s.data()), s.size() * 2);
  out.append(2, '\0');
  return out;
}

std::string DwordData(DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// The lower bound ensures that dmSize and dmDriverExtra both lie inside the size the record
// claims. The limit of 1024 applies to dmSize alone; a dmSize of 220 with a dmDriverExtra of 100
// gives a total of 320. total is set only when the result is true.
bool DevmodeSize(const DEVMODEW* dm, size_t* total) {
  // The spooler keeps what the driver gives, but a size field beyond any DEVMODE would make it
  // read past the caller's record.
  if (!dm || dm->dmSize < offsetof(DEVMODEW, dmFields) + sizeof(DWORD) || dm->dmSize > 1024) return false;
  *total = static_cast<size_t>(dm->dmSize) + dm->dmDriverExtra;
  return true;
}

bool ValidPrinterName(std::u16string_view name) {
  // Names become registry keys and appear in "name,driver,location" descriptions.
  if (name.empty() || name.size() > 220) return false;
  for (char16_t c : name)
    if (c < 0x20 || c == u'\\' || c == u',' || c == u'!') return false;
  return true;
}

// Value names of a printer's key.
namespace {
constexpr std::u16string_view kName = u"Name", kShare = u"Share Name", kPort = u"Port", kDriver = u"Printer Driver",
                              kComment = u"Description", kLocation = u"Location", kSepFile = u"Separator File",
                              kProcessor = u"Print Processor", kDatatype = u"Datatype", kParameters = u"Parameters",
                              kAttributes = u"Attributes", kPriority = u"Priority",
                              kDefaultPriority = u"Default Priority", kStartTime = u"StartTime",
                              kUntilTime = u"UntilTime", kStatus = u"Status", kDevmode = u"Default DevMode",
                              kGuid = u"ObjectGUID", kDsAction = u"DsAction";
}

// Fills the whole record within one reg::Read call. *out stays untouched when the name is rejected
// or the key does not exist.
DWORD LoadPrinter(std::u16string_view name, PrinterRecord* out) {
  if (!ValidPrinterName(name) && !IsConnectionName(name)) return ERROR_INVALID_PRINTER_NAME;
  std::u16string path = PrinterPath(name);
  LONG rc = reg::Read(reg::Hive::Machine, [&](const reg::Key& root) -> LONG {
    const reg::Key* k = root.Find(path);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    PrinterRecord& r = *out;
    // The name comes from the key itself, not from the "Name" value that StorePrinter writes.
    r.name = PrinterNameOfKey(k->name);
    r.server = ServerOfName(r.name);
    r.share = ValueString(*k, kShare);
    r.port = ValueString(*k, kPort);
    r.driver = ValueString(*k, kDriver);
    r.comment = ValueString(*k, kComment);
    r.location = ValueString(*k, kLocation);
    r.sepFile = ValueString(*k, kSepFile);
    r.printProcessor = ValueString(*k, kProcessor);
    r.datatype = ValueString(*k, kDatatype);
    r.parameters = ValueString(*k, kParameters);
    r.objectGuid = ValueString(*k, kGuid);
    r.attributes = ValueDword(*k, kAttributes, 0);
    // A missing priority reads as 1, unlike the other numbers, which fall back to 0 or, for
    // dsAction, to DSPRINT_UNPUBLISH.
    r.priority = ValueDword(*k, kPriority, 1);
    r.defaultPriority = ValueDword(*k, kDefaultPriority, 0);
    r.startTime = ValueDword(*k, kStartTime, 0);
    r.untilTime = ValueDword(*k, kUntilTime, 0);
    r.status = ValueDword(*k, kStatus, 0);
    r.dsAction = ValueDword(*k, kDsAction, DSPRINT_UNPUBLISH);
    // The caller may reuse a record, so an earlier printer's devmode must not survive when this
    // one has none.
    r.devmode.clear();
    if (const reg::Value* dm = k->FindValue(kDevmode)) {
      // Only a complete DEVMODE is handed out; anything else counts as none.
      DEVMODEW head;
      size_t total = 0;
      // The bytes must reach past dmFields before the size fields in front of it can be believed.
      if (dm->data.size() >= offsetof(DEVMODEW, dmFields) + sizeof(DWORD)) {
        // The stored data may be shorter than DEVMODEW, so the part that is not copied has to read
        // as zero.
        std::memset(&head, 0, sizeof head);
        std::memcpy(&head, dm->data.data(), std::min(sizeof head, dm->data.size()));
        if (DevmodeSize(&head, &total) && total == dm->data.size()) r.devmode = dm->data;
      }
    }
    return ERROR_SUCCESS;
  });
  return static_cast<DWORD>(rc);
}

// Sets only name, server and attributes; the other fields of *out keep what they held before.
DWORD LoadPrinterBrief(std::u16string_view name, PrinterRecord* out) {
  if (!ValidPrinterName(name) && !IsConnectionName(name)) return ERROR_INVALID_PRINTER_NAME;
  std::u16string path = PrinterPath(name);
  LONG rc = reg::Read(reg::Hive::Machine, [&](const reg::Key& root) -> LONG {
    const reg::Key* k = root.Find(path);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    out->name = PrinterNameOfKey(k->name);
    out->server = ServerOfName(out->name);
    out->attributes = ValueDword(*k, kAttributes, 0);
    return ERROR_SUCCESS;
  });
  return static_cast<DWORD>(rc);
}

DWORD LoadPrinterDriverName(std::u16string_view name, std::u16string* driver) {
  if (!ValidPrinterName(name) && !IsConnectionName(name)) return ERROR_INVALID_PRINTER_NAME;
  std::u16string path = PrinterPath(name);
  LONG rc = reg::Read(reg::Hive::Machine, [&](const reg::Key& root) -> LONG {
    const reg::Key* k = root.Find(path);
    if (!k) return ERROR_INVALID_PRINTER_NAME;
    *driver = ValueString(*k, kDriver);
    return ERROR_SUCCESS;
  });
  return static_cast<DWORD>(rc);
}

// Counterpart of LoadPrinter: a field added to the record needs a line in both, with the same
// value name and type.
void StorePrinter(reg::Key& k, const PrinterRecord& r) {
  k.SetValue(kName, REG_SZ, StringData(r.name));
  k.SetValue(kShare, REG_SZ, StringData(r.share));
  k.SetValue(kPort, REG_SZ, StringData(r.port));
  k.SetValue(kDriver, REG_SZ, StringData(r.driver));
  k.SetValue(kComment, REG_SZ, StringData(r.comment));
  k.SetValue(kLocation, REG_SZ, StringData(r.location));
  k.SetValue(kSepFile, REG_SZ, StringData(r.sepFile));
  k.SetValue(kProcessor, REG_SZ, StringData(r.printProcessor));
  k.SetValue(kDatatype, REG_SZ, StringData(r.datatype));
  k.SetValue(kParameters, REG_SZ, StringData(r.parameters));
  k.SetValue(kAttributes, REG_DWORD, DwordData(r.attributes));
  k.SetValue(kPriority, REG_DWORD, DwordData(r.priority));
  k.SetValue(kDefaultPriority, REG_DWORD, DwordData(r.defaultPriority));
  k.SetValue(kStartTime, REG_DWORD, DwordData(r.startTime));
  k.SetValue(kUntilTime, REG_DWORD, DwordData(r.untilTime));
  k.SetValue(kStatus, REG_DWORD, DwordData(r.status));
  k.SetValue(kDsAction, REG_DWORD, DwordData(r.dsAction));
  // An empty field removes its value, so that a later load does not bring back the old one.
  if (r.objectGuid.empty())
    k.DeleteValue(kGuid);
  else
    k.SetValue(kGuid, REG_SZ, StringData(r.objectGuid));
  if (r.devmode.empty())
    k.DeleteValue(kDevmode);
  else
    k.SetValue(kDevmode, REG_BINARY, r.devmode);
}

// If the printers key is absent, the result is success with an empty list. Connections are left
// out.
DWORD PrinterNames(std::vector<std::u16string>* names) {
  names->clear();
  return static_cast<DWORD>(reg::Read(reg::Hive::Machine, [&](const reg::Key& root) -> LONG {
    if (const reg::Key* k = root.Find(kPrintersKey))
      for (const auto& [n, child] : k->subkeys)
        if (!IsConnectionKey(child->name)) names->push_back(child->name);
    return ERROR_SUCCESS;
  }));
}

// The buffer holds the fixed records at its front, while variable data grows down from the
// even-rounded end. need_ starts at the size of the fixed part.
Packer::Packer(BYTE* buf, size_t cb, size_t fixed) : buf_(buf), fixed_(fixed), tail_(cb & ~size_t{1}), need_(fixed) {}

// Copies n bytes below the data placed so far and returns their address. While counting (null
// buf_) it only adds to need_ and returns null.
BYTE* Packer::Place(const void* src, size_t n, size_t align) {
  // The size counted covers the worst alignment loss, so a buffer of the counted size always fits.
  need_ += align == 2 ? (n + 1) & ~size_t{1} : n + align * 2;
  if (!buf_) return nullptr;
  // Compared before subtracting, because tail_ is unsigned and would wrap round.
  if (tail_ < fixed_ || n > tail_ - fixed_) {
    overflow_ = true;
    return nullptr;
  }
  tail_ -= n;
  uintptr_t at = reinterpret_cast<uintptr_t>(buf_ + tail_);
  // Alignment is that of the real address, not of the offset: with align 8, address 1005 has a
  // loss of 5 and moves down to 1000.
  size_t loss = at % align;
  if (loss > tail_ - fixed_) {
    overflow_ = true;
    return nullptr;
  }
  tail_ -= loss;
  std::memcpy(buf_ + tail_, src, n);
  return buf_ + tail_;
}

// The view need not be terminated, so a copy supplies the NUL that is placed along with the text.
LPWSTR Packer::Str(std::u16string_view s) {
  std::u16string z(s);
  return reinterpret_cast<LPWSTR>(Place(z.c_str(), (z.size() + 1) * 2, 2));
}

// {"a", "b"} becomes a, NUL, b, NUL, NUL: five units.
std::u16string MultiSz(const std::vector<std::u16string>& items) {
  std::u16string z;
  for (const auto& s : items) {
    z += s;
    z += u'\0';
  }
  z += u'\0';
  if (items.empty()) z += u'\0';  // an empty list still reads as two empty strings
  return z;
}

LPWSTR Packer::MultiStr(const std::vector<std::u16string>& items) {
  std::u16string z = MultiSz(items);
  return reinterpret_cast<LPWSTR>(Place(z.data(), z.size() * 2, 2));
}

// Aligned to 8, so 10 bytes count as 26 in need_.
BYTE* Packer::Blob(std::string_view bytes) { return Place(bytes.data(), bytes.size(), 8); }

// fill runs twice and must place the same data both times, or the count will not match the
// writing. In the first run it gets scratch records and null pointers from the Packer. With fixed
// 16 and the string "ab", 16 + 6 = 22 bytes are needed, and the text lands at offset 16.
DWORD PackRecords(LPBYTE out, DWORD cb, LPDWORD pcbNeeded, size_t fixed,
                  const std::function<void(Packer&, BYTE* records)>& fill) {
  if (!pcbNeeded || (!out && cb)) return ERROR_INVALID_PARAMETER;
  // At least one byte, so that fill gets a real pointer even with no records.
  std::vector<BYTE> scratch(fixed ? fixed : 1);
  Packer counter(nullptr, 0, fixed);
  fill(counter, scratch.data());
  // The size is returned in a DWORD, so a larger count must fail rather than be cut off.
  if (counter.Needed() > 0xFFFFFFFFu) return ERROR_NOT_ENOUGH_MEMORY;
  *pcbNeeded = static_cast<DWORD>(counter.Needed());
  if (counter.Needed() == 0) return ERROR_SUCCESS;  // an empty list needs no buffer
  // *pcbNeeded is already set here, so the caller can allocate that much and call again.
  if (!out || cb < counter.Needed()) return ERROR_INSUFFICIENT_BUFFER;
  std::memset(out, 0, fixed);
  Packer writer(out, cb, fixed);
  fill(writer, out);
  return writer.Overflowed() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS;
}

}  // namespace wp::spool
