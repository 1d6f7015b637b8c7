// The graphics library's physical device (Pdev): one record per device GDI enables, allocated from
// its own pool and signed in its first and last word so that every hook can refuse a stale or
// overwritten device before touching it.
#pragma once

#include <windows.h>
#include <winddi.h>

#include "command_buffer.h"
#include "pdev_pool.h"

struct DriverContext;
struct ClipCache;
struct DeviceFontList;
struct GlyphCacheEntry;
struct GlyphCodeMemo;
struct PluginList;
struct PluginIdList;
struct OutputFilterInterface;

constexpr DWORD kPdevSignature = 0x19651013;

// State flags of the device.
enum PdevStateFlag : DWORD {
  kPdevDocumentStarted = 0x4,
  kPdevJobAborted = 0x8,
  kPdevPageOpen = 0x8000,
  kPdevContinued = 0x100000,  // taken over from an earlier device of the same job
};

// Header of a realized brush; its pattern bytes follow it (32 rows of 4 bytes at 1 bit per pixel,
// of 96 bytes at 24 bits).
struct RealizedBrush {
  WORD kind;           // 0 solid colour, 2 one-bit pattern, 3 24-bit pattern
  WORD originX;
  WORD originY;
  DWORD foreground;    // 0x00RRGGBB
  DWORD background;
  WORD bitsPerPixel;   // 1 or 24
  WORD patternSize;    // 32
  DWORD hostIcm;
};

// The drawing state last sent on this page; every group has its own valid flag and the whole
// record is cleared at each page start.
struct GraphicsStateCache {
  struct {
    WORD valid;
    WORD width;
    DWORD stylePattern;
    BYTE endCap;
    BYTE join;
    BYTE stylePhase;
    DWORD miterLimit;
    DWORD styleUnit;
  } line;
  struct {
    WORD valid;
    BYTE rop3;
  } rop;
  struct {
    WORD valid;
    BYTE mode;
  } fillMode;
  struct {
    WORD valid;
    WORD kind;
    WORD originX;
    WORD originY;
  } brush;
  struct {
    WORD valid;
    WORD fillMode;
    WORD strokePresent;
    DWORD background;
    DWORD foreground;
    DWORD stroke;
    WORD drawingKind;
    DWORD hostIcm;
  } colors;
  struct {
    WORD valid;
    DWORD identity;     // the font object's unique number
    BYTE glyphIndexMode;
  } font;
};

constexpr DWORD kGlyphCacheBuckets = 1024;

// The band bitmap while its send is under way (raster mode): the image writer paints each of its
// rows white as soon as it has read it, in order from the first, while the row is still in the
// cache, so the band is ready for the next one without a pass of its own.
struct BandRows {
  BYTE* first;        // the band's top row; null when no band is being sent
  LONGLONG rowBytes;  // from one row to the next
  DWORD rows;
  DWORD whitened;     // rows read and painted white, from the first on
};

