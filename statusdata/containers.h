// Growing byte buffers and arrays of fixed-size records, used wherever the library collects data of
// unknown length (query texts, status codes, picture layers). Sizes are 32-bit; nothing grows past
// kPatBufferMaxSize, so size arithmetic cannot wrap.
#pragma once

#include <cstdint>

constexpr uint32_t kPatBufferMaxSize = 0x40000000;  // 1 GiB

struct GrowBuffer {
  uint32_t step;      // growth step in bytes (at least 1)
  uint32_t used;      // bytes holding data
  uint32_t position;  // read/write position, 0..used
  uint32_t capacity;  // bytes allocated
  uint8_t* data;      // PatAlloc block or null
};

enum class PatSeek { Begin, Current, End };

// Starts an empty buffer with room for step * initialCount bytes (no block when initialCount is 0).
// False when memory runs out or step is 0; the buffer is then empty and valid.
bool PatBufInit(GrowBuffer* buf, uint32_t step, uint32_t initialCount);
// Writes `length` bytes at the position, overwriting and extending; the position moves past them.
bool PatBufWrite(GrowBuffer* buf, const void* bytes, uint32_t length);
// Inserts `length` bytes at the position, moving what follows up; the position moves past them.
bool PatBufInsert(GrowBuffer* buf, const void* bytes, uint32_t length);
// A pointer to `length` bytes at the position, which moves on; null when fewer remain.
const uint8_t* PatBufRead(GrowBuffer* buf, uint32_t length);
// Deletes up to `length` bytes at the position; returns the number deleted.
uint32_t PatBufDelete(GrowBuffer* buf, uint32_t length);
// Moves the position; false (position kept) when the target lies outside 0..used.
bool PatBufSeek(GrowBuffer* buf, int64_t offset, PatSeek origin);
inline uint32_t PatBufSize(const GrowBuffer* buf) { return buf->used; }
// Hands the data block to the caller (who frees it with PatFree) and leaves the buffer empty.
uint8_t* PatBufDetach(GrowBuffer* buf);
void PatBufFree(GrowBuffer* buf);

// Records of one size, addressed from 1.
struct RecordArray {
  uint32_t elementSize;
  GrowBuffer buffer;  // step = elementSize * growth count
};

struct RecordIterator {
  const RecordArray* array;
  uint32_t visited;
};

bool PatArrayInit(RecordArray* array, uint32_t elementSize, uint32_t growthCount);
uint32_t PatArrayCount(const RecordArray* array);
bool PatArrayAppend(RecordArray* array, const void* element);
// Inserts before element `index`; appends when fewer than `index` elements exist. Index 0 is refused.
bool PatArrayInsert(RecordArray* array, uint32_t index, const void* element);
// Element `index` (1-based) in place, or null.
void* PatArrayAt(const RecordArray* array, uint32_t index);
bool PatArrayCopyAt(const RecordArray* array, uint32_t index, void* out);
void PatArrayFree(RecordArray* array);

inline RecordIterator PatArrayBegin(const RecordArray* array) { return {array, 0}; }
// The next element in place, or null after the last.
void* PatIterNext(RecordIterator* it);
// Copies the next element; false after the last.
bool PatIterNextCopy(RecordIterator* it, void* out);
