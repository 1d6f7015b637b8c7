// Generated once from the driver's table listings; maintained as source from here on.
// The page table: one row per property page, dialog and file dialog of the user interface, in
// the order the property-page engine walks them. The control rows belong to the user-interface
// library and are not carried here yet: every page has no controls (the trailing comment gives
// the number of controls the page will hold).
#include "db/db_private.h"

namespace {
constexpr PageRecord kRows[] = {
    // {page id, name number, kind bits, name, help id, controls, reserved, control count, run-time}
    {1001, 478, 0x1, "WXD_IDD_PRESET", 20101, nullptr, 0, 0, {}},  // 42 controls
    {1002, 479, 0x11, "WXD_IDD_BASIC", 22001, nullptr, 0, 0, {}},  // 54 controls
    {1003, 480, 0x11, "WXD_IDD_EDIT", 22301, nullptr, 0, 0, {}},  // 45 controls
    {1004, 481, 0x11, "WXD_IDD_FINISH", 22701, nullptr, 0, 0, {}},  // 30 controls
    {1042, 482, 0x11, "WXD_IDD_CVRMARK", 24001, nullptr, 0, 0, {}},  // 26 controls
    {1005, 483, 0x11, "WXD_IDD_OTHERS", 22801, nullptr, 0, 0, {}},  // 20 controls
    {1006, 484, 0x1, "WXD_IDD_PRINTQUALITY", 21401, nullptr, 0, 0, {}},  // 39 controls
    {1010, 485, 0x5, "WXD_IDD_DIALOG_INIT", 20301, nullptr, 0, 0, {}},  // 49 controls
    {1011, 486, 0x6, "WXD_IDD_DIALOG_OPTION", 21001, nullptr, 0, 0, {}},  // 27 controls
    {1009, 487, 0x4, "WXD_IDD_TTF", 23201, nullptr, 0, 0, {}},  // 10 controls
    {1008, 488, 0x2, "WXD_IDD_USER_CODE", 23301, nullptr, 0, 0, {}},  // 5 controls
    {1015, 489, 0x6, "WXD_IDD_DIALOG_PRINTPOST", 20801, nullptr, 0, 0, {}},  // 23 controls
    {1007, 490, 0x4, "WXD_IDD_MAINTENANCE", 20201, nullptr, 0, 0, {}},  // 14 controls
    {1012, 491, 0x4, "WXD_IDD_DIALOG_ROTATION", 20401, nullptr, 0, 0, {}},  // 8 controls
    {1013, 492, 0x4, "WXD_IDD_DIALOG_UNIT", 20501, nullptr, 0, 0, {}},  // 6 controls
    {1014, 493, 0x4, "WXD_IDD_DIALOG_SORT", 20601, nullptr, 0, 0, {}},  // 11 controls
    {1016, 494, 0x4, "WXD_IDD_DIALOG_ACTION", 20701, nullptr, 0, 0, {}},  // 14 controls
    {1017, 495, 0x4, "WXD_IDD_DIALOG_FREESIZE", 20901, nullptr, 0, 0, {}},  // 40 controls
    {1018, 496, 0x4, "WXD_IDD_DIALOG_SCALE", 21101, nullptr, 0, 0, {}},  // 13 controls
    {1019, 497, 0x4, "WXD_IDD_DIALOG_PRINTTYPE", 21201, nullptr, 0, 0, {}},  // 27 controls
    {1020, 498, 0x4, "WXD_IDD_DIALOG_STATUS", 0, nullptr, 0, 0, {}},  // 3 controls
    {1021, 499, 0x20, "WXD_IDD_DIALOG_USER_PQC", 21601, nullptr, 0, 0, {}},  // 36 controls
    {1038, 500, 0x20, "WXD_IDD_DIALOG_USER_BALANCE", 23601, nullptr, 0, 0, {}},  // 25 controls
    {4010, 501, 0x20, "WXD_IDD_DIALOG_USER_ICMMODE", 23402, nullptr, 0, 0, {}},  // 17 controls
    {4011, 502, 0x4, "WXD_IDD_CMMADDPROFILE", 23403, nullptr, 0, 0, {}},  // 8 controls
    {4012, 503, 0x4, "WXD_IDD_CMMMODPROFILE", 23403, nullptr, 0, 0, {}},  // 8 controls
    {4004, 504, 0x4, "WXD_IDD_DIALOG_USER_TTF", 21402, nullptr, 0, 0, {}},  // 13 controls
    {1029, 505, 0x20, "WXD_IDD_DIALOG_USER_OTHERS", 21801, nullptr, 0, 0, {}},  // 15 controls
    {1022, 506, 0x4, "WXD_IDD_DIALOG_STAMP_CHAR", 22401, nullptr, 0, 0, {}},  // 33 controls
    {1023, 507, 0x4, "WXD_IDD_DIALOG_STAMP_IMAGE", 22501, nullptr, 0, 0, {}},  // 20 controls
    {1024, 508, 0x4, "WXD_IDD_DIALOG_MARGIN", 22601, nullptr, 0, 0, {}},  // 68 controls
    {1030, 509, 0x4, "WXD_IDD_DIALOG_COVER", 22101, nullptr, 0, 0, {}},  // 23 controls
    {1031, 510, 0x4, "WXD_IDD_DIALOG_MARK", 22201, nullptr, 0, 0, {}},  // 21 controls
    {1034, 511, 0x4, "WXD_IDD_DIALOG_REMOTE", 23001, nullptr, 0, 0, {}},  // 10 controls
    {1035, 512, 0x4, "WXD_IDD_DIALOG_ADDRESS", 23101, nullptr, 0, 0, {}},  // 13 controls
    {1036, 513, 0x4, "WXD_IDD_DIALOG_ICM", 23401, nullptr, 0, 0, {}},  // 4 controls
    {1037, 514, 0x4, "WXD_IDD_DIALOG_OVERLAY", 23501, nullptr, 0, 0, {}},  // 12 controls
    {1039, 515, 0x4, "WXD_IDD_DIALOG_INPUT_HFSTRING", 0, nullptr, 0, 0, {}},  // 5 controls
    {1040, 516, 0x4, "WXD_IDD_DIALOG_COMMAND", 23701, nullptr, 0, 0, {}},  // 10 controls
    {1041, 517, 0x4, "WXD_IDD_DIALOG_FREESIZE_INPUT", 23901, nullptr, 0, 0, {}},  // 37 controls
    {1043, 518, 0x4, "WXD_IDD_DIALOG_BACKCOVER", 24012, nullptr, 0, 0, {}},  // 24 controls
    {4014, 519, 0x4, "WXD_IDD_DIALOG_REVERSECOVER", 24014, nullptr, 0, 0, {}},  // 22 controls
    {1044, 520, 0x4, "WXD_IDD_DIALOG_CHAPTER", 24013, nullptr, 0, 0, {}},  // 37 controls
    {1065, 521, 0x4, "WXD_IDD_DIALOG_HIDDEN_FUNC", 0, nullptr, 0, 0, {}},  // 3 controls
    {1032, 522, 0x4, "WXD_IDD_DIALOG_SAVE_PRESET", 21301, nullptr, 0, 0, {}},  // 7 controls
    {1033, 523, 0x4, "WXD_IDD_DIALOG_SAVE_USER", 21901, nullptr, 0, 0, {}},  // 8 controls
    {1025, 524, 0x4, "WXD_IDD_DIALOG_VERSION", 0, nullptr, 0, 0, {}},  // 13 controls
    {1026, 525, 0x4, "WXD_IDD_DIALOG_USERCODE_CHANGE", 0, nullptr, 0, 0, {}},  // 3 controls
    {1027, 526, 0x4, "WXD_IDD_DIALOG_USERCODE_INPUT", 0, nullptr, 0, 0, {}},  // 6 controls
    {1028, 527, 0x4, "WXD_IDD_DIALOG_USERCODE_CONFIRMATION", 0, nullptr, 0, 0, {}},  // 5 controls
    {4005, 528, 0x4, "WXD_IDD_DIALOG_PASSWORD_INPUT", 0, nullptr, 0, 0, {}},  // 5 controls
    {4006, 529, 0x4, "WXD_IDD_DLG_STATUS", 0, nullptr, 0, 0, {}},  // 1 controls
    {4001, 530, 0x100, "WXD_FILEOPEN", 0, nullptr, 0, 0, {}},  // 12 controls
    {4002, 531, 0x200, "WXD_QSTOPENSAVE", 0, nullptr, 0, 0, {}},  // 15 controls
    {4003, 532, 0x400, "WXD_FILEREFER", 0, nullptr, 0, 0, {}},  // 12 controls
    {4007, 533, 0x800, "WXD_QPOSAVE", 0, nullptr, 0, 0, {}},  // 13 controls
    {4008, 534, 0x1000, "WXD_QPOREFER", 0, nullptr, 0, 0, {}},  // 12 controls
    {4009, 535, 0x2000, "WXD_FILESAVE", 0, nullptr, 0, 0, {}},  // 12 controls
    {4013, 536, 0x4, "WXD_IDD_DIALOG_ORIENTATION", 20302, nullptr, 0, 0, {}},  // 11 controls
    {4015, 537, 0x8000, "WXD_IDD_DIALOG_CREATE_MIDFILES", 0, nullptr, 0, 0, {}},  // 10 controls
    {4016, 538, 0x4, "WXD_IDD_MASTERPRINT", 0, nullptr, 0, 0, {}},  // 26 controls
    {4017, 539, 0x4, "WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT", 21501, nullptr, 0, 0, {}},  // 45 controls
    {4018, 540, 0x4, "WXD_IDD_DIALOG_PAPER_POS", 0, nullptr, 0, 0, {}},  // 10 controls
    {4019, 541, 0xA, "WXD_IDD_ADVANCED", 26101, nullptr, 0, 0, {}},  // 12 controls
    {4020, 542, 0x4, "WXD_IDD_DIALOG_ATPASSWORD_INPUT", 0, nullptr, 0, 0, {}},  // 5 controls
    {4021, 543, 0x4, "WXD_IDD_DIALOG_NETWORK_KEY_INPUT", 0, nullptr, 0, 0, {}},  // 5 controls
    {4022, 544, 0x4, "WXD_IDD_DIALOG_AUTHENTICATION", 20303, nullptr, 0, 0, {}},  // 12 controls
    {4023, 545, 0x5, "WXD_IDD_UTILITY", 25101, nullptr, 0, 0, {}},  // 11 controls
    {4024, 546, 0x4, "WXD_IDD_DIALOG_DENSITY", 0, nullptr, 0, 0, {}},  // 18 controls
    {4025, 547, 0x4, "WXD_IDD_DIALOG_IMAGEOVERLAY", 25201, nullptr, 0, 0, {}},  // 18 controls
    {4026, 548, 0x4, "WXD_IDD_DIALOG_ROTATION2", 20401, nullptr, 0, 0, {}},  // 11 controls
    {4027, 549, 0x4, "WXD_IDD_DIALOG_VERSION2", 0, nullptr, 0, 0, {}},  // 3 controls
    {4028, 550, 0x4, "WXD_IDD_DIALOG_ROTATION3", 20401, nullptr, 0, 0, {}},  // 21 controls
    {4029, 551, 0x4, "WXD_IDD_DIALOG_DISKLIMIT", 0, nullptr, 0, 0, {}},  // 3 controls
    {4030, 552, 0x4, "WXD_IDD_MASTERPRINT2", 0, nullptr, 0, 0, {}},  // 35 controls
    {4031, 553, 0x4, "WXD_IDD_DIALOG_LIMITATION", 26201, nullptr, 0, 0, {}},  // 21 controls
    {4032, 554, 0x4, "WXD_IDD_DIALOG_LIMITATION_STATUS", 0, nullptr, 0, 0, {}},  // 3 controls
    {4033, 555, 0x4, "WXD_IDD_DIALOG_EXTENSIONS", 0, nullptr, 0, 0, {}},  // 2 controls
    {4034, 556, 0x4, "WXD_IDD_DIALOG_FOLDING", 0, nullptr, 0, 0, {}},  // 21 controls
};
}  // namespace

const CountedTable<const PageRecord> g_CfgPageTable = {std::size(kRows), kRows};
