// Value states, single-value validation, public-field predicates, the repair table and the passes.
#include "core/devmode_validate.h"

#include <array>

#include "build_variant.h"
#include "core/installed_entries.h"
#include "core/languages.h"
#include "core/merge_flags.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "model/model_services.h"

namespace {

// The node, range, rule and default lookups below go through this one pointer, so CfgSetModelQuery
// switches them all at once. It is never null, because that function replaces null with
// kDescriptionQuery; the code here therefore dereferences it without a test.
const ModelQuery* g_query = &kDescriptionQuery;

// Drops the marker bits so that 0x1001 compares equal to kNodePickOne. A word made only of marker
// bits becomes 0, which matches no type, and StateOfType then leaves the value allowed.
DWORD BaseType(DWORD typeWord) { return typeWord & ~DWORD(kNodeIdentityBit | kNodeTypeUnknown); }
// Compares whole words, not bits: 0x101 and 0x201 also contain the kNodePickOne bit.
bool IsPickType(DWORD type) {
  return type == kNodePickOne || type == kNodePickMany || type == kNodePickPage || type == kNodePickSlot;
}

bool IsOn(DriverContext* context, DWORD settingId) { return CfgGetSettingValue(context, settingId) != 0; }

// The controlling setting has a node that its rule neither disables nor restricts as a whole.
bool ControlUsable(DriverContext* context, DWORD settingId) {
  const ModelQuery& q = *g_query;
  // A control without a node counts as unusable, so the rules that hang on it are not applied.
  return q.typeWord(context, settingId) != 0 && !q.isValueDisabled(context, settingId, 0) &&
         !q.isValueRestricted(context, settingId, 0);
}

bool IsPortrait(DriverContext* context) { return CfgGetSettingValue(context, kSetOrientation) == 1; }

// Brings N-up kind (91) and, where needed, layout (92) in line with a checked layout. The kind
// comes from the stored layout code, the rule is asked about its option code.
void ApplyNupRule(DriverContext* context, DWORD layout, DWORD code) {
  // With the N-up function off or unusable, settings 91 and 92 stay as they are, even if they
  // disagree.
  if (!ControlUsable(context, kSetFuncSelectNup) || !IsOn(context, kSetFuncSelectNup)) return;
  const DWORD stored = DWORD(CfgGetSettingValue(context, kSetNUPPOSTKind));
  // 0 for an unknown layout code; no branch below then changes the stored kind.
  const DWORD kind = CfgGetNupKindOfNupType(layout);
  const bool portrait = IsPortrait(context);
  auto disabled = [&] { return g_query->isValueDisabled(context, kSetNUPType, code) != 0; };
  // Makes the kind follow the layout. For kind 1 the layout is also set to its basic form: stored
  // kind 2 with layout 2 in portrait ends as kind 1 and layout 1, not 2.
  auto fixKind = [&] {
    if (kind == 0) return;
    CfgSetSettingValue(context, kSetNUPPOSTKind, kind);
    if (kind == 1) CfgSetSettingValue(context, kSetNUPType, portrait ? 1 : 3);
  };
  // The stored kind selects the branch. A kind without a case, such as 0, changes nothing.
  switch (stored) {
    case 1:
      if (kind == stored) {
        if (disabled()) CfgSetSettingValue(context, kSetNUPType, portrait ? 1 : 3);
      } else if (kind != 0) {
        // Only the kind moves here and the layout is kept: stored kind 1 with layout 33 becomes
        // kind 2.
        CfgSetSettingValue(context, kSetNUPPOSTKind, kind);
      }
      break;
    // These kinds have no substitute layout, so a disabled layout of a matching kind stays.
    case 2: case 3: case 4: case 9:
      if (kind != stored) fixKind();
      break;
    // The substitutes 161 and 163 belong to kind 10 in CfgGetNupKindOfNupType, as 129 and 130
    // belong to kind 11 below, so a replaced layout still agrees with its kind.
    case 10:
      if (kind != stored) fixKind();
      else if (disabled()) CfgSetSettingValue(context, kSetNUPType, portrait ? 161 : 163);
      break;
    case 11:
      if (kind != stored) fixKind();
      else if (disabled()) CfgSetSettingValue(context, kSetNUPType, portrait ? 129 : 130);
      break;
    default:
      break;
  }
}

// Settings whose values a rule disables only while their function switch is on.
struct SwitchedSetting {
  DWORD settingId;
  DWORD switchId;
};
constexpr SwitchedSetting kSwitched[] = {{94, 58}, {120, 62}, {121, 63}, {511, 78}, {522, 516}};

// Turns the stored value into the description's option code, then judges the code: first whether
// it is listed, then, with rules, whether it is disabled or restricted. Without rules a disabled
// code is simply refused and restriction is not asked about.
DWORD ListedState(ContextSettingItem* item, DWORD id, ULONG_PTR value, DriverContext* context, bool hasNode,
                  bool withRules, DWORD* code) {
  DWORD mapped = 0;
  if (item->links != nullptr && item->links->valueMap != nullptr) {
    mapped = DWORD(CfgMapRawToOptionValue(context, item, value));
    // A mapping that returns the value unchanged can be a real entry or a miss, so the raw list
    // decides between them.
    if (mapped == DWORD(value) && !CfgIsRawValueListed(context, item, value)) return kValueRefused;
  } else {
    // Without a map only the low 32 bits of the value count.
    value = DWORD(value);
  }
  *code = mapped != 0 ? mapped : DWORD(value);
  const ModelQuery& q = *g_query;
  // With no node or no list to ask, a nonzero mapping is the only evidence for the value, so an
  // unmapped one is refused.
  if (!hasNode || !q.hasValueList(context, id)) return mapped != 0 ? kValueAllowed : kValueRefused;
  if (!q.isInValueList(context, id, *code)) return kValueRefused;
  if (!withRules) return q.isValueDisabled(context, id, *code) ? kValueRefused : kValueAllowed;
  // A disabled layout is not reported as such. ApplyNupRule has already put 91 and 92 in order,
  // and "allowed" keeps the caller from overwriting that with the model default.
  if (id == kSetNUPType) {
    ApplyNupRule(context, DWORD(value), *code);
    return kValueAllowed;
  }
  // A setting in the table never reaches the general tests below. Setting 120 with switch 62 off
  // is allowed even when the rule disables its code, and a restriction is never reported for it.
  for (const SwitchedSetting& s : kSwitched) {
    if (s.settingId != id) continue;
    if (ControlUsable(context, s.switchId) && IsOn(context, s.switchId) && q.isValueDisabled(context, id, *code))
      return kValueDisabled;
    return kValueAllowed;
  }
  // These codes skip the disabling and restricting rules, but they have already passed the list
  // test above.
  if ((id == 133 || (id >= 961 && id <= 963)) && *code >= 200 && *code <= 215) return kValueAllowed;
  // Asked before restriction because the validators accept a restricted value and act on a
  // disabled one; a code that is both must come out as disabled.
  if (q.isValueDisabled(context, id, *code)) return kValueDisabled;
  if (q.isValueRestricted(context, id, *code)) return kValueRestricted;
  return kValueAllowed;
}

// The state of `value` for a setting whose node has the base type `type` (0 without a node).
DWORD StateOfType(ContextSettingItem* item, DWORD id, ULONG_PTR value, DriverContext* context, bool hasNode,
                  DWORD type, bool withRules) {
  // Stays allowed when nothing can judge the value: a type other than pick, Boolean or Numeric, or
  // a setting with neither node nor value map.
  DWORD state = kValueAllowed;
  DWORD code = 0;
  if (IsPickType(type) || (!hasNode && item->links != nullptr && item->links->valueMap != nullptr)) {
    state = ListedState(item, id, value, context, hasNode, withRules, &code);
  } else if (type == kNodeBoolean) {
    state = value <= 1 ? kValueAllowed : kValueRefused;
  } else if (type == kNodeNumeric) {
    LONG minimum = 0, maximum = 0;
    // The range test is signed: a stored 0xFFFFFFFF is judged as -1. A Numeric node that yields no
    // range refuses every value.
    const LONG v = LONG(value);
    state = g_query->numericRange(context, id, &minimum, &maximum) && v >= minimum && v <= maximum
                ? kValueAllowed
                : kValueRefused;
  }
  // The API's quality set and "no preset" pass in the shared build whatever the checks found; the
  // printer interface judges them like any other value.
  if (!kCfgInterfaceBuild && withRules && ((id == 179 && value == 160) || (id == 134 && value == 255)))
    state = kValueAllowed;
  return state;
}

DWORD StateOf(ContextSettingItem* item, DWORD id, ULONG_PTR value, DriverContext* context, bool hasNode,
              bool withRules) {
  const DWORD type = hasNode ? BaseType(g_query->typeWord(context, id)) : 0;
  return StateOfType(item, id, value, context, hasNode, type, withRules);
}

// Preset numbers arrive as the description's string ids 119-134 (presets 0-15) or 118 (none).
DWORD CountedPreset(ULONG_PTR value) {
  // 122 becomes preset 3. Values outside 118-134 pass through unchanged.
  if (value >= 119 && value <= 134) return DWORD(value - 119);
  if (value == 118) return 255;
  return DWORD(value);
}
// The low byte 255 means none, so 255 and 0xFFFF both pass, while 128-254 do not.
bool IsPresetNumber(DWORD n) { return n <= 127 || (n & 0xFF) == 255; }

// Common steps 1-2 of the validators: the item, or the result that ends the check.
// A node declared only as TypeUnknown cannot judge anything either.
// The same for an item already found; *word: the node's type word when the item is judgeable.
DWORD JudgeableWord(const ContextSettingItem* item, DWORD id, DriverContext* context, DWORD* word) {
  // Tested before the node because the repair pass tells the two results apart: only a setting
  // without a name goes to the repair table. *word is not written in this case, so callers set it
  // beforehand.
  if (item == nullptr || item->nameNumber == 0) return kValidateNoName;
  *word = g_query->typeWord(context, id);
  // Only the bare unknown marker stops here; together with the identity bit (0x3000) the word
  // counts as judgeable.
  if (*word == 0 || *word == kNodeTypeUnknown) return kValidateNoNode;
  return kValidateOk;
}
DWORD FindJudgeable(DWORD id, DriverContext* context, ContextSettingItem** item) {
  *item = CfgFindSettingItem(context, id);
  DWORD word = 0;
  return JudgeableWord(*item, id, context, &word);
}

// Without a work area no flag is set, so a refused value gets the model default.
DWORD MergeFlags(DriverContext* context) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr ? work->mergeFlags : 0;
}

