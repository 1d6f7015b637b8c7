// Computed condition items: facts the rules of a model description test by name but that no
// setting stores (paper loaded in a tray and its direction, what an installed finisher can do with
// the output size, how the printed sheet lies, the forced feed direction, the resolution limit of
// large pages). Every computation reads the context's current settings and answers 0 or 1; none of
// them leaves a change in the settings behind.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_services.h"

// First and last id of the computed items, and the range the dispatcher's table covers.
constexpr DWORD kComputedItemFirst = 723;
constexpr DWORD kComputedItemLast = 914;
constexpr DWORD kComputedTableFirst = 730;
constexpr DWORD kComputedTableLast = 882;
constexpr DWORD kComputedTableEntries = kComputedTableLast - kComputedTableFirst + 1;  // 153

// Tray codes as dmDefaultSource and the other tray settings hold them.
enum TrayCode : DWORD {
  kTray1 = 1,
  kTray3 = 2,
  kTray2 = 3,
  kTrayBypass = 4,
  kTrayAuto = 7,
  kTrayLargeCapacity = 11,
  kTray4 = 256,
  kTray5 = 261,
  kTray6 = 262,
  kTray7 = 263,
  kTrayExtension = 286,
};

// Feed bits: the paper is set in portrait direction (1), in landscape direction (2).
constexpr WORD kFeedPortrait = 1;
constexpr WORD kFeedLandscape = 2;

// --- Dispatcher ------------------------------------------------------------------------------------

// MdlCalcVirtualItem (model_services.h): the value of computed item `settingId`, taken as 16 bits;
// 0 for an id without a computation or a null context.
// Whether the id has a computation (the catalogue's rows that are not constant 0).
BOOL MdlHasVirtualComputation(DWORD settingId);

// --- Tray model ----------------------------------------------------------------------------------

// 1 when the tray (for kTrayAuto: an unlocked entry of the automatic scan) holds `paper`,
// orientation ignored; 0 otherwise, also for a tray without settings.
DWORD MdlTrayHoldsSize(DriverContext* context, DWORD tray, DWORD paper);
// As MdlTrayHoldsSize, but the entry's orientation bit must equal `orient` (0 portrait, 1 landscape).
DWORD MdlIsSizeSetInTray(DriverContext* context, DWORD tray, DWORD paper, DWORD orient);
// MdlIsSizeSetInTray for the selected tray (dmDefaultSource).
DWORD MdlIsSizeSetInSourceTray(DriverContext* context, DWORD paper, DWORD orient);
// Feed bits of the selected tray for `paper`; only the automatic scan can answer both bits.
WORD MdlGetTrayFeedBits(DriverContext* context, DWORD paper);
// Writes the tray's paper code and orientation bit; writes nothing (answers 0) for a tray without
// settings (automatic, bypass without option, unknown). Either out may be null.
DWORD MdlGetTrayPaperSetting(DriverContext* context, DWORD tray, SHORT* paper, LONG* orient);
// This model always scans the trays for the automatic tray code.
DWORD MdlModelSupportsAutoTray(DriverContext* context);

// --- Items that are not finisher or limit checks -------------------------------------------------

// Item 819: 1 when the printed sheet lies in landscape after N-up and booklet rotation.
DWORD MdlCalcPrintPaperOrient(DriverContext* context);
// Items 870/871: the function-select setting (55-86) is on in the lock-default block while the
// default lock is on; 0 for any other setting.
DWORD MdlCalcLockedDefaultMode(DriverContext* context, DWORD settingId);

// --- Finisher predicates -------------------------------------------------------------------------

enum FinisherFamily : DWORD {
  kFinisherA = 0,
  kFinisherB,
  kFinisherC,
  kFinisherD,
  kFinisherLurr,
  kFinisherPembra,
  kFinisherFamilyCount,
};

enum FinisherPredicate : DWORD {
  kFinPortraitSet = 0,
  kFinLandscapeSet,
  kFinStapleSize,
  kFinPunchType,
  kFinStapleType,
  kFinPunchSize,
  kFinSizeAllowed,
  kFinPredicateCount,
};

// One predicate of one finisher family for the effective output size; 0 for a predicate the
// family does not have (Lurr has no punch items).
DWORD MdlCalcFinisherItem(DriverContext* context, DWORD family, DWORD predicate);
// Item id of a family's predicate, 0 when it has none.
DWORD MdlGetFinisherItemId(DWORD family, DWORD predicate);
// Whether any option setting of the family is on.
BOOL MdlIsFinisherInstalled(DriverContext* context, DWORD family);

// --- Forced feed direction -----------------------------------------------------------------------

// 0 none, 1 portrait, 2 landscape, 3 either, from the first installed finisher group.
DWORD MdlCalcForcedFeedDirection(DriverContext* context);
DWORD MdlCalcForceFeedPort(DriverContext* context);  // item 827
DWORD MdlCalcForceFeedLand(DriverContext* context);  // item 828

// --- Resolution limit ----------------------------------------------------------------------------

constexpr DWORD kLimitResolution = 600;        // dots per inch
constexpr DWORD kLimitWideDots = 32124;        // page side, load-share modes 0-2
constexpr DWORD kLimitDots = 30708;            // page side, other load-share modes

// The resolution (dpi) the print quality must be lowered to, 0 when none. Mode 1 works from the
// output resolution (setting 38), mode 0 from dmPrintQuality. Synchronises the resolutions and
// recomputes the paper geometry in the context's settings, as the DEVMODE merge wants.
WORD MdlResolutionLimitCore(DriverContext* context, DWORD outputMode, DWORD atMost);
WORD MdlCalcOutputResolutionLimit(DriverContext* context, DWORD outputMode);  // at-most 1
// Item 835: 1 when the output resolution fits the page-size limit. Judged on a scratch copy of
// the settings: asking never changes them.
DWORD MdlCalcResolutionOverCheck(DriverContext* context);
DWORD MdlIsPaperSizeWithinLimit(DriverContext* context);       // 47, 48 <= 30708
DWORD MdlIsPaperSizeWithinWideLimit(DriverContext* context);   // 47, 48 <= 32124
DWORD MdlIsSourcePaperWithinWideLimit(DriverContext* context); // 40, 41 <= 32124
DWORD MdlIsScaledPaperWithinLimit(DriverContext* context);     // scaled / poster source <= 30708

// --- Rule lookups --------------------------------------------------------------------------------

// Whether the rules disable the whole item with that symbol (its first node, value code 0); 0 for
// symbol 0 and for a symbol without a node.
DWORD MdlIsSettingDisabledByRules(DriverContext* context, DWORD symbol);

// --- Getters -------------------------------------------------------------------------------------

// The work-area slot (ContextWorkArea::computedGetters) that keeps the item of a setting the
// computations read, or -1 for a setting that is found on every read.
int MdlComputedGetterSlot(DWORD settingId);

// --- Catalogue -----------------------------------------------------------------------------------

// Name of a computed item in the UI name table, or null when rules cannot name it.
const char* MdlGetVirtualItemSymbol(DWORD settingId);

// --- Description queries the computations need ---------------------------------------------------

// Horizontal dpi of resolution code `code` in the resolution table; 1, or 0 when the table has no
// such code.
DWORD MdlLookupResolutionDpi(DriverContext* context, DWORD code, DWORD* dpi);
