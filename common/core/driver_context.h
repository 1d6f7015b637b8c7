// The per-printer settings context: creation from the compiled-in database, its work area, and
// release into the process-wide context caches.
#pragma once

#include <windows.h>
#include <winspool.h>

#include "core/context_services.h"
#include "core/devmode_layout.h"
#include "core/job_code_binding.h"
#include "db/db.h"

struct ApiStatusBlock;  // api/status_block.h
struct ChapterRecord;   // settings/module_chapters.h

// Creation flags (a 16-bit word).
enum ContextCreateFlag : DWORD {
  kContextModeMask = 0x00FF,      // 0-3 full context, 4-255 light context
  kContextNoMutex = 0x0100,       // the creator already holds the settings mutex
  kContextNoAccessCheck = 0x0200, // write access is always granted
  kContextLoadDevice = 0x0400,    // load the device settings even when the mode is not 0
  kContextAnyFlagsReuse = 0x0800, // reuse a parked context despite other low flags
  kContextAnyHandleReuse = 0x1000,// reuse a parked context of any printer handle, re-binding it
};
constexpr DWORD kContextLastFullMode = 3;

// Creation kinds: who creates the context.
enum ContextKind : DWORD {
  kKindPropertySheets = 0x80000000,
  kKindDeviceCaps = 0x01000000,       // the only kind looked up in cache 1
  kKindDocumentNoUi = 0x02000000,     // compared with its sub-mode
  kKindGraphicsRequest = 0x00010000,  // turned into kKindGraphics at creation
  kKindGraphics = 0x20000000,
  kKindPjlOptions = 0x00100000,
  kKindStatusApi = 0x00200000,
  kKindMachineFolder = 0x00040000,    // added while the machine-folder switch is on
};

// Release modes of CfgDestroyContext.
enum ContextReleaseMode : DWORD {
  kReleaseToCache2 = 0,
  kReleaseToCache1 = 4,
  kReleaseDestroy = 5,
};

// Lengths in UTF-16 characters, terminator included.
constexpr DWORD kModelKeyChars = 32;
constexpr DWORD kModelDisplayChars = 33;
constexpr DWORD kScratchTextChars = 1025;
constexpr DWORD kQueueNameChars = 261;
constexpr DWORD kLanguageCodeChars = 4;
constexpr DWORD kEvalStackEntries = 256;
constexpr DWORD kContextWorkAreaSize = 19584;
constexpr DWORD kPresetCacheSlots = 16;   // presets 0-15 can be loaded by index
constexpr DWORD kCustomSizeSlots = 12;    // ten user sizes, the custom paper (256), the custom print size (448)

// An output-paper state the graphics library saves around the DEVMODE record of a page: settings
// 46, 55 and 87 and whether they were saved.
struct SavedOutputPaperState {
  DWORD saved;
  DWORD outPaperSize;     // setting 46
  DWORD funcSelectScale;  // setting 55
  DWORD scaleType;        // setting 87
};
constexpr DWORD kSavedOutputPaperStates = 2;  // fit to output paper, automatic output size
constexpr DWORD kContextUiBrushes = 2;
constexpr DWORD kUiBrushButtonFace = 0;  // the pages' button-face brush
constexpr DWORD kUiBrushWhite = 1;       // the pages' white brush

// The undo copies deeper than the three blocks of the work area: a push past three levels moves
// the oldest block into this list instead of dropping it, so nested dialogs never lose the state
// an outer cancel must restore.
struct UndoDeeperCopy;
struct UndoOverflowState {
  UndoDeeperCopy* deeper;  // newest first, or null
  DWORD depth;             // copies pushed and not yet popped
  DWORD reserved;
};
static_assert(sizeof(UndoOverflowState) == 16);

// The driver directory kept while driver-directory holds of the context live
// (StoDriverDirectoryHold): the first look-up under the outermost hold answers every later one,
// and the answer is dropped when that hold goes.
struct KeptDriverDirectory {
  DWORD depth;                // holds of the context that live; 0: every look-up queries
  DWORD known;                // 1 once `directory` holds the answer
  WCHAR directory[MAX_PATH];  // the kept answer, with its trailing '\'
};
static_assert(sizeof(KeptDriverDirectory) == 528);

// The printer's driver record fetched while driver-directory holds of the context live
// (StoGetHeldDriverRecord): fetched at the first call under the outermost hold, freed with it.
struct HeldDriverRecord {
  DRIVER_INFO_3W* record;  // the record, or null (not yet asked for, or the fetch failed)
  DWORD fetched;           // 1 once the record was asked for: a failed fetch is not repeated
  DWORD spare;
};
static_assert(sizeof(HeldDriverRecord) == 16);

// A language library that failed to load, remembered while a StoMissingLibraryHold lives (a run of
// texts), so that the path is not built and the file not sought again for each text.
struct ResourceLibraryMemo {
  DWORD holds;     // holds now alive
  DWORD failed;    // 1: the load below failed during them
  WCHAR code[2];   // the language code the library's name was made with
};
static_assert(sizeof(ResourceLibraryMemo) == 12);

