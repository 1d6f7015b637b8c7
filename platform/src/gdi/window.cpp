// Window surfaces and window DCs for the window manager, and the system colours' brushes.
#include <map>
#include <utility>
#include <vector>

#include "gdi_internal.h"
#include "gdi_window.h"

namespace wp::gdi {

// A side of zero or less becomes 1, so a 0 by 20 request still yields a 1 by 20 surface.
HBITMAP NewWindowSurface(LONG cx, LONG cy) {
  Guard g(Lock());
  auto bm = MakeBitmap(std::max<LONG>(cx, 1), std::max<LONG>(cy, 1), 32, true, {}, nullptr);
  if (!bm) return nullptr;
  std::fill(bm->store.get(), bm->store.get() + bm->storeWords, ~uint64_t{0});  // white, as a window before it paints
  return static_cast<HBITMAP>(NewObject(std::move(bm)));
}

void FreeWindowSurface(HBITMAP surface) {
  Guard g(Lock());
  if (FindAs<Bitmap>(surface, OBJ_BITMAP)) wp::CloseObjectHandle(surface, wp::Kind::Gdi);
}

HDC NewWindowDc(HBITMAP surface, POINT origin, const RECT& visible) {
  Guard g(Lock());
  auto bm = FindAs<Bitmap>(surface, OBJ_BITMAP);
  if (!bm) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HDC hdc = NewDc(DcKind::Window, bm, surface);
  auto dc = FindDc(hdc);
  dc->origin = origin;
  dc->limited = true;
  dc->visible = visible;
  return hdc;
}

HDC NewScreenDc() {
  Guard g(Lock());
  HGDIOBJ h = nullptr;
  auto screen = ScreenSurface(&h);
  return screen ? NewDc(DcKind::Window, screen, h) : nullptr;
}

// A DC of another kind is left open and gives false.
bool FreeWindowDc(HDC hdc) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  if (!dc || dc->kind != DcKind::Window) return false;
  return wp::CloseObjectHandle(hdc, wp::Kind::Gdi);
}

// TextLine appends each non-empty string drawn on this DC to keptText, with a space between:
// "Name" then "Size" reads back through DrawnText as "Name Size".
HDC NewTextKeepingDc() {
  HDC hdc = CreateCompatibleDC(nullptr);
  Guard g(Lock());
  if (auto dc = FindDc(hdc)) dc->keepsText = true;
  return hdc;
}

namespace {
// Per thread, so pictures loaded on one thread never land in another thread's list.
thread_local std::vector<DWORD>* t_pictureNotes = nullptr;
}

// Scopes nest: the outer list is put back on destruction, so they must end in reverse order, on
// the thread that began them, while the list is still alive.
PictureNotes::PictureNotes(std::vector<DWORD>* into) : previous_(t_pictureNotes) { t_pictureNotes = into; }
PictureNotes::~PictureNotes() { t_pictureNotes = previous_; }

// Repeated ids are kept; once the list holds 64, further ones are dropped.
void NotePictureLoaded(DWORD id) {
  if (t_pictureNotes != nullptr && t_pictureNotes->size() < 64) t_pictureNotes->push_back(id);
}

std::u16string DrawnText(HDC hdc) {
  Guard g(Lock());
  auto dc = FindDc(hdc);
  return dc && dc->keepsText ? dc->keptText : std::u16string();
}

// Keyed by index and colour together, so a changed system colour gets a new brush while handles
// given out earlier stay in the map.
HBRUSH SysColorBrush(int index, COLORREF color) {
  Guard g(Lock());
  static std::map<std::pair<int, COLORREF>, HGDIOBJ>* brushes = new std::map<std::pair<int, COLORREF>, HGDIOBJ>();
  // A reference into the map: a new key starts null, and assigning h below stores the brush for
  // later calls.
  HGDIOBJ& h = (*brushes)[{index, color}];
  if (!h) {
    auto b = std::make_shared<Brush>();
    b->log = {BS_SOLID, color, 0};
    h = NewStock(std::move(b));
  }
  return static_cast<HBRUSH>(h);
}

}  // namespace wp::gdi
