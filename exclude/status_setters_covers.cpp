// Status items of the covers, the mark paper, the manual-tray orientation and folding.
#include <utility>

#include "api_fixed_tables.h"
#include "api_services.h"
#include "core/devmode_validate.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "status_set.h"
#include "status_setters.h"

namespace {

using namespace status_set;

// Checks the values a caller asks for against the model and stores them only when they all pass,
// returning 1 on success and -1 on refusal. ApiSetCoverItem picks the setter by item id. Where the
// answer depends on settings not stored yet, the setter tries them inside a DevmodeTrial, which
// undoes them, and stores them again afterwards. ApiVerifyCoverItem then reads the settings back
// and compares them with the same record.
constexpr DWORD kFlagOffset = 28;
// Folding has no separate flag field; this value in the type field at +4 switches it off.
constexpr DWORD kFoldingOff = 255;

// A setting that does not exist counts as not restricted, so this test alone never proves that a
// value can be used.
bool Restricted(DriverContext* context, DWORD setting, DWORD value) {
  ContextSettingItem* item = CfgFindSettingItem(context, setting);
  return item != nullptr && CfgGetValueState(item, setting, value, context) == kValueRestricted;
}
// The value of a setting's code is offered by the model now.
bool CodeAvailable(DriverContext* context, DWORD setting, DWORD code) {
  const WORD valueId = ApiFindValueByCode(context, setting, code);
  return valueId != 0 && ApiIsItemAvailable(context, setting, valueId, 3);
}
bool OutsideAvailable(DriverContext* context) { return ApiIsItemAvailable(context, kSetExtOutput2ReverseCoverOutside, 0, 3) != FALSE; }

// A DEVMODE copy that a trial of the cover settings puts back whatever it ends with.
class DevmodeTrial {
 public:
  explicit DevmodeTrial(DriverContext* context) : context_(context), copy_(ApiSnapshotDevmode(context)) {}
  // Runs on the early returns inside a trial as well as at its closing brace, so trial values
  // never outlive the block and the setter must store them again.
  ~DevmodeTrial() { ApiRestoreDevmodeSnapshot(context_, copy_, TRUE); }
  // A copied trial would restore from the same buffer twice.
  DevmodeTrial(const DevmodeTrial&) = delete;
  DevmodeTrial& operator=(const DevmodeTrial&) = delete;