// The printer interface's own records of a context (its sheet's pages, pictures, file dialogs,
// hover tip, first-run and batch-installation values, the tint-block plug-in): room that the
// interface lays out (BaseWorkArea, ui64/base/ui_work_area.h) and that the core only keeps, zero
// when created like the rest of the work area.
constexpr DWORD kUiWorkAreaSize = 4456;
struct alignas(8) UiWorkAreaRoom {
  BYTE bytes[kUiWorkAreaSize];
};

// The work record of a context, zero when created. `reserved` is work-area bytes that no code
// reads, kept so the record keeps kContextWorkAreaSize.
struct ContextWorkArea {
  SettingsBlock* undo[3];            // settings blocks of the undo stack
  DWORD subMode;                     // creator's sub-mode, compared for kKindDocumentNoUi
  DWORD settingsChanged;             // 1 after any ordinary store
  DWORD* evalStack;                  // condition evaluator stack (kEvalStackEntries entries)
  WORD creationMode;                 // low byte of the creation flags
  WORD creationFlags;                // the whole creation flags word
  WCHAR modelKey[kModelKeyChars];    // PRINTER_INFO_2 pDriverName
  WCHAR modelDisplayName[kModelDisplayChars];
  WCHAR scratch[kScratchTextChars];  // texts loaded from resources and printer data
  WCHAR queueName[kQueueNameChars];  // printer name in the form used for matching
  DWORD pendingRefresh[4];           // three for the undo copies, then the current one
  void* undoFontTable;               // font-table buffer of the undo stack
  DWORD lastLoadStatus;              // status of the last settings-section load or save
  DWORD mergeFlags;                  // MergeFlags of the last DEVMODE merge
  SettingsBlock* initialSnapshot;    // settings as they were when the context was built
  DWORD mutexFlag;                   // 1: take the settings mutex
  DWORD accessCheckFlag;             // 1: check administrator rights
  DWORD creationKind;                // ContextKind word
  void* modules;                     // the context's copy of the extension-module table
  SettingsBlock* lockDefaults;       // administrator-lock defaults
  DWORD modelFeatureMask;            // feature mask of the printer's model list entry
  DWORD serverState;                 // 0 unknown, 1 connection to a print server, 2 not
  DWORD attributesKnown;             // 1 once printerAttributes holds the printer's attributes
  DWORD printerAttributes;           // PRINTER_INFO_2 Attributes
  DRIVER_INFO_3W* driverInfo;        // own copy of the creator's record, or null
  PRINTER_INFO_2W* printerInfo;      // own copy of the given or fetched record, or null
  ContextSettingItem* computedGetters[kComputedGetterSlots];  // items the computed conditions read, found once
  WCHAR rawPrinterName[kQueueNameChars];  // pPrinterName as the spooler gives it
  WCHAR languageCode[kLanguageCodeChars]; // language code of setting 169 / the resource library
  SHORT evalStackTop;                // top index of evalStack
  WCHAR settingsIniPath[MAX_PATH];   // the settings INI of the printer, rebuilt on each request
  WCHAR jobCodeQueueName[kQueueNameChars];  // queue name handed to the job-code store
  WCHAR driverIniPath[kQueueNameChars];     // the driver INI in the driver directory
  WCHAR driverDirectory[MAX_PATH];   // driver directory, and the file paths built on it (see keptDirectory)
  WORD regionClass;                  // country-code class of the user locale (0, 1, 2 or 5)
  WORD inchUnits;                    // 1: the region measures in inches
  WORD regionPaperSize;              // DMPAPER code the region defaults to (Letter or A4)
  void* presetCache[kPresetCacheSlots];       // captured preset values per list index, or null
  CustomSizeSlot customSizes[kCustomSizeSlots];  // the custom sizes of the paper lists
  BYTE colorMatchingValues[4];       // remembered values of settings 133, 961, 962, 963
  BYTE colorMatchingFlags;           // 1, 2, 4, 8: which of the four values is remembered
  BYTE dialogConfirmed;              // 1: the open dialog ended with a confirming button
  WORD userSizeIndex;                // the user size the editor of the size-list dialog shows (0-9)
  JobCodeBinding jobCode;            // the job-code store bound for this context
  ChapterRecord* chapterRecords;     // the chapter list, allocated on first use, or null
  LONG chapterCapacity;              // records behind chapterRecords
  DWORD chapterSettingsLoaded;       // 1 once the chapter settings were loaded
  LONG chapterPreviousCount;         // entry count before the last deletion or clearing
  SavedOutputPaperState outputPaperStates[kSavedOutputPaperStates];
  // The open property sheet, written when a sheet starts; its OK flag is dialogConfirmed.
  DWORD sheetKind;                   // 1 document sheet, 2 device sheet, 0 none
  DEVMODEW* callerDevmodeIn;         // the caller's pdmIn (document sheet, conversion without a sheet)
  DEVMODEW* callerDevmodeOut;        // the caller's pdmOut, shaped like pdmIn when written
  LONG_PTR (*sheetCallback)(HANDLE sheet, UINT function, LPARAM first, LPARAM second);  // compstui's services
  HANDLE sheetHandle;                // compstui's handle of the sheet
  SettingsBlock* savedSettings;      // the document sheet's settings as at INIT, or null
  DWORD callerMode;                  // the caller's fMode (document sheet)
  DWORD callerOutSize;               // bytes the caller's pdmOut holds (its header's cbOut)
  DWORD sheetMayChange;              // device sheet: 1 unless opened without permission
  DWORD sheetApplied;                // 1 once the sheet was applied; device sheet: 2 when that save failed
  // The substitution table as it was before the sheet's first replacement, kept for a cancel. The
  // work area owns it while fontTableKept is 1; a commit frees it, a cancel puts it back, and the
  // context's destruction frees what is left.
  DWORD fontTableKept;               // 1 while keptFontTable / keptFontTableCount hold that table
  void* keptFontTable;               // the kept array of setting 10005, or null
  DWORD keptFontTableCount;          // the kept count of setting 10004
  UndoOverflowState undoOverflow;    // the undo copies past the three blocks
  UiWorkAreaRoom ui;                 // the printer interface's records (BaseGetWorkArea)
  KeptDriverDirectory keptDirectory; // the driver directory while a hold of the context lives
  ResourceLibraryMemo missingLibrary;  // the language library's failed load during a run of texts
  HeldDriverRecord heldRecord;       // the driver record while a hold of the context lives
  BYTE reserved[14098 - 8 * kComputedGetterSlots - 2 - 8 * kPresetCacheSlots -
                sizeof(CustomSizeSlot) * kCustomSizeSlots - sizeof(JobCodeBinding) - 20 - 8 -
                sizeof(SavedOutputPaperState) * kSavedOutputPaperStates -
                sizeof(HGDIOBJ) * kContextUiBrushes - 56 - 16 - sizeof(UndoOverflowState) -
                sizeof(UiWorkAreaRoom) - sizeof(KeptDriverDirectory) - sizeof(ResourceLibraryMemo) -
                sizeof(HeldDriverRecord) - 4 - 16];  // read by no code: keeps the size
  HGDIOBJ uiBrushes[kContextUiBrushes];  // brushes of the printer interface's pages, or null; deleted with the context
  ApiStatusBlock* statusBlock;       // status and capability interface record of a handle, or null
};
static_assert(sizeof(ContextWorkArea) == kContextWorkAreaSize);

