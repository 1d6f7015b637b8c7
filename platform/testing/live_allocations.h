// The process's live allocations per family, taken when made: a sweep that fails each allocation
// of an operation in turn compares them with the baseline it took before, so a block of any
// family the operation leaves behind shows, and which family it is.
#pragma once

#include <ostream>

#include "winplat/host.h"

namespace winplat_testing {

struct LiveAllocations {
  WINPLAT_LIVE_ALLOCATIONS counts{};
  LiveAllocations() { WinplatCountLiveAllocations(&counts); }
  bool operator==(const LiveAllocations& o) const {
    const WINPLAT_LIVE_ALLOCATIONS& a = counts;
    const WINPLAT_LIVE_ALLOCATIONS& b = o.counts;
    return a.globalLocal == b.globalLocal && a.heap == b.heap && a.virtualBlocks == b.virtualBlocks &&
           a.taskMemory == b.taskMemory && a.engineSurfaces == b.engineSurfaces &&
           a.enginePalettes == b.enginePalettes && a.brushRealizations == b.brushRealizations;
  }
};

inline std::ostream& operator<<(std::ostream& out, const LiveAllocations& live) {
  const WINPLAT_LIVE_ALLOCATIONS& c = live.counts;
  return out << "global/local " << c.globalLocal << ", heap " << c.heap << ", virtual " << c.virtualBlocks
             << ", task memory " << c.taskMemory << ", engine surfaces " << c.engineSurfaces << ", palettes "
             << c.enginePalettes << ", brush realizations " << c.brushRealizations;
}

}  // namespace winplat_testing
