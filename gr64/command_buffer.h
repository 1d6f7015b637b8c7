// The device's command buffer: WENX commands collect here between page start and page end and
// leave as command records. The record lives inside the Pdev; the encoder owns its behaviour.
#pragma once

#include <windows.h>

struct Pdev;

// Header of a command block; its space follows the header directly.
struct CommandBlock {
  CommandBlock* next;  // chained block, or null
  BYTE* writePos;      // next free byte
  BYTE* end;           // one past the block's space
};

constexpr DWORD kCommandBlockSpace = 10240;

// The block embedded in the buffer itself, so that small pages need no further memory.
struct BuiltInCommandBlock {
  CommandBlock header;
  BYTE space[kCommandBlockSpace];
};

struct CommandBuffer {
  HANDLE printer;               // the Pdev's printer handle
  Pdev* pdev;                   // back reference: pool, state flags, raw mode, page counter
  BuiltInCommandBlock builtIn;
  CommandBlock* first;          // always &builtIn.header once reset
  CommandBlock* current;        // block that receives the next command
  DWORD pendingBytes;           // reserved since the last flush
  LONG commandCount;            // reservations since the last flush
  HMODULE outputModule;         // output library or first output filter
  HANDLE outputHandle;          // what the output's start-document call returned
  PVOID writeFunction;          // the output's write entry
};
