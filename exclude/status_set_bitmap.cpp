// The changed-items bitmap: which items the rule pass after a set changed, by the item set and
// by the feature settings of every other item.
#include "status_set.h"

#include "api_services.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "status_set-private.h"

namespace {

using namespace status_set;

// Works out which status items to report as changed once the rule pass has run, one bit per item.
// FillChangedBitmap clears the buffer and walks the enabled items. The item being set goes through
// MarkOwnItem, which mostly weighs the caller's record against the settings, and the others go
// through MarkOtherItem, which compares their feature settings with the initial snapshot. The
// feature matrix then tells a new restriction from one that already stood. Snapshot and matrix
// must therefore still hold the state from before the setter when this runs.
void SetBit(BYTE* bitmap, DWORD id) {
  // Ids count from 1 and the highest bit of a byte comes first: id 14 gives byte 13 / 8 = 1 and
  // mask 0x80 >> 5 = 0x04. Ids beyond the buffer are dropped, so below version 6 an id such as 262
  // leaves no mark.
  if (bitmap != nullptr && id >= 1 && id <= 8 * ApiChangedBitmapBytes())
    bitmap[(id - 1) / 8] |= BYTE(0x80 >> ((id - 1) % 8));
}

// Whether a setting's value differs from the initial snapshot; texts count only when both exist.
// `text` tells whether it is a text setting.
bool SettingChanged(DriverContext* context, DWORD settingId, bool* text) {
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  *text = false;
  if (item == nullptr) return false;
  const DWORD type = CfgTypeWordValueType(item->typeWord);
  const ULONG_PTR now = CfgReadSettingValue(context, item);
  const ULONG_PTR before = CfgGetInitialSettingValue(context, item);
  if (type == 7 || type == 10 || type == 11 || type == 13 || type == 14 || type == 15) {
    *text = true;
    if (now == 0 || before == 0) return false;
    const DWORD size = CfgTypeWordSize(item->typeWord);
    const auto* a = reinterpret_cast<const BYTE*>(now);
    const auto* b = reinterpret_cast<const BYTE*>(before);
    const DWORD unit = type == 11 ? 2 : 1;
    for (DWORD i = 0; i + unit <= size; i += unit) {
      const bool endA = unit == 2 ? (a[i] == 0 && a[i + 1] == 0) : a[i] == 0;
      const bool endB = unit == 2 ? (b[i] == 0 && b[i + 1] == 0) : b[i] == 0;
      // The difference is tested before the end, so a text that merely grew counts: "A4" and "A4R"
      // differ at index 2, where one has its terminator. Bytes after a shared terminator are
      // ignored.
      if (std::memcmp(a + i, b + i, unit) != 0) return true;
      if (endA && endB) return false;
    }
    return false;
  }
  return now != before;
}

bool IsJobTextSetting(DWORD s) {
  return s == 202 || s == 204 || s == 205 || s == 206 || s == 207 || s == 208 || s == 953;
}

// The general rule for one feature setting `s` of another item, its matrix slot `slot`.
bool GeneralRuleSetsBit(DriverContext* context, const ApiItemRecord* item, DWORD s, const BYTE* slot) {
  bool text = false;
  if (!SettingChanged(context, s, &text)) return false;
  // These texts are reported on any change, before the checks below could silence them for a
  // disabled or restricted setting.
  if (text && IsJobTextSetting(s)) return true;
  WORD main = 0;
  const ApiStatusSettingRow* row = ApiFindStatusSetting(item->id, &main);
  // A detail stays silent while its main setting makes it meaningless; main != s keeps the main
  // setting from being silenced by its own state.
  if (row != nullptr && main != 0 && main != s) {
    if ((row->flag & 1) && WholeDisabledOrRestricted(context, ApiFindDisplayedItemNode(main, context))) return false;
    if ((row->flag & 2) && Get(context, main) == 0 && (s == kSetCoverType || s == kSetMarkPaperType)) return false;
  }
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(s, context);
  if (node == nullptr || slot == nullptr) return true;
  if (MdlIsValueDisabled(node, 0, context) == 1) return false;
  // Only a new restriction is reported: with *slot at 1 the setting was already restricted at the
  // snapshot, with 0 the rules have restricted it since.
  if (MdlIsValueRestricted(node, 0, context) == 1 && *slot != 0) return false;
  return true;
}

bool IsObjectVariantItem(DWORD id) {
  return id == 39 || id == 40 || id == 41 || id == 42 || id == 43 || id == 46 || id == 267 || id == 269;
}

// Step 4 of the bitmap: another item's feature settings.
void MarkOtherItem(DriverContext* context, const ApiItemRecord* item, BYTE* bitmap) {
  const LONG version = ApiGetActiveVersion();
  const DWORD id = item->id;
  for (DWORD slot = 0; slot < kApiFeatureSlots && item->features[slot] != 0; ++slot) {
    const DWORD base = item->features[slot];
    const BYTE* matrix = MatrixSlot(context, id, slot);
    const DWORD passes = IsObjectVariantItem(id) ? 4 : 1;
    for (DWORD pass = 0; pass < passes; ++pass) {
      // Pass 0 takes the listed setting itself and passes 1 to 3 its variants for objects 0 to 2.
      // All four share the matrix slot of the listed setting.
      const DWORD s = pass == 0 ? base : ApiMapValueByObject(context, base, pass - 1);
      if ((s == kSetExtOutput2SeparationSheet || s == kSetSeparationSheetCycle) && version < 10) continue;
      if (id == 7 && (s == kSetPaperLength || s == kSetPaperWidth)) {
        const DEVMODEW* dm = DevmodeOf(context);
        bool text = false;
        // A paper side counts only while the DEVMODE carries both sides and both field bits; the
        // general rule is never asked for it.
        if (dm->dmPaperLength != 0 && dm->dmPaperWidth != 0 &&
            (dm->dmFields & (kDmPaperLengthBit | kDmPaperWidthBit)) == (kDmPaperLengthBit | kDmPaperWidthBit) &&
            SettingChanged(context, s, &text))
          SetBit(bitmap, id);
        continue;
      }
      if (id == 11) {
        const ULONG_PTR type = Get(context, kSetScaleType);
        // Scale type 2 reports a change of kSetScaleH without the general rule, types 0 and 1
        // leave it to that rule, and none of the three looks at kSetScaleV.
        if (type <= 2) {
          if (s == kSetScaleV) continue;
          if (type == 2 && s == kSetScaleH) {
            bool text = false;
            if (SettingChanged(context, s, &text)) SetBit(bitmap, id);
            continue;
          }
        }
      }
      if (id == 34) {
        const LONG kind = ApiGetResolutionRuleKind(context);
        if (kind == -1) continue;
        if (kind == 1 && s == kSetDstResolutionW) continue;
        if (kind == 0 && s == kSetDstResolutionBoth) continue;
      }
      if (id == 18) {
        bool text = false;
        if (s == kSetFuncSelectMargin) continue;
        // The other margin settings matter only when the function switch itself changed, so an
        // unchanged switch ends the whole item.
        if (!SettingChanged(context, kSetFuncSelectMargin, &text)) return;
      }
      if (id == 265 || id == 268) {
        bool text = false;
        if (SettingChanged(context, s, &text)) SetBit(bitmap, id);
        continue;
      }
      if (GeneralRuleSetsBit(context, item, s, matrix)) SetBit(bitmap, id);
    }
  }
}

// Pairs are ordered as value now, then value requested. With the N-up table a request for 2 that
// ended as 3 matches {3, 2}, while a request for 3 that ended as 2 matches nothing.
bool OwnPairListed(const DWORD (*pairs)[2], size_t count, DWORD now, DWORD wanted) {
  for (size_t i = 0; i < count; ++i) {
    if (pairs[i][0] == now && pairs[i][1] == wanted) return true;
  }
  return false;
}

// Step 3 of the bitmap: the item being set reports its own bit only where the rules turned the
// requested value into a related one.
void MarkOwnItem(DriverContext* context, const ApiItemRecord* item, const void* record, BYTE* bitmap,
                 const ChapterCopy& chapters) {
  static constexpr DWORD kNupPairs[][2] = {{1, 3}, {3, 1}, {3, 2}, {129, 130}, {130, 129}, {161, 163}, {163, 161}, {163, 162}};
  static constexpr DWORD kDuplexPairs[][2] = {{18, 17}, {17, 18}, {17, 19}, {21, 20}, {20, 21}, {20, 22}};
  bool text = false;
  switch (item->id) {
    case 14:
      if (OwnPairListed(kNupPairs, std::size(kNupPairs), DWORD(Get(context, kSetNUPType)), ApiRecordDword(record, 4)))
        SetBit(bitmap, 14);
      break;
    case 15:
      if (OwnPairListed(kDuplexPairs, std::size(kDuplexPairs), DWORD(Get(context, kSetDuplexType)),
                        ApiRecordDword(record, 4)))
        SetBit(bitmap, 15);
      break;
    case 19:
      if (ApiIsCapabilityValid(76) && Get(context, kSetExtOutput2SeparationSheet) != 0 &&
          ApiRecordDword(record, 12) != DWORD(Get(context, kSetSeparationSheetCycle)))
        SetBit(bitmap, 19);
      break;
    // Setting item 66 marks a cover item instead of itself: 64 when the back cover is available,
    // otherwise 65 when the reverse cover is.
    case 66:
      if (SettingChanged(context, kSetExtOutput2ReverseCoverOutside, &text)) {
        if (ApiIsItemAvailable(context, kSetFuncSelectBack, 0, 3))
          SetBit(bitmap, 64);
        else if (ApiIsItemAvailable(context, kSetFuncSelectReverseCover, 0, 3))
          SetBit(bitmap, 65);
      }
      break;
    case 67:
      if (ApiRecordDword(record, 4) != DWORD(Get(context, kSetFuncSelectChapter))) SetBit(bitmap, 67);
      break;
    case 28:
      if (ApiGetActiveVersion() >= 14 && SettingChanged(context, kSetRotationMode, &text) &&
          (SettingChanged(context, kSetNupLayout, &text) || SettingChanged(context, kSetBookLayout, &text)))
        SetBit(bitmap, 28);
      break;
    default:
      break;
  }
  // This call also writes the settings out when the chapters differ or item 67 was set, so it must
  // run for whichever item is being set. ApiApplyStatusRules makes the call itself only when there
  // is no bitmap.
  if (SaveChaptersIfChanged(context, item->id, chapters)) SetBit(bitmap, 67);
}

}  // namespace

namespace status_set {

void FillChangedBitmap(DriverContext* context, const ApiItemRecord* setItem, const void* record, BYTE* bitmap,
                       const ChapterCopy& chapters) {
  // The caller's buffer must hold ApiChangedBitmapBytes(); old bits have to go first because
  // SetBit only adds bits.
  std::memset(bitmap, 0, ApiChangedBitmapBytes());
  ForEachEnabledItem([&](const ApiItemRecord* item) {
    if (item->id == setItem->id)
      MarkOwnItem(context, item, record, bitmap, chapters);
    else
      MarkOtherItem(context, item, bitmap);
  });
}

}  // namespace status_set

DWORD ApiChangedBitmapBytes() { return ApiGetActiveVersion() < 6 ? 32 : 64; }

