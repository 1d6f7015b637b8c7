// Generated once from the page and name tables; maintained as source from here on.
//
// The extra blocks of the control rows, the summary lists of the four summary edits and the item
// sizes of the owner-drawn lists. Settings inside blocks are named by element number: the lowest
// UI name number that carries the setting. A summary entry that names one setting shows it as the
// value (no switch). Rows marked "ours" are sizes of our own.
#include "db/control_rows.h"

namespace {

// Summary lists: {label string, switch element, value element}.
constexpr SummaryEntry kSummaryRows_status[] = {
    {1136, 0, 1104},  // 1136=xdmExtOutputprinterSide
    {240, 0, 1067},  // 240=xdmDstResolutionBoth
    {241, 0, 1070},  // 241=xdmResBorder
    {1101, 0, 1062},  // 1101=xdmCharBlack
    {1102, 0, 1065},  // 1102=xdmAutoCorrectPhoto
    {13182, 0, 1064},  // 13182=xdmQualityFuncEnhanceBOLD
    {1103, 0, 1057},  // 1103=xdmColorMatching
    {1104, 0, 1061},  // 1104=xdmICMIntent
    {242, 0, 1127},  // 242=xdmTTFont
    {1105, 0, 1138},  // 1105=xdmImagePrint
    {1106, 0, 1139},  // 1106=xdmColorProcess
    {1107, 0, 0},  // 1107
    {1108, 0, 1142},  // 1108=xdmPlaneUseCMYKCyan
    {1109, 0, 1144},  // 1109=xdmPlaneUseCMYKMagenta
    {1110, 0, 1143},  // 1110=xdmPlaneUseCMYKYellow
    {1111, 0, 1145},  // 1111=xdmPlaneUseCMYKBlack
    {1149, 0, 789},  // 1149=xdmFuncSelectTonerSave
    {13041, 0, 1149},  // 13041=xdmQualityFuncTextBitmap
    {1202, 0, 0},  // 1202
    {1112, 0, 0},  // 1112
    {243, 0, 1052},  // 243=xdmColorMatchingMode
    {1113, 0, 1059},  // 1113=xdmICMType
    {1125, 0, 1061},  // 1125=xdmICMIntent
    {244, 0, 1072},  // 244=xdmDitherType
    {245, 0, 1054},  // 245=xdmColorMode
    {1137, 0, 1056},  // 1137=xdmQualityFuncColorRevision
    {1114, 0, 1079},  // 1114=xdmBrightness
    {1115, 0, 1082},  // 1115=xdmContrast
    {1116, 0, 1085},  // 1116=xdmSaturation
    {1117, 0, 0},  // 1117
    {1118, 0, 1088},  // 1118=xdmColorBalanceR
    {1119, 0, 1090},  // 1119=xdmColorBalanceG
    {1120, 0, 1092},  // 1120=xdmColorBalanceB
    {1121, 0, 0},  // 1121
    {1122, 0, 0},  // 1122
    {243, 0, 265},  // 243=wdmColorMatchingText
    {1113, 0, 1059},  // 1113=xdmICMType
    {1125, 0, 262},  // 1125=wdmICMIntentText
    {244, 0, 127},  // 244=wdmDitherTypeText
    {245, 0, 268},  // 245=wdmColorModeText
    {1137, 0, 283},  // 1137=wdmQualityFuncTextColorRevision
    {1114, 0, 130},  // 1114=wdmBrightnessText
    {1115, 0, 133},  // 1115=wdmContrastText
    {1116, 0, 271},  // 1116=wdmSaturationText
    {1117, 0, 0},  // 1117
    {1118, 0, 274},  // 1118=wdmColorBalanceRText
    {1119, 0, 277},  // 1119=wdmColorBalanceGText
    {1120, 0, 280},  // 1120=wdmColorBalanceBText
    {1123, 0, 0},  // 1123
    {243, 0, 266},  // 243=wdmColorMatchingLine
    {1113, 0, 1059},  // 1113=xdmICMType
    {1125, 0, 263},  // 1125=wdmICMIntentLine
    {244, 0, 128},  // 244=wdmDitherTypeLine
    {245, 0, 269},  // 245=wdmColorModeLine
    {1137, 0, 284},  // 1137=wdmQualityFuncLineColorRevision
    {1114, 0, 131},  // 1114=wdmBrightnessLine
    {1115, 0, 134},  // 1115=wdmContrastLine
    {1116, 0, 272},  // 1116=wdmSaturationLine
    {1117, 0, 0},  // 1117
    {1118, 0, 275},  // 1118=wdmColorBalanceRLine
    {1119, 0, 278},  // 1119=wdmColorBalanceGLine
    {1120, 0, 281},  // 1120=wdmColorBalanceBLine
    {1124, 0, 0},  // 1124
    {243, 0, 267},  // 243=wdmColorMatchingImage
    {1113, 0, 1059},  // 1113=xdmICMType
    {1125, 0, 264},  // 1125=wdmICMIntentImage
    {244, 0, 129},  // 244=wdmDitherTypeImage
    {245, 0, 270},  // 245=wdmColorModeImage
    {1137, 0, 285},  // 1137=wdmQualityFuncImageColorRevision
    {1114, 0, 132},  // 1114=wdmBrightnessImage
    {1115, 0, 135},  // 1115=wdmContrastImage
    {1116, 0, 273},  // 1116=wdmSaturationImage
    {1117, 0, 0},  // 1117
    {1118, 0, 276},  // 1118=wdmColorBalanceRImage
    {1119, 0, 279},  // 1119=wdmColorBalanceGImage
    {1120, 0, 282},  // 1120=wdmColorBalanceBImage
};
constexpr SummaryEntry kSummaryRows_maint[] = {
    {1001, 0, 563},  // 1001=dmDefaultSource
    {1002, 0, 561},  // 1002=xdmMediaType
    {1003, 0, 565},  // 1003=xdmOutputTrayID
    {1004, 0, 582},  // 1004=xdmPrnMethod
    {1005, 0, 586},  // 1005=dmColor
    {253, 618, 619},  // 253=xdmFuncSelectScale/xdmScaleType
    {1006, 0, 588},  // 1006=xdmScaleV
    {1007, 0, 572},  // 1007=xdmScaleH
    {1008, 0, 572},  // 1008=xdmScaleH
    {1009, 0, 623},  // 1009=xdmFuncSelectCover
    {1010, 0, 1276},  // 1010=xdmCoverInputTray
    {1011, 0, 1282},  // 1011=xdmCoverType
    {1145, 0, 1294},  // 1145=xdmCoverMediaType
    {1015, 0, 625},  // 1015=xdmFuncSelectMark
    {1016, 0, 1297},  // 1016=xdmMPInputTray
    {1017, 0, 1304},  // 1017=xdmMarkPaperType
    {1145, 0, 1314},  // 1145=xdmMPInputMediaType
    {1126, 0, 734},  // 1126=xdmFuncSelectBack
    {1127, 0, 1400},  // 1127=xdmBackCoverInputTray
    {1128, 0, 1413},  // 1128=xdmBackCoverType
    {1142, 0, 1435},  // 1142=xdmExtOutput2ReverseCoverOutside
    {1145, 0, 1430},  // 1145=xdmReverseCoverMediaType
    {1129, 0, 738},  // 1129=xdmFuncSelectChapter
    {1145, 0, 1452},  // 1145=xdmChapterMediaType
    {254, 673, 675},  // 254=xdmFuncSelectNup/wdmNUPType
    {1201, 0, 676},  // 1201=xdmNUPPOSTKind
    {1201, 0, 675},  // 1201=wdmNUPType
    {1020, 0, 677},  // 1020=xdmNUPLine
    {255, 680, 681},  // 255=xdmFuncSelectDuplex/wdmDuplexType
    {256, 0, 684},  // 256=xdmFuncSelectWaterMark
    {1021, 0, 99},  // 1021=xdmWmID
    {1022, 0, 1164},  // 1022=wdmWmChar
    {1023, 0, 65},  // 1023=wdmWmFontName
    {1024, 0, 1168},  // 1024=wdmWmFontStyle
    {1025, 0, 1170},  // 1025=wdmWmEffect
    {1026, 0, 1172},  // 1026=wdmWmColor
    {1027, 0, 1174},  // 1027=wdmWmDensity
    {1028, 0, 1177},  // 1028=wdmWmFontPoint
    {1029, 0, 1180},  // 1029=wdmWmAngle
    {1030, 0, 1155},  // 1030=wdmWmPosi
    {1031, 0, 1156},  // 1031=wdmWmPosiTile
    {1032, 0, 1157},  // 1032=wdmWmOpaque
    {1033, 0, 1158},  // 1033=wdmWmPage
    {13075, 0, 1159},  // 13075=wdmWMFuncSelectOrder
    {1021, 0, 99},  // 1021=xdmWmID
    {1030, 0, 1155},  // 1030=wdmWmPosi
    {1034, 0, 1199},  // 1034=wdmWmFontScale
    {1031, 0, 1156},  // 1031=wdmWmPosiTile
    {1032, 0, 1157},  // 1032=wdmWmOpaque
    {1033, 0, 1158},  // 1033=wdmWmPage
    {13076, 0, 1159},  // 13076=wdmWMFuncSelectOrder
    {1035, 0, 99},  // 1035=xdmWmID
    {1036, 0, 1157},  // 1036=wdmWmOpaque
    {1033, 0, 1158},  // 1033=wdmWmPage
    {258, 0, 662},  // 258=xdmFuncSelectMargin
    {1037, 0, 0},  // 1037
    {1038, 0, 120},  // 1038=xdmHFFontName
    {1039, 0, 1212},  // 1039=xdmHFFontPoint
    {1040, 0, 1215},  // 1040=xdmHFFuncSelectDate
    {1043, 0, 1217},  // 1043=xdmHFDatePosi
    {1044, 0, 1219},  // 1044=xdmHFDateForm
    {1041, 0, 1220},  // 1041=xdmHFFuncSelectPage
    {1043, 0, 1222},  // 1043=xdmHFPagePosi
    {1044, 0, 1224},  // 1044=xdmHFPageForm
    {1042, 0, 1225},  // 1042=xdmHFFuncSelectString
    {1043, 0, 1227},  // 1043=xdmHFStrPosi
    {1044, 0, 1229},  // 1044=xdmHFStrForm
    {1045, 0, 0},  // 1045
    {1046, 0, 1241},  // 1046=xdmShiftDir
    {1047, 0, 657},  // 1047=xdmShiftMarginX
    {1048, 0, 657},  // 1048=xdmShiftMarginX
    {1049, 0, 1247},  // 1049=xdmShiftMarginY
    {1050, 0, 1247},  // 1050=xdmShiftMarginY
    {1051, 0, 0},  // 1051
    {1052, 0, 664},  // 1052=xdmMarginOdd
    {1053, 0, 666},  // 1053=xdmMarginEven
    {13077, 0, 1214},  // 13077=xdmHFFuncSelectOrder
    {13163, 0, 692},  // 13163=xdmFuncSelectCopyProtect
    {13164, 0, 1661},  // 13164=xdmCopyProtectDensity
    {13165, 0, 1659},  // 13165=xdmCopyProtectColor
    {13167, 1663, 1664},  // 13167=xdmCopyProtectFuncSelectMaskPattern/wdmCopyProtectTileMask
    {13166, 0, 1666},  // 13166=xdmCopyProtectFuncSelectSwitchPattern
    {13179, 0, 1667},  // 13179=xdmCopyProtectFuncSelectCopyGuard
    {13168, 0, 1670},  // 13168=xdmCopyProtectChar
    {13169, 0, 254},  // 13169=xdmCopyProtectFontName
    {13170, 0, 1674},  // 13170=xdmCopyProtectFontStyle
    {13173, 0, 1676},  // 13173=xdmCopyProtectPosi
    {13171, 0, 1678},  // 13171=xdmCopyProtectFontPoint
    {13172, 0, 1681},  // 13172=xdmCopyProtectAngle
    {13178, 0, 1684},  // 13178=xdmCopyProtectLinePitch
    {13176, 0, 1687},  // 13176=xdmCopyProtectFuncSelectRepeat
    {13177, 0, 1688},  // 13177=xdmCopyProtectFuncSelectReverse
    {13174, 0, 1689},  // 13174=xdmCopyProtectFuncSelectOutline
    {13175, 0, 1690},  // 13175=xdmCopyProtectFuncSelectWhiteBackground
    {257, 0, 704},  // 257=xdmFuncSelectSort
    {259, 709, 710},  // 259=xdmFuncSelectStaple/wdmStapleType
    {260, 713, 714},  // 260=xdmFuncSelectPunch/wdmPunchType
    {1054, 0, 759},  // 1054=xdmExtOutputDirection
    {1055, 0, 760},  // 1055=xdmExtOutputOrderly
    {1056, 0, 765},  // 1056=xdmExtOutputWhitePaper
    {13040, 0, 766},  // 13040=xdmExtOutput2WhitePaperSuppress
    {1057, 0, 764},  // 1057=xdmExtOutputEMFSpool
    {1058, 0, 769},  // 1058=xdmEmulation
};
constexpr SummaryEntry kSummaryRows_limit[] = {
    {1001, 0, 563},  // 1001=dmDefaultSource
    {1002, 0, 561},  // 1002=xdmMediaType
    {1003, 0, 565},  // 1003=xdmOutputTrayID
    {1005, 0, 586},  // 1005=dmColor
    {13377, 0, 576},  // 13377=dmOrientation
    {13378, 0, 570},  // 13378=dmPaperSize
    {13379, 0, 0},  // 13379
    {13380, 0, 1381},  // 13380=xdmPaperFreeSizeTray
    {13381, 0, 1389},  // 13381=xdmPaperFreeSizeOrient
    {13382, 0, 574},  // 13382=xdmOutPaperSize
    {13383, 0, 0},  // 13383
    {13384, 0, 124},  // 13384=xdmPrintFreeSizeTray
    {13385, 0, 125},  // 13385=xdmPrintFreeSizeOrient
    {1147, 0, 579},  // 1147=dmCopies
    {1004, 0, 582},  // 1004=xdmPrnMethod
    {13400, 0, 1016},  // 13400=xdmMergeFileName
    {13386, 0, 845},  // 13386=xdmUserID
    {13387, 0, 845},  // 13387=xdmUserID
    {13396, 0, 1018},  // 13396=xdmJOBPassword
    {13391, 0, 1038},  // 13391=xdmOwnerName
    {13392, 0, 1033},  // 13392=xdmDocumentName
    {13397, 0, 1023},  // 13397=xdmStoredPassword
    {13388, 0, 845},  // 13388=xdmUserID
    {13393, 0, 1033},  // 13393=xdmDocumentName
    {13389, 0, 845},  // 13389=xdmUserID
    {13394, 0, 1033},  // 13394=xdmDocumentName
    {13398, 0, 1023},  // 13398=xdmStoredPassword
    {13401, 0, 1032},  // 13401=xdmSharedPrnData
    {13390, 0, 845},  // 13390=xdmUserID
    {13395, 0, 1033},  // 13395=xdmDocumentName
    {13399, 0, 1023},  // 13399=xdmStoredPassword
    {13402, 0, 1032},  // 13402=xdmSharedPrnData
    {253, 618, 619},  // 253=xdmFuncSelectScale/xdmScaleType
    {13403, 0, 572},  // 13403=xdmScaleH
    {13404, 0, 635},  // 13404=xdmScaleCentering
    {1009, 0, 623},  // 1009=xdmFuncSelectCover
    {1010, 0, 1276},  // 1010=xdmCoverInputTray
    {1011, 0, 1282},  // 1011=xdmCoverType
    {1145, 0, 1294},  // 1145=xdmCoverMediaType
    {1015, 0, 625},  // 1015=xdmFuncSelectMark
    {1016, 0, 1297},  // 1016=xdmMPInputTray
    {1017, 0, 1304},  // 1017=xdmMarkPaperType
    {1145, 0, 1314},  // 1145=xdmMPInputMediaType
    {1126, 0, 734},  // 1126=xdmFuncSelectBack
    {1127, 0, 1400},  // 1127=xdmBackCoverInputTray
    {1128, 0, 1413},  // 1128=xdmBackCoverType
    {1145, 0, 1408},  // 1145=xdmBackCoverMediaType
    {1129, 0, 738},  // 1129=xdmFuncSelectChapter
    {254, 0, 673},  // 254=xdmFuncSelectNup
    {1201, 0, 676},  // 1201=xdmNUPPOSTKind
    {1201, 0, 675},  // 1201=wdmNUPType
    {1020, 0, 677},  // 1020=xdmNUPLine
    {255, 680, 681},  // 255=xdmFuncSelectDuplex/wdmDuplexType
    {256, 0, 684},  // 256=xdmFuncSelectWaterMark
    {1021, 0, 99},  // 1021=xdmWmID
    {1022, 0, 1164},  // 1022=wdmWmChar
    {1023, 0, 65},  // 1023=wdmWmFontName
    {1024, 0, 1168},  // 1024=wdmWmFontStyle
    {1025, 0, 1170},  // 1025=wdmWmEffect
    {1026, 0, 1172},  // 1026=wdmWmColor
    {1027, 0, 1174},  // 1027=wdmWmDensity
    {1028, 0, 1177},  // 1028=wdmWmFontPoint
    {1029, 0, 1180},  // 1029=wdmWmAngle
    {1030, 0, 1155},  // 1030=wdmWmPosi
    {1031, 0, 1156},  // 1031=wdmWmPosiTile
    {1032, 0, 1157},  // 1032=wdmWmOpaque
    {1033, 0, 1158},  // 1033=wdmWmPage
    {13405, 0, 1159},  // 13405=wdmWMFuncSelectOrder
    {1034, 0, 1199},  // 1034=wdmWmFontScale
    {13406, 0, 1197},  // 13406=wdmWmImage
    {1035, 0, 99},  // 1035=xdmWmID
    {1036, 0, 1157},  // 1036=wdmWmOpaque
    {1033, 0, 1158},  // 1033=wdmWmPage
    {258, 0, 662},  // 258=xdmFuncSelectMargin
    {1037, 0, 0},  // 1037
    {1038, 0, 120},  // 1038=xdmHFFontName
    {1039, 0, 1212},  // 1039=xdmHFFontPoint
    {1040, 0, 1215},  // 1040=xdmHFFuncSelectDate
    {1043, 0, 1217},  // 1043=xdmHFDatePosi
    {1044, 0, 1219},  // 1044=xdmHFDateForm
    {1041, 0, 1220},  // 1041=xdmHFFuncSelectPage
    {1043, 0, 1222},  // 1043=xdmHFPagePosi
    {1044, 0, 1224},  // 1044=xdmHFPageForm
    {1042, 0, 1225},  // 1042=xdmHFFuncSelectString
    {1043, 0, 1227},  // 1043=xdmHFStrPosi
    {1044, 0, 1229},  // 1044=xdmHFStrForm
    {1045, 0, 0},  // 1045
    {1046, 0, 1241},  // 1046=xdmShiftDir
    {1047, 0, 657},  // 1047=xdmShiftMarginX
    {1048, 0, 657},  // 1048=xdmShiftMarginX
    {1049, 0, 1247},  // 1049=xdmShiftMarginY
    {1050, 0, 1247},  // 1050=xdmShiftMarginY
    {1051, 0, 0},  // 1051
    {1052, 0, 664},  // 1052=xdmMarginOdd
    {1053, 0, 666},  // 1053=xdmMarginEven
    {13405, 0, 1214},  // 13405=xdmHFFuncSelectOrder
    {13163, 0, 692},  // 13163=xdmFuncSelectCopyProtect
    {13165, 0, 1659},  // 13165=xdmCopyProtectColor
    {13164, 0, 1661},  // 13164=xdmCopyProtectDensity
    {13167, 1663, 1664},  // 13167=xdmCopyProtectFuncSelectMaskPattern/wdmCopyProtectTileMask
    {13166, 0, 1666},  // 13166=xdmCopyProtectFuncSelectSwitchPattern
    {13179, 0, 1667},  // 13179=xdmCopyProtectFuncSelectCopyGuard
    {13168, 0, 1670},  // 13168=xdmCopyProtectChar
    {13169, 0, 254},  // 13169=xdmCopyProtectFontName
    {13170, 0, 1674},  // 13170=xdmCopyProtectFontStyle
    {13173, 0, 1676},  // 13173=xdmCopyProtectPosi
    {13171, 0, 1678},  // 13171=xdmCopyProtectFontPoint
    {13172, 0, 1681},  // 13172=xdmCopyProtectAngle
    {13178, 0, 1684},  // 13178=xdmCopyProtectLinePitch
    {13176, 0, 1687},  // 13176=xdmCopyProtectFuncSelectRepeat
    {13177, 0, 1688},  // 13177=xdmCopyProtectFuncSelectReverse
    {13174, 0, 1689},  // 13174=xdmCopyProtectFuncSelectOutline
    {13175, 0, 1690},  // 13175=xdmCopyProtectFuncSelectWhiteBackground
    {257, 0, 704},  // 257=xdmFuncSelectSort
    {259, 709, 710},  // 259=xdmFuncSelectStaple/wdmStapleType
    {260, 713, 714},  // 260=xdmFuncSelectPunch/wdmPunchType
    {1054, 0, 759},  // 1054=xdmExtOutputDirection
    {1055, 0, 760},  // 1055=xdmExtOutputOrderly
    {1056, 0, 765},  // 1056=xdmExtOutputWhitePaper
    {13040, 0, 766},  // 13040=xdmExtOutput2WhitePaperSuppress
    {1057, 0, 764},  // 1057=xdmExtOutputEMFSpool
    {1058, 0, 769},  // 1058=xdmEmulation
    {1202, 0, 0},  // 1202
    {13410, 0, 835},  // 13410=xdmUIModeChange
    {13411, 0, 845},  // 13411=xdmUserID
    {13412, 0, 1729},  // 13412=wdmAuthenticationUserName
    {13414, 0, 1797},  // 13414=xdmRotationMode
    {13415, 0, 1799},  // 13415=xdmExtOutputPaperRotation
    {13416, 0, 1808},  // 13416=xdmNupLayout
    {13417, 0, 1812},  // 13417=xdmBookLayout
    {13418, 0, 1358},  // 13418=xdmLoadShare
    {13419, 0, 0},  // 13419
    {13420, 0, 948},  // 13420=xdmActionMarge
    {13421, 0, 949},  // 13421=xdmActionProof
    {13422, 0, 961},  // 13422=xdmActionSecurity
    {13423, 0, 950},  // 13423=xdmActionStored
    {13424, 0, 952},  // 13424=xdmActionOverlay
    {13425, 0, 953},  // 13425=xdmActionPause
    {13426, 0, 954},  // 13426=xdmActionSave
    {13427, 0, 955},  // 13427=xdmActionPrintAndSave
    {13428, 0, 940},  // 13428=xdmSortType
    {13439, 1604, 1609},  // 13439=xdmExtOutput2OrientationManualTray/xdmOrientationManualTray
    {13441, 0, 802},  // 13441=xdmExtPrintArea
    {13442, 0, 0},  // 13442
    {13443, 0, 854},  // 13443=xdmPrinterMemory
    {13449, 0, 1740},  // 13449=xdmFunc2SelectJobComplete
    {13450, 0, 1741},  // 13450=xdmFunc2SelectJobErr
    {13451, 0, 1742},  // 13451=wdmImageFormJob
    {13452, 0, 1767},  // 13452=wdmImageFormNumber
    {13453, 0, 1772},  // 13453=wdmImageFormName
    {13454, 0, 1779},  // 13454=wdmImageFormOrient
    {13455, 0, 1744},  // 13455=xdmPreviewPrint
    {13456, 0, 1705},  // 13456=xdmPrnFuncAuthenticationMode
    {13457, 0, 1706},  // 13457=xdmPrnFuncAuthenticationSecureMode
    {13458, 0, 1712},  // 13458=xdmPrnFuncTakeOver
    {1202, 0, 0},  // 1202
    {13459, 0, 779},  // 13459=xdmPrintMacro
    {13460, 0, 788},  // 13460=xdmBalanceMacro
    {13461, 0, 1044},  // 13461=wdmUserSetName
    {1136, 0, 1104},  // 1136=xdmExtOutputprinterSide
    {240, 0, 1067},  // 240=xdmDstResolutionBoth
    {241, 0, 1070},  // 241=xdmResBorder
    {1101, 0, 1062},  // 1101=xdmCharBlack
    {1102, 0, 1065},  // 1102=xdmAutoCorrectPhoto
    {13182, 0, 1064},  // 13182=xdmQualityFuncEnhanceBOLD
    {1103, 0, 1057},  // 1103=xdmColorMatching
    {1104, 0, 1061},  // 1104=xdmICMIntent
    {242, 0, 1127},  // 242=xdmTTFont
    {1105, 0, 1138},  // 1105=xdmImagePrint
    {1106, 0, 1139},  // 1106=xdmColorProcess
    {1107, 0, 0},  // 1107
    {1108, 0, 1142},  // 1108=xdmPlaneUseCMYKCyan
    {1109, 0, 1144},  // 1109=xdmPlaneUseCMYKMagenta
    {1110, 0, 1143},  // 1110=xdmPlaneUseCMYKYellow
    {1111, 0, 1145},  // 1111=xdmPlaneUseCMYKBlack
    {13041, 0, 1149},  // 13041=xdmQualityFuncTextBitmap
    {1149, 0, 789},  // 1149=xdmFuncSelectTonerSave
    {1112, 0, 0},  // 1112
    {1113, 0, 1059},  // 1113=xdmICMType
    {244, 0, 1072},  // 244=xdmDitherType
    {245, 0, 1054},  // 245=xdmColorMode
    {13462, 0, 1056},  // 13462=xdmQualityFuncColorRevision
    {1114, 0, 1079},  // 1114=xdmBrightness
    {1115, 0, 1082},  // 1115=xdmContrast
    {1116, 0, 1085},  // 1116=xdmSaturation
    {1117, 0, 0},  // 1117
    {1118, 0, 1088},  // 1118=xdmColorBalanceR
    {1119, 0, 1090},  // 1119=xdmColorBalanceG
    {1120, 0, 1092},  // 1120=xdmColorBalanceB
    {1121, 0, 0},  // 1121
    {1122, 0, 0},  // 1122
    {1113, 0, 1059},  // 1113=xdmICMType
    {244, 0, 127},  // 244=wdmDitherTypeText
    {245, 0, 268},  // 245=wdmColorModeText
    {13462, 0, 283},  // 13462=wdmQualityFuncTextColorRevision
    {1114, 0, 130},  // 1114=wdmBrightnessText
    {1115, 0, 133},  // 1115=wdmContrastText
    {1116, 0, 271},  // 1116=wdmSaturationText
    {1117, 0, 0},  // 1117
    {1118, 0, 274},  // 1118=wdmColorBalanceRText
    {1119, 0, 277},  // 1119=wdmColorBalanceGText
    {1120, 0, 280},  // 1120=wdmColorBalanceBText
    {1123, 0, 0},  // 1123
    {1113, 0, 1059},  // 1113=xdmICMType
    {244, 0, 128},  // 244=wdmDitherTypeLine
    {245, 0, 269},  // 245=wdmColorModeLine
    {13462, 0, 284},  // 13462=wdmQualityFuncLineColorRevision
    {1114, 0, 131},  // 1114=wdmBrightnessLine
    {1115, 0, 134},  // 1115=wdmContrastLine
    {1116, 0, 272},  // 1116=wdmSaturationLine
    {1117, 0, 0},  // 1117
    {1118, 0, 275},  // 1118=wdmColorBalanceRLine
    {1119, 0, 278},  // 1119=wdmColorBalanceGLine
    {1120, 0, 281},  // 1120=wdmColorBalanceBLine
    {1124, 0, 0},  // 1124
    {1113, 0, 1059},  // 1113=xdmICMType
    {244, 0, 129},  // 244=wdmDitherTypeImage
    {245, 0, 270},  // 245=wdmColorModeImage
    {13462, 0, 285},  // 13462=wdmQualityFuncImageColorRevision
    {1114, 0, 132},  // 1114=wdmBrightnessImage
    {1115, 0, 135},  // 1115=wdmContrastImage
    {1116, 0, 273},  // 1116=wdmSaturationImage
    {1117, 0, 0},  // 1117
    {1118, 0, 276},  // 1118=wdmColorBalanceRImage
    {1119, 0, 279},  // 1119=wdmColorBalanceGImage
    {1120, 0, 282},  // 1120=wdmColorBalanceBImage
};
constexpr SummaryEntry kSummaryRows_version[] = {
    {13331, 0, 0},  // 13331
    {13332, 0, 1498},  // 13332=wdmDriverVersion
    {1202, 0, 0},  // 1202
    {13001, 0, 0},  // 13001
    {13002, 0, 0},  // 13002
    {1202, 0, 0},  // 1202
    {1202, 0, 0},  // 1202
    {13333, 0, 1506},  // 13333=xdmSystemVersion
    {13334, 0, 1507},  // 13334=xdmEmulationVersion
    {13335, 0, 887},  // 13335=xdmUserCode
};

}  // namespace

