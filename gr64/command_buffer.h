// The device's command buffer: WENX commands collect here between page start and page end and
// leave as command records. The record lives inside the Pdev; the encoder owns its behaviour.
#pragma once

#include <windows.h>

#include <cstddef>

struct Pdev;

// The output's write entry: the output library's "DrvSplWritePrinter" or an output filter's write
// slot. Nonzero with *written == length is a full write.
typedef BOOL(WINAPI* GrOutputWriteFunction)(HANDLE output, PVOID bytes, DWORD length, DWORD* written);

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
static_assert(offsetof(BuiltInCommandBlock, space) == sizeof(CommandBlock),
              "every block's space follows its header directly");

struct CommandBuffer {
  HANDLE printer;               // the Pdev's printer handle
  Pdev* pdev;                   // back reference: pool, state flags, raw mode, page counter
  BuiltInCommandBlock builtIn;
  CommandBlock* first;          // always &builtIn.header once reset
  CommandBlock* current;        // block that receives the next command
  DWORD pendingBytes;           // reserved since the last flush
  LONG commandCount;            // reservations since the last flush
  BYTE* lastCommand;            // start of the last reservation: a trim never reaches below it
  HMODULE outputModule;         // output library or first output filter
  HANDLE outputHandle;          // what the output's start-document call returned
  GrOutputWriteFunction writeFunction;  // the output's write entry
  CommandBlock* spare;          // flushed chained blocks of the standard size, taken before new ones
  // The last flushed blocks of other sizes (big commands, image rows in chunks), each taken again
  // by a block of its very size: a raster band sends two or three chunks of two sizes, band after
  // band, and up to three of them are held between two flushes.
  CommandBlock* largeSpare[4];
};

// Pending data beyond which the next block that a command needs is preceded by a flush.
constexpr DWORD kCommandFlushThreshold = 0x100000;

// Empties the buffer: the built-in block becomes the only block; pending bytes and command count 0.
// Chained blocks are not freed here (a flush sets them aside for reuse).
void GrResetCommandBuffer(CommandBuffer* buffer);
// Place for one command of `size` bytes (a multiple of 4), or null when the size is not a multiple
// of 4, no block can be had, or a forced flush failed. A command that would fill a block to its
// last byte takes a new block; when more than kCommandFlushThreshold bytes are pending, the
// buffer is flushed before a new block is taken. A buffer never reset is reset first.
BYTE* GrReserveCommand(CommandBuffer* buffer, DWORD size);
// The last reservation ends at `end` (rounded up to 4 inside its block); the rest goes back to
// the block. Pending bytes stay as they are. An `end` outside the current block's used bytes is
// ignored.
void GrTrimCommand(CommandBuffer* buffer, const BYTE* end);
// Withdraws the command that starts at `command` and everything reserved after it, freeing the
// blocks that only they used. 1, or 0 when the command is no longer in the buffer (flushed).
int GrWithdrawCommand(CommandBuffer* buffer, const BYTE* command);
// Writes every block as one command record (type 245) and empties the buffer, setting the chained
// blocks aside for the next commands (larger ones are freed), even when a write fails. Nothing pending: writes nothing. Raw mode on page 1: drops the
// commands. 1, or 0 when a write failed.
int GrFlushCommands(CommandBuffer* buffer);
