// Job strings, the job's settings at the document's start, the per-job DEVMODE rules with their
// saved output-paper states, and the device reset within a job.
#include "job_settings.h"

#include <array>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/output_paper.h"
#include "settings/devmode_merge.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/context_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "hooks.h"
#include "job_code.h"
#include "pdev.h"
#include "store/user_info.h"
#include "store/device_query.h"
#include "store/printer_data.h"
#include "text.h"

namespace {

constexpr DWORD kFrontFuncFit = 0x8;
constexpr DWORD kFrontFuncAutoSize = 0x20;
constexpr DWORD kAutoOutputFirst = 1024;
constexpr DWORD kAutoOutputLast = 1028;
constexpr DWORD kStateFit = 0;
constexpr DWORD kStateAutoSize = 1;

// The longest text field among the job strings (the authentication password, 193 bytes).
constexpr DWORD kJobTextMax = 256;

DWORD Get(DriverContext* context, DWORD id) { return DWORD(CfgGetSettingValue(context, id)); }
void Set(DriverContext* context, DWORD id, DWORD value) { CfgSetSettingValue(context, id, value); }

DEVMODEW* CurrentDevmode(DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? reinterpret_cast<DEVMODEW*>(block->bytes) : nullptr;
}

// The size of a text setting's field, or 0 for a setting that holds no ANSI text.
DWORD TextFieldSize(DriverContext* context, DWORD id) {
  ContextSettingItem* item = CfgFindSettingItem(context, id);
  if (item == nullptr || CfgTypeWordValueType(item->typeWord) != kTypeAnsiText) return 0;
  return CfgTypeWordSize(item->typeWord);
}

SavedOutputPaperState* SavedState(DriverContext* context, DWORD which) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && which < kSavedOutputPaperStates ? &work->outputPaperStates[which] : nullptr;
}

void SaveState(DriverContext* context, DWORD which, BOOL save) {
  SavedOutputPaperState* state = SavedState(context, which);
  if (state == nullptr) return;
  if (!save) {
    state->saved = 0;
    return;
  }
  state->outPaperSize = Get(context, kSetOutPaperSize);
  state->funcSelectScale = Get(context, kSetFuncSelectScale);
  state->scaleType = Get(context, kSetScaleType);
  state->saved = 1;
}

void RestoreState(DriverContext* context, DWORD which) {
  const SavedOutputPaperState* state = SavedState(context, which);
  if (state == nullptr || state->saved == 0) return;
  Set(context, kSetOutPaperSize, state->outPaperSize);
  Set(context, kSetFuncSelectScale, state->funcSelectScale);
  Set(context, kSetScaleType, state->scaleType);
}

BOOL IsSaved(DriverContext* context, DWORD which) {
  const SavedOutputPaperState* state = SavedState(context, which);
  return state != nullptr && state->saved != 0;
}

void SetSaved(DriverContext* context, DWORD which, BOOL saved) {
  if (SavedState(context, which) != nullptr) SavedState(context, which)->saved = saved ? 1 : 0;
}

bool AutoOutputSize(DriverContext* context) {
  const DWORD output = Get(context, kSetOutPaperSize);
  return output >= kAutoOutputFirst && output <= kAutoOutputLast;
}

// Duplex printing does not stand in the way of scaling to the output paper.
bool NoDuplex(DriverContext* context) {
  const DWORD binding = Get(context, kSetDuplexType);
  return Get(context, kSetFuncSelectDuplex) == 0 || (binding >= 1 && binding <= 3);
}

// The output paper becomes the automatic size, with its geometry.
void TakeAutoOutputPaper(DriverContext* context) {
  const DWORD size = CfgComputeAutoOutputPaperSize(context);
  Set(context, kSetOutPaperSize, size);
  CfgUpdateOutputPaperGeometry(size, kSetOutPaperSize, context, CurrentDevmode(context));
}

// --- Page-level DEVMODE fields ---------------------------------------------------------------------

