// The device mode record (printer and display settings) with the x64 Windows layout, and the
// constants of its fields. A driver's private data follows the public part (dmDriverExtra bytes).
#pragma once

#include "winplat/errors.h"
#include "winplat/types.h"

// Defines one device mode record in two character forms, together with the values its fields take.
// A single field-list macro expands into both structs, so they differ in the element type of the
// two name arrays and in the offsets that follow from it. A record describes itself: dmFields says
// which public fields hold a value, while dmSize and dmDriverExtra give the lengths of the public
// and private parts. Printer and display settings share storage through unions, so the dmFields
// bits also decide how those bytes are read. The assertions at the end stop the build when a
// change moves a checked field.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32

// Goes in dmSpecVersion, which is separate from dmDriverVersion, the driver's own number.
#define DM_SPECVERSION 0x0401

// dmFields: which public fields carry a value.
#define DM_ORIENTATION 0x00000001L
// Each DM_ field flag is a single bit, so flags combine with OR: orientation plus paper size is
// 0x1 | 0x2 = 0x3. A field whose bit is clear should not be relied on, even if its bytes are not
// zero.
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_SCALE 0x00000010L
// dmPosition covers bytes 76 to 83 of the wide record, the same bytes as dmOrientation,
// dmPaperSize, dmPaperLength and dmPaperWidth. One record therefore cannot hold this flag's value
// and those four printer values at the same time.
#define DM_POSITION 0x00000020L
// dmNup shares its four bytes with dmDisplayFlags, so this flag and DM_DISPLAYFLAGS give two
// readings of one value.
#define DM_NUP 0x00000040L
// dmDisplayOrientation lies over dmScale and dmCopies; writing it overwrites both.
#define DM_DISPLAYORIENTATION 0x00000080L
#define DM_COPIES 0x00000100L
#define DM_DEFAULTSOURCE 0x00000200L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_DUPLEX 0x00001000L
#define DM_YRESOLUTION 0x00002000L
#define DM_TTOPTION 0x00004000L
#define DM_COLLATE 0x00008000L
#define DM_FORMNAME 0x00010000L
#define DM_LOGPIXELS 0x00020000L
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFLAGS 0x00200000L
#define DM_DISPLAYFREQUENCY 0x00400000L
#define DM_ICMMETHOD 0x00800000L
#define DM_ICMINTENT 0x01000000L
#define DM_MEDIATYPE 0x02000000L
#define DM_DITHERTYPE 0x04000000L
#define DM_PANNINGWIDTH 0x08000000L
#define DM_PANNINGHEIGHT 0x10000000L
// dmDisplayFixedOutput lies over dmDefaultSource and dmPrintQuality, the last four bytes of the
// shared block.
#define DM_DISPLAYFIXEDOUTPUT 0x20000000L

