// The two process-wide values of the status library: its module handle (for every resource access)
// and the language of the texts it loads.
#pragma once

#include <windows.h>

HMODULE PatModule();
void PatSetModule(HMODULE module);
// Initially 0x0400, the user's default language.
WORD PatCurrentLanguage();
void PatSetCurrentLanguage(WORD language);
