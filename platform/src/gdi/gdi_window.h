// What the window manager asks of GDI32: the 32-bpp backing bitmap of each top-level window, DCs
// that draw on a window's part of it (GetDC, GetWindowDC, BeginPaint), the screen DC of GetDC(NULL)
// and the brushes of the system colours, which DeleteObject never frees.
#pragma once

#include <string>
#include <vector>

#include "winplat/gdi.h"

namespace wp::gdi {

// A white 32-bpp bitmap for a top-level window; freed with DeleteObject once no DC holds it.
HBITMAP NewWindowSurface(LONG cx, LONG cy);
// Lets go of a window's bitmap; DCs still open on it keep it until they are freed.
void FreeWindowSurface(HBITMAP surface);
// A DC whose device point (0, 0) lies at `origin` of the surface and which draws only inside
// `visible` (surface coordinates): a window's client area or whole window. Freed by FreeWindowDc;
// DeleteDC refuses it, as it refuses a DC that GetDC gave.
HDC NewWindowDc(HBITMAP surface, POINT origin, const RECT& visible);
// The screen as a DC for GetDC(NULL), freed by FreeWindowDc.
HDC NewScreenDc();
bool FreeWindowDc(HDC hdc);
// A memory DC that keeps the text drawn on it (TextOut, ExtTextOut, DrawText), for reading what an
// owner-drawn list entry shows, which no message answers; freed with DeleteDC.
HDC NewTextKeepingDc();
// The text drawn on such a DC so far, its pieces joined by a blank; empty for another DC.
std::u16string DrawnText(HDC hdc);
// While one lives on a thread, the bitmap resources that thread loads by number (LoadBitmapW) are
// noted in `into`: the pictures an owner draws for a list entry (its check box, say), which, like
// its text, no message answers.
class PictureNotes {
 public:
  explicit PictureNotes(std::vector<DWORD>* into);
  ~PictureNotes();
  PictureNotes(const PictureNotes&) = delete;
  PictureNotes& operator=(const PictureNotes&) = delete;

 private:
  std::vector<DWORD>* previous_;
};
// Notes a bitmap resource loaded by number, when a PictureNotes lives on this thread.
void NotePictureLoaded(DWORD id);
// The brush of a system colour index in its current colour; stays valid for the process.
HBRUSH SysColorBrush(int index, COLORREF color);

}  // namespace wp::gdi
