#include "core/process.h"

HMODULE g_CfgModule = nullptr;

void CfgProcessAttach(HMODULE module) { g_CfgModule = module; }

void CfgProcessDetach() { g_CfgModule = nullptr; }
