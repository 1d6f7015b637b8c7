// Owner-drawn faces, tray-information labels and hot spots.
#include "sheets/owner_draw.h"

#include <array>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "db/setting_ids.h"
#include "store/display_texts.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/ui_rules.h"
#include "text/wide_text.h"

namespace {

// Paints button faces and tray labels into a device context and tests points against hot-spot
// tables. ShtDrawOwnerButton fills the face, then draws frame, caption and focus rectangle inside
// one working rectangle that shrinks from step to step. ShtPaintTrayInfo draws from left to right,
// with a running left edge that label, paper name, picture and media name each push on;
// ShtPaintTrayInfoControl looks up the tray index for it in kTrayControlMap. Both painters put the
// DC's colours and objects back before they finish, and both size their text with ShtMeasureText.
constexpr DWORD kCaptionChars = 256;
// The words 0 and 0xFFFF are tested before the string lookup, so neither can serve as the id of a
// caption string.
constexpr WORD kLabelEllipsis = 0;
constexpr WORD kLabelNone = 0xFFFF;

// Selects an object into a DC for the guard's lifetime and deletes it afterwards when it was
// made for the paint; a null object selects nothing.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
    if (dc_ != nullptr && object_ != nullptr) old_ = SelectObject(dc_, object_);
  }
  // A copy would restore the old object and delete the owned one a second time.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  ~Selected() {
    // The old object goes back first, because a pen or brush must not be deleted while it is
    // selected into a DC.
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (owned_ && object_ != nullptr) DeleteObject(object_);
  }

 private:
  HDC dc_;
  HGDIOBJ object_;
  bool owned_;
  HGDIOBJ old_ = nullptr;
};

void Shrink(RECT* r, LONG dx, LONG dy) {
  r->left += dx;
  r->right -= dx;
  r->top += dy;
  r->bottom -= dy;
}

// One one-pixel 3-D frame: the top-left colour up the left edge and along the top, the
// bottom-right colour along the bottom and up the right edge.
void DrawFrame(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  {
    // The inner block ends this pen's life, so the DC has its old pen back before the second one
    // is selected.
    Selected pen(dc, CreatePen(PS_SOLID, 1, topLeft), true);
    MoveToEx(dc, r.left, r.bottom - 2, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 2, r.top);
  }
  Selected pen(dc, CreatePen(PS_SOLID, 1, bottomRight), true);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.right - 1, r.bottom - 1);
  // LineTo leaves out its end point, so the line aims one pixel above the frame: with a top of 0
  // it runs to y = -1 and the last pixel coloured is the corner at y = 0.
  LineTo(dc, r.right - 1, r.top - 1);
}

// The frame pictures of style 4 by their two-bit choice; 0 = none.
constexpr std::array<DWORD, 4> kLeftFramePictures{0, 220, 221, 222};
// The order is reversed against the left table: choice 1 means picture 220 on the left but 222 on
// the right, while choice 2 is 221 on both sides.
constexpr std::array<DWORD, 4> kRightFramePictures{0, 222, 221, 220};

// Paints `picture` into the two quarters of one half, its top part in the upper quarter and its
// bottom part in the lower one; `rightHalf` anchors it at the half's right edge.
void PaintFrameHalf(DriverContext* context, HDC dc, const RECT& half, DWORD picture, bool rightHalf) {
  // With choice 0 the half keeps the plain face that was filled before.
  if (picture == 0) return;
  // An odd height gives the extra row to the lower quarter: 21 rows split into 10 and 11.
  const LONG middle = half.top + (half.bottom - half.top) / 2;
  const RECT upper{half.left, half.top, half.right, middle};
  const RECT lower{half.left, middle, half.right, half.bottom};
  const DWORD side = rightHalf ? DWORD(kPictureRightX) : 0;
  const int x = rightHalf ? int(half.right - half.left) : 0;
  ShtPaintBitmap(context, nullptr, dc, &upper, x, 0, ShtPictureById(picture), kPictureOpaque | side, TRUE);
  ShtPaintBitmap(context, nullptr, dc, &lower, x, int(lower.bottom - lower.top), ShtPictureById(picture),
                kPictureOpaque | kPictureBottomY | side, TRUE);
}

