// The subclass procedure of the bound controls: what the standard controls lack.
#include <prsht.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "accessors.h"
#include "core/context_services.h"
#include "core/custom_size.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/pictures.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/illustration.h"
#include "sheets/kind_dispatch.h"
#include "sheets/kinds_buttons.h"
#include "sheets/kinds_edits.h"
#include "sheets/owner_draw.h"

namespace {

constexpr WORD kKindPicture = 2, kKindValuePicture = 3, kKindRepeatButton = 21, kKindOwnerDrawList = 47,
               kKindCheckList = 49, kKindIconList = 50, kKindTextEdit = 61, kKindNumericEdit = 63,
               kKindFlatSlider = 84, kKindTab = 104;
constexpr WORD kBlockRepeatStep = 5;
constexpr WORD kPrinterPicture = 2067, kPrinterPictureRight = 3203, kPreviewPicture = 2039,
               kUnhotOwnerDrawList = 2164, kSourceCombo = 2007, kOutputCombo = 2066;
constexpr DWORD kFlagArrowsPassOn = 0x200000;
constexpr WORD kCharClassAlphanumeric = 0x2;
constexpr DWORD kEventArrowStep = 55, kEventFlatSliderMirror = 58;
constexpr UINT_PTR kRepeatTimer = 2;
constexpr UINT kRepeatPeriodMs = 100;
constexpr int kRepeatDelayTicks = 3;
constexpr DWORD kFeatureLocks = 2;
constexpr DWORD kSetSource = 13, kSetLockedSource = 1202;
constexpr DWORD kTextChars = 1025;

struct Target {
  DriverContext* context;
  PageRecord* page;
  ControlRecord* control;
  HWND window;
};

LRESULT PassOn(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (t.control->previousProc == nullptr) return DefWindowProcW(t.window, message, wParam, lParam);
  return CallWindowProcW(reinterpret_cast<WNDPROC>(t.control->previousProc), t.window, message, wParam, lParam);
}

HWND PageWindow(const PageRecord* page) {
  return page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
}
void PostPaint(const PageRecord* page) {
  if (HWND window = PageWindow(page)) PostMessageW(window, WM_PAINT, 0, 0);
}

bool Hidden(const ControlRecord* c) {
  return (c->state & 3) == 1 || (c->window != nullptr && IsWindowVisible(c->window) == FALSE);
}
bool Greyed(const ControlRecord* c) {
  return (c->state & 0xC) != 0 || (c->window != nullptr && IsWindowEnabled(c->window) == FALSE);
}
bool Usable(const ControlRecord* c) { return c != nullptr && !Hidden(c) && !Greyed(c); }

bool IsRepeatButton(const ControlRecord* c) {
  return c->kind == kKindRepeatButton && UiGetControlExtraBlock(c, kBlockRepeatStep) != nullptr;
}
bool IsPrinterPicture(const ControlRecord* c) {
  return c->kind == kKindPicture && (c->controlId == kPrinterPicture || c->controlId == kPrinterPictureRight);
}

PageEngineState* Engine(DriverContext* context) { return &CfgGetWorkArea(context)->pageEngine; }
bool HandShown(DriverContext* context) {
  const HCURSOR cursor = GetCursor();
  const PageEngineState* e = Engine(context);
  return cursor != nullptr && (cursor == e->handCursor || cursor == e->pressedCursor);
}
void ShowPressedHand(DriverContext* context) {
  PageEngineState* e = Engine(context);
  if (e->handCursor != nullptr && GetCursor() == e->handCursor) SetCursor(e->pressedCursor);
}
void ShowHandAgain(DriverContext* context) {
  PageEngineState* e = Engine(context);
  if (e->pressedCursor != nullptr && GetCursor() == e->pressedCursor) SetCursor(e->handCursor);
}

ULONG_PTR ControlEvent(DriverContext* context, DWORD event, ControlRecord* control, ULONG_PTR value) {
  ULONG_PTR record[4] = {reinterpret_cast<ULONG_PTR>(control), value, 0, 0};
  CfgSendModuleEvent(context, event, record);
  return record[1];
}

// --- Character filters -------------------------------------------------------------------------

DWORD SettingSize(const ContextSettingItem* item) { return CfgTypeWordSize(item->typeWord); }

// ANSI bytes of `text`; the conversion's buffer is sized for the longest double-byte text.
LONG AnsiBytes(const WCHAR* text) {
  static_assert(kTextChars * 2 < 4096);
  char ansi[4096];
  CfgWideToAnsi(ansi, text, LONG(sizeof ansi));
  return LONG(strnlen(ansi, sizeof ansi));
}

// The text edit's window text without its selected range.
void TextWithoutSelection(HWND edit, WCHAR* text) {
  GetWindowTextW(edit, text, kTextChars);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const DWORD length = DWORD(std::char_traits<WCHAR>::length(text));
  start = std::min(start, length);
  end = std::clamp(end, start, length);
  std::copy(text + end, text + length + 1, text + start);
}

// A text edit whose setting has a node with a string record: the setting's item, else null.
ContextSettingItem* FilteredTextItem(const Target& t, WORD* charClass) {
  if (t.control->kind != kKindTextEdit) return nullptr;
  ContextSettingItem* item = UiGetControlSettingItem(t.context, t.control);
  if (item == nullptr || UiGetControlStringClass(t.control, charClass) == 0) return nullptr;
  return item;
}

bool AcceptTextChar(const Target& t, WCHAR character) {
  WORD charClass = 0;
  const ContextSettingItem* item = FilteredTextItem(t, &charClass);
  if (item == nullptr) return true;
  const bool backspace = character == u'\b';
  if ((charClass & kCharClassAlphanumeric) != 0 && !backspace &&
      !((character >= u'0' && character <= u'9') || (character >= u'A' && character <= u'Z') ||
        (character >= u'a' && character <= u'z')))
    return false;
  if (backspace) return true;
  WCHAR text[kTextChars];
  TextWithoutSelection(t.window, text);
  const LONG have = AnsiBytes(text);
  const WCHAR typed[2] = {character, 0};
  const LONG size = LONG(SettingSize(item));
  return have + AnsiBytes(typed) <= size - 1;
}

// --- Arrow stepping of a numeric edit ------------------------------------------------------------

// 0 when the edit stepped (or was at its end), -1 when the arrow goes on to the edit.
LRESULT StepNumericEdit(const Target& t, UINT key) {
  ContextSettingItem* item = UiGetControlSettingItem(t.context, t.control);
  LONG minimum = 0, maximum = 0;
  if (item == nullptr || UiGetControlNumericRange(t.control, &minimum, &maximum) == 0) return -1;
  LONG value = LONG(CfgReadOptionValue(t.context, item));
  LONG step = 1;
  if ((t.control->behaviourFlags & kControlFlagDisplayLength) != 0) {
    step = CfgFromDisplayLength(t.context, 0, 1);
    CfgGetCustomPaperControlLimits(t.context, t.control, &maximum, &minimum);
  }
  const int64_t next = int64_t(value) + (key == VK_UP ? step : -step);
  if (key == VK_UP && next > maximum) {
    if (value == maximum) return 0;
    value = maximum;
  } else if (key == VK_DOWN && next < minimum) {
    if (value == minimum) return 0;
    value = minimum;
  } else {
    value = LONG(next);
  }
  ControlEvent(t.context, kEventArrowStep, t.control, ULONG_PTR(LONG_PTR(value)));
  CfgWriteOptionValue(t.context, item, ULONG_PTR(LONG_PTR(value)));
  PostMessageW(t.window, WM_PAINT, 0, 0);
  PostPaint(t.page);
  return 0;
}

// --- Flat slider ---------------------------------------------------------------------------------

// The slider's value as its arrows see it (mirrored when a module asks), and its range.
bool SliderState(const Target& t, LONG* value, LONG* minimum, LONG* maximum) {
  if (UiGetControlSettingItem(t.context, t.control) == nullptr ||
      UiGetControlNumericRange(t.control, minimum, maximum) == 0)
    return false;
  *value = LONG(UiGetControlSettingValue(t.context, t.control));
  if (ControlEvent(t.context, kEventFlatSliderMirror, t.control, 0) != 0) {
    int low = 0, high = 0;
    GetScrollRange(t.window, SB_CTL, &low, &high);
    *value = std::clamp(*maximum - *value, LONG(low), LONG(std::max(low, high)));
  }
  return true;
}

// Whether a point (client x) lies on an arrow that cannot move the value further.
bool OnSpentArrow(const Target& t, LONG x) {
  LONG value = 0, minimum = 0, maximum = 0;
  if (!SliderState(t, &value, &minimum, &maximum)) return false;
  RECT client{};
  GetClientRect(t.window, &client);
  const LONG arrow = GetSystemMetrics(SM_CXHSCROLL);
  return (x < arrow && value <= minimum) || (x >= client.right - arrow && value >= maximum);
}

LRESULT PressFlatSlider(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Hidden(t.control) || Greyed(t.control)) return 0;
  const LONG x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
  RECT client{};
  GetClientRect(t.window, &client);
  LONG value = 0, minimum = 0, maximum = 0;
  if (!SliderState(t, &value, &minimum, &maximum) || x < 0 || y < 0 || x >= client.right || y >= client.bottom)
    return PassOn(t, message, wParam, lParam);
  if (OnSpentArrow(t, x)) return 0;
  UiRemoveHoverTip(t.context, t.page);
  HWND overlay = nullptr;
  if (const ControlKind* kind = UiFindControlKind(t.control->kind); kind != nullptr && kind->message != nullptr)
    kind->message(t.context, t.page, t.control, WM_LBUTTONDOWN, reinterpret_cast<WPARAM>(&overlay), lParam);
  const LRESULT result = PassOn(t, message, wParam, lParam);
  if (overlay != nullptr) DestroyWindow(overlay);
  return result;
}

