// The page dialog procedure, the sheet-page procedure and the layout pass.
#include "sheets/page_proc.h"

#include <prsht.h>

#include <cstring>

#include "base/accessors.h"
#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/build_switches.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/lock_bits.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "printer/printer_data.h"
#include "printer/work_paths.h"
#include "sheets/control_access.h"
#include "sheets/control_kinds.h"
#include "sheets/control_subclass.h"
#include "sheets/host_workaround.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_binding.h"
#include "sheets/page_commands.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "sheets/sheet_commit.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/user_lists.h"

namespace {

// Drives one property page or modal sub-dialog from creation to close. Its first message stores
// the context in the window, ties the page record to it and binds the controls, after which the
// page stays disabled until a posted layout message shrinks what does not fit and shows it. Later
// messages go first to the feature modules, then to the switch of the page procedure, and what the
// switch does not settle goes to the controls one by one. Applying commits the settings once per
// sheet, through its first page. The shared state is the page engine record in the work area.
constexpr DWORD kPageDocument = 0x1, kPageDevice = 0x2, kPagePresetUi = 0x10;
constexpr DWORD kFlagNoContextHelp = 0x20000000;
constexpr DWORD kModuleCommandApply = 326;
// Arrays owned by their own block.
constexpr DWORD kListSettings[] = {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont};

// The compiled-in small-paper tray list has no rows.
constexpr SmallPaperTrayRow kNoSmallPaperTrays[] = {{0, 0}};
// Replaced through ShtSetSmallPaperTrayList and read by DecideSmallPaperLock. It is never null,
// and the list it points to must end with a row whose trayValue is 0, because the reader has no
// other stop.
const SmallPaperTrayRow* g_smallPaperTrays = kNoSmallPaperTrays;


// The next sibling is looked up only after fn has returned, so fn may move, show or hide the child
// but must not destroy it or change its place in the Z order.
template <typename Fn>
void ForEachChild(HWND parent, Fn fn) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) fn(child);
}

// A fixed owner-drawn list asks for its item height while the dialog is being created, before
// WM_INITDIALOG hands the page its context, so the feature modules could not answer then. Once the
// controls are bound each such list is asked again through the modules, and a module's different
// height is set with LB_SETITEMHEIGHT; a list no module measures keeps the height it has.
void RemeasureOwnerDrawnLists(DriverContext* context, PageRecord* page) {
  constexpr LRESULT kMaxItemHeight = 255;  // the largest height a list item may have
  // Needs the control windows that InitPage has just stored; a control without a window in this
  // dialog is passed over.
  for (WORD i = 0; i < page->controlCount; ++i) {
    const ControlRecord* control = &page->controls[i];
    HWND list = control->window;
    if (list == nullptr) continue;
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    // Both style bits are tested so that a list of variable item height is left out. The bits have
    // this meaning only for list boxes, which is why the class name is checked next.
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != LBS_OWNERDRAWFIXED) continue;
    WCHAR type[16] = {};
    if (GetClassNameW(list, type, 16) == 0 || lstrcmpiW(type, u"ListBox") != 0) continue;
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    // Also drops LB_ERR, which is negative.
    if (height <= 0 || height > kMaxItemHeight) continue;
    // The current height is filled in beforehand, so a module that answers without changing it
    // leads to no LB_SETITEMHEIGHT below.
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, control->controlId, 0, 0, UINT(height), 0};
    if (ShtRunModuleUiHandlers(context, nullptr, nullptr, WM_MEASUREITEM, control->controlId,
                              reinterpret_cast<LPARAM>(&measure)) == 0)
      continue;
    const LRESULT wanted = LRESULT(measure.itemHeight);
    if (wanted > 0 && wanted <= kMaxItemHeight && wanted != height)
      SendMessageW(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(wanted), 0));
  }
}

