// The device's answers as device settings: the questions of a full and of a version-only query,
// and the maps from device codes to settings.
#include "store/device_results.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "store/device_codes.h"
#include "store/presets.h"
#include "store/printer_data.h"
#include "db/setting_ids.h"

namespace {

// The numbered value lists that name the settings a full query clears first: the source options,
// the four output-option groups, and the tray presence and orientation bits.
constexpr DWORD kClearedLists[] = {6, 7, 8};
// Device stored values that mean "unknown".
constexpr DWORD kUnknownValue = 2048;
// Only the paper lookup compares with this second value; the media lookup compares with 2048
// alone.
constexpr DWORD kUnknownValue2 = 2049;
// The tray the role defaults fall back to, and the order in which trays are preferred.
constexpr DWORD kFallbackTray = 3;
// These are raw device tray codes, so a choice is made before the code is mapped to a setting
// value. The position is the rank, and a code that is not listed can never win.
constexpr DWORD kTrayPriority[] = {3, 4, 5, 6, 7, 8, 9, 11, 2, 1, 10, 12, 51, 52, 53, 54, 60, 61, 101};
// Answers to the memory-type question.
constexpr DWORD kMemoryTypeSecond = 2;
constexpr DWORD kLastErrorAccessDenied = 5;
// Entry k belongs to chapter mask k, which is filled from the modules' answers to question kind k
// + 1.
constexpr BYTE kChapterBits[3] = {kBidiFuncChapter1, kBidiFuncChapter2, kBidiFuncChapter3};

// A model-specific map stands in for the general one when its first row is not all zero.
const DeviceCodeRow* PickMap(const DeviceCodeRow* model, const DeviceCodeRow* general) {
  // The choice is for the whole map: a code missing from the model's map is not looked up in the
  // general one afterwards.
  return model != nullptr && (model[0].key != 0 || model[0].deviceCode != 0) ? model : general;
}

// One answer of the plain channel: its bytes (zeroed beyond what the device wrote, with room for a
// terminator) and the 32-bit entries it may hold.
class Answer {
 public:
  Answer() = default;
  // The destructor frees the buffer, so a copy would free it a second time.
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() { CfgFreeIfSet(bytes_); }

  // Asks `id`: the size first, then the data into a zeroed buffer of at least `minimum` bytes.
  // False when the device claims more than the driver accepts or memory cannot be had. A size of
  // 0 is an answer without entries; so is a failed data call.
  bool Ask(const BidiOps* ops, HANDLE channel, DWORD id, DWORD minimum = 0) {
    DWORD needed = 0;
    // The return value is ignored on purpose: only the size counts here, and a call that leaves it
    // at 0 ends below as an empty answer.
    ops->query(channel, id, nullptr, 0, &needed);
    // Checked before anything is allocated, which also keeps the size arithmetic below far from
    // overflow.
    if (needed > kBidiMaxAnswerBytes) return false;
    needed_ = needed;
    if (needed == 0) return true;
    size_ = std::max(needed, minimum);
    // The extra zero byte stays outside the size given to the library, so the text is terminated
    // even when the device fills the whole buffer.
    bytes_ = static_cast<BYTE*>(CfgAllocZeroed(size_ + 1));
    if (bytes_ == nullptr) return false;
    DWORD again = 0;
    result_ = ops->query(channel, id, bytes_, size_, &again);
    return true;
  }

  // The size the device claimed, not the allocated one, so padding up to the minimum is never
  // taken for data.
  DWORD needed() const { return needed_; }
  LONG result() const { return result_; }
  // Entries the device reports, never more than the buffer holds.
  DWORD count() const {
    // Both limits matter: a device reporting 10 entries with a size of 22 bytes yields min(10, 22
    // / 4) = 5, and the two odd bytes are dropped.
    if (result_ <= 0 || bytes_ == nullptr) return 0;
    return std::min<DWORD>(DWORD(result_), needed_ / 4);
  }
  // An index past the end reads as 0, which lets the tray loop walk shorter detail answers by the
  // tray count. The copy avoids reading a DWORD through a byte pointer.
  DWORD at(DWORD i) const {
    if (i >= count()) return 0;
    DWORD value = 0;
    std::memcpy(&value, bytes_ + 4 * i, 4);
    return value;
  }
  // Null when the size was 0, so callers check needed() before they read it.
  const char* text() const { return reinterpret_cast<const char*>(bytes_); }

