// The TrueType font substitution dialogs: the two owner-drawn lists and the table they build.
#include "dialogs/font_substitution.h"

#include <prsht.h>

#include "base/dialog_controls.h"
#include "core/context_services.h"
#include "dialogs/fonts.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_refresh.h"
#include "sheets/printer_fonts.h"
#include "store/font_lists.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kSubstitutionPage = 1009, kUserSubstitutionPage = 4004;
constexpr WORD kPrinterFontList = 2384, kFaceList = 2385, kRestoreButton = 2386;
// ShowFace tries both ids and skips one that the page lacks or that has no window.
constexpr WORD kFaceShown[] = {2383, 2291};

// Where the printer font starts in a line: the face field and " > ".
constexpr DWORD kPrinterFontAt = kFaceFieldChars + 3;
// Face field, separator, printer font and terminator. Buffers given to ReadLine must have this
// size, because LB_GETTEXT is told no capacity.
constexpr DWORD kLineChars = kPrinterFontAt + kFontNameChars + 1;
// More records than a table can hold are never built (the table setting's own bound).
constexpr LRESULT kMaxRecords = 32767;

// Line `index` of a list into `line` (kLineChars); false for a line that does not fit.
bool ReadLine(HWND list, LRESULT index, WCHAR* line) {
  line[0] = 0;
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
  // A length equal to kLineChars is refused too, since the terminator would no longer fit. An
  // invalid index gives a negative length.
  if (length < 0 || length >= LRESULT(kLineChars)) return false;
  return SendMessageW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(line)) >= 0;
}

// The printer font of a line (empty for a line without one).
const WCHAR* PrinterFontOf(const WCHAR* line) {
  // The length test keeps the pointer from going past the terminator of a short line. The result
  // points into the caller's buffer and changes when that buffer is rewritten.
  return lstrlenW(line) > int(kPrinterFontAt) ? line + kPrinterFontAt : u"";
}

// The face of a line: its field with the padding blanks taken off.
void FaceOf(const WCHAR* line, WCHAR* face, DWORD capacity) {
  // lstrcpynW counts the terminator, hence the + 1: at most kFaceFieldChars characters are copied,
  // fewer when the target is smaller.
  lstrcpynW(face, line, int(capacity < kFaceFieldChars + 1 ? capacity : kFaceFieldChars + 1));
  for (int end = lstrlenW(face); end > 0 && face[end - 1] == u' '; --end) face[end - 1] = 0;
}

