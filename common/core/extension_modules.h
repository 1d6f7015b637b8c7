// Extension modules: the ten compiled-in feature modules (presets, stamps, colour profiles, custom
// sizes, chapters, TrueType substitution, locks, the general module ...) that the settings code
// never calls directly. It offers a numbered command or broadcasts a numbered event, and the
// modules are asked one after the other, in table order, until one answers. Each context holds its
// own copy of the table with its own private buffers. This file holds the rows, the table, dispatch
// and the event and command codes; the compiled-in switches are in core/build_switches.h, the
// modules' condition items and data operations in core/module_data.h, the undo bracket and the
// item-table snapshot in module_undo.h.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "core/context_services.h"
#include "db/db.h"

// --- Handlers and rows ---------------------------------------------------------------------------

// A command handler answers a 16-bit command code; non-zero means handled (dispatch stops).
typedef DWORD (*ExtensionCommandHandler)(DriverContext* context, WORD command, void* privateBuffer);
// The dialog half, called only by the user-interface library's page engine: page and control may
// be null; non-zero means handled.
typedef DWORD (*ExtensionDialogHandler)(DriverContext* context, PageRecord* page, ControlRecord* control,
                                        UINT message, WPARAM wParam, LPARAM lParam, void* privateBuffer);
// An event handler gets the event's argument record (pointer-sized fields, or null) and writes its
// answer into it before returning non-zero; a module that only observes returns 0.
typedef DWORD (*ExtensionEventHandler)(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);

// One module: five pointer-sized fields in this order.
struct ExtensionModule {
  LONG_PTR privateSize;                  // bytes of the private buffer; 0 or less = none
  void* privateBuffer;                   // null in a compiled-in table; the context's own buffer in a copy
  ExtensionCommandHandler commandHandler;  // may be null: the row is skipped for commands
  ExtensionDialogHandler dialogHandler;  // the user-interface half; never called by the settings library
  ExtensionEventHandler eventHandler;    // may be null: the row is skipped for events
};
static_assert(sizeof(ExtensionModule) == 40);

// A context's modules, reached from ContextWorkArea::modules.
struct ExtensionModuleList {
  ExtensionModule* rows;  // the context's copy of the table, or null
  LONG count;             // rows in the copy; 0 when the copy could not be made
};

constexpr LONG kExtensionModuleCount = 10;

// Slots, 1-based, in table order.
enum ExtensionModuleSlot : DWORD {
  kModulePresets = 1,
  kModuleStamps = 2,
  kModuleColorProfiles = 3,
  kModuleCustomSizes = 4,
  kModuleChapters = 5,
  kModuleSlot6 = 6,
  kModuleTrueType = 7,
  kModuleSlot8 = 8,
  kModuleLocks = 9,
  kModuleGeneral = 10,
};

// A compiled-in table's row with the slot it fills.
struct ExtensionModuleRow {
  ExtensionModuleSlot slot;
  ExtensionModule module;
};

// Not constexpr on purpose: a table that names a slot twice, or one out of range, reaches this
// call while being built and so fails to compile.
inline void CfgModuleSlotNamedTwice() {}

// Lays a build's rows out in slot order (slot n at index n - 1). Every slot is named once, so no
// row can drift into another module's place.
constexpr std::array<ExtensionModule, kExtensionModuleCount> CfgModulesBySlot(
    const ExtensionModuleRow (&rows)[kExtensionModuleCount]) {
  std::array<ExtensionModule, kExtensionModuleCount> table{};
  bool filled[kExtensionModuleCount] = {};
  for (const ExtensionModuleRow& row : rows) {
    const DWORD index = DWORD(row.slot) - 1;
    if (index >= DWORD(kExtensionModuleCount) || filled[index]) CfgModuleSlotNamedTwice();
    filled[index] = true;
    table[index] = row.module;
  }
  return table;
}