// The arrow of a "<" or ">" caption, filled in the menu-text colour and outlined in `outline`.
void DrawArrow(HDC dc, RECT r, bool left, bool focused, COLORREF outline) {
  // The arrow fills a square as wide as the rectangle, centred vertically. A rectangle 21 wide and
  // 30 high gives a side of 20, a top 5 below the rectangle's top, a bottom at 25 and the tip at
  // 15.
  r.right -= 1;
  if (focused) r.left += 1;
  const LONG side = r.right - r.left;
  const LONG top = r.top + ((r.bottom - r.top) - side) / 2;
  const LONG bottom = top + side, middle = top + side / 2;
  POINT corners[3];
  if (left) {
    corners[0] = {r.left, middle};
    corners[1] = {r.right, bottom};
    corners[2] = {r.right, top};
  } else {
    corners[0] = {r.left, top};
    corners[1] = {r.left, bottom};
    corners[2] = {r.right, middle};
  }
  Selected brush(dc, CreateSolidBrush(GetSysColor(COLOR_MENUTEXT)), true);
  Selected pen(dc, CreatePen(PS_SOLID, 1, outline), true);
  Polygon(dc, corners, 3);
}

// The caption text of the button being drawn into `buffer`; false for none. A button without a
// label shows its own window text, and "..." only when it has none.
bool LoadCaption(DriverContext* context, HWND window, WCHAR* buffer) {
  // Without a work area the label counts as 0, so the window text is tried first and then the
  // dots.
  ContextWorkArea* work = CfgGetWorkArea(context);
  const WORD label = work != nullptr ? BaseGetWorkArea(work)->pageEngine.buttonLabel : kLabelEllipsis;
  if (label == kLabelNone) return false;
  if (label == kLabelEllipsis && window != nullptr && GetWindowTextW(window, buffer, kCaptionChars) > 0) return true;
  if (label == kLabelEllipsis) {
    buffer[0] = buffer[1] = buffer[2] = u'.';
    buffer[3] = 0;
    return true;
  }
  return StoLoadResourceString(context, label, buffer, kCaptionChars, TRUE) != 0;
}

}  // namespace

