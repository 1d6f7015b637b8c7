// The Win32 surface of the stand-in platform that driver code includes, as it would on Windows.
#pragma once

#include "winplat/types.h"
#include "winplat/errors.h"
#include "winplat/memory.h"
#include "winplat/sync.h"
#include "winplat/time.h"
#include "winplat/files.h"
#include "winplat/profile.h"
#include "winplat/registry.h"
#include "winplat/security.h"
#include "winplat/codepage.h"
#include "winplat/strings.h"
#include "winplat/modules.h"
#include "winplat/process.h"
#include "winplat/environment.h"
#include "winplat/devmode.h"
#include "winplat/resources.h"
#include "winplat/gdi.h"
#include "winplat/ddi_services.h"
#include "winplat/user.h"
#include "winplat/userui.h"

WINPLAT_API BOOL WINAPI CloseHandle(HANDLE hObject);
