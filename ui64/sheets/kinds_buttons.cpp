// Check boxes, radio buttons and the owner-drawn buttons of the property pages.
#include "sheets/kinds_buttons.h"

#include <algorithm>
#include <string>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "model/model_blob.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"
#include "sheets/bitmap_paint.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/kind_dispatch.h"
#include "sheets/owner_draw.h"
#include "sheets/page_refresh.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"

namespace {

// Check and radio handlers keep a button's check state and its stored setting in step: showing
// sets the state from the setting, a change is stored only when the two disagree, and a step
// stores without asking the window. Owner-drawn buttons are built up on each draw request, face
// and caption first, then the pictures of the offered values on top. A plain button's label id
// sits in the work area from its lookup until it is cleared, so the two calls must enclose the
// work that uses it. A separate call steps several numeric settings at once within their ranges.
constexpr DWORD kFaceRaised = 2;  // ShtDrawOwnerButton's 3-D frame
// Pixels kept free above, below and to the right of a two-text button's text.
constexpr int kTextInset = 8;
constexpr DWORD kTextChars = 256;

// Runs `draw` for the value code of every option entry the control's node offers now.
template <typename Draw>
void ForEachOfferedValue(DriverContext* context, const ControlRecord* control, Draw draw) {
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  if (node == nullptr) return;
  for (const void* entry = MdlNextPickOption(node, nullptr); entry != nullptr; entry = MdlNextPickOption(node, entry)) {
    const ValueRuleEntry* rules = nullptr;
    const DWORD value = ShtGetOptionEntryValue(node, entry, &rules);
    // A value of 0 ends the whole walk, so entries behind it are not drawn. ShtStepOptionValue
    // differs here: it skips a 0 and goes on.
    if (value == 0) break;
    // The model is asked only for entries that carry rules; an entry without them counts as
    // offered.
    if (rules != nullptr && MdlIsValueDisabled(node, value, context) != 0) continue;
    draw(value);
  }
}

// A null page leaves the page window null and the modal flag false. The control is read without a
// test, so callers must pass one.
ShtPictureHost HostOf(PageRecord* page, const ControlRecord* control) {
  ShtPictureHost host{};
  if (page != nullptr) {
    host.page = reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]);
    host.modalSubDialog = page->runtime[kPageRuntimeModal] != 0;
  }
  host.control = control->window;
  return host;
}

// The face of a two-text button: the 3-D face, its first text in the room right of the square
// picture area, embossed when disabled, underlined when the block asks.
void DrawTextPairFace(DriverContext* context, PageRecord* page, ControlRecord* control, const DRAWITEMSTRUCT& item,
                      const ControlTextPairBlock& block, BOOL pressed, BOOL focused) {
  HDC dc = item.hDC;
  RECT face = item.rcItem;
  // The face goes first, since text and pictures are laid over it. It gets a copy of the item
  // rectangle, so the original stays available for the layout below.
  ShtDrawOwnerButton(context, page, control, nullptr, dc, &face, kFaceRaised, pressed, focused);
  // The dialog's font, as the dialog gave it to its controls.
  HGDIOBJ font = nullptr;
  // The control's own font is tried first, then its parent's, then the stock GUI font, because
  // WM_GETFONT returns null for a window that uses the system font. None of these fonts belongs to
  // this code, so none is deleted.
  if (control->window != nullptr) {
    font = reinterpret_cast<HGDIOBJ>(SendMessageW(control->window, WM_GETFONT, 0, 0));
    if (font == nullptr) font = reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(control->window), WM_GETFONT, 0, 0));
  }
  if (font == nullptr) font = GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = GetTextColor(dc);
  const LONG height = item.rcItem.bottom - item.rcItem.top;
  // An item from 0,0 to 200,40 leaves the square 0 to 40 for the picture and gives the text x 40
  // to 192 and y 8 to 32.
  RECT text{item.rcItem.left + height, item.rcItem.top + kTextInset, item.rcItem.right - kTextInset,
            item.rcItem.bottom - kTextInset};
  WCHAR first[kTextChars];
  StoLoadResourceString(context, block.firstTextId, first, kTextChars, FALSE);
  const int length = int(std::char_traits<char16_t>::length(first));
  SIZE size{};
  GetTextExtentPoint32W(dc, first, length, &size);
  // The line runs one pixel below the measured text: with the top at 8 and a text height of 16 it
  // lies at y 25.
  const int lineY = text.top + size.cy + 1;
  // The offsets let the line follow a shifted copy of the text. LineTo leaves out its end point,
  // so the line is exactly as wide as the text.
  auto underline = [&](COLORREF colour, int dx, int dy) {
    if (block.underline == 0) return;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, text.left + dx, lineY + dy, nullptr);
    LineTo(dc, text.left + size.cx + dx, lineY + dy);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  };
  if ((item.itemState & ODS_DISABLED) == 0) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, first, length, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    underline(GetSysColor(COLOR_BTNTEXT), 0, 0);
  } else {
    // The white copy, one pixel right and down, has to be drawn before the grey one. In the other
    // order the highlight would cover the text.
    RECT shifted = text;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, first, length, &shifted, DT_LEFT | DT_TOP | DT_SINGLELINE);
    underline(RGB(255, 255, 255), 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, first, length, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    underline(GetSysColor(COLOR_GRAYTEXT), 0, 0);
  }
  // Colour, background mode and font go back because the caller paints the pictures into the same
  // DC next.
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

