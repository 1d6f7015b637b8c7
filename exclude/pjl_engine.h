// The PJL command engine behind the option interface: a handle's private context, the settings it
// has recorded from the caller's job, the constraint pass after every change and the comparison of
// the option lines that now hold with the caller's command base.
#pragma once

#include <windows.h>

#include "api/pjl_options.h"
#include "db/db.h"
#include "pjl_lines.h"

constexpr LONG kPjlTrackCount = 724;       // setting ids 1..724 can be recorded
constexpr DWORD kPjlContextLastId = 722;   // ids up to here are mirrored in the context

enum PjlApplyMode : DWORD {
  kPjlModeBase = 0,    // values are stored without their Transact lists
  kPjlModeUpdate = 1,  // every real change runs its setting's Transact list
};

// The record behind an option handle. It owns its context, printer handle and buffers.
struct ExcHandle {
  DriverContext* context;
  HANDLE printer;
  LONG trackCount;   // kPjlTrackCount
  BYTE* tracked;     // one flag per setting id (entry n-1 for id n)
  LONG* values;      // the recorded value per setting id
  LONG baseSize;     // bytes of the stored command base with its NUL; 0 when none
  char* base;
  LONG changeSize;   // bytes of the pending change list with its NUL; 0 when none
  char* change;
  BOOL everOpened;   // a context was opened before: re-opens use stored device results only
};

// --- The handle's command base ------------------------------------------------------------------

// Forgets everything recorded, the change list and the base; the context stays as it is.
void ExcClearRecords(ExcHandle* handle);
// Reads a command base into a handle that holds no records, over the context it has (the option
// interface opens a fresh one first): -1 for a malformed line or without memory, -2 when the base
// lacks a required option (the records are cleared; the context keeps what the base applied),
// else the change-list result. *changeSize (may be null) gets the change list's size.
LONG ExcReadCommandBase(ExcHandle* handle, const char* text, LONG* changeSize);

// --- Recording -----------------------------------------------------------------------------------

// The read-only view that the option queries take.
PjlRecordedSettings ApiRecordedView(const ExcHandle* handle);
BOOL ApiIsSettingRecorded(const ExcHandle* handle, DWORD settingId);
// Ids outside 1..724 are ignored.
void ApiRecordSetting(ExcHandle* handle, DWORD settingId, LONG value);
// TRUE when the id is in 1..724 and is not recorded, or recorded with another value.
BOOL ApiRecordedValueDiffers(const ExcHandle* handle, DWORD settingId, LONG value);
// Base mode records the value (and stores ids up to 722 in the context). Update mode does nothing
// when the value is already recorded; otherwise it records it and, for ids up to 722, stores it,
// runs the setting's Transact list and refreshes every recorded value.
void ApiSetRecordedSetting(ExcHandle* handle, DWORD settingId, LONG value, DWORD mode);
// Reads the recorded ids up to 722 back from the context and derives the booklet choice (724) from
// a recorded duplex type.
void ApiRefreshRecordedValues(ExcHandle* handle);
// The duplex type of the same binding direction in the recorded booklet choice's family (plain
// 1-3, booklet C 17-19, booklet F 20-22); unchanged while no booklet choice is recorded.
LONG ApiMapBookletDuplexType(const ExcHandle* handle, LONG duplexType);

// --- Applying ------------------------------------------------------------------------------------

// Applies one option value: the row's terms, then a model row's parsed value or a table entry's
// assignments and value. A text that matches no value applies nothing.
void ApiApplyPjlValue(ExcHandle* handle, const PjlOptionRow* row, const char* value, DWORD mode);
// FORCEFEED always counts; another row when its setting and its terms' settings are recorded.
BOOL ApiIsPjlOptionRecorded(const ExcHandle* handle, const PjlOptionRow* row);
// Paper size, orientation, output paper and tray are recorded.
BOOL ApiHasRequiredPjlOptions(const ExcHandle* handle);
// The driver's constraint pass: resolution limit, resolution sync, paper geometry, every item's rules.
void ApiResolvePjlConstraints(DriverContext* context);

// --- Lines ---------------------------------------------------------------------------------------

// The lines of every recorded command option, by ascending setting id (61 reported as 119).
bool ApiEmitRecordedOptions(PjlTextBuffer& out, const ExcHandle* handle);
// The FORCEFEED line; 0 when the update line names FORCEFEED (the base must stay), else 1.
LONG ApiEmitForceFeedLine(PjlTextBuffer& out, const ExcHandle* handle, const char* updateLine, bool emit);
// The lines of `current` whose values moved against `base` (the caller's own change not echoed, a
// change that did not hold answered with the value that holds).
bool ApiDiffPjlLines(PjlTextBuffer& out, const char* base, const char* current, const char* updateLine);
// The base lines in their order with the values that now hold; lines the engine cannot produce go.
bool ApiMergePjlBase(PjlTextBuffer& out, const char* base, const char* current, const char* updateLine);
// Runs the constraint pass and answers the change list: 0 none, 1 one is pending, -1 no memory.
// The stored base follows the new values unless the update named FORCEFEED.
LONG ApiBuildChangeList(ExcHandle* handle, const char* updateLine);

// --- Trials and value lists ------------------------------------------------------------------------

// Whether choosing the entry now would change no other option line. Leaves everything as it was.
BOOL ApiTryPjlValue(ExcHandle* handle, const PjlOptionRow* row, const PjlValueEntry* entry);
// The value the row's setting keeps when set to `bound` and the constraint pass has run; the
// settings are put back afterwards.
LONG ApiTryNumericBound(DriverContext* context, const PjlOptionRow* row, LONG bound);
// The values of a command option as a double-NUL list: mode 0 every value the model supports,
// otherwise those that can be chosen now without moving another option. *needed (may be null)
// gets the size. 0 copied or nothing to list, 1 too small, -1 no memory.
LONG ApiGetCommandValue(ExcHandle* handle, const char* name, LONG mode, LONG capacity, char* buffer, LONG* needed);