// Mode bits of the device-mode exchange calls (DocumentProperties, DrvDocumentPropertySheets).
#define DM_UPDATE 1
// The mode bits reuse the low numbers of the dmFields flags: DM_COPY equals DM_PAPERSIZE, and
// DM_MODIFY equals DM_PAPERWIDTH. The compiler cannot tell the two sets apart, so keep mode
// arguments and dmFields values separate.
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8
// The IN and OUT names are aliases that state the direction of the exchange. A call that reads one
// record and writes another passes DM_IN_BUFFER | DM_OUT_BUFFER, which is 8 | 2 = 10.
#define DM_IN_BUFFER DM_MODIFY
#define DM_IN_PROMPT DM_PROMPT
#define DM_OUT_BUFFER DM_COPY
#define DM_OUT_DEFAULT DM_UPDATE

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// Naming DMPAPER_LETTER before its definition works because a macro is expanded where it is used,
// not where it is defined.
#define DMPAPER_FIRST DMPAPER_LETTER
#define DMPAPER_LETTER 1
#define DMPAPER_LETTERSMALL 2
#define DMPAPER_TABLOID 3
#define DMPAPER_LEDGER 4
#define DMPAPER_LEGAL 5
#define DMPAPER_STATEMENT 6
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A4SMALL 10
#define DMPAPER_A5 11
#define DMPAPER_B4 12
#define DMPAPER_B5 13
#define DMPAPER_FOLIO 14
#define DMPAPER_QUARTO 15
#define DMPAPER_10X14 16
#define DMPAPER_11X17 17
#define DMPAPER_NOTE 18
#define DMPAPER_ENV_9 19
#define DMPAPER_ENV_10 20
#define DMPAPER_ENV_11 21
#define DMPAPER_ENV_12 22
#define DMPAPER_ENV_14 23
#define DMPAPER_CSHEET 24
#define DMPAPER_DSHEET 25
#define DMPAPER_ESHEET 26
#define DMPAPER_ENV_DL 27
#define DMPAPER_ENV_C5 28
#define DMPAPER_ENV_C3 29
#define DMPAPER_ENV_C4 30
#define DMPAPER_ENV_C6 31
#define DMPAPER_ENV_C65 32
#define DMPAPER_ENV_B4 33
#define DMPAPER_ENV_B5 34
#define DMPAPER_ENV_B6 35
#define DMPAPER_ENV_ITALY 36
#define DMPAPER_ENV_MONARCH 37
#define DMPAPER_ENV_PERSONAL 38
#define DMPAPER_FANFOLD_US 39
#define DMPAPER_FANFOLD_STD_GERMAN 40
#define DMPAPER_FANFOLD_LGL_GERMAN 41
#define DMPAPER_ISO_B4 42
#define DMPAPER_JAPANESE_POSTCARD 43
#define DMPAPER_9X11 44
#define DMPAPER_10X11 45
#define DMPAPER_15X11 46
#define DMPAPER_ENV_INVITE 47
// The two reserved numbers keep the list without gaps from 1 to 118, so a table indexed by paper
// number needs entries for them too.
#define DMPAPER_RESERVED_48 48
#define DMPAPER_RESERVED_49 49
#define DMPAPER_LETTER_EXTRA 50
#define DMPAPER_LEGAL_EXTRA 51
#define DMPAPER_TABLOID_EXTRA 52
#define DMPAPER_A4_EXTRA 53
#define DMPAPER_LETTER_TRANSVERSE 54
#define DMPAPER_A4_TRANSVERSE 55
#define DMPAPER_LETTER_EXTRA_TRANSVERSE 56
#define DMPAPER_A_PLUS 57
#define DMPAPER_B_PLUS 58
#define DMPAPER_LETTER_PLUS 59
#define DMPAPER_A4_PLUS 60
#define DMPAPER_A5_TRANSVERSE 61
#define DMPAPER_B5_TRANSVERSE 62
#define DMPAPER_A3_EXTRA 63
#define DMPAPER_A5_EXTRA 64
#define DMPAPER_B5_EXTRA 65
#define DMPAPER_A2 66
#define DMPAPER_A3_TRANSVERSE 67
#define DMPAPER_A3_EXTRA_TRANSVERSE 68
#define DMPAPER_DBL_JAPANESE_POSTCARD 69
#define DMPAPER_A6 70
#define DMPAPER_JENV_KAKU2 71
#define DMPAPER_JENV_KAKU3 72
#define DMPAPER_JENV_CHOU3 73
#define DMPAPER_JENV_CHOU4 74
#define DMPAPER_LETTER_ROTATED 75
#define DMPAPER_A3_ROTATED 76
#define DMPAPER_A4_ROTATED 77
#define DMPAPER_A5_ROTATED 78
#define DMPAPER_B4_JIS_ROTATED 79
#define DMPAPER_B5_JIS_ROTATED 80
#define DMPAPER_JAPANESE_POSTCARD_ROTATED 81
#define DMPAPER_DBL_JAPANESE_POSTCARD_ROTATED 82
#define DMPAPER_A6_ROTATED 83
#define DMPAPER_JENV_KAKU2_ROTATED 84
#define DMPAPER_JENV_KAKU3_ROTATED 85
#define DMPAPER_JENV_CHOU3_ROTATED 86
#define DMPAPER_JENV_CHOU4_ROTATED 87
#define DMPAPER_B6_JIS 88
#define DMPAPER_B6_JIS_ROTATED 89
#define DMPAPER_12X11 90
#define DMPAPER_JENV_YOU4 91
#define DMPAPER_JENV_YOU4_ROTATED 92
#define DMPAPER_P16K 93
#define DMPAPER_P32K 94
#define DMPAPER_P32KBIG 95
#define DMPAPER_PENV_1 96
#define DMPAPER_PENV_2 97
#define DMPAPER_PENV_3 98
#define DMPAPER_PENV_4 99
#define DMPAPER_PENV_5 100
#define DMPAPER_PENV_6 101
#define DMPAPER_PENV_7 102
#define DMPAPER_PENV_8 103
#define DMPAPER_PENV_9 104
#define DMPAPER_PENV_10 105
#define DMPAPER_P16K_ROTATED 106
#define DMPAPER_P32K_ROTATED 107
#define DMPAPER_P32KBIG_ROTATED 108
#define DMPAPER_PENV_1_ROTATED 109
#define DMPAPER_PENV_2_ROTATED 110
#define DMPAPER_PENV_3_ROTATED 111
#define DMPAPER_PENV_4_ROTATED 112
#define DMPAPER_PENV_5_ROTATED 113
#define DMPAPER_PENV_6_ROTATED 114
#define DMPAPER_PENV_7_ROTATED 115
#define DMPAPER_PENV_8_ROTATED 116
#define DMPAPER_PENV_9_ROTATED 117
#define DMPAPER_PENV_10_ROTATED 118
// Upper end of the predefined range. It must move along if a higher number is added, or range
// checks and loops from DMPAPER_FIRST would miss the new entry.
#define DMPAPER_LAST DMPAPER_PENV_10_ROTATED
// Driver-defined sizes start here, so 119 to 255 are neither predefined here nor driver-defined.
#define DMPAPER_USER 256