 private:
  DriverContext* context_;
  BYTE* copy_;
};

LONG SetCover(DriverContext* context, const void* record) {
  const DWORD type = Field(record, 4);
  const DWORD tray = Field(record, 8);
  if (!ApiIsValueAllowed(context, kSetCoverType, type) || !ApiIsValueAllowed(context, kSetCoverInputTray, tray)) return -1;
  {
    DevmodeTrial trial(context);
    // The requested tray goes in first so that the type is judged under it and not under the tray
    // set before.
    Set(context, kSetCoverInputTray, tray);
    if (type == 3 && Restricted(context, kSetCoverType, 3)) return -1;
    const ULONG_PTR duplexType = Get(context, kSetDuplexType);
    // With duplex on and a type from 17 to 19 the cover type must also be available at this
    // moment, not just listed by the model.
    if (Get(context, kSetFuncSelectDuplex) != 0 && duplexType >= 17 && duplexType <= 19 &&
        !CodeAvailable(context, kSetCoverType, type))
      return -1;
  }
  Set(context, kSetCoverType, type);
  Set(context, kSetCoverInputTray, tray);
  // Stores the caller's own nonzero flag, not a fixed 1; a zero flag was already handled in
  // ApiSetCoverItem.
  Set(context, kSetFuncSelectCover, Field(record, kFlagOffset));
  return 1;
}

LONG SetMark(DriverContext* context, const void* record) {
  const DWORD type = Field(record, 4);
  const DWORD tray = Field(record, 8);
  if (!ApiIsValueAllowed(context, kSetMarkPaperType, type) || !ApiIsValueAllowed(context, kSetMPInputTray, tray) ||
      !CodeAvailable(context, kSetMarkPaperType, type))
    return -1;
  Set(context, kSetMarkPaperType, type);
  Set(context, kSetMPInputTray, tray);
  Set(context, kSetFuncSelectMark, Field(record, kFlagOffset));
  return 1;
}

// Back (64) and reverse (65) covers: the kind at +4 (0 off), the tray at +8, outside printing at +12.
struct BackCoverKind {
  DWORD item;
  DWORD function;
  DWORD type;
  DWORD tray;
  DWORD highestKind;
};
constexpr BackCoverKind kBackCovers[] = {
    {64, kSetFuncSelectBack, kSetBackCoverType, kSetBackCoverInputTray, 3},
    {65, kSetFuncSelectReverseCover, kSetReverseCoverType, kSetReverseCoverInputTray, 2},
};
const BackCoverKind* BackCoverOf(DWORD id) { return id == 64 ? &kBackCovers[0] : id == 65 ? &kBackCovers[1] : nullptr; }
// Kind 0 must be handled before this call, as both callers do. For the back cover kinds 1, 2 and 3
// give types 0, 2 and 3; for the reverse cover the kind is the type.
DWORD TypeOfKind(DWORD item, DWORD kind) {
  if (item == 65) return kind;
  return kind == 1 ? 0 : kind;  // back cover: 1 no print, 2 one side, 3 both sides
}

LONG SetBackCover(DriverContext* context, const BackCoverKind& c, const void* record) {
  const DWORD kind = Field(record, 4);
  const DWORD tray = Field(record, 8);
  const DWORD outside = Field(record, 12);
  // Switching off touches only the function; the stored type and tray stay, and the record's other
  // fields are not checked.
  if (kind == 0) {
    Set(context, c.function, 0);
    return 1;
  }
  if (kind > c.highestKind) return -1;
  // A back cover printed on both sides needs duplex on, otherwise the call fails with last error
  // 15.
  if (c.item == 64 && kind == 3 && Get(context, kSetFuncSelectDuplex) == 0) {
    ApiSetContextLastError(context, 15);
    return -1;
  }
  if (!ApiIsValueAllowed(context, c.tray, tray)) return -1;
  const DWORD type = TypeOfKind(c.item, kind);
  // Read before the trial changes any setting, so that the check inside the trial and the store
  // after it follow the same answer.
  const bool outsideAvailable = OutsideAvailable(context);
  {
    DevmodeTrial trial(context);
    Set(context, c.function, 1);
    Set(context, c.tray, tray);
    // Tested with the function on and the tray in place, since the rules may restrict type 3 only
    // in that combination.
    if (c.item == 64 && kind == 3 && Restricted(context, c.type, 3)) {
      ApiSetContextLastError(context, 15);
      return -1;
    }
    Set(context, c.type, type);
    // The outside value is judged last, when function, tray and type all hold the requested
    // values.
    if (outsideAvailable && !ApiIsValueAllowed(context, kSetExtOutput2ReverseCoverOutside, outside)) return -1;
  }
  Set(context, c.function, 1);
  Set(context, c.type, type);
  Set(context, c.tray, tray);
  if (outsideAvailable) Set(context, kSetExtOutput2ReverseCoverOutside, outside);
  return 1;
}

LONG VerifyBackCover(DriverContext* context, const BackCoverKind& c, const void* record) {
  const DWORD kind = Field(record, 4);
  if (kind == 0) return Get(context, c.function) == 0 ? 1 : -1;
  // The kind has to be translated before comparing: kind 1 of the back cover is verified against a
  // stored type of 0.
  if (DWORD(Get(context, c.type)) != TypeOfKind(c.item, kind) || !Equal(context, c.tray, record, 8)) return -1;
  if (OutsideAvailable(context) && !Equal(context, kSetExtOutput2ReverseCoverOutside, record, 12)) return -1;
  return 1;
}

LONG SetManualOrientation(DriverContext* context, const void* record) {
  const bool present = CfgFindSettingItem(context, kSetExtOutput2OrientationManualTray) != nullptr;
  const DWORD on = Field(record, 4);
  // Off needs no approval from the model and leaves the orientation at +8 unread. When the setting
  // is missing, 0 goes through the checks below like any other value.
  if (present && on == 0) {
    Set(context, kSetExtOutput2OrientationManualTray, 0);
    return 1;
  }
  if (!ApiIsValueAllowed(context, kSetExtOutput2OrientationManualTray, on) ||
      !ApiIsValueAllowed(context, kSetOrientationManualTray, Field(record, 8)))
    return -1;
  Set(context, kSetExtOutput2OrientationManualTray, on);
  Set(context, kSetOrientationManualTray, Field(record, 8));
  return 1;
}

LONG SetFolding(DriverContext* context, const void* record) {
  const bool present = CfgFindSettingItem(context, kSetFunc2SelectFolding) != nullptr;
  const DWORD type = Field(record, 4);
  const DWORD detail = Field(record, 8);
  const DWORD bits = Field(record, 12);
  if (type == kFoldingOff && present) {
    Set(context, kSetFunc2SelectFolding, 0);
    return 1;
  }
  // Only types 5, 6 and 7 have a detail setting, 694, 695 and 696 in turn; for other types 0 means
  // that the detail at +8 is neither checked nor stored.
  const DWORD detailSetting = type >= 5 && type <= 7 ? DWORD(694) + (type - 5) : DWORD(0);
  // Bit 0 of the field at +12 is the punch and bit 1 the corner, so 2 asks for corner without
  // punch. All checks come before the first store, so a refusal changes nothing.
  if (!ApiIsValueAllowed(context, kSetFunc2SelectFolding, 1) || !ApiIsValueAllowed(context, kSetFunc2SelectFoldingPunch, bits & 1) ||
      !ApiIsValueAllowed(context, kSetFunc2SelectFoldingCorner, (bits >> 1) & 1) ||
      !ApiIsValueAllowed(context, kSetFoldingType, type) ||
      (detailSetting != 0 && !ApiIsValueAllowed(context, detailSetting, detail)))
    return -1;
  Set(context, kSetFunc2SelectFolding, type == kFoldingOff ? 0 : 1);
  Set(context, kSetFunc2SelectFoldingPunch, bits & 1);
  Set(context, kSetFunc2SelectFoldingCorner, (bits >> 1) & 1);
  Set(context, kSetFoldingType, type);
  if (detailSetting != 0) Set(context, detailSetting, detail);
  return 1;
}

}  // namespace

