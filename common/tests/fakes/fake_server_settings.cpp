// Our test double of the server-settings library "QZBIDISS.dll": a print server played from a
// folder of the test machine, queues scripted by the test, switches that make any export fail, and
// a record of every call (platform/testing/companion_doubles.h describes the folder and the
// script). Its answers follow what the driver relies on: 0 is success, a size query of a file the
// server does not have answers size 0, and every call that takes a connection checks that it was
// handed out and is still open, so that a call after the disconnect or with a wrong argument
// shows as a failure instead of passing.
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "companion_doubles.h"
#include "winplat/export.h"

using namespace winplat_testing;

namespace {

// Answers the driver's server calls out of one shared g_control, which the test scripts and reads
// through FakeQzGetControl. A QZ call first takes a record slot from Note, then lets Failing
// decide whether a scripted answer applies, and returns through Answer so that the record holds
// what the caller got. QZGetServerType writes a block naming a queue row, QZPrintConfigConnectEx
// turns that block into a connection id and a second block, and QZPrintConfigDisConnect wants both
// of those back. File and printer reads are resolved to paths below FakeQzRoot, while QZSetDevmode
// loads the named library and runs its conversion on this machine.
FakeQzControl g_control;
FakeQzCall g_overflow;  // the record of a call beyond kFakeQzCalls, kept nowhere

// The server information block "QZGetServerType" hands out and "QZPrintConfigConnectEx" takes
// back, and the connection information block a connection is closed with: a tag and a number.
constexpr char kServerInfoTag[16] = {'F', 'a', 'k', 'e', 'Q', 'z', 'S', 'e', 'r', 'v', 'e', 'r', 'I', 'n', 'f', 'o'};
// Fills its 16 bytes without a terminator, so it must be compared with memcmp. It differs from the
// server tag, so a server block passed at disconnect is refused.
constexpr char kConnectionTag[16] = {'F', 'a', 'k', 'e', 'Q', 'z', 'C', 'o', 'n', 'n', 'e', 'c', 't', 'i', 'o', 'n'};
// An id is this base plus 16 times the row number counted from 1, so the first row gives
// 0x7A5E0010. No id is 0, which marks a free row and a failed connect.
constexpr ULONG_PTR kConnectionBase = 0x7A5E0000;
// Lies beyond the queue rows, so the range check in ConnectionPrinter reads it as no queue.
constexpr DWORD kNoQueue = ~DWORD(0);
constexpr char16_t kDriverDataKey[] = u"PrinterDriverData";

// Runs during static initialisation, after any of g_control because it is defined later in the
// same file. A test that fetches the control therefore finds these values and changes only what it
// needs.
struct Defaults {
  Defaults() {
    g_control.serverMajor = 10;
    g_control.serverMinor = 0;
    g_control.serverBuild = 17763;
    g_control.serverPlatformId = VER_PLATFORM_WIN32_NT;
    g_control.setDevmodeMode = CDM_CONVERT;
  }
} g_defaults;

// A null text and one that cannot be converted both come out empty, so callers that must tell null
// apart test the pointer themselves.
std::u16string Widen(const char* text) {
  if (text == nullptr) return {};
  // With length -1 the count includes the terminator: "abc" gives 4, an empty text 1 and a failure
  // 0. The last resize drops the terminator again.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return {};
  std::u16string out(size_t(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<LPWSTR>(out.data()), n);
  out.resize(size_t(n - 1));
  return out;
}

std::u16string View(const WCHAR* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// The capacity counts characters, not bytes, and must be at least 1, since capacity - 1 would wrap
// at 0. A text of 300 characters copied into 264 keeps its first 263.
void CopyText(WCHAR* out, size_t capacity, std::u16string_view text) {
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(out, text.data(), n * sizeof(WCHAR));
  out[n] = 0;
}

// Folds ASCII letters only, so the result does not depend on the locale; other characters must
// match exactly.
bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
    if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Counts and records a call; the record's slot (a scratch one beyond the record).
FakeQzCall* Note(DWORD entry, DWORD type = 0) {
  // Counted before Failing is asked, because failOnCall is compared with this number.
  ++g_control.callsOf[entry];
  FakeQzCall* call = g_control.callCount < kFakeQzCalls ? &g_control.calls[g_control.callCount] : &g_overflow;
  ++g_control.callCount;
  // The scratch slot is shared by the calls past the limit, so what the previous one left has to
  // go.
  std::memset(call, 0, sizeof(*call));
  call->entry = entry;
  call->type = type;
  return call;
}

// Whether the scripted failure of `entry` falls on the call just counted.
bool Failing(DWORD entry) {
  // An answer of 0 means that nothing is scripted for this entry.
  if (g_control.failAnswer[entry] == 0) return false;
  // failOnCall 0 fails the entry at every call; 3 fails its third call and lets the others
  // through.
  return g_control.failOnCall[entry] == 0 || g_control.failOnCall[entry] == g_control.callsOf[entry];
}

DWORD Answer(FakeQzCall* call, DWORD answer) {
  call->answer = answer;
  return answer;
}

// The match is exact, including case, unlike the printer names in CheckPrinterCall. An empty name
// is refused first because unused rows have an empty name.
FakeQzQueue* QueueOf(const WCHAR* queue) {
  if (queue == nullptr || queue[0] == 0) return nullptr;
  for (FakeQzQueue& q : g_control.queues)
    if (q.queue[0] != 0 && std::u16string_view(q.queue) == std::u16string_view(queue)) return &q;
  return nullptr;
}

// Id 0 is refused because unused rows hold it. Closed connections are found too, which is how a
// second disconnect can still be counted.
FakeQzConnection* ConnectionRow(ULONG_PTR id) {
  if (id == 0) return nullptr;
  for (FakeQzConnection& c : g_control.connections)
    if (c.id == id) return &c;
  return nullptr;
}

FakeQzConnection* LiveConnection(ULONG_PTR id) {
  FakeQzConnection* c = ConnectionRow(id);
  return c != nullptr && c->open ? c : nullptr;
}

// Hands out a connection opened for queue row `queueRow`; 0 when every row is taken.
ULONG_PTR OpenConnection(DWORD queueRow, BYTE* info) {
  for (DWORD i = 0; i < kFakeQzConnections; ++i) {
    FakeQzConnection& c = g_control.connections[i];
    // Closing clears the open flag but not the id, so a row is not handed out again. A stale id
    // therefore cannot reach a newer connection, and closing does not make room for further
    // connects.
    if (c.id != 0) continue;
    c.id = kConnectionBase + (i + 1) * 16;
    c.queueRow = queueRow;
    c.open = 1;
    ++g_control.liveConnections;
    // The caller's block must have room for kFakeQzConnectionInfoBytes; the tag and the id fill
    // its start and the rest is zero.
    std::memset(info, 0, kFakeQzConnectionInfoBytes);
    std::memcpy(info, kConnectionTag, sizeof(kConnectionTag));
    std::memcpy(info + sizeof(kConnectionTag), &c.id, sizeof(c.id));
    return c.id;
  }
  return 0;
}

// The server printer name a connection was opened for, or empty when it stands for no queue.
std::u16string ConnectionPrinter(const FakeQzConnection* c) {
  if (c == nullptr || c->queueRow >= kFakeQzQueues) return {};
  return g_control.queues[c->queueRow].serverPrinter;
}

// A path of the server as a Windows path of the test machine, with "." and ".." resolved inside
// the server's folder. False for a path that names nothing there.
bool MapServerPath(std::u16string_view source, const char* printer, std::u16string* out) {
  // The prefix picks the base folder, and the rest is split into parts and rebuilt below it. With
  // the root R, "C:\a\.\b\..\c" becomes R\a\c.
  std::u16string base;
  std::u16string_view rest;
  const std::u16string root = FakeQzRoot(&g_control);
  if (StartsNoCase(source, u"%SystemDrive%")) {
    base = root;
    // The number is the length of the prefix just matched: 13 here and 12 for the next one.
    rest = source.substr(13);
  } else if (StartsNoCase(source, u"%SystemRoot%")) {
    base = root + u"\\Windows";
    rest = source.substr(12);
  } else if (StartsNoCase(source, u"%%Driver%%") || StartsNoCase(source, u"%Driver%")) {
    // The driver folder belongs to a printer, so such a path cannot be resolved without one.
    // QZGetDataFile passes null and so finds no file under this prefix.
    if (printer == nullptr || printer[0] == 0) return false;
    base = root + u"\\Printers\\" + FakeQzPrinterFolder(Widen(printer)) + u"\\Driver";
    // Tells the two spellings apart by the doubled percent sign: 10 characters against 8.
    rest = source.substr(StartsNoCase(source, u"%%") ? 10 : 8);
  } else if (source.size() >= 2 && source[1] == u':' &&
             ((source[0] >= u'A' && source[0] <= u'Z') || (source[0] >= u'a' && source[0] <= u'z'))) {
    // The drive letter is dropped, so "C:\x" and "D:\x" name the same file.
    base = root;
    rest = source.substr(2);
  } else {
    return false;
  }
  // A separator must follow the prefix, which refuses a bare prefix and drive-relative forms such
  // as "C:file".
  if (rest.empty() || (rest[0] != u'\\' && rest[0] != u'/')) return false;
  std::vector<std::u16string_view> parts;
  while (!rest.empty()) {
    const size_t cut = rest.find_first_of(u"\\/");
    const std::u16string_view part = rest.substr(0, cut);
    rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // Climbing above the base fails instead of stopping there: "C:\Windows\..\..\x" is refused
      // at the second "..". The base itself is not among the parts, so "%SystemRoot%\..\x" is
      // refused as well.
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    // A colon inside a part would name a drive or a file stream, not a plain file.
    if (part.find(u':') != std::u16string_view::npos) return false;
    parts.push_back(part);
  }
  // A path that comes down to the base folder itself names no file.
  if (parts.empty()) return false;
  *out = base;
  for (std::u16string_view part : parts) *out += u"\\" + std::u16string(part);
  return true;
}

// The whole content of a file of the test machine; false when it cannot be read.
bool ReadWhole(const std::u16string& path, std::string* bytes) {
  // Only other readers are shared with, so a file still open for writing elsewhere cannot be
  // opened and looks missing to the callers.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  bool ok = size != INVALID_FILE_SIZE;
  if (ok) {
    bytes->assign(size, '\0');
    DWORD read = 0;
    // An empty file succeeds without a read, while a read that returns fewer bytes than the size
    // counts as a failure.
    ok = size == 0 || (ReadFile(file, bytes->data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return ok;
}

DWORD WriteWhole(const std::u16string& path, const std::string& bytes) {
  // Replaces an existing file but creates no folders; a missing folder comes back as the error.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  // Taken before CloseHandle, which could change the last error.
  const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
  CloseHandle(file);
  // A short write may leave no error code, so ERROR_WRITE_FAULT keeps the failure from being
  // answered as 0, which means success.
  return ok ? ERROR_SUCCESS : (error != 0 ? error : ERROR_WRITE_FAULT);
}

// The DEVMODE file and the PrinterDriverData folder lie here, beside the Driver folder that
// MapServerPath uses.
std::u16string PrinterFolder(std::u16string_view printer) {
  return FakeQzRoot(&g_control) + u"\\Printers\\" + FakeQzPrinterFolder(printer);
}

// The common checks of the printer calls: a live connection, a printer name and the printer the
// connection was opened for. ERROR_SUCCESS or the error to answer.
DWORD CheckPrinterCall(ULONG_PTR connection, const char* serverPrinter) {
  const FakeQzConnection* c = LiveConnection(connection);
  if (c == nullptr) return ERROR_INVALID_HANDLE;
  if (serverPrinter == nullptr) return ERROR_INVALID_PARAMETER;
  const std::u16string expected = ConnectionPrinter(c);
  // A connection from QZPrintConfigConnect stands for no queue, so its expected name is empty and
  // any printer name is accepted. One from QZPrintConfigConnectEx accepts only its own queue's
  // server printer.
  if (!expected.empty() && !EqualNoCase(expected, Widen(serverPrinter))) return ERROR_INVALID_PRINTER_NAME;
  return ERROR_SUCCESS;
}

DWORD ReadDriverData(const char* serverPrinter, const char* key, const char* valueName, std::string* bytes) {
  if (key == nullptr || valueName == nullptr || valueName[0] == 0) return ERROR_INVALID_PARAMETER;
  if (!EqualNoCase(Widen(key), kDriverDataKey)) return ERROR_INVALID_PARAMETER;
  const std::u16string value = Widen(valueName);
  // The value name becomes a file name, so one with separators, a colon or dots alone would lead
  // out of the folder; it is answered as a missing value.
  if (value.find_first_of(u"\\/:") != std::u16string::npos || value == u"." || value == u"..")
    return ERROR_FILE_NOT_FOUND;
  const std::u16string path = PrinterFolder(Widen(serverPrinter)) + u"\\PrinterDriverData\\" + value;
  return ReadWhole(path, bytes) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

DWORD ReadDevmode(std::u16string_view serverPrinter, std::string* bytes) {
  return ReadWhole(PrinterFolder(serverPrinter) + u"\\DEVMODE", bytes) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

// The queue's own DEVMODE; false when it has none.
bool ReadQueueDevmode(const WCHAR* queue, std::string* bytes) {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(queue), &printer, nullptr)) return false;
  DWORD needed = 0;
  // This first call is made only for the needed size; its result is ignored, and needed stays 0 if
  // no size comes back.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  // Elements of 8 bytes keep the structure aligned. Rounding up and adding one gives 4 elements
  // for 20 bytes, and a non-empty buffer even for 0.
  std::vector<unsigned long long> buffer((needed + 7) / 8 + 1);
  bool read = needed != 0 && GetPrinterW(printer, 2, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed);
  ClosePrinter(printer);
  const DEVMODEW* devmode = read ? reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pDevMode : nullptr;
  if (devmode == nullptr) return false;
  // pDevMode points into the buffer, so the bytes are copied out before it goes. The private
  // driver data follows the public part, hence the sum of both sizes.
  bytes->assign(reinterpret_cast<const char*>(devmode), size_t(devmode->dmSize) + devmode->dmDriverExtra);
  return true;
}

// Stores `devmode` as the queue's own DEVMODE; 1 when stored.
DWORD StoreDevmode(const WCHAR* queue, DEVMODEW* devmode) {
  // SetPrinterW needs administrative access, which a handle opened with default rights may lack.
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(queue), &printer, &admin)) return 0;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  DWORD stored = 0;
  if (needed != 0 && GetPrinterW(printer, 2, buffer.data(), needed, &needed)) {
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    // Only this pointer is swapped in the information just read, so the queue's other settings are
    // written back as they were.
    info->pDevMode = devmode;
    stored = SetPrinterW(printer, 2, buffer.data(), 0) ? 1 : 0;
  }
  ClosePrinter(printer);
  return stored;
}

using ConvertDevModeProc = BOOL (*)(LPWSTR printerName, PDEVMODEW in, PDEVMODEW out, PLONG needed, DWORD mode);

}  // namespace

WENX_EXPORT DWORD QZRegFileGetSize(ULONG_PTR connection, BYTE type, const char* source, DWORD one,
                                   const char* serverPrinter, DWORD* size) {
  FakeQzCall* call = Note(kFakeQzRegFileGetSize, type);
  call->connection = connection;
  // Recorded before the scripted failure and the argument checks, so a refused call still shows
  // what it was given.
  CopyText(call->text1, 264, Widen(source));
  CopyText(call->text2, 264, Widen(serverPrinter));
  if (Failing(kFakeQzRegFileGetSize)) return Answer(call, g_control.failAnswer[kFakeQzRegFileGetSize]);
  if (LiveConnection(connection) == nullptr) return Answer(call, ERROR_INVALID_HANDLE);
  if (source == nullptr || size == nullptr || one != 1) return Answer(call, ERROR_INVALID_PARAMETER);
  std::u16string path;
  // The file is read whole just for its length. Since a missing one answers success with 0, this
  // call cannot tell it from an empty file; QZRegFileGetData can, with ERROR_FILE_NOT_FOUND.
  std::string bytes;
  // A file the server does not have has size 0.
  *size = MapServerPath(Widen(source), serverPrinter, &path) && ReadWhole(path, &bytes) ? DWORD(bytes.size()) : 0;
  call->size = *size;
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZRegFileGetData(ULONG_PTR connection, BYTE type, const char* source, DWORD one,
                                   const char* serverPrinter, DWORD size, BYTE* buffer) {
  FakeQzCall* call = Note(kFakeQzRegFileGetData, type);
  call->connection = connection;
  call->size = size;
  CopyText(call->text1, 264, Widen(source));
  CopyText(call->text2, 264, Widen(serverPrinter));
  if (Failing(kFakeQzRegFileGetData)) return Answer(call, g_control.failAnswer[kFakeQzRegFileGetData]);
  if (LiveConnection(connection) == nullptr) return Answer(call, ERROR_INVALID_HANDLE);
  if (source == nullptr || buffer == nullptr || one != 1) return Answer(call, ERROR_INVALID_PARAMETER);
  std::u16string path;
  std::string bytes;
  if (!MapServerPath(Widen(source), serverPrinter, &path) || !ReadWhole(path, &bytes))
    return Answer(call, ERROR_FILE_NOT_FOUND);
  // A larger buffer is accepted and its tail left untouched. The real length is not reported here,
  // so the caller has to get it from QZRegFileGetSize.
  if (size < bytes.size()) return Answer(call, ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZGetPrinterData(ULONG_PTR connection, BYTE type, const char* serverPrinter, const char* key,
                                   const char* valueName, DWORD size, BYTE* buffer) {
  FakeQzCall* call = Note(kFakeQzGetPrinterData, type);
  call->connection = connection;
  call->size = size;
  CopyText(call->text1, 264, Widen(serverPrinter));
  CopyText(call->text2, 264, Widen(valueName));
  if (Failing(kFakeQzGetPrinterData)) return Answer(call, g_control.failAnswer[kFakeQzGetPrinterData]);
  DWORD error = CheckPrinterCall(connection, serverPrinter);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  if (buffer == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::string bytes;
  error = ReadDriverData(serverPrinter, key, valueName, &bytes);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  // The driver data call answers a short buffer with ERROR_MORE_DATA, where QZDevmode and
  // QZRegFileGetData use ERROR_INSUFFICIENT_BUFFER.
  if (size < bytes.size()) return Answer(call, ERROR_MORE_DATA);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZGetPrinterDataSize(ULONG_PTR connection, BYTE type, const char* serverPrinter, const char* key,
                                       const char* valueName, DWORD* size) {
  FakeQzCall* call = Note(kFakeQzGetPrinterDataSize, type);
  call->connection = connection;
  CopyText(call->text1, 264, Widen(serverPrinter));
  CopyText(call->text2, 264, Widen(valueName));
  if (Failing(kFakeQzGetPrinterDataSize)) return Answer(call, g_control.failAnswer[kFakeQzGetPrinterDataSize]);
  DWORD error = CheckPrinterCall(connection, serverPrinter);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  if (size == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::string bytes;
  // A missing value is an error here, unlike a missing file in QZRegFileGetSize, and the caller's
  // size stays unwritten.
  error = ReadDriverData(serverPrinter, key, valueName, &bytes);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  *size = call->size = DWORD(bytes.size());
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZDevmode(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD size,
                            DEVMODEW* devmode) {
  FakeQzCall* call = Note(kFakeQzDevmode, type);
  call->connection = connection;
  call->size = size;
  CopyText(call->text1, 264, Widen(serverPrinter));
  if (Failing(kFakeQzDevmode)) return Answer(call, g_control.failAnswer[kFakeQzDevmode]);
  DWORD error = CheckPrinterCall(connection, serverPrinter);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  if (devmode == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::string bytes;
  error = ReadDevmode(Widen(serverPrinter), &bytes);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  // Compares with the stored file's length, not with the sizes the DEVMODE claims for itself.
  if (size < bytes.size()) return Answer(call, ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(devmode, bytes.data(), bytes.size());
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZDevmodeSize(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD* size) {
  FakeQzCall* call = Note(kFakeQzDevmodeSize, type);
  call->connection = connection;
  CopyText(call->text1, 264, Widen(serverPrinter));
  if (Failing(kFakeQzDevmodeSize)) return Answer(call, g_control.failAnswer[kFakeQzDevmodeSize]);
  DWORD error = CheckPrinterCall(connection, serverPrinter);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  if (size == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::string bytes;
  // Answers the length of the same file QZDevmode copies, so a buffer of this size is enough there
  // as long as the file does not change.
  error = ReadDevmode(Widen(serverPrinter), &bytes);
  if (error != ERROR_SUCCESS) return Answer(call, error);
  *size = call->size = DWORD(bytes.size());
  return Answer(call, ERROR_SUCCESS);
}

// The server side hands the printer's DEVMODE back through the named export of the named library,
// which converts it for this machine.
WENX_EXPORT DWORD QZSetDevmode(BYTE type, const WCHAR* queue, const WCHAR* libraryPath, const WCHAR* exportName,
                               DWORD /*zero1*/, DWORD /*zero2*/) {
  FakeQzCall* call = Note(kFakeQzSetDevmode, type);
  CopyText(call->text1, 264, View(queue));
  CopyText(call->text2, 264, View(libraryPath));
  if (Failing(kFakeQzSetDevmode)) return Answer(call, g_control.failAnswer[kFakeQzSetDevmode]);
  // This call takes no connection; the queue name alone leads to the server printer.
  const FakeQzQueue* q = QueueOf(queue);
  if (q == nullptr) return Answer(call, ERROR_INVALID_PRINTER_NAME);
  if (libraryPath == nullptr || exportName == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::string server;
  // In the driver-default mode the library makes up its own DEVMODE, so the server's is neither
  // read nor passed, and a printer without one does not fail.
  const bool fromServer = g_control.setDevmodeMode != CDM_DRIVER_DEFAULT;
  if (fromServer) {
    const DWORD error = ReadDevmode(q->serverPrinter, &server);
    if (error != ERROR_SUCCESS) return Answer(call, error);
  }
  std::string name;
  // GetProcAddress takes a narrow name, so the wide one is copied character by character; one
  // outside ASCII is answered as an unknown export before the library is loaded.
  for (const WCHAR* c = exportName; *c != 0; ++c) {
    if (*c > 0x7F) return Answer(call, ERROR_PROC_NOT_FOUND);
    name.push_back(char(*c));
  }
  HMODULE library = LoadLibraryW(libraryPath);
  if (library == nullptr) return Answer(call, GetLastError() != 0 ? GetLastError() : ERROR_MOD_NOT_FOUND);
  auto convert = reinterpret_cast<ConvertDevModeProc>(GetProcAddress(library, name.c_str()));
  if (convert == nullptr) {
    FreeLibrary(library);
    return Answer(call, ERROR_PROC_NOT_FOUND);
  }
  // A conversion copies the server's DEVMODE into one of this machine's driver, as the spooler's
  // conversion does: the queue's own when it has one, else (a printer still being set up) a copy of
  // the server's, which is of the same driver. Both in 8-byte aligned buffers.
  std::string local;
  // The template number tells the test which DEVMODE was used: 1 for the queue's own, 2 for the
  // copy of the server's.
  g_control.convertTemplate = ReadQueueDevmode(queue, &local) ? 1 : 2;
  if (g_control.convertTemplate == 2) local = server;
  // The output holds at least kFakeQzDevmodeBytes and more if either DEVMODE is longer, so the
  // template copy below fits.
  const size_t capacity = std::max<size_t>({kFakeQzDevmodeBytes, server.size(), local.size()});
  // The driver reads as many bytes as the DEVMODE's own sizes claim, as a spooler's buffer always
  // holds: a stored DEVMODE shorter than its claim goes in zero-padded to that length.
  size_t claimed = 0;
  // The two size fields are read only when the stored bytes reach past dmDriverExtra, and with
  // memcpy because the string's bytes need not be aligned for a DEVMODEW.
  if (server.size() >= offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD)) {
    WORD size = 0, extra = 0;
    std::memcpy(&size, server.data() + offsetof(DEVMODEW, dmSize), sizeof(size));
    std::memcpy(&extra, server.data() + offsetof(DEVMODEW, dmDriverExtra), sizeof(extra));
    claimed = size_t(size) + extra;
  }
  // A file of 200 bytes claiming 220 + 100 gives 320, so the last 120 bytes the driver may read
  // are zero.
  const size_t inBytes = std::max(server.size(), claimed);
  std::vector<unsigned long long> in((inBytes + 7) / 8 + 1, 0), out((capacity + 7) / 8, 0);
  std::memcpy(in.data(), server.data(), server.size());
  // In the driver-default mode the output stays zeroed and the template goes unused.
  if (fromServer) std::memcpy(out.data(), local.data(), local.size());
  // The export takes a writable name, so it gets a copy and not the caller's constant text.
  std::u16string printerName = View(queue);
  // Goes in as the capacity and comes back as whatever the library leaves there, which convertSize
  // records.
  LONG size = LONG(capacity);
  auto* converted = reinterpret_cast<DEVMODEW*>(out.data());
  // Cleared so that an error read after the conversion is not left over from the calls before it.
  SetLastError(ERROR_SUCCESS);
  const BOOL result = convert(reinterpret_cast<LPWSTR>(printerName.data()),
                              fromServer ? reinterpret_cast<DEVMODEW*>(in.data()) : nullptr, converted, &size,
                              g_control.setDevmodeMode);
  ++g_control.convertCalls;
  g_control.convertResult = result;
  // Must be read before StoreDevmode and FreeLibrary, whose own system calls could replace it.
  g_control.convertError = GetLastError();
  g_control.convertSize = size;
  std::memcpy(g_control.converted, out.data(), std::min<size_t>(capacity, sizeof(g_control.converted)));
  // Stores only after a successful conversion and when the script asks for it. A failed store
  // shows in convertStored alone; the call still answers success.
  g_control.convertStored = result && g_control.setDevmodeStores ? StoreDevmode(queue, converted) : 0;
  FreeLibrary(library);
  // A library that fails without setting an error must not be answered as 0, which would read as
  // success.
  if (!result) return Answer(call, g_control.convertError != 0 ? g_control.convertError : ERROR_GEN_FAILURE);
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZSaveDevmodeClear(const WCHAR* queue, BYTE type) {
  FakeQzCall* call = Note(kFakeQzSaveDevmodeClear, type);
  CopyText(call->text1, 264, View(queue));
  if (Failing(kFakeQzSaveDevmodeClear)) return Answer(call, g_control.failAnswer[kFakeQzSaveDevmodeClear]);
  // Checks the queue and changes nothing, unlike QZSaveInformationClear.
  return Answer(call, QueueOf(queue) != nullptr ? ERROR_SUCCESS : ERROR_INVALID_PRINTER_NAME);
}

WENX_EXPORT DWORD QZGetDataFile(ULONG_PTR connection, BYTE type, const char* source, const char* destination,
                                DWORD /*zero1*/, DWORD /*zero2*/, DWORD size) {
  FakeQzCall* call = Note(kFakeQzGetDataFile, type);
  call->connection = connection;
  call->size = size;
  CopyText(call->text1, 264, Widen(source));
  CopyText(call->text2, 264, Widen(destination));
  if (Failing(kFakeQzGetDataFile)) return Answer(call, g_control.failAnswer[kFakeQzGetDataFile]);
  if (LiveConnection(connection) == nullptr) return Answer(call, ERROR_INVALID_HANDLE);
  if (source == nullptr || destination == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  std::u16string path;
  std::string bytes;
  if (!MapServerPath(Widen(source), nullptr, &path) || !ReadWhole(path, &bytes))
    return Answer(call, ERROR_FILE_NOT_FOUND);
  // The size must match exactly, where QZRegFileGetData also takes a larger one.
  if (size != bytes.size()) return Answer(call, ERROR_INVALID_DATA);
  // The destination is a path of this machine, with its environment names ("%SystemDrive%").
  const std::u16string given = Widen(destination);
  WCHAR local[MAX_PATH] = {};
  // The returned length includes the terminator, so MAX_PATH still fits and only a greater value
  // means that the text was too long.
  const DWORD length = ExpandEnvironmentStringsW(given.c_str(), local, MAX_PATH);
  if (length == 0 || length > MAX_PATH) return Answer(call, ERROR_INVALID_NAME);
  // Only a full path with a drive is accepted; relative and network paths are refused before
  // anything is written.
  if (!(local[0] != 0 && local[1] == u':' && local[2] == u'\\')) return Answer(call, ERROR_INVALID_NAME);
  return Answer(call, WriteWhole(local, bytes));
}

WENX_EXPORT DWORD QZPrintConfigDisConnect(ULONG_PTR connection, BYTE* connectionInfo, BYTE type) {
  FakeQzCall* call = Note(kFakeQzPrintConfigDisConnect, type);
  call->connection = connection;
  // Looks among closed connections too, so a repeated disconnect is counted on its row before it
  // is refused below.
  FakeQzConnection* c = ConnectionRow(connection);
  if (c != nullptr) ++c->disconnectCalls;
  // A scripted failure leaves the connection open and liveConnections unchanged, though the
  // attempt was counted.
  if (Failing(kFakeQzPrintConfigDisConnect)) return Answer(call, g_control.failAnswer[kFakeQzPrintConfigDisConnect]);
  if (c == nullptr || !c->open) return Answer(call, ERROR_INVALID_HANDLE);
  // The block has to carry the id of this very connection, so mixing the blocks of two open
  // connections is refused and closes neither.
  if (connectionInfo == nullptr || std::memcmp(connectionInfo, kConnectionTag, sizeof(kConnectionTag)) != 0 ||
      std::memcmp(connectionInfo + sizeof(kConnectionTag), &c->id, sizeof(c->id)) != 0)
    return Answer(call, ERROR_INVALID_PARAMETER);
  c->open = 0;
  --g_control.liveConnections;
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZPrintConfigConnect(BYTE type, ULONG_PTR* connection, BYTE* connectionInfo) {
  FakeQzCall* call = Note(kFakeQzPrintConfigConnect, type);
  if (Failing(kFakeQzPrintConfigConnect)) return Answer(call, g_control.failAnswer[kFakeQzPrintConfigConnect]);
  if (connection == nullptr || connectionInfo == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  *connection = call->connection = OpenConnection(kNoQueue, connectionInfo);
  // With every row taken the id is 0 and the connection block stays unwritten.
  return Answer(call, *connection != 0 ? ERROR_SUCCESS : ERROR_NO_MORE_ITEMS);
}

WENX_EXPORT DWORD QZPrintConfigConnectEx(BYTE type, ULONG_PTR* connection, BYTE* connectionInfo,
                                         const BYTE* serverInfo, DWORD* unused) {
  FakeQzCall* call = Note(kFakeQzPrintConfigConnectEx, type);
  if (Failing(kFakeQzPrintConfigConnectEx)) return Answer(call, g_control.failAnswer[kFakeQzPrintConfigConnectEx]);
  if (connection == nullptr || connectionInfo == nullptr || serverInfo == nullptr ||
      std::memcmp(serverInfo, kServerInfoTag, sizeof(kServerInfoTag)) != 0)
    return Answer(call, ERROR_INVALID_PARAMETER);
  DWORD row = 0;
  // Copied out bytewise, since the block is a plain byte array with no promised alignment.
  std::memcpy(&row, serverInfo + sizeof(kServerInfoTag), sizeof(row));
  // Checked again because the block comes from the caller, and the test may have emptied the queue
  // row since it was handed out.
  if (row >= kFakeQzQueues || g_control.queues[row].queue[0] == 0) return Answer(call, ERROR_INVALID_PARAMETER);
  CopyText(call->text1, 264, g_control.queues[row].queue);
  *connection = call->connection = OpenConnection(row, connectionInfo);
  if (unused != nullptr) *unused = 1;
  return Answer(call, *connection != 0 ? ERROR_SUCCESS : ERROR_NO_MORE_ITEMS);
}

WENX_EXPORT DWORD QZSaveInformationClear(const WCHAR* queue, BYTE type) {
  FakeQzCall* call = Note(kFakeQzSaveInformationClear, type);
  CopyText(call->text1, 264, View(queue));
  if (Failing(kFakeQzSaveInformationClear)) return Answer(call, g_control.failAnswer[kFakeQzSaveInformationClear]);
  FakeQzQueue* q = QueueOf(queue);
  if (q == nullptr) return Answer(call, ERROR_INVALID_PRINTER_NAME);
  q->savedInformation = 0;
  // Counts only clears that reached a known queue; refused and scripted failures show in the call
  // record alone.
  ++q->informationClears;
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZClientOSType(ULONG_PTR connection, BYTE type, OSVERSIONINFOW* version) {
  FakeQzCall* call = Note(kFakeQzClientOSType, type);
  call->connection = connection;
  if (Failing(kFakeQzClientOSType)) return Answer(call, g_control.failAnswer[kFakeQzClientOSType]);
  if (LiveConnection(connection) == nullptr) return Answer(call, ERROR_INVALID_HANDLE);
  if (version == nullptr) return Answer(call, ERROR_INVALID_PARAMETER);
  // Leaves the service pack text empty, as only the numbers are scripted.
  std::memset(version, 0, sizeof(*version));
  version->dwOSVersionInfoSize = sizeof(*version);
  version->dwMajorVersion = g_control.serverMajor;
  version->dwMinorVersion = g_control.serverMinor;
  version->dwBuildNumber = g_control.serverBuild;
  version->dwPlatformId = g_control.serverPlatformId;
  return Answer(call, ERROR_SUCCESS);
}

WENX_EXPORT DWORD QZGetServerType(const WCHAR* queue, DWORD nameBytes, DWORD infoBytes, WCHAR* serverPrinter,
                                  BYTE* serverInfo) {
  // The answer is the server type and not an error code, so here 0 stands for failure.
  FakeQzCall* call = Note(kFakeQzGetServerType);
  call->size = nameBytes;
  CopyText(call->text1, 264, View(queue));
  if (Failing(kFakeQzGetServerType)) return Answer(call, g_control.failAnswer[kFakeQzGetServerType]);
  const FakeQzQueue* q = QueueOf(queue);
  // The name buffer must hold 520 bytes, which is the 260 characters of 2 bytes written below.
  if (q == nullptr || serverPrinter == nullptr || serverInfo == nullptr || nameBytes < 520 ||
      infoBytes < kFakeQzServerInfoBytes)
    return Answer(call, 0);
  std::memset(serverPrinter, 0, 520);
  CopyText(serverPrinter, 260, q->serverPrinter);
  std::memset(serverInfo, 0, kFakeQzServerInfoBytes);
  std::memcpy(serverInfo, kServerInfoTag, sizeof(kServerInfoTag));
  // The distance from the array's start is the row index, which QZPrintConfigConnectEx reads back
  // from the block to find the same queue.
  const DWORD row = DWORD(q - g_control.queues);
  std::memcpy(serverInfo + sizeof(kServerInfoTag), &row, sizeof(row));
  // The type slot keeps the low byte only; the full value is in the recorded answer.
  call->type = q->serverType & 0xFF;
  CopyText(call->text2, 264, q->serverPrinter);
  return Answer(call, q->serverType);
}

// Records the module the double was loaded as, so that a test can ask whether it was freed.
WENX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  // A test sees a balanced load and unload as equal attaches and detaches.
  if (reason == DLL_PROCESS_ATTACH) {
    ++g_control.attaches;
    g_control.lastAttached = reinterpret_cast<HMODULE>(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    ++g_control.detaches;
  }
  return TRUE;
}

// Hands out the live structure, not a copy, so changes by the test apply from the next call on;
// the pointer is good only while the library stays loaded.
WENX_EXPORT FakeQzControl* FakeQzGetControl() { return &g_control; }
