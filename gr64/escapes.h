// The printer escapes of the graphics library.
#pragma once

#include <windows.h>

struct CommandBuffer;
struct Pdev;

// 1 for the escapes the device answers: 8, 17, 20, 42, 111-126, 140 and 141; 19 in raw mode.
BOOL GrIsEscapeSupported(const Pdev* pdev, ULONG escape);
// Flushes the pending commands, then writes `length` raw bytes to the output. 1, or 0 when the
// flush or the write failed.
int GrWritePassThrough(CommandBuffer* buffer, const BYTE* bytes, DWORD length);
// Escape 122: copies the texts of the received table (at most `bytes` bytes of it) into the
// process-wide text table by position.
void GrStoreEscapeTexts(const BYTE* received, SIZE_T bytes);
