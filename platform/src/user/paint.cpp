// Window DCs on the backing bitmaps of top-level windows, the window images hosts save, and the
// plain look the standard controls paint with.
#include "user/paint.h"
#include "user/script_internal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/gdi_window.h"
#include "winplat/gdi.h"
#include "winplat/gdi_host.h"

namespace wp::user {
namespace {

// Stack of the DCs being painted on this thread: PushPaintDc adds the innermost, PaintDC reads the
// last, so a nested paint hides the outer DC until it is popped.
thread_local std::vector<HDC> t_paintDcs;

// Climbs the parent links to the top-level window. The count of 1000 ends the walk if the links
// form a ring. A parent that can't be found ends it too, and the last window reached is returned.
// The result owns nothing.
Window* TopOf(Window& w) {
  Window* cur = &w;
  for (int depth = 0; cur->parent && depth < 1000; ++depth) {
    WindowPtr p = GetQuiet(cur->parent);
    if (!p) break;
    cur = p.get();
  }
  return cur;
}

// Intersection of two rectangles. If they don't meet the result is inverted: {0,0,10,10} with
// {20,0,30,10} gives left 20 and right 10. WindowDc flattens that after its last cut.
RECT Cut(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

// Clears the size along with the pointer, so the next WindowDc call makes a fresh bitmap. Calling
// it again without one does nothing further.
void DropSurface(Window& w) {
  if (w.surface) wp::gdi::FreeWindowSurface(w.surface);
  w.surface = nullptr;
  w.surfaceSize = {0, 0};
}

// Makes a DC onto the bitmap of w's top-level window, with its origin at w's window corner (whole)
// or client corner. The optional limit is in that DC's own coordinates. Returns null if no bitmap
// can be made; otherwise the caller ends the DC with FreeDc.
HDC WindowDc(Window& w, bool whole, const RECT* limit) {
  Window* top = TopOf(w);
  const RECT topRect = ScreenRectOf(*top);
  // At least 1 by 1, so an empty window still has a bitmap to draw on.
  const SIZE size{std::max<LONG>(topRect.right - topRect.left, 1), std::max<LONG>(topRect.bottom - topRect.top, 1)};
  // The bitmap is made on first use and replaced when the window changes size; what was drawn in
  // the old one is lost and must be painted again.
  if (!top->surface || top->surfaceSize.cx != size.cx || top->surfaceSize.cy != size.cy) {
    DropSurface(*top);
    top->surface = wp::gdi::NewWindowSurface(size.cx, size.cy);
    if (!top->surface) return nullptr;
    top->surfaceSize = size;
  }
  const RECT own = ScreenRectOf(w);
  const POINT client = ClientOrigin(w);
  const RECT clientRect = ClientRectOf(w);
  // Screen positions become bitmap positions by taking off the top-level corner: a child at
  // (150,180) in a top-level window at (100,100) gets origin (50,80).
  const POINT origin = whole ? POINT{own.left - topRect.left, own.top - topRect.top}
                             : POINT{client.x - topRect.left, client.y - topRect.top};
  RECT visible = whole ? RECT{origin.x, origin.y, origin.x + (own.right - own.left), origin.y + (own.bottom - own.top)}
                       : RECT{origin.x, origin.y, origin.x + clientRect.right, origin.y + clientRect.bottom};
  // A child shows only inside the client areas of its parents.
  for (Window* p = &w; p->parent;) {
    WindowPtr parent = GetQuiet(p->parent);
    if (!parent) break;
    const POINT o = ClientOrigin(*parent);
    const RECT pc = ClientRectOf(*parent);
    // Each ancestor narrows the area further, so a grandchild is cut by its parent and its
    // grandparent alike. The ancestor's client origin is shifted into bitmap coordinates first, to
    // match visible.
    visible = Cut(visible, {o.x - topRect.left, o.y - topRect.top, o.x - topRect.left + pc.right, o.y - topRect.top + pc.bottom});
    p = parent.get();
  }
  if (limit) {
    visible = Cut(visible, {limit->left + origin.x, limit->top + origin.y, limit->right + origin.x, limit->bottom + origin.y});
  }
  // Turns an inverted result of Cut into an empty rectangle, so a window wholly outside its
  // parents gets a DC that shows nothing.
  if (visible.right < visible.left) visible.right = visible.left;
  if (visible.bottom < visible.top) visible.bottom = visible.top;
  return wp::gdi::NewWindowDc(top->surface, origin, visible);
}

bool FreeDc(HDC dc) { return wp::gdi::FreeWindowDc(dc); }

void PushPaintDc(HDC dc) { t_paintDcs.push_back(dc); }
// Each push needs one pop, in reverse order; a pop on an empty stack is ignored.
void PopPaintDc() {
  if (!t_paintDcs.empty()) t_paintDcs.pop_back();
}
// Null when this thread has no paint under way.
HDC PaintDC() { return t_paintDcs.empty() ? nullptr : t_paintDcs.back(); }

// ---- the plain look ----
FontScope::FontScope(HDC d, const Window& w) : dc(d) {
  // Selects the window's own font, or the stock GUI font if it has none, and keeps the previous
  // one for the destructor. The scope must end before the DC is freed.
  old = SelectObject(dc, w.font ? static_cast<HGDIOBJ>(w.font) : GetStockObject(DEFAULT_GUI_FONT));
}
FontScope::~FontScope() {
  if (old) SelectObject(dc, old);
}

void FillWith(HDC dc, const RECT& r, HBRUSH brush) { FillRect(dc, &r, brush); }
void FillColor(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

// Draws over whatever background is there, in the DC's current text colour unless disabled.
// Callers therefore set their colour beforehand; the mode and colour found on entry are put back.
void DrawLabel(HDC dc, const RECT& r, std::u16string_view text, UINT format, bool disabled) {
  if (text.empty()) return;
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old = disabled ? SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT)) : GetTextColor(dc);
  // DrawTextW takes a rectangle it may change, so it gets a copy.
  RECT box = r;
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, format);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

void PaintPushButton(HDC dc, const RECT& r, std::u16string_view text, bool pushed, bool isDefault, bool focused,
                     bool disabled) {
  FillColor(dc, r, COLOR_BTNFACE);
  RECT edge = r;
  // A default button has a one-pixel dark frame, and its raised or sunken edge moves in by one
  // pixel to leave that frame visible.
  if (isDefault) {
    FrameRect(dc, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&edge, -1, -1);
  }
  DrawEdge(dc, &edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  RECT label = r;
  // The label moves one pixel right and down with the pressed face.
  if (pushed) OffsetRect(&label, 1, 1);
  // Set before DrawLabel, which uses the DC's colour for an enabled button and swaps in grey for a
  // disabled one.
  const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawLabel(dc, label, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, disabled);
  SetTextColor(dc, oldText);
  if (focused) {
    RECT f = r;
    InflateRect(&f, -4, -4);
    DrawFocusRect(dc, &f);
  }
}

void PaintCheckMark(HDC dc, const RECT& r, std::u16string_view text, UINT state, bool radio, bool leftText,
                    bool disabled, bool focused) {
  constexpr LONG kBox = 13;
  // Centres the 13-pixel box in the row: a height of 21 gives an offset of (21 - 13) / 2 = 4. In a
  // row lower than the box the offset stays 0, so the box starts at the top and runs out below.
  const LONG top = r.top + std::max<LONG>(0, (r.bottom - r.top - kBox) / 2);
  const LONG left = leftText ? r.right - kBox : r.left;
  const RECT box{left, top, left + kBox, top + kBox};
  const COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  // The condition reads as (indeterminate or disabled): either one gives the grey face.
  HBRUSH face = GetSysColorBrush(state == BST_INDETERMINATE || disabled ? COLOR_BTNFACE : COLOR_WINDOW);
  if (radio) {
    HGDIOBJ oldBrush = SelectObject(dc, face);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    // An indeterminate radio button has no dot; just its grey face sets it apart.
    if (state == BST_CHECKED) {
      HBRUSH dot = CreateSolidBrush(ink);
      SelectObject(dc, dot);
      SelectObject(dc, GetStockObject(NULL_PEN));
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
      // The dot brush must be out of the DC before it is deleted, so the face brush goes back in
      // first.
      SelectObject(dc, face);
      DeleteObject(dot);
    }
    // Restores the DC's own pen so that the created one can be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
  } else {
    FillRect(dc, &box, face);
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    // Checked and indeterminate both get the tick, the latter in grey.
    if (state != BST_UNCHECKED) {
      // The tick: two strokes, three pixels thick.
      HPEN pen = CreatePen(PS_SOLID, 1, state == BST_INDETERMINATE ? GetSysColor(COLOR_GRAYTEXT) : ink);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      for (int k = 0; k < 3; ++k) {
        // Within the box the first pass runs from (3,5) through (5,7) to (10,2); the next two
        // repeat it one pixel lower each.
        MoveToEx(dc, box.left + 3, box.top + 5 + k, nullptr);
        LineTo(dc, box.left + 5, box.top + 7 + k);
        LineTo(dc, box.left + 10, box.top + 2 + k);
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
  }
  RECT label = leftText ? RECT{r.left, r.top, left - 4, r.bottom} : RECT{left + kBox + 4, r.top, r.right, r.bottom};
  DrawLabel(dc, label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, disabled);
  // The focus rectangle hugs the text rather than the whole row, so it is left out when there is
  // no text.
  if (focused && !text.empty()) {
    SIZE ext{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &ext);
    // Repeats the centring of DT_VCENTER, using the font selected in the DC. With a label 20 high
    // and text 14 high, y is 3 below the top and the rectangle spans 2 to 18.
    const LONG y = label.top + (label.bottom - label.top - ext.cy) / 2;
    RECT f{label.left - 1, y - 1, std::min(label.right, label.left + ext.cx + 1), y + ext.cy + 1};
    DrawFocusRect(dc, &f);
  }
}

// Measures with the font already in the DC, so the caller must select it first.
void PaintGroupFrame(HDC dc, const RECT& r, std::u16string_view text, bool disabled) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The top line runs through the middle of the caption: with a text height of 16 it lies 8 below
  // r.top.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  SIZE ext{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &ext);
  RECT label{r.left + 8, r.top, std::min(r.right, r.left + 8 + ext.cx + 4), r.top + tm.tmHeight};
  // Wipes out the piece of frame behind the caption, which is why the frame is drawn earlier. The
  // patch is 4 pixels wider than the text, and the shift of 2 below leaves a gap on both sides.
  FillColor(dc, label, COLOR_BTNFACE);
  OffsetRect(&label, 2, 0);
  DrawLabel(dc, label, text, DT_LEFT | DT_SINGLELINE, disabled);
}

// An unselected row gets no fill, so its background must already be painted. DT_NOPREFIX shows an
// ampersand in an item as it is.
void PaintListRow(HDC dc, const RECT& r, std::u16string_view text, bool selected, bool focused) {
  COLORREF oldText = GetTextColor(dc);
  if (selected) {
    FillColor(dc, r, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RECT label{r.left + 2, r.top, r.right, r.bottom};
  DrawLabel(dc, label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false);
  SetTextColor(dc, oldText);
  if (focused) DrawFocusRect(dc, &r);
}

// The text area of a combo box, worked out without drawing. It must agree with the field in
// PaintComboFace, where DrawEdge takes the same 2 pixels off each side. For a 100 by 24 box and a
// scroll bar width of 17 it is {2,2,81,22}. The minimums keep a tiny box from turning inside out.
RECT ComboField(const RECT& r) {
  const LONG edge = std::min<LONG>(2, (r.right - r.left) / 2);
  RECT box{r.left + edge, r.top + std::min<LONG>(2, (r.bottom - r.top) / 2), r.right - edge,
           r.bottom - std::min<LONG>(2, (r.bottom - r.top) / 2)};
  const LONG button = std::min<LONG>(box.right - box.left, GetSystemMetrics(SM_CXVSCROLL));
  return RECT{box.left, box.top, box.right - button, box.bottom};
}

void PaintComboFace(HDC dc, const RECT& r, std::u16string_view text, bool focused, bool disabled) {
  RECT box = r;
  // BF_ADJUST shrinks box to the inside of the border, and the field and button are laid out in
  // what remains.
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // The button takes no more than the inner width, so in a very narrow box the field shrinks to
  // nothing instead of going negative.
  const LONG button = std::min<LONG>(box.right - box.left, GetSystemMetrics(SM_CXVSCROLL));
  RECT field{box.left, box.top, box.right - button, box.bottom};
  RECT drop{box.right - button, box.top, box.right, box.bottom};
  PaintPushButton(dc, drop, u"", false, false, false, disabled);
  // The arrow: a small triangle pointing down.
  const LONG cx = (drop.left + drop.right) / 2, cy = (drop.top + drop.bottom) / 2;
  const POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  if (focused) {
    // The highlight covers the field but not the drop button. For a disabled control DrawLabel
    // still replaces the highlight text colour with grey.
    FillColor(dc, field, COLOR_HIGHLIGHT);
    const COLORREF old = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    DrawLabel(dc, {field.left + 2, field.top, field.right, field.bottom}, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, disabled);
    SetTextColor(dc, old);
  } else {
    DrawLabel(dc, {field.left + 2, field.top, field.right, field.bottom}, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, disabled);
  }
}

void PaintArrow(HDC dc, const RECT& a, bool vertical, bool back, bool disabled) {
  const LONG cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
  // The sign turns the triangle round: the base lies at centre - d and the tip at centre + d. With
  // back and vertical set, d = -2 puts the tip 2 above the centre, so it points up.
  const LONG d = back ? -2 : 2;
  POINT tri[3];
  if (vertical) {
    tri[0] = {cx - 3, cy - d}, tri[1] = {cx + 4, cy - d}, tri[2] = {cx, cy + d};
  } else {
    tri[0] = {cx - d, cy - 3}, tri[1] = {cx - d, cy + 4}, tri[2] = {cx + d, cy};
  }
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(disabled ? GRAY_BRUSH : BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, tri, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// A positive pressed sinks the up button, a negative one the down button, and 0 neither. Both
// halves use the same midpoint, so an odd size leaves no gap: a height of 21 splits into 10 and
// 11.
void PaintUpDown(HDC dc, const RECT& r, bool horizontal, int pressed, bool disabled) {
  // Up is the upper half, or the right half of a horizontal control.
  const RECT up = horizontal ? RECT{(r.left + r.right) / 2, r.top, r.right, r.bottom}
                             : RECT{r.left, r.top, r.right, (r.top + r.bottom) / 2};
  const RECT down = horizontal ? RECT{r.left, r.top, (r.left + r.right) / 2, r.bottom}
                               : RECT{r.left, (r.top + r.bottom) / 2, r.right, r.bottom};
  PaintPushButton(dc, up, u"", pressed > 0, false, false, disabled);
  // The up arrow points up in a vertical control and right in a horizontal one; the down arrow
  // below takes the opposite direction in each case.
  PaintArrow(dc, up, !horizontal, !horizontal, disabled);
  PaintPushButton(dc, down, u"", pressed < 0, false, false, disabled);
  PaintArrow(dc, down, !horizontal, horizontal, disabled);
}

void PaintScrollBar(HDC dc, const RECT& r, bool vertical, int min, int max, UINT page, int pos, bool disabled) {
  FillColor(dc, r, COLOR_SCROLLBAR);
  const LONG len = vertical ? r.bottom - r.top : r.right - r.left;
  const LONG thick = vertical ? r.right - r.left : r.bottom - r.top;
  // The arrow buttons are square until the bar is shorter than two of them; then each takes half
  // the length and no track is left.
  const LONG arrow = std::min(thick, len / 2);
  const RECT first = vertical ? RECT{r.left, r.top, r.right, r.top + arrow} : RECT{r.left, r.top, r.left + arrow, r.bottom};
  const RECT last = vertical ? RECT{r.left, r.bottom - arrow, r.right, r.bottom} : RECT{r.right - arrow, r.top, r.right, r.bottom};
  for (int i = 0; i < 2; ++i) {
    PaintPushButton(dc, i == 0 ? first : last, u"", false, false, false, disabled);
    PaintArrow(dc, i == 0 ? first : last, vertical, i == 0, disabled);
  }
  const LONG track = len - 2 * arrow;
  // Worked out in 64 bits because max - min can exceed an int. The 1 is added because max itself
  // is a valid position.
  const int64_t range = static_cast<int64_t>(max) - min + 1;
  // Without a usable track, or when one page covers the whole range, the bar keeps its arrows but
  // has no thumb.
  if (disabled || track <= 8 || range <= 0 || (page && static_cast<int64_t>(page) >= range)) return;
  // The thumb's share of the track is the page's share of the range, but at least 8 pixels. With a
  // track of 168, a range of 100 and a page of 10 it is 16 long. Without a page it is square, or
  // as long as the track if that is shorter.
  const LONG thumb = page ? std::max<LONG>(8, static_cast<LONG>(track * static_cast<int64_t>(page) / range)) : std::min<LONG>(thick, track);
  // The distance pos can travel: for 0 to 99 with a page of 10, the last position is 90. In the
  // same example, with arrows of 16, pos 45 gives 16 + 45 * 152 / 90 = 92, and pos 90 gives 168,
  // where the thumb ends right at the last arrow. pos is not clamped here, so the caller must keep
  // it within that span.
  const int64_t span = range - (page ? page : 1);
  const LONG at = arrow + (span > 0 ? static_cast<LONG>((static_cast<int64_t>(pos) - min) * (track - thumb) / span) : 0);
  const RECT t = vertical ? RECT{r.left, r.top + at, r.right, r.top + at + thumb} : RECT{r.left + at, r.top, r.left + at + thumb, r.bottom};
  PaintPushButton(dc, t, u"", false, false, false, false);
}

void PaintTrackbar(HDC dc, const RECT& r, bool vertical, int min, int max, int pos) {
  // The channel is 4 pixels thick and stops 8 short of both ends, which leaves room for the half
  // of the thumb that overhangs it.
  RECT channel = vertical ? RECT{(r.left + r.right) / 2 - 2, r.top + 8, (r.left + r.right) / 2 + 2, r.bottom - 8}
                          : RECT{r.left + 8, (r.top + r.bottom) / 2 - 2, r.right - 8, (r.top + r.bottom) / 2 + 2};
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  const LONG len = vertical ? channel.bottom - channel.top : channel.right - channel.left;
  const int64_t range = static_cast<int64_t>(max) - min;
  // The range test comes first because std::clamp needs min <= max; an empty or reversed range
  // puts the thumb at the start. On a channel 100 long, pos 3 of 0 to 10 gives 30, and the thumb
  // covers 25 to 35.
  const LONG at = range > 0 ? static_cast<LONG>((static_cast<int64_t>(std::clamp(pos, min, max)) - min) * len / range) : 0;
  const RECT thumb = vertical ? RECT{r.left + 2, channel.top + at - 5, r.right - 2, channel.top + at + 5}
                              : RECT{channel.left + at - 5, r.top + 2, channel.left + at + 5, r.bottom - 2};
  PaintPushButton(dc, thumb, u"", false, false, false, false);
}

}  // namespace wp::user

using namespace wp::user;

namespace {

// Paints a window and its children into its top-level window's bitmap: the non-client frame,
// then WM_ERASEBKGND and WM_PAINT (WM_PRINTCLIENT for a window that does not validate), children
// on top of their parent, clipped to it.
void PaintTree(HWND h) {
  WindowPtr w = GetQuiet(h);
  // Returning here also skips the children, so nothing inside a hidden window is drawn.
  if (!w || !(w->style & WS_VISIBLE)) return;
  HDC whole = WindowDc(*w, true, nullptr);
  if (whole) {
    RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    const RECT client = ClientRectOf(*w);
    // A window whose client area is as large as itself has no frame to draw.
    const bool framed = r.right - r.left != client.right || r.bottom - r.top != client.bottom;
    if (framed) {
      FillColor(whole, r, COLOR_BTNFACE);
      // A child with a plain border (an edit of a dialog) has a thin dark line round it.
      const bool thin = (w->style & WS_CHILD) && (w->style & (WS_DLGFRAME | WS_THICKFRAME)) == 0;
      if (thin && (w->style & WS_BORDER)) FrameRect(whole, &r, GetSysColorBrush(COLOR_BTNSHADOW));
      else if (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) DrawEdge(whole, &r, EDGE_RAISED, BF_RECT);
      // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be compared; a
      // test for non-zero would give a title bar to a window with a plain border.
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        // The side border is half the width the client area lacks: a window 206 wide with a client
        // width of 200 has an inset of 3.
        const LONG inset = (w->rect.right - w->rect.left - client.right) / 2;
        RECT bar{inset, inset, r.right - inset, inset + GetSystemMetrics(SM_CYCAPTION)};
        FillColor(whole, bar, COLOR_ACTIVECAPTION);
        const COLORREF old = SetTextColor(whole, GetSysColor(COLOR_CAPTIONTEXT));
        FontScope font(whole, *w);
        RECT title{bar.left + 4, bar.top, bar.right, bar.bottom};
        DrawLabel(whole, title, w->text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false);
        SetTextColor(whole, old);
      }
    }
    FreeDc(whole);
  }
  // Marks the whole client area for erasing and painting, so that UpdateWindow has something to
  // send WM_PAINT for at once.
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  // The paint handlers may have destroyed the window, so it is checked here and looked up again
  // after each round of messages.
  if (!IsWindow(h)) return;
  // A window that did not validate (no BeginPaint) is asked to draw into a DC of its client.
  w = GetQuiet(h);
  if (w && w->hasUpdate) {
    HDC dc = WindowDc(*w, false, nullptr);
    if (dc) {
      Send(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
      FreeDc(dc);
    }
    // Clears the update region the window left standing, so it doesn't ask for the same paint
    // again.
    ValidateRect(h, nullptr);
  }
  w = GetQuiet(h);
  if (!w) return;
  // A copy, because painting a child runs handlers that can change the parent's list. A child
  // destroyed meanwhile is skipped by the lookup at the top of PaintTree.
  std::vector<HWND> kids = w->children;
  std::reverse(kids.begin(), kids.end());  // bottom of the z order first, so the top ends on top
  for (HWND k : kids) PaintTree(k);
}

}  // namespace

namespace wp::user {

// Paints root and the visible windows it owns, then saves them as one image. Returns false if root
// is missing, hidden or destroyed while painting, or if a needed DC, bitmap, copy or the save
// fails.
bool SaveImageWithOwnedWindows(HWND root, const char* hostPath) {
  WindowPtr w = GetQuiet(root);
  if (!w || !IsWindowVisible(root)) return false;
  PaintTree(root);
  // The windows the root owns, directly or through another owned window, oldest first.
  std::vector<HWND> owned;
  for (const WindowPtr& o : AllWindows()) {
    // Children are left out here because PaintTree reaches them through their parents.
    if (o->parent || !(o->style & WS_VISIBLE) || o->handle == root) continue;
    int depth = 0;  // owner chains are short; a chain made circular by a caller ends here
    // Climbs from each window towards root: a dialog owned by another dialog of root is found on
    // the second step.
    for (HWND up = o->owner; up && depth < 64; up = GetWindow(up, GW_OWNER), ++depth) {
      if (up == root) {
        owned.push_back(o->handle);
        break;
      }
    }
  }
  // The same order serves for painting and for copying, so where two owned windows overlap the one
  // with the higher handle value ends on top.
  std::sort(owned.begin(), owned.end(),
            [](HWND a, HWND b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
  // All painting is done before any rectangle is read, since the handlers it runs can move, resize
  // or destroy windows.
  for (HWND h : owned) PaintTree(h);
  w = GetQuiet(root);
  if (!w) return false;
  const RECT rr = ScreenRectOf(*w);
  // The image holds every window whole: an owned window that reaches past the root (a second
  // sheet opened over the first, lower and to the right) widens it, with the desktop around.
  RECT all = rr;
  for (HWND h : owned) {
    if (WindowPtr o = GetQuiet(h)) {
      const RECT orr = ScreenRectOf(*o);
      // Grows the image to the union: root {0,0,400,300} with an owned {100,80,450,340} gives
      // {0,0,450,340}.
      all = RECT{std::min(all.left, orr.left), std::min(all.top, orr.top), std::max(all.right, orr.right),
                 std::max(all.bottom, orr.bottom)};
    }
  }
  const int cx = std::max<LONG>(all.right - all.left, 1), cy = std::max<LONG>(all.bottom - all.top, 1);
  HDC src = WindowDc(*w, true, nullptr);
  if (!src) return false;
  if (owned.empty() && rr.right > rr.left && rr.bottom > rr.top) {
    // The window alone: its own bitmap holds the image already, so it is saved from there
    // rather than copied into a bitmap of the same size first.
    const bool saved = WinplatSaveDCImage(src, hostPath) != FALSE;
    FreeDc(src);
    return saved;
  }
  HDC mem = CreateCompatibleDC(src);
  HBITMAP bmp = mem ? CreateCompatibleBitmap(src, cx, cy) : nullptr;
  // From here ok carries the first failure past the remaining steps, so the clean-up at the end
  // runs in every case.
  bool ok = bmp != nullptr;
  HGDIOBJ old = ok ? SelectObject(mem, bmp) : nullptr;
  // Needed just when the image is larger than root; otherwise the copy of root covers every pixel.
  if (ok && (all.left != rr.left || all.top != rr.top || all.right != rr.right || all.bottom != rr.bottom)) {
    const RECT canvas{0, 0, cx, cy};
    FillRect(mem, &canvas, GetSysColorBrush(COLOR_BACKGROUND));
  }
  // Moves root by how far the image starts before it: an owned window reaching 30 pixels further
  // left puts root at x = 30.
  ok = ok && BitBlt(mem, rr.left - all.left, rr.top - all.top, rr.right - rr.left, rr.bottom - rr.top, src, 0, 0,
                    SRCCOPY);
  FreeDc(src);
  for (HWND h : owned) {
    if (!ok) break;
    WindowPtr o = GetQuiet(h);
    // An owned window that is gone by now, or has no DC, is left out without failing the image; a
    // failed copy does fail it.
    if (!o) continue;
    const RECT orr = ScreenRectOf(*o);
    HDC od = WindowDc(*o, true, nullptr);
    if (!od) continue;
    ok = BitBlt(mem, orr.left - all.left, orr.top - all.top, orr.right - orr.left, orr.bottom - orr.top, od, 0, 0,
                SRCCOPY) != FALSE;
    FreeDc(od);
  }
  ok = ok && WinplatSaveDCImage(mem, hostPath);
  // The bitmap must leave the memory DC before it can be deleted, and the DC goes last.
  if (old) SelectObject(mem, old);
  if (bmp) DeleteObject(bmp);
  if (mem) DeleteDC(mem);
  return ok;
}

}  // namespace wp::user

// Saves this window and its children, without the windows it owns. A failure to save is passed on
// as the result.
WINPLAT_API BOOL WinplatSaveWindowImage(HWND hwnd, const char* hostPath) {
  WindowPtr w = Get(hwnd);
  if (!w) return FALSE;
  // A hidden window shows nothing a user could see: refused rather than saved blank.
  if (!IsWindowVisible(hwnd)) {
    SetLastError(ERROR_NOT_READY);
    return FALSE;
  }
  PaintTree(hwnd);
  // Looked up again because the paint handlers may have destroyed the window.
  w = Get(hwnd);
  if (!w) return FALSE;
  HDC dc = WindowDc(*w, true, nullptr);
  if (!dc) return FALSE;
  const BOOL ok = WinplatSaveDCImage(dc, hostPath);
  FreeDc(dc);
  return ok;
}

// x and y are client coordinates. Nothing is painted first, so the colour is whatever the bitmap
// holds at the moment. CLR_INVALID is returned when the window or its DC can't be had.
WINPLAT_API COLORREF WinplatGetWindowPixel(HWND hwnd, int x, int y) {
  WindowPtr w = Get(hwnd);
  if (!w) return CLR_INVALID;
  HDC dc = WindowDc(*w, false, nullptr);
  if (!dc) return CLR_INVALID;
  const COLORREF c = WinplatGetDCPixel(dc, x, y);
  FreeDc(dc);
  return c;
}
