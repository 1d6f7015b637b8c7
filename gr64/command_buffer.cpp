// The command buffer: commands are reserved in place inside blocks and leave as one command record
// per block when the buffer is flushed.
#include "command_buffer.h"

#include <cstdint>

#include "pdev.h"
#include "stream_bytes.h"
#include "stream_writer.h"

namespace {

BYTE* SpaceOf(CommandBlock* block) { return reinterpret_cast<BYTE*>(block + 1); }

PdevPool* PoolOf(const CommandBuffer* buffer) { return buffer->pdev != nullptr ? buffer->pdev->pool : nullptr; }

// A set-aside block of exactly `space` bytes, or null. Its `end` still tells its size.
CommandBlock* TakeLargeSpare(CommandBuffer* buffer, ULONGLONG space) {
  for (CommandBlock*& slot : buffer->largeSpare) {
    if (slot != nullptr && ULONGLONG(slot->end - SpaceOf(slot)) == space) {
      CommandBlock* block = slot;
      slot = nullptr;
      return block;
    }
  }
  return nullptr;
}

// A chained block whose space is the smallest multiple of the block step that holds the command
// together with the block's own header; linked behind the current block, which it replaces.
CommandBlock* AddBlock(CommandBuffer* buffer, DWORD size) {
  const ULONGLONG need = ULONGLONG(size) + sizeof(CommandBlock);
  const ULONGLONG space = (need + kCommandBlockSpace - 1) / kCommandBlockSpace * kCommandBlockSpace;
  CommandBlock* block = nullptr;
  if (space == kCommandBlockSpace && buffer->spare != nullptr) {
    block = buffer->spare;
    buffer->spare = block->next;
  } else if (CommandBlock* large = TakeLargeSpare(buffer, space)) {
    block = large;
  } else {
    block = static_cast<CommandBlock*>(GrPoolAlloc(PoolOf(buffer), SIZE_T(sizeof(CommandBlock) + space)));
    if (block == nullptr) return nullptr;
  }
  block->next = nullptr;
  block->writePos = SpaceOf(block);
  block->end = SpaceOf(block) + space;
  buffer->current->next = block;
  buffer->current = block;
  return block;
}

// The largest block kept for reuse: a chunk of image rows with its block's rounding.
constexpr SIZE_T kLargeSpareMax = 0x120000;

// Blocks of the standard size are set aside for the next commands, so that a page's blocks are
// not asked of the system again at every flush; of larger ones the last few are kept, and the one
// they push out goes back to the pool. A large block handed back to the system is asked for again
// at the next chunk, its pages faulted in afresh (a raster page's rows cross some 34 MB of them).
// The pool frees the spares with the device.
void ReleaseBlocks(CommandBuffer* buffer, CommandBlock* block) {
  PdevPool* pool = PoolOf(buffer);
  while (block != nullptr) {
    CommandBlock* next = block->next;
    const SIZE_T space = SIZE_T(block->end - SpaceOf(block));
    if (space == kCommandBlockSpace) {
      block->next = buffer->spare;
      buffer->spare = block;
    } else if (space > kLargeSpareMax) {
      GrPoolFree(pool, block);  // a whole large image: seldom followed by another of its size
    } else {
      // Newest first; the oldest falls out when all are held.
      constexpr size_t kSlots = sizeof(buffer->largeSpare) / sizeof(buffer->largeSpare[0]);
      block->next = nullptr;
      if (buffer->largeSpare[kSlots - 1] != nullptr) GrPoolFree(pool, buffer->largeSpare[kSlots - 1]);
      for (size_t i = kSlots - 1; i > 0; --i) buffer->largeSpare[i] = buffer->largeSpare[i - 1];
      buffer->largeSpare[0] = block;
    }
    block = next;
  }
}

void FreeChainedBlocks(CommandBuffer* buffer) {
  ReleaseBlocks(buffer, buffer->first != nullptr ? buffer->first->next : nullptr);
}

bool IsRawFirstPage(const CommandBuffer* buffer) {
  return buffer->pdev != nullptr && buffer->pdev->rawMode != 0 && buffer->pdev->pageCounter == 1;
}

}  // namespace

