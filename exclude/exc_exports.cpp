// The exports of the PJL option interface over the engine, the handle registry and the option
// queries of the settings library.
#include "exc_exports.h"

#include <winspool.h>

#include <cstring>

#include "api/pjl_options.h"
#include "core/context_cache.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "exc_handles.h"
#include "exc_printer.h"
#include "pjl_engine.h"
#include "store/device_query.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "winplat/export.h"

namespace {

constexpr DWORD kUserCodeChars = 12;
// Eight characters and the terminator.
constexpr DWORD kUserCodeAnsiBytes = 9;
constexpr DWORD kIniKindPerUser = 1;
constexpr DWORD kIniKindMachine = 0;

// Without this, a buffer size of -1 would turn into 4294967295 when cast and pass the size test in
// CopyOut.
DWORD Capacity(LONG bufferSize) { return bufferSize > 0 ? DWORD(bufferSize) : 0; }

void Report(LONG* out, LONG size) {
  if (out != nullptr) *out = size;
}

// Copies an owned text of `size` bytes when it fits: 0 copied or nothing to copy, 1 too small.
LONG CopyOut(const char* text, LONG size, LONG bufferSize, LPSTR buffer) {
  // Tested before the buffer, so an empty text answers 0 even when the caller passes no buffer.
  if (size == 0) return 0;
  if (buffer == nullptr || Capacity(bufferSize) < DWORD(size)) return 1;
  std::memcpy(buffer, text, size_t(size));
  return 0;
}

// Releases the handle's context and every parked one, so that a later context reads the
// printer's settings afresh.
void ReleaseContext(ExcHandle* handle) {
  // With no context held, the parked contexts are not swept either.
  if (handle->context == nullptr) return;
  CfgReleaseContext(handle->context);
  handle->context = nullptr;
  CfgSweepContextCaches(TRUE);
}

// Writes the printer's user code from the job-code store into the context.
void LoadUserCode(ExcHandle* handle) {
  WCHAR code[kUserCodeChars] = {};
  // When the store has no code to give, the context keeps the value it was created with.
  if (!StoReadJobCodeItemForQueue(handle->printer, kJobCodeItemUserCode, kJobCodeTypeText, code, sizeof(code))) return;
  code[kUserCodeChars - 1] = 0;
  char ansi[kUserCodeAnsiBytes + 1] = {};
  CfgWideToAnsi(ansi, code, LONG(kUserCodeAnsiBytes));
  // Cuts the code to eight characters and guarantees its end.
  ansi[kUserCodeAnsiBytes - 1] = 0;
  CfgSetSettingValue(handle->context, kSetUserCode, reinterpret_cast<ULONG_PTR>(ansi));
}

// A fresh context for the handle's printer.
bool OpenContext(ExcHandle* handle) {
  // The old context goes first, so after a failed creation the handle holds a null context and not
  // a stale one.
  ReleaseContext(handle);
  handle->context = CfgCreateContext(handle->printer, nullptr, nullptr, kKindPjlOptions);
  if (handle->context == nullptr) return false;
  // The device is asked at most once per handle; later opens use what is stored.
  StoEnsureDeviceConfig(handle->context, !handle->everOpened);
  // Set only once a context exists: if creation fails, the next attempt still asks the device.
  handle->everOpened = TRUE;
  LoadUserCode(handle);
  return true;
}

// Forgets everything recorded, the change list and the base; re-opens the context when asked.
bool ResetHandle(ExcHandle* handle, bool reopen) {
  ExcClearRecords(handle);
  return !reopen || OpenContext(handle);
}

// Also takes null and half-built records, which lets the failure paths of ExcGetExclusive and an
// unregister that yields no record end here. The arrays are cleared before they are freed, and the
// context is released before the printer it was created on is closed.
void FreeRecord(ExcHandle* handle) {
  if (handle == nullptr) return;
  ResetHandle(handle, false);
  CfgFreeIfSet(handle->tracked);
  CfgFreeIfSet(handle->values);
  ReleaseContext(handle);
  if (handle->printer != nullptr) ClosePrinter(handle->printer);
  CfgFreeIfSet(handle);
}

LONG QueryResult(LONG result, DWORD size, LONG* needed) {
  Report(needed, LONG(size));
  return result;
}

}  // namespace

// The two tracking arrays are emptied in place because they live as long as the handle; the change
// list and base are freed. Their pointers and sizes are reset together, as CopyOut takes size 0 to
// mean that there is no text, and a null pointer keeps a second clearing from freeing twice.
void ExcClearRecords(ExcHandle* handle) {
  if (handle->tracked != nullptr) std::memset(handle->tracked, 0, size_t(handle->trackCount));
  if (handle->values != nullptr) std::memset(handle->values, 0, size_t(handle->trackCount) * sizeof(LONG));
  CfgFreeIfSet(handle->change);
  handle->change = nullptr;
  handle->changeSize = 0;
  CfgFreeIfSet(handle->base);
  handle->base = nullptr;
  handle->baseSize = 0;
}

