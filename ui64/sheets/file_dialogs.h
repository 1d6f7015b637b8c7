// The driver's file and folder dialogs: old-style common dialogs with a template of the driver's
// own and one hook (file_dialog_hook.h). A page of a file-dialog kind chooses the dialog, its
// filter, title and initial folder, where the chosen path is stored, and which settings-INI key
// remembers the folder.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "core/driver_context.h"
#include "db/db.h"

// Characters of each buffer of the file-dialog block, and of the folder and path buffers.
constexpr DWORD kFileDialogBufferChars = 1025;
constexpr DWORD kFileDialogPathChars = MAX_PATH;

// One zeroed allocation: the dialog's record and its four buffers.
struct FileDialogBlock {
  OPENFILENAMEW dialog;
  WCHAR file[kFileDialogBufferChars];
  WCHAR folder[kFileDialogBufferChars];
  WCHAR title[kFileDialogBufferChars];
  WCHAR filter[kFileDialogBufferChars];
};
static_assert(sizeof(FileDialogBlock) == 8352);

// The page's file pattern: the colour-profile page "*.*" when its type combo shows another entry
// than the first, else "*.qcm"; bitmaps "*.bmp"; overlays (and the overlay dialog 1037) "*.qpo";
// everything else "*.qst".
const WCHAR* ShtGetFileDialogFilter(const PageRecord* page);
// 1 when the last four characters of `name` match the page's pattern ("*.*" matches any name),
// the letters compared without case; 0 otherwise and for a name shorter than four characters.
DWORD ShtMatchesFileDialogPattern(const PageRecord* page, const WCHAR* name);

// Fills the block's record for `page` (owner, language library, hook, template, flags, file name,
// filter, title, initial folder); the spool-folder page reads and prepares its stored folder.
void ShtPrepareFileDialog(DriverContext* context, PageRecord* page, FileDialogBlock* block, HWND owner);
// Runs the page's open or save dialog. A chosen path is stored where the page keeps it, its folder
// remembered and the path kept as the last chosen path; a failed dialog clears the follow-up guard.
// The dialog's answer (1 chosen, 0 cancelled or failed).
BOOL ShtRunFileDialog(DriverContext* context, PageRecord* page, FileDialogBlock* block);

// The settings-INI key of the page's remembered folder, or null for pages without one.
const WCHAR* ShtGetFileDialogFolderKey(const PageRecord* page);
// The remembered folder into `buffer` (kFileDialogPathChars); its length, 0 when none.
DWORD ShtGetRememberedFileDialogFolder(DriverContext* context, const PageRecord* page, WCHAR* buffer);
// Remembers the folder of `path` under the page's key; nothing for pages without a key.
void ShtRememberFileDialogFolder(DriverContext* context, const PageRecord* page, const WCHAR* path);
// The folder of `path`: cut at its last backslash, the backslash kept right after a drive ("C:\").
// 1, or 0 (buffer empty) without a backslash or when it does not fit `capacity`.
DWORD ShtCutToFolder(const WCHAR* path, WCHAR* folder, DWORD capacity);

// 1 when the file opens for reading, else 0.
DWORD ShtFileExists(const WCHAR* path);
// 1 when `path` names the same file as one listed in the printer's preset or quality-set list
// (the same file under any spelling); decided by file identity, no file is written.
DWORD ShtIsPresetFileInUse(DriverContext* context, const WCHAR* path);

// --- The last path chosen in a file dialog ---------------------------------------------------------
// The work area's buffer of the last chosen path (kFileDialogChars characters: a path, or for a
// multi-selection the folder and the names separated by blanks), or null without a work area.
WCHAR* ShtGetFileDialogPath(DriverContext* context);
// The offset of the (first) name in that path, as the dialog reported it.
void ShtSetFileDialogNameOffset(DriverContext* context, WORD offset);
WORD ShtGetFileDialogNameOffset(DriverContext* context);
