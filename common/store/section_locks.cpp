// The refusal of a settings file that contradicts the administrator's locks.
#include "store/settings_section.h"

#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "model/model_query.h"
#include "store/ini_access.h"
#include "store/setting_codec.h"
#include "db/setting_ids.h"

#include "store/settings_section-private.h"

namespace {
using namespace sto;

// Ties a setting to the lock that guards it. Several settings may share one lock, as 56 and 91 do
// for N-up, and a setting without a row is not checked.
struct LockRow {
  DWORD settingId;
  BOOL (*isLocked)(DriverContext* context);
};
// In the order the file is checked; the first that fails refuses it.
constexpr LockRow kLockedSettings[] = {
    {13, CfgIsTrayLocked},        {54, CfgIsMediaTypeLocked},  {56, CfgIsNupLocked},
    {91, CfgIsNupLocked},         {209, CfgIsPrintTypeLocked}, {58, CfgIsDuplexLocked},
    {15, CfgIsColorLocked},       {152, CfgIsResolutionLocked}, {38, CfgIsResolutionLocked},
    {39, CfgIsResolutionLocked},
};

}  // namespace

// --- Locks ---------------------------------------------------------------------------------------

LONG StoGetResolutionLockState(DriverContext* context) {
  // Gives CheckLockedValue its three cases: 0 accepts the file without comparing, 1 goes on to
  // compare the value, and -1 refuses the file. Type 1 needs at least one value to give 0; type 8
  // needs a nonzero low word, so a value of 0x10000 gives -1.
  const LONG values = MdlGetItemValueCount(kSetDstResolutionW, context);
  if (values < 0) return -1;
  const DWORD type = MdlGetItemType(kSetDstResolutionW, context);
  if (type == 1 && values > 0) return 0;
  if (type == 8 && (CfgGetSettingValue(context, kSetDstResolutionW) & 0xFFFF) != 0) return 1;
  return -1;
}

namespace {

DWORD CheckLockedValue(DriverContext* context, const WCHAR* path, const WCHAR* section, const WCHAR* key,
                       DWORD settingId, StoIniSectionReader* reader) {
  const LockRow* row = nullptr;
  for (const LockRow& r : kLockedSettings) {
    if (r.settingId == settingId) row = &r;
  }
  // A setting without a row, or whose lock is off, passes before the path or key is looked at.
  if (row == nullptr || !row->isLocked(context)) return 1;
  if (settingId == kSetDstResolutionBoth) {
    const LONG state = StoGetResolutionLockState(context);
    if (state == 0) return 1;
    if (state < 0) return 0;
  }
  ContextSettingItem* item = CfgFindSettingItem(context, settingId);
  if (item == nullptr || key == nullptr || section == nullptr || !HasDrive(path)) return 0;
  WCHAR text[16] = {};
  // The reader serves only the section and file it was built for; otherwise the key is read from
  // the file directly, with the same empty default.
  const DWORD length = reader != nullptr && reader->Takes(section, path)
                           ? reader->Read(key, u"", text, 16)
                           : StoReadIniString(section, key, u"", text, 16, path);
  // While the lock is on, a missing or empty key refuses the file: silence does not count as
  // agreement.
  if (length == 0 || text[0] == 0) return 0;
  const LONGLONG number = StoParseDecimal(text);
  // With all of N-up locked, a number from 1 to 4 is accepted even if it differs from the current
  // value.
  if (settingId == kSetNUPPOSTKind && CfgIsNupAllLocked(context)) return number >= 1 && number <= 4 ? 1 : 0;
  // The number is narrowed to the setting's own type first, so both sides are compared in the form
  // in which the setting is held.
  return StoNarrowToSettingType(item, number) == CfgReadSettingValue(context, item) ? 1 : 0;
}

}  // namespace

DWORD StoCheckLockedValueInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, const WCHAR* key,
                                DWORD settingId) {
  return CheckLockedValue(context, path, section, key, settingId, nullptr);
}

DWORD StoCheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section, DWORD /*flags*/) {
  return sto::CheckLockedValuesInFile(context, path, section, nullptr);
}

DWORD sto::CheckLockedValuesInFile(DriverContext* context, const WCHAR* path, const WCHAR* section,
                                   StoIniSectionReader* reader) {
  // Stops at the first row that fails. The key looked up for each row is the setting's own name.
  for (const LockRow& row : kLockedSettings) {
    if (!CheckLockedValue(context, path, section, CfgGetSettingName(context, row.settingId), row.settingId, reader))
      return 0;
  }
  return 1;
}