// Works on the rule-free state, so it never touches the N-up settings. After a repair it returns
// kValidateOk, which then says that the setting was dealt with, not that `value` was good.
DWORD CheckSimple(DWORD id, ULONG_PTR value, DriverContext* context, bool repair) {
  ContextSettingItem* item = nullptr;
  const DWORD found = FindJudgeable(id, context, &item);
  if (found != kValidateOk) return found;
  if (CfgIsValueAllowed(item, id, value, context) == kValueAllowed) return kValidateOk;
  const bool hasMap = item->links != nullptr && item->links->valueMap != nullptr;
  // Bits 0 and 1 are set only in the pick types (1, 2, 0x101, 0x201), not in Boolean (4) or
  // Numeric (8). For a mapped pick setting the raw list has the last word: a listed value passes
  // even if disabled, and an unlisted one is refused without repair, whatever `repair` says.
  if (hasMap && (g_query->typeWord(context, id) & 3) != 0)
    return CfgIsRawValueListed(context, item, value) ? kValidateOk : kValidateRefused;
  if (!repair) return kValidateRefused;
  // A number that is a valid preset is kept although the description refused it; anything else
  // becomes option 0.
  if (id == 37) {
    if (!IsPresetNumber(CountedPreset(value))) CfgWriteOptionValue(context, item, 0);
  } else {
    CfgResetSettingToModelDefault(context, item);
  }
  return kValidateOk;
}

