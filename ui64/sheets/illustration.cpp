// The layered pictures of illustration controls.
#include "sheets/illustration.h"

#include <algorithm>
#include <iterator>

#include "base/ui_work_area.h"
#include "core/context_services.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/settings_store.h"
#include "db/pictures.h"
#include "model/model_blob.h"
#include "model/model_eval.h"
#include "model/model_parse.h"
#include "model/model_query.h"
#include "sheets/control_access.h"
#include "sheets/kind_dispatch.h"
#include "sheets/resource_libs.h"
#include "sheets/ui_rules.h"

namespace {

// Draws an illustration control as a stack of pictures, either in its own window or in a rectangle
// of a given DC. ShtPaintIllustration walks the options of the control's description node, lets
// feature modules adjust or overlay pictures, and passes each enabled value to
// ShtDrawLayeredPicture inside one composition. That function places a picture by its layout row,
// over a base picture if the row names one. Background colour and the adjusted-transparent mark
// live in the shared picture work area, so they are restored or cleared after use.
constexpr SHORT kKindBackground = 3;

// The picture background colour as it was, put back at the end of a step.
class SavedBackground {
 public:
  // A null area is allowed and makes both saving and restoring do nothing.
  explicit SavedBackground(PictureWorkArea* area) : area_(area) {
    if (area_ != nullptr) {
      colour_ = area_->background;
      set_ = area_->backgroundSet;
    }
  }
  // A copy would write the old colour back a second time, at the end of its own life.
  SavedBackground(const SavedBackground&) = delete;
  SavedBackground& operator=(const SavedBackground&) = delete;
  ~SavedBackground() {
    if (area_ != nullptr) {
      area_->background = colour_;
      area_->backgroundSet = set_;
    }
  }

 private:
  PictureWorkArea* area_;
  COLORREF colour_ = 0;
  DWORD set_ = 0;
};

// Placed in the event's third argument beforehand; if it is still there afterwards, no module
// supplied an adjustment.
constexpr ULONG_PTR kNoAdjustment = 0xFFFF;

// Pictures that feature modules decorate: the stamp previews (overlay arguments 50, 69) and the
// copy-guard previews (68, 50). Sorted.
constexpr WORD kStampPreviews[] = {6001, 6004, 6005, 6008, 6009, 6011, 6013, 6016, 6017, 6019, 6021,
                                   6023, 6025, 6027, 6029, 6031, 6033, 6037, 6040, 6043, 6046, 7414};
constexpr WORD kCopyGuardPreviews[] = {6002, 6003, 6006, 6007, 6010, 6012, 6014, 6015, 6018,
                                       6020, 6022, 6024, 6026, 6028, 6030, 6032, 6034, 6035,
                                       6036, 6038, 6039, 6041, 6042, 6044, 6045, 7415};

bool Listed(const WORD* begin, const WORD* end, DWORD value) {
  // The range test comes before the cast: 71537 would otherwise be cut to 6001 and pass as a
  // listed picture.
  return value <= 0xFFFF && std::binary_search(begin, end, WORD(value));
}

}  // namespace

