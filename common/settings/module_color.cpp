// The colour-matching profile module (slot 3): adds, saves, selects and deletes the user's stored
// profiles, repairs choices that point at deleted ones, names them wherever a selector shows them
// and computes the condition items that enable the profile buttons. The profile dialog edits two
// work settings (name and file path) through which every profile passes.
#include <windows.h>

#include <cstdio>

#include "build_variant.h"
#include "settings/color_profiles.h"
#include "core/interface_calls.h"
#include "core/derived_paper.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "settings/module_handlers.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "db/ini_keys.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

// The two controls on this page lead to the work settings for a profile's name and path. They are
// looked up by number through ProfileControl, so loading and saving depend on these ids matching
// the page's control records.
constexpr DWORD kPageAddProfile = 4011;
constexpr DWORD kControlProfileName = 2823;
constexpr DWORD kControlProfilePath = 2825;
constexpr DWORD kPageQuality = 4010;
constexpr DWORD kControlProfileSelector = 2256;
constexpr WORD kControlDensitySample = 3039;
constexpr WORD kDensityScrollBars[] = {3032, 3035, 3038};

// Colour matching of the whole page, then of text, lines and images.
constexpr DWORD kMatchingSettings[4] = {133, 961, 962, 963};

// A matching setting holds 200 + n when it designates stored profile n, so 203 means profile 3.
// Values below 200 are no stored profile and give index -1.
constexpr LONG kFirstProfileValue = 200;
// String 565 + n stands for profile n. The range 565 to 580 gives sixteen strings, and
// kProfileSlots derives the cap on the count from these two numbers.
constexpr DWORD kFirstProfileString = 565;
constexpr DWORD kLastProfileString = 580;
constexpr DWORD kProfileTextChars = 261;  // read up to 260 characters
constexpr DWORD kPathCheckChars = 521;

// The count, maximum and default keys are read from the language-code section, while the name and
// path keys sit in a section of their own per profile.
constexpr const WCHAR* kKeyCount = kIniKeyColorProfileCount;
constexpr const WCHAR* kKeyMax = u"CmmMax";
constexpr const WCHAR* kKeyDefault = u"CmmDefault";
constexpr const WCHAR* kKeyName = u"xdmColorMatchingMode";
constexpr const WCHAR* kKeyPath = u"wdmColorProfilePath";

const WCHAR* Section(DriverContext* context) { return CfgCopyLanguageCode(context); }
const WCHAR* IniPath(DriverContext* context) { return StoGetSettingsIniPath(context); }

// Returns the number as it stands in the INI, without a range check. Walks over profiles need
// ReadProfileCounter instead.
LONG ReadCounter(DriverContext* context, const WCHAR* key, LONG fallback) {
  return LONG(StoReadIniInt(Section(context), key, fallback, IniPath(context)));
}

// The profiles have one display string each: a count or largest count from the INI walks at most
// that many (a value there could otherwise run a walk over billions of sections).
constexpr LONG kProfileSlots = LONG(kLastProfileString - kFirstProfileString + 1);
// Clamps to 0..16: an INI value of 5000 gives 16 and -3 gives 0.
LONG ReadProfileCounter(DriverContext* context, const WCHAR* key, LONG fallback) {
  const LONG value = ReadCounter(context, key, fallback);
  return value < 0 ? 0 : value > kProfileSlots ? kProfileSlots : value;
}

// Sixteen characters are enough for any 32-bit number, since "-2147483648" takes eleven and a
// terminator. The digits and sign are ASCII, so widening them one by one is a correct conversion.
void FormatDecimal(WCHAR (&text)[16], LONG value) {
  char narrow[16];
  std::snprintf(narrow, sizeof narrow, "%ld", long(value));
  DWORD i = 0;
  for (; narrow[i] != 0 && i + 1 < 16; ++i) text[i] = WCHAR(narrow[i]);
  text[i] = 0;
}

const ControlRecord* ProfileControl(DriverContext* context, DWORD controlId) {
  const PageRecord* page = CfgFindPageById(context, kPageAddProfile);
  return page != nullptr ? CfgFindControlById(context, page, controlId) : nullptr;
}

// The work setting of a profile control: its linked setting, else the setting of its name number.
ContextSettingItem* ControlSetting(DriverContext* context, const ControlRecord* control) {
  // A control whose linked setting has no item in this context is not given up: it falls through
  // to the lookup by name number. Null comes back when that fails too, and callers skip the field.
  if (control == nullptr) return nullptr;
  if (control->setting != nullptr) {
    if (ContextSettingItem* item = CfgFindSettingItem(context, DWORD(control->setting->id))) return item;
  }
  return CfgFindSettingItemByElement(context, control->nameNumber);
}