LONG ApiSetCoverItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (id == 58) return SetManualOrientation(context, record);
  if (id == 79) return SetFolding(context, record);
  if (const BackCoverKind* c = BackCoverOf(id)) return SetBackCover(context, *c, record);
  const DWORD function = id == 12 ? DWORD(kSetFuncSelectCover) : id == 13 ? DWORD(kSetFuncSelectMark) : DWORD(0);
  if (function == 0) return -1;
  // Only items 12 and 13 get this far, the ones with a flag at +28. A zero flag switches the
  // function off without looking at type or tray.
  if (Field(record, kFlagOffset) == 0) {
    Set(context, function, 0);
    return 1;
  }
  return id == 12 ? SetCover(context, record) : SetMark(context, record);
}

LONG ApiVerifyCoverItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  switch (id) {
    case 12:
    case 13: {
      const DWORD function = id == 12 ? kSetFuncSelectCover : kSetFuncSelectMark;
      if (CfgFindSettingItem(context, function) == nullptr) return -1;
      if (Field(record, kFlagOffset) == 0) return 1;
      if (Get(context, function) == 0) return -1;
      const auto [type, tray] = id == 12 ? std::pair{kSetCoverType, kSetCoverInputTray} : std::pair{kSetMarkPaperType, kSetMPInputTray};
      return Equal(context, type, record, 4) && Equal(context, tray, record, 8) ? 1 : -1;
    }
    case 58:
      if (!Equal(context, kSetExtOutput2OrientationManualTray, record, 4)) return -1;
      // With the first field 0 the setter stores no orientation, so there is none to compare.
      return Field(record, 4) == 0 || Equal(context, kSetOrientationManualTray, record, 8) ? 1 : -1;
    case 79:
      if (CfgFindSettingItem(context, kSetFunc2SelectFolding) == nullptr) return -1;
      // For folding only the function switch is verified; type, detail, punch and corner are not
      // read back.
      return Field(record, 4) == kFoldingOff || Get(context, kSetFunc2SelectFolding) != 0 ? 1 : -1;
    default:
      if (const BackCoverKind* c = BackCoverOf(id)) return VerifyBackCover(context, *c, record);
      return -1;
  }
}