// How much of a setting's field is page-level.
enum class FieldPart : BYTE {
  kValue,  // the setting itself (one bit for a bit setting)
  kByte,   // the whole byte the bit setting lies in
  kWord,   // the whole 16-bit word the bit setting lies in
};
struct PageField {
  WORD settingId;
  FieldPart part;
};
// Everything else of a DEVMODE is job-level.
constexpr PageField kPageFields[] = {
    {7, FieldPart::kValue},   {8, FieldPart::kValue},   {12, FieldPart::kValue},  // orientation, paper, copies
    {173, FieldPart::kValue}, {89, FieldPart::kValue},  {90, FieldPart::kValue},  // print area, scale H and V
    {174, FieldPart::kValue}, {175, FieldPart::kValue},                           // image print, colour process
    {193, FieldPart::kValue}, {196, FieldPart::kValue},  // EMF spooling and printer-side bits only
    {130, FieldPart::kValue}, {133, FieldPart::kValue}, {131, FieldPart::kValue}, {132, FieldPart::kValue},
    {128, FieldPart::kValue}, {129, FieldPart::kValue}, {134, FieldPart::kValue},  // colour matching, adjustment
    {135, FieldPart::kByte},  {136, FieldPart::kValue}, {137, FieldPart::kValue}, {138, FieldPart::kValue},
    {139, FieldPart::kValue}, {140, FieldPart::kValue}, {141, FieldPart::kValue}, {142, FieldPart::kValue},
    {143, FieldPart::kValue},                                                     // black text .. colour balance
    {144, FieldPart::kByte},  {152, FieldPart::kValue}, {153, FieldPart::kWord},  // planes, resolution, quality
    {176, FieldPart::kByte},  {177, FieldPart::kValue}, {178, FieldPart::kValue}, {179, FieldPart::kValue},
    {180, FieldPart::kValue}, {181, FieldPart::kValue}, {182, FieldPart::kValue}, {199, FieldPart::kValue},
    {68, FieldPart::kValue},  {200, FieldPart::kValue}, {603, FieldPart::kValue}, {604, FieldPart::kValue},
    {605, FieldPart::kValue}, {606, FieldPart::kValue},                           // toner save
};
// Taken only when the old job prints on the source paper (output size 1024).
constexpr PageField kOutputPaperFields[] = {
    {46, FieldPart::kValue}, {13, FieldPart::kValue}, {29, FieldPart::kValue}, {54, FieldPart::kValue},
    {53, FieldPart::kValue},  // output size, source, media types, output tray
};

void TakeField(BYTE* target, const BYTE* source, const PageField& field) {
  const SettingItem* item = CfgFindDatabaseItem(field.settingId);
  if (item == nullptr || CfgTypeWordClass(item->typeWord) != kClassDevmode) return;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  const DWORD size = CfgTypeWordSize(item->typeWord);
  const SIZE_T offset = item->offset;
  const SIZE_T bytes = field.part == FieldPart::kByte ? 1 : field.part == FieldPart::kWord ? 2 : size;
  if (size == 0 || bytes > size || offset + size > kDevmodeSize) return;
  if (field.part != FieldPart::kValue || !CfgIsBitType(type)) {
    std::memcpy(target + offset, source + offset, bytes);
    return;
  }
  const DWORD bit = type - kTypeFirstBit;
  const SIZE_T at = offset + bit / 8;
  if (bit / 8 >= size) return;
  const BYTE mask = BYTE(1u << (bit % 8));
  target[at] = BYTE((target[at] & ~mask) | (source[at] & mask));
}

WORD ReadWord(const DEVMODEW* devmode, DWORD settingId) {
  const SettingItem* item = CfgFindDatabaseItem(settingId);
  if (item == nullptr || item->offset + 2 > kDevmodeSize) return 0;
  WORD value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(devmode) + item->offset, 2);
  return value;
}

bool DuplexBit(const DEVMODEW* devmode) {
  const SettingItem* item = CfgFindDatabaseItem(kSetFuncSelectDuplex);
  if (item == nullptr || !CfgIsBitType(CfgTypeWordValueType(item->typeWord))) return false;
  const DWORD bit = CfgTypeWordValueType(item->typeWord) - kTypeFirstBit;
  const SIZE_T at = item->offset + bit / 8;
  if (at >= kDevmodeSize) return false;
  return (reinterpret_cast<const BYTE*>(devmode)[at] >> (bit % 8)) & 1;
}

// This driver's own DEVMODE of full size: the only kind whose private fields may be read.
bool IsFullOwnDevmode(const DEVMODEW* devmode) {
  if (devmode == nullptr || devmode->dmSize != kPublicDevmodeSize || devmode->dmDriverExtra != kPrivateDevmodeSize)
    return false;
  return CfgIsOwnPrivateDevmode(devmode, kDevmodeSize) != FALSE;
}

// --- Job strings ------------------------------------------------------------------------------------

