// The document and page hooks: the output bound and started at the document's start, the job
// header at its first page, every page framed by its records and commands, the output ended and
// unloaded at the document's end.
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "clip_cache.h"
#include "db/setting_ids.h"
#include "store/plugins.h"
#include "store/secret_settings.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "device_codes.h"
#include "driver_directory.h"
#include "graphics_state.h"
#include "hooks.h"
#include "job_settings.h"
#include "model/model_parts.h"
#include "pdev.h"
#include "pdev_settings.h"
#include "print_job.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "stream_writer.h"
#include "text/wide_text.h"
#include "wenx_encoder.h"

// Page-end step of the glyph download area, called by name.
void GrClearGlyphCache(Pdev* pdev);

namespace {

constexpr DWORD kMergeFlags = 0x20008;

constexpr char kJobNamePrefix[] = "@PJL SET JOBNAME = \"";
constexpr DWORD kJobNamePrefixBytes = sizeof(kJobNamePrefix) - 1;
static_assert(kJobNamePrefixBytes == 20);
constexpr DWORD kNotificationBytes = 37;

typedef HANDLE(WINAPI* SplStartDoc)(HANDLE printer, DWORD jobId);
typedef BOOL(WINAPI* SplOutputCall)(HANDLE output);

// Calls an output library export that takes the output handle, when the library has it.
void CallOutputExport(Pdev* pdev, const char* name) {
  if (pdev->commands.outputModule == nullptr) return;
  if (auto call = reinterpret_cast<SplOutputCall>(GetProcAddress(pdev->commands.outputModule, name)))
    call(pdev->commands.outputHandle);
}

bool FiltersBound(const Pdev* pdev) { return pdev->filtersInUse != 0 && pdev->filter != nullptr; }

void DropFilters(Pdev* pdev) {
  StoFreePluginList(pdev->plugins);
  pdev->plugins = nullptr;
  StoFreePluginIdList(pdev->outputChain);
  pdev->outputChain = nullptr;
  pdev->filtersInUse = 0;
}

void UnloadOutput(Pdev* pdev) {
  if (pdev->commands.outputModule != nullptr && FreeLibrary(pdev->commands.outputModule))
    pdev->commands.outputModule = nullptr;
  pdev->commands.outputHandle = nullptr;
  pdev->commands.writeFunction = nullptr;
}

// "X:\..." or "\\server\...": a filter is never looked for along the search path.
bool IsAbsolutePath(const char* path) {
  if (path == nullptr) return false;
  const bool drive = ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && path[2] == '\\';
  const bool unc = path[0] == '\\' && path[1] == '\\' && path[2] != 0 && path[2] != '\\';
  return drive || unc;
}

bool ChainFiltersAbsolute(const PluginIdList* chain) {
  // Every slot before the library path (the last string) is a filter.
  for (DWORD i = 0; i + 2 < chain->count; ++i)
    if (!IsAbsolutePath(chain->items[i])) return false;
  return true;
}

// Loads the first filter of a new chain, or falls back to the output library.
HMODULE LoadFilterChain(Pdev* pdev, const WCHAR* libraryPath) {
  char libraryCodes[2 * MAX_PATH + 2] = {};
  const DWORD chars = DWORD(wide::Length(libraryPath));
  GrConvertToDeviceCodes(libraryCodes, sizeof(libraryCodes) - 1, libraryPath, chars * sizeof(WCHAR),
                         kDeviceCodeMode);
  StoFreePluginIdList(pdev->outputChain);
  pdev->outputChain = GrBuildOutputChain(pdev->plugins, libraryCodes);
  if (pdev->outputChain == nullptr) {
    DropFilters(pdev);
    return LoadLibraryW(libraryPath);
  }
  HMODULE module = ChainFiltersAbsolute(pdev->outputChain) ? LoadLibraryA(pdev->outputChain->items[0]) : nullptr;
  if (module != nullptr) return module;
  DropFilters(pdev);
  return LoadLibraryW(libraryPath);
}

// Loads and binds the output; 1, or 0 with the last error set and nothing left loaded.
int BindOutput(Pdev* pdev) {
  WCHAR libraryPath[MAX_PATH] = {};
  const bool havePath = GrPrepareDriverDirectory(pdev, pdev->printer, libraryPath, MAX_PATH, TRUE) != 0;
  HMODULE module = nullptr;
  if (havePath) module = pdev->filtersInUse != 0 ? LoadFilterChain(pdev, libraryPath) : LoadLibraryW(libraryPath);
  else if (pdev->filtersInUse != 0) DropFilters(pdev);
  pdev->commands.outputModule = module;
  if (pdev->filtersInUse != 0) {
    if (!GrBindOutputFilter(pdev)) {
      DropFilters(pdev);
      UnloadOutput(pdev);
      SetLastError(ERROR_PROC_NOT_FOUND);
      return 0;
    }
    pdev->commands.writeFunction = pdev->filter->write;
    return 1;
  }
  if (module == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // Without a write entry every byte of the job would vanish while the job reports success.
  pdev->commands.writeFunction = reinterpret_cast<GrOutputWriteFunction>(GetProcAddress(module, "DrvSplWritePrinter"));
  if (pdev->commands.writeFunction == nullptr) {
    UnloadOutput(pdev);
    SetLastError(ERROR_PROC_NOT_FOUND);
    return 0;
  }
  return 1;
}

int StartOutput(Pdev* pdev, DWORD jobId) {
  if (FiltersBound(pdev)) {
    if (!pdev->filter->open(&pdev->commands.outputHandle, pdev->outputChain->items)) return 0;
    pdev->filter->startDocument(pdev->commands.outputHandle, pdev->printer, jobId);
    return 1;
  }
  auto start = reinterpret_cast<SplStartDoc>(GetProcAddress(pdev->commands.outputModule, "DrvSplStartDocEx"));
  if (start == nullptr)
    start = reinterpret_cast<SplStartDoc>(GetProcAddress(pdev->commands.outputModule, "DrvSplStartDoc"));
  if (start != nullptr) pdev->commands.outputHandle = start(pdev->printer, jobId);
  return 1;
}

// With EMF spooling the spooler's own name of the job, when it has one, is the document's name.
std::u16string JobDocumentName(Pdev* pdev, DWORD jobId) {
  DWORD needed = 0;
  GetJobW(pdev->printer, jobId, 2, nullptr, 0, &needed);
  if (needed < sizeof(JOB_INFO_2W)) return {};
  auto* info = static_cast<JOB_INFO_2W*>(GrPoolAlloc(pdev->pool, needed));
  if (info == nullptr) return {};
  std::u16string name;
  if (GetJobW(pdev->printer, jobId, 2, reinterpret_cast<LPBYTE>(info), needed, &needed) && info->pDocument != nullptr)
    name = info->pDocument;
  GrPoolFree(pdev->pool, info);
  return name;
}

void KeepDocumentName(Pdev* pdev, const WCHAR* gdiName, DWORD jobId) {
  std::u16string name;
  if (pdev->emfSpooling != 0) name = JobDocumentName(pdev, jobId);
  if (name.empty() && gdiName != nullptr) name = gdiName;
  if (name.empty()) return;
  const SIZE_T capacity = 2 * name.size() + 2;
  auto* block = static_cast<char*>(GrPoolAlloc(pdev->pool, capacity));
  if (block == nullptr) return;
  std::memset(block, 0, capacity);
  const DWORD bytes = GrConvertToDeviceCodes(block, capacity - 1, name.data(), name.size() * sizeof(WCHAR),
                                             kDeviceCodeMode);
  pdev->documentName = block;
  pdev->documentNameBytes = SHORT(bytes > 0x7FFF ? 0x7FFF : bytes);
}

void FreeDocumentName(Pdev* pdev) {
  GrPoolFree(pdev->pool, pdev->documentName);
  pdev->documentName = nullptr;
  pdev->documentNameBytes = 0;
}

// When the settings INI holds another print method than the settings, the settings are merged
// again so that the job runs with what the INI says.
int CheckPrintMethod(Pdev* pdev) {
  DriverContext* context = pdev->context;
  ContextSettingItem* item = nullptr;
  const DWORD method = DWORD(CfgGetSettingValue(context, kSetPrnMethod, &item));
  if (item == nullptr || item->key == nullptr) return 1;
  const WCHAR* file = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (file == nullptr || section == nullptr) return 1;
  const UINT stored = StoReadIniInt(section, item->key, 0, file);
  if (stored == method) return 1;
  return CfgMergeDevmode(context, nullptr, kMergeFlags) != 0;
}

int WriteJobNameRecord(Pdev* pdev) {
  if (pdev->documentName == nullptr || pdev->documentNameBytes <= 0) return 1;
  char line[kJobNamePrefixBytes + kJobNameMaxBytes + 3];
  const DWORD length = GrBuildJobNameLine(pdev->documentName, DWORD(pdev->documentNameBytes), GetACP(), line);
  return GrWriteRecord(&pdev->commands, kRecordJobHeader, line, length);
}

int WriteNotificationRecord(Pdev* pdev) {
  DriverContext* context = pdev->context;
  if (!GrIsItemAvailable(context, kSetFunc2SelectJobComplete, 0) && !GrIsItemAvailable(context, kSetFunc2SelectJobErr, 0))
    return 1;
  auto value = [&](DWORD id) { return DWORD(CfgGetSettingValue(context, id)); };
  const DWORD supported = value(kSetSupportFunc2SelectJobComplete) + 2 * value(kSetSupportFunc2SelectJobErr);
  const DWORD selected = value(kSetFunc2SelectJobComplete) + 2 * value(kSetFunc2SelectJobErr);
  char line[kNotificationBytes + 1];
  std::snprintf(line, sizeof line, "@PJL COMMENT NOTIFICATION = \"0x%02x\" \r\n", (supported & selected) & 0xFF);
  return GrWriteRecord(&pdev->commands, kRecordJobHeader, line, kNotificationBytes);
}

// The job's DEVMODE for the printer, with the secret settings blanked: the printer gets its
// passwords from the job header's own lines, and the record must not carry them in the clear.
int WriteDevmodeRecord(Pdev* pdev) {
  DriverContext* context = pdev->context;
  if (context == nullptr || context->settingsBlock == nullptr) return 0;
  const BYTE* block = context->settingsBlock->bytes;
  const auto* devmode = reinterpret_cast<const DEVMODEW*>(block);
  DWORD length = DWORD(devmode->dmSize) + devmode->dmDriverExtra;
  if (length < CfgGetDevmodeSize()) length = CfgGetDevmodeSize();
  if (length > kSettingsBlockSize) length = kSettingsBlockSize;
  auto* copy = static_cast<BYTE*>(GrPoolAlloc(pdev->pool, length));
  if (copy == nullptr) return 0;
  std::memcpy(copy, block, length);
  for (DWORD id : kSecretSettingIds) {
    ContextSettingItem* item = nullptr;
    CfgGetSettingValue(context, id, &item);
    const BYTE* at = item != nullptr ? CfgGetSettingAddress(context, item) : nullptr;
    if (at == nullptr || at < block) continue;
    const SIZE_T offset = SIZE_T(at - block);
    const SIZE_T size = CfgTypeWordSize(item->typeWord);
    if (offset < length) std::memset(copy + offset, 0, std::min<SIZE_T>(size, length - offset));
  }
  const int ok = GrWriteRecord(&pdev->commands, kRecordDevmode, copy, length);
  GrPoolFree(pdev->pool, copy);
  return ok;
}

bool RawFirstPage(const Pdev* pdev) { return pdev->rawMode != 0 && pdev->pageCounter == 1; }

}  // namespace

DWORD GrBuildJobNameLine(const char* name, DWORD nameBytes, UINT codePage, char* line) {
  std::memcpy(line, kJobNamePrefix, kJobNamePrefixBytes);
  char* out = line + kJobNamePrefixBytes;
  DWORD used = 0;
  for (DWORD i = 0; i < nameBytes && used < kJobNameMaxBytes; ++i) {
    const BYTE b = BYTE(name[i]);
    if (IsDBCSLeadByteEx(codePage, b)) {
      // A lead byte without room or without its trail byte would leave half a character.
      if (used + 2 > kJobNameMaxBytes || i + 1 >= nameBytes) break;
      out[used++] = char(b);
      out[used++] = name[++i];
      continue;
    }
    out[used++] = b == '"' ? '\'' : (b < 0x20 ? ' ' : char(b));
  }
  std::memcpy(out + used, "\"\r\n", 3);
  return kJobNamePrefixBytes + used + 3;
}

BOOL WINAPI DrvStartDoc(SURFOBJ* surface, LPWSTR documentName, DWORD jobId) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  if (jobId != 0) pdev->jobId = jobId;
  DriverContext* context = pdev->context;
  // A model description damaged since set-up still builds, but a job from it would go out without
  // its start or end (no reset, no language switch) and be reported as printed: no job starts.
  if (context != nullptr && context->model != nullptr &&
      MdlCheckRequiredParts(context->model, nullptr, 0) != kMdlPartsComplete) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  if (!GrPrepareJobSettings(context, pdev->devmodeCopy, kMergeFlags, pdev->printer, pdev->jobId)) return FALSE;
  // A copy count the application set by escape outlives the merge, as its job strings do.
  if (pdev->copiesByEscape != 0) CfgSetSettingValue(context, kSetCopies, ULONG_PTR(DWORD(pdev->copies)));
  pdev->apiUseFlag = DWORD(CfgGetSettingValue(context, kSetAPIUseFlag));
  pdev->hookPrint = GrJudgeHookPrint(context);
  if (pdev->apiUseFlag != 0 || pdev->hookPrint != 0) pdev->imageDownscaleAllowed = 0;
  if (!CheckPrintMethod(pdev)) return FALSE;

