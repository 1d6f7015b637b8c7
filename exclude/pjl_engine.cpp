// The PJL command engine: recording, applying, the constraint pass and the line comparisons.
#include "pjl_engine.h"

#include <cstring>

#include "core/derived_paper.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/model_services.h"

namespace {

constexpr DWORD kDmPrintQualityField = 0x400;
constexpr char kForceFeedName[] = "FORCEFEED";

// The settings block's bytes start with the DEVMODE, so this pointer aliases the live settings and
// writes through it change the context at once.
DEVMODEW* DevmodeOf(DriverContext* context) { return reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes); }

// Only the low 32 bits count, read as signed: a stored 0xFFFFFFFF comes back as -1.
LONG ContextValue(DriverContext* context, DWORD settingId) {
  return LONG(DWORD(CfgGetSettingValue(context, settingId)));
}

// Answers 0 for a setting that was never recorded, so a caller that must tell this from a recorded
// 0 also asks ApiIsSettingRecorded.
LONG RecordedValue(const ExcHandle* handle, DWORD settingId) {
  return ApiIsSettingRecorded(handle, settingId) ? handle->values[settingId - 1] : 0;
}

// Base of a duplex type's family (1 plain, 17 booklet C, 20 booklet F for the three directions).
LONG DuplexBase(LONG type) {
  switch (type) {
    case 2: case 18: case 21: return type - 1;
    case 3: case 19: case 22: return type - 2;
    default: return type;
  }
}

// The position within the family, so that for the nine listed types DuplexBase plus this gives the
// type back: 19 is 17 + 2. Any other type counts as direction 0.
LONG DuplexDirection(LONG type) {
  switch (type) {
    case 2: case 18: case 21: return 1;
    case 3: case 19: case 22: return 2;
    default: return 0;
  }
}

// Stores a value in the context when the id is mirrored there.
void StoreInContext(DriverContext* context, DWORD settingId, LONG value) {
  // Ids past the mirrored range are skipped silently, since they exist only in the handle's
  // arrays. The cast through DWORD keeps a negative value from being sign-extended into the upper
  // half of a 64-bit ULONG_PTR.
  if (settingId >= 1 && settingId <= kPjlContextLastId) CfgSetSettingValue(context, settingId, ULONG_PTR(DWORD(value)));
}


// A model row's line: the item's command prefix, the formatted value and its suffix. Nothing when
// the item has no command pair or the value has no text.
bool EmitModelLine(PjlTextBuffer& out, DriverContext* context, const PjlOptionRow* row, LONG value) {
  // True also covers "nothing to write"; false is kept for a buffer that could not take the line,
  // which makes ApiEmitRecordedOptions give up.
  const DescriptionItemNode* node = ApiFindModelItemNode(context, row->settingId, row->variant);
  if (node == nullptr) return true;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  if (n.commands == 0) return true;
  const auto pair = MdlReadRecord<OptionCommandPair>(MdlAddress(n.commands));
  char text[kPjlTokenBuffer + 3];
  const DWORD size =
      ApiFormatModelValue(context, node, row->settingId, ULONG_PTR(DWORD(value)), row->type, sizeof(text), text);
  // The size counts the NUL, so 0 means no text and more than the buffer means that it did not
  // fit. Either way the option gets no line instead of a cut one.
  if (size == 0 || size > sizeof(text)) return true;
  // The line goes out in up to three pieces; if one fails, the text is cut back to this point so
  // that no partial line stays behind.
  const LONG start = out.length();
  if (out.Append(pair.first != 0 ? ApiModelText(pair.first) : "") && out.Append(text, size - 1) &&
      out.Append(pair.second != 0 ? ApiModelText(pair.second) : ""))
    return true;
  out.Truncate(start);
  return false;
}

bool EmitTableLine(PjlTextBuffer& out, const ExcHandle* handle, const PjlOptionRow* row, LONG value) {
  char text[kPjlTokenBuffer];
  // The value's text is looked up with all recorded settings at hand, not just this row's value.
  const PjlRecordedSettings view = ApiRecordedView(handle);
  const DWORD size = ApiGetPjlValueText(&view, row, value, sizeof(text), text);
  if (size == 0 || size > sizeof(text)) return true;
  return ApiEmitPjlSetLine(out, row->name, text);
}