// Prepares the page in an order that matters: settings and model nodes are bound first, then each
// record gets its window, and only then are the controls initialised and the lists measured. The
// page stays disabled, with layoutPending at 1, until ShtFitPageLayout reverses both.
BOOL InitPage(DriverContext* context, PageRecord* page, HWND window) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  BaseGetWorkArea(work)->pageEngine.layoutPending = 1;
  EnableWindow(window, FALSE);
  if (CfgIsVistaOrLater())
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_CONTEXTHELP));
  // Emptied first, so that a failed read looks like a missing title; only an untitled window
  // receives the settings section's name.
  work->scratch[0] = 0;
  GetWindowTextW(window, work->scratch, kScratchTextChars);
  if (work->scratch[0] == 0) {
    const WCHAR* name = StoGetSettingsSectionCached(context);
    if (name != nullptr) SetWindowTextW(window, name);
  }
  // The page procedure has already asked for this binding by the time it gets here; a repeated
  // call finds the pages bound and does not bind them again.
  ShtBindPageControls(context, nullptr);
  ShtRestoreChildClassProcs(work, window);
  for (WORD i = 0; i < page->controlCount; ++i) {
    ControlRecord* control = &page->controls[i];
    control->window = GetDlgItem(window, control->controlId);
    // The dialog window is new, so a procedure remembered from an earlier opening of the same page
    // must not be carried over to it.
    control->previousProc = nullptr;
    ShtInitControl(context, page, control);
  }
  RemeasureOwnerDrawnLists(context, page);
  // Posted rather than called, so the layout pass runs from the message loop once the dialog's
  // creation has finished.
  PostMessageW(window, kMsgLayoutPass, 0, 0);
  return TRUE;
}

// The page that refuses an apply need not be the visible one, so the sheet is asked which page is
// showing and that one is refreshed.
void RefreshCurrentPage(DriverContext* context, HWND window) {
  HWND current = reinterpret_cast<HWND>(SendMessageW(GetParent(window), PSM_GETCURRENTPAGEHWND, 0, 0));
  ShtRefreshPage(context, ShtFindPageByWindow(context, current), 1);
}

// Every event sent from here has the same three slots: page, control and a zero. Page and control
// may be null.
void SendEvent(DriverContext* context, DWORD event, PageRecord* page, ControlRecord* control = nullptr) {
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(page), reinterpret_cast<ULONG_PTR>(control), 0};
  CfgSendModuleEvent(context, event, args);
}

// With the tray locked and the printer's lock byte without bit 1, the small-paper list decides.
void DecideSmallPaperLock(DriverContext* context) {
  // Without a tray lock the small-paper lock is cleared outright. On the other early exits, and
  // when no row matches, the setting keeps the value it had.
  if (!CfgIsTrayLocked(context)) {
    CfgSetSettingValue(context, kSetLockInfoLockSmallPaperTray, 0);
    return;
  }
  BYTE bits = 0;
  if (!PrnReadLockInfoBits(context->printer, &bits, kSetLock000InfoBitDefault) || (bits & 2) != 0) return;
  ContextSettingItem* tray = CfgFindSettingItem(context, kSetDefaultSource);
  const ULONG_PTR locked = CfgGetSettingValue(context, kSetLock001Info);
  for (const SmallPaperTrayRow* row = g_smallPaperTrays; row->trayValue != 0; ++row) {
    // A row names its tray by option code while the lock setting holds the raw value, so the code
    // is mapped before the two are compared. A match counts only if the row also names a setting
    // whose value is not zero.
    if (CfgMapOptionToRawValue(context, tray, row->trayValue) != locked) continue;
    if (row->settingId == 0 || CfgGetSettingValue(context, row->settingId) == 0) continue;
    CfgSetSettingValue(context, kSetLockInfoLockSmallPaperTray, 1);
    return;
  }
}

// The administrator's locks after a device sheet's Apply: tell the modules and keep the defaults.
void CommitLocks(DriverContext* context) {
  // Runs after the sheet's settings were committed, so the block copied below already holds the
  // applied values. The modules hear about the locks first, then whether the defaults were saved
  // or kept.
  ContextWorkArea* work = CfgGetWorkArea(context);
  SendEvent(context, kEventLocksToQualitySets, nullptr);
  SendEvent(context, kEventLocksToPresets, nullptr);
  if (CfgIsDefaultLocked(context) && work->lockDefaults != nullptr && context->settingsBlock != nullptr) {
    // This is a flat copy that brings the list pointers along; they must be set to null before
    // anything uses or frees the copy, or two blocks would hold the same array.
    std::memcpy(work->lockDefaults, context->settingsBlock, CfgGetSettingsBlockSize());
    // List arrays belong to the block that allocated them: the copy never shares them.
    for (DWORD id : kListSettings)
      if (void** slot = CfgGetListSettingSlot(work->lockDefaults, id)) *slot = nullptr;
    StoSaveLockDefaultData(context->printer, context);
    CfgSaveDefaultSection(context);
    SendEvent(context, kEventLockDefaultsSaved, nullptr);
  } else {
    SendEvent(context, kEventLockDefaultsKept, nullptr);
  }
  if (!CfgIsServerPrinter(context)) PrnWriteLockedValues(context->printer, context);
}

