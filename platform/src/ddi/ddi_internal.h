// Internals of the graphics interface stand-in: the table of live engine objects. Every public
// record handed out (SURFOBJ, PATHOBJ, CLIPOBJ ...) is registered with its owner, so a stale or
// foreign pointer is refused instead of dereferenced, and every object is freed in one place.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "winplat/ddi.h"
#include "winplat/ddi_host.h"

namespace wp::ddi {

enum class Kind : uint32_t { Surface, Palette, Path, Clip, String, Font, Xform, Brush, Xlate, LineAttrs, Device };

struct Obj {
  explicit Obj(Kind k) : kind(k) {}
  virtual ~Obj() = default;
  Kind kind;
};

// The lock of the object table. Never held while a driver hook runs.
std::mutex& TableLock();
// Registers an object under the address of its public record; answers that address. Caller
// holds TableLock (as for every function below).
void* Register(const void* publicRecord, std::unique_ptr<Obj> obj);
// The object of a live public record of that kind, or null. Caller holds TableLock.
Obj* FindLocked(const void* publicRecord, Kind kind);
// The object of a live public record of any kind, or null. Caller holds TableLock.
Obj* FindAnyLocked(const void* publicRecord);
template <class T>
T* Find(const void* publicRecord, Kind kind) {
  return static_cast<T*>(FindLocked(publicRecord, kind));
}
// Calls `fn` for every live object. Caller holds TableLock.
void ForEachLocked(const std::function<void(const Obj&)>& fn);
// Removes and frees an object; false when it is not live. Caller holds TableLock.
bool FreeLocked(const void* publicRecord);
// Handles (HSURF, HPALETTE, HDEV): small numbers mapped to the public record's address.
void* NewHandle(const void* publicRecord);
const void* HandleTarget(const void* handle);
void DropHandle(const void* handle);

// ---- shared object layouts ----
struct Surface : Obj {
  Surface() : Obj(Kind::Surface) {}
  ~Surface() override;
  SURFOBJ so{};
  bool ownsBits = false;
  void* mapped = nullptr;  // the system mapping the bits lie in, when they have one of their own
  size_t mappedBytes = 0;
  bool banding = false;
  FLONG hooks = 0;
  ULONG locks = 0;
};

struct Path : Obj {
  Path() : Obj(Kind::Path) {}
  PATHOBJ po{};
  struct Figure {
    std::vector<POINTFIX> points;  // start point, then segment points
    std::vector<uint8_t> bezier;    // per segment point: 1 when it belongs to a Bézier
    bool closed = false;
  };
  std::vector<Figure> figures;
  std::vector<Figure> spare;  // figures of an emptied path, their room kept for the next ones
  ULONG perRecord = 0;
  bool fontOwned = false;  // glyph outlines belong to their font
  // enumeration
  struct Record {
    FLONG flags;
    size_t figure;
    size_t first;
    ULONG count;
  };
  std::vector<Record> records;
  size_t cursor = 0;
  bool built = false;
  void Recount();
  void BuildRecords();
};

struct Palette : Obj {
  Palette() : Obj(Kind::Palette) {}
  ULONG mode = 0;
  std::vector<ULONG> colors;
  FLONG masks[3] = {0, 0, 0};
};

struct Device : Obj {
  Device() : Obj(Kind::Device) {}
  ULONG version = 0;
  std::vector<DRVFN> hooks;
  DHPDEV dhpdev = nullptr;
  bool pdevEnabled = false;
  HSURF surface = nullptr;
  HDEV handle = nullptr;
  // A cosmetic line's style unit: styleDen / styleX pixels along a line that runs mostly across,
  // styleDen / styleY along one that runs mostly down (GDIINFO's style steps).
  LONG styleX = 1, styleY = 1, styleDen = 1;
  PFN Hook(ULONG index) const;
};

// The device behind an HDEV, or null. Caller holds TableLock.
Device* DeviceLocked(HDEV hdev);
// Builds a path object for internal users (clip paths, glyph outlines).
Path* NewPathLocked(ULONG perRecord);
// Adds a closed rectangle figure (28.4) to a path.
void AddRectFigure(Path* p, FIX l, FIX t, FIX r, FIX b);

// Snapshots for the pixel engine (caller holds TableLock). False for an object that is not live.
struct ClipInfo {
  BYTE complexity = DC_TRIVIAL;
  RECTL bounds{};
  std::vector<RECTL> rects;
};
bool ClipInfoLocked(CLIPOBJ* pco, ClipInfo* out);
// A palette as a translation sees it: its mode (0: no palette), its entries (PAL_INDEXED,
// 0x00RRGGBB) and its red, green and blue masks (PAL_BITFIELDS).
struct PaletteDesc {
  ULONG mode = 0;
  std::vector<ULONG> colors;
  FLONG masks[3] = {0, 0, 0};
};
struct XlateInfo {
  FLONG flags = 0;
  USHORT srcType = 0, dstType = 0;  // the translation's own idea of the two modes
  std::vector<ULONG> table;
  PaletteDesc src, dst;
};
bool XlateInfoLocked(XLATEOBJ* pxlo, XlateInfo* out);
struct BrushInfo {
  ULONG solid = 0;
  ULONG hatch = HS_DDI_MAX;  // below HS_DDI_MAX: a hatch
  SURFOBJ* pattern = nullptr;
  XLATEOBJ* xlo = nullptr;
};
bool BrushInfoLocked(BRUSHOBJ* pbo, BrushInfo* out);
// The surface record of a live SURFOBJ, or null.
inline Surface* SurfaceLocked(SURFOBJ* pso) { return Find<Surface>(pso, Kind::Surface); }

}  // namespace wp::ddi