// Name and value of the update line, when there is one and it parses.
struct UpdateLine {
  char name[kPjlTokenBuffer] = {};
  char value[kPjlTokenBuffer] = {};
  bool present = false;

  // A null or unparsable line leaves `present` false, and Names then matches no option, so callers
  // need no null check of their own.
  explicit UpdateLine(const char* line) { present = line != nullptr && ApiParsePjlSetLine(line, name, value) > 0; }
  bool Names(const char* option) const { return present && std::strcmp(name, option) == 0; }
};

// The recorded settings and the DEVMODE part of the context, put back by Restore.
class TrialSnapshot {
 public:
  explicit TrialSnapshot(ExcHandle* handle) : handle_(handle) {
    tracked_ = static_cast<BYTE*>(CfgAllocZeroed(kPjlTrackCount));
    values_ = static_cast<LONG*>(CfgAllocZeroed(kPjlTrackCount * sizeof(LONG)));
    settings_ = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
    // A failed allocation leaves the snapshot unusable: nothing is copied here and the destructor
    // writes nothing back. The owner must therefore test ok() before it changes the handle.
    if (!ok()) return;
    std::memcpy(tracked_, handle->tracked, kPjlTrackCount);
    std::memcpy(values_, handle->values, kPjlTrackCount * sizeof(LONG));
    std::memcpy(settings_, handle->context->settingsBlock->bytes, kDevmodeSize);
  }
  ~TrialSnapshot() {
    // The restore happens at the end of the scope, on every return path. The handle, its arrays
    // and its context must outlive the snapshot.
    if (ok()) {
      std::memcpy(handle_->tracked, tracked_, kPjlTrackCount);
      std::memcpy(handle_->values, values_, kPjlTrackCount * sizeof(LONG));
      std::memcpy(handle_->context->settingsBlock->bytes, settings_, kDevmodeSize);
    }
    CfgFreeIfSet(tracked_);
    CfgFreeIfSet(values_);
    CfgFreeIfSet(settings_);
  }
  TrialSnapshot(const TrialSnapshot&) = delete;
  TrialSnapshot& operator=(const TrialSnapshot&) = delete;
  bool ok() const { return tracked_ != nullptr && values_ != nullptr && settings_ != nullptr; }

 private:
  ExcHandle* handle_;
  BYTE* tracked_;
  LONG* values_;
  BYTE* settings_;
};

// The functions that take a handle further down, such as ApiSetRecordedSetting and
// ApiRefreshRecordedValues, use these pointers unchecked, so entry points test them here first.
// The command base is not part of the test.
bool HasContext(const ExcHandle* handle) {
  return handle != nullptr && handle->context != nullptr && handle->context->settingsBlock != nullptr &&
         handle->tracked != nullptr && handle->values != nullptr;
}

// Replaces an owned text by a copy of the buffer's (size with the NUL); false without memory.
bool StoreText(char** text, LONG* size, const PjlTextBuffer& from) {
  // The copy is made before the old text is freed, so a failed allocation leaves the old text and
  // size in place. The zeroed extra byte is the NUL: 20 characters give a size of 21.
  char* copy = static_cast<char*>(CfgAllocZeroed(size_t(from.length()) + 1));
  if (copy == nullptr) return false;
  std::memcpy(copy, from.text(), size_t(from.length()));
  CfgFreeIfSet(*text);
  *text = copy;
  *size = from.length() + 1;
  return true;
}

void DropText(char** text, LONG* size) {
  CfgFreeIfSet(*text);
  *text = nullptr;
  *size = 0;
}

}  // namespace

// --- Recording -----------------------------------------------------------------------------------

PjlRecordedSettings ApiRecordedView(const ExcHandle* handle) {
  // The view borrows the handle's arrays and copies nothing: it shows later changes and must not
  // outlive the handle.
  if (handle == nullptr) return {nullptr, nullptr, 0};
  return {handle->tracked, handle->values, DWORD(handle->trackCount)};
}

