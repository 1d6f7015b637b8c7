// The font combos of the feature dialogs and the margin dialog's layout for this build.
#include "dialogs/fonts.h"

#include <algorithm>

#include "core/build_switches.h"
#include "core/context_services.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/printer_fonts.h"
#include "store/font_lists.h"
#include "text/wide_text.h"

namespace {

// These ids steer the shared code below. The hooks pick a handler by control id,
// DlgResetFontComboToDefault picks the font to restore by page id, and DlgFontEnumProc fills the
// substitution list or a combo depending on whether the target is 2385.
constexpr WORD kMarginPage = 1024, kCopyGuardPage = 4017;
constexpr WORD kSubstitutionList = 2385;
constexpr WORD kMarginEdits[] = {2352, 2355, 2396, 2605};
constexpr WORD kMarginDefaultButton = 2357, kHeaderFooterFontCombo = 2647;
constexpr WORD kCopyGuardFontCombo = 2948, kCopyGuardDefaultButton = 2973;

// Dialog 1024 without kBuildOptionEdgeCreep: the edge-and-corner, crop-mark and creep controls
// shrink to one pixel at the anchor, the closing buttons move up to it, and the unit button to its
// row.
constexpr WORD kCollapsed[] = {3181, 3182, 3183, 3184, 3185, 3186, 3187, 3188, 3189,
                               3190, 3191, 3192, 3193, 3194, 3195, 3198, 3209};
// The anchor is not in kCollapsed, so it keeps its size and place while the other controls are
// laid out against it.
constexpr WORD kCollapseAnchor = 3199;
constexpr WORD kMovedUp[] = {IDOK, IDCANCEL, 9, kMarginDefaultButton};
constexpr WORD kUnitButton = 2505, kUnitRow = 2664;

constexpr DWORD kFaceChars = LF_FACESIZE;

// The window rectangle of `child` in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND child) {
  // GetWindowRect gives screen coordinates, while MoveWindow wants a child's position relative to
  // its parent's client area. The rectangle is mapped as two points, its top-left and bottom-right
  // corners.
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A null child is skipped, so an id that the dialog template lacks does not stop the layout.
void MoveTo(HWND child, LONG left, LONG top, LONG width, LONG height) {
  if (child != nullptr) MoveWindow(child, left, top, width, height, TRUE);
}

void CollapseMarginDialog(HWND dialog) {
  HWND anchor = GetDlgItem(dialog, kCollapseAnchor);
  HWND ok = GetDlgItem(dialog, IDOK);
  if (anchor == nullptr || ok == nullptr) return;
  const RECT spot = ClientRectOf(dialog, anchor);
  // Both screen rectangles are taken before anything moves. OK is itself one of the moved buttons,
  // and the height computed at the end needs its old position.
  RECT anchorScreen{}, okScreen{};
  GetWindowRect(anchor, &anchorScreen);
  GetWindowRect(ok, &okScreen);
  for (WORD id : kCollapsed) MoveTo(GetDlgItem(dialog, id), spot.left, spot.top, 1, 1);
  for (WORD id : kMovedUp) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) continue;
    const RECT rect = ClientRectOf(dialog, button);
    // Only the top changes. Each button keeps its left edge and size, so the closing buttons end
    // up in one row without overlapping more than they did before.
    MoveTo(button, rect.left, spot.top, rect.right - rect.left, rect.bottom - rect.top);
  }
  HWND unit = GetDlgItem(dialog, kUnitButton);
  HWND row = GetDlgItem(dialog, kUnitRow);
  if (unit != nullptr && row != nullptr) {
    const RECT rect = ClientRectOf(dialog, unit);
    MoveTo(unit, rect.left, ClientRectOf(dialog, row).top, rect.right - rect.left, rect.bottom - rect.top);
  }
  RECT frame{}, owner{};
  GetWindowRect(dialog, &frame);
  HWND ownerWindow = GetWindow(dialog, GW_OWNER);
  // Without an owner window, or when its rectangle cannot be read, the dialog is placed relative
  // to its own frame.
  if (ownerWindow == nullptr || !GetWindowRect(ownerWindow, &owner)) owner = frame;
  // The frame loses the gap between the anchor's bottom and OK's old top: with the anchor ending
  // at 300 and OK starting at 420, it gets 120 pixels shorter. If OK already starts at or above
  // the anchor's bottom, the clamp to 0 keeps the height instead of letting it grow.
  const LONG shorter = std::max<LONG>(0, okScreen.top - anchorScreen.bottom);
  // The dialog lines up with the owner's left edge and sits one OK-button height below its top.
  MoveWindow(dialog, owner.left, owner.top + (okScreen.bottom - okScreen.top), frame.right - frame.left,
             frame.bottom - frame.top - shorter, TRUE);
}

