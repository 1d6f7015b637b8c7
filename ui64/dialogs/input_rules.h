// What users may type or paste into the driver's text fields, and the confirmations of job
// passwords, authentication passwords and network keys (job-type page 1019, authentication page
// 4022, advanced page 4019, and the user-ID edits of page 1010). The job-type module's page
// procedure offers every message here first.
#pragma once

#include <windows.h>

#include <span>

#include "db/db.h"

// 1 when the message was consumed (a refused character or paste is swallowed, a confirmation
// kept its dialog open), else 0 and the page engine goes on.
DWORD DlgInputRulesProc(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                        WPARAM wParam, LPARAM lParam);

// What a paste into one edit must satisfy, byte by byte in the system code page.
enum PasteCheck : BYTE {
  kPasteRefused = 0,       // nothing may be pasted
  kPasteLettersDigits = 1, // 0-9, A-Z, a-z only; no DBCS lead byte
  kPasteUserName = 2,      // printable ASCII but '"' and ':'; no DBCS lead byte
  kPasteNoQuote = 3,       // anything but '"' (a DBCS lead byte and its trail byte are skipped)
};
struct PasteRule {
  WORD pageId;
  WORD controlId;
  PasteCheck check;
};

// The rows of the paste table.
std::span<const PasteRule> DlgGetPasteRules();
// The rule of a control of a page, or null when pastes into it are free.
const PasteRule* DlgFindPasteRule(WORD pageId, WORD controlId);
// 1 when `size` bytes of clipboard text (code page `codePage`, up to the first NUL) may be pasted
// under `rule`, else 0. The whole text is checked, however long.
DWORD DlgIsPasteTextAllowed(const PasteRule& rule, const BYTE* text, size_t size, UINT codePage);
// 0 when the character table refuses `character` typed into that control, else 1.
DWORD DlgIsTypedCharAllowed(WORD pageId, WORD controlId, WCHAR character);

// The password edit of the job-type dialog that belongs to the job type the settings hold: the one
// the dialog shows and the confirmation compares.
WORD DlgJobPasswordEdit(DriverContext* context);
