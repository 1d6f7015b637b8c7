// The font choices of the feature dialogs: the screen's TrueType faces in the font combos of the
// text-stamp (2314), header/footer (2647) and copy-guard (2948) dialogs, and the margin dialog
// 1024, whose edge, corner, crop-mark and creep controls this build does not offer.
#pragma once

#include <windows.h>

#include "db/db.h"

// Where DlgFontEnumProc puts the faces it is given: the substitution list 2385 gets a line per
// face, any other control (a combo) the face with its position as item data.
struct FontEnumTarget {
  DriverContext* context;
  ControlRecord* control;
};
// The enumeration callback (lParam: a FontEnumTarget). Skips faces that are not TrueType, "@"
// faces and faces already listed. Always 1 (go on).
int CALLBACK DlgFontEnumProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM lParam);
// Enumerates the screen's font families into `control` with DlgFontEnumProc.
void DlgEnumScreenFonts(DriverContext* context, ControlRecord* control);

// Fills the font combo `combo` and selects the entry equal to the text of setting `settingId`;
// without one the default stamp font, else the first entry, whose name is then stored.
void DlgFillFontCombo(DriverContext* context, PageRecord* page, ControlRecord* combo, DWORD settingId);
// The combo's selection becomes its value, and the selected entry's text the setting's text.
void DlgStoreFontComboChoice(DriverContext* context, PageRecord* page, ControlRecord* combo, DWORD settingId);
// The default button `button` of a font dialog: selects the default stamp font (with locked
// defaults, on dialogs 1024 and 4017, the current font), else the first entry, in combo `comboId`
// and stores its name into setting `settingId`.
void DlgResetFontComboToDefault(DriverContext* context, PageRecord* page, ControlRecord* button, DWORD settingId,
                                DWORD comboId);

// A font combo's messages: WM_INITDIALOG empties, fills and shows it, WM_COMMAND stores the choice
// (1 for both); 0 for any other message.
DWORD DlgRunFontComboMessage(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                             DWORD settingId);

// Dialog 1024: the margin edits, its default button, the header/footer font combo and the
// collapse of the controls this build does not offer. 1 when the message was taken over.
DWORD DlgHeaderFooterFontHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                              WPARAM wParam, LPARAM lParam);
// Dialog 4017: the copy-guard font combo and its default button.
DWORD DlgCopyGuardFontHook(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message,
                           WPARAM wParam, LPARAM lParam);

// Characters of a face-name field of the substitution lines and records (the terminator aside).
constexpr DWORD kFaceFieldChars = 31;
// Builds the substitution line "<face padded to 31> > <printer font>" into `buffer`.
void DlgFormatSubstitutionLine(const WCHAR* face, const WCHAR* printerFont, WCHAR* buffer, DWORD capacity);
