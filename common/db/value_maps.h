// Generated once from the driver's table listings; maintained as source from here on.
// The value maps of the settings that have one (declared for the item table).
#pragma once

#include "db/db.h"

// Declares one array of SettingValueMap rows per setting, so that a table of settings can point at
// a map without holding its rows. The bounds are left open, so code that sees only these
// declarations cannot take the sizeof of a map and has to walk its rows up to the terminator. Four
// maps go on after that terminator with a second half, and a separate list of pointers names them,
// because nothing in a map's declaration tells the two kinds apart.
extern const SettingValueMap kMap_dmOrientation[];
extern const SettingValueMap kMap_dmPaperSize[];
extern const SettingValueMap kMap_dmDefaultSource[];
extern const SettingValueMap kMap_dmColor[];
// A const array at namespace scope has internal linkage by default in C++, so extern is what makes
// each name refer to one array across the program. A definition that neither sees this header nor
// says extern itself would stay private to its own source file, and users of the map would fail to
// link.
extern const SettingValueMap kMap_xdmUIModeChange[];
extern const SettingValueMap kMap_xdmPresetNo[];
extern const SettingValueMap kMap_xdmOutPaperSize[];
extern const SettingValueMap kMap_xdmOutputTrayID[];
extern const SettingValueMap kMap_xdmMediaType[];
extern const SettingValueMap kMap_xdmScaleType[];
extern const SettingValueMap kMap_xdmNUPPOSTKind[];
extern const SettingValueMap kMap_xdmNUPType[];
extern const SettingValueMap kMap_xdmDuplexType[];
extern const SettingValueMap kMap_xdmShiftDir[];
extern const SettingValueMap kMap_xdmHFDatePosi[];
extern const SettingValueMap kMap_xdmHFDateForm[];
extern const SettingValueMap kMap_xdmHFPagePosi[];
extern const SettingValueMap kMap_xdmHFPageForm[];
extern const SettingValueMap kMap_xdmHFStrForm[];
extern const SettingValueMap kMap_xdmSortType[];
extern const SettingValueMap kMap_xdmPunchType[];
extern const SettingValueMap kMap_xdmStapleType[];
extern const SettingValueMap kMap_xdmMarkPaperType[];
extern const SettingValueMap kMap_xdmMPInputTray[];
extern const SettingValueMap kMap_xdmCoverType[];
extern const SettingValueMap kMap_xdmBackCoverType[];
extern const SettingValueMap kMap_xdmAdjustMode[];
extern const SettingValueMap kMap_xdmAdjustObject[];
extern const SettingValueMap kMap_xdmICMType[];
extern const SettingValueMap kMap_xdmICMIntent[];
extern const SettingValueMap kMap_xdmColorMatchingMode[];
extern const SettingValueMap kMap_xdmColorMode[];
extern const SettingValueMap kMap_xdmDitherType[];
extern const SettingValueMap kMap_xdmDstResolutionBoth[];
extern const SettingValueMap kMap_xdmDspUnit[];
extern const SettingValueMap kMap_xdmExtPrintArea[];
extern const SettingValueMap kMap_xdmPrintMacro[];
extern const SettingValueMap kMap_xdmBalanceMacro[];
extern const SettingValueMap kMap_xdmUserPrintMacro[];
extern const SettingValueMap kMap_xdmTTFont[];
extern const SettingValueMap kMap_xdmResBorder[];
extern const SettingValueMap kMap_xdmTonerSave[];
extern const SettingValueMap kMap_xdmEmulation[];
extern const SettingValueMap kMap_xdmPrnMethod[];
extern const SettingValueMap kMap_xdmLoadShare[];
extern const SettingValueMap kMap_xdmPaperFreeSizeTray[];
extern const SettingValueMap kMap_xdmPaperFreeSizeOrient[];
extern const SettingValueMap kMap_xdmOrientationManualTray[];
extern const SettingValueMap kMap_xdmCoverMediaType[];
extern const SettingValueMap kMap_xdmReverseCoverInputTray[];
extern const SettingValueMap kMap_xdmReverseCoverMediaType[];
extern const SettingValueMap kMap_xdmReverseCoverType[];
extern const SettingValueMap kMap_xdmHiddenDstResolutionBoth[];
extern const SettingValueMap kMap_xdmFoldType[];
extern const SettingValueMap kMap_xdmCopyProtectColor[];
extern const SettingValueMap kMap_xdmCopyProtectTileMask[];
extern const SettingValueMap kMap_xdmCopyProtectPosi[];
extern const SettingValueMap kMap_xdmCopyProtectFontStyle[];
extern const SettingValueMap kMap_xdmRotationMode[];
extern const SettingValueMap kMap_xdmNupLayout[];
extern const SettingValueMap kMap_xdmBookLayout[];
extern const SettingValueMap kMap_wdmFreeSizeOrient[];
extern const SettingValueMap kMap_wdmUserSetType[];
extern const SettingValueMap kMap_wdmWmEffect[];
extern const SettingValueMap kMap_wdmWmPosi[];
extern const SettingValueMap kMap_wdmWmColor[];
extern const SettingValueMap kMap_wdmWmFontStyle[];
// Six maps of this group have a namesake in the xdm group: NUPType, DuplexType, PunchType,
// StapleType, FoldType and CopyProtectTileMask. They are separate arrays, so a row added to one
// does not appear in the other.
extern const SettingValueMap kMap_wdmNUPType[];
extern const SettingValueMap kMap_wdmDuplexType[];
extern const SettingValueMap kMap_wdmPunchType[];
extern const SettingValueMap kMap_wdmStapleType[];
extern const SettingValueMap kMap_wdmChapterKind[];
extern const SettingValueMap kMap_wdmChapterPrint[];
extern const SettingValueMap kMap_wdmFoldType[];
extern const SettingValueMap kMap_wdmCopyProtectTileMask[];
extern const SettingValueMap kMap_wdmImageFormOrient[];
extern const SettingValueMap kMap_xdmPrinterMemory[];
extern const SettingValueMap kMap_xdmTray1Paper[];
extern const SettingValueMap kMap_xdmTray1Media[];
extern const SettingValueMap kMap_xdmLockDstResolutionBoth[];

// The maps that carry a landscape half after their first terminator (settings 92, 94, 120, 121).
// Every other map ends at its first terminator.
inline constexpr int kTwoHalfValueMapCount = 4;
// Only for a map listed here may a reader step past the first terminator to reach the landscape
// half; on another map that step would leave the array. The entries are addresses of maps and
// carry no setting number. The bound comes from the count above, so a new two-half map needs both
// the count and the list changed: too many entries do not compile, and too few leave null pointers
// at the end.
extern const SettingValueMap* const kTwoHalfValueMaps[kTwoHalfValueMapCount];
