// Status items of the margins (image shift, edge corner, overlap, crop marks, creep margins) and
// the other short items (user id, paper rotation, resolution, load share, index paper).
#include <cstring>

#include "api/name_checks.h"
#include "api_fixed_tables.h"
#include "api_handles.h"
#include "api_services.h"
#include "core/derived_paper.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "core/system_services.h"
#include "db/print_methods.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "status_set.h"
#include "status_setters.h"
#include "store/jobcode.h"

namespace {

using namespace status_set;

// Offset of the edge corner's on/off field, read by the setter and the verifier of item 68.
constexpr DWORD kFlagOffset = 28;
constexpr DWORD kIndexPaper = 272;
// The user id field of a caller's record: 9 bytes at +12, like the setting it fills.
constexpr DWORD kUserIdOffset = 12;
// Eight characters and the closing NUL.
constexpr DWORD kUserIdBytes = 9;

// From tenths of a millimetre to dots at 1200 per inch, so 254 tenths make 1200 dots. The field is
// signed, and the DWORD cast keeps a negative result in 32 bits: -1200 becomes 0xFFFFFB50 without
// sign extension to 64 bits.
ULONG_PTR Dots(const void* record, DWORD offset) {
  return ULONG_PTR(DWORD(CfgLengthToDots(kUnitTenthMm, LONG(Field(record, offset)), 1200)));
}

// The margin function must exist in the model and not be restricted by its rule.
bool MarginFunctionUsable(DriverContext* context) {
  const DescriptionItemNode* node = ApiFindDisplayedItemNode(kSetFuncSelectMargin, context);
  // A model without the margin item refuses here, and so does a rule that restricts its value 0.
  return node != nullptr && MdlIsValueRestricted(node, 0, context) != 1;
}

LONG SetUserId(DriverContext* context, const void* record) {
  char text[kUserIdBytes];
  std::memcpy(text, static_cast<const BYTE*>(record) + kUserIdOffset, kUserIdBytes);
  // The record has no size: the text is read only within its field, and a field that does not
  // end inside it is bad input rather than something to read past.
  if (std::memchr(text, 0, kUserIdBytes) == nullptr) return -1;
  if (!ApiIsAlphanumeric(text)) return -1;
  const ULONG_PTR method = Get(context, kSetPrnMethod);
  // The secure and proof methods need a user id, so an empty one is refused while either is the
  // current print method. The method must therefore be set before the id.
  if ((method == kPrintMethodSecure || method == kPrintMethodProof) && text[0] == 0) return -1;
  ContextSettingItem* item = CfgFindSettingItem(context, kSetUserID);
  if (item == nullptr) return -1;
  // The setting may be wide or ANSI depending on the model's type word. The value is passed as a
  // pointer, so it must point to text of the matching kind.
  if (CfgTypeWordValueType(item->typeWord) == kTypeWideText) {
    WCHAR wide[kUserIdBytes + 1] = {};
    CfgAnsiToWide(wide, text, kUserIdBytes + 1);
    CfgWriteSettingValue(context, item, ULONG_PTR(wide));
  } else {
    CfgWriteSettingValue(context, item, ULONG_PTR(text));
  }
  // Gets only the context and a bit, not the text, so it comes after the setting has been written.
  StoSetJobCodeItems(context, kJobCodeBitUserId);
  return 1;
}

// A resolution set here must survive the rule pass that follows, which derives the resolution
// from the balance: the balance follows the resolution.
void MatchBalanceToResolution(DriverContext* context, DWORD code) {
  // A code without a resolution row leaves the balance as it is.
  if (const ResolutionCode* row = MdlFindResolution(code)) MdlMatchBalanceToResolution(context, row->xdpi);
}

LONG SetResolution(DriverContext* context, const void* record) {
  // Only the low 16 bits count: 0x10258 is taken as 0x258, which is 600.
  const DWORD code = WORD(Field(record, 4));
  const LONG kind = ApiGetResolutionRuleKind(context);
  // Kind 1 stores the code itself in one setting for both directions. The balance is matched
  // before the resolution pass runs, because that pass would otherwise work from the old balance.
  if (kind == 1) {
    if (!ApiIsValueAllowed(context, kSetDstResolutionBoth, code)) return -1;
    Set(context, kSetDstResolutionBoth, code);
    MatchBalanceToResolution(context, code);
    ApiRunResolutionTransact(context);
    CfgSyncResolutionFromOutput(DevmodeOf(context), context);
    return 1;
  }
  // Kind 0 stores the horizontal dots per inch of the code's row and not the code, so an unknown
  // code cannot be stored and ends with last error 100.
  if (kind == 0) {
    const ResolutionCode* row = MdlFindResolution(code);
    if (row == nullptr) {
      ApiSetContextLastError(context, 100);
      return -1;
    }
    if (!ApiIsValueAllowed(context, kSetDstResolutionW, row->xdpi)) return -1;
    Set(context, kSetDstResolutionW, row->xdpi);
    MatchBalanceToResolution(context, code);
    CfgSyncResolutionFromOutput(DevmodeOf(context), context);
    return 1;
  }
  ApiSetContextLastError(context, 100);
  return -1;
}

LONG SetLoadShare(DriverContext* context, const void* record) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (entry == nullptr) return -1;
  const DWORD answer = Field(record, 4);
  for (DWORD i = 0; i < kApiLoadShareRows; ++i) {
    // The handle's availability list and the table share one index. The first available row with
    // the caller's answer wins: if rows 2 and 5 have the same answer and row 2 is not available,
    // the value of row 5 is set.
    if (entry->loadShareAvailable[i] == 0 || kApiLoadShareTable[i].answer != answer) continue;
    Set(context, kSetLoadShare, kApiLoadShareTable[i].value);
    CfgUpdateDerivedDevmodeFields(DevmodeOf(context), context, 3);
    return 1;
  }
  return -1;
}

