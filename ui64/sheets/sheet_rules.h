// Model rules and environment tests that the sheets ask: whether the model hides a control, the
// Windows 2000 service-pack tests, whether the calling process is the shell, and which
// authentication texts the user has given.
//
// Minimal versions until the rules area of the interface lands; each says what it does now. That
// area replaces the bodies in place and keeps these declarations.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "sheets/control_access.h"

struct DescriptionItemNode;

// Non-zero when the model hides the control of dialog item `itemId`: 0 without a node. Minimal:
// the item's disable condition for the whole item (value 0) alone.
DWORD UiIsControlDisabledByRules(DriverContext* context, const DescriptionItemNode* node, DWORD itemId);
// Windows version 5.0 with a service-pack major below 4, and with service pack 4 exactly. Asked of
// GetVersionExW (extended record) at each call; false when it fails.
BOOL UiIsWindows2000BeforeSp4();
BOOL UiIsWindows2000Sp4();