// PSN_APPLY. TRUE when the notification is answered here (a refused apply); FALSE when it goes on
// to the control loop.
BOOL Apply(DriverContext* context, PageRecord* page, HWND window) {
  // The applying flag is 1 for the length of this call. Each way out has to put it back to 0; on
  // the first return ShtRedirectApplyToSave has already done so.
  ContextWorkArea* work = CfgGetWorkArea(context);
  PageEngineState& engine = BaseGetWorkArea(work)->pageEngine;
  engine.applying = 1;
  if (ShtRedirectApplyToSave(context, window)) return TRUE;
  if (ShtCheckPageLevel(context, page) != 0) {
    RefreshCurrentPage(context, window);
    // The sheet reads the refusal from DWLP_MSGRESULT, and only if the dialog procedure returns
    // TRUE, so both are needed to keep the sheet open.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
    engine.applying = 0;
    return TRUE;
  }
  SetWindowLongPtrW(window, DWLP_MSGRESULT, PSNRET_NOERROR);
  work->dialogConfirmed = 1;
  const bool document = (page->kindBits & kPageDocument) != 0, device = (page->kindBits & kPageDevice) != 0;
  const bool commits = document || device || ((page->kindBits & kPagePresetUi) != 0 && BaseGetPresentUiModeFlag(context) != 1);
  // A property sheet sends PSN_APPLY to its pages in turn. Only the page that was initialised
  // first, and only one of a kind that commits, does the work; the others merely accept, so the
  // settings are not committed once per page.
  if (page->pageId != engine.firstPageId || !commits) {
    engine.applying = 0;
    return FALSE;
  }
  const bool locks = CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) != FALSE;
  if (document && locks) CfgSendModuleCommand(context, kModuleCommandApply);
  // Worked out before the commit because DecideSmallPaperLock changes a setting that the commit
  // should include. CommitLocks has to wait until after it, and its condition is tested afresh
  // there.
  const bool lockWork = device && locks && ShtGetLockInfo(context) == 0 && engine.lockChanged != 0;
  if (lockWork) DecideSmallPaperLock(context);
  if (CfgIsWindows2000OrLater()) {
    // Tells the sheet that this page holds no unapplied changes, which greys the Apply button once
    // no other page has any.
    SendMessageW(GetParent(window), PSM_UNCHANGED, reinterpret_cast<WPARAM>(window), 0);
    // The setting is 0 only while the commit runs and goes back to 1 afterwards. On older systems
    // it stays 0 and no commit is made here.
    CfgSetSettingValue(context, kSetUIStart, 0);
    ShtCommitSheetSettings(context);
    CfgSetSettingValue(context, kSetUIStart, 1);
  } else {
    CfgSetSettingValue(context, kSetUIStart, 0);
  }
  ShtClearSettingChangeMarks(context);
  ShtRefreshPage(context, page, 1);
  if (document) SendEvent(context, kEventDocumentApplied, page);
  if (device && locks) {
    if (ShtGetLockInfo(context) == 0 && engine.lockChanged != 0) CommitLocks(context);
    engine.lockChanged = 0;
  }
  engine.applying = 0;
  return FALSE;
}

