// Memory DCs to paint into for the painting tests (pictures, owner-drawn faces, preview overlays):
// pixel reads, the drawing-call log and a check that every GDI object made while painting is gone
// again.
#pragma once

#include <string>
#include <vector>

#include "core/driver_context.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

// A memory DC to paint into under any machine fixture, with pixel reads and a count of the GDI
// objects alive, so that a test can check that painting released every object it made.
template <class Machine>
class PaintTargetTest : public Machine {
 protected:
  void RecordLiveObjects() {
    for (DWORD kind : kKinds) live_[kind] = WinplatGdiLiveObjects(kind);
  }
  void ExpectNoNewObjects() const {
    for (DWORD kind : kKinds) EXPECT_EQ(WinplatGdiLiveObjects(kind), live_[kind]) << "GDI objects of kind " << kind;
  }

  // A memory DC of w x h filled with `fill`, on a bitmap like the screen's or, with `bits`, on a
  // DIB section of that many bits per pixel (8 bits: a 256-entry grey palette).
  HDC Target(int w, int h, COLORREF fill, WORD bits = 0) {
    DropTarget();
    HDC screen = GetDC(nullptr);
    target_ = CreateCompatibleDC(screen);
    if (bits == 0) {
      surface_ = CreateCompatibleBitmap(screen, w, h);
    } else {
      std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
      auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
      header->biSize = sizeof(BITMAPINFOHEADER);
      header->biWidth = w;
      header->biHeight = -h;
      header->biPlanes = 1;
      header->biBitCount = bits;
      header->biCompression = BI_RGB;
      if (bits <= 8) {
        header->biClrUsed = 1u << bits;
        auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        for (DWORD i = 0; i < header->biClrUsed; ++i) {
          const BYTE g = BYTE(i * 255 / (header->biClrUsed - 1));
          table[i] = RGBQUAD{g, g, g, 0};
        }
      }
      void* pixels = nullptr;
      surface_ = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &pixels,
                                  nullptr, 0);
    }
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(target_, surface_);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, w, h};
    FillRect(target_, &all, brush);
    DeleteObject(brush);
    return target_;
  }
  void DropTarget() {
    if (target_ == nullptr) return;
    SelectObject(target_, old_);
    DeleteObject(surface_);
    DeleteDC(target_);
    target_ = nullptr;
  }
  COLORREF At(int x, int y) const { return WinplatGetDCPixel(target_, x, y); }
  // How many pixels of the rectangle have `colour`.
  int Count(const RECT& r, COLORREF colour) const {
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) n += At(int(x), int(y)) == colour;
    return n;
  }

  static constexpr DWORD kKinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_MEMDC, OBJ_DC, OBJ_PAL};
  ULONG live_[16] = {};
  HDC target_ = nullptr;
  HBITMAP surface_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class DrawingTest : public PaintTargetTest<UiContextMachineTest> {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    RecordLiveObjects();
  }
  void TearDown() override {
    DropTarget();
    WinplatGdiLogCalls(FALSE);
    WinplatGdiClearCallLog();
    ExpectNoNewObjects();
    UiContextMachineTest::TearDown();
  }

  static void StartLog() {
    WinplatGdiLogCalls(TRUE);
    WinplatGdiClearCallLog();
  }
  // The drawing-call log's lines that start with `call` (all lines for an empty call).
  static std::vector<std::string> LogLines(const std::string& call = "") {
    std::string log(WinplatGdiCallLog(nullptr, 0) + 1, '\0');
    WinplatGdiCallLog(log.data(), ULONG(log.size()));
    log.resize(log.find('\0'));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
      size_t end = log.find('\n', start);
      if (end == std::string::npos) end = log.size();
      std::string line = log.substr(start, end - start);
      if (call.empty() || line.rfind(call + " ", 0) == 0) lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

};
