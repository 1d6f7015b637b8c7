// Generated once from the driver's table listings; maintained as source from here on.
// Value maps: {stored value, option code} pairs ended by option code 0. The supported pairs of a
// map are exactly the value names of its settings (value id = option code, value = stored value),
// in value-name table order so that the first name of a value wins. Settings 92, 94, 120 and 121
// have a landscape half after the first terminator: their value names list the portrait pictures
// (enabled, then disabled) before the landscape ones, and the landscape half starts where an
// enabled picture follows a disabled one.
#include "db/value_maps.h"

// Setting 7.
const SettingValueMap kMap_dmOrientation[] = {
    {1, 2026},  // IDC_PRESET_RADIO_PORTRAIT
    {2, 2027},  // IDC_PRESET_RADIO_LANDSCAPE
    {0, 0},
};

// Setting 8.
const SettingValueMap kMap_dmPaperSize[] = {
    {267, 13239},  // IDS_PAPERSIZE_A0
    {268, 13240},  // IDS_PAPERSIZE_A1
    {66, 50080},  // IDS_PAPERSIZE_A2
    {8, 40},  // IDS_PAPERSIZE_A3
    {9, 41},  // IDS_PAPERSIZE_A4
    {11, 42},  // IDS_PAPERSIZE_A5
    {70, 43},  // IDS_PAPERSIZE_A6
    {43, 13481},  // IDS_PAPERSIZE_POSTCARD2
    {43, 44},  // IDS_PAPERSIZE_POSTCARD
    {82, 50078},  // IDS_PAPERSIZE_DBL_POSTCARD
    {270, 13241},  // IDS_PAPERSIZE_B1
    {271, 13277},  // IDS_PAPERSIZE_B2
    {269, 13355},  // IDS_PAPERSIZE_B3_364_515
    {12, 45},  // IDS_PAPERSIZE_B4
    {13, 46},  // IDS_PAPERSIZE_B5
    {88, 47},  // IDS_PAPERSIZE_B6
    {1, 48},  // IDS_PAPERSIZE_LETTER
    {5, 49},  // IDS_PAPERSIZE_LEGAL
    {6, 50},  // IDS_PAPERSIZE_HLT
    {3, 51},  // IDS_PAPERSIZE_DLT
    {512, 512},  // IDS_PAPERSIZE_A3WIDE
    {256, 751},  // IDS_FREESIZE_INPUT
    {384, 109},  // IDS_FREESIZE1
    {385, 110},  // IDS_FREESIZE2
    {386, 111},  // IDS_FREESIZE3
    {387, 112},  // IDS_FREESIZE4
    {388, 113},  // IDS_FREESIZE5
    {389, 114},  // IDS_FREESIZE6
    {390, 115},  // IDS_FREESIZE7
    {391, 116},  // IDS_FREESIZE8
    {392, 117},  // IDS_FREESIZE9
    {393, 118},  // IDS_FREESIZE10
    {0, 0},
};

// Setting 13.
const SettingValueMap kMap_dmDefaultSource[] = {
    {7, 1},  // IDS_SOURCE_AUTO
    {1, 2},  // IDS_SOURCE_TRAY1
    {3, 3},  // IDS_SOURCE_TRAY2
    {2, 5},  // IDS_SOURCE_TRAY3
    {256, 6},  // IDS_SOURCE_TRAY4
    {11, 169},  // IDS_SOURCE_LCT
    {4, 4},  // IDS_SOURCE_MANUAL
    {0, 1},  // IDS_SOURCE_AUTO
    {0, 2},  // IDS_SOURCE_TRAY1
    {0, 3},  // IDS_SOURCE_TRAY2
    {0, 5},  // IDS_SOURCE_TRAY3
    {0, 6},  // IDS_SOURCE_TRAY4
    {0, 169},  // IDS_SOURCE_LCT
    {0, 4},  // IDS_SOURCE_MANUAL
    {0, 0},
};

// Setting 15.
const SettingValueMap kMap_dmColor[] = {
    {2, 38},  // IDS_COLOR
    {1, 39},  // IDS_MONO
    {0, 0},
};

// Setting 36.
const SettingValueMap kMap_xdmUIModeChange[] = {
    {1, 2514},  // IDC_INIT_RADIO_SHOWTYPE_PRESET
    {0, 2515},  // IDC_INIT_RADIO_SHOWTYPE_TAB
    {0, 0},
};

// Setting 37.
const SettingValueMap kMap_xdmPresetNo[] = {
    {0, 119},  // IDS_PRESET_KEY1
    {1, 120},  // IDS_PRESET_KEY2
    {2, 121},  // IDS_PRESET_KEY3
    {3, 122},  // IDS_PRESET_KEY4
    {4, 123},  // IDS_PRESET_KEY5
    {5, 124},  // IDS_PRESET_KEY6
    {6, 125},  // IDS_PRESET_KEY7
    {7, 126},  // IDS_PRESET_KEY8
    {8, 127},  // IDS_PRESET_KEY9
    {9, 128},  // IDS_PRESET_KEY10
    {10, 129},  // IDS_PRESET_KEY11
    {11, 130},  // IDS_PRESET_KEY12
    {12, 131},  // IDS_PRESET_KEY13
    {13, 132},  // IDS_PRESET_KEY14
    {14, 133},  // IDS_PRESET_KEY15
    {15, 134},  // IDS_PRESET_KEY16
    {0, 0},
};

// Setting 46.
const SettingValueMap kMap_xdmOutPaperSize[] = {
    {1024, 52},  // IDS_PRINTSIZE_SAME
    {8, 40},  // IDS_PAPERSIZE_A3
    {9, 41},  // IDS_PAPERSIZE_A4
    {11, 42},  // IDS_PAPERSIZE_A5
    {70, 43},  // IDS_PAPERSIZE_A6
    {43, 13481},  // IDS_PAPERSIZE_POSTCARD2
    {43, 44},  // IDS_PAPERSIZE_POSTCARD
    {82, 50078},  // IDS_PAPERSIZE_DBL_POSTCARD
    {12, 45},  // IDS_PAPERSIZE_B4
    {13, 46},  // IDS_PAPERSIZE_B5
    {88, 47},  // IDS_PAPERSIZE_B6
    {1, 48},  // IDS_PAPERSIZE_LETTER
    {5, 49},  // IDS_PAPERSIZE_LEGAL
    {6, 50},  // IDS_PAPERSIZE_HLT
    {3, 51},  // IDS_PAPERSIZE_DLT
    {512, 512},  // IDS_PAPERSIZE_A3WIDE
    {448, 751},  // IDS_FREESIZE_INPUT
    {384, 109},  // IDS_FREESIZE1
    {385, 110},  // IDS_FREESIZE2
    {386, 111},  // IDS_FREESIZE3
    {387, 112},  // IDS_FREESIZE4
    {388, 113},  // IDS_FREESIZE5
    {389, 114},  // IDS_FREESIZE6
    {390, 115},  // IDS_FREESIZE7
    {391, 116},  // IDS_FREESIZE8
    {392, 117},  // IDS_FREESIZE9
    {393, 118},  // IDS_FREESIZE10
    {0, 0},
};

