// Generated once from the driver's table listings; maintained as source from here on.
// Maps between the driver's settings and values and the codes a device reports: tray settings per
// device tray code, and paper sizes and media types. A reply is looked up from the top and the
// first matching row wins; the stored value 2048 stands for "unknown" (device code 0).
#include "db/db_private.h"

namespace {
// tray field settings, per device tray code -> device code
constexpr DeviceCodeRow kTrayField[] = {
    {10111, 3},
    {10112, 4},
    {10112, 12},
    {10113, 5},
    {10114, 6},
    {10116, 8},
    {10117, 9},
    {10136, 7},
    {10136, 11},
    {10138, 1},
    {10139, 2},
    {10140, 101},
    {10124, 70},
    {0, 0},
};

// tray orientation settings -> device code
constexpr DeviceCodeRow kTrayOrient[] = {
    {10143, 3},
    {10144, 4},
    {10144, 12},
    {10145, 5},
    {10146, 6},
    {10148, 8},
    {10149, 9},
    {10168, 7},
    {10168, 11},
    {10170, 1},
    {10171, 2},
    {10172, 101},
    {10156, 70},
    {0, 0},
};

// tray paper settings -> device code
constexpr DeviceCodeRow kTrayPaper[] = {
    {10175, 3},
    {10176, 4},
    {10176, 12},
    {10177, 5},
    {10178, 6},
    {10180, 8},
    {10181, 9},
    {10200, 7},
    {10200, 11},
    {10202, 1},
    {10203, 2},
    {10204, 101},
    {10188, 70},
    {0, 0},
};

// tray media settings -> device code
constexpr DeviceCodeRow kTrayMedia[] = {
    {10207, 3},
    {10208, 4},
    {10208, 12},
    {10209, 5},
    {10210, 6},
    {10212, 8},
    {10213, 9},
    {10232, 7},
    {10232, 11},
    {10234, 1},
    {10235, 2},
    {10236, 101},
    {10220, 70},
    {0, 0},
};

// tray lock settings -> device code
constexpr DeviceCodeRow kTrayLock[] = {
    {10239, 3},
    {10240, 4},
    {10240, 12},
    {10241, 5},
    {10242, 6},
    {10244, 8},
    {10245, 9},
    {10264, 7},
    {10264, 11},
    {10266, 1},
    {10267, 2},
    {10268, 101},
    {10252, 70},
    {0, 0},
};

// dmDefaultSource values -> device code
constexpr DeviceCodeRow kTraySourceValue[] = {
    {1, 3},
    {3, 4},
    {5, 12},
    {2, 5},
    {256, 6},
    {262, 8},
    {263, 9},
    {11, 11},
    {11, 7},
    {4, 1},
    {4, 2},
    {286, 101},
    {298, 70},
    {0, 0},
};

// paper sizes (first map) -> device code
constexpr DeviceCodeRow kPaperCode[] = {
    {2048, 0},
    {1, 23},
    {3, 58},
    {5, 21},
    {6, 27},
    {7, 25},
    {512, 69},
    {66, 72},
    {8, 5},
    {9, 9},
    {11, 13},
    {269, 73},
    {12, 7},
    {13, 11},
    {518, 75},
    {14, 62},
    {28, 31},
    {31, 33},
    {37, 52},
    {43, 34},
    {82, 70},
    {70, 17},
    {88, 15},
    {513, 28},
    {514, 60},
    {20, 53},
    {27, 32},
    {517, 64},
    {93, 66},
    {2049, 1},
    {449, 2},
    {267, 90},
    {268, 91},
    {270, 92},
    {271, 93},
    {538, 257},
    {533, 258},
    {529, 259},
    {527, 260},
    {525, 261},
    {536, 270},
    {532, 271},
    {528, 272},
    {526, 273},
    {541, 103},
    {542, 104},
    {544, 106},
    {545, 108},
    {546, 110},
    {547, 111},
    {548, 112},
    {552, 274},
    {553, 275},
    {554, 276},
    {555, 277},
    {556, 278},
    {557, 279},
    {558, 280},
    {559, 281},
    {560, 282},
    {561, 283},
    {562, 284},
    {0, 0},
};

// paper sizes (tried when the first map has no row) -> device code
constexpr DeviceCodeRow kPaperCode2[] = {
    {2048, 0},
    {1, 22},
    {3, 57},
    {5, 20},
    {6, 26},
    {7, 24},
    {512, 56},
    {268, 88},
    {66, 86},
    {8, 4},
    {9, 8},
    {11, 12},
    {271, 89},
    {269, 87},
    {12, 6},
    {13, 10},
    {14, 61},
    {28, 81},
    {31, 82},
    {37, 80},
    {43, 78},
    {82, 71},
    {70, 16},
    {88, 14},
    {514, 59},
    {20, 79},
    {27, 83},
    {517, 63},
    {93, 65},
    {542, 105},
    {544, 107},
    {545, 109},
    {518, 74},
    {2049, 1},
    {449, 2},
    {0, 0},
};

// media types -> device code
constexpr DeviceCodeRow kMediaCode[] = {
    {2048, 0},
    {1, 1},
    {2, 3},
    {257, 6},
    {258, 5},
    {260, 2},
    {262, 13},
    {263, 4},
    {264, 9},
    {265, 10},
    {266, 11},
    {267, 12},
    {268, 14},
    {269, 15},
    {270, 16},
    {271, 20},
    {513, 18},
    {515, 19},
    {272, 8},
    {3, 21},
    {264, 22},
    {279, 23},
    {263, 4},
    {274, 24},
    {517, 25},
    {280, 26},
    {281, 27},
    {282, 28},
    {283, 29},
    {284, 30},
    {285, 31},
    {286, 32},
    {287, 33},
    {288, 34},
    {294, 7},
    {292, 6},
    {293, 17},
    {297, 39},
    {291, 40},
    {298, 41},
    {276, 36},
    {275, 37},
    {259, 38},
    {302, 43},
    {519, 44},
    {299, 42},
    {520, 45},
    {1025, 100},
    {1026, 101},
    {1027, 102},
    {1028, 103},
    {1029, 104},
    {1030, 105},
    {1031, 106},
    {1032, 107},
    {1033, 108},
    {1034, 109},
    {1035, 110},
    {1036, 111},
    {1037, 112},
    {1038, 113},
    {1039, 114},
    {1040, 115},
    {0, 0},
};
constexpr DeviceCodeRow kEmpty[] = {{0, 0}};
}  // namespace

