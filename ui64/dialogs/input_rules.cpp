#include "dialogs/input_rules.h"

DWORD DlgInputRulesProc(DriverContext*, PageRecord*, ControlRecord*, UINT, WPARAM, LPARAM) { return 0; }
