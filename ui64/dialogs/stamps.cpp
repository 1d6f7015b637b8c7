// The stamp module: the stamp list of the edit page and its dialogs, the preview overlays, and the
// stamp-list operations of installation and upgrade.
#include "dialogs/stamps.h"

#include "base/dialog_controls.h"
#include "base/message_boxes.h"
#include "core/build_switches.h"
#include "core/context_services.h"
#include "core/derived_paper.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/languages.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "dialogs/fonts.h"
#include "lists/stamp_list.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/previews.h"
#include "sheets/refresh_lists.h"
#include "sheets/subdialogs.h"
#include "sheets/value_change.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "db/ini_keys.h"
#include "store/paths.h"
#include "store/section_swap.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kEditPage = 1003, kTextStampPage = 1022, kImageStampPage = 1023, kOverlayPage = 1037,
               kMarginPage = 1024, kCopyGuardPage = 4017;
constexpr WORD kStampCheck = 2088, kStampCombo = 2089, kEditButton = 2090, kNewTextButton = 2091,
               kNewImageButton = 2092, kPageDefaultButton = 2093, kDeleteButton = 2406, kNewOverlayButton = 2407;
constexpr WORD kTextName = 2310, kTextText = 2312, kTextFontCombo = 2314, kTextDefaultButton = 2330,
               kImageName = 2339, kImageFile = 2341, kOverlayName = 2584, kOverlayFile = 2586;

// The illustration painter's event for a composed preview.

constexpr WORD kMsgFixedStamp = 10041, kMsgConfirmDelete = 10029, kMsgConfirmDeleteOverlay = 10063;

// Pending-refresh bits that the stamp dialogs read when they open: reset to the dialog's defaults
// (the low word names its default button), or give the dialog the title string of the low word.
constexpr DWORD kStampDefaultsBit = 0x20000000, kStampTitleBit = 0x2000000;

// Characters of a stamp name in the combo (longer names are cut).
constexpr DWORD kStampNameChars = 64;
// The lock feature under which the default-stamp flag exists.

// One kind of stamp: its dialog, the control holding its name, and the pending-refresh bits of a
// new stamp and of an edit.
struct StampKind {
  DWORD kind;
  WORD button;  // the new-stamp button
  WORD dialog;
  WORD nameControl;
  DWORD newBits;
  DWORD editBits;
};
constexpr StampKind kStampKinds[] = {
    {1, kNewTextButton, kTextStampPage, kTextName, 0x2000091A, 0x0200138D},
    {2, kNewImageButton, kImageStampPage, kImageName, 0x2000092B, 0x0200138E},
    {3, kNewOverlayButton, kOverlayPage, kOverlayName, 0x20000A15, 0x0200138F},
};

