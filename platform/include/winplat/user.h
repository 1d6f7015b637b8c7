// Stand-in Win32 area: windows, messages, dialogs and the standard controls (the USER surface).
// A headless window manager: no screen, but every top-level window owns a bitmap that it and its
// children paint into through the protocol (update regions, WM_PAINT, BeginPaint/EndPaint) with
// the GDI stand-in's device contexts, so that any window can be saved as an image. The standard
// and common controls draw a plain look of their own; message boxes and pop-up menus are windows.
#pragma once

#include "winplat/errors.h"
#include "winplat/resources.h"
#include "winplat/types.h"
#include "winplat/userui.h"  // MB_* styles, which MessageBeep takes too

// Declares the windowing surface: the records and numbers that messages carry, the styles and
// codes of the controls, and the functions that create windows and drive them. Input and state
// changes reach a window through its WNDPROC, with values packed into the two message parameters.
// A class must be registered before CreateWindowExW can name it, a queued message passes from
// GetMessageW through TranslateMessage to DispatchMessageW, and a paint handler brackets its
// drawing with BeginPaint and EndPaint. Dialogs add a second procedure, the DLGPROC, in front of
// the default dialog handling.
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_NOT_ENOUGH_QUOTA 1816L
#ifndef ERROR_STACK_OVERFLOW
#define ERROR_STACK_OVERFLOW 1001L
#endif

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a WNDPROC it answers TRUE for a message it handled and FALSE to leave it to the default
// dialog handling. A message's real result goes into DWLP_MSGRESULT, apart from a few messages,
// such as WM_INITDIALOG and the WM_CTLCOLOR* family, that use the return value directly.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
// The arguments are the window, WM_TIMER, the timer's id and the tick count at the call.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// Returning FALSE stops the enumeration early; the LPARAM is the caller's own value, handed
// through unchanged.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

// The DWORD step keeps the upper 32 bits zero. With a high word of 0x8000 MAKELONG gives a
// negative LONG, and widening that directly would yield 0xFFFFFFFF80000000 instead of 0x80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short restores the sign of a coordinate left of the origin: a low word of 0xFFFB
// becomes -5, where LOWORD alone would give 65531. Windows above or left of the origin and
// captured mouse moves produce such values.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WM_COMMAND_ID(wp, lp) LOWORD(wp)

// ---- Records ----
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
  // Takes the last four bytes of the record: time is at offset 32, pt at 36 and this at 44, which
  // makes 48 without tail padding.
  DWORD lPrivate;
} MSG, *PMSG, *LPMSG;
static_assert(sizeof(MSG) == 48);

