// The undo bracket around temporary changes of settings, and the item-table snapshot. Code that
// must read settings temporarily (loading every user paper size, comparing a quality set, copying a
// preset file) pushes, works on the current block, and pops with restore; a snapshot around it
// brings the changed marks back as well.
#pragma once

#include <windows.h>

#include "db/db.h"

// Pushes a copy of the current settings block and its pending-refresh mask onto the stack and sends
// event 26. Three copies live in the work area's blocks; a push past three moves the oldest of
// them into an allocated list, so the stack grows and no open bracket loses its copy. The copy owns
// its own copies of the list settings' arrays, so later changes of the lists cannot leave it
// pointing at freed memory. Returns 1, or 0 (nothing pushed) for a context without settings block
// or undo blocks, or when the deeper copy cannot be allocated.
DWORD CfgPushDevmodeUndo(DriverContext* context);
// Pops the newest copy. With `restore` non-zero the current block (its list arrays included) and
// mask become the copy's, the settings-changed flag and every changed mark are cleared and event 27
// is sent; with 0 the copy is dropped. The older copies move up (the newest deeper copy back into
// the third block); without deeper copies the oldest keeps its contents, so popping more often
// than pushing restores the oldest copy again. A copy that never held
// settings is not restored. Returns 1 when a copy was restored or dropped, else 0.
DWORD CfgPopDevmodeUndo(DriverContext* context, DWORD restore);
// Frees the list arrays the undo copies own and the deeper copies (context destruction, before the
// three blocks are freed).
void CfgFreeUndoListCopies(DriverContext* context);

// An owning copy of the current settings block, for code that may put the settings back later (a
// sheet's settings as at its start, a re-query that may fail): `copy` (a whole settings block)
// receives the bytes and copies of the list settings' arrays of its own, so that later changes of
// the lists neither free nor replace what it holds. Returns 1, or 0 without a current block or
// copy, or when a list could not be copied (then `copy` holds no array and no settings).
DWORD CfgTakeSettingsBlockCopy(DriverContext* context, SettingsBlock* copy);
// With `restore` non-zero the current block becomes `copy`, its list arrays included (the current
// arrays are freed); with 0 the copy's arrays are freed. Either way `copy` holds no array after it;
// the caller frees the buffer. Null copy: nothing.
void CfgPutBackSettingsBlockCopy(DriverContext* context, SettingsBlock* copy, DWORD restore);

// A saved item table: its header and a copy of its rows.
struct ItemTableSnapshot {
  CountedTable<ContextSettingItem> header;  // the context's table header when saved
  ContextSettingItem* rows;                 // copy of the rows, or null when it could not be made
};

// New snapshot of the context's item rows (values of the marks and groups), or null when out of
// memory or without an item table. The caller owns it until it is restored.
ItemTableSnapshot* CfgSaveItemTableState(DriverContext* context);
// Copies the rows back over the context's rows (only into the table they were taken from) and
// frees the snapshot. Null snapshot: nothing.
void CfgRestoreItemTableState(DriverContext* context, ItemTableSnapshot* snapshot);

// A private copy of the settings that leaves the undo stack alone: the current block (with its own
// list arrays), the pending-refresh mask, the settings-changed flag and the item rows' marks.
struct SettingsSnapshot;
// Takes the copy and sends event 26 as a push would; null (and no event) when the context has no
// settings block or memory ran out.
SettingsSnapshot* CfgSaveSettingsSnapshot(DriverContext* context);
// Puts everything the copy holds back, sends event 27 as a restoring pop would and frees the copy.
// Null: nothing.
void CfgRestoreSettingsSnapshot(DriverContext* context, SettingsSnapshot* snapshot);
