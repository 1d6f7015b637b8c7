// The tab control and the settings tree of the property pages.
#include "sheets/kinds_tab_tree.h"

#include <commctrl.h>

#include <cstdio>

#include "core/driver_context.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "store/display_texts.h"

namespace {

constexpr DWORD kTitleChars = 256;
constexpr DWORD kTreeTextChars = 512;

const ControlTabBlock* TabBlockOf(const ControlRecord* control) {
  const auto* block = static_cast<const ControlTabBlock*>(ShtGetControlExtraBlock(control, kBlockTabs));
  // A block without rows counts as no block, so callers may index the rows without a check of
  // their own.
  return block != nullptr && block->rows != nullptr ? block : nullptr;
}

// Appends an ANSI text to `out` (capacity `room`, `used` of it taken), always terminated; a text
// that does not fit is left out. The new length.
DWORD AppendAnsi(WCHAR* out, DWORD room, DWORD used, const char* text) {
  if (used >= room) return used;
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, out + used, int(room - used));
  // The count includes the terminator because the source length is given as -1: appending "abc"
  // after 2 characters converts 4 and gives a new length of 5.
  if (n > 0) return used + DWORD(n) - 1;
  // A conversion that runs out of room may leave some characters behind; ending the text at its
  // old length drops them.
  out[used] = 0;
  return used;
}

// The tree copies the text while inserting, so the caller can reuse one buffer for all items.
// TVI_LAST keeps the items in the order of the calls.
HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, WCHAR* text, DriverContext* context) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = text;
  insert.item.lParam = reinterpret_cast<LPARAM>(context);
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

}  // namespace

LONG_PTR ShtFillTabControl(DriverContext* context, PageRecord* page, ControlRecord* control) {
  const ControlTabBlock* block = TabBlockOf(control);
  if (block == nullptr || control->window == nullptr) return 0;
  // A refresh may initialise the control again: the tabs are laid anew, not added twice.
  SendMessageW(control->window, TCM_DELETEALLITEMS, 0, 0);
  for (WORD i = 0; i < block->count; ++i) {
    WCHAR title[kTitleChars];
    StoLoadResourceString(context, block->rows[i].titleId, title, kTitleChars, FALSE);
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = title;
    item.lParam = reinterpret_cast<LPARAM>(context);
    SendMessageW(control->window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  // Filling the control raises no TCN_SELCHANGE, so the first tab's controls have to be shown
  // directly.
  ShtShowTabPageControls(context, page, control, 0);
  return 1;
}

DWORD ShtShowTabPageControls(DriverContext* /*context*/, PageRecord* page, ControlRecord* control, DWORD row) {
  const ControlTabBlock* block = TabBlockOf(control);
  HWND pageWindow = page != nullptr ? reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]) : nullptr;
  if (block == nullptr || pageWindow == nullptr) return 0;
  auto showRow = [&](WORD r, int how) {
    const ControlTabRow& tab = block->rows[r];
    // A row without an id list is passed over, and so is an id that has no window on the page.
    for (WORD i = 0; tab.controlIds != nullptr && i < tab.count; ++i)
      if (HWND item = GetDlgItem(pageWindow, tab.controlIds[i])) ShowWindow(item, how);
  };
  // Hiding comes before showing so that a control listed in several rows ends up visible when the
  // chosen row has it.
  for (WORD r = 0; r < block->count; ++r)
    if (r != row) showRow(r, SW_HIDE);
  // A row past the end shows nothing, which leaves the controls of all tabs hidden, and the result
  // is still 1.
  if (row < block->count) showRow(WORD(row), SW_SHOW);
  return 1;
}

DWORD ShtOnTabNotify(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message, WPARAM /*wParam*/,
                    LPARAM lParam) {
  if (message != WM_NOTIFY || control == nullptr || control->window == nullptr || lParam == 0) return 0;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Every control of the page is offered the page's notifications: only this tab's change counts.
  if (header->code != TCN_SELCHANGE || header->hwndFrom != control->window) return 0;
  const LRESULT selected = SendMessageW(control->window, TCM_GETCURSEL, 0, 0);
  // The tab control answers -1 when no tab is selected; the page then stays as it is.
  if (selected >= 0) ShtShowTabPageControls(context, page, control, DWORD(selected));
  return 0;
}

LONG_PTR ShtFillSettingsTree(DriverContext* context, PageRecord* /*page*/, ControlRecord* control) {
  if (context == nullptr || context->pages == nullptr || control == nullptr || control->window == nullptr) return 0;
  HWND tree = control->window;
  // The old items go first, so filling the tree a second time does not double them.
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  WCHAR text[kTreeTextChars];
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    PageRecord& each = context->pages->rows[p];
    text[0] = 0;
    AppendAnsi(text, kTreeTextChars, 0, each.name != nullptr ? each.name : "");
    HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, text, context);
    for (WORD i = 0; i < each.controlCount; ++i) {
      const ControlRecord& child = each.controls[i];
      const NameEntry* name = CfgFindNameEntryByNumber(child.nameNumber);
      // A control whose number has no name entry still gets a child, so the children match the
      // page's controls one for one.
      if (name == nullptr || name->name == nullptr) {
        AppendAnsi(text, kTreeTextChars, 0, "none");
      } else {
        // A fixed text of ours, so the ordinary formatter may fill it.
        char value[24];
        // The setting is cut to a signed 32-bit number, which takes at most 12 characters with
        // sign and terminator, so the buffer cannot overflow.
        std::snprintf(value, sizeof value, "%ld", long(LONG(ShtGetControlSettingValue(context, &child))));
        DWORD used = AppendAnsi(text, kTreeTextChars, 0, name->name);
        // The colon is added only if a terminator still fits after it. For the name "Copies" and
        // the value 3, the colon goes to index 6, the terminator to 7, and the value is then
        // appended from 7 on. The colon is written as a wide character because the ANSI code page
        // may not contain it.
        if (used + 1 < kTreeTextChars) text[used++] = u'\uFF1A';  // full-width colon
        text[used] = 0;
        AppendAnsi(text, kTreeTextChars, used, value);
      }
      InsertTreeItem(tree, root, text, context);
    }
  }
  return 1;
}