BOOL ApiIsSettingRecorded(const ExcHandle* handle, DWORD settingId) {
  // Ids count from 1 and the arrays from 0, so id 1 is element 0 and id kPjlTrackCount the last
  // one.
  return handle != nullptr && handle->tracked != nullptr && settingId >= 1 && settingId <= DWORD(kPjlTrackCount) &&
         handle->tracked[settingId - 1] != 0;
}

void ApiRecordSetting(ExcHandle* handle, DWORD settingId, LONG value) {
  if (handle == nullptr || handle->tracked == nullptr || settingId < 1 || settingId > DWORD(kPjlTrackCount)) return;
  handle->tracked[settingId - 1] = 1;
  handle->values[settingId - 1] = value;
}

BOOL ApiRecordedValueDiffers(const ExcHandle* handle, DWORD settingId, LONG value) {
  // An id out of range counts as not different, which makes ApiSetRecordedSetting return without
  // touching anything. A setting not yet recorded differs from every value, even from 0.
  if (settingId < 1 || settingId > DWORD(kPjlTrackCount)) return FALSE;
  return !ApiIsSettingRecorded(handle, settingId) || handle->values[settingId - 1] != value;
}

void ApiSetRecordedSetting(ExcHandle* handle, DWORD settingId, LONG value, DWORD mode) {
  // Base mode only stores: no item rule runs and nothing is refreshed, so the lines of a base can
  // be taken in one after another without moving each other's values.
  if (mode == kPjlModeBase) {
    ApiRecordSetting(handle, settingId, value);
    StoreInContext(handle->context, settingId, value);
    return;
  }
  // A value already recorded ends here, so repeating a setting does not run its rules again.
  if (!ApiRecordedValueDiffers(handle, settingId, value)) return;
  ApiRecordSetting(handle, settingId, value);
  // The booklet choice lives only here: refreshing after it would derive it back from the old
  // duplex type before the caller has stored the new one.
  if (settingId > kPjlContextLastId) return;
  // The order matters: the item's rules must find the new value in the context, and the refresh
  // must come after them to bring what they moved back into the recorded values.
  StoreInContext(handle->context, settingId, value);
  MdlRunItemTransact(ApiFindModelItemNode(handle->context, settingId, 0), handle->context);
  ApiRefreshRecordedValues(handle);
}

void ApiRefreshRecordedValues(ExcHandle* handle) {
  // Only settings already recorded are updated; a rule that moves another one does not add it to
  // the record.
  for (DWORD id = 1; id <= kPjlContextLastId; ++id) {
    if (handle->tracked[id - 1] != 0) handle->values[id - 1] = ContextValue(handle->context, id);
  }
  // The booklet choice has no place in the context, so it is derived from the duplex type: 18 has
  // base 17 and gives booklet 1, 21 has base 20 and gives 2, and 2 has base 1 and gives 0. Other
  // types leave it alone.
  if (!ApiIsSettingRecorded(handle, kSetDuplexType) || !ApiIsSettingRecorded(handle, kSetBooklet)) return;
  switch (DuplexBase(handle->values[kSetDuplexType - 1])) {
    case 1: ApiRecordSetting(handle, kSetBooklet, 0); break;
    case 17: ApiRecordSetting(handle, kSetBooklet, 1); break;
    case 20: ApiRecordSetting(handle, kSetBooklet, 2); break;
    default: break;
  }
}

LONG ApiMapBookletDuplexType(const ExcHandle* handle, LONG duplexType) {
  static constexpr LONG kFamilyBase[] = {1, 17, 20};
  // Keeps the direction and swaps the family: with booklet 1 recorded, type 2 has direction 1 and
  // becomes 17 + 1 = 18; with booklet 0, type 21 becomes 1 + 1 = 2. Without a recorded booklet
  // from 0 to 2 the type passes unchanged.
  const LONG booklet = RecordedValue(handle, kSetBooklet);
  if (!ApiIsSettingRecorded(handle, kSetBooklet) || booklet < 0 || booklet > 2) return duplexType;
  return kFamilyBase[booklet] + DuplexDirection(duplexType);
}

// --- Applying ------------------------------------------------------------------------------------

