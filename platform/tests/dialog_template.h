// Dialog templates for the dialog tests and the dialog test module, written by the stand-in's own
// template writer.
#pragma once

#include <windows.h>

#include "winplat/dialog_template_host.h"

namespace user_testing {

using DialogTemplate = winplat::DialogTemplateBuilder;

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