// The work area of a context, or null.
inline ContextWorkArea* CfgGetWorkArea(const DriverContext* context) {
  return context != nullptr ? context->workArea : nullptr;
}
// Forgets every slot of the preset value cache, freeing each first with `freeSlots`. Without a
// work area: nothing.
void CfgForgetPresetCache(DriverContext* context, BOOL freeSlots);

// Creation, release and the snapshot are the context builder's (settings/context_builder.cpp), which
// loads the settings as it builds; the core itself reaches it only through core/installed_entries.h.
// Creation. The reserved pointer is passed through and not used. `printerInfo` and `driverInfo`
// may be null; printerInfo is then fetched for the printer handle. Returns a
// parked context that matches, or a new one, or null when a full context cannot be built.
DriverContext* CfgCreateContext(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD kind);
DriverContext* CfgCreateContextEx(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD flags, DWORD kind,
                                  DWORD subMode, const PRINTER_INFO_2W* printerInfo);
DriverContext* CfgBuildContext(HANDLE printer, HANDLE creatorHandle, void* reserved, DWORD flags, DWORD kind,
                               DWORD subMode, const PRINTER_INFO_2W* printerInfo,
                               const DRIVER_INFO_3W* driverInfo);
// Releases into cache 2 (CfgDestroyContext in mode 0). Null: nothing.
void CfgReleaseContext(DriverContext* context);
// Mode 0 parks in cache 2, 4 in cache 1, 5 (and any other) destroys. A context that may not be
// parked (setting 704 bit 0, flags 0x100/0x200, light mode, no printer facts) is destroyed.
void CfgDestroyContext(DriverContext* context, DWORD releaseMode);

// Copies the current settings into the initial snapshot with own copies of the list arrays.
// Returns 1, or 0 without a snapshot block.
DWORD CfgSaveInitialSnapshot(DriverContext* context);
// Frees the snapshot's list-setting arrays (10005, 10007, 10009, 10011).
void CfgFreeInitialSnapshotCopies(DriverContext* context);

// The machine-folder switch: while it is on, every context the calling thread creates carries
// kKindMachineFolder. It belongs to the calling thread and counts depth: each call with `on`
// non-zero raises it, each call with 0 lowers it again (never below 0), so nested pairs keep it on
// until the outermost one ends. Contexts of other threads are not affected.
void CfgSetMachineFolderSwitch(DWORD on);
// The calling thread's depth: 0 when off.
DWORD CfgGetMachineFolderSwitch();
