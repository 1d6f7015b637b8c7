// The dispatcher of computed condition items and the items that are neither finisher nor limit
// checks: print paper orientation, same size, same paper, fit to output and locked default modes.
#include "model/computed_items.h"

#include <array>

#include "model/computed_items_private.h"
#include "model/model_eval.h"
#include "model/model_query.h"

namespace {
using namespace computed;

// Answers condition items whose value is worked out from the current settings on each call. A
// catalogue pairs ids with an optional name and an optional function; it is checked at compile
// time and spread into a table indexed by id. MdlCalcVirtualItem picks the entry and calls its
// function with the stored argument, while name lookups search the catalogue itself. Small
// wrappers give the different calculations one signature. The code keeps no changing state of its
// own: settings are read through the context passed in.
typedef DWORD (*ItemFn)(DriverContext* context, DWORD argument);

// Name and function are independent: 759 has a name but no function and evaluates to 0, while 829
// is computed but has no name.
struct CatalogueRow {
  WORD id;
  const char* symbol;  // null: rules cannot name it
  ItemFn fn;           // null: always 0
  // The meaning depends on fn: a tray for SameSize, a setting id for SamePaper and LockedDefault,
  // a packed pair for Finisher, and unused where the wrapper leaves its parameter unnamed.
  DWORD argument;
};

// Undoes the packing of Fin: the family is above bit 7, the predicate in the low byte.
DWORD Finisher(DriverContext* c, DWORD arg) { return MdlCalcFinisherItem(c, arg >> 8, arg & 0xFF); }
DWORD PrintOrient(DriverContext* c, DWORD) { return MdlCalcPrintPaperOrient(c); }
DWORD SameSize(DriverContext* c, DWORD tray) { return MdlTrayHoldsSize(c, tray, CfgGetEffectiveOutputPaperSize(c)); }
DWORD FeedPort(DriverContext* c, DWORD) { return MdlCalcForceFeedPort(c); }
DWORD FeedLand(DriverContext* c, DWORD) { return MdlCalcForceFeedLand(c); }
DWORD ResolutionOver(DriverContext* c, DWORD) { return MdlCalcResolutionOverCheck(c); }
DWORD FitToOutput(DriverContext* c, DWORD) { return CfgNeedsFitToOutputPaper(c) ? 1 : 0; }
DWORD LockedDefault(DriverContext* c, DWORD id) { return MdlCalcLockedDefaultMode(c, id); }

// The paper of a designated tray (cover, mark paper, chapter...) is set the same way in the
// selected tray.
DWORD SamePaper(DriverContext* c, DWORD traySetting) {
  // -1 marks "no paper found", so a tray lookup that leaves it untouched makes the item 0.
  SHORT paper = -1;
  LONG orient = -1;
  MdlGetTrayPaperSetting(c, Get(c, traySetting), &paper, &orient);
  if (paper == -1) return 0;
  // Only the paper is tested above, so an orientation still at -1 is passed on as 0xFFFFFFFF.
  return MdlIsSizeSetInSourceTray(c, WORD(paper), DWORD(orient));
}

// The predicate must fit in 8 bits or it would spill into the family. Family 3 with predicate 2
// packs to 0x302.
constexpr DWORD Fin(DWORD family, DWORD predicate) { return (family << 8) | predicate; }

// Fills seven consecutive ids in a fixed predicate order, so first = 803 covers 803 to 809. The
// rows 872 to 875 are written out because they have no punch items and 876 already starts the next
// family.
#define WENX_FIN_ROWS(first, family, s0, s1, s2, s3, s4, s5, s6)                       \
  {first + 0, s0, Finisher, Fin(family, kFinPortraitSet)},                               \
      {first + 1, s1, Finisher, Fin(family, kFinLandscapeSet)},                          \
      {first + 2, s2, Finisher, Fin(family, kFinStapleSize)},                            \
      {first + 3, s3, Finisher, Fin(family, kFinPunchType)},                             \
      {first + 4, s4, Finisher, Fin(family, kFinStapleType)},                            \
      {first + 5, s5, Finisher, Fin(family, kFinPunchSize)},                             \
      {first + 6, s6, Finisher, Fin(family, kFinSizeAllowed)}

// Every computed item that has a name or a computation; any other id of 723-914 is 0.
constexpr CatalogueRow kCatalogue[] = {
    WENX_FIN_ROWS(730, kFinisherA, "WXD_FinSoldavrinPortSet", "WXD_FinSoldavrinLandSet",
                  "WXD_FinSoldavrinStapleSupportSize", "WXD_FinSoldavrinPunchTypeSupport",
                  "WXD_FinSoldavrinStapleTypeSupport", "WXD_FinSoldavrinPunchSupportSize", nullptr),
    {759, "WXD_Fin50PortSet", nullptr, 0},
    {760, "WXD_Fin50LandSet", nullptr, 0},
    {761, "WXD_Fin50StapleSupportSize", nullptr, 0},
    {762, "WXD_Fin50PunchTypeSupport", nullptr, 0},
    {763, "WXD_Fin50StapleTypeSupport", nullptr, 0},
    {764, "WXD_Fin50PunchSupportSize", nullptr, 0},
    WENX_FIN_ROWS(795, kFinisherB, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
    WENX_FIN_ROWS(803, kFinisherC, "WXD_FinMFPortSet", "WXD_FinMFLandSet", "WXD_FinMFStapleSupportSize",
                  "WXD_FinMFPunchTypeSupport", "WXD_FinMFStapleTypeSupport", "WXD_FinMFPunchSupportSize", nullptr),
    WENX_FIN_ROWS(811, kFinisherD, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
    {819, "WXD_PrintPaperOrient", PrintOrient, 0},
    {820, "WXD_SameSizeAuto", SameSize, kTrayAuto},
    {821, "WXD_SameSizeTray1", SameSize, kTray1},
    {822, "WXD_SameSizeTray2", SameSize, kTray2},
    {823, "WXD_SameSizeTray3", SameSize, kTray3},
    {824, "WXD_SameSizeTray4", SameSize, kTray4},
    {825, "WXD_SameSizeLCT", SameSize, kTrayLargeCapacity},
    {826, "WXD_SameSizeManual", SameSize, kTrayBypass},
    {827, "WXD_ForceFeedPort", FeedPort, 0},
    {828, "WXD_ForceFeedLand", FeedLand, 0},
    {829, nullptr, SameSize, kTray4},
    {830, nullptr, SameSize, kTray5},
    {832, nullptr, SameSize, kTray6},
    {833, nullptr, SameSize, kTray7},
    {835, "WXD_ResolutionOverCheck", ResolutionOver, 0},
    {836, "WXD_SamePaperCoverSrcTray", SamePaper, kSetCoverInputTray},
    {837, "WXD_SamePaperMarkSrcTray", SamePaper, kSetMPInputTray},
    {838, "WXD_SamePaperBackCoverSrcTray", SamePaper, kSetBackCoverInputTray},
    {839, "WXD_SamePaperChapterSrcTray", SamePaper, kSetChapterTray},
    {840, "WXD_SamePaperReverseCoverSrcTray", SamePaper, kSetReverseCoverInputTray},
    {841, nullptr, FitToOutput, 0},
    // The fold unit has no data for this model: its items are named but always 0.
    {842, "WXD_FoldPaperTypeOneselfandNotDouble", nullptr, 0},
    {843, "WXD_FoldPaperTypeOneselfandDouble", nullptr, 0},
    {844, "WXD_FoldPaperTypeNotOneselfandDouble", nullptr, 0},
    {845, "WXD_FoldRightLeft", nullptr, 0},
    {846, "WXD_FoldBottom", nullptr, 0},
    {870, "WXD_CopyProtectDefMode", LockedDefault, 79},
    {871, "WXD_TonerSaveDefMode", LockedDefault, 68},
    {872, "WXD_LurrPortSet", Finisher, Fin(kFinisherLurr, kFinPortraitSet)},
    {873, "WXD_LurrLandSet", Finisher, Fin(kFinisherLurr, kFinLandscapeSet)},
    {874, "WXD_LurrStapleSupportSize", Finisher, Fin(kFinisherLurr, kFinStapleSize)},
    {875, "WXD_LurrStapleTypeSupport", Finisher, Fin(kFinisherLurr, kFinStapleType)},
    WENX_FIN_ROWS(876, kFinisherPembra, "WXD_PembraPortSet", "WXD_PembraLandSet", "WXD_PembraStapleSupportSize",
                  "WXD_PembraPunchTypeSupport", "WXD_PembraStapleTypeSupport", "WXD_PembraPunchSupportSize",
                  "WXD_PembraNAEUPunchSupportSize"),
};
#undef WENX_FIN_ROWS

// Holds no id, since the position in the table gives it: entry 0 is id 730.
struct DispatchEntry {
  ItemFn fn;
  DWORD argument;
};

// The dispatch table, one entry per id of 730-882, built from the catalogue.
constexpr std::array<DispatchEntry, kComputedTableEntries> BuildDispatch() {
  // The empty braces set every fn to null, so ids without a row, such as 831, evaluate to 0.
  std::array<DispatchEntry, kComputedTableEntries> table{};
  // Rows without a function are skipped and need no place in the table. Id 819 lands at index 819
  // - 730 = 89.
  for (const CatalogueRow& row : kCatalogue)
    if (row.fn != nullptr) table[row.id - kComputedTableFirst] = {row.fn, row.argument};
  return table;
}

consteval bool CatalogueIsSound() {
  WORD last = 0;
  for (const CatalogueRow& row : kCatalogue) {
    // Demanding strictly rising ids also rules out duplicates, where a later row would silently
    // replace an earlier one in the table.
    if (row.id <= last || row.id < kComputedItemFirst || row.id > kComputedItemLast) return false;
    // Only rows with a function are used as a table index, so only they must lie in the narrower
    // table range.
    if (row.fn != nullptr && (row.id < kComputedTableFirst || row.id > kComputedTableLast)) return false;
    last = row.id;
  }
  return true;
}
static_assert(CatalogueIsSound(), "catalogue rows must be ascending computed ids; computations inside the table");

constexpr std::array<DispatchEntry, kComputedTableEntries> kDispatch = BuildDispatch();
// 882 - 730 + 1 = 153, both ends included.
static_assert(kDispatch.size() == 153);

// A linear search over the catalogue; ids are unique, so the first match is the only one.
const CatalogueRow* FindRow(DWORD id) {
  for (const CatalogueRow& row : kCatalogue)
    if (row.id == id) return &row;
  return nullptr;
}

// N-up types that turn the sheet: 2-up and 8-up layouts, and the booklet-like 129-130, 161-164.
bool NupTurnsSheet(DWORD type) {
  return (type >= 1 && type <= 18) || (type >= 129 && type <= 130) || (type >= 161 && type <= 164);
}
// An open-ended lower bound: duplex types of 17 and above count, with no upper limit.
constexpr DWORD kFirstBookletBinding = 17;
// Both ends of this range are included; the catalogue passes 79 and 68, which lie inside it.
constexpr DWORD kFirstFunctionSelect = 55;
constexpr DWORD kLastFunctionSelect = 86;
}  // namespace

ULONG_PTR MdlCalcVirtualItem(DriverContext* context, DWORD settingId) {
  // Only the low 16 bits select the item; higher bits are dropped before the range check.
  const DWORD id = WORD(settingId);
  // This check keeps the subtraction below from wrapping and the index within the table.
  if (context == nullptr || id < kComputedTableFirst || id > kComputedTableLast) return 0;
  const DispatchEntry& entry = kDispatch[id - kComputedTableFirst];
  return entry.fn != nullptr ? entry.fn(context, entry.argument) : 0;
}


// Tells a computed 0 from an id that is 0 because nothing computes it.
BOOL MdlHasVirtualComputation(DWORD settingId) {
  const DWORD id = WORD(settingId);
  return id >= kComputedTableFirst && id <= kComputedTableLast && kDispatch[id - kComputedTableFirst].fn != nullptr;
}

// Null means either that the id has no row or that its row has no name. The full id is compared
// here, without the cut to 16 bits.
const char* MdlGetVirtualItemSymbol(DWORD settingId) {
  const CatalogueRow* row = FindRow(settingId);
  return row != nullptr ? row->symbol : nullptr;
}

// Returns 0 for a portrait sheet and 1 for a landscape one; an orientation other than
// DMORIENT_PORTRAIT counts as landscape. A portrait document printed with N-up type 1 gives 1,
// because the sheet is turned.
DWORD MdlCalcPrintPaperOrient(DriverContext* context) {
  if (context == nullptr) return 0;
  const bool portrait = Get(context, kSetOrientation) == DMORIENT_PORTRAIT;
  // The first matching case returns, so N-up and booklet binding together turn the sheet once, not
  // twice.
  if (Get(context, kSetFuncSelectNup) == 1 && NupTurnsSheet(WORD(Get(context, kSetNUPType)))) return portrait;
  if (Get(context, kSetFuncSelectDuplex) == 1 && Get(context, kSetDuplexType) >= kFirstBookletBinding) return portrait;
  return !portrait;
}

DWORD MdlCalcLockedDefaultMode(DriverContext* context, DWORD settingId) {
  if (context == nullptr || settingId < kFirstFunctionSelect || settingId > kLastFunctionSelect) return 0;
  // Without the lock the answer is 0, whatever default is stored for the setting.
  if (!CfgIsDefaultLocked(context)) return 0;
  return CfgGetLockDefaultSettingById(context, settingId) != 0 ? 1 : 0;
}

// Returns 1 when the code is known, with the horizontal resolution in dpi. On failure dpi is left
// unchanged, so callers must test the result first; a null dpi just asks whether the code is
// known.
DWORD MdlLookupResolutionDpi(DriverContext* /*context*/, DWORD code, DWORD* dpi) {
  const ResolutionCode* row = MdlFindResolution(code);
  if (row == nullptr || row->xdpi == 0) return 0;
  if (dpi != nullptr) *dpi = row->xdpi;
  return 1;
}

// A zero symbol, a null context or a symbol without a node all count as not disabled. Otherwise
// the rules are asked about value 0 of the item, and their answer is returned as it is.
DWORD MdlIsSettingDisabledByRules(DriverContext* context, DWORD symbol) {
  if (symbol == 0 || context == nullptr) return 0;
  const DescriptionItemNode* node = MdlFindItemNodeBySymbol(symbol, context);
  return node != nullptr ? MdlIsValueDisabled(node, 0, context) : 0;
}