typedef struct tagWNDCLASSEXW {
  // The caller sets this to sizeof(WNDCLASSEXW) before registering; it tells the callee which form
  // of the record it was given.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Extra bytes kept for each window of the class, reached through the non-negative indices of
  // GetWindowLongPtrW. A class that serves as a dialog class needs at least DLGWINDOWEXTRA here,
  // or the DWLP_* offsets would lie outside the window's data.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // Either a brush or a COLOR_* index plus one, cast to HBRUSH. The added one keeps
  // COLOR_SCROLLBAR, which is 0, apart from a null brush, which means that the window erases its
  // own background.
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXW, *PWNDCLASSEXW, *LPWNDCLASSEXW;
static_assert(sizeof(WNDCLASSEXW) == 80);

typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;
static_assert(sizeof(WNDCLASSW) == 72);

// The lParam of WM_NCCREATE and WM_CREATE. The fields run in the reverse order of
// CreateWindowExW's parameters, so cy comes before cx and y before x; an initialiser written by
// position has to follow that.
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;
static_assert(sizeof(CREATESTRUCTW) == 80);

// The lParam of WM_WINDOWPOSCHANGING, where the window may still edit the values, and of
// WM_WINDOWPOSCHANGED, where they are settled. With SWP_NOMOVE in flags x and y carry no meaning,
// and with SWP_NOSIZE cx and cy carry none.
typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;
static_assert(sizeof(WINDOWPOS) == 40);

// The lParam of WM_STYLECHANGING and WM_STYLECHANGED; the wParam tells whether GWL_STYLE or
// GWL_EXSTYLE is changing. During the first message the window may alter styleNew.
typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

// Filled by BeginPaint and handed back unchanged to EndPaint, which needs it to give the device
// context back. The fields after rcPaint are for the system's use.
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  // Nonzero when the background is still to be erased, because WM_ERASEBKGND was not handled; the
  // painter then has to fill it.
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;
static_assert(sizeof(PAINTSTRUCT) == 72);

// The lParam of WM_DRAWITEM. Five UINTs end at byte 20, so four bytes of padding precede the
// 8-byte hwndItem at 24; hDC follows at 32 and rcItem at 40.
typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  // May be (UINT)-1 for an empty list box or combo box, sent so that a focus mark can still be
  // drawn; check for it before using the value as an index.
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *PDRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
static_assert(sizeof(DRAWITEMSTRUCT) == 64 && offsetof(DRAWITEMSTRUCT, hwndItem) == 24 &&
              offsetof(DRAWITEMSTRUCT, rcItem) == 40);

// The lParam of WM_MEASUREITEM: the sender fills the identifying fields and the receiver writes
// itemWidth and itemHeight back. Controls may send it while they are being created, before a
// dialog has seen WM_INITDIALOG.
typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *PMEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;
static_assert(sizeof(MEASUREITEMSTRUCT) == 32 && offsetof(MEASUREITEMSTRUCT, itemData) == 24);

// The lParam of WM_COMPAREITEM, which a sorted owner-drawn box without stored strings sends to
// place a new item. The answer is -1, 0 or 1 as item 1 sorts before, with or after item 2.
typedef struct tagCOMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
} COMPAREITEMSTRUCT, *LPCOMPAREITEMSTRUCT;
static_assert(sizeof(COMPAREITEMSTRUCT) == 56);

typedef struct tagDELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
} DELETEITEMSTRUCT, *LPDELETEITEMSTRUCT;
static_assert(sizeof(DELETEITEMSTRUCT) == 32);

typedef struct tagHELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
} HELPINFO, *LPHELPINFO;
static_assert(sizeof(HELPINFO) == 40 && offsetof(HELPINFO, hItemHandle) == 16);
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

// Set cbSize and fMask before each use, since fMask selects which fields are read or written. The
// page shortens the reachable range: with nMin 0, nMax 99 and nPage 10 the last position is 99 -
// 10 + 1 = 90.
typedef struct tagSCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
static_assert(sizeof(SCROLLINFO) == 28);

// Stands first in every WM_NOTIFY record, so a handler can read lParam as NMHDR, look at hwndFrom
// and code, and then cast to the larger record that this code implies.
typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;
static_assert(sizeof(NMHDR) == 24);

// Dialog templates are packed on 2-byte boundaries, as resources store them.
#pragma pack(push, 2)
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  // The number of DLGITEMTEMPLATE entries in the template. They do not start right after this
  // struct: the menu, class and title follow it first, and then the font when DS_SETFONT is set.
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEW;
typedef const DLGTEMPLATE* LPCDLGTEMPLATEW;
static_assert(sizeof(DLGTEMPLATE) == 18);
// Each entry starts on a 4-byte boundary of the template although the struct is packed to 2. A
// reader has to round up after the variable-length class, title and creation data of the entry
// before, and cannot step by sizeof, which is 18.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE;
static_assert(sizeof(DLGITEMTEMPLATE) == 18);
#pragma pack(pop)

