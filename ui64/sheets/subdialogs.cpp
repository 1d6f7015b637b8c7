// Sub-dialogs: modal dialogs, the edit-all and user sheets and the file dialogs opened from a page,
// each inside an undo bracket of the settings.
#include "sheets/subdialogs.h"

#include <prsht.h>

#include <cstring>

#include "base/message_boxes.h"
#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/interface_calls.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "printer/package_export.h"
#include "model/computed_items.h"
#include "printer/settings_files.h"
#include "sheets/control_access.h"
#include "sheets/dialog_services.h"
#include "sheets/file_dialog_hook.h"
#include "sheets/file_dialogs.h"
#include "sheets/page_proc.h"
#include "sheets/page_records.h"
#include "sheets/page_refresh.h"
#include "sheets/sheet_pages.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/settings_file.h"

namespace {

constexpr DWORD kFileDialogKinds = 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x8000;
constexpr DWORD kSheetKinds = 0xF0;
constexpr DWORD kKindSettingsSave = 0x2000;
constexpr WORD kPageStatus = 1020, kPageVersion = 1025;
constexpr DWORD kUserSheetCaption = 5001;
// The settings-file save of a file dialog failed; ours, with the status as its insert.
constexpr WORD kMsgSaveFailed = 65001;
constexpr DWORD kSaveLanguageSection = 0x10000;


void SendPageEvent(DriverContext* context, DWORD event, PageRecord* page, ULONG_PTR second = 0, ULONG_PTR third = 0) {
  ULONG_PTR args[3] = {reinterpret_cast<ULONG_PTR>(page), second, third};
  CfgSendModuleEvent(context, event, args);
}

// The settings package beside a save: made, filled and exported, or its folder removed again. It
// fails silently: the save itself decides the answer.
void SavePackage(DriverContext* context, const WCHAR* path) {
  auto* package = static_cast<WCHAR*>(CfgAllocZeroed(kFileDialogPathChars * sizeof(WCHAR)));
  if (package == nullptr) return;
  if (PrnMakePackagePath(path, package, context) == 0) {
    CfgFreeIfSet(package);
    return;
  }
  if (StoSaveSettingsFile(context->printer, package, kSaveLanguageSection, context) != 1 ||
      PrnExportSettingsPackage(path, package, context) == 0)
    PrnRemoveFileFolder(package, context);
  CfgFreeIfSet(package);
}

// A failed save names its status in a warning of ours: the status is no system error code.
void ReportSaveFailure(DriverContext* context) {
  BaseShowWarningWithNumber(context, GetActiveWindow(), kMsgSaveFailed, WORD(CfgGetLastLoadStatus(context)));
}

// What the file command of a chosen file does; the result of the whole opening.
INT_PTR ActOnFileCommand(DriverContext* context, PageRecord* page, const WCHAR* path, INT_PTR result) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  switch (BaseGetWorkArea(work)->fileDialog.command) {
    case 5001: {
      SavePackage(context, path);
      result = StoSaveSettingsFile(context->printer, path, 0, context);
      ShtClearSettingChangeMarks(context);
      if (result == 1) {
        PrnWriteSettingsTextFile(context->printer, path, 0, context);
        ShtClearSettingChangeMarks(context);
      } else if ((page->kindBits & kKindSettingsSave) != 0) {
        ReportSaveFailure(context);
      }
      break;
    }
    case 5002:
      StoLoadSettingsFile(context->printer, path, 0, context);
      ShtRefillStampCombo(context);
      ShtRefreshNupDuplexControls(context);
      ShtRefreshTrayControls(context);
      ShtRefreshPresetControls(context);
      ShtRefreshOutputTrayControls(context);
      ShtRefreshPaperSizeControls(context);
      break;
    case 5003:
      if (DeleteFileW(path)) PrnRemoveImportedPackage(path, context);
      break;
    default:
      break;
  }
  return result;
}

INT_PTR RunFileDialog(DriverContext* context, PageRecord* page, HWND owner) {
  auto* block = static_cast<FileDialogBlock*>(CfgAllocZeroed(sizeof(FileDialogBlock)));
  if (block == nullptr) return -1;
  ShtPrepareFileDialog(context, page, block, owner);
  BaseGetWorkArea(context)->fileDialog.command = 0;
  INT_PTR result = ShtRunFileDialog(context, page, block);
  if (result != 0) result = ActOnFileCommand(context, page, block->file, result);
  CfgFreeIfSet(block);
  return result;
}

