// The job-code store as the graphics library uses it: at the start of every document the user's
// job strings and the authentication credentials are fetched from the store of the printer's
// queue into the job's settings, the authentication password passed through the store's cipher
// first. The store is bound for the one fetch and released before the document goes on.
#pragma once

#include <windows.h>

#include "store/jobcode.h"

struct DriverContext;

// Capacity of the protected password: 256 bytes and the terminator.
constexpr DWORD kGrProtectedPasswordBytes = 257;

// Fetches the items of the library's request mask; the document goes on whatever happened. 1.
DWORD GrFetchJobCodeStrings(DriverContext* context, HANDLE printer, DWORD jobId);
// Fetches the items of `mask` (in the item table's order). 1 when the store was opened; 0 when it
// was not loaded, bound or opened, or no user name was found.
DWORD GrFetchJobCodeItems(DriverContext* context, HANDLE printer, DWORD jobId, DWORD mask);
// One item as UTF-16 text into `buffer` of `bufferBytes` bytes, ended inside it. The read's
// answer, or -1 when the item cannot be read or has no value.
LONG GrReadJobCodeItemText(JobCodeInterface* iface, DWORD item, DWORD bufferBytes, WCHAR* buffer, void* store);
// One item as ANSI text into `ansi` of bufferBytes / 2 bytes (the item read through a UTF-16
// buffer of `bufferBytes`). 1 when a value was fetched, 0 when it has none or cannot be read.
DWORD GrFetchJobCodeItemText(JobCodeInterface* iface, DWORD item, DWORD bufferBytes, char* ansi, void* store);
// The authentication password of the store, protected by its cipher, as text into `out`
// (kGrProtectedPasswordBytes). 0 on success; any failure (also a result longer than 256 bytes)
// answers non-zero and leaves `out` as it was.
DWORD GrProtectAuthPassword(HANDLE printer, char* out, JobCodeCipherInterface* cipher, JobCodeInterface* iface,
                            void* store);
// One cipher transform of `input` into `target` of `targetBytes` bytes, terminated. The output's
// length, or -1 when the cipher refused, produced nothing, or its output (and terminator) would
// not fit the target.
LONG GrRunCipherTransform(JobCodeCipherInterface* cipher, void* cipherContext, const BYTE* input, DWORD inputLength,
                          BYTE* target, DWORD targetBytes);
// Whether every byte of `text` may stand in the authentication user name (item 9) or password
// (item 10); bytes from 0x80 up never do. An empty text passes.
BOOL GrIsValidAuthText(const char* text, DWORD item);
