// "@PJL SET" lines: reading them (one line, or the value of one option in a text) and writing them
// into a growable text. Pure text work, without settings.
#pragma once

#include <windows.h>

#include <cstddef>

#include "api/text_buffer.h"

// Names and values are held in buffers of this size: 271 bytes and a NUL. A longer token is a
// parse error rather than a cut one, so that two long names never compare equal by their start.
constexpr DWORD kPjlTokenBuffer = 272;

// Reads one line from the NUL-terminated `text`: blanks (space, tab), "@PJL",
// blanks, "SET" (the two may touch), blanks, the name up to a blank or CR/LF, blanks, "=", blanks,
// the value up to a blank or CR/LF, blanks, CR LF. The name and value (each terminated) go into the
// 272-byte buffers (either may be null). Answers the bytes consumed, CR LF included; 0 when only
// blanks are left; -1 when the line does not follow the grammar or a token is longer than 271 bytes.
LONG ApiParsePjlSetLine(const char* text, char* name, char* value);

// The value of the first line of `text` that sets `name` (compared byte for byte), copied into the
// 272-byte `value`. The walk ends, with an empty value, at the end of the text or at the first line
// that does not parse. TRUE when a line was found.
BOOL ApiFindPjlSetValue(const char* text, const char* name, char* value);

// Appends "@PJL SET <name> = <value> \r\n".
bool ApiEmitPjlSetLine(PjlTextBuffer& buffer, const char* name, const char* value);