constinit const ControlSummaryBlock kSummary_status = {kBlockListOrSummary, 76, kSummaryRows_status};  // control 2248
constinit const ControlSummaryBlock kSummary_maint = {kBlockListOrSummary, 103, kSummaryRows_maint};  // control 2148
constinit const ControlSummaryBlock kSummary_limit = {kBlockListOrSummary, 226, kSummaryRows_limit};  // control 3164
constinit const ControlSummaryBlock kSummary_version = {kBlockListOrSummary, 10, kSummaryRows_version};  // control 3086

// The tray, media and output combos of the preset page refuse restricted entries.
constinit const ControlRestrictedEntryBlock kRestrictedEntries = {kBlockListOrSummary, 1, 7005};

namespace {
constexpr ControlRepeatStepRow kStepDownRows[] = {{2273, -1}, {2275, -1}, {2277, -1}};
constexpr ControlRepeatStepRow kStepUpRows[] = {{2273, 1}, {2275, 1}, {2277, 1}};
}  // namespace
// The two colour-balance buttons step the three balance sliders together.
constinit const ControlRepeatStepBlock kRepeatStepDown = {kBlockRepeatStep, 3, kStepDownRows};
constinit const ControlRepeatStepBlock kRepeatStepUp = {kBlockRepeatStep, 3, kStepUpRows};