void GrResetCommandBuffer(CommandBuffer* buffer) {
  if (buffer == nullptr) return;
  CommandBlock* builtIn = &buffer->builtIn.header;
  builtIn->next = nullptr;
  builtIn->writePos = buffer->builtIn.space;
  builtIn->end = buffer->builtIn.space + kCommandBlockSpace;
  buffer->first = builtIn;
  buffer->current = builtIn;
  buffer->pendingBytes = 0;
  buffer->commandCount = 0;
  buffer->lastCommand = nullptr;
}

BYTE* GrReserveCommand(CommandBuffer* buffer, DWORD size) {
  if (buffer == nullptr || size % 4 != 0) return nullptr;
  if (buffer->current == nullptr) GrResetCommandBuffer(buffer);
  if (size > UINT32_MAX - buffer->pendingBytes) return nullptr;
  CommandBlock* block = buffer->current;
  // Strictly below the end: a command never fills a block to its very last byte.
  if (SIZE_T(size) >= SIZE_T(block->end - block->writePos)) {
    if (buffer->pendingBytes > kCommandFlushThreshold && !GrFlushCommands(buffer)) return nullptr;
    block = AddBlock(buffer, size);
    if (block == nullptr) return nullptr;
  }
  BYTE* place = block->writePos;
  block->writePos += size;
  buffer->pendingBytes += size;
  ++buffer->commandCount;
  buffer->lastCommand = place;
  return place;
}

void GrTrimCommand(CommandBuffer* buffer, const BYTE* end) {
  if (buffer == nullptr || buffer->current == nullptr || buffer->lastCommand == nullptr) return;
  CommandBlock* block = buffer->current;
  if (end < buffer->lastCommand || end > block->writePos) return;
  const SIZE_T used = GrAlign4(ULONGLONG(end - SpaceOf(block)));
  block->writePos = SpaceOf(block) + used;
}

int GrWithdrawCommand(CommandBuffer* buffer, const BYTE* command) {
  if (buffer == nullptr || buffer->current == nullptr || command == nullptr) return 0;
  CommandBlock* holder = buffer->first;
  while (holder != nullptr && !(command >= SpaceOf(holder) && command < holder->writePos)) holder = holder->next;
  if (holder == nullptr) return 0;
  DWORD removed = DWORD(holder->writePos - command);
  for (CommandBlock* block = holder->next; block != nullptr; block = block->next)
    removed += DWORD(block->writePos - SpaceOf(block));
  ReleaseBlocks(buffer, holder->next);
  holder->next = nullptr;
  holder->writePos = SpaceOf(holder) + (command - SpaceOf(holder));
  buffer->current = holder;
  buffer->pendingBytes -= removed;
  buffer->lastCommand = nullptr;
  return 1;
}

int GrFlushCommands(CommandBuffer* buffer) {
  if (buffer == nullptr) return 0;
  if (buffer->current == nullptr || buffer->pendingBytes == 0) {
    FreeChainedBlocks(buffer);
    GrResetCommandBuffer(buffer);
    return 1;
  }
  int ok = 1;
  // In raw mode the application's own data is page 1; commands drawn on it are not sent.
  if (!IsRawFirstPage(buffer)) {
    for (CommandBlock* block = buffer->first; block != nullptr && ok; block = block->next) {
      const SIZE_T used = SIZE_T(block->writePos - SpaceOf(block));
      ok = GrWriteRecord(buffer, kRecordCommands, SpaceOf(block), DWORD(used));
    }
  }
  FreeChainedBlocks(buffer);
  GrResetCommandBuffer(buffer);
  return ok;
}
