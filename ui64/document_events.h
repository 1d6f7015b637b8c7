// Document events: what the printer interface does when an application starts a document or a
// page on one of its printers.
#pragma once

#include <windows.h>
#include <winspool.h>

// The document-event export's body: only the low 16 bits of `escape` count. DOCUMENTEVENT_SUCCESS
// for the events it handles (CREATEDCPRE, CREATEDCPOST, STARTDOC, STARTPAGE, STARTDOCPOST),
// DOCUMENTEVENT_UNSUPPORTED for every other.
int UiDocumentEvent(HANDLE printer, HDC dc, int escape, ULONG inSize, PVOID in, ULONG outSize, PVOID out);

// 1 when the printer's print method in the machine settings INI is merge or overlay (its text
// begins with '5' or '7'), else 0.
DWORD UiIsMergeOrOverlayPrintMethod(HANDLE printer);
// The integer "APIUseFlag" of the printer's section of the machine settings INI; 0 when absent.
DWORD UiGetApiUseFlag(HANDLE printer);
