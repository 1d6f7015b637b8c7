// Generated once from the driver's table listings; maintained as source from here on.
// The registered value lists: the values a setting may take, tested by the DEVMODE checks. A
// setting has a list when its value names give its values (every distinct stored value, in
// value-name order), counting only the names that carry the setting's own name number: the names
// other controls carry for the same setting are labels whose value 0 is no value of the setting
// (no source 0 for dmDefaultSource). Settings 14 and 17 list the resolutions only, not the
// negative print-quality keywords; the three one-bit settings whose repair tests membership list
// 0 and 1. The built-in function codes of setting 1018 and the list items of the user-interface
// work settings 1544-1557 are names of commands and pictures, not stored values, and have no list.
#include "db/db_private.h"

namespace {
// The number in an array's name is the setting id that its row in kRows carries, so k7 belongs to
// the row {7, ...}. A new list needs both parts: the array holds the values, but only the row
// makes it reachable from outside this unnamed namespace. The row takes its count with std::size,
// so adding a value here changes the count with no second edit.
constexpr LONG k7[] = {1, 2};  // dmOrientation
// The order follows the value names, not the numbers: 267 and 268 come before 66, and 1 stands
// after 88. A search must therefore compare value by value over the whole count; a binary search
// or a test between first and last would give wrong answers.
constexpr LONG k8[] = {267, 268, 66, 8, 9, 11, 70, 43, 82, 270, 271, 269, 12, 13, 88, 1, 5, 6, 3,
                       512, 256, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393};  // dmPaperSize
constexpr LONG k13[] = {7, 1, 3, 2, 256, 11, 4};  // dmDefaultSource
// The entries are plain positive numbers, so a negative keyword such as -4 is not found here and
// has to be handled apart from a membership test. The same seven values stand in k17, k38 and k39;
// these are separate arrays, so a resolution added to one does not reach the others.
constexpr LONG k14[] = {150, 200, 300, 400, 600, 1200, 2400};  // dmPrintQuality
constexpr LONG k15[] = {2, 1};  // dmColor
constexpr LONG k17[] = {150, 200, 300, 400, 600, 1200, 2400};  // dmYResolution
constexpr LONG k27[] = {1, 2, 3, 4};  // dmICMMethod
constexpr LONG k28[] = {1, 2, 3, 4};  // dmICMIntent
// The 73 values form blocks with holes: 1-3, 257-276, 279-302, 385-386, 513-520 and 1025-1040. A
// range test would wrongly accept 277, 278 or 303, which is why the values are written out one by
// one.
constexpr LONG k29[] = {1, 2, 3, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269,
                        270, 271, 272, 273, 274, 275, 276, 279, 280, 281, 282, 283, 284, 285, 286,
                        287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301,
                        302, 385, 386, 513, 514, 515, 516, 517, 518, 519, 520, 1025, 1026, 1027,
                        1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040};  // dmMediaType
constexpr LONG k36[] = {1, 0};  // xdmUIModeChange
constexpr LONG k37[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // xdmPresetNo
// Width and height have their own lists, and membership says nothing about the pair: 150 and 2400
// are both members, so 150 by 2400 passes two separate tests. A rule about which pairs go together
// cannot be expressed in this table.
constexpr LONG k38[] = {150, 200, 300, 400, 600, 1200, 2400};  // xdmDstResolutionW
constexpr LONG k39[] = {150, 200, 300, 400, 600, 1200, 2400};  // xdmDstResolutionH
// This is not a copy of k8. It lacks 66, 256 and 267-271 and has 1024 and 448 in addition, so a
// paper number valid for dmPaperSize may fail here: 256 is in k8 but not in this list.
constexpr LONG k46[] = {1024, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 448, 384, 385, 386,
                        387, 388, 389, 390, 391, 392, 393};  // xdmOutPaperSize
// The 22 values leave out numbers in between, such as 1, 3 and 14, and 4 comes last although it is
// among the smallest. Zero is an ordinary member, so a zero value cannot be taken as the end of a
// list; only the count in the row gives the length.
constexpr LONG k53[] = {0, 2, 13, 33, 34, 35, 36, 15, 16, 17, 18, 19, 20, 21, 22, 23, 39, 42, 40,
                        41, 46, 4};  // xdmOutputTrayID
// These 18 values are also in k29, but not the other way round: 3 or 1040 is a valid dmMediaType
// and has no match here. Copying a value from the wider setting to this one therefore needs a
// fresh test against this list.
constexpr LONG k54[] = {300, 301, 1, 260, 258, 291, 298, 264, 265, 262, 257, 293, 297, 299, 271, 2,
                        263, 272};  // xdmMediaType
// Zero is not a member, so a field that was merely cleared fails the test, unlike the one of
// setting 88 just below, whose list accepts 0.
constexpr LONG k87[] = {2, 1, 3};  // xdmScaleType
constexpr LONG k88[] = {0, 1};  // xdmScaleCentering
constexpr LONG k91[] = {1, 2, 3, 4, 9};  // xdmNUPPOSTKind
// The largest values exceed a signed 16-bit number: 32769 held in a WORD reads as -32767 when
// taken as a SHORT and would then match nothing. A 16-bit field must be widened without sign
// before it is compared with these LONG values. k954 holds the same 18 values with 3 in another
// place.
constexpr LONG k92[] = {1, 2, 33, 34, 37, 38, 65, 66, 69, 70, 97, 98, 101, 102, 32769, 32770, 32771,
                        3};  // xdmNUPType
// The nine values here are the same set as in k955, in another order. The numbered lists kList0
// and kList1 split this set in two without overlap: 1, 17, 20 on one side and 2, 3, 18, 19, 21, 22
// on the other. A value added here would be in neither of them until it is added there too.
constexpr LONG k94[] = {3, 2, 1, 22, 21, 19, 18, 20, 17};  // xdmDuplexType
constexpr LONG k95[] = {0, 1, 2, 3, 4};  // xdmShiftDir
constexpr LONG k108[] = {1, 2, 3, 4, 5, 6};  // xdmHFDatePosi
// Two runs, 0-5 and 16-21, with nothing valid from 6 to 15.
constexpr LONG k109[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21};  // xdmHFDateForm
constexpr LONG k110[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 13, 14};  // xdmHFPagePosi
// Zero stands in the middle of the list, so a loop that stopped at the first zero would miss 4.
constexpr LONG k111[] = {1, 2, 3, 0, 4};  // xdmHFPageForm
constexpr LONG k112[] = {1, 2, 3, 4, 5, 6};  // xdmHFStrPosi
constexpr LONG k113[] = {0, 1, 2};  // xdmHFStrForm
constexpr LONG k117[] = {0, 1, 2, 3, 128};  // xdmWmKind
constexpr LONG k119[] = {1, 6, 4};  // xdmSortType
constexpr LONG k120[] = {3, 1, 2};  // xdmPunchType
constexpr LONG k121[] = {50, 49, 34, 33, 67, 65, 66, 68};  // xdmStapleType
constexpr LONG k122[] = {1, 2};  // xdmMarkPaperType
// The same seven tray values recur in fourteen lists: 123, 125, 127, 408, 997-999, 1003,
// 10276-10280 and 10288. They are independent arrays, so a tray number that is to be valid for
// them all has to be added fourteen times. k13 differs: it has 7 and lacks 286.
constexpr LONG k123[] = {1, 3, 2, 256, 11, 4, 286};  // xdmMPInputTray
constexpr LONG k124[] = {1, 2, 3};  // xdmCoverType
constexpr LONG k125[] = {1, 3, 2, 256, 11, 4, 286};  // xdmCoverInputTray
// Unlike k124 for the front cover, this list has 0 and lacks 1, so a value of 1 copied from
// xdmCoverType is not a member here.
constexpr LONG k126[] = {0, 2, 3};  // xdmBackCoverType
constexpr LONG k127[] = {1, 3, 2, 256, 11, 4, 286};  // xdmBackCoverInputTray
constexpr LONG k128[] = {0, 1};  // xdmAdjustMode
constexpr LONG k129[] = {0, 1, 2};  // xdmAdjustObject
constexpr LONG k131[] = {0, 1};  // xdmICMType
constexpr LONG k132[] = {0, 1, 2, 3};  // xdmICMIntent
// 24 values: 0-2, 6, 128-131 and 200-215. The numbers 3-5 and 7 are not members. The lists of
// settings 961-963 repeat this set, so the four have to be kept in step by hand.
constexpr LONG k133[] = {128, 129, 130, 131, 0, 1, 2, 6, 200, 201, 202, 203, 204, 205, 206, 207,
                         208, 209, 210, 211, 212, 213, 214, 215};  // xdmColorMatchingMode
// Values from 128 up need an unsigned reading when they come from a byte: 255 taken as a signed
// char becomes -1 and is not found. Settings 964-966 use the same eight values.
constexpr LONG k134[] = {128, 129, 130, 131, 0, 1, 2, 255};  // xdmColorMode
constexpr LONG k135[] = {0, 1};  // xdmCharBlack
// 261 is missing between 260 and 262, so the lower group cannot be tested as a range. Settings
// 967-969 use the same nine values.
constexpr LONG k137[] = {512, 513, 514, 515, 258, 259, 260, 262, 263};  // xdmDitherType
// These are codes and not dots per inch as in k38, so the two kinds of value must not be tested
// against each other's list: 600 is no member here. Two relatives are narrower: k444 drops 1, and
// k10434 drops 17 and 4.
constexpr LONG k152[] = {6, 1, 3, 18, 19, 17, 4};  // xdmDstResolutionBoth
constexpr LONG k169[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};  // xdmLanguageID
constexpr LONG k171[] = {0, 1};  // xdmDspUnit
constexpr LONG k173[] = {0, 1, 2};  // xdmExtPrintArea
constexpr LONG k176[] = {0, 1};  // xdmUseUserMacro
constexpr LONG k177[] = {0, 1, 64, 2, 3, 20};  // xdmPrintMacro
constexpr LONG k178[] = {18, 17, 20};  // xdmBalanceMacro
constexpr LONG k179[] = {32, 33, 34, 35, 36, 37, 38, 39};  // xdmUserPrintMacro
constexpr LONG k180[] = {1, 2, 3};  // xdmTTFont
constexpr LONG k181[] = {0, 3, 1, 4};  // xdmResBorder
constexpr LONG k200[] = {1, 2};  // xdmTonerSave
// 32-47 are complete, but below them only 0, 4, 6 and 8-13 are members, and 255 stands alone at
// the top.
constexpr LONG k201[] = {0, 255, 6, 10, 8, 9, 13, 12, 11, 4, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                         42, 43, 44, 45, 46, 47};  // xdmEmulation
// 4 and 6 are not members, while k689 accepts the whole run 0-10. A value that passes for
// xdmLockPrnMethod can thus still fail for xdmPrnMethod.
constexpr LONG k209[] = {0, 5, 2, 1, 8, 9, 10, 3, 7};  // xdmPrnMethod
constexpr LONG k227[] = {0, 1, 2, 16, 17, 18};  // xdmLoadShare
constexpr LONG k242[] = {0, 1};  // xdmDriverType
constexpr LONG k243[] = {0, 1};  // xdmAPIUseFlag
// Five of the seven tray values of k123; 11 and 286 are left out. k346 and k918 repeat this
// shorter list.
constexpr LONG k342[] = {1, 3, 2, 256, 4};  // xdmPaperFreeSizeTray
constexpr LONG k343[] = {2, 1};  // xdmPaperFreeSizeOrient
constexpr LONG k346[] = {1, 3, 2, 256, 4};  // xdmPrintFreeSizeTray
constexpr LONG k347[] = {2, 1};  // xdmPrintFreeSizeOrient
constexpr LONG k403[] = {1, 0};  // xdmOrientationManualTray
// This is k54 without 300, 301, 263 and 272, which leaves 14 values. The lists of settings 405-407
// are identical.
constexpr LONG k404[] = {1, 260, 258, 291, 298, 264, 265, 262, 257, 293, 297, 299, 271, 2};  // xdmCoverMediaType
constexpr LONG k405[] = {1, 260, 258, 291, 298, 264, 265, 262, 257, 293, 297, 299, 271, 2};  // xdmBackCoverMediaType
constexpr LONG k406[] = {1, 260, 258, 291, 298, 264, 265, 262, 257, 293, 297, 299, 271, 2};  // xdmMPInputMediaType
constexpr LONG k407[] = {1, 260, 258, 291, 298, 264, 265, 262, 257, 293, 297, 299, 271, 2};  // xdmChapterMediaType
constexpr LONG k408[] = {1, 3, 2, 256, 11, 4, 286};  // xdmReverseCoverInputTray
// This one differs from k404 in both directions: it adds 263, 272 and 279 and lacks 291, 297, 298
// and 299. The value 279 is in k29 but not in k54, so a list for this setting cannot be derived
// from xdmMediaType's.
constexpr LONG k409[] = {1, 260, 258, 264, 279, 265, 272, 262, 257, 293, 2, 263, 271};  // xdmReverseCoverMediaType
constexpr LONG k410[] = {1, 2};  // xdmReverseCoverType
constexpr LONG k444[] = {6, 3, 18, 19, 17, 4};  // xdmHiddenDstResolutionBoth
constexpr LONG k511[] = {1, 3, 2};  // xdmFoldType
constexpr LONG k512[] = {0, 4, 5, 6};  // xdmCopyProtectColor
constexpr LONG k522[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // xdmCopyProtectTileMask
// Zero or exactly one bit up to 32; a combination such as 3 = 1 + 2 is not a member. Testing the
// value against a mask of 63 would accept such combinations.
constexpr LONG k523[] = {0, 1, 2, 4, 8, 16, 32};  // xdmCopyProtectPosi
constexpr LONG k526[] = {0, 1, 2, 3};  // xdmCopyProtectFontStyle
constexpr LONG k602[] = {1, 2};  // xdmRotationMode
constexpr LONG k679[] = {1, 2, 3};  // xdmNupLayout
constexpr LONG k680[] = {2, 1};  // xdmBookLayout
constexpr LONG k689[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // xdmLockPrnMethod
constexpr LONG k704[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // xdmSammelo
// The settings with a list of 0 and 1 accept just these two numbers, not any nonzero value: a flag
// stored as -1 or 2 is not a member. In the run from 705 to 721, setting 707 is the exception,
// with four values.
constexpr LONG k705[] = {0, 1};  // xdmQVInstalled
constexpr LONG k706[] = {0, 1};  // xdmCallSrc
constexpr LONG k707[] = {0, 1, 2, 3};  // xdmOSKind
constexpr LONG k708[] = {0, 1};  // xdmBatchInst
constexpr LONG k709[] = {0, 1};  // xdmPrintLog
constexpr LONG k710[] = {0, 1};  // xdmBiDirect
constexpr LONG k711[] = {0, 1};  // xdmNoPermission
constexpr LONG k712[] = {0, 1};  // xdmPresentUIMode
constexpr LONG k713[] = {0, 1};  // xdmBidiSupport
constexpr LONG k714[] = {0, 1};  // xdmServerClientMode
constexpr LONG k715[] = {0, 1};  // xdmUserCodeFIX
constexpr LONG k716[] = {0, 1};  // xdmUserCodeGet
constexpr LONG k717[] = {0, 1};  // xdmZBInstalled
constexpr LONG k718[] = {0, 1};  // xdmPropertyType
constexpr LONG k719[] = {0, 1};  // xdmUserCodeDLL
constexpr LONG k720[] = {0, 1};  // xdmTSE
constexpr LONG k721[] = {0, 1};  // xdmAdmin
constexpr LONG k918[] = {1, 3, 2, 256, 4};  // wdmFreeSizeTray
constexpr LONG k919[] = {2, 1};  // wdmFreeSizeOrient
constexpr LONG k924[] = {1, 2};  // wdmSrcFreeSizeOrient
constexpr LONG k928[] = {0, 1, 2, 3, 4, 5, 6, 7};  // wdmUserSetType
constexpr LONG k936[] = {0, 1};  // wdmWmUnit
constexpr LONG k938[] = {0, 1, 2, 3};  // wdmWmEffect
// The values of k523 plus 64, and 64 joined with one lower bit: 65 = 64 + 1, 72 = 64 + 8, 96 = 64
// + 32. Two lower bits together, such as 67 = 64 + 2 + 1, are not listed.
constexpr LONG k939[] = {0, 1, 2, 4, 8, 16, 32, 64, 65, 66, 68, 72, 80, 96};  // wdmWmPosi
constexpr LONG k947[] = {0, 1, 2, 3, 4, 5, 6};  // wdmWmColor
constexpr LONG k951[] = {0, 1, 2, 3};  // wdmWmFontStyle
constexpr LONG k954[] = {1, 2, 3, 33, 34, 37, 38, 65, 66, 69, 70, 97, 98, 101, 102, 32769, 32770,
                         32771};  // wdmNUPType
constexpr LONG k955[] = {3, 2, 1, 18, 19, 17, 21, 22, 20};  // wdmDuplexType
constexpr LONG k956[] = {3, 1, 2};  // wdmPunchType
constexpr LONG k957[] = {50, 49, 34, 33, 67, 65, 66, 68};  // wdmStapleType
constexpr LONG k958[] = {0, 1, 2, 3};  // wdmICMIntentText
constexpr LONG k959[] = {0, 1, 2, 3};  // wdmICMIntentLine
constexpr LONG k960[] = {0, 1, 2, 3};  // wdmICMIntentImage
constexpr LONG k961[] = {128, 129, 130, 131, 0, 1, 2, 6, 200, 201, 202, 203, 204, 205, 206, 207,
                         208, 209, 210, 211, 212, 213, 214, 215};  // wdmColorMatchingText
constexpr LONG k962[] = {128, 129, 130, 131, 0, 1, 2, 6, 200, 201, 202, 203, 204, 205, 206, 207,
                         208, 209, 210, 211, 212, 213, 214, 215};  // wdmColorMatchingLine
constexpr LONG k963[] = {128, 129, 130, 131, 0, 1, 2, 6, 200, 201, 202, 203, 204, 205, 206, 207,
                         208, 209, 210, 211, 212, 213, 214, 215};  // wdmColorMatchingImage
constexpr LONG k964[] = {128, 129, 130, 131, 0, 1, 2, 255};  // wdmColorModeText
constexpr LONG k965[] = {128, 129, 130, 131, 0, 1, 2, 255};  // wdmColorModeLine
constexpr LONG k966[] = {128, 129, 130, 131, 0, 1, 2, 255};  // wdmColorModeImage
constexpr LONG k967[] = {512, 513, 514, 515, 258, 259, 260, 262, 263};  // wdmDitherTypeText
constexpr LONG k968[] = {512, 513, 514, 515, 258, 259, 260, 262, 263};  // wdmDitherTypeLine
constexpr LONG k969[] = {512, 513, 514, 515, 258, 259, 260, 262, 263};  // wdmDitherTypeImage
constexpr LONG k997[] = {1, 3, 2, 256, 11, 4, 286};  // wdmChapterUseTray1
constexpr LONG k998[] = {1, 3, 2, 256, 11, 4, 286};  // wdmChapterUseTray2
constexpr LONG k999[] = {1, 3, 2, 256, 11, 4, 286};  // wdmChapterUseTray3
constexpr LONG k1002[] = {0, 1};  // wdmChapterKind
constexpr LONG k1003[] = {1, 3, 2, 256, 11, 4, 286};  // wdmChapterTray
constexpr LONG k1004[] = {0, 1, 2};  // wdmChapterPrint
constexpr LONG k1097[] = {1, 3, 2};  // wdmFoldType
constexpr LONG k1110[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // wdmCopyProtectTileMask
constexpr LONG k1162[] = {1, 2};  // wdmImageFormOrient
// The amounts are listed singly and out of order; 64 and 512 are not among them, so neither a
// range nor a power-of-two test can replace the list.
constexpr LONG k10012[] = {768, 1024, 32, 96, 128, 256, 384};  // xdmPrinterMemory
// The 26 values are those of k46 with 1024 and 448 replaced by 0 and 449. The seven tray paper
// lists are equal, and their ids follow the tray number: 10174 + 1 for tray 1, 10174 + 26 = 10200
// for tray 26.
constexpr LONG k10175[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray1Paper
constexpr LONG k10176[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray2Paper
constexpr LONG k10177[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray3Paper
constexpr LONG k10178[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray4Paper
constexpr LONG k10200[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray26PaperLCT1
constexpr LONG k10202[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray28PaperManual
constexpr LONG k10204[] = {0, 449, 8, 9, 11, 70, 43, 82, 12, 13, 88, 1, 5, 6, 3, 512, 384, 385, 386,
                           387, 388, 389, 390, 391, 392, 393};  // xdmTray30PaperExt1
// The media id of a tray is its paper id plus 32: 10175 gives 10207 and 10204 gives 10236. The
// values are those of k54 without 300 and 301, the same in the seven tray media lists.
constexpr LONG k10207[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray1Media
constexpr LONG k10208[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray2Media
constexpr LONG k10209[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray3Media
constexpr LONG k10210[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray4Media
constexpr LONG k10232[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray26MediaLCT1
constexpr LONG k10234[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray28MediaManual
constexpr LONG k10236[] = {1, 260, 264, 258, 291, 298, 265, 262, 257, 293, 297, 299, 271, 2, 263,
                           272};  // xdmTray30MediaExt1
constexpr LONG k10276[] = {1, 3, 2, 256, 11, 4, 286};  // xdmCoverDefTray
constexpr LONG k10277[] = {1, 3, 2, 256, 11, 4, 286};  // xdmMPDefTray
constexpr LONG k10278[] = {1, 3, 2, 256, 11, 4, 286};  // xdmChapterDefTray1
constexpr LONG k10279[] = {1, 3, 2, 256, 11, 4, 286};  // xdmChapterDefTray2
constexpr LONG k10280[] = {1, 3, 2, 256, 11, 4, 286};  // xdmChapterDefTray3
constexpr LONG k10288[] = {1, 3, 2, 256, 11, 4, 286};  // xdmReverseCoverDefTray
// Without 17 and 4 of k152, so a resolution code valid for setting 152 may be refused for this
// one.
constexpr LONG k10434[] = {6, 1, 3, 18, 19};  // xdmLockDstResolutionBoth

// One row per setting that has a list, in ascending id order. CfgGetSettingValueLists hands out no
// count, so the closing zero row is the only end mark: it must stay last, and id 0 cannot be used
// for a real list. An id without a row means that the setting has no list, which is not the same
// as a list that accepts nothing.
constexpr SettingValueList kRows[] = {
    // {setting id, count, values}
    {7, std::size(k7), k7},
    {8, std::size(k8), k8},
    {13, std::size(k13), k13},
    {14, std::size(k14), k14},
    {15, std::size(k15), k15},
    {17, std::size(k17), k17},
    {27, std::size(k27), k27},
    {28, std::size(k28), k28},
    {29, std::size(k29), k29},
    {36, std::size(k36), k36},
    {37, std::size(k37), k37},
    {38, std::size(k38), k38},
    {39, std::size(k39), k39},
    {46, std::size(k46), k46},
    {53, std::size(k53), k53},
    {54, std::size(k54), k54},
    {87, std::size(k87), k87},
    {88, std::size(k88), k88},
    {91, std::size(k91), k91},
    {92, std::size(k92), k92},
    {94, std::size(k94), k94},
    {95, std::size(k95), k95},
    {108, std::size(k108), k108},
    {109, std::size(k109), k109},
    {110, std::size(k110), k110},
    {111, std::size(k111), k111},
    {112, std::size(k112), k112},
    {113, std::size(k113), k113},
    {117, std::size(k117), k117},
    {119, std::size(k119), k119},
    {120, std::size(k120), k120},
    {121, std::size(k121), k121},
    {122, std::size(k122), k122},
    {123, std::size(k123), k123},
    {124, std::size(k124), k124},
    {125, std::size(k125), k125},
    {126, std::size(k126), k126},
    {127, std::size(k127), k127},
    {128, std::size(k128), k128},
    {129, std::size(k129), k129},
    {131, std::size(k131), k131},
    {132, std::size(k132), k132},
    {133, std::size(k133), k133},
    {134, std::size(k134), k134},
    {135, std::size(k135), k135},
    {137, std::size(k137), k137},
    {152, std::size(k152), k152},
    {169, std::size(k169), k169},
    {171, std::size(k171), k171},
    {173, std::size(k173), k173},
    {176, std::size(k176), k176},
    {177, std::size(k177), k177},
    {178, std::size(k178), k178},
    {179, std::size(k179), k179},
    {180, std::size(k180), k180},
    {181, std::size(k181), k181},
    {200, std::size(k200), k200},
    {201, std::size(k201), k201},
    {209, std::size(k209), k209},
    {227, std::size(k227), k227},
    {242, std::size(k242), k242},
    {243, std::size(k243), k243},
    {342, std::size(k342), k342},
    {343, std::size(k343), k343},
    {346, std::size(k346), k346},
    {347, std::size(k347), k347},
    {403, std::size(k403), k403},
    {404, std::size(k404), k404},
    {405, std::size(k405), k405},
    {406, std::size(k406), k406},
    {407, std::size(k407), k407},
    {408, std::size(k408), k408},
    {409, std::size(k409), k409},
    {410, std::size(k410), k410},
    {444, std::size(k444), k444},
    {511, std::size(k511), k511},
    {512, std::size(k512), k512},
    {522, std::size(k522), k522},
    {523, std::size(k523), k523},
    {526, std::size(k526), k526},
    {602, std::size(k602), k602},
    {679, std::size(k679), k679},
    {680, std::size(k680), k680},
    {689, std::size(k689), k689},
    {704, std::size(k704), k704},
    {705, std::size(k705), k705},
    {706, std::size(k706), k706},
    {707, std::size(k707), k707},
    {708, std::size(k708), k708},
    {709, std::size(k709), k709},
    {710, std::size(k710), k710},
    {711, std::size(k711), k711},
    {712, std::size(k712), k712},
    {713, std::size(k713), k713},
    {714, std::size(k714), k714},
    {715, std::size(k715), k715},
    {716, std::size(k716), k716},
    {717, std::size(k717), k717},
    {718, std::size(k718), k718},
    {719, std::size(k719), k719},
    {720, std::size(k720), k720},
    {721, std::size(k721), k721},
    {918, std::size(k918), k918},
    {919, std::size(k919), k919},
    {924, std::size(k924), k924},
    {928, std::size(k928), k928},
    {936, std::size(k936), k936},
    {938, std::size(k938), k938},
    {939, std::size(k939), k939},
    {947, std::size(k947), k947},
    {951, std::size(k951), k951},
    {954, std::size(k954), k954},
    {955, std::size(k955), k955},
    {956, std::size(k956), k956},
    {957, std::size(k957), k957},
    {958, std::size(k958), k958},
    {959, std::size(k959), k959},
    {960, std::size(k960), k960},
    {961, std::size(k961), k961},
    {962, std::size(k962), k962},
    {963, std::size(k963), k963},
    {964, std::size(k964), k964},
    {965, std::size(k965), k965},
    {966, std::size(k966), k966},
    {967, std::size(k967), k967},
    {968, std::size(k968), k968},
    {969, std::size(k969), k969},
    {997, std::size(k997), k997},
    {998, std::size(k998), k998},
    {999, std::size(k999), k999},
    {1002, std::size(k1002), k1002},
    {1003, std::size(k1003), k1003},
    {1004, std::size(k1004), k1004},
    {1097, std::size(k1097), k1097},
    {1110, std::size(k1110), k1110},
    {1162, std::size(k1162), k1162},
    {10012, std::size(k10012), k10012},
    {10175, std::size(k10175), k10175},
    {10176, std::size(k10176), k10176},
    {10177, std::size(k10177), k10177},
    {10178, std::size(k10178), k10178},
    {10200, std::size(k10200), k10200},
    {10202, std::size(k10202), k10202},
    {10204, std::size(k10204), k10204},
    {10207, std::size(k10207), k10207},
    {10208, std::size(k10208), k10208},
    {10209, std::size(k10209), k10209},
    {10210, std::size(k10210), k10210},
    {10232, std::size(k10232), k10232},
    {10234, std::size(k10234), k10234},
    {10236, std::size(k10236), k10236},
    {10276, std::size(k10276), k10276},
    {10277, std::size(k10277), k10277},
    {10278, std::size(k10278), k10278},
    {10279, std::size(k10279), k10279},
    {10280, std::size(k10280), k10280},
    {10288, std::size(k10288), k10288},
    {10434, std::size(k10434), k10434},
    {0, 0, nullptr},
};

// Numbered lists, addressed by index by the DEVMODE repairs.
constexpr LONG kList0[] = {1, 17, 20};
// A numbered list is found by its position in g_CfgNumberedValueLists, here index 1, because the
// rows there share the id 0xFFFF. Inserting or removing a list shifts the index of those after it.
// This list consists of 2 and 3 together with kList9 and kList10.
constexpr LONG kList1[] = {2, 3, 18, 19, 21, 22};
constexpr LONG kList2[] = {10004, 10005, 10006, 10007, 10008, 10009};
// Equal to kList4 in content, yet both are needed: they fill index 3 and index 4, and dropping one
// would move the later lists.
constexpr LONG kList3[] = {1, 2, 3, 4, 5};
constexpr LONG kList4[] = {1, 2, 3, 4, 5};
// 10001-10011 and then 10354 and 10355, 13 numbers in all. It includes the six of kList2, so the
// numbered lists may overlap and a number can be found in more than one.
constexpr LONG kList5[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010,
                           10011, 10354, 10355};
// An unbroken run of 32 numbers, 10014-10045; kList7 goes on at 10046.
constexpr LONG kList6[] = {10014, 10015, 10016, 10017, 10018, 10019, 10020, 10021, 10022, 10023,
                           10024, 10025, 10026, 10027, 10028, 10029, 10030, 10031, 10032, 10033,
                           10034, 10035, 10036, 10037, 10038, 10039, 10040, 10041, 10042, 10043,
                           10044, 10045};
// Two runs of 64 numbers, 10046-10109 and 10290-10353. The gap between them is not free: kList8
// takes 10111-10174, and ids from 10175 on have rows in kRows. Treating this list as one range
// would take those in.
constexpr LONG kList7[] = {10046, 10047, 10048, 10049, 10050, 10051, 10052, 10053, 10054, 10055,
                           10056, 10057, 10058, 10059, 10060, 10061, 10062, 10063, 10064, 10065,
                           10066, 10067, 10068, 10069, 10070, 10071, 10072, 10073, 10074, 10075,
                           10076, 10077, 10078, 10079, 10080, 10081, 10082, 10083, 10084, 10085,
                           10086, 10087, 10088, 10089, 10090, 10091, 10092, 10093, 10094, 10095,
                           10096, 10097, 10098, 10099, 10100, 10101, 10102, 10103, 10104, 10105,
                           10106, 10107, 10108, 10109, 10290, 10291, 10292, 10293, 10294, 10295,
                           10296, 10297, 10298, 10299, 10300, 10301, 10302, 10303, 10304, 10305,
                           10306, 10307, 10308, 10309, 10310, 10311, 10312, 10313, 10314, 10315,
                           10316, 10317, 10318, 10319, 10320, 10321, 10322, 10323, 10324, 10325,
                           10326, 10327, 10328, 10329, 10330, 10331, 10332, 10333, 10334, 10335,
                           10336, 10337, 10338, 10339, 10340, 10341, 10342, 10343, 10344, 10345,
                           10346, 10347, 10348, 10349, 10350, 10351, 10352, 10353};
// 64 numbers, 10111-10174. 10110 belongs neither to this list nor to kList7, so the two do not
// join up.
constexpr LONG kList8[] = {10111, 10112, 10113, 10114, 10115, 10116, 10117, 10118, 10119, 10120,
                           10121, 10122, 10123, 10124, 10125, 10126, 10127, 10128, 10129, 10130,
                           10131, 10132, 10133, 10134, 10135, 10136, 10137, 10138, 10139, 10140,
                           10141, 10142, 10143, 10144, 10145, 10146, 10147, 10148, 10149, 10150,
                           10151, 10152, 10153, 10154, 10155, 10156, 10157, 10158, 10159, 10160,
                           10161, 10162, 10163, 10164, 10165, 10166, 10167, 10168, 10169, 10170,
                           10171, 10172, 10173, 10174};
// This and the next three lists divide 17-22 without overlap: 18 and 19, 21 and 22, 17, and 20.
// The last two hold a single value but remain arrays, so that their rows have the same count and
// pointer form as the others.
constexpr LONG kList9[] = {18, 19};
constexpr LONG kList10[] = {21, 22};
constexpr LONG kList11[] = {17};
constexpr LONG kList12[] = {20};

}  // namespace

// Numbered lists; the zero row after the 13 lists ends the table.
const SettingValueList g_CfgNumberedValueLists[kNumberedValueListCount + 1] = {
    {0xFFFF, std::size(kList0), kList0},   {0xFFFF, std::size(kList1), kList1},
    {0xFFFF, std::size(kList2), kList2},   {0xFFFF, std::size(kList3), kList3},
    {0xFFFF, std::size(kList4), kList4},   {0xFFFF, std::size(kList5), kList5},
    {0xFFFF, std::size(kList6), kList6},   {0xFFFF, std::size(kList7), kList7},
    {0xFFFF, std::size(kList8), kList8},   {0xFFFF, std::size(kList9), kList9},
    {0xFFFF, std::size(kList10), kList10}, {0xFFFF, std::size(kList11), kList11},
    {0xFFFF, std::size(kList12), kList12}, {0, 0, nullptr},
};

// The rows and the arrays they point to are constants with static storage: the pointer stays valid
// as long as the module is loaded, needs no set-up call and must not be freed. The caller walks
// the rows until the one with id 0.
const SettingValueList* CfgGetSettingValueLists() { return kRows; }
