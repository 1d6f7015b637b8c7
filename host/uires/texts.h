// The English texts of the language library: texts made from the symbolic names of pages,
// controls and values by one naming rule, and the hand-written texts of messages, buttons and the
// other strings the driver loads by id (strings/english.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "db/db.h"

namespace uires {

// The naming rule (texts.cpp states it at its head): the text a symbolic name reads as, in
// sentence case without a trailing colon. "WXD_IDC_PRESET_STATIC_MEDIATYPE" -> "Media type",
// "IDS_PAPERSIZE_A3" -> "A3", "WXD_IDD_BASIC" -> "Basic", "xdmColorMatching" -> "Colour matching".
std::u16string TextOfName(std::string_view name);

// The tab text of a page (the caption of its template).
std::u16string PageCaption(const PageRecord& page);

// The text a template gives control `index` of `page`: a label's text with its colon, a check
// box's, group box's or button's text, a radio button's own value, and nothing for what shows a
// value (lists, edits, statics bound to a setting) or a picture.
std::u16string ControlText(const PageRecord& page, WORD index);

// The index of the tray-information static on its page whose words plain static `index` repeats
// (that static draws its own label, so the plain one labels nothing and has no text), else -1.
int TrayLabelRepeated(const PageRecord& page, WORD index);

// The text of a value-name row's string (an `IDS_` name): the rule's text unless a hand-written
// text replaces it.
std::u16string ValueText(const char* name);

// Whether a static is a line that separates parts of its page ("..._SEPARATE_LINE",
// "..._STATIC_BORDER"): it has no text and draws an etched line.
bool IsSeparatorLine(const ControlRecord& c);

// Whether a static is a hint under a field ("..._STATIC_X_HELP"): a line of its own, never the
// label of a control.
bool IsHintText(const ControlRecord& c);

// The statics that title the columns of an owner-drawn list which draws its rows in columns at
// fixed parts of its width (the chapter lists): an optional heading, five titles in column order,
// and marks of the old layout that carry no word (0 where there is none).
struct ColumnTitles {
  WORD pageId, listId, heading;
  WORD titles[5];
  WORD blanks[2];
};
const ColumnTitles* FindColumnTitles(WORD pageId, WORD listId);
// Whether a control is one of those wordless marks: it shows no text.
bool IsWordlessMark(WORD pageId, WORD controlId);

}  // namespace uires