// --- Painting ------------------------------------------------------------------------------------

LRESULT Paint(const Target& t) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(t.window, &paint);
  if (dc == nullptr) return 0;
  // Siblings above the control keep their pixels; one that covers it wholly is a frame around it.
  RECT own{};
  GetWindowRect(t.window, &own);
  for (HWND above = GetWindow(t.window, GW_HWNDPREV); above != nullptr; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above)) continue;
    RECT r{};
    GetWindowRect(above, &r);
    if (r.left <= own.left && r.top <= own.top && r.right >= own.right && r.bottom >= own.bottom) continue;
    MapWindowPoints(nullptr, t.window, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  UiSetPaintDC(t.context, dc);
  if (t.control->kind == kKindPicture) {
    UiPaintIllustration(t.context, t.page, t.control, nullptr, nullptr);
  } else {
    UiSetPaintDC(t.context, nullptr);
    const bool mirrored = ControlEvent(t.context, kEventFlatSliderMirror, t.control, 0) != 0;
    UiPaintFlatSlider(t.context, t.page, t.control, mirrored ? TRUE : FALSE);
  }
  UiSetPaintDC(t.context, nullptr);
  EndPaint(t.window, &paint);
  return 0;
}

LRESULT EraseBackground(const Target& t, WPARAM wParam) {
  ContextWorkArea* work = CfgGetWorkArea(t.context);
  HGDIOBJ brush = Greyed(t.control) ? work->uiBrushes[kUiBrushButtonFace]
                  : t.control->kind == kKindOwnerDrawList ? GetStockObject(WHITE_BRUSH)
                                                          : work->uiBrushes[kUiBrushWhite];
  RECT client{};
  GetClientRect(t.window, &client);
  if (brush != nullptr) FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(brush));
  return TRUE;
}

