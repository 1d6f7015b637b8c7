// The "QCOMMON" request and capability blocks of the private DEVMODE.
#include "sheets/qcommon.h"

#include <cstring>

#include "api/pjl_options.h"
#include "base/accessors.h"
#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/interface_calls.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/common_block.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "printer/device_query_ui.h"
#include "settings/devmode_defaults.h"
#include "settings/devmode_merge.h"
#include "sheets/ui_rules_lists.h"
#include "store/printer_data.h"

namespace {

constexpr DWORD kBlockBytes = 32;
constexpr ULONG_PTR kAllBits = ~ULONG_PTR(0);  // "-1": every bit of the setting's width

// Request commands (byte 0); any other value applies bytes 2-13.
enum : BYTE { kCommandReset = 2, kCommandRequery = 3, kCommandResetReloadRequery = 4 };
constexpr BYTE kRequestFlag = 1;  // byte 1 must hold it

// A code of a request byte and the value it stands for. Codes a table lacks give -1.
struct CodeValue {
  BYTE code;
  WORD value;
};

constexpr CodeValue kStapleCodes[] = {{2, 34}, {3, 33}, {4, 50}, {6, 50}, {11, 50}, {5, 49},
                                      {7, 49}, {12, 49}, {8, 65}, {9, 67}, {10, 66}};
constexpr CodeValue kTrayCodes[] = {{1, 0}, {2, 2}, {3, 13}, {4, 4}, {16, 14}, {17, 1}};
constexpr CodeValue kResolutionCodes[] = {{1, 400}, {2, 600}, {3, 1200}};
constexpr CodeValue kPrintAreaCodes[] = {{1, 0}, {2, 1}};
constexpr CodeValue kOutPaperCodes[] = {{1, 8},   {2, 9},   {3, 11},  {4, 70},   {5, 12},   {6, 13},
                                        {7, 88},  {8, 1},   {9, 5},   {10, 43},  {11, 6},   {12, 3},
                                        {13, 267}, {14, 268}, {15, 66}, {18, 269}};
constexpr WORD kSortTypes[] = {1, 4, 6};           // codes 2, 3, 4
constexpr WORD kScaleRun[] = {70, 75, 80, 88, 100, 115};  // scales 0x4002-0x4007
constexpr WORD kScaleTwoThirds = 0x4001;  // 67 %
constexpr WORD kScaleRunFirst = 0x4002;
constexpr BYTE kTrayCodeFirstPlain = 5, kTrayCodeLastPlain = 13;  // code + 10
constexpr BYTE kTrayCodeAltColumn = 14, kTrayCodeColumn = 15;
// Pages per sheet: codes 3-7 as (kind, type); code 2's type follows the orientation.
struct NupCode {
  BYTE code;
  BYTE kind;
  WORD type;
};
constexpr NupCode kNupCodes[] = {{3, 1, 2}, {4, 2, 33}, {5, 2, 34}, {6, 2, 37}, {7, 2, 38}};

template <size_t N>
ULONG_PTR Lookup(const CodeValue (&table)[N], BYTE code) {
  for (const CodeValue& row : table)
    if (row.code == code) return row.value;
  return kAllBits;
}

// A capability bit: the value that sets it, the byte and the bit.
struct CapsBit {
  WORD value;
  BYTE byte;
  BYTE bit;
};
constexpr CapsBit kSortBits[] = {{1, 2, 0}, {4, 2, 1}, {6, 2, 2}};
constexpr CapsBit kPunchBits[] = {{1, 4, 0}, {2, 4, 1}, {3, 4, 2}};
constexpr CapsBit kStapleBits[] = {{34, 5, 0}, {33, 5, 1}, {18, 5, 2}, {17, 5, 3}, {2, 5, 4}, {1, 5, 5},
                                   {65, 5, 6}, {67, 5, 7}, {66, 6, 0}, {50, 6, 1}, {49, 6, 2}};
constexpr CapsBit kTrayBits[] = {{0, 7, 0},  {2, 7, 1},  {13, 7, 2}, {4, 7, 3},  {15, 7, 4}, {16, 7, 5},
                                 {17, 7, 6}, {18, 7, 7}, {19, 8, 0}, {20, 8, 1}, {21, 8, 2}, {22, 8, 3},
                                 {23, 8, 4}, {14, 8, 7}};
constexpr CapsBit kTrayAltColumnBit = {0, 8, 5};
constexpr CapsBit kTrayColumnBit = {0, 8, 6};
constexpr CapsBit kResolutionBits[] = {{400, 10, 0}, {600, 10, 1}, {1200, 10, 2}};
constexpr CapsBit kOutPaperBits[] = {{8, 13, 0},  {9, 13, 1},  {11, 13, 2},  {70, 13, 3},  {12, 13, 4},
                                     {13, 13, 5}, {88, 13, 6}, {1, 13, 7},   {5, 14, 0},   {43, 14, 1},
                                     {6, 14, 2},  {3, 14, 3},  {267, 14, 4}, {268, 14, 5}, {66, 14, 6},
                                     {269, 15, 1}};
constexpr DWORD kOutputOptionAltSelector = 0x20;

void SetBit(BYTE* caps, const CapsBit& bit) { caps[bit.byte] |= BYTE(1u << bit.bit); }

template <size_t N>
bool SetBitOf(BYTE* caps, const CapsBit (&table)[N], LONG value) {
  for (const CapsBit& bit : table) {
    if (LONG(bit.value) != value) continue;
    SetBit(caps, bit);
    return true;
  }
  return false;
}

BYTE* DevmodeBytes(DriverContext* context) {
  SettingsBlock* block = CfgGetSettingsBlock(context);
  return block != nullptr ? block->bytes : nullptr;
}

// The DEVMODE bytes of a block setting (702 or 703), or null.
BYTE* BlockOf(DriverContext* context, DWORD settingId) {
  BYTE* devmode = DevmodeBytes(context);
  const ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (devmode == nullptr || item == nullptr || item->offset + kBlockBytes > kDevmodeSize) return nullptr;
  return devmode + item->offset;
}

// A list asked twice: its count, then the values into a buffer of exactly that count. Each value
// goes to `each`; false when the buffer cannot be had or the second answer differs.
template <typename Value, typename Ask, typename Each>
bool WalkList(Ask ask, Each each) {
  const LONG count = ask(static_cast<Value*>(nullptr));
  if (count <= 0) return true;
  auto* values = static_cast<Value*>(CfgAllocZeroed(SIZE_T(count) * sizeof(Value)));
  if (values == nullptr) return false;
  const bool same = ask(values) == count;
  if (same)
    for (LONG i = 0; i < count; ++i) each(values[i]);
  CfgFreeIfSet(values);
  return same;
}

// The allowed values of a setting (count first, then the values), each to `each`.
template <typename Each>
bool WalkAllowedValues(DriverContext* context, DWORD settingId, Each each) {
  DWORD count = 0;
  if (ApiGetAllowedValueIds(context, settingId, 0, nullptr, &count) != 1 || count == 0) return true;
  auto* values = static_cast<LONG*>(CfgAllocZeroed(SIZE_T(count) * sizeof(LONG)));
  if (values == nullptr) return false;
  DWORD again = 0;
  const bool same = ApiGetAllowedValueIds(context, settingId, count, values, &again) == 0 && again == count;
  if (same)
    for (DWORD i = 0; i < count; ++i) each(values[i]);
  CfgFreeIfSet(values);
  return same;
}

// The table's decode of bytes 2-13 of a request block, with the context's DEVMODE the caller's.
DWORD DecodeRequest(DriverContext* context, const BYTE* block) {
  DWORD mask = ShtSetCommonBlockSetting(context, kSetSammelo, 0);
  auto set = [&](DWORD id, ULONG_PTR value) { mask |= ShtSetCommonBlockSetting(context, id, value); };
  // Duplex, sort and punch share one shape: 1 off, 2-4 on with a type, anything else on with -1.
  auto onWithType = [&](BYTE code, DWORD onId, DWORD typeId, const WORD (&types)[3]) {
    if (code == 0) return;
    if (code == 1) return set(onId, 0);
    set(onId, 1);
    set(typeId, code >= 2 && code <= 4 ? ULONG_PTR(types[code - 2]) : kAllBits);
  };
  static constexpr WORD kPlainTypes[3] = {1, 2, 3};
  onWithType(block[2], kSetFuncSelectDuplex, kSetDuplexType, kPlainTypes);
  onWithType(block[3], kSetFuncSelectSort, kSetSortType, kSortTypes);
  // Collation follows sorting whatever byte 3 asked, also when it asked nothing.
  CfgSetSettingValue(context, kSetCollate, CfgGetSettingValue(context, kSetFuncSelectSort) != 0 ? 1 : 0);
  onWithType(block[4], kSetFuncSelectPunch, kSetPunchType, kPlainTypes);

  if (const BYTE code = block[5]; code != 0) {
    if (code == 1) {
      set(kSetFuncSelectStaple, 0);
    } else {
      set(kSetFuncSelectStaple, 1);
      set(kSetStapleType, Lookup(kStapleCodes, code));
    }
  }
  if (const BYTE code = block[6]; code != 0) {
    ULONG_PTR tray = Lookup(kTrayCodes, code);
    if (code >= kTrayCodeFirstPlain && code <= kTrayCodeLastPlain) tray = code + 10u;
    if (code == kTrayCodeAltColumn || code == kTrayCodeColumn) {
      const OutputOptionRow* row = BaseFindInstalledOutputOption(context);
      tray = code == kTrayCodeAltColumn ? row->altTrayValue : row->trayValue;
    }
    set(kSetOutputTrayID, tray);
  }
  if (block[7] != 0) set(kSetDstResolutionW, Lookup(kResolutionCodes, block[7]));
  if (block[8] != 0) set(kSetExtPrintArea, Lookup(kPrintAreaCodes, block[8]));
  if (const WORD scale = WORD(block[10] | (block[11] << 8)); scale != 0) {
    set(kSetFuncSelectScale, 1);
    set(kSetScaleType, 1);
    // Plain percentages up to 0x4000 and beyond the coded run stand for themselves.
    ULONG_PTR percent = scale;
    if (scale == kScaleTwoThirds) percent = 67;
    else if (scale >= kScaleRunFirst && scale < kScaleRunFirst + std::size(kScaleRun))
      percent = kScaleRun[scale - kScaleRunFirst];
    set(kSetScaleH, percent);
  }
  if (const BYTE code = block[12]; code != 0) {
    if (code == 1) {
      set(kSetFuncSelectNup, 0);
    } else {
      set(kSetFuncSelectNup, 1);
      ULONG_PTR kind = kAllBits, type = kAllBits;
      if (code == 2) {
        kind = 1;
        type = CfgGetSettingValue(context, kSetOrientation) == DMORIENT_PORTRAIT ? 1 : 3;
      }
      for (const NupCode& row : kNupCodes)
        if (row.code == code) kind = row.kind, type = row.type;
      set(kSetNUPPOSTKind, kind);
      set(kSetNUPType, type);
    }
  }
  if (block[13] != 0) set(kSetOutPaperSize, Lookup(kOutPaperCodes, block[13]));
  return mask;
}

// Applies bytes 2-13 with `devmode` standing in for the context's DEVMODE, and writes the result
// back into it; the context keeps its own DEVMODE.
DWORD ApplyRequest(DriverContext* context, DEVMODEW* devmode, const BYTE* block) {
  BYTE* current = DevmodeBytes(context);
  auto* saved = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
  if (current == nullptr || saved == nullptr) {
    CfgFreeIfSet(saved);
    return 0;
  }
  std::memcpy(saved, current, kDevmodeSize);
  std::memcpy(current, devmode, kDevmodeSize);
  ShtRunCommonBlockTransacts(context, DecodeRequest(context, block));
  auto* working = reinterpret_cast<DEVMODEW*>(current);
  CfgSyncResolutionFromOutput(working, context);
  CfgUpdateDevmodeDuplex(working, context);
  std::memcpy(devmode, current, kDevmodeSize);
  std::memcpy(current, saved, kDevmodeSize);
  CfgFreeIfSet(saved);
  return 1;
}

// Commands 2-4: the context's own settings are reset or re-read and become the given DEVMODE. A
// failed device query puts the given DEVMODE and the context's whole settings block (device and
// work blocks and the font lists that command 4 reloads, not only its DEVMODE) back as they were,
// and fails.
DWORD RunCommand(DriverContext* context, DEVMODEW* devmode, BYTE command) {
  BYTE* current = DevmodeBytes(context);
  if (current == nullptr) return 0;
  auto* given = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
  auto* settings = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  if (given == nullptr || settings == nullptr || !CfgTakeSettingsBlockCopy(context, settings)) {
    CfgFreeIfSet(given);
    CfgFreeIfSet(settings);
    return 0;
  }
  std::memcpy(given, devmode, kDevmodeSize);
  DWORD result = 1;
  if (command == kCommandReset || command == kCommandResetReloadRequery) {
    CfgFillDefaultSettings(context);
    if (command == kCommandResetReloadRequery) StoLoadPrinterDataSettings(context->printer, kLoadDeviceBlock, context);
    std::memcpy(devmode, current, kDevmodeSize);
  }
  if (command == kCommandRequery || command == kCommandResetReloadRequery) {
    result = PrnRequeryDeviceOptions(context) != 0 ? 1 : 0;
    if (result != 0) std::memcpy(devmode, current, kDevmodeSize);
  }
  if (result == 0) std::memcpy(devmode, given, kDevmodeSize);
  CfgPutBackSettingsBlockCopy(context, settings, result == 0 ? 1 : 0);
  CfgFreeIfSet(settings);
  CfgFreeIfSet(given);
  return result;
}

}  // namespace