// ---- Messages ----
#define WM_NULL 0x0000
// An answer of -1 makes the creation fail; WM_NCCREATE, sent earlier, refuses with FALSE instead.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Stays due until the update region is validated, which BeginPaint does. A handler that neither
// calls it nor passes the message to DefWindowProcW gets WM_PAINT again and again.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Has no window: it makes GetMessageW answer 0 and so ends the loop, and does not arrive at a
// window procedure through DispatchMessageW.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// WM_KEYFIRST and WM_KEYLAST bound a filter range for PeekMessageW and GetMessageW, so the first
// shares its number with WM_KEYDOWN; WM_MOUSEFIRST and WM_MOUSELAST do the same for the mouse.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
// Sent to the dialog procedure once the controls exist. TRUE lets the dialog give the focus to the
// control in wParam; answer FALSE after setting the focus yourself.
#define WM_INITDIALOG 0x0110
// The low word of wParam is the control id, the high word the notification code, and lParam the
// control's window: EN_CHANGE from control 5 arrives as 0x03000005. A menu choice has lParam 0,
// which tells it from BN_CLICKED, whose code is 0 too.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_ENTERIDLE 0x0121
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
// This family arrives with a device context in wParam and the control in lParam. The handler sets
// text colours on the context and returns a background brush, which stays the handler's to delete.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
// Unlike the button messages it carries screen coordinates in lParam. The high word of wParam is
// the signed rotation, so it needs a cast to short before use.
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINTCLIENT 0x0318
#define WM_THEMECHANGED 0x031A
// Numbers from here to 0x7FFF belong to the window's class, so the same number means different
// things to different controls; DM_GETDEFID is one of them. Messages of an application as a whole
// start at WM_APP.
#define WM_USER 0x0400
#define WM_APP 0x8000

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define MA_ACTIVATE 1
#define MA_NOACTIVATE 3
#define SC_CLOSE 0xF060
#define SIZE_RESTORED 0

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73
// The left and right codes serve the key state queries; key messages carry the plain VK_SHIFT and
// VK_CONTROL in wParam.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3

// ---- Window styles ----
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME (0x00800000 + 0x00400000). Testing for a title bar needs
// (style & WS_CAPTION) == WS_CAPTION, since a window with a plain border already gives a nonzero
// result.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. On a child control
// the bits steer keyboard movement in a dialog; on a window with a caption they mean the title bar
// buttons.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
// The smallest int, which does not collide with a usable coordinate. Given as X or nWidth it
// leaves the placement or size of an overlapped window to the system.
#define CW_USEDEFAULT ((int)0x80000000)

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// ---- Window and class data ----
#define GWLP_WNDPROC (-4)
// Negative indices name fields that the system keeps for a window, while indices from 0 up are
// byte offsets into the cbWndExtra bytes of its class.
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
// The three dialog slots are 8 bytes each because they hold pointer-sized values: offsets 0, 8 and
// 16, ending at 24, inside the 30 bytes of DLGWINDOWEXTRA. In a window that is not a dialog the
// same offsets reach the class's own extra bytes.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30
#define GCLP_MENUNAME (-8)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCW_ATOM (-32)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6
// GA_PARENT stays with the real parent, GA_ROOT climbs parents to the top-level window, and
// GA_ROOTOWNER goes on through owners as well. GetParent differs from GA_PARENT in that it answers
// the owner for a pop-up window.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// The SWP_NO* bits switch steps off, so flags of 0 move, size, restack and activate the window all
// at once. To change just the size, pass SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// These small numbers are no windows but places in the stacking order, meant for hWndInsertAfter.
// HWND_MESSAGE is meant as a parent at creation instead, and HWND_DESKTOP has the same null value
// as HWND_TOP.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)
#define HWND_DESKTOP ((HWND)0)

#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200

// ---- Dialogs ----
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
// Says that a point size and a face name follow the title in the template. A reader that misses
// this bit takes the font data for the first control.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Marks a valid answer of DM_GETDEFID in its high word, with the button id in the low word: a
// default button with id 1 answers 0x534B0001, and a dialog without one answers 0.
#define DC_HASDEFID 0x534B