// Setting 53.
const SettingValueMap kMap_xdmOutputTrayID[] = {
    {0, 24},  // IDS_OUTPUT_DEFAULT
    {2, 25},  // IDS_OUTPUT_TRAY
    {13, 428},  // IDS_OUTPUT_1BINTRAY
    {33, 450},  // IDS_OUTPUT_FINISHERPROOF3
    {34, 429},  // IDS_OUTPUT_FINISHERSHIFT2
    {35, 269},  // IDS_OUTPUT_BOOKLET
    {36, 26},  // IDS_OUTPUT_FINISHERSHIFT
    {15, 813},  // IDS_OUTPUT_UPPER1
    {16, 814},  // IDS_OUTPUT_UPPER2
    {17, 815},  // IDS_OUTPUT_UPPER3
    {18, 816},  // IDS_OUTPUT_UPPER4
    {19, 817},  // IDS_OUTPUT_UPPER5
    {20, 818},  // IDS_OUTPUT_UPPER6
    {21, 819},  // IDS_OUTPUT_UPPER7
    {22, 820},  // IDS_OUTPUT_UPPER8
    {23, 821},  // IDS_OUTPUT_UPPER9
    {39, 27},  // IDS_OUTPUT_FINISHERPROOF
    {42, 430},  // IDS_OUTPUT_FINISHERPROOF2
    {40, 266},  // IDS_OUTPUT_FINISHERUPPERSHIFT
    {41, 267},  // IDS_OUTPUT_FINISHERLOWERSHIFT
    {46, 822},  // IDS_OUTPUT_1BINSHIFT
    {4, 268},  // IDS_OUTPUT_OUTSIDEBIN
    {0, 50007},  // IDS_OUTPUT_FINISHERSHIFT_CF
    {0, 0},
};

// Setting 54.
const SettingValueMap kMap_xdmMediaType[] = {
    {300, 50077},  // IDS_MEDIATYPE_AUTO
    {301, 9},  // IDS_MEDIATYPE_NONE
    {1, 10},  // IDS_MEDIATYPE_NORMAL
    {260, 11},  // IDS_MEDIATYPE_RECYCLED
    {258, 12},  // IDS_MEDIATYPE_SPECIAL
    {291, 13013},  // IDS_MEDIATYPE_SPECIAL2
    {298, 13499},  // IDS_MEDIATYPE_SPECIAL3
    {264, 16},  // IDS_MEDIATYPE_COLOR
    {265, 17},  // IDS_MEDIATYPE_LTHEAD
    {262, 20},  // IDS_MEDIATYPE_SEAL
    {257, 13545},  // IDS_MEDIATYPE_THICK1_HALF
    {257, 15},  // IDS_MEDIATYPE_THICK
    {293, 13546},  // IDS_MEDIATYPE_THICK2_HALF
    {293, 13233},  // IDS_MEDIATYPE_THICK2
    {297, 13548},  // IDS_MEDIATYPE_THICK3_HALF
    {297, 13498},  // IDS_MEDIATYPE_THICK3
    {299, 13549},  // IDS_MEDIATYPE_MIDDLETHICK
    {271, 431},  // IDS_MEDIATYPE_THIN
    {2, 13},  // IDS_MEDIATYPE_TRANSPARENCY
    {263, 14},  // IDS_MEDIATYPE_TRACINGPAPER
    {272, 803},  // IDS_MEDIATYPE_INDEX
    {0, 0},
};

// Setting 87.
const SettingValueMap kMap_xdmScaleType[] = {
    {2, 61},  // IDS_SCALE_PAPER
    {1, 62},  // IDS_SCALE_ZOOM
    {3, 63},  // IDS_SCALE_INDEPENDENCE
    {0, 0},
};

// Setting 91.
const SettingValueMap kMap_xdmNUPPOSTKind[] = {
    {1, 64},  // IDS_NUP_2IN1
    {2, 65},  // IDS_NUP_4IN1
    {3, 66},  // IDS_NUP_9IN1
    {4, 67},  // IDS_NUP_16IN1
    {9, 203},  // IDS_NUP_POSTER
    {0, 0},
};

// Setting 92.
const SettingValueMap kMap_xdmNUPType[] = {
    // portrait half
    {1, 6245},  // IDB_E_LAY_2A_P
    {2, 6246},  // IDB_E_LAY_2B_P
    {33, 6249},  // IDB_E_LAY_4A_P
    {34, 6250},  // IDB_E_LAY_4B_P
    {37, 6248},  // IDB_E_LAY_4C_P
    {38, 6247},  // IDB_E_LAY_4D_P
    {65, 6257},  // IDB_E_LAY_9A_P
    {66, 6258},  // IDB_E_LAY_9B_P
    {69, 6256},  // IDB_E_LAY_9C_P
    {70, 6255},  // IDB_E_LAY_9D_P
    {97, 6261},  // IDB_E_LAY_16A_P
    {98, 6262},  // IDB_E_LAY_16B_P
    {101, 6260},  // IDB_E_LAY_16C_P
    {102, 6259},  // IDB_E_LAY_16D_P
    {32769, 6263},  // IDB_E_POS_2_P
    {32770, 6264},  // IDB_E_POS_4_P
    {32771, 6265},  // IDB_E_POS_9_P
    {1, 6270},  // IDB_D_LAY_2A_P
    {2, 6271},  // IDB_D_LAY_2B_P
    {33, 6272},  // IDB_D_LAY_4A_P
    {34, 6273},  // IDB_D_LAY_4B_P
    {37, 6274},  // IDB_D_LAY_4C_P
    {38, 6275},  // IDB_D_LAY_4D_P
    {65, 6280},  // IDB_D_LAY_9A_P
    {66, 6281},  // IDB_D_LAY_9B_P
    {69, 6282},  // IDB_D_LAY_9C_P
    {70, 6283},  // IDB_D_LAY_9D_P
    {97, 6266},  // IDB_D_LAY_16A_P
    {98, 6267},  // IDB_D_LAY_16B_P
    {101, 6268},  // IDB_D_LAY_16C_P
    {102, 6269},  // IDB_D_LAY_16D_P
    {32769, 6284},  // IDB_D_POS_2_P
    {32770, 6285},  // IDB_D_POS_4_P
    {32771, 6286},  // IDB_D_POS_9_P
    {0, 0},
    // landscape half
    {3, 6291},  // IDB_E_LAY_2A_L
    {2, 6246},  // IDB_E_LAY_2B_P: two landscape pages, the second first (after A: a turn takes A)
    {33, 6292},  // IDB_E_LAY_4A_L
    {34, 6293},  // IDB_E_LAY_4B_L
    {37, 6294},  // IDB_E_LAY_4C_L
    {38, 6295},  // IDB_E_LAY_4D_L
    {65, 6300},  // IDB_E_LAY_9A_L
    {66, 6301},  // IDB_E_LAY_9B_L
    {69, 6302},  // IDB_E_LAY_9C_L
    {70, 6303},  // IDB_E_LAY_9D_L
    {97, 6287},  // IDB_E_LAY_16A_L
    {98, 6288},  // IDB_E_LAY_16B_L
    {101, 6289},  // IDB_E_LAY_16C_L
    {102, 6290},  // IDB_E_LAY_16D_L
    {32769, 6304},  // IDB_E_POS_2_L
    {32770, 6305},  // IDB_E_POS_4_L
    {32771, 6306},  // IDB_E_POS_9_L
    {3, 6311},  // IDB_D_LAY_2A_L
    {33, 6312},  // IDB_D_LAY_4A_L
    {34, 6313},  // IDB_D_LAY_4B_L
    {37, 6314},  // IDB_D_LAY_4C_L
    {38, 6315},  // IDB_D_LAY_4D_L
    {65, 6320},  // IDB_D_LAY_9A_L
    {66, 6321},  // IDB_D_LAY_9B_L
    {69, 6322},  // IDB_D_LAY_9C_L
    {70, 6323},  // IDB_D_LAY_9D_L
    {97, 6307},  // IDB_D_LAY_16A_L
    {98, 6308},  // IDB_D_LAY_16B_L
    {101, 6309},  // IDB_D_LAY_16C_L
    {102, 6310},  // IDB_D_LAY_16D_L
    {32769, 6324},  // IDB_D_POS_2_L
    {32770, 6325},  // IDB_D_POS_4_L
    {32771, 6326},  // IDB_D_POS_9_L
    {0, 0},
};