// Bytes of a font setting's text, terminator excluded.
constexpr int kFontSettingBytes = 31;

bool FitsFontSetting(const WCHAR* face) {
  // With a length of -1 the returned size includes the terminator, and 0 means the conversion
  // failed. Bytes count here, not characters: 20 double-byte characters give 41, and 40 bytes of
  // text exceed 31, although the face has only 20 wide characters.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, face, -1, nullptr, 0, nullptr, nullptr);
  return bytes > 0 && bytes - 1 <= kFontSettingBytes;
}

// The combo entry whose text is `name`, or -1.
LRESULT FindEntry(HWND combo, const WCHAR* name) {
  if (name == nullptr || name[0] == 0) return -1;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    WCHAR text[kFaceChars * 2] = {};
    // CB_GETLBTEXT takes no buffer size, so an entry of 64 or more characters is skipped before it
    // is copied. An error length of -1 passes this test, but the failed read leaves the text
    // empty, and that cannot equal a non-empty name.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(i), 0) >= LRESULT(kFaceChars * 2)) continue;
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    if (wide::Same(text, name)) return i;
  }
  return -1;
}

// Selects entry `at` (the first one when -1) as the combo's value and stores its name.
void SelectAndStore(DriverContext* context, ControlRecord* combo, LRESULT at, DWORD settingId) {
  HWND window = combo->window;
  // An empty combo leaves both the control's value and the stored font name as they were.
  if (SendMessageW(window, CB_GETCOUNT, 0, 0) <= 0) return;
  if (at < 0) at = 0;
  // CB_SETCURSEL sends the dialog no selection-change notification, so the position and the name
  // have to be stored here explicitly.
  SendMessageW(window, CB_SETCURSEL, WPARAM(at), 0);
  ShtSetControlSettingValue(context, combo, ULONG_PTR(at));
  WCHAR name[kFaceChars * 2] = {};
  if (SendMessageW(window, CB_GETLBTEXTLEN, WPARAM(at), 0) < LRESULT(kFaceChars * 2))
    SendMessageW(window, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(name));
  // The name is cut to 31 characters and a terminator, the size of a face name and of the buffers
  // that read the setting back.
  name[kFaceChars - 1] = 0;
  if (ContextSettingItem* item = CfgFindSettingItem(context, settingId)) CfgSetSettingText(context, item, name);
}

}  // namespace

DWORD DlgRunFontComboMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                             DWORD settingId) {
  if (message == WM_INITDIALOG) {
    // The combo is emptied first because DlgFillFontCombo only adds faces. Old entries would
    // otherwise survive a second initialisation, including faces that are gone.
    if (control->window != nullptr) SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
    DlgFillFontCombo(context, page, control, settingId);
    ShtShowControlValue(context, page, control);
    return 1;
  }
  if (message == WM_COMMAND) {
    // The notification code is not examined, so each command from the combo stores the current
    // selection again.
    DlgStoreFontComboChoice(context, page, control, settingId);
    return 1;
  }
  return 0;
}

// The face takes a fixed 31 columns, so the printer font starts at index 34 in every untruncated
// line. "Arial" gets 26 spaces of padding before " > ". A full line is 31 + 3 + 31 = 65 characters
// plus the terminator. A null name counts as empty.
void DlgFormatSubstitutionLine(const WCHAR* face, const WCHAR* printerFont, WCHAR* buffer, DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return;
  DWORD at = 0;
  auto put = [&](WCHAR c) {
    // One slot stays free for the terminator, so a small buffer gets a shortened line that is
    // still terminated.
    if (at + 1 < capacity) buffer[at++] = c;
  };
  DWORD length = 0;
  for (; face != nullptr && face[length] != 0 && length < kFaceFieldChars; ++length) put(face[length]);
  for (; length < kFaceFieldChars; ++length) put(u' ');
  for (WCHAR c : {u' ', u'>', u' '}) put(c);
  for (DWORD i = 0; printerFont != nullptr && printerFont[i] != 0 && i < kFaceFieldChars; ++i) put(printerFont[i]);
  buffer[at] = 0;
}