// --- Hot areas -----------------------------------------------------------------------------------

struct Spot {
  const HotSpotRow* row = nullptr;
  RECT rect{};
  WORD combo = 0;
};

// The input spot under the point while the paper-source combo is usable, else the output spot
// while the output combo is.
Spot FindTraySpot(const Target& t, POINT relative) {
  const BOOL fromRight = t.control->controlId == kPrinterPictureRight;
  Spot spot;
  const ControlRecord* source = CfgFindControlById(t.context, t.page, kSourceCombo);
  if (source != nullptr && source->window != nullptr && !Greyed(source))
    spot.row = UiFindHotSpotAtPoint(t.context, &spot.rect, relative, UiGetTrayHotSpotTable(t.context, fromRight));
  if (spot.row != nullptr) {
    spot.combo = kSourceCombo;
    return spot;
  }
  const ControlRecord* output = CfgFindControlById(t.context, t.page, kOutputCombo);
  if (output != nullptr && output->window != nullptr && !Greyed(output))
    spot.row = UiFindHotSpotAtPoint(t.context, &spot.rect, relative, UiGetOutputHotSpotTable(t.context, fromRight));
  if (spot.row != nullptr) spot.combo = kOutputCombo;
  return spot;
}

// The point relative to the control's top-left corner (the right-edge picture: top-right).
POINT RelativePoint(const Target& t, POINT screen) {
  RECT r{};
  GetWindowRect(t.window, &r);
  return POINT{screen.x - (t.control->controlId == kPrinterPictureRight ? r.right : r.left), screen.y - r.top};
}

