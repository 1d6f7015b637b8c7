// Getters of the status items with rules of their own: paper sizes, layout functions, user id,
// resolution, rendering location, tray information and covers.
#include <windows.h>

#include <cstring>

#include "api_fixed_tables.h"
#include "api_handles.h"
#include "api_services.h"
#include "caps_answers.h"
#include "caps_lists.h"
#include "core/build_switches.h"
#include "core/settings_units.h"
#include "settings/custom_size.h"
#include "core/derived_paper.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/paper_geometry.h"
#include "status_get.h"
#include "status_getters.h"
#include "status_records.h"
#include "status_set.h"
#include "store/jobcode.h"

namespace {

using status_set::Get;

constexpr LONG kShortRecord = 32;
// The two limit blocks of four DWORDs end this record: one at +24 to +39, the other at +40 to +55,
// which makes 56 bytes.
constexpr LONG kTrayRecord = 56;

constexpr DWORD kCustomPaper = 256;
constexpr DWORD kCustomOutput = 448;
constexpr DWORD kSameAsInput = 1024;

// Settings are read as ULONG_PTR; a record field is 32 bits wide, so the upper half is dropped in
// a 64-bit build.
void Put(void* record, DWORD offset, ULONG_PTR value) { ApiRecordPutDword(record, offset, DWORD(value)); }
// Both ends belong to the range, so ten codes count as user sizes.
bool IsUserSize(DWORD paper) { return paper >= 384 && paper <= 393; }
// The display length of a setting's value (1200-dpi dots), or of its option value.
LONG DisplayOf(DriverContext* context, DWORD setting) { return CfgToDisplayLength(context, 0, LONG(Get(context, setting))); }
LONG DisplayOfOption(DriverContext* context, DWORD setting) { return CfgToDisplayLength(context, setting, 0); }

// The version of the layout a non-versioned getter fills: 0 asks for the item's own.
LONG LayoutVersion(DWORD id, LONG version) {
  // A getter that skips ApiGetRecordSize can still see version 0 here. Compared as it stands, 0
  // would look older than version 1 and drop the later fields, so it is replaced by the item's own
  // version, or by 1 when the id has no row.
  if (version != 0) return version;
  const ApiItemRecord* row = ApiStatusRow(id);
  return row != nullptr ? LONG(row->recordVersion) : 1;
}

// The custom size the input paper carries when it is larger than the DEVMODE's sides can hold:
// true with the display lengths for a custom or user size while setting 85 says so.
bool OversizeInput(DriverContext* context, LONG* width, LONG* length) {
  // On a FALSE answer neither output is touched. Callers rely on this: they load the ordinary
  // paper width and length first and ignore the result.
  if (Get(context, kSetFuncSelectFreeShortOver) == 0) return false;
  const DWORD paper = DWORD(Get(context, kSetPaperSize));
  if (paper == kCustomPaper) {
    *width = DisplayOf(context, kSetPaperFreeSizeWidth);
    *length = DisplayOf(context, kSetPaperFreeSizeLength);
    return true;
  }
  if (IsUserSize(paper)) {
    *width = DisplayOfOption(context, kSetFreeSizeWidth);
    *length = DisplayOfOption(context, kSetFreeSizeLength);
    return true;
  }
  return false;
}

// Version 0 does not get here, because ApiGetPaperItem returns its size of 0 before filling
// anything. The sides start as the stored paper width and length and are replaced when
// OversizeInput applies.
LONG GetPaperSize(DriverContext* context, void* record, LONG version) {
  const DWORD paper = DWORD(Get(context, kSetPaperSize));
  LONG width = LONG(Get(context, kSetPaperWidth));
  LONG length = LONG(Get(context, kSetPaperLength));
  OversizeInput(context, &width, &length);
  Put(record, 4, paper);
  Put(record, 8, DWORD(width));
  Put(record, 12, DWORD(length));
  DWORD orient = 0;
  // The orientation has a different source setting for the custom size and for the user sizes. For
  // a version 1 caller, or for another paper, +16 is still written, as 0.
  if (version >= 2) {
    if (paper == kCustomPaper) orient = DWORD(Get(context, kSetPaperFreeSizeOrient));
    else if (IsUserSize(paper)) orient = DWORD(Get(context, kSetSrcFreeSizeOrient));
  }
  Put(record, 16, orient);
  return kShortRecord;
}

LONG GetOutputPaperSize(DriverContext* context, void* record, LONG version) {
  const DWORD output = DWORD(Get(context, kSetOutPaperSize));
  Put(record, 4, output);
  // Cleared up front, so that the branches below need to write +16 just where an orientation
  // exists and the layout is version 3 or later.
  Put(record, 16, 0);
  // A version 1 caller gets the paper code and the zero at +16; +8 and +12 stay as they were in
  // its record.
  if (version < 2) return kShortRecord;
  LONG width = 0, length = 0;
  // Code 1024 names no size of its own, so the input paper's sides are reported, with the same
  // oversize replacement that GetPaperSize makes.
  if (output == kSameAsInput) {
    width = LONG(Get(context, kSetPaperWidth));
    length = LONG(Get(context, kSetPaperLength));
    OversizeInput(context, &width, &length);
  } else if (output == kCustomOutput) {
    width = DisplayOf(context, kSetPrintFreeSizeWidth);
    length = DisplayOf(context, kSetPrintFreeSizeLength);
    if (version >= 3) Put(record, 16, Get(context, kSetPrintFreeSizeOrient));
  } else if (CfgIsCustomPaperCode(output, context)) {
    width = DisplayOfOption(context, kSetFreeSizeWidth);
    length = DisplayOfOption(context, kSetFreeSizeLength);
    if (version >= 3) Put(record, 16, Get(context, kSetFreeSizeOrient));
  } else {
    // Zeroed first: when the lookup fails, both sides are reported as 0.
    LONG size[2] = {};
    if (MdlGetPaperDimensions(context, size, kSetOutPaperSize)) {
      width = size[0];
      length = size[1];
    }
  }
  Put(record, 8, DWORD(width));
  Put(record, 12, DWORD(length));
  return kShortRecord;
}

// Two lengths in 0.1 mm while the margin function is on, else 0.
void PutMargins(DriverContext* context, void* record, DWORD offset, DWORD first, DWORD second) {
  // With the function off the stored margins are ignored and both fields are written as 0. With it
  // on, 1200 dots (one inch) come out as 254.
  const bool on = Get(context, kSetFuncSelectMargin) != 0;
  Put(record, offset, on ? DWORD(ApiDotsToTenthMm(Get(context, first))) : 0);
  Put(record, offset + 4, on ? DWORD(ApiDotsToTenthMm(Get(context, second))) : 0);
}

// Needs a record; ApiGetLayoutItem has already answered the size queries and turned away other
// ids. Items with a layout per version arrive with a version that ApiGetRecordSize accepted, so
// their cases compare it directly.
LONG GetLayout(DriverContext* context, DWORD id, void* record, LONG version) {
  switch (id) {
    case 11: {
      const ULONG_PTR type = Get(context, kSetScaleType);
      // A fitting scale follows the paper: its factors are brought up to date before they are read.
      if (type == 2) ApiSendPaperChange(context, 1);
      Put(record, 4, type);
      Put(record, 8, Get(context, kSetScaleH));
      Put(record, 12, Get(context, kSetScaleV));
      // Item 11 bypasses the per-version size check, so version 0 can reach this test and has to
      // be resolved by LayoutVersion first.
      if (LayoutVersion(id, version) > 1) Put(record, 16, Get(context, kSetScaleCentering));
      Put(record, 28, Get(context, kSetFuncSelectScale));
      return kShortRecord;
    }
    case 14:
      Put(record, 4, Get(context, kSetNUPType));
      if (version >= 2) Put(record, 8, Get(context, kSetNUPLine));
      Put(record, 28, Get(context, kSetFuncSelectNup));
      return kShortRecord;
    case 15:
      Put(record, 4, Get(context, kSetDuplexType));
      PutMargins(context, record, 8, kSetMarginOdd, kSetMarginEven);
      Put(record, 28, Get(context, kSetFuncSelectDuplex));
      return kShortRecord;
    case 17: {
      const ULONG_PTR stamp = Get(context, kSetWmID);
      // Stamp ids are answered one higher than they are stored, except 256, which keeps its value:
      // 0 becomes 1, 3 becomes 4, 256 stays 256.
      Put(record, 4, stamp == 256 ? 256 : stamp + 1);
      Put(record, 28, Get(context, kSetFuncSelectWaterMark));
      return kShortRecord;
    }
    case 18:
      Put(record, 4, Get(context, kSetShiftDir));
      PutMargins(context, record, 8, kSetShiftMarginX, kSetShiftMarginY);
      return kShortRecord;
    case 19:
      Put(record, 4, Get(context, kSetSortType));
      if (version >= 2) {
        // Without this capability the two separation sheet fields are written as 0, whatever the
        // settings hold.
        const bool sheets = ApiAskCapability(76) != 0;
        Put(record, 8, sheets ? Get(context, kSetExtOutput2SeparationSheet) : 0);
        Put(record, 12, sheets ? Get(context, kSetSeparationSheetCycle) : 0);
      }
      Put(record, 28, Get(context, kSetFuncSelectSort));
      return kShortRecord;
    case 28:
      Put(record, 4, Get(context, kSetExtOutputPaperRotation));
      if (version >= 2) Put(record, 8, Get(context, kSetRotationMode));
      if (version >= 3) {
        // Unlike the sheet fields of item 19, a layout setting that is not available leaves its
        // field as the caller had it. The two settings are tested separately, so one field can be
        // filled without the other.
        if (ApiIsItemAvailable(context, kSetNupLayout, 0, 1)) Put(record, 12, Get(context, kSetNupLayout));
        if (ApiIsItemAvailable(context, kSetBookLayout, 0, 1)) Put(record, 16, Get(context, kSetBookLayout));
      }
      return kShortRecord;
    case 71:
      PutMargins(context, record, 4, kSetCreepMarginInside, kSetCreepMarginOutside);
      return kShortRecord;
    case 79: {
      const ULONG_PTR type = Get(context, kSetFoldingType);
      // 255 reports that folding is off, while the detail below is still picked by the stored
      // type.
      Put(record, 4, Get(context, kSetFunc2SelectFolding) != 0 ? type : 255);
      ULONG_PTR detail = 0;
      if (type == 5) detail = Get(context, kSetFoldingLongFanType);
      else if (type == 6) detail = Get(context, kSetFoldingCustomType);
      else if (type == 7) detail = Get(context, kSetFoldingProgramType);
      Put(record, 8, detail);
      // Bit 0 is punch and bit 1 is corner, so both together give 3. A setting counts when it is
      // exactly 1.
      Put(record, 12, (Get(context, kSetFunc2SelectFoldingPunch) == 1 ? 1u : 0u) | (Get(context, kSetFunc2SelectFoldingCorner) == 1 ? 2u : 0u));
      return kShortRecord;
    }
    default:
      return -1;
  }
}

bool IsVersioned(DWORD id) {
  DWORD count = 0;
  return ApiFindRecordVersions(id, &count) != nullptr && count > 0;
}

// ---- Tray information ----

struct TrayFields {
  DWORD paper, orientation, media, lock;  // setting ids of slot 0; slot i adds i
};
// The slot number is added to each of these ids, so the ids of each of the four groups must run on
// without gaps in slot order. Renumbering one of them would make GetTrayInfo read an unrelated
// setting.
constexpr TrayFields kTraySlot0 = {kSetTray1Paper, kSetTrayOrient0, kSetTray1Media, kSetTrayLock0};
constexpr DWORD kManualTray = 4;
constexpr DWORD kManualSlot = 27;
constexpr DWORD kManualFeedValue = 8;

// Asks for the list of allowed sources twice: without a buffer for the count, then into an array
// of that size. An empty list, a failed allocation or a second count that differs from the first
// all mean that the tray is refused.
bool TrayAllowed(DriverContext* context, DWORD tray) {
  const LONG count = ApiListAllowedValues(context, kSetDefaultSource, nullptr, kSetDefaultSource);
  if (count <= 0) return false;
  ApiWorkArray<LONG> values{SIZE_T(count)};
  if (values.get() == nullptr || ApiListAllowedValues(context, kSetDefaultSource, values.get(), kSetDefaultSource) != count)
    return false;
  for (LONG i = 0; i < count; ++i) {
    if (DWORD(values[SIZE_T(i)]) == tray) return true;
  }
  return false;
}

// Whether the limit walk of a tray leaves out the rows after its first: the tray is the source of
// an alternate-limit entry whose enabling setting (or, while trays are locked, the small-paper
// lock) is on.
bool SkipsAlternateRows(DriverContext* context, DWORD tray) {
  // The list ends at a source option code of 0. One entry that matches the tray and has its
  // setting on is enough; a matching entry whose setting is off does not end the search.
  if (!CfgIsBuildOptionSet(kBuildOptionAlternateLimitRows)) return false;
  ContextSettingItem* source = CfgFindSettingItem(context, kSetDefaultSource);
  for (const AlternateLimitTray* row = CfgGetAlternateLimitTrayList(); row != nullptr && row->sourceOptionCode != 0;
       ++row) {
    // The list holds option codes while the caller's tray is a raw source value, so the code is
    // mapped before the two are compared.
    if (DWORD(CfgMapOptionToRawValue(context, source, row->sourceOptionCode)) != tray) continue;
    const DWORD setting = CfgIsTrayLocked(context) ? DWORD(kSetLockInfoLockSmallPaperTray) : row->settingId;
    if (Get(context, setting) != 0) return true;
  }
  return false;
}

// Fills up to two limit blocks from the model's table, or from the default table when the model
// has none. It relies on GetTrayInfo having zeroed the record: an orientation without a matching
// row keeps its zeros, as does everything when there is no table.
void PutTrayLimits(DriverContext* context, void* record, DWORD tray) {
  const CustomSizeLimitRow* table = CfgFindModelPaperLimitTable(context);
  if (table == nullptr) table = CfgGetDefaultPaperLimitTable();
  if (table == nullptr) return;
  // A row's platform kind is 1 for Windows 9x, 2 for the other systems and 3 for both.
  const SHORT platform = CfgIsWin9x() ? 1 : 2;
  const bool metric = CfgIsMetricDisplay(context) != 0;
  const bool skip = SkipsAlternateRows(context, tray);
  bool first = false, second = false, seenFirstRow = false;
  // The walk ends at the row with tray value 0, or once both orientations are filled. Until then a
  // later row of the same orientation overwrites the earlier one.
  for (const CustomSizeLimitRow* row = table; row->trayValue != 0 && !(first && second); ++row) {
    if (row->trayValue != SHORT(tray)) continue;
    if (row->platformKind == 3 || row->platformKind == platform) {
      // The order here is the field order in the record: length maximum, length minimum, width
      // maximum, width minimum. For orientation 1 they land at +24, +28, +32 and +36.
      const LONG values[4] = {
          metric ? row->metricLengthMax : row->inchLengthMax, metric ? row->metricLengthMin : row->inchLengthMin,
          metric ? row->metricWidthMax : row->inchWidthMax, metric ? row->metricWidthMin : row->inchWidthMin};
      const bool kindOne = row->orientation == 1;
      const DWORD offset = kindOne ? 24 : 40;
      for (DWORD i = 0; i < 4; ++i) Put(record, offset + 4 * i, DWORD(CfgToDisplayLength(context, 0, values[i])));
      (kindOne ? first : second) = true;
    }
    // This counts the tray's first row even when its platform did not match, so it must stay
    // outside the platform test.
    if (skip && !seenFirstRow) {
      seenFirstRow = true;
      // Two rows past the first are left out; the walk goes on from the next row of the tray.
      for (int n = 0; n < 2 && row[1].trayValue != 0; ++n) ++row;
    }
  }
}

LONG GetTrayInfo(DriverContext* context, void* record) {
  // The record is input as well as output: the caller names the tray at +4.
  const DWORD tray = ApiRecordDword(record, 4);
  if (!TrayAllowed(context, tray)) {
    ApiSetContextLastError(context, 7);
    return -1;
  }
  // Clearing starts at +8, so the version field and the caller's tray number survive.
  std::memset(static_cast<BYTE*>(record) + 8, 0, kTrayRecord - 8);
  // When source value 8 is disabled or unlisted, tray 4 is answered from slot 27 alone.
  const bool manualOnlyFirst = tray == kManualTray &&
                               MdlIsValueDisabledOrUnlisted(kSetDefaultSource, kManualFeedValue, context) != 0;
  for (DWORD slot = 0; slot < kApiTraySlots; ++slot) {
    // Several slots may map to the same tray. The loop does not stop at a match, so the highest
    // matching slot decides the fields.
    if (kApiTraySlotTable[slot] != tray) continue;
    if (manualOnlyFirst && slot != kManualSlot) continue;
    Put(record, 8, Get(context, kTraySlot0.paper + slot));
    Put(record, 12, Get(context, kTraySlot0.orientation + slot));
    Put(record, 16, Get(context, kTraySlot0.media + slot));
    Put(record, 20, Get(context, kTraySlot0.lock + slot));
  }
  PutTrayLimits(context, record, tray);
  return kTrayRecord;
}

// ---- Covers ----

struct CoverRow {
  WORD item;
  WORD function;
  WORD type;
  // The position gives the answer: for item 64 a stored type of 0 answers 1, 2 answers 2 and 3
  // answers 3. Answer 0 is kept for a cover that is off.
  WORD types[3];  // the type values that answer 1, 2 and 3 (0xFFFF: none)
  WORD tray;
};
constexpr WORD kNoType = 0xFFFF;
constexpr CoverRow kCovers[] = {
    {64, 66, 126, {0, 2, 3}, 127},
    {65, 70, 410, {1, 2, kNoType}, 408},
};

}  // namespace