DWORD DrawItem(DriverContext* context, PageRecord* page, ControlRecord* control, const DRAWITEMSTRUCT& item) {
  if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) == 0) return 0;
  const BOOL focused = item.itemAction == ODA_FOCUS || (item.itemState & ODS_FOCUS) != 0;
  const BOOL pressed = (item.itemState & ODS_SELECTED) != 0;
  const ShtPictureHost host = HostOf(page, control);
  const RECT& r = item.rcItem;
  const LONG width = r.right - r.left, height = r.bottom - r.top;
  // The type of the extra block chooses the layout: with a text pair the picture sits in a square
  // at the left, without one it is placed relative to a single caption.
  if (const auto* block = static_cast<const ControlTextPairBlock*>(ShtGetControlExtraBlock(control, kBlockTextPair))) {
    DrawTextPairFace(context, page, control, item, *block, pressed, focused);
    // This is the centre of the square the text leaves free: for an item from 0,0 to 200,40 it is
    // 20,20. The flags below centre each picture on that point.
    const int x = r.left + height / 2, y = (r.top + r.bottom) / 2;
    ForEachOfferedValue(context, control, [&](DWORD value) {
      ShtPaintBitmap(context, &host, item.hDC, &r, x, y, ShtPictureById(value),
                    kPictureLayer | kPictureCentreX | kPictureCentreY, FALSE);
    });
    return 1;
  }
  // The lookup also puts the label into the work area, where it stays while the face is drawn. It
  // is cleared right afterwards, so that it cannot carry over to another button.
  const WORD label = ShtLookupButtonLabel(context, control);
  const DWORD labelWidth = ShtDrawOwnerButton(context, page, control, control->window, item.hDC, &r, kFaceRaised,
                                             pressed, focused);
  ShtClearButtonLabel(context);
  // The caption the face shows: "..." for a button without a label, nothing for a picture-only
  // one, else the label's string (nothing when the library lacks it).
  bool captioned = label != kButtonLabelPictureOnly;
  if (captioned && label != 0) {
    WCHAR text[kTextChars];
    captioned = StoLoadResourceString(context, label, text, kTextChars, FALSE) != 0;
  }
  // A picture is taken to be as wide as the button is high. With width 200, height 24 and a
  // caption of 60, x is 100 - 24 - 30 = 46, so the picture ends at 70, where a centred caption
  // begins. Without a caption x is 100 - 12 = 88, which centres the picture.
  const int x = captioned ? int(width / 2 - height - LONG(labelWidth) / 2) : int(width / 2 - height / 2);
  ForEachOfferedValue(context, control, [&](DWORD value) {
    ShtPaintBitmap(context, &host, item.hDC, &r, x, 2, ShtPictureById(value), kPictureLayer, FALSE);
  });
  return 1;
}

}  // namespace

DWORD ShtShowCheckValue(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr)
    return 0;
  const ULONG_PTR value = ShtGetControlSettingValue(context, control);
  // Any non-zero value shows as checked. BM_SETCHECK raises no BN_CLICKED, so showing a value does
  // not come back as a user change.
  SendMessageW(control->window, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  return 1;
}

