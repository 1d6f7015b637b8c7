// Printer data: values under keys of a printer ("PrinterDriverData", "DsSpooler" and their subkeys).
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "armed_failure.h"
#include "spooler_internal.h"
#include "winplat/spooler_host.h"

using namespace wp::spool;

namespace {

// Resolves a handle and a key name into the registry path of that key. Writes need administer
// access, as the spooler grants them.
DWORD DataKeyPath(HANDLE h, LPCWSTR keyName, bool write, std::u16string* path, bool allowRoot = false) {
  // The checks run in a fixed order: handle, then access, then key name. A caller without
  // administer access who also passes a bad key name therefore gets ERROR_ACCESS_DENIED.
  auto ph = LookupPrinter(h);
  if (!ph) return ERROR_INVALID_HANDLE;
  if (write && !(ph->access & PRINTER_ACCESS_ADMINISTER)) return ERROR_ACCESS_DENIED;
  // An empty key name stands for the printer's own key and passes only with allowRoot. Without
  // this check DeletePrinterKeyW("") would split the printer's own path and delete the whole
  // printer key.
  if (!keyName || (!*keyName && !allowRoot)) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> names;
  if (!wp::reg::SplitPath(wp::WView(keyName), &names)) return ERROR_INVALID_PARAMETER;
  *path = PrinterPath(ph->name);
  // Each part adds a backslash and its name, so the parts A and B turn the printer's path P into
  // P\A\B.
  for (const auto& n : names) *path += u'\\' + n;
  return ERROR_SUCCESS;
}

// Runs fn on the printer's key `path` (ERROR_FILE_NOT_FOUND when missing).
DWORD ReadDataKey(const std::u16string& path, const std::function<DWORD(const wp::reg::Key&)>& fn) {
  // The key is lent to fn only while the callback runs, so callers copy what they need into their
  // own buffers before it returns. The DWORD from fn travels through the LONG result of the
  // registry call and is cast back unchanged.
  return static_cast<DWORD>(wp::reg::Read(wp::reg::Hive::Machine, [&](const wp::reg::Key& root) -> LONG {
    const wp::reg::Key* k = root.Find(path);
    return k ? static_cast<LONG>(fn(*k)) : ERROR_FILE_NOT_FOUND;
  }));
}

DWORD GetData(HANDLE h, LPCWSTR keyName, LPCWSTR valueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
              LPDWORD pcbNeeded) {
  std::u16string path;
  DWORD rc = DataKeyPath(h, keyName, false, &path);
  if (rc != ERROR_SUCCESS) return rc;
  // A null pData is accepted only with nSize 0, which is how a caller asks for the size alone.
  if (!valueName || !pcbNeeded || (!pData && nSize)) return ERROR_INVALID_PARAMETER;
  return ReadDataKey(path, [&](const wp::reg::Key& k) -> DWORD {
    const wp::reg::Value* v = k.FindValue(wp::WView(valueName));
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Type and size are stored before the size check, so a caller whose buffer is too small still
    // learns both. For a value of 10 bytes and nSize 4, *pcbNeeded becomes 10, the result is
    // ERROR_MORE_DATA and pData is left untouched.
    if (pType) *pType = v->type;
    *pcbNeeded = static_cast<DWORD>(v->data.size());
    if (nSize < v->data.size()) return ERROR_MORE_DATA;
    // An empty value passes the size check even with a null pData and nSize 0, so the copy is
    // skipped rather than handing memcpy a null pointer.
    if (!v->data.empty()) std::memcpy(pData, v->data.data(), v->data.size());
    return ERROR_SUCCESS;
  });
}

// Stores one value, creating the key when it is missing. The data is copied into a string before
// the registry is opened for writing, and a null pData with cbData 0 stores an empty value.
DWORD SetData(HANDLE h, LPCWSTR keyName, LPCWSTR valueName, DWORD type, const BYTE* pData, DWORD cbData) {
  std::u16string path;
  DWORD rc = DataKeyPath(h, keyName, true, &path);
  if (rc != ERROR_SUCCESS) return rc;
  if (!valueName || (!pData && cbData)) return ERROR_INVALID_PARAMETER;
  auto ph = LookupPrinter(h);
  // The printer's own path is kept apart from the path of the data key, because only the data key
  // may be created here.
  std::u16string printer = PrinterPath(ph->name);
  std::string data(reinterpret_cast<const char*>(pData), pData ? cbData : 0);
  return static_cast<DWORD>(wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    // This must come before Create, which makes missing keys. Otherwise a write through a handle
    // that has outlived its printer would bring back part of the printer's key.
    if (!root.Find(printer)) return ERROR_PRINTER_DELETED;
    wp::reg::Key* k = root.Create(path, nullptr);
    if (!k) return ERROR_INVALID_PARAMETER;
    k->SetValue(wp::WView(valueName), type, data);
    return ERROR_SUCCESS;
  }));
}

