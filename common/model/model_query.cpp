// Node, type, default and value-list queries over the relocated description of a context.
#include "model/model_query.h"

#include <algorithm>

#include "core/context_services.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"

namespace {

// A null context turns into a null model here, so the lookups below need only one test for "no
// description".
const ModelDescription* ModelOf(const DriverContext* context) {
  return context != nullptr ? context->model : nullptr;
}

// Gives a copy of the record for its fields; callers keep the address beside it, since the
// condition checks and the returned results work with the address.
DescriptionItemNode ReadNode(const DescriptionItemNode* node) { return MdlReadRecord<DescriptionItemNode>(node); }

// A zero link must come out as null: the chain walk relies on that to stop.
const DescriptionItemNode* NodeAt(uint64_t field) {
  return reinterpret_cast<const DescriptionItemNode*>(MdlAddress(field));
}

// The first node of the chain, in stored order, that `match(address, record)` accepts; null when none.
template <typename Match>
const DescriptionItemNode* FirstNode(const ModelDescription* model, Match match) {
  // The model is used untested, so callers make sure of it first: either by a null test, or by
  // already holding a node that was found in it.
  for (const DescriptionItemNode* node = NodeAt(model->firstItem); node != nullptr;) {
    const DescriptionItemNode n = ReadNode(node);
    // Both forms go to `match` because fields are read from the copy, while a rule's condition can
    // only be checked through the address.
    if (match(node, n)) return node;
    node = NodeAt(n.next);
  }
  return nullptr;
}

// Whether a selected whole-item condition of the node's rule holds.
bool SelectedConditionHolds(const DescriptionItemNode* node, DriverContext* context, DWORD flags) {
  // Code 0 in these calls stands for the whole item, not one of its values. A condition whose bit
  // is clear in `flags` is not evaluated at all.
  return ((flags & 1) && MdlIsValueDisabled(node, 0, context)) ||
         ((flags & 2) && MdlIsValueRestricted(node, 0, context));
}

// Runs `query` with setting 1019 at 1, then puts the setting back as it was: value, changed marks
// and pending refresh alike, so that asking never counts as a change.
template <typename Query>
auto WithFreeSizeTypeOne(DriverContext* context, Query query) {
  // The order matters: record everything, set 1, ask, write the value back, and only then repair
  // the marks, because both writes go through the ordinary setter and can leave marks of their
  // own.
  ContextSettingItem* item = CfgFindSettingItem(context, kSetInputFreeSizeType);
  ContextChangeState before;
  // Without the item or its change state nothing could be put back afterwards, so the query runs
  // under the settings as they are.
  if (item == nullptr || !CfgGetChangeState(context, &before)) return query();
  const ULONG_PTR value = CfgGetSettingValue(context, kSetInputFreeSizeType);
  const ULONG_PTR stateBits = item->stateBits;
  const DWORD pending = CfgGetPendingRefresh(context);
  CfgSetSettingValue(context, kSetInputFreeSizeType, 1);
  // The answer is held in a local so that the restoring steps run before the caller sees it.
  auto answer = query();
  CfgSetSettingValue(context, kSetInputFreeSizeType, value);
  item->stateBits = stateBits;
  // Only refresh bits raised since the start are cleared; those pending before stay. With 0x1
  // pending before and 0x5 now, the mask is 0x5 & ~0x1 = 0x4.
  CfgClearPendingRefresh(context, CfgGetPendingRefresh(context) & ~pending);
  ContextChangeState after;
  // The state is read afresh and just `settingsChanged` is taken from the earlier copy, so the
  // other fields keep their present values.
  CfgGetChangeState(context, &after);
  after.settingsChanged = before.settingsChanged;
  CfgSetChangeState(context, &after);
  return answer;
}

// The applicable node when it has the type and a non-empty value list; else null.
const DescriptionItemNode* ListNodeOfType(const DescriptionItemNode* node, DWORD type) {
  if (node == nullptr) return nullptr;
  const DescriptionItemNode n = ReadNode(node);
  // The whole type word is compared, not its low byte. Page and slot lists share the low byte of
  // PickOne, so a low-byte test could not tell a paper list from a plain one.
  if (n.settingId == 0 || n.type != type || n.values == 0) return nullptr;
  return node;
}

// Minimum and maximum of the Numeric record of the applicable node of a setting; false when it
// has none.
bool ReadNumericRange(DWORD settingId, DriverContext* context, LONG* minimum, LONG* maximum) {
  // Uses the variant that applies now, so for the custom paper width and length the range can
  // change with the settings.
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  if (node == nullptr) return false;
  const DescriptionItemNode n = ReadNode(node);
  // The low byte is enough here, so type words with further bits set still count as Numeric. The
  // outs are written only after this test, and a false return leaves them as they were.
  if ((n.type & 0xFF) != kMdlTypeNumeric || n.values == 0) return false;
  const auto record = MdlReadRecord<NumericValueRecord>(MdlAddress(n.values));
  *minimum = record.minimum;
  *maximum = record.maximum;
  return true;
}

// Both margin items of a pair; an item is read only when one of its outs is asked for.
DWORD ReadRangePair(DriverContext* context, DWORD first, DWORD second, LONG* min1, LONG* max1, LONG* min2,
                    LONG* max2) {
  if (min1 == nullptr && max1 == nullptr && min2 == nullptr && max2 == nullptr) return 0;
  const struct {
    DWORD settingId;
    LONG* minimum;
    LONG* maximum;
  } items[] = {{first, min1, max1}, {second, min2, max2}};
  for (const auto& item : items) {
    if (item.minimum == nullptr && item.maximum == nullptr) continue;
    LONG minimum = 0, maximum = 0;
    // A failure on the second item comes after the first item's outs were filled, so callers may
    // use the outs only when the result is 1.
    if (!ReadNumericRange(item.settingId, context, &minimum, &maximum)) return 0;
    if (item.minimum != nullptr) *item.minimum = minimum;
    if (item.maximum != nullptr) *item.maximum = maximum;
  }
  return 1;
}

ULONG_PTR IdentityNumber(const DriverContext* context, DWORD slot) {
  // A context without an identity of its own, or no context at all, falls back to the library's
  // identity, so a number is read in either case.
  const DriverIdentity* identity = context != nullptr && context->identity != nullptr
                                       ? context->identity
                                       : CfgLibraryIdentity();
  return identity->slots[slot].number;
}

// The value-name value of a value of a setting, when a record names it.
bool NamedValue(DWORD settingId, DWORD code, LONG* value) {
  const ValueNameRecord* record = CfgFindValueNameById(settingId, code);
  // A record alone is not enough: its `valueFlag` must be set for `value` to count. On false the
  // caller's `value` is untouched, which is why callers start it at 0.
  if (record == nullptr || record->valueFlag == 0) return false;
  *value = record->value;
  return true;
}

// Whether a module asks for disabled values to be listed too.
bool ModuleListsAll(DriverContext* context, DWORD event) {
  // Starting at 0 makes a module that leaves the answer alone count as "no".
  ULONG_PTR answer = 0;
  CfgSendModuleEvent(context, event, 0, &answer);
  return answer != 0;
}

// Walks the offered input bins (setting 13, PickSlot) in order, calling each(code, value-name value,
// index). Disabled bins are offered too when a module answers event 33. With `needRecord` a bin
// without a value-name record naming it ends the walk with -1. Count, or -1 when none.
template <typename Each>
LONG WalkBins(DriverContext* context, bool needRecord, Each each) {
  // Asked once before the walk, so a single answer governs the entire list.
  const bool all = ModuleListsAll(context, 33);
  const DescriptionItemNode* node = ListNodeOfType(MdlLookupItemNode(kSetDefaultSource, context), kMdlTypePickSlot);
  if (node == nullptr) return -1;
  const DescriptionItemNode n = ReadNode(node);
  LONG count = 0;
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
    const DWORD code = MdlGetValueCode(entry);
    LONG value = 0;
    // This test comes before the disabled test, so with `needRecord` even a disabled bin without a
    // name value ends the walk. Bins already passed to `each` stay written, so a buffer means
    // nothing after -1.
    if (!NamedValue(n.settingId, code, &value) && needRecord) return -1;
    if (!all && MdlIsValueDisabled(node, code, context)) continue;
    // The index counts offered bins, not list positions, so the output has no gaps: when the
    // second of three bins is disabled, the third gets index 1.
    each(code, value, count);
    ++count;
  }
  return count > 0 ? count : -1;
}

}  // namespace

