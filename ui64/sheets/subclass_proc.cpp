// The subclass procedure of the bound controls: what the standard controls lack.
#include "sheets/subclass_proc-private.h"
#include "core/languages.h"

using namespace control_subclass;

namespace {

// --- Character filters -------------------------------------------------------------------------

DWORD SettingSize(const ContextSettingItem* item) { return CfgTypeWordSize(item->typeWord); }

// ANSI bytes of `text`; the conversion's buffer is sized for the longest double-byte text.
LONG AnsiBytes(const WCHAR* text) {
  // A wide character becomes at most two bytes here, so the strict comparison also leaves room for
  // the terminator.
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
  // GetWindowTextW cuts the text at kTextChars - 1 characters while the selection offsets refer to
  // the whole window text, so both ends are held inside what was really copied.
  start = std::min(start, length);
  end = std::clamp(end, start, length);
  // The tail moves left together with its terminator: "ABCDE" with the range 1 to 3 selected
  // becomes "ADE".
  std::copy(text + end, text + length + 1, text + start);
}

// A text edit whose setting has a node with a string record: the setting's item, else null.
ContextSettingItem* FilteredTextItem(const Target& t, WORD* charClass) {
  if (t.control->kind != kKindTextEdit) return nullptr;
  ContextSettingItem* item = ShtGetControlSettingItem(t.context, t.control);
  if (item == nullptr || ShtGetControlStringClass(t.control, charClass) == 0) return nullptr;
  return item;
}

// Decides whether a typed character may reach the edit. A control that FilteredTextItem does not
// answer for takes everything; otherwise the character class is tested first, then the length the
// text would have afterwards.
bool AcceptTextChar(const Target& t, WCHAR character) {
  WORD charClass = 0;
  const ContextSettingItem* item = FilteredTextItem(t, &charClass);
  if (item == nullptr) return true;
  const bool backspace = character == u'\b';
  if ((charClass & kCharClassAlphanumeric) != 0 && !backspace &&
      !((character >= u'0' && character <= u'9') || (character >= u'A' && character <= u'Z') ||
        (character >= u'a' && character <= u'z')))
    return false;
  // Backspace only shortens the text, so it skips the length test; otherwise a full edit could not
  // be corrected.
  if (backspace) return true;
  WCHAR text[kTextChars];
  // The typed character replaces the selection, so the selected text must not count towards the
  // limit.
  TextWithoutSelection(t.window, text);
  const LONG have = AnsiBytes(text);
  const WCHAR typed[2] = {character, 0};
  const LONG size = LONG(SettingSize(item));
  // The limit is in ANSI bytes, with one kept for the terminator. For a setting of 8 bytes, 6
  // bytes of text plus a double-byte character make 8, which exceeds 7 and is refused, while a
  // single-byte character still fits.
  return have + AnsiBytes(typed) <= size - 1;
}

// --- Arrow stepping of a numeric edit ------------------------------------------------------------

// 0 when the edit stepped (or was at its end), -1 when the arrow goes on to the edit.
LRESULT StepNumericEdit(const Target& t, UINT key) {
  ContextSettingItem* item = ShtGetControlSettingItem(t.context, t.control);
  LONG minimum = 0, maximum = 0;
  if (item == nullptr || ShtGetControlNumericRange(t.control, &minimum, &maximum) == 0) return -1;
  LONG value = LONG(CfgReadOptionValue(t.context, item));
  LONG step = 1;
  if ((t.control->behaviourFlags & kControlFlagDisplayLength) != 0) {
    step = CfgFromDisplayLength(t.context, 0, 1);
    // This call takes the maximum before the minimum, the reverse of ShtGetControlNumericRange
    // above.
    CfgGetCustomPaperControlLimits(t.context, t.control, &maximum, &minimum);
  }
  // The sum is formed in 64 bits so that a value near the end of LONG cannot wrap before it is
  // compared with the range.
  const int64_t next = int64_t(value) + (key == VK_UP ? step : -step);
  if (key == VK_UP && next > maximum) {
    if (value == maximum) return 0;
    // A step that would overshoot lands on the limit: 98 with step 5 and maximum 100 becomes 100.
    // The next press finds the value already there and returns without an event or a write.
    value = maximum;
  } else if (key == VK_DOWN && next < minimum) {
    if (value == minimum) return 0;
    value = minimum;
  } else {
    value = LONG(next);
  }
  // The event goes out before the write, so a handler that reads the setting at this point still
  // finds the old value. The inner cast to LONG_PTR keeps the sign of negative values.
  ControlEvent(t.context, kEventArrowStep, t.control, ULONG_PTR(LONG_PTR(value)));
  CfgWriteOptionValue(t.context, item, ULONG_PTR(LONG_PTR(value)));
  PostMessageW(t.window, WM_PAINT, 0, 0);
  PostPaint(t.page);
  return 0;
}

// --- Keys and characters -------------------------------------------------------------------------

LRESULT Char(const Target& t, WPARAM wParam, LPARAM lParam) {
  if (t.control->kind == kKindCheckList) ShtDispatchControlMessage(t.context, t.page, t.control, WM_CHAR, wParam, lParam);
  if (t.control->kind == kKindNumericEdit && !ShtIsNumericEditChar(t.context, WCHAR(wParam))) return 0;
  if (!AcceptTextChar(t, WCHAR(wParam))) return 0;
  return PassOn(t, WM_CHAR, wParam, lParam);
}

// Refuses a paste only when the text is full and nothing is selected. With a selection the paste
// replaces text, so it goes on even at the limit.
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
    // Posted rather than sent, so the button handles the key press before the message comes back
    // from the queue and starts PressAndHold.
    PostMessageW(t.window, kMsgRepeatButton, WM_KEYDOWN, 0);
    return PassOn(t, WM_KEYDOWN, wParam, lParam);
  }
  if ((wParam == VK_UP || wParam == VK_DOWN) && t.control->kind == kKindNumericEdit &&
      (t.control->behaviourFlags & kFlagArrowsPassOn) == 0) {
    const LRESULT stepped = StepNumericEdit(t, UINT(wParam));
    // Zero means the step was handled, including at the end of the range; -1 falls through and the
    // edit gets its arrow key.
    if (stepped == 0) return 0;
  }
  return PassOn(t, WM_KEYDOWN, wParam, lParam);
}