// The six flat colour sliders, in slider order, each with its own track picture.
constinit const ControlScrollBlock kSliderScroll[6] = {
    {kBlockScroll, 1, 10, 6162},
    {kBlockScroll, 1, 10, 6163},
    {kBlockScroll, 1, 10, 6164},
    {kBlockScroll, 1, 10, 6165},
    {kBlockScroll, 1, 10, 6166},
    {kBlockScroll, 1, 10, 6167},
};

// The sample picture of the colour dialog: words 3-8 are the six sliders.
constinit const WORD kSampleBlock[9] = {kBlockSample, 0, 0, 2264, 2267, 2270, 2273, 2275, 2277};

// The stamp preview: words 1-14 are the element numbers of the stamp settings 929, 945, 951, 938,
// 947, 937, 944, 946, 930, 952, 939, 940, 935 and 941.
constinit const WORD kStampPreviewBlock[15] = {kBlockStampPreview, 1164, 65, 1168, 1170, 1172, 1174, 1180, 1177, 1197, 1199, 1155, 1156, 1157, 1158};

// The hidden-functions check list: one setting per row of its option list.
constinit const WORD kHiddenFunctionSettings[96] = {
    349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360,
    361, 362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372,
    373, 374, 375, 376, 377, 378, 379, 380, 447, 448, 449, 450,
    451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 462,
    463, 464, 465, 466, 467, 468, 469, 470, 471, 472, 473, 474,
    475, 476, 477, 478, 615, 616, 617, 618, 619, 620, 621, 622,
    623, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633, 634,
    635, 636, 637, 638, 639, 640, 641, 642, 643, 644, 645, 646,
};

