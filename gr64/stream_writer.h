// The one way out of the graphics library: every byte of the print stream goes through
// GrWriteOutput to the output bound to the device. Header records (job and page texts) are
// written at once; command records come from the command buffer (command_buffer.h).
#pragma once

#include <windows.h>

#include "command_buffer.h"

struct DriverContext;

// Record types of the print stream. Every record is an 8-byte header {type, three zero bytes,
// payload length (unsigned 32-bit, little-endian)} followed by its payload.
enum GrRecordType : BYTE {
  kRecordPageData = 240,   // empty: the page's data begins
  kRecordPageEnd = 241,    // PageEnd text
  kRecordJobHeader = 243,  // JobStart text; the job-name and notification lines
  kRecordPageStart = 244,  // PageStart text
  kRecordCommands = 245,   // the used bytes of one command block
  kRecordDevmode = 247,    // the job's whole DEVMODE
};

constexpr DWORD kRecordHeaderSize = 8;
// The output never sees a longer write.
constexpr DWORD kOutputChunkSize = 4096;

// A text producer of the header generator, in two passes over the same list:
// measure (capacity 0 or no buffer): stores the text's length in *length and answers -1 when the
// list failed, 1 for a positive length, 0 for an absent or empty list;
// write: writes the text at the start of `buffer` (at most `capacity` bytes, and may put one NUL
// just behind it), stores its length, answers 0, or -1 when the list failed.
typedef int (*GrHeaderTextProducer)(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);

// Hands `length` bytes to the bound output's write function in chunks of at most
// kOutputChunkSize. 1 when every chunk was written in full. Without a bound output module and
// write function, or when a write answers FALSE or a short count, the device's job-aborted flag is
// set and 0 is answered at once (bytes never vanish as if they had been written).
int GrWriteOutput(CommandBuffer* buffer, const void* bytes, SIZE_T length);
// Writes one record: its header, then `length` payload bytes (`payload` may be null only for 0).
int GrWriteRecord(CommandBuffer* buffer, BYTE type, const void* payload, DWORD length);
// Writes a header record of `type` whose payload is the producer's text: measured, written into a
// pool block behind the header, and sent in one call, past the command buffer. Fails (0) when the
// producer fails either pass, when its write pass reports another length than its measure pass,
// without memory, or when the write fails. An empty text gives a record of length 0.
int GrWriteHeaderRecord(CommandBuffer* buffer, DriverContext* context, BYTE type, GrHeaderTextProducer producer);
// Record 243 with the JobStart text.
int GrWriteJobStartRecord(CommandBuffer* buffer, DriverContext* context);
// Record 244 with the PageStart text, then the empty record 240.
int GrWritePageStartRecord(CommandBuffer* buffer, DriverContext* context);
// Record 241 with the PageEnd text.
int GrWritePageEndRecord(CommandBuffer* buffer, DriverContext* context);

// The header generator's producers of the JobStart, PageStart and PageEnd texts.
int GrBuildJobStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);
int GrBuildPageStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);
int GrBuildPageEndText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);