 private:
  BYTE* bytes_ = nullptr;
  DWORD size_ = 0;
  DWORD needed_ = 0;
  // Starts as the library's failure value, so an answer that was never asked for has no entries.
  LONG result_ = -1;
};

// A text question of the extended channel into setting `settingId`: the size (a refusal with
// last error 5 still counts when a size comes with it), then the text into a buffer of at least
// the setting's size. False when no size came, the size is out of bounds or memory ran out.
bool AskExtendedText(const BidiOps* ops, HANDLE channel, DWORD id, DWORD settingId, DriverContext* context) {
  DWORD needed = 0;
  // Cleared so that a 5 left by an earlier call cannot pass for this question's refusal.
  SetLastError(0);
  const BOOL sized = ops->queryKind(channel, kBidiKindExtended, id, nullptr, 0, &needed);
  if ((!sized && GetLastError() != kLastErrorAccessDenied) || needed == 0 || needed > kBidiMaxAnswerBytes)
    return false;
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  // The larger of the answer and the setting's own size; without a setting item the answer's size
  // alone decides.
  const DWORD size = std::max<DWORD>(needed, item != nullptr ? CfgTypeWordSize(item->typeWord) : 0);
  char* text = static_cast<char*>(CfgAllocZeroed(size + 1));
  if (text == nullptr) return false;
  DWORD again = 0;
  if (ops->queryKind(channel, kBidiKindExtended, id, text, size, &again)) {
    text[size] = 0;
    // The buffer is released right after this call, so nothing may keep pointing into it.
    CfgSetSettingValue(context, settingId, reinterpret_cast<ULONG_PTR>(text));
  }
  CfgFreeIfSet(text);
  // Also reached when the text itself could not be read: the setting then keeps its value, and
  // true only tells that a usable size came.
  return true;
}

// Begins the extended channel; a refusal other than "already begun" is recorded.
bool BeginExtended(const BidiOps* ops, HANDLE device, HANDLE* channel, DriverContext* context) {
  // The last error has to be read directly after the refused call; any call in between could
  // replace it, both for this test and for the record made below.
  if (ops->beginKind(device, channel, kBidiKindExtended, 1) || GetLastError() == kBidiErrorAlreadyBegun) return true;
  StoRecordBidiError(context);
  return false;
}

// The third slot carries the reply: it starts at 0, so a question no module answers reads as "no".
// Only the low 16 bits of the reply are returned.
WORD AskModule(DWORD attributes, DWORD kind, DriverContext* context) {
  ULONG_PTR args[3] = {attributes, kind, 0};
  CfgSendModuleEvent(context, kEventChapterTrayRole, args);
  return WORD(args[2]);
}

// Setting 0 is what the tray maps give for a tray that has no such setting; writing it is skipped.
void SetIfAny(DriverContext* context, DWORD settingId, ULONG_PTR value) {
  if (settingId != 0) CfgSetSettingValue(context, settingId, value);
}

// An empty list still writes the setting, with the mapped fallback tray. Whether the device really
// named a tray for the role is told by the function bits, not by this value.
DWORD SelectTray(DWORD settingId, const DWORD* trays, DWORD count, DriverContext* context) {
  const DWORD value = StoMapDeviceTrayCode(StoPickPreferredTray(trays, count));
  CfgSetSettingValue(context, settingId, value);
  return value;
}

// Tray codes with a role, one list per role.
struct RoleList {
  // Points into the block shared by the three lists and does not own it; the tray step frees that
  // block once.
  DWORD* codes = nullptr;
  DWORD count = 0;
  // No bounds check: each list has room for as many codes as there are trays, and a tray is added
  // to a list at most once.
  void Add(DWORD code) { codes[count++] = code; }
};

}  // namespace

// --- Whole queries -------------------------------------------------------------------------------