LONG ApiGetPaperItem(DriverContext* context, DWORD id, void* record, LONG version) {
  if (id != 7 && id != 8) return -1;
  const LONG size = ApiGetRecordSize(context, id, version);
  // Covers both the 0 for version 0 and the -1 for a layout that is not offered, for which
  // ApiGetRecordSize has already set the last error.
  if (size <= 0) return size;
  // Tested before the record is looked at, so a size query fails in the same way as the read
  // would.
  if (id == 8 && version == 1 && Get(context, kSetOutPaperSize) == kCustomOutput) {
    // The first layout has no room for a custom output size.
    ApiSetContextLastError(context, 6);
    return -1;
  }
  if (record == nullptr) return size;
  return id == 7 ? GetPaperSize(context, record, version) : GetOutputPaperSize(context, record, version);
}

LONG ApiGetLayoutItem(DriverContext* context, DWORD id, void* record, LONG version) {
  switch (id) {
    case 11: case 14: case 15: case 17: case 18: case 19: case 28: case 71: case 79: break;
    default: return -1;
  }
  // Items 14, 19 and 28 have a layout per record version; the others one size.
  if (id != 11 && IsVersioned(id)) {
    const LONG size = ApiGetRecordSize(context, id, version);
    if (size <= 0 || record == nullptr) return size;
  } else if (record == nullptr) {
    return kShortRecord;
  }
  return GetLayout(context, id, record, version);
}