DWORD ShtApplyCommonSettingsBlock(DriverContext* context, DEVMODEW* devmode) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (devmode == nullptr || work == nullptr || CfgGetSettingsBlock(context) == nullptr) return 0;
  const ContextSettingItem* item = CfgFindSettingItem(context, kSetQcomMember);
  if (item == nullptr || item->offset + kBlockBytes > kDevmodeSize) return 0;
  BYTE block[kBlockBytes];
  std::memcpy(block, reinterpret_cast<const BYTE*>(devmode) + item->offset, kBlockBytes);
  if (block[1] != kRequestFlag) return 1;
  DWORD applied = 0;
  switch (block[0]) {
    case kCommandReset:
    case kCommandRequery:
    case kCommandResetReloadRequery:
      applied = RunCommand(context, devmode, block[0]);
      break;
    default:
      applied = ApplyRequest(context, devmode, block);
      break;
  }
  // An applied request asks the merge to recompute the derived fields; a failed one changed
  // nothing, and the merge goes on as before it.
  if (applied != 0) work->mergeFlags |= kMergeRefreshDerived;
  return applied;
}

DWORD ShtSetCommonBlockSetting(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  const auto list = CfgGetCommonBlockSettings();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != settingId) continue;
    CfgSetSettingValue(context, settingId, value);
    return DWORD(1) << i;
  }
  return 0;
}