DWORD StoQueryDeviceAll(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context) {
  // All or nothing for the four plain steps: the device block and the tray functions are saved
  // first and put back if a step fails. The extended questions come after that decision and cannot
  // undo it.
  SettingsBlock* block = CfgGetSettingsBlock(context);
  if (ops == nullptr || block == nullptr) return 0;
  BYTE* saved = static_cast<BYTE*>(CfgAllocZeroed(kDeviceBlockSize));
  if (saved == nullptr) return 0;
  // Must come before the clearing below, or a rollback would restore zeros.
  std::memcpy(saved, block->bytes + kDeviceBlockOffset, kDeviceBlockSize);
  // The tray roles belong with the trays: a query that is rolled back takes them back too.
  const DWORD savedFunc = CfgGetBidiFunc(context);
  // The steps write 1 for what the device reports and nothing for what it does not, so a tray or
  // option removed since the last query would stay set without this.
  for (DWORD n : kClearedLists) {
    const SettingValueList* list = CfgGetIndexedValueList(n);
    for (DWORD i = 0; list != nullptr && i < list->count; ++i) CfgSetSettingValue(context, DWORD(list->values[i]), 0);
  }
  // A step fails when an answer is too large or memory runs out; an empty answer counts as
  // success. The first failure skips the remaining steps.
  DWORD ok = StoQueryDeviceTrays(ops, channel, context);
  if (ok) ok = StoQueryDeviceOutputOptions(ops, channel, context);
  if (ok) ok = StoQueryDeviceMemory(ops, channel, context);
  if (ok) ok = StoQueryDeviceFirmware(ops, channel, context);
  // The custom-media questions belong to builds that list custom media; this one does not.
  if (ok) {
    // Saving comes last so that changes made by the modules and the extended answers are in the
    // settings by then. A failed query never gets to the save.
    CfgSendModuleEvent(context, kEventDeviceQueryDone, nullptr);
    StoQueryDeviceExtended(ops, device, channel, context);
    StoSavePrinterDataClass(context->printer, context, kClassDevice, kPassQueriedDevice);
  } else {
    std::memcpy(block->bytes + kDeviceBlockOffset, saved, kDeviceBlockSize);
    CfgSetBidiFunc(context, savedFunc);
  }
  CfgFreeIfSet(saved);
  return ok;
}

// Nothing is cleared, rolled back or saved here. The result is that of the firmware question
// alone; the extended one cannot turn it into a failure.
DWORD StoQueryDeviceVersionsOnly(const BidiOps* ops, HANDLE device, HANDLE channel, DriverContext* context) {
  if (ops == nullptr) return 0;
  const DWORD ok = StoQueryDeviceFirmware(ops, channel, context);
  if (ok) StoQueryDeviceExtendedVersions(ops, device, channel, context);
  return ok;
}

// --- Steps ---------------------------------------------------------------------------------------