// --- Nodes ---------------------------------------------------------------------------------------

const DescriptionItemNode* MdlLookupModelItemNode(const ModelDescription* model, DWORD settingId) {
  if (model == nullptr || settingId == 0) return nullptr;
  // An id that has a header slot is settled by it, even when the slot is empty; the chain is
  // searched just for ids without one.
  if (const uint64_t* slot = MdlHeaderSlot(model, settingId)) return NodeAt(*slot);
  return FirstNode(model, [&](const DescriptionItemNode*, const DescriptionItemNode& n) {
    return n.settingId == settingId;
  });
}

const DescriptionItemNode* MdlLookupItemNode(DWORD settingId, DriverContext* context) {
  return MdlLookupModelItemNode(ModelOf(context), settingId);
}

const ItemRule* MdlLookupItemRule(DWORD settingId, DriverContext* context) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  if (node == nullptr) return nullptr;
  return reinterpret_cast<const ItemRule*>(MdlAddress(ReadNode(node).rule));
}

const DescriptionItemNode* MdlFindItemNodeBySymbol(DWORD symbol, DriverContext* context) {
  const ModelDescription* model = ModelOf(context);
  if (model == nullptr) return nullptr;
  return FirstNode(model, [&](const DescriptionItemNode*, const DescriptionItemNode& n) { return n.symbol == symbol; });
}


