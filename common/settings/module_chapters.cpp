// The chapter module: the chapter list in the work area and in the settings INI, additions with
// their tray checks, deletion, clearing and comparison, the one-time load of the chapter settings
// and the re-check of the entries after a load, the module's commands and events.
#include "settings/module_chapters.h"

#include <cstdio>
#include <cstring>

#include "build_variant.h"

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/module_data.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/chapter_trays.h"
#include "db/setting_ids.h"
#include "model/model_services.h"
#include "store/device_codes.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/setting_codec.h"
#include "store/settings_section.h"

namespace {

constexpr DWORD kChapterOwnFirst = 996;      // the settings the alternative-key pass moves to the INI
constexpr DWORD kChapterOwnLast = 1009;
constexpr DWORD kChapterControl = 2800;      // WXD_IDC_CHAPTER_CHOICE_CHAPTER of the chapter dialog
constexpr DWORD kDeviceTrayForChapters = 3;  // device tray code whose tray the chapter roles default to

// wdmChapterUseTray1-8, in order of first use.
constexpr DWORD kUseTraySettings[] = {997, 998, 999, 1005, 1006, 1007, 1008, 1009};
constexpr DWORD kUseTrayCount = sizeof(kUseTraySettings) / sizeof(kUseTraySettings[0]);

// Cover and sheet media types, in the order of commands 303-307.
constexpr DWORD kCoverMediaSettings[] = {404, 405, 406, 407, 409};

// The list as far as it can be used: `max` entries at most (the array holds one more, which stays
// empty and ends the list) and `count` of them in use. Both are cut to what the array holds, so
// settings read from a file can never index past it.
struct ChapterList {
  ChapterRecord* rows = nullptr;
  LONG max = 0;
  LONG count = 0;
};

LONG ClampCount(ULONG_PTR value, LONG limit) {
  const LONG n = LONG(WORD(value));
  return n < limit ? n : limit;
}

ChapterList GetList(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return {};
  if (work->chapterRecords == nullptr) {
    const LONG max = LONG(WORD(CfgGetSettingValue(context, kSetChapterMax)));
    // Sized once; a list that can hold nothing is not allocated, so a later, larger limit still
    // gets its array.
    if (max == 0) return {};
    work->chapterRecords = static_cast<ChapterRecord*>(CfgAllocZeroed(SIZE_T(max + 1) * sizeof(ChapterRecord)));
    if (work->chapterRecords == nullptr) return {};
    work->chapterCapacity = max + 1;
  }
  ChapterList list;
  list.rows = work->chapterRecords;
  list.max = ClampCount(CfgGetSettingValue(context, kSetChapterMax), work->chapterCapacity - 1);
  list.count = ClampCount(CfgGetSettingValue(context, kSetChapterNum), list.max);
  return list;
}

void RememberCount(DriverContext* context, LONG count) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->chapterPreviousCount = count;
}

const WCHAR* IniFileOf(DriverContext* context, const WCHAR* iniFile) {
  return iniFile != nullptr ? iniFile : StoGetSettingsIniPath(context);
}

const WCHAR* SectionOf(DriverContext* context, DWORD flags) {
  return (flags & kChapterReadLanguageSection) != 0 ? CfgCopyLanguageCode(context)
                                                    : StoGetSettingsSectionCached(context);
}

// A number of a record field from the INI; a value its field cannot hold reads as 0, so a hostile
// file cannot turn -1 into page 65535.
LONG ReadNumber(DriverContext* context, LONG n, DWORD field, const WCHAR* iniFile, DWORD flags) {
  WCHAR key[40];
  if (CfgFormatChapterKey(context, key, 40, n, field) == 0) return 0;
  WCHAR text[32] = {};
  StoReadIniString(SectionOf(context, flags), key, u"", text, 32, IniFileOf(context, iniFile));
  text[31] = 0;
  const LONGLONG value = StoParseDecimal(text);
  return value >= -0x80000000LL && value <= 0x7FFFFFFFLL ? LONG(value) : 0;
}

WORD ToWordField(LONG value) { return value >= -0x8000 && value <= 0xFFFF ? WORD(value) : 0; }
BYTE ToByteField(LONG value) { return value >= 0 && value <= 0xFF ? BYTE(value) : 0; }

