// Support of the model description reader tests. A small name table for tests that must not depend on the compiled-in database: items
// a, b, c, d (settings 101-104), X, Y, PaperSize, InputSlot, Copies, Staple, Comment, TTFont,
// values A-F, True/False-free value names, pages, controls and messages.
#pragma once

#include <memory>
#include <string>

#include "model/model_parse.h"

const MdlNameResolver* TestNameResolver();
// Options with the test names and no DBCS.
const MdlParseOptions* TestParseOptions();
// Options with the test names and code page 932 lead bytes.
const MdlParseOptions* TestParseOptions932();

// Parses a text with the test names.
DescriptionParseState* ParseText(const char* text);

// Owner of a parse state.
struct StateDeleter {
  void operator()(DescriptionParseState* s) const { MdlFreeParseState(s); }
};
using State = std::unique_ptr<DescriptionParseState, StateDeleter>;

// ASCII view of a UTF-16 text (null gives "").
std::string Narrow(const char16_t* w);

// First entry of the numbered rule list `number` of class `cls`, or null.
template <typename Entry>
const Entry* FirstEntry(const DescriptionParseState* s, MdlRuleClass cls, int32_t number) {
  const MdlRuleList* list = MdlFindParsedRuleList(s, cls, number);
  return list ? static_cast<const Entry*>(list->first) : nullptr;
}