LONG VerifyLoadShare(DriverContext* context, const void* record) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (entry == nullptr) return -1;
  // One answer code stands for several values of the setting: the set holds when the value now
  // is one of the available values of that code.
  for (DWORD i = 0; i < kApiLoadShareRows; ++i) {
    if (entry->loadShareAvailable[i] != 0 && kApiLoadShareTable[i].answer == Field(record, 4) &&
        Get(context, kSetLoadShare) == kApiLoadShareTable[i].value)
      return 1;
  }
  return -1;
}

LONG SetIndexPaper(DriverContext* context, const void* record) {
  const DWORD choice = Field(record, 4);
  if (choice > 2) return -1;
  // Both settings below apply to index paper only, so another media type is refused with last
  // error 15. The media type must be set first.
  if (Get(context, kSetXMediaType) != kIndexPaper) {
    ApiSetContextLastError(context, 15);
    return -1;
  }
  // The choice grows by steps: 0 turns both off, 1 turns on the rotation, 2 the rotation and the
  // shift.
  Set(context, kSetExtOutputIndexRotation, choice >= 1 ? 1 : 0);
  Set(context, kSetExtOutputShiftPrint, choice == 2 ? 1 : 0);
  return 1;
}

LONG VerifyIndexPaper(DriverContext* context, const void* record) {
  const DWORD choice = Field(record, 4);
  if (choice > 2) return 1;
  const bool rotation = Get(context, kSetExtOutputIndexRotation) != 0;
  const bool shift = Get(context, kSetExtOutputShiftPrint) != 0;
  return rotation == (choice >= 1) && shift == (choice == 2) ? 1 : -1;
}

// A layout setting counts only while the model offers it.
bool LayoutAvailable(DriverContext* context, DWORD setting) { return ApiIsItemAvailable(context, setting, 0, 3) != FALSE; }

// Version 1 sets the rotation alone. Later versions choose by mode: mode 2 uses the rotation
// field, other modes leave the rotation setting alone, and from version 3 they also take the two
// layouts.
LONG SetPaperRotation(DriverContext* context, const void* record) {
  if (!ApiPassesRecordVersionGate(28, record)) return -1;
  const DWORD version = ApiEffectiveRecordVersion(28, record);
  const DWORD rotation = Field(record, 4);
  const DWORD mode = Field(record, 8);
  if (version == 1) {
    if (!ApiIsValueAllowed(context, kSetExtOutputPaperRotation, rotation)) return -1;
    Set(context, kSetExtOutputPaperRotation, rotation);
    return 1;
  }
  if (!ApiIsValueAllowed(context, kSetRotationMode, mode)) return -1;
  if (mode == 2) {
    if (!ApiIsValueAllowed(context, kSetExtOutputPaperRotation, rotation)) return -1;
    Set(context, kSetExtOutputPaperRotation, rotation);
    Set(context, kSetRotationMode, mode);
    return 1;
  }
  if (version == 2) {
    Set(context, kSetRotationMode, mode);
    return 1;
  }
  // Both layouts are checked before the mode is stored, so a refused second layout leaves no
  // half-made change. A layout the model does not offer is skipped here and in the loop below.
  for (auto [setting, offset] : {std::pair<DWORD, DWORD>{kSetNupLayout, 12}, {kSetBookLayout, 16}}) {
    if (LayoutAvailable(context, setting) && !ApiIsValueAllowed(context, setting, Field(record, offset))) return -1;
  }
  Set(context, kSetRotationMode, mode);
  for (auto [setting, offset] : {std::pair<DWORD, DWORD>{kSetNupLayout, 12}, {kSetBookLayout, 16}}) {
    if (LayoutAvailable(context, setting)) Set(context, setting, Field(record, offset));
  }
  return 1;
}

// Takes the same branches as the setter, so a field the setter ignored for this version or mode is
// not compared.
LONG VerifyPaperRotation(DriverContext* context, const void* record) {
  const DWORD version = ApiEffectiveRecordVersion(28, record);
  if (version == 1) return Equal(context, kSetExtOutputPaperRotation, record, 4) ? 1 : -1;
  if (!Equal(context, kSetRotationMode, record, 8)) return -1;
  if (Field(record, 8) == 2) return Equal(context, kSetExtOutputPaperRotation, record, 4) ? 1 : -1;
  if (version == 2) return 1;
  for (auto [setting, offset] : {std::pair<DWORD, DWORD>{kSetNupLayout, 12}, {kSetBookLayout, 16}}) {
    if (LayoutAvailable(context, setting) && !Equal(context, setting, record, offset)) return -1;
  }
  return 1;
}

}  // namespace