void ReadRecord(DriverContext* context, ChapterRecord& record, LONG n, const WCHAR* iniFile, DWORD flags) {
  const LONG page = ReadNumber(context, n, kChapterFieldPage, iniFile, flags);
  record.page = page >= 0 && page <= 0xFFFF ? WORD(page) : 0;
  record.kind = ToByteField(ReadNumber(context, n, kChapterFieldKind, iniFile, flags));
  record.tray = ToWordField(ReadNumber(context, n, kChapterFieldTray, iniFile, flags));
  record.print = ToByteField(ReadNumber(context, n, kChapterFieldPrint, iniFile, flags));
  CfgReadChapterRangeText(context, n, iniFile, record.range, flags);
}

void WriteRecord(DriverContext* context, const ChapterRecord& record, LONG n, const WCHAR* iniFile) {
  CfgWriteChapterField(context, n, kChapterFieldPage, record.page, iniFile);
  CfgWriteChapterField(context, n, kChapterFieldKind, record.kind, iniFile);
  CfgWriteChapterField(context, n, kChapterFieldTray, SHORT(record.tray), iniFile);
  CfgWriteChapterField(context, n, kChapterFieldPrint, record.print, iniFile);
  CfgWriteChapterRangeText(context, n, record.range, iniFile);
}

bool IsTerminated(const WCHAR* text, DWORD capacity) {
  for (DWORD i = 0; i < capacity; ++i) {
    if (text[i] == 0) return true;
  }
  return false;
}

// A copy of the first `n` records, freed with the guard.
struct RecordCopy {
  ChapterRecord* rows;
  explicit RecordCopy(const ChapterRecord* from, LONG n)
      : rows(static_cast<ChapterRecord*>(CfgAllocZeroed(SIZE_T(n) * sizeof(ChapterRecord)))) {
    if (rows != nullptr) std::memcpy(rows, from, SIZE_T(n) * sizeof(ChapterRecord));
  }
  ~RecordCopy() { CfgFreeIfSet(rows); }
  RecordCopy(const RecordCopy&) = delete;
  RecordCopy& operator=(const RecordCopy&) = delete;
};

// The use-tray settings an accepted addition assigns, held back until the addition is accepted so
// that a refusal leaves them as they were.
struct StagedTrays {
  LONG trays[kUseTrayCount] = {};
  bool assigned[kUseTrayCount] = {};
  LONG trayNum = -1;  // -1: wdmChapterTrayNum keeps its value

  // The k-th distinct tray (k from 1). Only eight use-tray settings exist: a ninth tray is refused
  // (false) and nothing is staged for it, so it can never land in another tray's setting.
  bool Assign(DWORD k, LONG tray) {
    if (k < 1 || k > kUseTrayCount) return false;
    trayNum = LONG(k);
    const DWORD slot = k - 1;
    trays[slot] = tray;
    assigned[slot] = true;
    return true;
  }
  void Commit(DriverContext* context) const {
    if (trayNum >= 0) CfgSetSettingValue(context, kSetChapterTrayNum, ULONG_PTR(trayNum));
    for (DWORD i = 0; i < kUseTrayCount; ++i) {
      if (assigned[i]) CfgSetSettingValue(context, kUseTraySettings[i], ULONG_PTR(LONG_PTR(trays[i])));
    }
  }
};

// Stages the distinct trays of the copy entries among the first `count` entries (up to the first
// empty one), in order of first use. `limit` caps their number below the eight settings; false
// (with *reason 10066) when the entries use more.
bool StageCopyTrays(DriverContext* context, const ChapterRecord* rows, LONG count, DWORD limit, StagedTrays& staged,
                    DWORD* reason) {
  DWORD mask = 0;
  DWORD used = 0;
  for (LONG r = 0; r < count && rows[r].page != 0; ++r) {
    const ChapterRecord& entry = rows[r];
    if (entry.kind != kChapterKindCopy) continue;
    const DWORD bit = 1u << (CfgGetChapterTrayCode(context, SHORT(entry.tray)) % 32);
    if ((mask & bit) != 0) continue;
    mask |= bit;
    ++used;
    if (used > limit || !staged.Assign(used, SHORT(entry.tray))) {
      if (reason != nullptr) *reason = kChapterRefusedTrays;
      return false;
    }
  }
  return true;
}

