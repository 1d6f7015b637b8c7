// Preset conditions: the condition section of a preset file against the model's rules, the model and
// tint-block checks, and adding a preset that passes them to the list.
#include "store/presets.h"

#include "core/languages.h"
#include "core/settings_store.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/store_text-private.h"
#include "store/user_lists.h"
#include "db/ini_keys.h"
#include "db/setting_ids.h"

#include "store/presets-private.h"

namespace {

using namespace sto;

// Includes the terminating zero, so a name keeps at most 259 characters. StoParseConditionTerm
// takes no buffer size and relies on its caller passing this many bytes.
constexpr DWORD kNameBytes = 260;
constexpr DWORD kTextChars = kPresetTextChars;
constexpr const char kOverlongName[] = "*";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsName(char c) { return c == 0 || IsBlank(c) || c == '|' || c == '&'; }

// The key of group `c`, alternative `d`.
void ConditionKey(WCHAR (&key)[20], int c, int d) {
  // Each number is written as a single character, so both must stay within 0 to 9, as the loops in
  // StoEvalPresetConditions do.
  sto::FormatWhole(key, 20, u"ConditionOption%c_%c", WCHAR(u'0' + c), WCHAR(u'0' + d));
}

// Condition values name ASCII value names; any other character cannot match one.
void NarrowAscii(const WCHAR* from, char* to, DWORD size) {
  DWORD n = 0;
  for (; from != nullptr && from[n] != 0 && n + 1 < size; ++n) to[n] = from[n] < 0x80 ? char(from[n]) : '?';
  to[n] = 0;
}

// Travels through the untyped `arg` of StoEvalConditionValue to IsConditionValueDisabled, which
// keeps the term evaluation free of the model.
struct ConditionTarget {
  const DescriptionItemNode* node;
  DriverContext* context;
};

BOOL IsConditionValueDisabled(DWORD valueId, void* arg) {
  auto* target = static_cast<ConditionTarget*>(arg);
  return MdlIsValueDisabled(target->node, valueId, target->context) != 0;
}

// The settings section a preset's own values are in: the printer section of a per-printer copy,
// the language section of a shipped preset; null for any other file.
const WCHAR* PresetSettingsSection(const WCHAR* path, DriverContext* context) {
  DWORD length = 0;
  const WCHAR* ext = StoFindExtension(path, &length);
  if (ext == nullptr) return nullptr;
  if (sto::EqualNoCase(ext, u"qsr")) return StoGetSettingsSectionCached(context);
  if (sto::EqualNoCase(ext, u"qsd")) return CfgCopyLanguageCode(context);
  return nullptr;
}

}  // namespace

// --- Conditions ----------------------------------------------------------------------------------

DWORD StoParseConditionTerm(const char* text, char* name, BOOL* negate, BOOL* andNext) {
  if (name != nullptr) name[0] = 0;
  if (negate != nullptr) *negate = FALSE;
  if (andNext != nullptr) *andNext = FALSE;
  if (text == nullptr || name == nullptr) return 0;
  DWORD at = 0;
  while (IsBlank(text[at])) ++at;
  // Only one '!' is taken and no blank may follow it: "!!A" negates the name "!A", while "! A"
  // gives an empty name, which ends the value.
  if (text[at] == '!') {
    if (negate != nullptr) *negate = TRUE;
    ++at;
  }
  DWORD n = 0;
  bool overlong = false;
  // Runs on to the end of the name even when the buffer is full, so the returned count leads to
  // the next term and not into the rest of this name.
  for (; !EndsName(text[at]); ++at) {
    if (n + 1 < kNameBytes) {
      name[n++] = text[at];
    } else {
      overlong = true;
    }
  }
  name[n] = 0;
  // A cut name could name another value: the term must not hold instead.
  if (overlong) {
    // The size of the constant counts its zero, so the name stays terminated.
    for (DWORD k = 0; k < sizeof kOverlongName; ++k) name[k] = kOverlongName[k];
  }
  while (IsBlank(text[at])) ++at;
  if (text[at] == '|' || text[at] == '&') {
    if (andNext != nullptr) *andNext = text[at] == '&';
    ++at;
  }
  return at;
}