LONG ApiSetMarginItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  // Item 18, the image shift, does its own value checks without this test; the other items depend
  // on the margin function. Cases that end with break switch that function on after the switch,
  // while those that return do not reach it.
  if (id != 18 && !MarginFunctionUsable(context)) return -1;
  switch (id) {
    case 18: {
      const ULONG_PTR x = Dots(record, 8);
      const ULONG_PTR y = Dots(record, 12);
      if (!ApiIsValueAllowed(context, kSetShiftDir, Field(record, 4)) || !ApiIsValueAllowed(context, kSetShiftMarginX, x) ||
          !ApiIsValueAllowed(context, kSetShiftMarginY, y))
        return -1;
      Set(context, kSetShiftDir, Field(record, 4));
      Set(context, kSetShiftMarginX, x);
      Set(context, kSetShiftMarginY, y);
      break;
    }
    case 68: {
      const DWORD flag = Field(record, kFlagOffset);
      // Switching the edge corner off returns at once: the stored corner and the margin function
      // stay as they are.
      if (flag == 0) {
        Set(context, kSetFunc2SelectEdgeCorner, 0);
        return 1;
      }
      if (!ApiIsValueAllowed(context, kSetCornerPosi, Field(record, 4))) return -1;
      Set(context, kSetFuncSelectMargin, 1);
      Set(context, kSetFunc2SelectEdgeCorner, flag);
      Set(context, kSetCornerPosi, Field(record, 4));
      return 1;
    }
    case 69:
      if (!ApiIsValueAllowed(context, kSetFuncSelectMarginOverlap, Field(record, 4))) return -1;
      Set(context, kSetFuncSelectMarginOverlap, Field(record, 4));
      break;
    case 70: {
      const DWORD crops = Field(record, 4);
      if (!ApiIsValueAllowed(context, kSetFuncSelectCrops, crops)) return -1;
      // The field at +8 counts only when crops is 1. For other values it is neither checked nor
      // stored, and the verifier ignores it too.
      if (crops == 1 && !ApiIsValueAllowed(context, kSetFuncSelectCropsFirst, Field(record, 8))) return -1;
      Set(context, kSetFuncSelectCrops, crops);
      if (crops == 1) Set(context, kSetFuncSelectCropsFirst, Field(record, 8));
      break;
    }
    case 71: {
      const ULONG_PTR inside = Dots(record, 4);
      const ULONG_PTR outside = Dots(record, 8);
      if (!ApiIsValueAllowed(context, kSetCreepMarginInside, inside) || !ApiIsValueAllowed(context, kSetCreepMarginOutside, outside))
        return -1;
      Set(context, kSetCreepMarginInside, inside);
      Set(context, kSetCreepMarginOutside, outside);
      break;
    }
    default: return -1;
  }
  Set(context, kSetFuncSelectMargin, 1);
  return 1;
}

LONG ApiVerifyMarginItem(DriverContext* context, DWORD id, void* record, const BYTE* bitmap, LONG mode) {
  switch (id) {
    case 18: return ApiVerifyFunction(context, id, record, bitmap, mode);
    case 68:
      if (Field(record, kFlagOffset) == 0) return 1;
      return Get(context, kSetFunc2SelectEdgeCorner) != 0 && Equal(context, kSetCornerPosi, record, 4) ? 1 : -1;
    case 69: return Equal(context, kSetFuncSelectMarginOverlap, record, 4) ? 1 : -1;
    case 70:
      if (!Equal(context, kSetFuncSelectCrops, record, 4)) return -1;
      return Field(record, 4) != 1 || Equal(context, kSetFuncSelectCropsFirst, record, 8) ? 1 : -1;
    case 71:
      for (auto [setting, offset] : {std::pair<DWORD, DWORD>{kSetCreepMarginInside, 4}, {kSetCreepMarginOutside, 8}}) {
        // The stored dots are turned back into tenths of a millimetre and compared in the record's
        // own unit, the reverse of Dots.
        if (DWORD(CfgDotsToLength(kUnitTenthMm, LONG(Get(context, setting)), 1200)) != Field(record, offset)) return -1;
      }
      return 1;
    default: return -1;
  }
}

LONG ApiSetOtherItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  switch (id) {
    case 26: return SetUserId(context, record);
    case 28: return SetPaperRotation(context, record);
    case 34: return SetResolution(context, record);
    case 61: return SetLoadShare(context, record);
    case 62: return SetIndexPaper(context, record);
    default: return -1;
  }
}

LONG ApiVerifyOtherItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  switch (id) {
    case 28: return VerifyPaperRotation(context, record);
    case 61: return VerifyLoadShare(context, record);
    case 62: return VerifyIndexPaper(context, record);
    // Ids without a comparison, among them the user id (26) and the resolution (34), answer 1, so
    // for them the setter's own result is what counts.
    default: return 1;
  }
}
