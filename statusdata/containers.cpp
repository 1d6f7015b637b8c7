/*
 * Keeps bytes in a block that grows by whole steps, and lays arrays of equal-sized records over
 * it. Writes and inserts pass through one reserve step that may replace the block, so pointers
 * into it hold only until the next call that grows it. The array functions set the buffer position
 * themselves and derive the record count from the bytes in use. An init call must come first,
 * because growth divides by the step it sets.
 */
#include "containers.h"

#include <cstring>

#include "status_memory.h"

namespace {

// Makes room for `needed` bytes in total, growing in whole steps.
bool Reserve(GrowBuffer* buf, uint64_t needed) {
  if (needed <= buf->capacity) return true;
  if (needed > kPatBufferMaxSize) return false;
  const uint64_t missing = needed - buf->capacity;
  // Rounds up: with capacity 16, step 16 and 40 bytes needed, 24 are missing, which takes 2 steps
  // and gives 48.
  const uint64_t steps = (missing + buf->step - 1) / buf->step;
  const uint64_t capacity = buf->capacity + steps * buf->step;
  // Rounding up can pass the limit even when the bytes needed do not.
  if (capacity > kPatBufferMaxSize) return false;
  void* grown = PatRealloc(buf->data, buf->capacity, static_cast<size_t>(capacity));
  // The fields are still untouched here, so a failed growth leaves the recorded contents as they
  // were.
  if (grown == nullptr) return false;
  buf->data = static_cast<uint8_t*>(grown);
  buf->capacity = static_cast<uint32_t>(capacity);
  return true;
}

}  // namespace

bool PatBufInit(GrowBuffer* buf, uint32_t step, uint32_t initialCount) {
  *buf = GrowBuffer{step == 0 ? 1u : step, 0, 0, 0, nullptr};
  if (step == 0) return false;
  if (initialCount == 0) return true;
  return Reserve(buf, static_cast<uint64_t>(step) * initialCount);
}

bool PatBufWrite(GrowBuffer* buf, const void* bytes, uint32_t length) {
  const uint64_t end = static_cast<uint64_t>(buf->position) + length;
  if (!Reserve(buf, end)) return false;
  // An empty write may meet a null block, so the copy is skipped.
  if (length != 0) std::memcpy(buf->data + buf->position, bytes, length);
  buf->position = static_cast<uint32_t>(end);
  if (buf->position > buf->used) buf->used = buf->position;
  return true;
}

bool PatBufInsert(GrowBuffer* buf, const void* bytes, uint32_t length) {
  if (!Reserve(buf, static_cast<uint64_t>(buf->used) + length)) return false;
  if (length == 0) return true;
  // The tail moves first, or the new bytes would overwrite it. Inserting "XY" at position 1 of
  // "abcd" moves "bcd" to 3 and gives "aXYbcd".
  std::memmove(buf->data + buf->position + length, buf->data + buf->position, buf->used - buf->position);
  std::memcpy(buf->data + buf->position, bytes, length);
  buf->used += length;
  buf->position += length;
  return true;
}

const uint8_t* PatBufRead(GrowBuffer* buf, uint32_t length) {
  // The position does not exceed the used size, so the subtraction cannot wrap.
  if (buf->used - buf->position < length || buf->data == nullptr) return nullptr;
  const uint8_t* at = buf->data + buf->position;
  buf->position += length;
  return at;
}

uint32_t PatBufDelete(GrowBuffer* buf, uint32_t length) {
  const uint32_t available = buf->used - buf->position;
  if (length > available) length = available;
  if (length == 0) return 0;
  std::memmove(buf->data + buf->position, buf->data + buf->position + length, available - length);
  buf->used -= length;
  return length;
}

bool PatBufSeek(GrowBuffer* buf, int64_t offset, PatSeek origin) {
  int64_t base = 0;
  if (origin == PatSeek::Current) base = buf->position;
  if (origin == PatSeek::End) base = buf->used;
  const int64_t target = base + offset;
  // The end itself is allowed, as that is where appending starts.
  if (target < 0 || target > static_cast<int64_t>(buf->used)) return false;
  buf->position = static_cast<uint32_t>(target);
  return true;
}

uint8_t* PatBufDetach(GrowBuffer* buf) {
  uint8_t* data = buf->data;
  buf->data = nullptr;
  // The step is kept, so the buffer can be filled again.
  buf->used = buf->position = buf->capacity = 0;
  return data;
}

void PatBufFree(GrowBuffer* buf) { PatFree(PatBufDetach(buf)); }

bool PatArrayInit(RecordArray* array, uint32_t elementSize, uint32_t growthCount) {
  array->elementSize = elementSize;
  const uint64_t step = static_cast<uint64_t>(elementSize) * (growthCount == 0 ? 1 : growthCount);
  if (elementSize == 0 || step > kPatBufferMaxSize) {
    // Leaves an empty buffer even on refusal, so that freeing the array still works.
    PatBufInit(&array->buffer, 1, 0);
    return false;
  }
  return PatBufInit(&array->buffer, static_cast<uint32_t>(step), 0);
}

uint32_t PatArrayCount(const RecordArray* array) {
  return array->elementSize == 0 ? 0 : array->buffer.used / array->elementSize;
}

bool PatArrayAppend(RecordArray* array, const void* element) {
  if (array->elementSize == 0) return false;
  array->buffer.position = array->buffer.used;
  return PatBufWrite(&array->buffer, element, array->elementSize);
}

bool PatArrayInsert(RecordArray* array, uint32_t index, const void* element) {
  if (index == 0 || array->elementSize == 0) return false;
  // With 3 records, index 4 or more appends, while index 2 inserts after one record's worth of
  // bytes.
  if (PatArrayCount(array) < index) return PatArrayAppend(array, element);
  array->buffer.position = (index - 1) * array->elementSize;
  return PatBufInsert(&array->buffer, element, array->elementSize);
}

void* PatArrayAt(const RecordArray* array, uint32_t index) {
  if (index == 0 || index > PatArrayCount(array)) return nullptr;
  return array->buffer.data + static_cast<size_t>(index - 1) * array->elementSize;
}

bool PatArrayCopyAt(const RecordArray* array, uint32_t index, void* out) {
  const void* at = PatArrayAt(array, index);
  if (at == nullptr) return false;
  std::memcpy(out, at, array->elementSize);
  return true;
}

void PatArrayFree(RecordArray* array) { PatBufFree(&array->buffer); }

void* PatIterNext(RecordIterator* it) {
  void* at = PatArrayAt(it->array, it->visited + 1);
  // Advances only on success, so calls past the end keep returning null.
  if (at != nullptr) ++it->visited;
  return at;
}

bool PatIterNextCopy(RecordIterator* it, void* out) {
  if (!PatArrayCopyAt(it->array, it->visited + 1, out)) return false;
  ++it->visited;
  return true;
}
