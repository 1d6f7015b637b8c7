// The writer and the record writers.
#include "stream_writer.h"

#include <algorithm>

#include "pdev.h"
#include "stream_bytes.h"

namespace {

// A failed or short write leaves the printer with a broken stream: the job cannot go on.
void AbortJob(CommandBuffer* buffer) {
  if (buffer->pdev != nullptr) buffer->pdev->stateFlags |= kPdevJobAborted;
}

void PutRecordHeader(BYTE* at, BYTE type, DWORD length) {
  at[0] = type;
  at[1] = at[2] = at[3] = 0;
  GrPutU32(at + 4, length);
}

}  // namespace

int GrWriteOutput(CommandBuffer* buffer, const void* bytes, SIZE_T length) {
  if (buffer == nullptr) return 0;
  if (buffer->outputModule == nullptr || buffer->writeFunction == nullptr || (bytes == nullptr && length != 0)) {
    AbortJob(buffer);
    return 0;
  }
  auto* at = static_cast<BYTE*>(const_cast<void*>(bytes));
  while (length > 0) {
    const DWORD chunk = DWORD(std::min<SIZE_T>(length, kOutputChunkSize));
    DWORD written = 0;
    if (!buffer->writeFunction(buffer->outputHandle, at, chunk, &written) || written != chunk) {
      AbortJob(buffer);
      return 0;
    }
    at += chunk;
    length -= chunk;
  }
  return 1;
}

int GrWriteRecord(CommandBuffer* buffer, BYTE type, const void* payload, DWORD length) {
  BYTE header[kRecordHeaderSize];
  PutRecordHeader(header, type, length);
  if (!GrWriteOutput(buffer, header, sizeof header)) return 0;
  return length == 0 || GrWriteOutput(buffer, payload, length);
}

int GrWriteHeaderRecord(CommandBuffer* buffer, DriverContext* context, BYTE type, GrHeaderTextProducer producer) {
  if (buffer == nullptr || producer == nullptr) return 0;
  LONG length = 0;
  if (producer(context, 0, nullptr, &length) < 0 || length < 0) return 0;
  PdevPool* pool = buffer->pdev != nullptr ? buffer->pdev->pool : nullptr;
  // Header, text, and spare bytes for the terminator the producer may put behind the text.
  auto* record = static_cast<BYTE*>(GrPoolAlloc(pool, SIZE_T(length) + kRecordHeaderSize + 4));
  if (record == nullptr) return 0;
  int ok = 1;
  if (length > 0) {
    LONG written = -1;
    // A text that comes out at another length than measured is not the measured text: sending
    // it would frame the stream wrongly, so the record fails instead.
    ok = producer(context, length, record + kRecordHeaderSize, &written) >= 0 && written == length;
  }
  if (ok) {
    PutRecordHeader(record, type, DWORD(length));
    ok = GrWriteOutput(buffer, record, SIZE_T(length) + kRecordHeaderSize);
  }
  GrPoolFree(pool, record);
  return ok;
}

int GrWriteJobStartRecord(CommandBuffer* buffer, DriverContext* context) {
  return GrWriteHeaderRecord(buffer, context, kRecordJobHeader, GrBuildJobStartText);
}

int GrWritePageStartRecord(CommandBuffer* buffer, DriverContext* context) {
  if (!GrWriteHeaderRecord(buffer, context, kRecordPageStart, GrBuildPageStartText)) return 0;
  return GrWriteRecord(buffer, kRecordPageData, nullptr, 0);
}

int GrWritePageEndRecord(CommandBuffer* buffer, DriverContext* context) {
  return GrWriteHeaderRecord(buffer, context, kRecordPageEnd, GrBuildPageEndText);
}