constexpr DWORD kCopiedJobStrings[] = {kSetUserCode, kSetOwnerName,    kSetJOBPassword, kSetUserID,
                                       kSetDocumentName, kSetTelNo,    kSetTelLine,     kSetStoredPassword,
                                       kSetAuthenticationUserName, kSetAuthenticationNetworkKey, kSetAuthenticationPassword};

// A job string kept across the merge, and the longest text that is kept.
struct KeptText {
  DWORD settingId;
  DWORD maxLength;
  std::array<char, 65> text;
};

}  // namespace

DWORD GrSetJobText(DriverContext* context, DWORD settingId, const char* text, SIZE_T bytes) {
  const DWORD size = TextFieldSize(context, settingId);
  if (size == 0 || size > kJobTextMax) return 0;
  // A text setting takes a copy of its whole field.
  std::array<char, kJobTextMax> field{};
  for (SIZE_T i = 0; text != nullptr && i < bytes && i + 1 < size && text[i] != 0; ++i) field[i] = text[i];
  CfgSetSettingValue(context, settingId, reinterpret_cast<ULONG_PTR>(field.data()));
  std::memset(field.data(), 0, field.size());
  return 1;
}

void GrCopyJobStrings(DriverContext* target, DriverContext* source) {
  if (target == nullptr || source == nullptr) return;
  for (DWORD id : kCopiedJobStrings) {
    if (TextFieldSize(source, id) == 0) {
      Set(target, id, Get(source, id));
      continue;
    }
    const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(source, id));
    GrSetJobText(target, id, text, TextFieldSize(source, id));
  }
}

DWORD GrAreDevmodesCompatible(const DEVMODEW* a, const DEVMODEW* b) {
  if (a == nullptr || b == nullptr) return 0;
  return a->dmColor == b->dmColor && a->dmPrintQuality == b->dmPrintQuality && DuplexBit(a) == DuplexBit(b) ? 1 : 0;
}

void GrTakePageFields(DEVMODEW* target, const DEVMODEW* source) {
  if (target == nullptr || source == nullptr) return;
  auto* to = reinterpret_cast<BYTE*>(target);
  const auto* from = reinterpret_cast<const BYTE*>(source);
  for (const PageField& field : kPageFields) TakeField(to, from, field);
  if (ReadWord(target, kSetOutPaperSize) == kPaperSameAsSource)
    for (const PageField& field : kOutputPaperFields) TakeField(to, from, field);
}

DWORD GrCarryDevmodeAcrossReset(const DEVMODEW* oldCopy, DEVMODEW* newCopy) {
  // Private fields are read only from this driver's own full DEVMODEs: a copy of another size
  // or driver is carried over by nothing.
  if (!IsFullOwnDevmode(oldCopy) || !IsFullOwnDevmode(newCopy)) return 0;
  if (!GrAreDevmodesCompatible(oldCopy, newCopy)) return 0;
  std::vector<BYTE> scratch;
  scratch.resize(CfgGetDevmodeSize());
  if (scratch.size() < kDevmodeSize) return 0;
  std::memcpy(scratch.data(), newCopy, kDevmodeSize);
  std::memcpy(newCopy, oldCopy, kDevmodeSize);
  GrTakePageFields(newCopy, reinterpret_cast<const DEVMODEW*>(scratch.data()));
  return 1;
}

void GrSaveFitState(DriverContext* context, BOOL save) { SaveState(context, kStateFit, save); }
void GrSaveAutoSizeState(DriverContext* context, BOOL save) { SaveState(context, kStateAutoSize, save); }
void GrRestoreFitState(DriverContext* context) { RestoreState(context, kStateFit); }
void GrRestoreAutoSizeState(DriverContext* context) { RestoreState(context, kStateAutoSize); }
BOOL GrIsFitStateSaved(DriverContext* context) { return IsSaved(context, kStateFit); }
BOOL GrIsAutoSizeStateSaved(DriverContext* context) { return IsSaved(context, kStateAutoSize); }
void GrSetFitStateSaved(DriverContext* context, BOOL saved) { SetSaved(context, kStateFit, saved); }
void GrSetAutoSizeStateSaved(DriverContext* context, BOOL saved) { SetSaved(context, kStateAutoSize, saved); }

void GrApplyFitToOutputPaper(DriverContext* context) {
  if (CfgGetWorkArea(context) == nullptr || !AutoOutputSize(context)) return;
  if (!CfgNeedsFitToOutputPaper(context)) {
    GrSaveFitState(context, FALSE);
    return;
  }
  GrSaveFitState(context, TRUE);
  TakeAutoOutputPaper(context);
  if (Get(context, kSetFuncSelectNup) == 0 && NoDuplex(context)) {
    Set(context, kSetFuncSelectScale, 1);
    Set(context, kSetScaleType, 2);
  }
}

