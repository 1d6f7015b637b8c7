// The rules' former header: every rule of the interface is declared in sheets/ui_rules.h, which
// new code includes directly.
#pragma once

#include "sheets/ui_rules.h"
