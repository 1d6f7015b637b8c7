// Stand-in Win32 area: GDI32. Device contexts (the screen, memory DCs, printer DCs of hosts),
// drawing objects (pens, brushes, fonts, bitmaps, palettes, regions), drawing, blits and text,
// and the USER32 drawing helpers that work on a DC (FillRect, DrawTextW ...). Every pixel is put
// by the graphics engine's pixel engine on the surface behind the DC. MM_TEXT only: one logical
// unit is one pixel, moved by the window and viewport origins.
#pragma once

#include "winplat/codepage.h"
#include "winplat/errors.h"
#include "winplat/types.h"

#ifndef WINPLAT_HAVE_BITMAP
#define WINPLAT_HAVE_BITMAP
typedef struct tagBITMAP {
  LONG bmType;        // 0
  LONG bmWidth;
  LONG bmHeight;      // always positive
  LONG bmWidthBytes;  // bytes per row, rows padded to an even size
  WORD bmPlanes;      // 1
  WORD bmBitsPixel;
  LPVOID bmBits;      // the pixels of a DIB section; NULL for other bitmaps
} BITMAP, *PBITMAP, *LPBITMAP;
static_assert(sizeof(BITMAP) == 32);
#endif

#ifndef WINPLAT_HAVE_HRGN
#define WINPLAT_HAVE_HRGN
WINPLAT_DECLARE_HANDLE(HRGN);
#endif


// ---- records (x64 layouts) ----
#ifndef LF_FACESIZE
#define LF_FACESIZE 32
typedef struct tagLOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;
#endif
static_assert(sizeof(LOGFONTW) == 92);
#define LF_FULLFACESIZE 64

#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;  // "BM"
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;
static_assert(sizeof(BITMAPINFOHEADER) == 40);

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;
static_assert(sizeof(BITMAPINFO) == 44);

typedef struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;
static_assert(sizeof(DIBSECTION) == 104);

typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x: the width; y unused
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;
static_assert(sizeof(LOGPEN) == 16);

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;  // hatch style, or the pattern bitmap of BS_PATTERN
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;
static_assert(sizeof(LOGBRUSH) == 16);

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;
typedef struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8);

typedef struct tagTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;
static_assert(sizeof(TEXTMETRICW) == 60);

typedef struct tagNEWTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICW, *PNEWTEXTMETRICW, *LPNEWTEXTMETRICW;
static_assert(sizeof(NEWTEXTMETRICW) == 76);
typedef struct tagNEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXW;
static_assert(sizeof(NEWTEXTMETRICEXW) == 100);

typedef struct tagENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW, *LPENUMLOGFONTEXW;
static_assert(sizeof(ENUMLOGFONTEXW) == 348);

typedef struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
} ABC, *PABC, *LPABC;
static_assert(sizeof(ABC) == 12);

// ---- constants ----
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Pens and brushes.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Fonts.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define NTM_REGULAR 0x00000040
#define NTM_BOLD 0x00000020
#define NTM_ITALIC 0x00000001
#define NTM_TT_OPENTYPE 0x00040000

// DC state.
#define TRANSPARENT 1
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2
#define MM_TEXT 1
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#ifndef COLORONCOLOR
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#endif
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Raster operations (ROP3 in bits 16-23).
#ifndef SRCCOPY
#define SRCCOPY 0x00CC0020UL
#define SRCPAINT 0x00EE0086UL
#define SRCAND 0x008800C6UL
#define SRCINVERT 0x00660046UL
#define SRCERASE 0x00440328UL
#define NOTSRCCOPY 0x00330008UL
#define NOTSRCERASE 0x001100A6UL
#define MERGECOPY 0x00C000CAUL
#define MERGEPAINT 0x00BB0226UL
#define PATCOPY 0x00F00021UL
#define PATPAINT 0x00FB0A09UL
#define PATINVERT 0x005A0049UL
#define DSTINVERT 0x00550009UL
#define BLACKNESS 0x00000042UL
#define WHITENESS 0x00FF0062UL
#endif
#define NOMIRRORBITMAP 0x80000000UL

// Bitmaps and DIBs.
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04L

// Regions and clipping.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Palettes.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

// Text output.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
#define ETO_GLYPH_INDEX 0x0010

// GetDeviceCaps indexes and answers.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000
#ifndef DT_RASPRINTER
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#endif

// DrawTextW formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_HIDEPREFIX 0x00100000
#define DT_END_ELLIPSIS 0x00008000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_EDITCONTROL 0x00002000

// WM_PRINTCLIENT flags.
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L

// DrawEdge.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

typedef int(WINAPI* FONTENUMPROCW)(const LOGFONTW* lpelfe, const TEXTMETRICW* lpntme, DWORD FontType, LPARAM lParam);