struct Pdev {
  DWORD signature;                 // kPdevSignature
  DriverContext* context;          // settings context of the printer, graphics mode
  PdevPool* pool;                  // owns every block of the device, this record included
  HANDLE printer;
  HDEV engineDevice;               // kept by DrvCompletePDEV
  HSURF surface;
  HPALETTE palette;
  DWORD stateFlags;                // PdevStateFlag
  LONG paperWidth;                 // current paper, from the model description
  LONG paperLength;
  LONG physicalWidth;              // pixels, settings 41 and 40
  LONG physicalLength;
  LONG printableWidth;             // pixels, settings 43 and 42
  LONG printableLength;
  LONG printableWidthTenthMm;      // printable size in 0.1 mm
  LONG printableLengthTenthMm;
  DWORD paperCode;                 // dmPaperSize
  LONG offsetX;                    // physical offset in pixels, settings 44 and 45
  LONG offsetY;
  LONG pageCounter;                // pages started in this document
  LONG deviceFontCount;            // no device fonts are offered: stays 0
  HMODULE module;                  // this library
  SHORT copies;
  SHORT copiesByEscape;            // 1: the application set `copies` by escape; it holds over the DEVMODE's
  SHORT rasterMode;                // 1: pages go out as banded bitmaps
  SHORT colorProcess;
  SHORT orientation;               // 0 portrait, 1 landscape
  WORD resolution;                 // dots per inch
  SHORT language;
  SHORT rawMode;
  DWORD machineColor;
  DWORD emfSpooling;
  DWORD color;                     // dmColor: 1 monochrome, 2 colour
  SHORT printArea;
  DWORD defaultFontSwitch;         // enables the default font of DEVINFO
  DWORD eudcSupport;
  DWORD drawingSuppressed;         // drawing hooks answer TRUE without drawing
  SHORT monoSurfaceSwitch;         // 1-bit surface format in vector monochrome
  SHORT noStretchBltRop;           // DrvStretchBltROP is not hooked
  DWORD pathLimitSwitch;
  char* documentName;              // pool block, device code
  SHORT documentNameBytes;
  DeviceFontList* deviceFonts;     // always empty
  ClipCache* clipCache;
  RealizedBrush solidBrush;
  CommandBuffer commands;
  GraphicsStateCache state;
  LONG bandX;                      // origin of the band being drawn (raster mode)
  LONG bandY;
  LONG bandCounter;
  LONG pageWidthPixels;            // as reported in GDIINFO
  LONG pageHeightPixels;
  const WCHAR* outputLibraryName;  // the context's identity copy holds the text
  HANDLE colorTransform;
  HANDLE colorProfile;
  BYTE colorMatching;
  BYTE icmType;
  DWORD textAsGraphics;
  GlyphCacheEntry* glyphCache[kGlyphCacheBuckets];
  SHORT glyphCacheGeneration;
  DWORD printMethod;
  DEVMODEW* devmodeCopy;           // pool copy of the caller's DEVMODE (public and private part)
  DWORD jobId;
  LONG pageStarted;                // DrvStartPage ran for the current page
  DWORD takeOver;
  DWORD apiUseFlag;
  DWORD hookPrint;
  DWORD printMethod7;
  OSVERSIONINFOW osVersion;
  DWORD imageDownscaleAllowed;
  DWORD filtersInUse;
  PluginList* plugins;             // output filters of category "iWENXFilter"
  PluginIdList* outputChain;
  DWORD forceRaw;
  OutputFilterInterface* filter;
  PFN filterGetInterface;
  PFN filterDisposeInterface;
  GlyphCodeMemo* glyphMemo;        // pool block: coded glyph bitmaps kept across pages
  BandRows bandSend;
  DWORD bandWhite;                 // the band bitmap is white throughout: the last page's send left it so
  DWORD lastSignature;             // kPdevSignature
};
static_assert(offsetof(Pdev, lastSignature) + sizeof(DWORD) == sizeof(Pdev),
              "the closing signature must be the record's last word");

// True for a present Pdev whose first and last words both hold the signature.
bool GrIsValidPdev(const Pdev* pdev);
// The Pdev behind a driver handle, or null with ERROR_INVALID_PARAMETER when it fails the test.
Pdev* GrCheckPdev(DHPDEV dhpdev);
// The Pdev of a surface's device, checked the same way (null surface: refused).
Pdev* GrCheckSurfacePdev(const SURFOBJ* surface);
// What every drawing hook does first: the device of `surface` (refused with `refusal` as the
// answer), then suppressed drawing (TRUE) and an aborted job (FALSE). True with the device when the
// hook goes on, else false with the hook's answer in *answer.
bool GrStartDrawingHook(SURFOBJ* surface, BOOL refusal, Pdev** pdev, BOOL* answer);
// Frees the DEVMODE copy, forgets the module handle, releases the settings context and destroys
// the pool, which frees the Pdev itself. Null: nothing.
void GrFreePdev(Pdev* pdev);