// The control under a mouse message's point (client coordinates of the page in lParam), or the
// control that holds the capture.
ControlRecord* MouseControl(DriverContext* context, PageRecord* page, HWND window, LPARAM lParam, bool captureFirst) {
  // During a drag the pointer may have left the control, so the capture holder is tried first. If
  // the capture belongs to a window that is not one of the page's controls, the point decides.
  if (captureFirst)
    if (HWND capture = GetCapture())
      if (ControlRecord* control = ShtFindControlByWindow(context, page, capture)) return control;
  // The halves are signed: left of the client area the low word can be 0xFFF6, which must become
  // -10 and not 65526. The lookup takes screen coordinates, hence the conversion.
  POINT point{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  ClientToScreen(window, &point);
  return ShtFindControlAtPoint(context, page, point);
}

INT_PTR ControlLoop(DriverContext* context, PageRecord* page, HWND window, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  // Offers the message to the controls in record order and stops at the first that answers with
  // something other than 0. Later controls then do not see it.
  for (WORD i = 0; i < page->controlCount; ++i) {
    ControlRecord* control = &page->controls[i];
    // Item measuring can be asked for before the control's window has been stored, so for that
    // message a missing window does not rule the control out.
    if (control->window == nullptr && message != WM_MEASUREITEM) continue;
    // Both messages carry the control id in wParam, so they go to their own control alone.
    if ((message == WM_MEASUREITEM || message == WM_DRAWITEM) && LOWORD(wParam) != control->controlId) continue;
    if (ShtRouteControlMessage(context, page, control, message, wParam, lParam) == 0) continue;
    // A dialog procedure hands the brush for these messages back as its return value, so it is
    // fetched from the message result instead of answering TRUE.
    if (message == WM_CTLCOLORSCROLLBAR || message == WM_CTLCOLORLISTBOX) return GetWindowLongPtrW(window, DWLP_MSGRESULT);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

// The rows are not copied, so they must outlive their use here and end with a zero trayValue. Null
// brings back the list without rows.
void ShtSetSmallPaperTrayList(const SmallPaperTrayRow* rows) {
  g_smallPaperTrays = rows != nullptr ? rows : kNoSmallPaperTrays;
}

// Finds the context and page for the window, then passes the message through the item-size table,
// the feature modules and the switch, in that order. FALSE leaves the message to the dialog
// manager's default handling.
INT_PTR CALLBACK ShtPageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DriverContext* context = nullptr;
  PageRecord* page = nullptr;
  // Done at both ends of the window's life, since Windows may give a later window the same handle
  // value.
  if (message == WM_INITDIALOG || message == WM_DESTROY) ShtForgetPageLayout(window);
  if (message == WM_INITDIALOG) {
    context = reinterpret_cast<DriverContext*>(lParam);
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    if (CfgGetWorkArea(context) != nullptr) {
      // The creator must have put the page's id into currentPage before the dialog is created;
      // ShtSheetPageDialogProc does this for sheet pages.
      page = CfgFindPageById(context, DWORD(context->currentPage));
      if (page != nullptr) {
        // Ties the record to its window until ShtCloseSubDialog sets it back to 0.
        page->runtime[kPageRuntimeWindow] = reinterpret_cast<ULONG_PTR>(window);
        PageEngineState& engine = BaseGetWorkArea(context)->pageEngine;
        // The first page initialised keeps this role, and Apply commits only through it.
        if (engine.firstPageId == 0) engine.firstPageId = page->pageId;
        ShtBindPageControls(context, nullptr);
      }
    }
  } else {
    context = reinterpret_cast<DriverContext*>(GetWindowLongPtrW(window, DWLP_USER));
    page = ShtFindPageByWindow(context, window);
  }
  // Item sizes are asked while the dialog is created, before the context is known.
  if (message == WM_MEASUREITEM && lParam != 0) {
    if (const ControlSizeRow* row = ShtFindControlItemSize(LOWORD(wParam))) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // A zero in the table leaves the size that Windows proposed.
      if (row->width > 0) measure->itemWidth = UINT(row->width);
      if (row->height > 0) measure->itemHeight = UINT(row->height);
      return TRUE;
    }
  }
  ContextWorkArea* work = CfgGetWorkArea(context);
  // Messages that arrive before WM_INITDIALOG end here, because the window does not carry a
  // context yet.
  if (work == nullptr || page == nullptr) return FALSE;
  if (message == WM_COMMAND) BaseGetWorkArea(work)->pageEngine.lastCommandId = LOWORD(wParam);
  ShtResetFollowUpGuard(context, message, wParam, lParam, 0);
  if (ShtRunModuleUiHandlers(context, page, nullptr, message, wParam, lParam) == 1) {
    ShtRefreshPage(context, page, 0);
    // WM_PAINT is passed on even when a module handled it: the default handling validates the
    // update region, and without that Windows would keep sending the message.
    return message == WM_PAINT ? FALSE : TRUE;
  }
  switch (message) {
    case WM_TIMER:
      ShtShowPendingHoverTip(context, page, wParam);
      return FALSE;
    case WM_NCPAINT:
    case WM_LBUTTONDBLCLK:
      return FALSE;
    case WM_INITDIALOG:
      return InitPage(context, page, window);
    case WM_PAINT:
      if (ShtPageWindow(page) != nullptr) {
        // With changed settings the page is refreshed without BeginPaint, and returning FALSE
        // leaves validation to the default handling. Otherwise BeginPaint supplies the dirty
        // rectangle, and an empty one needs no refresh.
        if (ShtAnySettingChanged(context)) {
          ShtRefreshPage(context, page, 0);
        } else {
          PAINTSTRUCT paint{};
          BeginPaint(window, &paint);
          if (!IsRectEmpty(&paint.rcPaint)) ShtRefreshPage(context, page, 0);
          EndPaint(window, &paint);
        }
      }
      return FALSE;
    case WM_ERASEBKGND:
      ShtRemoveHoverTip(context, page);
      if (ShtPageWindow(page) != nullptr) ShtRefreshPage(context, page, 0);
      return FALSE;
    case WM_COMMAND:
      return ShtRunPageCommand(context, page, window, wParam, lParam);
    case WM_CONTEXTMENU: {
      ShtRemoveHoverTip(context, page);
      HWND target = reinterpret_cast<HWND>(wParam);
      // A right click on a disabled control reaches the page instead of the control, so the
      // control is then searched for by position. The point is already in screen coordinates here,
      // unlike in the mouse messages.
      if (target != window) {
        ShtShowControlHelp(window, target, message);
      } else {
        POINT point{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
        const ControlRecord* control = ShtFindControlAtPoint(context, page, point);
        if (control != nullptr && (control->behaviourFlags & kFlagNoContextHelp) == 0)
          ShtShowControlHelp(window, control->window, message);
      }
      return TRUE;
    }
    case WM_HELP: {
      ShtRemoveHoverTip(context, page);
      const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
      if (info != nullptr) ShtShowControlHelp(window, reinterpret_cast<HWND>(info->hItemHandle), message);
      return TRUE;
    }
    case WM_NOTIFY: {
      ShtRemoveHoverTip(context, page);
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      const UINT code = header != nullptr ? header->code : 0;
      // The PSN codes are negative numbers while the header's code is unsigned, so they are cast
      // to compare equal.
      if (code == UINT(PSN_HELP)) {
        const WCHAR* file = PrnGetHelpFilePath(context);
        if (file != nullptr) WinHelpW(window, file, HELP_CONTEXT, page->helpId);
      } else if (code == UINT(PSN_RESET)) {
        work->dialogConfirmed = 0;
      } else if (code == UINT(PSN_APPLY)) {
        // Only a refused apply ends here. An accepted one, like the other notifications, still
        // goes to the controls.
        if (Apply(context, page, window)) return TRUE;
      } else if (code == UINT(PSN_SETACTIVE)) {
        // Keeps currentPage in step with the visible page, which is then fully refreshed because
        // settings may have changed on another page.
        context->currentPage = page->pageId;
        ShtRefreshPage(context, page, 1);
      }
      return ControlLoop(context, page, window, message, wParam, lParam);
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      ControlRecord* control = MouseControl(context, page, window, lParam, true);
      if (control != nullptr && ShtRouteControlMessage(context, page, control, message, wParam, lParam) == 1) return FALSE;
      // The tip stays while the pointer is over the control it belongs to. Moving anywhere else
      // removes it, whereas releasing a button does not.
      if (control != nullptr && control == ShtGetHoverTipControl(context)) return FALSE;
      if (message == WM_MOUSEMOVE) ShtRemoveHoverTip(context, page);
      return FALSE;
    }
    case WM_RBUTTONDBLCLK:
      // Both keys must be held, and only controls marked as having no context help react; their
      // double click is passed to the modules as an event.
      if ((wParam & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT)) {
        ControlRecord* control = MouseControl(context, page, window, lParam, false);
        if (control != nullptr && (control->behaviourFlags & kFlagNoContextHelp) != 0)
          SendEvent(context, kEventHotSpotDoubleClick, page, control);
      }
      return FALSE;
    case kMsgDeferredAlert:
      ShtShowDeferredAlert(context, page, LOWORD(wParam), lParam);
      return FALSE;
    case kMsgLayoutPass:
      ShtFitPageLayout(context, window);
      return FALSE;
    default:
      return ControlLoop(context, page, window, message, wParam, lParam);
  }
}

// For a sheet page the creation parameter is the PROPSHEETPAGE, whose own lParam holds the
// context. It is unwrapped here so that the common procedure receives the context directly, as it
// does for a sub-dialog.
INT_PTR CALLBACK ShtSheetPageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return ShtPageDialogProc(window, message, wParam, lParam);
  const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
  auto* context = sheetPage != nullptr ? reinterpret_cast<DriverContext*>(sheetPage->lParam) : nullptr;
  // The page must be given by a numeric template id, not a name, because that id doubles as the
  // page id searched for during initialisation.
  if (context != nullptr) context->currentPage = reinterpret_cast<ULONG_PTR>(sheetPage->pszTemplate);
  ShtPrepareSavePresetButtons(context, window);
  // The children stay hidden until the layout pass, so the user does not see them at positions
  // that may still change.
  ForEachChild(window, [](HWND child) { ShowWindow(child, SW_HIDE); });
  return ShtPageDialogProc(window, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(context));
}

// Shrinks the page's children to fit and then opens the page for use. The needed size starts at
// the available one, so nothing is ever enlarged, and a second pass over a fitted page moves
// nothing.
void ShtFitPageLayout(DriverContext* context, HWND window) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || window == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  const LONG availableWidth = client.right - 3, availableHeight = client.bottom - 3;
  LONG neededWidth = availableWidth, neededHeight = availableHeight;
  auto childRect = [window](HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Passing exactly two points makes Windows treat them as one rectangle, which keeps left and
    // right in order in a mirrored window.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  ForEachChild(window, [&](HWND child) {
    const RECT rect = childRect(child);
    if (rect.right > neededWidth) neededWidth = rect.right;
    if (rect.bottom > neededHeight) neededHeight = rect.bottom;
  });
  if (neededWidth > availableWidth || neededHeight > availableHeight) {
    ForEachChild(window, [&](HWND child) {
      const RECT rect = childRect(child);
      // Edges are scaled instead of widths, so controls that touch still touch afterwards. With a
      // client width of 403 and a rightmost edge at 500, 400 is available: a control from 250 to
      // 500 ends up from 200 to 400. Height has its own ratio, and an axis that already fits is
      // multiplied by 1.
      const int left = MulDiv(rect.left, availableWidth, neededWidth);
      const int right = MulDiv(rect.right, availableWidth, neededWidth);
      const int top = MulDiv(rect.top, availableHeight, neededHeight);
      const int bottom = MulDiv(rect.bottom, availableHeight, neededHeight);
      MoveWindow(child, left, top, right - left, bottom - top, TRUE);
    });
  }
  PageRecord* page = ShtFindPageByWindow(context, window);
  ForEachChild(window, [&](HWND child) {
    // Only children without a control record are shown here. Those with one may be hidden by their
    // state, so they are left to the refresh at the end.
    if (page == nullptr || ShtFindControlByWindow(context, page, child) == nullptr) ShowWindow(child, SW_SHOW);
  });
  EnableWindow(window, TRUE);
  BaseGetWorkArea(work)->pageEngine.layoutPending = 0;
  ShtClearSettingChangeMarks(context);
  ShtRefreshPage(context, page, 1);
}

