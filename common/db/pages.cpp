// Generated once from the driver's table listings; maintained as source from here on.
// The page table: one row per property page, dialog and file dialog of the user interface, in
// the order the property-page engine walks them. Each page points at its run of the control rows,
// which lie page after page in this order.
#include "db/control_rows.h"

namespace {

// The database is never written after the rows are built: contexts copy them before anything
// changes them.
constexpr ControlRecord* Controls(DWORD first) { return &g_CfgControlRows[first]; }

// Each row's first control is the previous row's first control plus its count: 0 + 42 gives 42,
// then 42 + 54 gives 96, down to the last run, 1376 with 21 controls, which ends before index
// 1397. A control added to or removed from one page therefore changes that page's count and the
// start of each page after it. The name numbers rise by one per row, 478 to 556, but the page ids
// do not follow the row order (1042 stands between 1004 and 1005), so an id cannot serve as an
// index or be found by binary search.
constexpr PageRecord kRows[] = {
    // {page id, name number, kind bits, name, help id, controls, reserved, control count, run-time}
    {1001, 478, 0x1, "WXD_IDD_PRESET", 20101, Controls(0), 0, 42, {}},
    {1002, 479, 0x11, "WXD_IDD_BASIC", 22001, Controls(42), 0, 54, {}},
    {1003, 480, 0x11, "WXD_IDD_EDIT", 22301, Controls(96), 0, 45, {}},
    {1004, 481, 0x11, "WXD_IDD_FINISH", 22701, Controls(141), 0, 30, {}},
    {1042, 482, 0x11, "WXD_IDD_CVRMARK", 24001, Controls(171), 0, 26, {}},
    {1005, 483, 0x11, "WXD_IDD_OTHERS", 22801, Controls(197), 0, 20, {}},
    {1006, 484, 0x1, "WXD_IDD_PRINTQUALITY", 21401, Controls(217), 0, 39, {}},
    {1010, 485, 0x5, "WXD_IDD_DIALOG_INIT", 20301, Controls(256), 0, 49, {}},
    {1011, 486, 0x6, "WXD_IDD_DIALOG_OPTION", 21001, Controls(305), 0, 27, {}},
    {1009, 487, 0x4, "WXD_IDD_TTF", 23201, Controls(332), 0, 10, {}},
    {1008, 488, 0x2, "WXD_IDD_USER_CODE", 23301, Controls(342), 0, 5, {}},
    {1015, 489, 0x6, "WXD_IDD_DIALOG_PRINTPOST", 20801, Controls(347), 0, 23, {}},
    {1007, 490, 0x4, "WXD_IDD_MAINTENANCE", 20201, Controls(370), 0, 14, {}},
    {1012, 491, 0x4, "WXD_IDD_DIALOG_ROTATION", 20401, Controls(384), 0, 8, {}},
    {1013, 492, 0x4, "WXD_IDD_DIALOG_UNIT", 20501, Controls(392), 0, 6, {}},
    {1014, 493, 0x4, "WXD_IDD_DIALOG_SORT", 20601, Controls(398), 0, 11, {}},
    {1016, 494, 0x4, "WXD_IDD_DIALOG_ACTION", 20701, Controls(409), 0, 14, {}},
    {1017, 495, 0x4, "WXD_IDD_DIALOG_FREESIZE", 20901, Controls(423), 0, 40, {}},
    {1018, 496, 0x4, "WXD_IDD_DIALOG_SCALE", 21101, Controls(463), 0, 13, {}},
    {1019, 497, 0x4, "WXD_IDD_DIALOG_PRINTTYPE", 21201, Controls(476), 0, 27, {}},
    {1020, 498, 0x4, "WXD_IDD_DIALOG_STATUS", 0, Controls(503), 0, 3, {}},
    {1021, 499, 0x20, "WXD_IDD_DIALOG_USER_PQC", 21601, Controls(506), 0, 36, {}},
    {1038, 500, 0x20, "WXD_IDD_DIALOG_USER_BALANCE", 23601, Controls(542), 0, 25, {}},
    {4010, 501, 0x20, "WXD_IDD_DIALOG_USER_ICMMODE", 23402, Controls(567), 0, 17, {}},
    {4011, 502, 0x4, "WXD_IDD_CMMADDPROFILE", 23403, Controls(584), 0, 8, {}},
    {4012, 503, 0x4, "WXD_IDD_CMMMODPROFILE", 23403, Controls(592), 0, 8, {}},
    {4004, 504, 0x4, "WXD_IDD_DIALOG_USER_TTF", 21402, Controls(600), 0, 13, {}},
    {1029, 505, 0x20, "WXD_IDD_DIALOG_USER_OTHERS", 21801, Controls(613), 0, 15, {}},
    {1022, 506, 0x4, "WXD_IDD_DIALOG_STAMP_CHAR", 22401, Controls(628), 0, 33, {}},
    {1023, 507, 0x4, "WXD_IDD_DIALOG_STAMP_IMAGE", 22501, Controls(661), 0, 20, {}},
    {1024, 508, 0x4, "WXD_IDD_DIALOG_MARGIN", 22601, Controls(681), 0, 68, {}},
    {1030, 509, 0x4, "WXD_IDD_DIALOG_COVER", 22101, Controls(749), 0, 23, {}},
    {1031, 510, 0x4, "WXD_IDD_DIALOG_MARK", 22201, Controls(772), 0, 21, {}},
    {1034, 511, 0x4, "WXD_IDD_DIALOG_REMOTE", 23001, Controls(793), 0, 10, {}},
    {1035, 512, 0x4, "WXD_IDD_DIALOG_ADDRESS", 23101, Controls(803), 0, 13, {}},
    {1036, 513, 0x4, "WXD_IDD_DIALOG_ICM", 23401, Controls(816), 0, 4, {}},
    {1037, 514, 0x4, "WXD_IDD_DIALOG_OVERLAY", 23501, Controls(820), 0, 12, {}},
    {1039, 515, 0x4, "WXD_IDD_DIALOG_INPUT_HFSTRING", 0, Controls(832), 0, 5, {}},
    {1040, 516, 0x4, "WXD_IDD_DIALOG_COMMAND", 23701, Controls(837), 0, 10, {}},
    {1041, 517, 0x4, "WXD_IDD_DIALOG_FREESIZE_INPUT", 23901, Controls(847), 0, 37, {}},
    {1043, 518, 0x4, "WXD_IDD_DIALOG_BACKCOVER", 24012, Controls(884), 0, 24, {}},
    {4014, 519, 0x4, "WXD_IDD_DIALOG_REVERSECOVER", 24014, Controls(908), 0, 22, {}},
    {1044, 520, 0x4, "WXD_IDD_DIALOG_CHAPTER", 24013, Controls(930), 0, 37, {}},
    {1065, 521, 0x4, "WXD_IDD_DIALOG_HIDDEN_FUNC", 0, Controls(967), 0, 3, {}},
    {1032, 522, 0x4, "WXD_IDD_DIALOG_SAVE_PRESET", 21301, Controls(970), 0, 7, {}},
    {1033, 523, 0x4, "WXD_IDD_DIALOG_SAVE_USER", 21901, Controls(977), 0, 8, {}},
    {1025, 524, 0x4, "WXD_IDD_DIALOG_VERSION", 0, Controls(985), 0, 13, {}},
    {1026, 525, 0x4, "WXD_IDD_DIALOG_USERCODE_CHANGE", 0, Controls(998), 0, 3, {}},
    {1027, 526, 0x4, "WXD_IDD_DIALOG_USERCODE_INPUT", 0, Controls(1001), 0, 6, {}},
    {1028, 527, 0x4, "WXD_IDD_DIALOG_USERCODE_CONFIRMATION", 0, Controls(1007), 0, 5, {}},
    {4005, 528, 0x4, "WXD_IDD_DIALOG_PASSWORD_INPUT", 0, Controls(1012), 0, 5, {}},
    {4006, 529, 0x4, "WXD_IDD_DLG_STATUS", 0, Controls(1017), 0, 1, {}},
    {4001, 530, 0x100, "WXD_FILEOPEN", 0, Controls(1018), 0, 12, {}},
    {4002, 531, 0x200, "WXD_QSTOPENSAVE", 0, Controls(1030), 0, 15, {}},
    {4003, 532, 0x400, "WXD_FILEREFER", 0, Controls(1045), 0, 12, {}},
    {4007, 533, 0x800, "WXD_QPOSAVE", 0, Controls(1057), 0, 13, {}},
    {4008, 534, 0x1000, "WXD_QPOREFER", 0, Controls(1070), 0, 12, {}},
    {4009, 535, 0x2000, "WXD_FILESAVE", 0, Controls(1082), 0, 12, {}},
    {4013, 536, 0x4, "WXD_IDD_DIALOG_ORIENTATION", 20302, Controls(1094), 0, 11, {}},
    {4015, 537, 0x8000, "WXD_IDD_DIALOG_CREATE_MIDFILES", 0, Controls(1105), 0, 10, {}},
    {4016, 538, 0x4, "WXD_IDD_MASTERPRINT", 0, Controls(1115), 0, 26, {}},
    {4017, 539, 0x4, "WXD_IDD_DIALOG_ILLEGALCOPY_PROTECT", 21501, Controls(1141), 0, 45, {}},
    {4018, 540, 0x4, "WXD_IDD_DIALOG_PAPER_POS", 0, Controls(1186), 0, 10, {}},
    {4019, 541, 0xA, "WXD_IDD_ADVANCED", 26101, Controls(1196), 0, 12, {}},
    {4020, 542, 0x4, "WXD_IDD_DIALOG_ATPASSWORD_INPUT", 0, Controls(1208), 0, 5, {}},
    {4021, 543, 0x4, "WXD_IDD_DIALOG_NETWORK_KEY_INPUT", 0, Controls(1213), 0, 5, {}},
    {4022, 544, 0x4, "WXD_IDD_DIALOG_AUTHENTICATION", 20303, Controls(1218), 0, 12, {}},
    {4023, 545, 0x5, "WXD_IDD_UTILITY", 25101, Controls(1230), 0, 11, {}},
    {4024, 546, 0x4, "WXD_IDD_DIALOG_DENSITY", 0, Controls(1241), 0, 18, {}},
    {4025, 547, 0x4, "WXD_IDD_DIALOG_IMAGEOVERLAY", 25201, Controls(1259), 0, 18, {}},
    {4026, 548, 0x4, "WXD_IDD_DIALOG_ROTATION2", 20401, Controls(1277), 0, 11, {}},
    {4027, 549, 0x4, "WXD_IDD_DIALOG_VERSION2", 0, Controls(1288), 0, 3, {}},
    {4028, 550, 0x4, "WXD_IDD_DIALOG_ROTATION3", 20401, Controls(1291), 0, 21, {}},
    {4029, 551, 0x4, "WXD_IDD_DIALOG_DISKLIMIT", 0, Controls(1312), 0, 3, {}},
    {4030, 552, 0x4, "WXD_IDD_MASTERPRINT2", 0, Controls(1315), 0, 35, {}},
    {4031, 553, 0x4, "WXD_IDD_DIALOG_LIMITATION", 26201, Controls(1350), 0, 21, {}},
    {4032, 554, 0x4, "WXD_IDD_DIALOG_LIMITATION_STATUS", 0, Controls(1371), 0, 3, {}},
    {4033, 555, 0x4, "WXD_IDD_DIALOG_EXTENSIONS", 0, Controls(1374), 0, 2, {}},
    {4034, 556, 0x4, "WXD_IDD_DIALOG_FOLDING", 0, Controls(1376), 0, 21, {}},
};
// The count comes from the array itself, 79 rows, so adding a page needs no second edit here. No
// end row follows the last page, and a reader has to stop at the count. constinit makes the
// compiler reject a run-time initialiser: the table holds just a number and an address, and the
// rows hold addresses inside g_CfgControlRows, which are constants even before the controls have
// any content. The table can thus be read during the static initialisation of other files,
// whatever order those run in.
constinit const CountedTable<const PageRecord> kTable = {std::size(kRows), kRows};
}  // namespace

// Calls CfgControlRows first for its effect, since its result is dropped: the page rows point into
// g_CfgControlRows, and a caller of this function may follow those pointers at once. The pointers
// themselves are fixed at compile time, so without the call a caller would still get valid
// addresses but could read controls that have not been filled in yet. The call has to stay ahead
// of the return. The result is the address of a static object, which stays valid while the module
// is loaded and must not be freed.
const CountedTable<const PageRecord>* CfgPageTable() {
  CfgControlRows();
  return &kTable;
}

// Returns the same table as CfgPageTable but does not have the control rows built. Ids, names,
// help ids, kind bits and control counts are compile-time constants and can be read straight away.
// The controls pointer can be copied or compared, but before reading through it a caller has to
// make sure that CfgControlRows has run, directly or by way of CfgPageTable. Kind bits can be
// combined, as in 0x6 for page 1011, which has both 0x2 and 0x4, so test them with a mask and not
// for equality.
const CountedTable<const PageRecord>* CfgPageTableOnDemand() { return &kTable; }