// Ties a dialog control to the INI key of the same content. Loading and saving walk the one table
// below, so a field added there takes part in both.
struct ProfileField {
  DWORD controlId;
  const WCHAR* key;
};
constexpr ProfileField kFields[] = {{kControlProfileName, kKeyName}, {kControlProfilePath, kKeyPath}};

// The settings library has no selection to move; the interface's build moves its profile selector.
void SendHook([[maybe_unused]] DriverContext* context, [[maybe_unused]] LONG index) {
  // In the other builds the call is a discarded statement: it needs a declaration of
  // DlgSelectColorProfileEntry but no definition to link against.
  if constexpr (kCfgInterfaceBuild) DlgSelectColorProfileEntry(context, index);
}

// Value of a matching setting as a signed byte-free number (the settings hold small values).
LONG MatchingValue(DriverContext* context, DWORD settingId) { return LONG(CfgGetSettingValue(context, settingId)); }

// Cuts the text to capacity - 1 characters and terminates it. A null text gives an empty result,
// and a null or zero-sized buffer is left alone.
void CopyText(WCHAR* out, DWORD capacity, const WCHAR* text) {
  if (out == nullptr || capacity == 0) return;
  DWORD i = 0;
  for (; text != nullptr && text[i] != 0 && i + 1 < capacity; ++i) out[i] = text[i];
  out[i] = 0;
}

// Event 15: a new settings INI takes the counters of the source.
DWORD SeedCounters(DriverContext* context, const ULONG_PTR* args) {
  // The arguments are the source path, the target path and a flag to keep a count the target
  // already has. A maximum or default missing from the source is written as 0.
  const WCHAR* code = CfgCopyLanguageCode(context);
  if (code == nullptr || code[0] == 0 || args == nullptr) return 0;
  const auto* source = reinterpret_cast<const WCHAR*>(args[0]);
  const auto* target = reinterpret_cast<const WCHAR*>(args[1]);
  const bool keep = args[2] != 0;
  WCHAR text[16];
  FormatDecimal(text, LONG(StoReadIniInt(code, kKeyMax, 0, source)));
  StoWriteIniString(code, kKeyMax, text, target);
  FormatDecimal(text, LONG(StoReadIniInt(code, kKeyDefault, 0, source)));
  StoWriteIniString(code, kKeyDefault, text, target);
  // The text still holds the default number from the lines above, so a new INI starts with as many
  // profiles as its default says: a default of 4 gives a count of 4. The fallback of -1 tells a
  // missing count from a stored 0, and with the keep flag set a stored count survives.
  if (!keep || INT(StoReadIniInt(code, kKeyCount, -1, target)) == -1) StoWriteIniString(code, kKeyCount, text, target);
  return 1;
}

// Event 16: a selector shows the user's profile names instead of the generic strings.
DWORD NameProfileString(DriverContext* context, const ULONG_PTR* args) {
  // Returning 0 leaves strings outside the profile range to their normal text. Inside the range
  // the answer is 1 even when no name could be delivered.
  if (args == nullptr || args[0] < kFirstProfileString || args[0] > kLastProfileString) return 0;
  ContextSettingItem* name = CfgFindColorProfileNameSetting(context);
  auto* buffer = reinterpret_cast<WCHAR*>(args[1]);
  const DWORD capacity = DWORD(args[2]);
  if (name == nullptr || buffer == nullptr || capacity == 0) return 1;
  // The name travels through the work settings, so showing a string replaces the name and path
  // loaded there before. String 567 loads profile 2; an index at or above the count loads profile
  // 0.
  CfgLoadColorProfileEntry(context, LONG(args[0] - kFirstProfileString));
  WCHAR text[kProfileTextChars] = {};
  CfgGetSettingText(context, name, text, kProfileTextChars);
  text[kProfileTextChars - 1] = 0;
  CopyText(buffer, capacity, text);
  return 1;
}

// Event 56: the density sample shows the toner-save density of the object kind it pictures.
DWORD DensitySample(DriverContext* context, ULONG_PTR* args) {
  const auto* control = args != nullptr ? reinterpret_cast<const ControlRecord*>(args[0]) : nullptr;
  if (control == nullptr || control->controlId != kControlDensitySample) return 1;
  DWORD setting = 0;
  switch (args[1]) {
    case 6990: setting = 606; break;  // all objects: image density
    case 6982: setting = 604; break;  // text
    case 7668: setting = 605; break;  // lines
    default: return 1;
  }
  // Options 0, 1 and 2 give the levels 25, 13 and 0. A larger option leaves args[2] as the caller
  // set it.
  constexpr ULONG_PTR kSampleLevels[] = {25, 13, 0};
  const ULONG_PTR option = CfgGetOptionValue(context, setting);
  if (option < 3) args[2] = kSampleLevels[option];
  return 1;
}