void GrApplyAutoOutputSize(DriverContext* context) {
  if (CfgGetWorkArea(context) == nullptr || !AutoOutputSize(context)) return;
  if (CfgNeedsFitToOutputPaper(context)) {
    GrSaveAutoSizeState(context, FALSE);
    return;
  }
  GrSaveAutoSizeState(context, TRUE);
  if (!CfgIsKeyInSplitKeyList(context, Get(context, kSetPaperSize))) return;
  TakeAutoOutputPaper(context);
  const bool manualScale = Get(context, kSetFuncSelectScale) != 0 && Get(context, kSetScaleType) != 2;
  if (Get(context, kSetFuncSelectNup) == 0 && NoDuplex(context) && !manualScale) {
    Set(context, kSetFuncSelectScale, 1);
    Set(context, kSetScaleType, 1);
  }
}

void GrApplyJobDevmodeRules(DriverContext* context) {
  const DEVMODEW* devmode = CurrentDevmode(context);
  if (devmode == nullptr) return;
  if ((devmode->dmFields & DM_COLLATE) == 0) Set(context, kSetFuncSelectSort, 0);
  else if (devmode->dmCollate == DMCOLLATE_TRUE) Set(context, kSetFuncSelectSort, 1);
  const DWORD front = Get(context, kSetFrontFunc);
  if (front & kFrontFuncFit) GrApplyFitToOutputPaper(context);
  if (front & kFrontFuncAutoSize) GrApplyAutoOutputSize(context);
  CfgSendModuleEvent(context, kEventJobRulesApplied, nullptr);
}

void GrRestoreStatesForDevmodeRecord(DriverContext* context) {
  const DWORD front = Get(context, kSetFrontFunc);
  if (front & kFrontFuncFit) GrRestoreFitState(context);
  if (front & kFrontFuncAutoSize) GrRestoreAutoSizeState(context);
}

void GrReapplyStatesAfterDevmodeRecord(DriverContext* context) {
  const DWORD front = Get(context, kSetFrontFunc);
  if ((front & kFrontFuncFit) && GrIsFitStateSaved(context)) {
    GrApplyFitToOutputPaper(context);
    GrSetFitStateSaved(context, FALSE);
  }
  if ((front & kFrontFuncAutoSize) && GrIsAutoSizeStateSaved(context)) {
    GrApplyAutoOutputSize(context);
    GrSetAutoSizeStateSaved(context, FALSE);
  }
}