// Description first; the built-in rule when the description cannot judge the value.
template <typename Rule>
BOOL JudgePublic(DWORD id, LONG value, DriverContext* context, Rule rule) {
  // The cast through DWORD avoids sign extension in 64-bit builds: -1 is passed as 0xFFFFFFFF.
  const DWORD r = CfgCheckSettingValueSimple(id, ULONG_PTR(DWORD(value)), context);
  if (r == kValidateOk) return TRUE;
  // The built-in rule applies only when the description has no name or node for the setting. A
  // refusal by the description is final: duplex 2 can be invalid although the built-in range is
  // 1-3.
  if (r == kValidateNoName || r == kValidateNoNode) return rule(value) ? TRUE : FALSE;
  return FALSE;
}
bool InRange(LONG v, LONG lo, LONG hi) { return v >= lo && v <= hi; }

}  // namespace

const ModelQuery* CfgGetModelQuery() { return g_query; }
const ModelQuery* CfgSetModelQuery(const ModelQuery* query) {
  const ModelQuery* previous = g_query;
  g_query = query != nullptr ? query : &kDescriptionQuery;
  return previous;
}

// ApplyNupRule and the layout predicates all rest on this table. A new kind also needs a case in
// ApplyNupRule, whose default branch does nothing.
DWORD CfgGetNupKindOfNupType(DWORD code) {
  switch (code) {
    case 1: case 2: case 3: return 1;
    case 33: case 34: case 37: case 38: return 2;
    case 65: case 66: case 69: case 70: return 3;
    case 97: case 98: case 101: case 102: return 4;
    case 129: case 130: return 11;
    case 161: case 162: case 163: case 164: return 10;
    case 32769: case 32770: case 32771: return 9;
    default: return 0;
  }
}
BOOL CfgIsTwoUpLayout(DWORD code) { return CfgGetNupKindOfNupType(code) == 1; }
BOOL CfgIsPosterLayout(DWORD code) { return CfgGetNupKindOfNupType(code) == 9; }
BOOL CfgIsBookletNupLayout(DWORD code) {
  const DWORD kind = CfgGetNupKindOfNupType(code);
  return kind == 10 || kind == 11;
}

