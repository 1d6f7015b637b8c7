// Caller record layouts of the status items whose records carry more than one value. The offsets
// are part of the programming interface: callers built against older layouts must keep working,
// so every field offset and every layout size is pinned below. Texts are ANSI (system code page)
// and end in a NUL inside their field; a field read whole without a NUL is refused.
#pragma once

#include <windows.h>

#include <cstddef>

// Items 1 (preset file) and 56 (preset number): one 824-byte layout. The setter of item 1 reads
// the path; the getters fill the name and the comment; item 56 reads the number.
struct ApiPresetRecord {
  DWORD version;
  char path[260];      // +4 full path of a settings file
  char name[37];       // +264
  char comment[513];   // +301
  BYTE reserved[2];
  DWORD presetNumber;  // +816, 1-based
  BYTE tail[4];
};
static_assert(offsetof(ApiPresetRecord, path) == 4);
static_assert(offsetof(ApiPresetRecord, name) == 264);
static_assert(offsetof(ApiPresetRecord, comment) == 301);
static_assert(offsetof(ApiPresetRecord, presetNumber) == 816);
static_assert(sizeof(ApiPresetRecord) == 824);

// Item 10 (print method; sizes 392, 408 and 484 for record versions 1-3) and item 26 (user id,
// 392 bytes: flags and user id only).
struct ApiPrintMethodRecord {
  DWORD version;
  DWORD method;                 // +4 xdmPrnMethod
  DWORD flags;                  // +8 kApiMethodFlag*
  char userId[9];               // +12
  char jobPassword[5];          // +21 four digits
  char storedPassword[5];       // +26 four digits
  char ownerName[17];           // +31
  char documentName[17];        // +48
  char mergeFileName[65];       // +65
  char overlayPath[260];        // +130
  char longJobPassword[9];      // +390 (version 2) 4-8 digits
  char longStoredPassword[9];   // +399 (version 2) 4-8 digits
  // Fields only the getter fills (version 3).
  char holdDocumentName[17];        // +408
  char saveDocumentName[17];        // +425
  char saveStoredPassword[9];       // +442
  char printSaveDocumentName[17];   // +451
  char printSaveStoredPassword[9];  // +468
  BYTE reserved[3];
  DWORD sharedPrinterData;      // +480 (version 3) xdmSharedPrnData
};
static_assert(offsetof(ApiPrintMethodRecord, userId) == 12);
static_assert(offsetof(ApiPrintMethodRecord, jobPassword) == 21);
static_assert(offsetof(ApiPrintMethodRecord, storedPassword) == 26);
static_assert(offsetof(ApiPrintMethodRecord, ownerName) == 31);
static_assert(offsetof(ApiPrintMethodRecord, documentName) == 48);
static_assert(offsetof(ApiPrintMethodRecord, mergeFileName) == 65);
static_assert(offsetof(ApiPrintMethodRecord, overlayPath) == 130);
static_assert(offsetof(ApiPrintMethodRecord, longJobPassword) == 390);
static_assert(offsetof(ApiPrintMethodRecord, longStoredPassword) == 399);
static_assert(offsetof(ApiPrintMethodRecord, holdDocumentName) == 408);
static_assert(offsetof(ApiPrintMethodRecord, saveDocumentName) == 425);
static_assert(offsetof(ApiPrintMethodRecord, saveStoredPassword) == 442);
static_assert(offsetof(ApiPrintMethodRecord, printSaveDocumentName) == 451);
static_assert(offsetof(ApiPrintMethodRecord, printSaveStoredPassword) == 468);
static_assert(offsetof(ApiPrintMethodRecord, sharedPrinterData) == 480);
static_assert(sizeof(ApiPrintMethodRecord) == 484);
constexpr DWORD kApiPrintMethodSizeV1 = 392;
constexpr DWORD kApiPrintMethodSizeV2 = 408;