  const bool continued = (pdev->stateFlags & kPdevContinued) != 0;
  if (!continued) {
    // An aborted job ends with its document: the next document on this device starts clean.
    pdev->stateFlags &= ~DWORD(kPdevJobAborted);
    if (!BindOutput(pdev)) return FALSE;
    if (!StartOutput(pdev, pdev->jobId)) {
      DropFilters(pdev);
      UnloadOutput(pdev);
      return FALSE;
    }
  }
  pdev->stateFlags |= kPdevDocumentStarted;
  if (!continued) {
    pdev->pageCounter = 0;
    pdev->stateFlags &= ~DWORD(kPdevPageOpen);
    FreeDocumentName(pdev);
  }
  KeepDocumentName(pdev, documentName, pdev->jobId);
  return TRUE;
}

BOOL WINAPI DrvStartPage(SURFOBJ* surface) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  pdev->pageStarted = 1;
  if (FiltersBound(pdev)) pdev->filter->startPage(pdev->commands.outputHandle);
  else CallOutputExport(pdev, "DrvSplStartPage");
  if (pdev->stateFlags & kPdevJobAborted) return FALSE;
  if (pdev->stateFlags & kPdevPageOpen) return TRUE;
  pdev->stateFlags |= kPdevPageOpen;
  ++pdev->pageCounter;

  CommandBuffer* buffer = &pdev->commands;
  const bool continued = (pdev->stateFlags & kPdevContinued) != 0;
  if (pdev->pageCounter == 1 || continued) {
    pdev->stateFlags &= ~DWORD(kPdevContinued);
    GrResetCommandBuffer(buffer);
    if (!GrWriteJobStartRecord(buffer, pdev->context)) return FALSE;
    // The job-name and notification lines belong to the job's first page, whichever device
    // prints it: a device reset before that page hands the job over with nothing written yet.
    if (pdev->pageCounter == 1) {
      if (!WriteJobNameRecord(pdev)) return FALSE;
      if (!WriteNotificationRecord(pdev)) return FALSE;
    }
    if (pdev->hookPrint != 0) {
      // The record carries the output paper the application chose, not the one fitted to it.
      GrRestoreStatesForDevmodeRecord(pdev->context);
      const int written = WriteDevmodeRecord(pdev);
      GrReapplyStatesAfterDevmodeRecord(pdev->context);
      if (!written) return FALSE;
    }
  }
  const bool rawFirst = RawFirstPage(pdev);
  if (!rawFirst && !GrWritePageStartRecord(buffer, pdev->context)) return FALSE;
  GrInvalidateClipCache(pdev->clipCache);
  GrInvalidateGraphicsState(pdev);
  if (rawFirst) return TRUE;
  return GrEmitBeginPage(buffer, DWORD(pdev->printableWidth), DWORD(pdev->printableLength), pdev->resolution,
                         pdev->resolution) != nullptr;
}