DWORD CfgGetValueStateForNode(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context,
                              BOOL hasNode) {
  if (item == nullptr || context == nullptr) return kValueRefused;
  return StateOf(item, settingId, value, context, hasNode != 0, true);
}

DWORD CfgGetValueState(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return CfgGetValueStateForNode(item, settingId, value, context, g_query->typeWord(context, settingId) != 0);
}

DWORD CfgIsValueAllowed(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context) {
  if (item == nullptr || context == nullptr) return kValueRefused;
  // Runs without rules, so unlike CfgGetValueState it writes nothing and does not apply the
  // exemption for settings 179 and 134.
  return StateOf(item, settingId, value, context, g_query->typeWord(context, settingId) != 0, false) ==
                 kValueAllowed
             ? 1
             : 0;
}

void CfgResetSettingToModelDefault(DriverContext* context, ContextSettingItem* item) {
  if (context == nullptr || item == nullptr) return;
  // The model default is an option code and goes through CfgWriteOptionValue, whereas
  // CfgRunRepairRoutine writes its defaults with CfgWriteSettingValue.
  CfgWriteOptionValue(context, item, ULONG_PTR(DWORD(g_query->defaultValue(context, DWORD(item->id)))));
}

void CfgClampScaleOrReset(DriverContext* context, ContextSettingItem* item, DWORD settingId, ULONG_PTR value) {
  LONG minimum = 0, maximum = 0;
  if ((settingId == kSetScaleH || settingId == kSetScaleV) &&
      BaseType(g_query->typeWord(context, settingId)) == kNodeNumeric &&
      g_query->numericRange(context, settingId, &minimum, &maximum)) {
    // With a range of 25 to 400, a value of 500 is stored as 400 and 10 as 25; a value inside the
    // range writes nothing. A scale without a Numeric range falls through to the model default.
    const LONG v = LONG(value);
    if (v < minimum) CfgWriteOptionValue(context, item, ULONG_PTR(DWORD(minimum)));
    else if (v > maximum) CfgWriteOptionValue(context, item, ULONG_PTR(DWORD(maximum)));
    return;
  }
  CfgResetSettingToModelDefault(context, item);
}

