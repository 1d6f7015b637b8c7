// The printer initialisation scope: while a printer is initialised, the contexts its thread
// creates use the machine work folder.
#pragma once

#include <windows.h>

// While one is alive on a thread, every context that thread creates uses the machine work folder.
// The exports and the installation code mark a printer initialisation only through this guard, so
// the mark is lowered on every way out. Scopes nest; other threads are not affected.
class BaseInitializationScope {
 public:
  BaseInitializationScope();
  ~BaseInitializationScope();
  BaseInitializationScope(const BaseInitializationScope&) = delete;
  BaseInitializationScope& operator=(const BaseInitializationScope&) = delete;
};

// 1 while the calling thread is inside a printer initialisation.
DWORD BaseIsInitializationInProgress();