// A picture with a partner: whether one of its offered values has a layout row holding the point.
bool PictureValueUnder(const Target& t, POINT relative) {
  const auto* node = static_cast<const DescriptionItemNode*>(t.control->modelNode);
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const DWORD code = MdlGetValueCode(entry);
    if (code == 0 || MdlIsValueDisabled(node, code, t.context) != 0 || MdlIsValueRestricted(node, code, t.context) != 0)
      continue;
    const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(code, nullptr);
    if (row == nullptr) continue;
    if (relative.x >= row->x && relative.x < row->x + row->width && relative.y >= row->y &&
        relative.y < row->y + row->height)
      return true;
  }
  return false;
}

// Whether the partner of a control can be used: the control with the partner's id when there is
// one, else any control whose element number is the partner.
bool PartnerUsable(DriverContext* context, const ControlRecord* control) {
  const DWORD partner = DWORD(WORD(control->partner));
  if (const ControlRecord* byId = CfgFindControlById(context, nullptr, partner)) return Usable(byId);
  for (ULONG_PTR p = 0; context->pages != nullptr && p < context->pages->count; ++p) {
    const PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i)
      if (page.controls[i].nameNumber == partner && Usable(&page.controls[i])) return true;
  }
  return false;
}

// Whether the point lies over something else: a child of the page that is no bound control, or
// a later visible control of the page (not a tab control).
bool CoveredByOther(const Target& t, POINT screen) {
  HWND pageWindow = PageWindow(t.page);
  RECT own{};
  GetWindowRect(t.window, &own);
  for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == t.window || !IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // A frame drawn around the control does not cover it.
    if (r.left <= own.left && r.top <= own.top && r.right >= own.right && r.bottom >= own.bottom) continue;
    if (PtInRect(&r, screen) && UiFindControlByWindow(t.context, t.page, child) == nullptr) return true;
  }
  const ControlRecord* end = t.page->controls + t.page->controlCount;
  for (const ControlRecord* later = t.control + 1; later >= t.page->controls && later < end; ++later) {
    if (later->window == nullptr || later->window == t.window || later->kind == kKindTab) continue;
    if (!IsWindowVisible(later->window)) continue;
    RECT r{};
    GetWindowRect(later->window, &r);
    if (PtInRect(&r, screen)) return true;
  }
  return false;
}