#define IDOK 1
// Escape and the title bar's close command reach a dialog as WM_COMMAND with this id even when it
// has no such button, so handle it in every modal dialog.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS: a control that returns it from WM_GETDLGCODE gets the key
// itself, before the dialog uses it for navigation.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- Owner drawing ----
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

// ---- Button ----
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_PUSHBOX 0x0AL
#define BS_OWNERDRAW 0x0BL
// The low four bits hold one number and not flags: BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1). Mask first and then compare for equality.
#define BS_TYPEMASK 0x0FL
#define BS_LEFTTEXT 0x20L
#define BS_ICON 0x40L
#define BS_BITMAP 0x80L
#define BS_PUSHLIKE 0x1000L
#define BS_MULTILINE 0x2000L
#define BS_NOTIFY 0x4000L
#define BS_FLAT 0x8000L
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
// BM_GETSTATE reports this and BST_FOCUS together with the check state, so its answer must be
// masked with 3 before it is compared with BST_CHECKED.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// ---- Edit ----
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
// The caller puts the buffer's size in characters into its first WORD before sending, and the
// copied line comes back without a terminator.
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
// Comes before the altered text is shown, while EN_CHANGE comes after it. A handler that sets the
// text of the same control causes another notification and needs a guard against recursion.
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- Static ----
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_OWNERDRAW 0x0DL
#define SS_BITMAP 0x0EL
#define SS_ENHMETAFILE 0x0FL
#define SS_ETCHEDHORZ 0x10L
#define SS_ETCHEDVERT 0x11L
#define SS_ETCHEDFRAME 0x12L
// Covers five bits, one more than BS_TYPEMASK, because the static types run up to SS_ETCHEDFRAME
// (0x12). As with buttons, the masked value is one number.
#define SS_TYPEMASK 0x1FL
#define SS_NOPREFIX 0x80L
#define SS_NOTIFY 0x100L
#define SS_CENTERIMAGE 0x200L
#define SS_SUNKEN 0x1000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
// The STN_* codes are sent just by controls with SS_NOTIFY; without it a static control lets mouse
// clicks through to what lies beneath.
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_MONOCHROME 0x0001
#define LR_LOADFROMFILE 0x0010
#define LR_LOADTRANSPARENT 0x0020
#define LR_DEFAULTSIZE 0x0040
#define LR_CREATEDIBSECTION 0x2000
#define LR_SHARED 0x8000
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010
// xHotspot and yHotspot count for a cursor, with fIcon FALSE; an icon's hot spot is taken as its
// centre.
typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

// ---- List box ----
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
// Matters for owner-drawn boxes: with it the box stores the text, and without it the lParam of
// LB_ADDSTRING is kept as the item's data and LB_GETTEXT gives back that value instead of
// characters.
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_OKAY 0
// Message answers are LRESULT, so compare them as signed values. For LB_GETITEMDATA an answer of
// -1 may also be the stored data itself.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
// Takes the on or off flag in wParam and the index in lParam, the other way round from its
// neighbours; index -1 means all items. It is for multiple-selection boxes, while LB_SETCURSEL
// serves single-selection ones.
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
// Carries no buffer size, so ask LB_GETTEXTLEN first and allocate one character more for the
// terminator. CB_GETLBTEXT works the same way.
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_INITSTORAGE 0x01A8
#define LB_ITEMFROMPOINT 0x01A9
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- Combo box ----
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// The type is a number in the low two bits: 3 contains both CBS_SIMPLE (1) and CBS_DROPDOWN (2),
// so mask with 3 and compare for equality.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
// Changes the selection without sending CBN_SELCHANGE, so code that sets it must itself do what
// its handler does on a user's choice. Index -1 clears the selection.
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
// Index -1 sets the height of the selection field, and 0 or above that of the list items.
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
// Differs from LBN_ERRSPACE, which is -2. The code travels in the high word of wParam, where -1
// reads as 65535 through HIWORD, so cast to short before comparing.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- Scroll bars ----
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
// The horizontal names repeat the vertical numbers, because WM_HSCROLL and WM_VSCROLL already tell
// the direction.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// Sent during the drag, while SB_THUMBPOSITION comes at its end. The message holds 16 bits of
// position, so for ranges above 65535 ask GetScrollInfo with SIF_TRACKPOS.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Adds up to 0x17 and leaves out SIF_DISABLENOSCROLL, which is no field but a wish to grey the bar
// instead of hiding it when the page covers the range.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_LTUP 0x0001
#define ESB_DISABLE_RTDN 0x0002
#define ESB_DISABLE_BOTH 0x0003