// Event codes of the settings library, with their argument records ({a, b, c}: pointer-sized
// fields). Codes the user interface alone sends (3, 7, 14, 25, 28, 29, 34, 38-43, 46-51, 55, 56,
// 58, 61-67) are answered by its own module handlers.
enum ModuleEvent : DWORD {
  kEventModulesReady = 1,            // none: set-up of the context's modules finished
  kEventModulesFreeing = 2,          // none: the modules are about to be freed
  kEventControlState = 3,            // {control record, pointer to the 16-bit page id, answer}
  kEventSaveClassFilter = 4,         // {pass flags, SettingItem, answer}: answer 1 leaves the setting out
  kEventLoadClassFilter = 5,         // the same for loading
  kEventSectionFilter = 6,           // {SettingItem, answer}: answer 1 leaves the setting out
  kEventPreviewOverlay = 7,          // {control record, layer, layer, device context, picture area, layout row}
  kEventChapterTrayRole = 8,         // {tray attribute word, kind 0-3, answer}
  kEventChapterTrayFound = 9,        // {tray attribute word, tray value, pointer to the tray-role byte}
  kEventTrayQueryStart = 10,         // none
  kEventSettingsLoaded = 11,         // none: settings were loaded or replaced
  kEventChapterSettingsWanted = 12,  // {answer, preset to 1}
  kEventPublicFieldsMapping = 13,    // none: the public DEVMODE fields were mapped to settings
  kEventHotSpotDoubleClick = 14,     // {page record, control record}: Ctrl+Shift right double-click
  kEventCopyProfileCounters = 15,    // {source INI path, target INI path, keep flag}
  kEventDecorateString = 16,         // {string id, text buffer}
  kEventDeviceConfig = 17,           // {DEVMODE, answer}
  kEventClassLoaded = 18,            // {settings class, pass flags}: observers pass it on
  kEventTrayDetailsWanted = 21,      // {answer}
  kEventDeviceQueryDone = 22,        // none
  kEventClassSaved = 23,             // {settings class, pass flags}: observers pass it on
  kEventSectionTransferred = 24,     // {transfer flags, INI path}: observers pass it on
  kEventClosingButton = 25,          // {page record, control record, command id}: a dialog closes
  kEventUndoPushed = 26,             // none
  kEventUndoRestored = 27,           // none
  kEventDocumentApplied = 28,        // {page record}: the document sheet's Apply
  kEventPaintOver = 29,              // {control record, picture area}: a module paints over the picture
  kEventResolutionListAll = 30,      // {answer}: non-zero lists disabled resolutions too
  kEventResolutionReplacement = 32,  // {DEVMODE, SettingItem, value}: a refused resolution's replacement
  kEventBinListAll = 33,             // {answer}: non-zero lists disabled bins too
  kEventDialogCancelled = 34,        // {page record of the dialog}: the user cancelled a dialog
  kEventDialogConfirmed = 35,        // {page record of the dialog}: the dialog's changes stay
  kEventRecheckColorMatching = 36,   // none: settings changed; colour matching is checked again
  kEventJobRulesApplied = 37,        // none (graphics library): the job's own rules were applied
  kEventShownValue = 38,             // {control record, answer}: a non-zero display value to show
  kEventTypedValue = 39,             // {control record, typed value}
  kEventHeldValue = 40,              // {control record, answer}: a non-zero display value held
  kEventModuleValue = 41,            // {control record, value}: the value the module gave, changed
  kEventValueRefused = 42,           // {page record, control record}: an alert refused a change
  kEventSpinnerMoved = 43,           // {control record, position}
  kEventCustomSizeFromDevmode = 44,  // {DEVMODE}
  kEventCustomSizeToDevmode = 45,    // {DEVMODE, answer}
  kEventSpinnerRange = 46,           // {control record, maximum, minimum, answer}: answer 1 takes the range
  kEventChangeFollowUp = 47,         // {page record, model node}: an accepted change's follow-up
  kEventListsRepaired = 48,          // none: the stored custom-size and stamp lists were repaired
  kEventStatusDatabase = 49,         // {installation type, answer}: answer 1 writes the model's entry
  kEventCompareTwoDecimals = 51,     // {control record, answer}: non-zero compares at two decimals
  kEventMergeComplete = 52,          // {merge flags}
  kEventDerivedRefreshed = 53,       // none
  kEventOutputSizeClass = 54,        // {answer}
  kEventArrowStep = 55,              // {control record, value}: an arrow key stepped the control
  kEventDensitySample = 56,          // {control record, sub-item id, value}
  kEventDriverVersionJobCode = 57,   // {text buffer with the driver version, 16}
  kEventSliderMirrored = 58,         // {control record, answer}: non-zero when the slider runs backwards
  kEventLocksToPresets = 59,         // none
  kEventLocksToQualitySets = 60,     // none
  kEventLockDefaultsSaved = 61,      // none: the locked values became the defaults
  kEventLockDefaultsKept = 62,       // none: the defaults are not locked
  kEventPackagePresetsWritten = 63,  // {package path}: the lock module clears locked keys of the preset files
  kEventPackageQualityWritten = 64,  // {package path}: the same for the quality files
  kEventRequeryWanted = 65,          // {answer}: non-zero asks the device again
  kEventPageRefresh = 66,            // {page record, control record}
  kEventControlValueTaken = 67,      // {control state record}
};