LRESULT HitTest(const Target& t, WPARAM wParam, LPARAM lParam) {
  const POINT screen{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  if (CoveredByOther(t, screen)) return PassOn(t, WM_NCHITTEST, wParam, lParam);
  ControlRecord* c = t.control;
  bool hot = false;
  bool spotAnchor = false;
  POINT anchor{};
  RECT own{};
  GetWindowRect(t.window, &own);
  const bool candidate = c->kind == kKindPicture || c->kind == kKindValuePicture || c->kind == kKindIconList ||
                         (c->kind == kKindOwnerDrawList && c->controlId != kUnhotOwnerDrawList);
  if (candidate && !Hidden(c) && !Greyed(c)) {
    const POINT relative = RelativePoint(t, screen);
    if (c->kind == kKindIconList || c->kind == kKindOwnerDrawList) {
      hot = true;
    } else if (IsPrinterPicture(c)) {
      c->tipTextId = 0;
      const Spot spot = FindTraySpot(t, relative);
      if (spot.row != nullptr) {
        hot = true;
        c->tipTextId = spot.row->key;
        spotAnchor = true;
        anchor = c->controlId == kPrinterPictureRight ? POINT{own.right + spot.rect.left, own.top + spot.rect.top}
                                                      : POINT{own.left + spot.rect.right, own.top + spot.rect.top};
      }
    } else if (c->modelNode != nullptr && c->partner != 0 && c->controlId != kPreviewPicture) {
      hot = PictureValueUnder(t, relative);
    }
    if (hot && c->partner != 0 && !PartnerUsable(t.context, c)) hot = false;
  }

  PageEngineState* engine = Engine(t.context);
  if (hot && !HandShown(t.context) && engine->handCursor != nullptr) {
    engine->savedCursor = SetCursor(engine->handCursor);
  } else if (!hot && engine->savedCursor != nullptr) {
    SetCursor(engine->savedCursor);
    engine->savedCursor = nullptr;
  }

  if (!spotAnchor) {
    if (c->kind == kKindIconList) {
      anchor = screen;
      const ControlSizeRow* cell = UiFindControlItemSize(c->controlId);
      if (cell != nullptr && cell->width > 0 && screen.y - own.top < cell->height) {
        const LONG column = (screen.x - own.left) / cell->width;
        anchor.x = own.left + column * cell->width + cell->width / 2;
      }
    } else {
      anchor = POINT{own.left, own.bottom + 4};
    }
  }
  HWND pageWindow = PageWindow(t.page);
  ScreenToClient(pageWindow, &anchor);
  UiUpdateControlTip(t.context, c, pageWindow, anchor.x, anchor.y);

  if (c->kind >= 1 && c->kind <= 4) return HTCLIENT;
  if (c->kind == kKindFlatSlider) {
    POINT at = screen;
    ScreenToClient(t.window, &at);
    if (OnSpentArrow(t, at.x)) return HTERROR;
  }
  return PassOn(t, WM_NCHITTEST, wParam, lParam);
}

// --- Clicks --------------------------------------------------------------------------------------

// The locked paper source while the tray lock is on, else 0.
ULONG_PTR LockedTray(DriverContext* context) {
  if (!CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) || !CfgIsTrayLocked(context)) return 0;
  ContextSettingItem* source = nullptr;
  CfgGetSettingValue(context, kSetSource, &source);
  return source != nullptr ? CfgMapRawToOptionValue(context, source, CfgGetSettingValue(context, kSetLockedSource))
                           : CfgGetSettingValue(context, kSetLockedSource);
}