const DescriptionItemNode* MdlFindItemNodeByIndex(DriverContext* context, DWORD index) {
  // The bound is tested before the row is read, and an index equal to `count` is already past the
  // end.
  if (context == nullptr || context->items == nullptr || index >= context->items->count) return nullptr;
  return MdlFindItemNode(DWORD(context->items->rows[index].id), context);
}

const DescriptionItemNode* MdlFindDescriptionItem(DriverContext* context, DWORD symbol) {
  return MdlFindItemNodeBySymbol(symbol, context);
}

bool MdlItemNodeFollowsSettings(DWORD settingId) {
  // MdlFindItemNode branches on this answer, so an id added here also gets the variant search
  // under setting 1019 = 1. Callers that keep a node for later can do so only for ids that give
  // false.
  return settingId == kSetPaperFreeSizeWidth || settingId == kSetPaperFreeSizeLength;
}

const DescriptionItemNode* MdlFindItemNode(DWORD settingId, DriverContext* context) {
  if (!MdlItemNodeFollowsSettings(settingId)) return MdlLookupItemNode(settingId, context);
  // Flag 1 selects the disable condition alone; a restricted variant is still accepted. The result
  // can be null although the item has a node, when every candidate is disabled.
  return WithFreeSizeTypeOne(context, [&] { return MdlFindItemVariant(settingId, context, 1); });
}

const DescriptionItemNode* MdlFindItemVariant(DWORD settingId, DriverContext* context, DWORD flags) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  if (node == nullptr) return nullptr;
  if ((flags & 3) == 0 || !SelectedConditionHolds(node, context, flags)) return node;
  // The search starts again at the head of the chain rather than after the rejected node, which
  // fails the same test again if it is met. `context->model` needs no test, since a node was found
  // through it above.
  return FirstNode(context->model, [&](const DescriptionItemNode* other, const DescriptionItemNode& n) {
    return n.variant == 0 && n.settingId == settingId && !SelectedConditionHolds(other, context, flags);
  });
}

DWORD MdlIsItemDefined(DriverContext* context, ULONG_PTR /*unused*/, DWORD settingId) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  return node != nullptr && ReadNode(node).type != kMdlTypeUnknown;
}

const WCHAR* MdlGetUiResourceDllName(DriverContext* context) {
  const ModelDescription* model = ModelOf(context);
  return model != nullptr ? reinterpret_cast<const WCHAR*>(MdlAddress(model->uiResDllName)) : nullptr;
}

// --- Types, defaults, values ----------------------------------------------------------------------

DWORD MdlGetItemTypeWord(DWORD settingId, DriverContext* context) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  return node != nullptr ? ReadNode(node).type : 0;
}

DWORD MdlGetItemType(DWORD settingId, DriverContext* context) {
  // Without the Identity and Unknown bits a caller can compare kinds directly. A result of 0 does
  // not tell a missing node from a type word that held nothing else.
  return MdlGetItemTypeWord(settingId, context) & ~DWORD(kMdlTypeIdentity | kMdlTypeUnknown);
}

