// What the page templates, their layout and the placeholder library share: the layout's measures
// in dialog units, an item's class and place, the records of twins and left-out items, and the
// writer of resource bytes. Private to those files.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace template_parts {

// Our layout rule, in dialog units.
constexpr int kLeft = 7, kTop = 7, kWidth = 246, kRowHeight = 12, kTallHeight = 40, kGap = 2;
// A line of the dialog font with its leading, the frame of an edit around its lines, and the
// space between two buttons of a row.
constexpr int kLineHeight = 10, kEditFrame = 4, kButtonGap = 4;
// A drop-down list's template height is its field and its dropped list together: the field is
// one row, and the list opens eight entries tall, so a choice among several is seen at once.
constexpr int kDroppedLines = 8;
constexpr int kComboTemplateHeight = kRowHeight + kDroppedLines * kLineHeight;
constexpr WORD kFontPoints = 8;
constexpr std::u16string_view kFontFace = u"Placeholder Sans";  // ours

// A control of a page: {page, control}.
struct LeftOut {
  WORD pageId, controlId;
};
// A field that only repeats another on its page: {page, twin, first} (the table is in
// template_writer.cpp).
struct Twin {
  WORD pageId, twin, first;
};
// The twin row of control `c` of `page`, or null when it is no twin.
const Twin* TwinOf(const PageRecord& page, const ControlRecord& c);

// A control's window class, style and height in dialog units.
struct ItemClass {
  WORD atom;  // 0: the class is `name`
  DWORD style;
  int height;  // dialog units
  std::u16string_view name = {};
};
// The class of control `c`; `firstOfRadioList` starts a radio list's group and tab stop.
ItemClass ClassOf(const ControlRecord& c, bool firstOfRadioList);

// One of a dialog's closing buttons (OK, Cancel, Yes, No, Close, Help).
bool IsClosingButton(const ControlRecord& c);
// Whether a property sheet shows the page too (a document or device page); as a sheet page its
// closing buttons are hidden, and its defaults button stays among its rows.
inline bool IsSheetPage(const PageRecord& page) { return (page.kindBits & 0x3) != 0; }
// A dialog's button that restores its defaults (its name ends in _BUTTON_DEFAULT).
bool IsDefaultsButton(const ControlRecord& c);

// An item's place in dialog units.
struct Place {
  int x, y, width, height;
};

// Places every item of `page` by the layout rule of page_layout.cpp; *width and *height get the
// dialog's size, *scroll whether its rows overflow the page. `places` holds two places per item:
// the item's own, then (at controlCount + its index) the caption that stands beside a button the
// driver draws with its picture alone, width 0 for an item without one.
void LayOutByRows(const PageRecord& page, std::vector<Place>& places, int* width, int* height, bool* scroll);

// Resource bytes in the little-endian layout of the resource formats.
class Writer {
 public:
  void Word(WORD v) { Raw(&v, sizeof v); }
  void Dword(DWORD v) { Raw(&v, sizeof v); }
  void Text(std::u16string_view s) {
    for (char16_t ch : s) Word(ch);
    Word(0);
  }
  void Align(size_t to) {
    while (bytes_.size() % to != 0) bytes_.push_back(0);
  }
  void Raw(const void* p, size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<BYTE>& bytes() { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

// A narrow table text widened character by character; empty for null.
std::u16string Widen(const char* s);

}  // namespace template_parts
