// Status items of the paper size and the output paper size, with their custom sizes.
#include <utility>

#include "api_frame.h"
#include "api_handles.h"
#include "api_services.h"
#include "core/derived_paper.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "status_set.h"
#include "status_setters.h"

namespace {

using namespace status_set;

// With this code the record brings its own sides; for other codes SetPaperSize leaves the stored
// custom size untouched.
constexpr DWORD kUserDefinedPaper = 256;
constexpr DWORD kUserDefinedOutput = 448;
constexpr DWORD kInputPaperSize = 1024;
// A DEVMODE side is a signed 16-bit number, so a longer side is kept out of it. 32760 itself still
// goes in, 32761 does not.
constexpr LONG kLongestDevmodeSide = 32760;
// String id of the alert that a locked paper size raises for a custom size.
constexpr DWORD kLockPaperSizeFreeText = 10205;
// These are DM_PAPERSIZE and, as one mask, DM_PAPERLENGTH (0x4) with DM_PAPERWIDTH (0x8).
// SetPaperSize sets one group while clearing the other, so a size code and explicit sides are not
// both marked valid by it.
constexpr DWORD kDmPaperSizeBit = 0x2;
constexpr DWORD kDmPaperSidesBits = 0xC;

// Converts a record length to the unit in which the custom-size settings are kept. The paper
// size's setter and checker both convert through here, so any rounding is the same on both sides
// of the comparison.
ULONG_PTR Counts(DriverContext* context, DWORD length) {
  return ULONG_PTR(DWORD(CfgFromDisplayLength(context, 0, LONG(length))));
}

// The largest and smallest custom size {width, length} from the model's capabilities.
bool CustomLimits(LONG largest[2], LONG smallest[2]) {
  ApiHandleEntry* entry = ApiCurrentHandle();
  if (entry == nullptr) return false;
  // Below version 16 the limits are fetched into pairs of SHORT and widened afterwards; the later
  // capabilities fill the LONG arrays directly.
  if (ApiGetActiveVersion() < 16) {
    SHORT big[2] = {}, small[2] = {};
    ApiGetCapsCore(entry->key, 13, big);
    ApiGetCapsCore(entry->key, 14, small);
    for (int i = 0; i < 2; ++i) {
      largest[i] = big[i];
      smallest[i] = small[i];
    }
    return true;
  }
  ApiGetCapsCore(entry->key, 124, largest);
  ApiGetCapsCore(entry->key, 125, smallest);
  return true;
}

// Refusals come before the first Set, so a refused record leaves settings and DEVMODE as they
// were. After that the size is written to both places, the DEVMODE's 16-bit sides and the
// settings, and the paper change is announced last, once they agree.
LONG SetPaperSize(DriverContext* context, void* record, DWORD version) {
  const DWORD code = Field(record, 4);
  if (!ApiIsValueAllowed(context, kSetPaperSize, code)) return -1;
  if (CfgHasAnyLockBit(context) && ApiTestAlertMessage(context, kSetPaperSize, kLockPaperSizeFreeText, code, 1))
    return -1;
  DWORD width = Field(record, 8);
  DWORD length = Field(record, 12);
  if (code == kUserDefinedPaper) {
    // The range is tested on the sides as the caller gave them, before they are put in order
    // below.
    if (!ApiIsCustomSizeInRange(context, LONG(width), LONG(length))) return -1;
    if (version >= 2 && !ApiIsValueAllowed(context, kSetPaperFreeSizeOrient, Field(record, 16))) return -1;
  }
  Set(context, kSetPaperSize, code);
  DEVMODEW* dm = DevmodeOf(context);
  if (code == kUserDefinedPaper) {
    // A custom size is kept with the shorter side as width: 2970 x 2100 becomes 2100 x 2970. The
    // record is rewritten as well, because VerifyPaperSize compares its fields with the stored
    // values and would otherwise fail on a swapped size.
    if (length < width) {
      std::swap(width, length);
      ApiRecordPutDword(record, 8, width);
      ApiRecordPutDword(record, 12, length);
    }
    const ULONG_PTR widthCounts = Counts(context, width);
    const ULONG_PTR lengthCounts = Counts(context, length);
    const bool over = LONG(width) > kLongestDevmodeSide || LONG(length) > kLongestDevmodeSide;
    // VerifyPaperSize reads this flag to learn whether the DEVMODE sides are meaningful; when it
    // is 1 they are zero and only the settings are compared.
    Set(context, kSetFuncSelectFreeShortOver, over ? 1 : 0);
    if (over) {
      // The DEVMODE's 16-bit sides cannot carry it: the settings hold the size alone.
      dm->dmPaperWidth = 0;
      dm->dmPaperLength = 0;
      dm->dmFields = (dm->dmFields & ~kDmPaperSidesBits) | kDmPaperSizeBit;
    } else {
      dm->dmPaperWidth = SHORT(width);
      dm->dmPaperLength = SHORT(length);
      // Starting from 0x2, the result is 0xC: the sides count and the size code does not.
      dm->dmFields = (dm->dmFields | kDmPaperSidesBits) & ~kDmPaperSizeBit;
    }
    Set(context, kSetPaperFreeSizeWidth, widthCounts);
    Set(context, kSetPaperFreeSizeLength, lengthCounts);
    CfgUpdateDerivedDevmodeFields(dm, context, 3);
    if (version >= 2) Set(context, kSetPaperFreeSizeOrient, Field(record, 16));
  } else {
    dm->dmFields = (dm->dmFields & ~kDmPaperSidesBits) | kDmPaperSizeBit;
  }
  ApiSendPaperChange(context, 1);
  return 1;
}

LONG VerifyPaperSize(DriverContext* context, const void* record, DWORD version) {
  const DWORD code = Field(record, 4);
  // The code is enough for a standard size; the sides are looked at only for a custom one.
  if (DWORD(Get(context, kSetPaperSize)) != code) return -1;
  if (code != kUserDefinedPaper) return 1;
  const DEVMODEW* dm = DevmodeOf(context);
  if (Get(context, kSetFuncSelectFreeShortOver) == 0 &&
      (DWORD(dm->dmPaperWidth) != Field(record, 8) || DWORD(dm->dmPaperLength) != Field(record, 12)))
    return -1;
  // The record is converted rather than the setting converted back, so a size that rounds on
  // conversion still matches.
  if (Get(context, kSetPaperFreeSizeWidth) != Counts(context, Field(record, 8)) ||
      Get(context, kSetPaperFreeSizeLength) != Counts(context, Field(record, 12)))
    return -1;
  if (version >= 2 && DWORD(Get(context, kSetPaperFreeSizeOrient)) != Field(record, 16)) return -1;
  return 1;
}

// Unlike the paper size, custom sides are stored in the order given and the record is not changed.
// They need a version 2 record, and their orientation a version 3 one.
LONG SetOutputPaperSize(DriverContext* context, const void* record, DWORD version) {
  const DWORD code = Field(record, 4);
  if (!ApiIsValueAllowed(context, kSetOutPaperSize, code)) return -1;
  // The code for following the input paper passes with the first test alone; other codes must pass
  // the strict one too.
  if (code != kInputPaperSize && !ApiIsValueStrictlyAllowed(context, kSetOutPaperSize, code)) return -1;
  // Converted ahead of the checks because the allowed values are tested in the settings' unit, not
  // the record's.
  const ULONG_PTR width = Counts(context, Field(record, 8));
  const ULONG_PTR length = Counts(context, Field(record, 12));
  if (code == kUserDefinedOutput) {
    if (version < 2) return -1;
    if (!ApiIsValueStrictlyAllowed(context, kSetPrintFreeSizeWidth, width) ||
        !ApiIsValueStrictlyAllowed(context, kSetPrintFreeSizeLength, length))
      return -1;
    if (version >= 3 && !ApiIsValueAllowed(context, kSetPrintFreeSizeOrient, Field(record, 16))) return -1;
  }
  Set(context, kSetOutPaperSize, code);
  if (code == kUserDefinedOutput) {
    Set(context, kSetPrintFreeSizeWidth, width);
    Set(context, kSetPrintFreeSizeLength, length);
    CfgUpdateDerivedDevmodeFields(DevmodeOf(context), context, 3);
    if (version >= 3) Set(context, kSetPrintFreeSizeOrient, Field(record, 16));
  }
  ApiSendPaperChange(context, 1);
  return 1;
}

LONG VerifyOutputPaperSize(DriverContext* context, const void* record, DWORD version) {
  const DWORD code = Field(record, 4);
  if (DWORD(Get(context, kSetOutPaperSize)) != code) return -1;
  if (code == kUserDefinedOutput && version >= 2) {
    // Here the stored values are converted back to display lengths, the opposite direction from
    // VerifyPaperSize.
    if (DWORD(CfgToDisplayLength(context, 0, LONG(Get(context, kSetPrintFreeSizeWidth)))) != Field(record, 8) ||
        DWORD(CfgToDisplayLength(context, 0, LONG(Get(context, kSetPrintFreeSizeLength)))) != Field(record, 12))
      return -1;
  }
  if (version >= 3 && DWORD(Get(context, kSetPrintFreeSizeOrient)) != Field(record, 16)) return -1;
  return 1;
}

}  // namespace

bool ApiIsCustomSizeInRange(DriverContext*, LONG width, LONG length) {
  // A zero side is refused whatever the limits say, and so is any size when there is no current
  // handle to take limits from. Both limits are inclusive.
  if (width == 0 || length == 0) return false;
  LONG largest[2] = {}, smallest[2] = {};
  if (!CustomLimits(largest, smallest)) return false;
  return width >= smallest[0] && width <= largest[0] && length >= smallest[1] && length <= largest[1];
}

LONG ApiSetPaperItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  if (!ApiPassesRecordVersionGate(id, record)) return -1;
  // The effective version decides how much of the record counts: orientation is read from version
  // 2 for the paper size and from version 3 for the output size.
  const DWORD version = ApiEffectiveRecordVersion(id, record);
  if (id == 7) return SetPaperSize(context, record, version);
  if (id == 8) return SetOutputPaperSize(context, record, version);
  return -1;
}

LONG ApiVerifyPaperItem(DriverContext* context, DWORD id, void* record, const BYTE*, LONG) {
  const DWORD version = ApiEffectiveRecordVersion(id, record);
  if (id == 7) return VerifyPaperSize(context, record, version);
  if (id == 8) return VerifyOutputPaperSize(context, record, version);
  return -1;
}
