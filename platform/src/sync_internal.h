// The waitable end of a started program (process.cpp) and the wait functions that serve it
// (sync_objects.cpp). Not visible to drivers.
#pragma once

#include <memory>

#include "core.h"

namespace wp {

// Signalled once, for good, when the process or thread it stands for ends.
struct EndSignal;
std::shared_ptr<EndSignal> NewEndSignal();
void SignalEnd(EndSignal& signal, DWORD exitCode);
// A kernel handle of `kind` (Process or Thread) with every right on the signal: WaitForSingleObject
// on it returns once the signal is set.
HANDLE NewEndHandle(Kind kind, const std::shared_ptr<EndSignal>& signal);
// The exit code behind a handle of `kind`, STILL_ACTIVE until the end; false when the handle is
// not a live handle of that kind.
bool EndCodeOf(HANDLE handle, Kind kind, DWORD* exitCode);

}  // namespace wp