#define DMBIN_FIRST DMBIN_UPPER
#define DMBIN_UPPER 1
// Same value as DMBIN_UPPER, so a switch cannot have a case for both names.
#define DMBIN_ONLYONE 1
#define DMBIN_LOWER 2
#define DMBIN_MIDDLE 3
#define DMBIN_MANUAL 4
#define DMBIN_ENVELOPE 5
#define DMBIN_ENVMANUAL 6
#define DMBIN_AUTO 7
#define DMBIN_TRACTOR 8
#define DMBIN_SMALLFMT 9
#define DMBIN_LARGEFMT 10
#define DMBIN_LARGECAPACITY 11
// The numbers jump from 11 to 14. A check against DMBIN_FIRST and DMBIN_LAST alone therefore also
// accepts 12 and 13, which have no name here.
#define DMBIN_CASSETTE 14
#define DMBIN_FORMSOURCE 15
#define DMBIN_LAST DMBIN_FORMSOURCE
#define DMBIN_USER 256

// Quality levels are negative so that they cannot collide with a positive dmPrintQuality, which is
// a resolution in dots per inch. The field must be read as a signed short: taken as a WORD, -1
// becomes 65535. The parentheses keep the minus sign attached to the number inside larger
// expressions.
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

#define DMDUP_SIMPLEX 1
#define DMDUP_VERTICAL 2
#define DMDUP_HORIZONTAL 3

#define DMTT_BITMAP 1
#define DMTT_DOWNLOAD 2
#define DMTT_SUBDEV 3
#define DMTT_DOWNLOAD_OUTLINE 4

// Zero is a real setting here, so a zeroed dmCollate looks the same as "do not collate"; the
// DM_COLLATE bit tells whether it was set.
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1

#define DMNUP_SYSTEM 1
#define DMNUP_ONEUP 2

#define DMICMMETHOD_NONE 1
#define DMICMMETHOD_SYSTEM 2
#define DMICMMETHOD_DRIVER 3
#define DMICMMETHOD_DEVICE 4
#define DMICMMETHOD_USER 256

#define DMICM_SATURATE 1
#define DMICM_CONTRAST 2
#define DMICM_COLORIMETRIC 3
#define DMICM_ABS_COLORIMETRIC 4
#define DMICM_USER 256

#define DMMEDIA_STANDARD 1
#define DMMEDIA_TRANSPARENCY 2
#define DMMEDIA_GLOSSY 3
#define DMMEDIA_USER 256

#define DMDITHER_NONE 1
#define DMDITHER_COARSE 2
#define DMDITHER_FINE 3
#define DMDITHER_LINEART 4
#define DMDITHER_ERRORDIFFUSION 5
#define DMDITHER_RESERVED6 6
#define DMDITHER_RESERVED7 7
#define DMDITHER_RESERVED8 8
#define DMDITHER_RESERVED9 9
#define DMDITHER_GRAYSCALE 10
#define DMDITHER_USER 256

