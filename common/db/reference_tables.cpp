// The small reference tables: languages, resolution codes, custom media slots, device options,
// the setting-to-control table and the custom paper limits.
#include "db/db_private.h"

namespace {
// Language numbers are the values of setting 169; number 1 ("us") is the fallback everywhere.
constexpr LanguageEntry kLanguages[] = {
    {0, 0x11, 0, 9, u"jp"},  {1, 0x09, 0, 1, u"us"},  {2, 0x05, 0, 1, u"cz"},
    {3, 0x06, 0, 1, u"dn"},  {4, 0x07, 0, 1, u"gm"},  {5, 0x0A, 0, 1, u"sp"},
    {6, 0x0C, 0, 1, u"fr"},  {7, 0x10, 0, 1, u"it"},  {8, 0x0E, 0, 1, u"hn"},
    {9, 0x13, 0, 1, u"dt"},  {10, 0x14, 0, 1, u"nw"}, {11, 0x15, 0, 1, u"pl"},
    {12, 0x16, 0, 1, u"pr"}, {13, 0x0B, 0, 1, u"fn"}, {14, 0x1D, 0, 1, u"sw"},
    {16, 0x04, 2, 9, u"cs"}, {17, 0x04, 1, 9, u"ct"}, {18, 0x12, 0, 9, u"kr"},
    {15, 0x19, 0, 9, u"ru"}, {0xFFFF, 0, 0, 0, nullptr},
};

// {code, horizontal dpi, vertical dpi}
constexpr ResolutionCode kResolutions[] = {
    {6, 200, 200},   {1, 300, 300},   {2, 400, 400},   {3, 600, 600},   {4, 1200, 1200},
    {5, 2400, 2400}, {17, 600, 600},  {18, 600, 600},  {19, 600, 600},  {33, 150, 150},
    {34, 300, 300},  {35, 300, 300},  {36, 600, 600},  {37, 1200, 1200}, {20, 600, 600},
    {0, 0, 0},
};

// Text settings whose empty stored value is loaded as empty: the copy-protect text and the
// authentication user name.
constexpr WORD kBlankableTextSettings[] = {524, 1112, 0};

// Slot n: display string 13708 + n - 1, settings 1496 + n - 1 (media type), 1512 + n - 1 (name),
// 1528 + n - 1 (name character set).
constexpr CustomMediaRow MediaSlot(WORD n) {
  return {n, WORD(13708 + n - 1), WORD(1496 + n - 1), WORD(1512 + n - 1), WORD(1528 + n - 1)};
}
constexpr CustomMediaRow kCustomMedia[] = {
    MediaSlot(1),  MediaSlot(2),  MediaSlot(3),  MediaSlot(4),  MediaSlot(5),  MediaSlot(6),
    MediaSlot(7),  MediaSlot(8),  MediaSlot(9),  MediaSlot(10), MediaSlot(11), MediaSlot(12),
    MediaSlot(13), MediaSlot(14), MediaSlot(15), MediaSlot(16), {0, 0, 0, 0, 0},
};

// {setting id, device option code}
constexpr DeviceCodeRow kDeviceOptions[] = {
    {10018, 103}, {10021, 16}, {10065, 31}, {10014, 1}, {10070, 3}, {10105, 118},
    {10020, 102}, {10056, 7},  {10104, 34}, {10072, 12}, {0, 0},
};

constexpr DWORD kHookedOptionCodes[] = {132, 133, 134, 142, 137, 138, 12, 145};

// {setting id, page id, control id}
constexpr SettingControlRow kSettingControls[] = {
    {13, 1002, 2007}, {54, 1002, 2064},  {53, 1002, 2066},  {8, 1002, 2017},
    {46, 1002, 2053}, {209, 1002, 2041}, {65, 1042, 2071},  {64, 1042, 2073},
    {128, 1038, 2633}, {129, 1038, 2635}, {37, 1001, 2001},
};

// Manual feed (tray value 4) in portrait and landscape; lengths in 1/1200 inch.
constexpr CustomSizeLimitRow kDefaultPaperLimits[] = {
    {3, 4, 1, 28346, 6992, 14408, 4250, 28346, 6992, 14400, 4258},
    {3, 4, 2, 14408, 6992, 14408, 6992, 14400, 6992, 14400, 6992},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// This build has no alternate limit trays, no per-model limit tables and no split key list.
constexpr AlternateLimitTray kAlternateLimitTrays[] = {{0, 0}};
constexpr ModelPaperLimitMask kModelPaperLimits[] = {{0, nullptr}};
}  // namespace

const LanguageEntry* CfgGetLanguageTable() { return kLanguages; }
const ResolutionCode* CfgGetResolutionTable() { return kResolutions; }
const CustomMediaRow* CfgGetCustomMediaTable() { return kCustomMedia; }
const DeviceCodeRow* CfgGetDeviceOptionSettingMap(ULONG_PTR) { return kDeviceOptions; }
const SettingControlRow* CfgGetSettingControlTable() { return kSettingControls; }
DWORD CfgGetSettingControlCount() { return DWORD(std::size(kSettingControls)); }
const CustomSizeLimitRow* CfgGetDefaultPaperLimitTable() { return kDefaultPaperLimits; }
const AlternateLimitTray* CfgGetAlternateLimitTrayList() { return kAlternateLimitTrays; }
const ModelPaperLimitMask* CfgGetModelPaperLimitMasks() { return kModelPaperLimits; }

BOOL CfgIsBlankableTextSetting(DWORD settingId) {
  for (const WORD* p = kBlankableTextSettings; *p != 0; ++p) {
    if (*p == settingId) return TRUE;
  }
  return FALSE;
}

BOOL CfgIsHookedOptionCode(DWORD code) {
  for (DWORD c : kHookedOptionCodes) {
    if (c == code) return TRUE;
  }
  return FALSE;
}

const SettingControlRow* CfgFindSettingDialogControl(DWORD settingId) {
  for (const SettingControlRow& row : kSettingControls) {
    if (row.settingId == settingId) return &row;
  }
  return nullptr;
}

BOOL CfgIsKeyInSplitKeyList(const DriverContext*, DWORD) { return FALSE; }
