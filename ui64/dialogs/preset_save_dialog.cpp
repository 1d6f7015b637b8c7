/*
 * Handles the messages of the save-preset dialog that come without a control. On opening it
 * proposes a new name if the current one is already listed; on OK it has the name checked and
 * records the outcome in the selected-preset setting, or keeps the dialog open.
 */
#include "dialogs/preset_pages-private.h"

#include <string>

#include "base/message_boxes.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "lists/preset_files.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_records.h"
#include "store/display_texts.h"

namespace {

// The save dialog proposes this prefix in front of a name that is already listed.
constexpr WORD kStringSaveNamePrefix = 564;

}  // namespace

namespace preset_pages {

// --- The save-preset dialog 1032 ------------------------------------------------------------------

DWORD SaveDialogMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam) {
  if (control != nullptr) return 0;
  // A save as new starts with no preset selected.
  if ((CfgGetPendingRefresh(context) & kPendingSavingAsNew) != 0) {
    // Done before the selection is read below, so the name checks already see no preset selected;
    // clearing the bit makes this happen once per request.
    CfgSetOptionValue(context, kSetPresetNo, kPresetCodeNone);
    CfgClearPendingRefresh(context, kPendingSavingAsNew);
  }
  WCHAR name[kTextChars + 1] = {};
  if (ContextSettingItem* item = CfgFindSettingItem(context, kSetPresetName)) CfgGetSettingText(context, item, name, kTextChars);
  const ULONG_PTR current = CfgGetOptionValue(context, kSetPresetNo);
  if (message == WM_INITDIALOG) {
    if (LstFindPresetIndexByName(context, name, LONG(current) - LONG(kPresetCodeFirst)) < 0) return 0;
    WCHAR proposed[kTextChars + 1] = {};
    StoLoadResourceString(context, kStringSaveNamePrefix, proposed, kTextChars, FALSE);
    const size_t used = std::char_traits<char16_t>::length(proposed);
    // The count includes the terminator: after a prefix of 8 characters it is 1017, so at most
    // 1016 characters of the name follow and a longer name is cut.
    lstrcpynW(proposed + used, name, int(kTextChars - used));
    ShtSetControlSettingText(context, kEditSaveName, proposed);
    return 0;
  }
  if (message != WM_COMMAND || LOWORD(wParam) != IDOK) return 0;
  HWND window = ShtPageWindow(page);
  LONG target = -1;
  const WORD refusal = LstCheckPresetSave(context, name, current, &target);
  if (refusal == kMsgPresetOverwrite) {
    if (BaseShowWarningMessage(context, window, refusal, MB_YESNO) == IDYES) {
      SelectPreset(context, LstFindPresetIndexByName(context, name, -1));
      return 0;
    }
  } else if (refusal != 0) {
    BaseShowWarningMessage(context, window, refusal, MB_OK);
  } else {
    // A negative target is stored as the code for no selection, not as an offset from the first
    // preset.
    CfgSetOptionValue(context, kSetPresetNo, target < 0 ? kPresetCodeNone : kPresetCodeFirst + ULONG_PTR(target));
    return 0;
  }
  // Reached after a refusal or a declined overwrite, so the user can correct the name.
  Focus(page, kEditSaveName);
  return 1;
}

}  // namespace preset_pages
