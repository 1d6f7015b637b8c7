// Name tables of the PJL reply parsers: the words a printer answers with and the numbers the
// records hold for them.
#include "pjl_reply.h"

// No count is stored with the table: the row with the null name marks its end, so new rows go
// before it. Each number appears once, which lets a number be traced back to one name.
const NameValue kPaperSizeNames[] = {
    {"A3", 5},         {"A4SRT", 9},        {"A4LONG", 8},         {"A5SRT", 13},       {"A5LONG", 12},
    {"A6", 17},        {"JISB4", 7},        {"JISB5SRT", 11},      {"JISB5LONG", 10},   {"JISB6", 15},
    {"JPOST", 34},     {"JPOSTDSRT", 70},   {"LEDGER", 58},        {"LEGAL", 21},       {"LETTERSRT", 23},
    {"LETTERLONG", 22}, {"HALFLETTERS", 27}, {"EXECUTIVES", 25},   {"EXECUTIVEL", 24},  {"FGL", 60},
    {"FOOLSCAP", 62},  {"FOLIO", 28},       {"COM10LONG", 79},     {"MONARCHLONG", 80}, {"C5LONG", 81},
    {"C6LONG", 82},    {"DLLONG", 83},      {"K8", 64},            {"K16SRT", 66},      {"K16LONG", 65},
    {"A3WIDE", 69},    {"CUSTOM", 2},       {nullptr, 0},
};

// The numbers follow no row order (THICK is 6, THICK2 17, THICK3 39), so a row's position says
// nothing about its value. Some names begin with another name, so a match has to cover the whole
// word. JPOST is 24 here but 34 among the paper sizes: the two tables cannot stand in for each
// other.
const NameValue kMediaNames[] = {
    {"PLAIN", 1},          {"RECYCLED", 2},
    {"SPECIAL", 5},        {"THICK", 6},
    {"THICK2", 17},        {"THIN", 20},
    {"TABSTOCK", 8},       {"TRANSPARENCY", 3},
    {"COLOR", 9},          {"LETTERHEAD", 10},
    {"PREPRINTED", 11},    {"PREPUNCHED", 12},
    {"LABELS", 13},        {"BOND", 14},
    {"CARDSTOCK", 15},     {"THICKDUPLEXBACKSIDE", 19},
    {"PLAINDUPLEXBACKSIDE", 18}, {"USED", 35},
    {"USERCOLOR1", 22},    {"USERCOLOR2", 23},
    {"JPOST", 24},         {"JPOSTDUPLEXBACKSIDE", 25},
    {"YELLOW", 26},        {"GREEN", 27},
    {"BLUE", 28},          {"PURPLE", 29},
    {"IVORY", 30},         {"ORANGE", 31},
    {"PINK", 32},          {"RED", 33},
    {"GRAY", 34},          {"TRANSLUCENT", 4},
    {"GLOSSY", 21},        {"FILM", 7},
    {"ENVELOPE", 36},      {"INKJETJPOST", 37},
    {"HGPLAIN", 38},       {"THICK3", 39},
    {"SPECIAL2", 40},      {"SPECIAL3", 41},
    {"MIDDLETHICK", 42},   {"COATED", 43},
    {"THICKDUPLEXBACKSIDE2", 44}, {"THICKDUPLEXBACKSIDE3", 45},
    {nullptr, 0},
};

// Fill level in percent, in steps of a fifth: 3/5 gives 60. END has the value 0 just like the
// closing row, so the end shows only in the null name.
const NameValue kQuantityNames[] = {
    {"END", 0}, {"1/5", 20}, {"2/5", 40}, {"3/5", 60}, {"4/5", 80}, {"FULL", 100}, {nullptr, 0},
};

// The numbers are the tray ids that the tray query rows use: TRAY1 is 3, LCT 11 and BYPASS 1. NONE
// gives 0, which is no tray id there.
const NameValue kSpecialTraySources[] = {
    {"TRAY1", 3}, {"TRAY2", 4}, {"TRAY3", 5}, {"TRAY4", 6}, {"LCT", 11}, {"BYPASS", 1}, {"NONE", 0}, {nullptr, 0},
};

// Version items of INFO CONFIG: -1 is the firmware (system) version, others are emulation ids.
const NameValue kVersionItems[] = {
    {"FIRMWARE", -1}, {"WENX", 15}, {"PCL", 18},  {"POSTSCRIPT", 2}, {"QPDL", 1},  {"HPGL2", 12}, {"GL2", 12},
    {"Q16", 4},       {"Q55", 7},   {"Q98", 3},   {"QTIFF", 13},     {"PCLXL", 17}, {nullptr, 0},
};