void ApiApplyPjlValue(ExcHandle* handle, const PjlOptionRow* row, const char* value, DWORD mode) {
  if (!HasContext(handle) || row == nullptr || value == nullptr) return;
  DriverContext* context = handle->context;
  // The row's own terms go in first, so the parsing and the entry lookup below work on a context
  // that already holds them.
  for (const PjlSettingTerm& term : row->rowTerms.span()) ApiSetRecordedSetting(handle, term.settingId, term.value, mode);
  if (row->kind & kPjlKindModelValues) {
    const DescriptionItemNode* node = ApiFindModelItemNode(context, row->settingId, row->variant);
    ULONG_PTR parsed = 0;
    if (node == nullptr || !ApiParseModelValue(context, node, row->settingId, row->type, value, &parsed)) return;
    CfgSetOptionValue(context, row->settingId, parsed);
    // The record takes what the context holds after the store, not the parsed number, so the two
    // agree even if the store adjusted the value. This branch does not look at `mode`.
    ApiRecordSetting(handle, row->settingId, ContextValue(context, row->settingId));
    return;
  }
  if (row->settingId == 0) return;  // FORCEFEED sets nothing
  const PjlValueEntry* entry = ApiFindPjlValueEntry(context, row, value);
  if (entry == nullptr) return;
  for (const PjlSettingTerm& term : entry->assignments.span())
    ApiSetRecordedSetting(handle, term.settingId, term.value, mode);
  // Such an entry works through its assignments alone. Its own value is not stored; the row's
  // setting is recorded with whatever the context now holds, provided that it is mirrored there.
  if (entry->flags & kPjlNoOwnValue) {
    if (row->settingId <= kPjlContextLastId)
      ApiRecordSetting(handle, row->settingId, ContextValue(context, row->settingId));
    return;
  }
  LONG own = entry->value;
  if (row->kind & kPjlKindBinding) {
    // The entry names a type, but the recorded booklet choice decides the family, so the type is
    // moved there before it is stored.
    own = ApiMapBookletDuplexType(handle, entry->value);
  } else if ((row->kind & kPjlKindBooklet) && ApiIsSettingRecorded(handle, kSetDuplexType)) {
    // The booklet must be recorded before the duplex type is mapped, because
    // ApiMapBookletDuplexType reads it from the record. Going from booklet 0 to 1 with type 2
    // stores 18, and the refresh after that derives booklet 1 again. In the opposite order the old
    // family would win.
    ApiSetRecordedSetting(handle, kSetBooklet, entry->value, mode);
    ApiSetRecordedSetting(handle, kSetDuplexType,
                          ApiMapBookletDuplexType(handle, handle->values[kSetDuplexType - 1]), mode);
  }
  ApiSetRecordedSetting(handle, row->settingId, own, mode);
}

BOOL ApiIsPjlOptionRecorded(const ExcHandle* handle, const PjlOptionRow* row) {
  if (row == nullptr) return FALSE;
  // FORCEFEED has no setting of its own to look up, so it counts as recorded here; its callers
  // test the staple and punch settings instead.
  if (row->kind & kPjlKindForceFeed) return TRUE;
  if (!ApiIsSettingRecorded(handle, row->settingId)) return FALSE;
  for (const PjlSettingTerm& term : row->rowTerms.span())
    if (!ApiIsSettingRecorded(handle, term.settingId)) return FALSE;
  return TRUE;
}

BOOL ApiHasRequiredPjlOptions(const ExcHandle* handle) {
  for (DWORD id : ApiGetRequiredPjlSettings())
    if (!ApiIsSettingRecorded(handle, id)) return FALSE;
  return TRUE;
}