const StampKind* KindByButton(WORD button) {
  for (const StampKind& k : kStampKinds)
    if (k.button == button) return &k;
  return nullptr;
}
const StampKind* KindByNumber(ULONG_PTR kind) {
  for (const StampKind& k : kStampKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

HWND ControlWindow(DriverContext* context, PageRecord* page, WORD id) {
  const ControlRecord* control = BaseFindControl(context, page, id);
  return control != nullptr ? control->window : nullptr;
}

void SetText(DriverContext* context, DWORD settingId, const WCHAR* text) {
  if (ContextSettingItem* item = CfgFindSettingItem(context, settingId)) CfgSetSettingText(context, item, text);
}

// The name of the stamp the settings hold, by its kind; "read error" for a kind of no dialog.
void CurrentStampName(DriverContext* context, WCHAR* buffer, DWORD capacity) {
  const StampKind* kind = KindByNumber(CfgGetOptionValue(context, kSetWmKind));
  buffer[0] = 0;
  if (kind == nullptr || !ShtGetControlSettingText(context, kind->nameControl, buffer, capacity))
    lstrcpynW(buffer, kind == nullptr ? u"read error" : u"", int(capacity));
}

void RenumberItemData(HWND combo) {
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) SendMessageW(combo, CB_SETITEMDATA, WPARAM(i), LPARAM(i));
}

void SelectStamp(DriverContext* context, ControlRecord* combo, LRESULT position) {
  StoLoadStamp(context, DWORD(position));
  ShtSetControlSettingValue(context, combo, ULONG_PTR(position));
}

// The fill of the stamp combo: every stamp's name, each loaded inside an undo bracket so that the
// job's own stamp settings come back afterwards.
DWORD FillStampCombo(DriverContext* context, ControlRecord* combo) {
  HWND window = combo->window;
  if (window == nullptr || SendMessageW(window, CB_GETCOUNT, 0, 0) > 0) return 1;
  const DWORD count = StoGetStampCount(context);
  const bool bracket = CfgPushDevmodeUndo(context) != 0;
  for (DWORD i = 0; i < count; ++i) {
    StoLoadStamp(context, i);
    ShtSetControlSettingValue(context, combo, i);
    WCHAR name[kStampNameChars];
    CurrentStampName(context, name, kStampNameChars);
    const LRESULT at = SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (at >= 0) SendMessageW(window, CB_SETITEMDATA, WPARAM(at), LPARAM(at));
  }
  if (bracket) CfgPopDevmodeUndo(context, 1);
  SendMessageW(window, CB_SETCURSEL, WPARAM(ShtGetControlSettingValue(context, combo)), 0);
  return 1;
}

DWORD OnDelete(DriverContext* context, PageRecord* page, ControlRecord* combo) {
  HWND window = combo->window;
  const LRESULT selected = SendMessageW(window, CB_GETCURSEL, 0, 0);
  HWND owner = ShtPageWindow(page);
  if (selected < LRESULT(kFixedStamps)) {
    BaseShowWarningOk(context, owner, kMsgFixedStamp);
    return 1;
  }
  const ControlRecord* overlay = BaseFindControl(context, page, kNewOverlayButton);
  const WORD question = overlay != nullptr && (overlay->state & 3) == 1 ? kMsgConfirmDeleteOverlay : kMsgConfirmDelete;
  if (BaseAskOkCancelWarning(context, owner, question) != IDOK) return 1;
  if (!LstDeleteStamp(context, DWORD(selected))) return 1;
  SendMessageW(window, CB_DELETESTRING, WPARAM(selected), 0);
  RenumberItemData(window);
  LRESULT next = LRESULT(ShtGetControlSettingValue(context, combo));
  if (next >= SendMessageW(window, CB_GETCOUNT, 0, 0)) next = 0;
  SelectStamp(context, combo, next);
  SendMessageW(window, CB_SETCURSEL, WPARAM(next), 0);
  InvalidateRect(window, nullptr, TRUE);
  if (ControlRecord* check = BaseFindControl(context, page, kStampCheck)) ShtSetControlSettingValue(context, check, 0);
  return 1;
}

// The new-stamp and edit buttons: the stamp's dialog, then the combo and the stored stamp.
DWORD OnStampButton(DriverContext* context, PageRecord* page, ControlRecord* button, ControlRecord* combo) {
  HWND window = combo->window;
  LRESULT selected = SendMessageW(window, CB_GETCURSEL, 0, 0);
  LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
  const bool lockFeature = CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) != 0;
  bool ok = false;
  if (const StampKind* kind = KindByButton(button->controlId)) {
    if (kind->kind == 1 && lockFeature) CfgSetSettingValue(context, kSetWorkFuncValidDefaultStamp, 0);
    CfgAddPendingRefresh(context, kind->newBits);
    ok = ShtOpenSubDialog(context, kSubDialogKindModal, kind->dialog, ShtPageWindow(page)) == IDOK;
    if (ok) {
      CfgSetOptionValue(context, kSetWmKind, kind->kind);
      WCHAR name[kStampNameChars] = {};
      ShtGetControlSettingText(context, kind->nameControl, name, kStampNameChars);
      const LRESULT at = SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      SendMessageW(window, CB_SETCURSEL, WPARAM(at), 0);
      selected = at;
      ++count;
    }
  } else if (count > 0) {
    if (lockFeature) CfgSetSettingValue(context, kSetWorkFuncValidDefaultStamp, 1);
    // The list loads its stamps inside an undo bracket, so settings that never loaded one (a
    // fresh sheet) hold no stamp kind: the stamp the list shows is loaded first, and its kind
    // picks the dialog.
    if (KindByNumber(CfgGetOptionValue(context, kSetWmKind)) == nullptr && selected >= 0 && selected < count)
      SelectStamp(context, combo, selected);
    if (const StampKind* kind = KindByNumber(CfgGetOptionValue(context, kSetWmKind))) {
      CfgAddPendingRefresh(context, kind->editBits);
      ok = ShtOpenSubDialog(context, kSubDialogKindModal, kind->dialog, ShtPageWindow(page)) == IDOK;
      if (ok && selected >= 0) {
        WCHAR name[kStampNameChars] = {};
        ShtGetControlSettingText(context, kind->nameControl, name, kStampNameChars);
        SendMessageW(window, CB_DELETESTRING, WPARAM(selected), 0);
        SendMessageW(window, CB_INSERTSTRING, WPARAM(selected), reinterpret_cast<LPARAM>(name));
      }
    }
  }
  if (count > 0 && ok && selected >= 0) {
    ShtSetControlSettingValue(context, combo, ULONG_PTR(selected));
    SendMessageW(window, CB_SETCURSEL, WPARAM(selected), 0);
    StoSaveStamp(context, DWORD(selected));
    RenumberItemData(window);
  }
  for (WORD id : {kEditButton, kNewTextButton, kNewImageButton, kNewOverlayButton})
    if (HWND w = ControlWindow(context, page, id)) InvalidateRect(w, nullptr, TRUE);
  return 1;
}

