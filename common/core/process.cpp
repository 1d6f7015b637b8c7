#include "core/process.h"

#include "core/context_cache.h"
#include "core/system_services.h"
#include "model/model_services.h"

HMODULE g_CfgModule = nullptr;

BOOL CfgProcessAttach(HMODULE module) {
  g_CfgModule = module;
  return CfgInitLocks();
}

void CfgProcessDetach() {
  // Parked contexts refer to the descriptions, but never free them; the order keeps every step
  // independent of what the previous one released.
  MdlFreeDescriptionCache();
  CfgSweepContextCaches(TRUE);
  CfgFreeLocks();
  g_CfgModule = nullptr;
}