// What a page of an inner sheet takes over from the page of the same id in the sheet that opened
// it: the page's run-time slots and its controls' windows, window procedures and shown state.
struct SavedControl {
  HWND window;
  void* previousProc;
  WORD state;
  DWORD runtimeFlags;
};
struct SavedPages {
  ULONG_PTR (*runtime)[4] = nullptr;  // per page of the context
  SavedControl* controls = nullptr;   // the controls of every page, page after page
};

bool SavePageWindows(const CountedTable<PageRecord>* pages, SavedPages* saved) {
  ULONG_PTR controlCount = 0;
  for (ULONG_PTR i = 0; i < pages->count; ++i) controlCount += pages->rows[i].controlCount;
  saved->runtime = static_cast<ULONG_PTR(*)[4]>(CfgAllocZeroed(pages->count * sizeof(ULONG_PTR[4]) + 1));
  saved->controls = static_cast<SavedControl*>(CfgAllocZeroed(controlCount * sizeof(SavedControl) + 1));
  if (saved->runtime == nullptr || saved->controls == nullptr) return false;
  SavedControl* next = saved->controls;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    const PageRecord& page = pages->rows[i];
    std::memcpy(saved->runtime[i], page.runtime, sizeof page.runtime);
    for (WORD c = 0; c < page.controlCount; ++c) {
      const ControlRecord& control = page.controls[c];
      *next++ = {control.window, control.previousProc, control.state, control.runtimeFlags};
    }
  }
  return true;
}

// Gives the records back to the windows of the outer sheet, whose pages outlive the inner one.
void RestorePageWindows(CountedTable<PageRecord>* pages, const SavedPages& saved) {
  const SavedControl* next = saved.controls;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    PageRecord& page = pages->rows[i];
    std::memcpy(page.runtime, saved.runtime[i], sizeof page.runtime);
    for (WORD c = 0; c < page.controlCount; ++c, ++next) {
      ControlRecord& control = page.controls[c];
      control.window = next->window;
      control.previousProc = next->previousProc;
      control.state = next->state;
      control.runtimeFlags = next->runtimeFlags;
    }
  }
}

void FreeSavedPages(SavedPages* saved) {
  CfgFreeIfSet(saved->runtime);
  CfgFreeIfSet(saved->controls);
}

INT_PTR RunSheet(DriverContext* context, DWORD kindMask, DWORD pageId, HWND owner, HMODULE library) {
  CountedTable<PageRecord>* pages = context->pages;
  if (pages == nullptr) return 0;
  // The pages of this sheet may be open in the sheet that opened it (the edit-all pages are pages
  // of the document sheet too): their records serve this sheet's windows while it runs and are
  // given back afterwards.
  SavedPages saved;
  if (!SavePageWindows(pages, &saved)) {
    FreeSavedPages(&saved);
    return 0;
  }
  // The sheet walks its page records by their dwSize, so they lie at that stride.
  constexpr size_t kStride = PROPSHEETPAGEW_V3_SIZE;
  auto* sheetPages = static_cast<BYTE*>(CfgAllocZeroed(pages->count * kStride + 1));
  if (sheetPages == nullptr) {
    FreeSavedPages(&saved);
    return 0;
  }
  UINT count = 0, start = 0;
  for (ULONG_PTR i = 0; i < pages->count; ++i) {
    PageRecord& page = pages->rows[i];
    if ((page.kindBits & kindMask) == 0) continue;
    // A model may take a page out of the user sheet through its element number.
    if ((page.kindBits & kSubDialogKindUserSheet) != 0 && page.nameNumber != 0 &&
        MdlIsSettingDisabledByRules(context, page.nameNumber))
      continue;
    page.runtime[kPageRuntimeWindow] = 0;
    for (WORD c = 0; c < page.controlCount; ++c) page.controls[c].window = nullptr;
    if (page.pageId == pageId) start = count;
    PROPSHEETPAGEW filled;
    ShtFillSheetPage(&filled, context, page.pageId);
    std::memcpy(sheetPages + kStride * count++, &filled, kStride);
  }
  PROPSHEETHEADERW header{};
  header.dwSize = PROPSHEETHEADERW_V2_SIZE;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP | (CfgIsVistaOrLater() ? PSH_NOCONTEXTHELP : 0);
  header.hwndParent = owner;
  header.hInstance = library;
  header.pszCaption = kindMask == kSubDialogKindUserSheet ? MAKEINTRESOURCEW(kUserSheetCaption)
                                                      : StoGetSettingsSectionCached(context);
  header.nPages = count;
  header.nStartPage = start;
  header.ppsp = reinterpret_cast<const PROPSHEETPAGEW*>(sheetPages);
  const INT_PTR result = PropertySheetW(&header);
  CfgFreeIfSet(sheetPages);
  RestorePageWindows(pages, saved);
  FreeSavedPages(&saved);
  return result;
}