void ShtRunCommonBlockTransacts(DriverContext* context, DWORD mask) {
  const auto list = CfgGetCommonBlockSettings();
  for (size_t i = 0; i < list.size(); ++i) {
    if ((mask & (DWORD(1) << i)) == 0) continue;
    if (const DescriptionItemNode* node = MdlLookupItemNode(list[i], context)) MdlRunItemTransact(node, context);
  }
}

LONG ShtListEnabledOptionValues(DriverContext* context, WORD* buffer, DWORD settingId) {
  const LONG count = MdlListEnabledValueCodes(context, nullptr, settingId);
  if (count <= 0 || buffer == nullptr) return count;
  auto* values = static_cast<LONG*>(CfgAllocZeroed(SIZE_T(count) * sizeof(LONG)));
  if (values == nullptr) return -1;
  const bool same = MdlListEnabledValueCodes(context, values, settingId) == count;
  for (LONG i = 0; same && i < count; ++i) buffer[i] = WORD(values[i]);
  CfgFreeIfSet(values);
  return same ? count : -1;
}

LONG ShtListOutputTrayValues(DriverContext* context, WORD* buffer) {
  return ShtListEnabledOptionValues(context, buffer, kSetOutputTrayID);
}

DWORD ShtBuildCommonCapsBlock(DriverContext* context) {
  BYTE* request = BlockOf(context, kSetQcomMember);
  BYTE* answer = BlockOf(context, kSetQcomCaps);
  if (request == nullptr || answer == nullptr) return 0;
  BYTE caps[kBlockBytes] = {};
  caps[1] = MdlHasDuplexUnit(context) ? 7 : 0;
  bool ok = WalkAllowedValues(context, kSetSortType, [&](LONG v) { SetBitOf(caps, kSortBits, v); });
  caps[3] = 3;
  ok = ok && WalkAllowedValues(context, kSetPunchType, [&](LONG v) { SetBitOf(caps, kPunchBits, v); });
  ok = ok && WalkAllowedValues(context, kSetStapleType, [&](LONG v) { SetBitOf(caps, kStapleBits, v); });
  SetBit(caps, kTrayBits[1]);  // tray 2 is always offered
  ok = ok && WalkList<WORD>([&](WORD* out) { return ShtListOutputTrayValues(context, out); }, [&](WORD v) {
         if (SetBitOf(caps, kTrayBits, v)) return;
         // A finisher's tray: either column of the output options may name it, and both count.
         if (BaseIsOutputOptionTrayValue(v, kOutputOptionAltSelector)) SetBit(caps, kTrayAltColumnBit);
         if (BaseIsOutputOptionTrayValue(v, 0)) SetBit(caps, kTrayColumnBit);
       });
  struct Pair {
    LONG x, y;
  };
  ok = ok && WalkList<Pair>([&](Pair* out) { return ShtListResolutionPairs(context, reinterpret_cast<LONG*>(out)); },
                            [&](const Pair& p) {
                              if (p.x == p.y) SetBitOf(caps, kResolutionBits, p.x);
                            });
  caps[11] = 1;
  caps[12] = 0x3F;
  ok = ok && WalkAllowedValues(context, kSetOutPaperSize, [&](LONG v) { SetBitOf(caps, kOutPaperBits, v); });
  caps[17] = 1;
  if (!ok) return 0;
  std::memcpy(answer, caps, kBlockBytes);
  std::memset(request, 0, kBlockBytes);
  return 1;
}
