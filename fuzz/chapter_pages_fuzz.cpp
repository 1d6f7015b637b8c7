// The page lists typed into the chapter dialog, and the entries they are merged into. Whatever the
// text and whatever the limits and entries a settings file gave, the parser must answer 0 or one
// of its messages with every number in 1-30000 and every text inside its slot, the sort must leave
// the numbers ascending, and the merge must either accept a sorted list or leave the records
// exactly as they were, never writing past the records allocated or the eight use-tray settings.
//
// Input: kind, wdmChapterMax (2 bytes), wdmChapterTrayMax, tray and print of new entries, cover
// flags, the number of existing entries (at most 8) and 4 bytes for each (page step, tray, kind,
// print); the rest is the page-list text, one character a byte.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "context_harness.h"
#include "core/module_data.h"
#include "db/setting_ids.h"
#include "dialogs/chapters.h"
#include "dialogs/page_list.h"
#include "settings/module_chapters.h"
#include "text/wide_text.h"

namespace {

// The records are allocated once, for this many entries; inputs then set any limit they like.
constexpr LONG kAllocated = 40;
constexpr DWORD kUseTrays[] = {997, 998, 999, 1005, 1006, 1007, 1008, 1009};

void CheckParse(std::u16string_view text, bool ranges, LONG max) {
  static PageList list;
  const DWORD result = DlgParsePageList(text, ranges, max, list);
  if (result != 0 && result != kMsgPageListCharacter && result != kMsgPageListMalformed &&
      result != kMsgPageListTooMany)
    abort();
  if (list.count > kPageListMax || (result != 0 && list.count != 0)) abort();
  for (DWORD i = 0; i < list.count; ++i) {
    if (list.pages[i] < 1 || list.pages[i] > kPageListLastPage) abort();
    if (wide::BoundedLength(list.texts[i], kChapterRangeChars) >= kChapterRangeChars) abort();
  }
  DlgSortPageList(list);
  for (DWORD i = 1; i < list.count; ++i)
    if (list.pages[i - 1] > list.pages[i]) abort();
  for (DWORD i = list.count; i <= kPageListMax; ++i)
    if (list.pages[i] != 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = [] {
    fuzz_context::Harness* built = fuzz_context::Build([](winplat_testing::TempMachine&) {});
    CfgSetSettingValue(built->context, kSetChapterMax, kAllocated);
    if (CfgGetChapterCapacity(built->context) != kAllocated) abort();
    return built;
  }();
  h->Restore();
  DriverContext* c = h->context;
  ContextWorkArea* work = CfgGetWorkArea(c);
  const LONG capacity = work->chapterCapacity;
  std::memset(work->chapterRecords, 0, size_t(capacity) * sizeof(ChapterRecord));

  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  const LONG kind = next() % 4;
  const LONG max = LONG(next()) | (LONG(next() & 3) << 8);
  CfgSetSettingValue(c, kSetChapterKind, ULONG_PTR(kind));
  CfgSetSettingValue(c, kSetChapterTrayMax, next() % 16);
  CfgSetSettingValue(c, kSetChapterTray, next() % 16);
  CfgSetSettingValue(c, kSetChapterPrint, next() % 3);
  const uint8_t cover = next();
  CfgSetSettingValue(c, kSetFuncSelectCover, cover & 1);
  CfgSetSettingValue(c, kSetCoverType, 1 + (cover >> 1) % 3);
  const LONG existing = next() % 9;
  // Existing entries, ascending, within what the list holds.
  CfgSetSettingValue(c, kSetChapterMax, ULONG_PTR(kAllocated));
  LONG page = 0, count = 0;
  for (LONG n = 0; n < existing; ++n) {
    page += 1 + next();
    ChapterRecord& r = work->chapterRecords[n];
    r.page = WORD(page);
    r.tray = WORD(next() % 16);
    r.kind = BYTE(next() % 4);
    r.print = BYTE(next() % 3);
    if (r.kind == 3) CfgFormatChapterRange(r.range, kChapterRangeChars, page, page + r.tray);
    ++count;
  }
  CfgSetSettingValue(c, kSetChapterNum, ULONG_PTR(count));
  CfgSetSettingValue(c, kSetChapterMax, ULONG_PTR(max));

  std::u16string text;
  for (; at < size && text.size() < 700; ++at) text += char16_t(data[at]);
  CheckParse(text, kind == 3, max);

  std::vector<ChapterRecord> before(work->chapterRecords, work->chapterRecords + capacity);
  std::vector<ULONG_PTR> trays;
  for (DWORD id : kUseTrays) trays.push_back(CfgGetSettingValue(c, id));
  const DWORD message = DlgAddChapterPages(c, text);
  if (message == 0) {
    const LONG added = LONG(WORD(CfgGetSettingValue(c, kSetChapterNum)));
    if (added > capacity - 1) abort();
    for (LONG n = 1; n < added; ++n)
      if (work->chapterRecords[n - 1].page >= work->chapterRecords[n].page) abort();
    if (CfgGetSettingValue(c, kSetChapterTrayNum) > 8) abort();
  } else {
    if (std::memcmp(before.data(), work->chapterRecords, size_t(capacity) * sizeof(ChapterRecord)) != 0) abort();
    for (size_t k = 0; k < trays.size(); ++k)
      if (CfgGetSettingValue(c, kUseTrays[k]) != trays[k]) abort();
  }
  return 0;
}