DWORD StoQueryDeviceTrays(const BidiOps* ops, HANDLE channel, DriverContext* context) {
  // The feature modules decide whether details are read. If none sets the value, only the presence
  // settings are written and the tray functions keep their value.
  ULONG_PTR wanted = 0;
  CfgSendModuleEvent(context, kEventTrayDetailsWanted, 0, &wanted);
  const bool details = wanted != 0;
  // Batch-installed settings keep their own tray roles.
  const bool batch = StoHasBatchInstQst(context) != 0;

  Answer trays, paper, media, attributes;
  if (!trays.Ask(ops, channel, kBidiQueryTrays)) return 0;
  if (details && (!paper.Ask(ops, channel, kBidiQueryTrayPaper) || !media.Ask(ops, channel, kBidiQueryTrayMedia) ||
                  !attributes.Ask(ops, channel, kBidiQueryTrayAttributes)))
    return 0;
  // Success without any tray recorded: with details wanted, one empty detail answer is enough to
  // end the step here.
  const DWORD count = trays.count();
  if (count == 0 || (details && (paper.count() == 0 || media.count() == 0 || attributes.count() == 0))) return 1;

  // One block holds three lists, each sized for the case that every tray has the role. With 5
  // trays it has 15 entries: cover from 0, slip sheet from 5, reverse cover from 10.
  DWORD* lists = nullptr;
  RoleList cover, slip, reverse;
  if (details) {
    lists = static_cast<DWORD*>(CfgAllocZeroed(3 * count * sizeof(DWORD)));
    if (lists == nullptr) return 0;
    cover.codes = lists;
    slip.codes = lists + count;
    reverse.codes = lists + 2 * count;
  }
  const bool roles = details && !batch;
  if (roles) StoNotifyTrayQueryStart(context);

  // Collects function bits from two sides: the modules write into it during the loop, and the
  // roles found are added after it.
  BYTE func = 0;
  DWORD chapterMasks[3] = {};
  for (DWORD i = 0; i < count; ++i) {
    const DWORD code = trays.at(i);
    // Done before the details check, so presence is recorded even when no module wants details.
    SetIfAny(context, StoMapTrayToPresenceSetting(code), 1);
    if (!details) continue;
    // Answers shorter than the tray list read as code 0 for the trays beyond their end.
    DWORD orientation = 0;
    // The paper must be in the value list of this tray's own setting; one the tray cannot take is
    // stored as 0.
    const DWORD paperSetting = StoMapTrayToPaperSetting(code);
    DWORD paperValue = StoMapDevicePaperCode(paper.at(i), &orientation);
    if (paperSetting != 0 && !CfgIsValueInSettingList(paperSetting, LONG(paperValue))) paperValue = 0;
    SetIfAny(context, paperSetting, paperValue);
    SetIfAny(context, StoMapTrayToOrientationSetting(code), orientation);

    // An unknown or unlisted medium ends as 1, so a tray's media setting never receives 0 here.
    DWORD mediaValue = StoMapDeviceMediaCode(media.at(i));
    if (!CfgIsValueInSettingList(kSetXMediaType, LONG(mediaValue))) mediaValue = 0;
    if (mediaValue == 0) mediaValue = 1;
    SetIfAny(context, StoMapTrayToMediaSetting(code), mediaValue);

    const DWORD attributeWord = attributes.at(i);
    // Written both ways, so an unlocked tray clears an earlier lock. The setting's id also gives
    // the tray its bit in the chapter masks.
    const DWORD lockSetting = StoMapTrayToLockSetting(code);
    SetIfAny(context, lockSetting, StoTrayAttrLocked(attributeWord) ? 1 : 0);
    if (!roles) continue;

    // The bit is the distance from the first lock setting: the fourth one gives index 3 and mask
    // 0x8. 32 stands for "no bit", since shifting a 32-bit value that far is undefined.
    const DWORD index = lockSetting >= kSetTrayLock0 ? lockSetting - kSetTrayLock0 : 32;
    for (DWORD kind = 1; kind <= 3; ++kind) {
      // The module is asked first in the condition, so it sees every tray, even one without a bit.
      if (AskModule(attributeWord, kind, context) != 0 && lockSetting != 0 && index < 32)
        chapterMasks[kind - 1] |= 1u << index;
    }
    // The roles do not exclude each other: attributes 0xC put the tray in both the cover and the
    // slip-sheet list.
    if (StoTrayAttrCover(attributeWord)) cover.Add(code);
    if (StoTrayAttrSlipSheet(attributeWord)) slip.Add(code);
    if (StoTrayAttrReverseCover(attributeWord)) reverse.Add(code);
    if (StoAskModuleTrayKind0(attributeWord, context) != 0)
      StoNotifyTrayAttribute(attributeWord, StoMapDeviceTrayCode(code), &func, context);
  }

  if (roles) {
    // The three selections also run for empty lists and then store the fallback tray; the function
    // bits below are set only for roles the device reported.
    StoSelectCoverTray(cover.codes, cover.count, context);
    StoSelectSlipSheetTray(slip.codes, slip.count, context);
    StoSelectReverseCoverTray(reverse.codes, reverse.count, context);
    if (cover.count != 0) func |= kBidiFuncCover;
    if (slip.count != 0) func |= kBidiFuncSlipSheet;
    if (reverse.count != 0) func |= kBidiFuncReverseCover;
    for (DWORD k = 0; k < 3; ++k) {
      // All three masks are written, zeros included, so chapter trays of an earlier query do not
      // survive. The three setting ids are consecutive.
      CfgSetSettingValue(context, kSetTrayChapterSep1 + k, chapterMasks[k]);
      if (chapterMasks[k] != 0) func |= kChapterBits[k];
    }
  }
  if (details) CfgSetBidiFunc(context, batch ? 0 : func);
  CfgFreeIfSet(lists);
  return 1;
}