const DeviceCodeRow* CfgGetTrayFieldSettingMap() { return kTrayField; }
const DeviceCodeRow* CfgGetTrayOrientSettingMap() { return kTrayOrient; }
const DeviceCodeRow* CfgGetTrayPaperSettingMap() { return kTrayPaper; }
const DeviceCodeRow* CfgGetTrayMediaSettingMap() { return kTrayMedia; }
const DeviceCodeRow* CfgGetTrayLockSettingMap() { return kTrayLock; }
const DeviceCodeRow* CfgGetTraySourceValueMap() { return kTraySourceValue; }
const DeviceCodeRow* CfgGetDevicePaperCodeMap() { return kPaperCode; }
const DeviceCodeRow* CfgGetDevicePaperCodeMap2() { return kPaperCode2; }
const DeviceCodeRow* CfgGetDeviceMediaCodeMap() { return kMediaCode; }

// This build has no model-specific tray maps; callers fall back to the general ones.
const DeviceCodeRow* CfgGetModelTrayFieldSettingMap() { return kEmpty; }
const DeviceCodeRow* CfgGetModelTrayOrientSettingMap() { return kEmpty; }
const DeviceCodeRow* CfgGetModelTrayPaperSettingMap() { return kEmpty; }
const DeviceCodeRow* CfgGetModelTrayMediaSettingMap() { return kEmpty; }
const DeviceCodeRow* CfgGetModelTrayLockSettingMap() { return kEmpty; }
const DeviceCodeRow* CfgGetModelTraySourceValueMap() { return kEmpty; }