LONG MdlGetNodeDefault(const DescriptionItemNode* node) {
  if (node == nullptr) return 0;
  const DescriptionItemNode n = ReadNode(node);
  const unsigned char* values = MdlAddress(n.values);
  if (values == nullptr) return 0;
  // Switching on the low byte sends page and slot lists through the PickOne case too.
  switch (n.type & 0xFF) {
    case kMdlTypePickOne: {
      const void* entry = values;
      // The default is stored as a position, not as a code: index 0 takes the head, index 2 takes
      // two steps to the third entry. Running off the end leaves `entry` null, and the result is
      // 0.
      for (DWORD i = 0; i < n.defaultIndex && entry != nullptr; ++i) entry = MdlNextValue(entry);
      return entry != nullptr ? LONG(MdlGetValueCode(entry)) : 0;
    }
    case kMdlTypeBoolean: return LONG(MdlReadRecord<BooleanValueRecord>(values).defaultValue);
    case kMdlTypeNumeric: return MdlReadRecord<NumericValueRecord>(values).defaultValue;
    case kMdlTypeString: return MdlReadRecord<StringValueRecord>(values).defaultCode;
    default: return 0;
  }
}

LONG MdlGetItemDefault(DWORD settingId, DriverContext* context) {
  // Takes the fixed node, not the variant that applies now, so for the custom width and length the
  // default does not follow the settings as their numeric range does.
  return MdlGetNodeDefault(MdlLookupItemNode(settingId, context));
}

const void* MdlGetItemValueList(DWORD settingId, DriverContext* context, WORD* defaultIndex) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  if (node == nullptr) return nullptr;
  const DescriptionItemNode n = ReadNode(node);
  // For types outside the PickOne family the out is left alone, so the caller should set it
  // beforehand if it reads it regardless of type.
  if ((n.type & 0xFF) == kMdlTypePickOne && defaultIndex != nullptr) *defaultIndex = n.defaultIndex;
  return MdlAddress(n.values);
}

LONG MdlGetItemValueCount(DWORD settingId, DriverContext* context) {
  const DescriptionItemNode* node = MdlLookupItemNode(settingId, context);
  if (node == nullptr) return -1;
  const DescriptionItemNode n = ReadNode(node);
  // The form derived from the type decides whether `values` heads a list. For the remaining forms
  // it points to a single record, which must not be walked as a chain.
  switch (MdlValueFormOfType(n.type)) {
    case kMdlFormList: case kMdlFormPage: case kMdlFormSlot: case kMdlFormFont:
      return MdlCountList(MdlAddress(n.values));
    default:
      return 0;
  }
}

LONG MdlCountList(const void* head) {
  LONG count = 0;
  // Reads just the first 8 bytes of each element as the link, so it counts lists of different
  // record types, provided the link comes first and the last one is zero.
  for (const void* at = head; at != nullptr; at = MdlAddress(MdlReadRecord<uint64_t>(at))) ++count;
  return count;
}

DWORD MdlGetValueCode(const void* entry) {
  // Only the low 16 bits are the code: a stored 0x00010007 gives 7. A null entry gives 0.
  return entry != nullptr ? DWORD(MdlReadRecord<ValueEntry>(entry).code & 0xFFFF) : 0;
}

const void* MdlNextValue(const void* entry) {
  return entry != nullptr ? MdlAddress(MdlReadRecord<ValueEntry>(entry).next) : nullptr;
}

const void* MdlNextPickOption(const DescriptionItemNode* node, const void* option) {
  if (node == nullptr) return nullptr;
  const DescriptionItemNode n = ReadNode(node);
  const DWORD kind = n.type & 0xFF;
  if (kind != kMdlTypePickOne && kind != kMdlTypePickMany) return nullptr;
  // Passing back the option last returned steps through the list: null gives the head, and null
  // comes back after the last entry. Disabled options are not skipped here.
  return option == nullptr ? MdlAddress(n.values) : MdlNextValue(option);
}

// --- Capabilities --------------------------------------------------------------------------------

