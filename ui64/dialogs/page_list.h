// The page lists that the user types into the chapter dialog ("1,3,5-7"): the character check, the
// parse into page numbers (or, for page-range entries, into start pages with their range texts)
// and the sort. Pure functions over the text, apart from any window, so that they can be tested and
// fuzzed alone. Every result is bounded: at most kPageListChars characters are read, at most
// kPageListMax numbers are held, and every page lies in 1..kPageListLastPage.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/extension_modules.h"
#include "core/module_data.h"

constexpr DWORD kPageListChars = 512;
constexpr DWORD kPageListMax = 512;
constexpr LONG kPageListLastPage = 30000;

// Messages of a refused list.
constexpr DWORD kMsgPageListCharacter = 12049;  // a character other than 0-9, "," and "-"
constexpr DWORD kMsgPageListMalformed = 10073;  // a malformed element or a page outside 1-30000
constexpr DWORD kMsgPageListTooMany = 10065;    // more pages (or ranges) than the list may hold

// The parsed pages: `count` numbers, zero after them (the list ends with 0), each with its text
// ("%d", or "%d-%d" for a page-range entry).
struct PageList {
  LONG pages[kPageListMax + 1];
  WCHAR texts[kPageListMax][kChapterRangeChars];
  DWORD count;
};

// 0 when the text holds only 0-9, "," and "-" (within its first kPageListChars characters), else
// kMsgPageListCharacter.
DWORD DlgCheckPageListChars(std::u16string_view text);
// Parses `text` (its first kPageListChars characters) into `out`: ranges first, in the order
// they stand, then the single numbers. With `rangeEntries` a range becomes one entry (its start
// page and "a-b" text); otherwise it is expanded into its pages. A page already collected is not
// added again (ranges kept as entries excepted). More than `maxEntries` entries (itself cut to
// kPageListMax) is kMsgPageListTooMany. Returns 0 with `out` filled (count may be 0), or the
// message of the refusal with `out` empty.
DWORD DlgParsePageList(std::u16string_view text, bool rangeEntries, LONG maxEntries, PageList& out);
// Sorts the `count` numbers ascending (their texts move with them) and zero-fills the rest.
void DlgSortPageList(PageList& list);
