// Generated once from the driver's table listings; maintained as source from here on.
// The item table: one row per setting, ids 1-1557 then 10001-10434, each with the place and
// encoding of its value in the settings block. Kept in a header so that layout checks can read it
// at compile time; setting_items.cpp is the one place that publishes it.
#pragma once

#include <cstddef>

#include "db/db.h"
#include "db/value_maps.h"

namespace cfgdb {

constexpr ULONG_PTR TW(DWORD cls, DWORD type, DWORD size) { return CfgMakeTypeWord(cls, type, size); }

// A row's value map as written: a map or nullptr, told apart by how it was written rather than by
// comparing an address with null (not a constant expression in every build).
struct ValueMapRef {
  const SettingValueMap* map = nullptr;
  bool present = false;
  constexpr ValueMapRef(std::nullptr_t) {}
  constexpr ValueMapRef(const SettingValueMap* written) : map(written), present(true) {}
};

// A row as written: the fields of SettingItem, in its order.
struct SettingItemRow {
  ULONG_PTR id;
  ULONG_PTR nameNumber;
  ULONG_PTR typeWord;
  ULONG_PTR offset;
  ULONG_PTR storage;
  const WCHAR* section;
  const WCHAR* key;
  ValueMapRef valueMap;
  ULONG_PTR specialCode;
  ULONG_PTR groupFlags;
  const WCHAR* name;
};

inline constexpr SettingItemRow kSettingItems[] = {
    // {id, name number, type word, offset, storage, section, key, value map, special code,
    //  group flags, name}
    {1, 82, TW(kClassDevmode, kTypeWideText, 64), 0, 1, nullptr, nullptr, nullptr, 3, 0, u"dmDeviceName"},  // dmDeviceName
    {2, 0, TW(kClassDevmode, kTypeU16, 2), 64, 1, nullptr, nullptr, nullptr, 0, 0, u"dmSpecVersion"},  // dmSpecVersion
    {3, 0, TW(kClassDevmode, kTypeU16, 2), 66, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDriverVersion"},  // dmDriverVersion
    {4, 0, TW(kClassDevmode, kTypeU16, 2), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"dmSize"},  // dmSize
    {5, 0, TW(kClassDevmode, kTypeU16, 2), 70, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDriverExtra"},  // dmDriverExtra
    {6, 0, TW(kClassDevmode, kTypeU32, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"dmFields"},  // dmFields
    {7, 576, TW(kClassDevmode, kTypeS16, 2), 76, 1, nullptr, nullptr, kMap_dmOrientation, 0, 0, u"dmOrientation"},  // dmOrientation
    {8, 570, TW(kClassDevmode, kTypeS16, 2), 78, 1, nullptr, nullptr, kMap_dmPaperSize, 0, 0, u"dmPaperSize"},  // dmPaperSize
    {9, 303, TW(kClassDevmode, kTypeS16, 2), 80, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPaperLength"},  // dmPaperLength
    {10, 304, TW(kClassDevmode, kTypeS16, 2), 82, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPaperWidth"},  // dmPaperWidth
    {11, 0, TW(kClassDevmode, kTypeS16, 2), 84, 1, nullptr, nullptr, nullptr, 0, 0, u"dmScale"},  // dmScale
    {12, 579, TW(kClassDevmode, kTypeS16, 2), 86, 1, nullptr, nullptr, nullptr, 0, 0, u"dmCopies"},  // dmCopies
    {13, 563, TW(kClassDevmode, kTypeS16, 2), 88, 1, nullptr, nullptr, kMap_dmDefaultSource, 0, 0x4, u"dmDefaultSource"},  // dmDefaultSource
    {14, 56, TW(kClassDevmode, kTypeS16, 2), 90, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPrintQuality"},  // dmPrintQuality
    {15, 586, TW(kClassDevmode, kTypeS16, 2), 92, 1, nullptr, nullptr, kMap_dmColor, 0, 0x4, u"dmColor"},  // dmColor
    {16, 0, TW(kClassDevmode, kTypeS16, 2), 94, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDuplex"},  // dmDuplex
    {17, 57, TW(kClassDevmode, kTypeS16, 2), 96, 1, nullptr, nullptr, nullptr, 0, 0, u"dmYResolution"},  // dmYResolution
    {18, 0, TW(kClassDevmode, kTypeS16, 2), 98, 1, nullptr, nullptr, nullptr, 0, 0, u"dmTTOption"},  // dmTTOption
    {19, 0, TW(kClassDevmode, kTypeS16, 2), 100, 1, nullptr, nullptr, nullptr, 0, 0, u"dmCollate"},  // dmCollate
    {20, 0, TW(kClassDevmode, kTypeWideText, 64), 102, 1, nullptr, nullptr, nullptr, 0, 0, u"dmFormName"},  // dmFormName
    {21, 0, TW(kClassDevmode, kTypeU16, 2), 166, 1, nullptr, nullptr, nullptr, 0, 0, u"dmLogPixels"},  // dmLogPixels
    {22, 0, TW(kClassDevmode, kTypeU32, 4), 168, 1, nullptr, nullptr, nullptr, 0, 0, u"dmBitsPerPel"},  // dmBitsPerPel
    {23, 0, TW(kClassDevmode, kTypeU32, 4), 172, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPelsWidth"},  // dmPelsWidth
    {24, 0, TW(kClassDevmode, kTypeU32, 4), 176, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPelsHeight"},  // dmPelsHeight
    {25, 0, TW(kClassDevmode, kTypeU32, 4), 180, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDisplayFlags"},  // dmDisplayFlags
    {26, 0, TW(kClassDevmode, kTypeU32, 4), 184, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDisplayFrequency"},  // dmDisplayFrequency
    {27, 259, TW(kClassDevmode, kTypeU32, 4), 188, 1, nullptr, nullptr, nullptr, 0, 0, u"dmICMMethod"},  // dmICMMethod
    {28, 260, TW(kClassDevmode, kTypeU32, 4), 192, 1, nullptr, nullptr, nullptr, 0, 0, u"dmICMIntent"},  // dmICMIntent
    {29, 246, TW(kClassDevmode, kTypeU32, 4), 196, 1, nullptr, nullptr, nullptr, 0, 0, u"dmMediaType"},  // dmMediaType
    {30, 0, TW(kClassDevmode, kTypeU32, 4), 200, 1, nullptr, nullptr, nullptr, 0, 0, u"dmDitherType"},  // dmDitherType
    {31, 0, TW(kClassDevmode, kTypeU32, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"dmICCManufacturer"},  // dmICCManufacturer
    {32, 0, TW(kClassDevmode, kTypeU32, 4), 208, 1, nullptr, nullptr, nullptr, 0, 0, u"dmICCModel"},  // dmICCModel
    {33, 0, TW(kClassDevmode, kTypeU32, 4), 212, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPanningWidth"},  // dmPanningWidth
    {34, 0, TW(kClassDevmode, kTypeU32, 4), 216, 1, nullptr, nullptr, nullptr, 0, 0, u"dmPanningHeight"},  // dmPanningHeight
    {35, 0, TW(kClassDevmode, kTypeU8, 1), 368, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineID"},  // xdmMachineID
    {36, 835, TW(kClassDevmode, kTypeU8, 1), 369, 1, nullptr, nullptr, kMap_xdmUIModeChange, 0, 0, u"xdmUIModeChange"},  // xdmUIModeChange
    {37, 557, TW(kClassDevmode, kTypeS8, 1), 370, 1, nullptr, nullptr, kMap_xdmPresetNo, 0, 0, u"xdmPresetNo"},  // xdmPresetNo
    {38, 258, TW(kClassDevmode, kTypeS16, 2), 372, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmDstResolutionW"},  // xdmDstResolutionW
    {39, 58, TW(kClassDevmode, kTypeS16, 2), 374, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmDstResolutionH"},  // xdmDstResolutionH
    {40, 31, TW(kClassDevmode, kTypeU32, 4), 376, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcPaperLengthDot"},  // xdmSrcPaperLengthDot
    {41, 32, TW(kClassDevmode, kTypeU32, 4), 380, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcPaperWidthDot"},  // xdmSrcPaperWidthDot
    {42, 33, TW(kClassDevmode, kTypeU32, 4), 384, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcPaperPrnLengthDot"},  // xdmSrcPaperPrnLengthDot
    {43, 34, TW(kClassDevmode, kTypeU32, 4), 388, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcPaperPrnWidthDot"},  // xdmSrcPaperPrnWidthDot
    {44, 35, TW(kClassDevmode, kTypeU32, 4), 392, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcXOffset"},  // xdmSrcXOffset
    {45, 36, TW(kClassDevmode, kTypeU32, 4), 396, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSrcYOffset"},  // xdmSrcYOffset
    {46, 574, TW(kClassDevmode, kTypeS16, 2), 400, 1, nullptr, nullptr, kMap_xdmOutPaperSize, 0, 0, u"xdmOutPaperSize"},  // xdmOutPaperSize
    {47, 37, TW(kClassDevmode, kTypeU32, 4), 404, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperLengthDot"},  // xdmDstPaperLengthDot
    {48, 38, TW(kClassDevmode, kTypeU32, 4), 408, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperWidthDot"},  // xdmDstPaperWidthDot
    {49, 39, TW(kClassDevmode, kTypeU32, 4), 412, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperPrnLengthDot"},  // xdmDstPaperPrnLengthDot
    {50, 40, TW(kClassDevmode, kTypeU32, 4), 416, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperPrnWidthDot"},  // xdmDstPaperPrnWidthDot
    {51, 41, TW(kClassDevmode, kTypeU32, 4), 420, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstXOffset"},  // xdmDstXOffset
    {52, 42, TW(kClassDevmode, kTypeU32, 4), 424, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstYOffset"},  // xdmDstYOffset
    {53, 565, TW(kClassDevmode, kTypeU16, 2), 428, 1, nullptr, nullptr, kMap_xdmOutputTrayID, 0, 0x4, u"xdmOutputTrayID"},  // xdmOutputTrayID
    {54, 561, TW(kClassDevmode, kTypeU32, 4), 432, 1, nullptr, nullptr, kMap_xdmMediaType, 0, 0x4, u"xdmMediaType"},  // xdmMediaType
    {55, 618, TW(kClassDevmode, kTypeFirstBit + 0, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectScale"},  // xdmFuncSelectScale
    {56, 673, TW(kClassDevmode, kTypeFirstBit + 1, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectNup"},  // xdmFuncSelectNup
    {57, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectPoster"},  // xdmFuncSelectPoster
    {58, 680, TW(kClassDevmode, kTypeFirstBit + 3, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectDuplex"},  // xdmFuncSelectDuplex
    {59, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectBooklet"},  // xdmFuncSelectBooklet
    {60, 684, TW(kClassDevmode, kTypeFirstBit + 5, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectWaterMark"},  // xdmFuncSelectWaterMark
    {61, 704, TW(kClassDevmode, kTypeFirstBit + 6, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectSort"},  // xdmFuncSelectSort
    {62, 713, TW(kClassDevmode, kTypeFirstBit + 7, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectPunch"},  // xdmFuncSelectPunch
    {63, 709, TW(kClassDevmode, kTypeFirstBit + 8, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectStaple"},  // xdmFuncSelectStaple
    {64, 625, TW(kClassDevmode, kTypeFirstBit + 9, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectMark"},  // xdmFuncSelectMark
    {65, 623, TW(kClassDevmode, kTypeFirstBit + 10, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectCover"},  // xdmFuncSelectCover
    {66, 734, TW(kClassDevmode, kTypeFirstBit + 11, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectBack"},  // xdmFuncSelectBack
    {67, 662, TW(kClassDevmode, kTypeFirstBit + 12, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectMargin"},  // xdmFuncSelectMargin
    {68, 789, TW(kClassDevmode, kTypeFirstBit + 13, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectTonerSave"},  // xdmFuncSelectTonerSave
    {69, 738, TW(kClassDevmode, kTypeFirstBit + 14, 4), 436, 1, nullptr, nullptr, nullptr, 11, 0x4, u"xdmFuncSelectChapter"},  // xdmFuncSelectChapter
    {70, 736, TW(kClassDevmode, kTypeFirstBit + 15, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectReverseCover"},  // xdmFuncSelectReverseCover
    {71, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectPrinterStamp"},  // xdmFuncSelectPrinterStamp
    {72, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectPanelPriority"},  // xdmFuncSelectPanelPriority
    {73, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectMasterMakeandPrint"},  // xdmFuncSelectMasterMakeandPrint
    {74, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectSort_2"},  // xdmFuncSelectSort_2
    {75, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectClassify"},  // xdmFuncSelectClassify
    {76, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectSkipFeed"},  // xdmFuncSelectSkipFeed
    {77, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectMasterCut"},  // xdmFuncSelectMasterCut
    {78, 717, TW(kClassDevmode, kTypeFirstBit + 23, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectFold"},  // xdmFuncSelectFold
    {79, 692, TW(kClassDevmode, kTypeFirstBit + 24, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmFuncSelectCopyProtect"},  // xdmFuncSelectCopyProtect
    {80, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectMarginOverlap"},  // xdmFuncSelectMarginOverlap
    {81, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectCrops"},  // xdmFuncSelectCrops
    {82, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectCropsFirst"},  // xdmFuncSelectCropsFirst
    {83, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectPrintPauseMode"},  // xdmFuncSelectPrintPauseMode
    {84, 395, TW(kClassDevmode, kTypeFirstBit + 29, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectCardAuthentication"},  // xdmFuncSelectCardAuthentication
    {85, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectFreeShortOver"},  // xdmFuncSelectFreeShortOver
    {86, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 436, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFuncSelectReserve1"},  // xdmFuncSelectReserve1
    {87, 619, TW(kClassDevmode, kTypeU8, 1), 440, 1, nullptr, nullptr, kMap_xdmScaleType, 0, 0x4, u"xdmScaleType"},  // xdmScaleType
    {88, 635, TW(kClassDevmode, kTypeFirstBit + 0, 1), 441, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmScaleCentering"},  // xdmScaleCentering
    {89, 572, TW(kClassDevmode, kTypeU16, 2), 442, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmScaleH"},  // xdmScaleH
    {90, 588, TW(kClassDevmode, kTypeU16, 2), 444, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmScaleV"},  // xdmScaleV
    {91, 676, TW(kClassDevmode, kTypeU8, 1), 446, 1, nullptr, nullptr, kMap_xdmNUPPOSTKind, 0, 0x4, u"xdmNUPPOSTKind"},  // xdmNUPPOSTKind
    {92, 678, TW(kClassDevmode, kTypeU16, 2), 448, 1, nullptr, nullptr, kMap_xdmNUPType, 0, 0x4, u"xdmNUPType"},  // xdmNUPType
    {93, 677, TW(kClassDevmode, kTypeU8, 1), 450, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmNUPLine"},  // xdmNUPLine
    {94, 682, TW(kClassDevmode, kTypeU8, 1), 451, 1, nullptr, nullptr, kMap_xdmDuplexType, 0, 0x4, u"xdmDuplexType"},  // xdmDuplexType
    {95, 1241, TW(kClassDevmode, kTypeU8, 1), 452, 1, nullptr, nullptr, kMap_xdmShiftDir, 0, 0x4, u"xdmShiftDir"},  // xdmShiftDir
    {96, 657, TW(kClassDevmode, kTypeS16, 2), 454, 1, nullptr, nullptr, nullptr, 9, 0x4, u"xdmShiftMarginX"},  // xdmShiftMarginX
    {97, 1247, TW(kClassDevmode, kTypeS16, 2), 456, 1, nullptr, nullptr, nullptr, 10, 0x4, u"xdmShiftMarginY"},  // xdmShiftMarginY
    {98, 664, TW(kClassDevmode, kTypeS16, 2), 458, 1, nullptr, nullptr, nullptr, 2, 0x4, u"xdmMarginOdd"},  // xdmMarginOdd
    {99, 666, TW(kClassDevmode, kTypeS16, 2), 460, 1, nullptr, nullptr, nullptr, 2, 0x4, u"xdmMarginEven"},  // xdmMarginEven
    {100, 1215, TW(kClassDevmode, kTypeFirstBit + 0, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFuncSelectDate"},  // xdmHFFuncSelectDate
    {101, 1220, TW(kClassDevmode, kTypeFirstBit + 1, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFuncSelectPage"},  // xdmHFFuncSelectPage
    {102, 1225, TW(kClassDevmode, kTypeFirstBit + 2, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFuncSelectString"},  // xdmHFFuncSelectString
    {103, 1214, TW(kClassDevmode, kTypeFirstBit + 3, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFuncSelectOrder"},  // xdmHFFuncSelectOrder
    {104, 0, TW(kClassDevmode, kTypeFirstBit + 4, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHFFuncSelect4"},  // xdmHFFuncSelect4
    {105, 0, TW(kClassDevmode, kTypeFirstBit + 5, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHFFuncSelect5"},  // xdmHFFuncSelect5
    {106, 0, TW(kClassDevmode, kTypeFirstBit + 6, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHFFuncSelect6"},  // xdmHFFuncSelect6
    {107, 0, TW(kClassDevmode, kTypeFirstBit + 7, 1), 462, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHFFuncSelect7"},  // xdmHFFuncSelect7
    {108, 1217, TW(kClassDevmode, kTypeU8, 1), 463, 1, nullptr, nullptr, kMap_xdmHFDatePosi, 0, 0x4, u"xdmHFDatePosi"},  // xdmHFDatePosi
    {109, 1219, TW(kClassDevmode, kTypeU8, 1), 464, 1, nullptr, nullptr, kMap_xdmHFDateForm, 0, 0x4, u"xdmHFDateForm"},  // xdmHFDateForm
    {110, 1222, TW(kClassDevmode, kTypeU8, 1), 465, 1, nullptr, nullptr, kMap_xdmHFPagePosi, 0, 0x4, u"xdmHFPagePosi"},  // xdmHFPagePosi
    {111, 1224, TW(kClassDevmode, kTypeU8, 1), 466, 1, nullptr, nullptr, kMap_xdmHFPageForm, 13, 0x4, u"xdmHFPageForm"},  // xdmHFPageForm
    {112, 1227, TW(kClassDevmode, kTypeU8, 1), 467, 1, nullptr, nullptr, kMap_xdmHFDatePosi, 0, 0x4, u"xdmHFStrPosi"},  // xdmHFStrPosi
    {113, 1229, TW(kClassDevmode, kTypeU8, 1), 468, 1, nullptr, nullptr, kMap_xdmHFStrForm, 0, 0x4, u"xdmHFStrForm"},  // xdmHFStrForm
    {114, 1354, TW(kClassDevmode, kTypeAnsiText, 33), 469, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFString"},  // xdmHFString
    {115, 120, TW(kClassDevmode, kTypeAnsiText, 32), 502, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFontName"},  // xdmHFFontName
    {116, 1212, TW(kClassDevmode, kTypeU16, 2), 534, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmHFFontPoint"},  // xdmHFFontPoint
    {117, 55, TW(kClassDevmode, kTypeU8, 1), 536, 1, nullptr, nullptr, nullptr, 0, 0x40, u"xdmWmKind"},  // xdmWmKind
    {118, 99, TW(kClassDevmode, kTypeU16, 2), 538, 1, nullptr, nullptr, nullptr, 0, 0x44, u"xdmWmID"},  // xdmWmID
    {119, 940, TW(kClassDevmode, kTypeU8, 1), 540, 1, nullptr, nullptr, kMap_xdmSortType, 0, 0, u"xdmSortType"},  // xdmSortType
    {120, 715, TW(kClassDevmode, kTypeU8, 1), 541, 1, nullptr, nullptr, kMap_xdmPunchType, 0, 0x4, u"xdmPunchType"},  // xdmPunchType
    {121, 711, TW(kClassDevmode, kTypeU16, 2), 542, 1, nullptr, nullptr, kMap_xdmStapleType, 0, 0x4, u"xdmStapleType"},  // xdmStapleType
    {122, 1304, TW(kClassDevmode, kTypeU8, 1), 544, 1, nullptr, nullptr, kMap_xdmMarkPaperType, 0, 0x4, u"xdmMarkPaperType"},  // xdmMarkPaperType
    {123, 1297, TW(kClassDevmode, kTypeS16, 2), 546, 1, nullptr, nullptr, kMap_xdmMPInputTray, 0, 0x4, u"xdmMPInputTray"},  // xdmMPInputTray
    {124, 1282, TW(kClassDevmode, kTypeU8, 1), 548, 1, nullptr, nullptr, kMap_xdmCoverType, 0, 0x4, u"xdmCoverType"},  // xdmCoverType
    {125, 1276, TW(kClassDevmode, kTypeS16, 2), 550, 1, nullptr, nullptr, kMap_xdmMPInputTray, 0, 0x4, u"xdmCoverInputTray"},  // xdmCoverInputTray
    {126, 1413, TW(kClassDevmode, kTypeU8, 1), 552, 1, nullptr, nullptr, kMap_xdmBackCoverType, 0, 0x4, u"xdmBackCoverType"},  // xdmBackCoverType
    {127, 1400, TW(kClassDevmode, kTypeS16, 2), 554, 1, nullptr, nullptr, kMap_xdmMPInputTray, 0, 0x4, u"xdmBackCoverInputTray"},  // xdmBackCoverInputTray
    {128, 1049, TW(kClassDevmode, kTypeU8, 1), 556, 1, nullptr, nullptr, kMap_xdmAdjustMode, 0, 0x10, u"xdmAdjustMode"},  // xdmAdjustMode
    {129, 1050, TW(kClassDevmode, kTypeU8, 1), 557, 1, nullptr, nullptr, kMap_xdmAdjustObject, 0, 0x10, u"xdmAdjustObject"},  // xdmAdjustObject
    {130, 1057, TW(kClassDevmode, kTypeU8, 1), 558, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmColorMatching"},  // xdmColorMatching
    {131, 1059, TW(kClassDevmode, kTypeU8, 1), 559, 1, nullptr, nullptr, kMap_xdmICMType, 0, 0x10, u"xdmICMType"},  // xdmICMType
    {132, 1061, TW(kClassDevmode, kTypeU8, 1), 560, 1, nullptr, nullptr, kMap_xdmICMIntent, 0, 0x10, u"xdmICMIntent"},  // xdmICMIntent
    {133, 1052, TW(kClassDevmode, kTypeU8, 1), 561, 1, nullptr, nullptr, kMap_xdmColorMatchingMode, 0, 0x10, u"xdmColorMatchingMode"},  // xdmColorMatchingMode
    {134, 1054, TW(kClassDevmode, kTypeU8, 1), 562, 1, nullptr, nullptr, kMap_xdmColorMode, 0, 0x10, u"xdmColorMode"},  // xdmColorMode
    {135, 1062, TW(kClassDevmode, kTypeFirstBit + 0, 1), 563, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmCharBlack"},  // xdmCharBlack
    {136, 1065, TW(kClassDevmode, kTypeU8, 1), 564, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmAutoCorrectPhoto"},  // xdmAutoCorrectPhoto
    {137, 1072, TW(kClassDevmode, kTypeU16, 2), 566, 1, nullptr, nullptr, kMap_xdmDitherType, 0, 0x10, u"xdmDitherType"},  // xdmDitherType
    {138, 1079, TW(kClassDevmode, kTypeS8, 1), 568, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmBrightness"},  // xdmBrightness
    {139, 1082, TW(kClassDevmode, kTypeS8, 1), 569, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmContrast"},  // xdmContrast
    {140, 1085, TW(kClassDevmode, kTypeS8, 1), 570, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmSaturation"},  // xdmSaturation
    {141, 1088, TW(kClassDevmode, kTypeS8, 1), 571, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmColorBalanceR"},  // xdmColorBalanceR
    {142, 1090, TW(kClassDevmode, kTypeS8, 1), 572, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmColorBalanceG"},  // xdmColorBalanceG
    {143, 1092, TW(kClassDevmode, kTypeS8, 1), 573, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmColorBalanceB"},  // xdmColorBalanceB
    {144, 1142, TW(kClassDevmode, kTypeFirstBit + 0, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmPlaneUseCMYKCyan"},  // xdmPlaneUseCMYKCyan
    {145, 1144, TW(kClassDevmode, kTypeFirstBit + 1, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmPlaneUseCMYKMagenta"},  // xdmPlaneUseCMYKMagenta
    {146, 1143, TW(kClassDevmode, kTypeFirstBit + 2, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmPlaneUseCMYKYellow"},  // xdmPlaneUseCMYKYellow
    {147, 1145, TW(kClassDevmode, kTypeFirstBit + 3, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmPlaneUseCMYKBlack"},  // xdmPlaneUseCMYKBlack
    {148, 0, TW(kClassDevmode, kTypeFirstBit + 4, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPlaneUseCMYK4"},  // xdmPlaneUseCMYK4
    {149, 0, TW(kClassDevmode, kTypeFirstBit + 5, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPlaneUseCMYK5"},  // xdmPlaneUseCMYK5
    {150, 0, TW(kClassDevmode, kTypeFirstBit + 6, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPlaneUseCMYK6"},  // xdmPlaneUseCMYK6
    {151, 0, TW(kClassDevmode, kTypeFirstBit + 7, 1), 574, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPlaneUseCMYK7"},  // xdmPlaneUseCMYK7
    {152, 1067, TW(kClassDevmode, kTypeU8, 1), 575, 1, nullptr, nullptr, kMap_xdmDstResolutionBoth, 0, 0x10, u"xdmDstResolutionBoth"},  // xdmDstResolutionBoth
    {153, 0, TW(kClassDevmode, kTypeFirstBit + 0, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFunc168Line"},  // xdmQualityFunc168Line
    {154, 0, TW(kClassDevmode, kTypeFirstBit + 1, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncEcoColor"},  // xdmQualityFuncEcoColor
    {155, 0, TW(kClassDevmode, kTypeFirstBit + 2, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncDitherED"},  // xdmQualityFuncDitherED
    {156, 0, TW(kClassDevmode, kTypeFirstBit + 3, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFunc3"},  // xdmQualityFunc3
    {157, 0, TW(kClassDevmode, kTypeFirstBit + 4, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFunc4"},  // xdmQualityFunc4
    {158, 0, TW(kClassDevmode, kTypeFirstBit + 5, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFunc5"},  // xdmQualityFunc5
    {159, 0, TW(kClassDevmode, kTypeFirstBit + 6, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncPlainsys"},  // xdmQualityFuncPlainsys
    {160, 0, TW(kClassDevmode, kTypeFirstBit + 7, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncTextQuality"},  // xdmQualityFuncTextQuality
    {161, 0, TW(kClassDevmode, kTypeFirstBit + 8, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncJaggy"},  // xdmQualityFuncJaggy
    {162, 0, TW(kClassDevmode, kTypeFirstBit + 9, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncCMOST"},  // xdmQualityFuncCMOST
    {163, 1056, TW(kClassDevmode, kTypeFirstBit + 10, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmQualityFuncColorRevision"},  // xdmQualityFuncColorRevision
    {164, 1064, TW(kClassDevmode, kTypeFirstBit + 11, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmQualityFuncEnhanceBOLD"},  // xdmQualityFuncEnhanceBOLD
    {165, 1151, TW(kClassDevmode, kTypeFirstBit + 12, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmQualityFuncDstResolutionBoth"},  // xdmQualityFuncDstResolutionBoth
    {166, 245, TW(kClassDevmode, kTypeFirstBit + 13, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncTextBitmapSupport"},  // xdmQualityFuncTextBitmapSupport
    {167, 1149, TW(kClassDevmode, kTypeFirstBit + 14, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmQualityFuncTextBitmap"},  // xdmQualityFuncTextBitmap
    {168, 0, TW(kClassDevmode, kTypeFirstBit + 15, 2), 576, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQualityFuncReducedToneLevel"},  // xdmQualityFuncReducedToneLevel
    {169, 96, TW(kClassDevmode, kTypeU8, 1), 578, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLanguageID"},  // xdmLanguageID
    {170, 0, TW(kClassDevmode, kTypeU8, 1), 579, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDspLanguageID"},  // xdmDspLanguageID
    {171, 935, TW(kClassDevmode, kTypeU8, 1), 580, 1, nullptr, nullptr, kMap_xdmDspUnit, 0, 0, u"xdmDspUnit"},  // xdmDspUnit
    {172, 0, TW(kClassDevmode, kTypeU8, 1), 581, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLocaleID"},  // xdmLocaleID
    {173, 802, TW(kClassDevmode, kTypeU8, 1), 582, 1, nullptr, nullptr, kMap_xdmExtPrintArea, 0, 0, u"xdmExtPrintArea"},  // xdmExtPrintArea
    {174, 1138, TW(kClassDevmode, kTypeU8, 1), 583, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmImagePrint"},  // xdmImagePrint
    {175, 1139, TW(kClassDevmode, kTypeU8, 1), 584, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmColorProcess"},  // xdmColorProcess
    {176, 793, TW(kClassDevmode, kTypeFirstBit + 0, 1), 585, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmUseUserMacro"},  // xdmUseUserMacro
    {177, 779, TW(kClassDevmode, kTypeU8, 1), 586, 1, nullptr, nullptr, kMap_xdmPrintMacro, 0, 0, u"xdmPrintMacro"},  // xdmPrintMacro
    {178, 788, TW(kClassDevmode, kTypeU8, 1), 587, 1, nullptr, nullptr, kMap_xdmBalanceMacro, 0, 0, u"xdmBalanceMacro"},  // xdmBalanceMacro
    {179, 797, TW(kClassDevmode, kTypeU8, 1), 588, 1, nullptr, nullptr, kMap_xdmUserPrintMacro, 0, 0x10, u"xdmUserPrintMacro"},  // xdmUserPrintMacro
    {180, 1127, TW(kClassDevmode, kTypeU8, 1), 589, 1, nullptr, nullptr, kMap_xdmTTFont, 0, 0x10, u"xdmTTFont"},  // xdmTTFont
    {181, 1070, TW(kClassDevmode, kTypeU8, 1), 590, 1, nullptr, nullptr, kMap_xdmResBorder, 0, 0x10, u"xdmResBorder"},  // xdmResBorder
    {182, 0, TW(kClassDevmode, kTypeU8, 1), 591, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSmoothing"},  // xdmSmoothing
    {183, 759, TW(kClassDevmode, kTypeFirstBit + 0, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputDirection"},  // xdmExtOutputDirection
    {184, 760, TW(kClassDevmode, kTypeFirstBit + 1, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputOrderly"},  // xdmExtOutputOrderly
    {185, 0, TW(kClassDevmode, kTypeFirstBit + 2, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputPaperFace"},  // xdmExtOutputPaperFace
    {186, 0, TW(kClassDevmode, kTypeFirstBit + 3, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputForceOut"},  // xdmExtOutputForceOut
    {187, 765, TW(kClassDevmode, kTypeFirstBit + 4, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputWhitePaper"},  // xdmExtOutputWhitePaper
    {188, 0, TW(kClassDevmode, kTypeFirstBit + 5, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputReversal"},  // xdmExtOutputReversal
    {189, 0, TW(kClassDevmode, kTypeFirstBit + 6, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputMirror"},  // xdmExtOutputMirror
    {190, 0, TW(kClassDevmode, kTypeFirstBit + 7, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputAutoTrayChange"},  // xdmExtOutputAutoTrayChange
    {191, 0, TW(kClassDevmode, kTypeFirstBit + 8, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputJamRecovery"},  // xdmExtOutputJamRecovery
    {192, 761, TW(kClassDevmode, kTypeFirstBit + 9, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputAplSort"},  // xdmExtOutputAplSort
    {193, 764, TW(kClassDevmode, kTypeFirstBit + 10, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputEMFSpool"},  // xdmExtOutputEMFSpool
    {194, 1799, TW(kClassDevmode, kTypeFirstBit + 11, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputPaperRotation"},  // xdmExtOutputPaperRotation
    {195, 758, TW(kClassDevmode, kTypeFirstBit + 12, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputShiftPrint"},  // xdmExtOutputShiftPrint
    {196, 1104, TW(kClassDevmode, kTypeFirstBit + 13, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x10, u"xdmExtOutputprinterSide"},  // xdmExtOutputprinterSide
    {197, 757, TW(kClassDevmode, kTypeFirstBit + 14, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutputIndexRotation"},  // xdmExtOutputIndexRotation
    {198, 0, TW(kClassDevmode, kTypeFirstBit + 15, 2), 592, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutputFaceDown"},  // xdmExtOutputFaceDown
    {199, 0, TW(kClassDevmode, kTypeU8, 1), 594, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCosmeticLine"},  // xdmCosmeticLine
    {200, 799, TW(kClassDevmode, kTypeU8, 1), 595, 1, nullptr, nullptr, kMap_xdmTonerSave, 0, 0, u"xdmTonerSave"},  // xdmTonerSave
    {201, 769, TW(kClassDevmode, kTypeU8, 1), 596, 1, nullptr, nullptr, kMap_xdmEmulation, 0, 0x4, u"xdmEmulation"},  // xdmEmulation
    {202, 845, TW(kClassDevmode, kTypeAnsiText, 9), 597, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmUserID"},  // xdmUserID
    {203, 887, TW(kClassDevmode, kTypeAnsiText, 9), 606, 1, u"PRINTLOG", u"UserCode", nullptr, 0, 0, u"xdmUserCode"},  // xdmUserCode
    {204, 1038, TW(kClassDevmode, kTypeAnsiText, 17), 615, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOwnerName"},  // xdmOwnerName
    {205, 1016, TW(kClassDevmode, kTypeAnsiText, 65), 632, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMergeFileName"},  // xdmMergeFileName
    {206, 1033, TW(kClassDevmode, kTypeAnsiText, 17), 697, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDocumentName"},  // xdmDocumentName
    {207, 1018, TW(kClassDevmode, kTypeAnsiText, 9), 714, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmJOBPassword"},  // xdmJOBPassword
    {208, 1023, TW(kClassDevmode, kTypeAnsiText, 9), 723, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmStoredPassword"},  // xdmStoredPassword
    {209, 582, TW(kClassDevmode, kTypeU8, 1), 732, 2, nullptr, u"PrnMethod", kMap_xdmPrnMethod, 0, 0, u"xdmPrnMethod"},  // xdmPrnMethod
    {210, 59, TW(kClassDevmode, kTypeU8, 1), 733, 1, nullptr, nullptr, nullptr, 1, 0, u"xdmTime"},  // xdmTime
    {211, 961, TW(kClassDevmode, kTypeFirstBit + 0, 2), 734, 2, nullptr, u"ACT_SECUREPRINT", nullptr, 0, 0, u"xdmActionSecurity"},  // xdmActionSecurity
    {212, 949, TW(kClassDevmode, kTypeFirstBit + 1, 2), 734, 2, nullptr, u"ACT_PROOFPRINT", nullptr, 0, 0, u"xdmActionProof"},  // xdmActionProof
    {213, 950, TW(kClassDevmode, kTypeFirstBit + 2, 2), 734, 2, nullptr, u"ACT_LOCALSTORAGEPRINT", nullptr, 0, 0, u"xdmActionStored"},  // xdmActionStored
    {214, 0, TW(kClassDevmode, kTypeFirstBit + 3, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmActionStoredPrn"},  // xdmActionStoredPrn
    {215, 948, TW(kClassDevmode, kTypeFirstBit + 4, 2), 734, 2, nullptr, u"ACT_FILEMERGEPRINT", nullptr, 0, 0, u"xdmActionMarge"},  // xdmActionMarge
    {216, 956, TW(kClassDevmode, kTypeFirstBit + 5, 2), 734, 2, nullptr, u"ACT_REMOTEPRINT", nullptr, 0, 0, u"xdmActionRemote"},  // xdmActionRemote
    {217, 952, TW(kClassDevmode, kTypeFirstBit + 6, 2), 734, 2, nullptr, u"ACT_FORMOVERLAY", nullptr, 0, 0, u"xdmActionOverlay"},  // xdmActionOverlay
    {218, 953, TW(kClassDevmode, kTypeFirstBit + 7, 2), 734, 2, nullptr, u"ACT_PAUSEPRINT", nullptr, 0, 0, u"xdmActionPause"},  // xdmActionPause
    {219, 954, TW(kClassDevmode, kTypeFirstBit + 8, 2), 734, 2, nullptr, u"ACT_SAVEPRINT", nullptr, 0, 0, u"xdmActionSave"},  // xdmActionSave
    {220, 955, TW(kClassDevmode, kTypeFirstBit + 9, 2), 734, 2, nullptr, u"ACT_PRINTANDSAVE", nullptr, 0, 0, u"xdmActionPrintAndSave"},  // xdmActionPrintAndSave
    {221, 0, TW(kClassDevmode, kTypeFirstBit + 10, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction10"},  // xdmAction10
    {222, 0, TW(kClassDevmode, kTypeFirstBit + 11, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction11"},  // xdmAction11
    {223, 0, TW(kClassDevmode, kTypeFirstBit + 12, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction12"},  // xdmAction12
    {224, 0, TW(kClassDevmode, kTypeFirstBit + 13, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction13"},  // xdmAction13
    {225, 0, TW(kClassDevmode, kTypeFirstBit + 14, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction14"},  // xdmAction14
    {226, 0, TW(kClassDevmode, kTypeFirstBit + 15, 2), 734, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAction15"},  // xdmAction15
    {227, 1358, TW(kClassDevmode, kTypeU8, 1), 736, 1, nullptr, nullptr, kMap_xdmLoadShare, 0, 0, u"xdmLoadShare"},  // xdmLoadShare
    {228, 0, TW(kClassDevmode, kTypeU8, 1), 737, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmRemotePrint"},  // xdmRemotePrint
    {229, 0, TW(kClassDevmode, kTypeU8, 1), 738, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAddressType"},  // xdmAddressType
    {230, 0, TW(kClassDevmode, kTypeU16, 2), 740, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAddrListSelectNo"},  // xdmAddrListSelectNo
    {231, 0, TW(kClassDevmode, kTypeAnsiText, 65), 742, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTelNo"},  // xdmTelNo
    {232, 0, TW(kClassDevmode, kTypeU8, 1), 807, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTelLine"},  // xdmTelLine
    {233, 0, TW(kClassDevmode, kTypeU16, 2), 808, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmWENXVer"},  // xdmWENXVer
    {234, 80, TW(kClassDevmode, kTypeFirstBit + 0, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineTypeColor"},  // xdmMachineTypeColor
    {235, 115, TW(kClassDevmode, kTypeFirstBit + 1, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineTypeFeed"},  // xdmMachineTypeFeed
    {236, 0, TW(kClassDevmode, kTypeFirstBit + 2, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType2"},  // xdmMachineType2
    {237, 0, TW(kClassDevmode, kTypeFirstBit + 3, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType3"},  // xdmMachineType3
    {238, 0, TW(kClassDevmode, kTypeFirstBit + 4, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType4"},  // xdmMachineType4
    {239, 0, TW(kClassDevmode, kTypeFirstBit + 5, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType5"},  // xdmMachineType5
    {240, 0, TW(kClassDevmode, kTypeFirstBit + 6, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType6"},  // xdmMachineType6
    {241, 0, TW(kClassDevmode, kTypeFirstBit + 7, 1), 810, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmMachineType7"},  // xdmMachineType7
    {242, 116, TW(kClassDevmode, kTypeU8, 1), 811, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDriverType"},  // xdmDriverType
    {243, 81, TW(kClassDevmode, kTypeU8, 1), 812, 2, nullptr, u"APIUseFlag", nullptr, 0, 0, u"xdmAPIUseFlag"},  // xdmAPIUseFlag
    {244, 108, TW(kClassDevmode, kTypeFirstBit + 0, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportDuplex"},  // xdmInOptionSupportDuplex
    {245, 0, TW(kClassDevmode, kTypeFirstBit + 1, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport1"},  // xdmInOptionSupport1
    {246, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport2Step"},  // xdmInOptionSupport2Step
    {247, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport3Step"},  // xdmInOptionSupport3Step
    {248, 160, TW(kClassDevmode, kTypeFirstBit + 4, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportLCT1"},  // xdmInOptionSupportLCT1
    {249, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportLCT2"},  // xdmInOptionSupportLCT2
    {250, 380, TW(kClassDevmode, kTypeFirstBit + 6, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportBank"},  // xdmInOptionSupportBank
    {251, 110, TW(kClassDevmode, kTypeFirstBit + 7, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportManual"},  // xdmInOptionSupportManual
    {252, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportMulti"},  // xdmInOptionSupportMulti
    {253, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport1Step"},  // xdmInOptionSupport1Step
    {254, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportOption1"},  // xdmInOptionSupportOption1
    {255, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportOption2"},  // xdmInOptionSupportOption2
    {256, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportOption3"},  // xdmInOptionSupportOption3
    {257, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport13"},  // xdmInOptionSupport13
    {258, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport14"},  // xdmInOptionSupport14
    {259, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport15"},  // xdmInOptionSupport15
    {260, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportExSize1"},  // xdmInOptionSupportExSize1
    {261, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportExSize2"},  // xdmInOptionSupportExSize2
    {262, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportExSize3"},  // xdmInOptionSupportExSize3
    {263, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportExSize4"},  // xdmInOptionSupportExSize4
    {264, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportRoll"},  // xdmInOptionSupportRoll
    {265, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportCut"},  // xdmInOptionSupportCut
    {266, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupportSingle"},  // xdmInOptionSupportSingle
    {267, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport23"},  // xdmInOptionSupport23
    {268, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport24"},  // xdmInOptionSupport24
    {269, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport25"},  // xdmInOptionSupport25
    {270, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport26"},  // xdmInOptionSupport26
    {271, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport27"},  // xdmInOptionSupport27
    {272, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport28"},  // xdmInOptionSupport28
    {273, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport29"},  // xdmInOptionSupport29
    {274, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport30"},  // xdmInOptionSupport30
    {275, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 816, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInOptionSupport31"},  // xdmInOptionSupport31
    {276, 0, TW(kClassDevmode, kTypeFirstBit + 0, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportSimple"},  // xdmOutOptionSupportSimple
    {277, 153, TW(kClassDevmode, kTypeFirstBit + 1, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportOutside"},  // xdmOutOptionSupportOutside
    {278, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportMailbox1"},  // xdmOutOptionSupportMailbox1
    {279, 152, TW(kClassDevmode, kTypeFirstBit + 3, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin1000"},  // xdmOutOptionSupportFin1000
    {280, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin3000"},  // xdmOutOptionSupportFin3000
    {281, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport10Bin"},  // xdmOutOptionSupport10Bin
    {282, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport15Bin"},  // xdmOutOptionSupport15Bin
    {283, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport20Bin"},  // xdmOutOptionSupport20Bin
    {284, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport30Bin"},  // xdmOutOptionSupport30Bin
    {285, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport30BinR"},  // xdmOutOptionSupport30BinR
    {286, 381, TW(kClassDevmode, kTypeFirstBit + 10, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportUpperBin"},  // xdmOutOptionSupportUpperBin
    {287, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportMailbox2"},  // xdmOutOptionSupportMailbox2
    {288, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin2000"},  // xdmOutOptionSupportFin2000
    {289, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFinBF"},  // xdmOutOptionSupportFinBF
    {290, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport14"},  // xdmOutOptionSupport14
    {291, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupport15"},  // xdmOutOptionSupport15
    {292, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportRemote"},  // xdmOutOptionSupportRemote
    {293, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportCFUnit"},  // xdmOutOptionSupportCFUnit
    {294, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportCFTray"},  // xdmOutOptionSupportCFTray
    {295, 168, TW(kClassDevmode, kTypeFirstBit + 19, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportShiftTray"},  // xdmOutOptionSupportShiftTray
    {296, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportTelLine4"},  // xdmOutOptionSupportTelLine4
    {297, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportTelLine31"},  // xdmOutOptionSupportTelLine31
    {298, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportTelLine32"},  // xdmOutOptionSupportTelLine32
    {299, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportTelLine33"},  // xdmOutOptionSupportTelLine33
    {300, 109, TW(kClassDevmode, kTypeFirstBit + 24, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportHDD"},  // xdmOutOptionSupportHDD
    {301, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportStaple"},  // xdmOutOptionSupportStaple
    {302, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportPunch"},  // xdmOutOptionSupportPunch
    {303, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportPunch2"},  // xdmOutOptionSupportPunch2
    {304, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin2000NA"},  // xdmOutOptionSupportFin2000NA
    {305, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin2000EU"},  // xdmOutOptionSupportFin2000EU
    {306, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin2000NE"},  // xdmOutOptionSupportFin2000NE
    {307, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 820, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOptionSupportFin2000NoPunch"},  // xdmOutOptionSupportFin2000NoPunch
    {308, 0, TW(kClassDevmode, kTypeFirstBit + 0, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin3000NA2"},  // xdmOutOption2SupportFin3000NA2
    {309, 0, TW(kClassDevmode, kTypeFirstBit + 1, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin3000EU2"},  // xdmOutOption2SupportFin3000EU2
    {310, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin3000NA3"},  // xdmOutOption2SupportFin3000NA3
    {311, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin3000NoPunch"},  // xdmOutOption2SupportFin3000NoPunch
    {312, 157, TW(kClassDevmode, kTypeFirstBit + 4, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFinMF"},  // xdmOutOption2SupportFinMF
    {313, 158, TW(kClassDevmode, kTypeFirstBit + 5, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin50"},  // xdmOutOption2SupportFin50
    {314, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin100"},  // xdmOutOption2SupportFin100
    {315, 159, TW(kClassDevmode, kTypeFirstBit + 7, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportCvrFeeder"},  // xdmOutOption2SupportCvrFeeder
    {316, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN1NA"},  // xdmOutOption2SupportFIN1NA
    {317, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN1EU"},  // xdmOutOption2SupportFIN1EU
    {318, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN1NE"},  // xdmOutOption2SupportFIN1NE
    {319, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN1NoPunch"},  // xdmOutOption2SupportFIN1NoPunch
    {320, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN2NA"},  // xdmOutOption2SupportFIN2NA
    {321, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN2EU"},  // xdmOutOption2SupportFIN2EU
    {322, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN2NE"},  // xdmOutOption2SupportFIN2NE
    {323, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN2NoPunch"},  // xdmOutOption2SupportFIN2NoPunch
    {324, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN3NA"},  // xdmOutOption2SupportFIN3NA
    {325, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN3EU"},  // xdmOutOption2SupportFIN3EU
    {326, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN3NE"},  // xdmOutOption2SupportFIN3NE
    {327, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN3NoPunch"},  // xdmOutOption2SupportFIN3NoPunch
    {328, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN4NA2"},  // xdmOutOption2SupportFIN4NA2
    {329, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN4EU"},  // xdmOutOption2SupportFIN4EU
    {330, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN4NE"},  // xdmOutOption2SupportFIN4NE
    {331, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFIN4NoPunch"},  // xdmOutOption2SupportFIN4NoPunch
    {332, 290, TW(kClassDevmode, kTypeFirstBit + 24, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin1Dom"},  // xdmOutOption2SupportFin1Dom
    {333, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin2Dom"},  // xdmOutOption2SupportFin2Dom
    {334, 344, TW(kClassDevmode, kTypeFirstBit + 26, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin3Dom"},  // xdmOutOption2SupportFin3Dom
    {335, 345, TW(kClassDevmode, kTypeFirstBit + 27, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportFin4Dom"},  // xdmOutOption2SupportFin4Dom
    {336, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportRedTonerUnit"},  // xdmOutOption2SupportRedTonerUnit
    {337, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2Support40Bin"},  // xdmOutOption2Support40Bin
    {338, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2Support2Step"},  // xdmOutOption2Support2Step
    {339, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 824, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption2SupportLCOT"},  // xdmOutOption2SupportLCOT
    {340, 1371, TW(kClassDevmode, kTypeU32, 4), 828, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPaperFreeSizeWidth"},  // xdmPaperFreeSizeWidth
    {341, 1364, TW(kClassDevmode, kTypeU32, 4), 832, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPaperFreeSizeLength"},  // xdmPaperFreeSizeLength
    {342, 1381, TW(kClassDevmode, kTypeU16, 2), 836, 1, nullptr, nullptr, kMap_xdmPaperFreeSizeTray, 0, 0, u"xdmPaperFreeSizeTray"},  // xdmPaperFreeSizeTray
    {343, 1389, TW(kClassDevmode, kTypeU16, 2), 838, 1, nullptr, nullptr, kMap_xdmPaperFreeSizeOrient, 0, 0, u"xdmPaperFreeSizeOrient"},  // xdmPaperFreeSizeOrient
    {344, 122, TW(kClassDevmode, kTypeU32, 4), 840, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintFreeSizeWidth"},  // xdmPrintFreeSizeWidth
    {345, 123, TW(kClassDevmode, kTypeU32, 4), 844, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintFreeSizeLength"},  // xdmPrintFreeSizeLength
    {346, 124, TW(kClassDevmode, kTypeU16, 2), 848, 1, nullptr, nullptr, kMap_xdmPaperFreeSizeTray, 0, 0, u"xdmPrintFreeSizeTray"},  // xdmPrintFreeSizeTray
    {347, 125, TW(kClassDevmode, kTypeU16, 2), 850, 1, nullptr, nullptr, kMap_xdmPaperFreeSizeOrient, 0, 0, u"xdmPrintFreeSizeOrient"},  // xdmPrintFreeSizeOrient
    {348, 93, TW(kClassDevmode, kTypeU32, 4), 852, 2, nullptr, u"FrontFunc", nullptr, 0, 0, u"xdmFrontFunc"},  // xdmFrontFunc
    {349, 211, TW(kClassDevmode, kTypeFirstBit + 0, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc0"},  // xdmHiddenFunc0
    {350, 212, TW(kClassDevmode, kTypeFirstBit + 1, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc1"},  // xdmHiddenFunc1
    {351, 213, TW(kClassDevmode, kTypeFirstBit + 2, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc2"},  // xdmHiddenFunc2
    {352, 214, TW(kClassDevmode, kTypeFirstBit + 3, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc3"},  // xdmHiddenFunc3
    {353, 215, TW(kClassDevmode, kTypeFirstBit + 4, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc4"},  // xdmHiddenFunc4
    {354, 216, TW(kClassDevmode, kTypeFirstBit + 5, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc5"},  // xdmHiddenFunc5
    {355, 217, TW(kClassDevmode, kTypeFirstBit + 6, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc6"},  // xdmHiddenFunc6
    {356, 218, TW(kClassDevmode, kTypeFirstBit + 7, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc7"},  // xdmHiddenFunc7
    {357, 219, TW(kClassDevmode, kTypeFirstBit + 8, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc8"},  // xdmHiddenFunc8
    {358, 220, TW(kClassDevmode, kTypeFirstBit + 9, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc9"},  // xdmHiddenFunc9
    {359, 221, TW(kClassDevmode, kTypeFirstBit + 10, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc10"},  // xdmHiddenFunc10
    {360, 222, TW(kClassDevmode, kTypeFirstBit + 11, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc11"},  // xdmHiddenFunc11
    {361, 223, TW(kClassDevmode, kTypeFirstBit + 12, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc12"},  // xdmHiddenFunc12
    {362, 224, TW(kClassDevmode, kTypeFirstBit + 13, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc13"},  // xdmHiddenFunc13
    {363, 225, TW(kClassDevmode, kTypeFirstBit + 14, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc14"},  // xdmHiddenFunc14
    {364, 226, TW(kClassDevmode, kTypeFirstBit + 15, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc15"},  // xdmHiddenFunc15
    {365, 227, TW(kClassDevmode, kTypeFirstBit + 16, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc16"},  // xdmHiddenFunc16
    {366, 228, TW(kClassDevmode, kTypeFirstBit + 17, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc17"},  // xdmHiddenFunc17
    {367, 229, TW(kClassDevmode, kTypeFirstBit + 18, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc18"},  // xdmHiddenFunc18
    {368, 230, TW(kClassDevmode, kTypeFirstBit + 19, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc19"},  // xdmHiddenFunc19
    {369, 231, TW(kClassDevmode, kTypeFirstBit + 20, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc20"},  // xdmHiddenFunc20
    {370, 232, TW(kClassDevmode, kTypeFirstBit + 21, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc21"},  // xdmHiddenFunc21
    {371, 233, TW(kClassDevmode, kTypeFirstBit + 22, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc22"},  // xdmHiddenFunc22
    {372, 234, TW(kClassDevmode, kTypeFirstBit + 23, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc23"},  // xdmHiddenFunc23
    {373, 235, TW(kClassDevmode, kTypeFirstBit + 24, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc24"},  // xdmHiddenFunc24
    {374, 236, TW(kClassDevmode, kTypeFirstBit + 25, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc25"},  // xdmHiddenFunc25
    {375, 237, TW(kClassDevmode, kTypeFirstBit + 26, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc26"},  // xdmHiddenFunc26
    {376, 238, TW(kClassDevmode, kTypeFirstBit + 27, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc27"},  // xdmHiddenFunc27
    {377, 239, TW(kClassDevmode, kTypeFirstBit + 28, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc28"},  // xdmHiddenFunc28
    {378, 240, TW(kClassDevmode, kTypeFirstBit + 29, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc29"},  // xdmHiddenFunc29
    {379, 241, TW(kClassDevmode, kTypeFirstBit + 30, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc30"},  // xdmHiddenFunc30
    {380, 242, TW(kClassDevmode, kTypeFirstBit + 31, 4), 856, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHiddenFunc31"},  // xdmHiddenFunc31
    {381, 0, TW(kClassDevmode, kTypeFirstBit + 0, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2Optimum"},  // xdmExtOutput2Optimum
    {382, 0, TW(kClassDevmode, kTypeFirstBit + 1, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2PaperError"},  // xdmExtOutput2PaperError
    {383, 0, TW(kClassDevmode, kTypeFirstBit + 2, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2A4Fit"},  // xdmExtOutput2A4Fit
    {384, 0, TW(kClassDevmode, kTypeFirstBit + 3, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput23"},  // xdmExtOutput23
    {385, 0, TW(kClassDevmode, kTypeFirstBit + 4, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2DryTimer"},  // xdmExtOutput2DryTimer
    {386, 1604, TW(kClassDevmode, kTypeFirstBit + 5, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2OrientationManualTray"},  // xdmExtOutput2OrientationManualTray
    {387, 1435, TW(kClassDevmode, kTypeFirstBit + 6, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutput2ReverseCoverOutside"},  // xdmExtOutput2ReverseCoverOutside
    {388, 0, TW(kClassDevmode, kTypeFirstBit + 7, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2SeparationSheet"},  // xdmExtOutput2SeparationSheet
    {389, 766, TW(kClassDevmode, kTypeFirstBit + 8, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmExtOutput2WhitePaperSuppress"},  // xdmExtOutput2WhitePaperSuppress
    {390, 0, TW(kClassDevmode, kTypeFirstBit + 9, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput29"},  // xdmExtOutput29
    {391, 0, TW(kClassDevmode, kTypeFirstBit + 10, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2PrePrinted"},  // xdmExtOutput2PrePrinted
    {392, 0, TW(kClassDevmode, kTypeFirstBit + 11, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2DuplexDryTimer"},  // xdmExtOutput2DuplexDryTimer
    {393, 0, TW(kClassDevmode, kTypeFirstBit + 12, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2PaperFace"},  // xdmExtOutput2PaperFace
    {394, 0, TW(kClassDevmode, kTypeFirstBit + 13, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput2NearStandard"},  // xdmExtOutput2NearStandard
    {395, 0, TW(kClassDevmode, kTypeFirstBit + 14, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput214"},  // xdmExtOutput214
    {396, 0, TW(kClassDevmode, kTypeFirstBit + 15, 2), 860, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmExtOutput215"},  // xdmExtOutput215
    {397, 0, TW(kClassDevmode, kTypeU16, 2), 862, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDryTimer"},  // xdmDryTimer
    {398, 0, TW(kClassDevmode, kTypeU8, 1), 864, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPassMode"},  // xdmPassMode
    {399, 0, TW(kClassDevmode, kTypeS8, 1), 865, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmGammaC"},  // xdmGammaC
    {400, 0, TW(kClassDevmode, kTypeS8, 1), 866, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmGammaM"},  // xdmGammaM
    {401, 0, TW(kClassDevmode, kTypeS8, 1), 867, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmGammaY"},  // xdmGammaY
    {402, 0, TW(kClassDevmode, kTypeS8, 1), 868, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmGammaK"},  // xdmGammaK
    {403, 1609, TW(kClassDevmode, kTypeS8, 1), 869, 1, nullptr, nullptr, kMap_xdmOrientationManualTray, 0, 0, u"xdmOrientationManualTray"},  // xdmOrientationManualTray
    {404, 1294, TW(kClassDevmode, kTypeS16, 2), 870, 1, nullptr, nullptr, kMap_xdmCoverMediaType, 0, 0x4, u"xdmCoverMediaType"},  // xdmCoverMediaType
    {405, 1408, TW(kClassDevmode, kTypeS16, 2), 872, 1, nullptr, nullptr, kMap_xdmCoverMediaType, 0, 0x4, u"xdmBackCoverMediaType"},  // xdmBackCoverMediaType
    {406, 1314, TW(kClassDevmode, kTypeS16, 2), 874, 1, nullptr, nullptr, kMap_xdmCoverMediaType, 0, 0x4, u"xdmMPInputMediaType"},  // xdmMPInputMediaType
    {407, 1452, TW(kClassDevmode, kTypeS16, 2), 876, 1, nullptr, nullptr, kMap_xdmCoverMediaType, 0, 0x4, u"xdmChapterMediaType"},  // xdmChapterMediaType
    {408, 1422, TW(kClassDevmode, kTypeS16, 2), 878, 1, nullptr, nullptr, kMap_xdmReverseCoverInputTray, 0, 0x4, u"xdmReverseCoverInputTray"},  // xdmReverseCoverInputTray
    {409, 1430, TW(kClassDevmode, kTypeS16, 2), 880, 1, nullptr, nullptr, kMap_xdmReverseCoverMediaType, 0, 0x4, u"xdmReverseCoverMediaType"},  // xdmReverseCoverMediaType
    {410, 1434, TW(kClassDevmode, kTypeS16, 2), 882, 1, nullptr, nullptr, kMap_xdmReverseCoverType, 0, 0x4, u"xdmReverseCoverType"},  // xdmReverseCoverType
    {411, 0, TW(kClassDevmode, kTypeS16, 2), 884, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSeparationSheetCycle"},  // xdmSeparationSheetCycle
    {412, 248, TW(kClassDevmode, kTypeFirstBit + 0, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportFoldingUnit"},  // xdmOutOption3SupportFoldingUnit
    {413, 0, TW(kClassDevmode, kTypeFirstBit + 1, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportPunch3"},  // xdmOutOption3SupportPunch3
    {414, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportFront"},  // xdmOutOption3SupportFront
    {415, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportBack"},  // xdmOutOption3SupportBack
    {416, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportSingle"},  // xdmOutOption3SupportSingle
    {417, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportFoldingPunch"},  // xdmOutOption3SupportFoldingPunch
    {418, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportFoldingFan"},  // xdmOutOption3SupportFoldingFan
    {419, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportFoldingFolder"},  // xdmOutOption3SupportFoldingFolder
    {420, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3SupportSeparator"},  // xdmOutOption3SupportSeparator
    {421, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support9"},  // xdmOutOption3Support9
    {422, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support10"},  // xdmOutOption3Support10
    {423, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support11"},  // xdmOutOption3Support11
    {424, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support12"},  // xdmOutOption3Support12
    {425, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support13"},  // xdmOutOption3Support13
    {426, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support14"},  // xdmOutOption3Support14
    {427, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support15"},  // xdmOutOption3Support15
    {428, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support16"},  // xdmOutOption3Support16
    {429, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support17"},  // xdmOutOption3Support17
    {430, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support18"},  // xdmOutOption3Support18
    {431, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support19"},  // xdmOutOption3Support19
    {432, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support20"},  // xdmOutOption3Support20
    {433, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support21"},  // xdmOutOption3Support21
    {434, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support22"},  // xdmOutOption3Support22
    {435, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support23"},  // xdmOutOption3Support23
    {436, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support24"},  // xdmOutOption3Support24
    {437, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support25"},  // xdmOutOption3Support25
    {438, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support26"},  // xdmOutOption3Support26
    {439, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support27"},  // xdmOutOption3Support27
    {440, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support28"},  // xdmOutOption3Support28
    {441, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support29"},  // xdmOutOption3Support29
    {442, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support30"},  // xdmOutOption3Support30
    {443, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 888, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption3Support31"},  // xdmOutOption3Support31
    {444, 1152, TW(kClassDevmode, kTypeU8, 1), 892, 1, nullptr, nullptr, kMap_xdmHiddenDstResolutionBoth, 0, 0x10, u"xdmHiddenDstResolutionBoth"},  // xdmHiddenDstResolutionBoth
    {445, 0, TW(kClassDevmode, kTypeU8, 1), 893, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSkipCount"},  // xdmSkipCount
    {446, 0, TW(kClassDevmode, kTypeU8, 1), 894, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintSpeed"},  // xdmPrintSpeed
    {447, 308, TW(kClassDevmode, kTypeFirstBit + 0, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func0"},  // xdmHidden2Func0
    {448, 309, TW(kClassDevmode, kTypeFirstBit + 1, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func1"},  // xdmHidden2Func1
    {449, 310, TW(kClassDevmode, kTypeFirstBit + 2, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func2"},  // xdmHidden2Func2
    {450, 312, TW(kClassDevmode, kTypeFirstBit + 3, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func3"},  // xdmHidden2Func3
    {451, 313, TW(kClassDevmode, kTypeFirstBit + 4, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func4"},  // xdmHidden2Func4
    {452, 314, TW(kClassDevmode, kTypeFirstBit + 5, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func5"},  // xdmHidden2Func5
    {453, 315, TW(kClassDevmode, kTypeFirstBit + 6, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func6"},  // xdmHidden2Func6
    {454, 316, TW(kClassDevmode, kTypeFirstBit + 7, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func7"},  // xdmHidden2Func7
    {455, 317, TW(kClassDevmode, kTypeFirstBit + 8, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func8"},  // xdmHidden2Func8
    {456, 318, TW(kClassDevmode, kTypeFirstBit + 9, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func9"},  // xdmHidden2Func9
    {457, 319, TW(kClassDevmode, kTypeFirstBit + 10, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func10"},  // xdmHidden2Func10
    {458, 320, TW(kClassDevmode, kTypeFirstBit + 11, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func11"},  // xdmHidden2Func11
    {459, 321, TW(kClassDevmode, kTypeFirstBit + 12, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func12"},  // xdmHidden2Func12
    {460, 322, TW(kClassDevmode, kTypeFirstBit + 13, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func13"},  // xdmHidden2Func13
    {461, 323, TW(kClassDevmode, kTypeFirstBit + 14, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func14"},  // xdmHidden2Func14
    {462, 324, TW(kClassDevmode, kTypeFirstBit + 15, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func15"},  // xdmHidden2Func15
    {463, 325, TW(kClassDevmode, kTypeFirstBit + 16, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func16"},  // xdmHidden2Func16
    {464, 326, TW(kClassDevmode, kTypeFirstBit + 17, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func17"},  // xdmHidden2Func17
    {465, 327, TW(kClassDevmode, kTypeFirstBit + 18, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func18"},  // xdmHidden2Func18
    {466, 328, TW(kClassDevmode, kTypeFirstBit + 19, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func19"},  // xdmHidden2Func19
    {467, 329, TW(kClassDevmode, kTypeFirstBit + 20, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func20"},  // xdmHidden2Func20
    {468, 330, TW(kClassDevmode, kTypeFirstBit + 21, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func21"},  // xdmHidden2Func21
    {469, 331, TW(kClassDevmode, kTypeFirstBit + 22, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func22"},  // xdmHidden2Func22
    {470, 332, TW(kClassDevmode, kTypeFirstBit + 23, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func23"},  // xdmHidden2Func23
    {471, 333, TW(kClassDevmode, kTypeFirstBit + 24, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func24"},  // xdmHidden2Func24
    {472, 334, TW(kClassDevmode, kTypeFirstBit + 25, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func25"},  // xdmHidden2Func25
    {473, 335, TW(kClassDevmode, kTypeFirstBit + 26, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func26"},  // xdmHidden2Func26
    {474, 336, TW(kClassDevmode, kTypeFirstBit + 27, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func27"},  // xdmHidden2Func27
    {475, 337, TW(kClassDevmode, kTypeFirstBit + 28, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func28"},  // xdmHidden2Func28
    {476, 338, TW(kClassDevmode, kTypeFirstBit + 29, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func29"},  // xdmHidden2Func29
    {477, 339, TW(kClassDevmode, kTypeFirstBit + 30, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func30"},  // xdmHidden2Func30
    {478, 340, TW(kClassDevmode, kTypeFirstBit + 31, 4), 896, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden2Func31"},  // xdmHidden2Func31
    {479, 0, TW(kClassDevmode, kTypeFirstBit + 0, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support0"},  // xdmOutOption4Support0
    {480, 0, TW(kClassDevmode, kTypeFirstBit + 1, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support1"},  // xdmOutOption4Support1
    {481, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support2"},  // xdmOutOption4Support2
    {482, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support3"},  // xdmOutOption4Support3
    {483, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support4"},  // xdmOutOption4Support4
    {484, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support5"},  // xdmOutOption4Support5
    {485, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support6"},  // xdmOutOption4Support6
    {486, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support7"},  // xdmOutOption4Support7
    {487, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support8"},  // xdmOutOption4Support8
    {488, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support9"},  // xdmOutOption4Support9
    {489, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support10"},  // xdmOutOption4Support10
    {490, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support11"},  // xdmOutOption4Support11
    {491, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support12"},  // xdmOutOption4Support12
    {492, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support13"},  // xdmOutOption4Support13
    {493, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support14"},  // xdmOutOption4Support14
    {494, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support15"},  // xdmOutOption4Support15
    {495, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support16"},  // xdmOutOption4Support16
    {496, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support17"},  // xdmOutOption4Support17
    {497, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support18"},  // xdmOutOption4Support18
    {498, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support19"},  // xdmOutOption4Support19
    {499, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support20"},  // xdmOutOption4Support20
    {500, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support21"},  // xdmOutOption4Support21
    {501, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support22"},  // xdmOutOption4Support22
    {502, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support23"},  // xdmOutOption4Support23
    {503, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support24"},  // xdmOutOption4Support24
    {504, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support25"},  // xdmOutOption4Support25
    {505, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support26"},  // xdmOutOption4Support26
    {506, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support27"},  // xdmOutOption4Support27
    {507, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support28"},  // xdmOutOption4Support28
    {508, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support29"},  // xdmOutOption4Support29
    {509, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support30"},  // xdmOutOption4Support30
    {510, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 900, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutOption4Support31"},  // xdmOutOption4Support31
    {511, 719, TW(kClassDevmode, kTypeU8, 1), 904, 1, nullptr, nullptr, kMap_xdmFoldType, 0, 0x4, u"xdmFoldType"},  // xdmFoldType
    {512, 1659, TW(kClassDevmode, kTypeU8, 1), 905, 1, nullptr, nullptr, kMap_xdmCopyProtectColor, 0, 0x4, u"xdmCopyProtectColor"},  // xdmCopyProtectColor
    {513, 1661, TW(kClassDevmode, kTypeU8, 1), 906, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectDensity"},  // xdmCopyProtectDensity
    {514, 1666, TW(kClassDevmode, kTypeFirstBit + 0, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectSwitchPattern"},  // xdmCopyProtectFuncSelectSwitchPattern
    {515, 1667, TW(kClassDevmode, kTypeFirstBit + 1, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectCopyGuard"},  // xdmCopyProtectFuncSelectCopyGuard
    {516, 1663, TW(kClassDevmode, kTypeFirstBit + 2, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectMaskPattern"},  // xdmCopyProtectFuncSelectMaskPattern
    {517, 1689, TW(kClassDevmode, kTypeFirstBit + 3, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectOutline"},  // xdmCopyProtectFuncSelectOutline
    {518, 1690, TW(kClassDevmode, kTypeFirstBit + 4, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectWhiteBackground"},  // xdmCopyProtectFuncSelectWhiteBackground
    {519, 1687, TW(kClassDevmode, kTypeFirstBit + 5, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectRepeat"},  // xdmCopyProtectFuncSelectRepeat
    {520, 1688, TW(kClassDevmode, kTypeFirstBit + 6, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFuncSelectReverse"},  // xdmCopyProtectFuncSelectReverse
    {521, 0, TW(kClassDevmode, kTypeFirstBit + 7, 1), 907, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCopyProtectFuncSelect7"},  // xdmCopyProtectFuncSelect7
    {522, 1665, TW(kClassDevmode, kTypeU8, 1), 908, 1, nullptr, nullptr, kMap_xdmCopyProtectTileMask, 0, 0x4, u"xdmCopyProtectTileMask"},  // xdmCopyProtectTileMask
    {523, 1676, TW(kClassDevmode, kTypeU8, 1), 909, 1, nullptr, nullptr, kMap_xdmCopyProtectPosi, 0, 0x4, u"xdmCopyProtectPosi"},  // xdmCopyProtectPosi
    {524, 1670, TW(kClassDevmode, kTypeAnsiText, 65), 910, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectChar"},  // xdmCopyProtectChar
    {525, 254, TW(kClassDevmode, kTypeAnsiText, 32), 975, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFontName"},  // xdmCopyProtectFontName
    {526, 1674, TW(kClassDevmode, kTypeU8, 1), 1007, 1, nullptr, nullptr, kMap_xdmCopyProtectFontStyle, 0, 0x4, u"xdmCopyProtectFontStyle"},  // xdmCopyProtectFontStyle
    {527, 1678, TW(kClassDevmode, kTypeU16, 2), 1008, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectFontPoint"},  // xdmCopyProtectFontPoint
    {528, 1681, TW(kClassDevmode, kTypeU16, 2), 1010, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectAngle"},  // xdmCopyProtectAngle
    {529, 1684, TW(kClassDevmode, kTypeU16, 2), 1012, 1, nullptr, nullptr, nullptr, 0, 0x4, u"xdmCopyProtectLinePitch"},  // xdmCopyProtectLinePitch
    {530, 1740, TW(kClassDevmode, kTypeFirstBit + 0, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectJobComplete"},  // xdmFunc2SelectJobComplete
    {531, 1741, TW(kClassDevmode, kTypeFirstBit + 1, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectJobErr"},  // xdmFunc2SelectJobErr
    {532, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectResetPrinterPanel"},  // xdmFunc2SelectResetPrinterPanel
    {533, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select3"},  // xdmFunc2Select3
    {534, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select4"},  // xdmFunc2Select4
    {535, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select5"},  // xdmFunc2Select5
    {536, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select6"},  // xdmFunc2Select6
    {537, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectEdgeCorner"},  // xdmFunc2SelectEdgeCorner
    {538, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select8"},  // xdmFunc2Select8
    {539, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectPageSeparation"},  // xdmFunc2SelectPageSeparation
    {540, 409, TW(kClassDevmode, kTypeFirstBit + 10, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectTintBlockUI"},  // xdmFunc2SelectTintBlockUI
    {541, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectUICtrlCopyGuard"},  // xdmFunc2SelectUICtrlCopyGuard
    {542, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectUICtrlWaterMark"},  // xdmFunc2SelectUICtrlWaterMark
    {543, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectFolding"},  // xdmFunc2SelectFolding
    {544, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectFoldingPunch"},  // xdmFunc2SelectFoldingPunch
    {545, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectFoldingCorner"},  // xdmFunc2SelectFoldingCorner
    {546, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select16"},  // xdmFunc2Select16
    {547, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select17"},  // xdmFunc2Select17
    {548, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select18"},  // xdmFunc2Select18
    {549, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select19"},  // xdmFunc2Select19
    {550, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select20"},  // xdmFunc2Select20
    {551, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select21"},  // xdmFunc2Select21
    {552, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select22"},  // xdmFunc2Select22
    {553, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select23"},  // xdmFunc2Select23
    {554, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select24"},  // xdmFunc2Select24
    {555, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select25"},  // xdmFunc2Select25
    {556, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select26"},  // xdmFunc2Select26
    {557, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select27"},  // xdmFunc2Select27
    {558, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select28"},  // xdmFunc2Select28
    {559, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select29"},  // xdmFunc2Select29
    {560, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2Select30"},  // xdmFunc2Select30
    {561, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFunc2SelectPreviewFlag"},  // xdmFunc2SelectPreviewFlag
    {562, 301, TW(kClassDevmode, kTypeFirstBit + 0, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2SelectJobComplete"},  // xdmSupportFunc2SelectJobComplete
    {563, 302, TW(kClassDevmode, kTypeFirstBit + 1, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2SelectJobErr"},  // xdmSupportFunc2SelectJobErr
    {564, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select2"},  // xdmSupportFunc2Select2
    {565, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select3"},  // xdmSupportFunc2Select3
    {566, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select4"},  // xdmSupportFunc2Select4
    {567, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select5"},  // xdmSupportFunc2Select5
    {568, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select6"},  // xdmSupportFunc2Select6
    {569, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select7"},  // xdmSupportFunc2Select7
    {570, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select8"},  // xdmSupportFunc2Select8
    {571, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select9"},  // xdmSupportFunc2Select9
    {572, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select10"},  // xdmSupportFunc2Select10
    {573, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select11"},  // xdmSupportFunc2Select11
    {574, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select12"},  // xdmSupportFunc2Select12
    {575, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select13"},  // xdmSupportFunc2Select13
    {576, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select14"},  // xdmSupportFunc2Select14
    {577, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select15"},  // xdmSupportFunc2Select15
    {578, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select16"},  // xdmSupportFunc2Select16
    {579, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select17"},  // xdmSupportFunc2Select17
    {580, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select18"},  // xdmSupportFunc2Select18
    {581, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select19"},  // xdmSupportFunc2Select19
    {582, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select20"},  // xdmSupportFunc2Select20
    {583, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select21"},  // xdmSupportFunc2Select21
    {584, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select22"},  // xdmSupportFunc2Select22
    {585, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select23"},  // xdmSupportFunc2Select23
    {586, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select24"},  // xdmSupportFunc2Select24
    {587, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select25"},  // xdmSupportFunc2Select25
    {588, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select26"},  // xdmSupportFunc2Select26
    {589, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select27"},  // xdmSupportFunc2Select27
    {590, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select28"},  // xdmSupportFunc2Select28
    {591, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select29"},  // xdmSupportFunc2Select29
    {592, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select30"},  // xdmSupportFunc2Select30
    {593, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSupportFunc2Select31"},  // xdmSupportFunc2Select31
    {594, 0, TW(kClassDevmode, kTypeU32, 4), 1024, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPaperINCHLength"},  // xdmPaperINCHLength
    {595, 0, TW(kClassDevmode, kTypeU32, 4), 1028, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPaperINCHWidth"},  // xdmPaperINCHWidth
    {596, 305, TW(kClassDevmode, kTypeU32, 4), 1032, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperLengthMM"},  // xdmDstPaperLengthMM
    {597, 306, TW(kClassDevmode, kTypeU32, 4), 1036, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDstPaperWidthMM"},  // xdmDstPaperWidthMM
    {598, 307, TW(kClassDevmode, kTypeAnsiText, 21), 1040, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTraceTag"},  // xdmTraceTag
    {599, 0, TW(kClassDevmode, kTypeU16, 2), 1062, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDuplexDryTimer"},  // xdmDuplexDryTimer
    {600, 0, TW(kClassDevmode, kTypeU8, 1), 1064, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDitherEDType"},  // xdmDitherEDType
    {601, 1744, TW(kClassDevmode, kTypeU8, 1), 1065, 1, nullptr, u"PreviewPrint", nullptr, 0, 0, u"xdmPreviewPrint"},  // xdmPreviewPrint
    {602, 1797, TW(kClassDevmode, kTypeU16, 2), 1066, 1, nullptr, nullptr, kMap_xdmRotationMode, 0, 0, u"xdmRotationMode"},  // xdmRotationMode
    {603, 0, TW(kClassDevmode, kTypeS16, 2), 1068, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTonerSaveDensityType"},  // xdmTonerSaveDensityType
    {604, 0, TW(kClassDevmode, kTypeU8, 1), 1070, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTonerSaveDensityText"},  // xdmTonerSaveDensityText
    {605, 0, TW(kClassDevmode, kTypeU8, 1), 1071, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTonerSaveDensityLine"},  // xdmTonerSaveDensityLine
    {606, 0, TW(kClassDevmode, kTypeU8, 1), 1072, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTonerSaveDensityImage"},  // xdmTonerSaveDensityImage
    {607, 1032, TW(kClassDevmode, kTypeU8, 1), 1073, 2, nullptr, u"SharedPrnData", nullptr, 0, 0, u"xdmSharedPrnData"},  // xdmSharedPrnData
    {608, 0, TW(kClassDevmode, kTypeAnsiText, 17), 1074, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPausePrintFileName"},  // xdmPausePrintFileName
    {609, 0, TW(kClassDevmode, kTypeAnsiText, 17), 1091, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSavePrintFileName"},  // xdmSavePrintFileName
    {610, 0, TW(kClassDevmode, kTypeAnsiText, 9), 1108, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSavePrintPassword"},  // xdmSavePrintPassword
    {611, 0, TW(kClassDevmode, kTypeU16, 2), 1118, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPaperFitType"},  // xdmPaperFitType
    {612, 0, TW(kClassDevmode, kTypeU16, 2), 1120, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSpoolType"},  // xdmSpoolType
    {613, 397, TW(kClassDevmode, kTypeU16, 2), 1122, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAuthUserNameCharSet"},  // xdmAuthUserNameCharSet
    {614, 398, TW(kClassDevmode, kTypeU16, 2), 1124, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmAuthPasswordCharSet"},  // xdmAuthPasswordCharSet
    {615, 346, TW(kClassDevmode, kTypeFirstBit + 0, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func0"},  // xdmHidden3Func0
    {616, 347, TW(kClassDevmode, kTypeFirstBit + 1, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func1"},  // xdmHidden3Func1
    {617, 348, TW(kClassDevmode, kTypeFirstBit + 2, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func2"},  // xdmHidden3Func2
    {618, 349, TW(kClassDevmode, kTypeFirstBit + 3, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func3"},  // xdmHidden3Func3
    {619, 350, TW(kClassDevmode, kTypeFirstBit + 4, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func4"},  // xdmHidden3Func4
    {620, 351, TW(kClassDevmode, kTypeFirstBit + 5, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func5"},  // xdmHidden3Func5
    {621, 352, TW(kClassDevmode, kTypeFirstBit + 6, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func6"},  // xdmHidden3Func6
    {622, 353, TW(kClassDevmode, kTypeFirstBit + 7, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func7"},  // xdmHidden3Func7
    {623, 354, TW(kClassDevmode, kTypeFirstBit + 8, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func8"},  // xdmHidden3Func8
    {624, 355, TW(kClassDevmode, kTypeFirstBit + 9, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func9"},  // xdmHidden3Func9
    {625, 356, TW(kClassDevmode, kTypeFirstBit + 10, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func10"},  // xdmHidden3Func10
    {626, 357, TW(kClassDevmode, kTypeFirstBit + 11, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func11"},  // xdmHidden3Func11
    {627, 358, TW(kClassDevmode, kTypeFirstBit + 12, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func12"},  // xdmHidden3Func12
    {628, 359, TW(kClassDevmode, kTypeFirstBit + 13, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func13"},  // xdmHidden3Func13
    {629, 360, TW(kClassDevmode, kTypeFirstBit + 14, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func14"},  // xdmHidden3Func14
    {630, 361, TW(kClassDevmode, kTypeFirstBit + 15, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func15"},  // xdmHidden3Func15
    {631, 362, TW(kClassDevmode, kTypeFirstBit + 16, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func16"},  // xdmHidden3Func16
    {632, 363, TW(kClassDevmode, kTypeFirstBit + 17, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func17"},  // xdmHidden3Func17
    {633, 364, TW(kClassDevmode, kTypeFirstBit + 18, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func18"},  // xdmHidden3Func18
    {634, 365, TW(kClassDevmode, kTypeFirstBit + 19, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func19"},  // xdmHidden3Func19
    {635, 366, TW(kClassDevmode, kTypeFirstBit + 20, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func20"},  // xdmHidden3Func20
    {636, 367, TW(kClassDevmode, kTypeFirstBit + 21, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func21"},  // xdmHidden3Func21
    {637, 368, TW(kClassDevmode, kTypeFirstBit + 22, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func22"},  // xdmHidden3Func22
    {638, 369, TW(kClassDevmode, kTypeFirstBit + 23, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func23"},  // xdmHidden3Func23
    {639, 370, TW(kClassDevmode, kTypeFirstBit + 24, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func24"},  // xdmHidden3Func24
    {640, 371, TW(kClassDevmode, kTypeFirstBit + 25, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func25"},  // xdmHidden3Func25
    {641, 372, TW(kClassDevmode, kTypeFirstBit + 26, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func26"},  // xdmHidden3Func26
    {642, 373, TW(kClassDevmode, kTypeFirstBit + 27, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func27"},  // xdmHidden3Func27
    {643, 374, TW(kClassDevmode, kTypeFirstBit + 28, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func28"},  // xdmHidden3Func28
    {644, 375, TW(kClassDevmode, kTypeFirstBit + 29, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func29"},  // xdmHidden3Func29
    {645, 376, TW(kClassDevmode, kTypeFirstBit + 30, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func30"},  // xdmHidden3Func30
    {646, 377, TW(kClassDevmode, kTypeFirstBit + 31, 4), 1128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden3Func31"},  // xdmHidden3Func31
    {647, 0, TW(kClassDevmode, kTypeFirstBit + 0, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func0"},  // xdmHidden4Func0
    {648, 0, TW(kClassDevmode, kTypeFirstBit + 1, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func1"},  // xdmHidden4Func1
    {649, 0, TW(kClassDevmode, kTypeFirstBit + 2, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func2"},  // xdmHidden4Func2
    {650, 0, TW(kClassDevmode, kTypeFirstBit + 3, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func3"},  // xdmHidden4Func3
    {651, 0, TW(kClassDevmode, kTypeFirstBit + 4, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func4"},  // xdmHidden4Func4
    {652, 0, TW(kClassDevmode, kTypeFirstBit + 5, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func5"},  // xdmHidden4Func5
    {653, 0, TW(kClassDevmode, kTypeFirstBit + 6, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func6"},  // xdmHidden4Func6
    {654, 0, TW(kClassDevmode, kTypeFirstBit + 7, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func7"},  // xdmHidden4Func7
    {655, 0, TW(kClassDevmode, kTypeFirstBit + 8, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func8"},  // xdmHidden4Func8
    {656, 0, TW(kClassDevmode, kTypeFirstBit + 9, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func9"},  // xdmHidden4Func9
    {657, 0, TW(kClassDevmode, kTypeFirstBit + 10, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func10"},  // xdmHidden4Func10
    {658, 0, TW(kClassDevmode, kTypeFirstBit + 11, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func11"},  // xdmHidden4Func11
    {659, 0, TW(kClassDevmode, kTypeFirstBit + 12, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func12"},  // xdmHidden4Func12
    {660, 0, TW(kClassDevmode, kTypeFirstBit + 13, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func13"},  // xdmHidden4Func13
    {661, 0, TW(kClassDevmode, kTypeFirstBit + 14, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func14"},  // xdmHidden4Func14
    {662, 0, TW(kClassDevmode, kTypeFirstBit + 15, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func15"},  // xdmHidden4Func15
    {663, 0, TW(kClassDevmode, kTypeFirstBit + 16, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func16"},  // xdmHidden4Func16
    {664, 0, TW(kClassDevmode, kTypeFirstBit + 17, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func17"},  // xdmHidden4Func17
    {665, 0, TW(kClassDevmode, kTypeFirstBit + 18, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func18"},  // xdmHidden4Func18
    {666, 0, TW(kClassDevmode, kTypeFirstBit + 19, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func19"},  // xdmHidden4Func19
    {667, 0, TW(kClassDevmode, kTypeFirstBit + 20, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func20"},  // xdmHidden4Func20
    {668, 0, TW(kClassDevmode, kTypeFirstBit + 21, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func21"},  // xdmHidden4Func21
    {669, 0, TW(kClassDevmode, kTypeFirstBit + 22, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func22"},  // xdmHidden4Func22
    {670, 0, TW(kClassDevmode, kTypeFirstBit + 23, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func23"},  // xdmHidden4Func23
    {671, 0, TW(kClassDevmode, kTypeFirstBit + 24, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func24"},  // xdmHidden4Func24
    {672, 0, TW(kClassDevmode, kTypeFirstBit + 25, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func25"},  // xdmHidden4Func25
    {673, 0, TW(kClassDevmode, kTypeFirstBit + 26, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func26"},  // xdmHidden4Func26
    {674, 0, TW(kClassDevmode, kTypeFirstBit + 27, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func27"},  // xdmHidden4Func27
    {675, 0, TW(kClassDevmode, kTypeFirstBit + 28, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func28"},  // xdmHidden4Func28
    {676, 0, TW(kClassDevmode, kTypeFirstBit + 29, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func29"},  // xdmHidden4Func29
    {677, 0, TW(kClassDevmode, kTypeFirstBit + 30, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func30"},  // xdmHidden4Func30
    {678, 0, TW(kClassDevmode, kTypeFirstBit + 31, 4), 1132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmHidden4Func31"},  // xdmHidden4Func31
    {679, 1808, TW(kClassDevmode, kTypeU16, 2), 1136, 1, nullptr, nullptr, kMap_xdmNupLayout, 0, 0, u"xdmNupLayout"},  // xdmNupLayout
    {680, 1812, TW(kClassDevmode, kTypeU16, 2), 1138, 1, nullptr, nullptr, kMap_xdmBookLayout, 0, 0, u"xdmBookLayout"},  // xdmBookLayout
    {681, 1817, TW(kClassDevmode, kTypeU32, 4), 1140, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDiskSpace"},  // xdmDiskSpace
    {682, 0, TW(kClassDevmode, kTypeAnsiText, 9), 1144, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintAndSavePassword"},  // xdmPrintAndSavePassword
    {683, 0, TW(kClassDevmode, kTypeAnsiText, 17), 1153, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintAndSaveFileName"},  // xdmPrintAndSaveFileName
    {684, 393, TW(kClassDevmode, kTypeU8, 1), 1170, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDriverID"},  // xdmDriverID
    {685, 0, TW(kClassDevmode, kTypeU16, 2), 1172, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmIntPrint"},  // xdmIntPrint
    {686, 394, TW(kClassDevmode, kTypeU16, 2), 1174, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCharSet"},  // xdmCharSet
    {687, 0, TW(kClassDevmode, kTypeU8, 1), 1176, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmGroupMediaType"},  // xdmGroupMediaType
    {688, 0, TW(kClassDevmode, kTypeU8, 1), 1177, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrintMode"},  // xdmPrintMode
    {689, 399, TW(kClassDevmode, kTypeU8, 1), 1178, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockPrnMethod"},  // xdmLockPrnMethod
    {690, 0, TW(kClassDevmode, kTypeU8, 1), 1179, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCornerPosi"},  // xdmCornerPosi
    {691, 0, TW(kClassDevmode, kTypeS16, 2), 1180, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCreepMarginInside"},  // xdmCreepMarginInside
    {692, 0, TW(kClassDevmode, kTypeS16, 2), 1182, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmCreepMarginOutside"},  // xdmCreepMarginOutside
    {693, 0, TW(kClassDevmode, kTypeU8, 1), 1184, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFoldingType"},  // xdmFoldingType
    {694, 0, TW(kClassDevmode, kTypeU8, 1), 1185, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFoldingLongFanType"},  // xdmFoldingLongFanType
    {695, 0, TW(kClassDevmode, kTypeU8, 1), 1186, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFoldingCustomType"},  // xdmFoldingCustomType
    {696, 0, TW(kClassDevmode, kTypeU8, 1), 1187, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFoldingProgramType"},  // xdmFoldingProgramType
    {697, 83, TW(kClassDevmode, kTypeAnsiText, 16), 228, 1, nullptr, nullptr, nullptr, 5, 0, u"xdmIniFileName"},  // xdmIniFileName
    {698, 84, TW(kClassDevmode, kTypeAnsiText, 16), 244, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmiCDCVerStr"},  // xdmiCDCVerStr
    {699, 85, TW(kClassDevmode, kTypeAnsiText, 16), 260, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmiQPJLVerStr"},  // xdmiQPJLVerStr
    {700, 0, TW(kClassDevmode, kTypeAnsiText, 8), 276, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQcomMark"},  // xdmQcomMark
    {701, 0, TW(kClassDevmode, kTypeU8, 1), 284, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQcomVersion"},  // xdmQcomVersion
    {702, 0, TW(kClassDevmode, kTypeAnsiText, 32), 285, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQcomMember"},  // xdmQcomMember
    {703, 0, TW(kClassDevmode, kTypeAnsiText, 32), 317, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmQcomCaps"},  // xdmQcomCaps
    {704, 10, TW(kClassDevmode, kTypeU32, 4), 224, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmSammelo
    {705, 11, TW(kClassDevmode, kTypeU8, 1), 1218, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmQVInstalled
    {706, 12, TW(kClassDevmode, kTypeU8, 1), 1219, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmCallSrc
    {707, 13, TW(kClassDevmode, kTypeU8, 1), 1220, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmOSKind
    {708, 14, TW(kClassDevmode, kTypeU8, 1), 1221, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmBatchInst
    {709, 15, TW(kClassDevmode, kTypeU8, 1), 1222, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmPrintLog
    {710, 16, TW(kClassDevmode, kTypeU8, 1), 1223, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmBiDirect
    {711, 17, TW(kClassDevmode, kTypeU8, 1), 1224, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmNoPermission
    {712, 18, TW(kClassDevmode, kTypeU8, 1), 1225, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmPresentUIMode
    {713, 19, TW(kClassDevmode, kTypeU8, 1), 1226, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmBidiSupport
    {714, 20, TW(kClassDevmode, kTypeU8, 1), 1227, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmServerClientMode
    {715, 21, TW(kClassDevmode, kTypeU8, 1), 1228, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmUserCodeFIX
    {716, 22, TW(kClassDevmode, kTypeU8, 1), 1229, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmUserCodeGet
    {717, 23, TW(kClassDevmode, kTypeU8, 1), 1230, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmZBInstalled
    {718, 24, TW(kClassDevmode, kTypeU8, 1), 1231, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmPropertyType
    {719, 25, TW(kClassDevmode, kTypeU8, 1), 1232, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmUserCodeDLL
    {720, 26, TW(kClassDevmode, kTypeU8, 1), 1233, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmTSE
    {721, 27, TW(kClassDevmode, kTypeU8, 1), 1234, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmAdmin
    {722, 28, TW(kClassDevmode, kTypeU8, 1), 1235, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // xdmBidiFunc
    {723, 0, TW(kClassWork, kTypeFirstBit + 0, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {724, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {725, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {726, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {727, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {728, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {729, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {730, 291, TW(kClassWork, kTypeFirstBit + 7, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinPortSet
    {731, 292, TW(kClassWork, kTypeFirstBit + 8, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinLandSet
    {732, 293, TW(kClassWork, kTypeFirstBit + 9, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinStapleSupportSize
    {733, 294, TW(kClassWork, kTypeFirstBit + 10, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinPunchTypeSupport
    {734, 295, TW(kClassWork, kTypeFirstBit + 11, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinStapleTypeSupport
    {735, 296, TW(kClassWork, kTypeFirstBit + 12, 4), 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinSoldavrinPunchSupportSize
    {736, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {737, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {738, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {739, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {740, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {741, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {742, 0, TW(kClassWork, kTypeFirstBit + 19, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {743, 0, TW(kClassWork, kTypeFirstBit + 20, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {744, 0, TW(kClassWork, kTypeFirstBit + 21, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {745, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {746, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {747, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {748, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {749, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {750, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {751, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {752, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {753, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {754, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 0, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {755, 0, TW(kClassWork, kTypeFirstBit + 0, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {756, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {757, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {758, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {759, 178, TW(kClassWork, kTypeFirstBit + 4, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50PortSet
    {760, 179, TW(kClassWork, kTypeFirstBit + 5, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50LandSet
    {761, 180, TW(kClassWork, kTypeFirstBit + 6, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50StapleSupportSize
    {762, 181, TW(kClassWork, kTypeFirstBit + 7, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50PunchTypeSupport
    {763, 182, TW(kClassWork, kTypeFirstBit + 8, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50StapleTypeSupport
    {764, 183, TW(kClassWork, kTypeFirstBit + 9, 4), 4, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_Fin50PunchSupportSize
    {765, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {766, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {767, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {768, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {769, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {770, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {771, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {772, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {773, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {774, 0, TW(kClassWork, kTypeFirstBit + 19, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {775, 0, TW(kClassWork, kTypeFirstBit + 20, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {776, 0, TW(kClassWork, kTypeFirstBit + 21, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {777, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {778, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {779, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {780, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {781, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {782, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {783, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {784, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {785, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {786, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 4, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {787, 0, TW(kClassWork, kTypeFirstBit + 0, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {788, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {789, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {790, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {791, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {792, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {793, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {794, 0, TW(kClassWork, kTypeFirstBit + 7, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {795, 0, TW(kClassWork, kTypeFirstBit + 8, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {796, 0, TW(kClassWork, kTypeFirstBit + 9, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {797, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {798, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {799, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {800, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {801, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {802, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {803, 172, TW(kClassWork, kTypeFirstBit + 16, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFPortSet
    {804, 173, TW(kClassWork, kTypeFirstBit + 17, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFLandSet
    {805, 174, TW(kClassWork, kTypeFirstBit + 18, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFStapleSupportSize
    {806, 175, TW(kClassWork, kTypeFirstBit + 19, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFPunchTypeSupport
    {807, 176, TW(kClassWork, kTypeFirstBit + 20, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFStapleTypeSupport
    {808, 177, TW(kClassWork, kTypeFirstBit + 21, 4), 8, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FinMFPunchSupportSize
    {809, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {810, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {811, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {812, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {813, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {814, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {815, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {816, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {817, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {818, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 8, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {819, 95, TW(kClassWork, kTypeFirstBit + 0, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PrintPaperOrient
    {820, 161, TW(kClassWork, kTypeFirstBit + 1, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeAuto
    {821, 162, TW(kClassWork, kTypeFirstBit + 2, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeTray1
    {822, 163, TW(kClassWork, kTypeFirstBit + 3, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeTray2
    {823, 164, TW(kClassWork, kTypeFirstBit + 4, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeTray3
    {824, 165, TW(kClassWork, kTypeFirstBit + 5, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeTray4
    {825, 166, TW(kClassWork, kTypeFirstBit + 6, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeLCT
    {826, 199, TW(kClassWork, kTypeFirstBit + 7, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SameSizeManual
    {827, 184, TW(kClassWork, kTypeFirstBit + 8, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_ForceFeedPort
    {828, 185, TW(kClassWork, kTypeFirstBit + 9, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_ForceFeedLand
    {829, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {830, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {831, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {832, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {833, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {834, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {835, 94, TW(kClassWork, kTypeFirstBit + 16, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_ResolutionOverCheck
    {836, 97, TW(kClassWork, kTypeFirstBit + 17, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SamePaperCoverSrcTray
    {837, 98, TW(kClassWork, kTypeFirstBit + 18, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SamePaperMarkSrcTray
    {838, 190, TW(kClassWork, kTypeFirstBit + 19, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SamePaperBackCoverSrcTray
    {839, 195, TW(kClassWork, kTypeFirstBit + 20, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SamePaperChapterSrcTray
    {840, 300, TW(kClassWork, kTypeFirstBit + 21, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_SamePaperReverseCoverSrcTray
    {841, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {842, 249, TW(kClassWork, kTypeFirstBit + 23, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FoldPaperTypeOneselfandNotDouble
    {843, 250, TW(kClassWork, kTypeFirstBit + 24, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FoldPaperTypeOneselfandDouble
    {844, 251, TW(kClassWork, kTypeFirstBit + 25, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FoldPaperTypeNotOneselfandDouble
    {845, 252, TW(kClassWork, kTypeFirstBit + 26, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FoldRightLeft
    {846, 253, TW(kClassWork, kTypeFirstBit + 27, 4), 12, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_FoldBottom
    {847, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {848, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {849, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {850, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 12, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {851, 0, TW(kClassWork, kTypeFirstBit + 0, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {852, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {853, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {854, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {855, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {856, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {857, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {858, 0, TW(kClassWork, kTypeFirstBit + 7, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {859, 0, TW(kClassWork, kTypeFirstBit + 8, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {860, 0, TW(kClassWork, kTypeFirstBit + 9, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {861, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {862, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {863, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {864, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {865, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {866, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {867, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {868, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {869, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {870, 407, TW(kClassWork, kTypeFirstBit + 19, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_CopyProtectDefMode
    {871, 408, TW(kClassWork, kTypeFirstBit + 20, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_TonerSaveDefMode
    {872, 382, TW(kClassWork, kTypeFirstBit + 21, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_LurrPortSet
    {873, 383, TW(kClassWork, kTypeFirstBit + 22, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_LurrLandSet
    {874, 384, TW(kClassWork, kTypeFirstBit + 23, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_LurrStapleSupportSize
    {875, 385, TW(kClassWork, kTypeFirstBit + 24, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_LurrStapleTypeSupport
    {876, 386, TW(kClassWork, kTypeFirstBit + 25, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraPortSet
    {877, 387, TW(kClassWork, kTypeFirstBit + 26, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraLandSet
    {878, 388, TW(kClassWork, kTypeFirstBit + 27, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraStapleSupportSize
    {879, 391, TW(kClassWork, kTypeFirstBit + 28, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraPunchTypeSupport
    {880, 390, TW(kClassWork, kTypeFirstBit + 29, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraStapleTypeSupport
    {881, 389, TW(kClassWork, kTypeFirstBit + 30, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraPunchSupportSize
    {882, 392, TW(kClassWork, kTypeFirstBit + 31, 4), 16, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_PembraNAEUPunchSupportSize
    {883, 0, TW(kClassWork, kTypeFirstBit + 0, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {884, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {885, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {886, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {887, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {888, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {889, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {890, 0, TW(kClassWork, kTypeFirstBit + 7, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {891, 0, TW(kClassWork, kTypeFirstBit + 8, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {892, 0, TW(kClassWork, kTypeFirstBit + 9, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {893, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {894, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {895, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {896, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {897, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {898, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {899, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {900, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {901, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {902, 0, TW(kClassWork, kTypeFirstBit + 19, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {903, 0, TW(kClassWork, kTypeFirstBit + 20, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {904, 0, TW(kClassWork, kTypeFirstBit + 21, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {905, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {906, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {907, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {908, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {909, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {910, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {911, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {912, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {913, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {914, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 20, 1, nullptr, nullptr, nullptr, 0, 0, nullptr},  // -
    {915, 984, TW(kClassWork, kTypeAnsiText, 33), 24, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSizeName"},  // wdmFreeSizeName
    {916, 978, TW(kClassWork, kTypeU32, 4), 60, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSizeWidth"},  // wdmFreeSizeWidth
    {917, 975, TW(kClassWork, kTypeU32, 4), 64, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSizeLength"},  // wdmFreeSizeLength
    {918, 963, TW(kClassWork, kTypeU16, 2), 68, 0, nullptr, nullptr, kMap_xdmPaperFreeSizeTray, 0, 0, u"wdmFreeSizeTray"},  // wdmFreeSizeTray
    {919, 971, TW(kClassWork, kTypeU16, 2), 70, 0, nullptr, nullptr, kMap_wdmFreeSizeOrient, 0, 0, u"wdmFreeSizeOrient"},  // wdmFreeSizeOrient
    {920, 0, TW(kClassWork, kTypeAnsiText, 33), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSrcFreeSizeName"},  // wdmSrcFreeSizeName
    {921, 0, TW(kClassWork, kTypeU32, 4), 108, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSrcFreeSizeWidth"},  // wdmSrcFreeSizeWidth
    {922, 0, TW(kClassWork, kTypeU32, 4), 112, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSrcFreeSizeLength"},  // wdmSrcFreeSizeLength
    {923, 0, TW(kClassWork, kTypeU16, 2), 116, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSrcFreeSizeTray"},  // wdmSrcFreeSizeTray
    {924, 186, TW(kClassWork, kTypeU16, 2), 118, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmSrcFreeSizeOrient"},  // wdmSrcFreeSizeOrient
    {925, 649, TW(kClassWork, kTypeAnsiText, 37), 120, 0, nullptr, nullptr, nullptr, 0, 0x4, u"wdmPresetName"},  // wdmPresetName
    {926, 925, TW(kClassWork, kTypeAnsiText, 513), 157, 0, nullptr, nullptr, nullptr, 0, 0x4, u"wdmPresetComment"},  // wdmPresetComment
    {927, 1044, TW(kClassWork, kTypeAnsiText, 33), 670, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmUserSetName"},  // wdmUserSetName
    {928, 1490, TW(kClassWork, kTypeU16, 2), 704, 0, nullptr, nullptr, kMap_wdmUserSetType, 0, 0x10, u"wdmUserSetType"},  // wdmUserSetType
    {929, 1164, TW(kClassWork, kTypeAnsiText, 33), 706, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmChar"},  // wdmWmChar
    {930, 1197, TW(kClassWork, kTypeAnsiText, 521), 739, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmImage"},  // wdmWmImage
    {931, 1162, TW(kClassWork, kTypeAnsiText, 33), 1260, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmCharName"},  // wdmWmCharName
    {932, 1195, TW(kClassWork, kTypeAnsiText, 33), 1293, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmImageName"},  // wdmWmImageName
    {933, 1166, TW(kClassWork, kTypeU16, 2), 1326, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmFont"},  // wdmWmFont
    {934, 0, TW(kClassWork, kTypeU8, 1), 1328, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmNum"},  // wdmWmNum
    {935, 1157, TW(kClassWork, kTypeFirstBit + 0, 1), 1329, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmOpaque"},  // wdmWmOpaque
    {936, 66, TW(kClassWork, kTypeU8, 1), 1330, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmUnit"},  // wdmWmUnit
    {937, 1174, TW(kClassWork, kTypeU8, 1), 1331, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmDensity"},  // wdmWmDensity
    {938, 1170, TW(kClassWork, kTypeU8, 1), 1332, 1, nullptr, nullptr, kMap_wdmWmEffect, 0, 0x40, u"wdmWmEffect"},  // wdmWmEffect
    {939, 1155, TW(kClassWork, kTypeU8, 1), 1333, 1, nullptr, nullptr, kMap_wdmWmPosi, 0, 0x40, u"wdmWmPosi"},  // wdmWmPosi
    {940, 1156, TW(kClassWork, kTypeFirstBit + 6, 1), 1333, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmPosiTile"},  // wdmWmPosiTile
    {941, 1158, TW(kClassWork, kTypeU8, 1), 1334, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmPage"},  // wdmWmPage
    {942, 60, TW(kClassWork, kTypeU16, 2), 1336, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmStartPage"},  // wdmWmStartPage
    {943, 61, TW(kClassWork, kTypeU16, 2), 1338, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmEndPage"},  // wdmWmEndPage
    {944, 1180, TW(kClassWork, kTypeU16, 2), 1340, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmAngle"},  // wdmWmAngle
    {945, 65, TW(kClassWork, kTypeAnsiText, 32), 1342, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmFontName"},  // wdmWmFontName
    {946, 1177, TW(kClassWork, kTypeU16, 2), 1374, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmFontPoint"},  // wdmWmFontPoint
    {947, 1172, TW(kClassWork, kTypeU8, 1), 1376, 1, nullptr, nullptr, kMap_wdmWmColor, 0, 0x40, u"wdmWmColor"},  // wdmWmColor
    {948, 62, TW(kClassWork, kTypeU8, 1), 1377, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmColorR"},  // wdmWmColorR
    {949, 63, TW(kClassWork, kTypeU8, 1), 1378, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmColorG"},  // wdmWmColorG
    {950, 64, TW(kClassWork, kTypeU8, 1), 1379, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmColorB"},  // wdmWmColorB
    {951, 1168, TW(kClassWork, kTypeU8, 1), 1380, 1, nullptr, nullptr, kMap_wdmWmFontStyle, 0, 0x40, u"wdmWmFontStyle"},  // wdmWmFontStyle
    {952, 1199, TW(kClassWork, kTypeU16, 2), 1382, 1, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWmFontScale"},  // wdmWmFontScale
    {953, 119, TW(kClassWork, kTypeAnsiText, 521), 1384, 2, nullptr, u"OverlayDataPath", nullptr, 0, 0, u"wdmOvlPath"},  // wdmOvlPath
    {954, 675, TW(kClassWork, kTypeU16, 2), 1906, 0, nullptr, nullptr, kMap_wdmNUPType, 0, 0, u"wdmNUPType"},  // wdmNUPType
    {955, 681, TW(kClassWork, kTypeU8, 1), 1908, 0, nullptr, nullptr, kMap_wdmDuplexType, 0, 0, u"wdmDuplexType"},  // wdmDuplexType
    {956, 714, TW(kClassWork, kTypeU8, 1), 1909, 0, nullptr, nullptr, kMap_wdmPunchType, 0, 0, u"wdmPunchType"},  // wdmPunchType
    {957, 710, TW(kClassWork, kTypeU16, 2), 1910, 0, nullptr, nullptr, kMap_wdmStapleType, 0, 0, u"wdmStapleType"},  // wdmStapleType
    {958, 262, TW(kClassWork, kTypeU8, 1), 1912, 0, nullptr, nullptr, kMap_xdmICMIntent, 0, 0x10, u"wdmICMIntentText"},  // wdmICMIntentText
    {959, 263, TW(kClassWork, kTypeU8, 1), 1913, 0, nullptr, nullptr, kMap_xdmICMIntent, 0, 0x10, u"wdmICMIntentLine"},  // wdmICMIntentLine
    {960, 264, TW(kClassWork, kTypeU8, 1), 1914, 0, nullptr, nullptr, kMap_xdmICMIntent, 0, 0x10, u"wdmICMIntentImage"},  // wdmICMIntentImage
    {961, 265, TW(kClassWork, kTypeU8, 1), 1915, 0, nullptr, nullptr, kMap_xdmColorMatchingMode, 0, 0x10, u"wdmColorMatchingText"},  // wdmColorMatchingText
    {962, 266, TW(kClassWork, kTypeU8, 1), 1916, 0, nullptr, nullptr, kMap_xdmColorMatchingMode, 0, 0x10, u"wdmColorMatchingLine"},  // wdmColorMatchingLine
    {963, 267, TW(kClassWork, kTypeU8, 1), 1917, 0, nullptr, nullptr, kMap_xdmColorMatchingMode, 0, 0x10, u"wdmColorMatchingImage"},  // wdmColorMatchingImage
    {964, 268, TW(kClassWork, kTypeU8, 1), 1918, 0, nullptr, nullptr, kMap_xdmColorMode, 0, 0x10, u"wdmColorModeText"},  // wdmColorModeText
    {965, 269, TW(kClassWork, kTypeU8, 1), 1919, 0, nullptr, nullptr, kMap_xdmColorMode, 0, 0x10, u"wdmColorModeLine"},  // wdmColorModeLine
    {966, 270, TW(kClassWork, kTypeU8, 1), 1920, 0, nullptr, nullptr, kMap_xdmColorMode, 0, 0x10, u"wdmColorModeImage"},  // wdmColorModeImage
    {967, 127, TW(kClassWork, kTypeU16, 2), 1922, 0, nullptr, nullptr, kMap_xdmDitherType, 0, 0x10, u"wdmDitherTypeText"},  // wdmDitherTypeText
    {968, 128, TW(kClassWork, kTypeU16, 2), 1924, 0, nullptr, nullptr, kMap_xdmDitherType, 0, 0x10, u"wdmDitherTypeLine"},  // wdmDitherTypeLine
    {969, 129, TW(kClassWork, kTypeU16, 2), 1926, 0, nullptr, nullptr, kMap_xdmDitherType, 0, 0x10, u"wdmDitherTypeImage"},  // wdmDitherTypeImage
    {970, 130, TW(kClassWork, kTypeS8, 1), 1928, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmBrightnessText"},  // wdmBrightnessText
    {971, 131, TW(kClassWork, kTypeS8, 1), 1929, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmBrightnessLine"},  // wdmBrightnessLine
    {972, 132, TW(kClassWork, kTypeS8, 1), 1930, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmBrightnessImage"},  // wdmBrightnessImage
    {973, 133, TW(kClassWork, kTypeS8, 1), 1931, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmContrastText"},  // wdmContrastText
    {974, 134, TW(kClassWork, kTypeS8, 1), 1932, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmContrastLine"},  // wdmContrastLine
    {975, 135, TW(kClassWork, kTypeS8, 1), 1933, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmContrastImage"},  // wdmContrastImage
    {976, 271, TW(kClassWork, kTypeS8, 1), 1934, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmSaturationText"},  // wdmSaturationText
    {977, 272, TW(kClassWork, kTypeS8, 1), 1935, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmSaturationLine"},  // wdmSaturationLine
    {978, 273, TW(kClassWork, kTypeS8, 1), 1936, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmSaturationImage"},  // wdmSaturationImage
    {979, 274, TW(kClassWork, kTypeS8, 1), 1937, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceRText"},  // wdmColorBalanceRText
    {980, 275, TW(kClassWork, kTypeS8, 1), 1938, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceRLine"},  // wdmColorBalanceRLine
    {981, 276, TW(kClassWork, kTypeS8, 1), 1939, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceRImage"},  // wdmColorBalanceRImage
    {982, 277, TW(kClassWork, kTypeS8, 1), 1940, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceGText"},  // wdmColorBalanceGText
    {983, 278, TW(kClassWork, kTypeS8, 1), 1941, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceGLine"},  // wdmColorBalanceGLine
    {984, 279, TW(kClassWork, kTypeS8, 1), 1942, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceGImage"},  // wdmColorBalanceGImage
    {985, 280, TW(kClassWork, kTypeS8, 1), 1943, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceBText"},  // wdmColorBalanceBText
    {986, 281, TW(kClassWork, kTypeS8, 1), 1944, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceBLine"},  // wdmColorBalanceBLine
    {987, 282, TW(kClassWork, kTypeS8, 1), 1945, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmColorBalanceBImage"},  // wdmColorBalanceBImage
    {988, 1210, TW(kClassWork, kTypeU16, 2), 1946, 0, nullptr, nullptr, nullptr, 0, 0x4, u"wdmHFFont"},  // wdmHFFont
    {989, 87, TW(kClassWork, kTypeU8, 1), 1948, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmUIStart"},  // wdmUIStart
    {990, 0, TW(kClassWork, kTypeAnsiText, 9), 1949, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmDllLogCode"},  // wdmDllLogCode
    {991, 287, TW(kClassWork, kTypeU8, 1), 1958, 0, nullptr, nullptr, nullptr, 102, 0, u"wdmColorProfilePath"},  // wdmColorProfilePath
    {992, 104, TW(kClassWork, kTypeU8, 1), 1959, 0, nullptr, nullptr, nullptr, 6, 0, u"wdmLogFileName"},  // wdmLogFileName
    {993, 105, TW(kClassWork, kTypeU8, 1), 1960, 0, nullptr, nullptr, nullptr, 7, 0, u"wdmDriverFileName"},  // wdmDriverFileName
    {994, 187, TW(kClassWork, kTypeU16, 2), 1962, 2, nullptr, u"ChapterMax", nullptr, 0, 0, u"wdmChapterMax"},  // wdmChapterMax
    {995, 188, TW(kClassWork, kTypeU16, 2), 1964, 2, nullptr, u"ChapterTrayMax", nullptr, 0, 0, u"wdmChapterTrayMax"},  // wdmChapterTrayMax
    {996, 189, TW(kClassWork, kTypeU16, 2), 1966, 2, nullptr, u"wdmChapterNum", nullptr, 0, 0x4, u"wdmChapterNum"},  // wdmChapterNum
    {997, 196, TW(kClassWork, kTypeS16, 2), 1968, 2, nullptr, u"wdmChapterUseTray1", kMap_xdmMPInputTray, 0, 0x4, u"wdmChapterUseTray1"},  // wdmChapterUseTray1
    {998, 197, TW(kClassWork, kTypeS16, 2), 1970, 2, nullptr, u"wdmChapterUseTray2", kMap_xdmMPInputTray, 0, 0x4, u"wdmChapterUseTray2"},  // wdmChapterUseTray2
    {999, 198, TW(kClassWork, kTypeS16, 2), 1972, 2, nullptr, u"wdmChapterUseTray3", kMap_xdmMPInputTray, 0, 0x4, u"wdmChapterUseTray3"},  // wdmChapterUseTray3
    {1000, 191, TW(kClassWork, kTypeU16, 2), 1974, 2, nullptr, u"wdmChapterTrayNum", nullptr, 0, 0x4, u"wdmChapterTrayNum"},  // wdmChapterTrayNum
    {1001, 1442, TW(kClassWork, kTypeAnsiText, 513), 1976, 2, nullptr, u"wdmChapterPage", nullptr, 0, 0x4, u"wdmChapterPage"},  // wdmChapterPage
    {1002, 1445, TW(kClassWork, kTypeU8, 1), 2489, 2, nullptr, nullptr, kMap_wdmChapterKind, 0, 0x4, u"wdmChapterKind"},  // wdmChapterKind
    {1003, 1448, TW(kClassWork, kTypeS16, 2), 2490, 2, nullptr, u"wdmChapterTray", kMap_xdmMPInputTray, 0, 0x4, u"wdmChapterTray"},  // wdmChapterTray
    {1004, 1458, TW(kClassWork, kTypeU8, 1), 2492, 2, nullptr, u"wdmChapterPrint", kMap_wdmChapterPrint, 0, 0x4, u"wdmChapterPrint"},  // wdmChapterPrint
    {1005, 0, TW(kClassWork, kTypeS16, 2), 2494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmChapterUseTray4"},  // wdmChapterUseTray4
    {1006, 0, TW(kClassWork, kTypeS16, 2), 2496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmChapterUseTray5"},  // wdmChapterUseTray5
    {1007, 0, TW(kClassWork, kTypeS16, 2), 2498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmChapterUseTray6"},  // wdmChapterUseTray6
    {1008, 0, TW(kClassWork, kTypeS16, 2), 2500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmChapterUseTray7"},  // wdmChapterUseTray7
    {1009, 0, TW(kClassWork, kTypeS16, 2), 2502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmChapterUseTray8"},  // wdmChapterUseTray8
    {1010, 200, TW(kClassWork, kTypeFirstBit + 0, 1), 2504, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWorkPrompt"},  // wdmCtrlWorkPrompt
    {1011, 0, TW(kClassWork, kTypeFirstBit + 1, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork1"},  // wdmCtrlWork1
    {1012, 0, TW(kClassWork, kTypeFirstBit + 2, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork2"},  // wdmCtrlWork2
    {1013, 0, TW(kClassWork, kTypeFirstBit + 3, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork3"},  // wdmCtrlWork3
    {1014, 0, TW(kClassWork, kTypeFirstBit + 4, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork4"},  // wdmCtrlWork4
    {1015, 0, TW(kClassWork, kTypeFirstBit + 5, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork5"},  // wdmCtrlWork5
    {1016, 0, TW(kClassWork, kTypeFirstBit + 6, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork6"},  // wdmCtrlWork6
    {1017, 0, TW(kClassWork, kTypeFirstBit + 7, 1), 2504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCtrlWork7"},  // wdmCtrlWork7
    {1018, 121, TW(kClassWork, kTypeU16, 2), 2506, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmBuiltInFunc"},  // wdmBuiltInFunc
    {1019, 126, TW(kClassWork, kTypeU8, 1), 2508, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmInputFreeSizeType"},  // wdmInputFreeSizeType
    {1020, 0, TW(kClassWork, kTypeU16, 2), 2510, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmConvertVersion"},  // wdmConvertVersion
    {1021, 86, TW(kClassWork, kTypeU8, 1), 2512, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmPrintPostTrayNo"},  // wdmPrintPostTrayNo
    {1022, 0, TW(kClassWork, kTypeU16, 2), 2514, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmLinePitch"},  // wdmWmLinePitch
    {1023, 0, TW(kClassWork, kTypeU8, 1), 2516, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTextPattern"},  // wdmWmTextPattern
    {1024, 0, TW(kClassWork, kTypeU8, 1), 2517, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTilePattern"},  // wdmWmTilePattern
    {1025, 0, TW(kClassWork, kTypeU8, 1), 2518, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileColor"},  // wdmWmTileColor
    {1026, 0, TW(kClassWork, kTypeU8, 1), 2519, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileColorR"},  // wdmWmTileColorR
    {1027, 0, TW(kClassWork, kTypeU8, 1), 2520, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileColorG"},  // wdmWmTileColorG
    {1028, 0, TW(kClassWork, kTypeU8, 1), 2521, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileColorB"},  // wdmWmTileColorB
    {1029, 0, TW(kClassWork, kTypeU8, 1), 2522, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileDensity"},  // wdmWmTileDensity
    {1030, 0, TW(kClassWork, kTypeU8, 1), 2523, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileMask"},  // wdmWmTileMask
    {1031, 0, TW(kClassWork, kTypeU8, 1), 2524, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmTileRotate"},  // wdmWmTileRotate
    {1032, 0, TW(kClassWork, kTypeU8, 1), 2525, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWmSecretPattern"},  // wdmWmSecretPattern
    {1033, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText0"},  // wdmQualityFuncText0
    {1034, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText1"},  // wdmQualityFuncText1
    {1035, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText2"},  // wdmQualityFuncText2
    {1036, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText3"},  // wdmQualityFuncText3
    {1037, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText4"},  // wdmQualityFuncText4
    {1038, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText5"},  // wdmQualityFuncText5
    {1039, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText6"},  // wdmQualityFuncText6
    {1040, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText7"},  // wdmQualityFuncText7
    {1041, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText8"},  // wdmQualityFuncText8
    {1042, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText9"},  // wdmQualityFuncText9
    {1043, 283, TW(kClassWork, kTypeFirstBit + 10, 2), 2526, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmQualityFuncTextColorRevision"},  // wdmQualityFuncTextColorRevision
    {1044, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText11"},  // wdmQualityFuncText11
    {1045, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText12"},  // wdmQualityFuncText12
    {1046, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText13"},  // wdmQualityFuncText13
    {1047, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText14"},  // wdmQualityFuncText14
    {1048, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 2526, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncText15"},  // wdmQualityFuncText15
    {1049, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine0"},  // wdmQualityFuncLine0
    {1050, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine1"},  // wdmQualityFuncLine1
    {1051, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine2"},  // wdmQualityFuncLine2
    {1052, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine3"},  // wdmQualityFuncLine3
    {1053, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine4"},  // wdmQualityFuncLine4
    {1054, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine5"},  // wdmQualityFuncLine5
    {1055, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine6"},  // wdmQualityFuncLine6
    {1056, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine7"},  // wdmQualityFuncLine7
    {1057, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine8"},  // wdmQualityFuncLine8
    {1058, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine9"},  // wdmQualityFuncLine9
    {1059, 284, TW(kClassWork, kTypeFirstBit + 10, 2), 2528, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmQualityFuncLineColorRevision"},  // wdmQualityFuncLineColorRevision
    {1060, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine11"},  // wdmQualityFuncLine11
    {1061, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine12"},  // wdmQualityFuncLine12
    {1062, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine13"},  // wdmQualityFuncLine13
    {1063, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine14"},  // wdmQualityFuncLine14
    {1064, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 2528, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncLine15"},  // wdmQualityFuncLine15
    {1065, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage0"},  // wdmQualityFuncImage0
    {1066, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage1"},  // wdmQualityFuncImage1
    {1067, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage2"},  // wdmQualityFuncImage2
    {1068, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage3"},  // wdmQualityFuncImage3
    {1069, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage4"},  // wdmQualityFuncImage4
    {1070, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage5"},  // wdmQualityFuncImage5
    {1071, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage6"},  // wdmQualityFuncImage6
    {1072, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage7"},  // wdmQualityFuncImage7
    {1073, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage8"},  // wdmQualityFuncImage8
    {1074, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage9"},  // wdmQualityFuncImage9
    {1075, 285, TW(kClassWork, kTypeFirstBit + 10, 2), 2530, 0, nullptr, nullptr, nullptr, 0, 0x10, u"wdmQualityFuncImageColorRevision"},  // wdmQualityFuncImageColorRevision
    {1076, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage11"},  // wdmQualityFuncImage11
    {1077, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage12"},  // wdmQualityFuncImage12
    {1078, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage13"},  // wdmQualityFuncImage13
    {1079, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage14"},  // wdmQualityFuncImage14
    {1080, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 2530, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmQualityFuncImage15"},  // wdmQualityFuncImage15
    {1081, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp2PlanePrint"},  // wdmWMPrinterStamp2PlanePrint
    {1082, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp1"},  // wdmWMPrinterStamp1
    {1083, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp2"},  // wdmWMPrinterStamp2
    {1084, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp3"},  // wdmWMPrinterStamp3
    {1085, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp4"},  // wdmWMPrinterStamp4
    {1086, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp5"},  // wdmWMPrinterStamp5
    {1087, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp6"},  // wdmWMPrinterStamp6
    {1088, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp7"},  // wdmWMPrinterStamp7
    {1089, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp8"},  // wdmWMPrinterStamp8
    {1090, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp9"},  // wdmWMPrinterStamp9
    {1091, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp10"},  // wdmWMPrinterStamp10
    {1092, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp11"},  // wdmWMPrinterStamp11
    {1093, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp12"},  // wdmWMPrinterStamp12
    {1094, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp13"},  // wdmWMPrinterStamp13
    {1095, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp14"},  // wdmWMPrinterStamp14
    {1096, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 2532, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMPrinterStamp15"},  // wdmWMPrinterStamp15
    {1097, 718, TW(kClassWork, kTypeU8, 1), 2534, 0, nullptr, nullptr, kMap_wdmFoldType, 0, 0, u"wdmFoldType"},  // wdmFoldType
    {1098, 1159, TW(kClassWork, kTypeFirstBit + 0, 1), 2535, 0, nullptr, nullptr, nullptr, 0, 0x40, u"wdmWMFuncSelectOrder"},  // wdmWMFuncSelectOrder
    {1099, 0, TW(kClassWork, kTypeFirstBit + 1, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect1"},  // wdmWMFuncSelect1
    {1100, 0, TW(kClassWork, kTypeFirstBit + 2, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect2"},  // wdmWMFuncSelect2
    {1101, 0, TW(kClassWork, kTypeFirstBit + 3, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect3"},  // wdmWMFuncSelect3
    {1102, 0, TW(kClassWork, kTypeFirstBit + 4, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect4"},  // wdmWMFuncSelect4
    {1103, 0, TW(kClassWork, kTypeFirstBit + 5, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect5"},  // wdmWMFuncSelect5
    {1104, 0, TW(kClassWork, kTypeFirstBit + 6, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect6"},  // wdmWMFuncSelect6
    {1105, 0, TW(kClassWork, kTypeFirstBit + 7, 1), 2535, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWMFuncSelect7"},  // wdmWMFuncSelect7
    {1106, 0, TW(kClassWork, kTypeU8, 1), 2536, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpoolDirectoryAll"},  // wdmSpoolDirectoryAll
    {1107, 255, TW(kClassWork, kTypeU8, 1), 2537, 1, nullptr, nullptr, nullptr, 0, 0x4, u"wdmCopyProtectColorR"},  // wdmCopyProtectColorR
    {1108, 256, TW(kClassWork, kTypeU8, 1), 2538, 1, nullptr, nullptr, nullptr, 0, 0x4, u"wdmCopyProtectColorG"},  // wdmCopyProtectColorG
    {1109, 257, TW(kClassWork, kTypeU8, 1), 2539, 1, nullptr, nullptr, nullptr, 0, 0x4, u"wdmCopyProtectColorB"},  // wdmCopyProtectColorB
    {1110, 1664, TW(kClassWork, kTypeU8, 1), 2540, 0, nullptr, nullptr, kMap_wdmCopyProtectTileMask, 0, 0, u"wdmCopyProtectTileMask"},  // wdmCopyProtectTileMask
    {1111, 1672, TW(kClassWork, kTypeU16, 2), 2542, 0, nullptr, nullptr, nullptr, 0, 0x4, u"wdmCopyProtectFont"},  // wdmCopyProtectFont
    {1112, 1729, TW(kClassWork, kTypeAnsiText, 129), 2544, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmAuthenticationUserName"},  // wdmAuthenticationUserName
    {1113, 1732, TW(kClassWork, kTypeAnsiText, 193), 2673, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmAuthenticationPassword"},  // wdmAuthenticationPassword
    {1114, 1708, TW(kClassWork, kTypeAnsiText, 33), 2866, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmAuthenticationNetworkKey"},  // wdmAuthenticationNetworkKey
    {1115, 1717, TW(kClassWork, kTypeAnsiText, 193), 2899, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmChkAuthenticationPassword"},  // wdmChkAuthenticationPassword
    {1116, 1722, TW(kClassWork, kTypeAnsiText, 33), 3092, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmChkAuthenticationNetworkKey"},  // wdmChkAuthenticationNetworkKey
    {1117, 0, TW(kClassWork, kTypeU8, 1), 3125, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmDspUnit"},  // wdmDspUnit
    {1118, 0, TW(kClassWork, kTypeU32, 4), 3128, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize1Width"},  // wdmFreeSize1Width
    {1119, 0, TW(kClassWork, kTypeU32, 4), 3132, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize1Length"},  // wdmFreeSize1Length
    {1120, 0, TW(kClassWork, kTypeU16, 2), 3136, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize1Tray"},  // wdmFreeSize1Tray
    {1121, 0, TW(kClassWork, kTypeU16, 2), 3138, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize1Orient"},  // wdmFreeSize1Orient
    {1122, 0, TW(kClassWork, kTypeU32, 4), 3140, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize2Width"},  // wdmFreeSize2Width
    {1123, 0, TW(kClassWork, kTypeU32, 4), 3144, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize2Length"},  // wdmFreeSize2Length
    {1124, 0, TW(kClassWork, kTypeU16, 2), 3148, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize2Tray"},  // wdmFreeSize2Tray
    {1125, 0, TW(kClassWork, kTypeU16, 2), 3150, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize2Orient"},  // wdmFreeSize2Orient
    {1126, 0, TW(kClassWork, kTypeU32, 4), 3152, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize3Width"},  // wdmFreeSize3Width
    {1127, 0, TW(kClassWork, kTypeU32, 4), 3156, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize3Length"},  // wdmFreeSize3Length
    {1128, 0, TW(kClassWork, kTypeU16, 2), 3160, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize3Tray"},  // wdmFreeSize3Tray
    {1129, 0, TW(kClassWork, kTypeU16, 2), 3162, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize3Orient"},  // wdmFreeSize3Orient
    {1130, 0, TW(kClassWork, kTypeU32, 4), 3164, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize4Width"},  // wdmFreeSize4Width
    {1131, 0, TW(kClassWork, kTypeU32, 4), 3168, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize4Length"},  // wdmFreeSize4Length
    {1132, 0, TW(kClassWork, kTypeU16, 2), 3172, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize4Tray"},  // wdmFreeSize4Tray
    {1133, 0, TW(kClassWork, kTypeU16, 2), 3174, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize4Orient"},  // wdmFreeSize4Orient
    {1134, 0, TW(kClassWork, kTypeU32, 4), 3176, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize5Width"},  // wdmFreeSize5Width
    {1135, 0, TW(kClassWork, kTypeU32, 4), 3180, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize5Length"},  // wdmFreeSize5Length
    {1136, 0, TW(kClassWork, kTypeU16, 2), 3184, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize5Tray"},  // wdmFreeSize5Tray
    {1137, 0, TW(kClassWork, kTypeU16, 2), 3186, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize5Orient"},  // wdmFreeSize5Orient
    {1138, 0, TW(kClassWork, kTypeU32, 4), 3188, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize6Width"},  // wdmFreeSize6Width
    {1139, 0, TW(kClassWork, kTypeU32, 4), 3192, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize6Length"},  // wdmFreeSize6Length
    {1140, 0, TW(kClassWork, kTypeU16, 2), 3196, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize6Tray"},  // wdmFreeSize6Tray
    {1141, 0, TW(kClassWork, kTypeU16, 2), 3198, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize6Orient"},  // wdmFreeSize6Orient
    {1142, 0, TW(kClassWork, kTypeU32, 4), 3200, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize7Width"},  // wdmFreeSize7Width
    {1143, 0, TW(kClassWork, kTypeU32, 4), 3204, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize7Length"},  // wdmFreeSize7Length
    {1144, 0, TW(kClassWork, kTypeU16, 2), 3208, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize7Tray"},  // wdmFreeSize7Tray
    {1145, 0, TW(kClassWork, kTypeU16, 2), 3210, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize7Orient"},  // wdmFreeSize7Orient
    {1146, 0, TW(kClassWork, kTypeU32, 4), 3212, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize8Width"},  // wdmFreeSize8Width
    {1147, 0, TW(kClassWork, kTypeU32, 4), 3216, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize8Length"},  // wdmFreeSize8Length
    {1148, 0, TW(kClassWork, kTypeU16, 2), 3220, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize8Tray"},  // wdmFreeSize8Tray
    {1149, 0, TW(kClassWork, kTypeU16, 2), 3222, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize8Orient"},  // wdmFreeSize8Orient
    {1150, 0, TW(kClassWork, kTypeU32, 4), 3224, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize9Width"},  // wdmFreeSize9Width
    {1151, 0, TW(kClassWork, kTypeU32, 4), 3228, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize9Length"},  // wdmFreeSize9Length
    {1152, 0, TW(kClassWork, kTypeU16, 2), 3232, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize9Tray"},  // wdmFreeSize9Tray
    {1153, 0, TW(kClassWork, kTypeU16, 2), 3234, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize9Orient"},  // wdmFreeSize9Orient
    {1154, 0, TW(kClassWork, kTypeU32, 4), 3236, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize10Width"},  // wdmFreeSize10Width
    {1155, 0, TW(kClassWork, kTypeU32, 4), 3240, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize10Length"},  // wdmFreeSize10Length
    {1156, 0, TW(kClassWork, kTypeU16, 2), 3244, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize10Tray"},  // wdmFreeSize10Tray
    {1157, 0, TW(kClassWork, kTypeU16, 2), 3246, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSize10Orient"},  // wdmFreeSize10Orient
    {1158, 0, TW(kClassWork, kTypeS16, 2), 3248, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmTonerSaveDensityType"},  // wdmTonerSaveDensityType
    {1159, 1742, TW(kClassWork, kTypeU8, 1), 3250, 2, nullptr, u"ImageFormJob", nullptr, 0, 0, u"wdmImageFormJob"},  // wdmImageFormJob
    {1160, 1767, TW(kClassWork, kTypeU16, 2), 3252, 2, nullptr, u"ImageFormNumber", nullptr, 0, 0, u"wdmImageFormNumber"},  // wdmImageFormNumber
    {1161, 1772, TW(kClassWork, kTypeAnsiText, 65), 3254, 2, nullptr, u"ImageFormName", nullptr, 0, 0, u"wdmImageFormName"},  // wdmImageFormName
    {1162, 1779, TW(kClassWork, kTypeU16, 2), 3320, 2, nullptr, u"ImageFormOrient", kMap_wdmImageFormOrient, 0, 0, u"wdmImageFormOrient"},  // wdmImageFormOrient
    {1163, 0, TW(kClassWork, kTypeU16, 2), 3322, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmPaperFreeSizeOrient2"},  // wdmPaperFreeSizeOrient2
    {1164, 0, TW(kClassWork, kTypeU16, 2), 3324, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmPaperFreeSizeOrient3"},  // wdmPaperFreeSizeOrient3
    {1165, 0, TW(kClassWork, kTypeU16, 2), 3326, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmPrintFreeSizeOrient2"},  // wdmPrintFreeSizeOrient2
    {1166, 0, TW(kClassWork, kTypeU16, 2), 3328, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmPrintFreeSizeOrient3"},  // wdmPrintFreeSizeOrient3
    {1167, 0, TW(kClassWork, kTypeU16, 2), 3330, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSizeOrient2"},  // wdmFreeSizeOrient2
    {1168, 0, TW(kClassWork, kTypeU16, 2), 3332, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmFreeSizeOrient3"},  // wdmFreeSizeOrient3
    {1169, 0, TW(kClassWork, kTypeU32, 4), 3336, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1"},  // wdmSpecial1
    {1170, 0, TW(kClassWork, kTypeU32, 4), 3340, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2"},  // wdmSpecial2
    {1171, 0, TW(kClassWork, kTypeU32, 4), 3344, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial3"},  // wdmSpecial3
    {1172, 0, TW(kClassWork, kTypeU32, 4), 3348, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial4"},  // wdmSpecial4
    {1173, 0, TW(kClassWork, kTypeU32, 4), 3352, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial5"},  // wdmSpecial5
    {1174, 0, TW(kClassWork, kTypeU32, 4), 3356, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial6"},  // wdmSpecial6
    {1175, 0, TW(kClassWork, kTypeU32, 4), 3360, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial7"},  // wdmSpecial7
    {1176, 0, TW(kClassWork, kTypeU32, 4), 3364, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial8"},  // wdmSpecial8
    {1177, 0, TW(kClassWork, kTypeU32, 4), 3368, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial9"},  // wdmSpecial9
    {1178, 0, TW(kClassWork, kTypeU32, 4), 3372, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial10"},  // wdmSpecial10
    {1179, 0, TW(kClassWork, kTypeU32, 4), 3376, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial11"},  // wdmSpecial11
    {1180, 0, TW(kClassWork, kTypeU32, 4), 3380, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial12"},  // wdmSpecial12
    {1181, 0, TW(kClassWork, kTypeU32, 4), 3384, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial13"},  // wdmSpecial13
    {1182, 0, TW(kClassWork, kTypeU32, 4), 3388, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial14"},  // wdmSpecial14
    {1183, 0, TW(kClassWork, kTypeU32, 4), 3392, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial15"},  // wdmSpecial15
    {1184, 0, TW(kClassWork, kTypeU32, 4), 3396, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial16"},  // wdmSpecial16
    {1185, 0, TW(kClassWork, kTypeFirstBit + 0, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func0"},  // wdmSpecial1Func0
    {1186, 0, TW(kClassWork, kTypeFirstBit + 1, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func1"},  // wdmSpecial1Func1
    {1187, 396, TW(kClassWork, kTypeFirstBit + 2, 1), 3400, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func2"},  // wdmSpecial1Func2
    {1188, 0, TW(kClassWork, kTypeFirstBit + 3, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func3"},  // wdmSpecial1Func3
    {1189, 0, TW(kClassWork, kTypeFirstBit + 4, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func4"},  // wdmSpecial1Func4
    {1190, 0, TW(kClassWork, kTypeFirstBit + 5, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func5"},  // wdmSpecial1Func5
    {1191, 0, TW(kClassWork, kTypeFirstBit + 6, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func6"},  // wdmSpecial1Func6
    {1192, 0, TW(kClassWork, kTypeFirstBit + 7, 1), 3400, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial1Func7"},  // wdmSpecial1Func7
    {1193, 0, TW(kClassWork, kTypeFirstBit + 0, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func0"},  // wdmSpecial2Func0
    {1194, 0, TW(kClassWork, kTypeFirstBit + 1, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func1"},  // wdmSpecial2Func1
    {1195, 0, TW(kClassWork, kTypeFirstBit + 2, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func2"},  // wdmSpecial2Func2
    {1196, 0, TW(kClassWork, kTypeFirstBit + 3, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func3"},  // wdmSpecial2Func3
    {1197, 0, TW(kClassWork, kTypeFirstBit + 4, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func4"},  // wdmSpecial2Func4
    {1198, 0, TW(kClassWork, kTypeFirstBit + 5, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func5"},  // wdmSpecial2Func5
    {1199, 0, TW(kClassWork, kTypeFirstBit + 6, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func6"},  // wdmSpecial2Func6
    {1200, 0, TW(kClassWork, kTypeFirstBit + 7, 1), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmSpecial2Func7"},  // wdmSpecial2Func7
    {1201, 0, TW(kClassWork, kTypeU32, 4), 3404, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock000Info"},  // wdmLock000Info
    {1202, 400, TW(kClassWork, kTypeU32, 4), 3408, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmLock001Info"},  // wdmLock001Info
    {1203, 401, TW(kClassWork, kTypeU32, 4), 3412, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmLock002Info"},  // wdmLock002Info
    {1204, 402, TW(kClassWork, kTypeU32, 4), 3416, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmLock003Info"},  // wdmLock003Info
    {1205, 0, TW(kClassWork, kTypeU32, 4), 3420, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock004Info"},  // wdmLock004Info
    {1206, 0, TW(kClassWork, kTypeU32, 4), 3424, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock005Info"},  // wdmLock005Info
    {1207, 0, TW(kClassWork, kTypeU32, 4), 3428, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock006Info"},  // wdmLock006Info
    {1208, 0, TW(kClassWork, kTypeU32, 4), 3432, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock007Info"},  // wdmLock007Info
    {1209, 404, TW(kClassWork, kTypeU32, 4), 3436, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmLock008Info"},  // wdmLock008Info
    {1210, 0, TW(kClassWork, kTypeU32, 4), 3440, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock009Info"},  // wdmLock009Info
    {1211, 0, TW(kClassWork, kTypeU32, 4), 3444, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock010Info"},  // wdmLock010Info
    {1212, 0, TW(kClassWork, kTypeU32, 4), 3448, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock011Info"},  // wdmLock011Info
    {1213, 0, TW(kClassWork, kTypeU32, 4), 3452, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock012Info"},  // wdmLock012Info
    {1214, 0, TW(kClassWork, kTypeU32, 4), 3456, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock013Info"},  // wdmLock013Info
    {1215, 0, TW(kClassWork, kTypeU32, 4), 3460, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock014Info"},  // wdmLock014Info
    {1216, 0, TW(kClassWork, kTypeU32, 4), 3464, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmLock015Info"},  // wdmLock015Info
    {1217, 0, TW(kClassWork, kTypeU8, 1), 3468, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmModelType"},  // wdmModelType
    {1218, 405, TW(kClassWork, kTypeFirstBit + 0, 4), 3472, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFuncValidDefaultStamp"},  // wdmWorkFuncValidDefaultStamp
    {1219, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc1"},  // wdmWorkFunc1
    {1220, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc2"},  // wdmWorkFunc2
    {1221, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc3"},  // wdmWorkFunc3
    {1222, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc4"},  // wdmWorkFunc4
    {1223, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc5"},  // wdmWorkFunc5
    {1224, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc6"},  // wdmWorkFunc6
    {1225, 0, TW(kClassWork, kTypeFirstBit + 7, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc7"},  // wdmWorkFunc7
    {1226, 0, TW(kClassWork, kTypeFirstBit + 8, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc8"},  // wdmWorkFunc8
    {1227, 0, TW(kClassWork, kTypeFirstBit + 9, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc9"},  // wdmWorkFunc9
    {1228, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc10"},  // wdmWorkFunc10
    {1229, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc11"},  // wdmWorkFunc11
    {1230, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc12"},  // wdmWorkFunc12
    {1231, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc13"},  // wdmWorkFunc13
    {1232, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc14"},  // wdmWorkFunc14
    {1233, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc15"},  // wdmWorkFunc15
    {1234, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc16"},  // wdmWorkFunc16
    {1235, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc17"},  // wdmWorkFunc17
    {1236, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc18"},  // wdmWorkFunc18
    {1237, 0, TW(kClassWork, kTypeFirstBit + 19, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc19"},  // wdmWorkFunc19
    {1238, 0, TW(kClassWork, kTypeFirstBit + 20, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc20"},  // wdmWorkFunc20
    {1239, 0, TW(kClassWork, kTypeFirstBit + 21, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc21"},  // wdmWorkFunc21
    {1240, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc22"},  // wdmWorkFunc22
    {1241, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc23"},  // wdmWorkFunc23
    {1242, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc24"},  // wdmWorkFunc24
    {1243, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc25"},  // wdmWorkFunc25
    {1244, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc26"},  // wdmWorkFunc26
    {1245, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc27"},  // wdmWorkFunc27
    {1246, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc28"},  // wdmWorkFunc28
    {1247, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc29"},  // wdmWorkFunc29
    {1248, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc30"},  // wdmWorkFunc30
    {1249, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 3472, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmWorkFunc31"},  // wdmWorkFunc31
    {1250, 1498, TW(kClassWork, kTypeAnsiText, 9), 3476, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmDriverVersion"},  // wdmDriverVersion
    {1251, 311, TW(kClassWork, kTypeU8, 1), 3485, 0, nullptr, nullptr, nullptr, 12, 0, u"wdmDitherFileName"},  // wdmDitherFileName
    {1252, 0, TW(kClassWork, kTypeFirstBit + 0, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenModePrintBox"},  // wdmHiddenModePrintBox
    {1253, 0, TW(kClassWork, kTypeFirstBit + 1, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode1"},  // wdmHiddenMode1
    {1254, 0, TW(kClassWork, kTypeFirstBit + 2, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode2"},  // wdmHiddenMode2
    {1255, 0, TW(kClassWork, kTypeFirstBit + 3, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode3"},  // wdmHiddenMode3
    {1256, 0, TW(kClassWork, kTypeFirstBit + 4, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode4"},  // wdmHiddenMode4
    {1257, 0, TW(kClassWork, kTypeFirstBit + 5, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode5"},  // wdmHiddenMode5
    {1258, 0, TW(kClassWork, kTypeFirstBit + 6, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode6"},  // wdmHiddenMode6
    {1259, 0, TW(kClassWork, kTypeFirstBit + 7, 1), 3486, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmHiddenMode7"},  // wdmHiddenMode7
    {1260, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf00"},  // wdmJudgeHookUcf00
    {1261, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf01"},  // wdmJudgeHookUcf01
    {1262, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf02"},  // wdmJudgeHookUcf02
    {1263, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf03"},  // wdmJudgeHookUcf03
    {1264, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf04"},  // wdmJudgeHookUcf04
    {1265, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf05"},  // wdmJudgeHookUcf05
    {1266, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf06"},  // wdmJudgeHookUcf06
    {1267, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf07"},  // wdmJudgeHookUcf07
    {1268, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf08"},  // wdmJudgeHookUcf08
    {1269, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf09"},  // wdmJudgeHookUcf09
    {1270, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf010"},  // wdmJudgeHookUcf010
    {1271, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf011"},  // wdmJudgeHookUcf011
    {1272, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf012"},  // wdmJudgeHookUcf012
    {1273, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf013"},  // wdmJudgeHookUcf013
    {1274, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf014"},  // wdmJudgeHookUcf014
    {1275, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3488, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf015"},  // wdmJudgeHookUcf015
    {1276, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf10"},  // wdmJudgeHookUcf10
    {1277, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf11"},  // wdmJudgeHookUcf11
    {1278, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf12"},  // wdmJudgeHookUcf12
    {1279, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf13"},  // wdmJudgeHookUcf13
    {1280, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf14"},  // wdmJudgeHookUcf14
    {1281, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf15"},  // wdmJudgeHookUcf15
    {1282, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf16"},  // wdmJudgeHookUcf16
    {1283, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf17"},  // wdmJudgeHookUcf17
    {1284, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf18"},  // wdmJudgeHookUcf18
    {1285, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf19"},  // wdmJudgeHookUcf19
    {1286, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf110"},  // wdmJudgeHookUcf110
    {1287, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf111"},  // wdmJudgeHookUcf111
    {1288, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf112"},  // wdmJudgeHookUcf112
    {1289, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf113"},  // wdmJudgeHookUcf113
    {1290, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf114"},  // wdmJudgeHookUcf114
    {1291, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3490, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf115"},  // wdmJudgeHookUcf115
    {1292, 297, TW(kClassWork, kTypeFirstBit + 0, 2), 3492, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf20"},  // wdmJudgeHookUcf20
    {1293, 298, TW(kClassWork, kTypeFirstBit + 1, 2), 3492, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf21"},  // wdmJudgeHookUcf21
    {1294, 286, TW(kClassWork, kTypeFirstBit + 2, 2), 3492, 0, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf22"},  // wdmJudgeHookUcf22
    {1295, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf23"},  // wdmJudgeHookUcf23
    {1296, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf24"},  // wdmJudgeHookUcf24
    {1297, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf25"},  // wdmJudgeHookUcf25
    {1298, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf26"},  // wdmJudgeHookUcf26
    {1299, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf27"},  // wdmJudgeHookUcf27
    {1300, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf28"},  // wdmJudgeHookUcf28
    {1301, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf29"},  // wdmJudgeHookUcf29
    {1302, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf210"},  // wdmJudgeHookUcf210
    {1303, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf211"},  // wdmJudgeHookUcf211
    {1304, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf212"},  // wdmJudgeHookUcf212
    {1305, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf213"},  // wdmJudgeHookUcf213
    {1306, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf214"},  // wdmJudgeHookUcf214
    {1307, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3492, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf215"},  // wdmJudgeHookUcf215
    {1308, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf30"},  // wdmJudgeHookUcf30
    {1309, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf31"},  // wdmJudgeHookUcf31
    {1310, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf32"},  // wdmJudgeHookUcf32
    {1311, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf33"},  // wdmJudgeHookUcf33
    {1312, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf34"},  // wdmJudgeHookUcf34
    {1313, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf35"},  // wdmJudgeHookUcf35
    {1314, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf36"},  // wdmJudgeHookUcf36
    {1315, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf37"},  // wdmJudgeHookUcf37
    {1316, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf38"},  // wdmJudgeHookUcf38
    {1317, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf39"},  // wdmJudgeHookUcf39
    {1318, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf310"},  // wdmJudgeHookUcf310
    {1319, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf311"},  // wdmJudgeHookUcf311
    {1320, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf312"},  // wdmJudgeHookUcf312
    {1321, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf313"},  // wdmJudgeHookUcf313
    {1322, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf314"},  // wdmJudgeHookUcf314
    {1323, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3494, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf315"},  // wdmJudgeHookUcf315
    {1324, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf40"},  // wdmJudgeHookUcf40
    {1325, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf41"},  // wdmJudgeHookUcf41
    {1326, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf42"},  // wdmJudgeHookUcf42
    {1327, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf43"},  // wdmJudgeHookUcf43
    {1328, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf44"},  // wdmJudgeHookUcf44
    {1329, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf45"},  // wdmJudgeHookUcf45
    {1330, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf46"},  // wdmJudgeHookUcf46
    {1331, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf47"},  // wdmJudgeHookUcf47
    {1332, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf48"},  // wdmJudgeHookUcf48
    {1333, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf49"},  // wdmJudgeHookUcf49
    {1334, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf410"},  // wdmJudgeHookUcf410
    {1335, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf411"},  // wdmJudgeHookUcf411
    {1336, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf412"},  // wdmJudgeHookUcf412
    {1337, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf413"},  // wdmJudgeHookUcf413
    {1338, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf414"},  // wdmJudgeHookUcf414
    {1339, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3496, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf415"},  // wdmJudgeHookUcf415
    {1340, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf50"},  // wdmJudgeHookUcf50
    {1341, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf51"},  // wdmJudgeHookUcf51
    {1342, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf52"},  // wdmJudgeHookUcf52
    {1343, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf53"},  // wdmJudgeHookUcf53
    {1344, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf54"},  // wdmJudgeHookUcf54
    {1345, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf55"},  // wdmJudgeHookUcf55
    {1346, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf56"},  // wdmJudgeHookUcf56
    {1347, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf57"},  // wdmJudgeHookUcf57
    {1348, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf58"},  // wdmJudgeHookUcf58
    {1349, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf59"},  // wdmJudgeHookUcf59
    {1350, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf510"},  // wdmJudgeHookUcf510
    {1351, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf511"},  // wdmJudgeHookUcf511
    {1352, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf512"},  // wdmJudgeHookUcf512
    {1353, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf513"},  // wdmJudgeHookUcf513
    {1354, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf514"},  // wdmJudgeHookUcf514
    {1355, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3498, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf515"},  // wdmJudgeHookUcf515
    {1356, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf60"},  // wdmJudgeHookUcf60
    {1357, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf61"},  // wdmJudgeHookUcf61
    {1358, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf62"},  // wdmJudgeHookUcf62
    {1359, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf63"},  // wdmJudgeHookUcf63
    {1360, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf64"},  // wdmJudgeHookUcf64
    {1361, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf65"},  // wdmJudgeHookUcf65
    {1362, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf66"},  // wdmJudgeHookUcf66
    {1363, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf67"},  // wdmJudgeHookUcf67
    {1364, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf68"},  // wdmJudgeHookUcf68
    {1365, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf69"},  // wdmJudgeHookUcf69
    {1366, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf610"},  // wdmJudgeHookUcf610
    {1367, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf611"},  // wdmJudgeHookUcf611
    {1368, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf612"},  // wdmJudgeHookUcf612
    {1369, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf613"},  // wdmJudgeHookUcf613
    {1370, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf614"},  // wdmJudgeHookUcf614
    {1371, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3500, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf615"},  // wdmJudgeHookUcf615
    {1372, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf70"},  // wdmJudgeHookUcf70
    {1373, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf71"},  // wdmJudgeHookUcf71
    {1374, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf72"},  // wdmJudgeHookUcf72
    {1375, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf73"},  // wdmJudgeHookUcf73
    {1376, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf74"},  // wdmJudgeHookUcf74
    {1377, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf75"},  // wdmJudgeHookUcf75
    {1378, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf76"},  // wdmJudgeHookUcf76
    {1379, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf77"},  // wdmJudgeHookUcf77
    {1380, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf78"},  // wdmJudgeHookUcf78
    {1381, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf79"},  // wdmJudgeHookUcf79
    {1382, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf710"},  // wdmJudgeHookUcf710
    {1383, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf711"},  // wdmJudgeHookUcf711
    {1384, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf712"},  // wdmJudgeHookUcf712
    {1385, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf713"},  // wdmJudgeHookUcf713
    {1386, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf714"},  // wdmJudgeHookUcf714
    {1387, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3502, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf715"},  // wdmJudgeHookUcf715
    {1388, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf80"},  // wdmJudgeHookUcf80
    {1389, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf81"},  // wdmJudgeHookUcf81
    {1390, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf82"},  // wdmJudgeHookUcf82
    {1391, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf83"},  // wdmJudgeHookUcf83
    {1392, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf84"},  // wdmJudgeHookUcf84
    {1393, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf85"},  // wdmJudgeHookUcf85
    {1394, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf86"},  // wdmJudgeHookUcf86
    {1395, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf87"},  // wdmJudgeHookUcf87
    {1396, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf88"},  // wdmJudgeHookUcf88
    {1397, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf89"},  // wdmJudgeHookUcf89
    {1398, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf810"},  // wdmJudgeHookUcf810
    {1399, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf811"},  // wdmJudgeHookUcf811
    {1400, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf812"},  // wdmJudgeHookUcf812
    {1401, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf813"},  // wdmJudgeHookUcf813
    {1402, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf814"},  // wdmJudgeHookUcf814
    {1403, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3504, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf815"},  // wdmJudgeHookUcf815
    {1404, 0, TW(kClassWork, kTypeFirstBit + 0, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf90"},  // wdmJudgeHookUcf90
    {1405, 0, TW(kClassWork, kTypeFirstBit + 1, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf91"},  // wdmJudgeHookUcf91
    {1406, 0, TW(kClassWork, kTypeFirstBit + 2, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf92"},  // wdmJudgeHookUcf92
    {1407, 0, TW(kClassWork, kTypeFirstBit + 3, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf93"},  // wdmJudgeHookUcf93
    {1408, 0, TW(kClassWork, kTypeFirstBit + 4, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf94"},  // wdmJudgeHookUcf94
    {1409, 0, TW(kClassWork, kTypeFirstBit + 5, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf95"},  // wdmJudgeHookUcf95
    {1410, 0, TW(kClassWork, kTypeFirstBit + 6, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf96"},  // wdmJudgeHookUcf96
    {1411, 0, TW(kClassWork, kTypeFirstBit + 7, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf97"},  // wdmJudgeHookUcf97
    {1412, 0, TW(kClassWork, kTypeFirstBit + 8, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf98"},  // wdmJudgeHookUcf98
    {1413, 0, TW(kClassWork, kTypeFirstBit + 9, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf99"},  // wdmJudgeHookUcf99
    {1414, 0, TW(kClassWork, kTypeFirstBit + 10, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf910"},  // wdmJudgeHookUcf910
    {1415, 0, TW(kClassWork, kTypeFirstBit + 11, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf911"},  // wdmJudgeHookUcf911
    {1416, 0, TW(kClassWork, kTypeFirstBit + 12, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf912"},  // wdmJudgeHookUcf912
    {1417, 0, TW(kClassWork, kTypeFirstBit + 13, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf913"},  // wdmJudgeHookUcf913
    {1418, 0, TW(kClassWork, kTypeFirstBit + 14, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf914"},  // wdmJudgeHookUcf914
    {1419, 0, TW(kClassWork, kTypeFirstBit + 15, 2), 3506, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookUcf915"},  // wdmJudgeHookUcf915
    {1420, 341, TW(kClassWork, kTypeFirstBit + 0, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore00"},  // wdmJudgeHookCore00
    {1421, 0, TW(kClassWork, kTypeFirstBit + 1, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore01"},  // wdmJudgeHookCore01
    {1422, 0, TW(kClassWork, kTypeFirstBit + 2, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore02"},  // wdmJudgeHookCore02
    {1423, 0, TW(kClassWork, kTypeFirstBit + 3, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore03"},  // wdmJudgeHookCore03
    {1424, 0, TW(kClassWork, kTypeFirstBit + 4, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore04"},  // wdmJudgeHookCore04
    {1425, 0, TW(kClassWork, kTypeFirstBit + 5, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore05"},  // wdmJudgeHookCore05
    {1426, 0, TW(kClassWork, kTypeFirstBit + 6, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore06"},  // wdmJudgeHookCore06
    {1427, 0, TW(kClassWork, kTypeFirstBit + 7, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore07"},  // wdmJudgeHookCore07
    {1428, 0, TW(kClassWork, kTypeFirstBit + 8, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore08"},  // wdmJudgeHookCore08
    {1429, 0, TW(kClassWork, kTypeFirstBit + 9, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore09"},  // wdmJudgeHookCore09
    {1430, 0, TW(kClassWork, kTypeFirstBit + 10, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore010"},  // wdmJudgeHookCore010
    {1431, 0, TW(kClassWork, kTypeFirstBit + 11, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore011"},  // wdmJudgeHookCore011
    {1432, 0, TW(kClassWork, kTypeFirstBit + 12, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore012"},  // wdmJudgeHookCore012
    {1433, 0, TW(kClassWork, kTypeFirstBit + 13, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore013"},  // wdmJudgeHookCore013
    {1434, 0, TW(kClassWork, kTypeFirstBit + 14, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore014"},  // wdmJudgeHookCore014
    {1435, 0, TW(kClassWork, kTypeFirstBit + 15, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore015"},  // wdmJudgeHookCore015
    {1436, 0, TW(kClassWork, kTypeFirstBit + 16, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore016"},  // wdmJudgeHookCore016
    {1437, 0, TW(kClassWork, kTypeFirstBit + 17, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore017"},  // wdmJudgeHookCore017
    {1438, 0, TW(kClassWork, kTypeFirstBit + 18, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore018"},  // wdmJudgeHookCore018
    {1439, 0, TW(kClassWork, kTypeFirstBit + 19, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore019"},  // wdmJudgeHookCore019
    {1440, 0, TW(kClassWork, kTypeFirstBit + 20, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore020"},  // wdmJudgeHookCore020
    {1441, 0, TW(kClassWork, kTypeFirstBit + 21, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore021"},  // wdmJudgeHookCore021
    {1442, 0, TW(kClassWork, kTypeFirstBit + 22, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore022"},  // wdmJudgeHookCore022
    {1443, 0, TW(kClassWork, kTypeFirstBit + 23, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore023"},  // wdmJudgeHookCore023
    {1444, 0, TW(kClassWork, kTypeFirstBit + 24, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore024"},  // wdmJudgeHookCore024
    {1445, 0, TW(kClassWork, kTypeFirstBit + 25, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore025"},  // wdmJudgeHookCore025
    {1446, 0, TW(kClassWork, kTypeFirstBit + 26, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore026"},  // wdmJudgeHookCore026
    {1447, 0, TW(kClassWork, kTypeFirstBit + 27, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore027"},  // wdmJudgeHookCore027
    {1448, 0, TW(kClassWork, kTypeFirstBit + 28, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore028"},  // wdmJudgeHookCore028
    {1449, 0, TW(kClassWork, kTypeFirstBit + 29, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore029"},  // wdmJudgeHookCore029
    {1450, 0, TW(kClassWork, kTypeFirstBit + 30, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore030"},  // wdmJudgeHookCore030
    {1451, 0, TW(kClassWork, kTypeFirstBit + 31, 4), 3508, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmJudgeHookCore031"},  // wdmJudgeHookCore031
    {1452, 0, TW(kClassWork, kTypeU8, 1), 3512, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmDependsFileName"},  // wdmDependsFileName
    {1453, 891, TW(kClassDevice, kTypeAnsiText, 17), 860, 1, u"BINNAME", u"Tray1", nullptr, 0, 0, u"wdmPrintPostTray1Name"},  // wdmPrintPostTray1Name
    {1454, 893, TW(kClassDevice, kTypeAnsiText, 17), 877, 1, u"BINNAME", u"Tray2", nullptr, 0, 0, u"wdmPrintPostTray2Name"},  // wdmPrintPostTray2Name
    {1455, 895, TW(kClassDevice, kTypeAnsiText, 17), 894, 1, u"BINNAME", u"Tray3", nullptr, 0, 0, u"wdmPrintPostTray3Name"},  // wdmPrintPostTray3Name
    {1456, 897, TW(kClassDevice, kTypeAnsiText, 17), 911, 1, u"BINNAME", u"Tray4", nullptr, 0, 0, u"wdmPrintPostTray4Name"},  // wdmPrintPostTray4Name
    {1457, 899, TW(kClassDevice, kTypeAnsiText, 17), 928, 1, u"BINNAME", u"Tray5", nullptr, 0, 0, u"wdmPrintPostTray5Name"},  // wdmPrintPostTray5Name
    {1458, 901, TW(kClassDevice, kTypeAnsiText, 17), 945, 1, u"BINNAME", u"Tray6", nullptr, 0, 0, u"wdmPrintPostTray6Name"},  // wdmPrintPostTray6Name
    {1459, 903, TW(kClassDevice, kTypeAnsiText, 17), 962, 1, u"BINNAME", u"Tray7", nullptr, 0, 0, u"wdmPrintPostTray7Name"},  // wdmPrintPostTray7Name
    {1460, 905, TW(kClassDevice, kTypeAnsiText, 17), 979, 1, u"BINNAME", u"Tray8", nullptr, 0, 0, u"wdmPrintPostTray8Name"},  // wdmPrintPostTray8Name
    {1461, 907, TW(kClassDevice, kTypeAnsiText, 17), 996, 1, u"BINNAME", u"Tray9", nullptr, 0, 0, u"wdmPrintPostTray9Name"},  // wdmPrintPostTray9Name
    {1462, 0, TW(kClassDevice, kTypeFirstBit + 0, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc0"},  // wdmCustomFunc0
    {1463, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc1"},  // wdmCustomFunc1
    {1464, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc2"},  // wdmCustomFunc2
    {1465, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc3"},  // wdmCustomFunc3
    {1466, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc4"},  // wdmCustomFunc4
    {1467, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc5"},  // wdmCustomFunc5
    {1468, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc6"},  // wdmCustomFunc6
    {1469, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc7"},  // wdmCustomFunc7
    {1470, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc8"},  // wdmCustomFunc8
    {1471, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc9"},  // wdmCustomFunc9
    {1472, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc10"},  // wdmCustomFunc10
    {1473, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc11"},  // wdmCustomFunc11
    {1474, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc12"},  // wdmCustomFunc12
    {1475, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc13"},  // wdmCustomFunc13
    {1476, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc14"},  // wdmCustomFunc14
    {1477, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc15"},  // wdmCustomFunc15
    {1478, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc16"},  // wdmCustomFunc16
    {1479, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc17"},  // wdmCustomFunc17
    {1480, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc18"},  // wdmCustomFunc18
    {1481, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc19"},  // wdmCustomFunc19
    {1482, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc20"},  // wdmCustomFunc20
    {1483, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc21"},  // wdmCustomFunc21
    {1484, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc22"},  // wdmCustomFunc22
    {1485, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc23"},  // wdmCustomFunc23
    {1486, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc24"},  // wdmCustomFunc24
    {1487, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc25"},  // wdmCustomFunc25
    {1488, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc26"},  // wdmCustomFunc26
    {1489, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc27"},  // wdmCustomFunc27
    {1490, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc28"},  // wdmCustomFunc28
    {1491, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc29"},  // wdmCustomFunc29
    {1492, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc30"},  // wdmCustomFunc30
    {1493, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 1016, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomFunc31"},  // wdmCustomFunc31
    {1494, 0, TW(kClassDevice, kTypeU16, 2), 1020, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMediaMaxNum"},  // wdmCustomMediaMaxNum
    {1495, 0, TW(kClassDevice, kTypeU16, 2), 1022, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMediaDataNum"},  // wdmCustomMediaDataNum
    {1496, 0, TW(kClassDevice, kTypeU32, 4), 1024, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia1Quot"},  // wdmCustomMedia1Quot
    {1497, 0, TW(kClassDevice, kTypeU32, 4), 1028, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia2Quot"},  // wdmCustomMedia2Quot
    {1498, 0, TW(kClassDevice, kTypeU32, 4), 1032, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia3Quot"},  // wdmCustomMedia3Quot
    {1499, 0, TW(kClassDevice, kTypeU32, 4), 1036, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia4Quot"},  // wdmCustomMedia4Quot
    {1500, 0, TW(kClassDevice, kTypeU32, 4), 1040, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia5Quot"},  // wdmCustomMedia5Quot
    {1501, 0, TW(kClassDevice, kTypeU32, 4), 1044, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia6Quot"},  // wdmCustomMedia6Quot
    {1502, 0, TW(kClassDevice, kTypeU32, 4), 1048, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia7Quot"},  // wdmCustomMedia7Quot
    {1503, 0, TW(kClassDevice, kTypeU32, 4), 1052, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia8Quot"},  // wdmCustomMedia8Quot
    {1504, 0, TW(kClassDevice, kTypeU32, 4), 1056, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia9Quot"},  // wdmCustomMedia9Quot
    {1505, 0, TW(kClassDevice, kTypeU32, 4), 1060, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia10Quot"},  // wdmCustomMedia10Quot
    {1506, 0, TW(kClassDevice, kTypeU32, 4), 1064, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia11Quot"},  // wdmCustomMedia11Quot
    {1507, 0, TW(kClassDevice, kTypeU32, 4), 1068, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia12Quot"},  // wdmCustomMedia12Quot
    {1508, 0, TW(kClassDevice, kTypeU32, 4), 1072, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia13Quot"},  // wdmCustomMedia13Quot
    {1509, 0, TW(kClassDevice, kTypeU32, 4), 1076, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia14Quot"},  // wdmCustomMedia14Quot
    {1510, 0, TW(kClassDevice, kTypeU32, 4), 1080, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia15Quot"},  // wdmCustomMedia15Quot
    {1511, 0, TW(kClassDevice, kTypeU32, 4), 1084, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia16Quot"},  // wdmCustomMedia16Quot
    {1512, 0, TW(kClassDevice, kTypeAnsiText, 257), 1088, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia1Name"},  // wdmCustomMedia1Name
    {1513, 0, TW(kClassDevice, kTypeAnsiText, 257), 1345, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia2Name"},  // wdmCustomMedia2Name
    {1514, 0, TW(kClassDevice, kTypeAnsiText, 257), 1602, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia3Name"},  // wdmCustomMedia3Name
    {1515, 0, TW(kClassDevice, kTypeAnsiText, 257), 1859, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia4Name"},  // wdmCustomMedia4Name
    {1516, 0, TW(kClassDevice, kTypeAnsiText, 257), 2116, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia5Name"},  // wdmCustomMedia5Name
    {1517, 0, TW(kClassDevice, kTypeAnsiText, 257), 2373, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia6Name"},  // wdmCustomMedia6Name
    {1518, 0, TW(kClassDevice, kTypeAnsiText, 257), 2630, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia7Name"},  // wdmCustomMedia7Name
    {1519, 0, TW(kClassDevice, kTypeAnsiText, 257), 2887, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia8Name"},  // wdmCustomMedia8Name
    {1520, 0, TW(kClassDevice, kTypeAnsiText, 257), 3144, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia9Name"},  // wdmCustomMedia9Name
    {1521, 0, TW(kClassDevice, kTypeAnsiText, 257), 3401, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia10Name"},  // wdmCustomMedia10Name
    {1522, 0, TW(kClassDevice, kTypeAnsiText, 257), 3658, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia11Name"},  // wdmCustomMedia11Name
    {1523, 0, TW(kClassDevice, kTypeAnsiText, 257), 3915, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia12Name"},  // wdmCustomMedia12Name
    {1524, 0, TW(kClassDevice, kTypeAnsiText, 257), 4172, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia13Name"},  // wdmCustomMedia13Name
    {1525, 0, TW(kClassDevice, kTypeAnsiText, 257), 4429, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia14Name"},  // wdmCustomMedia14Name
    {1526, 0, TW(kClassDevice, kTypeAnsiText, 257), 4686, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia15Name"},  // wdmCustomMedia15Name
    {1527, 0, TW(kClassDevice, kTypeAnsiText, 257), 4943, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmCustomMedia16Name"},  // wdmCustomMedia16Name
    {1528, 0, TW(kClassDevice, kTypeU32, 4), 5200, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia1NameCharSet"},  // wdmMedia1NameCharSet
    {1529, 0, TW(kClassDevice, kTypeU32, 4), 5204, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia2NameCharSet"},  // wdmMedia2NameCharSet
    {1530, 0, TW(kClassDevice, kTypeU32, 4), 5208, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia3NameCharSet"},  // wdmMedia3NameCharSet
    {1531, 0, TW(kClassDevice, kTypeU32, 4), 5212, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia4NameCharSet"},  // wdmMedia4NameCharSet
    {1532, 0, TW(kClassDevice, kTypeU32, 4), 5216, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia5NameCharSet"},  // wdmMedia5NameCharSet
    {1533, 0, TW(kClassDevice, kTypeU32, 4), 5220, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia6NameCharSet"},  // wdmMedia6NameCharSet
    {1534, 0, TW(kClassDevice, kTypeU32, 4), 5224, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia7NameCharSet"},  // wdmMedia7NameCharSet
    {1535, 0, TW(kClassDevice, kTypeU32, 4), 5228, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia8NameCharSet"},  // wdmMedia8NameCharSet
    {1536, 0, TW(kClassDevice, kTypeU32, 4), 5232, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia9NameCharSet"},  // wdmMedia9NameCharSet
    {1537, 0, TW(kClassDevice, kTypeU32, 4), 5236, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia10NameCharSet"},  // wdmMedia10NameCharSet
    {1538, 0, TW(kClassDevice, kTypeU32, 4), 5240, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia11NameCharSet"},  // wdmMedia11NameCharSet
    {1539, 0, TW(kClassDevice, kTypeU32, 4), 5244, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia12NameCharSet"},  // wdmMedia12NameCharSet
    {1540, 0, TW(kClassDevice, kTypeU32, 4), 5248, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia13NameCharSet"},  // wdmMedia13NameCharSet
    {1541, 0, TW(kClassDevice, kTypeU32, 4), 5252, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia14NameCharSet"},  // wdmMedia14NameCharSet
    {1542, 0, TW(kClassDevice, kTypeU32, 4), 5256, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia15NameCharSet"},  // wdmMedia15NameCharSet
    {1543, 0, TW(kClassDevice, kTypeU32, 4), 5260, 1, nullptr, nullptr, nullptr, 0, 0, u"wdmMedia16NameCharSet"},  // wdmMedia16NameCharSet
    {1544, 620, TW(kClassWork, kTypeS16, 2), 3514, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_BASIC_BMP_PRINTER
    {1545, 912, TW(kClassWork, kTypeS16, 2), 3516, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_MAINTENANCE_ICONLIST
    {1546, 852, TW(kClassWork, kTypeS16, 2), 3518, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_OPTION_CHOICE_OPTION
    {1547, 859, TW(kClassWork, kTypeS16, 2), 3520, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_OPTION_CHOICE_SOURCE
    {1548, 861, TW(kClassWork, kTypeU16, 2), 3522, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_OPTION_CHOICE_PAPERSIZE
    {1549, 863, TW(kClassWork, kTypeU16, 2), 3524, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_OPTION_CHOICE_PAPERMEDIA
    {1550, 866, TW(kClassWork, kTypeS16, 2), 3526, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_RADIOLIST_5
    {1551, 1481, TW(kClassWork, kTypeAnsiText, 37), 3528, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_SAVE_PRESET_EDIT_PRESETNAME
    {1552, 1524, TW(kClassWork, kTypeAnsiText, 9), 3565, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_PASSWORD_INPUT_EDIT_PASSWORD
    {1553, 873, TW(kClassWork, kTypeS8, 1), 3574, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_OPTION_CHOICE_TRAYLOCK
    {1554, 1048, TW(kClassWork, kTypeS16, 2), 3576, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_USER_QUALITY_CHOICE_MODE
    {1555, 1479, TW(kClassWork, kTypeS16, 2), 3578, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_HIDDEN_FUNC
    {1556, 1112, TW(kClassWork, kTypeAnsiText, 33), 3580, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_CMM_EDIT_NAME
    {1557, 1114, TW(kClassWork, kTypeAnsiText, 521), 3613, 0, nullptr, nullptr, nullptr, 0, 0, nullptr},  // WXD_IDC_CMM_EDIT_FILE
    {10001, 884, TW(kClassDevice, kTypeU8, 1), 0, 1, u"PRINTLOG", u"ServerUse", nullptr, 0, 0, u"xdmServerLogCode"},  // xdmServerLogCode
    {10002, 885, TW(kClassDevice, kTypeU8, 1), 1, 1, u"PRINTLOG", u"UserCodeUse", nullptr, 0, 0, u"xdmLogCodeUse"},  // xdmLogCodeUse
    {10003, 1513, TW(kClassDevice, kTypeAnsiText, 9), 2, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLogCode"},  // xdmLogCode
    {10004, 0, TW(kClassDevice, kTypeS16, 2), 12, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFontTableNum"},  // xdmFontTableNum
    {10005, 0, TW(kClassDevice, kTypeU32, 4), 16, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmFontTable"},  // xdmFontTable
    {10006, 0, TW(kClassDevice, kTypeS16, 2), 20, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDeviceFontNum"},  // xdmDeviceFontNum
    {10007, 0, TW(kClassDevice, kTypeU32, 4), 24, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmDeviceFont"},  // xdmDeviceFont
    {10008, 0, TW(kClassDevice, kTypeS16, 2), 28, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOptionFontNum"},  // xdmOptionFontNum
    {10009, 0, TW(kClassDevice, kTypeU32, 4), 32, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOptionFont"},  // xdmOptionFont
    {10010, 0, TW(kClassDevice, kTypeS16, 2), 36, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInstOptionFontNum"},  // xdmInstOptionFontNum
    {10011, 0, TW(kClassDevice, kTypeU32, 4), 40, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmInstOptionFont"},  // xdmInstOptionFont
    {10012, 854, TW(kClassDevice, kTypeU32, 4), 44, 1, u"OPTION", u"RAM", kMap_xdmPrinterMemory, 0, 0, u"xdmPrinterMemory"},  // xdmPrinterMemory
    {10013, 67, TW(kClassDevice, kTypeU8, 1), 48, 1, u"OPTION", u"RAMType", nullptr, 0, 0, u"xdmMemoryType"},  // xdmMemoryType
    {10014, 210, TW(kClassDevice, kTypeFirstBit + 0, 4), 52, 1, u"OPTION", u"Duplex", nullptr, 0, 0, u"xdmSourceOptionTypeDuplex"},  // xdmSourceOptionTypeDuplex
    {10015, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType1"},  // xdmSourceOptionType1
    {10016, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType2Step"},  // xdmSourceOptionType2Step
    {10017, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType3Step"},  // xdmSourceOptionType3Step
    {10018, 145, TW(kClassDevice, kTypeFirstBit + 4, 4), 52, 1, u"OPTION", u"LCT1", nullptr, 0, 0, u"xdmSourceOptionTypeLCT1"},  // xdmSourceOptionTypeLCT1
    {10019, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeLCT2"},  // xdmSourceOptionTypeLCT2
    {10020, 378, TW(kClassDevice, kTypeFirstBit + 6, 4), 52, 1, u"OPTION", u"BankTray", nullptr, 0, 0, u"xdmSourceOptionTypeBank"},  // xdmSourceOptionTypeBank
    {10021, 107, TW(kClassDevice, kTypeFirstBit + 7, 4), 52, 1, u"OPTION", u"ManualTray", nullptr, 0, 0, u"xdmSourceOptionTypeManual"},  // xdmSourceOptionTypeManual
    {10022, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeMulti"},  // xdmSourceOptionTypeMulti
    {10023, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType1Step"},  // xdmSourceOptionType1Step
    {10024, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeOption1"},  // xdmSourceOptionTypeOption1
    {10025, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeOption2"},  // xdmSourceOptionTypeOption2
    {10026, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeOption3"},  // xdmSourceOptionTypeOption3
    {10027, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType13"},  // xdmSourceOptionType13
    {10028, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType14"},  // xdmSourceOptionType14
    {10029, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType15"},  // xdmSourceOptionType15
    {10030, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeExSize1"},  // xdmSourceOptionTypeExSize1
    {10031, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeExSize2"},  // xdmSourceOptionTypeExSize2
    {10032, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeExSize3"},  // xdmSourceOptionTypeExSize3
    {10033, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeExSize4"},  // xdmSourceOptionTypeExSize4
    {10034, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeRoll"},  // xdmSourceOptionTypeRoll
    {10035, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeCut"},  // xdmSourceOptionTypeCut
    {10036, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionTypeSingle"},  // xdmSourceOptionTypeSingle
    {10037, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType23"},  // xdmSourceOptionType23
    {10038, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType24"},  // xdmSourceOptionType24
    {10039, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType25"},  // xdmSourceOptionType25
    {10040, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType26"},  // xdmSourceOptionType26
    {10041, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType27"},  // xdmSourceOptionType27
    {10042, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType28"},  // xdmSourceOptionType28
    {10043, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType29"},  // xdmSourceOptionType29
    {10044, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType30"},  // xdmSourceOptionType30
    {10045, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 52, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSourceOptionType31"},  // xdmSourceOptionType31
    {10046, 0, TW(kClassDevice, kTypeFirstBit + 0, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeSimple"},  // xdmOutputOptionTypeSimple
    {10047, 144, TW(kClassDevice, kTypeFirstBit + 1, 4), 56, 1, u"OPTION", u"OutSideTray", nullptr, 0, 0, u"xdmOutputOptionTypeOutside"},  // xdmOutputOptionTypeOutside
    {10048, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeMailbox1"},  // xdmOutputOptionTypeMailbox1
    {10049, 146, TW(kClassDevice, kTypeFirstBit + 3, 4), 56, 1, u"OPTION", u"MailBox1", nullptr, 0, 0, u"xdmOutputOptionTypeFin1000"},  // xdmOutputOptionTypeFin1000
    {10050, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin3000"},  // xdmOutputOptionTypeFin3000
    {10051, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType10Bin"},  // xdmOutputOptionType10Bin
    {10052, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType15Bin"},  // xdmOutputOptionType15Bin
    {10053, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType20Bin"},  // xdmOutputOptionType20Bin
    {10054, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType30Bin"},  // xdmOutputOptionType30Bin
    {10055, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType30BinR"},  // xdmOutputOptionType30BinR
    {10056, 379, TW(kClassDevice, kTypeFirstBit + 10, 4), 56, 1, u"OPTION", u"UpperTray", nullptr, 0, 0, u"xdmOutputOptionTypeUpperBin"},  // xdmOutputOptionTypeUpperBin
    {10057, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeMailbox2"},  // xdmOutputOptionTypeMailbox2
    {10058, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin2000"},  // xdmOutputOptionTypeFin2000
    {10059, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFinBF"},  // xdmOutputOptionTypeFinBF
    {10060, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType14"},  // xdmOutputOptionType14
    {10061, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionType15"},  // xdmOutputOptionType15
    {10062, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeRemote"},  // xdmOutputOptionTypeRemote
    {10063, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeCFUnit"},  // xdmOutputOptionTypeCFUnit
    {10064, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeCFTray"},  // xdmOutputOptionTypeCFTray
    {10065, 167, TW(kClassDevice, kTypeFirstBit + 19, 4), 56, 1, u"OPTION", u"ShiftTray", nullptr, 0, 0, u"xdmOutputOptionTypeShiftTray"},  // xdmOutputOptionTypeShiftTray
    {10066, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeTelLine4"},  // xdmOutputOptionTypeTelLine4
    {10067, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeTelLine31"},  // xdmOutputOptionTypeTelLine31
    {10068, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeTelLine32"},  // xdmOutputOptionTypeTelLine32
    {10069, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeTelLine33"},  // xdmOutputOptionTypeTelLine33
    {10070, 243, TW(kClassDevice, kTypeFirstBit + 24, 4), 56, 1, u"OPTION", u"HDD", nullptr, 0, 0, u"xdmOutputOptionTypeHDD"},  // xdmOutputOptionTypeHDD
    {10071, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeStaple"},  // xdmOutputOptionTypeStaple
    {10072, 406, TW(kClassDevice, kTypeFirstBit + 26, 4), 56, 1, u"OPTION", u"PunchUnit", nullptr, 0, 0, u"xdmOutputOptionTypePunch"},  // xdmOutputOptionTypePunch
    {10073, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypePunch2"},  // xdmOutputOptionTypePunch2
    {10074, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin2000NA"},  // xdmOutputOptionTypeFin2000NA
    {10075, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin2000EU"},  // xdmOutputOptionTypeFin2000EU
    {10076, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin2000NE"},  // xdmOutputOptionTypeFin2000NE
    {10077, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 56, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOptionTypeFin2000NoPunch"},  // xdmOutputOptionTypeFin2000NoPunch
    {10078, 0, TW(kClassDevice, kTypeFirstBit + 0, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin3000NA2"},  // xdmOutputOption2TypeFin3000NA2
    {10079, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin3000EU2"},  // xdmOutputOption2TypeFin3000EU2
    {10080, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin3000NA3"},  // xdmOutputOption2TypeFin3000NA3
    {10081, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin3000NoPunch"},  // xdmOutputOption2TypeFin3000NoPunch
    {10082, 154, TW(kClassDevice, kTypeFirstBit + 4, 4), 60, 1, u"OPTION", u"FinMF", nullptr, 0, 0, u"xdmOutputOption2TypeFinMF"},  // xdmOutputOption2TypeFinMF
    {10083, 155, TW(kClassDevice, kTypeFirstBit + 5, 4), 60, 1, u"OPTION", u"Fin50", nullptr, 0, 0, u"xdmOutputOption2TypeFin50"},  // xdmOutputOption2TypeFin50
    {10084, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin100"},  // xdmOutputOption2TypeFin100
    {10085, 156, TW(kClassDevice, kTypeFirstBit + 7, 4), 60, 1, u"OPTION", u"CVRFeeder", nullptr, 0, 0, u"xdmOutputOption2TypeCvrFeeder"},  // xdmOutputOption2TypeCvrFeeder
    {10086, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN1NA"},  // xdmOutputOption2TypeFIN1NA
    {10087, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN1EU"},  // xdmOutputOption2TypeFIN1EU
    {10088, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN1NE"},  // xdmOutputOption2TypeFIN1NE
    {10089, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN1NoPunch"},  // xdmOutputOption2TypeFIN1NoPunch
    {10090, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN2NA"},  // xdmOutputOption2TypeFIN2NA
    {10091, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN2EU"},  // xdmOutputOption2TypeFIN2EU
    {10092, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN2NE"},  // xdmOutputOption2TypeFIN2NE
    {10093, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN2NoPunch"},  // xdmOutputOption2TypeFIN2NoPunch
    {10094, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN3NA"},  // xdmOutputOption2TypeFIN3NA
    {10095, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN3EU"},  // xdmOutputOption2TypeFIN3EU
    {10096, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN3NE"},  // xdmOutputOption2TypeFIN3NE
    {10097, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN3NoPunch"},  // xdmOutputOption2TypeFIN3NoPunch
    {10098, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN4NA2"},  // xdmOutputOption2TypeFIN4NA2
    {10099, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN4EU"},  // xdmOutputOption2TypeFIN4EU
    {10100, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN4NE"},  // xdmOutputOption2TypeFIN4NE
    {10101, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFIN4NoPunch"},  // xdmOutputOption2TypeFIN4NoPunch
    {10102, 289, TW(kClassDevice, kTypeFirstBit + 24, 4), 60, 1, u"OPTION", u"FinVosta", nullptr, 0, 0, u"xdmOutputOption2TypeFin1Dom"},  // xdmOutputOption2TypeFin1Dom
    {10103, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeFin2Dom"},  // xdmOutputOption2TypeFin2Dom
    {10104, 342, TW(kClassDevice, kTypeFirstBit + 26, 4), 60, 1, u"OPTION", u"FinLurr", nullptr, 0, 0, u"xdmOutputOption2TypeFin3Dom"},  // xdmOutputOption2TypeFin3Dom
    {10105, 343, TW(kClassDevice, kTypeFirstBit + 27, 4), 60, 1, u"OPTION", u"FinPem", nullptr, 0, 0, u"xdmOutputOption2TypeFin4Dom"},  // xdmOutputOption2TypeFin4Dom
    {10106, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeRedTonerUnit"},  // xdmOutputOption2TypeRedTonerUnit
    {10107, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2Type40Bin"},  // xdmOutputOption2Type40Bin
    {10108, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2Type2Step"},  // xdmOutputOption2Type2Step
    {10109, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 60, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption2TypeLCOT"},  // xdmOutputOption2TypeLCOT
    {10110, 201, TW(kClassDevice, kTypeU32, 4), 64, 1, u"OPTION", u"1StepNum", nullptr, 0, 0, u"xdm1StepOptionNum"},  // xdm1StepOptionNum
    {10111, 111, TW(kClassDevice, kTypeFirstBit + 0, 4), 68, 1, u"TRAYFIELD", u"Tray1Field", nullptr, 0, 0, u"xdmTrayField0"},  // xdmTrayField0
    {10112, 112, TW(kClassDevice, kTypeFirstBit + 1, 4), 68, 1, u"TRAYFIELD", u"Tray2Field", nullptr, 0, 0, u"xdmTrayField1"},  // xdmTrayField1
    {10113, 113, TW(kClassDevice, kTypeFirstBit + 2, 4), 68, 1, u"TRAYFIELD", u"Tray3Field", nullptr, 0, 0, u"xdmTrayField2"},  // xdmTrayField2
    {10114, 143, TW(kClassDevice, kTypeFirstBit + 3, 4), 68, 1, u"TRAYFIELD", u"Tray4Field", nullptr, 0, 0, u"xdmTrayField3"},  // xdmTrayField3
    {10115, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField4"},  // xdmTrayField4
    {10116, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField5"},  // xdmTrayField5
    {10117, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField6"},  // xdmTrayField6
    {10118, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField7"},  // xdmTrayField7
    {10119, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField8"},  // xdmTrayField8
    {10120, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField9"},  // xdmTrayField9
    {10121, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField10"},  // xdmTrayField10
    {10122, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField11"},  // xdmTrayField11
    {10123, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField12"},  // xdmTrayField12
    {10124, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField13"},  // xdmTrayField13
    {10125, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField14"},  // xdmTrayField14
    {10126, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField15"},  // xdmTrayField15
    {10127, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField16"},  // xdmTrayField16
    {10128, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField17"},  // xdmTrayField17
    {10129, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField18"},  // xdmTrayField18
    {10130, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField19"},  // xdmTrayField19
    {10131, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField20"},  // xdmTrayField20
    {10132, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField21"},  // xdmTrayField21
    {10133, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField22"},  // xdmTrayField22
    {10134, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField23"},  // xdmTrayField23
    {10135, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField24"},  // xdmTrayField24
    {10136, 151, TW(kClassDevice, kTypeFirstBit + 25, 4), 68, 1, u"TRAYFIELD", u"LCT1Field", nullptr, 0, 0, u"xdmTrayField25"},  // xdmTrayField25
    {10137, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField26"},  // xdmTrayField26
    {10138, 114, TW(kClassDevice, kTypeFirstBit + 27, 4), 68, 1, u"TRAYFIELD", u"ManualTrayField", nullptr, 0, 0, u"xdmTrayField27"},  // xdmTrayField27
    {10139, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField28"},  // xdmTrayField28
    {10140, 209, TW(kClassDevice, kTypeFirstBit + 29, 4), 68, 1, u"TRAYFIELD", u"CVRField", nullptr, 0, 0, u"xdmTrayField29"},  // xdmTrayField29
    {10141, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField30"},  // xdmTrayField30
    {10142, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 68, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayField31"},  // xdmTrayField31
    {10143, 51, TW(kClassDevice, kTypeFirstBit + 0, 4), 72, 1, u"ORIENTATION", u"Tray1Orient", nullptr, 0, 0, u"xdmTrayOrient0"},  // xdmTrayOrient0
    {10144, 52, TW(kClassDevice, kTypeFirstBit + 1, 4), 72, 1, u"ORIENTATION", u"Tray2Orient", nullptr, 0, 0, u"xdmTrayOrient1"},  // xdmTrayOrient1
    {10145, 53, TW(kClassDevice, kTypeFirstBit + 2, 4), 72, 1, u"ORIENTATION", u"Tray3Orient", nullptr, 0, 0, u"xdmTrayOrient2"},  // xdmTrayOrient2
    {10146, 138, TW(kClassDevice, kTypeFirstBit + 3, 4), 72, 1, u"ORIENTATION", u"Tray4Orient", nullptr, 0, 0, u"xdmTrayOrient3"},  // xdmTrayOrient3
    {10147, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient4"},  // xdmTrayOrient4
    {10148, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient5"},  // xdmTrayOrient5
    {10149, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient6"},  // xdmTrayOrient6
    {10150, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient7"},  // xdmTrayOrient7
    {10151, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient8"},  // xdmTrayOrient8
    {10152, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient9"},  // xdmTrayOrient9
    {10153, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient10"},  // xdmTrayOrient10
    {10154, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient11"},  // xdmTrayOrient11
    {10155, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient12"},  // xdmTrayOrient12
    {10156, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient13"},  // xdmTrayOrient13
    {10157, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient14"},  // xdmTrayOrient14
    {10158, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient15"},  // xdmTrayOrient15
    {10159, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient16"},  // xdmTrayOrient16
    {10160, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient17"},  // xdmTrayOrient17
    {10161, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient18"},  // xdmTrayOrient18
    {10162, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient19"},  // xdmTrayOrient19
    {10163, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient20"},  // xdmTrayOrient20
    {10164, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient21"},  // xdmTrayOrient21
    {10165, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient22"},  // xdmTrayOrient22
    {10166, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient23"},  // xdmTrayOrient23
    {10167, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient24"},  // xdmTrayOrient24
    {10168, 149, TW(kClassDevice, kTypeFirstBit + 25, 4), 72, 1, u"ORIENTATION", u"LCT1Orient", nullptr, 0, 0, u"xdmTrayOrient25"},  // xdmTrayOrient25
    {10169, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient26"},  // xdmTrayOrient26
    {10170, 54, TW(kClassDevice, kTypeFirstBit + 27, 4), 72, 1, u"ORIENTATION", u"ManualTrayOrient", nullptr, 0, 0, u"xdmTrayOrient27"},  // xdmTrayOrient27
    {10171, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient28"},  // xdmTrayOrient28
    {10172, 204, TW(kClassDevice, kTypeFirstBit + 29, 4), 72, 1, u"ORIENTATION", u"CVROrient", nullptr, 0, 0, u"xdmTrayOrient29"},  // xdmTrayOrient29
    {10173, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient30"},  // xdmTrayOrient30
    {10174, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 72, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayOrient31"},  // xdmTrayOrient31
    {10175, 43, TW(kClassDevice, kTypeU16, 2), 76, 1, u"PAPERSIZE", u"Tray1Paper", kMap_xdmTray1Paper, 0, 0, u"xdmTray1Paper"},  // xdmTray1Paper
    {10176, 44, TW(kClassDevice, kTypeU16, 2), 78, 1, u"PAPERSIZE", u"Tray2Paper", kMap_xdmTray1Paper, 0, 0, u"xdmTray2Paper"},  // xdmTray2Paper
    {10177, 45, TW(kClassDevice, kTypeU16, 2), 80, 1, u"PAPERSIZE", u"Tray3Paper", kMap_xdmTray1Paper, 0, 0, u"xdmTray3Paper"},  // xdmTray3Paper
    {10178, 136, TW(kClassDevice, kTypeU16, 2), 82, 1, u"PAPERSIZE", u"Tray4Paper", kMap_xdmTray1Paper, 0, 0, u"xdmTray4Paper"},  // xdmTray4Paper
    {10179, 0, TW(kClassDevice, kTypeU16, 2), 84, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray5Paper"},  // xdmTray5Paper
    {10180, 0, TW(kClassDevice, kTypeU16, 2), 86, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray6Paper"},  // xdmTray6Paper
    {10181, 0, TW(kClassDevice, kTypeU16, 2), 88, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray7Paper"},  // xdmTray7Paper
    {10182, 0, TW(kClassDevice, kTypeU16, 2), 90, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray8Paper"},  // xdmTray8Paper
    {10183, 0, TW(kClassDevice, kTypeU16, 2), 92, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray9Paper"},  // xdmTray9Paper
    {10184, 0, TW(kClassDevice, kTypeU16, 2), 94, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray10Paper"},  // xdmTray10Paper
    {10185, 0, TW(kClassDevice, kTypeU16, 2), 96, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray11Paper"},  // xdmTray11Paper
    {10186, 0, TW(kClassDevice, kTypeU16, 2), 98, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray12Paper"},  // xdmTray12Paper
    {10187, 0, TW(kClassDevice, kTypeU16, 2), 100, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray13Paper"},  // xdmTray13Paper
    {10188, 0, TW(kClassDevice, kTypeU16, 2), 102, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray14Paper"},  // xdmTray14Paper
    {10189, 0, TW(kClassDevice, kTypeU16, 2), 104, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray15Paper"},  // xdmTray15Paper
    {10190, 0, TW(kClassDevice, kTypeU16, 2), 106, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray16Paper"},  // xdmTray16Paper
    {10191, 0, TW(kClassDevice, kTypeU16, 2), 108, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray17Paper"},  // xdmTray17Paper
    {10192, 0, TW(kClassDevice, kTypeU16, 2), 110, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray18Paper"},  // xdmTray18Paper
    {10193, 0, TW(kClassDevice, kTypeU16, 2), 112, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray19Paper"},  // xdmTray19Paper
    {10194, 0, TW(kClassDevice, kTypeU16, 2), 114, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray20Paper"},  // xdmTray20Paper
    {10195, 0, TW(kClassDevice, kTypeU16, 2), 116, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray21Paper"},  // xdmTray21Paper
    {10196, 0, TW(kClassDevice, kTypeU16, 2), 118, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray22Paper"},  // xdmTray22Paper
    {10197, 0, TW(kClassDevice, kTypeU16, 2), 120, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray23Paper"},  // xdmTray23Paper
    {10198, 0, TW(kClassDevice, kTypeU16, 2), 122, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray24Paper"},  // xdmTray24Paper
    {10199, 0, TW(kClassDevice, kTypeU16, 2), 124, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray25PaperDUP"},  // xdmTray25PaperDUP
    {10200, 147, TW(kClassDevice, kTypeU16, 2), 126, 1, u"PAPERSIZE", u"LCT1Paper", kMap_xdmTray1Paper, 0, 0, u"xdmTray26PaperLCT1"},  // xdmTray26PaperLCT1
    {10201, 0, TW(kClassDevice, kTypeU16, 2), 128, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray27PaperLCT2"},  // xdmTray27PaperLCT2
    {10202, 46, TW(kClassDevice, kTypeU16, 2), 130, 1, u"PAPERSIZE", u"ManualTrayPaper", kMap_xdmTray1Paper, 0, 0, u"xdmTray28PaperManual"},  // xdmTray28PaperManual
    {10203, 0, TW(kClassDevice, kTypeU16, 2), 132, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray29PaperMulti"},  // xdmTray29PaperMulti
    {10204, 202, TW(kClassDevice, kTypeU16, 2), 134, 1, u"PAPERSIZE", u"CVRPaper", kMap_xdmTray1Paper, 0, 0, u"xdmTray30PaperExt1"},  // xdmTray30PaperExt1
    {10205, 0, TW(kClassDevice, kTypeU16, 2), 136, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray31PaperExt2"},  // xdmTray31PaperExt2
    {10206, 0, TW(kClassDevice, kTypeU16, 2), 138, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray32PaperExt3"},  // xdmTray32PaperExt3
    {10207, 47, TW(kClassDevice, kTypeU16, 2), 140, 1, u"MEDIATYPE", u"Tray1Media", kMap_xdmTray1Media, 0, 0, u"xdmTray1Media"},  // xdmTray1Media
    {10208, 48, TW(kClassDevice, kTypeU16, 2), 142, 1, u"MEDIATYPE", u"Tray2Media", kMap_xdmTray1Media, 0, 0, u"xdmTray2Media"},  // xdmTray2Media
    {10209, 49, TW(kClassDevice, kTypeU16, 2), 144, 1, u"MEDIATYPE", u"Tray3Media", kMap_xdmTray1Media, 0, 0, u"xdmTray3Media"},  // xdmTray3Media
    {10210, 137, TW(kClassDevice, kTypeU16, 2), 146, 1, u"MEDIATYPE", u"Tray4Media", kMap_xdmTray1Media, 0, 0, u"xdmTray4Media"},  // xdmTray4Media
    {10211, 0, TW(kClassDevice, kTypeU16, 2), 148, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray5Media"},  // xdmTray5Media
    {10212, 0, TW(kClassDevice, kTypeU16, 2), 150, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray6Media"},  // xdmTray6Media
    {10213, 0, TW(kClassDevice, kTypeU16, 2), 152, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray7Media"},  // xdmTray7Media
    {10214, 0, TW(kClassDevice, kTypeU16, 2), 154, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray8Media"},  // xdmTray8Media
    {10215, 0, TW(kClassDevice, kTypeU16, 2), 156, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray9Media"},  // xdmTray9Media
    {10216, 0, TW(kClassDevice, kTypeU16, 2), 158, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray10Media"},  // xdmTray10Media
    {10217, 0, TW(kClassDevice, kTypeU16, 2), 160, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray11Media"},  // xdmTray11Media
    {10218, 0, TW(kClassDevice, kTypeU16, 2), 162, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray12Media"},  // xdmTray12Media
    {10219, 0, TW(kClassDevice, kTypeU16, 2), 164, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray13Media"},  // xdmTray13Media
    {10220, 0, TW(kClassDevice, kTypeU16, 2), 166, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray14Media"},  // xdmTray14Media
    {10221, 0, TW(kClassDevice, kTypeU16, 2), 168, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray15Media"},  // xdmTray15Media
    {10222, 0, TW(kClassDevice, kTypeU16, 2), 170, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray16Media"},  // xdmTray16Media
    {10223, 0, TW(kClassDevice, kTypeU16, 2), 172, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray17Media"},  // xdmTray17Media
    {10224, 0, TW(kClassDevice, kTypeU16, 2), 174, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray18Media"},  // xdmTray18Media
    {10225, 0, TW(kClassDevice, kTypeU16, 2), 176, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray19Media"},  // xdmTray19Media
    {10226, 0, TW(kClassDevice, kTypeU16, 2), 178, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray20Media"},  // xdmTray20Media
    {10227, 0, TW(kClassDevice, kTypeU16, 2), 180, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray21Media"},  // xdmTray21Media
    {10228, 0, TW(kClassDevice, kTypeU16, 2), 182, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray22Media"},  // xdmTray22Media
    {10229, 0, TW(kClassDevice, kTypeU16, 2), 184, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray23Media"},  // xdmTray23Media
    {10230, 0, TW(kClassDevice, kTypeU16, 2), 186, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray24Media"},  // xdmTray24Media
    {10231, 0, TW(kClassDevice, kTypeU16, 2), 188, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray25MediaDUP"},  // xdmTray25MediaDUP
    {10232, 148, TW(kClassDevice, kTypeU16, 2), 190, 1, u"MEDIATYPE", u"LCT1Media", kMap_xdmTray1Media, 0, 0, u"xdmTray26MediaLCT1"},  // xdmTray26MediaLCT1
    {10233, 0, TW(kClassDevice, kTypeU16, 2), 192, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray27MediaLCT2"},  // xdmTray27MediaLCT2
    {10234, 50, TW(kClassDevice, kTypeU16, 2), 194, 1, u"MEDIATYPE", u"ManualTrayMedia", kMap_xdmTray1Media, 0, 0, u"xdmTray28MediaManual"},  // xdmTray28MediaManual
    {10235, 0, TW(kClassDevice, kTypeU16, 2), 196, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray29MediaMulti"},  // xdmTray29MediaMulti
    {10236, 203, TW(kClassDevice, kTypeU16, 2), 198, 1, u"MEDIATYPE", u"CVRMedia", kMap_xdmTray1Media, 0, 0, u"xdmTray30MediaExt1"},  // xdmTray30MediaExt1
    {10237, 0, TW(kClassDevice, kTypeU16, 2), 200, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray31MediaExt2"},  // xdmTray31MediaExt2
    {10238, 0, TW(kClassDevice, kTypeU16, 2), 202, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTray32MediaExt3"},  // xdmTray32MediaExt3
    {10239, 88, TW(kClassDevice, kTypeFirstBit + 0, 4), 204, 1, u"LOCK", u"Tray1Lock", nullptr, 0, 0, u"xdmTrayLock0"},  // xdmTrayLock0
    {10240, 89, TW(kClassDevice, kTypeFirstBit + 1, 4), 204, 1, u"LOCK", u"Tray2Lock", nullptr, 0, 0, u"xdmTrayLock1"},  // xdmTrayLock1
    {10241, 90, TW(kClassDevice, kTypeFirstBit + 2, 4), 204, 1, u"LOCK", u"Tray3Lock", nullptr, 0, 0, u"xdmTrayLock2"},  // xdmTrayLock2
    {10242, 142, TW(kClassDevice, kTypeFirstBit + 3, 4), 204, 1, u"TRAYLOCK", u"Tray4Lock", nullptr, 0, 0, u"xdmTrayLock3"},  // xdmTrayLock3
    {10243, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock4"},  // xdmTrayLock4
    {10244, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock5"},  // xdmTrayLock5
    {10245, 244, TW(kClassDevice, kTypeFirstBit + 6, 4), 204, 1, u"TRAYLOCK", u"Tray7Lock", nullptr, 0, 0, u"xdmTrayLock6"},  // xdmTrayLock6
    {10246, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock7"},  // xdmTrayLock7
    {10247, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock8"},  // xdmTrayLock8
    {10248, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock9"},  // xdmTrayLock9
    {10249, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock10"},  // xdmTrayLock10
    {10250, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock11"},  // xdmTrayLock11
    {10251, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock12"},  // xdmTrayLock12
    {10252, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock13"},  // xdmTrayLock13
    {10253, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock14"},  // xdmTrayLock14
    {10254, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock15"},  // xdmTrayLock15
    {10255, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock16"},  // xdmTrayLock16
    {10256, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock17"},  // xdmTrayLock17
    {10257, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock18"},  // xdmTrayLock18
    {10258, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock19"},  // xdmTrayLock19
    {10259, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock20"},  // xdmTrayLock20
    {10260, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock21"},  // xdmTrayLock21
    {10261, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock22"},  // xdmTrayLock22
    {10262, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock23"},  // xdmTrayLock23
    {10263, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock24"},  // xdmTrayLock24
    {10264, 150, TW(kClassDevice, kTypeFirstBit + 25, 4), 204, 1, u"TRAYLOCK", u"LCT1Lock", nullptr, 0, 0, u"xdmTrayLock25"},  // xdmTrayLock25
    {10265, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock26"},  // xdmTrayLock26
    {10266, 91, TW(kClassDevice, kTypeFirstBit + 27, 4), 204, 1, u"LOCK", u"ManualTrayLock", nullptr, 0, 0, u"xdmTrayLock27"},  // xdmTrayLock27
    {10267, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock28"},  // xdmTrayLock28
    {10268, 208, TW(kClassDevice, kTypeFirstBit + 29, 4), 204, 1, u"TRAYLOCK", u"CVRLock", nullptr, 0, 0, u"xdmTrayLock29"},  // xdmTrayLock29
    {10269, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock30"},  // xdmTrayLock30
    {10270, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 204, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayLock31"},  // xdmTrayLock31
    {10271, 1506, TW(kClassDevice, kTypeAnsiText, 16), 208, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmSystemVersion"},  // xdmSystemVersion
    {10272, 1507, TW(kClassDevice, kTypeAnsiText, 16), 224, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmEmulationVersion"},  // xdmEmulationVersion
    {10273, 100, TW(kClassDevice, kTypeAnsiText, 9), 240, 1, u"PRINTLOG", u"DllUserCode", nullptr, 0, 0, u"xdmDllLogCode"},  // xdmDllLogCode
    {10274, 106, TW(kClassDevice, kTypeAnsiText, 33), 249, 1, u"OTHER", u"Other", nullptr, 0, 0, u"xdmOther"},  // xdmOther
    {10275, 103, TW(kClassDevice, kTypeU32, 4), 284, 1, u"PRINTLOG", u"Logging", nullptr, 0, 0, u"xdmLogging"},  // xdmLogging
    {10276, 101, TW(kClassDevice, kTypeS16, 2), 288, 1, u"COVER_MARK", u"CoverTray", kMap_xdmMPInputTray, 0, 0, u"xdmCoverDefTray"},  // xdmCoverDefTray
    {10277, 102, TW(kClassDevice, kTypeS16, 2), 290, 1, u"COVER_MARK", u"MarkTray", kMap_xdmMPInputTray, 0, 0, u"xdmMPDefTray"},  // xdmMPDefTray
    {10278, 192, TW(kClassDevice, kTypeS16, 2), 292, 1, u"COVER_MARK", u"ChapterTray1", kMap_xdmMPInputTray, 0, 0, u"xdmChapterDefTray1"},  // xdmChapterDefTray1
    {10279, 193, TW(kClassDevice, kTypeS16, 2), 294, 1, u"COVER_MARK", u"ChapterTray2", kMap_xdmMPInputTray, 0, 0, u"xdmChapterDefTray2"},  // xdmChapterDefTray2
    {10280, 194, TW(kClassDevice, kTypeS16, 2), 296, 1, u"COVER_MARK", u"ChapterTray3", kMap_xdmMPInputTray, 0, 0, u"xdmChapterDefTray3"},  // xdmChapterDefTray3
    {10281, 0, TW(kClassDevice, kTypeS8, 1), 298, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnGammaC"},  // xdmPrnGammaC
    {10282, 0, TW(kClassDevice, kTypeS8, 1), 299, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnGammaM"},  // xdmPrnGammaM
    {10283, 0, TW(kClassDevice, kTypeS8, 1), 300, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnGammaY"},  // xdmPrnGammaY
    {10284, 0, TW(kClassDevice, kTypeS8, 1), 301, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnGammaK"},  // xdmPrnGammaK
    {10285, 0, TW(kClassDevice, kTypeU32, 4), 304, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayChapterSep1"},  // xdmTrayChapterSep1
    {10286, 0, TW(kClassDevice, kTypeU32, 4), 308, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayChapterSep2"},  // xdmTrayChapterSep2
    {10287, 0, TW(kClassDevice, kTypeU32, 4), 312, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTrayChapterSep3"},  // xdmTrayChapterSep3
    {10288, 299, TW(kClassDevice, kTypeS16, 2), 316, 1, u"COVER_MARK", u"ReverseCoverTray", kMap_xdmReverseCoverInputTray, 0, 0, u"xdmReverseCoverDefTray"},  // xdmReverseCoverDefTray
    {10289, 0, TW(kClassDevice, kTypeS32, 4), 320, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmTotalCounter"},  // xdmTotalCounter
    {10290, 247, TW(kClassDevice, kTypeFirstBit + 0, 4), 324, 1, u"OPTION", u"FoldingUnit", nullptr, 0, 0, u"xdmOutputOption3TypeFoldingUnit"},  // xdmOutputOption3TypeFoldingUnit
    {10291, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypePunch3"},  // xdmOutputOption3TypePunch3
    {10292, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeFront"},  // xdmOutputOption3TypeFront
    {10293, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeBack"},  // xdmOutputOption3TypeBack
    {10294, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeSingle"},  // xdmOutputOption3TypeSingle
    {10295, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeFoldingPunch"},  // xdmOutputOption3TypeFoldingPunch
    {10296, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeFoldingFan"},  // xdmOutputOption3TypeFoldingFan
    {10297, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeFoldingFolder"},  // xdmOutputOption3TypeFoldingFolder
    {10298, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3TypeSeparator"},  // xdmOutputOption3TypeSeparator
    {10299, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type9"},  // xdmOutputOption3Type9
    {10300, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type10"},  // xdmOutputOption3Type10
    {10301, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type11"},  // xdmOutputOption3Type11
    {10302, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type12"},  // xdmOutputOption3Type12
    {10303, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type13"},  // xdmOutputOption3Type13
    {10304, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type14"},  // xdmOutputOption3Type14
    {10305, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type15"},  // xdmOutputOption3Type15
    {10306, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type16"},  // xdmOutputOption3Type16
    {10307, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type17"},  // xdmOutputOption3Type17
    {10308, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type18"},  // xdmOutputOption3Type18
    {10309, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type19"},  // xdmOutputOption3Type19
    {10310, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type20"},  // xdmOutputOption3Type20
    {10311, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type21"},  // xdmOutputOption3Type21
    {10312, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type22"},  // xdmOutputOption3Type22
    {10313, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type23"},  // xdmOutputOption3Type23
    {10314, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type24"},  // xdmOutputOption3Type24
    {10315, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type25"},  // xdmOutputOption3Type25
    {10316, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type26"},  // xdmOutputOption3Type26
    {10317, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type27"},  // xdmOutputOption3Type27
    {10318, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type28"},  // xdmOutputOption3Type28
    {10319, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type29"},  // xdmOutputOption3Type29
    {10320, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type30"},  // xdmOutputOption3Type30
    {10321, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 324, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption3Type31"},  // xdmOutputOption3Type31
    {10322, 0, TW(kClassDevice, kTypeFirstBit + 0, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type0"},  // xdmOutputOption4Type0
    {10323, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type1"},  // xdmOutputOption4Type1
    {10324, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type2"},  // xdmOutputOption4Type2
    {10325, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type3"},  // xdmOutputOption4Type3
    {10326, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type4"},  // xdmOutputOption4Type4
    {10327, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type5"},  // xdmOutputOption4Type5
    {10328, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type6"},  // xdmOutputOption4Type6
    {10329, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type7"},  // xdmOutputOption4Type7
    {10330, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type8"},  // xdmOutputOption4Type8
    {10331, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type9"},  // xdmOutputOption4Type9
    {10332, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type10"},  // xdmOutputOption4Type10
    {10333, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type11"},  // xdmOutputOption4Type11
    {10334, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type12"},  // xdmOutputOption4Type12
    {10335, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type13"},  // xdmOutputOption4Type13
    {10336, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type14"},  // xdmOutputOption4Type14
    {10337, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type15"},  // xdmOutputOption4Type15
    {10338, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type16"},  // xdmOutputOption4Type16
    {10339, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type17"},  // xdmOutputOption4Type17
    {10340, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type18"},  // xdmOutputOption4Type18
    {10341, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type19"},  // xdmOutputOption4Type19
    {10342, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type20"},  // xdmOutputOption4Type20
    {10343, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type21"},  // xdmOutputOption4Type21
    {10344, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type22"},  // xdmOutputOption4Type22
    {10345, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type23"},  // xdmOutputOption4Type23
    {10346, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type24"},  // xdmOutputOption4Type24
    {10347, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type25"},  // xdmOutputOption4Type25
    {10348, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type26"},  // xdmOutputOption4Type26
    {10349, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type27"},  // xdmOutputOption4Type27
    {10350, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type28"},  // xdmOutputOption4Type28
    {10351, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type29"},  // xdmOutputOption4Type29
    {10352, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type30"},  // xdmOutputOption4Type30
    {10353, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 328, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmOutputOption4Type31"},  // xdmOutputOption4Type31
    {10354, 1705, TW(kClassDevice, kTypeFirstBit + 0, 4), 332, 1, u"ADVANCED", u"AuthenticationMode", nullptr, 0, 0, u"xdmPrnFuncAuthenticationMode"},  // xdmPrnFuncAuthenticationMode
    {10355, 1706, TW(kClassDevice, kTypeFirstBit + 1, 4), 332, 1, u"ADVANCED", u"AuthenticationSecureMode", nullptr, 0, 0, u"xdmPrnFuncAuthenticationSecureMode"},  // xdmPrnFuncAuthenticationSecureMode
    {10356, 1712, TW(kClassDevice, kTypeFirstBit + 2, 4), 332, 1, nullptr, u"TakeOver", nullptr, 0, 0, u"xdmPrnFuncTakeOver"},  // xdmPrnFuncTakeOver
    {10357, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc3"},  // xdmPrnFunc3
    {10358, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFuncReduceFont"},  // xdmPrnFuncReduceFont
    {10359, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc5"},  // xdmPrnFunc5
    {10360, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc6"},  // xdmPrnFunc6
    {10361, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc7"},  // xdmPrnFunc7
    {10362, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc8"},  // xdmPrnFunc8
    {10363, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc9"},  // xdmPrnFunc9
    {10364, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc10"},  // xdmPrnFunc10
    {10365, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc11"},  // xdmPrnFunc11
    {10366, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc12"},  // xdmPrnFunc12
    {10367, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc13"},  // xdmPrnFunc13
    {10368, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc14"},  // xdmPrnFunc14
    {10369, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc15"},  // xdmPrnFunc15
    {10370, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc16"},  // xdmPrnFunc16
    {10371, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc17"},  // xdmPrnFunc17
    {10372, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc18"},  // xdmPrnFunc18
    {10373, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc19"},  // xdmPrnFunc19
    {10374, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc20"},  // xdmPrnFunc20
    {10375, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc21"},  // xdmPrnFunc21
    {10376, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc22"},  // xdmPrnFunc22
    {10377, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc23"},  // xdmPrnFunc23
    {10378, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc24"},  // xdmPrnFunc24
    {10379, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc25"},  // xdmPrnFunc25
    {10380, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc26"},  // xdmPrnFunc26
    {10381, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc27"},  // xdmPrnFunc27
    {10382, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc28"},  // xdmPrnFunc28
    {10383, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc29"},  // xdmPrnFunc29
    {10384, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc30"},  // xdmPrnFunc30
    {10385, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 332, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmPrnFunc31"},  // xdmPrnFunc31
    {10386, 403, TW(kClassDevice, kTypeFirstBit + 0, 4), 336, 1, nullptr, u"LockDriver", nullptr, 0, 0, u"xdmLockInfoLockInfo"},  // xdmLockInfoLockInfo
    {10387, 0, TW(kClassDevice, kTypeFirstBit + 1, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo1"},  // xdmLockInfo1
    {10388, 0, TW(kClassDevice, kTypeFirstBit + 2, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo2"},  // xdmLockInfo2
    {10389, 0, TW(kClassDevice, kTypeFirstBit + 3, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo3"},  // xdmLockInfo3
    {10390, 0, TW(kClassDevice, kTypeFirstBit + 4, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo4"},  // xdmLockInfo4
    {10391, 0, TW(kClassDevice, kTypeFirstBit + 5, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo5"},  // xdmLockInfo5
    {10392, 0, TW(kClassDevice, kTypeFirstBit + 6, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo6"},  // xdmLockInfo6
    {10393, 0, TW(kClassDevice, kTypeFirstBit + 7, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo7"},  // xdmLockInfo7
    {10394, 0, TW(kClassDevice, kTypeFirstBit + 8, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo8"},  // xdmLockInfo8
    {10395, 0, TW(kClassDevice, kTypeFirstBit + 9, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo9"},  // xdmLockInfo9
    {10396, 0, TW(kClassDevice, kTypeFirstBit + 10, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo10"},  // xdmLockInfo10
    {10397, 0, TW(kClassDevice, kTypeFirstBit + 11, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo11"},  // xdmLockInfo11
    {10398, 0, TW(kClassDevice, kTypeFirstBit + 12, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo12"},  // xdmLockInfo12
    {10399, 0, TW(kClassDevice, kTypeFirstBit + 13, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo13"},  // xdmLockInfo13
    {10400, 0, TW(kClassDevice, kTypeFirstBit + 14, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo14"},  // xdmLockInfo14
    {10401, 0, TW(kClassDevice, kTypeFirstBit + 15, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo15"},  // xdmLockInfo15
    {10402, 0, TW(kClassDevice, kTypeFirstBit + 16, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo16"},  // xdmLockInfo16
    {10403, 0, TW(kClassDevice, kTypeFirstBit + 17, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo17"},  // xdmLockInfo17
    {10404, 0, TW(kClassDevice, kTypeFirstBit + 18, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo18"},  // xdmLockInfo18
    {10405, 0, TW(kClassDevice, kTypeFirstBit + 19, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo19"},  // xdmLockInfo19
    {10406, 0, TW(kClassDevice, kTypeFirstBit + 20, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo20"},  // xdmLockInfo20
    {10407, 0, TW(kClassDevice, kTypeFirstBit + 21, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo21"},  // xdmLockInfo21
    {10408, 0, TW(kClassDevice, kTypeFirstBit + 22, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo22"},  // xdmLockInfo22
    {10409, 0, TW(kClassDevice, kTypeFirstBit + 23, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo23"},  // xdmLockInfo23
    {10410, 0, TW(kClassDevice, kTypeFirstBit + 24, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo24"},  // xdmLockInfo24
    {10411, 0, TW(kClassDevice, kTypeFirstBit + 25, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo25"},  // xdmLockInfo25
    {10412, 0, TW(kClassDevice, kTypeFirstBit + 26, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo26"},  // xdmLockInfo26
    {10413, 0, TW(kClassDevice, kTypeFirstBit + 27, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo27"},  // xdmLockInfo27
    {10414, 0, TW(kClassDevice, kTypeFirstBit + 28, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo28"},  // xdmLockInfo28
    {10415, 0, TW(kClassDevice, kTypeFirstBit + 29, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo29"},  // xdmLockInfo29
    {10416, 0, TW(kClassDevice, kTypeFirstBit + 30, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfo30"},  // xdmLockInfo30
    {10417, 0, TW(kClassDevice, kTypeFirstBit + 31, 4), 336, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLockInfoLockSmallPaperTray"},  // xdmLockInfoLockSmallPaperTray
    {10418, 1870, TW(kClassDevice, kTypeFirstBit + 0, 1), 340, 1, nullptr, u"LockDefault", nullptr, 0, 0, u"xdmLock000InfoBitDefault"},  // xdmLock000InfoBitDefault
    {10419, 1855, TW(kClassDevice, kTypeFirstBit + 1, 1), 340, 1, nullptr, u"LockSourceTray", nullptr, 0, 0, u"xdmLock000InfoBitTray"},  // xdmLock000InfoBitTray
    {10420, 1859, TW(kClassDevice, kTypeFirstBit + 2, 1), 340, 1, nullptr, u"LockMediaType", nullptr, 0, 0, u"xdmLock000InfoBitMedia"},  // xdmLock000InfoBitMedia
    {10421, 1863, TW(kClassDevice, kTypeFirstBit + 3, 1), 340, 1, nullptr, u"LockNup", nullptr, 0, 0, u"xdmLock000InfoBitNupKind"},  // xdmLock000InfoBitNupKind
    {10422, 1865, TW(kClassDevice, kTypeFirstBit + 4, 1), 340, 1, nullptr, u"LockNupAll", nullptr, 0, 0, u"xdmLock000InfoBitNupKindAll"},  // xdmLock000InfoBitNupKindAll
    {10423, 1866, TW(kClassDevice, kTypeFirstBit + 5, 1), 340, 1, nullptr, u"LockDuplex", nullptr, 0, 0, u"xdmLock000InfoBitDuplex"},  // xdmLock000InfoBitDuplex
    {10424, 1857, TW(kClassDevice, kTypeFirstBit + 6, 1), 340, 1, nullptr, u"LockPrintType", nullptr, 0, 0, u"xdmLock000InfoBitPrintType"},  // xdmLock000InfoBitPrintType
    {10425, 1861, TW(kClassDevice, kTypeFirstBit + 7, 1), 340, 1, nullptr, u"LockResolution", nullptr, 0, 0, u"xdmLock000InfoBitResolution"},  // xdmLock000InfoBitResolution
    {10426, 1867, TW(kClassDevice, kTypeFirstBit + 0, 1), 341, 1, nullptr, u"LockColor", nullptr, 0, 0, u"xdmLock001InfoBitColor"},  // xdmLock001InfoBitColor
    {10427, 0, TW(kClassDevice, kTypeFirstBit + 1, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit1"},  // xdmLock001InfoBit1
    {10428, 0, TW(kClassDevice, kTypeFirstBit + 2, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit2"},  // xdmLock001InfoBit2
    {10429, 0, TW(kClassDevice, kTypeFirstBit + 3, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit3"},  // xdmLock001InfoBit3
    {10430, 0, TW(kClassDevice, kTypeFirstBit + 4, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit4"},  // xdmLock001InfoBit4
    {10431, 0, TW(kClassDevice, kTypeFirstBit + 5, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit5"},  // xdmLock001InfoBit5
    {10432, 0, TW(kClassDevice, kTypeFirstBit + 6, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit6"},  // xdmLock001InfoBit6
    {10433, 0, TW(kClassDevice, kTypeFirstBit + 7, 1), 341, 1, nullptr, nullptr, nullptr, 0, 0, u"xdmLock001InfoBit7"},  // xdmLock001InfoBit7
    {10434, 1862, TW(kClassDevice, kTypeU16, 2), 342, 1, nullptr, u"LockResolutionBoth", kMap_xdmLockDstResolutionBoth, 0, 0, u"xdmLockDstResolutionBoth"},  // xdmLockDstResolutionBoth
};

}  // namespace cfgdb