LONG MdlListEnabledValueCodes(DriverContext* context, LONG* buffer, DWORD settingId) {
  const DescriptionItemNode* node = MdlFindItemNode(settingId, context);
  if (node == nullptr) return -1;
  const DescriptionItemNode n = ReadNode(node);
  // The low byte is the type: an Identity (0x1001) or page or slot list is a PickOne list too.
  if ((n.type & 0xFF) != kMdlTypePickOne || n.values == 0) return -1;
  // `count` is both the write position and the result, so a call with a null buffer gives the
  // number of entries a second call under the same settings will write.
  LONG count = 0;
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
    const DWORD code = MdlGetValueCode(entry);
    LONG value = 0;
    // Checked before the disabled test: one value without a name value makes the whole list fail,
    // even if that value would have been skipped.
    if (!NamedValue(n.settingId, code, &value)) return -1;
    if (MdlIsValueDisabled(node, code, context)) continue;
    if (buffer != nullptr) buffer[count] = value;
    ++count;
  }
  return count > 0 ? count : -1;
}


LONG MdlListBinCodes(DriverContext* context, WORD* buffer) {
  // The value itself is the output here, so a record is required for each bin; it is cut to 16
  // bits when stored.
  return WalkBins(context, true, [&](DWORD, LONG value, LONG index) {
    if (buffer != nullptr) buffer[index] = WORD(value);
  });
}

LONG MdlListBinNames(DriverContext* context, WCHAR* buffer, DWORD slotChars) {
  // No record is required, since the text is loaded by the value code. The names can therefore be
  // listed for a model whose bin codes give -1.
  return WalkBins(context, false, [&](DWORD code, LONG, LONG index) {
    if (buffer == nullptr || slotChars == 0) return;
    // Slots lie back to back: with 24 characters each, index 2 starts at character 48.
    WCHAR* slot = buffer + SIZE_T(index) * slotChars;
    // Clearing the whole slot first leaves no old characters behind a short name, and an empty
    // string if no text is loaded.
    std::fill(slot, slot + slotChars, WCHAR(0));
    CfgLoadResourceString(context, code, slot, slotChars, TRUE);
    // Ends the text whatever the load wrote, so a slot of 24 characters holds at most 23 of text.
    slot[slotChars - 1] = 0;
  });
}

namespace {
// Walks the offered paper sizes of `settingId` in order, calling each(entry, value-name value,
// index, isPage): the enabled values of a PickPage item, or, when `pickOne`, every value of
// another PickOne item (an output size that lists sizes without their dimensions). A value without a value-name record
// naming it ends the walk with -1. Count, or -1 when none.
template <typename Each>
LONG WalkPapers(DriverContext* context, DWORD settingId, bool pickOne, Each each) {
  const DescriptionItemNode* item = MdlLookupItemNode(settingId, context);
  // The exact page type is tried first, and `isPage` remembers which kind was found: it decides
  // whether disabled values are skipped and whether an entry may be treated as a page.
  const DescriptionItemNode* node = ListNodeOfType(item, kMdlTypePickPage);
  const bool isPage = node != nullptr;
  if (node == nullptr && pickOne) node = ListNodeOfType(item, kMdlTypePickOne);
  if (node == nullptr) return -1;
  const DescriptionItemNode n = ReadNode(node);
  LONG count = 0;
  for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
    const DWORD code = MdlGetValueCode(entry);
    // Disabled sizes are dropped before the name test, unlike in the bin walk, so a disabled size
    // without a name value does not end the list.
    if (isPage && MdlIsValueDisabled(node, code, context)) continue;
    LONG value = 0;
    if (!NamedValue(n.settingId, code, &value)) return -1;
    each(entry, value, count, isPage);
    ++count;
  }
  return count > 0 ? count : -1;
}

constexpr LONG kSizeDpi = 1200;  // the custom-size cache keeps 1200-dpi dots
}  // namespace

LONG MdlListPaperCodes(DriverContext* context, WORD* buffer, DWORD settingId) {
  return WalkPapers(context, settingId, true, [&](const void*, LONG value, LONG index, bool) {
    if (buffer != nullptr) buffer[index] = WORD(value);
  });
}