// ---- Clipboard ----
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_UNICODETEXT 13
#define CF_LOCALE 16

// ---- System metrics and colours ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_CXFOCUSBORDER 83
#define SM_CYFOCUSBORDER 84
#define SM_REMOTESESSION 0x1000

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT

// ---- Cursors (resource types are in winplat/resources.h) ----
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)
// Icon and cursor numbers overlap: 32512 is IDI_APPLICATION for LoadIconW and IDC_ARROW for
// LoadCursorW. The call decides which is meant, so a mixed-up constant compiles and loads another
// picture.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WINLOGO MAKEINTRESOURCEW(32517)
#define IDI_SHIELD MAKEINTRESOURCEW(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// ---- Classes and windows ----
// Registers a class of the calling module; ERROR_CLASS_ALREADY_EXISTS for a name taken in that
// module. The system classes ("Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar",
// "#32770" and, once comctl32 is initialised, the common controls) are always there.
WINPLAT_API ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpwcx);
WINPLAT_API ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass);
// Fails while a window of the class still exists, so destroy the windows first. A module must do
// this before it unloads, since the class keeps a pointer to its window procedure.
WINPLAT_API BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
// System classes answer with their own window procedures.
WINPLAT_API BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx);
WINPLAT_API BOOL WINAPI GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass);
WINPLAT_API int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
WINPLAT_API ULONG_PTR WINAPI GetClassLongPtrW(HWND hWnd, int nIndex);
// Acts on the class and so on all its windows, and answers the previous value. A new GCLP_WNDPROC
// applies to windows created afterwards, not to those that exist.
WINPLAT_API ULONG_PTR WINAPI SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

// Creation sends WM_NCCREATE, WM_CREATE (then WM_SIZE and WM_MOVE) and WM_PARENTNOTIFY; a child's
// hMenu is its control id. Handles are never reused.
WINPLAT_API HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                                        int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                                        HINSTANCE hInstance, LPVOID lpParam);
#define CreateWindowW(c, n, s, x, y, w, h, p, m, i, l) CreateWindowExW(0, c, n, s, x, y, w, h, p, m, i, l)
// WM_DESTROY reaches a window before its children, WM_NCDESTROY comes last.
WINPLAT_API BOOL WINAPI DestroyWindow(HWND hWnd);
WINPLAT_API BOOL WINAPI IsWindow(HWND hWnd);
WINPLAT_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
WINPLAT_API BOOL WINAPI IsWindowUnicode(HWND hWnd);
WINPLAT_API LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The way to chain to the procedure that SetWindowLongPtrW answered; that value may be a special
// handle and not a plain function address, so do not call it directly.
WINPLAT_API LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// An answer of 0 may be the stored value or a failure; to tell them apart, clear the last error
// before the call and read it afterwards.
WINPLAT_API LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex);
// GWLP_WNDPROC answers the previous procedure, so that a subclass can chain to it.
WINPLAT_API LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// Carries 32 bits, enough for GWL_STYLE and GWL_EXSTYLE but not for a pointer; GWLP_WNDPROC and
// GWLP_USERDATA need the Ptr form.
WINPLAT_API LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex);
WINPLAT_API LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
WINPLAT_API int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
WINPLAT_API int WINAPI GetWindowTextLengthW(HWND hWnd);
WINPLAT_API BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString);
WINPLAT_API HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
WINPLAT_API HWND WINAPI GetParent(HWND hWnd);
WINPLAT_API HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
WINPLAT_API HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags);
WINPLAT_API HWND WINAPI GetTopWindow(HWND hWnd);
WINPLAT_API HWND WINAPI GetDesktopWindow(void);
WINPLAT_API BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
WINPLAT_API HWND WINAPI FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
WINPLAT_API HWND WINAPI FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow);
WINPLAT_API DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
// Answers whether the window was visible before, not whether the call succeeded.
WINPLAT_API BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
WINPLAT_API BOOL WINAPI IsWindowVisible(HWND hWnd);
// Answers whether the window was disabled before. Enable the owner again before destroying a modal
// window, or the activation passes to some other window.
WINPLAT_API BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
WINPLAT_API BOOL WINAPI IsWindowEnabled(HWND hWnd);
WINPLAT_API BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
WINPLAT_API BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
WINPLAT_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
// Left and top are 0, so right and bottom are the client size; GetWindowRect gives the whole
// window in screen coordinates instead.
WINPLAT_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
WINPLAT_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
WINPLAT_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be passed as its two corner points with cPoints
// 2, which saves two calls of ClientToScreen.
WINPLAT_API int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
WINPLAT_API HWND WINAPI WindowFromPoint(POINT Point);
WINPLAT_API HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);