// The value counts quarter turns, so the angle is the value times 90 degrees: DMDO_270 is 3.
#define DMDO_DEFAULT 0
#define DMDO_90 1
#define DMDO_180 2
#define DMDO_270 3

#define DMDFO_DEFAULT 0
#define DMDFO_STRETCH 1
#define DMDFO_CENTER 2

// These two are values for dmDisplayFlags, not for dmFields, where the same bits mean
// DM_ORIENTATION and DM_PAPERSIZE.
#define DM_GRAYSCALE 0x00000001
#define DM_INTERLACED 0x00000002

// The public part is the same in both character forms except for the two names, so one
// field list describes both records.
#define WINPLAT_DEVMODE_BODY(CharT)           \
  CharT dmDeviceName[CCHDEVICENAME];          \
  WORD dmSpecVersion;                         \
  WORD dmDriverVersion;                       \
  WORD dmSize;                                \
  WORD dmDriverExtra;                         \
  DWORD dmFields;                             \
  union {                                     \
    struct {                                  \
      short dmOrientation;                    \
      short dmPaperSize;                      \
      short dmPaperLength;                    \
      short dmPaperWidth;                     \
      short dmScale;                          \
      short dmCopies;                         \
      short dmDefaultSource;                  \
      short dmPrintQuality;                   \
    };                                        \
    struct {                                  \
      POINTL dmPosition;                      \
      DWORD dmDisplayOrientation;             \
      DWORD dmDisplayFixedOutput;             \
    };                                        \
  };                                          \
  short dmColor;                              \
  short dmDuplex;                             \
  short dmYResolution;                        \
  short dmTTOption;                           \
  short dmCollate;                            \
  CharT dmFormName[CCHFORMNAME];              \
  WORD dmLogPixels;                           \
  DWORD dmBitsPerPel;                         \
  DWORD dmPelsWidth;                          \
  DWORD dmPelsHeight;                         \
  union {                                     \
    DWORD dmDisplayFlags;                     \
    DWORD dmNup;                              \
  };                                          \
  DWORD dmDisplayFrequency;                   \
  DWORD dmICMMethod;                          \
  DWORD dmICMIntent;                          \
  DWORD dmMediaType;                          \
  DWORD dmDitherType;                         \
  union {                                     \
    DWORD dmReserved1;                        \
    DWORD dmICCManufacturer;                  \
  };                                          \
  union {                                     \
    DWORD dmReserved2;                        \
    DWORD dmICCModel;                         \
  };                                          \
  DWORD dmPanningWidth;                       \
  DWORD dmPanningHeight;

// Wide form, 220 bytes. Private driver data begins dmSize bytes from the start of the record, so
// use that field rather than sizeof when the record comes from elsewhere. The tag _devicemodeW has
// to stay, because the host header names this struct by its tag.
typedef struct _devicemodeW {
  // No semicolon follows because the field list ends with its own. The unions and their inner
  // structs are anonymous, so members are reached directly, as in dm.dmCopies.
  WINPLAT_DEVMODE_BODY(WCHAR)
} DEVMODEW, *PDEVMODEW, *NPDEVMODEW, *LPDEVMODEW;

// Byte form. Each of the two 32-character names is 32 bytes shorter than in the wide form, giving
// 220 - 64 = 156 bytes. A pointer to one form must not be cast to the other, since every field
// after the device name sits elsewhere.
typedef struct _devicemodeA {
  WINPLAT_DEVMODE_BODY(BYTE)
} DEVMODEA, *PDEVMODEA, *NPDEVMODEA, *LPDEVMODEA;

#undef WINPLAT_DEVMODE_BODY

// The const applies to the record, not to the pointer; writing const PDEVMODEW instead would fix
// the pointer and leave the record writable.
typedef const DEVMODEW* PCDEVMODEW;
typedef const DEVMODEA* PCDEVMODEA;