LONG MdlListPaperNames(DriverContext* context, WCHAR* buffer, DWORD slotChars, DWORD settingId) {
  // The reload has to precede the walk, which reads the user sizes' names; it is skipped when the
  // model lacks the item.
  if (MdlLookupItemNode(settingId, context) != nullptr) CfgReloadAllUserSizes(context);
  return WalkPapers(context, settingId, true, [&](const void* entry, LONG value, LONG index, bool isPage) {
    if (buffer == nullptr || slotChars == 0) return;
    WCHAR* slot = buffer + SIZE_T(index) * slotChars;
    std::fill(slot, slot + slotChars, WCHAR(0));
    // The `isPage` test keeps a plain list's value that happens to fall in the user-size range
    // from being taken for a user size.
    if (isPage && CfgIsUserSizePaperCode(DWORD(value))) {
      // A user-defined size is listed under the name its user gave it; a size left without a name
      // under its own text, as the sheets list it, so that no paper is listed without a name.
      CfgGetUserSizeListName(context, DWORD(value), slot, slotChars);
      if (slot[0] == 0) CfgLoadResourceString(context, MdlGetValueCode(entry), slot, slotChars, FALSE);
    } else {
      CfgLoadResourceString(context, MdlGetValueCode(entry), slot, slotChars, TRUE);
    }
    slot[slotChars - 1] = 0;
  });
}

LONG MdlListPaperDimensions(DriverContext* context, LONG* buffer, DWORD settingId) {
  if (MdlLookupItemNode(settingId, context) != nullptr) CfgReloadAllUserSizes(context);
  // Plain PickOne lists are refused here because their entries carry no width and length.
  return WalkPapers(context, settingId, false, [&](const void* entry, LONG value, LONG index, bool) {
    if (buffer == nullptr) return;
    // Each paper takes two elements, width then length: index 3 fills elements 6 and 7.
    LONG* pair = buffer + 2 * SIZE_T(index);
    const DWORD code = DWORD(value);
    if (CfgIsUserSizePaperCode(code) || code == kPaperCustom) {
      // Three steps in a fixed order: find the cache slot for the code, capture the current size
      // into it, then read it. Reading before the capture could give an older size.
      const DWORD cached = CfgGetSlotOfCustomPaperCode(code, context);
      CfgCaptureCustomPaperToSlot(context, code, cached);
      const CustomSizeSlot* size = CfgGetCustomSizeSlot(context, cached);
      // The cache holds dots while callers expect tenths of a millimetre: 12000 dots at 1200 dpi
      // are 10 inches, or 2540. A missing slot gives 0 by 0, so the pair still lines up with the
      // codes and names.
      pair[0] = size != nullptr ? CfgDotsToLength(kUnitTenthMm, size->width, kSizeDpi) : 0;
      pair[1] = size != nullptr ? CfgDotsToLength(kUnitTenthMm, size->length, kSizeDpi) : 0;
    } else {
      // The same address is read as the larger page record, which is valid because this walk
      // accepts PickPage lists alone.
      const PageValueEntry page = MdlReadRecord<PageValueEntry>(entry);
      pair[0] = page.width;
      pair[1] = page.length;
    }
  });
}