void ShowFace(DriverContext* context, PageRecord* page, const WCHAR* line) {
  WCHAR face[kFontNameChars];
  FaceOf(line, face, kFontNameChars);
  for (WORD id : kFaceShown) {
    const ControlRecord* control = BaseFindControl(context, page, id);
    if (control == nullptr || control->window == nullptr) continue;
    WCHAR type[16] = {};
    GetClassNameW(control->window, type, 16);
    // A list shows the face as its one line, when it keeps its lines' texts; any other control as
    // its text.
    const bool keepsText = (GetWindowLongPtrW(control->window, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 ||
                           (GetWindowLongPtrW(control->window, GWL_STYLE) & LBS_HASSTRINGS) != 0;
    // An owner-drawn list without LBS_HASSTRINGS would store the address of the local buffer as
    // item data instead of copying the text, and that address is dead after the return. Such a
    // list therefore takes the other branch.
    if (lstrcmpiW(type, u"ListBox") == 0 && keepsText) {
      SendMessageW(control->window, LB_RESETCONTENT, 0, 0);
      SendMessageW(control->window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    } else {
      SetWindowTextW(control->window, face);
    }
  }
}

void MarkSheetChanged(PageRecord* page) {
  HWND window = ShtPageWindow(page);
  // PSM_CHANGED tells the property sheet, the parent of the page window, that this page has
  // unsaved changes, which enables its Apply button.
  if (window != nullptr) SendMessageW(GetParent(window), PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
}

void FillPrinterFonts(DriverContext* context, HWND list) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const DWORD count = ShtGetPrinterFontCount(context);
  for (DWORD i = 0; i < count; ++i) {
    const WCHAR* name = ShtGetPrinterFontName(context, i);
    // Empty names and those starting with '@', the Windows mark for vertical fonts, are left out.
    // A line's position therefore need not be the font's index, and the other functions match
    // printer fonts by name.
    if (name[0] != 0 && name[0] != u'@') SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

void FillFaces(DriverContext* context, PageRecord* page, ControlRecord* faces) {
  HWND list = faces->window;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  DlgEnumScreenFonts(context, faces);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  WCHAR line[kLineChars];
  if (ReadLine(list, 0, line)) ShowFace(context, page, line);
  if (ControlRecord* fonts = BaseFindControl(context, page, kPrinterFontList); fonts != nullptr && fonts->window) {
    SendMessageW(fonts->window, LB_SETTOPINDEX, 0, 0);
    // Index -1 clears the selection; the printer font list marks nothing until a face is selected.
    SendMessageW(fonts->window, LB_SETCURSEL, WPARAM(-1), 0);
    InvalidateRect(fonts->window, nullptr, TRUE);
  }
}

// The user chose printer font j for the selected face.
void ChoosePrinterFont(DriverContext* context, PageRecord* page, HWND fonts) {
  ControlRecord* faces = BaseFindControl(context, page, kFaceList);
  if (faces == nullptr || faces->window == nullptr) return;
  const LRESULT i = SendMessageW(faces->window, LB_GETCURSEL, 0, 0);
  const LRESULT j = SendMessageW(fonts, LB_GETCURSEL, 0, 0);
  if (i < 0 || j < 0) return;
  WCHAR line[kLineChars], chosen[kLineChars];
  // Both lines are read before anything is changed, so a failure leaves the list and the stored
  // table alone.
  if (!ReadLine(faces->window, i, line) || !ReadLine(fonts, j, chosen)) return;
  WCHAR face[kFontNameChars];
  // The face is taken out first because the same line buffer receives the new text.
  FaceOf(line, face, kFontNameChars);
  DlgFormatSubstitutionLine(face, chosen, line, kLineChars);
  // A list box has no message to replace a text, so the line is deleted and inserted again at the
  // same index. LB_INSERTSTRING does not sort, which keeps the place, and the selection lost with
  // the deleted line is set anew.
  SendMessageW(faces->window, LB_DELETESTRING, WPARAM(i), 0);
  SendMessageW(faces->window, LB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(line));
  SendMessageW(faces->window, LB_SETCURSEL, WPARAM(i), 0);
  // Rebuilds the whole table from all lines, so it must run after the new line is in the list.
  DlgStoreFontSubstitutions(context, faces->window);
  MarkSheetChanged(page);
}

void FaceSelected(DriverContext* context, PageRecord* page, HWND faces) {
  const LRESULT i = SendMessageW(faces, LB_GETCURSEL, 0, 0);
  WCHAR line[kLineChars];
  if (i < 0 || !ReadLine(faces, i, line)) return;
  ShowFace(context, page, line);
  const ControlRecord* fonts = BaseFindControl(context, page, kPrinterFontList);
  if (fonts == nullptr || fonts->window == nullptr) return;
  // Starting at -1 searches the whole list, ignoring case. A miss returns -1, which as the new
  // selection clears the old one.
  const LRESULT at = SendMessageW(fonts->window, LB_FINDSTRINGEXACT, WPARAM(-1),
                                  reinterpret_cast<LPARAM>(PrinterFontOf(line)));
  SendMessageW(fonts->window, LB_SETCURSEL, WPARAM(at), 0);
  // The user cannot scroll a disabled list, so the matching font is moved to its top line.
  if (!IsWindowEnabled(fonts->window) && at >= 0) SendMessageW(fonts->window, LB_SETTOPINDEX, WPARAM(at), 0);
}

void DrawItemText(HDC dc, const WCHAR* text, int length, RECT box) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  // Centres the text vertically: a box from 0 to 20 with text 14 high gives y = 3. ETO_OPAQUE then
  // fills the whole box with the background colour, so no separate erase is needed.
  const int y = box.top + ((box.bottom - box.top) - size.cy) / 2;
  ExtTextOutW(dc, box.left + 2, y, ETO_CLIPPED | ETO_OPAQUE, &box, text, UINT(length), nullptr);
}

void DrawItem(const ControlRecord* control, const DRAWITEMSTRUCT* item) {
  // An empty list sends item -1, for which there is no text to draw and only the focus frame below
  // applies.
  if ((item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0 && item->itemID != UINT(-1)) {
    // Either of the two state bits selects the disabled colours, which take precedence over the
    // selection colours.
    const bool disabled = (control->state & 0xC) != 0;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const int back = disabled ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const int fore = disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    const COLORREF oldBack = SetBkColor(item->hDC, GetSysColor(back));
    SetTextColor(item->hDC, GetSysColor(fore));
    WCHAR line[kLineChars];
    if (!ReadLine(item->hwndItem, LRESULT(item->itemID), line)) line[0] = 0;
    RECT box = item->rcItem;
    if (control->controlId == kPrinterFontList) {
      DrawItemText(item->hDC, line, lstrlenW(line) < int(kFontNameChars) ? lstrlenW(line) : int(kFontNameChars), box);
    } else {
      // A box from 0 to 200 gives middle = 100: the face is clipped at 99, the dividing line
      // stands at x = 99 and the printer font starts at 100.
      const LONG middle = (box.left + box.right) / 2;
      RECT left = box, right = box;
      left.right = middle - 1;
      right.left = middle;
      // The one character beyond the field is the blank that opens the separator, so the '>'
      // itself is not drawn.
      const int faceLength = lstrlenW(line) < int(kFaceFieldChars + 1) ? lstrlenW(line) : int(kFaceFieldChars + 1);
      DrawItemText(item->hDC, line, faceLength, left);
      const WCHAR* font = PrinterFontOf(line);
      DrawItemText(item->hDC, font, lstrlenW(font), right);
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(fore));
      HGDIOBJ oldPen = SelectObject(item->hDC, pen);
      MoveToEx(item->hDC, middle - 1, box.top, nullptr);
      LineTo(item->hDC, middle - 1, box.bottom);
      MoveToEx(item->hDC, box.left, box.bottom - 1, nullptr);
      LineTo(item->hDC, box.right, box.bottom - 1);
      // The old pen goes back first, because a GDI object must not be deleted while it is selected
      // into a device context.
      SelectObject(item->hDC, oldPen);
      DeleteObject(pen);
    }
    SetTextColor(item->hDC, GetSysColor(COLOR_MENUTEXT));
    SetBkColor(item->hDC, oldBack);
  }
  // DrawFocusRect works by XOR, so the same call draws the frame when the item gains the focus and
  // removes it when the focus leaves. It must follow the text, whose opaque fill would cover it.
  if ((item->itemAction & ODA_FOCUS) != 0 || (item->itemState & ODS_FOCUS) != 0) DrawFocusRect(item->hDC, &item->rcItem);
}

}  // namespace

DWORD DlgFontSubstitutionDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                                    WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (page == nullptr || (page->pageId != kSubstitutionPage && page->pageId != kUserSubstitutionPage)) return 0;
  return DlgFontSubstitutionHook(context, page, control, message, wParam, lParam);
}

// Returns 1 for what it has handled and 0 for the rest. The control id decides the branch; the
// page id is tested only by DlgFontSubstitutionDialogHook.
DWORD DlgFontSubstitutionHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  if (context == nullptr || page == nullptr || control == nullptr) return 0;
  const WORD id = control->controlId;
  if (id != kPrinterFontList && id != kFaceList && id != kRestoreButton) return 0;
  if (message == WM_COMMAND && LOWORD(wParam) != id) return 0;
  if (message == WM_DRAWITEM && id != kRestoreButton) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item == nullptr || item->CtlID != id) return 0;
    DrawItem(control, item);
    return 1;
  }
  if (id == kRestoreButton) {
    if (message != WM_COMMAND) return 0;
    // The table is reset before the face list is initialised again; in the other order the list
    // would be filled while the old substitutions were still in force.
    ShtSetFontSubstitutionTable(context, 0, nullptr);
    ShtInitControl(context, page, BaseFindControl(context, page, kFaceList));
    MarkSheetChanged(page);
    ShtRefreshPage(context, page, 0);
    return 1;
  }
  if (control->window == nullptr) return 0;
  // The lists hold no setting: what they show is the module's, so the engine's value display
  // (which would select line 0) is answered here.
  if (message == WM_PAINT) return 1;
  if (message == WM_INITDIALOG) {
    if (id == kPrinterFontList) {
      FillPrinterFonts(context, control->window);
    } else {
      FillFaces(context, page, control);
    }
    return 1;
  }
  if (message == WM_COMMAND) {
    // Windows sends LBN_SELCHANGE for the user's choices and not for LB_SETCURSEL, so the
    // selections set by the two handlers below do not call them again.
    if (HIWORD(wParam) != LBN_SELCHANGE) return 0;
    if (id == kPrinterFontList) {
      ChoosePrinterFont(context, page, control->window);
    } else {
      FaceSelected(context, page, control->window);
    }
    return 1;
  }
  return 0;
}