void ApiResolvePjlConstraints(DriverContext* context) {
  if (context == nullptr || context->settingsBlock == nullptr) return;
  // A limit of 0 leaves the print quality alone; any other replaces it without a comparison here.
  if (const WORD limit = MdlCalcResolutionLimit(context, 0)) CfgSetSettingValue(context, kSetPrintQuality, limit);
  DEVMODEW* devmode = DevmodeOf(context);
  devmode->dmFields |= kDmPrintQualityField;
  // From here the steps build on each other: the resolution follows the print quality just set,
  // the two paper geometries follow the current paper sizes, and the item rules run last, over the
  // settled values.
  CfgSyncResolutionFromPrintQuality(devmode, context);
  CfgUpdateSourcePaperGeometry(DWORD(ContextValue(context, kSetPaperSize)), kSetPaperSize, context, devmode);
  CfgUpdateOutputPaperGeometry(DWORD(ContextValue(context, kSetOutPaperSize)), kSetOutPaperSize, context, devmode);
  CfgApplyAllItemRules(context);
}

// --- Lines ---------------------------------------------------------------------------------------

bool ApiEmitRecordedOptions(PjlTextBuffer& out, const ExcHandle* handle) {
  // Marks the slots already written. An id without a command row may share the row of its alias,
  // and without the mark that option would get a line for each of the two.
  BYTE written[kPjlTrackCount] = {};
  for (DWORD id = 1; id <= DWORD(kPjlTrackCount); ++id) {
    if (!ApiIsSettingRecorded(handle, id)) continue;
    DWORD at = id;
    const PjlOptionRow* row = ApiFindPjlOptionBySetting(id, kPjlUsageCommand);
    if (row == nullptr) {
      const DWORD alias = ApiGetPjlSlotAlias(id);
      row = alias != 0 ? ApiFindPjlOptionBySetting(alias, kPjlUsageCommand) : nullptr;
      if (row == nullptr || alias > DWORD(kPjlTrackCount)) continue;
      // From here on the alias stands in for the id: both the mark and the value come from the
      // alias's slot.
      at = alias;
    }
    if (written[at - 1]) continue;
    written[at - 1] = 1;
    const LONG value = handle->values[at - 1];
    const bool ok = (row->kind & kPjlKindModelValues) ? EmitModelLine(out, handle->context, row, value)
                                                      : EmitTableLine(out, handle, row, value);
    if (!ok) return false;
  }
  return !out.failed();
}

LONG ApiEmitForceFeedLine(PjlTextBuffer& out, const ExcHandle* handle, const char* updateLine, bool emit) {
  char baseValue[kPjlTokenBuffer];
  // FORCEFEED matters only with a staple or punch setting recorded and a FORCEFEED line in the
  // base. Otherwise nothing is written, and the 1 tells ApiBuildChangeList to merge the base as
  // usual; 0 is kept for an update that names FORCEFEED itself.
  if ((!ApiIsSettingRecorded(handle, kSetFuncSelectStaple) && !ApiIsSettingRecorded(handle, kSetFuncSelectPunch)) ||
      !ApiFindPjlSetValue(handle->base, kForceFeedName, baseValue))
    return 1;
  const UpdateLine update(updateLine);
  if (update.Names(kForceFeedName)) {
    // The feed direction follows from the finisher; the caller cannot choose it. The answer names
    // the base's value once, as the last line of the change list, not among the current lines.
    if (!emit && std::strcmp(update.value, baseValue) != 0) ApiEmitPjlSetLine(out, kForceFeedName, baseValue);
    return 0;
  }
  if (emit) {
    // Portrait is tested first, so SEF wins if both calculations answer yes, and ALL is left for
    // neither.
    const char* literal = MdlCalcForceFeedPort(handle->context)   ? "SEF"
                          : MdlCalcForceFeedLand(handle->context) ? "LEF"
                                                                  : "ALL";
    ApiEmitPjlSetLine(out, kForceFeedName, literal);
  }
  return 1;
}

