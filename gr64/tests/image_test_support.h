// Test support for bitmap transfers and brushes: a stream device that the engine knows as a device
// with the library's hooks (so that temporary surfaces associate with it and brushes are realized
// by DrvRealizeBrush), source bitmaps built from pixel functions, and image rows read back.
#pragma once

#include <windows.h>
#include <winddi.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "hooks.h"
#include "path_test_support.h"
#include "winplat/ddi_host.h"
#include "winplat/host.h"

// An engine bitmap owned by the test, locked while it lives. With `exact`, its bits are a buffer of
// exactly stride x height bytes of the test's own, so that a read past them shows under the
// sanitizers.
class TestBitmap {
 public:
  TestBitmap(LONG width, LONG height, ULONG format, bool topDown = true, bool exact = false) {
    const ULONG bits = format == BMF_1BPP ? 1 : format == BMF_4BPP ? 4 : format == BMF_8BPP ? 8
                     : format == BMF_16BPP ? 16 : format == BMF_24BPP ? 24 : 32;
    stride_ = LONG((ULONGLONG(width) * bits + 31) / 32 * 4);
    if (exact) own_ = std::make_unique<BYTE[]>(size_t(stride_) * size_t(height));
    handle_ = reinterpret_cast<HSURF>(
        EngCreateBitmap(SIZEL{width, height}, 0, format, topDown ? BMF_TOPDOWN : 0, own_.get()));
    surface_ = handle_ != nullptr ? EngLockSurface(handle_) : nullptr;
  }
  ~TestBitmap() {
    if (surface_ != nullptr) EngUnlockSurface(surface_);
    if (handle_ != nullptr) EngDeleteSurface(handle_);
  }
  TestBitmap(const TestBitmap&) = delete;
  TestBitmap& operator=(const TestBitmap&) = delete;

  SURFOBJ* get() const { return surface_; }
  HSURF handle() const { return handle_; }
  LONG stride() const { return stride_; }
  // Row y from the top, whatever the bitmap's order in memory.
  BYTE* Row(LONG y) const { return static_cast<BYTE*>(surface_->pvScan0) + LONGLONG(y) * surface_->lDelta; }
  // Fills every row with `pixel(x, y)` as bytes of the bitmap's format: 24-bit colours as
  // 0x00RRGGBB, 16 and 32 bits as their raw value, 1, 4 and 8 bits as indices.
  void Fill(const std::function<ULONG(LONG, LONG)>& pixel) {
    const ULONG format = surface_->iBitmapFormat;
    for (LONG y = 0; y < surface_->sizlBitmap.cy; ++y) {
      BYTE* row = Row(y);
      std::memset(row, 0, size_t(stride_));
      for (LONG x = 0; x < surface_->sizlBitmap.cx; ++x) {
        const ULONG v = pixel(x, y);
        switch (format) {
          case BMF_1BPP: row[x / 8] |= BYTE((v & 1) << (7 - x % 8)); break;
          case BMF_4BPP: row[x / 2] |= BYTE((v & 0x0F) << (x % 2 == 0 ? 4 : 0)); break;
          case BMF_8BPP: row[x] = BYTE(v); break;
          case BMF_16BPP: row[2 * x] = BYTE(v), row[2 * x + 1] = BYTE(v >> 8); break;
          case BMF_24BPP: row[3 * x] = BYTE(v), row[3 * x + 1] = BYTE(v >> 8), row[3 * x + 2] = BYTE(v >> 16); break;
          default: std::memcpy(row + 4 * x, &v, 4); break;
        }
      }
    }
  }

 private:
  std::unique_ptr<BYTE[]> own_;
  HSURF handle_ = nullptr;
  SURFOBJ* surface_ = nullptr;
  LONG stride_ = 0;
};

// A path device whose pdev is also the driver of an engine device with the library's hook table;
// its drawing surface belongs to that device.
class ImageDevice : public PathDevice {
 public:
  ImageDevice() {
    DRVENABLEDATA data{};
    DrvEnableDriver(DDI_DRIVER_VERSION_NT5, sizeof(data), &data);
    engine_ = WinplatDdiCreateDevice(&data);
    WinplatDdiSetPdev(engine_, reinterpret_cast<DHPDEV>(pdev()));
    pdev()->engineDevice = engine_;
    if (surface() != nullptr) EngAssociateSurface(surface()->hsurf, engine_, 0);
  }
  ~ImageDevice() {
    if (engine_ != nullptr) WinplatDdiDestroyDevice(engine_);
  }
  HDEV engine() const { return engine_; }

 private:
  HDEV engine_ = nullptr;
};

// A translation object of a colour table.
inline XLATEOBJ* NewTable(std::initializer_list<ULONG> colors) {
  std::vector<ULONG> table(colors);
  return WinplatDdiNewXlate(0, PAL_INDEXED, PAL_BGR, table.data(), ULONG(table.size()), nullptr, nullptr);
}
