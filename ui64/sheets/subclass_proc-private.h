// What the parts of the controls' subclass procedure share: the target of a message, the kinds
// and ids they test, the cursor helpers, and the entry of each part. Private to those files.
#pragma once

#include <prsht.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/accessors.h"
#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "settings/custom_size.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/pictures.h"
#include "db/setting_ids.h"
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
#include "sheets/page_records.h"

namespace control_subclass {

constexpr WORD kKindPicture = 2, kKindValuePicture = 3, kKindRepeatButton = 21, kKindOwnerDrawList = 47,
               kKindCheckList = 49, kKindIconList = 50, kKindTextEdit = 61, kKindNumericEdit = 63,
               kKindFlatSlider = 84, kKindTab = 104;
constexpr WORD kBlockRepeatStep = 5;
constexpr WORD kPrinterPicture = 2067, kPrinterPictureRight = 3203, kPreviewPicture = 2039,
               kUnhotOwnerDrawList = 2164, kSourceCombo = 2007, kOutputCombo = 2066;
constexpr DWORD kFlagArrowsPassOn = 0x200000;
constexpr WORD kCharClassAlphanumeric = 0x2;
constexpr UINT_PTR kRepeatTimer = 2;
constexpr UINT kRepeatPeriodMs = 100;
constexpr int kRepeatDelayTicks = 3;
constexpr DWORD kTextChars = 1025;

struct Target {
  DriverContext* context;
  PageRecord* page;
  ControlRecord* control;
  HWND window;
};

inline LRESULT PassOn(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (t.control->previousProc == nullptr) return DefWindowProcW(t.window, message, wParam, lParam);
  return CallWindowProcW(reinterpret_cast<WNDPROC>(t.control->previousProc), t.window, message, wParam, lParam);
}

inline void PostPaint(const PageRecord* page) {
  if (HWND window = ShtPageWindow(page)) PostMessageW(window, WM_PAINT, 0, 0);
}

inline bool Hidden(const ControlRecord* c) {
  return (c->state & 3) == 1 || (c->window != nullptr && IsWindowVisible(c->window) == FALSE);
}
inline bool Greyed(const ControlRecord* c) {
  return (c->state & 0xC) != 0 || (c->window != nullptr && IsWindowEnabled(c->window) == FALSE);
}
inline bool Usable(const ControlRecord* c) { return c != nullptr && !Hidden(c) && !Greyed(c); }

inline bool IsRepeatButton(const ControlRecord* c) {
  return c->kind == kKindRepeatButton && ShtGetControlExtraBlock(c, kBlockRepeatStep) != nullptr;
}
inline bool IsPrinterPicture(const ControlRecord* c) {
  return c->kind == kKindPicture && (c->controlId == kPrinterPicture || c->controlId == kPrinterPictureRight);
}

inline PageEngineState* Engine(DriverContext* context) { return &BaseGetWorkArea(context)->pageEngine; }
inline bool HandShown(DriverContext* context) {
  const HCURSOR cursor = GetCursor();
  const PageEngineState* e = Engine(context);
  return cursor != nullptr && (cursor == e->handCursor || cursor == e->pressedCursor);
}
inline void ShowPressedHand(DriverContext* context) {
  PageEngineState* e = Engine(context);
  if (e->handCursor != nullptr && GetCursor() == e->handCursor) SetCursor(e->pressedCursor);
}
inline void ShowHandAgain(DriverContext* context) {
  PageEngineState* e = Engine(context);
  if (e->pressedCursor != nullptr && GetCursor() == e->pressedCursor) SetCursor(e->handCursor);
}

inline ULONG_PTR ControlEvent(DriverContext* context, DWORD event, ControlRecord* control, ULONG_PTR value) {
  ULONG_PTR record[4] = {reinterpret_cast<ULONG_PTR>(control), value, 0, 0};
  CfgSendModuleEvent(context, event, record);
  return record[1];
}

// A tray hot spot of a printer picture and the combo it selects in.
struct Spot {
  const HotSpotRow* row = nullptr;
  RECT rect{};
  WORD combo = 0;
};

// Defined by the parts of the procedure, each in its own file.
// subclass_paint.cpp: the flat slider's arrows and the painting of pictures and flat sliders.
bool OnSpentArrow(const Target& t, LONG x);
LRESULT PressFlatSlider(const Target& t, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT Paint(const Target& t);
LRESULT EraseBackground(const Target& t, WPARAM wParam);
// subclass_hot.cpp: hot areas, the hand cursor and the tip anchor.
Spot FindTraySpot(const Target& t, POINT relative);
POINT RelativePoint(const Target& t, POINT screen);
LRESULT HitTest(const Target& t, WPARAM wParam, LPARAM lParam);
// subclass_clicks.cpp: a release over a picture, a printer picture's trays or a repeat button.
LRESULT ButtonUp(const Target& t, UINT message, WPARAM wParam, LPARAM lParam);
// subclass_hold.cpp: the press-and-hold loop of the repeat buttons.
void EndHoldOn(HWND window, UINT message);
LRESULT PressAndHold(const Target& t, WPARAM start);

}  // namespace control_subclass