// Sets args[1] for the three density scroll bars and leaves it untouched for other controls.
DWORD DensityScroll(ULONG_PTR* args) {
  const auto* control = args != nullptr ? reinterpret_cast<const ControlRecord*>(args[0]) : nullptr;
  if (control == nullptr) return 1;
  for (WORD id : kDensityScrollBars) {
    if (control->controlId == id) args[1] = 1;
  }
  return 1;
}

// Command 124: load the profile that the active colour-matching setting designates.
void LoadActiveProfile(DriverContext* context) {
  const LONG mode = MatchingValue(context, kSetAdjustMode);
  // A mode outside the setting's own value list stops here, so the work settings keep their
  // present content.
  if (!CfgIsValueInSettingList(kSetAdjustMode, mode)) return;
  DWORD setting = kMatchingSettings[0];
  if (mode != 0) {
    const LONG object = MatchingValue(context, kSetAdjustObject);
    // With a nonzero mode the object picks the setting: 0 takes 961, 1 takes 962 and anything else
    // 963. Mode 0 uses 133 for the whole page.
    setting = object == 0 ? kMatchingSettings[1] : object == 1 ? kMatchingSettings[2] : kMatchingSettings[3];
  }
  const LONG index = CfgGetColorProfileIndexOfSetting(context, setting);
  // The check matters because a negative index would make the load empty both work settings.
  if (index >= 0) CfgLoadColorProfileEntry(context, index);
}

}  // namespace

// The fallbacks for a missing key are 0 profiles, a maximum of 16 and a default of 4. The default
// is returned unclamped, as it is compared with an index and does not drive a walk.
LONG CfgReadColorProfileCount(DriverContext* context) { return ReadProfileCounter(context, kKeyCount, 0); }
LONG CfgReadColorProfileMax(DriverContext* context) { return ReadProfileCounter(context, kKeyMax, 16); }
LONG CfgReadDefaultColorProfile(DriverContext* context) { return ReadCounter(context, kKeyDefault, 4); }

void CfgWriteColorProfileCount(DriverContext* context, LONG count) {
  WCHAR text[16];
  FormatDecimal(text, count);
  StoWriteIniString(Section(context), kKeyCount, text, IniPath(context));
}

// The section name is the fixed prefix, the decimal index and the language code in that order, cut
// to the buffer and terminated. Profiles of different language codes therefore stay apart in the
// same INI.
void CfgFormatColorProfileSection(DriverContext* context, WCHAR* buffer, DWORD capacity, LONG n) {
  if (buffer == nullptr || capacity == 0) return;
  char narrow[32];
  std::snprintf(narrow, sizeof narrow, "%s%ld", kIniSectionColorMatchingNarrow, long(n));
  DWORD i = 0;
  for (; narrow[i] != 0 && i + 1 < capacity; ++i) buffer[i] = WCHAR(narrow[i]);
  for (const WCHAR* code = CfgCopyLanguageCode(context); code != nullptr && *code != 0 && i + 1 < capacity; ++code)
    buffer[i++] = *code;
  buffer[i] = 0;
}

// Reads a profile's section into the two work settings. An index at or above the count falls back
// to profile 0; a negative one skips the file and empties both settings. Whatever was being edited
// there is overwritten.
void CfgLoadColorProfileEntry(DriverContext* context, LONG n) {
  if (n >= CfgReadColorProfileCount(context)) n = 0;
  WCHAR section[48];
  CfgFormatColorProfileSection(context, section, 48, n);
  for (const ProfileField& field : kFields) {
    ContextSettingItem* item = ControlSetting(context, ProfileControl(context, field.controlId));
    if (item == nullptr) continue;
    WCHAR text[kProfileTextChars] = {};
    if (n >= 0) StoReadIniString(section, field.key, u"", text, kProfileTextChars, IniPath(context));
    text[kProfileTextChars - 1] = 0;
    CfgSetSettingText(context, item, text);
  }
}


ContextSettingItem* CfgFindColorProfileNameSetting(DriverContext* context) {
  return ControlSetting(context, ProfileControl(context, kControlProfileName));
}