DWORD DeleteData(HANDLE h, LPCWSTR keyName, LPCWSTR valueName) {
  std::u16string path;
  DWORD rc = DataKeyPath(h, keyName, true, &path);
  if (rc != ERROR_SUCCESS) return rc;
  if (!valueName) return ERROR_INVALID_PARAMETER;
  return static_cast<DWORD>(wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Find(path);
    // A missing key and a missing value give the same ERROR_FILE_NOT_FOUND. The key itself stays,
    // even when its last value goes.
    return k && k->DeleteValue(wp::WView(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }));
}

// The armed failure of WinplatFailPrinterDataWriteAt: counts printer-data writes.
wp::ArmedFailure& ThePrinterDataWriteFailure() {
  // One object serves both setters, so SetPrinterDataW and SetPrinterDataExW advance the same
  // count. As a function-local static it is built on first use, which frees it from the
  // initialization order of other globals.
  static wp::ArmedFailure failure;
  return failure;
}

}  // namespace

WINPLAT_API void WinplatFailPrinterDataWriteAt(ULONGLONG n, DWORD error) { ThePrinterDataWriteFailure().Arm(n, error); }

namespace {
// Counts calls of GetPrinterDataW and GetPrinterDataExW; enumerations are not included. It is
// atomic because calls may come from several threads.
std::atomic<ULONGLONG> g_valueReads{0};
}  // namespace

WINPLAT_API ULONGLONG WinplatPrinterDataValueReads(void) { return g_valueReads.load(); }

WINPLAT_API DWORD WINAPI GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                         LPDWORD pcbNeeded) {
  // Counted before any check, so size queries and failed reads add to the total as well.
  ++g_valueReads;
  // GetData takes a null-terminated string, while data() of a view promises none. The constant
  // must therefore stay a view of a whole literal.
  return GetData(hPrinter, kDriverDataKey.data(), pValueName, pType, pData, nSize, pcbNeeded);
}

WINPLAT_API DWORD WINAPI GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType,
                                           LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
  ++g_valueReads;
  return GetData(hPrinter, pKeyName, pValueName, pType, pData, nSize, pcbNeeded);
}

WINPLAT_API DWORD WINAPI SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData) {
  // A nonzero armed error ends the call before the handle or the arguments are looked at, so a
  // write that would have failed anyway is still counted. Deletions do not pass through here.
  if (const DWORD armed = ThePrinterDataWriteFailure().Next()) return armed;
  return SetData(hPrinter, kDriverDataKey.data(), pValueName, Type, pData, cbData);
}

WINPLAT_API DWORD WINAPI SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                                           LPBYTE pData, DWORD cbData) {
  if (const DWORD armed = ThePrinterDataWriteFailure().Next()) return armed;
  return SetData(hPrinter, pKeyName, pValueName, Type, pData, cbData);
}

WINPLAT_API DWORD WINAPI DeletePrinterDataW(HANDLE hPrinter, LPWSTR pValueName) {
  return DeleteData(hPrinter, kDriverDataKey.data(), pValueName);
}

WINPLAT_API DWORD WINAPI DeletePrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName) {
  return DeleteData(hPrinter, pKeyName, pValueName);
}

// Removes a key with everything below it. The deletion is done from the parent key, so the path is
// first split at its last backslash.
WINPLAT_API DWORD WINAPI DeletePrinterKeyW(HANDLE hPrinter, LPCWSTR pKeyName) {
  std::u16string path;
  DWORD rc = DataKeyPath(hPrinter, pKeyName, true, &path);
  if (rc != ERROR_SUCCESS) return rc;
  // DataKeyPath puts a backslash before each part of the key name, so for P\DsSpooler the parent
  // is P and the leaf is DsSpooler. For a nested key only the last part is removed.
  size_t cut = path.rfind(u'\\');
  std::u16string parent = path.substr(0, cut), leaf = path.substr(cut + 1);
  return static_cast<DWORD>(wp::reg::Write(wp::reg::Hive::Machine, [&](wp::reg::Key& root) -> LONG {
    wp::reg::Key* k = root.Find(parent);
    return k && k->DeleteTree(leaf) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }));
}