// ---- Messages ----
// Calls the window procedure at once. Refused (0, logged) for another thread's window and beyond
// the nesting limit that keeps a runaway recursion off the stack.
WINPLAT_API LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so a pointer in lParam must outlive the sender's stack
// frame; SendMessageW has no such need.
WINPLAT_API BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Never waits: FALSE at once on an empty queue, and the virtual clock moves on by a millisecond.
WINPLAT_API BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits at an idle point (scripted input, due timers, then the exhaustion steps); 0 on WM_QUIT.
WINPLAT_API BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Puts WM_CHAR into the queue for a key press that yields a character and leaves lpMsg unchanged.
// Without this step in the loop edit controls receive keys but no text.
WINPLAT_API BOOL WINAPI TranslateMessage(const MSG* lpMsg);
WINPLAT_API LRESULT WINAPI DispatchMessageW(const MSG* lpMsg);
WINPLAT_API void WINAPI PostQuitMessage(int nExitCode);
WINPLAT_API BOOL WINAPI WaitMessage(void);
WINPLAT_API LONG WINAPI GetMessageTime(void);
WINPLAT_API DWORD WINAPI GetMessagePos(void);
WINPLAT_API BOOL WINAPI InSendMessage(void);

// ---- Painting ----
WINPLAT_API BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
WINPLAT_API BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
WINPLAT_API BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HANDLE hrgnUpdate, UINT flags);
// The bounding rectangle of the update region, in client coordinates; FALSE when it is empty.
WINPLAT_API BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Sends WM_PAINT straight to the window procedure when the update region is not empty, and does
// nothing otherwise; InvalidateRect alone leaves the painting to the message loop.
WINPLAT_API BOOL WINAPI UpdateWindow(HWND hWnd);
WINPLAT_API HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
WINPLAT_API BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
WINPLAT_API HDC WINAPI GetDC(HWND hWnd);
// Pairs with GetDC. A context from BeginPaint goes back through EndPaint instead.
WINPLAT_API int WINAPI ReleaseDC(HWND hWnd, HDC hDC);

