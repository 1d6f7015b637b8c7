// The tray model: which device settings describe the paper loaded in each tray, and the tray
// queries that the computed items share.
#include "model/computed_items.h"

#include <array>

#include "model/computed_items_private.h"

namespace {
using namespace computed;

// The three device settings of one tray position.
struct TraySettings {
  WORD paper;   // paper code setting
  WORD orient;  // 0 set in portrait direction, 1 in landscape direction
  WORD lock;    // 1: left out of the automatic scan
};

constexpr TraySettings kLct1 = {kSetTray26PaperLCT1, kSetTrayOrient25, kSetTrayLock25};
constexpr TraySettings kManual = {kSetTray28PaperManual, kSetTrayOrient27, kSetTrayLock27};
constexpr TraySettings kMulti = {kSetTray29PaperMulti, kSetTrayOrient28, kSetTrayLock28};
constexpr TraySettings kExtension = {kSetTray30PaperExt1, kSetTrayOrient29, 0};

struct TrayRow {
  WORD tray;
  TraySettings settings;
};

// Trays with settings of their own. The fifth tray position and the large-capacity tray are the
// same unit and read the same settings.
constexpr std::array<TrayRow, 8> kTrays = {{
    {kTray1, {kSetTray1Paper, kSetTrayOrient0, kSetTrayLock0}},
    {kTray2, {kSetTray2Paper, kSetTrayOrient1, kSetTrayLock1}},
    {kTray3, {kSetTray3Paper, kSetTrayOrient2, kSetTrayLock2}},
    {kTray4, {kSetTray4Paper, kSetTrayOrient3, kSetTrayLock3}},
    {kTray5, kLct1},
    {kTray6, {kSetTray6Paper, kSetTrayOrient5, kSetTrayLock5}},
    {kTray7, {kSetTray7Paper, kSetTrayOrient6, kSetTrayLock6}},
    {kTrayLargeCapacity, kLct1},
}};

// The automatic scan: fixed trays first, then the option trays while their option is installed.
struct ScanEntry {
  TraySettings settings;
  WORD option;  // 0: always scanned
};
constexpr std::array<ScanEntry, 10> kAutoScan = {{
    {kTrays[0].settings, 0},
    {kTrays[1].settings, 0},
    {kTrays[2].settings, 0},
    {kTrays[3].settings, 0},
    {kTrays[4].settings, 0},
    {kTrays[5].settings, 0},
    {kTrays[6].settings, 0},
    {kLct1, kSetSourceOptionTypeLCT1},
    {kMulti, kSetSourceOptionTypeMulti},
    {kManual, kSetSourceOptionTypeManual},
}};

// The settings of a tray code other than the automatic one; null when it has none. The
// extension tray is known only to MdlGetTrayPaperSetting.
const TraySettings* FindTray(DriverContext* context, DWORD tray, bool withExtension) {
  for (const TrayRow& row : kTrays)
    if (row.tray == tray) return &row.settings;
  if (tray == kTrayBypass) {
    if (On(context, kSetSourceOptionTypeManual)) return &kManual;
    if (Get(context, kSetSourceOptionTypeManual) == 0 && On(context, kSetSourceOptionTypeMulti)) return &kMulti;
    return nullptr;
  }
  if (withExtension && tray == kTrayExtension) return &kExtension;
  return nullptr;
}

bool ScanEntryActive(DriverContext* context, const ScanEntry& entry) {
  if (entry.option != 0 && !On(context, entry.option)) return false;
  return Get(context, entry.settings.lock) == 0;
}

bool Holds(DriverContext* context, const TraySettings& tray, DWORD paper) {
  return WORD(Get(context, tray.paper)) == WORD(paper);
}

// 0: no match; otherwise the feed bit of the matching entry.
WORD FeedBitOf(DriverContext* context, const TraySettings& tray, DWORD paper) {
  if (!Holds(context, tray, paper)) return 0;
  return Get(context, tray.orient) == 0 ? kFeedPortrait : kFeedLandscape;
}

// Walks the tray (or the automatic scan) and answers 1 at the first entry that matches.
DWORD AnyEntryMatches(DriverContext* context, DWORD tray, DWORD paper, bool checkOrient, DWORD orient) {
  auto matches = [&](const TraySettings& s) {
    return Holds(context, s, paper) && (!checkOrient || Get(context, s.orient) == orient);
  };
  if (tray == kTrayAuto) {
    for (const ScanEntry& entry : kAutoScan)
      if (ScanEntryActive(context, entry) && matches(entry.settings)) return 1;
    return 0;
  }
  const TraySettings* settings = FindTray(context, tray, false);
  return settings != nullptr && matches(*settings) ? 1 : 0;
}
}  // namespace

DWORD MdlTrayHoldsSize(DriverContext* context, DWORD tray, DWORD paper) {
  if (context == nullptr) return 0;
  return AnyEntryMatches(context, tray, paper, false, 0);
}

DWORD MdlIsSizeSetInTray(DriverContext* context, DWORD tray, DWORD paper, DWORD orient) {
  if (context == nullptr) return 0;
  return AnyEntryMatches(context, tray, paper, true, orient);
}

DWORD MdlIsSizeSetInSourceTray(DriverContext* context, DWORD paper, DWORD orient) {
  if (context == nullptr) return 0;
  return MdlIsSizeSetInTray(context, Get(context, kSetDefaultSource), paper, orient);
}

WORD MdlGetTrayFeedBits(DriverContext* context, DWORD paper) {
  if (context == nullptr) return 0;
  const DWORD tray = Get(context, kSetDefaultSource);
  if (tray == kTrayAuto) {
    WORD bits = 0;
    for (const ScanEntry& entry : kAutoScan)
      if (ScanEntryActive(context, entry)) bits |= FeedBitOf(context, entry.settings, paper);
    return bits;
  }
  const TraySettings* settings = FindTray(context, tray, false);
  return settings != nullptr ? FeedBitOf(context, *settings, paper) : 0;
}

DWORD MdlGetTrayPaperSetting(DriverContext* context, DWORD tray, SHORT* paper, LONG* orient) {
  if (context == nullptr) return 0;
  const TraySettings* settings = FindTray(context, tray, true);
  if (settings == nullptr) return 0;
  if (paper != nullptr) *paper = SHORT(Get(context, settings->paper));
  if (orient != nullptr) *orient = LONG(Get(context, settings->orient));
  return 1;
}

DWORD MdlModelSupportsAutoTray(DriverContext* /*context*/) { return 1; }