DWORD ShtOnCheckChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM /*changeCode*/,
                       LPARAM /*data*/) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr)
    return 0;
  const LRESULT state = SendMessageW(control->window, BM_GETCHECK, 0, 0);
  const ULONG_PTR value = ShtGetControlSettingValue(context, control);
  // The notification code is not looked at, so this comparison decides whether anything changed. A
  // ticked box over a stored 0 stores 1, while a box that agrees with its setting stores nothing
  // and returns 0.
  if ((state == BST_UNCHECKED && value == 1) || (state == BST_CHECKED && value == 0)) {
    ShtStoreAndCommitControlValue(context, page, control, value == 0 ? 1 : 0);
    return 1;
  }
  return 0;
}

DWORD ShtStepCheck(DriverContext* context, PageRecord* page, ControlRecord* control, UINT /*message*/,
                  WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (control == nullptr) return 1;
  // The new value comes from the stored setting alone: 0 becomes 1 and anything else becomes 0.
  // The window's check state is neither read nor set here.
  ShtStoreAndCommitControlValue(context, page, control, ShtGetControlSettingValue(context, control) == 0 ? 1 : 0);
  return 1;
}

DWORD ShtShowRadioValue(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr)
    return 0;
  // The setting of a radio group holds the control id of the chosen button, so each button
  // compares the value with its own id. With 1203 stored, only the button with id 1203 is shown
  // checked.
  const WORD value = WORD(ShtGetControlSettingValue(context, control));
  SendMessageW(control->window, BM_SETCHECK, value == control->controlId ? BST_CHECKED : BST_UNCHECKED, 0);
  return 1;
}

DWORD ShtOnRadioChanged(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM /*changeCode*/,
                       LPARAM /*data*/) {
  if (control == nullptr || control->window == nullptr || ShtGetControlSettingItem(context, control) == nullptr)
    return 0;
  const bool checked = SendMessageW(control->window, BM_GETCHECK, 0, 0) == BST_CHECKED;
  const bool isValue = WORD(ShtGetControlSettingValue(context, control)) == control->controlId;
  // When the check state and the setting already agree there is nothing to store, and the 0 tells
  // the caller that no change took place.
  if (checked == isValue) return 0;
  ShtStoreAndCommitControlValue(context, page, control, control->controlId);
  return 1;
}

DWORD ShtStepRadio(DriverContext* context, PageRecord* page, ControlRecord* control, UINT /*message*/,
                  WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (control != nullptr) ShtStoreAndCommitControlValue(context, page, control, control->controlId);
  return 1;
}

// The label table ends with a row of id 0 and must exist, as it is read without a null test. A
// button without a row gets label 0.
WORD ShtLookupButtonLabel(DriverContext* context, const ControlRecord* control) {
  WORD label = 0;
  if (control != nullptr)
    for (const ButtonLabelRow* row = CfgGetButtonLabelTable(); row->controlId != 0; ++row)
      if (row->controlId == control->controlId) {
        label = row->labelId;
        break;
      }
  // The field is written even when no row was found, so a label left by another button is replaced
  // by 0.
  if (ContextWorkArea* work = CfgGetWorkArea(context)) BaseGetWorkArea(work)->pageEngine.buttonLabel = label;
  return label;
}

void ShtClearButtonLabel(DriverContext* context) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) BaseGetWorkArea(work)->pageEngine.buttonLabel = 0;
}

LONG_PTR ShtInitPushButton(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || control == nullptr) return 1;
  const WORD label = ShtLookupButtonLabel(context, control);
  // Without a label the window keeps the title it already has.
  if (label != 0 && control->window != nullptr) {
    // The scratch buffer is shared through the work area, so the text is handed to the window at
    // once and not relied on later.
    StoLoadResourceString(context, label, work->scratch, kScratchTextChars, FALSE);
    SetWindowTextW(control->window, work->scratch);
  }
  ShtClearButtonLabel(context);
  return 1;
}