DWORD ShtDrawOwnerButton(DriverContext* context, PageRecord*, ControlRecord*, HWND captionWindow, HDC dc,
                        const RECT* rect, DWORD style, BOOL pressed, BOOL focused) {
  if (dc == nullptr || rect == nullptr) return 0;
  // Read before anything is drawn: it outlines the arrow later and is set again after the grey
  // text of a disabled button.
  const COLORREF textColour = GetTextColor(dc);
  RECT r = *rect;
  {
    Selected brush(dc, CreateSolidBrush(GetSysColor(COLOR_BTNFACE)), true);
    // Rectangle also draws an outline with whatever pen the caller has selected. The frame of
    // style 2 covers it, but a focused button moves in by one pixel first, so the outline stays
    // visible around the frame.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  if (focused) Shrink(&r, 1, 1);

  switch (style & 0xF) {
    case 2:
      // Two nested frames give the depth: raised has the light colours at the top left, pressed
      // has the dark ones there.
      DrawFrame(dc, r, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                GetSysColor(pressed ? COLOR_BTNFACE : COLOR_3DDKSHADOW));
      Shrink(&r, 1, 1);
      DrawFrame(dc, r, GetSysColor(pressed ? COLOR_3DDKSHADOW : COLOR_BTNFACE),
                GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
      break;
    case 4: {
      const LONG middle = r.left + (r.right - r.left) / 2;
      // Bits 4-5 choose the left picture and bits 6-7 the right one. Style 0x94 has low bits 4,
      // then (0x94 >> 4) & 3 = 1 for picture 220 and (0x94 >> 6) & 3 = 2 for picture 221.
      PaintFrameHalf(context, dc, RECT{r.left, r.top, middle, r.bottom}, kLeftFramePictures[(style >> 4) & 3], false);
      PaintFrameHalf(context, dc, RECT{middle, r.top, r.right, r.bottom}, kRightFramePictures[(style >> 6) & 3], true);
      Shrink(&r, 4, 2);
      break;
    }
    default:
      break;
  }

  DWORD width = 0;
  if (captionWindow != nullptr) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(captionWindow, WM_GETFONT, 0, 0));
    // The font belongs to the window, so the guard must not delete it. A null answer to WM_GETFONT
    // leaves the DC's own font in use.
    Selected selectedFont(dc, font, false);
    std::array<WCHAR, kCaptionChars> caption{};
    if (LoadCaption(context, captionWindow, caption.data()) && caption[0] != 0) {
      SIZE extent{};
      ShtMeasureText(dc, caption.data(), &extent);
      width = DWORD(extent.cx > 0 ? extent.cx : 0);
      // The text band is centred vertically in the face.
      RECT text = r;
      // A face 24 high with text 16 high gives an offset of 4 at top and bottom. Text higher than
      // the face makes the offset negative, and the band grows beyond the face.
      const LONG offset = ((r.bottom - r.top) - extent.cy) / 2;
      text.top += offset;
      text.bottom -= offset;
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      // Just the single character counts as an arrow; a caption such as "<<" is drawn as text.
      const bool arrowLeft = caption[0] == u'<' && caption[1] == 0;
      const bool arrowRight = caption[0] == u'>' && caption[1] == 0;
      if (arrowLeft || arrowRight) {
        DrawArrow(dc, text, arrowLeft, focused != FALSE, textColour);
      } else {
        constexpr UINT kFormat = DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER;
        if (IsWindowEnabled(captionWindow)) {
          DrawTextW(dc, caption.data(), -1, &text, kFormat);
        } else {
          // Embossed: a white copy one pixel down and right under the grey text.
          RECT shadow = text;
          OffsetRect(&shadow, 1, 1);
          SetTextColor(dc, RGB(255, 255, 255));
          DrawTextW(dc, caption.data(), -1, &shadow, kFormat);
          SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
          DrawTextW(dc, caption.data(), -1, &text, kFormat);
        }
        SetTextColor(dc, textColour);
      }
      SetBkMode(dc, oldMode);
    }
  }
  if (focused) {
    Shrink(&r, 2, 2);
    DrawFocusRect(dc, &r);
  }
  return width;
}

// ---- Tray-information labels --------------------------------------------------------------

namespace {

// The tray index that gets neither an orientation picture nor a media name.
constexpr DWORD kTrayWithoutPicture = 29;
constexpr WORD kInitPage = 1010;
constexpr WORD kPaperSizeControl = 2168;
constexpr WORD kPaperMediaControl = 2170;
constexpr DWORD kTraySuffixString = 854;
constexpr DWORD kPortraitFeedPicture = 6193;
constexpr DWORD kLandscapeFeedPicture = 6194;
constexpr DWORD kTrayTextChars = 256;

// Searches the pages in order and returns the first match, so a tray label can use a control that
// sits on another page. The pointer leads into the page's own control array.
ControlRecord* FindAnyControl(DriverContext* context, WORD controlId) {
  if (context == nullptr || context->pages == nullptr) return nullptr;
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i)
      if (page.controls[i].controlId == controlId) return &page.controls[i];
  }
  return nullptr;
}

// The resource string of a tray setting's option value, mapped through the value map of the
// setting of `through`; empty when that control or the string is missing.
void LoadTrayValueName(DriverContext* context, DWORD settingId, const ControlRecord* through, WCHAR* buffer,
                       DWORD capacity) {
  // Emptied first, so that a missing setting item leaves a valid empty string.
  buffer[0] = 0;
  ContextSettingItem* item = ShtGetControlSettingItem(context, through);
  if (item == nullptr) return;
  const ULONG_PTR value = CfgMapRawToOptionValue(context, item, CfgGetOptionValue(context, settingId));
  StoLoadResourceString(context, DWORD(value), buffer, capacity, TRUE);
}