// ---- Timers (virtual time) ----
WINPLAT_API UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
WINPLAT_API BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// ---- Focus, activation, capture, keyboard and cursor ----
WINPLAT_API HWND WINAPI SetFocus(HWND hWnd);
WINPLAT_API HWND WINAPI GetFocus(void);
WINPLAT_API HWND WINAPI GetActiveWindow(void);
WINPLAT_API HWND WINAPI SetActiveWindow(HWND hWnd);
WINPLAT_API HWND WINAPI GetForegroundWindow(void);
WINPLAT_API BOOL WINAPI SetForegroundWindow(HWND hWnd);
WINPLAT_API HWND WINAPI SetCapture(HWND hWnd);
WINPLAT_API BOOL WINAPI ReleaseCapture(void);
WINPLAT_API HWND WINAPI GetCapture(void);
// The high bit means down, so the SHORT is negative while the key is held; the low bit is the
// toggle state. It reflects the messages taken from the queue so far, whereas GetAsyncKeyState
// asks for the state at the call.
WINPLAT_API SHORT WINAPI GetKeyState(int nVirtKey);
WINPLAT_API SHORT WINAPI GetAsyncKeyState(int vKey);
WINPLAT_API BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
WINPLAT_API BOOL WINAPI SetCursorPos(int X, int Y);
WINPLAT_API HCURSOR WINAPI SetCursor(HCURSOR hCursor);
WINPLAT_API HCURSOR WINAPI GetCursor(void);
// System cursors (hInstance NULL, IDC_*) and cursors of a module (RT_GROUP_CURSOR or RT_CURSOR).
// System cursors are handles without pixels (no pointer is ever drawn); a module's cursors are
// decoded like icons.
WINPLAT_API HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
// System icons (hInstance NULL, IDI_*: pictures of our own, a coloured disc with a white mark) and
// icons of a module (RT_GROUP_ICON or RT_ICON), at SM_CXICON x SM_CYICON, shared.
WINPLAT_API HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
// Bitmaps (RT_BITMAP, .bmp), icons and cursors (resources, .ico and .cur files with
// LR_LOADFROMFILE). Icon and cursor images are DIBs with their AND mask; an entry stored as PNG is
// passed over. cx, cy: the size to draw at (0: LR_DEFAULTSIZE's system size, else the image's
// own); the entry nearest that size is taken, the deepest colours first. LR_SHARED hands out one
// handle per module, name and type; DestroyIcon leaves it. Other LR_ flags are ignored.
WINPLAT_API HANDLE WINAPI LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);
WINPLAT_API HICON WINAPI CreateIconIndirect(PICONINFO piconinfo);
// New bitmaps (the caller deletes them): the 1-bit mask and the colour image, each the icon's
// image size.
WINPLAT_API BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo);
WINPLAT_API BOOL WINAPI DestroyIcon(HICON hIcon);
WINPLAT_API BOOL WINAPI DestroyCursor(HCURSOR hCursor);
// Draws through the DC's clip: the mask ANDed onto the destination, then the colour XORed over it
// (DI_NORMAL); DI_MASK or DI_IMAGE alone copies that one. An image with alpha is blended (mask
// unused). cx, cy 0: the icon's size, or the system size with DI_DEFAULTSIZE; the image is
// stretched to the size. A flicker-free brush draws on an off-screen copy filled with it first.
WINPLAT_API BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                                   UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);
WINPLAT_API BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
WINPLAT_API UINT WINAPI GetDoubleClickTime(void);
WINPLAT_API BOOL WINAPI MessageBeep(UINT uType);

// ---- System facts ----
WINPLAT_API int WINAPI GetSystemMetrics(int nIndex);
WINPLAT_API DWORD WINAPI GetSysColor(int nIndex);
// The brush belongs to the system and must not be deleted by the caller.
WINPLAT_API HBRUSH WINAPI GetSysColorBrush(int nIndex);

// ---- Rectangles ----
WINPLAT_API BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
WINPLAT_API BOOL WINAPI SetRectEmpty(LPRECT lprc);
WINPLAT_API BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
WINPLAT_API BOOL WINAPI IsRectEmpty(const RECT* lprc);
// The right and bottom edges lie outside: for {0, 0, 10, 10} the point (9, 9) is inside and (10,
// 9) is not.
WINPLAT_API BOOL WINAPI PtInRect(const RECT* lprc, POINT pt);
WINPLAT_API BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
// Moves every side, so the width grows by twice dx: {10, 10, 20, 20} with dx 2 becomes 8 to 22, or
// 14 wide. Negative values shrink it.
WINPLAT_API BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy);
WINPLAT_API BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// An empty source is left out, so a bounding box can be gathered from an empty start rectangle
// without its origin being drawn in.
WINPLAT_API BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
WINPLAT_API BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2);

