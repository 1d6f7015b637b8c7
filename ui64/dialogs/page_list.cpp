// The page-list parser and sort of the chapter dialog.
#include "dialogs/page_list.h"
#include "core/module_data.h"

#include <cstring>
#include <utility>

namespace {

// One element between commas: a number, or two numbers joined by one "-".
struct Element {
  std::u16string_view text;
  bool isRange;
};

// A decimal number of 1..kPageListLastPage, read with a cap so that a long run of digits is an
// error, never an overflow. -1 when the text is empty, holds a non-digit or lies outside.
LONG ReadPage(std::u16string_view digits) {
  if (digits.empty()) return -1;
  LONG value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + LONG(c - u'0');
    if (value > kPageListLastPage) return -1;
  }
  return value >= 1 ? value : -1;
}

// "%d" or "%d-%d": "30000-30000" is the longest text and fits the slot; the formatter is bounded
// by the slot all the same.
void SetText(WCHAR (&slot)[kChapterRangeChars], LONG first, LONG last) {
  CfgFormatChapterRange(slot, kChapterRangeChars, first, last);
}

class Collector {
 public:
  Collector(PageList& out, LONG limit) : out_(out), limit_(limit) {}

  bool Has(LONG page) const {
    for (DWORD i = 0; i < out_.count; ++i)
      if (out_.pages[i] == page) return true;
    return false;
  }
  // Appends one entry; false when that makes more than the limit.
  bool Add(LONG page, LONG last) {
    if (LONG(out_.count) >= limit_) return false;
    out_.pages[out_.count] = page;
    SetText(out_.texts[out_.count], page, last);
    ++out_.count;
    return true;
  }
  bool Full() const { return out_.count >= kPageListMax; }

 private:
  PageList& out_;
  LONG limit_;
};

void Clear(PageList& out) { std::memset(&out, 0, sizeof out); }

}  // namespace

DWORD DlgCheckPageListChars(std::u16string_view text) {
  text = text.substr(0, kPageListChars);
  for (char16_t c : text) {
    if ((c < u'0' || c > u'9') && c != u',' && c != u'-') return kMsgPageListCharacter;
  }
  return 0;
}

DWORD DlgParsePageList(std::u16string_view text, bool rangeEntries, LONG maxEntries, PageList& out) {
  Clear(out);
  text = text.substr(0, kPageListChars);
  if (DlgCheckPageListChars(text) != 0) return kMsgPageListCharacter;
  const LONG limit = maxEntries < 0 ? 0 : (maxEntries > LONG(kPageListMax) ? LONG(kPageListMax) : maxEntries);

  // The elements between commas. An empty element is an error unless it is the last one (a
  // trailing comma, or an empty list).
  Element elements[kPageListChars + 1];
  DWORD elementCount = 0;
  for (size_t start = 0;;) {
    const size_t comma = text.find(u',', start);
    const std::u16string_view part = text.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos
                                                                                             : comma - start);
    const bool last = comma == std::u16string_view::npos;
    if (part.empty() && !last) return Clear(out), kMsgPageListMalformed;
    if (!part.empty()) elements[elementCount++] = {part, part.find(u'-') != std::u16string_view::npos};
    if (last) break;
    start = comma + 1;
  }

  Collector collect(out, limit);
  // Ranges first: "a-b" with exactly one "-" and a page on each side; b < a is taken as b-a.
  for (DWORD e = 0; e < elementCount; ++e) {
    if (!elements[e].isRange) continue;
    const std::u16string_view part = elements[e].text;
    const size_t dash = part.find(u'-');
    if (part.find(u'-', dash + 1) != std::u16string_view::npos) return Clear(out), kMsgPageListMalformed;
    LONG first = ReadPage(part.substr(0, dash));
    LONG last = ReadPage(part.substr(dash + 1));
    if (first < 0 || last < 0) return Clear(out), kMsgPageListMalformed;
    if (last < first) std::swap(first, last);
    if (rangeEntries) {
      if (!collect.Add(first, last)) return Clear(out), kMsgPageListTooMany;
      continue;
    }
    for (LONG page = first; page <= last; ++page) {
      if (collect.Has(page)) continue;
      if (!collect.Add(page, page)) return Clear(out), kMsgPageListTooMany;
    }
  }
  // Then the single numbers; a page already collected is dropped, and the buffer's end stops the
  // pass.
  for (DWORD e = 0; e < elementCount && !collect.Full(); ++e) {
    if (elements[e].isRange) continue;
    const LONG page = ReadPage(elements[e].text);
    if (page < 0) return Clear(out), kMsgPageListMalformed;
    if (collect.Has(page)) continue;
    // Singles are not capped by the entry limit here: the merge knows how many replace old ones.
    if (out.count >= kPageListMax) break;
    out.pages[out.count] = page;
    SetText(out.texts[out.count], page, page);
    ++out.count;
  }
  return 0;
}

void DlgSortPageList(PageList& list) {
  const DWORD n = list.count > kPageListMax ? kPageListMax : list.count;
  for (DWORD gap = n / 2; gap > 0; gap /= 2) {
    for (DWORD i = gap; i < n; ++i) {
      const LONG page = list.pages[i];
      WCHAR text[kChapterRangeChars];
      std::memcpy(text, list.texts[i], sizeof text);
      DWORD j = i;
      for (; j >= gap && list.pages[j - gap] > page; j -= gap) {
        list.pages[j] = list.pages[j - gap];
        std::memcpy(list.texts[j], list.texts[j - gap], sizeof text);
      }
      list.pages[j] = page;
      std::memcpy(list.texts[j], text, sizeof text);
    }
  }
  for (DWORD i = n; i <= kPageListMax; ++i) list.pages[i] = 0;
  for (DWORD i = n; i < kPageListMax; ++i) std::memset(list.texts[i], 0, sizeof list.texts[i]);
}