// Setting 94.
const SettingValueMap kMap_xdmDuplexType[] = {
    // portrait half
    {3, 6327},  // IDB_E_DUP_L_P
    {2, 6328},  // IDB_E_DUP_R_P
    {1, 6329},  // IDB_E_DUP_T_P
    {22, 6330},  // IDB_E_BOO_AL_P
    {21, 6331},  // IDB_E_BOO_AR_P
    {19, 6332},  // IDB_E_BOO_BL_P
    {18, 6333},  // IDB_E_BOO_BR_P
    {3, 6334},  // IDB_D_DUP_L_P
    {2, 6335},  // IDB_D_DUP_R_P
    {1, 6336},  // IDB_D_DUP_T_P
    {22, 6337},  // IDB_D_BOO_AL_P
    {21, 6338},  // IDB_D_BOO_AR_P
    {19, 6339},  // IDB_D_BOO_BL_P
    {18, 6340},  // IDB_D_BOO_BR_P
    {0, 0},
    // landscape half
    {3, 6341},  // IDB_E_DUP_L_L
    {2, 6342},  // IDB_E_DUP_R_L
    {1, 6343},  // IDB_E_DUP_T_L
    {20, 6344},  // IDB_E_BOO_AT_L
    {17, 6345},  // IDB_E_BOO_BT_L
    {3, 6346},  // IDB_D_DUP_L_L
    {2, 6347},  // IDB_D_DUP_R_L
    {1, 6348},  // IDB_D_DUP_T_L
    {20, 6349},  // IDB_D_BOO_AT_L
    {17, 6350},  // IDB_D_BOO_BT_L
    {0, 0},
};

// Setting 95.
const SettingValueMap kMap_xdmShiftDir[] = {
    {0, 72},  // IDS_MARGIN_LEFT
    {0, 73},  // IDS_MARGIN_TOP
    {0, 74},  // IDS_MARGIN_RIGHT
    {0, 75},  // IDS_MARGIN_BOTTOM
    {1, 551},  // IDS_MARGIN_SHIFT_RB
    {2, 552},  // IDS_MARGIN_SHIFT_LB
    {3, 553},  // IDS_MARGIN_SHIFT_RT
    {4, 554},  // IDS_MARGIN_SHIFT_LT
    {0, 0},
};

// Settings 108, 112.
const SettingValueMap kMap_xdmHFDatePosi[] = {
    {1, 701},  // IDS_HF_POS_TR
    {2, 702},  // IDS_HF_POS_TL
    {3, 703},  // IDS_HF_POS_TC
    {4, 704},  // IDS_HF_POS_BR
    {5, 705},  // IDS_HF_POS_BL
    {6, 706},  // IDS_HF_POS_BC
    {0, 0},
};

// Setting 109.
const SettingValueMap kMap_xdmHFDateForm[] = {
    {0, 711},  // IDS_HF_DATE_FORM_MDY_SLASH
    {1, 712},  // IDS_HF_DATE_FORM_MDY_DOT
    {2, 713},  // IDS_HF_DATE_FORM_DMY_SLASH
    {3, 714},  // IDS_HF_DATE_FORM_DMY_DOT
    {4, 715},  // IDS_HF_DATE_FORM_YMD_DOT
    {5, 716},  // IDS_HF_DATE_FORM_YMD_CHAR
    {16, 717},  // IDS_HF_DATE_FORM_MDYHM_SLASH
    {17, 718},  // IDS_HF_DATE_FORM_MDYHM_DOT
    {18, 719},  // IDS_HF_DATE_FORM_DMYHM_SLASH
    {19, 720},  // IDS_HF_DATE_FORM_DMYHM_DOT
    {20, 721},  // IDS_HF_DATE_FORM_YMDHM_DOT
    {21, 722},  // IDS_HF_DATE_FORM_YMDHM_CHAR
    {0, 0},
};

// Setting 110.
const SettingValueMap kMap_xdmHFPagePosi[] = {
    {1, 701},  // IDS_HF_POS_TR
    {2, 702},  // IDS_HF_POS_TL
    {3, 703},  // IDS_HF_POS_TC
    {4, 704},  // IDS_HF_POS_BR
    {5, 705},  // IDS_HF_POS_BL
    {6, 706},  // IDS_HF_POS_BC
    {7, 13080},  // IDS_HF_POS_TI
    {8, 13078},  // IDS_HF_POS_TO
    {9, 13081},  // IDS_HF_POS_BI
    {10, 13079},  // IDS_HF_POS_BO
    {11, 13087},  // IDS_HF_POS_LI
    {12, 13084},  // IDS_HF_POS_LO
    {15, 13085},  // IDS_HF_POS_RI
    {16, 13082},  // IDS_HF_POS_RO
    {13, 13086},  // IDS_HF_POS_CI
    {14, 13083},  // IDS_HF_POS_CO
    {0, 0},
};

// Setting 111.
const SettingValueMap kMap_xdmHFPageForm[] = {
    {1, 731},  // IDS_HF_PAGE_FORM_ALPHABET
    {2, 732},  // IDS_HF_PAGE_FORM_HYPHEN
    {3, 733},  // IDS_HF_PAGE_FORM_ALPHABETDOT
    {0, 734},  // IDS_HF_PAGE_FORM_NUMONLY
    {4, 735},  // IDS_HF_PAGE_FORM_CHAR
    {0, 0},
};

// Setting 113.
const SettingValueMap kMap_xdmHFStrForm[] = {
    {0, 741},  // IDS_HF_STR_FORM_FILE
    {1, 742},  // IDS_HF_STR_FORM_USER
    {2, 743},  // IDS_HF_STR_FORM_STRING
    {0, 0},
};

// Setting 119.
const SettingValueMap kMap_xdmSortType[] = {
    {1, 2184},  // IDC_SORT_RADIO_STANDARD
    {6, 2186},  // IDC_SORT_RADIO_ROTATION
    {4, 2185},  // IDC_SORT_RADIO_SHIFT
    {0, 0},
};

// Setting 120.
const SettingValueMap kMap_xdmPunchType[] = {
    // portrait half
    {3, 6395},  // IDB_E_PUN_L_P
    {1, 6396},  // IDB_E_PUN_T_P
    {2, 6397},  // IDB_E_PUN_R_P
    {3, 6398},  // IDB_D_PUN_L_P
    {1, 6400},  // IDB_D_PUN_T_P
    {2, 6399},  // IDB_D_PUN_R_P
    {0, 0},
    // landscape half
    {3, 6401},  // IDB_E_PUN_L_L
    {1, 6403},  // IDB_E_PUN_T_L
    {2, 6402},  // IDB_E_PUN_R_L
    {3, 6404},  // IDB_D_PUN_L_L
    {1, 6406},  // IDB_D_PUN_T_L
    {2, 6405},  // IDB_D_PUN_R_L
    {0, 0},
};