// Writes the two work settings into the profile's section. Unlike the load it refuses an index
// outside the count, so a new profile can be saved only after the count has been raised.
void CfgSaveColorProfileEntry(DriverContext* context, LONG n) {
  if (n < 0 || n >= CfgReadColorProfileCount(context)) return;
  WCHAR section[48];
  CfgFormatColorProfileSection(context, section, 48, n);
  for (const ProfileField& field : kFields) {
    ContextSettingItem* item = ControlSetting(context, ProfileControl(context, field.controlId));
    if (item == nullptr) continue;
    WCHAR text[kProfileTextChars] = {};
    CfgGetSettingText(context, item, text, kProfileTextChars);
    text[kProfileTextChars - 1] = 0;
    StoWriteIniString(section, field.key, text, IniPath(context));
  }
}

// Closes the gap by moving the later profiles down one place through the work settings. With a
// count of 6 and n = 4, profile 5 is loaded and saved as 4, and the count becomes 5. The return
// value is the count from before the deletion, also when n is out of range and nothing changes.
LONG CfgDeleteColorProfileEntry(DriverContext* context, LONG n) {
  const LONG count = CfgReadColorProfileCount(context);
  if (n < 0 || n >= count) return count;
  // The walk must go upwards, or a profile would be overwritten before it is moved. The count is
  // lowered afterwards because the load replaces an index at or above it with 0.
  for (LONG k = n + 1; k < count; ++k) {
    CfgLoadColorProfileEntry(context, k);
    CfgSaveColorProfileEntry(context, k - 1);
  }
  // The section of the last profile stays in the file; the count no longer reaches it.
  CfgWriteColorProfileCount(context, count - 1);
  return count;
}

// With a count of 4, value 203 gives index 3, while 204 points past the list and gives -1 like any
// value below 200.
LONG CfgGetColorProfileIndex(DriverContext* context, LONG value) {
  const LONG index = value - kFirstProfileValue;
  return index >= 0 && index < CfgReadColorProfileCount(context) ? index : -1;
}

LONG CfgGetColorProfileIndexOfSetting(DriverContext* context, DWORD settingId) {
  return CfgGetColorProfileIndex(context, MatchingValue(context, settingId));
}

// Follows the setting behind the selector on the quality page, so the result depends on which
// setting that control stands for at the moment. A missing page, control or setting gives -1.
LONG CfgGetSelectedColorProfileIndex(DriverContext* context) {
  const PageRecord* page = CfgFindPageById(context, kPageQuality);
  const ControlRecord* control = page != nullptr ? CfgFindControlById(context, page, kControlProfileSelector) : nullptr;
  ContextSettingItem* item = ControlSetting(context, control);
  if (item == nullptr) return -1;
  return CfgGetColorProfileIndex(context, MatchingValue(context, DWORD(item->id)));
}

// Keeps the value of the active matching setting: slot 0 for the whole page in mode 0, else slot 1
// to 3 for objects 0 to 2. Another object number stores nothing. The largest profile value, 215
// for sixteen profiles, still fits the byte.
void CfgRememberColorMatchingSelection(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  DWORD slot = 0;
  if (MatchingValue(context, kSetAdjustMode) != 0) {
    const LONG object = MatchingValue(context, kSetAdjustObject);
    if (object < 0 || object > 2) return;
    slot = DWORD(object) + 1;
  }
  work->colorMatchingValues[slot] = BYTE(CfgGetSettingValue(context, kMatchingSettings[slot]));
  work->colorMatchingFlags |= BYTE(1u << slot);
}

// Writes back the slots whose flag bit is set. The flags stay set, so the same memory can be
// restored again until it is forgotten.
void CfgRestoreColorMatchingMemory(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return;
  for (DWORD slot = 0; slot < 4; ++slot) {
    if (work->colorMatchingFlags & (1u << slot))
      CfgSetSettingValue(context, kMatchingSettings[slot], work->colorMatchingValues[slot]);
  }
}

// Clearing the flags is enough, because the restore ignores a value whose bit is not set.
void CfgForgetColorMatchingMemory(DriverContext* context) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->colorMatchingFlags = 0;
}