DWORD StoEvalConditionValue(const char* value, BOOL (*isDisabled)(DWORD valueId, void* arg), void* arg) {
  if (value == nullptr || isDisabled == nullptr) return 0;
  char name[kNameBytes];
  DWORD result = 0;
  BOOL andBefore = FALSE;
  bool first = true;
  while (*value != 0) {
    BOOL negate = FALSE, andNext = FALSE;
    const DWORD used = StoParseConditionTerm(value, name, &negate, &andNext);
    // The result so far stands: "A|" answers what A answered.
    if (name[0] == 0 || used == 0) break;
    value += used;
    // Terms are taken strictly from left to right, without precedence. When A holds, "A|B&C" skips
    // B but still takes C's answer, like (A|B)&C. When A does not hold, "A&B|C" ends at 0 and C is
    // never looked at.
    if (first || !result || andBefore) {
      const ValueNameRecord* record = CfgFindValueNameByName(name);
      DWORD holds = 0;
      if (record != nullptr) {
        const bool disabled = isDisabled(record->valueId, arg) != 0;
        // A plain name holds when its value is disabled, a name with '!' when it is not.
        holds = disabled != (negate != 0) ? 1 : 0;
      }
      result = holds;
    }
    first = false;
    if (!result && andNext) return 0;
    andBefore = andNext;
  }
  return result;
}

DWORD StoEvalPresetConditions(const WCHAR* path, DriverContext* context) {
  const NameEntry* entry = CfgFindControlNameByName("WXD_ConditionOption");
  if (entry == nullptr) return 1;
  ConditionTarget target{MdlFindDescriptionItem(context, entry->nameNumber), context};
  if (target.node == nullptr) return 1;
  DWORD result = 1;
  // Groups are joined by "and": the first group that fails ends the loop.
  for (int c = 0; c < 10 && result; ++c) {
    for (int d = 0; d < 10; ++d) {
      WCHAR key[20];
      WCHAR wide[kTextChars];
      ConditionKey(key, c, d);
      StoReadIniString(kIniSectionCondition, key, u"", wide, kTextChars, path);
      // A missing and an empty key read alike, and a gap hides what follows: without
      // ConditionOption0_1, ConditionOption0_2 is never read. The break keeps `result`, which is
      // still 1 if the group had no key and 0 if its alternatives failed.
      if (wide[0] == 0) break;
      char value[kTextChars];
      NarrowAscii(wide, value, kTextChars);
      result = StoEvalConditionValue(value, IsConditionValueDisabled, &target);
      if (result) break;
    }
  }
  return result;
}

DWORD StoIsPresetEnabledForModel(const WCHAR* path, DriverContext* context) {
  const WCHAR* model = StoGetModelName(context);
  if (model == nullptr || model[0] == 0) return 1;
  return StoReadIniInt(kIniSectionDisable, model, 0, path) == 0 ? 1 : 0;
}

DWORD StoIsPresetAllowedByTintBlock(const WCHAR* path, DriverContext* context) {
  if (CfgGetSettingValue(context, kSetFunc2SelectTintBlockUI) == 0) return 1;
  // Tested after the setting, so with the tint-block UI off even a null path is allowed.
  if (path == nullptr || path[0] == 0) return 0;
  const WCHAR* section = PresetSettingsSection(path, context);
  const WCHAR* key = CfgGetSettingName(context, kSetFuncSelectWaterMark);
  if (section == nullptr || key == nullptr) return 0;
  // A missing key reads as 0 and so allows the preset.
  return StoReadIniInt(section, key, 0, path) == 0 ? 1 : 0;
}

DWORD StoAddPresetToList(DriverContext* context, const WCHAR* path, const WCHAR* name, const WCHAR* comment,
                         DWORD flags) {
  if (context == nullptr) return 0;
  // StoInstallDefaultPresets runs these tests itself and passes 0 as `flags`, so they are not
  // repeated here.
  if ((flags & kPresetTested) != 0 && !PassesPresetTests(path, context)) return 1;
  const WCHAR* shown = name != nullptr && name[0] != 0 ? name : u"NoName";
  CfgAppendPresetListEntry(context, path, shown, comment != nullptr ? comment : u"");
  return 1;
}