namespace {

// Bits 0-1 of a control's state word: its hidden state.
constexpr WORD kControlHiddenMask = 0x3;
// The control kind of a static value text.
constexpr WORD kControlKindStaticText = 4;

}  // namespace

// Serves both the help key and the right click. It does nothing for a window that is not one of
// the page's controls or for a control whose state marks it hidden.
void ShtShowControlHelp(HWND page, HWND control, UINT message) {
  if (page == nullptr || control == nullptr) return;
  auto* context = reinterpret_cast<DriverContext*>(GetWindowLongPtrW(page, DWLP_USER));
  if (context == nullptr) return;
  PageRecord* record = ShtFindPageByWindow(context, page);
  const ControlRecord* c = record != nullptr ? ShtFindControlByWindow(context, record, control) : nullptr;
  if (c == nullptr || (c->state & kControlHiddenMask) != 0) return;
  // WinHelp expects pairs of control id and help id, closed by a pair of zeros.
  DWORD ids[4] = {c->controlId, c->helpId, 0, 0};
  const WCHAR* helpFile = PrnGetHelpFilePath(context);
  const ULONG_PTR data = reinterpret_cast<ULONG_PTR>(ids);
  if (message == WM_HELP) {
    WinHelpW(control, helpFile, HELP_WM_HELP, data);
    return;
  }
  // A static value text has no help menu of its own: the page shows it.
  WinHelpW(c->kind == kControlKindStaticText ? page : control, helpFile, HELP_CONTEXTMENU, data);
}
