// The item table against the DEVMODE layout: every DEVMODE setting sits where the layout below
// says, with the width and bit it says, and the three sub-blocks hold their settings without
// overlaps. The layout table is kept independently of the item table so that a slip in either is
// caught; the checks run at compile time and again as tests that name every offending row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "db/setting_item_table.h"

namespace {

using cfgdb::kSettingItems;

constexpr DWORD kDevmodeSize = 1236;
constexpr DWORD kDeviceBlockSize = 5264;
constexpr DWORD kWorkBlockSize = 4136;

// One field of the 1,236-byte DEVMODE: a setting (first == last), a word of bit settings
// (settings first..last are bits 0..n), or a header/reserved field (no setting).
struct LayoutRow {
  DWORD offset;
  DWORD width;
  DWORD first;
  DWORD last;
  bool bits;
};

constexpr LayoutRow kDevmodeLayout[] = {
    {0, 64, 1, 1, false},  // dmDeviceName
    {64, 2, 2, 2, false},  // dmSpecVersion
    {66, 2, 3, 3, false},  // dmDriverVersion
    {68, 2, 4, 4, false},  // dmSize
    {70, 2, 5, 5, false},  // dmDriverExtra
    {72, 4, 6, 6, false},  // dmFields
    {76, 2, 7, 7, false},  // dmOrientation
    {78, 2, 8, 8, false},  // dmPaperSize
    {80, 2, 9, 9, false},  // dmPaperLength
    {82, 2, 10, 10, false},  // dmPaperWidth
    {84, 2, 11, 11, false},  // dmScale
    {86, 2, 12, 12, false},  // dmCopies
    {88, 2, 13, 13, false},  // dmDefaultSource
    {90, 2, 14, 14, false},  // dmPrintQuality
    {92, 2, 15, 15, false},  // dmColor
    {94, 2, 16, 16, false},  // dmDuplex
    {96, 2, 17, 17, false},  // dmYResolution
    {98, 2, 18, 18, false},  // dmTTOption
    {100, 2, 19, 19, false},  // dmCollate
    {102, 64, 20, 20, false},  // dmFormName
    {166, 2, 21, 21, false},  // dmLogPixels
    {168, 4, 22, 22, false},  // dmBitsPerPel
    {172, 4, 23, 23, false},  // dmPelsWidth
    {176, 4, 24, 24, false},  // dmPelsHeight
    {180, 4, 25, 25, false},  // dmDisplayFlags
    {184, 4, 26, 26, false},  // dmDisplayFrequency
    {188, 4, 27, 27, false},  // dmICMMethod
    {192, 4, 28, 28, false},  // dmICMIntent
    {196, 4, 29, 29, false},  // dmMediaType
    {200, 4, 30, 30, false},  // dmDitherType
    {204, 4, 31, 31, false},  // dmICCManufacturer
    {208, 4, 32, 32, false},  // dmICCModel
    {212, 4, 33, 33, false},  // dmPanningWidth
    {216, 4, 34, 34, false},  // dmPanningHeight
    {220, 4, 0, 0, false},  // product signature
    {224, 4, 704, 704, false},  // xdmSammelo
    {228, 16, 697, 697, false},  // xdmIniFileName
    {244, 16, 698, 698, false},  // xdmiCDCVerStr
    {260, 16, 699, 699, false},  // xdmiQPJLVerStr
    {276, 8, 700, 700, false},  // xdmQcomMark
    {284, 1, 701, 701, false},  // xdmQcomVersion
    {285, 32, 702, 702, false},  // xdmQcomMember
    {317, 32, 703, 703, false},  // xdmQcomCaps
    {349, 4, 0, 0, false},  // private tag
    {353, 4, 0, 0, false},  // private size
    {357, 4, 0, 0, false},  // private version
    {361, 2, 0, 0, false},  // offset of the DEVMODE part
    {363, 2, 0, 0, false},  // offset of the device block
    {365, 2, 0, 0, false},  // offset of the work block
    {367, 1, 0, 0, false},  // reserved
    {368, 1, 35, 35, false},  // xdmMachineID
    {369, 1, 36, 36, false},  // xdmUIModeChange
    {370, 1, 37, 37, false},  // xdmPresetNo
    {371, 1, 0, 0, false},  // reserved
    {372, 2, 38, 38, false},  // xdmDstResolutionW
    {374, 2, 39, 39, false},  // xdmDstResolutionH
    {376, 4, 40, 40, false},  // xdmSrcPaperLengthDot
    {380, 4, 41, 41, false},  // xdmSrcPaperWidthDot
    {384, 4, 42, 42, false},  // xdmSrcPaperPrnLengthDot
    {388, 4, 43, 43, false},  // xdmSrcPaperPrnWidthDot
    {392, 4, 44, 44, false},  // xdmSrcXOffset
    {396, 4, 45, 45, false},  // xdmSrcYOffset
    {400, 2, 46, 46, false},  // xdmOutPaperSize
    {402, 2, 0, 0, false},  // reserved
    {404, 4, 47, 47, false},  // xdmDstPaperLengthDot
    {408, 4, 48, 48, false},  // xdmDstPaperWidthDot
    {412, 4, 49, 49, false},  // xdmDstPaperPrnLengthDot
    {416, 4, 50, 50, false},  // xdmDstPaperPrnWidthDot
    {420, 4, 51, 51, false},  // xdmDstXOffset
    {424, 4, 52, 52, false},  // xdmDstYOffset
    {428, 2, 53, 53, false},  // xdmOutputTrayID
    {430, 2, 0, 0, false},  // reserved
    {432, 4, 54, 54, false},  // xdmMediaType
    {436, 4, 55, 86, true},  // bits: settings 55-86 in order, xdmFuncSelectScale to xdmFuncSelectReserve1
    {440, 1, 87, 87, false},  // xdmScaleType
    {441, 1, 88, 88, true},  // bit 0: xdmScaleCentering
    {442, 2, 89, 89, false},  // xdmScaleH
    {444, 2, 90, 90, false},  // xdmScaleV
    {446, 1, 91, 91, false},  // xdmNUPPOSTKind
    {447, 1, 0, 0, false},  // reserved
    {448, 2, 92, 92, false},  // xdmNUPType
    {450, 1, 93, 93, false},  // xdmNUPLine
    {451, 1, 94, 94, false},  // xdmDuplexType
    {452, 1, 95, 95, false},  // xdmShiftDir
    {453, 1, 0, 0, false},  // reserved
    {454, 2, 96, 96, false},  // xdmShiftMarginX
    {456, 2, 97, 97, false},  // xdmShiftMarginY
    {458, 2, 98, 98, false},  // xdmMarginOdd
    {460, 2, 99, 99, false},  // xdmMarginEven
    {462, 1, 100, 107, true},  // bits: settings 100-107 in order, xdmHFFuncSelectDate to xdmHFFuncSelect7
    {463, 1, 108, 108, false},  // xdmHFDatePosi
    {464, 1, 109, 109, false},  // xdmHFDateForm
    {465, 1, 110, 110, false},  // xdmHFPagePosi
    {466, 1, 111, 111, false},  // xdmHFPageForm
    {467, 1, 112, 112, false},  // xdmHFStrPosi
    {468, 1, 113, 113, false},  // xdmHFStrForm
    {469, 33, 114, 114, false},  // xdmHFString
    {502, 32, 115, 115, false},  // xdmHFFontName
    {534, 2, 116, 116, false},  // xdmHFFontPoint
    {536, 1, 117, 117, false},  // xdmWmKind
    {537, 1, 0, 0, false},  // reserved
    {538, 2, 118, 118, false},  // xdmWmID
    {540, 1, 119, 119, false},  // xdmSortType
    {541, 1, 120, 120, false},  // xdmPunchType
    {542, 2, 121, 121, false},  // xdmStapleType
    {544, 1, 122, 122, false},  // xdmMarkPaperType
    {545, 1, 0, 0, false},  // reserved
    {546, 2, 123, 123, false},  // xdmMPInputTray
    {548, 1, 124, 124, false},  // xdmCoverType
    {549, 1, 0, 0, false},  // reserved
    {550, 2, 125, 125, false},  // xdmCoverInputTray
    {552, 1, 126, 126, false},  // xdmBackCoverType
    {553, 1, 0, 0, false},  // reserved
    {554, 2, 127, 127, false},  // xdmBackCoverInputTray
    {556, 1, 128, 128, false},  // xdmAdjustMode
    {557, 1, 129, 129, false},  // xdmAdjustObject
    {558, 1, 130, 130, false},  // xdmColorMatching
    {559, 1, 131, 131, false},  // xdmICMType
    {560, 1, 132, 132, false},  // xdmICMIntent
    {561, 1, 133, 133, false},  // xdmColorMatchingMode
    {562, 1, 134, 134, false},  // xdmColorMode
    {563, 1, 135, 135, true},  // bit 0: xdmCharBlack
    {564, 1, 136, 136, false},  // xdmAutoCorrectPhoto
    {565, 1, 0, 0, false},  // reserved
    {566, 2, 137, 137, false},  // xdmDitherType
    {568, 1, 138, 138, false},  // xdmBrightness
    {569, 1, 139, 139, false},  // xdmContrast
    {570, 1, 140, 140, false},  // xdmSaturation
    {571, 1, 141, 141, false},  // xdmColorBalanceR
    {572, 1, 142, 142, false},  // xdmColorBalanceG
    {573, 1, 143, 143, false},  // xdmColorBalanceB
    {574, 1, 144, 151, true},  // bits: settings 144-151 in order, xdmPlaneUseCMYKCyan to xdmPlaneUseCMYK7
    {575, 1, 152, 152, false},  // xdmDstResolutionBoth
    {576, 2, 153, 168, true},  // bits: settings 153-168 in order, xdmQualityFunc168Line to xdmQualityFuncReducedToneLevel
    {578, 1, 169, 169, false},  // xdmLanguageID
    {579, 1, 170, 170, false},  // xdmDspLanguageID
    {580, 1, 171, 171, false},  // xdmDspUnit
    {581, 1, 172, 172, false},  // xdmLocaleID
    {582, 1, 173, 173, false},  // xdmExtPrintArea
    {583, 1, 174, 174, false},  // xdmImagePrint
    {584, 1, 175, 175, false},  // xdmColorProcess
    {585, 1, 176, 176, true},  // bit 0: xdmUseUserMacro
    {586, 1, 177, 177, false},  // xdmPrintMacro
    {587, 1, 178, 178, false},  // xdmBalanceMacro
    {588, 1, 179, 179, false},  // xdmUserPrintMacro
    {589, 1, 180, 180, false},  // xdmTTFont
    {590, 1, 181, 181, false},  // xdmResBorder
    {591, 1, 182, 182, false},  // xdmSmoothing
    {592, 2, 183, 198, true},  // bits: settings 183-198 in order, xdmExtOutputDirection to xdmExtOutputFaceDown
    {594, 1, 199, 199, false},  // xdmCosmeticLine
    {595, 1, 200, 200, false},  // xdmTonerSave
    {596, 1, 201, 201, false},  // xdmEmulation
    {597, 9, 202, 202, false},  // xdmUserID
    {606, 9, 203, 203, false},  // xdmUserCode
    {615, 17, 204, 204, false},  // xdmOwnerName
    {632, 65, 205, 205, false},  // xdmMergeFileName
    {697, 17, 206, 206, false},  // xdmDocumentName
    {714, 9, 207, 207, false},  // xdmJOBPassword
    {723, 9, 208, 208, false},  // xdmStoredPassword
    {732, 1, 209, 209, false},  // xdmPrnMethod
    {733, 1, 210, 210, false},  // xdmTime
    {734, 2, 211, 226, true},  // bits: settings 211-226 in order, xdmActionSecurity to xdmAction15
    {736, 1, 227, 227, false},  // xdmLoadShare
    {737, 1, 228, 228, false},  // xdmRemotePrint
    {738, 1, 229, 229, false},  // xdmAddressType
    {739, 1, 0, 0, false},  // reserved
    {740, 2, 230, 230, false},  // xdmAddrListSelectNo
    {742, 65, 231, 231, false},  // xdmTelNo
    {807, 1, 232, 232, false},  // xdmTelLine
    {808, 2, 233, 233, false},  // xdmWENXVer
    {810, 1, 234, 241, true},  // bits: settings 234-241 in order, xdmMachineTypeColor to xdmMachineType7
    {811, 1, 242, 242, false},  // xdmDriverType
    {812, 1, 243, 243, false},  // xdmAPIUseFlag
    {813, 3, 0, 0, false},  // reserved
    {816, 4, 244, 275, true},  // bits: settings 244-275 in order, xdmInOptionSupportDuplex to xdmInOptionSupport31
    {820, 4, 276, 307, true},  // bits: settings 276-307 in order, xdmOutOptionSupportSimple to xdmOutOptionSupportFin2000NoPunch
    {824, 4, 308, 339, true},  // bits: settings 308-339 in order, xdmOutOption2SupportFin3000NA2 to xdmOutOption2SupportLCOT
    {828, 4, 340, 340, false},  // xdmPaperFreeSizeWidth
    {832, 4, 341, 341, false},  // xdmPaperFreeSizeLength
    {836, 2, 342, 342, false},  // xdmPaperFreeSizeTray
    {838, 2, 343, 343, false},  // xdmPaperFreeSizeOrient
    {840, 4, 344, 344, false},  // xdmPrintFreeSizeWidth
    {844, 4, 345, 345, false},  // xdmPrintFreeSizeLength
    {848, 2, 346, 346, false},  // xdmPrintFreeSizeTray
    {850, 2, 347, 347, false},  // xdmPrintFreeSizeOrient
    {852, 4, 348, 348, false},  // xdmFrontFunc
    {856, 4, 349, 380, true},  // bits: settings 349-380 in order, xdmHiddenFunc0 to xdmHiddenFunc31
    {860, 2, 381, 396, true},  // bits: settings 381-396 in order, xdmExtOutput2Optimum to xdmExtOutput215
    {862, 2, 397, 397, false},  // xdmDryTimer
    {864, 1, 398, 398, false},  // xdmPassMode
    {865, 1, 399, 399, false},  // xdmGammaC
    {866, 1, 400, 400, false},  // xdmGammaM
    {867, 1, 401, 401, false},  // xdmGammaY
    {868, 1, 402, 402, false},  // xdmGammaK
    {869, 1, 403, 403, false},  // xdmOrientationManualTray
    {870, 2, 404, 404, false},  // xdmCoverMediaType
    {872, 2, 405, 405, false},  // xdmBackCoverMediaType
    {874, 2, 406, 406, false},  // xdmMPInputMediaType
    {876, 2, 407, 407, false},  // xdmChapterMediaType
    {878, 2, 408, 408, false},  // xdmReverseCoverInputTray
    {880, 2, 409, 409, false},  // xdmReverseCoverMediaType
    {882, 2, 410, 410, false},  // xdmReverseCoverType
    {884, 2, 411, 411, false},  // xdmSeparationSheetCycle
    {886, 2, 0, 0, false},  // reserved
    {888, 4, 412, 443, true},  // bits: settings 412-443 in order, xdmOutOption3SupportFoldingUnit to xdmOutOption3Support31
    {892, 1, 444, 444, false},  // xdmHiddenDstResolutionBoth
    {893, 1, 445, 445, false},  // xdmSkipCount
    {894, 1, 446, 446, false},  // xdmPrintSpeed
    {895, 1, 0, 0, false},  // reserved
    {896, 4, 447, 478, true},  // bits: settings 447-478 in order, xdmHidden2Func0 to xdmHidden2Func31
    {900, 4, 479, 510, true},  // bits: settings 479-510 in order, xdmOutOption4Support0 to xdmOutOption4Support31
    {904, 1, 511, 511, false},  // xdmFoldType
    {905, 1, 512, 512, false},  // xdmCopyProtectColor
    {906, 1, 513, 513, false},  // xdmCopyProtectDensity
    {907, 1, 514, 521, true},  // bits: settings 514-521 in order, xdmCopyProtectFuncSelectSwitchPattern to xdmCopyProtectFuncSelect7
    {908, 1, 522, 522, false},  // xdmCopyProtectTileMask
    {909, 1, 523, 523, false},  // xdmCopyProtectPosi
    {910, 65, 524, 524, false},  // xdmCopyProtectChar
    {975, 32, 525, 525, false},  // xdmCopyProtectFontName
    {1007, 1, 526, 526, false},  // xdmCopyProtectFontStyle
    {1008, 2, 527, 527, false},  // xdmCopyProtectFontPoint
    {1010, 2, 528, 528, false},  // xdmCopyProtectAngle
    {1012, 2, 529, 529, false},  // xdmCopyProtectLinePitch
    {1014, 2, 0, 0, false},  // reserved
    {1016, 4, 530, 561, true},  // bits: settings 530-561 in order, xdmFunc2SelectJobComplete to xdmFunc2SelectPreviewFlag
    {1020, 4, 562, 593, true},  // bits: settings 562-593 in order, xdmSupportFunc2SelectJobComplete to xdmSupportFunc2Select31
    {1024, 4, 594, 594, false},  // xdmPaperINCHLength
    {1028, 4, 595, 595, false},  // xdmPaperINCHWidth
    {1032, 4, 596, 596, false},  // xdmDstPaperLengthMM
    {1036, 4, 597, 597, false},  // xdmDstPaperWidthMM
    {1040, 21, 598, 598, false},  // xdmTraceTag
    {1061, 1, 0, 0, false},  // reserved
    {1062, 2, 599, 599, false},  // xdmDuplexDryTimer
    {1064, 1, 600, 600, false},  // xdmDitherEDType
    {1065, 1, 601, 601, false},  // xdmPreviewPrint
    {1066, 2, 602, 602, false},  // xdmRotationMode
    {1068, 2, 603, 603, false},  // xdmTonerSaveDensityType
    {1070, 1, 604, 604, false},  // xdmTonerSaveDensityText
    {1071, 1, 605, 605, false},  // xdmTonerSaveDensityLine
    {1072, 1, 606, 606, false},  // xdmTonerSaveDensityImage
    {1073, 1, 607, 607, false},  // xdmSharedPrnData
    {1074, 17, 608, 608, false},  // xdmPausePrintFileName
    {1091, 17, 609, 609, false},  // xdmSavePrintFileName
    {1108, 9, 610, 610, false},  // xdmSavePrintPassword
    {1117, 1, 0, 0, false},  // reserved
    {1118, 2, 611, 611, false},  // xdmPaperFitType
    {1120, 2, 612, 612, false},  // xdmSpoolType
    {1122, 2, 613, 613, false},  // xdmAuthUserNameCharSet
    {1124, 2, 614, 614, false},  // xdmAuthPasswordCharSet
    {1126, 2, 0, 0, false},  // reserved
    {1128, 4, 615, 646, true},  // bits: settings 615-646 in order, xdmHidden3Func0 to xdmHidden3Func31
    {1132, 4, 647, 678, true},  // bits: settings 647-678 in order, xdmHidden4Func0 to xdmHidden4Func31
    {1136, 2, 679, 679, false},  // xdmNupLayout
    {1138, 2, 680, 680, false},  // xdmBookLayout
    {1140, 4, 681, 681, false},  // xdmDiskSpace
    {1144, 9, 682, 682, false},  // xdmPrintAndSavePassword
    {1153, 17, 683, 683, false},  // xdmPrintAndSaveFileName
    {1170, 1, 684, 684, false},  // xdmDriverID
    {1171, 1, 0, 0, false},  // reserved
    {1172, 2, 685, 685, false},  // xdmIntPrint
    {1174, 2, 686, 686, false},  // xdmCharSet
    {1176, 1, 687, 687, false},  // xdmGroupMediaType
    {1177, 1, 688, 688, false},  // xdmPrintMode
    {1178, 1, 689, 689, false},  // xdmLockPrnMethod
    {1179, 1, 690, 690, false},  // xdmCornerPosi
    {1180, 2, 691, 691, false},  // xdmCreepMarginInside
    {1182, 2, 692, 692, false},  // xdmCreepMarginOutside
    {1184, 1, 693, 693, false},  // xdmFoldingType
    {1185, 1, 694, 694, false},  // xdmFoldingLongFanType
    {1186, 1, 695, 695, false},  // xdmFoldingCustomType
    {1187, 1, 696, 696, false},  // xdmFoldingProgramType
    {1188, 30, 0, 0, false},  // reserved
    {1218, 1, 705, 705, false},  // xdmQVInstalled
    {1219, 1, 706, 706, false},  // xdmCallSrc
    {1220, 1, 707, 707, false},  // xdmOSKind
    {1221, 1, 708, 708, false},  // xdmBatchInst
    {1222, 1, 709, 709, false},  // xdmPrintLog
    {1223, 1, 710, 710, false},  // xdmBiDirect
    {1224, 1, 711, 711, false},  // xdmNoPermission
    {1225, 1, 712, 712, false},  // xdmPresentUIMode
    {1226, 1, 713, 713, false},  // xdmBidiSupport
    {1227, 1, 714, 714, false},  // xdmServerClientMode
    {1228, 1, 715, 715, false},  // xdmUserCodeFIX
    {1229, 1, 716, 716, false},  // xdmUserCodeGet
    {1230, 1, 717, 717, false},  // xdmZBInstalled
    {1231, 1, 718, 718, false},  // xdmPropertyType
    {1232, 1, 719, 719, false},  // xdmUserCodeDLL
    {1233, 1, 720, 720, false},  // xdmTSE
    {1234, 1, 721, 721, false},  // xdmAdmin
    {1235, 1, 722, 722, false},  // xdmBidiFunc
};

// The layout tiles the DEVMODE: rows follow each other without gap or overlap to byte 1,236.
constexpr bool LayoutTilesDevmode() {
  DWORD pos = 0;
  for (const LayoutRow& row : kDevmodeLayout) {
    if (row.offset != pos) return false;
    pos += row.width;
  }
  return pos == kDevmodeSize;
}
static_assert(LayoutTilesDevmode());

constexpr DWORD ValueWidth(DWORD type, DWORD size) {
  switch (type) {
    case kTypeS8: case kTypeU8: return 1;
    case kTypeS16: case kTypeU16: return 2;
    case kTypeS32: case kTypeU32: return 4;
    default: return size;  // text fields and bit words carry their own width
  }
}

// Why a DEVMODE item disagrees with the layout, or null when it agrees.
constexpr const char* DevmodeMismatch(const cfgdb::SettingItemRow& item) {
  const DWORD type = CfgTypeWordValueType(item.typeWord);
  const DWORD size = CfgTypeWordSize(item.typeWord);
  for (const LayoutRow& row : kDevmodeLayout) {
    if (row.first == 0 || item.id < row.first || item.id > row.last) continue;
    if (item.offset != row.offset) return "offset differs from the layout";
    if (size != row.width) return "size differs from the layout";
    if (row.bits) {
      if (!CfgIsBitType(type)) return "layout has a bit, item has a value";
      if (type - kTypeFirstBit != item.id - row.first) return "bit number differs from the layout";
    } else {
      if (CfgIsBitType(type)) return "layout has a value, item has a bit";
      if (ValueWidth(type, size) != size) return "value type does not fit the field";
    }
    return nullptr;
  }
  return "setting is not in the layout";
}

// First DEVMODE item that disagrees with the layout (0 when all agree): a failing build shows
// the id in the assertion.
constexpr ULONG_PTR FirstMisplacedDevmodeItem() {
  for (const cfgdb::SettingItemRow& item : kSettingItems) {
    if (CfgTypeWordClass(item.typeWord) == kClassDevmode && DevmodeMismatch(item) != nullptr) return item.id;
  }
  return 0;
}
static_assert(FirstMisplacedDevmodeItem() == 0);

// Every setting the layout names exists as a DEVMODE item.
constexpr DWORD FirstLayoutSettingWithoutItem() {
  for (const LayoutRow& row : kDevmodeLayout) {
    for (DWORD id = row.first; row.first != 0 && id <= row.last; ++id) {
      // Low ids sit at their own position in the item table.
      const cfgdb::SettingItemRow& item = kSettingItems[id - 1];
      if (item.id != id || CfgTypeWordClass(item.typeWord) != kClassDevmode) return id;
    }
  }
  return 0;
}
static_assert(FirstLayoutSettingWithoutItem() == 0);

TEST(DbLayout, DevmodeItemsAgreeWithTheLayout) {
  for (const cfgdb::SettingItemRow& item : kSettingItems) {
    if (CfgTypeWordClass(item.typeWord) != kClassDevmode) continue;
    const char* why = DevmodeMismatch(item);
    EXPECT_EQ(why, nullptr) << "setting " << item.id << " at " << item.offset << ": " << why;
  }
  EXPECT_EQ(FirstLayoutSettingWithoutItem(), 0u);
}

DWORD SubBlockSize(DWORD cls) {
  switch (cls) {
    case kClassDevmode: return kDevmodeSize;
    case kClassDevice: return kDeviceBlockSize;
    case kClassWork: return kWorkBlockSize;
    default: return 0;
  }
}

TEST(DbLayout, EveryItemFitsItsSubBlockAndItsType) {
  for (const cfgdb::SettingItemRow& item : kSettingItems) {
    const DWORD cls = CfgTypeWordClass(item.typeWord);
    const DWORD type = CfgTypeWordValueType(item.typeWord);
    const DWORD size = CfgTypeWordSize(item.typeWord);
    SCOPED_TRACE("setting " + std::to_string(item.id));
    ASSERT_NE(SubBlockSize(cls), 0u) << "no class";
    EXPECT_EQ(item.typeWord & 0x00FF0000u, 0u) << "bits 16-23 must be zero";
    EXPECT_GT(size, 0u);
    EXPECT_LE(item.offset + size, SubBlockSize(cls));
    if (CfgIsBitType(type)) {
      EXPECT_TRUE(size == 1 || size == 2 || size == 4) << "bit word of " << size << " bytes";
      EXPECT_LT(type - kTypeFirstBit, size * 8) << "bit outside its word";
    } else {
      const bool known = (type >= kTypeS8 && type <= kTypeU32) || type == kTypeAnsiText ||
                         type == kTypeWideText;
      EXPECT_TRUE(known) << "value type " << type;
      if (known) {
        EXPECT_EQ(ValueWidth(type, size), size);
      }
      if (type == kTypeWideText) {
        EXPECT_EQ(size % 2, 0u);
      }
    }
  }
}

// Items of one sub-block never share bytes, except bits of one word and the watermark position
// byte, whose bit 6 is also the tiling switch.
TEST(DbLayout, ItemsDoNotOverlapExceptBitsOfOneWord) {
  for (DWORD cls : {kClassDevmode, kClassDevice, kClassWork}) {
    std::vector<const cfgdb::SettingItemRow*> items;
    for (const cfgdb::SettingItemRow& item : kSettingItems) {
      if (CfgTypeWordClass(item.typeWord) == cls) items.push_back(&item);
    }
    std::sort(items.begin(), items.end(),
              [](const cfgdb::SettingItemRow* a, const cfgdb::SettingItemRow* b) { return a->offset < b->offset; });
    for (size_t i = 0; i < items.size(); ++i) {
      const cfgdb::SettingItemRow& a = *items[i];
      for (size_t j = i + 1; j < items.size(); ++j) {
        const cfgdb::SettingItemRow& b = *items[j];
        if (b.offset >= a.offset + CfgTypeWordSize(a.typeWord)) break;
        const bool sameWord = CfgIsBitType(CfgTypeWordValueType(a.typeWord)) &&
                              CfgIsBitType(CfgTypeWordValueType(b.typeWord)) &&
                              a.offset == b.offset && a.typeWord << 40 == b.typeWord << 40;
        const bool positionAndTiling = std::min(a.id, b.id) == 939 && std::max(a.id, b.id) == 940;
        EXPECT_TRUE(sameWord || positionAndTiling)
            << "settings " << a.id << " and " << b.id << " overlap in class " << cls;
      }
    }
  }
}

TEST(DbLayout, IdsAscendUniqueAndInTheirRanges) {
  ULONG_PTR previous = 0;
  for (const cfgdb::SettingItemRow& item : kSettingItems) {
    EXPECT_GT(item.id, previous) << "after " << previous;
    previous = item.id;
    const bool lowRange = item.id >= 1 && item.id <= 1557;
    const bool highRange = item.id >= 10001 && item.id <= 10434;
    EXPECT_TRUE(lowRange || highRange) << item.id;
    // The class follows from the id.
    DWORD expected = kClassWork;
    if (item.id <= 722) expected = kClassDevmode;
    else if ((item.id >= 1453 && item.id <= 1543) || highRange) expected = kClassDevice;
    EXPECT_EQ(CfgTypeWordClass(item.typeWord), expected) << "setting " << item.id;
  }
}

// The table the library hands out is built from a packed copy of these rows: every field comes
// back, texts by content, value maps as the same map.
TEST(DbLayout, TheItemTableHandedOutHoldsEveryRowAsWritten) {
  const CountedTable<const SettingItem>* table = CfgGetContextTemplate()->items;
  ASSERT_EQ(table->count, std::size(kSettingItems));
  auto same = [](const WCHAR* a, const WCHAR* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return std::u16string_view(a) == std::u16string_view(b);
  };
  for (size_t i = 0; i < table->count; ++i) {
    const SettingItem& got = table->rows[i];
    const cfgdb::SettingItemRow& want = kSettingItems[i];
    SCOPED_TRACE(testing::Message() << "setting " << want.id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.nameNumber, want.nameNumber);
    EXPECT_EQ(got.typeWord, want.typeWord);
    EXPECT_EQ(got.offset, want.offset);
    EXPECT_EQ(got.storage, want.storage);
    EXPECT_TRUE(same(got.section, want.section));
    EXPECT_TRUE(same(got.key, want.key));
    EXPECT_EQ(got.valueMap, want.valueMap.map);
    EXPECT_EQ(got.specialCode, want.specialCode);
    EXPECT_EQ(got.groupFlags, want.groupFlags);
    EXPECT_TRUE(same(got.name, want.name));
  }
}

}  // namespace