// The tray checks of a new list of `count` entries: copy entries on at most wdmChapterTrayMax
// different trays (and never more than the eight use-tray settings), and no duplex entry on a tray
// that an entry with print on also uses.
bool CheckTrays(DriverContext* context, const ChapterRecord* rows, LONG count, StagedTrays& staged, DWORD* reason) {
  const DWORD limit = DWORD(CfgGetOptionValue(context, kSetChapterTrayMax));
  if (!StageCopyTrays(context, rows, count, limit, staged, reason)) return false;
  for (LONG r = 0; r < count && rows[r].page != 0; ++r) {
    if (rows[r].print != kChapterPrintDuplex) continue;
    for (LONG o = 0; o < count && rows[o].page != 0; ++o) {
      if (rows[o].print == kChapterPrintOn && rows[o].tray == rows[r].tray) {
        if (reason != nullptr) *reason = kChapterRefusedDuplexTray;
        return false;
      }
    }
  }
  return true;
}

// The range check of a new entry [lo, hi] against the entry that stands at its place: 0 when it
// fits, else the reason it is refused.
DWORD RangeConflicts(DriverContext* context, const ChapterRecord& live, BYTE kind, LONG lo, LONG hi) {
  if (live.kind == kChapterKindRange) {
    const LONG d = live.page;
    const LONG c = CfgParseChapterRangeEnd(live.range, kChapterRangeChars);
    if ((lo >= d && lo <= c) || (hi >= d && hi <= c) || (lo < d && hi > c)) return kChapterRefusedOverlap;
  } else if (kind == kChapterKindRange && lo <= LONG(live.page) && LONG(live.page) <= hi) {
    return kChapterRefusedOverlap;
  }
  // A front cover takes page 1 unless the cover type leaves it to the document.
  if (kind == kChapterKindRange && CfgGetSettingValue(context, kSetFuncSelectCover) != 0 &&
      CfgGetSettingValue(context, kSetCoverType) != 1 && lo == 1)
    return kChapterRefusedFrontCover;
  return 0;
}

// Events 18 and 23: the alternative-key pass of the work block carries the list with it.
void MoveChapterList(DriverContext* context, const ULONG_PTR* args, bool load) {
  if (args == nullptr || LONG(args[0]) != kClassWork || args[1] != kPassAlternateKeys) return;
  if (load)
    CfgReadChapterPages(context, nullptr, 0);
  else
    CfgWriteChapterPages(context, nullptr);
}

// Event 24: a whole settings section is read from or written to `args[1]`.
void TransferWithSection(DriverContext* context, const ULONG_PTR* args) {
  ContextSettingItem* item = CfgFindSettingItem(context, kSetChapterNum);
  if (args == nullptr || item == nullptr) return;
  const DWORD f = DWORD(args[0]);
  const auto* file = reinterpret_cast<const WCHAR*>(args[1]);
  const bool preset = (item->stateBits & kStatePresetBits) != 0;
  const bool group = (f & kXferPresetGroup) != 0;
  if (f == kXferRead || (group && (f & kXferRead) && preset) || ((f & kXferExport) && (f & kXferRead))) {
    CfgReadChapterPages(context, file, f);
  } else if (f == kXferWrite || (group && (f & kXferWrite) && preset)) {
    CfgWriteChapterPages(context, file);
  }
}

}  // namespace

// --- Records and the INI -------------------------------------------------------------------------

ChapterRecord* CfgGetChapterRecord(DriverContext* context, LONG n) {
  const ChapterList list = GetList(context);
  return list.rows != nullptr && n >= 0 && n < list.count ? &list.rows[n] : nullptr;
}

DWORD CfgFormatChapterKey(DriverContext* /*context*/, WCHAR* buffer, DWORD size, LONG n, DWORD field) {
  if (buffer == nullptr || size == 0) return 0;
  const char* format = "wdmChapterPrint%ld";
  switch (field) {
    case kChapterFieldPage: format = "wdmChapterPage%ld"; break;
    case kChapterFieldTray: format = "wdmChapterTray%ld"; break;
    case kChapterFieldKind: format = "wdmChapterKind%ld"; break;
    case kChapterFieldRange: format = "wdmChapterPageRange%ld"; break;
    default: break;
  }
  char text[40];
  const int length = std::snprintf(text, sizeof(text), format, long(n) + 1);
  if (length <= 0 || DWORD(length) >= size) {
    buffer[0] = 0;
    return 0;
  }
  for (int i = 0; i <= length; ++i) buffer[i] = WCHAR(text[i]);
  return DWORD(length);
}