DWORD StoQueryDeviceOutputOptions(const BidiOps* ops, HANDLE channel, DriverContext* context) {
  Answer options;
  if (!options.Ask(ops, channel, kBidiQueryOptions)) return 0;
  // Lives across the loop, because the one-step number depends on which codes came before.
  DWORD oneStepState = 0;
  for (DWORD i = 0; i < options.count(); ++i) {
    const DWORD code = options.at(i);
    // Codes the map does not know are skipped. Options the device no longer reports are cleared by
    // the full query, not here.
    const DWORD setting = StoMapDeviceOutputOption(code, context);
    if (setting == 0) continue;
    CfgSetSettingValue(context, setting, 1);
    CfgSetOneStepOptionNumber(setting, code, &oneStepState, context);
  }
  return 1;
}

DWORD StoQueryDeviceMemory(const BidiOps* ops, HANDLE channel, DriverContext* context) {
  Answer memory;
  if (!memory.Ask(ops, channel, kBidiQueryMemory)) return 0;
  // Without four bytes or after a failed read the memory setting keeps its value, and the query
  // goes on.
  if (memory.needed() < 4 || memory.result() == -1) return 1;
  DWORD bytes = 0;
  std::memcpy(&bytes, memory.text(), 4);
  // The device answers in bytes and the setting takes units of 1024: 268435456 becomes 262144.
  CfgSetSettingValue(context, kSetPrinterMemory, bytes / 1024);
  return 1;
}

DWORD StoQueryDeviceFirmware(const BidiOps* ops, HANDLE channel, DriverContext* context) {
  // The setting's size becomes the least buffer size, so a short version text lies in a zeroed
  // buffer at least as large as the setting.
  ContextSettingItem* item = CfgFindSettingItem(context, kSetSystemVersion);
  Answer firmware;
  if (!firmware.Ask(ops, channel, kBidiQueryFirmware, item != nullptr ? CfgTypeWordSize(item->typeWord) : 0))
    return 0;
  // Only an answer replaces the version: a failed read leaves it as it was.
  if (firmware.needed() != 0 && firmware.result() > 0)
    CfgSetSettingValue(context, kSetSystemVersion, reinterpret_cast<ULONG_PTR>(firmware.text()));
  return 1;
}

DWORD StoQueryDeviceExtended(const BidiOps* ops, HANDLE device, HANDLE /*channel*/, DriverContext* context) {
  // The extended questions use a channel of their own; the plain one passed in is not used. Each
  // way out returns 1, as these answers are optional.
  HANDLE extended = nullptr;
  if (ops == nullptr || !BeginExtended(ops, device, &extended, context)) return 1;
  DWORD type = 0, needed = 0;
  if (ops->queryKind(extended, kBidiKindExtended, kBidiQueryMemoryType, &type, sizeof(type), &needed)) {
    // Success with a size of 0 sets the type to 1 and ends the step, so the two text questions are
    // not asked.
    if (needed == 0) {
      CfgSetSettingValue(context, kSetMemoryType, 1);
      return 1;
    }
    // Only answer 2 gives 0; every other answer gives 1. A refused question leaves the setting
    // alone.
    CfgSetSettingValue(context, kSetMemoryType, type == kMemoryTypeSecond ? 0 : 1);
  }
  // The identification is asked only when the emulation question brought a usable size.
  if (AskExtendedText(ops, extended, kBidiQueryEmulation, kSetEmulationVersion, context))
    AskExtendedText(ops, extended, kBidiQueryIdentification, kSetOther, context);
  return 1;
}