void ShtPaintIllustration(DriverContext* context, PageRecord* page, ControlRecord* control, HDC dc, const RECT* rect) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  SavedBackground saved(work != nullptr ? &BaseGetWorkArea(work)->pictures : nullptr);
  if (control == nullptr) return;
  const DescriptionItemNode* node = ShtGetControlNode(context, control);
  if (node == nullptr || MdlNextPickOption(node, nullptr) == nullptr) return;
  if (dc != nullptr && rect == nullptr) return;
  const bool pickOne = (MdlReadRecord<DescriptionItemNode>(node).type & 0xFF) == kMdlTypePickOne;

  // A PickOne control without a partner shows only its current value.
  const bool singleValue = pickOne && control->partner == 0;
  // The value is read before anything is set up, so a missing setting item can simply return.
  DWORD current = 0;
  if (singleValue) {
    ContextSettingItem* item = ShtGetControlSettingItem(context, control);
    if (item == nullptr) return;
    current = DWORD(CfgReadOptionValue(context, item));
  }

  DWORD flags = 0;
  if (const auto* sample = static_cast<const WORD*>(ShtGetControlExtraBlock(control, kBlockSample))) {
    LONG values[6];
    // Words 3 to 8 of the block name six options, and 50 is added to each value: a stored -10
    // becomes 40, a stored 0 becomes 50.
    for (int i = 0; i < 6; ++i) values[i] = LONG(CfgGetOptionValue(context, sample[3 + i])) + 50;
    ShtSetPreviewAdjustment(context, values);
    flags = kPictureAdjustedBase;
  }
  if (dc != nullptr)
    ShtSetPaintDC(context, dc);
  else if (ShtGetControlExtraBlock(control, kBlockStampPreview) != nullptr)
    ShtSetPictureBackground(context, RGB(255, 255, 255));

  ShtPictureHost host{};
  if (page != nullptr) {
    host.page = reinterpret_cast<HWND>(page->runtime[kPageRuntimeWindow]);
    host.modalSubDialog = page->runtime[kPageRuntimeModal] != 0;
  }
  host.control = control->window;

  // What the modules' overlays cover: the control's client area, or the given rectangle at 0,0.
  RECT area{};
  // Overlay coordinates start at 0,0, so only the rectangle's size is taken: left 100 and right
  // 400 give a width of 300.
  if (dc != nullptr)
    area = RECT{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  else if (control->window != nullptr)
    GetClientRect(control->window, &area);

  // Nothing between here and the matching end returns from the function; the loop leaves only by
  // break, so the composition is always closed.
  ShtBeginPictureComposition(context);
  bool overlaid = false;
  for (const void* option = MdlNextPickOption(node, nullptr); option != nullptr;
       option = MdlNextPickOption(node, option)) {
    const ValueRuleEntry* rules = nullptr;
    const DWORD value = ShtGetOptionEntryValue(node, option, &rules);
    // An option value of 0 ends the walk, even if more options follow.
    if (value == 0) break;
    if (singleValue && value != current) continue;

    ULONG_PTR adjust[3] = {reinterpret_cast<ULONG_PTR>(control), value, kNoAdjustment};
    // Sent before the disabled test, so modules are asked about values that are then skipped as
    // well.
    CfgSendModuleEvent(context, kEventDensitySample, adjust);
    if (adjust[2] != kNoAdjustment) {
      // The module supplies only the first of the six values; the others stay at 50, which is what
      // a stored 0 gives in the sample block.
      const LONG values[6] = {LONG(adjust[2]) + 50, 50, 50, 50, 50, 50};
      ShtSetPreviewAdjustment(context, values);
      flags |= kPictureAdjustedBase;
      ShtSetAdjustedTransparent(context);
    }
    if (rules != nullptr && MdlIsValueDisabled(node, value, context) != 0) continue;

    if (dc == nullptr)
      ShtDrawLayeredPicture(context, &host, control->window, nullptr, value, flags, FALSE);
    else
      ShtDrawLayeredPicture(context, &host, nullptr, rect, value, flags, TRUE);

    const bool stamp = Listed(std::begin(kStampPreviews), std::end(kStampPreviews), value);
    const bool guard = Listed(std::begin(kCopyGuardPreviews), std::end(kCopyGuardPreviews), value);
    // At most one overlay is sent per paint, after the first listed picture has been drawn, so it
    // lands on top of that picture.
    if (!overlaid && (stamp || guard)) {
      overlaid = true;
      DWORD index = 0;
      // A picture without a layout row is reported to the modules with index 0.
      if (CfgFindPreviewLayoutRow(value, &index) == nullptr) index = 0;
      ULONG_PTR overlay[6] = {reinterpret_cast<ULONG_PTR>(control), stamp ? 50u : 68u, stamp ? 69u : 50u,
                              reinterpret_cast<ULONG_PTR>(dc), reinterpret_cast<ULONG_PTR>(&area), index};
      CfgSendModuleEvent(context, kEventPreviewOverlay, overlay);
    }
    // Reached only after a picture was drawn: if the first value is disabled, a PickOne control
    // with a partner goes on to the next one.
    if (pickOne) break;
    // Replaces the flags rather than adding to them, so later pictures are layers and do not
    // inherit the first one's adjustment.
    flags = kPictureLayer;
  }
  if (control->controlId == 0) {
    ULONG_PTR over[3] = {reinterpret_cast<ULONG_PTR>(control), reinterpret_cast<ULONG_PTR>(&area), 0};
    CfgSendModuleEvent(context, kEventPaintOver, over);
  }
  if (dc != nullptr) {
    ShtEndPictureComposition(context, nullptr, rect);
    ShtSetPaintDC(context, nullptr);
  } else {
    ShtEndPictureComposition(context, control->window, nullptr);
  }
  // The adjustment is kept in the context; without this reset it would carry over into the next
  // picture painted there.
  ShtResetPreviewAdjustment(context);
}