LONG CfgReadChapterField(DriverContext* context, LONG n, DWORD field, const WCHAR* iniFile, DWORD flags) {
  return ReadNumber(context, n, field, iniFile, flags);
}

void CfgReadChapterRangeText(DriverContext* context, LONG n, const WCHAR* iniFile, WCHAR* buffer, DWORD flags) {
  if (buffer == nullptr) return;
  buffer[0] = 0;
  WCHAR key[40];
  if (CfgFormatChapterKey(context, key, 40, n, kChapterFieldRange) == 0) return;
  // Read into room for more than a slot holds: a text that does not fit is dropped, never cut,
  // since a cut range would end at another page.
  WCHAR text[kChapterRangeChars + 2] = {};
  const DWORD length = StoReadIniString(SectionOf(context, flags), key, u"", text, kChapterRangeChars + 2,
                                        IniFileOf(context, iniFile));
  if (length >= kChapterRangeChars) return;
  std::memcpy(buffer, text, (length + 1) * sizeof(WCHAR));
  buffer[length] = 0;
}

DWORD CfgWriteChapterField(DriverContext* context, LONG n, DWORD field, LONG value, const WCHAR* iniFile) {
  WCHAR key[40];
  if (CfgFormatChapterKey(context, key, 40, n, field) == 0) return 0;
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%ld", long(value));
  WCHAR text[16] = {};
  for (DWORD i = 0; i < 15 && digits[i] != 0; ++i) text[i] = WCHAR(digits[i]);
  return StoWriteIniString(StoGetSettingsSectionCached(context), key, text, IniFileOf(context, iniFile)) ? 1 : 0;
}

DWORD CfgWriteChapterRangeText(DriverContext* context, LONG n, const WCHAR* text, const WCHAR* iniFile) {
  WCHAR key[40];
  if (CfgFormatChapterKey(context, key, 40, n, kChapterFieldRange) == 0) return 0;
  WCHAR slot[kChapterRangeChars] = {};
  if (text != nullptr) {
    for (DWORD i = 0; i + 1 < kChapterRangeChars && text[i] != 0; ++i) slot[i] = text[i];
  }
  return StoWriteIniString(StoGetSettingsSectionCached(context), key, slot, IniFileOf(context, iniFile)) ? 1 : 0;
}

LONG CfgReadChapterPages(DriverContext* context, const WCHAR* iniFile, DWORD flags) {
  const ChapterList list = GetList(context);
  if (list.rows == nullptr || list.count == 0) return LONG(WORD(CfgGetSettingValue(context, kSetChapterNum)));
  for (LONG n = 0; n < list.max; ++n) {
    ChapterRecord& record = list.rows[n];
    if (n < list.count) {
      ReadRecord(context, record, n, iniFile, flags);
    } else {
      record = ChapterRecord{};
    }
  }
  // A count beyond what the list can hold is cut, and kept so, for every later reader.
  if (LONG(WORD(CfgGetSettingValue(context, kSetChapterNum))) != list.count)
    CfgSetSettingValue(context, kSetChapterNum, ULONG_PTR(list.count));
  return list.count;
}

DWORD CfgWriteChapterPages(DriverContext* context, const WCHAR* iniFile) {
  const ChapterList list = GetList(context);
  for (LONG n = 0; n < list.max && n < list.count; ++n) {
    const ChapterRecord& record = list.rows[n];
    WriteRecord(context, record, n, iniFile);
    if (record.page == 0) {
      CfgSetSettingValue(context, kSetChapterNum, ULONG_PTR(n));
      break;
    }
  }
  return 0;
}

DWORD CfgGetChapterTrayCode(DriverContext* context, LONG trayValue) {
  ContextSettingItem* item = CfgFindSettingItem(context, kSetChapterTray);
  if (item == nullptr) return 0;
  return CfgLookupChapterTrayCode(DWORD(CfgMapRawToOptionValue(context, item, ULONG_PTR(LONG_PTR(trayValue)))));
}

LONG CfgGetChapterCapacity(DriverContext* context) { return GetList(context).max; }

