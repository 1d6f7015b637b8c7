// Binding of the output: the chain of output filters and the filter interface.
#include <cstring>

#include "core/system_services.h"
#include "pdev.h"
#include "print_job.h"
#include "store/plugins.h"

namespace {

// Returns a copy the caller owns, or null when memory runs out. Only the characters are copied;
// the terminator is the extra zeroed byte.
char* CopyString(const char* text) {
  const SIZE_T length = std::strlen(text);
  auto* copy = static_cast<char*>(CfgAllocZeroed(length + 1));
  if (copy != nullptr) std::memcpy(copy, text, length);
  return copy;
}

// Null for a missing entry as well as for a null or empty path, so the counting and the filling
// pass below skip the same plugins.
const char* InstallPath(const PluginEntry* entry) {
  return entry != nullptr && entry->installPath != nullptr && entry->installPath[0] != 0 ? entry->installPath
                                                                                           : nullptr;
}

bool SlotsComplete(const OutputFilterInterface* filter) {
  return filter->open != nullptr && filter->close != nullptr && filter->startDocument != nullptr &&
         filter->endDocument != nullptr && filter->startPage != nullptr && filter->endPage != nullptr &&
         filter->write != nullptr;
}

}  // namespace

// Lists the plugins' install paths in their order, then the library path. With three plugins of
// which two have a path, count is 4: slots 0 and 1 hold the plugins, 2 the library, 3 stays null.
// Null without a library path or when an allocation fails.
PluginIdList* GrBuildOutputChain(const PluginList* plugins, const char* libraryPath) {
  if (libraryPath == nullptr || libraryPath[0] == 0) return nullptr;
  DWORD withPath = 0;
  const DWORD count = plugins != nullptr && plugins->entries != nullptr ? plugins->count : 0;
  for (DWORD i = 0; i < count; ++i)
    if (InstallPath(plugins->entries[i]) != nullptr) ++withPath;
  auto* chain = static_cast<PluginIdList*>(CfgAllocZeroed(sizeof(PluginIdList)));
  if (chain == nullptr) return nullptr;
  chain->items = static_cast<char**>(CfgAllocZeroed(sizeof(char*) * (withPath + 2)));
  if (chain->items == nullptr) {
    CfgFreeIfSet(chain);
    return nullptr;
  }
  // The count covers the library path and the empty slot behind it, which ends the array for the
  // filter that receives it.
  chain->count = withPath + 2;
  DWORD slot = 0;
  for (DWORD i = 0; i < count; ++i) {
    const char* path = InstallPath(plugins->entries[i]);
    if (path == nullptr) continue;
    // The count is already set here, so a chain given up halfway is released with its remaining
    // slots still null.
    if ((chain->items[slot++] = CopyString(path)) == nullptr) {
      StoFreePluginIdList(chain);
      return nullptr;
    }
  }
  if ((chain->items[slot] = CopyString(libraryPath)) == nullptr) {
    StoFreePluginIdList(chain);
    return nullptr;
  }
  return chain;
}

// Returns 1 with pdev->filter set, or 0 with it null. The output module must already be in
// pdev->commands.
int GrBindOutputFilter(Pdev* pdev) {
  pdev->filter = nullptr;
  pdev->filterGetInterface = nullptr;
  pdev->filterDisposeInterface = nullptr;
  HMODULE module = pdev->commands.outputModule;
  if (module == nullptr) return 0;
  auto getInterface = reinterpret_cast<GrFilterGetInterface>(GetProcAddress(module, "IWENXGetInterface"));
  if (getInterface == nullptr) return 0;
  pdev->filterGetInterface = reinterpret_cast<PFN>(getInterface);
  // This export is optional: without it the binding still succeeds.
  pdev->filterDisposeInterface = reinterpret_cast<PFN>(GetProcAddress(module, "IWENXDisposeInterface"));
  OutputFilterInterface* filter = nullptr;
  if (!getInterface(kOutputFilterVersion, &filter) || filter == nullptr) return 0;
  // The job calls every slot; an empty one would drop the call (for write: every byte) as if it
  // had worked.
  if (!SlotsComplete(filter)) {
    // The refused filter goes back here because pdev never receives it. The error is set
    // afterwards, so the dispose call cannot overwrite it.
    if (auto dispose = reinterpret_cast<GrFilterDisposeInterface>(pdev->filterDisposeInterface)) dispose(filter);
    SetLastError(ERROR_PROC_NOT_FOUND);
    return 0;
  }
  pdev->filter = filter;
  return 1;
}
