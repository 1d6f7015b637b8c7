// Test support: the control records of our test doubles of the companion libraries, shared by the
// doubles (built as modules from common/tests/fakes/) and the tests that script them. A test loads
// the installed double itself (which also keeps its state alive between the driver's loads), asks
// its control export for the record, scripts it and reads back the calls it received.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "companion_doubles.h is test support for tests and benchmarks; driver code must not include it"
#endif

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "winplat/host.h"

namespace winplat_testing {

// --- Job-code store double ("ZORJC64.DLL") -------------------------------------------------------

// Entries of the store's tables, as recorded in FakeJobCodeCall::entry.
enum FakeJobCodeEntry : DWORD {
  kFakeJcGetInterface = 1,
  kFakeJcDisposeInterface,
  kFakeJcOpen,
  kFakeJcClose,
  kFakeJcGetItem,
  kFakeJcSetItem,
  kFakeJcSetMode,
  kFakeJcGetProperty,
  kFakeJcItemAttributes,
  kFakeJcForgetItem,  // item: the item forgotten
  kFakeJcMessage,     // item: the message code; dataType: primary language id; size: the record's size field
};

struct FakeJobCodeCall {
  DWORD entry;
  DWORD item;      // item, property id or interface version
  DWORD dataType;  // data type; set mode: the bits to set
  DWORD size;      // buffer or data size (0 with a null buffer); set mode: the bits to clear
};

// One stored value of a queue. Attribute bit 0 tells that the item can be read.
struct FakeJobCodeValue {
  WCHAR queue[64];
  DWORD item;
  DWORD dataType;
  DWORD size;
  DWORD attributes;
  BYTE bytes[512];
};

constexpr DWORD kFakeJobCodeCalls = 256;
constexpr DWORD kFakeJobCodeValues = 48;

struct FakeJobCodeControl {
  // Script (0: behave normally).
  DWORD refuseStoreStatus;  // JCGetInterface(517) answers it
  DWORD openStatus;         // open answers it
  DWORD sizeStatus;         // a size query (null buffer) answers it, with the needed size
  DWORD readStatus;         // a read into a buffer answers it, copying nothing
  DWORD property9;          // value of property 9 (bit 0x100: the store keeps items 9 and 10 itself)
  DWORD forgetStatus;       // forget item answers it (after forgetting nothing)
  DWORD messageStatus;      // a message answers it
  // State and record.
  DWORD liveInterfaces;  // interfaces handed out and not disposed
  DWORD openStores;      // stores opened and not closed
  DWORD modeBits;
  WORD lastMessageSubLangId;  // sublanguage id of the last message's record
  DWORD callCount;  // calls beyond kFakeJobCodeCalls are counted, not recorded
  FakeJobCodeCall calls[kFakeJobCodeCalls];
  FakeJobCodeValue values[kFakeJobCodeValues];
};
// Export of the double: its control record.
typedef FakeJobCodeControl*(WINAPI* FakeJobCodeControlProc)();
#define FAKE_JOBCODE_CONTROL_EXPORT "FakeJcControl"

// The stored value of `item` for `queue`, or null.
inline FakeJobCodeValue* FakeJcFind(FakeJobCodeControl* control, const WCHAR* queue, DWORD item) {
  for (FakeJobCodeValue& v : control->values)
    if (v.item == item && v.size != 0 && std::u16string_view(v.queue) == std::u16string_view(queue)) return &v;
  return nullptr;
}
// Stores a value (attribute word 1) as the store would after a set item; false when full.
inline bool FakeJcPut(FakeJobCodeControl* control, const WCHAR* queue, DWORD item, DWORD dataType, const void* data,
                      DWORD size) {
  FakeJobCodeValue* slot = FakeJcFind(control, queue, item);
  for (DWORD i = 0; slot == nullptr && i < kFakeJobCodeValues; ++i)
    if (control->values[i].size == 0) slot = &control->values[i];
  if (slot == nullptr || size == 0 || size > sizeof(slot->bytes)) return false;
  std::u16string_view name(queue);
  if (name.size() >= 64) return false;
  std::memset(slot, 0, sizeof(*slot));
  std::memcpy(slot->queue, name.data(), name.size() * sizeof(WCHAR));
  slot->item = item;
  slot->dataType = dataType;
  slot->size = size;
  slot->attributes = 1;
  std::memcpy(slot->bytes, data, size);
  return true;
}
inline bool FakeJcPutText(FakeJobCodeControl* control, const WCHAR* queue, DWORD item, std::u16string_view text) {
  WCHAR buffer[256] = {};
  if (text.size() >= 256) return false;
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  return FakeJcPut(control, queue, item, 1, buffer, DWORD((text.size() + 1) * sizeof(WCHAR)));
}
// Number of recorded calls of `entry` (for `item` when it is not ~0).
inline DWORD FakeJcCount(const FakeJobCodeControl* control, DWORD entry, DWORD item = ~DWORD(0)) {
  DWORD n = 0;
  for (DWORD i = 0; i < control->callCount && i < kFakeJobCodeCalls; ++i)
    if (control->calls[i].entry == entry && (item == ~DWORD(0) || control->calls[i].item == item)) ++n;
  return n;
}

// The cipher of interface 642 is a toy of ours, reversible so that tests can read its output:
// mode 1 writes bytes as upper-case hex (0x81 reads it back); modes 2 and 4 mix the bytes with a
// key stream, mode 2's seeded from property 256 (0x82 and 0x84 undo them).
constexpr DWORD kFakeCipherInverse = 0x80;

// --- Tint-block UI plug-in double (ours) ---------------------------------------------------------

// The start record as the double received it (40 bytes; the queue name pointer's text copied).
struct FakeTintBlockStart {
  DWORD size;
  DWORD mayWrite;
  DWORD colorMachine;
  DWORD authenticationMode;
  WORD modelValues[3];
  WORD seventeen;
  WORD one;
  WCHAR queueName[64];
};

struct FakeTintBlockControl {
  // Script (0: behave normally).
  DWORD getInterfaceStatus;  // TBUIGetInterface answers it, handing out nothing
  DWORD noSession;           // start session hands out no session
  DWORD startStatus;         // start answers it, making no page
  DWORD endSessionStatus;    // end session answers it
  // State and record.
  DWORD getInterfaceCalls, disposeCalls, startSessionCalls, endSessionCalls, startCalls;
  DWORD lastVersion;     // the version TBUIGetInterface was asked for
  LONG liveInterfaces;   // handed out and not disposed
  LONG liveSessions;     // started and not ended
  FakeTintBlockStart start;  // the last start record
};
typedef FakeTintBlockControl*(WINAPI* FakeTintBlockControlProc)();
#define FAKE_TINT_BLOCK_CONTROL_EXPORT "FakeTbControl"
// The caption of the page the double's start call makes.
inline constexpr char16_t kFakeTintBlockPageTitle[] = u"Tint block (test plug-in)";

// --- Print-notification double ("QZPNInf.dll") ----------------------------------------------------

struct FakePrintNotificationControl {
  DWORD capability;      // the capability word handed out
  DWORD value;           // the value word handed out
  LONG capabilityStatus;  // answer of the capability export (0 success)
  LONG valueStatus;       // answer of the value export
  DWORD capabilityCalls;
  DWORD valueCalls;
  char lastQueue[264];  // queue name of the last capability call
};
typedef FakePrintNotificationControl*(WINAPI* FakePrintNotificationControlProc)();
#define FAKE_PRINT_NOTIFICATION_CONTROL_EXPORT "FakePnControl"

// --- Server-settings library double ("QZBIDISS.dll", ours) ----------------------------------------
//
// Plays a print server from a folder of the test machine (the control record's `root`, default
// "C:\FakeQzServer"):
//   <root>\_wenx\...                                  the server's "%SystemDrive%\_wenx"
//   <root>\Windows\...                                the server's "%SystemRoot%"
//   <root>\Printers\<printer>\Driver\...              "%%Driver%%" of a server printer
//   <root>\Printers\<printer>\DEVMODE                 the printer's DEVMODE (a test writes 1,236 bytes)
//   <root>\Printers\<printer>\PrinterDriverData\<v>   the printer's driver-data value v (raw bytes)
// A server path with a drive ("C:\x") names <root>\x. A path that names nothing under the root
// (relative, UNC, climbing above it) is a file the server does not have. <printer> is the server
// printer name with \ / : * ? " < > | replaced by '_' (FakeQzPrinterFolder).
//
// The local queues the driver asks about are scripted in `queues`: the whole answer of
// "QZGetServerType" (the type in its low byte: 17, 18, 19 ...) and the server printer name it
// hands out. A queue that is not scripted answers type 0. Every export answers 0 on success and
// an error code otherwise; `failAnswer[e]` makes export e answer that value instead of working
// (all its calls, or only its `failOnCall[e]`-th); a failing "QZGetServerType" answers it as its
// type. Every call is recorded. The connections handed out are checked in every call that takes
// one. "QZSetDevmode" loads the library path it is given and calls the named export as
// DrvConvertDevMode (queue, the server printer's DEVMODE, out, size, `setDevmodeMode`), with out
// holding the queue's own DEVMODE (a copy of the server's while the queue has none).
//
// A test loads the installed double itself (FakeQzLibrary below), which keeps its state alive,
// and may register the double's full path as a fake module made of the double's own exports,
// less one (a missing export); the double's "DllMain" records the module the driver got, so
// that WinplatModuleRefCount can tell whether the driver freed it.

// The exports, in the order of the driver's bind table.
enum FakeQzExport : DWORD {
  kFakeQzRegFileGetSize,
  kFakeQzRegFileGetData,
  kFakeQzGetPrinterData,
  kFakeQzGetPrinterDataSize,
  kFakeQzDevmode,
  kFakeQzDevmodeSize,
  kFakeQzSetDevmode,
  kFakeQzSaveDevmodeClear,
  kFakeQzGetDataFile,
  kFakeQzPrintConfigDisConnect,
  kFakeQzPrintConfigConnect,
  kFakeQzPrintConfigConnectEx,
  kFakeQzSaveInformationClear,
  kFakeQzClientOSType,
  kFakeQzGetServerType,
  kFakeQzExports
};
inline constexpr const char* kFakeQzExportNames[kFakeQzExports] = {
    "QZRegFileGetSize",     "QZRegFileGetData",        "QZGetPrinterData",       "QZGetPrinterDataSize",
    "QZDevmode",            "QZDevmodeSize",           "QZSetDevmode",           "QZSaveDevmodeClear",
    "QZGetDataFile",        "QZPrintConfigDisConnect", "QZPrintConfigConnect",   "QZPrintConfigConnectEx",
    "QZSaveInformationClear", "QZClientOSType",        "QZGetServerType",
};

// The exports' C signatures. Text is ANSI unless WCHAR; `type` is the server type byte; 0 answers
// success. "QZGetServerType" answers the server type in its low byte.
typedef DWORD (*FakeQzRegFileGetSizeProc)(ULONG_PTR connection, BYTE type, const char* source, DWORD one,
                                          const char* serverPrinter, DWORD* size);
typedef DWORD (*FakeQzRegFileGetDataProc)(ULONG_PTR connection, BYTE type, const char* source, DWORD one,
                                          const char* serverPrinter, DWORD size, BYTE* buffer);
typedef DWORD (*FakeQzGetPrinterDataProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter,
                                          const char* key, const char* valueName, DWORD size, BYTE* buffer);
typedef DWORD (*FakeQzGetPrinterDataSizeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter,
                                              const char* key, const char* valueName, DWORD* size);
typedef DWORD (*FakeQzDevmodeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD size,
                                   DEVMODEW* devmode);
typedef DWORD (*FakeQzDevmodeSizeProc)(ULONG_PTR connection, BYTE type, const char* serverPrinter, DWORD* size);
typedef DWORD (*FakeQzSetDevmodeProc)(BYTE type, const WCHAR* queue, const WCHAR* libraryPath,
                                      const WCHAR* exportName, DWORD zero1, DWORD zero2);
typedef DWORD (*FakeQzSaveDevmodeClearProc)(const WCHAR* queue, BYTE type);
typedef DWORD (*FakeQzGetDataFileProc)(ULONG_PTR connection, BYTE type, const char* source,
                                       const char* destination, DWORD zero1, DWORD zero2, DWORD size);
typedef DWORD (*FakeQzPrintConfigDisConnectProc)(ULONG_PTR connection, BYTE* connectionInfo, BYTE type);
typedef DWORD (*FakeQzPrintConfigConnectProc)(BYTE type, ULONG_PTR* connection, BYTE* connectionInfo);
typedef DWORD (*FakeQzPrintConfigConnectExProc)(BYTE type, ULONG_PTR* connection, BYTE* connectionInfo,
                                                const BYTE* serverInfo, DWORD* unused);
typedef DWORD (*FakeQzSaveInformationClearProc)(const WCHAR* queue, BYTE type);
typedef DWORD (*FakeQzClientOSTypeProc)(ULONG_PTR connection, BYTE type, OSVERSIONINFOW* version);
typedef DWORD (*FakeQzGetServerTypeProc)(const WCHAR* queue, DWORD nameBytes, DWORD infoBytes,
                                         WCHAR* serverPrinter, BYTE* serverInfo);

inline constexpr char16_t kFakeQzDllName[] = u"QZBIDISS.dll";
inline constexpr char16_t kFakeQzInstalledPath[] = u"C:\\Windows\\System32\\QZBIDISS.dll";
inline constexpr char kFakeQzModule[] = "fake_server_settings";  // built as lib/fake_server_settings.so
inline constexpr char16_t kFakeQzDefaultRoot[] = u"C:\\FakeQzServer";
constexpr DWORD kFakeQzServerInfoBytes = 512;
constexpr DWORD kFakeQzConnectionInfoBytes = 514;
constexpr DWORD kFakeQzDevmodeBytes = 1236;  // the full DEVMODE of the driver

// One local queue the double knows.
struct FakeQzQueue {
  WCHAR queue[264];          // the queue name the driver passes; empty: an unused row
  DWORD serverType;          // the whole answer of "QZGetServerType"
  WCHAR serverPrinter[260];  // the server printer name handed out
  DWORD savedInformation;    // 1 while the server keeps saved information for this printer
  DWORD informationClears;   // "QZSaveInformationClear" calls for the queue that succeeded
};

// One recorded call. Texts are the arguments as given (ANSI ones widened from the ANSI code page).
struct FakeQzCall {
  DWORD entry;           // FakeQzExport
  DWORD answer;          // what the export answered
  DWORD type;            // the type argument (0 for an export without one)
  DWORD size;            // the size argument, or the size a size query reported
  ULONG_PTR connection;  // the connection argument, or the one handed out
  WCHAR text1[264];      // queue name, source path or server printer name
  WCHAR text2[264];      // destination path, value name or library path
};

// One connection handed out by "QZPrintConfigConnectEx" (or "QZPrintConfigConnect").
struct FakeQzConnection {
  ULONG_PTR id;              // 0: an unused row
  DWORD queueRow;            // the queue whose server information opened it (~0: none)
  DWORD open;                // 1 until a disconnect call that succeeded
  DWORD disconnectCalls;     // disconnect calls naming it, whatever they answered
};

constexpr DWORD kFakeQzQueues = 8;
constexpr DWORD kFakeQzCalls = 1024;
constexpr DWORD kFakeQzConnections = 16;

struct FakeQzControl {
  // Script.
  WCHAR root[MAX_PATH];  // the server's folder on the test machine; empty: kFakeQzDefaultRoot
  DWORD serverMajor;     // the version "QZClientOSType" reports (default 10.0.17763, platform 2)
  DWORD serverMinor;
  DWORD serverBuild;
  DWORD serverPlatformId;
  DWORD failAnswer[kFakeQzExports];  // non-zero: the export answers it and does nothing else
  DWORD failOnCall[kFakeQzExports];  // with failAnswer: 0 every call fails, n only the n-th
  DWORD setDevmodeMode;    // fMode of "QZSetDevmode"'s call of the export (default CDM_CONVERT)
  DWORD setDevmodeStores;  // 1: a DEVMODE the export converted becomes the queue's (SetPrinterW 2)
  FakeQzQueue queues[kFakeQzQueues];
  // State and record.
  DWORD callsOf[kFakeQzExports];  // calls per export (also those beyond the record)
  FakeQzConnection connections[kFakeQzConnections];
  DWORD liveConnections;          // handed out and not successfully disconnected
  HMODULE lastAttached;           // the module whose "DllMain" attached last
  DWORD attaches, detaches;
  // The last call of the export by "QZSetDevmode".
  DWORD convertCalls;
  BOOL convertResult;
  DWORD convertError;     // last error after it
  LONG convertSize;       // the size it answered
  DWORD convertStored;    // 1 when its DEVMODE was stored as the queue's
  DWORD convertTemplate;  // the output it was given: 1 the queue's own DEVMODE, 2 a copy of the server's
  BYTE converted[kFakeQzDevmodeBytes];  // its output (as much as fits)
  DWORD callCount;        // calls beyond kFakeQzCalls are counted, not recorded
  FakeQzCall calls[kFakeQzCalls];
};
typedef FakeQzControl*(WINAPI* FakeQzControlProc)();
#define FAKE_QZ_CONTROL_EXPORT "FakeQzGetControl"

// The folder name of a server printer under <root>\Printers.
inline std::u16string FakeQzPrinterFolder(std::u16string_view printer) {
  std::u16string out(printer);
  for (char16_t& c : out)
    if (c < 32 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) c = u'_';
  return out;
}
inline std::u16string FakeQzRoot(const FakeQzControl* control) {
  return control->root[0] != 0 ? std::u16string(control->root) : std::u16string(kFakeQzDefaultRoot);
}
// A path of the server's folder on the test machine: <root>\relative.
inline std::u16string FakeQzServerPath(const FakeQzControl* control, std::u16string_view relative) {
  return FakeQzRoot(control) + u"\\" + std::u16string(relative);
}

// The script row of `queue` (a free one is taken and named), or null when all are taken.
inline FakeQzQueue* FakeQzScript(FakeQzControl* control, std::u16string_view queue) {
  if (queue.empty() || queue.size() >= 264) return nullptr;
  for (FakeQzQueue& q : control->queues)
    if (std::u16string_view(q.queue) == queue) return &q;
  for (FakeQzQueue& q : control->queues) {
    if (q.queue[0] == 0) {
      std::memset(&q, 0, sizeof(q));
      std::memcpy(q.queue, queue.data(), queue.size() * sizeof(WCHAR));
      return &q;
    }
  }
  return nullptr;
}
// Scripts `queue` as a printer `serverPrinter` of a server of `serverType`, with saved
// information on the server; null when the script is full or a name too long.
inline FakeQzQueue* FakeQzServe(FakeQzControl* control, std::u16string_view queue, DWORD serverType,
                                std::u16string_view serverPrinter) {
  FakeQzQueue* q = FakeQzScript(control, queue);
  if (q == nullptr || serverPrinter.size() >= 260) return nullptr;
  q->serverType = serverType;
  std::memset(q->serverPrinter, 0, sizeof(q->serverPrinter));
  std::memcpy(q->serverPrinter, serverPrinter.data(), serverPrinter.size() * sizeof(WCHAR));
  q->savedInformation = 1;
  return q;
}

// Makes export `entry` answer `answer` (non-zero) on every call, or on its `onCall`-th only.
inline void FakeQzFail(FakeQzControl* control, DWORD entry, DWORD answer, DWORD onCall = 0) {
  control->failAnswer[entry] = answer;
  control->failOnCall[entry] = onCall;
}

// Creates every missing folder of a Windows path's parent; false when one cannot be made.
inline bool FakeQzMakeParentFolders(const std::u16string& path) {
  for (size_t i = 3; i < path.size(); ++i) {
    if (path[i] != u'\\') continue;
    const std::u16string folder = path.substr(0, i);
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return true;
}
// Writes a file of the server: <root>\relative.
inline bool FakeQzWriteFile(const FakeQzControl* control, std::u16string_view relative, std::string_view bytes) {
  const std::u16string path = FakeQzServerPath(control, relative);
  if (!FakeQzMakeParentFolders(path)) return false;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}
// A driver-data value of a server printer (raw bytes; the value's size is the file's).
inline bool FakeQzPutDriverData(const FakeQzControl* control, std::u16string_view printer,
                                std::u16string_view value, const void* data, DWORD size) {
  return FakeQzWriteFile(control,
                         u"Printers\\" + FakeQzPrinterFolder(printer) + u"\\PrinterDriverData\\" + std::u16string(value),
                         std::string_view(static_cast<const char*>(data), size));
}
// The DEVMODE of a server printer, of any size (the driver takes only 1,236 bytes).
inline bool FakeQzPutDevmode(const FakeQzControl* control, std::u16string_view printer, const void* data,
                             DWORD size) {
  return FakeQzWriteFile(control, u"Printers\\" + FakeQzPrinterFolder(printer) + u"\\DEVMODE",
                         std::string_view(static_cast<const char*>(data), size));
}

// Number of recorded calls of `entry`.
inline DWORD FakeQzCount(const FakeQzControl* control, DWORD entry) { return control->callsOf[entry]; }
// The n-th (from 0) recorded call of `entry`, or null.
inline const FakeQzCall* FakeQzFindCall(const FakeQzControl* control, DWORD entry, DWORD n = 0) {
  for (DWORD i = 0; i < control->callCount && i < kFakeQzCalls; ++i)
    if (control->calls[i].entry == entry && n-- == 0) return &control->calls[i];
  return nullptr;
}
// Connections handed out whose owner never called the disconnect for them.
inline DWORD FakeQzAbandonedConnections(const FakeQzControl* control) {
  DWORD n = 0;
  for (const FakeQzConnection& c : control->connections)
    if (c.id != 0 && c.disconnectCalls == 0) ++n;
  return n;
}
inline DWORD FakeQzOpenedConnections(const FakeQzControl* control) {
  DWORD n = 0;
  for (const FakeQzConnection& c : control->connections)
    if (c.id != 0) ++n;
  return n;
}

// The installed double, loaded by the test (which keeps its state between the driver's loads).
// RegisterAt puts a fake module made of the double's exports (less `missing`, a FakeQzExport, or
// none for ~0) at `path`, so that the driver's load gets a module of its own; Unregister (also
// done when the object goes) removes it.
class FakeQzLibrary {
 public:
  FakeQzLibrary() = default;
  FakeQzLibrary(const FakeQzLibrary&) = delete;
  FakeQzLibrary& operator=(const FakeQzLibrary&) = delete;
  ~FakeQzLibrary() { Free(); }

  // Loads the double installed at `path` (its real file): a fresh file starts with a fresh record.
  bool Load(const std::u16string& path = kFakeQzInstalledPath) {
    Free();
    module_ = LoadLibraryW(path.c_str());
    if (module_ == nullptr) return false;
    auto proc = reinterpret_cast<FakeQzControlProc>(GetProcAddress(module_, FAKE_QZ_CONTROL_EXPORT));
    control_ = proc != nullptr ? proc() : nullptr;
    return control_ != nullptr;
  }
  bool RegisterAt(const std::u16string& path = kFakeQzInstalledPath, DWORD missing = ~DWORD(0)) {
    if (module_ == nullptr) return false;
    WinplatFakeExport exports[kFakeQzExports + 1] = {};
    DWORD count = 0;
    for (DWORD e = 0; e < kFakeQzExports; ++e) {
      if (e == missing) continue;
      exports[count++] = {kFakeQzExportNames[e], GetProcAddress(module_, kFakeQzExportNames[e])};
    }
    exports[count++] = {"DllMain", GetProcAddress(module_, "DllMain")};
    for (DWORD i = 0; i < count; ++i)
      if (exports[i].proc == nullptr) return false;
    if (!WinplatRegisterFakeModule(path.c_str(), exports, count)) return false;
    registered_ = path;
    return true;
  }
  void Unregister() {
    if (!registered_.empty()) WinplatUnregisterFakeModule(registered_.c_str());
    registered_.clear();
  }
  void Free() {
    Unregister();
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    control_ = nullptr;
  }
  FakeQzControl* control() const { return control_; }
  HMODULE module() const { return module_; }

 private:
  HMODULE module_ = nullptr;
  FakeQzControl* control_ = nullptr;
  std::u16string registered_;
};

}  // namespace winplat_testing
