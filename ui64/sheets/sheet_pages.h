// The pages of the property sheets: the page table turned into compstui pages, the one-call
// binding of compstui for the entries that open a sheet themselves, and the captions two pages set
// when they initialise.
#pragma once

#include <compstui.h>
#include <prsht.h>

#include <windows.h>

#include "db/db.h"

// Kind masks of the two sheets (the page table's kind bits).
constexpr DWORD kSheetDocumentPages = 0x1;
constexpr DWORD kSheetDevicePages = 0x2;

// Fills `sheetPage` (zeroed first) for the page of template `pageId`: the version-3 size, help
// button, the context's language library as the template's module, the sheet-page dialog procedure
// and the context as its lParam.
void ShtFillSheetPage(PROPSHEETPAGEW* sheetPage, DriverContext* context, WORD pageId);
// Hands compstui one page per page-table row (in table order) whose kind bits share a bit with
// `kindMask`, leaving out the pages the model disables; clears the accepted flag first. The
// number of pages compstui accepted; 0 without a work area, a compstui callback or a sheet handle.
LONG ShtAddPropertySheetPages(DriverContext* context, DWORD kindMask);
// Loads compstui.dll, runs CommonPropertySheetUIW (owner, sheet function, lParam, result) and
// frees the library again. Its answer, or -1 without the library or its export.
LONG ShtCallCommonPropertySheet(HWND owner, PFNPROPSHEETUI sheetFunction, LPARAM lParam, DWORD* result);
// The captions set when a page initialises (page-level WM_INITDIALOG, no control): on page 1003
// item 2088 gets string 563 when the page's control 2407 is there and not disabled by the model;
// on page 1011 items 2173 and 2175 get strings 13725 and 13724 (the other way round when the feed
// machine type is set). Always 0: it never takes a message over.
LRESULT ShtSetPageInitTexts(DriverContext* context, PageRecord* page, ControlRecord* control, UINT message);
