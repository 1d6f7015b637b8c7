// Painting of the window manager: DCs on each top-level window's backing bitmap, and the plain
// look of our own that the standard controls draw with.
#pragma once

#include <string_view>

#include "user/user_internal.h"
#include "winplat/gdi.h"

namespace wp::user {

// A DC on a window's client area (whole: its whole window) in its top-level window's bitmap,
// limited to what its parents show and, when limit is given, to that rectangle (client
// coordinates). Freed by FreeDc.
HDC WindowDc(Window& w, bool whole, const RECT* limit);
bool FreeDc(HDC dc);
// BeginPaint's DC of the window painting now on this thread (null outside WM_PAINT).
void PushPaintDc(HDC dc);
void PopPaintDc();
// The backing bitmap of a top-level window goes with it.
void DropSurface(Window& w);

// ---- the plain look ----
// The window's font (WM_SETFONT), else the stock GUI font, selected for the painter's life.
struct FontScope {
  HDC dc;
  HGDIOBJ old;
  FontScope(HDC d, const Window& w);
  ~FontScope();
};
void FillWith(HDC dc, const RECT& r, HBRUSH brush);
void FillColor(HDC dc, const RECT& r, int sysColor);
// Text in the DC's colours (WM_CTLCOLOR* may have set them), grey when disabled.
void DrawLabel(HDC dc, const RECT& r, std::u16string_view text, UINT format, bool disabled);
void PaintPushButton(HDC dc, const RECT& r, std::u16string_view text, bool pushed, bool isDefault, bool focused,
                     bool disabled);
// A check box (radio false) or radio button with its label; state BST_*.
void PaintCheckMark(HDC dc, const RECT& r, std::u16string_view text, UINT state, bool radio, bool leftText,
                    bool disabled, bool focused);
void PaintGroupFrame(HDC dc, const RECT& r, std::u16string_view text, bool disabled);
// A list row: highlighted when selected, with a focus rectangle when it has the focus.
void PaintListRow(HDC dc, const RECT& r, std::u16string_view text, bool selected, bool focused);
// A sunken box with a drop button at its right: the closed combo box.
void PaintComboFace(HDC dc, const RECT& r, std::u16string_view text, bool focused, bool disabled);
// The text field of that face: inside the sunken edge, left of the drop button.
RECT ComboField(const RECT& r);
// A scroll bar: two arrow buttons and the thumb for pos in [min, max] with page.
void PaintScrollBar(HDC dc, const RECT& r, bool vertical, int min, int max, UINT page, int pos, bool disabled);
// A triangle in the middle of `a`: up (vertical) or left when back, else down or right.
void PaintArrow(HDC dc, const RECT& a, bool vertical, bool back, bool disabled);
// An up-down control: two arrow buttons, the one being pressed (1 up, -1 down) sunken.
void PaintUpDown(HDC dc, const RECT& r, bool horizontal, int pressed, bool disabled);
// A trackbar: its channel and a thumb at pos in [min, max].
void PaintTrackbar(HDC dc, const RECT& r, bool vertical, int min, int max, int pos);

}  // namespace wp::user