// Event 3's record {control record, page, answer}: the page's record begins with its 16-bit id, so
// a module may read the second field as a pointer to the page id or as the page record.
static_assert(offsetof(PageRecord, pageId) == 0);

// Command codes handled by the settings library's modules.
enum ModuleCommand : DWORD {
  kCommandColorProfileFirst = 111,   // 111-124: colour-profile module
  kCommandColorProfileLast = 124,
  kCommandCoverMediaFirst = 303,     // 303-307: chapter module
  kCommandCoverMediaLast = 307,
  kCommandCopyLockValues = 312,      // lock module
  kCommandSaveStamp = 327,           // stamp module
  kCommandCopiesToCycle = 901,       // general module
  kCommandBuiltInFirst = 10000,      // 10000-11976: lock module (reset to lock default)
  kCommandBuiltInLast = 11976,
};

// --- The table and a context's copy --------------------------------------------------------------

// A library build's table: the user-interface and graphics libraries carry their own handlers.
struct ExtensionModuleTable {
  const ExtensionModule* rows;
  LONG count;
};
// The process's module table: another build's when one was installed, else the settings library's
// own; `count` (may be null) receives its row count (10 for the settings library's, 0 and null
// before any table is installed).
const ExtensionModule* CfgGetExtensionModuleTable(LONG* count);
// Installs another build's table for the contexts set up from now on (a library does it when it
// is loaded); null, no rows or a count of 0 or less restores the settings library's own table.
// The record and its rows must stay valid while contexts are set up from them.
void CfgSetExtensionModuleTable(const ExtensionModuleTable* table);
// What the settings library installs at load (settings/library_modules.cpp), before any context
// takes its modules: its own rows, the condition items its modules compute and the data operations
// on module data. The core keeps dispatch; CfgEvalModuleConditionItem and CfgRunModuleDataOperation
// run these entries (each answers 0 before they are installed).
struct ModuleDataRecord;
struct LibraryModuleEntries {
  const ExtensionModuleTable* table;
  ULONG_PTR (*evalConditionItem)(DriverContext* context, DWORD itemId);
  DWORD (*runDataOperation)(DriverContext* context, DWORD operation, ModuleDataRecord* record);
};
// Installs the settings library's entries (null: none). The record must stay valid.
void CfgInstallLibraryModules(const LibraryModuleEntries* entries);
// The installed entries; null before any are installed.
const LibraryModuleEntries* CfgGetLibraryModules();
// Builds the context's module list (copy of the table, zeroed private buffers) and sends event 1.
// Out of memory leaves no list, or a list without rows; nothing is reported.
void CfgInitExtensionModules(DriverContext* context);
// Sends event 2 and frees the private buffers, the copy and the list. Null context: nothing.
void CfgFreeExtensionModules(DriverContext* context);
// The context's module list, or null when it has none.
ExtensionModuleList* CfgGetContextModules(const DriverContext* context);

// --- Dispatch ------------------------------------------------------------------------------------

// Offers `command` (truncated to 16 bits) to the command handlers in table order until one answers.
// Returns the slot (1-based) that answered, 0 when none did or the context has no modules.
DWORD CfgSendModuleCommand(DriverContext* context, DWORD command);
// Offers `event` with its argument record (may be null) to the event handlers in table order until
// one answers; answers travel in the record. Returns the answering slot, or 0. (The shorthand for
// events that answer in their first field is in core/context_services.h.)
DWORD CfgSendModuleEvent(DriverContext* context, DWORD event, ULONG_PTR* args);
// Event 11: the settings were loaded or replaced.
void CfgSendSettingsLoadedEvent(DriverContext* context);
// Event 12 (kEventChapterSettingsWanted) with its answer preset to 1: the answer of the module that
// answers, 1 when none does.
DWORD CfgAskChapterSettingsWanted(DriverContext* context);

// Handlers of the empty slots: all answer 0 and touch nothing.
DWORD CfgModuleCommandNoOp(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgCustomSizeCommandNoOp(DriverContext* context, WORD command, void* privateBuffer);
DWORD CfgModuleEventNoOp(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
DWORD CfgModuleEventStub(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer);
DWORD CfgModuleHandlerNoOp(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam, void* privateBuffer);
