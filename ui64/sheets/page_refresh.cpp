// The page refresh and the lock badges of the property pages.
#include "sheets/page_refresh.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "base/ui_work_area.h"
#include "core/build_switches.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "lists/preset_files.h"
#include "model/model_services.h"
#include "sheets/control_access.h"
#include "sheets/control_subclass.h"
#include "sheets/dialog_services.h"
#include "sheets/kind_dispatch.h"
#include "sheets/page_records.h"
#include "sheets/subdialogs.h"
#include "sheets/ui_rules.h"
#include "store/display_texts.h"

namespace {

constexpr WORD kUserPresets = 16;
constexpr WORD kPageMaintenance = 1007, kPageOptions = 1011, kPageSavePreset = 1032, kPageFreeSize = 1017,
               kPageFreeSizeInput = 1041, kPageDensity = 4024, kPageLimitation = 4031;
constexpr WORD kPresetNameControl = 2146, kNeverDisabledControl = 2164, kAlwaysRepaintedControl = 2406;
constexpr WORD kKindClosingButton = 1, kKindSpinner = 23, kKindFirstList = 42, kKindOwnerDrawnList = 47, kKindLastList = 49,
               kKindIconList = 50, kKindTabControl = 104;
constexpr DWORD kRefreshGroups = 0x11F0000, kFlagKeepList = 0x4000000, kFlagShowWhenHidden = 0x80000000;
constexpr int kBadgeSize = 20;

constexpr WORD kCustomSizeDependencies[] = {
    kSetFreeSizeTray, kSetFreeSizeOrient, kSetPaperFreeSizeTray, kSetPaperFreeSizeOrient, kSetPrintFreeSizeTray,
    kSetPrintFreeSizeOrient, kSetFreeSizeOrient2, kSetFreeSizeOrient3, kSetPaperFreeSizeOrient2,
    kSetPaperFreeSizeOrient3, kSetPrintFreeSizeOrient2, kSetPrintFreeSizeOrient3};
constexpr WORD kDensityDependencies[] = {kSetTonerSaveDensityText, kSetTonerSaveDensityLine, kSetTonerSaveDensityImage};
constexpr WORD kLimitationDependencies[] = {kSetLock000InfoBitNupKindAll};


bool Marked(const ContextSettingItem* item) { return item != nullptr && (item->stateBits & kStateChangeMask) != 0; }
bool Marked(DriverContext* context, DWORD settingId) { return Marked(CfgFindSettingItem(context, settingId)); }
bool AnyMarked(DriverContext* context, std::span<const WORD> ids) {
  for (WORD id : ids)
    if (Marked(context, id)) return true;
  return false;
}
bool AnyMarkedInRange(DriverContext* context, WORD first, WORD last) {
  for (WORD id = first; id <= last; ++id)
    if (Marked(context, id)) return true;
  return false;
}

// The setting of control 2146 on any page of the context, or 0.
DWORD PresetNameControlSetting(DriverContext* context) {
  for (DWORD p = 0; context->pages != nullptr && p < context->pages->count; ++p) {
    PageRecord* page = &context->pages->rows[p];
    if (const ControlRecord* control = CfgFindControlById(context, page, kPresetNameControl))
      if (const ContextSettingItem* item = ShtGetControlSettingItem(context, control)) return item->id;
  }
  return 0;
}

// A user preset fixes the settings it carries: once the user changes one of them, the selection
// falls back to "no preset" so that the name never claims settings it no longer holds.
void DropModifiedPreset(DriverContext* context, PageRecord* page) {
  if (page->pageId == kPageMaintenance) return;
  ContextSettingItem* presetItem = nullptr;
  const WORD preset = WORD(CfgGetOptionValue(context, kSetPresetNo, &presetItem));
  if (WORD(preset - kPresetCodeFirst) >= kUserPresets) return;
  if (CfgGetSettingValue(context, kSetPresentUiMode) != 0 || Marked(presetItem)) return;
  if (page->pageId == kPageOptions && ShtFindPageByWindow(context, GetParent(ShtPageWindow(page))) == nullptr) return;
  if (page->pageId == kPageSavePreset) return;
  const DWORD skipped = PresetNameControlSetting(context);
  for (ULONG_PTR i = 0; i < context->items->count; ++i) {
    const ContextSettingItem& item = context->items->rows[i];
    if (item.id == skipped || item.id == kSetPresetName || !Marked(&item)) continue;
    // Settings that change without the user choosing a value never drop the preset.
    if (item.id == kSetUIModeChange || item.id == kSetLogCode || item.id == kSetChapterNum) continue;
    CfgSetOptionValue(context, kSetPresetNo, kPresetCodeNone);
    ShtRefreshPresetControls(context);
    ShtApplyPresetByIndex(context, -1);
    return;
  }
}

// Settings stored through the orientation's half of their value map (the N-up order, the binding).
// The halves need not hold the same values: two portrait pages to a side are stored apart from two
// landscape ones. A turn of the sheet would leave a value the new half lacks, which no entry of the
// list stands for and which the job refuses; it becomes the first value the new orientation offers.
constexpr DWORD kOrientedSettings[] = {kSetNUPType, kSetDuplexType};

void KeepOrientedValuesListed(DriverContext* context) {
  for (DWORD id : kOrientedSettings) {
    ContextSettingItem* item = CfgFindSettingItem(context, id);
    if (item == nullptr || item->links == nullptr || item->links->valueMap == nullptr) continue;
    if (CfgIsRawValueListed(context, item, CfgReadSettingValue(context, item))) continue;
    bool done = false;
    // The new orientation's own half first: a value both halves hold (the second two-page order)
    // must not win over the first one the orientation offers.
    const BOOL landscape = CfgGetSettingValue(context, kSetOrientation) == DMORIENT_LANDSCAPE ? TRUE : FALSE;
    for (const BOOL second : {landscape, landscape ? FALSE : TRUE}) {
      for (const SettingValuePair* pair = CfgGetValueMapHalf(item->links->valueMap, second);
           !done && pair != nullptr && pair->optionCode != 0; ++pair) {
        const DWORD code = pair->optionCode;
        const ULONG_PTR raw = CfgMapOptionToRawValue(context, item, code);
        if (!CfgIsRawValueListed(context, item, raw) || CfgMapRawToOptionValue(context, item, raw) != code) continue;
        if (!kDescriptionQuery.isInValueList(context, id, code) || kDescriptionQuery.isValueDisabled(context, id, code))
          continue;
        CfgWriteSettingValue(context, item, raw);
        done = true;
      }
    }
  }
}

// Whether one of the settings the control shows beside its own changed.
bool DependencyChanged(DriverContext* context, const PageRecord* page, const ControlRecord* control) {
  if (const auto* sample = static_cast<const WORD*>(ShtGetControlExtraBlock(control, kBlockSample)))
    if (AnyMarked(context, std::span<const WORD>(sample + 3, 6))) return true;
  if (const auto* stamp = static_cast<const WORD*>(ShtGetControlExtraBlock(control, kBlockStampPreview))) {
    if (Marked(context, kSetFuncSelectWaterMark)) return true;
    if (CfgGetOptionValue(context, kSetFuncSelectWaterMark) != 0 && AnyMarked(context, std::span<const WORD>(stamp + 1, 14)))
      return true;
  }
  if (CfgGetOptionValue(context, kSetFuncSelectCopyProtect) != 0 &&
      (AnyMarkedInRange(context, 512, 520) || AnyMarkedInRange(context, 522, 529)))
    return true;
  if ((page->pageId == kPageFreeSize || page->pageId == kPageFreeSizeInput) && AnyMarked(context, kCustomSizeDependencies))
    return true;
  if (page->pageId == kPageDensity && AnyMarked(context, kDensityDependencies)) return true;
  if (page->pageId == kPageLimitation && CfgIsFeatureKindAvailable(context, kFeatureLocks, 0) &&
      AnyMarked(context, kLimitationDependencies))
    return true;
  return false;
}

// Whether the control must be looked at again in this refresh; re-initialises the controls whose
// contents depend on what changed.
bool NeedsUpdate(DriverContext* context, PageRecord* page, ControlRecord* control, DWORD force) {
  ContextWorkArea* work = context->workArea;
  const DWORD groups = control->behaviourFlags & kRefreshGroups;
  if ((work->pendingRefresh[3] & groups) != 0) {
    ShtInitControl(context, page, control);
    work->pendingRefresh[3] &= ~(work->pendingRefresh[3] & groups);
    return true;
  }
  if (ShtHasGreyInputsChanged(context, page, control) != 0 || ShtHasHiddenInputsChanged(context, control) != 0) {
    if (control->kind >= kKindFirstList && control->kind <= kKindLastList && (control->behaviourFlags & kFlagKeepList) == 0 &&
        (control->runtimeFlags & kControlRuntimeSkipRefill) == 0)
      ShtInitControl(context, page, control);
    return true;
  }
  if (force != 0 || Marked(ShtGetControlSettingItem(context, control))) return true;
  if (DependencyChanged(context, page, control)) return true;
  if (control->controlId == kAlwaysRepaintedControl) return true;
  return GetUpdateRect(control->window, nullptr, FALSE) != FALSE;
}

// A page that also runs as a modal dialog carries that dialog's OK, Cancel and Help. Shown in a
// property sheet it has nothing of its own to close (the sheet's buttons end it, and a Cancel of
// the page would only look as if it did), so there they stay hidden and disabled.
bool IsClosingButton(const ControlRecord* control) {
  return control->kind == kKindClosingButton && (ShtIsClosingCommand(control->controlId) || control->controlId == IDHELP);
}
// Whether the page is shown in a property sheet: neither a modal dialog nor a file dialog.
bool IsShownInSheet(const PageRecord* page) { return page->runtime[kPageRuntimeModal] == 0 && ShtIsPlainDialogPage(page); }

// Whether the first tab control of the page puts the control under a tab that is not selected.
bool HiddenByTab(const PageRecord* page, const ControlRecord* control) {
  for (WORD i = 0; i < page->controlCount; ++i) {
    const ControlRecord& tab = page->controls[i];
    if (tab.kind != kKindTabControl) continue;
    const auto* block = static_cast<const ControlTabBlock*>(ShtGetControlExtraBlock(&tab, kBlockTabs));
    if (block == nullptr || block->rows == nullptr || tab.window == nullptr) return false;
    const LRESULT selected = SendMessageW(tab.window, TCM_GETCURSEL, 0, 0);
    for (WORD row = 0; row < block->count; ++row) {
      if (LRESULT(row) == selected || block->rows[row].controlIds == nullptr) continue;
      for (WORD k = 0; k < block->rows[row].count; ++k)
        if (block->rows[row].controlIds[k] == control->controlId) return true;
    }
    return false;
  }
  return false;
}

// Lock badges are never shown to a user without rights on a local NT machine that started the
// interface itself.
bool BadgesWithdrawn(DriverContext* context) {
  const ULONG_PTR os = CfgGetSettingValue(context, kSetOsKind);
  return (os == 1 || os == 2) && CfgGetSettingValue(context, kSetNoPermission) == 1 &&
         CfgGetSettingValue(context, kSetCallSource) == 1;
}

void CreateBadge(DriverContext* context, HWND pageWindow, ControlRecord* control) {
  if (ShtFindLockBadge(pageWindow, control) != nullptr) return;
  HWND badge = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | SS_BITMAP, 0, 0,
                               kBadgeSize, kBadgeSize, pageWindow, nullptr, StoLoadResourceDll(context), nullptr);
  if (badge == nullptr) return;
  SetWindowLongPtrW(badge, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  ShtSubclassLockBadge(badge);
}

void DestroyBadge(HWND pageWindow, const ControlRecord* control) {
  if (HWND badge = ShtFindLockBadge(pageWindow, control)) DestroyWindow(badge);
}

// A window's rectangle in the page's client coordinates.
RECT RectInPage(HWND pageWindow, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, pageWindow, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool IsGroupBox(HWND window) {
  WCHAR cls[16] = {};
  GetClassNameW(window, cls, 16);
  const auto style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
  return std::u16string_view(cls) == u"Button" && (style & 0xF) == BS_GROUPBOX;
}

// Makes room for a badge at `spot`: a visible neighbour that reaches into it from the left (the
// label before the control, a control of the column beside) ends where the badge begins. Group
// boxes frame their members and are left alone, and so is the marked control itself.
void ClearBadgeSpot(HWND pageWindow, HWND badge, HWND marked, const RECT& spot) {
  for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == badge || child == marked || !IsWindowVisible(child) || IsGroupBox(child)) continue;
    RECT r = RectInPage(pageWindow, child), overlap{};
    if (!IntersectRect(&overlap, &r, &spot)) continue;
    if (r.left < spot.left)
      SetWindowPos(child, nullptr, r.left, r.top, spot.left - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// How far a visible neighbour (the label before the control, a control of the column beside)
// reaches into `spot` from its left; 0 when none does. Group boxes frame their members and do not
// count, nor do the badge and the marked control themselves.
LONG NeighbourReach(HWND pageWindow, HWND badge, HWND marked, const RECT& spot) {
  LONG reach = 0;
  for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == badge || child == marked || !IsWindowVisible(child) || IsGroupBox(child)) continue;
    RECT r = RectInPage(pageWindow, child), overlap{};
    if (IntersectRect(&overlap, &r, &spot) && r.left < spot.left) reach = std::max(reach, r.right - spot.left);
  }
  return reach;
}

// The badge sits left of the control, top-aligned with a tall control and bottom-aligned with a
// short one, directly after it in the Z order. It covers neither the control nor its neighbours:
// a control too near the page's left edge, or with its label in the badge's place, gives up that
// room at its left while it stays wide enough, so that a label is never cut short; only a control
// too narrow for that has the neighbour end where the badge begins.
void PlaceBadge(HWND pageWindow, const ControlRecord* control) {
  HWND badge = ShtFindLockBadge(pageWindow, control);
  if (badge == nullptr) return;
  RECT rect = RectInPage(pageWindow, control->window);
  const LONG top = rect.bottom - rect.top > kBadgeSize ? rect.top : rect.bottom - kBadgeSize;
  LONG left = std::max<LONG>(rect.left, kBadgeSize);
  left += NeighbourReach(pageWindow, badge, control->window, RECT{left - kBadgeSize, top, left, top + kBadgeSize});
  if (left != rect.left && rect.right - left > kBadgeSize) {
    rect.left = left;
    SetWindowPos(control->window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  POINT at{rect.left - kBadgeSize, top};
  if (at.x < 0) at.x = 0;
  if (at.y < 0) at.y = 0;
  ClearBadgeSpot(pageWindow, badge, control->window, RECT{at.x, at.y, at.x + kBadgeSize, at.y + kBadgeSize});
  SetWindowPos(badge, control->window, at.x, at.y, kBadgeSize, kBadgeSize, SWP_NOACTIVATE);
}

// Steps 8 and 9 of a control: its enabled state and its badge. Only a shown control carries a
// badge: a badge left beside a hidden control would stay visible and clickable on its own.
void UpdateEnabledAndBadge(DriverContext* context, HWND pageWindow, ControlRecord* control, bool hidden, bool greyed) {
  const bool enabled = IsWindowEnabled(control->window) != FALSE;
  const bool hasMessage = control->restrictionMessageId != 0 || control->lockMessageId != 0;
  const bool changes = enabled == greyed;
  const bool restricted = control->restrictionMessageId != 0 || (control->runtimeFlags & kControlRuntimeLockBadge) != 0;
  if (changes && !(control->controlId == kNeverDisabledControl && greyed)) {
    EnableWindow(control->window, greyed ? FALSE : TRUE);
    if (control->kind == kKindSpinner) EnableScrollBar(control->window, SB_CTL, greyed ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    if (control->kind == kKindIconList || control->kind == kKindOwnerDrawnList)
      InvalidateRect(control->window, nullptr, TRUE);
  }
  if (hidden) {
    DestroyBadge(pageWindow, control);
    return;
  }
  if (changes) {
    if (hasMessage) {
      if (BadgesWithdrawn(context)) {
        // For good: the control never gets a badge again in this context.
        control->restrictionMessageId = 0;
        control->lockMessageId = 0;
        control->lockSettingId = 0;
      } else if ((greyed && restricted) || ShtIsControlLocked(context, control)) {
        CreateBadge(context, pageWindow, control);
      } else {
        DestroyBadge(pageWindow, control);
      }
    }
  } else if (ShtIsControlLocked(context, control)) {
    // A locked control keeps its badge whether it is grey or not.
    CreateBadge(context, pageWindow, control);
  } else if (greyed && restricted && hasMessage && !BadgesWithdrawn(context)) {
    // Shown again while still grey: the badge it lost while hidden comes back.
    CreateBadge(context, pageWindow, control);
  } else if (!greyed || !restricted) {
    DestroyBadge(pageWindow, control);
  }
  PlaceBadge(pageWindow, control);
}

void RefreshControl(DriverContext* context, PageRecord* page, ControlRecord* control, DWORD force, DWORD listRepaint) {
  HWND pageWindow = ShtPageWindow(page);
  if (control->window == nullptr) {
    control->window = GetDlgItem(pageWindow, control->controlId);
    if (control->window == nullptr) return;
  }
  if ((force != 0 || listRepaint != 0) && control->kind == kKindIconList &&
      (control->state & kControlStateHiddenMask) == 0)
    InvalidateRect(control->window, nullptr, FALSE);
  if (!NeedsUpdate(context, page, control, force)) return;
  control->runtimeFlags &= ~kControlRuntimeSkipRefill;

  if (control->modelNode != nullptr) {
    const bool hiddenByRules =
        ShtIsControlDisabledByRules(context, static_cast<const DescriptionItemNode*>(control->modelNode),
                                   control->controlId) != 0 ||
        HiddenByTab(page, control);
    control->state = WORD((control->state & ~kControlStateHiddenMask) | (hiddenByRules ? 1 : 0));
  }
  if (IsClosingButton(control)) {
    // The record keeps its state from one life of the page to the next: a sheet page's hidden
    // buttons show again when the page runs as a dialog.
    if (IsShownInSheet(page)) control->state = WORD((control->state & ~kControlStateHiddenMask) | 1);
    else if (control->modelNode == nullptr) control->state = WORD(control->state & ~kControlStateHiddenMask);
  }
  if (page->pageId == kPageOptions && BaseGetWorkArea(context)->pageChanges.firstUseOptions == 1 &&
      control->controlId == IDCANCEL)
    control->state = WORD((control->state & ~kControlStateHiddenMask) | 1);
  const bool hidden = (control->state & kControlStateHiddenMask) != 0;
  if (hidden)
    control->state = WORD((control->state & ~kControlStateGreyMask) | (1 << kControlStateGreyShift));
  else
    ShtComputeControlGreyState(context, page, control);
  // A locked group prints the administrator's value whatever the user picks: its control shows
  // that value greyed, beside its badge, rather than offering a choice that would not print.
  if (!hidden && ShtIsControlLocked(context, control))
    control->state = WORD(control->state | (1 << kControlStateGreyShift));
  const bool greyed = (control->state & kControlStateGreyMask) != 0;

  UpdateEnabledAndBadge(context, pageWindow, control, hidden, greyed);
  const bool visible = (GetWindowLongPtrW(control->window, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible == hidden) ShowWindow(control->window, hidden ? SW_HIDE : SW_SHOW);
  if ((!hidden || (control->behaviourFlags & kFlagShowWhenHidden) != 0) && !(control->kind == kKindSpinner && greyed))
    ShtShowControlValue(context, page, control);
}

// Re-flow after the show/hide pass. The page's template places every item, shown or not, so a
// control the rules hide would leave its rows empty; instead the items of its column below it move
// up by what it took, and come back down when it shows again. Places are always worked out from
// the template's (taken at the page's first refresh, after the fit pass), never from the last
// re-flow, so that hiding and showing again returns each item exactly where it was.
struct TemplatePlace {
  HWND window;
  RECT rect;  // in the page's client coordinates
};
// Keyed by page window: a window handle outlives nothing, and a new page window starts afresh.
std::map<HWND, std::vector<TemplatePlace>>& TemplatePlaces() {
  static std::map<HWND, std::vector<TemplatePlace>> places;
  return places;
}

struct Span {
  LONG top, bottom;
};

// Sorted, merged spans.
std::vector<Span> Merged(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
  std::vector<Span> out;
  for (const Span& s : spans) {
    if (s.bottom <= s.top) continue;
    if (!out.empty() && s.top <= out.back().bottom) out.back().bottom = std::max(out.back().bottom, s.bottom);
    else out.push_back(s);
  }
  return out;
}

// The parts of `from` that none of `taken` (merged) covers.
std::vector<Span> Without(const std::vector<Span>& from, const std::vector<Span>& taken) {
  std::vector<Span> out;
  for (Span s : from) {
    for (const Span& t : taken) {
      if (t.bottom <= s.top || t.top >= s.bottom) continue;
      if (t.top > s.top) out.push_back({s.top, t.top});
      s.top = std::max(s.top, t.bottom);
      if (s.top >= s.bottom) break;
    }
    if (s.top < s.bottom) out.push_back(s);
  }
  return out;
}

bool IsBadge(const PageRecord* page, HWND child) {
  const auto* owner = reinterpret_cast<const ControlRecord*>(GetWindowLongPtrW(child, GWLP_USERDATA));
  return owner >= page->controls && owner < page->controls + page->controlCount && owner->window != child;
}

bool HasTabs(const PageRecord* page) {
  for (WORD i = 0; i < page->controlCount; ++i)
    if (page->controls[i].kind == kKindTabControl) return true;
  return false;
}

void ReflowPage(PageRecord* page) {
  HWND pageWindow = ShtPageWindow(page);
  // Only a property-sheet page: a dialog's closing row and its folds are placed by the dialog,
  // and a tab control shows and hides its rows without a refresh, so neither is re-flowed.
  if (pageWindow == nullptr || !IsShownInSheet(page) || HasTabs(page)) return;
  std::vector<TemplatePlace>& places = TemplatePlaces()[pageWindow];
  if (places.empty()) {
    for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      if (!IsBadge(page, child)) places.push_back({child, RectInPage(pageWindow, child)});
    if (places.empty()) return;
  }
  const size_t n = places.size();
  std::vector<bool> shown(n);
  for (size_t i = 0; i < n; ++i)
    shown[i] = IsWindow(places[i].window) && (GetWindowLongPtrW(places[i].window, GWL_STYLE) & WS_VISIBLE) != 0;
  // A column: the shown items whose widths overlap, one after the other.
  std::vector<size_t> order;
  for (size_t i = 0; i < n; ++i)
    if (shown[i]) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a].rect.left < places[b].rect.left; });
  std::vector<Span> columns;  // left and right, as spans across
  for (size_t i : order) {
    const RECT& r = places[i].rect;
    if (!columns.empty() && r.left < columns.back().bottom) columns.back().bottom = std::max(columns.back().bottom, r.right);
    else columns.push_back({r.left, r.right});
  }
  std::vector<LONG> newTop(n), newBottom(n);
  for (size_t i = 0; i < n; ++i) newTop[i] = places[i].rect.top, newBottom[i] = places[i].rect.bottom;
  for (const Span& column : columns) {
    const auto inColumn = [&](size_t i) { return places[i].rect.left < column.bottom && places[i].rect.right > column.top; };
    std::vector<Span> held, freed;
    for (size_t i = 0; i < n; ++i) {
      if (!inColumn(i)) continue;
      const RECT& r = places[i].rect;
      if (!shown[i]) {
        freed.push_back({r.top, r.bottom});
        continue;
      }
      if (!IsGroupBox(places[i].window)) {
        held.push_back({r.top, r.bottom});
        continue;
      }
      // A shown group box holds its frame, above and below its members: the rows it frames close
      // up inside it as they do outside.
      LONG first = r.bottom, last = r.top;
      for (size_t j = 0; j < n; ++j) {
        const RECT& m = places[j].rect;
        if (j == i || m.left < r.left || m.right > r.right || m.top < r.top || m.bottom > r.bottom) continue;
        first = std::min(first, m.top);
        last = std::max(last, m.bottom);
      }
      if (first >= last) {
        held.push_back({r.top, r.bottom});
      } else {
        held.push_back({r.top, first});
        held.push_back({last, r.bottom});
      }
    }
    held = Merged(held);
    // Each stretch freed by hidden items closes up with the gap after it, down to the next shown
    // item: the gap above it stays, so the rows keep their spacing.
    std::vector<Span> closed;
    for (const Span& f : Without(Merged(freed), held)) {
      const auto next = std::find_if(held.begin(), held.end(), [&](const Span& h) { return h.top >= f.bottom; });
      if (next != held.end()) closed.push_back({f.top, next->top});
    }
    closed = Merged(closed);
    if (closed.empty()) continue;
    const auto shift = [&](LONG y) {
      LONG by = 0;
      for (const Span& c : closed)
        if (c.bottom <= y) by += c.bottom - c.top;
      return by;
    };
    for (size_t i = 0; i < n; ++i) {
      if (!shown[i] || !inColumn(i)) continue;
      newTop[i] = places[i].rect.top - shift(places[i].rect.top);
      newBottom[i] = places[i].rect.bottom - shift(places[i].rect.bottom);
    }
  }
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    if (!shown[i]) continue;
    const RECT now = RectInPage(pageWindow, places[i].window);
    if (now.top == newTop[i] && now.bottom - now.top == newBottom[i] - newTop[i]) continue;
    SetWindowPos(places[i].window, nullptr, now.left, newTop[i], now.right - now.left, newBottom[i] - newTop[i],
                 SWP_NOZORDER | SWP_NOACTIVATE);
    moved = true;
  }
  // A hidden item waits in its own place.
  for (size_t i = 0; i < n; ++i) {
    if (shown[i] || !IsWindow(places[i].window)) continue;
    const RECT now = RectInPage(pageWindow, places[i].window);
    if (now.top != places[i].rect.top || now.bottom - now.top != places[i].rect.bottom - places[i].rect.top)
      SetWindowPos(places[i].window, nullptr, now.left, places[i].rect.top, now.right - now.left,
                   places[i].rect.bottom - places[i].rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A badge follows its control.
  for (WORD i = 0; moved && i < page->controlCount; ++i)
    if (page->controls[i].window != nullptr && ShtFindLockBadge(pageWindow, &page->controls[i]) != nullptr)
      PlaceBadge(pageWindow, &page->controls[i]);
}

// The focus leaves a control that became disabled for the next enabled sibling.
void MoveFocusFromDisabled(HWND focus) {
  if (focus == nullptr || IsWindowEnabled(focus)) return;
  HWND parent = GetParent(focus);
  HWND candidate = focus;
  for (int pass = 0; pass < 2; ++pass) {
    for (candidate = GetWindow(candidate, GW_HWNDNEXT); candidate != nullptr; candidate = GetWindow(candidate, GW_HWNDNEXT)) {
      if (candidate == focus) return;
      if (IsWindowEnabled(candidate)) {
        SetFocus(candidate);
        return;
      }
    }
    candidate = parent != nullptr ? GetWindow(parent, GW_CHILD) : nullptr;
    if (candidate == nullptr) return;
    if (candidate != focus && IsWindowEnabled(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

}  // namespace

HWND ShtFindLockBadge(HWND page, const ControlRecord* control) {
  if (page == nullptr || control == nullptr) return nullptr;
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrW(child, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(control) &&
        GetDlgCtrlID(child) != int(control->controlId))
      return child;
  return nullptr;
}

void ShtRefreshPage(DriverContext* context, PageRecord* page, DWORD force) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  HWND pageWindow = ShtPageWindow(page);
  if (work == nullptr || pageWindow == nullptr || context->items == nullptr) return;
  if (BaseGetWorkArea(work)->pageEngine.layoutPending != 0) return;
  HWND focus = GetFocus();
  PageChangeState& state = BaseGetWorkArea(work)->pageChanges;
  if (state.refreshing != 0) return;
  state.refreshing = 1;

  DropModifiedPreset(context, page);
  DWORD listRepaint = work->settingsChanged;
  work->settingsChanged = 0;
  if (listRepaint != 0) {
    // A copy count alone does not change what the preset pictures show.
    listRepaint = 0;
    for (ULONG_PTR i = 0; i < context->items->count && listRepaint == 0; ++i)
      if (context->items->rows[i].id != kSetCopies && (context->items->rows[i].stateBits & kStateChangeMask) == kStateChanged)
        listRepaint = 1;
  }
  if (Marked(context, kSetOrientation)) {
    KeepOrientedValuesListed(context);
    ShtRefreshNupDuplexControls(context);
  }
  if (force != 0)
    for (ULONG_PTR i = 0; i < context->items->count; ++i)
      context->items->rows[i].stateBits = (context->items->rows[i].stateBits & ~kStateChangeMask) | kStateChanged;

  for (WORD i = 0; i < page->controlCount; ++i) RefreshControl(context, page, &page->controls[i], force, listRepaint);
  ShtClearSettingChangeMarks(context);
  ReflowPage(page);

  // The badges repaint over the controls that changed beneath them.
  for (HWND child = GetWindow(pageWindow, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto* owner = reinterpret_cast<const ControlRecord*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    if (owner >= page->controls && owner < page->controls + page->controlCount && owner->window != child)
      InvalidateRect(child, nullptr, FALSE);
  }
  MoveFocusFromDisabled(focus);
  state.refreshing = 0;
}

void ShtForgetPageLayout(HWND page) { TemplatePlaces().erase(page); }

BOOL ShtAnySettingChanged(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return FALSE;
  for (ULONG_PTR i = 0; i < context->items->count; ++i)
    if ((context->items->rows[i].stateBits & kStateChangeMask) != 0) return TRUE;
  return FALSE;
}

DWORD ShtClearSettingChangeMarks(DriverContext* context) {
  if (context == nullptr || context->items == nullptr) return 0;
  for (ULONG_PTR i = 0; i < context->items->count; ++i) context->items->rows[i].stateBits &= ~kStateChangeMask;
  return DWORD(context->items->count);
}