// Field flags of the print-method record.
enum : DWORD {
  kApiMethodFlagUserId = 0x1,
  kApiMethodFlagJobPassword = 0x2,
  kApiMethodFlagStoredPassword = 0x4,
  kApiMethodFlagOwnerName = 0x8,
  kApiMethodFlagDocumentName = 0x10,
  kApiMethodFlagMergeFile = 0x20,
  kApiMethodFlagOverlayPath = 0x40,
  kApiMethodFlagLongJobPassword = 0x80,
  kApiMethodFlagLongStoredPassword = 0x100,
  kApiMethodFlagHoldDocumentName = 0x200,
  kApiMethodFlagSaveDocumentName = 0x400,
  kApiMethodFlagSaveStoredPassword = 0x800,
  kApiMethodFlagPrintSaveDocumentName = 0x1000,
  kApiMethodFlagPrintSaveStoredPassword = 0x2000,
  kApiMethodFlagSharedPrinterData = 0x4000,
};

// Item 16 (watermark of the interface; sizes 372, 412 and 420 for record versions 1-3).
struct ApiWatermarkRecord {
  DWORD version;
  DWORD kind;          // +4 xdmWmKind: 0 off, 1 text, 2 image, 3 overlay, 128 security pattern
  DWORD position;      // +8
  DWORD opaque;        // +12
  DWORD pages;         // +16
  DWORD fontStyle;     // +20
  DWORD effect;        // +24
  DWORD color;         // +28
  DWORD density;       // +32
  DWORD size;          // +36 font point (text) or scale (image)
  DWORD angle;         // +40
  char text[33];       // +44
  char fontName[32];   // +77
  char image[260];     // +109 image or overlay path, or the pattern's code text
  BYTE pad[3];
  DWORD linePitch;     // +372 (version 2)
  DWORD textPattern;   // +376
  DWORD tilePattern;   // +380
  DWORD tileColor;     // +384
  DWORD tileDensity;   // +388
  DWORD tileMask;      // +392
  DWORD tileFlags;     // +396 bit 0: rotate the tiles
  DWORD pattern;       // +400
  BYTE reserved[8];    // +404
  DWORD twoPlanePrint; // +412 (version 3)
  DWORD selectOrder;   // +416 (version 3)
};
static_assert(offsetof(ApiWatermarkRecord, text) == 44);
static_assert(offsetof(ApiWatermarkRecord, fontName) == 77);
static_assert(offsetof(ApiWatermarkRecord, image) == 109);
static_assert(offsetof(ApiWatermarkRecord, linePitch) == 372);
static_assert(offsetof(ApiWatermarkRecord, pattern) == 400);
static_assert(offsetof(ApiWatermarkRecord, twoPlanePrint) == 412);
static_assert(offsetof(ApiWatermarkRecord, selectOrder) == 416);
static_assert(sizeof(ApiWatermarkRecord) == 420);

// Item 47 (header and footer; sizes 104 and 108 for record versions 1 and 2).
struct ApiHeaderFooterRecord {
  DWORD version;
  DWORD flags;          // +4 bit 0 date, bit 1 page number, bit 2 text
  char fontName[32];    // +8
  DWORD fontPoint;      // +40
  DWORD datePosition;   // +44
  DWORD dateForm;       // +48
  DWORD pagePosition;   // +52
  DWORD pageForm;       // +56
  DWORD textPosition;   // +60
  DWORD textForm;       // +64
  char text[33];        // +68
  BYTE pad[3];
  DWORD order;          // +104 (version 2)
};
static_assert(offsetof(ApiHeaderFooterRecord, fontName) == 8);
static_assert(offsetof(ApiHeaderFooterRecord, fontPoint) == 40);
static_assert(offsetof(ApiHeaderFooterRecord, textForm) == 64);
static_assert(offsetof(ApiHeaderFooterRecord, text) == 68);
static_assert(offsetof(ApiHeaderFooterRecord, order) == 104);
static_assert(sizeof(ApiHeaderFooterRecord) == 108);

