// The job-code store's binding in a context's work area. The store (store/jobcode.cpp) binds,
// opens and releases it; the core only keeps its room in the work area and its size.
#pragma once

#include <windows.h>

struct JobCodeInterface;  // store/jobcode.h

// The exports. The third argument of JCGetInterface is reserved and passed as 0.
typedef DWORD(WINAPI* JobCodeGetInterfaceProc)(DWORD version, void** iface, ULONG_PTR reserved);
typedef DWORD(WINAPI* JobCodeDisposeInterfaceProc)(void* iface);

// Per context, in its work area; zero while unbound.
struct JobCodeBinding {
  HMODULE library;
  void* store;  // open store handle, null while no queue is open
  JobCodeGetInterfaceProc getInterface;
  JobCodeDisposeInterfaceProc disposeInterface;
  JobCodeInterface* iface;
  WORD version;
};
static_assert(sizeof(JobCodeBinding) == 48);