DWORD CfgAssignChapterTrays(DriverContext* context) {
  const ChapterList list = GetList(context);
  if (list.rows == nullptr) return 1;
  StagedTrays staged;
  const bool fits = StageCopyTrays(context, list.rows, list.count, kUseTrayCount, staged, nullptr);
  // The trays that fit are kept either way; a list with more than eight is cut at the eighth.
  staged.trayNum = 0;
  for (DWORD k = 0; k < kUseTrayCount && staged.assigned[k]; ++k) staged.trayNum = LONG(k + 1);
  staged.Commit(context);
  return fits ? 1 : 0;
}

// --- Changing the list ---------------------------------------------------------------------------

DWORD CfgAddChapterEntries(DriverContext* context, PageRecord* /*page*/, const LONG* pages, DWORD /*flags*/,
                           const WCHAR (*rangeTexts)[kChapterRangeChars], DWORD* reason) {
  DWORD ignored = 0;
  if (reason == nullptr) reason = &ignored;
  *reason = 0;
  const ChapterList list = GetList(context);
  if (pages == nullptr) return 1;
  if (list.rows == nullptr) {
    // No list can be held: every new entry is one too many.
    *reason = kChapterRefusedFull;
    return 1;
  }
  const BYTE kind = BYTE(CfgGetSettingValue(context, kSetChapterKind));
  const WORD tray = WORD(CfgGetSettingValue(context, kSetChapterTray));
  const BYTE print = BYTE(CfgGetSettingValue(context, kSetChapterPrint));
  const LONG max = list.max;
  ChapterRecord* rows = list.rows;

  RecordCopy saved(rows, max + 1);
  if (saved.rows == nullptr) return 1;
  const ChapterRecord* copy = saved.rows;
  auto refuse = [&](DWORD why) -> DWORD {
    std::memcpy(rows, copy, SIZE_T(max + 1) * sizeof(ChapterRecord));
    *reason = why;
    return 1;
  };
  // Records past the usable maximum (left from a larger limit) do not take part.
  auto copyPage = [&](LONG s) -> LONG { return s < max ? LONG(copy[s].page) : 0; };

  LONG i = 0, s = 0, j = 0;
  for (;;) {
    const LONG newPage = pages[i];
    if (copyPage(s) == 0 && newPage == 0) break;
    if (j >= max) return refuse(kChapterRefusedFull);
    // A page the record cannot hold, or a range text that does not fit its slot, is refused
    // rather than stored cut.
    if (newPage < 0 || newPage > 0xFFFF) return refuse(kChapterRefusedMalformed);
    if (newPage != 0 && rangeTexts != nullptr) {
      if (!IsTerminated(rangeTexts[i], kChapterRangeChars)) return refuse(kChapterRefusedMalformed);
      const LONG hi = kind == kChapterKindRange ? CfgParseChapterRangeEnd(rangeTexts[i], kChapterRangeChars) : newPage;
      if (const DWORD why = RangeConflicts(context, rows[j], kind, newPage, hi); why != 0) return refuse(why);
    }
    if (newPage != 0 && j > 0 && LONG(rows[j - 1].page) == newPage) {
      ++i;
      continue;
    }
    if ((copyPage(s) != 0 && copyPage(s) < newPage) || newPage == 0) {
      rows[j++] = copy[s++];
      continue;
    }
    if (copyPage(s) == newPage) ++s;  // the new entry replaces the old one
    ChapterRecord entry{};
    entry.page = WORD(newPage);
    entry.kind = kind;
    if (kind == kChapterKindCopy || kind == kChapterKindRange) {
      entry.tray = tray;
      entry.print = print;
    }
    if (kind == kChapterKindRange && rangeTexts != nullptr) std::memcpy(entry.range, rangeTexts[i], sizeof(entry.range));
    rows[j++] = entry;
    ++i;
  }
  rows[j] = ChapterRecord{};

  StagedTrays staged;
  DWORD why = 0;
  if (!CheckTrays(context, rows, j, staged, &why)) return refuse(why);
  staged.Commit(context);
  CfgSetSettingValue(context, kSetChapterNum, ULONG_PTR(j));
  return 0;
}