DWORD StoQueryDeviceExtendedVersions(const BidiOps* ops, HANDLE device, HANDLE /*channel*/, DriverContext* context) {
  HANDLE extended = nullptr;
  if (ops == nullptr || !BeginExtended(ops, device, &extended, context)) return 1;
  // The memory type and the identification are left out here, so those settings keep their values.
  AskExtendedText(ops, extended, kBidiQueryEmulation, kSetEmulationVersion, context);
  return 1;
}

// --- Trays ---------------------------------------------------------------------------------------

DWORD StoMapTrayToPresenceSetting(DWORD trayCode) {
  // This and the four lookups below differ only in their pair of maps. The callers take 0 as "this
  // tray has no such setting".
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTrayFieldSettingMap(), CfgGetTrayFieldSettingMap()));
}
DWORD StoMapTrayToOrientationSetting(DWORD trayCode) {
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTrayOrientSettingMap(), CfgGetTrayOrientSettingMap()));
}
DWORD StoMapTrayToPaperSetting(DWORD trayCode) {
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTrayPaperSettingMap(), CfgGetTrayPaperSettingMap()));
}
DWORD StoMapTrayToMediaSetting(DWORD trayCode) {
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTrayMediaSettingMap(), CfgGetTrayMediaSettingMap()));
}
DWORD StoMapTrayToLockSetting(DWORD trayCode) {
  return StoLookupDeviceCode(trayCode, PickMap(CfgGetModelTrayLockSettingMap(), CfgGetTrayLockSettingMap()));
}

// The first map holds the papers with orientation flag 0; a code found only in the second gets
// flag 1. An "unknown" entry in the first map counts as found, so the second is not tried, and the
// value becomes 0.
DWORD StoMapDevicePaperCode(DWORD paperCode, DWORD* orientation) {
  DWORD flag = 0;
  DWORD value = StoLookupDeviceCode(paperCode, CfgGetDevicePaperCodeMap());
  if (value == 0) {
    value = StoLookupDeviceCode(paperCode, CfgGetDevicePaperCodeMap2());
    if (value != 0) flag = 1;
  }
  if (value == kUnknownValue || value == kUnknownValue2) value = 0;
  if (orientation != nullptr) *orientation = flag;
  return value;
}

DWORD StoMapDeviceMediaCode(DWORD mediaCode) {
  const DWORD value = StoLookupDeviceCode(mediaCode, CfgGetDeviceMediaCodeMap());
  return value == kUnknownValue ? 0 : value;
}

DWORD StoMapDeviceOutputOption(DWORD optionCode, DriverContext* /*context*/) {
  // Only the first option map, number 0, is consulted.
  return StoLookupDeviceCode(optionCode, CfgGetDeviceOptionSettingMap(0));
}

// The tests read single bits of one attribute word: 0x205 is locked, cover and reverse cover, but
// not slip sheet.
BOOL StoTrayAttrLocked(DWORD attributes) { return (attributes & 0x1) != 0; }
BOOL StoTrayAttrCover(DWORD attributes) { return (attributes & 0x4) != 0; }
BOOL StoTrayAttrSlipSheet(DWORD attributes) { return (attributes & 0x8) != 0; }
BOOL StoTrayAttrReverseCover(DWORD attributes) { return (attributes & 0x200) != 0; }

// For trays 1, 11 and 60 the ranks are 9, 7 and 16, so 11 wins. Without trays, or with unlisted
// codes only, the answer is 3.
DWORD StoPickPreferredTray(const DWORD* trays, DWORD count) {
  DWORD best = kFallbackTray;
  size_t bestRank = std::size(kTrayPriority);
  for (DWORD i = 0; trays != nullptr && i < count; ++i) {
    const DWORD* at = std::find(std::begin(kTrayPriority), std::end(kTrayPriority), trays[i]);
    const size_t rank = size_t(at - std::begin(kTrayPriority));
    // An unlisted code gets the list's length as its rank, which equals the starting value and so
    // fails this test.
    if (rank < bestRank) {
      bestRank = rank;
      best = trays[i];
    }
  }
  return best;
}

