// The PJL header generator: the JobStart, PageStart and PageEnd command lists of the model
// description turned into the PJL text of the job header, page header and page trailer records.
// The producers are declared here as with the record writers (stream_writer.h); the header stays
// free of the description's record layouts so that stream code may include both.
#pragma once

#include <windows.h>

#include "db/db.h"

struct DescriptionItemNode;

// Producers of the JobStart, PageStart and PageEnd texts in the two-pass protocol of
// GrHeaderTextProducer (stream_writer.h).
int GrBuildJobStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);
int GrBuildPageStartText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);
int GrBuildPageEndText(DriverContext* context, LONG capacity, BYTE* buffer, LONG* length);

// Runs one command list (the address of a list head in the relocated model description; null: an
// absent list) in either pass of the producers' protocol: measure when `buffer` is null or
// `capacity` is 0, else write at most `capacity` bytes. *length gets the text's length. Measure answers -1 (failed
// list), 1 (positive length) or 0 (absent or empty list); write answers 0, or -1 when the list
// failed or its text does not fit `capacity`.
int GrBuildCommandListText(DriverContext* context, const void* list, LONG capacity, BYTE* buffer,
                           LONG* length);

// The first description node with item `symbol` whose variant equals `variant`; a node with the
// Identity bit matches any variant. Null when none or without a description.
const DescriptionItemNode* GrFindItemCommandNode(WORD symbol, WORD variant, DriverContext* context);
// The low byte of the type word of the setting's description node; 0 when the description lacks it.
DWORD GrGetItemBaseType(DWORD settingId, DriverContext* context);
// The printer data value "LogFileName" of the context's printer into `buffer` (`size` bytes, always
// terminated). 1, or 0 for no buffer, a size of 0 or a failed read.
DWORD GrGetLogFileName(WCHAR* buffer, DWORD size, DriverContext* context);
