// Dialog templates built in memory, laid out as a resource compiler lays them out (DLGTEMPLATE or
// DLGTEMPLATEEX, each item DWORD-aligned): the stand-in's own dialogs, the tests' dialogs and the
// templates the host tools generate for a language library all come from this one writer.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "winplat/dialog_template_host.h writes templates for the stand-in, host programs and tests; driver code must not include it"
#endif

#include <cstring>
#include <string_view>
#include <vector>

#include <windows.h>

namespace winplat {

// The font record that follows the title when the style has DS_SETFONT.
struct DialogFont {
  WORD points = 8;
  std::u16string_view face = u"MS Shell Dlg";
};

class DialogTemplateBuilder {
 public:
  DialogTemplateBuilder(DWORD style, short cx, short cy, std::u16string_view title, bool ex = false,
                        DialogFont font = {})
      : ex_(ex) {
    if (ex) {
      Word(1);
      Word(0xFFFF);
      Dword(0);  // help id
      Dword(0);  // extended style
      Dword(style);
    } else {
      Dword(style);
      Dword(0);
    }
    countAt_ = bytes_.size();
    Word(0);
    Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Str(title);
    if (style & DS_SETFONT) {
      Word(font.points);
      if (ex) {
        Word(400);              // weight
        bytes_.push_back(0);    // not italic
        bytes_.push_back(1);    // default character set
      }
      Str(font.face);
    }
  }
  // A control by class atom (0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll bar,
  // 0x85 combo box) or, with atom 0, by class name; always a visible child. The plain form keeps
  // the low word of `id`.
  DialogTemplateBuilder& Item(WORD atom, std::u16string_view cls, std::u16string_view text, DWORD id, DWORD style,
                              short x, short y, short cx, short cy) {
    return Control(atom, cls, id, style, x, y, cx, cy, [&] { Str(text); });
  }
  // A control whose title is a resource ordinal (a static's icon or bitmap).
  DialogTemplateBuilder& Picture(WORD atom, WORD resource, DWORD id, DWORD style, short x, short y, short cx,
                                 short cy) {
    return Control(atom, u"", id, style, x, y, cx, cy, [&] {
      Word(0xFFFF);
      Word(resource);
    });
  }
  // The bytes as a resource carries them (no padding after the last item).
  const std::vector<BYTE>& Bytes() const { return bytes_; }
  // A DWORD-aligned copy, as a template in memory must be; valid until the next call.
  const DLGTEMPLATE* Get() {
    aligned_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
  }

 private:
  template <class Title>
  DialogTemplateBuilder& Control(WORD atom, std::u16string_view cls, DWORD id, DWORD style, short x, short y,
                                 short cx, short cy, Title title) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    if (ex_) {
      Dword(0);  // help id
      Dword(0);  // extended style
      Dword(style | WS_CHILD | WS_VISIBLE);
    } else {
      Dword(style | WS_CHILD | WS_VISIBLE);
      Dword(0);
    }
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    if (ex_)
      Dword(id);
    else
      Word(static_cast<WORD>(id));
    if (atom) {
      Word(0xFFFF);
      Word(atom);
    } else {
      Str(cls);
    }
    title();
    Word(0);  // no creation data
    WORD n;
    std::memcpy(&n, &bytes_[countAt_], 2);
    ++n;
    std::memcpy(&bytes_[countAt_], &n, 2);
    return *this;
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
    for (char16_t c : s) Word(static_cast<WORD>(c));
    Word(0);
  }
  bool ex_;
  size_t countAt_ = 0;
  std::vector<BYTE> bytes_;
  std::vector<DWORD> aligned_;
};

}  // namespace winplat