// Marks only the next picture: ShtDrawLayeredPicture clears the mark when it uses it.
void ShtSetAdjustedTransparent(DriverContext* context) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) BaseGetWorkArea(work)->pictures.adjustedTransparent = 1;
}

void ShtDrawLayeredPicture(DriverContext* context, const ShtPictureHost* host, HWND window, const RECT* rect,
                          DWORD pictureId, DWORD flags, BOOL noTheme) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  PictureWorkArea* area = work != nullptr ? &BaseGetWorkArea(work)->pictures : nullptr;
  // Limits a background set by this picture's row to this call; the next layer starts with the
  // caller's colour again.
  SavedBackground saved(area);
  RECT r{};
  if (window != nullptr) {
    GetClientRect(window, &r);
  } else if (rect != nullptr) {
    r = *rect;
    // A picture drawn into a rectangle is centred in it, in addition to whatever its row asks for.
    flags |= kPictureCentreX | kPictureCentreY;
  } else {
    return;
  }
  const PreviewLayoutRow* row = CfgFindPreviewLayoutRow(pictureId, nullptr);
  int x = 0, y = 0;
  if (row != nullptr) {
    flags |= row->flags;
    x = row->x;
    y = row->y;
  }
  if (flags & kPictureAdjustedBase) {
    if (HBITMAP picture = ShtLoadBitmapById(context, pictureId)) {
      BITMAP size{};
      GetObjectW(picture, sizeof size, &size);
      // The picture's own size replaces the target area, so the alignment below works on the
      // bitmap; it is loaded here only to be measured. If loading fails, the target area stays.
      r = RECT{0, 0, size.bmWidth, size.bmHeight};
      DeleteObject(picture);
    }
  }
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  // The row's x and y are offsets from the chosen edge or centre: in an area 300 wide, x = -20
  // with kPictureRightX gives 280.
  if (flags & kPictureRightX) x += w;
  if (flags & kPictureCentreX) x += w / 2;
  if (flags & kPictureCentreY) y += h / 2;
  if (flags & kPictureBottomY) y += h;
  HDC dc = ShtGetPaintDC(context, window);
  if (dc == nullptr) return;
  if (row != nullptr && row->kind == kKindBackground) ShtSetPictureBackground(context, row->value);
  if (row != nullptr && row->basePictureId != 0) {
    // The base is painted first in both cases. Either it is combined by AND and the picture
    // follows as a layer, or it is merged and the picture itself is combined by AND.
    if (flags & kPictureBaseAnd) {
      ShtPaintBitmap(context, host, dc, &r, x, y, ShtPictureById(row->basePictureId), flags | kPictureAnd, noTheme);
      flags |= kPictureLayer;
    } else {
      ShtPaintBitmap(context, host, dc, &r, x, y, ShtPictureById(row->basePictureId), flags | kPictureMergePaint, noTheme);
      flags |= kPictureAnd | kPictureLayer;
    }
  }
  if (area != nullptr && area->adjustedTransparent) {
    // Cleared before painting, so the mark serves exactly one picture.
    area->adjustedTransparent = 0;
    ShtPaintAdjustedTransparentBitmap(context, dc, &r, x, y, pictureId, flags);
  } else {
    ShtPaintBitmap(context, host, dc, &r, x, y, ShtPictureById(pictureId), flags, noTheme);
  }
  ShtReleasePaintDC(context, window, dc);
}
