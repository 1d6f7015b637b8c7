// The layered pictures of illustration controls.
#include "sheets/illustration.h"

#include "core/driver_context.h"
#include "db/pictures.h"
#include "sheets/resource_libs.h"

namespace {

constexpr SHORT kKindBackground = 3;

// The picture background colour as it was, put back at the end of a step.
class SavedBackground {
 public:
  explicit SavedBackground(PictureWorkArea* area) : area_(area) {
    if (area_ != nullptr) {
      colour_ = area_->background;
      set_ = area_->backgroundSet;
    }
  }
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

}  // namespace

void UiSetAdjustedTransparent(DriverContext* context) {
  if (ContextWorkArea* work = CfgGetWorkArea(context)) work->pictures.adjustedTransparent = 1;
}

void UiDrawLayeredPicture(DriverContext* context, const UiPictureHost* host, HWND window, const RECT* rect,
                          DWORD pictureId, DWORD flags, BOOL noTheme) {
  ContextWorkArea* work = CfgGetWorkArea(context);
  PictureWorkArea* area = work != nullptr ? &work->pictures : nullptr;
  SavedBackground saved(area);
  RECT r{};
  if (window != nullptr) {
    GetClientRect(window, &r);
  } else if (rect != nullptr) {
    r = *rect;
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
    if (HBITMAP picture = UiLoadBitmapById(context, pictureId)) {
      BITMAP size{};
      GetObjectW(picture, sizeof size, &size);
      r = RECT{0, 0, size.bmWidth, size.bmHeight};
      DeleteObject(picture);
    }
  }
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (flags & kPictureRightX) x += w;
  if (flags & kPictureCentreX) x += w / 2;
  if (flags & kPictureCentreY) y += h / 2;
  if (flags & kPictureBottomY) y += h;
  HDC dc = UiGetPaintDC(context, window);
  if (dc == nullptr) return;
  if (row != nullptr && row->kind == kKindBackground) UiSetPictureBackground(context, row->value);
  if (row != nullptr && row->basePictureId != 0) {
    if (flags & kPictureBaseAnd) {
      UiPaintBitmap(context, host, dc, &r, x, y, UiPictureById(row->basePictureId), flags | kPictureAnd, noTheme);
      flags |= kPictureLayer;
    } else {
      UiPaintBitmap(context, host, dc, &r, x, y, UiPictureById(row->basePictureId), flags | kPictureMergePaint, noTheme);
      flags |= kPictureAnd | kPictureLayer;
    }
  }
  if (area != nullptr && area->adjustedTransparent) {
    area->adjustedTransparent = 0;
    UiPaintAdjustedTransparentBitmap(context, dc, &r, x, y, pictureId, flags);
  } else {
    UiPaintBitmap(context, host, dc, &r, x, y, UiPictureById(pictureId), flags, noTheme);
  }
  UiReleasePaintDC(context, window, dc);
}