int CALLBACK DlgFontEnumProc(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD type, LPARAM lParam) {
  const auto* target = reinterpret_cast<const FontEnumTarget*>(lParam);
  if (font == nullptr || target == nullptr || target->control == nullptr || target->control->window == nullptr)
    return 1;
  // Faces starting with "@" are the variants for vertical writing of fonts that are also listed
  // under their plain name.
  if ((type & TRUETYPE_FONTTYPE) == 0 || font->lfFaceName[0] == u'@' || font->lfFaceName[0] == 0) return 1;
  WCHAR face[LF_FACESIZE];
  lstrcpynW(face, font->lfFaceName, LF_FACESIZE);
  HWND window = target->control->window;
  if (target->control->controlId == kSubstitutionList) {
    WCHAR line[kFaceFieldChars * 2 + 8];
    DlgFormatSubstitutionLine(face, ShtGetSubstituteFontName(target->context, face), line, DWORD(std::size(line)));
    // A face comes once per character set; its line is listed once.
    const LRESULT count = SendMessageW(window, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      WCHAR seen[kFaceFieldChars * 2 + 8] = {};
      if (SendMessageW(window, LB_GETTEXTLEN, WPARAM(i), 0) >= LRESULT(std::size(seen))) continue;
      SendMessageW(window, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(seen));
      // Only the 31 face columns are compared, so a face counts as listed whatever printer font
      // its line shows.
      if (std::equal(seen, seen + kFaceFieldChars, line)) return 1;
    }
    SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    return 1;
  }
  // The font settings keep a face in the system code page, in 31 bytes and a terminator: a face
  // whose form there is longer could be chosen but not kept, and the next fill would replace it.
  if (!FitsFontSetting(face)) return 1;
  if (FindEntry(window, face) >= 0) return 1;
  const LRESULT at = SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  // A combo that sorts its entries can shift earlier ones when a face is inserted, so this number
  // is provisional. DlgFillFontCombo renumbers all entries once the enumeration is over.
  if (at >= 0) SendMessageW(window, CB_SETITEMDATA, WPARAM(at), LPARAM(at));
  return 1;
}

void DlgEnumScreenFonts(DriverContext* context, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr) return;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return;
  LOGFONTW wanted{};
  // DEFAULT_CHARSET with an empty face name enumerates every face in every character set, which is
  // why the callback has to filter out repeats.
  wanted.lfCharSet = DEFAULT_CHARSET;
  // The target can live on the stack because the enumeration finishes before EnumFontFamiliesExW
  // returns.
  FontEnumTarget target{context, control};
  EnumFontFamiliesExW(screen, &wanted, reinterpret_cast<FONTENUMPROCW>(&DlgFontEnumProc),
                      reinterpret_cast<LPARAM>(&target), 0);
  ReleaseDC(nullptr, screen);
}

void DlgFillFontCombo(DriverContext* context, PageRecord* /*page*/, ControlRecord* combo, DWORD settingId) {
  if (context == nullptr || combo == nullptr || combo->window == nullptr) return;
  DlgEnumScreenFonts(context, combo);
  HWND window = combo->window;
  const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) SendMessageW(window, CB_SETITEMDATA, WPARAM(i), LPARAM(i));
  WCHAR current[kFaceChars] = {};
  CfgGetSettingText(context, CfgFindSettingItem(context, settingId), current, kFaceChars);
  // When the stored font is found, only the position is stored, since it depends on the faces
  // installed now. The setting's text already names the font and is left alone.
  if (const LRESULT at = FindEntry(window, current); at >= 0) {
    SendMessageW(window, CB_SETCURSEL, WPARAM(at), 0);
    ShtSetControlSettingValue(context, combo, ULONG_PTR(at));
    return;
  }
  // The font is no longer installed: the default stamp font takes its place, else the first one.
  WCHAR fallback[kFaceChars] = {};
  StoGetDefaultStampFontName(context, fallback, kFaceChars);
  SelectAndStore(context, combo, FindEntry(window, fallback), settingId);
}