LONG ApiGetOtherItem(DriverContext* context, DWORD id, void* record, LONG) {
  switch (id) {
    case 26: {
      if (record == nullptr) return LONG(kApiPrintMethodSizeV1);
      // Comes before the user id setting is read below.
      StoGetJobCodeItems(context, kJobCodeBitUserId);
      auto* out = static_cast<ApiPrintMethodRecord*>(record);
      ApiPutSettingText(context, kSetUserID, record, offsetof(ApiPrintMethodRecord, userId), sizeof(out->userId), 1, 8);
      // The flag follows what was put into the field, not the setting: an id of nine characters is
      // rejected by ApiPutSettingText, the field stays empty and the flag is 0.
      Put(record, offsetof(ApiPrintMethodRecord, flags), out->userId[0] != 0 ? DWORD(kApiMethodFlagUserId) : 0u);
      return LONG(kApiPrintMethodSizeV1);
    }
    case 34: {
      const LONG kind = ApiGetResolutionRuleKind(context);
      if (kind == -1) {
        ApiSetContextLastError(context, 100);
        return -1;
      }
      DWORD code = 0;
      if (kind == 1) {
        code = DWORD(Get(context, kSetDstResolutionBoth));
      } else {
        // Other rule kinds have no combined code to read, so one is looked up with the horizontal
        // value used for both directions.
        const DWORD dpi = DWORD(Get(context, kSetDstResolutionW));
        code = MdlFindResolutionCode(dpi, dpi);
        // No error is set here; when called through ApiGetStatusItem, the 100 it stored beforehand
        // remains.
        if (code == 0) return -1;
      }
      if (record != nullptr) Put(record, 4, code);
      return kShortRecord;
    }
    case 61: {
      if (record == nullptr) return kShortRecord;
      ApiHandleEntry* entry = ApiCurrentHandle();
      const DWORD value = DWORD(Get(context, kSetLoadShare));
      // Runs from the last row down to row 0, so the highest available row with this value gives
      // the answer. Without a current handle or a match, +4 stays as the caller had it.
      for (DWORD i = kApiLoadShareRows; entry != nullptr && i-- > 0;) {
        if (entry->loadShareAvailable[i] != 0 && kApiLoadShareTable[i].value == value) {
          Put(record, 4, kApiLoadShareTable[i].answer);
          break;
        }
      }
      return kShortRecord;
    }
    default:
      return -1;
  }
}

LONG ApiGetTrayInfo(DriverContext* context, DWORD id, void* record, LONG) {
  if (id != 63) return -1;
  if (record == nullptr) return kTrayRecord;
  return GetTrayInfo(context, record);
}

LONG ApiGetCoverItem(DriverContext* context, DWORD id, void* record, LONG) {
  const CoverRow* row = nullptr;
  for (const CoverRow& r : kCovers) {
    if (r.item == id) row = &r;
  }
  if (row == nullptr) return -1;
  if (record == nullptr) return kShortRecord;
  if (Get(context, row->function) == 0) {
    Put(record, 4, 0);
  } else {
    // A type the interface has no answer for leaves the field as the caller had it.
    const ULONG_PTR type = Get(context, row->type);
    for (DWORD i = 0; i < 3; ++i) {
      if (row->types[i] != kNoType && type == row->types[i]) Put(record, 4, i + 1);
    }
  }
  // The tray and the outside setting are reported even while the cover is off.
  Put(record, 8, Get(context, row->tray));
  Put(record, 12, Get(context, kSetExtOutput2ReverseCoverOutside));
  return kShortRecord;
}