namespace {
// {control id, item width, item height}, ended by id 0; the first row of an id wins.
constexpr ControlSizeRow kControlSizes[] = {
    {2001, 108, 107},
    {2139, 108, 107},
    {20561, 16, 14},  // ours
    {2007, 16, 14},  // ours
    {2011, 16, 14},  // ours
    {2017, 16, 14},  // ours
    {2023, 16, 14},  // ours
    {2032, 16, 14},  // ours
    {20586, 16, 14},  // ours
    {2036, 16, 14},  // ours
    {2041, 16, 14},  // ours
    {20606, 16, 14},  // ours
    {2017, 16, 14},  // ours
    {2053, 16, 14},  // ours
    {20619, 16, 14},  // ours
    {2064, 16, 14},  // ours
    {2007, 16, 14},  // ours
    {2066, 16, 14},  // ours
    {2078, 16, 14},  // ours
    {2083, 16, 14},  // ours
    {2085, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {20679, 16, 14},  // ours
    {2087, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {20683, 16, 14},  // ours
    {2089, 16, 14},  // ours
    {2095, 16, 14},  // ours
    {2100, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {20712, 16, 14},  // ours
    {2102, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {20716, 16, 14},  // ours
    {2895, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {2713, 16, 14},  // ours
    {2813, 16, 14},  // ours
    {2109, 16, 14},  // ours
    {20769, 16, 14},  // ours
    {2134, 16, 14},  // ours
    {20799, 16, 14},  // ours
    {2152, 16, 14},  // ours
    {2164, 16, 14},  // ours
    {2166, 0, 26},  // ours: the tray list's rows hold its 32 x 24 orientation pictures whole
    {20854, 16, 14},  // ours
    {2168, 16, 14},  // ours
    {2170, 16, 14},  // ours
    {2383, 16, 14},  // ours
    {2385, 16, 14},  // ours
    {2384, 16, 14},  // ours
    {2217, 16, 14},  // ours
    {2364, 16, 14},  // ours
    {21032, 16, 14},  // ours
    {2256, 16, 14},  // ours
    {2260, 16, 14},  // ours
    {21057, 16, 14},  // ours
    {2574, 16, 14},  // ours
    {21065, 16, 14},  // ours
    {21067, 16, 14},  // ours
    {21070, 16, 14},  // ours
    {2258, 16, 14},  // ours
    {21074, 16, 14},  // ours
    {2256, 16, 14},  // ours
    {21105, 16, 14},  // ours
    {2574, 16, 14},  // ours
    {2385, 16, 14},  // ours
    {2291, 16, 14},  // ours
    {2384, 16, 14},  // ours
    {21138, 16, 14},  // ours
    {21139, 16, 14},  // ours
    {21152, 16, 14},  // ours
    {21155, 16, 14},  // ours
    {2314, 16, 14},  // ours
    {21168, 16, 14},  // ours
    {21170, 16, 14},  // ours
    {21172, 16, 14},  // ours
    {21188, 16, 14},  // ours
    {21191, 16, 14},  // ours
    {2647, 16, 14},  // ours
    {21217, 16, 14},  // ours
    {21219, 16, 14},  // ours
    {21222, 16, 14},  // ours
    {21224, 16, 14},  // ours
    {21227, 16, 14},  // ours
    {21229, 16, 14},  // ours
    {21241, 16, 14},  // ours
    {2440, 16, 14},  // ours
    {2861, 16, 14},  // ours
    {2443, 16, 14},  // ours
    {2863, 16, 14},  // ours
    {21325, 16, 14},  // ours
    {21343, 16, 14},  // ours
    {2697, 16, 14},  // ours
    {2752, 16, 14},  // ours
    {2865, 16, 14},  // ours
    {2846, 16, 14},  // ours
    {2855, 16, 14},  // ours
    {2771, 16, 14},  // ours
    {21452, 16, 14},  // ours
    {21458, 16, 14},  // ours
    {2800, 16, 14},  // ours
    {21479, 16, 14},  // ours
    {2457, 32, 24},  // ours: a row is one picture, at the placeholder pictures' size
    {2921, 16, 14},  // ours
    {2937, 16, 14},  // ours
    {21665, 16, 14},  // ours
    {2948, 16, 14},  // ours
    {21674, 16, 14},  // ours
    {21676, 16, 14},  // ours
    {21808, 16, 14},  // ours
    {21812, 16, 14},  // ours
    {3112, 16, 14},  // ours
    {3148, 16, 14},  // ours
    {0, 0, 0},
};
}  // namespace

const ControlSizeRow* CfgGetControlSizeTable() { return kControlSizes; }