// ---- device contexts ----
// A DC of the display ("DISPLAY"); any other driver name is refused (NULL, ERROR_INVALID_PARAMETER).
WINPLAT_API HDC WINAPI CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR pszPort, const void* pdm);
// A memory DC with the 1x1 monochrome stock bitmap selected, compatible with hdc (NULL: the screen).
WINPLAT_API HDC WINAPI CreateCompatibleDC(HDC hdc);
// Frees a DC made by CreateDCW or CreateCompatibleDC; its selected objects stay alive.
WINPLAT_API BOOL WINAPI DeleteDC(HDC hdc);
// Pushes the DC's state; answers the new depth (0 on failure).
WINPLAT_API int WINAPI SaveDC(HDC hdc);
// Pops to a depth (positive) or by a count (negative); FALSE when there is no such state.
WINPLAT_API BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
WINPLAT_API int WINAPI GetDeviceCaps(HDC hdc, int index);
// Answers 0 except on a host's printer DC, whose handler answers.
WINPLAT_API int WINAPI ExtEscape(HDC hdc, int iEscape, int cjInput, LPCSTR lpInData, int cjOutput, LPSTR lpOutData);
WINPLAT_API BOOL WINAPI GdiFlush(void);

WINPLAT_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
WINPLAT_API COLORREF WINAPI GetTextColor(HDC hdc);
WINPLAT_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
WINPLAT_API COLORREF WINAPI GetBkColor(HDC hdc);
WINPLAT_API int WINAPI SetBkMode(HDC hdc, int mode);
WINPLAT_API int WINAPI GetBkMode(HDC hdc);
WINPLAT_API UINT WINAPI SetTextAlign(HDC hdc, UINT align);
WINPLAT_API UINT WINAPI GetTextAlign(HDC hdc);
WINPLAT_API int WINAPI SetROP2(HDC hdc, int rop2);
WINPLAT_API int WINAPI GetROP2(HDC hdc);
WINPLAT_API int WINAPI SetPolyFillMode(HDC hdc, int mode);
WINPLAT_API int WINAPI GetPolyFillMode(HDC hdc);
WINPLAT_API int WINAPI SetStretchBltMode(HDC hdc, int mode);
WINPLAT_API int WINAPI GetStretchBltMode(HDC hdc);
WINPLAT_API int WINAPI SetTextCharacterExtra(HDC hdc, int extra);
WINPLAT_API int WINAPI GetTextCharacterExtra(HDC hdc);
// Only MM_TEXT is kept; other modes are refused (0).
WINPLAT_API int WINAPI SetMapMode(HDC hdc, int mode);
WINPLAT_API int WINAPI GetMapMode(HDC hdc);
WINPLAT_API BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppt);
WINPLAT_API BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt);
WINPLAT_API BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
WINPLAT_API BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c);
WINPLAT_API BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c);

// ---- objects ----
WINPLAT_API HGDIOBJ WINAPI GetStockObject(int i);
// Answers the object it replaces (for a region: the region kind); NULL for a handle that is not
// a live object or a bitmap that cannot be selected (another DC holds it, or its format does
// not suit the DC).
WINPLAT_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WINPLAT_API HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);
WINPLAT_API DWORD WINAPI GetObjectType(HGDIOBJ h);
// FALSE for an object selected into a DC or an unknown handle; TRUE (and nothing done) for a stock
// object.
WINPLAT_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
// Describes a pen (LOGPEN), brush (LOGBRUSH), font (LOGFONTW), bitmap (BITMAP, or DIBSECTION for
// a DIB section given that room), palette (a WORD: the entry count). With a NULL buffer answers the
// size needed.
WINPLAT_API int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv);
WINPLAT_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);

WINPLAT_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
WINPLAT_API HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen);
WINPLAT_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WINPLAT_API HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color);
// The brush keeps its own copy of the bitmap's pixels (up to 64x64).
WINPLAT_API HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);
WINPLAT_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush);
WINPLAT_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lplf);
WINPLAT_API HFONT WINAPI CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                     DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                     DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                                     DWORD iPitchAndFamily, LPCWSTR pszFaceName);

// ---- bitmaps ----
// Sizes are checked in 64-bit arithmetic against a cap (ERROR_NOT_ENOUGH_MEMORY beyond it).
WINPLAT_API HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// A bitmap in the format of the DC's surface; 0 x 0 gives the 1x1 monochrome stock bitmap.
WINPLAT_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
WINPLAT_API HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                                          const BITMAPINFO* pbmi, UINT iUsage);
// A bitmap whose pixels live at *ppvBits in the layout the header gives (top-down for a negative
// height). hSection must be NULL.
WINPLAT_API HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                            HANDLE hSection, DWORD offset);
// Copies rows of a bitmap out in the DIB format of lpbmi (lpvBits NULL: fills in the header and
// colour table only). Answers the rows copied.
WINPLAT_API int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                                 UINT usage);
WINPLAT_API int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                                 const BITMAPINFO* lpbmi, UINT ColorUse);
WINPLAT_API int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc,
                                         UINT StartScan, UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi,
                                         UINT ColorUse);