namespace {

// CfgValidateSettingValue for the setting's item, found by the caller: the node's type is looked
// up once for both the check and the state.
DWORD ValidateItemValue(ContextSettingItem* item, DWORD settingId, ULONG_PTR value, DriverContext* context) {
  DWORD word = 0;
  const DWORD found = JudgeableWord(item, settingId, context, &word);
  if (found != kValidateOk) return found;
  const DWORD state = StateOfType(item, settingId, value, context, true, BaseType(word), true);
  // Only refused and disabled values go on to the repair below. Once past this point the result is
  // kValidateOk whatever was written, so a caller that needs the verdict must use
  // CfgCheckSettingValue.
  if (state == kValueAllowed || state == kValueRestricted) return kValidateOk;
  // Handled before the merge flags are read, so they have no effect on setting 37. A value of 122
  // counts as preset 3 and is kept; 200 is replaced by option 0.
  if (settingId == 37) {
    if (!IsPresetNumber(CountedPreset(value))) CfgWriteOptionValue(context, item, 0);
    return kValidateOk;
  }
  const DWORD flags = MergeFlags(context);
  // The flag spares only disabled values; a refused one is still replaced.
  if (state == kValueDisabled && (flags & kMergeKeepDisabled) != 0) return kValidateOk;
  if ((flags & kMergeRefreshDerived) != 0) CfgClampScaleOrReset(context, item, settingId, value);
  else CfgResetSettingToModelDefault(context, item);
  return kValidateOk;
}

}  // namespace

DWORD CfgValidateSettingValue(DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return ValidateItemValue(CfgFindSettingItem(context, settingId), settingId, value, context);
}

DWORD CfgCheckSettingValue(DWORD settingId, ULONG_PTR value, DriverContext* context) {
  ContextSettingItem* item = nullptr;
  const DWORD found = FindJudgeable(settingId, context, &item);
  if (found != kValidateOk) return found;
  // The state is taken with rules, so for the N-up layout even this judging form can store
  // settings 91 and 92.
  const DWORD state = CfgGetValueStateForNode(item, settingId, value, context, TRUE);
  return state == kValueAllowed || state == kValueRestricted ? kValidateOk : kValidateRefused;
}

DWORD CfgValidateSettingValueSimple(DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return CheckSimple(settingId, value, context, true);
}
DWORD CfgCheckSettingValueSimple(DWORD settingId, ULONG_PTR value, DriverContext* context) {
  return CheckSimple(settingId, value, context, false);
}

BOOL CfgIsPaperSizeAllowed(DWORD code, DriverContext* context) {
  return CfgCheckSettingValueSimple(kSetPaperSize, code, context) == kValidateOk;
}

BOOL CfgIsBuiltInPaperSize(LONG value) { return InRange(value, 1, 118) || CfgIsValueInSettingList(kSetPaperSize, value); }

BOOL CfgIsDefaultSourceValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetDefaultSource, value, context, [](LONG v) { return InRange(v, 1, 15) || CfgIsValueInSettingList(kSetDefaultSource, v); });
}
BOOL CfgIsOrientationValid(LONG value, DriverContext* context) {
  // Uses the repairing form, unlike the other predicates: a refused orientation may be replaced in
  // the context and still give TRUE. The result is about the setting afterwards, not about
  // `value`.
  const DWORD r = CfgValidateSettingValueSimple(kSetOrientation, ULONG_PTR(DWORD(value)), context);
  if (r == kValidateOk) return TRUE;
  return (r == kValidateNoName || r == kValidateNoNode) && InRange(value, 1, 2);
}
// Has no built-in fallback: when the description has no name or node for the paper size, the
// answer is FALSE. CfgIsBuiltInPaperSize has to be asked separately.
BOOL CfgIsPaperSizeValid(LONG value, DriverContext* context) { return CfgIsPaperSizeAllowed(DWORD(value), context); }
BOOL CfgIsPrintQualityValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetPrintQuality, value, context, [](LONG v) { return CfgIsValueInSettingList(kSetPrintQuality, v) != 0; });
}
BOOL CfgIsDuplexValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetDuplex, value, context, [](LONG v) { return InRange(v, 1, 3); });
}
BOOL CfgIsColorValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetColor, value, context, [](LONG v) { return InRange(v, 1, 2); });
}
BOOL CfgIsTTOptionValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetTTOption, value, context, [](LONG v) { return InRange(v, 1, 4); });
}
BOOL CfgIsICMMethodValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetICMMethod, value, context, [](LONG v) { return InRange(v, 1, 4) || CfgIsValueInSettingList(kSetICMMethod, v); });
}
BOOL CfgIsICMIntentValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetICMIntent, value, context, [](LONG v) { return InRange(v, 1, 2) || CfgIsValueInSettingList(kSetICMIntent, v); });
}
BOOL CfgIsMediaTypeValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetMediaType, value, context, [](LONG v) { return InRange(v, 1, 3) || CfgIsValueInSettingList(kSetMediaType, v); });
}
BOOL CfgIsDitherTypeValid(LONG value, DriverContext* context) {
  return JudgePublic(kSetDitherType, value, context,
                     [](LONG v) { return InRange(v, 1, 4) || v == 10 || CfgIsValueInSettingList(kSetDitherType, v); });
}
BOOL CfgIsFormNameValid(LONG /*value*/, DriverContext* /*context*/) { return TRUE; }

// --- Repair routines -----------------------------------------------------------------------------