// Item 50 (sub-codes, 300 bytes). Sub-code 0 answers a version text over +8..+39, which the
// other sub-codes use for their value and size fields.
struct ApiSubCodeRecord {
  DWORD version;
  DWORD subCode;  // +4
  union {
    char driverVersion[32];  // +8 (sub-code 0)
    struct {
      BYTE unused[16];
      DWORD value;         // +24
      DWORD sizeOrBuffer;  // +28
      BYTE unused2[8];
    } fields;
  };
  char text[260];  // +40
};
static_assert(offsetof(ApiSubCodeRecord, driverVersion) == 8);
static_assert(offsetof(ApiSubCodeRecord, fields.value) == 24);
static_assert(offsetof(ApiSubCodeRecord, fields.sizeOrBuffer) == 28);
static_assert(offsetof(ApiSubCodeRecord, text) == 40);
static_assert(sizeof(ApiSubCodeRecord) == 300);

// Item 55 (text stamp, 172 bytes).
struct ApiTextStampRecord {
  DWORD version;
  DWORD mode;           // +4 0 off, 1 copy guard, 2 masked text, 3 copy guard with text
  DWORD color;          // +8
  DWORD density;        // +12
  DWORD maskPattern;    // +16
  DWORD switchPattern;  // +20
  char text[65];        // +24
  char fontName[32];    // +89
  BYTE pad[3];
  DWORD fontPoint;      // +124
  DWORD fontStyle;      // +128
  DWORD angle;          // +132
  DWORD position;       // +136 64 repeats the text over the page
  DWORD linePitch;      // +140
  DWORD reverse;        // +144
  DWORD outline;        // +148 0 none, 3 outline, 255 white background
  BYTE reserved[20];
};
static_assert(offsetof(ApiTextStampRecord, text) == 24);
static_assert(offsetof(ApiTextStampRecord, fontName) == 89);
static_assert(offsetof(ApiTextStampRecord, fontPoint) == 124);
static_assert(offsetof(ApiTextStampRecord, outline) == 148);
static_assert(sizeof(ApiTextStampRecord) == 172);

// Item 59 (authentication user, 524 bytes).
struct ApiAuthUserRecord {
  DWORD version;
  DWORD mode;          // +4 current authentication mode (getter)
  char userName[257];  // +8
  char password[259];  // +265
};
static_assert(offsetof(ApiAuthUserRecord, userName) == 8);
static_assert(offsetof(ApiAuthUserRecord, password) == 265);
static_assert(sizeof(ApiAuthUserRecord) == 524);

// Item 60 (authentication mode, 44 bytes).
struct ApiAuthModeRecord {
  DWORD version;
  DWORD mode;        // +4 0 none, 1 user authentication, 2 with a network key
  char networkKey[33];  // +8
  BYTE pad[3];
};
static_assert(offsetof(ApiAuthModeRecord, networkKey) == 8);
static_assert(sizeof(ApiAuthModeRecord) == 44);

// Item 67 (chapters; sizes 36 and 40 for record versions 1 and 2).
struct ApiChapterRecord {
  DWORD version;
  DWORD function;   // +4 xdmFuncSelectChapter
  DWORD operation;  // +8 0 none, 1 add, 2 delete, 3 clear
  DWORD count;      // +12 chapters stored (getter)
  DWORD entry;      // +16 1-based entry number
  DWORD page;       // +20
  DWORD kind;       // +24
  DWORD tray;       // +28
  DWORD printSide;  // +32
  DWORD lastPage;   // +36 (version 2)
};
static_assert(offsetof(ApiChapterRecord, entry) == 16);
static_assert(offsetof(ApiChapterRecord, lastPage) == 36);
static_assert(sizeof(ApiChapterRecord) == 40);

// Item 262 (quality set, 32 bytes).
struct ApiQualitySetRecord {
  DWORD version;
  DWORD printMacro;      // +4 xdmPrintMacro
  DWORD balanceMacro;    // +8 xdmBalanceMacro
  DWORD userPrintMacro;  // +12 xdmUserPrintMacro
  BYTE reserved[12];
  DWORD useUserMacro;    // +28 xdmUseUserMacro
};
static_assert(offsetof(ApiQualitySetRecord, useUserMacro) == 28);
static_assert(sizeof(ApiQualitySetRecord) == 32);

// Copies a text field of a caller's record into `out` (capacity `outChars`, at least the field
// width): false when the field holds no NUL within its width, so nothing beyond it is ever read.
bool ApiReadRecordText(const char* field, size_t width, char* out, size_t outChars);
