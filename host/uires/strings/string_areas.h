// The string ids of the placeholder language library beside the value names and messages, one
// table per feature area, each in its own file, so that work on one feature adds its rows to its
// own table. A row is an inclusive range of ids whose text reads "[string N]".
#pragma once

#include <windows.h>

#include <span>
#include <utility>
#include <vector>

namespace uires {

using StringRange = std::pair<WORD, WORD>;

extern const std::span<const StringRange> kSheetStrings;         // sheets and pages
extern const std::span<const StringRange> kMessageStrings;       // message boxes
extern const std::span<const StringRange> kPresetStrings;        // presets and quality sets
extern const std::span<const StringRange> kStampFontStrings;     // stamps and fonts
extern const std::span<const StringRange> kChapterStrings;       // covers, slip sheets and chapters
extern const std::span<const StringRange> kInstallStrings;       // installation and installed options
extern const std::span<const StringRange> kLockInputStrings;     // locks and input rules
extern const std::span<const StringRange> kSummaryStrings;       // status summaries

// A string whose text an area gives explicitly. Such a text takes precedence over the symbolic
// name of a value-name row, which a "[string N]" placeholder yields to.
struct StringText {
  WORD id;
  const char16_t* text;
};
extern const std::span<const StringText> kPresetTexts;   // presets and quality sets
extern const std::span<const StringText> kEnglishTexts;  // messages, buttons and the other texts by id

// Every area's explicit texts.
inline const std::span<const StringText>* const kStringTextAreas[] = {&kPresetTexts, &kEnglishTexts};

// The labels of every entry of the compiled-in summary lists, read from their blocks.
std::vector<WORD> SummaryLabelIds();

// Every area's table, for the library writer and the tests.
inline const std::span<const StringRange>* const kStringAreas[] = {
    &kSheetStrings, &kMessageStrings, &kPresetStrings,    &kStampFontStrings,
    &kChapterStrings, &kInstallStrings, &kLockInputStrings, &kSummaryStrings};

}  // namespace uires