bool ApiDiffPjlLines(PjlTextBuffer& out, const char* base, const char* current, const char* updateLine) {
  if (base == nullptr || current == nullptr) return true;
  const UpdateLine update(updateLine);
  char name[kPjlTokenBuffer];
  char value[kPjlTokenBuffer];
  char baseValue[kPjlTokenBuffer];
  // The walk stops at the first text that does not parse as a set line, which is also how it finds
  // the end.
  for (const char* at = current;;) {
    const LONG consumed = ApiParsePjlSetLine(at, name, value);
    if (consumed <= 0) break;
    at += consumed;
    // An option that the base does not name is never reported, however its value moved.
    if (!ApiFindPjlSetValue(base, name, baseValue)) continue;
    const bool moved = std::strcmp(value, baseValue) != 0;
    const bool named = update.Names(name);
    const bool asked = named && std::strcmp(update.value, value) == 0;
    // Reports what the caller does not expect. With 1 in the base and an update asking for 5: a
    // current 5 is moved and asked for, so no line; a current 3 is moved but not asked for, so 3
    // is reported; a current 1 did not move although named, so 1 is reported to show that the
    // request was refused. Values are compared as text.
    if ((moved && !asked) || (!moved && named && !asked)) {
      if (!ApiEmitPjlSetLine(out, name, value)) return false;
    }
  }
  return !out.failed();
}

bool ApiMergePjlBase(PjlTextBuffer& out, const char* base, const char* current, const char* updateLine) {
  if (base == nullptr) return true;
  char name[kPjlTokenBuffer];
  char value[kPjlTokenBuffer];
  char now[kPjlTokenBuffer];
  // The base decides which options appear and in which order; options found only in the current
  // lines are not added.
  for (const char* at = base;;) {
    const LONG consumed = ApiParsePjlSetLine(at, name, value);
    if (consumed <= 0) break;
    at += consumed;
    bool keep = ApiFindPjlSetValue(current, name, now) != FALSE;
    // A command option without a current line stays when there is an update line: with the
    // update's value if that names it, else with its old one. An option that is neither current
    // nor known as a command is dropped.
    if (!keep && updateLine != nullptr && ApiFindPjlOption(name, kPjlUsageCommand) != nullptr) {
      if (!ApiFindPjlSetValue(updateLine, name, now)) std::memcpy(now, value, std::strlen(value) + 1);
      keep = true;
    }
    if (keep && !ApiEmitPjlSetLine(out, name, now)) return false;
  }
  return !out.failed();
}

LONG ApiBuildChangeList(ExcHandle* handle, const char* updateLine) {
  if (!HasContext(handle)) return -1;
  // The constraints may move settings in the context, so they run first and the refresh copies the
  // result into the record; the lines below are built from the record.
  ApiResolvePjlConstraints(handle->context);
  ApiRefreshRecordedValues(handle);
  PjlTextBuffer current;
  bool ok = ApiEmitRecordedOptions(current, handle);
  // FORCEFEED joins the current lines before the comparison, so a feed direction that changed
  // shows up in the change list like any other option.
  ApiEmitForceFeedLine(current, handle, updateLine, true);
  PjlTextBuffer changes;
  ok = ok && !current.failed() && ApiDiffPjlLines(changes, handle->base, current.text(), updateLine);
  const LONG forceFeed = ApiEmitForceFeedLine(changes, handle, updateLine, false);
  ok = ok && !changes.failed();
  // The previous list goes before the outcome is known, so after a failure no outdated list is
  // left waiting.
  DropText(&handle->change, &handle->changeSize);
  if (!ok) return -1;
  LONG result = 0;
  if (changes.length() > 0) {
    if (!StoreText(&handle->change, &handle->changeSize, changes)) return -1;
    result = 1;
  }
  if (forceFeed == 0) return result;  // a FORCEFEED update leaves the base as it was
  PjlTextBuffer merged;
  // A merge that fails or comes out empty leaves the handle without a base, not with an outdated
  // one; the result still speaks only of the change list.
  if (!ApiMergePjlBase(merged, handle->base, current.text(), updateLine) || merged.length() == 0 ||
      !StoreText(&handle->base, &handle->baseSize, merged))
    DropText(&handle->base, &handle->baseSize);
  return result;
}

// --- Trials and value lists ------------------------------------------------------------------------