BOOL WINAPI DrvSendPage(SURFOBJ* surface) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  GrClearGlyphCache(pdev);
  // The output hears of the page end before the page's last bytes leave.
  if (FiltersBound(pdev)) {
    if (!pdev->filter->endPage(pdev->commands.outputHandle)) return FALSE;
  } else {
    CallOutputExport(pdev, "DrvSplEndPage");
  }
  CommandBuffer* buffer = &pdev->commands;
  const bool rawFirst = RawFirstPage(pdev);
  if (!rawFirst && GrEmitEndPage(buffer) == nullptr) return FALSE;
  if (!GrFlushCommands(buffer)) return FALSE;
  if (!rawFirst && !GrWritePageEndRecord(buffer, pdev->context)) return FALSE;
  if ((pdev->stateFlags & kPdevPageOpen) == 0) ++pdev->pageCounter;
  pdev->stateFlags &= ~DWORD(kPdevPageOpen);
  return TRUE;
}

BOOL WINAPI DrvEndDoc(SURFOBJ* surface, FLONG /*flags*/) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr) return FALSE;
  if (FiltersBound(pdev)) {
    pdev->filter->endDocument(pdev->commands.outputHandle);
    pdev->filter->close(pdev->commands.outputHandle);
    if (auto dispose = reinterpret_cast<GrFilterDisposeInterface>(pdev->filterDisposeInterface)) dispose(pdev->filter);
    pdev->filter = nullptr;
  } else {
    CallOutputExport(pdev, "DrvSplEndDoc");
    CallOutputExport(pdev, "DrvSplClose");
  }
  UnloadOutput(pdev);
  FreeDocumentName(pdev);
  pdev->stateFlags &= ~DWORD(kPdevDocumentStarted | kPdevContinued);
  return TRUE;
}