void CfgRepairColorMatchingChoices(DriverContext* context) {
  const LONG macro = CfgGetUserMacroNumber(context);
  if (macro == -1) return;
  LONG remembered[4], stored[4];
  // The current choices must be read before the quality set is loaded over them.
  for (DWORD i = 0; i < 4; ++i) remembered[i] = MatchingValue(context, kMatchingSettings[i]);
  // The quality set's own values, read in an undo bracket that leaves the settings as they were.
  CfgPushDevmodeUndo(context);
  ItemTableSnapshot* snapshot = CfgSaveItemTableState(context);
  StoLoadUserQualitySetByIndex(context, DWORD(macro));
  for (DWORD i = 0; i < 4; ++i) stored[i] = MatchingValue(context, kMatchingSettings[i]);
  CfgPopDevmodeUndo(context, 1);
  CfgRestoreItemTableState(context, snapshot);
  const LONG count = CfgReadColorProfileCount(context);
  for (DWORD i = 0; i < 4; ++i) {
    // With a count of 3, a choice of 203 has index 3 and no longer exists, so it takes the quality
    // set's value. Choices that still point at a profile stay.
    if (remembered[i] >= kFirstProfileValue && remembered[i] - kFirstProfileValue >= count)
      CfgSetSettingValue(context, kMatchingSettings[i], ULONG_PTR(DWORD(stored[i])));
  }
}

// Returns 1 for a command in this module's range even when it changed nothing, and 0 for others.
DWORD CfgHandleColorProfileCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command < kCommandColorProfileFirst || command > kCommandColorProfileLast) return 0;
  switch (command) {
    case 111: {
      const LONG count = CfgReadColorProfileCount(context);
      if (count < CfgReadColorProfileMax(context)) {
        // The count goes up first, since the save rejects an index that is not below it. The new
        // profile takes the old count as its index; a full list is left unchanged.
        CfgWriteColorProfileCount(context, count + 1);
        CfgSaveColorProfileEntry(context, count);
      }
      break;
    }
    case 112: {
      // The index is taken before the deletion changes the count. When the last profile goes, for
      // example index 4 of 5, the index equals the new count and the selector is told -1. The
      // remaining choices are rechecked last, against the shortened list.
      const LONG index = CfgGetSelectedColorProfileIndex(context);
      CfgDeleteColorProfileEntry(context, index);
      if (index >= CfgReadColorProfileCount(context)) SendHook(context, -1);
      CfgRememberColorMatchingSelection(context);
      CfgSendModuleEvent(context, kEventRecheckColorMatching, nullptr);
      break;
    }
    case 113: CfgSaveColorProfileEntry(context, CfgGetSelectedColorProfileIndex(context)); break;
    case 114:
    case 115:
    case 116:
    case 117:
      // Commands 114 to 117 map to the four matching settings in order. A setting that holds no
      // stored profile gives -1, which empties the work settings.
      CfgLoadColorProfileEntry(context, CfgGetColorProfileIndexOfSetting(context, kMatchingSettings[command - 114]));
      break;
    case 118:
    case 119:
    case 120:
    case 121:
      // Here an index of -1 is ignored by the save, so no section is written.
      CfgSaveColorProfileEntry(context, CfgGetColorProfileIndexOfSetting(context, kMatchingSettings[command - 118]));
      break;
    case 122: CfgSendModuleCommand(context, 113); break;
    case 123:
      // The addition runs first so that count - 1 is the index of the new profile when the
      // selector moves.
      CfgSendModuleCommand(context, 111);
      SendHook(context, CfgReadColorProfileCount(context) - 1);
      break;
    default: LoadActiveProfile(context); break;  // 124
  }
  return 1;
}

DWORD CfgHandleColorProfileEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  switch (event) {
    case kEventCopyProfileCounters: return SeedCounters(context, args);
    case kEventDecorateString: return NameProfileString(context, args);
    case kEventRecheckColorMatching: CfgRepairColorMatchingChoices(context); return 1;
    case kEventDensitySample: return DensitySample(context, args);
    case kEventSliderMirrored: return DensityScroll(args);
    default: return 0;
  }
}

ULONG_PTR CfgEvalColorProfileConditionItem(DriverContext* context, DWORD id) {
  switch (WORD(id)) {
    // An index of -1 is below the default too, so the item is also 1 when no stored profile is
    // selected.
    case 1292: return CfgGetSelectedColorProfileIndex(context) < CfgReadDefaultColorProfile(context) ? 1 : 0;
    case 1293: return CfgReadColorProfileCount(context) >= CfgReadColorProfileMax(context) ? 1 : 0;
    case 1294: {
      ContextSettingItem* item = ControlSetting(context, ProfileControl(context, kControlProfilePath));
      if (ProfileControl(context, kControlProfilePath) == nullptr) return 0;
      auto* text = static_cast<WCHAR*>(CfgAllocZeroed(kPathCheckChars * sizeof(WCHAR)));
      if (text == nullptr) return 0;
      // Every path is accepted: the file is checked when the profile is used.
      if (item != nullptr) CfgGetSettingText(context, item, text, kPathCheckChars);
      CfgFreeIfSet(text);
      return 1;
    }
    default: return 0;
  }
}
