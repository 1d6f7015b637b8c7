// The workaround for host applications that cannot live with subclassed controls.
#pragma once

#include <windows.h>

struct ContextWorkArea;

// Only while a top-level window of one of the affected hosts' classes exists: every direct child
// of `parent` whose class can be read gets its class's window procedure back (the driver's
// subclassing is undone for the page's lifetime). Other children and other hosts: nothing.
void ShtRestoreChildClassProcs(ContextWorkArea* work, HWND parent);