// The drivers read and write these records byte by byte (private parts are addressed by offset
// from the start), so the layout must be the platform's own to the byte.
static_assert(sizeof(DEVMODEW) == 220);
// The device name takes 32 characters of 2 bytes, so the first number after it is at 64.
static_assert(offsetof(DEVMODEW, dmSpecVersion) == 64);
static_assert(offsetof(DEVMODEW, dmDriverVersion) == 66);
static_assert(offsetof(DEVMODEW, dmSize) == 68);
static_assert(offsetof(DEVMODEW, dmDriverExtra) == 70);
static_assert(offsetof(DEVMODEW, dmFields) == 72);
static_assert(offsetof(DEVMODEW, dmOrientation) == 76);
static_assert(offsetof(DEVMODEW, dmPaperSize) == 78);
static_assert(offsetof(DEVMODEW, dmPaperLength) == 80);
static_assert(offsetof(DEVMODEW, dmPaperWidth) == 82);
static_assert(offsetof(DEVMODEW, dmScale) == 84);
static_assert(offsetof(DEVMODEW, dmCopies) == 86);
static_assert(offsetof(DEVMODEW, dmDefaultSource) == 88);
static_assert(offsetof(DEVMODEW, dmPrintQuality) == 90);
// Equal to the offset of dmOrientation: both arms of the union start at 76 and are 16 bytes long,
// which puts dmColor at 92.
static_assert(offsetof(DEVMODEW, dmPosition) == 76);
static_assert(offsetof(DEVMODEW, dmDisplayOrientation) == 84);
static_assert(offsetof(DEVMODEW, dmDisplayFixedOutput) == 88);
static_assert(offsetof(DEVMODEW, dmColor) == 92);
static_assert(offsetof(DEVMODEW, dmDuplex) == 94);
static_assert(offsetof(DEVMODEW, dmYResolution) == 96);
static_assert(offsetof(DEVMODEW, dmTTOption) == 98);
static_assert(offsetof(DEVMODEW, dmCollate) == 100);
static_assert(offsetof(DEVMODEW, dmFormName) == 102);
// 102 + 32 * 2 = 166. The WORD here brings the offset to 168, a multiple of 4, so the DWORD fields
// that follow need no padding.
static_assert(offsetof(DEVMODEW, dmLogPixels) == 166);
static_assert(offsetof(DEVMODEW, dmBitsPerPel) == 168);
static_assert(offsetof(DEVMODEW, dmPelsWidth) == 172);
static_assert(offsetof(DEVMODEW, dmPelsHeight) == 176);
static_assert(offsetof(DEVMODEW, dmNup) == 180);
static_assert(offsetof(DEVMODEW, dmDisplayFrequency) == 184);
static_assert(offsetof(DEVMODEW, dmICMMethod) == 188);
static_assert(offsetof(DEVMODEW, dmICMIntent) == 192);
static_assert(offsetof(DEVMODEW, dmMediaType) == 196);
static_assert(offsetof(DEVMODEW, dmDitherType) == 200);
static_assert(offsetof(DEVMODEW, dmReserved1) == 204);
static_assert(offsetof(DEVMODEW, dmReserved2) == 208);
static_assert(offsetof(DEVMODEW, dmICCManufacturer) == 204);
static_assert(offsetof(DEVMODEW, dmICCModel) == 208);
static_assert(offsetof(DEVMODEW, dmPanningWidth) == 212);
static_assert(offsetof(DEVMODEW, dmPanningHeight) == 216);

static_assert(sizeof(DEVMODEA) == 156);
// Up to the form name, byte-form offsets are the wide ones less 32: dmSize is at 68 - 32 = 36.
static_assert(offsetof(DEVMODEA, dmSize) == 36);
static_assert(offsetof(DEVMODEA, dmDriverExtra) == 38);
static_assert(offsetof(DEVMODEA, dmFields) == 40);
static_assert(offsetof(DEVMODEA, dmOrientation) == 44);
static_assert(offsetof(DEVMODEA, dmPrintQuality) == 58);
static_assert(offsetof(DEVMODEA, dmColor) == 60);
static_assert(offsetof(DEVMODEA, dmCollate) == 68);
static_assert(offsetof(DEVMODEA, dmFormName) == 70);
// After the second name the difference grows to 64: 166 - 64 = 102.
static_assert(offsetof(DEVMODEA, dmLogPixels) == 102);
static_assert(offsetof(DEVMODEA, dmBitsPerPel) == 104);
static_assert(offsetof(DEVMODEA, dmNup) == 116);
static_assert(offsetof(DEVMODEA, dmICMMethod) == 124);
static_assert(offsetof(DEVMODEA, dmPanningHeight) == 152);