DWORD StoSelectCoverTray(const DWORD* trays, DWORD count, DriverContext* context) {
  return SelectTray(kSetCoverDefTray, trays, count, context);
}
DWORD StoSelectSlipSheetTray(const DWORD* trays, DWORD count, DriverContext* context) {
  return SelectTray(kSetMPDefTray, trays, count, context);
}
DWORD StoSelectReverseCoverTray(const DWORD* trays, DWORD count, DriverContext* context) {
  return SelectTray(kSetReverseCoverDefTray, trays, count, context);
}

// --- Feature-module questions --------------------------------------------------------------------

WORD StoAskModuleTrayKind0(DWORD attributes, DriverContext* context) { return AskModule(attributes, 0, context); }
WORD StoAskModuleChapterTray1(DWORD attributes, DriverContext* context) { return AskModule(attributes, 1, context); }
WORD StoAskModuleChapterTray2(DWORD attributes, DriverContext* context) { return AskModule(attributes, 2, context); }
WORD StoAskModuleChapterTray3(DWORD attributes, DriverContext* context) { return AskModule(attributes, 3, context); }

// The modules get the address of the caller's byte as an integer and may set bits in it. In the
// tray step that byte is a local variable, so the address is good only during the call.
void StoNotifyTrayAttribute(DWORD attributes, DWORD trayValue, BYTE* bidiFunc, DriverContext* context) {
  ULONG_PTR args[3] = {attributes, trayValue, reinterpret_cast<ULONG_PTR>(bidiFunc)};
  CfgSendModuleEvent(context, kEventChapterTrayFound, args);
}

void StoNotifyTrayQueryStart(DriverContext* context) { CfgSendModuleEvent(context, kEventTrayQueryStart, nullptr); }

// --- Job settings --------------------------------------------------------------------------------

DWORD StoApplyDeviceDefaultTrays(DriverContext* context) {
  // Batch-installed settings keep their own trays, and that counts as success, as does a missing
  // context.
  if (context == nullptr || StoHasBatchInstQst(context)) return 1;
  // The device names one cover tray, which serves both the front and the back cover.
  const ULONG_PTR cover = CfgGetSettingValue(context, kSetCoverDefTray);
  CfgSetSettingValue(context, kSetCoverInputTray, cover);
  CfgSetSettingValue(context, kSetBackCoverInputTray, cover);
  CfgSetSettingValue(context, kSetMPInputTray, CfgGetSettingValue(context, kSetMPDefTray));
  CfgSetSettingValue(context, kSetReverseCoverInputTray, CfgGetSettingValue(context, kSetReverseCoverDefTray));
  // Of the chapter defaults only the first is carried into the job.
  CfgSetSettingValue(context, kSetChapterTray, CfgGetSettingValue(context, kSetChapterDefTray1));
  return 1;
}

// The tray code plays no part: the value goes straight into the given setting.
DWORD StoSetDeviceOptionFromBidi(DWORD /*trayCode*/, DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return CfgSetSettingValue(context, settingId, value);
}

namespace {

constexpr WORD kCustomFuncFirst = 1462;
constexpr WORD kCustomFuncLast = 1493;

}  // namespace

DWORD StoGetCustomMediaSetting(DriverContext* context, DWORD settingId) {
  const WORD id = WORD(settingId);
  // Covers the 32 ids from 1462 to 1493. An id outside gives 0, which the caller cannot tell from
  // a stored 0.
  if (id < kCustomFuncFirst || id > kCustomFuncLast) return 0;
  return DWORD(CfgGetSettingValue(context, id));
}

// The state is the number chosen so far in this query and only rises. Codes 105 then 106 give 1,
// then 2; with 106 first, a later 105 or 30 changes nothing.
void CfgSetOneStepOptionNumber(DWORD settingId, DWORD replyCode, DWORD* state, DriverContext* context) {
  if (settingId != kSetSourceOptionType1Step || state == nullptr) return;
  DWORD number = 0;
  if ((replyCode == 105 || replyCode == 30) && *state == 0)
    number = 1;
  else if (replyCode == 106 && *state <= 1)
    number = 2;
  // Neither the setting nor the state is touched when the code brings no higher number.
  if (number == 0) return;
  CfgSetSettingValue(context, kSet1StepOptionNum, number);
  *state = number;
}
