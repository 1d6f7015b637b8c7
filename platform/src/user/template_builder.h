// Dialog templates built in memory (the DLGTEMPLATE layout) for the stand-in's own dialogs: the
// property-sheet frame and the file dialog's standard form.
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "winplat/user.h"

namespace wp::user {

class TemplateBuilder {
 public:
  TemplateBuilder(DWORD style, short cx, short cy, std::u16string_view title) {
    Dword(style);
    Dword(0);
    countAt_ = bytes_.size();
    Word(0);
    Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Str(title);
  }
  // A control by class atom (0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box).
  TemplateBuilder& Item(WORD atom, std::u16string_view text, WORD id, DWORD style, short x, short y, short cx,
                        short cy) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(id);
    Word(0xFFFF);
    Word(atom);
    Str(text);
    Word(0);  // no creation data
    WORD n;
    std::memcpy(&n, &bytes_[countAt_], 2);
    ++n;
    std::memcpy(&bytes_[countAt_], &n, 2);
    return *this;
  }
  // A DWORD-aligned copy, as a template in memory must be.
  const DLGTEMPLATE* Get() {
    aligned_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
  }

 private:
  void Word(WORD w) {
    bytes_.push_back(static_cast<BYTE>(w));
    bytes_.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD d) {
    Word(static_cast<WORD>(d));
    Word(static_cast<WORD>(d >> 16));
  }
  void Str(std::u16string_view s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  std::vector<BYTE> bytes_;
  std::vector<DWORD> aligned_;
  size_t countAt_ = 0;
};

}  // namespace wp::user