DWORD CfgDeleteChapterEntry(DriverContext* context, LONG index) {
  PageRecord* page = CfgFindPageById(context, kChapterPageId);
  if (page == nullptr || CfgFindControlById(context, page, kChapterControl) == nullptr) return 1;
  const ChapterList list = GetList(context);
  // An index outside the list would otherwise drop the last entry of a full list.
  if (list.rows == nullptr || index < 0 || index >= list.count) return 1;
  RecordCopy saved(list.rows, list.max);
  if (saved.rows == nullptr) return 1;
  bool counted = false;
  for (LONG j = 0, from = 0; j < list.max; ++j) {
    if (from == index) ++from;
    ChapterRecord& out = list.rows[j];
    out = (j < list.max - 1 && from < list.max) ? saved.rows[from++] : ChapterRecord{};
    if (!counted && out.page == 0) {
      RememberCount(context, list.count);
      CfgSetSettingValue(context, kSetChapterNum, ULONG_PTR(j));
      counted = true;
    }
  }
  return 0;
}

DWORD CfgClearChapterEntries(DriverContext* context) {
  const ChapterList list = GetList(context);
  for (LONG n = 0; n < list.max; ++n) list.rows[n] = ChapterRecord{};
  RememberCount(context, LONG(WORD(CfgGetSettingValue(context, kSetChapterNum))));
  CfgSetSettingValue(context, kSetChapterNum, 0);
  return 0;
}

DWORD CfgCompareChapterLists(DriverContext* context, const ChapterRecord* a, const ChapterRecord* b) {
  if (a == nullptr || b == nullptr) return 1;
  const ChapterList list = GetList(context);
  const LONG count = list.rows != nullptr ? list.count : 0;
  for (LONG n = 0; n < count; ++n) {
    if (a[n].page != b[n].page || a[n].kind != b[n].kind || a[n].tray != b[n].tray || a[n].print != b[n].print)
      return 1;
  }
  return 0;
}

// --- Loading -------------------------------------------------------------------------------------

DWORD StoLoadChapterLimits(DriverContext* context) {
  if (context == nullptr) return 0;
  const WCHAR* path = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  const struct {
    DWORD id;
    const SettingItem* item;  // its key names the limit
  } limits[] = {{kSetChapterMax, CfgFindDatabaseItem(kSetChapterMax)},
                {kSetChapterTrayMax, CfgFindDatabaseItem(kSetChapterTrayMax)}};
  for (const auto& limit : limits) {
    WCHAR text[32] = {};
    if (limit.item != nullptr && limit.item->key != nullptr)
      StoReadIniString(section, limit.item->key, u"0", text, 32, path);
    text[31] = 0;
    const LONGLONG value = StoParseDecimal(text);
    CfgSetSettingValue(context, limit.id, value >= 0 && value <= 0xFFFF ? ULONG_PTR(value) : 0);
  }
  return 1;
}

DWORD StoSaveDeviceSettingsAsIniKeys(DriverContext* context) {
  if (context == nullptr) return 0;
  return StoSavePrinterDataClass(context->printer, context, kClassWork, kPassAlternateKeys);
}

DWORD CfgLoadChapterSettingsOnce(DriverContext* context) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  if (work->chapterSettingsLoaded != 0) return 1;
  const DWORD result = StoLoadPrinterDataClass(context->printer, context, kClassWork, kPassAlternateKeys);
  StoLoadChapterLimits(context);
  CfgSendSettingsLoadedEvent(context);
  work->chapterSettingsLoaded = 1;
  return result;
}

void CfgRequestChapterLoad(DriverContext* context) {
  if (CfgGetSettingValue(context, kSetFuncSelectChapter) != 0) CfgAskChapterSettingsWanted(context);
}

void CfgRecheckChapterRecords(DriverContext* context) {
  const ChapterList list = GetList(context);
  if (list.rows == nullptr) return;
  const ULONG_PTR before[3] = {CfgGetSettingValue(context, kSetChapterKind),
                               CfgGetSettingValue(context, kSetChapterTray),
                               CfgGetSettingValue(context, kSetChapterPrint)};
  for (LONG n = 0; n < list.count; ++n) {
    ChapterRecord& record = list.rows[n];
    const WORD oldTray = record.tray;
    CfgSetSettingValue(context, kSetChapterKind, record.kind);
    CfgSetSettingValue(context, kSetChapterTray, ULONG_PTR(LONG_PTR(SHORT(record.tray))));
    CfgSetSettingValue(context, kSetChapterPrint, record.print);
    if (!kCfgInterfaceBuild) CfgApplyItemRules(context, kSetChapterKind);
    CfgApplyItemRules(context, kSetChapterTray);
    CfgApplyItemRules(context, kSetChapterPrint);
    record.kind = BYTE(CfgGetSettingValue(context, kSetChapterKind));
    record.tray = WORD(CfgGetSettingValue(context, kSetChapterTray));
    record.print = BYTE(CfgGetSettingValue(context, kSetChapterPrint));
    if (record.tray == oldTray) continue;
    for (DWORD id : kUseTraySettings) {
      if (WORD(CfgGetSettingValue(context, id)) == oldTray) {
        CfgSetSettingValue(context, id, ULONG_PTR(LONG_PTR(SHORT(record.tray))));
        break;
      }
    }
  }
  CfgSetSettingValue(context, kSetChapterKind, before[0]);
  CfgSetSettingValue(context, kSetChapterTray, before[1]);
  CfgSetSettingValue(context, kSetChapterPrint, before[2]);
}

