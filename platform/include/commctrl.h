// The common controls of the stand-in (comctl32): trackbar, up-down, tab, tree view and list view,
// their records and messages, InitCommonControlsEx and DllGetVersion.
#pragma once

#include <windows.h>

// Gives callers and the common-control windows one shared binary vocabulary: class names, style
// bits, message numbers, notice codes and the records passed with them. A program registers the
// classes, creates a window by class name, then drives it with messages whose parameters carry
// values or pointers to the item records. The control answers through notices, whose records begin
// with an NMHDR, so a handler reads the code there before it casts to the longer record. Item
// records carry a mask that says which fields count. The static_asserts pin layouts with 8-byte
// pointers, so reordering or resizing a field breaks the build.
typedef struct _IMAGELIST* HIMAGELIST;
typedef struct _TREEITEM* HTREEITEM;

// ---- Initialisation and version ----
typedef struct tagINITCOMMONCONTROLSEX {
  // The caller stores sizeof(INITCOMMONCONTROLSEX) here before the call; it identifies the
  // record's layout to the callee.
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
// Covers bits 0 to 7, so it includes the six single-class flags above, but not
// ICC_STANDARD_CLASSES, which is bit 14 and must be added separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000
WINPLAT_API BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
WINPLAT_API void WINAPI InitCommonControls(void);

typedef struct _DLLVERSIONINFO {
  // Filled in by the caller with the record's size before the version query; the other fields are
  // the answer.
  DWORD cbSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformID;
} DLLVERSIONINFO;
static_assert(sizeof(DLLVERSIONINFO) == 20);
#define DLLVER_PLATFORM_WINDOWS 0x00000001
#define DLLVER_PLATFORM_NT 0x00000002
typedef HRESULT(CALLBACK* DLLGETVERSIONPROC)(DLLVERSIONINFO*);

// ---- Shared notices ----
#define NM_FIRST (0U - 0U)
// The subtraction is unsigned and wraps: 0U - 2 is 0xFFFFFFFE. Keeping the codes unsigned lets
// them compare with NMHDR's unsigned code without a sign mismatch.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

// ---- Trackbar ----
#define TRACKBAR_CLASSW u"msctls_trackbar32"
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
// Zero, so it cannot be tested with &; a horizontal trackbar is one without TBS_VERT.
#define TBS_HORZ 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
// Trackbar and up-down messages count from WM_USER, a range each window class uses for itself. The
// same number sent to a window of another class means something else, so the target's class must
// be right.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
// These are not messages but request codes, carried in the low word of wParam of the WM_HSCROLL or
// WM_VSCROLL sent to the parent.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- Up-down ----
#define UPDOWN_CLASSW u"msctls_updown32"
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UD_MAXVAL 0x7fff
// The range is symmetric, -32767 to 32767, so -32768 is left out; the parentheses keep the minus
// sign bound to the value inside larger expressions.
#define UD_MINVAL (-UD_MAXVAL)
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
// The 32-bit messages carry full ints, where UDM_SETRANGE packs both limits into one lParam as
// 16-bit halves.
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDN_FIRST (0U - 721)
// Works out as 0U - 722, or 0xFFFFFD2E. Each control's notices start from a separate base, so one
// WM_NOTIFY handler can tell them apart by code.
#define UDN_DELTAPOS (UDN_FIRST - 1)
typedef struct _NM_UPDOWN {
  NMHDR hdr;
  int iPos;
  // The proposed change, not the new position: the handler sees it before it is applied and adds
  // it to iPos to learn the result.
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;
// The two ints take 8 bytes, which leaves 24 for NMHDR including its tail padding.
static_assert(sizeof(NMUPDOWN) == 32);

// ---- Tab ----
#define WC_TABCONTROLW u"SysTabControl32"
// Tab, tree and list messages have bases of their own (0x1300, 0x1100, 0x1000), so they do not
// overlap: the highest list message here, 0x1000 + 116, is 0x1074.
#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCS_MULTILINE 0x0200
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCN_FIRST (0U - 550)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
typedef struct tagTCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  // Capacity of the pszText buffer in UTF-16 units, not bytes; it matters when text is read back
  // into the caller's buffer.
  int cchTextMax;
  int iImage;
  LPARAM lParam;
} TCITEMW, *LPTCITEMW;
// Three 4-byte fields end at 12, so 4 bytes of padding put pszText at 16; the two ints after it
// end at 32, where lParam starts.
static_assert(sizeof(TCITEMW) == 40 && offsetof(TCITEMW, pszText) == 16 && offsetof(TCITEMW, lParam) == 32);

// ---- Tree view ----
#define WC_TREEVIEWW u"SysTreeView32"
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100
#define TV_FIRST 0x1100
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMW (TV_FIRST + 63)
// Reserved values, not pointers to items. The negative int is sign-extended to pointer width,
// giving 0xFFFFFFFFFFFF0000 here and ...0001 to ...0003 for the next three. Code must compare
// against them before it follows an HTREEITEM.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equal to TVE_COLLAPSE | TVE_EXPAND, so the action has to be compared as a whole number; testing
// the TVE_EXPAND bit would also match a toggle.
#define TVE_TOGGLE 0x0003
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
// Bits 12 to 15 hold a state image number, not separate flags; 0 means no state image.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002
#define TVN_FIRST (0U - 400)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_DELETEITEMW (TVN_FIRST - 58)
typedef struct tagTVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // Selects which bits of state are meant, so one bit can be changed without disturbing the rest.
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMW, *LPTVITEMW;
static_assert(sizeof(TVITEMW) == 56 && offsetof(TVITEMW, pszText) == 24 && offsetof(TVITEMW, lParam) == 48);
// Repeats the fields of TVITEMW in the same order and then adds more. That common start is what
// lets the two share a union in TVINSERTSTRUCTW, so new fields may go only at the end.
typedef struct tagTVITEMEXW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
  UINT uStateEx;
  HWND hwnd;
  int iExpandedImage;
  int iReserved;
} TVITEMEXW, *LPTVITEMEXW;
static_assert(sizeof(TVITEMEXW) == 80);
typedef struct tagTVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  // A sender that fills only item leaves the last 24 of itemex's 80 bytes unset; the receiver must
  // go by mask before it reads them.
  union {
    TVITEMEXW itemex;
    TVITEMW item;
  };
} TVINSERTSTRUCTW, *LPTVINSERTSTRUCTW;
static_assert(sizeof(TVINSERTSTRUCTW) == 96 && offsetof(TVINSERTSTRUCTW, item) == 16);
typedef struct tagNMTREEVIEWW {
  NMHDR hdr;
  // Its meaning depends on the notice: a TVC_ cause for selection changes, a TVE_ action for
  // expansion. Both sets use 1 and 2, so check hdr.code first.
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
} NMTREEVIEWW, *LPNMTREEVIEWW;
static_assert(sizeof(NMTREEVIEWW) == 152 && offsetof(NMTREEVIEWW, itemOld) == 32);