LRESULT ClickPrinterPicture(const Target& t, LPARAM lParam) {
  POINT screen{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  ClientToScreen(t.window, &screen);
  const Spot spot = FindTraySpot(t, RelativePoint(t, screen));
  if (spot.row == nullptr) return 0;
  if (spot.combo == kSourceCombo && CfgIsTrayLocked(t.context) &&
      CfgIsFeatureKindAvailable(t.context, kFeatureLocks, 0) && spot.row->key != LockedTray(t.context))
    return PassOn(t, WM_LBUTTONUP, 0, lParam);
  UiSelectComboItemByData(t.context, t.page, spot.combo, LPARAM(spot.row->key));
  PostPaint(t.page);
  if (HWND pageWindow = PageWindow(t.page))
    SendMessageW(GetParent(pageWindow), PSM_CHANGED, reinterpret_cast<WPARAM>(pageWindow), 0);
  return 0;
}

// The control a click on a picture with a partner acts on, and its page: the control with the
// partner's id, else the next usable radio button of the partner's group after the selected one.
ControlRecord* PartnerTarget(const Target& t, PageRecord** targetPage) {
  const DWORD partner = DWORD(WORD(t.control->partner));
  if (const ControlRecord* byId = CfgFindControlById(t.context, nullptr, partner))
    return Usable(byId) ? const_cast<ControlRecord*>(byId) : nullptr;
  for (ULONG_PTR p = 0; t.context->pages != nullptr && p < t.context->pages->count; ++p) {
    PageRecord& page = t.context->pages->rows[p];
    ControlRecord* selected = nullptr;
    for (WORD i = 0; i < page.controlCount && selected == nullptr; ++i) {
      ControlRecord& c = page.controls[i];
      if (c.nameNumber == partner && ULONG_PTR(c.controlId) == UiGetControlSettingValue(t.context, &c)) selected = &c;
    }
    ControlRecord* found = nullptr;
    if (selected != nullptr)
      for (ControlRecord* c = selected + 1; c < page.controls + page.controlCount && found == nullptr; ++c)
        if (c->nameNumber == partner && Usable(c)) found = c;
    for (WORD i = 0; i < page.controlCount && found == nullptr; ++i) {
      ControlRecord& c = page.controls[i];
      if (c.nameNumber == partner && &c != selected && Usable(&c)) found = &c;
    }
    if (found != nullptr) {
      *targetPage = &page;
      return found;
    }
  }
  return nullptr;
}

LRESULT ButtonUp(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsRepeatButton(t.control)) PostMessageW(t.window, kMsgRepeatButton, 0, 0);
  const bool underHand = HandShown(t.context);
  ShowHandAgain(t.context);
  if (message != WM_LBUTTONUP) return PassOn(t, message, wParam, lParam);
  if (t.control->kind == kKindCheckList) {
    UiDispatchControlMessage(t.context, t.page, t.control, message, wParam, lParam);
    return PassOn(t, message, wParam, lParam);
  }
  if (t.control->kind == kKindFlatSlider && (Hidden(t.control) || Greyed(t.control))) return 0;
  const bool picture = t.control->kind == kKindPicture || t.control->kind == kKindValuePicture;
  if (!picture && !underHand) return PassOn(t, message, wParam, lParam);
  RECT client{};
  GetClientRect(t.window, &client);
  const LONG x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
  if (x < 0 || y < 0 || x > client.right || y > client.bottom) return PassOn(t, message, wParam, lParam);
  if (IsPrinterPicture(t.control)) return ClickPrinterPicture(t, lParam);
  ControlRecord* target = t.control;
  PageRecord* targetPage = t.page;
  if (t.control->partner != 0) {
    target = PartnerTarget(t, &targetPage);
    if (target == nullptr) return PassOn(t, message, wParam, lParam);
  }
  const ControlKind* kind = UiFindControlKind(target->kind);
  if (kind == nullptr || kind->step == nullptr ||
      kind->step(t.context, targetPage, target, message, wParam, lParam) == 0)
    return PassOn(t, message, wParam, lParam);
  if (target->window != nullptr) SetFocus(target->window);
  PostPaint(t.page);
  return 0;
}

// --- Press and hold ------------------------------------------------------------------------------

// The hold in progress: the button, and whether something other than the release ended it.
struct Hold {
  HWND window;
  bool ended;
};
Hold* g_hold = nullptr;