// Double clicks come here too, because the second press of a fast pair arrives as WM_LBUTTONDBLCLK
// and must count as a press for repeat buttons and sliders.
LRESULT ButtonDown(const Target& t, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) ShowPressedHand(t.context);
  if (IsRepeatButton(t.control)) PostMessageW(t.window, kMsgRepeatButton, message, 0);
  if (t.control->kind == kKindFlatSlider) return PressFlatSlider(t, message, wParam, lParam);
  return PassOn(t, message, wParam, lParam);
}

}  // namespace

// Accepts digits, backspace (8) and the one decimal separator of the current language; a minus
// sign is refused.
BOOL ShtIsNumericEditChar(DriverContext* context, WCHAR character) {
  const BYTE low = BYTE(character & 0xFF);
  if ((low >= '0' && low <= '9') || low == 8) return TRUE;
  return low == (CfgIsDecimalCommaLanguage(context) ? ',' : '.') ? TRUE : FALSE;
}

// Finds the control record in the window's user data and the context in the parent dialog, then
// bundles them for the handlers. In the switch, a case that breaks still hands the message to
// PassOn at the end, while one that returns decides the answer itself.
LRESULT CALLBACK ShtControlSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<ControlRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (control == nullptr) return 0;
  HWND parent = GetParent(window);
  auto* context = parent != nullptr ? reinterpret_cast<DriverContext*>(GetWindowLongPtrW(parent, DWLP_USER)) : nullptr;
  PageRecord* page = CfgGetWorkArea(context) != nullptr ? ShtFindPageByWindow(context, parent) : nullptr;
  const Target t{context, page, control, window};
  // Runs ahead of the page test and the module handlers, so it sees messages that either of them
  // would end early.
  EndHoldOn(window, message);
  if (page == nullptr) return PassOn(t, message, wParam, lParam);
  // The modules come before the switch; an answer of 1 consumes the message, and the control never
  // receives it.
  if (ShtRunModuleUiHandlers(context, page, control, message, wParam, lParam) == 1) return 0;
  switch (message) {
    case WM_KILLFOCUS:
      if (control->kind == kKindNumericEdit) ShtDispatchControlMessage(context, page, control, message, wParam, lParam);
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
      // TRUE stops further cursor processing, which would otherwise put the class cursor back over
      // the hand.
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
      // A right press during a left press posts a left release, which returns through ButtonUp and
      // ends the press.
      if ((wParam & MK_LBUTTON) != 0) PostMessageW(window, WM_LBUTTONUP, wParam, lParam);
      break;
    case WM_RBUTTONDBLCLK:
      // The static kinds take the mouse only for their clicks and hot areas: the page's own
      // right-button gesture over them still reaches the page, as it did while they were
      // transparent to the pointer.
      if (control->kind >= 1 && control->kind <= 4) {
        // The SHORT casts keep coordinates signed: a low word of 0xFFF6 is -10, not 65526.
        POINT at{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
        MapWindowPoints(window, parent, &at, 1);
        return SendMessageW(parent, message, wParam, MAKELPARAM(at.x, at.y));
      }
      break;
    case WM_PASTE:
      return Paste(t, wParam, lParam);
    case kMsgRepeatButton:
      // wParam holds the message that began the press, as posted by KeyDown or ButtonDown.
      return PressAndHold(t, wParam);
    default:
      break;
  }
  return PassOn(t, message, wParam, lParam);
}
