// A small name table for reader tests that must not depend on the compiled-in database: items
// a, b, c, d (settings 101-104), X, Y, PaperSize, InputSlot, Copies, Staple, Comment, TTFont,
// values A-F, True/False-free value names, pages, controls and messages.
#pragma once

#include "model/model_parse.h"

const MdlNameResolver* TestNameResolver();
// Options with the test names and no DBCS.
const MdlParseOptions* TestParseOptions();
// Options with the test names and code page 932 lead bytes.
const MdlParseOptions* TestParseOptions932();

// Parses a text with the test names.
DescriptionParseState* ParseText(const char* text);
