// The item tables of the status and capability interface as constant data. Row n-1 of each range
// holds id n. Handler slots stay null until the item's code exists; a row without the handler a
// call needs answers as the interface does for such rows (0 for a capability, last error 100 for a
// status set, -1 for a status get).
#include "api_items.h"

#include "caps_answers.h"
#include "caps_features.h"
#include "caps_query.h"
#include "status_getters.h"
#include "status_getters_records.h"
#include "status_set.h"
#include "status_setters.h"
#include "status_setters_jobs.h"
#include "status_setters_marks.h"
#include "status_setters_sets.h"

// Status rows: {id, enabled, record version, main setting, -, setter, verifier, getter, feature
// settings}. The comment names the setter and verifier kinds the row takes.
const ApiItemRecord kApiStatusTable[kApiStatusFirstCount + kApiStatusSecondCount] = {
    {1, 1, 1, 0, nullptr, ApiSetPresetFile, ApiAcceptStatus, ApiGetPresetFileItem, {}},  // preset file (composite) / accept
    {2, 1, 1, 13, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {13}},  // single value / equal
    {3, 1, 1, 54, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {54}},  // single value / equal
    {4, 1, 1, 53, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {53}},  // single value / equal
    {5, 1, 1, 15, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {15}},  // single value / equal
    {6, 1, 1, 7, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {7}},  // single value / equal
    {7, 1, 2, 8, nullptr, ApiSetPaperItem, ApiVerifyPaperItem, ApiGetPaperItem, {8, 10, 9}},  // paper size / paper size
    {8, 1, 3, 46, nullptr, ApiSetPaperItem, ApiVerifyPaperItem, ApiGetPaperItem, {46}},  // output paper size / output paper size
    {9, 1, 1, 12, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {12}},  // single value / equal
    {10, 1, 3, 209, nullptr, ApiSetPrintMethod, ApiVerifyEqual, ApiGetPrintMethodItem, {209, 202, 207, 208, 204, 206, 205, 953}},  // print method (composite) / equal (209)
    {11, 1, 2, 55, nullptr, ApiSetFunctionItem, ApiVerifyFunctionItem, ApiGetLayoutItem, {55, 87, 89, 90}},  // scale / scale
    {12, 1, 1, 65, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetSeveralValues, {65, 124, 125}},  // cover / cover
    {13, 1, 1, 64, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetSeveralValues, {64, 122, 123}},  // mark paper / mark paper
    {14, 1, 2, 56, nullptr, ApiSetFunctionItem, ApiVerifyFunctionItem, ApiGetLayoutItem, {56, 91, 92}},  // N-up / N-up
    {15, 1, 1, 58, nullptr, ApiSetFunctionItem, ApiVerifyFunction, ApiGetLayoutItem, {58, 94}},  // duplex / function
    {16, 1, 3, 117, nullptr, ApiSetWatermark, ApiAcceptStatus, ApiGetWatermarkItem, {}},  // watermark (composite) / accept
    {17, 1, 1, 60, nullptr, ApiSetFunctionItem, ApiAcceptStatus, ApiGetLayoutItem, {60, 118}},  // stamp choice / accept
    {18, 1, 1, 67, nullptr, ApiSetMarginItem, ApiVerifyMarginItem, ApiGetLayoutItem, {67, 95}},  // image shift / function
    {19, 1, 2, 61, nullptr, ApiSetFunctionItem, ApiVerifyFunctionItem, ApiGetLayoutItem, {61, 119, 388, 411}},  // sort / sort
    {20, 1, 1, 63, nullptr, ApiSetFunctionItem, ApiVerifyFunction, ApiGetSeveralValues, {63, 121}},  // staple / function
    {21, 1, 1, 62, nullptr, ApiSetFunctionItem, ApiVerifyFunction, ApiGetSeveralValues, {62, 120}},  // punch / function
    {22, 1, 1, 183, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {183}},  // single value / equal
    {23, 1, 1, 184, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {184}},  // single value / equal
    {24, 1, 1, 187, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {187}},  // single value / equal
    {25, 1, 1, 201, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {201}},  // single value / equal
    {26, 1, 1, 202, nullptr, ApiSetOtherItem, ApiAcceptStatus, ApiGetOtherItem, {202}},  // user id / accept
    {27, 1, 1, 173, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {173}},  // single value / equal
    {28, 1, 3, 194, nullptr, ApiSetOtherItem, ApiVerifyOtherItem, ApiGetLayoutItem, {194, 602, 679, 680}},  // paper rotation / paper rotation
    {29, 1, 1, 215, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {215}},  // job action / equal
    {30, 1, 1, 212, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {212}},  // job action / equal
    {31, 1, 1, 211, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {211}},  // job action / equal
    {32, 1, 1, 213, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {213}},  // job action / equal
    {33, 1, 1, 217, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {217}},  // job action / equal
    {34, 1, 1, 38, nullptr, ApiSetOtherItem, ApiAcceptStatus, ApiGetOtherItem, {38, 152}},  // resolution / accept
    {35, 1, 1, 144, nullptr, ApiSetColorPlanes, ApiVerifyColorPlanes, ApiGetSeveralValues, {144, 145, 146, 147}},  // colour planes / colour planes
    {36, 1, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {37, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {38, 1, 1, 128, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {128}},  // single value / equal
    {39, 1, 1, 134, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {134}},  // colour value / colour value
    {40, 1, 1, 138, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {138}},  // colour value / colour value
    {41, 1, 1, 139, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {139}},  // colour value / colour value
    {42, 1, 1, 140, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {140}},  // colour value / colour value
    {43, 1, 1, 141, nullptr, ApiSetColorBalance, ApiVerifyColorBalance, ApiGetColorBalance, {141, 142, 143}},  // colour balance / colour balance
    {44, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {45, 1, 1, 383, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {383}},  // single value / equal
    {46, 1, 1, 163, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {163}},  // colour value / colour value
    {47, 1, 2, 100, nullptr, ApiSetHeaderFooter, ApiVerifyHeaderFooter, ApiGetHeaderFooterItem, {100, 101, 102, 108, 110, 112, 103, 114}},  // header and footer (composite) / header and footer (composite)
    {48, 1, 1, 193, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {193}},  // single value / equal
    {49, 1, 1, 174, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {174}},  // single value / equal
    {50, 1, 1, 0, nullptr, ApiSetSubCode, ApiVerifySubCode, ApiGetSubCodeItem, {}},  // sub-codes (composite) / sub-codes (composite)
    {51, 1, 1, 78, nullptr, ApiSetFunctionItem, ApiVerifyFunction, ApiGetSeveralValues, {78, 511}},  // fold / function
    {52, 1, 1, 530, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {530}},  // single value, capability 80 / equal
    {53, 1, 1, 531, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {531}},  // single value, capability 81 / equal
    {54, 1, 1, 10354, nullptr, nullptr, nullptr, ApiGetThreeStateStatus, {10354, 10355}},  // - / -
    {55, 1, 1, 79, nullptr, ApiSetTextStamp, ApiVerifyTextStamp, ApiGetTextStampItem, {79}},  // text stamp (composite) / text stamp (composite)
    {56, 1, 2, 37, nullptr, ApiSetPresetNumber, ApiVerifyPresetNumber, ApiGetPresetNameItem, {37}},  // preset number (composite) / preset number (composite)
    {57, 1, 1, 601, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {601}},  // single value, capability 87, stored / equal
    {58, 1, 1, 386, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetSeveralValues, {386, 403}},  // manual-tray orientation / manual-tray orientation
    {59, 1, 1, 10354, nullptr, ApiSetAuthenticationUser, ApiAcceptStatus, ApiGetThreeStateStatus, {10354, 10355, 1112, 1113}},  // authentication user (composite) / accept
    {60, 1, 1, 10354, nullptr, ApiSetAuthenticationMode, ApiVerifyAuthenticationMode, ApiGetThreeStateStatus, {10354, 10355, 1114}},  // authentication mode (composite) / authentication mode (composite)
    {61, 1, 1, 227, nullptr, ApiSetOtherItem, ApiVerifyOtherItem, ApiGetOtherItem, {227}},  // load share / load share
    {62, 1, 1, 197, nullptr, ApiSetOtherItem, ApiVerifyOtherItem, ApiGetThreeStateStatus, {197, 195}},  // index paper / index paper
    {63, 1, 1, 0, nullptr, nullptr, nullptr, ApiGetTrayInfo, {}},  // - / -
    {64, 1, 1, 66, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetCoverItem, {66, 126, 127}},  // back cover / back cover
    {65, 1, 1, 70, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetCoverItem, {70, 410, 408}},  // reverse cover / reverse cover
    {66, 1, 1, 0, nullptr, ApiSetSingleValue, ApiAcceptStatus, ApiGetSingleValue, {404, 405, 406, 407, 409}},  // cover media / accept
    {67, 1, 2, 69, nullptr, ApiSetChapters, ApiVerifyChapters, ApiGetChapterItem, {69, 997, 998, 999, 1005, 1006, 1007, 1008}},  // chapter (composite) / chapter (composite)
    {68, 1, 1, 537, nullptr, ApiSetMarginItem, ApiVerifyMarginItem, ApiGetSeveralValues, {537, 690}},  // edge corner / edge corner
    {69, 1, 1, 80, nullptr, ApiSetMarginItem, ApiVerifyMarginItem, ApiGetSingleValue, {80}},  // margin value / equal
    {70, 1, 1, 81, nullptr, ApiSetMarginItem, ApiVerifyMarginItem, ApiGetSeveralValues, {81, 82}},  // crop marks / crop marks
    {71, 1, 1, 691, nullptr, ApiSetMarginItem, ApiVerifyMarginItem, ApiGetLayoutItem, {691, 692}},  // creep margins / creep margins
    {72, 1, 1, 393, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {393}},  // single value / equal
    {73, 1, 1, 539, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {539}},  // page separation / equal
    {74, 1, 1, 394, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {394}},  // single value / equal
    {75, 1, 1, 10358, nullptr, nullptr, nullptr, ApiGetSingleValue, {10358}},  // - / -
    {76, 1, 1, 218, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {218}},  // job action / equal
    {77, 1, 1, 219, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {219}},  // job action / equal
    {78, 1, 1, 220, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {220}},  // job action / equal
    {79, 1, 1, 543, nullptr, ApiSetCoverItem, ApiVerifyCoverItem, ApiGetLayoutItem, {543, 544, 545, 693, 694, 695, 696}},  // folding / folding
    {257, 1, 1, 129, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {129}},  // single value / equal
    {258, 1, 1, 176, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {259, 1, 1, 177, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {260, 1, 1, 178, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {261, 1, 1, 179, nullptr, nullptr, nullptr, nullptr, {}},  // - / -
    {262, 1, 1, 0, nullptr, ApiSetQualitySet, ApiVerifyQualitySet, ApiGetQualitySetItem, {176, 177, 178, 179}},  // quality set (composite) / quality set (composite)
    {263, 1, 1, 154, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {154}},  // single value / equal
    {264, 1, 1, 68, nullptr, ApiSetFunctionItem, ApiVerifyFunctionItem, ApiGetSeveralValues, {68, 200}},  // toner save / toner save
    {265, 1, 1, 130, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {130}},  // single value, capability 276 / equal
    {266, 1, 1, 131, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {131}},  // single value, capability 277 / equal
    {267, 1, 1, 132, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {132}},  // colour value, capability 278 / colour value
    {268, 1, 1, 196, nullptr, ApiSetSingleValue, ApiVerifyEqual, ApiGetSingleValue, {196}},  // single value, capability 280 / equal
    {269, 1, 1, 133, nullptr, ApiSetColorValue, ApiVerifyColorValue, ApiGetAdjustValue, {133}},  // colour value, capability 281 / colour value
};

// Capability rows: {id, enabled, record version 1, main setting, handler}. Ids 58, 59 and 68 are
// reserved; 273 has a row but is outside the compiled-in support set.
const ApiItemRecord kApiCapsTable[kApiCapsFirstCount + kApiCapsSecondCount] = {
    {1, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {2, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {3, 1, 1, 0, ApiCapsAllowedNames, nullptr, nullptr, nullptr, {}},
    {4, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {5, 1, 1, 0, ApiCapsAllowedNames, nullptr, nullptr, nullptr, {}},
    {6, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {7, 1, 1, 0, ApiCapsAllowedNames, nullptr, nullptr, nullptr, {}},
    {8, 1, 1, 15, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {9, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {10, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {11, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {12, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {13, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {14, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {15, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {16, 1, 1, 0, ApiCapsAllowedNames, nullptr, nullptr, nullptr, {}},
    {17, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {18, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {19, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {20, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {21, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {22, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {23, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {24, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {25, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {26, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {27, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {28, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {29, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {30, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {31, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {32, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {33, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {34, 1, 1, 0, ApiCapsShiftRangeExists, nullptr, nullptr, nullptr, {}},
    {35, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {36, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {37, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {38, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {39, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {40, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {41, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {42, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {43, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {44, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {45, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {46, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {47, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {48, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {49, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {50, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {51, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {52, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {53, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {54, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {55, 1, 1, 144, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {56, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {57, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {58, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},
    {59, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},
    {60, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {61, 1, 1, 134, ApiCapsColorModes, nullptr, nullptr, nullptr, {}},
    {62, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {63, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {64, 1, 1, 140, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {65, 1, 1, 141, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {66, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {67, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {68, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, {}},
    {69, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {70, 1, 1, 163, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {71, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {72, 1, 1, 193, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {73, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {74, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {75, 1, 1, 78, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {76, 1, 1, 388, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {77, 1, 1, 1081, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {78, 1, 1, 1098, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {79, 1, 1, 103, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {80, 1, 1, 530, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {81, 1, 1, 531, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {82, 1, 1, 10354, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {83, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {84, 1, 1, 79, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {85, 1, 1, 37, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {86, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {87, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {88, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {89, 1, 1, 0, ApiCapsSettingValue, nullptr, nullptr, nullptr, {}},
    {90, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {91, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {92, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {93, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {94, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {95, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {96, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {97, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {98, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {99, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {100, 1, 1, 0, ApiCapsSettingValue, nullptr, nullptr, nullptr, {}},
    {101, 1, 1, 679, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {102, 1, 1, 680, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {103, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {104, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {105, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {106, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {107, 1, 1, 0, ApiCapsAllowedList, nullptr, nullptr, nullptr, {}},
    {108, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {109, 1, 1, 0, ApiCapsEnabledCodes, nullptr, nullptr, nullptr, {}},
    {110, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {111, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {112, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {113, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {114, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {115, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {116, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {117, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {118, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {119, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {120, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {121, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {122, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {123, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {124, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {125, 1, 1, 0, ApiCapsPaper, nullptr, nullptr, nullptr, {}},
    {126, 1, 1, 543, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {127, 1, 1, 0, ApiCapsAllowedNames, nullptr, nullptr, nullptr, {}},
    {257, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {258, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {259, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {260, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {261, 1, 1, 0, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {262, 1, 1, 140, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {263, 1, 1, 140, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {264, 1, 1, 141, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {265, 1, 1, 141, ApiCapsRange, nullptr, nullptr, nullptr, {}},
    {266, 1, 1, 177, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {267, 1, 1, 177, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {268, 1, 1, 178, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {269, 1, 1, 178, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {270, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {271, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {272, 1, 1, 0, ApiCapsTrialList, nullptr, nullptr, nullptr, {}},
    {273, 1, 1, 0, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {274, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {275, 1, 1, 0, ApiCapsFeatureList, nullptr, nullptr, nullptr, {}},
    {276, 1, 1, 130, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {277, 1, 1, 131, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {278, 1, 1, 132, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {279, 1, 1, 132, ApiCapsValueCodes, nullptr, nullptr, nullptr, {}},
    {280, 1, 1, 196, ApiCapsYesNo, nullptr, nullptr, nullptr, {}},
    {281, 1, 1, 133, ApiCapsColorModes, nullptr, nullptr, nullptr, {}},
    {282, 1, 1, 133, ApiCapsColorModes, nullptr, nullptr, nullptr, {}},
};

// The one capability outside the numbered ranges: the machine's colour type (setting 234).
const ApiItemRecord kApiExtraCapsTable[1] = {
    {kApiExtraCapsId, 1, 1, 0, ApiCapsSettingValue, nullptr, nullptr, nullptr, {}},
};

// Finds the row by arithmetic, not by search, so it relies on the table's order: ids rise by one
// within each range and the second range follows the first directly. The id column is not compared
// here, so a missing, repeated or swapped row would silently give other ids the wrong setter,
// verifier and getter. The answer points into constant data that lives as long as the module, so
// it needs no lock and must not be freed.
const ApiItemRecord* ApiStatusRow(DWORD id) {
  // The first range has 79 rows: id 1 gives index 0 and id 79 gives index 78. The test against 1
  // matters because the id is unsigned: for 0, the subtraction would wrap to 0xFFFFFFFF and index
  // far outside the table. A new id in this range goes right after row 79 with the count raised to
  // match; the second range then moves down by one row, and the formula below follows through the
  // same count.
  if (id >= 1 && id <= kApiStatusFirstCount) return &kApiStatusTable[id - 1];
  // The second range starts at 257, so ids 80 to 256 belong to neither range. The upper limit has
  // to agree with the number of rows: 13 rows from 257 end at 257 + 13 - 1 = 269. A limit raised
  // without adding rows would let the lookup run past the end of the table.
  if (id >= kApiSecondRangeStart && id <= kApiMaxStatusId) {
    // Skips the rows of the first range, then counts from the start of the second. Id 257 gives 79
    // + 257 - 257 = 79, the row just after id 79, and id 269 gives 79 + 269 - 257 = 91, the last
    // of 92 rows.
    return &kApiStatusTable[kApiStatusFirstCount + id - kApiSecondRangeStart];
  }
  // Null stands for 0, the gap from 80 to 256 and everything above 269, so test the result before
  // using it. A row that is found may still have nothing to run: 37 and 44 are switched off, 36
  // and 258 to 261 are enabled but have no functions, and 54, 63 and 75 have a getter but neither
  // setter nor verifier. The slot a call needs has to be tested as well.
  return nullptr;
}

// The same arithmetic on the capability table. Capability and status ids are separate numberings,
// so an id must go to the right lookup: 8 is a yes/no answer about setting 15 here, but the output
// paper size among the status rows. Order matters just as much, since some neighbours differ in
// nothing but their id; 262 and 263 share both handler and main setting. The extra capability kept
// in kApiExtraCapsTable is not found here, and a caller has to take its row from that table.
const ApiItemRecord* ApiCapsRow(DWORD id) {
  // The first range has 127 rows, so id 127 gives index 126. The reserved ids 58, 59 and 68 keep
  // their empty rows for this reason: they hold the place that puts id 60 at index 59 and id 69 at
  // index 68. Taking one out would shift every later capability to its neighbour's handler.
  if (id >= 1 && id <= kApiCapsFirstCount) return &kApiCapsTable[id - 1];
  // Here the gap runs from 128 to 256, and 26 rows from 257 end at 257 + 26 - 1 = 282. The ranges
  // have other lengths than in the status table, so the two sets of limits cannot be exchanged:
  // status ids stop at 269, while capabilities 270 to 282 are still valid.
  if (id >= kApiSecondRangeStart && id <= kApiMaxCapsId) {
    // Id 257 gives 127 + 257 - 257 = 127, the first row after the first range; id 273 gives 143,
    // and id 282 gives 152, the last of 153 rows. The count is added before the start is taken
    // away, so the unsigned sum does not pass below zero on the way.
    return &kApiCapsTable[kApiCapsFirstCount + id - kApiSecondRangeStart];
  }
  // Null for 0, for 128 to 256 and for ids above 282. A row that is found does not prove that the
  // capability is supported: the reserved ids give a row with no handler, and 273 gives a complete
  // one although it is outside the compiled-in support set. Support has to be decided separately,
  // and the handler tested before it is called.
  return nullptr;
}