// Setting 121.
const SettingValueMap kMap_xdmStapleType[] = {
    // portrait half
    {50, 6901},  // IDB_E_STP_1L_P
    {49, 6903},  // IDB_E_STP_1R_P
    {34, 6357},  // IDB_E_STP_1SL_P
    {33, 6360},  // IDB_E_STP_1SR_P
    {67, 6361},  // IDB_E_STP_2L_P
    {65, 6362},  // IDB_E_STP_2T_P
    {66, 6363},  // IDB_E_STP_2R_P
    {68, 6382},  // IDB_E_STP_2M_L
    {50, 6905},  // IDB_D_STP_1L_P
    {49, 6907},  // IDB_D_STP_1R_P
    {34, 6367},  // IDB_D_STP_1SL_P
    {33, 6368},  // IDB_D_STP_1SR_P
    {67, 6371},  // IDB_D_STP_2L_P
    {65, 6374},  // IDB_D_STP_2T_P
    {66, 6373},  // IDB_D_STP_2R_P
    {68, 6392},  // IDB_D_STP_2M_L
    {0, 0},
    // landscape half
    {50, 6902},  // IDB_E_STP_1L_L
    {49, 6904},  // IDB_E_STP_1R_L
    {34, 6377},  // IDB_E_STP_1SL_L
    {33, 6378},  // IDB_E_STP_1SR_L
    {67, 6381},  // IDB_E_STP_2L_L
    {65, 6384},  // IDB_E_STP_2T_L
    {66, 6383},  // IDB_E_STP_2R_L
    {68, 6364},  // IDB_E_STP_2M_P
    {50, 6906},  // IDB_D_STP_1L_L
    {49, 6908},  // IDB_D_STP_1R_L
    {34, 6387},  // IDB_D_STP_1SL_L
    {33, 6388},  // IDB_D_STP_1SR_L
    {67, 6391},  // IDB_D_STP_2L_L
    {65, 6394},  // IDB_D_STP_2T_L
    {66, 6393},  // IDB_D_STP_2R_L
    {68, 6372},  // IDB_D_STP_2M_P
    {0, 0},
};

// Setting 122.
const SettingValueMap kMap_xdmMarkPaperType[] = {
    {1, 2447},  // IDC_MARK_RADIO_NOPRINT
    {2, 2448},  // IDC_MARK_RADIO_SPRINT
    {0, 0},
};

// Settings 123, 125, 127, 997, 998, 999, 1003, 10276, 10277, 10278, 10279, 10280.
const SettingValueMap kMap_xdmMPInputTray[] = {
    {1, 2},  // IDS_SOURCE_TRAY1
    {3, 3},  // IDS_SOURCE_TRAY2
    {2, 5},  // IDS_SOURCE_TRAY3
    {256, 6},  // IDS_SOURCE_TRAY4
    {11, 169},  // IDS_SOURCE_LCT
    {4, 4},  // IDS_SOURCE_MANUAL
    {286, 823},  // IDS_SOURCE_COVERFEEDER
    {0, 0},
};

// Setting 124.
const SettingValueMap kMap_xdmCoverType[] = {
    {1, 2431},  // IDC_COVER_RADIO_NOPRINT
    {2, 2435},  // IDC_COVER_RADIO_SPRINT
    {3, 2436},  // IDC_COVER_RADIO_DPRINT
    {0, 0},
};

// Setting 126.
const SettingValueMap kMap_xdmBackCoverType[] = {
    {0, 2747},  // IDC_BACKCOVER_RADIO_NOPRINT
    {2, 2746},  // IDC_BACKCOVER_RADIO_SPRINT
    {3, 2745},  // IDC_BACKCOVER_RADIO_DPRINT
    {0, 0},
};

// Setting 128.
const SettingValueMap kMap_xdmAdjustMode[] = {
    {0, 2633},  // IDC_USER_QUALITY_RADIO_ALL
    {1, 2634},  // IDC_USER_QUALITY_RADIO_OBJECT
    {0, 0},
};

// Setting 129.
const SettingValueMap kMap_xdmAdjustObject[] = {
    {0, 2635},  // IDC_USER_QUALITY_RADIO_TEXT
    {1, 2636},  // IDC_USER_QUALITY_RADIO_LINE
    {2, 2637},  // IDC_USER_QUALITY_RADIO_PHOTO
    {0, 0},
};

// Setting 131.
const SettingValueMap kMap_xdmICMType[] = {
    {0, 422},  // IDS_ICM_SYSTEM
    {1, 423},  // IDS_ICM_DRIVER
    {0, 0},
};

// Settings 132, 958, 959, 960.
const SettingValueMap kMap_xdmICMIntent[] = {
    {0, 427},  // IDS_ICM_INTENT_GRAPHIC
    {1, 426},  // IDS_ICM_INTENT_IMAGE
    {2, 425},  // IDS_ICM_INTENT_PROOF
    {3, 424},  // IDS_ICM_INTENT_AGREE
    {0, 0},
};

// Settings 133, 961, 962, 963.
const SettingValueMap kMap_xdmColorMatchingMode[] = {
    {128, 401},  // IDS_GRAY_AUTO_DOC
    {129, 402},  // IDS_GRAY_AUTO_PHOTO
    {130, 403},  // IDS_GRAY_AUTO_DTP
    {131, 404},  // IDS_GRAY_AUTO_CAD
    {0, 96},  // IDS_MATCHING_NONE
    {1, 97},  // IDS_MATCHING_TEXT
    {2, 98},  // IDS_MATCHING_IMAGE
    {6, 581},  // IDS_MATCHING_TEXT2
    {200, 565},  // IDS_CMM_KEY1
    {201, 566},  // IDS_CMM_KEY2
    {202, 567},  // IDS_CMM_KEY3
    {203, 568},  // IDS_CMM_KEY4
    {204, 569},  // IDS_CMM_KEY5
    {205, 570},  // IDS_CMM_KEY6
    {206, 571},  // IDS_CMM_KEY7
    {207, 572},  // IDS_CMM_KEY8
    {208, 573},  // IDS_CMM_KEY9
    {209, 574},  // IDS_CMM_KEY10
    {210, 575},  // IDS_CMM_KEY11
    {211, 576},  // IDS_CMM_KEY12
    {212, 577},  // IDS_CMM_KEY13
    {213, 578},  // IDS_CMM_KEY14
    {214, 579},  // IDS_CMM_KEY15
    {215, 580},  // IDS_CMM_KEY16
    {0, 0},
};

// Settings 134, 964, 965, 966.
const SettingValueMap kMap_xdmColorMode[] = {
    {128, 401},  // IDS_GRAY_AUTO_DOC
    {129, 402},  // IDS_GRAY_AUTO_PHOTO
    {130, 403},  // IDS_GRAY_AUTO_DTP
    {131, 404},  // IDS_GRAY_AUTO_CAD
    {0, 99},  // IDS_GRAY_K
    {1, 101},  // IDS_GRAY_KONLY
    {2, 100},  // IDS_GRAY_CMYK
    {255, 923},  // IDS_GRAY_PIXELK
    {0, 0},
};

