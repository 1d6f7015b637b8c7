// First binding of the pages of a context.
#include "sheets/page_binding.h"

#include <iterator>

#include "base/ui_work_area.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "settings/module_chapters.h"
#include "core/module_undo.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "model/model_query.h"
#include "store/display_texts.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "store/user_sizes.h"
#include "sheets/behaviour_tables.h"
#include "sheets/page_records.h"

namespace {

constexpr WORD kKindSpinner = 23;
constexpr WORD kCursorHand = 8000, kCursorHandPressed = 8001;
constexpr DWORD kIniTextChars = 1025;

void ClearChangeMark(ContextSettingItem* item) {
  if (item != nullptr) item->stateBits &= ~kStateChangeMask;
}

void BindControls(DriverContext* context) {
  const bool withModel = context->model != nullptr;
  for (ULONG_PTR p = 0; p < context->pages->count; ++p) {
    PageRecord& page = context->pages->rows[p];
    for (WORD i = 0; i < page.controlCount; ++i) {
      ControlRecord& control = page.controls[i];
      // The record keeps the database row of the bound setting (its own rows stay as they are);
      // the context's item of that row is found by id when the value is needed.
      const ContextSettingItem* item =
          control.nameNumber != 0 ? CfgFindSettingItemByElement(context, control.nameNumber) : nullptr;
      control.setting = item != nullptr ? CfgFindDatabaseItem(DWORD(item->id)) : nullptr;
      control.modelNode = nullptr;
      if (withModel) {
        control.modelNode = MdlFindDescriptionItem(context, control.nameNumber);
        if (control.kind == kKindSpinner && control.partner != 0) {
          const ControlRecord* partner = CfgFindControlById(context, &page, DWORD(WORD(control.partner)));
          if (partner != nullptr)
            if (const void* node = MdlFindDescriptionItem(context, partner->nameNumber)) control.modelNode = node;
        }
      }
      if (control.aliasId == 0) control.aliasId = control.controlId;
    }
  }
}

void CreatePageResources(DriverContext* context, ContextWorkArea* work) {
  HMODULE library = StoLoadResourceDll(context);
  PageEngineState& engine = BaseGetWorkArea(work)->pageEngine;
  engine.handCursor = library != nullptr ? LoadCursorW(library, MAKEINTRESOURCEW(kCursorHand)) : nullptr;
  engine.pressedCursor = library != nullptr ? LoadCursorW(library, MAKEINTRESOURCEW(kCursorHandPressed)) : nullptr;
  engine.savedCursor = nullptr;
  engine.buttonFaceColor = GetSysColor(COLOR_BTNFACE);
  // A second binding of a context (after its controls were reset) must not leak the first brushes.
  for (HGDIOBJ& brush : work->uiBrushes)
    if (brush != nullptr) {
      DeleteObject(brush);
      brush = nullptr;
    }
  work->uiBrushes[kUiBrushButtonFace] = CreateSolidBrush(engine.buttonFaceColor);
  work->uiBrushes[kUiBrushWhite] = CreateSolidBrush(0xFFFFFF);
}

// The selected user preset's name and comment from the settings INI, converted into the settings'
// ANSI fields within their size (a double-byte character is never split).
void LoadPresetTexts(DriverContext* context) {
  const LONG index = LONG(CfgGetOptionValue(context, kSetPresetNo)) - 119;
  if (index < 0 || index >= 16) return;
  const WCHAR* ini = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  if (ini == nullptr || section == nullptr) return;
  struct Key {
    DWORD kind;  // of StoFormatPresetListKey
    DWORD settingId;
  } keys[] = {{1, kSetPresetName}, {2, kSetPresetComment}};
  for (const Key& key : keys) {
    WCHAR name[48] = {};
    StoFormatPresetListKey(name, DWORD(std::size(name)), DWORD(index), key.kind);
    WCHAR text[kIniTextChars] = {};
    GetPrivateProfileStringW(section, name, u"", text, kIniTextChars, ini);
    ContextSettingItem* item = CfgFindSettingItem(context, key.settingId);
    if (item != nullptr) CfgSetSettingText(context, item, text);
  }
}

void LoadStamp(DriverContext* context) {
  const ULONG_PTR id = CfgGetSettingValue(context, kSetWmID);
  if (CfgGetSettingValue(context, kSetFuncSelectWaterMark) != 0 && id < StoGetStampCount(context)) {
    const ULONG_PTR kind = CfgGetSettingValue(context, kSetWmKind);
    StoLoadStamp(context, DWORD(id));
    if (kind >= 1 && kind <= 3) CfgSetSettingValue(context, kSetWmID, id);
    return;
  }
  CfgSetSettingValue(context, kSetFuncSelectWaterMark, 0);
  CfgSetSettingValue(context, kSetWmID, 0);
}

}  // namespace

DWORD ShtBindPageControls(DriverContext* context, PageRecord* page) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  if (work == nullptr || context->pages == nullptr || context->items == nullptr) return 0;
  ContextSettingItem* uiStart = nullptr;
  if (CfgGetSettingValue(context, kSetUIStart, &uiStart) == 0 && uiStart != nullptr) {
    CfgWriteOptionValue(context, uiStart, 1);
    ClearChangeMark(uiStart);
  }
  if (work->chapterRecords == nullptr) {
    const LONG capacity = LONG(WORD(CfgGetSettingValue(context, kSetChapterMax))) + 1;
    work->chapterRecords = static_cast<ChapterRecord*>(CfgAllocZeroed(SIZE_T(capacity) * sizeof(ChapterRecord)));
    work->chapterCapacity = work->chapterRecords != nullptr ? capacity : 0;
    CfgAskChapterSettingsWanted(context);
  }
  if (page == nullptr) page = context->pages->count != 0 ? &context->pages->rows[0] : nullptr;
  if (page == nullptr) return 0;
  // Binding happens once per context. Bound model nodes cannot tell: without a model description
  // there are none, and binding again would reload the typed preset texts, drop the pending
  // refreshes and push another undo copy at every page start.
  if (BaseGetWorkArea(work)->pageEngine.bound != 0) return page->controlCount;
  for (WORD i = 0; i < page->controlCount; ++i)
    if (page->controls[i].modelNode != nullptr) return page->controlCount;
  BaseGetWorkArea(work)->pageEngine.bound = 1;

  ShtApplyBehaviourTables(context);
  BindControls(context);
  CfgClearPendingRefresh(context, 0xFFFFFFFF);
  StoReloadAllUserSizes(context);
  CreatePageResources(context, work);
  LoadPresetTexts(context);
  LoadStamp(context);
  if (CfgGetSettingValue(context, kSetUseUserMacro) == 1)
    StoLoadQualitySetByIndex(context, DWORD(CfgGetSettingValue(context, kSetUserPrintMacro)) - 32);
  work->settingsChanged = 0;
  for (ULONG_PTR i = 0; i < context->items->count; ++i) ClearChangeMark(&context->items->rows[i]);
  return CfgPushDevmodeUndo(context);
}