INT_PTR RunModal(DriverContext* context, DWORD pageId, HWND owner, HMODULE library) {
  context->currentPage = pageId;
  PageRecord* page = CfgFindPageById(context, pageId);
  if (page == nullptr) return 0;
  page->runtime[kPageRuntimeModal] = 1;
  const INT_PTR result = DialogBoxParamW(library, MAKEINTRESOURCEW(pageId), owner, ShtPageDialogProc,
                                         reinterpret_cast<LPARAM>(context));
  page->runtime[kPageRuntimeModal] = 0;
  PageEngineState& engine = BaseGetWorkArea(context)->pageEngine;
  if (engine.firstPageId == pageId) engine.firstPageId = 0;
  return result;
}

}  // namespace

BOOL ShtDialogMarksSheetChanged(DWORD pageId) { return pageId != kPageStatus && pageId != kPageVersion; }

BOOL ShtIsFileDialogPage(const PageRecord* page) { return page != nullptr && (page->kindBits & kFileDialogKinds) != 0; }

BOOL ShtIsPlainDialogPage(const PageRecord* page) { return page != nullptr && (page->kindBits & kFileDialogKinds) == 0; }

INT_PTR ShtOpenSubDialog(DriverContext* context, DWORD kindMask, DWORD pageId, HWND owner) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr) return 0;
  HMODULE library = StoLoadResourceDll(context);
  if (library == nullptr) return -1;
  const ULONG_PTR savedPage = context->currentPage;
  context->currentPage = pageId;
  // Without its undo copy a cancel could not restore what the window changes: it does not open.
  if (CfgPushDevmodeUndo(context) == 0) {
    context->currentPage = savedPage;
    return 0;
  }
  PageRecord* page = CfgFindPageById(context, pageId);
  if (page == nullptr) {
    CfgPopDevmodeUndo(context, 1);
    context->currentPage = savedPage;
    return 0;
  }
  INT_PTR result = -1;
  if (ShtIsFileDialogPage(page)) {
    result = RunFileDialog(context, page, owner);
  } else if ((kindMask & kSheetKinds) != 0 || (page->kindBits & kSubDialogKindUserSheet) != 0) {
    if ((page->kindBits & kSubDialogKindUserSheet) != 0) kindMask = kSubDialogKindUserSheet;
    result = RunSheet(context, kindMask, pageId, owner, library);
  } else {
    result = RunModal(context, pageId, owner, library);
  }
  // The dialog's own page, or the sheet's last active one.
  PageRecord* shown = CfgFindPageById(context, DWORD(context->currentPage));
  context->currentPage = savedPage;
  if (work->dialogConfirmed != 0) {
    CfgPopDevmodeUndo(context, 0);
    SendPageEvent(context, kEventDialogConfirmed, shown);
    if (owner != nullptr) {
      PageRecord* caller = CfgFindPageById(context, DWORD(savedPage));
      HWND callerWindow = ShtPageWindow(caller);
      if (ShtDialogMarksSheetChanged(pageId) && callerWindow != nullptr)
        SendMessageW(GetParent(callerWindow), PSM_CHANGED, reinterpret_cast<WPARAM>(callerWindow), 0);
      if (caller != nullptr) ShtRefreshPage(context, caller, 1);
    }
  } else {
    CfgPopDevmodeUndo(context, 1);
    SendPageEvent(context, kEventDialogCancelled, shown);
  }
  return result;
}