// Settings 137, 967, 968, 969.
const SettingValueMap kMap_xdmDitherType[] = {
    {512, 405},  // IDS_DITHERING_AUTO_DOC
    {513, 406},  // IDS_DITHERING_AUTO_PHOTO
    {514, 407},  // IDS_DITHERING_AUTO_DTP
    {515, 408},  // IDS_DITHERING_AUTO_CAD
    {258, 94},  // IDS_DITHERING_TEXT
    {259, 93},  // IDS_DITHERING_PHOTO
    {260, 95},  // IDS_DITHERING_LINE
    {262, 437},  // IDS_DITHERING_PHOTO2
    {263, 438},  // IDS_DITHERING_LINE2
    {0, 0},
};

// Setting 152.
const SettingValueMap kMap_xdmDstResolutionBoth[] = {
    {6, 498},  // IDS_RESOLUTION_200X200
    {1, 435},  // IDS_RESOLUTION_300X300
    {3, 341},  // IDS_RESOLUTION_600X600
    {18, 434},  // IDS_RESOLUTION_1800X600
    {19, 13222},  // IDS_RESOLUTION_2400X600
    {17, 342},  // IDS_RESOLUTION_1200X600
    {4, 343},  // IDS_RESOLUTION_1200X1200
    {0, 0},
};

// Setting 171.
const SettingValueMap kMap_xdmDspUnit[] = {
    {0, 2182},  // IDC_UNIT_RADIO_MM
    {1, 2183},  // IDC_UNIT_RADIO_INCH
    {0, 0},
};

// Setting 173.
const SettingValueMap kMap_xdmExtPrintArea[] = {
    {0, 836},  // IDS_PRINTAREA_QPDL
    {1, 59},  // IDS_PRINTAREA_STANDARD
    {2, 58},  // IDS_PRINTAREA_MAX
    {0, 0},
};

// Setting 177.
const SettingValueMap kMap_xdmPrintMacro[] = {
    {0, 2122},  // IDC_PRINTQUALITY_RADIO_STANDARD
    {1, 2126},  // IDC_PRINTQUALITY_RADIO_PHOTO
    {0, 2977},  // IDC_PRINTQUALITY_RADIO_PHOTO_SP
    {64, 2481},  // IDC_PRINTQUALITY_RADIO_TONERSAVE
    {2, 2127},  // IDC_PRINTQUALITY_RADIO_DTP
    {3, 2128},  // IDC_PRINTQUALITY_RADIO_CAD
    {0, 2565},  // IDC_PRINTQUALITY_RADIO_SPEED
    {20, 2883},  // IDC_PRINTQUALITY_RADIO_TWOCOLOR
    {0, 0},
};

// Setting 178.
const SettingValueMap kMap_xdmBalanceMacro[] = {
    {18, 2131},  // IDC_PRINTQUALITY_RADIO_FINE
    {17, 2132},  // IDC_PRINTQUALITY_RADIO_FAST
    {20, 3197},  // IDC_PRINTQUALITY_RADIO_HIGH_SPEED
    {0, 0},
};

// Setting 179.
const SettingValueMap kMap_xdmUserPrintMacro[] = {
    {32, 135},  // IDS_QUALITY_KEY1
    {33, 136},  // IDS_QUALITY_KEY2
    {34, 137},  // IDS_QUALITY_KEY3
    {35, 138},  // IDS_QUALITY_KEY4
    {36, 139},  // IDS_QUALITY_KEY5
    {37, 140},  // IDS_QUALITY_KEY6
    {38, 141},  // IDS_QUALITY_KEY7
    {39, 142},  // IDS_QUALITY_KEY8
    {0, 0},
};

// Setting 180.
const SettingValueMap kMap_xdmTTFont[] = {
    {1, 2284},  // IDC_USER_TTF_RADIO_BEST
    {2, 2285},  // IDC_USER_TTF_RADIO_BITMAP
    {3, 2286},  // IDC_USER_TTF_RADIO_TABLE
    {0, 0},
};

// Setting 181.
const SettingValueMap kMap_xdmResBorder[] = {
    {0, 90},  // IDS_IMAGE_STANDARD
    {3, 89},  // IDS_IMAGE_QUALITY
    {1, 91},  // IDS_IMAGE_SPEED
    {4, 13537},  // IDS_IMAGE_HIGH_SPEED
    {0, 89},  // IDS_IMAGE_QUALITY
    {0, 91},  // IDS_IMAGE_SPEED
    {0, 0},
};

// Setting 200.
const SettingValueMap kMap_xdmTonerSave[] = {
    {1, 106},  // IDS_TONER_SAVE_1
    {2, 107},  // IDS_TONER_SAVE_2
    {0, 0},
};

// Setting 201.
const SettingValueMap kMap_xdmEmulation[] = {
    {0, 155},  // IDS_EMULATION_NONE
    {255, 76},  // IDS_EMULATION_BEFORE
    {6, 77},  // IDS_EMULATION_QPDL
    {10, 81},  // IDS_EMULATION_Q98
    {8, 83},  // IDS_EMULATION_Q16
    {9, 80},  // IDS_EMULATION_Q55
    {13, 168},  // IDS_EMULATION_QTIFF
    {12, 82},  // IDS_EMULATION_GL
    {11, 79},  // IDS_EMULATION_GL2
    {4, 78},  // IDS_EMULATION_PS3
    {32, 289},  // IDS_EMULATION_P1
    {33, 290},  // IDS_EMULATION_P2
    {34, 291},  // IDS_EMULATION_P3
    {35, 292},  // IDS_EMULATION_P4
    {36, 293},  // IDS_EMULATION_P5
    {37, 294},  // IDS_EMULATION_P6
    {38, 295},  // IDS_EMULATION_P7
    {39, 296},  // IDS_EMULATION_P8
    {40, 297},  // IDS_EMULATION_P9
    {41, 298},  // IDS_EMULATION_P10
    {42, 299},  // IDS_EMULATION_P11
    {43, 300},  // IDS_EMULATION_P12
    {44, 301},  // IDS_EMULATION_P13
    {45, 302},  // IDS_EMULATION_P14
    {46, 303},  // IDS_EMULATION_P15
    {47, 304},  // IDS_EMULATION_P16
    {0, 0},
};

// Setting 209.
const SettingValueMap kMap_xdmPrnMethod[] = {
    {0, 53},  // IDS_PRINTTYPE_NORMAL
    {5, 54},  // IDS_PRINTTYPE_MARGE
    {2, 55},  // IDS_PRINTTYPE_PROOF
    {1, 57},  // IDS_PRINTTYPE_SECURITY
    {8, 13290},  // IDS_PRINTTYPE_HOLD
    {9, 13291},  // IDS_PRINTTYPE_SAVE
    {10, 13341},  // IDS_PRINTTYPE_PRINT_AND_SAVE
    {3, 56},  // IDS_PRINTTYPE_STORED
    {7, 432},  // IDS_PRINTTYPE_OVERLAY
    {0, 0},
};

// Setting 227.
const SettingValueMap kMap_xdmLoadShare[] = {
    {0, 2669},  // IDC_COMMAND_RADIO_AUTO32
    {1, 2670},  // IDC_COMMAND_RADIO_PRINTER32
    {2, 2671},  // IDC_COMMAND_RADIO_DRIVER32
    {16, 2672},  // IDC_COMMAND_RADIO_AUTO16
    {17, 2673},  // IDC_COMMAND_RADIO_PRINTER16
    {18, 2674},  // IDC_COMMAND_RADIO_DRIVER16
    {0, 0},
};