void DlgStoreFontComboChoice(DriverContext* context, PageRecord* /*page*/, ControlRecord* combo, DWORD settingId) {
  if (context == nullptr || combo == nullptr || combo->window == nullptr) return;
  const LRESULT at = SendMessageW(combo->window, CB_GETCURSEL, 0, 0);
  // The test for no selection belongs here, because SelectAndStore takes -1 to mean the first
  // entry and would store a font the user never chose.
  if (at >= 0) SelectAndStore(context, combo, at, settingId);
}

void DlgResetFontComboToDefault(DriverContext* context, PageRecord* page, ControlRecord* /*button*/,
                                DWORD settingId, DWORD comboId) {
  if (context == nullptr || page == nullptr) return;
  auto* combo = const_cast<ControlRecord*>(CfgFindControlById(context, page, comboId));
  if (combo == nullptr || combo->window == nullptr) return;
  WCHAR name[kFaceChars] = {};
  // Both conditions must hold. With locked defaults, the two pages below read back their own
  // current font, so the button selects it again instead of the stamp font.
  const bool locked = CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) != 0 && CfgIsDefaultLocked(context) != 0;
  if (locked && page->pageId == kMarginPage) {
    CfgGetSettingText(context, CfgFindSettingItem(context, kSetHFFontName), name, kFaceChars);
  } else if (locked && page->pageId == kCopyGuardPage) {
    CfgGetSettingText(context, CfgFindSettingItem(context, kSetCopyProtectFontName), name, kFaceChars);
  } else {
    StoGetDefaultStampFontName(context, name, kFaceChars);
  }
  SelectAndStore(context, combo, FindEntry(combo->window, name), settingId);
}

DWORD DlgHeaderFooterFontHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  if (context == nullptr || page == nullptr) return 0;
  // A message without a control concerns the whole dialog. The collapse still returns 0, so the
  // message does not count as taken over.
  if (control == nullptr) {
    if (message == WM_INITDIALOG && !CfgIsBuildOptionSet(kBuildOptionEdgeCreep)) {
      if (HWND dialog = reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow])) CollapseMarginDialog(dialog);
    }
    return 0;
  }
  // A page's command is offered to each of its controls in turn: only the control it names answers.
  if (message == WM_COMMAND && LOWORD(wParam) != control->controlId) return 0;
  const WORD id = control->controlId;
  if (std::find(std::begin(kMarginEdits), std::end(kMarginEdits), id) != std::end(kMarginEdits)) {
    // Other notifications, such as gaining the focus, return 0 and are left to the caller.
    if (message != WM_COMMAND || (HIWORD(wParam) != EN_KILLFOCUS && HIWORD(wParam) != EN_CHANGE)) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    ShtRefreshPage(context, page, 0);
    return 1;
  }
  if (id == kMarginDefaultButton) {
    if (message != WM_COMMAND) return 0;
    ShtApplyControlChange(context, page, control, wParam, lParam);
    // The combo is reset after the button's own change has been applied, so the font selected here
    // is the one that stands.
    DlgResetFontComboToDefault(context, page, control, kSetHFFontName, kHeaderFooterFontCombo);
    return 1;
  }
  if (id == kHeaderFooterFontCombo) return DlgRunFontComboMessage(context, page, control, message, kSetHFFontName);
  return 0;
}

DWORD DlgCopyGuardFontHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  if (context == nullptr || page == nullptr || control == nullptr) return 0;
  if (message == WM_COMMAND && LOWORD(wParam) != control->controlId) return 0;
  if (control->controlId == kCopyGuardFontCombo)
    return DlgRunFontComboMessage(context, page, control, message, kSetCopyProtectFontName);
  // The default button answers only commands, while the combo above also needs WM_INITDIALOG to be
  // filled.
  if (control->controlId == kCopyGuardDefaultButton && message == WM_COMMAND) {
    ShtApplyControlChange(context, page, control, wParam, lParam);
    DlgResetFontComboToDefault(context, page, control, kSetCopyProtectFontName, kCopyGuardFontCombo);
    return 1;
  }
  return 0;
}
