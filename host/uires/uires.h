// Resources generated from the page and control tables: the dialog template of every page and a
// language library of placeholders, so that pages and dialogs can be created on the stand-in
// without the product's own resources.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "db/db.h"

// Which texts a library carries: kEnglish, the texts a user reads (texts.h, strings/english.cpp);
// kSymbols, each item's and page's symbolic name and "[string N]" for a string without a value
// name, so that a test sees which control or string the driver used.
enum class UiresTexts { kSymbols, kEnglish };

// The dialog template of a page, in the DLGTEMPLATE / DLGITEMTEMPLATE layout: a popup dialog with
// DS_SETFONT (and WS_VISIBLE for 4006, the one page created modeless), the page's symbolic name as
// caption, and one control per control row (but those UiresTemplateLeavesOut names), in row order, 7 dialog units from the left, 246 units
// wide, 12 high (lists, trees and multi-line edits 40), two units apart; each control's class and style follow its kind, its text is its UI name. With
// UiresTexts::kEnglish the captions and texts are English and the controls are placed by the
// layout rule stated in page_layout.cpp (texts measured in the dialog font; within 420 x 280 units),
// still in row order; a button the driver draws with its picture alone is followed by a static
// (id 0xFFFF) right beside it that carries its words. Empty when
// the page has no rows, an id is 0 or repeated, or the layout does not fit the 16-bit fields.
std::vector<BYTE> BuildPageTemplate(const PageRecord& page, UiresTexts texts = UiresTexts::kSymbols);

// Whether the template of `page` leaves control `c` out: a button of the control table that the
// driver gives nothing to do, or a field that only repeats another (the pages' preset-name edits).
// The page engine skips a record without a window.
bool UiresTemplateLeavesOut(const PageRecord& page, const ControlRecord& c);

// One resource of a resource image (integer type and name ids).
struct UiresResource {
  WORD type;
  WORD name;
  WORD language;
  std::vector<BYTE> bytes;
};

// Writes a resource image (winplat/resource_carrier.h) to the Windows path. 1 on success, 0 on
// failure (last error set).
int UiresWriteResourceImage(const WCHAR* path, const std::vector<UiresResource>& resources);

// The string-table resources (RT_STRING blocks of 16) that carry `texts` by id; the ids a block
// holds but `texts` lacks are empty.
std::vector<UiresResource> UiresStringTable(const std::map<WORD, std::u16string>& texts);

// The string table of the placeholder library: every string-resource value name has its own
// symbolic name as its text, the other string ids the driver uses read "[string N]".
std::vector<UiresResource> UiresPlaceholderStrings(UiresTexts texts = UiresTexts::kSymbols);

// Writes a language library of placeholders to the Windows path: the templates of all pages
// (RT_DIALOG, named by page id), the placeholder string table, the preset list's pop-up menu 20001
// (commands 20003 and 20002, texts of ours), the hand cursors 8000 and 8001, the icon 64082 and the placeholder pictures of the language ranges. The resources are language-neutral, so a lookup in any UI language finds them;
// `languageCode` must be one of the driver's two-letter codes ("us" ...). 1 on success, else 0.
int WritePlaceholderLanguageLibrary(const WCHAR* path, const WCHAR* languageCode,
                                    UiresTexts texts = UiresTexts::kSymbols);
// What the page templates' layout takes from the machine: the dialog font's base units and the
// widths of a set of characters and lines in it. Equal facts lay every page out alike.
std::string UiresLayoutFontFacts();

// --- Placeholder pictures (pictures.cpp) ---------------------------------------------------
// The transparent colour of the 8-bit placeholder pictures (a COLORREF).
#define UIRES_KEY_COLOUR 0x3300CC
// The packed DIB of placeholder picture `id` at the size of its layout row (empty when the layout
// table has no row for it): a visible "PH" label and the id over a pattern of the id's own.
std::vector<BYTE> UiresPlaceholderPicture(WORD id);
// The RT_BITMAP resources of every picture of the layout table that the range table gives to
// `library` (BitmapLibrary of db/pictures.h).
std::vector<UiresResource> UiresPlaceholderPictures(DWORD library);
// Writes the placeholder common bitmap library to the Windows path: its pictures and a string 1
// that says they are placeholders. 1 on success, else 0.
int WritePlaceholderCommonLibrary(const WCHAR* path);

// --- The placeholder libraries of a printer (library_install.cpp) --------------------------------------
// What an install put where (Windows paths), and which files it wrote; a file that already held
// the same bytes is kept.
struct UiresInstalled {
  std::u16string language, common, help;
  bool languageWritten = false, commonWritten = false, helpWritten = false;
  bool helpNameWritten = false;  // the printer data "HelpFileName" was set to ours
  // How many libraries were built to be compared with the files: none while each library's stamp
  // says it was built from the same code and font and the file is as it was left.
  int built = 0;
};
// Installs into the driver folder of the printer's driver, under the names the driver derives
// for the printer: the language library with the English texts (WritePlaceholderLanguageLibrary
// with UiresTexts::kEnglish, in the language its name carries), the placeholder common bitmap library and a help-text library
// "WXHELPus.dll" of ours with strings 15000-15002, and names "WXHELPus.chm" as the printer's help
// file (printer data "HelpFileName"). Reads the model description through the settings library
// the calling binary links. 1 on success, else 0 with *error (may be null) set.
int UiresInstallPlaceholderLibraries(const WCHAR* printerName, UiresInstalled* out, std::string* error);
// One line of what an install did: "installed the placeholder resource libraries TV52C4us.DLL,
// TV52C4XX.DLL and WXHELPus.dll", or "kept ... (already installed)" when nothing changed.
std::string UiresInstalledSummary(const UiresInstalled& done);