// Settings 342, 346, 918.
const SettingValueMap kMap_xdmPaperFreeSizeTray[] = {
    {1, 2},  // IDS_SOURCE_TRAY1
    {3, 3},  // IDS_SOURCE_TRAY2
    {2, 5},  // IDS_SOURCE_TRAY3
    {256, 6},  // IDS_SOURCE_TRAY4
    {4, 4},  // IDS_SOURCE_MANUAL
    {0, 0},
};

// Settings 343, 347.
const SettingValueMap kMap_xdmPaperFreeSizeOrient[] = {
    {2, 2701},  // IDC_FREE_RADIO_PORTRAIT
    {1, 2702},  // IDC_FREE_RADIO_LANDSCAPE
    {0, 0},
};

// Setting 403.
const SettingValueMap kMap_xdmOrientationManualTray[] = {
    {1, 2840},  // IDC_ORIENTATION_RADIO_PORTRAIT
    {0, 2841},  // IDC_ORIENTATION_RADIO_LANDSCAPE
    {0, 0},
};

// Settings 404, 405, 406, 407.
const SettingValueMap kMap_xdmCoverMediaType[] = {
    {1, 10},  // IDS_MEDIATYPE_NORMAL
    {260, 11},  // IDS_MEDIATYPE_RECYCLED
    {258, 12},  // IDS_MEDIATYPE_SPECIAL
    {291, 13013},  // IDS_MEDIATYPE_SPECIAL2
    {298, 13499},  // IDS_MEDIATYPE_SPECIAL3
    {264, 16},  // IDS_MEDIATYPE_COLOR
    {265, 17},  // IDS_MEDIATYPE_LTHEAD
    {262, 20},  // IDS_MEDIATYPE_SEAL
    {257, 13545},  // IDS_MEDIATYPE_THICK1_HALF
    {257, 15},  // IDS_MEDIATYPE_THICK
    {293, 13546},  // IDS_MEDIATYPE_THICK2_HALF
    {293, 13233},  // IDS_MEDIATYPE_THICK2
    {297, 13548},  // IDS_MEDIATYPE_THICK3_HALF
    {297, 13498},  // IDS_MEDIATYPE_THICK3
    {299, 13549},  // IDS_MEDIATYPE_MIDDLETHICK
    {271, 431},  // IDS_MEDIATYPE_THIN
    {2, 13},  // IDS_MEDIATYPE_TRANSPARENCY
    {0, 0},
};

// Settings 408, 10288.
const SettingValueMap kMap_xdmReverseCoverInputTray[] = {
    {1, 2},  // IDS_SOURCE_TRAY1
    {3, 3},  // IDS_SOURCE_TRAY2
    {2, 5},  // IDS_SOURCE_TRAY3
    {256, 6},  // IDS_SOURCE_TRAY4
    {11, 7},  // IDS_SOURCE_TRAY5
    {4, 4},  // IDS_SOURCE_MANUAL
    {286, 823},  // IDS_SOURCE_COVERFEEDER
    {0, 0},
};

// Setting 409.
const SettingValueMap kMap_xdmReverseCoverMediaType[] = {
    {1, 10},  // IDS_MEDIATYPE_NORMAL
    {260, 11},  // IDS_MEDIATYPE_RECYCLED
    {258, 12},  // IDS_MEDIATYPE_SPECIAL
    {264, 493},  // IDS_MEDIATYPE_COLOR1
    {279, 494},  // IDS_MEDIATYPE_COLOR2
    {265, 17},  // IDS_MEDIATYPE_LTHEAD
    {272, 803},  // IDS_MEDIATYPE_INDEX
    {262, 20},  // IDS_MEDIATYPE_SEAL
    {257, 13232},  // IDS_MEDIATYPE_THICK1
    {293, 13233},  // IDS_MEDIATYPE_THICK2
    {2, 13},  // IDS_MEDIATYPE_TRANSPARENCY
    {263, 14},  // IDS_MEDIATYPE_TRACINGPAPER
    {271, 431},  // IDS_MEDIATYPE_THIN
    {0, 0},
};

// Setting 410.
const SettingValueMap kMap_xdmReverseCoverType[] = {
    {1, 2856},  // IDC_REVERSECOVER_RADIO_NOPRINT
    {2, 2857},  // IDC_REVERSECOVER_RADIO_PRINT
    {0, 0},
};

// Setting 444.
const SettingValueMap kMap_xdmHiddenDstResolutionBoth[] = {
    {6, 498},  // IDS_RESOLUTION_200X200
    {3, 341},  // IDS_RESOLUTION_600X600
    {18, 434},  // IDS_RESOLUTION_1800X600
    {19, 13222},  // IDS_RESOLUTION_2400X600
    {17, 342},  // IDS_RESOLUTION_1200X600
    {4, 343},  // IDS_RESOLUTION_1200X1200
    {0, 0},
};

// Setting 511.
const SettingValueMap kMap_xdmFoldType[] = {
    {1, 7332},  // IDB_E_Z_FOLD_R
    {3, 7334},  // IDB_E_Z_FOLD_U
    {2, 7333},  // IDB_E_Z_FOLD_L
    {1, 7335},  // IDB_D_Z_FOLD_R
    {3, 7337},  // IDB_D_Z_FOLD_U
    {2, 7336},  // IDB_D_Z_FOLD_L
    {0, 0},
};

// Setting 512.
const SettingValueMap kMap_xdmCopyProtectColor[] = {
    {0, 13140},  // IDS_ILLEGALCOPY_PROTECT_COLOR_BLACK
    {4, 13137},  // IDS_ILLEGALCOPY_PROTECT_COLOR_CYAN
    {5, 13138},  // IDS_ILLEGALCOPY_PROTECT_COLOR_MAGENTA
    {6, 13139},  // IDS_ILLEGALCOPY_PROTECT_COLOR_YELLOW
    {0, 0},
};

// Setting 522.
const SettingValueMap kMap_xdmCopyProtectTileMask[] = {
    {1, 7416},  // IDB_E_MS_SEK
    {2, 7417},  // IDB_E_MS_AMI
    {3, 7418},  // IDB_E_MS_KO1
    {4, 7419},  // IDB_E_MS_KO2
    {5, 7420},  // IDB_E_MS_SIP
    {6, 7421},  // IDB_E_MS_SKO
    {7, 7422},  // IDB_E_MS_MKB
    {8, 7423},  // IDB_E_MS_URO
    {9, 7424},  // IDB_E_MS_HGK
    {10, 7425},  // IDB_E_MS_KIK
    {1, 7426},  // IDB_D_MS_SEK
    {2, 7427},  // IDB_D_MS_AMI
    {3, 7428},  // IDB_D_MS_KO1
    {4, 7429},  // IDB_D_MS_KO2
    {5, 7430},  // IDB_D_MS_SIP
    {6, 7431},  // IDB_D_MS_SKO
    {7, 7432},  // IDB_D_MS_MKB
    {8, 7433},  // IDB_D_MS_URO
    {9, 7434},  // IDB_D_MS_HGK
    {10, 7435},  // IDB_D_MS_KIK
    {0, 0},
};

