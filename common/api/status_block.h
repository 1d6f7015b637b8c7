// The per-handle record of the status and capability interface. The context's work area refers to
// it (ContextWorkArea::statusBlock); the interface's frame allocates it zero-filled and fills it,
// and the device query writes its last error.
#pragma once

#include <windows.h>

#include <cstddef>

#include "db/db.h"

struct ApiStatusBlock {
  BYTE* statusBuffer;          // 64 zeroed bytes per status id, ids 1 up to the version's limit
  SettingsBlock* qualitySave;  // copy of the whole settings block (enable, quality save)
  DWORD lastError;             // the handle's last error, 0 at first
  DWORD chapterPosition;       // chapter position of the feature modules' chapter operations
  BYTE reserved[16];           // zero
};
static_assert(sizeof(ApiStatusBlock) == 40);
static_assert(offsetof(ApiStatusBlock, statusBuffer) == 0);
static_assert(offsetof(ApiStatusBlock, qualitySave) == 8);
static_assert(offsetof(ApiStatusBlock, lastError) == 16);
static_assert(offsetof(ApiStatusBlock, chapterPosition) == 20);
static_assert(offsetof(ApiStatusBlock, reserved) == 24);