WINPLAT_API DWORD WINAPI EnumPrinterDataW(HANDLE hPrinter, DWORD dwIndex, LPWSTR pValueName, DWORD cbValueName,
                                          LPDWORD pcbValueName, LPDWORD pType, LPBYTE pData, DWORD cbData,
                                          LPDWORD pcbData) {
  std::u16string path;
  DWORD rc = DataKeyPath(hPrinter, kDriverDataKey.data(), false, &path);
  if (rc != ERROR_SUCCESS) return rc;
  if (!pcbValueName || !pcbData || (!pValueName && cbValueName) || (!pData && cbData)) return ERROR_INVALID_PARAMETER;
  rc = ReadDataKey(path, [&](const wp::reg::Key& k) -> DWORD {
    // The index is checked before the size query below, so asking for sizes with an index past the
    // end, or on a key without values, gives ERROR_NO_MORE_ITEMS and leaves the sizes unset.
    if (dwIndex >= k.values.size()) return ERROR_NO_MORE_ITEMS;
    // Both sizes zero means a size query. Any valid index gives the same answer then, and pType is
    // not written.
    if (cbValueName == 0 && cbData == 0) {
      // The sizes that fit every value of the key, so a caller can allocate once and loop.
      size_t maxName = 0, maxData = 0;
      for (const auto& v : k.values) {
        // Sizes are in bytes, two per UTF-16 unit plus the terminator: the name "Copies" needs (6
        // + 1) * 2 = 14. The two maxima may come from different values.
        maxName = std::max(maxName, (v.name.size() + 1) * 2);
        maxData = std::max(maxData, v.data.size());
      }
      *pcbValueName = static_cast<DWORD>(maxName);
      *pcbData = static_cast<DWORD>(maxData);
      return ERROR_SUCCESS;
    }
    const wp::reg::Value& v = k.values[dwIndex];
    size_t nameBytes = (v.name.size() + 1) * 2;
    *pcbValueName = static_cast<DWORD>(nameBytes);
    *pcbData = static_cast<DWORD>(v.data.size());
    if (pType) *pType = v.type;
    // Both needed sizes are already stored at this point. If either buffer is too small neither is
    // filled, so the caller never gets a name without its data.
    if (cbValueName < nameBytes || cbData < v.data.size()) return ERROR_MORE_DATA;
    std::memcpy(pValueName, v.name.c_str(), nameBytes);
    if (!v.data.empty()) std::memcpy(pData, v.data.data(), v.data.size());
    return ERROR_SUCCESS;
  });
  // A printer without the driver data key simply has no values, so a loop over the index ends in
  // the normal way instead of with an error.
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : rc;
}

WINPLAT_API DWORD WINAPI EnumPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPBYTE pEnumValues, DWORD cbEnumValues,
                                            LPDWORD pcbEnumValues, LPDWORD pnEnumValues) {
  std::u16string path;
  DWORD rc = DataKeyPath(hPrinter, pKeyName, false, &path);
  if (rc != ERROR_SUCCESS) return rc;
  if (!pnEnumValues || !pcbEnumValues) return ERROR_INVALID_PARAMETER;
  *pnEnumValues = 0;
  std::vector<wp::reg::Value> values;
  rc = ReadDataKey(path, [&](const wp::reg::Key& k) -> DWORD {
    // The values are copied out so that the packing below works on one fixed set after the
    // registry read has ended; the count, the record sizes and the contents then agree.
    values = k.values;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  // The fixed size covers the array of records. The strings and data they point to are placed
  // through the Packer while the records are filled.
  rc = PackRecords(pEnumValues, cbEnumValues, pcbEnumValues, values.size() * sizeof(PRINTER_ENUM_VALUESW),
                   [&](Packer& pk, BYTE* recs) {
                     auto* r = reinterpret_cast<PRINTER_ENUM_VALUESW*>(recs);
                     for (size_t i = 0; i < values.size(); ++i) {
                       r[i].pValueName = pk.Str(values[i].name);
                       // The length is in bytes and includes the terminator, as in
                       // EnumPrinterDataW.
                       r[i].cbValueName = static_cast<DWORD>((values[i].name.size() + 1) * 2);
                       r[i].dwType = values[i].type;
                       // A value without data gets a null pointer together with cbData 0.
                       r[i].pData = values[i].data.empty() ? nullptr : pk.Blob(values[i].data);
                       r[i].cbData = static_cast<DWORD>(values[i].data.size());
                     }
                   });
  // The packing reports a short buffer with its own code; callers of the printer data functions
  // get ERROR_MORE_DATA, as from the other reads here. The count stays 0 then.
  if (rc == ERROR_INSUFFICIENT_BUFFER) return ERROR_MORE_DATA;
  if (rc == ERROR_SUCCESS) *pnEnumValues = static_cast<DWORD>(values.size());
  return rc;
}

WINPLAT_API DWORD WINAPI EnumPrinterKeyW(HANDLE hPrinter, LPCWSTR pKeyName, LPWSTR pSubkey, DWORD cbSubkey,
                                         LPDWORD pcbSubkey) {
  std::u16string path;
  // The last argument allows the empty key name, which lists the keys directly under the printer
  // itself.
  DWORD rc = DataKeyPath(hPrinter, pKeyName, false, &path, true);
  if (rc != ERROR_SUCCESS) return rc;
  if (!pcbSubkey || (!pSubkey && cbSubkey)) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> names;
  rc = ReadDataKey(path, [&](const wp::reg::Key& k) -> DWORD {
    for (const auto& [n, child] : k.subkeys) names.push_back(child->name);
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  std::u16string list = MultiSz(names);
  // The size in bytes comes from the whole list, not from a string length, because the list has
  // nulls between its names. It is stored before the check, so a call with cbSubkey 0 learns what
  // to allocate.
  size_t need = list.size() * 2;
  *pcbSubkey = static_cast<DWORD>(need);
  if (cbSubkey < need) return ERROR_MORE_DATA;
  std::memcpy(pSubkey, list.data(), need);
  return ERROR_SUCCESS;
}