// Setting 523.
const SettingValueMap kMap_xdmCopyProtectPosi[] = {
    {0, 13156},  // IDS_ILLEGALCOPY_PROTECT_POS_CENTER_TILE
    {1, 13157},  // IDS_ILLEGALCOPY_PROTECT_POS_TL_TILE
    {2, 13158},  // IDS_ILLEGALCOPY_PROTECT_POS_TC_TILE
    {4, 13159},  // IDS_ILLEGALCOPY_PROTECT_POS_TR_TILE
    {8, 13160},  // IDS_ILLEGALCOPY_PROTECT_POS_BL_TILE
    {16, 13161},  // IDS_ILLEGALCOPY_PROTECT_POS_BC_TILE
    {32, 13162},  // IDS_ILLEGALCOPY_PROTECT_POS_BR_TILE
    {0, 0},
};

// Setting 526.
const SettingValueMap kMap_xdmCopyProtectFontStyle[] = {
    {0, 13152},  // IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_NORMAL
    {1, 13153},  // IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_BOLD
    {2, 13154},  // IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_ITALIC
    {3, 13155},  // IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_BOLDITALIC
    {0, 0},
};

// Setting 602.
const SettingValueMap kMap_xdmRotationMode[] = {
    {1, 3087},  // IDC_ROTATION3_RADIO_PRINTER
    {2, 3088},  // IDC_ROTATION3_RADIO_EMULATION
    {0, 0},
};

// Setting 679.
const SettingValueMap kMap_xdmNupLayout[] = {
    {1, 13336},  // IDS_ROTATION3_LAYOUT_ROTATE_NATURAL
    {2, 13337},  // IDS_ROTATION3_LAYOUT_ROTATE_SHRINK
    {3, 13338},  // IDS_ROTATION3_LAYOUT_ROTATE_NEWPAGE
    {0, 0},
};

// Setting 680.
const SettingValueMap kMap_xdmBookLayout[] = {
    {2, 13339},  // IDS_ROTATION3_BOOKLET_ROTATE_SHRINK
    {1, 13340},  // IDS_ROTATION3_BOOKLET_ROTATE_NATURAL
    {0, 0},
};

// Setting 919.
const SettingValueMap kMap_wdmFreeSizeOrient[] = {
    {2, 2679},  // IDC_FREESIZE_RADIO_PORTRAIT
    {1, 2680},  // IDC_FREESIZE_RADIO_LANDSCAPE
    {0, 0},
};

// Setting 928. The eight target sets of the save dialog store their own numbers, so that the
// set the user chose is the one saved.
const SettingValueMap kMap_wdmUserSetType[] = {
    {0, 6137},  // IDB_Q_E_CUS_1
    {1, 6138},  // IDB_Q_E_CUS_2
    {2, 6139},  // IDB_Q_E_CUS_3
    {3, 6140},  // IDB_Q_E_CUS_4
    {4, 6141},  // IDB_Q_E_CUS_5
    {5, 6142},  // IDB_Q_E_CUS_6
    {6, 6143},  // IDB_Q_E_CUS_7
    {7, 6144},  // IDB_Q_E_CUS_8
    {0, 0},
};

// Setting 938.
const SettingValueMap kMap_wdmWmEffect[] = {
    {0, 188},  // IDS_STAMP_EFFECT_OFF
    {1, 189},  // IDS_STAMP_EFFECT_RECT
    {2, 190},  // IDS_STAMP_EFFECT_CIRCLE
    {3, 191},  // IDS_STAMP_EFFECT_OUTLINE
    {0, 0},
};

// Setting 939.
const SettingValueMap kMap_wdmWmPosi[] = {
    {0, 157},  // IDS_STAMP_POS_CENTER
    {1, 158},  // IDS_STAMP_POS_TL
    {2, 159},  // IDS_STAMP_POS_TC
    {4, 160},  // IDS_STAMP_POS_TR
    {8, 161},  // IDS_STAMP_POS_BL
    {16, 162},  // IDS_STAMP_POS_BC
    {32, 163},  // IDS_STAMP_POS_BR
    {64, 246},  // IDS_STAMP_POS_CENTER_TILE
    {65, 247},  // IDS_STAMP_POS_TL_TILE
    {66, 248},  // IDS_STAMP_POS_TC_TILE
    {68, 249},  // IDS_STAMP_POS_TR_TILE
    {72, 250},  // IDS_STAMP_POS_BL_TILE
    {80, 251},  // IDS_STAMP_POS_BC_TILE
    {96, 252},  // IDS_STAMP_POS_BR_TILE
    {0, 0},
};

// Setting 947.
const SettingValueMap kMap_wdmWmColor[] = {
    {0, 192},  // IDS_STAMP_COLOR_BLACK
    {1, 193},  // IDS_STAMP_COLOR_RED
    {2, 194},  // IDS_STAMP_COLOR_GREEN
    {3, 195},  // IDS_STAMP_COLOR_BLUE
    {4, 196},  // IDS_STAMP_COLOR_CYAN
    {5, 197},  // IDS_STAMP_COLOR_MAGENTA
    {6, 198},  // IDS_STAMP_COLOR_YELLOW
    {0, 0},
};

// Setting 951.
const SettingValueMap kMap_wdmWmFontStyle[] = {
    {0, 184},  // IDS_STAMP_FONTSTYLE_NORMAL
    {1, 185},  // IDS_STAMP_FONTSTYLE_BOLD
    {2, 186},  // IDS_STAMP_FONTSTYLE_ITALIC
    {3, 187},  // IDS_STAMP_FONTSTYLE_BOLDITALIC
    {0, 0},
};

// Setting 954.
const SettingValueMap kMap_wdmNUPType[] = {
    {1, 207},  // IDS_EDIT_NUP_2HLR
    {2, 208},  // IDS_EDIT_NUP_2HRL
    {3, 221},  // IDS_EDIT_NUP_2VTB
    {33, 209},  // IDS_EDIT_NUP_4HTBLR
    {34, 210},  // IDS_EDIT_NUP_4HTBRL
    {37, 211},  // IDS_EDIT_NUP_4VTBLR
    {38, 212},  // IDS_EDIT_NUP_4VTBRL
    {65, 213},  // IDS_EDIT_NUP_9HTBLR
    {66, 214},  // IDS_EDIT_NUP_9HTBRL
    {69, 215},  // IDS_EDIT_NUP_9VTBLR
    {70, 216},  // IDS_EDIT_NUP_9VTBRL
    {97, 217},  // IDS_EDIT_NUP_16HTBLR
    {98, 218},  // IDS_EDIT_NUP_16HTBRL
    {101, 219},  // IDS_EDIT_NUP_16VTBLR
    {102, 220},  // IDS_EDIT_NUP_16VTBRL
    {32769, 222},  // IDS_EDIT_POSTER2
    {32770, 223},  // IDS_EDIT_POSTER4
    {32771, 224},  // IDS_EDIT_POSTER9
    {0, 0},
};

// Setting 955.
const SettingValueMap kMap_wdmDuplexType[] = {
    {3, 226},  // IDS_EDIT_DUPLEX_LEFT
    {2, 227},  // IDS_EDIT_DUPLEX_RIGHT
    {1, 225},  // IDS_EDIT_DUPLEX_TOP
    {18, 230},  // IDS_EDIT_BOOKLET_CLEFT
    {19, 229},  // IDS_EDIT_BOOKLET_CRIGHT
    {17, 228},  // IDS_EDIT_BOOKLET_CTOP
    {21, 233},  // IDS_EDIT_BOOKLET_FLEFT
    {22, 232},  // IDS_EDIT_BOOKLET_FRIGHT
    {20, 231},  // IDS_EDIT_BOOKLET_FTOP
    {0, 0},
};

