// Property sheets of the stand-in (comctl32): pages, the sheet header, notifications and messages.
#pragma once

#include <windows.h>

typedef struct _PSP* HPROPSHEETPAGE;
// Declared ahead because the page callback type takes a pointer to this record, while the record
// itself holds a field of that callback type.
struct _PROPSHEETPAGEW;
typedef UINT(CALLBACK* LPFNPSPCALLBACKW)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEW* ppsp);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam);

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
// Values of uMsg for a page's pfnCallback, which takes part only when dwFlags carries
// PSP_USECALLBACK.
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// The record grew by appending, so dwSize tells how far it reaches: with dwSize 72 it ends before
// pszHeaderTitle, and the fields from there on are not part of it.
typedef struct _PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  // PSP_DLGINDIRECT selects pResource, a template already in memory; without it pszTemplate names
  // a dialog resource in hInstance.
  union {
    LPCWSTR pszTemplate;
    LPCDLGTEMPLATEW pResource;
  };
  // PSP_USEHICON selects hIcon and PSP_USEICONID selects pszIcon; with neither flag the member is
  // ignored.
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKW pfnCallback;
  UINT* pcRefParent;
  LPCWSTR pszHeaderTitle;
  LPCWSTR pszHeaderSubTitle;
  HANDLE hActCtx;
  union {
    HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;
#define PROPSHEETPAGEW_V1_SIZE 72
#define PROPSHEETPAGEW_V2_SIZE 88
#define PROPSHEETPAGEW_V3_SIZE 96
#define PROPSHEETPAGEW_V4_SIZE 104
// Ties each size to the offset of the first field the next size adds: 72 plus two pointers is 88,
// plus a handle 96, plus the bitmap union 104. A field inserted or moved across these borders
// stops the build.
static_assert(sizeof(PROPSHEETPAGEW) == PROPSHEETPAGEW_V4_SIZE && offsetof(PROPSHEETPAGEW, pcRefParent) == 64 &&
              offsetof(PROPSHEETPAGEW, pszHeaderTitle) == PROPSHEETPAGEW_V1_SIZE &&
              offsetof(PROPSHEETPAGEW, hActCtx) == PROPSHEETPAGEW_V2_SIZE &&
              offsetof(PROPSHEETPAGEW, hbmHeader) == PROPSHEETPAGEW_V3_SIZE);

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_NOCONTEXTHELP 0x02000000
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2

typedef struct _PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszCaption;
  UINT nPages;
  // PSH_USEPSTARTPAGE selects pStartPage, a page title; otherwise nStartPage is a zero-based
  // index.
  union {
    UINT nStartPage;
    LPCWSTR pStartPage;
  };
  // PSH_PROPSHEETPAGE selects ppsp, an array of page records; otherwise phpage is an array of
  // handles from CreatePropertySheetPageW. nPages counts either one.
  union {
    LPCPROPSHEETPAGEW ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    HBITMAP hbmWatermark;
    LPCWSTR pszbmWatermark;
  };
  HPALETTE hplWatermark;
  union {
    HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;
#define PROPSHEETHEADERW_V1_SIZE 72
#define PROPSHEETHEADERW_V2_SIZE 96
// nPages ends at 44, but the pointer in the next union needs 8-byte alignment, so nStartPage lies
// at 48.
static_assert(sizeof(PROPSHEETHEADERW) == PROPSHEETHEADERW_V2_SIZE && offsetof(PROPSHEETHEADERW, nStartPage) == 48 &&
              offsetof(PROPSHEETHEADERW, pfnCallback) == 64 &&
              offsetof(PROPSHEETHEADERW, hbmWatermark) == PROPSHEETHEADERW_V1_SIZE);

// hdr must stay first: the lParam of WM_NOTIFY is read as an NMHDR to find the code, then as this
// record.
typedef struct _PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;
static_assert(sizeof(PSHNOTIFY) == 32);

// Unsigned arithmetic wraps, so the codes count down from 0xFFFFFF38; PSN_APPLY is 0xFFFFFF36.
// Compare them as UINT, not as negative numbers.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define ID_PSRESTARTWINDOWS 0x2
// Contains the restart bit (0x2 | 0x1 = 3), so a bit test for ID_PSRESTARTWINDOWS also matches a
// reboot; compare for equality to tell them apart.
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)
// The Apply button of a sheet.
#define IDD_APPLYNOW 0x3021

// dwSize must be one of the four documented sizes or a size above them (a page record followed by
// the caller's own data, copied along); NULL otherwise.
WINPLAT_API HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW constPropSheetPagePointer);
WINPLAT_API BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hPSPage);
// Modal sheets only: >= 1 when changes were saved (ID_PSREBOOTSYSTEM / ID_PSRESTARTWINDOWS when a
// page asked), 0 when not, -1 on error.
WINPLAT_API INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph);
