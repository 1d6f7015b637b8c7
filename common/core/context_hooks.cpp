// Minimal versions of steps owned by areas built on top of the settings core (see the header);
// nothing else lives here.
#include "core/context_hooks.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/derived_paper.h"
#include "core/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"

namespace {

// One public DEVMODE field the merge takes: its dmFields bit, where it lies, its setting and the
// validation that must accept the value.
struct PublicField {
  DWORD fieldBit;
  SIZE_T offset;
  DWORD settingId;
  BOOL (*valid)(LONG value, DriverContext* context);
};

constexpr DWORD kSetCopies = 12;
constexpr DWORD kSetDefaultSource = 13;
constexpr DWORD kSetPrintQuality = 14;
constexpr DWORD kSetColor = 15;
constexpr DWORD kSetDuplex = 16;

BOOL IsCopiesValid(LONG value, DriverContext* context) {
  const LONG most = context->identity != nullptr ? LONG(context->identity->slots[kIdMaxCopies].number) : 1;
  return value >= 1 && value <= most;
}

const PublicField kMergedFields[] = {
    {DM_ORIENTATION, offsetof(DEVMODEW, dmOrientation), kSetOrientation, CfgIsOrientationValid},
    {DM_PAPERSIZE, offsetof(DEVMODEW, dmPaperSize), kSetPaperSize, CfgIsPaperSizeValid},
    {DM_COPIES, offsetof(DEVMODEW, dmCopies), kSetCopies, IsCopiesValid},
    {DM_DEFAULTSOURCE, offsetof(DEVMODEW, dmDefaultSource), kSetDefaultSource, CfgIsDefaultSourceValid},
    {DM_PRINTQUALITY, offsetof(DEVMODEW, dmPrintQuality), kSetPrintQuality, CfgIsPrintQualityValid},
    {DM_COLOR, offsetof(DEVMODEW, dmColor), kSetColor, CfgIsColorValid},
    {DM_DUPLEX, offsetof(DEVMODEW, dmDuplex), kSetDuplex, CfgIsDuplexValid},
};

}  // namespace

DWORD CfgMergeDevmode(DriverContext* context, const DEVMODEW* devmode, DWORD /*flags*/) {
  if (context == nullptr || context->settingsBlock == nullptr) return 0;
  if (devmode == nullptr) return 1;
  // The caller vouches for dmSize + dmDriverExtra bytes; the header must lie within them.
  const SIZE_T claimed = SIZE_T(devmode->dmSize) + devmode->dmDriverExtra;
  if (!CfgCheckDevmodeExtent(devmode, claimed)) return 0;
  const auto* bytes = reinterpret_cast<const BYTE*>(devmode);
  for (const PublicField& field : kMergedFields) {
    // An older, shorter DEVMODE does not have the later fields at all.
    if ((devmode->dmFields & field.fieldBit) == 0 || field.offset + sizeof(SHORT) > devmode->dmSize) continue;
    SHORT value;
    std::memcpy(&value, bytes + field.offset, sizeof(value));
    if (field.valid(value, context)) CfgSetSettingValue(context, field.settingId, ULONG_PTR(DWORD(LONG(value))));
  }
  auto* current = reinterpret_cast<DEVMODEW*>(context->settingsBlock->bytes);
  CfgUpdateDerivedDevmodeFields(current, context, 2);
  return 1;
}
