// What other areas of the stand-in (resources, version records) may learn about a loaded module.
#pragma once

#include <string>

#include "winplat/types.h"

namespace wp {

struct ModuleInfo {
  std::u16string winPath;  // Windows path, as GetModuleFileNameW answers
  std::string hostPath;    // host file of the module; empty for an in-process fake
  void* dl = nullptr;      // loader handle of an ELF module (also for data-file loads of one)
  bool dataFile = false;   // loaded for its resources only: no entry point ran
  bool fake = false;       // an in-process fake registered by a test
  bool builtin = false;    // a system library played by the stand-in itself (hostPath is its file)
  bool image = false;      // the process image (HMODULE NULL or GetModuleHandleW(NULL))
};

// Fills *out for a live module handle (NULL = the process image); false for any other value.
bool GetModuleInfo(HMODULE h, ModuleInfo* out);

}  // namespace wp

namespace wp::gdi {
// Frees the images a module handed out with LR_SHARED, as the module goes (gdi/icons.cpp).
void ForgetSharedImages(HMODULE module);
}  // namespace wp::gdi
