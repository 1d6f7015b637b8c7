// A walk over the English templates of every page and dialog: no two items overlap (a group box and the
// items it frames aside), every item lies inside its dialog, and a dialog without a scroll bar
// stays within 420 x 280 dialog units. Edits carry a border.
#include <gtest/gtest.h>

#include <cstring>

#include "uires.h"

namespace {

struct Box {
  DWORD style;
  SHORT x, y, cx, cy;
  WORD atom;
};

// The items of a template (DLGTEMPLATE with DS_SETFONT and integer or named classes).
bool Read(const std::vector<BYTE>& b, DWORD* style, SHORT* cx, SHORT* cy, std::vector<Box>* items) {
  size_t at = 0;
  auto word = [&]() { WORD v = 0; if (at + 2 <= b.size()) std::memcpy(&v, b.data() + at, 2); at += 2; return v; };
  auto dword = [&]() { DWORD v = 0; if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4); at += 4; return v; };
  auto text = [&]() { while (at + 2 <= b.size() && word() != 0) {} };
  *style = dword();
  dword();
  const WORD count = word();
  word();
  word();
  *cx = SHORT(word());
  *cy = SHORT(word());
  word();
  word();
  text();
  if (*style & 0x40) {
    word();
    text();
  }
  for (WORD i = 0; i < count; ++i) {
    at = (at + 3) & ~size_t(3);
    Box box{};
    box.style = dword();
    dword();
    box.x = SHORT(word());
    box.y = SHORT(word());
    box.cx = SHORT(word());
    box.cy = SHORT(word());
    word();
    const WORD first = word();
    if (first == 0xFFFF) box.atom = word();
    else if (first != 0) text();
    text();
    word();
    items->push_back(box);
  }
  return at <= b.size();
}

TEST(LayoutWalk, ItemsStayApartInsideTheirDialogAndWithinTheBound) {
  constexpr DWORD kBsTypeMask = 0xF, kBsGroupBox = 0x7, kWsVScroll = 0x00200000;
  const CountedTable<const PageRecord>* pages = CfgGetContextTemplate()->pages;
  int dialogs = 0;
  for (ULONG_PTR p = 0; p < pages->count; ++p) {
    const PageRecord& page = pages->rows[p];
    ++dialogs;
    SCOPED_TRACE(page.pageId);
    DWORD style = 0;
    SHORT cx = 0, cy = 0;
    std::vector<Box> items;
    ASSERT_TRUE(Read(BuildPageTemplate(page, UiresTexts::kEnglish), &style, &cx, &cy, &items));
    if ((style & kWsVScroll) == 0) {
      EXPECT_LE(cx, 420);
      EXPECT_LE(cy, 284);
    }
    for (const Box& b : items) {
      if (b.atom == 0x81) {
        EXPECT_NE(b.style & 0x00800000u, 0u);  // an edit shows its border
      }
    }
    auto group = [](const Box& b) { return b.atom == 0x80 && (b.style & kBsTypeMask) == kBsGroupBox; };
    for (size_t i = 0; i < items.size(); ++i) {
      const Box& a = items[i];
      EXPECT_GE(a.x, 0) << i;
      EXPECT_GE(a.y, 0) << i;
      EXPECT_LE(a.x + a.cx, cx) << i;
      EXPECT_LE(a.y + a.cy, cy) << i;
      for (size_t j = i + 1; j < items.size(); ++j) {
        const Box& b = items[j];
        if (group(a) || group(b)) continue;
        const bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + a.cy <= b.y || b.y + b.cy <= a.y;
        EXPECT_TRUE(apart) << page.pageId << ": items " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(dialogs, int(pages->count));
}

}  // namespace