// Expects a handle whose records are already cleared, as ExcSetCommandBase does through
// ResetHandle: the base pointer is overwritten here without freeing an earlier one.
LONG ExcReadCommandBase(ExcHandle* handle, const char* text, LONG* changeSize) {
  Report(changeSize, 0);
  char name[kPjlTokenBuffer];
  char option[kPjlTokenBuffer];
  const char* at = text;
  for (;;) {
    const LONG consumed = ApiParsePjlSetLine(at, name, option);
    // A positive result is the distance to the next line, 0 ends the text and a negative one
    // abandons it. Lines applied before a parse error are not undone here. A line whose option
    // name is unknown is skipped without an error.
    if (consumed < 0) return -1;
    if (consumed == 0) break;
    at += consumed;
    if (const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageCommandBase))
      ApiApplyPjlValue(handle, row, option, kPjlModeBase);
  }
  // Checked after the whole text, so the required options may stand in any order.
  if (!ApiHasRequiredPjlOptions(handle)) {
    ExcClearRecords(handle);
    return -2;
  }
  const size_t length = std::strlen(text);
  // The stored size is a LONG that includes the terminator, so the longest accepted text,
  // 0x7FFFFFFE characters, gives exactly 0x7FFFFFFF.
  if (length >= 0x7FFFFFFF) return -1;
  handle->base = static_cast<char*>(CfgAllocZeroed(length + 1));
  if (handle->base == nullptr) return -1;
  std::memcpy(handle->base, text, length + 1);
  handle->baseSize = LONG(length + 1);
  // There is no update line to compare with at this point, hence the null. The size reported next
  // is the one this call leaves in the handle.
  const LONG result = ApiBuildChangeList(handle, nullptr);
  Report(changeSize, handle->changeSize);
  return result;
}

WENX_EXPORT HANDLE WINAPI ExcGetExclusive(LPCSTR printerName) {
  WCHAR name[kExcPrinterNameChars];
  if (!ExcConvertPrinterName(printerName, name)) return nullptr;
  auto* handle = static_cast<ExcHandle*>(CfgAllocZeroed(sizeof(ExcHandle)));
  if (handle == nullptr) return nullptr;
  handle->trackCount = kPjlTrackCount;
  if (!OpenPrinterW(name, &handle->printer, nullptr)) {
    // Makes sure that FreeRecord does not try to close a printer that was never opened.
    handle->printer = nullptr;
    FreeRecord(handle);
    return nullptr;
  }
  // Both arrays have kPjlTrackCount elements, the number stored in trackCount, which
  // ExcClearRecords uses to clear them.
  handle->tracked = static_cast<BYTE*>(CfgAllocZeroed(kPjlTrackCount));
  handle->values = static_cast<LONG*>(CfgAllocZeroed(kPjlTrackCount * sizeof(LONG)));
  HANDLE value = nullptr;
  // Registration comes last, so the value handed to the caller leads to a complete record. A
  // failure in any of these steps leaves `value` null and the record is freed below.
  if (handle->tracked != nullptr && handle->values != nullptr && OpenContext(handle))
    value = ExcRegisterHandle(handle);
  if (value == nullptr) FreeRecord(handle);
  return value;
}

// The record is taken out of the registry before its memory goes.
WENX_EXPORT void WINAPI ExcFreeExclusive(HANDLE handle) { FreeRecord(ExcUnregisterHandle(handle)); }

WENX_EXPORT LONG WINAPI ExcSetCommandBase(HANDLE value, LPCSTR text, LONG* changeSize) {
  ExcHandleUse use(value);
  ExcHandle* handle = use.get();
  if (handle == nullptr) return -1;
  Report(changeSize, 0);
  // Runs before the null test, so a null text also drops the previous base and re-opens the
  // context before answering -2.
  if (!ResetHandle(handle, true)) return -1;
  if (text == nullptr) return -2;
  const LONG result = ExcReadCommandBase(handle, text, changeSize);
  // A base without the required options leaves nothing behind: the next base starts afresh.
  if (result == -2) ResetHandle(handle, true);
  return result;
}

WENX_EXPORT LONG WINAPI ExcGetCommandBase(HANDLE value, LONG bufferSize, LPSTR buffer, LONG* needed) {
  ExcHandleUse use(value);
  ExcHandle* handle = use.get();
  if (handle == nullptr) return -1;
  Report(needed, handle->baseSize);
  return CopyOut(handle->base, handle->baseSize, bufferSize, buffer);
}

WENX_EXPORT LONG WINAPI ExcUpdateCommand(HANDLE value, LPCSTR line, LONG* changeSize) {
  ExcHandleUse use(value);
  ExcHandle* handle = use.get();
  if (handle == nullptr) return -1;
  // Returns before the pending change list is dropped; a non-null line discards that list even
  // when it then fails to parse or changes nothing.
  if (line == nullptr) return 0;
  Report(changeSize, 0);
  CfgFreeIfSet(handle->change);
  handle->change = nullptr;
  handle->changeSize = 0;
  char name[kPjlTokenBuffer];
  char option[kPjlTokenBuffer];
  if (ApiParsePjlSetLine(line, name, option) < 0) return -1;
  const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageCommand);
  // An option that is unknown, or not recorded for this handle, is ignored with result 0 and an
  // empty change list.
  if (row == nullptr || !ApiIsPjlOptionRecorded(handle, row)) return 0;
  // The value is applied before the change list is built, so that the list can include what the
  // rules moved in response.
  ApiApplyPjlValue(handle, row, option, kPjlModeUpdate);
  // The comparisons read the update as one line of our own: text after the caller's first line
  // was not applied and must not count.
  PjlTextBuffer update;
  if (!ApiEmitPjlSetLine(update, name, option)) return -1;
  const LONG result = ApiBuildChangeList(handle, update.text());
  Report(changeSize, handle->changeSize);
  return result;
}

