// The resource libraries a context loads on demand.
#include "store/resource_libraries.h"

void StoFreeResourceLibraries(DriverContext* context) {
  if (context == nullptr) return;
  if (context->languageLibrary != nullptr) FreeLibrary(context->languageLibrary);
  if (context->secondLibrary != nullptr) FreeLibrary(context->secondLibrary);
  context->languageLibrary = nullptr;
  context->secondLibrary = nullptr;
}