LONG_PTR ShtInitTextPairButton(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  const auto* block = static_cast<const ControlTextPairBlock*>(ShtGetControlExtraBlock(control, kBlockTextPair));
  // A null control yields a null block, so the block test has to come before control->window is
  // read.
  if (work == nullptr || block == nullptr || control->window == nullptr) return 1;
  // "first second" within the scratch buffer: the second text fills what the first leaves.
  DWORD used = StoLoadResourceString(context, block->firstTextId, work->scratch, kScratchTextChars, FALSE);
  // There must be room for the space and a terminator. In a buffer of 10 with 8 used, 9 < 10
  // holds, the space goes to index 8 and 1 place remains for the second text; with 9 used the
  // second text is left out.
  if (used + 1 < kScratchTextChars) {
    work->scratch[used++] = u' ';
    StoLoadResourceString(context, block->secondTextId, work->scratch + used, kScratchTextChars - used, FALSE);
  }
  SetWindowTextW(control->window, work->scratch);
  return 1;
}

DWORD ShtOnButtonClicked(DriverContext* context, PageRecord* page, ControlRecord* control, WPARAM /*changeCode*/,
                        LPARAM /*data*/) {
  const DescriptionItemNode* node = control != nullptr ? ShtGetControlNode(context, control) : nullptr;
  // A button stores no value of its own. Its click only starts the follow-up for the control's
  // command, and a non-zero constraint result prevents that.
  if (node != nullptr && ShtCheckNodeConstraints(context, page, node) == 0)
    ShtRunChangeFollowUp(context, page, node, control->command);
  // The click counts as handled in every case, so ShtNotifyControlCommand posts a paint request to
  // the page even when the follow-up did not run.
  return 1;
}

DWORD ShtDrawButton(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM /*wParam*/,
                   LPARAM lParam) {
  if (control == nullptr || lParam == 0) return 0;
  // The meaning of lParam depends on the message, so it is cast only after the message is known.
  // The button asks for the size its client area already has.
  if (message == WM_MEASUREITEM) {
    if (control->window == nullptr) return 0;
    RECT client{};
    GetClientRect(control->window, &client);
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure->itemWidth = UINT(client.right - client.left);
    measure->itemHeight = UINT(client.bottom - client.top);
    return 1;
  }
  if (message == WM_DRAWITEM) return DrawItem(context, page, control, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  return 0;
}

LRESULT CALLBACK ShtButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a control record the message ends here and not even the default procedure sees it.
  // ShtInitControl therefore stores the record in the user data before it installs this procedure.
  if (GetWindowLongPtrW(window, GWLP_USERDATA) == 0) return 0;
  return ShtControlSubclassProc(window, message, wParam, lParam);
}

DWORD ShtApplyRepeatStep(DriverContext* context, PageRecord* page, ControlRecord* control) {
  const auto* block = static_cast<const ControlRepeatStepBlock*>(ShtGetControlExtraBlock(control, kBlockRepeatStep));
  if (block == nullptr || block->rows == nullptr) return 0;
  for (WORD i = 0; i < block->count; ++i) {
    const ControlRepeatStepRow& row = block->rows[i];
    auto* target = const_cast<ControlRecord*>(CfgFindControlById(context, page, row.controlId));
    // A row whose control is not found or has no setting is skipped, and the remaining rows are
    // still applied.
    if (target == nullptr || ShtGetControlSettingItem(context, target) == nullptr) continue;
    const DescriptionItemNode* node = ShtGetControlNode(context, target);
    if (node == nullptr) continue;
    const DescriptionItemNode n = MdlReadRecord<DescriptionItemNode>(node);
    // Only a numeric node with a value record has a range to step in. The type is in the low byte,
    // so the higher bits are masked off before the comparison.
    if ((n.type & 0xFF) != kMdlTypeNumeric || n.values == 0) continue;
    const auto range = MdlReadRecord<NumericValueRecord>(MdlAddress(n.values));
    // The sum is signed, so a negative step may pass below zero before the limits apply. With a
    // range of 1 to 100, 98 plus 5 gives 103 and is stored as 100, and 2 minus 5 gives -3 and is
    // stored as 1.
    LONG value = LONG(ShtGetControlSettingValue(context, target)) + row.step;
    value = std::min<LONG>(value, range.maximum);
    value = std::max<LONG>(value, range.minimum);
    ShtSetControlSettingValue(context, target, ULONG_PTR(value));
  }
  // The result is 1 once the block has rows to work with, even if every one of them was skipped.
  return 1;
}