WENX_EXPORT LONG WINAPI ExcGetCommandChange(HANDLE value, LONG bufferSize, LPSTR buffer, LONG* needed) {
  ExcHandleUse use(value);
  ExcHandle* handle = use.get();
  if (handle == nullptr) return -1;
  Report(needed, handle->changeSize);
  const LONG result = CopyOut(handle->change, handle->changeSize, bufferSize, buffer);
  // The list is dropped only after a real copy. With 40 bytes pending, a call with size 0 answers
  // 1 and reports 40, a call with 40 bytes copies and clears, and a third reports 0 and answers 0.
  if (result == 0 && handle->changeSize > 0) {
    CfgFreeIfSet(handle->change);
    handle->change = nullptr;
    handle->changeSize = 0;
  }
  return result;
}

WENX_EXPORT LONG WINAPI ExcGetCommandValue(HANDLE value, LPCSTR optionName, LONG mode, LONG bufferSize, LPSTR buffer,
                                           LONG* needed) {
  ExcHandleUse use(value);
  if (use.get() == nullptr) return -1;
  return ApiGetCommandValue(use.get(), optionName, mode, LONG(Capacity(bufferSize)), buffer, needed);
}

WENX_EXPORT LONG WINAPI ExcGetPrinterOption(HANDLE value, LPCSTR optionName, LONG bufferSize, LPSTR buffer,
                                            LONG* needed) {
  ExcHandleUse use(value);
  if (use.get() == nullptr) return -1;
  Report(needed, 0);
  DWORD size = 0;
  // The size comes back through a local DWORD and is reported whatever the result, so a caller
  // told that its buffer is too small learns the size to allocate.
  const LONG result = ApiGetPrinterOption(use.get()->context, optionName, Capacity(bufferSize), buffer, &size);
  return QueryResult(result, size, needed);
}

WENX_EXPORT LONG WINAPI ExcGetPrinterValue(HANDLE value, LPCSTR optionName, LONG bufferSize, LPSTR buffer,
                                           LONG* needed) {
  ExcHandleUse use(value);
  if (use.get() == nullptr) return -1;
  Report(needed, 0);
  DWORD size = 0;
  const LONG result = ApiGetPrinterValue(use.get()->context, optionName, Capacity(bufferSize), buffer, &size);
  return QueryResult(result, size, needed);
}

WENX_EXPORT LONG WINAPI ExcGetWaterMarkList(HANDLE value, LONG kind, LONG bufferSize, LPSTR buffer, LONG* needed) {
  ExcHandleUse use(value);
  if (use.get() == nullptr || use.get()->context == nullptr) return -1;
  DWORD size = 0;
  // The list builder reads its watermarks through this pair of functions, one for the count and
  // one to load a stamp; here both belong to the stored stamps.
  const WatermarkSource stored{StoGetStampCount, StoLoadStamp};
  const LONG result =
      ApiGetWaterMarkListFrom(use.get()->context, stored, DWORD(kind), Capacity(bufferSize), buffer, &size);
  // A failure leaves the caller's `needed` untouched, unlike the two option queries above, which
  // set it to 0 first.
  return result < 0 ? result : QueryResult(result, size, needed);
}

// Needs no option handle: the printer is opened by name for this call alone.
WENX_EXPORT LONG WINAPI ExcGetIniFileName(LPCSTR printerName, LONG bufferSize, LPSTR buffer, LONG* needed) {
  ExcPrinter printer(printerName);
  if (printer.get() == nullptr) return -1;
  WCHAR path[MAX_PATH] = {};
  const DWORD kind = CfgIsTerminalServerCached(printer.get()) ? kIniKindPerUser : kIniKindMachine;
  if (!StoGetSettingsIniPathForExport(path, kind, printer.get())) return -1;
  // The conversion below reads up to a terminator, so one is forced at the end of the array.
  path[MAX_PATH - 1] = 0;
  char ansi[MAX_PATH] = {};
  // An empty path is not converted; it yields size 0, so the call answers 0 with nothing copied.
  // For other paths a conversion result of 0 is a failure, for instance when the ANSI form does
  // not fit in MAX_PATH bytes.
  if (path[0] != 0 && WideCharToMultiByte(CP_ACP, 0, path, -1, ansi, MAX_PATH, nullptr, nullptr) == 0) return -1;
  const LONG size = ansi[0] != 0 ? LONG(std::strlen(ansi) + 1) : 0;
  Report(needed, size);
  return CopyOut(ansi, size, bufferSize, buffer);
}
