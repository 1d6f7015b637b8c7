// The behaviour tables, applied to a context's setting items and control records at first binding.
#include "sheets/behaviour_tables.h"

#include <array>
#include <atomic>
#include <mutex>

#include "core/build_switches.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/page_records.h"

namespace {

// Refresh groups of the settings' behaviour word, and the flag of lengths shown in display units.
constexpr ULONG_PTR kGroupStaple = 0x10000, kGroupPunch = 0x20000, kGroupPrintType = 0x100000,
                    kGroupFold = 0x1000000;
constexpr ULONG_PTR kGroupsPaper = kGroupStaple | kGroupPunch | kGroupFold;  // 0x1030000
constexpr ULONG_PTR kLengthBit = 0x80000000;

// Both ends belong to the range, so a single id is written twice, as in {13, 13}, and {10143,
// 10206} covers 64 ids.
struct IdRange {
  WORD first, last;
};
// Settings whose change rebuilds the staple, punch and fold lists.
constexpr IdRange kPaperGroupSettings[] = {
    {7, 8},         {13, 13},       {46, 46},       {54, 56},       {58, 58},       {78, 78},
    {91, 91},       {94, 94},       {209, 209},     {511, 511},     {10013, 10014}, {10018, 10018},
    {10020, 10021}, {10023, 10023}, {10047, 10049}, {10056, 10059}, {10062, 10062}, {10066, 10070},
    {10143, 10206}, {10290, 10290},
};
constexpr WORD kLengthSettings[] = {
    kSetShiftMarginX, kSetShiftMarginY, kSetMarginOdd, kSetMarginEven, kSetCreepMarginInside, kSetCreepMarginOutside};
constexpr WORD kPrintTypeGroupSettings[] = {kSetOutputOptionTypeRemote, kSetOutputOptionTypeHDD};

// Control flags. `set` replaces the flags, otherwise they are added; a page of 0 means any page;
// a kind range of 0 means any kind.
struct ControlFlagRule {
  WORD controlId;
  WORD pageId;
  // kindLast counts only when kindFirst is not 0. Both ends are included: 47, 47 matches kind 47
  // alone, and 42, 49 matches the eight kinds from 42 to 49.
  WORD kindFirst, kindLast;
  DWORD flags;
  bool set;
};
constexpr DWORD kFlagSavePreset = 0x2000000, kFlagNoArrowSteps = 0x200000, kFlagPathLimit = 0x400000,
                kFlagKeepLeadingSpaces = 0x800000, kFlagPictureRows = 0x8000000, kFlagNoAvailabilityRebuild = 0x4000000;
constexpr DWORD kFlagNoContextHelp = 0x20000000;
// Row order matters. ApplyControlFlags goes from top to bottom without stopping at a match, and a
// row with `set` discards what was there. Control 2100 of kind 47 first becomes 0x10000 and then
// gains 0x8000000, ending at 0x8010000; with those two rows swapped the picture-rows flag would be
// lost.
constexpr ControlFlagRule kControlFlags[] = {
    {2100, 0, 0, 0, DWORD(kGroupStaple), true},
    {2102, 0, 0, 0, DWORD(kGroupPunch), true},
    {2032, 0, 0, 0, DWORD(kGroupPrintType), true},
    {2041, 0, 0, 0, DWORD(kGroupPrintType), true},
    {2895, 0, 0, 0, DWORD(kGroupFold), true},
    {2038, 0, 0, 0, kFlagSavePreset, false}, {2080, 0, 0, 0, kFlagSavePreset, false},
    {2097, 0, 0, 0, kFlagSavePreset, false}, {2115, 0, 0, 0, kFlagSavePreset, false},
    {2715, 0, 0, 0, kFlagSavePreset, false}, {2923, 0, 0, 0, kFlagSavePreset, false},
    {3115, 0, 0, 0, kFlagSavePreset, false},
    {2263, 0, 0, 0, kFlagNoArrowSteps, false}, {2266, 0, 0, 0, kFlagNoArrowSteps, false},
    {2269, 0, 0, 0, kFlagNoArrowSteps, false}, {2272, 0, 0, 0, kFlagNoArrowSteps, false},
    {2274, 0, 0, 0, kFlagNoArrowSteps, false}, {2276, 0, 0, 0, kFlagNoArrowSteps, false},
    {2322, 0, 0, 0, kFlagNoArrowSteps, false}, {2325, 0, 0, 0, kFlagNoArrowSteps, false},
    {2328, 0, 0, 0, kFlagNoArrowSteps, false}, {2344, 0, 0, 0, kFlagNoArrowSteps, false},
    {2419, 0, 0, 0, kFlagNoArrowSteps, false}, {2421, 0, 0, 0, kFlagNoArrowSteps, false},
    {2470, 0, 0, 0, kFlagNoArrowSteps, false}, {2602, 0, 0, 0, kFlagNoArrowSteps, false},
    {2649, 0, 0, 0, kFlagNoArrowSteps, false}, {2935, 0, 0, 0, kFlagNoArrowSteps, false},
    {2953, 0, 0, 0, kFlagNoArrowSteps, false}, {2956, 0, 0, 0, kFlagNoArrowSteps, false},
    {2965, 0, 0, 0, kFlagNoArrowSteps, false}, {3031, 0, 0, 0, kFlagNoArrowSteps, false},
    {3034, 0, 0, 0, kFlagNoArrowSteps, false}, {3037, 0, 0, 0, kFlagNoArrowSteps, false},
    {2341, 0, 0, 0, kFlagPathLimit, false}, {2586, 0, 0, 0, kFlagPathLimit, false},
    {2243, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {2423, 0, 0, 0, kFlagKeepLeadingSpaces, false},
    {2532, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {2988, 0, 0, 0, kFlagKeepLeadingSpaces, false},
    {2996, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {2999, 0, 0, 0, kFlagKeepLeadingSpaces, false},
    {3003, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {3006, 0, 0, 0, kFlagKeepLeadingSpaces, false},
    {3058, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {3059, 0, 0, 0, kFlagKeepLeadingSpaces, false},
    {3107, 0, 0, 0, kFlagKeepLeadingSpaces, false}, {2667, 1039, 0, 0, kFlagKeepLeadingSpaces, false},
    {2085, 0, 47, 47, kFlagPictureRows, false}, {2087, 0, 47, 47, kFlagPictureRows, false},
    {2100, 0, 47, 47, kFlagPictureRows, false}, {2102, 0, 47, 47, kFlagPictureRows, false},
    {2895, 0, 47, 47, kFlagPictureRows, false}, {2941, 0, 47, 47, kFlagPictureRows, false},
    {2457, 0, 47, 47, kFlagPictureRows, false},
    {2164, 0, 42, 49, kFlagNoAvailabilityRebuild, false}, {2036, 0, 42, 49, kFlagNoAvailabilityRebuild, false},
    {2078, 0, 42, 49, kFlagNoAvailabilityRebuild, false}, {2095, 0, 42, 49, kFlagNoAvailabilityRebuild, false},
    {2921, 0, 42, 49, kFlagNoAvailabilityRebuild, false}, {3112, 0, 42, 49, kFlagNoAvailabilityRebuild, false},
    {2109, 0, 42, 49, kFlagNoAvailabilityRebuild, false}, {2713, 0, 42, 49, kFlagNoAvailabilityRebuild, false},
    {2134, 0, 42, 49, kFlagNoAvailabilityRebuild, false}, {2384, 0, 42, 49, kFlagNoAvailabilityRebuild, false},
};
// Right-click help is given up for these while setting 718 is 0.
struct PageControl {
  WORD pageId, controlId;
};
constexpr PageControl kNoHelpControls[] = {{1025, 2361}, {4027, 3085}};
constexpr WORD kLimitationPage = 4031;

// The preset number shows a stored -1 as option 118 (no preset).
constexpr SettingValuePair kPresetNumberMap[] = {
    {-1, 118}, {0, 119},  {1, 120},  {2, 121},  {3, 122},  {4, 123},  {5, 124},  {6, 125}, {7, 126},
    {8, 127},  {9, 128},  {10, 129}, {11, 130}, {12, 131}, {13, 132}, {14, 133}, {15, 134}, {0, 0},
};
constexpr WORD kPresetMaintenanceList = 2139;

// Shared bindings: the first control's element number goes into the others.
constexpr WORD kSharedSource = 2036;  // on page 1002
constexpr PageControl kSharedTargets[] = {{1003, 2078}, {1004, 2095}, {4016, 2921}, {4030, 3112}, {1005, 2109},
                                          {1042, 2713}};

constexpr WORD kPresetNameEdit = 2145, kPresetHelpEdit = 2146;  // page 1007
constexpr PageControl kNameEdits[] = {{1002, 2388}, {1003, 2389}, {1004, 2390}, {4016, 2924},
                                      {4030, 3113}, {1005, 2391}, {1042, 2733}};
struct ElementCopy {
  PageControl from, to;
};
// No target is also a source, so the rows do not depend on one another. The page id is part of the
// key because control ids repeat between pages: 2384 and 2385 occur on both 4004 and 1009.
constexpr ElementCopy kElementCopies[] = {
    {{1007, 2145}, {1001, 2408}}, {{1007, 2145}, {1032, 2452}}, {{1007, 2146}, {1032, 2453}},
    {{1021, 2281}, {1033, 2455}}, {{4004, 2289}, {4004, 2385}}, {{4004, 2290}, {4004, 2384}},
    {{1009, 2380}, {1009, 2385}}, {{1009, 2382}, {1009, 2384}},
};

// The inch controls of the custom-size dialog share the storage of the millimetre controls.
constexpr WORD kCustomSizePage = 1017;
struct ControlPair {
  WORD alias, base;
};
constexpr ControlPair kCustomSizeAliases[] = {{2392, 2220}, {2393, 2221}, {2394, 2224}, {2395, 2225}};
struct SettingPair {
  WORD alias, base;
};
// No alias is itself a base, so ApplyAliases can take the rows in sequence. 343, 347 and 919 have
// two aliases each, and the order here decides which of them ShtFindSettingAlias answers.
constexpr SettingPair kSettingAliases[] = {{954, 92},   {955, 94},   {956, 120},  {957, 121},
                                           {1097, 511}, {1110, 522}, {1163, 343}, {1164, 343},
                                           {1165, 347}, {1166, 347}, {1167, 919}, {1168, 919}};

constexpr WORD kSampleControl = 2249;         // page 1038
// Setting ids for words 3 to 8 of the sample block, used when a word leads to no bound control.
// Word 3 falls back to 138, word 8 to 143.
constexpr WORD kSampleDefaults[6] = {138, 139, 140, 141, 142, 143};
constexpr WORD kStampPreviewControl = 2039;   // page 1002
constexpr PageControl kStampPreviewUsers[] = {{1001, 2001}, {1007, 2139}};

std::array<WORD, 9> g_sampleBlock{};
std::array<WORD, 15> g_stampBlock{};
std::once_flag g_sampleOnce, g_stampOnce;
// Set as the last act of each build, after the words are filled in, so that a getter which reads
// true on another thread also sees the finished block. A once flag cannot be asked whether it has
// run.
std::atomic<bool> g_sampleBuilt{false}, g_stampBuilt{false};

// Returns a pointer into the context's own records, so that callers edit the control through it.
// With page id 0 the pages are searched in row order and the first control with the id wins. Null
// stands for a missing control.
ControlRecord* FindControl(DriverContext* context, WORD pageId, WORD controlId) {
  if (context == nullptr || context->pages == nullptr) return nullptr;
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    PageRecord& page = context->pages->rows[p];
    if (pageId != 0 && page.pageId != pageId) continue;
    for (WORD i = 0; i < page.controlCount; ++i)
      if (page.controls[i].controlId == controlId) return &page.controls[i];
  }
  return nullptr;
}

// Unlike FindControl this has no null test and relies on the check in ShtApplyBehaviourTables. It
// also visits repeated control ids, where FindControl stops at the first.
template <typename Fn>
void ForEachControl(DriverContext* context, Fn fn) {
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i) fn(page, page.controls[i]);
  }
}

// Follows a control to its setting item through nameNumber, where 0 means bound to nothing. Null
// is accepted and can come back, so that FindControl can be nested inside and ShareStorage outside
// without tests between them.
ContextSettingItem* ControlItem(DriverContext* context, const ControlRecord* control) {
  return control != nullptr && control->nameNumber != 0 ? CfgFindSettingItemByElement(context, control->nameNumber)
                                                         : nullptr;
}

// Alias and base read and write the same bytes: the alias takes the base's type-and-size word
// with its offset, so that a shorter alias is never written past its end.
void ShareStorage(ContextSettingItem* alias, ContextSettingItem* base) {
  if (alias == nullptr || base == nullptr) return;
  alias->typeWord = base->typeWord;
  alias->offset = base->offset;
}

// The same, for an alias whose control shows its value beside the base's (the summary texts of the
// finishing and layout choices, the inch fields of the custom size): a write of either marks both,
// so that each control follows a change at once. The preset name edits share without it: their
// items stand outside the preset walk only under the base's setting.
void ShareStorageAndChanges(ContextSettingItem* alias, ContextSettingItem* base) {
  if (alias == nullptr || base == nullptr) return;
  ShareStorage(alias, base);
  alias->stateBits |= kStateSharesStorage;
  base->stateBits |= kStateSharesStorage;
}

void ApplySettingGroups(DriverContext* context) {
  for (ULONG_PTR i = 0; i < context->items->count; ++i) {
    ContextSettingItem& item = context->items->rows[i];
    // Cleared first, so that applying the tables again gives the same word. The loops below then
    // add their bits to one another.
    item.refreshGroups = 0;
    for (const IdRange& range : kPaperGroupSettings)
      if (item.id >= range.first && item.id <= range.last) item.refreshGroups |= kGroupsPaper;
    for (WORD id : kLengthSettings)
      if (item.id == id) item.refreshGroups |= kLengthBit;
    for (WORD id : kPrintTypeGroupSettings)
      if (item.id == id) item.refreshGroups |= kGroupPrintType;
  }
}

void ApplyControlFlags(DriverContext* context) {
  const bool noHelp = CfgGetSettingValue(context, kSetPropertyType) == 0;
  const bool lockBadges = CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) != FALSE;
  ForEachControl(context, [&](PageRecord& page, ControlRecord& control) {
    for (const ControlFlagRule& rule : kControlFlags) {
      if (rule.controlId != control.controlId || (rule.pageId != 0 && rule.pageId != page.pageId)) continue;
      if (rule.kindFirst != 0 && (control.kind < rule.kindFirst || control.kind > rule.kindLast)) continue;
      control.behaviourFlags = rule.set ? rule.flags : control.behaviourFlags | rule.flags;
    }
    // Done after the rule loop because a `set` row would erase the help flag again.
    if (noHelp)
      for (const PageControl& at : kNoHelpControls)
        if (at.pageId == page.pageId && at.controlId == control.controlId) control.behaviourFlags |= kFlagNoContextHelp;
    if (lockBadges && page.pageId == kLimitationPage && control.lockMessageId != 0)
      control.runtimeFlags |= kControlRuntimeLockBadge;
  });
}

void ApplyPresetMap(DriverContext* context) {
  // If both lookups lead to the same item, it is given the same map twice. The map is a static
  // table, so the pointer stored in the links stays valid after this call.
  ContextSettingItem* items[] = {CfgFindSettingItem(context, kSetPresetNo),
                                 ControlItem(context, FindControl(context, 1007, kPresetMaintenanceList))};
  for (ContextSettingItem* item : items)
    if (item != nullptr && item->links != nullptr) item->links->valueMap = kPresetNumberMap;
}

void ApplySharedBindings(DriverContext* context) {
  const ControlRecord* source = FindControl(context, 1002, kSharedSource);
  if (source == nullptr) return;
  // Once control 2078 on page 1003 holds the element number of control 2036, ControlItem finds the
  // same setting item for both.
  for (const PageControl& target : kSharedTargets)
    if (ControlRecord* control = FindControl(context, target.pageId, target.controlId))
      control->nameNumber = source->nameNumber;
}

void ApplyPresetTexts(DriverContext* context) {
  // The whole kStatePresetBits mask is cleared before kStatePresetGroup is set; adding the bit
  // alone could leave another bit of the mask standing beside it.
  for (WORD id : {kPresetNameEdit, kPresetHelpEdit})
    if (ContextSettingItem* item = ControlItem(context, FindControl(context, 1007, id)))
      item->stateBits = (item->stateBits & ~kStatePresetBits) | kStatePresetGroup;
  // The name item is the base and the name edits of the other pages are its aliases. An edit that
  // is missing reaches ShareStorage as null and is passed over, and the list goes on.
  if (ContextSettingItem* name = ControlItem(context, FindControl(context, 1007, kPresetNameEdit)))
    for (const PageControl& edit : kNameEdits)
      ShareStorage(ControlItem(context, FindControl(context, edit.pageId, edit.controlId)), name);
}

// Copies the binding, not the storage: both controls then resolve to one item, whereas
// ShareStorage keeps two items over the same bytes.
void ApplyElementCopies(DriverContext* context) {
  for (const ElementCopy& copy : kElementCopies) {
    const ControlRecord* from = FindControl(context, copy.from.pageId, copy.from.controlId);
    ControlRecord* to = FindControl(context, copy.to.pageId, copy.to.controlId);
    if (from != nullptr && to != nullptr) to->nameNumber = from->nameNumber;
  }
}

// Answers 0 both for an element number of 0 and for one without an item, so callers need a single
// test.
WORD BoundSettingId(DriverContext* context, WORD nameNumber) {
  const ContextSettingItem* item = nameNumber != 0 ? CfgFindSettingItemByElement(context, nameNumber) : nullptr;
  return item != nullptr ? WORD(item->id) : 0;
}

// The blocks are the same for every context of the process: built once, by the first binding that
// has the control, and shared read-only from then on.
void ApplySharedBlocks(DriverContext* context) {
  // The first word tells the kind of block and must match before the rest is read. The shared copy
  // keeps that word, so when the tables are applied to the same context again the test still
  // passes and the control gets the same pointer.
  if (ControlRecord* sample = FindControl(context, 1038, kSampleControl);
      sample != nullptr && sample->extraBlock != nullptr && *static_cast<const WORD*>(sample->extraBlock) == kBlockSample) {
    // call_once also holds back a second thread until the first has finished, so the pointer below
    // is given out after the block is complete.
    std::call_once(g_sampleOnce, [&] {
      const auto* words = static_cast<const WORD*>(sample->extraBlock);
      for (size_t i = 0; i < g_sampleBlock.size(); ++i) g_sampleBlock[i] = words[i];
      // Words 3 to 8 arrive as control ids and leave as the ids of the settings bound to those
      // controls, on whatever page they stand. If word 5 is 0, the search is skipped and it takes
      // kSampleDefaults[2], which is 140.
      for (size_t i = 3; i < 9; ++i) {
        const ControlRecord* slider = g_sampleBlock[i] != 0 ? FindControl(context, 0, g_sampleBlock[i]) : nullptr;
        const WORD id = slider != nullptr ? BoundSettingId(context, slider->nameNumber) : 0;
        g_sampleBlock[i] = id != 0 ? id : kSampleDefaults[i - 3];
      }
      g_sampleBuilt = true;
    });
    sample->extraBlock = g_sampleBlock.data();
  }
  ControlRecord* preview = FindControl(context, 1002, kStampPreviewControl);
  // Leaving here also skips the other users of the block: it is shared out only in a context whose
  // page 1002 has the preview control with a block of its own.
  if (preview == nullptr || preview->extraBlock == nullptr ||
      *static_cast<const WORD*>(preview->extraBlock) != kBlockStampPreview)
    return;
  std::call_once(g_stampOnce, [&] {
    const auto* words = static_cast<const WORD*>(preview->extraBlock);
    for (size_t i = 0; i < g_stampBlock.size(); ++i) g_stampBlock[i] = words[i];
    // These words are element numbers, not control ids, so they go straight to BoundSettingId.
    // Word 0 keeps the kind, word 2 is fixed, and a word without a setting becomes 0 because there
    // are no defaults here.
    for (size_t i = 1; i < g_stampBlock.size(); ++i)
      g_stampBlock[i] = i == 2 ? WORD(kSetWmFontName) : BoundSettingId(context, g_stampBlock[i]);
    g_stampBuilt = true;
  });
  for (const PageControl& user : kStampPreviewUsers)
    if (ControlRecord* control = FindControl(context, user.pageId, user.controlId))
      control->extraBlock = g_stampBlock.data();
  // Reaches the preview control on every page, where FindControl above gave just the one on page
  // 1002.
  ForEachControl(context, [](PageRecord&, ControlRecord& control) {
    if (control.controlId == kStampPreviewControl) control.extraBlock = g_stampBlock.data();
  });
}

// The type word and offset are copied as they stand at this moment, so a step that changes them in
// a base item has to run earlier.
void ApplyAliases(DriverContext* context) {
  for (const ControlPair& pair : kCustomSizeAliases)
    ShareStorageAndChanges(ControlItem(context, FindControl(context, kCustomSizePage, pair.alias)),
                           ControlItem(context, FindControl(context, kCustomSizePage, pair.base)));
  for (const SettingPair& pair : kSettingAliases)
    ShareStorageAndChanges(CfgFindSettingItem(context, pair.alias), CfgFindSettingItem(context, pair.base));
}

}  // namespace

// Looks in the static table and not in a context, so the alias it names may have no item there.
// The first matching row wins: 343 gives 1163, and 1164 is not reached.
DWORD ShtFindSettingAlias(DWORD baseSetting) {
  for (const SettingPair& pair : kSettingAliases)
    if (pair.base == baseSetting) return pair.alias;
  return 0;
}

// The null test serves the helpers that walk items and pages without testing them.
// ApplySharedBindings and ApplyElementCopies rewrite nameNumber and therefore come before
// ApplySharedBlocks, which finds a slider's setting through that number.
void ShtApplyBehaviourTables(DriverContext* context) {
  if (context == nullptr || context->items == nullptr || context->pages == nullptr) return;
  ApplySettingGroups(context);
  ApplyControlFlags(context);
  ApplyPresetMap(context);
  ApplySharedBindings(context);
  ApplyPresetTexts(context);
  ApplyElementCopies(context);
  ApplySharedBlocks(context);
  ApplyAliases(context);
}

// The caller gets the shared array itself, not a copy, and must not free it.
const WORD* ShtGetSampleBlock() { return g_sampleBuilt ? g_sampleBlock.data() : nullptr; }
const WORD* ShtGetStampPreviewBlock() { return g_stampBuilt ? g_stampBlock.data() : nullptr; }