DWORD GrPrepareJobSettings(DriverContext* context, const DEVMODEW* devmode, DWORD mergeFlags, HANDLE printer,
                           DWORD jobId) {
  if (context == nullptr) return 1;
  // The job strings escapes set before the document started outlive the merge.
  KeptText kept[] = {{kSetUserID, 8, {}},       {kSetUserCode, 8, {}},   {kSetJOBPassword, 8, {}},
                     {kSetStoredPassword, 8, {}}, {kSetOwnerName, 16, {}}, {kSetDocumentName, 16, {}},
                     {kSetTelNo, 64, {}}};
  for (KeptText& k : kept) {
    const auto* text = reinterpret_cast<const char*>(CfgGetSettingValue(context, k.settingId));
    const DWORD size = TextFieldSize(context, k.settingId);
    if (text == nullptr || size == 0) continue;
    DWORD length = 0;
    while (length < size && text[length] != 0) ++length;
    if (length <= k.maxLength && length < k.text.size()) std::memcpy(k.text.data(), text, length);
  }
  const DWORD telLine = Get(context, kSetTelLine);

  const CfgSettingsMutexCall mutexCall;
  StoLoadPrinterDataClass(printer, context, -1, 0);
  StoLoadPrinterDataClass(printer, context, 3, 2);
  StoLoadKeptUserCode(context);
  if (StoIsBidiIniFlagSet(context)) StoLoadBidiSettingsFromIni(context);
  // A job must not print without the printer's stored settings: one the settings mutex kept from
  // them does not start.
  if (CfgSettingsMutexCall::Marked()) {
    for (KeptText& k : kept) std::memset(k.text.data(), 0, k.text.size());
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  CfgMergeDevmode(context, devmode, mergeFlags);
  GrApplyJobDevmodeRules(context);
  GrMarkBidiFromStoredResults(context);

  for (KeptText& k : kept) {
    if (k.text[0] != 0) GrSetJobText(context, k.settingId, k.text.data(), k.text.size());
    std::memset(k.text.data(), 0, k.text.size());
  }
  Set(context, kSetTelLine, telLine);
  GrFetchJobCodeStrings(context, printer, jobId);
  Set(context, kSetFunc2SelectPreviewFlag, 1);
  return 1;
}

void GrMarkBidiFromStoredResults(DriverContext* context) {
  if (context == nullptr) return;
  // A print-server connection keeps its answers in printer data only; so does a queue whose
  // status INI has no word on them. No query runs here.
  const bool present = CfgGetServerClientMode(context) == 1 || !StoHasBidiIniFlag(context)
                           ? StoIsPrinterDataFlagOn(context, kIniKeyBidiFlag) != FALSE
                           : StoIsBidiIniFlagSet(context) != FALSE;
  Set(context, kSetBiDirect, present ? 1 : 0);
}

BOOL WINAPI DrvResetPDEV(DHPDEV oldHandle, DHPDEV newHandle) {
  Pdev* oldPdev = GrCheckPdev(oldHandle);
  Pdev* newPdev = oldPdev != nullptr ? GrCheckPdev(newHandle) : nullptr;
  if (oldPdev == nullptr || newPdev == nullptr) return FALSE;
  if ((oldPdev->stateFlags & kPdevDocumentStarted) == 0) return TRUE;

  newPdev->pageCounter = oldPdev->pageCounter;
  oldPdev->stateFlags |= kPdevContinued;
  newPdev->stateFlags |= kPdevContinued | kPdevDocumentStarted;
  newPdev->jobId = oldPdev->jobId;
  if (!GrFlushCommands(&oldPdev->commands)) return FALSE;
  GrResetCommandBuffer(&newPdev->commands);

  // The output is the job's: it moves to the new device and leaves the old one, so that only one
  // device ever writes to it or ends it.
  CommandBuffer& from = oldPdev->commands;
  CommandBuffer& to = newPdev->commands;
  to.outputModule = from.outputModule;
  to.outputHandle = from.outputHandle;
  to.writeFunction = from.writeFunction;
  from.outputModule = nullptr;
  from.outputHandle = nullptr;
  from.writeFunction = nullptr;
  newPdev->filtersInUse = oldPdev->filtersInUse;
  newPdev->filter = oldPdev->filter;
  newPdev->filterGetInterface = oldPdev->filterGetInterface;
  newPdev->filterDisposeInterface = oldPdev->filterDisposeInterface;
  oldPdev->filter = nullptr;

  if (oldPdev->documentName != nullptr && oldPdev->documentNameBytes > 0) {
    const SIZE_T bytes = SIZE_T(oldPdev->documentNameBytes);
    auto* name = static_cast<char*>(GrPoolAlloc(newPdev->pool, bytes + 1));
    if (name != nullptr) {
      std::memcpy(name, oldPdev->documentName, bytes);
      name[bytes] = 0;
      GrPoolFree(newPdev->pool, newPdev->documentName);
      newPdev->documentName = name;
      newPdev->documentNameBytes = oldPdev->documentNameBytes;
    }
  }
  // The colour handles are released by whichever device holds them last: moved, never shared.
  newPdev->colorTransform = oldPdev->colorTransform;
  newPdev->colorProfile = oldPdev->colorProfile;
  oldPdev->colorTransform = nullptr;
  oldPdev->colorProfile = nullptr;

  // The job strings are the job's in either mode: the new device's job header repeats them.
  GrCopyJobStrings(newPdev->context, oldPdev->context);
  // The application's copy count is the job's too: the new device's DEVMODE does not undo it.
  if (oldPdev->copiesByEscape != 0) {
    newPdev->copies = oldPdev->copies;
    newPdev->copiesByEscape = 1;
  }
  GrClearGlyphCache(oldPdev);
  newPdev->glyphCacheGeneration = oldPdev->glyphCacheGeneration;

  newPdev->takeOver = oldPdev->takeOver;
  if (newPdev->takeOver != 0 && GrCarryDevmodeAcrossReset(oldPdev->devmodeCopy, newPdev->devmodeCopy)) {
    newPdev->rawMode = oldPdev->rawMode;
    newPdev->printMethod = oldPdev->printMethod;
  }
  return TRUE;
}