// The page-level set-up of the three stamp dialogs.
void InitStampDialog(DriverContext* context, PageRecord* page) {
  const DWORD pending = CfgGetPendingRefresh(context);
  HWND window = ShtPageWindow(page);
  if ((pending & kStampDefaultsBit) != 0) {
    CfgClearPendingRefresh(context, kStampDefaultsBit);
    if (ControlRecord* button = BaseFindControl(context, page, WORD(pending & 0xFFFF)))
      ShtRunChangeFollowUp(context, page, button->modelNode, button->command);
    for (WORD id : {kTextName, kImageName, kOverlayName, kTextText, kImageFile, kOverlayFile})
      ShtSetControlSettingText(context, id, u"");
    // A new stamp takes the face the dialog draws in: the face its font selects in a DC (the
    // name in the font may be one the machine does not have), else the name in the font.
    LOGFONTW font{};
    HFONT own = window != nullptr ? reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) : nullptr;
    if (own != nullptr && GetObjectW(own, sizeof font, &font) != 0) {
      font.lfFaceName[LF_FACESIZE - 1] = 0;
      WCHAR face[LF_FACESIZE] = {};
      if (HDC dc = GetDC(window)) {
        HGDIOBJ old = SelectObject(dc, own);
        if (GetTextFaceW(dc, LF_FACESIZE, face) <= 1) face[0] = 0;
        SelectObject(dc, old);
        ReleaseDC(window, dc);
      }
      SetText(context, kSetWmFontName, face[0] != 0 ? face : font.lfFaceName);
    }
  }
  if ((pending & kStampTitleBit) != 0) {
    CfgClearPendingRefresh(context, kStampTitleBit);
    WCHAR title[256] = {};
    StoLoadResourceString(context, pending & 0xFFFF, title, 256, FALSE);
    if (title[0] != 0 && window != nullptr) SetWindowTextW(window, title);
  }
  const DWORD kind = page->pageId == kTextStampPage ? 1 : page->pageId == kImageStampPage ? 2 : 3;
  CfgSetOptionValue(context, kSetWmKind, kind);
}

}  // namespace

DWORD DlgStampDialogHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                         WPARAM wParam, LPARAM lParam, void* /*privateBuffer*/) {
  if (context == nullptr || page == nullptr) return 0;
  switch (page->pageId) {
    case kEditPage:
    case kTextStampPage:
    case kImageStampPage:
    case kOverlayPage:
      return DlgStampHook(context, page, control, message, wParam, lParam);
    case kMarginPage:
      return DlgHeaderFooterFontHook(context, page, control, message, wParam, lParam);
    case kCopyGuardPage:
      return DlgCopyGuardFontHook(context, page, control, message, wParam, lParam);
    default:
      return 0;
  }
}