// Sent messages that end a hold: the button goes away or loses the focus or the capture. The
// loop may be waiting, so a message wakes it.
void EndHoldOn(HWND window, UINT message) {
  if (g_hold == nullptr || g_hold->window != window || g_hold->ended) return;
  if (message != WM_DESTROY && message != WM_KILLFOCUS && message != WM_CAPTURECHANGED) return;
  g_hold->ended = true;
  if (HWND parent = GetParent(window)) PostMessageW(parent, WM_NULL, 0, 0);
}

// Repeats the button's step while it is held: the first repetition with the fourth tick of its
// timer, then one a tick while the pointer stays on the button. The loop waits for messages and
// ends with the release, and also when the thread is asked to quit, the button goes away, or it
// loses the focus or (for a mouse press) the capture, so that it can always end. Only the button's
// own timer counts as a tick.
LRESULT PressAndHold(const Target& t, WPARAM start) {
  if (start == 0) return 0;
  UiApplyRepeatStep(t.context, t.page, t.control);
  PostPaint(t.page);
  SetTimer(t.window, kRepeatTimer, kRepeatPeriodMs, nullptr);
  const bool keyboard = start == WM_KEYDOWN;
  Hold hold{t.window, false};
  Hold* outer = g_hold;
  g_hold = &hold;
  int delay = kRepeatDelayTicks;
  bool inside = true;
  MSG msg{};
  while (!hold.ended) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(int(msg.wParam));  // the outer loop must see it too
      break;
    }
    if (got == -1) break;
    if (msg.hwnd == t.window && msg.message == kMsgRepeatButton) {
      if (msg.wParam == 0) break;
      continue;  // a second start while held (key repeat) changes nothing
    }
    if (!hold.ended && msg.message == WM_MOUSEMOVE && !keyboard) {
      POINT at{SHORT(LOWORD(msg.lParam)), SHORT(HIWORD(msg.lParam))};
      if (msg.hwnd != nullptr && msg.hwnd != t.window) MapWindowPoints(msg.hwnd, t.window, &at, 1);
      inside = ChildWindowFromPoint(t.window, at) == t.window;
    } else if (!hold.ended && msg.message == WM_TIMER && msg.hwnd == t.window && msg.wParam == kRepeatTimer) {
      if (delay > 0) {
        --delay;
      } else if (inside) {
        UiApplyRepeatStep(t.context, t.page, t.control);
        PostPaint(t.page);
      }
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  g_hold = outer;
  if (IsWindow(t.window)) KillTimer(t.window, kRepeatTimer);
  ShowHandAgain(t.context);
  return 0;
}

// --- Keys and characters -------------------------------------------------------------------------

LRESULT Char(const Target& t, WPARAM wParam, LPARAM lParam) {
  if (t.control->kind == kKindCheckList) UiDispatchControlMessage(t.context, t.page, t.control, WM_CHAR, wParam, lParam);
  if (t.control->kind == kKindNumericEdit && !UiIsNumericEditChar(t.context, WCHAR(wParam))) return 0;
  if (!AcceptTextChar(t, WCHAR(wParam))) return 0;
  return PassOn(t, WM_CHAR, wParam, lParam);
}

LRESULT Paste(const Target& t, WPARAM wParam, LPARAM lParam) {
  WORD charClass = 0;
  if (const ContextSettingItem* item = FilteredTextItem(t, &charClass)) {
    DWORD start = 0, end = 0;
    SendMessageW(t.window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    WCHAR text[kTextChars];
    GetWindowTextW(t.window, text, kTextChars);
    if (start == end && AnsiBytes(text) >= LONG(SettingSize(item)) - 1) return 0;
  }
  return PassOn(t, WM_PASTE, wParam, lParam);
}

LRESULT KeyDown(const Target& t, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_SPACE && IsRepeatButton(t.control)) {
    ShowPressedHand(t.context);
    PostMessageW(t.window, kMsgRepeatButton, WM_KEYDOWN, 0);
    return PassOn(t, WM_KEYDOWN, wParam, lParam);
  }
  if ((wParam == VK_UP || wParam == VK_DOWN) && t.control->kind == kKindNumericEdit &&
      (t.control->behaviourFlags & kFlagArrowsPassOn) == 0) {
    const LRESULT stepped = StepNumericEdit(t, UINT(wParam));
    if (stepped == 0) return 0;
  }
  return PassOn(t, WM_KEYDOWN, wParam, lParam);
}