// The horizontal resolution item is consulted first. A list there is the answer. If it is Numeric,
// its current value is needed and the combined resolution item decides: Numeric gives that one
// value, a list gives its table rows. Every other case ends in the fallback.
LONG MdlListResolutions(DriverContext* context, LONG* buffer, DWORD mode) {
  const bool all = ModuleListsAll(context, 30);
  LONG count = 0;
  // `count` advances even without a buffer, so a counting call and a writing call take the same
  // path. In mode 1 the second value is ignored.
  auto write = [&](LONG a, LONG b) {
    if (buffer != nullptr) {
      if (mode == 1) {
        buffer[count] = a;
      } else {
        buffer[2 * count] = a;
        buffer[2 * count + 1] = b;
      }
    }
    ++count;
  };
  auto fallback = [&]() -> LONG {
    // A walk may have written entries before it failed; going back to 0 puts the default in the
    // first place and makes the result exactly 1.
    count = 0;
    const LONG dpi = LONG(IdentityNumber(context, kIdDefaultResolution));
    if (mode == 1) {
      write(LONG(MdlFindResolutionCode(DWORD(dpi), DWORD(dpi))), 0);
    } else {
      write(dpi, dpi);
    }
    return 1;
  };
  // The offered values of a PickOne node: each value's value-name value, or false when one lacks it.
  auto walk = [&](const DescriptionItemNode* node, auto each) {
    const DescriptionItemNode n = ReadNode(node);
    for (const void* entry = MdlAddress(n.values); entry != nullptr; entry = MdlNextValue(entry)) {
      const DWORD code = MdlGetValueCode(entry);
      // Disabled values are passed over before their name is looked up, so only an offered value
      // without a name value can make the walk fail.
      if (!all && MdlIsValueDisabled(node, code, context)) continue;
      LONG value = 0;
      if (!NamedValue(n.settingId, code, &value) || !each(value)) return false;
    }
    return true;
  };
  auto isPickOneList = [](const DescriptionItemNode* node) {
    const DescriptionItemNode n = ReadNode(node);
    return (n.type & 0xFF) == kMdlTypePickOne && n.values != 0;
  };
  auto isNumeric = [](const DescriptionItemNode* node) { return (ReadNode(node).type & 0xFF) == kMdlTypeNumeric; };

  const DescriptionItemNode* node = MdlFindItemNode(kSetDstResolutionW, context);
  if (node == nullptr) return fallback();
  if (isPickOneList(node)) {
    // Values of this item are dpi figures applied to both axes, so mode 1 has to look up the
    // matching code, which is 0 if the table has no such row.
    const bool ok = walk(node, [&](LONG dpi) {
      if (mode == 1) {
        write(LONG(MdlFindResolutionCode(DWORD(dpi), DWORD(dpi))), 0);
      } else {
        write(dpi, dpi);
      }
      return true;
    });
    return ok && count > 0 ? count : fallback();
  }
  if (!isNumeric(node)) return fallback();
  const LONG current = LONG(CfgGetOptionValue(context, kSetDstResolutionW));
  if (current == 0) return fallback();
  const DescriptionItemNode* both = MdlFindItemNode(kSetDstResolutionBoth, context);
  if (both == nullptr) return fallback();
  if (isNumeric(both)) {
    if (mode == 1) {
      write(LONG(MdlFindResolutionCode(DWORD(current), DWORD(current))), 0);
    } else {
      write(current, current);
    }
    return count;
  }
  if (!isPickOneList(both)) return fallback();
  // No row has been written yet; -1 matches no real dpi, so the first square resolution passes.
  LONG lastX = -1, lastY = -1;
  const bool ok = walk(both, [&](LONG code) {
    // Values of the combined item are resolution codes, not dpi, so the table supplies the dpi. A
    // code without a row rejects the whole list.
    const ResolutionCode* row = MdlFindResolution(DWORD(code));
    if (row == nullptr) return false;
    if (mode == 1) {
      write(code, 0);
    } else if (row->xdpi == row->ydpi && row->xdpi != lastX && row->ydpi != lastY) {
      // Pairs list square resolutions and drop a repeat of the one just written: rows of 600, 600
      // and 1200 dpi give two pairs, while mode 1 writes all three codes. Counts from the two
      // modes are thus not interchangeable.
      write(row->xdpi, row->ydpi);
      lastX = row->xdpi;
      lastY = row->ydpi;
    }
    return true;
  });
  return ok && count > 0 ? count : fallback();
}

LONG MdlListResolutionCodes(DriverContext* context, LONG* buffer) { return MdlListResolutions(context, buffer, 1); }

DWORD MdlGetNumericRange(DriverContext* context, DWORD settingId, LONG* minimum, LONG* maximum) {
  // Reading into locals lets either out be null and leaves both untouched on failure.
  LONG low = 0, high = 0;
  if (!ReadNumericRange(settingId, context, &low, &high)) return 0;
  if (minimum != nullptr) *minimum = low;
  if (maximum != nullptr) *maximum = high;
  return 1;
}

LONG MdlGetMaxCopies(DriverContext* context) {
  LONG minimum = 0, maximum = 0;
  if (ReadNumericRange(kSetCopies, context, &minimum, &maximum)) return maximum;
  return LONG(IdentityNumber(context, kIdMaxCopies));
}

DWORD MdlGetScaleRange(DriverContext* context, SHORT* minimums, SHORT* maximums) {
  if (minimums == nullptr && maximums == nullptr) return 0;
  LONG min[2] = {}, max[2] = {};
  // Both items are read before anything is written, so a failure on the vertical one leaves the
  // caller's arrays unchanged. Element 0 is horizontal, element 1 vertical.
  if (!ReadNumericRange(kSetScaleH, context, &min[0], &max[0]) ||
      !ReadNumericRange(kSetScaleV, context, &min[1], &max[1])) {
    return 0;
  }
  for (int i = 0; i < 2; ++i) {
    if (minimums != nullptr) minimums[i] = SHORT(min[i]);
    if (maximums != nullptr) maximums[i] = SHORT(max[i]);
  }
  return 1;
}