namespace {

ULONG_PTR IdentitySlotNumber(DriverContext* context, DWORD slot) {
  // The context's own identity comes first and the library's stands in for it. `slot` is not
  // range-checked, so it must be a valid slot index.
  const DriverIdentity* identity = context != nullptr && context->identity != nullptr
                                       ? context->identity
                                       : CfgLibraryIdentity();
  return identity->slots[slot].number;
}

// Whether the routine keeps `value` in merge mode (defaults mode always writes).
bool KeepsInMerge(const SettingRepairRow& row, LONG value, DriverContext* context) {
  switch (row.rule) {
    case kRepairReset: return false;
    case kRepairListed:
    case kRepairListedIdentity:
    case kRepairOutputResolution: return CfgIsValueInSettingList(row.settingId, value) != 0;
    case kRepairRange: return InRange(value, row.minimum, row.maximum);
    case kRepairBindingMargin: {
      const LONG dpi = LONG(CfgGetSettingValue(context, kSetDstResolutionW));
      // The limit is 500 tenths of a millimetre in dots of the current resolution, about 1,181 at
      // 600 dpi. The unsigned comparison also rejects negative margins, since -1 becomes
      // 4,294,967,295.
      return DWORD(value) <= DWORD(CfgLengthToDots(kUnitTenthMm, 500, dpi));
    }
    case kRepairTray: return InRange(value, 1, 15) || CfgIsValueInSettingList(kSetDefaultSource, value);
    case kRepairModelId: return ULONG_PTR(DWORD(value)) == IdentitySlotNumber(context, kIdModelId);
    case kRepairPreset: return IsPresetNumber(DWORD(value));
    case kRepairOutputPaper: return CfgIsBuiltInPaperSize(value) || value == 1024;
    // Merging never changes this setting; its fallback is written only in defaults mode.
    case kRepairOutputTray: return true;
    case kRepairLanguage:
    case kRepairDisplayLanguage: return CfgIsKnownLanguage(DWORD(value)) != 0;
    default: return true;
  }
}

ULONG_PTR RepairValue(const SettingRepairRow& row, DriverContext* context, DWORD mode) {
  // `fallback` has two meanings: an identity slot index for the rules named here and in the
  // resolution case, and the value itself in the default case.
  switch (row.rule) {
    case kRepairListedIdentity:
    case kRepairModelId:
    case kRepairLanguage: return IdentitySlotNumber(context, DWORD(row.fallback));
    case kRepairOutputResolution: {
      // The output resolution follows the print quality as long as that is valid; otherwise it
      // comes from the identity slot.
      const LONG quality = LONG(CfgGetSettingValue(context, kSetPrintQuality));
      if (CfgIsPrintQualityValid(quality, context)) return ULONG_PTR(DWORD(quality));
      return IdentitySlotNumber(context, DWORD(row.fallback));
    }
    case kRepairDisplayLanguage:
      // In defaults mode the display language follows the current language setting; in a merge it
      // comes from the identity.
      return mode == kRepairDefaults ? CfgGetOptionValue(context, kSetLanguageID)
                                     : IdentitySlotNumber(context, kIdDefDspLanguageID);
    default: return ULONG_PTR(DWORD(row.fallback));
  }
}

}  // namespace

DWORD CfgRunRepairRoutine(const SettingRepairRow* row, DriverContext* context, DWORD mode) {
  // A null row is expected: the pass visits ids up to 634, but the table ends at 615.
  if (row == nullptr || context == nullptr || row->rule == kRepairNone || row->rule == kRepairKeep) return 1;
  ContextSettingItem* item = nullptr;
  const LONG value = LONG(CfgGetSettingValue(context, row->settingId, &item));
  if (item == nullptr) return 1;
  // Only merge mode looks at the current value; defaults mode overwrites it even when it is valid.
  if (mode == kRepairMerge && KeepsInMerge(*row, value, context)) return 1;
  CfgWriteSettingValue(context, item, RepairValue(*row, context, mode));
  return 0;
}

DWORD CfgRepairDevmodeSettings(const DEVMODEW* /*devmode*/, DriverContext* context, DWORD mode) {
  if (context == nullptr) return 0;
  DWORD id = kRepairFirstId;
  // Each value is read at its own turn, so it reflects repairs made for lower ids. The reverse
  // does not hold: judging 92 may rewrite 91, which has already been visited and is not judged
  // again.
  for (DWORD n = 0; n < kRepairPassCount; ++n, ++id) {
    ContextSettingItem* item = nullptr;
    const ULONG_PTR value = CfgGetSettingValue(context, id, &item);
    // The table is only for settings without a name. One that has a name but no node is left as it
    // is.
    if (ValidateItemValue(item, id, value, context) != kValidateNoName) continue;
    CfgRunRepairRoutine(CfgGetSettingRepairRow(id), context, mode);
  }
  // The loop ends with `id` one past the last visited setting: 635 - 1 = 634.
  return id - 1;
}

BOOL CfgIsSortTypeAvailable(DriverContext* context) { return CfgHasSortTypeValues(context) != 0 ? TRUE : FALSE; }