// Setting 956.
const SettingValueMap kMap_wdmPunchType[] = {
    {3, 316},  // IDS_PUNCH_L
    {1, 317},  // IDS_PUNCH_T
    {2, 318},  // IDS_PUNCH_R
    {0, 0},
};

// Setting 957.
const SettingValueMap kMap_wdmStapleType[] = {
    {50, 385},  // IDS_STAPLE_1L
    {49, 386},  // IDS_STAPLE_1R
    {34, 308},  // IDS_STAPLE_1SL
    {33, 311},  // IDS_STAPLE_1SR
    {67, 312},  // IDS_STAPLE_2L
    {65, 313},  // IDS_STAPLE_2T
    {66, 314},  // IDS_STAPLE_2R
    {68, 315},  // IDS_STAPLE_2M
    {0, 0},
};

// Setting 1002.
const SettingValueMap kMap_wdmChapterKind[] = {
    {0, 900},  // IDS_CHAPTER_KIND_COPY
    {1, 901},  // IDS_CHAPTER_KIND_BREAK
    {0, 0},
};

// Setting 1004.
const SettingValueMap kMap_wdmChapterPrint[] = {
    {0, 903},  // IDS_CHAPTER_PRINT_OFF
    {1, 904},  // IDS_CHAPTER_PRINT_ON
    {2, 905},  // IDS_CHAPTER_PRINT_DUPLEX
    {0, 0},
};

// Setting 1097.
const SettingValueMap kMap_wdmFoldType[] = {
    {1, 13093},  // IDS_Z_FOLD_R
    {3, 13095},  // IDS_Z_FOLD_B
    {2, 13094},  // IDS_Z_FOLD_L
    {0, 0},
};

// Setting 1110.
const SettingValueMap kMap_wdmCopyProtectTileMask[] = {
    {1, 13142},  // IDS_MASKPATTERN_PATTERN_1
    {2, 13143},  // IDS_MASKPATTERN_PATTERN_2
    {3, 13144},  // IDS_MASKPATTERN_PATTERN_3
    {4, 13145},  // IDS_MASKPATTERN_PATTERN_4
    {5, 13146},  // IDS_MASKPATTERN_PATTERN_5
    {6, 13147},  // IDS_MASKPATTERN_PATTERN_6
    {7, 13148},  // IDS_MASKPATTERN_PATTERN_7
    {8, 13149},  // IDS_MASKPATTERN_PATTERN_8
    {9, 13150},  // IDS_MASKPATTERN_PATTERN_9
    {10, 13151},  // IDS_MASKPATTERN_PATTERN_10
    {0, 0},
};

// Setting 1162.
const SettingValueMap kMap_wdmImageFormOrient[] = {
    {1, 3053},  // IDC_IMAGEOVERLAY_RADIO_DIRECTION_SAME
    {2, 3055},  // IDC_IMAGEOVERLAY_RADIO_DIRECTION_ROTATION
    {0, 0},
};

// Setting 10012.
const SettingValueMap kMap_xdmPrinterMemory[] = {
    {768, 619},  // IDS_OPTION_RAM768
    {1024, 13223},  // IDS_OPTION_RAM1024
    {32, 602},  // IDS_OPTION_RAM32
    {96, 604},  // IDS_OPTION_RAM96
    {128, 605},  // IDS_OPTION_RAM128
    {256, 609},  // IDS_OPTION_RAM256
    {384, 613},  // IDS_OPTION_RAM384
    {0, 0},
};

// Settings 10175, 10176, 10177, 10178, 10200, 10202, 10204.
const SettingValueMap kMap_xdmTray1Paper[] = {
    {0, 204},  // IDS_UNKNOWN
    {449, 13027},  // IDS_FREESIZE
    {8, 40},  // IDS_PAPERSIZE_A3
    {9, 41},  // IDS_PAPERSIZE_A4
    {11, 42},  // IDS_PAPERSIZE_A5
    {70, 43},  // IDS_PAPERSIZE_A6
    {43, 13481},  // IDS_PAPERSIZE_POSTCARD2
    {43, 44},  // IDS_PAPERSIZE_POSTCARD
    {82, 50078},  // IDS_PAPERSIZE_DBL_POSTCARD
    {12, 45},  // IDS_PAPERSIZE_B4
    {13, 46},  // IDS_PAPERSIZE_B5
    {88, 47},  // IDS_PAPERSIZE_B6
    {1, 48},  // IDS_PAPERSIZE_LETTER
    {5, 49},  // IDS_PAPERSIZE_LEGAL
    {6, 50},  // IDS_PAPERSIZE_HLT
    {3, 51},  // IDS_PAPERSIZE_DLT
    {512, 512},  // IDS_PAPERSIZE_A3WIDE
    {384, 109},  // IDS_FREESIZE1
    {385, 110},  // IDS_FREESIZE2
    {386, 111},  // IDS_FREESIZE3
    {387, 112},  // IDS_FREESIZE4
    {388, 113},  // IDS_FREESIZE5
    {389, 114},  // IDS_FREESIZE6
    {390, 115},  // IDS_FREESIZE7
    {391, 116},  // IDS_FREESIZE8
    {392, 117},  // IDS_FREESIZE9
    {393, 118},  // IDS_FREESIZE10
    {0, 0},
};

// Settings 10207, 10208, 10209, 10210, 10232, 10234, 10236.
const SettingValueMap kMap_xdmTray1Media[] = {
    {1, 10},  // IDS_MEDIATYPE_NORMAL
    {260, 11},  // IDS_MEDIATYPE_RECYCLED
    {264, 16},  // IDS_MEDIATYPE_COLOR
    {258, 12},  // IDS_MEDIATYPE_SPECIAL
    {291, 13013},  // IDS_MEDIATYPE_SPECIAL2
    {298, 13499},  // IDS_MEDIATYPE_SPECIAL3
    {265, 17},  // IDS_MEDIATYPE_LTHEAD
    {262, 20},  // IDS_MEDIATYPE_SEAL
    {257, 13545},  // IDS_MEDIATYPE_THICK1_HALF
    {257, 15},  // IDS_MEDIATYPE_THICK
    {293, 13546},  // IDS_MEDIATYPE_THICK2_HALF
    {293, 13233},  // IDS_MEDIATYPE_THICK2
    {297, 13548},  // IDS_MEDIATYPE_THICK3_HALF
    {297, 13498},  // IDS_MEDIATYPE_THICK3
    {299, 13549},  // IDS_MEDIATYPE_MIDDLETHICK
    {271, 431},  // IDS_MEDIATYPE_THIN
    {2, 13},  // IDS_MEDIATYPE_TRANSPARENCY
    {263, 14},  // IDS_MEDIATYPE_TRACINGPAPER
    {272, 803},  // IDS_MEDIATYPE_INDEX
    {0, 0},
};

// Setting 10434.
const SettingValueMap kMap_xdmLockDstResolutionBoth[] = {
    {6, 498},  // IDS_RESOLUTION_200X200
    {1, 435},  // IDS_RESOLUTION_300X300
    {3, 341},  // IDS_RESOLUTION_600X600
    {18, 434},  // IDS_RESOLUTION_1800X600
    {19, 13222},  // IDS_RESOLUTION_2400X600
    {0, 0},
};

const SettingValueMap* const kTwoHalfValueMaps[kTwoHalfValueMapCount] = {
    kMap_xdmNUPType, kMap_xdmDuplexType, kMap_xdmPunchType, kMap_xdmStapleType};