DWORD MdlGetBindingMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2) {
  return ReadRangePair(context, kSetMarginOdd, kSetMarginEven, min1, max1, min2, max2);
}

DWORD MdlGetShiftMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2) {
  return ReadRangePair(context, kSetShiftMarginX, kSetShiftMarginY, min1, max1, min2, max2);
}

DWORD MdlGetCreepMarginRange(DriverContext* context, LONG* min1, LONG* max1, LONG* min2, LONG* max2) {
  return ReadRangePair(context, kSetCreepMarginInside, kSetCreepMarginOutside, min1, max1, min2, max2);
}

// The comparison turns any nonzero setting value into 1.
DWORD MdlHasDuplexUnit(DriverContext* context) { return CfgGetSettingValue(context, kSetSourceOptionTypeDuplex) != 0; }

LONG MdlGetLandscapeAngle(DriverContext* context) { return LONG(IdentityNumber(context, kIdCapabilityNumber)); }

// --- Resolution table ----------------------------------------------------------------------------

const ResolutionCode* MdlFindResolution(DWORD code) {
  // Code 0 marks the end of the table, so it can never name a row.
  if (code == 0) return nullptr;
  for (const ResolutionCode* row = CfgGetResolutionTable(); row->code != 0; ++row) {
    if (row->code == code) return row;
  }
  return nullptr;
}

DWORD MdlMatchBalanceToResolution(DriverContext* context, DWORD dpi) {
  // The balances that print at a resolution of their own (the model's rules give Fine 1200 dots
  // and Fast 600); the others (high speed, the user's quality set) name none and are kept.
  constexpr DWORD kBalanceFast = 17, kBalanceFine = 18;
  if (context == nullptr || dpi == 0 || MdlLookupItemNode(kSetBalanceMacro, context) == nullptr) return 0;
  // Anything from 1200 dpi up wants Fine, anything below wants Fast: 1200 with balance 17 set
  // changes it to 18, and 600 with 18 set changes it to 17.
  const DWORD wanted = dpi >= 1200 ? kBalanceFine : kBalanceFast;
  const DWORD opposite = wanted == kBalanceFine ? kBalanceFast : kBalanceFine;
  // Only the opposite balance is replaced. If the wanted one is already set, or another is in use,
  // or the model's rules do not allow the change, the setting stays and the result is 0; 1 means
  // it was really changed.
  if (CfgGetSettingValue(context, kSetBalanceMacro) != opposite ||
      CfgCheckSettingValue(kSetBalanceMacro, wanted, context) != 1)  // 1: allowed
    return 0;
  CfgSetSettingValue(context, kSetBalanceMacro, wanted);
  return 1;
}

DWORD MdlFindResolutionCode(DWORD xdpi, DWORD ydpi) {
  if (xdpi == 0 || ydpi == 0) return 0;
  for (const ResolutionCode* row = CfgGetResolutionTable(); row->code != 0; ++row) {
    if (row->xdpi == xdpi && row->ydpi == ydpi) return row->code;
  }
  return 0;
}


DWORD MdlFindResolutionCodeByDpi(DWORD xdpi) {
  // The vertical resolution is not compared, so the first row may well be one whose two values
  // differ.
  for (const ResolutionCode* row = CfgGetResolutionTable(); row->code != 0; ++row) {
    if (row->xdpi == xdpi) return row->code;
  }
  return 0;
}

DWORD MdlFindNextResolutionCode(DWORD xdpi, DWORD code) {
  const ResolutionCode* row = MdlFindResolution(code);
  if (row == nullptr) return 0;
  // Stepping past the row of `code` first keeps it from being found again. Starting from
  // MdlFindResolutionCodeByDpi and passing each result back in visits the rows of that horizontal
  // dpi in table order until 0, provided each code occurs once in the table.
  for (++row; row->code != 0; ++row) {
    if (row->xdpi == xdpi) return row->code;
  }
  return 0;
}
