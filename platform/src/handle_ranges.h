// The number ranges of the stand-in's handle tables. Each table hands out numbers from its own
// range only, so a handle of one family can never equal a live handle of another: a call that is
// given the wrong kind of handle finds nothing instead of acting on an unrelated object.
#pragma once

#include <cstdint>

namespace wp {

struct HandleRange {
  uintptr_t first;
  uintptr_t end;  // one past the last number the table may hand out
  uintptr_t step;
};

// All below 2^31, so a handle survives a round trip through a 32-bit field as Windows promises.
inline constexpr HandleRange kKernelHandles{0x0000'1000, 0x3000'0000, 4};  // CloseHandle's objects
inline constexpr HandleRange kWindowHandles{0x3000'0000, 0x4000'0000, 2};  // HWND
inline constexpr HandleRange kGdiHandles{0x4000'0000, 0x6000'0000, 4};     // DCs and drawing objects
inline constexpr HandleRange kRegistryHandles{0x6000'0000, 0x7000'0000, 8};
inline constexpr HandleRange kEngineHandles{0x7000'0000, 0x8000'0000, 4};  // HSURF, HPALETTE, HDEV

constexpr bool Disjoint(const HandleRange& a, const HandleRange& b) { return a.end <= b.first || b.end <= a.first; }
static_assert(Disjoint(kKernelHandles, kGdiHandles) && Disjoint(kKernelHandles, kRegistryHandles) &&
              Disjoint(kKernelHandles, kEngineHandles) && Disjoint(kGdiHandles, kRegistryHandles) &&
              Disjoint(kGdiHandles, kEngineHandles) && Disjoint(kRegistryHandles, kEngineHandles));
static_assert(Disjoint(kWindowHandles, kKernelHandles) && Disjoint(kWindowHandles, kGdiHandles) &&
              Disjoint(kWindowHandles, kRegistryHandles) && Disjoint(kWindowHandles, kEngineHandles));

// The next number of a table after `last` (0 before the first). A number comes round again only
// after the whole range (tens of millions of handles) was handed out, and never while `live` says
// it still names an object, so a closed handle stays refused for as long as anyone can keep it.
template <class IsLive>
uintptr_t NextHandleNumber(const HandleRange& r, uintptr_t last, IsLive live) {
  uintptr_t next = last;
  do {
    next = next == 0 || next + r.step >= r.end ? r.first : next + r.step;
  } while (live(next));
  return next;
}

}  // namespace wp