BOOL ApiTryPjlValue(ExcHandle* handle, const PjlOptionRow* row, const PjlValueEntry* entry) {
  if (!HasContext(handle) || handle->base == nullptr || row == nullptr || entry == nullptr) return FALSE;
  DriverContext* context = handle->context;
  // Tested before the snapshot, so a value ruled out by its own conditions costs no copying and no
  // rule run.
  if (!ApiIsPjlValueAllowed(context, entry)) return FALSE;
  TrialSnapshot snapshot(handle);
  if (!snapshot.ok()) return FALSE;
  // Stores without running item rules, unlike ApiSetRecordedSetting outside base mode; the
  // constraint pass below runs once, when the whole trial is in place.
  auto store = [&](DWORD settingId, LONG value) {
    StoreInContext(context, settingId, value);
    ApiRecordSetting(handle, settingId, value);
  };
  // Later stores win where ids repeat: the assignments override the row's terms, and those
  // override the entry's own value.
  if (!(entry->flags & kPjlNoOwnValue)) store(row->settingId, entry->value);
  for (const PjlSettingTerm& term : row->rowTerms.span()) store(term.settingId, term.value);
  for (const PjlSettingTerm& term : entry->assignments.span()) store(term.settingId, term.value);
  PjlTextBuffer candidate;
  // The candidate plays the part of the update line, so the tried value itself is not counted as a
  // change.
  ApiEmitPjlSetLine(candidate, row->name, entry->text);
  if ((row->kind & kPjlKindBooklet) && ApiIsSettingRecorded(handle, kSetDuplexType))
    store(kSetDuplexType, ApiMapBookletDuplexType(handle, handle->values[kSetDuplexType - 1]));
  ApiResolvePjlConstraints(context);
  ApiRefreshRecordedValues(handle);
  PjlTextBuffer current;
  PjlTextBuffer changes;
  const bool ok = !candidate.failed() && ApiEmitRecordedOptions(current, handle) &&
                  ApiDiffPjlLines(changes, handle->base, current.text(), candidate.text());
  // The value passes only if it survived the rules and no other option of the base moved. If
  // trying it pushes a second option from 1 to 0, that line lands in `changes` and the answer is
  // FALSE.
  return ok && changes.length() == 0;
}

LONG ApiTryNumericBound(DriverContext* context, const PjlOptionRow* row, LONG bound) {
  if (context == nullptr || context->settingsBlock == nullptr || row == nullptr) return bound;
  BYTE* saved = static_cast<BYTE*>(CfgAllocZeroed(kDevmodeSize));
  // When no trial is possible, the bound is answered as given.
  if (saved == nullptr) return bound;
  std::memcpy(saved, context->settingsBlock->bytes, kDevmodeSize);
  if (row->kind & kPjlKindModelValues)
    CfgSetOptionValue(context, row->settingId, ULONG_PTR(DWORD(bound)));
  else
    CfgSetSettingValue(context, row->settingId, ULONG_PTR(DWORD(bound)));
  ApiResolvePjlConstraints(context);
  // Must be read before the settings are put back. If the rules cut a bound of 999 to 99, the
  // answer is 99. Only the context is touched; the recorded values stay out of it.
  const LONG kept = ContextValue(context, row->settingId);
  std::memcpy(context->settingsBlock->bytes, saved, kDevmodeSize);
  CfgFreeIfSet(saved);
  return kept;
}