// ---- List view ----
#define WC_LISTVIEWW u"SysListView32"
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
// The view type is a two-bit number, not flags. Compare (style & LVS_TYPEMASK) with a type:
// LVS_LIST is 3, so testing only the LVS_REPORT bit would match it too.
#define LVS_TYPEMASK 0x0003
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
// Extended styles are set by LVM_SETEXTENDEDLISTVIEWSTYLE and are a separate set from the window
// styles: 0x4 is LVS_EX_CHECKBOXES here but LVS_SINGLESEL there.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVM_FIRST 0x1000
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
#define LVIF_INDENT 0x00000010
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// Moves an image number into the LVIS_STATEIMAGEMASK bits: 2 becomes 0x2000. Only 0 to 15 fit; 16
// would give 0x10000, outside the mask.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// LVCFMT_LEFT is 0, so alignment is found by masking fmt and comparing, not by testing a bit.
#define LVCFMT_JUSTIFYMASK 0x0003
// Negative values stand in for a pixel width and ask the control to work one out, so a width must
// be checked for them before use.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)
// Picks which part of an item LVM_GETITEMRECT measures; the caller puts it in the RECT's left
// field, which the answer then overwrites.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
typedef struct tagLVITEMW {
  UINT mask;
  int iItem;
  // 0 is the item itself; 1 and up are the further columns of its row.
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  UINT* puColumns;
  int* piColFmt;
  int iGroup;
} LVITEMW, *LPLVITEMW;
// Five 4-byte fields end at 20 and padding moves pszText to 24. The tail is padded as well: iGroup
// ends at 84 and the size rounds up to 88.
static_assert(sizeof(LVITEMW) == 88 && offsetof(LVITEMW, pszText) == 24 && offsetof(LVITEMW, lParam) == 40);
typedef struct tagLVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
  int cxMin;
  int cxDefault;
  int cxIdeal;
} LVCOLUMNW, *LPLVCOLUMNW;
static_assert(sizeof(LVCOLUMNW) == 56 && offsetof(LVCOLUMNW, pszText) == 16);
typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  // Compare with uOldState to see what changed: an item has just been selected when LVIS_SELECTED
  // is set here and clear there.
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;
static_assert(sizeof(NMLISTVIEW) == 64 && offsetof(NMLISTVIEW, lParam) == 56);
typedef struct tagNMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  // Follows the same fields as NMLISTVIEW, so it sits at offset 64; padding to 8-byte alignment
  // makes the record 72 bytes.
  UINT uKeyFlags;
} NMITEMACTIVATE, *LPNMITEMACTIVATE;
static_assert(sizeof(NMITEMACTIVATE) == 72);

// Checked state of a list-view item with LVS_EX_CHECKBOXES: state image 1 unchecked, 2 checked.
#define ListView_GetCheckState(w, i) \
  ((((UINT)(SendMessageW((w), LVM_GETITEMSTATE, (WPARAM)(i), LVIS_STATEIMAGEMASK))) >> 12) - 1)