WINPLAT_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                                     int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                                     UINT iUsage, DWORD rop);
// Loads the RT_BITMAP resource `lpBitmapName` (a name or MAKEINTRESOURCE id) of `hInstance`. The
// packed DIB is checked against the resource size before anything is read from it (a header,
// colour table or pixel rows that do not fit give ERROR_INVALID_DATA). NULL with the resource
// error when the module has no such bitmap. The bitmap keeps the depth and colours of its
// resource; the caller frees it with DeleteObject.
WINPLAT_API HBITMAP WINAPI LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
WINPLAT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);

// ---- palettes ----
WINPLAT_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal);
WINPLAT_API HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd);
// Answers the entries of the selected palette that were mapped into the system palette (0 on a
// display that has none).
WINPLAT_API UINT WINAPI RealizePalette(HDC hdc);
WINPLAT_API UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries);
// The colour the DC's surface would show for color.
WINPLAT_API COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color);
WINPLAT_API UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color);

// ---- regions and clipping (device coordinates) ----
WINPLAT_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
WINPLAT_API HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect);
WINPLAT_API BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
WINPLAT_API int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
WINPLAT_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
WINPLAT_API BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
WINPLAT_API int WINAPI OffsetRgn(HRGN hrgn, int x, int y);
// The DC keeps a copy of the region; NULL removes the clip.
WINPLAT_API int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
WINPLAT_API int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
WINPLAT_API int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
WINPLAT_API int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// The bounds of what can be drawn, in logical coordinates.
WINPLAT_API int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
// Copies the DC's clip region into hrgn: 1, or 0 when the DC has none.
WINPLAT_API int WINAPI GetClipRgn(HDC hdc, HRGN hrgn);
WINPLAT_API BOOL WINAPI PtVisible(HDC hdc, int x, int y);

// ---- drawing ----
WINPLAT_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPLAT_API BOOL WINAPI LineTo(HDC hdc, int x, int y);
WINPLAT_API BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt);
WINPLAT_API BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt);
WINPLAT_API BOOL WINAPI PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz);
WINPLAT_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
WINPLAT_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
WINPLAT_API BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
WINPLAT_API BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WINPLAT_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
WINPLAT_API BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                                   int ySrc, int wSrc, int hSrc, DWORD rop);
WINPLAT_API COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
WINPLAT_API BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color);
// CLR_INVALID outside the surface or the clip.
WINPLAT_API COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

WINPLAT_API BOOL WINAPI BeginPath(HDC hdc);
WINPLAT_API BOOL WINAPI EndPath(HDC hdc);
WINPLAT_API BOOL WINAPI CloseFigure(HDC hdc);
WINPLAT_API BOOL WINAPI AbortPath(HDC hdc);
WINPLAT_API BOOL WINAPI FillPath(HDC hdc);
WINPLAT_API BOOL WINAPI StrokePath(HDC hdc);
WINPLAT_API BOOL WINAPI StrokeAndFillPath(HDC hdc);

// ---- text ----
WINPLAT_API BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
WINPLAT_API BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString,
                                    UINT c, const INT* lpDx);
WINPLAT_API BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
WINPLAT_API BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
WINPLAT_API BOOL WINAPI GetCharABCWidthsW(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
WINPLAT_API BOOL WINAPI GetCharWidth32W(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
WINPLAT_API int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR lpName);
// Walks the machine's font list (see WinplatSetFontList): one call per face and character set
// that lpLogfont asks for (lfCharSet DEFAULT_CHARSET: every set; lfFaceName empty: every face).
// Answers the callback's last answer; a 0 stops the walk.
WINPLAT_API int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam,
                                           DWORD dwFlags);

// ---- USER32 drawing helpers ----
// A DC of the whole window (caption and frame included), released with ReleaseDC.
WINPLAT_API HDC WINAPI GetWindowDC(HWND hWnd);
WINPLAT_API int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINPLAT_API int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINPLAT_API BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc);
// Inverts a dotted frame one pixel wide: drawing it twice restores the pixels.
WINPLAT_API BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc);
WINPLAT_API BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags);
// Answers the height of the text drawn (or measured with DT_CALCRECT), 0 on failure.
WINPLAT_API int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