// ---- Dialogs ----
// Modal dialogs disable their owner and run their own loop until EndDialog; -1 when the template
// is missing or broken.
WINPLAT_API INT_PTR WINAPI DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                                           DLGPROC lpDialogFunc, LPARAM dwInitParam);
WINPLAT_API INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate,
                                                   HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxW(i, t, p, f) DialogBoxParamW(i, t, p, f, 0)
// Makes a modeless dialog and returns at once. The caller's message loop has to offer messages to
// IsDialogMessageW, and the dialog is closed with DestroyWindow, not with EndDialog.
WINPLAT_API HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                                           DLGPROC lpDialogFunc, LPARAM dwInitParam);
WINPLAT_API HWND WINAPI CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent,
                                                   DLGPROC lpDialogFunc, LPARAM dwInitParam);
// Marks the dialog as finished and returns to the dialog procedure; the modal loop ends
// afterwards, and nResult becomes the answer of DialogBoxParamW. Since -1 reports a failed dialog
// there, choose another value.
WINPLAT_API BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
WINPLAT_API LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
// TRUE means that the message has been dealt with, so the loop must skip TranslateMessage and
// DispatchMessageW, or the key would be handled twice.
WINPLAT_API BOOL WINAPI IsDialogMessageW(HWND hDlg, LPMSG lpMsg);
WINPLAT_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
WINPLAT_API int WINAPI GetDlgCtrlID(HWND hWnd);
WINPLAT_API UINT WINAPI GetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPWSTR lpString, int cchMax);
WINPLAT_API BOOL WINAPI SetDlgItemTextW(HWND hDlg, int nIDDlgItem, LPCWSTR lpString);
// 0 is both a valid number and the answer for text that is no number; lpTranslated tells the two
// apart.
WINPLAT_API UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
WINPLAT_API BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
WINPLAT_API BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
WINPLAT_API UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Clears every button whose id lies between the first and the last and checks the chosen one, so
// the ids of a group must be consecutive.
WINPLAT_API BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
WINPLAT_API LRESULT WINAPI SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
// Turns dialog units into pixels: x times the base width over 4, y times the base height over 8.
// With a base of 8 by 16 a button of 50 by 14 units becomes 100 by 28 pixels.
WINPLAT_API BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);
// The low word is the base width and the high word the base height, both for the system font; for
// a dialog with a font of its own use MapDialogRect.
WINPLAT_API LONG WINAPI GetDialogBaseUnits(void);
WINPLAT_API HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
WINPLAT_API HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// ---- Scroll bars of windows and controls ----
WINPLAT_API int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
WINPLAT_API BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
WINPLAT_API BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
WINPLAT_API BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
WINPLAT_API int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
WINPLAT_API int WINAPI GetScrollPos(HWND hWnd, int nBar);
WINPLAT_API BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);

// ---- Clipboard (data in GlobalAlloc'ed blocks; CF_TEXT and CF_UNICODETEXT convert) ----
WINPLAT_API BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
WINPLAT_API BOOL WINAPI CloseClipboard(void);
// Needs an open clipboard and makes the window given to OpenClipboard its owner, so it comes
// before SetClipboardData when new content is placed.
WINPLAT_API BOOL WINAPI EmptyClipboard(void);
// The handle stays the clipboard's: lock and copy the data before CloseClipboard, and do not free
// it.
WINPLAT_API HANDLE WINAPI GetClipboardData(UINT uFormat);
// On success the block belongs to the clipboard and the caller must no longer free or write it; on
// failure it remains the caller's to free.
WINPLAT_API HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
WINPLAT_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);
WINPLAT_API int WINAPI CountClipboardFormats(void);