namespace {

// Adds one text and its NUL to a list.
bool ListAppend(PjlTextBuffer& list, const char* text) { return list.Append(text, std::strlen(text) + 1); }

bool ListForceFeed(PjlTextBuffer& list, ExcHandle* handle, LONG mode) {
  // The order has to match `applies` below, which is paired with the literals by index.
  const auto literals = ApiGetForceFeedLiterals();  // SEF, LEF, ALL
  if (mode == 0) {
    for (const char* literal : literals)
      if (!ListAppend(list, literal)) return false;
    return true;
  }
  if (!ApiIsSettingRecorded(handle, kSetFuncSelectStaple) && !ApiIsSettingRecorded(handle, kSetFuncSelectPunch))
    return true;
  const bool portrait = MdlCalcForceFeedPort(handle->context) != 0;
  const bool landscape = MdlCalcForceFeedLand(handle->context) != 0;
  // Unlike the line written by ApiEmitForceFeedLine, the list can hold both SEF and LEF when both
  // calculations answer yes.
  const bool applies[3] = {portrait, landscape, !portrait && !landscape};
  for (size_t i = 0; i < literals.size() && i < 3; ++i)
    if (applies[i] && !ListAppend(list, literals[i])) return false;
  return true;
}

bool ListPickOne(PjlTextBuffer& list, ExcHandle* handle, const PjlOptionRow* row, LONG mode) {
  for (const PjlValueEntry& entry : row->values) {
    const bool hidden = (entry.flags & kPjlHidden) != 0;
    bool listed;
    if (mode == 0) {
      // Mode 0 lists what the model supports, without a trial; only rows with the option usage
      // have their support condition checked.
      listed = !hidden && (!(row->usage & kPjlUsageOption) ||
                           ApiEvalPjlSupportCondition(handle->context, entry.condition));
    } else {
      // Other modes list what can be chosen now, each entry tried against the current settings.
      // Here a hidden entry may appear too, provided that it carries a condition.
      listed = (!hidden || entry.condition.count != 0) && ApiTryPjlValue(handle, row, &entry);
    }
    if (listed && !ListAppend(list, entry.text)) return false;
  }
  return true;
}

bool ListNumericRange(PjlTextBuffer& list, ExcHandle* handle, const PjlOptionRow* row, LONG mode) {
  DriverContext* context = handle->context;
  if (mode != 0 && !ApiEvalPjlCondition(context, row->numericCondition)) return true;
  const DescriptionItemNode* node = ApiFindModelItemNode(context, row->settingId, row->variant);
  if (node == nullptr) return true;
  const auto n = MdlReadRecord<DescriptionItemNode>(node);
  if (MdlValueFormOfType(n.type) != kMdlFormNumeric || n.values == 0) return true;
  const auto record = MdlReadRecord<NumericValueRecord>(MdlAddress(n.values));
  LONG values[3] = {record.minimum, record.maximum, record.extra[2]};
  if (mode != 0) {
    // The rules may narrow the range at present, so both ends are replaced by what survives a
    // trial. The third value stays as the record has it.
    values[0] = ApiTryNumericBound(context, row, values[0]);
    values[1] = ApiTryNumericBound(context, row, values[1]);
  }
  for (LONG value : values) {
    char text[kPjlTokenBuffer];
    const DWORD size = ApiFormatModelValue(context, node, row->settingId, ULONG_PTR(DWORD(value)), kPjlTypeNumeric,
                                           sizeof(text), text);
    // A value without a text, or with one too long, is left out, so the list can hold fewer than
    // three texts.
    if (size != 0 && size <= sizeof(text) && !ListAppend(list, text)) return false;
  }
  return true;
}

}  // namespace

LONG ApiGetCommandValue(ExcHandle* handle, const char* name, LONG mode, LONG capacity, char* buffer, LONG* needed) {
  if (needed != nullptr) *needed = 0;
  if (!HasContext(handle)) return -1;
  const PjlOptionRow* row = ApiFindPjlOption(name, kPjlUsageCommand);
  // An unknown option, or one not recorded outside mode 0, is no failure: the answer is 0 with
  // `needed` at 0 and the buffer untouched.
  if (row == nullptr || (mode != 0 && !ApiIsPjlOptionRecorded(handle, row))) return 0;
  PjlTextBuffer list;
  bool ok = true;
  if (row->kind & kPjlKindForceFeed)
    ok = ListForceFeed(list, handle, mode);
  else if (row->type == kPjlTypeNumeric)
    ok = ListNumericRange(list, handle, row, mode);
  else if (row->type == kPjlTypePickOne && !(row->kind & kPjlKindModelValues))
    ok = ListPickOne(list, handle, row, mode);
  if (!ok || list.failed()) return -1;
  if (list.length() == 0) return 0;
  // SEF, LEF and ALL take 4 bytes each with their NULs, 12 together, so the size is 13.
  const LONG size = list.length() + 1;  // the list's closing NUL
  if (needed != nullptr) *needed = size;
  // The size is already stored, so a caller can ask with a null buffer first. The comparison is
  // signed, so a negative capacity counts as too small.
  if (buffer == nullptr || capacity < size) return 1;
  std::memcpy(buffer, list.text(), size_t(size));
  return 0;
}
