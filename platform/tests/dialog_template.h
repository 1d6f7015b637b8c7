// Builds dialog templates (DLGTEMPLATE or DLGTEMPLATEEX) in memory, as a resource compiler lays
// them out, for the dialog tests and the dialog test module.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace user_testing {

class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short cx, short cy, std::u16string title, bool ex = false, WORD pointSize = 8)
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
      Word(pointSize);
      if (ex) {
        Word(400);
        bytes_.push_back(0);
        bytes_.push_back(1);
      }
      Str(u"MS Shell Dlg");
    }
  }
  // A control by class atom (0x80 button ... 0x85 combo box) or, with atom 0, by class name.
  DialogTemplate& Item(WORD atom, std::u16string cls, std::u16string text, DWORD id, DWORD style, short x, short y,
                       short cx, short cy) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    if (ex_) {
      Dword(0);
      Dword(0);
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
    Str(text);
    Word(0);  // no creation data
    WORD n;
    std::memcpy(&n, &bytes_[countAt_], 2);
    ++n;
    std::memcpy(&bytes_[countAt_], &n, 2);
    return *this;
  }
  const std::vector<BYTE>& Bytes() const { return bytes_; }
  // DWORD-aligned copy, as a template in memory must be.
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
  void Str(const std::u16string& s) {
    for (char16_t c : s) Word(static_cast<WORD>(c));
    Word(0);
  }
  bool ex_;
  size_t countAt_ = 0;
  std::vector<BYTE> bytes_;
  std::vector<DWORD> aligned_;
};

constexpr DWORD kModalStyle = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The dialog every test starts from: OK (default), an edit field, Cancel, a check box and a list.
inline DialogTemplate StandardDialog(bool ex) {
  DialogTemplate t(kModalStyle, 200, 120, u"Settings", ex);
  t.Item(0x80, u"", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 90, 50, 14)
      .Item(0x81, u"", u"", 10, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 100, 12)
      .Item(0x80, u"", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 70, 90, 50, 14)
      .Item(0x80, u"", u"Check", 11, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 80, 10)
      .Item(0, u"ListBox", u"", 12, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 120, 10, 70, 60);
  return t;
}

}  // namespace user_testing