DWORD DlgStoreFontSubstitutions(DriverContext* context, HWND list) {
  if (context == nullptr || list == nullptr) return 0;
  const LRESULT lines = SendMessageW(list, LB_GETCOUNT, 0, 0);
  if (lines < 0) return 0;
  // Printer font 0 stands for no substitution: lines that name it get no record.
  const WCHAR* first = ShtGetPrinterFontName(context, 0);
  WCHAR line[kLineChars];
  LRESULT count = 0;
  // The first pass only counts: of 40 readable lines, 37 with printer font 0 leave count = 3 and
  // three records to allocate.
  for (LRESULT i = 0; i < lines; ++i)
    if (ReadLine(list, i, line) && lstrcmpW(PrinterFontOf(line), first) != 0) ++count;
  // The size is checked before the allocation; a table that cannot be made reloads the stored one.
  // An empty table still gets one record, so that it is handed over as a table.
  const SIZE_T slots = SIZE_T(count > 0 ? count : 1);
  FontTableRecord* records =
      count <= kMaxRecords ? static_cast<FontTableRecord*>(CfgAllocZeroed(slots * sizeof(FontTableRecord)))
                           : nullptr;
  if (records == nullptr) return ShtSetFontSubstitutionTable(context, 0, nullptr);
  LRESULT at = 0;
  // The second pass repeats the same test, and at < count keeps the writes inside the allocation
  // even if the list's answers differ from the first pass.
  for (LRESULT i = 0; i < lines && at < count; ++i) {
    if (!ReadLine(list, i, line) || lstrcmpW(PrinterFontOf(line), first) == 0) continue;
    FaceOf(line, records[at].trueTypeName, kFontNameChars);
    lstrcpynW(records[at].deviceName, PrinterFontOf(line), int(kFontNameChars));
    ++at;
  }
  // Passes the number of records really filled. With no substitutions that is 0 with a non-null
  // pointer, unlike the null pointer above. The records are handed over and not freed here.
  return ShtSetFontSubstitutionTable(context, DWORD(at), records);
}