DWORD CfgCopyCoverMediaType(DriverContext* context, DWORD settingId) {
  bool known = false;
  for (DWORD id : kCoverMediaSettings) known = known || id == settingId;
  if (!known) return 0;
  const WORD value = WORD(CfgGetSettingValue(context, settingId));
  for (DWORD id : kCoverMediaSettings) {
    if (id != settingId) CfgSetSettingValue(context, id, ULONG_PTR(LONG_PTR(SHORT(value))));
  }
  return 1;
}

// --- Handlers ------------------------------------------------------------------------------------

DWORD CfgHandleChapterCommand(DriverContext* context, WORD command, void* /*privateBuffer*/) {
  if (command < kCommandCoverMediaFirst || command > kCommandCoverMediaLast) return 0;
  CfgCopyCoverMediaType(context, kCoverMediaSettings[command - kCommandCoverMediaFirst]);
  return 1;
}

DWORD CfgHandleChapterEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  switch (event) {
    case kEventSaveClassFilter:
    case kEventLoadClassFilter: {
      if (args == nullptr) return 0;
      const auto* item = reinterpret_cast<const ContextSettingItem*>(args[1]);
      if (item != nullptr && item->id >= kChapterOwnFirst && item->id <= kChapterOwnLast) return 0;
      args[2] = 1;
      return 1;
    }
    case kEventChapterTrayRole: {
      if (args == nullptr) return 1;
      const DWORD attributes = DWORD(args[0]);
      static constexpr DWORD kRoleBits[] = {0x20 | 0x40 | 0x80, 0x20, 0x40, 0x80};
      const ULONG_PTR kind = args[1];
      args[2] = kind < 4 && (attributes & kRoleBits[kind]) != 0 ? 1 : 0;
      return 1;
    }
    case kEventChapterTrayFound: {
      if (args == nullptr) return 1;
      const DWORD attributes = DWORD(args[0]);
      static constexpr struct {
        DWORD bit;
        DWORD setting;
        BYTE mark;
      } kRoles[] = {{0x20, kSetChapterDefTray1, 0x04}, {0x40, kSetChapterDefTray1 + 1, 0x08},
                    {0x80, kSetChapterDefTray1 + 2, 0x10}};
      for (const auto& role : kRoles) {
        if ((attributes & role.bit) == 0) continue;
        CfgSetSettingValue(context, role.setting, args[1]);
        if (auto* roles = reinterpret_cast<BYTE*>(args[2])) *roles |= role.mark;
        break;
      }
      return 1;
    }
    case kEventTrayQueryStart: {
      const DWORD tray = StoMapDeviceTrayCode(kDeviceTrayForChapters);
      for (DWORD k = 0; k < 3; ++k) CfgSetSettingValue(context, kSetChapterDefTray1 + k, tray);
      return 1;
    }
    case kEventSettingsLoaded: CfgRecheckChapterRecords(context); return 1;
    case kEventChapterSettingsWanted: {
      const DWORD loaded = CfgLoadChapterSettingsOnce(context);
      if (args != nullptr) args[0] = loaded;
      return 1;
    }
    case kEventPublicFieldsMapping: CfgRequestChapterLoad(context); return 1;
    case kEventClassLoaded: MoveChapterList(context, args, true); return 0;
    case kEventClassSaved: MoveChapterList(context, args, false); return 0;
    case kEventSectionTransferred: TransferWithSection(context, args); return 0;
    default: return 0;
  }
}
