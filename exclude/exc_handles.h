// The live option handles of the process. A caller holds an opaque value, never the record: a
// value that names no live handle (never issued, or freed) finds nothing, and the calls on one
// handle run one at a time, so that a handle freed on one thread is not in use on another.
#pragma once

#include <windows.h>

struct ExcHandle;

// Registers a record and answers the value callers use for it; null without memory. Values are
// never issued twice in a process.
HANDLE ExcRegisterHandle(ExcHandle* handle);
// Takes the value out of the registry, waiting for a call that is using it; answers its record
// (the caller frees it), or null when the value names no live handle.
ExcHandle* ExcUnregisterHandle(HANDLE value);

// The record of a live value for the length of one call, with the handle's call lock held.
class ExcHandleUse {
 public:
  explicit ExcHandleUse(HANDLE value);
  ~ExcHandleUse();
  ExcHandleUse(const ExcHandleUse&) = delete;
  ExcHandleUse& operator=(const ExcHandleUse&) = delete;
  // The record, or null when the value names no live handle.
  ExcHandle* get() const { return handle_; }

 private:
  struct Entry* entry_ = nullptr;
  ExcHandle* handle_ = nullptr;
};
