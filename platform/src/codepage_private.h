// Code-page conversion for other areas of the stand-in (INI files read and write ANSI text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "winplat/types.h"

namespace wp {

// The machine's ANSI code page ("acp" machine setting, default 1252) and its OEM partner.
UINT AnsiCodePage();
UINT OemCodePage();

// Counts the machine-settings writes of this process (kept with the machine settings): the code
// page compares it to learn of its own process's writes at once, without looking at the file.
uint64_t MachineSettingWrites();

// The coarse monotonic clock in nanoseconds: read from the process's own memory, it advances in
// ticks of the kernel's timer (a few milliseconds). Caches of machine-wide state check their file
// at most once a tick.
int64_t CoarseTick();

// Whether b starts a two-byte character of the page (CP_ACP: the machine's ANSI page).
bool IsLeadByte(UINT codePage, unsigned char b);

// Bytes of a code page to UTF-16; an invalid or unmapped sequence becomes the page's default
// character. False when the code page is not supported.
bool DecodeCodePage(UINT codePage, std::string_view bytes, std::u16string* out);
// UTF-16 to a code page; characters the page lacks become '?' (and set *usedDefault when given).
bool EncodeCodePage(UINT codePage, std::u16string_view text, std::string* out, bool* usedDefault);

}  // namespace wp