LRESULT ButtonDown(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) ShowPressedHand(t.context);
  if (IsRepeatButton(t.control)) PostMessageW(t.window, kMsgRepeatButton, message, 0);
  if (t.control->kind == kKindFlatSlider) return PressFlatSlider(t, message, wParam, lParam);
  return PassOn(t, message, wParam, lParam);
}

}  // namespace

BOOL UiIsNumericEditChar(DriverContext* context, WCHAR character) {
  const BYTE low = BYTE(character & 0xFF);
  if ((low >= '0' && low <= '9') || low == 8) return TRUE;
  return low == (CfgIsDecimalCommaLanguage(context) ? ',' : '.') ? TRUE : FALSE;
}

LRESULT CALLBACK UiControlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (control == nullptr) return 0;
  HWND parent = GetParent(window);
  auto* context = parent != nullptr ? reinterpret_cast<DriverContext*>(GetWindowLongPtrW(parent, DWLP_USER)) : nullptr;
  PageRecord* page = CfgGetWorkArea(context) != nullptr ? UiFindPageByWindow(context, parent) : nullptr;
  const Target t{context, page, control, window};
  EndHoldOn(window, message);
  if (page == nullptr) return PassOn(t, message, wParam, lParam);
  if (UiRunModuleUiHandlers(context, page, control, message, wParam, lParam) == 1) return 0;
  switch (message) {
    case WM_KILLFOCUS:
      if (control->kind == kKindNumericEdit) UiDispatchControlMessage(context, page, control, message, wParam, lParam);
      if (control->kind == kKindFlatSlider) InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_PAINT:
      if (control->kind == kKindPicture || control->kind == kKindFlatSlider) return Paint(t);
      break;
    case WM_ERASEBKGND:
      if (control->kind == kKindIconList || control->kind == kKindOwnerDrawList ||
          (control->kind == kKindPicture && control->controlId == kPreviewPicture))
        return EraseBackground(t, wParam);
      break;
    case WM_SETCURSOR:
      if (HandShown(context)) return TRUE;
      break;
    case WM_NCHITTEST:
      return HitTest(t, wParam, lParam);
    case WM_KEYDOWN:
      return KeyDown(t, wParam, lParam);
    case WM_KEYUP:
      if (wParam == VK_SPACE && IsRepeatButton(control)) return ButtonUp(t, message, wParam, lParam);
      break;
    case WM_CHAR:
      return Char(t, wParam, lParam);
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) != 0) ShowPressedHand(context);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return ButtonDown(t, message, wParam, lParam);
    case WM_LBUTTONUP:
      return ButtonUp(t, message, wParam, lParam);
    case WM_RBUTTONDOWN:
      if ((wParam & MK_LBUTTON) != 0) PostMessageW(window, WM_LBUTTONUP, wParam, lParam);
      break;
    case WM_RBUTTONDBLCLK:
      // The static kinds take the mouse only for their clicks and hot areas: the page's own
      // right-button gesture over them still reaches the page, as it did while they were
      // transparent to the pointer.
      if (control->kind >= 1 && control->kind <= 4) {
        POINT at{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
        MapWindowPoints(window, parent, &at, 1);
        return SendMessageW(parent, message, wParam, MAKELPARAM(at.x, at.y));
      }
      break;
    case WM_PASTE:
      return Paste(t, wParam, lParam);
    case kMsgRepeatButton:
      return PressAndHold(t, wParam);
    default:
      break;
  }
  return PassOn(t, message, wParam, lParam);
}