// Cuts the tail so that the terminator still fits: with a capacity of 8, "Tray" and "12345" become
// "Tray123". The capacity must be at least 1.
void AppendText(WCHAR* buffer, DWORD capacity, const WCHAR* tail) {
  DWORD n = 0;
  while (n + 1 < capacity && buffer[n] != 0) ++n;
  for (DWORD i = 0; tail[i] != 0 && n + 1 < capacity; ++i) buffer[n++] = tail[i];
  buffer[n] = 0;
}

}  // namespace

DWORD ShtPaintTrayInfo(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                      DWORD trayIndex, DWORD mode) {
  if (control == nullptr || control->window == nullptr) return 0;
  HWND window = control->window;
  if (message == WM_ERASEBKGND) {
    // The paint fills the whole client area itself, so erasing is reported as done and a paint is
    // queued in its place.
    PostMessageW(window, WM_PAINT, 0, 0);
    return 1;
  }
  if (message != WM_PAINT) return 0;

  PAINTSTRUCT paint{};
  BeginPaint(window, &paint);
  // Drawing does not use the DC of BeginPaint, which is clipped to the update region; a posted
  // WM_PAINT can arrive with that region empty.
  HDC dc = ShtGetPaintDC(context, window);
  if (dc == nullptr) {
    // BeginPaint has already run, so this exit needs its EndPaint too, and the message still
    // counts as handled.
    EndPaint(window, &paint);
    return 1;
  }
  const COLORREF oldText = SetTextColor(
      dc, GetSysColor((control->state & kControlStateGreyMask) != 0 ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
  HWND pageWindow = page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
  HFONT font = pageWindow != nullptr ? reinterpret_cast<HFONT>(SendMessageW(pageWindow, WM_GETFONT, 0, 0)) : nullptr;
  HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
  RECT client{};
  GetClientRect(window, &client);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ShtFillSolidRect(dc, &client, face);
  // Text is drawn with the DC's background colour behind it, so this must match the fill just
  // made.
  const COLORREF oldBack = SetBkColor(dc, face);
  const LONG height = client.bottom - client.top;

  std::array<WCHAR, kTrayTextChars> text{};
  // On this page the label is the control's own window text; elsewhere it is the string whose id
  // is the setting's value.
  if (page != nullptr && page->pageId == kInitPage) {
    GetWindowTextW(window, text.data(), int(text.size()));
  } else {
    StoLoadResourceString(context, DWORD(ShtGetControlSettingValue(context, control)), text.data(), kTrayTextChars,
                          TRUE);
    // The suffix belongs to the modes that go on to draw the paper name behind the label.
    if (mode != kTrayInfoLabelOnly) {
      std::array<WCHAR, kTrayTextChars> suffix{};
      StoLoadResourceString(context, kTraySuffixString, suffix.data(), kTrayTextChars, TRUE);
      AppendText(text.data(), kTrayTextChars, suffix.data());
    }
  }
  SIZE extent{};
  ShtMeasureText(dc, text.data(), &extent);
  ExtTextOutW(dc, client.left, client.top + (height - extent.cy) / 2, ETO_CLIPPED, &client, text.data(),
              UINT(wide::Length(text.data())), nullptr);

  if (mode != kTrayInfoLabelOnly) {
    LONG left = client.left + extent.cx;
    // A blank keeps the paper name from running into the label ("Tray 1:") or the tray's name
    // ("Auto (installed)").
    if (text[0] != 0) {
      SIZE blank{};
      ShtMeasureText(dc, u" ", &blank);
      left += blank.cx;
    }
    const bool picture = trayIndex != kTrayWithoutPicture;
    // "/" and the media name, drawn after the orientation picture in full mode.
    std::array<WCHAR, kTrayTextChars> media{};
    SIZE mediaExtent{};
    if (mode == kTrayInfoFull && picture) {
      media[0] = u'/';
      // The name starts behind the slash, hence the capacity smaller by one. Adding the tray index
      // to the first id needs the media settings to be numbered in tray order, as do the paper and
      // orientation settings below.
      LoadTrayValueName(context, kSetTray1Media + trayIndex, FindAnyControl(context, kPaperMediaControl), &media[1],
                        kTrayTextChars - 1);
      ShtMeasureText(dc, media.data(), &mediaExtent);
    }
    SIZE unit{};
    // Without a text this gives the font's height, which is used as the width set aside for the
    // picture.
    ShtMeasureText(dc, nullptr, &unit);
    if (ControlRecord* paperControl = FindAnyControl(context, kPaperSizeControl)) {
      LONG reserve = 0;
      // Space kept on the right for the picture and the media name, so that a long paper name
      // cannot push them out.
      if (picture) reserve = unit.cy + mediaExtent.cx;
      std::array<WCHAR, kTrayTextChars> paper{};
      LoadTrayValueName(context, kSetTray1Paper + trayIndex, paperControl, paper.data(), kTrayTextChars);
      SIZE paperExtent{};
      ShtMeasureText(dc, paper.data(), &paperExtent);
      const LONG free = client.right - left;
      // A short name gives its unused space away, so the picture follows it directly. With 200
      // free and 60 reserved, a name 100 wide raises the reserve to 100 and the picture starts at
      // 100; a name 180 wide leaves it at 60 and is cut with an ellipsis at 140.
      if (paperExtent.cx < free - reserve) reserve = free - paperExtent.cx;
      RECT area{left, client.top, left + free - reserve, client.bottom};
      // When the reserve is larger than the free space, the area becomes empty instead of reaching
      // back over the label.
      if (area.right < area.left) area.right = area.left;
      // DT_VCENTER works for single lines only, and DT_NOPREFIX keeps an ampersand in a name from
      // becoming an underline.
      DrawTextW(dc, paper.data(), -1, &area, DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
      left = area.right;
    }
    if (picture) {
      const bool turned = CfgGetOptionValue(context, kSetTrayOrient0 + trayIndex) != 0;
      const bool feed = CfgGetOptionValue(context, kSetMachineTypeFeed) == 1;
      // The feed setting reverses the meaning of the orientation: both off or both on gives the
      // landscape picture, just one of them on gives the portrait one.
      const DWORD id = (feed == turned) ? kLandscapeFeedPicture : kPortraitFeedPicture;
      ShtPictureHost host{pageWindow, window, FALSE};
      ShtPaintBitmap(context, &host, dc, &client, int(left - client.left), int((height - unit.cy) / 2),
                    ShtPictureById(id), kPictureLayer, FALSE);
      left += unit.cy;
      if (mode == kTrayInfoFull)
        ExtTextOutW(dc, left, client.top + (height - mediaExtent.cy) / 2, ETO_CLIPPED, &client, media.data(),
                    UINT(wide::Length(media.data())), nullptr);
    }
  }

  // The DC is restored before it is released, in case it is used again.
  if (oldFont != nullptr) SelectObject(dc, oldFont);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  ShtReleasePaintDC(context, window, dc);
  EndPaint(window, &paint);
  return 1;
}

DWORD ShtPaintTrayInfoFull(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                          DWORD trayIndex) {
  return ShtPaintTrayInfo(context, page, control, message, trayIndex, kTrayInfoFull);
}

DWORD ShtPaintTrayInfoNoMedia(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                             DWORD trayIndex) {
  return ShtPaintTrayInfo(context, page, control, message, trayIndex, kTrayInfoNoMedia);
}

DWORD ShtPaintTrayInfoLabelOnly(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                               DWORD trayIndex) {
  return ShtPaintTrayInfo(context, page, control, message, trayIndex, kTrayInfoLabelOnly);
}

namespace {

const TrayControlRow* FindTrayRow(DWORD controlId) {
  // The row with id 0 ends the map, so a control with id 0 is never found.
  for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0; ++row)
    if (row->controlId == controlId) return row;
  return nullptr;
}

bool Shown(const ControlRecord* control) { return control->window != nullptr && IsWindowVisible(control->window); }

}  // namespace

DWORD ShtPaintTrayInfoControl(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message) {
  if (control == nullptr) {
    if (message != WM_ERASEBKGND || page == nullptr) return 0;
    // The order of the map decides, not that of the page: the first row with a shown control on
    // this page wins, and the outer condition then ends the search.
    for (const TrayControlRow* row = kTrayControlMap; row->controlId != 0 && control == nullptr; ++row)
      for (WORD i = 0; i < page->controlCount; ++i)
        if (page->controls[i].controlId == row->controlId && Shown(&page->controls[i])) {
          control = &page->controls[i];
          break;
        }
    if (control == nullptr) return 0;
    // Changed to a paint because the erase message would only post one instead of drawing now.
    message = WM_PAINT;
  }
  if (!Shown(control)) return 0;
  const TrayControlRow* row = FindTrayRow(control->controlId);
  if (row == nullptr) return 0;
  return ShtPaintTrayInfo(context, page, control, message, row->trayIndex, kTrayInfoFull);
}

// ---- Hot spots, measuring and messages ----------------------------------------------------

const HotSpotRow* ShtFindHotSpotAtPoint(DriverContext* context, RECT* rect, POINT point, const HotSpotRow* table) {
  if (table == nullptr) return nullptr;
  for (const HotSpotRow* row = table; row->key != 0; ++row) {
    // A setting id of 0 means no condition. Otherwise the condition setting must be exactly 1 and
    // the value setting must equal the row's signed value.
    if (row->conditionSetting != 0 && CfgGetOptionValue(context, row->conditionSetting) != 1) continue;
    if (row->valueSetting != 0 && LONG(CfgGetOptionValue(context, row->valueSetting)) != row->value) continue;
    // The offsets add up on a copy, so the table stays as it is: with (10, 0) and (0, 5) both
    // switched on, the spot moves 10 right and 5 down.
    RECT moved = row->rect;
    for (const HotSpotOffset* offset = row->offsets; offset != nullptr && offset->settingId != 0; ++offset) {
      if (CfgGetOptionValue(context, offset->settingId) != 1) continue;
      OffsetRect(&moved, offset->dx, offset->dy);
    }
    // A negative x counts from the right edge of the picture: the spot runs from right to left.
    const bool insideX = point.x >= 0 ? (moved.left <= point.x && point.x < moved.right)
                                      : (moved.right <= point.x && point.x < moved.left);
    // For a spot with left -5 and right -30, a point at x = -15 is inside, since -30 <= -15 < -5.
    // The first row that matches wins, so earlier rows cover later ones where they overlap.
    if (insideX && moved.top <= point.y && point.y < moved.bottom) {
      // Written on a hit alone; a miss leaves the caller's rectangle untouched. For a spot counted
      // from the right edge, left is greater than right.
      if (rect != nullptr) *rect = moved;
      return row;
    }
  }
  return nullptr;
}

void ShtMeasureText(HDC dc, const WCHAR* text, SIZE* size) {
  if (size == nullptr) return;
  *size = SIZE{0, 0};
  // The size is already zero here, so a missing DC gives an empty extent.
  if (dc == nullptr) return;
  if (text != nullptr) {
    GetTextExtentPoint32W(dc, text, int(wide::Length(text)), size);
    return;
  }
  TEXTMETRICW metrics{};
  if (GetTextMetricsW(dc, &metrics)) *size = SIZE{metrics.tmAveCharWidth, metrics.tmHeight};
}

WORD ShtGetNotifyCode(WPARAM wParam, LPARAM) { return HIWORD(wParam); }

BOOL ShtIsMessageFromWindow(WPARAM, LPARAM lParam, HWND window) {
  // The null test keeps a missing window from matching menu and accelerator commands, which carry
  // 0 in lParam.
  return window != nullptr && reinterpret_cast<HWND>(lParam) == window;
}