DWORD DlgStampHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM wParam,
                   LPARAM lParam) {
  if (context == nullptr || page == nullptr) return 0;
  if (control == nullptr) {
    if (message == WM_INITDIALOG && page->pageId != kEditPage) InitStampDialog(context, page);
    return 0;
  }
  // A page's command is offered to each of its controls in turn: only the control it names answers.
  if (message == WM_COMMAND && LOWORD(wParam) != control->controlId) return 0;
  const WORD notification = HIWORD(wParam);
  switch (control->controlId) {
    case kStampCombo:
      if (message == WM_INITDIALOG) return FillStampCombo(context, control);
      if (message == WM_COMMAND && notification == CBN_SELCHANGE && control->window != nullptr) {
        const LRESULT selected = SendMessageW(control->window, CB_GETCURSEL, 0, 0);
        if (selected < 0) return 1;
        SelectStamp(context, control, selected);
        ShtApplyControlChange(context, page, control, wParam, lParam);
        return 1;
      }
      return 0;
    case kStampCheck: {
      if (message != WM_COMMAND || notification != BN_CLICKED) return 0;
      // The click turns stamp printing on: the stamp chosen in the combo becomes the current one.
      if (CfgGetOptionValue(context, kSetFuncSelectWaterMark) == 0) {
        ControlRecord* combo = BaseFindControl(context, page, kStampCombo);
        const LRESULT selected =
            combo != nullptr && combo->window != nullptr ? SendMessageW(combo->window, CB_GETCURSEL, 0, 0) : -1;
        if (selected >= 0) SelectStamp(context, combo, selected);
      }
      ShtApplyControlChange(context, page, control, wParam, lParam);
      return 1;
    }
    case kPageDefaultButton:
      if (message != WM_COMMAND) return 0;
      ShtApplyControlChange(context, page, control, wParam, lParam);
      StoLoadStamp(context, DWORD(CfgGetOptionValue(context, kSetWmID)));
      return 1;
    case kDeleteButton:
    case kEditButton:
    case kNewTextButton:
    case kNewImageButton:
    case kNewOverlayButton: {
      if (message != WM_COMMAND) return 0;
      ControlRecord* combo = BaseFindControl(context, page, kStampCombo);
      if (combo == nullptr || combo->window == nullptr) return 0;
      return control->controlId == kDeleteButton ? OnDelete(context, page, combo)
                                                 : OnStampButton(context, page, control, combo);
    }
    case kTextFontCombo:
      return DlgRunFontComboMessage(context, page, control, message, kSetWmFontName);
    case kTextDefaultButton:
      if (message != WM_COMMAND) return 0;
      ShtApplyControlChange(context, page, control, wParam, lParam);
      DlgResetFontComboToDefault(context, page, control, kSetWmFontName, kTextFontCombo);
      return 1;
    default:
      return 0;
  }
}

DWORD DlgStampEvent(DriverContext* context, DWORD event, ULONG_PTR* args, void* /*privateBuffer*/) {
  if (args == nullptr) return 0;
  if (event == kEventPreviewOverlay) {
    auto* control = reinterpret_cast<ControlRecord*>(args[0]);
    const auto* paper = reinterpret_cast<const RECT*>(args[4]);
    ShtDrawStampPreview(context, control, LONG(args[1]), LONG(args[2]), paper);
    ShtDrawCopyGuardPreview(context, control, LONG(args[1]), LONG(args[2]), paper);
    return 1;
  }
  if (event != kEventControlState) return 0;
  auto* control = reinterpret_cast<ControlRecord*>(args[0]);
  const auto* pageId = reinterpret_cast<const WORD*>(args[1]);
  if (control == nullptr || pageId == nullptr) return 0;
  const WORD id = control->controlId;
  if (id != kDeleteButton && id != kNewTextButton && id != kNewImageButton && id != kNewOverlayButton) return 0;
  PageRecord* page = CfgFindPageById(context, *pageId);
  const ControlRecord* combo = page != nullptr ? BaseFindControl(context, page, kStampCombo) : nullptr;
  if (combo == nullptr || combo->window == nullptr) return 1;
  bool disabled;
  if (id == kDeleteButton) {
    disabled = SendMessageW(combo->window, CB_GETCURSEL, 0, 0) < LRESULT(kFixedStamps);
  } else {
    disabled = SendMessageW(combo->window, CB_GETCOUNT, 0, 0) >= LRESULT(kMaxStamps);
  }
  // The state is set both ways: a button greyed for one selection comes back for the next.
  control->state = WORD((control->state & ~0xCu) | (disabled ? 0x4u : 0u));
  return 1;
}

void DlgResetStampCombo(DriverContext* context) {
  if (CfgGetWatermarkId(context) == -1) return;
  PageRecord* page = nullptr;
  ControlRecord* control = nullptr;
  if (!ShtFindOpenControl(context, kEditPage, kStampCombo, &page, &control)) return;
  if (control->window != nullptr) SendMessageW(control->window, CB_RESETCONTENT, 0, 0);
  ShtInitControl(context, page, control);
}
