// compstui.dll of the stand-in: CommonPropertySheetUIW and the ComPropSheet services it hands to
// the driver's callback. It asks the callback for its pages (INIT) and its header, shows them as
// one modal property sheet, and tells the callback how the sheet ended (DESTROY).
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "compstui.h"
#include "core.h"
#include "user/script_internal.h"

namespace wp::user {
namespace {

// State of one running CommonPropertySheetUIW call, held on that call's stack. CpsTable keeps only
// a pointer to it, so the table entry must be gone before the object is.
struct CpsSheet {
  PROPSHEETUI_INFO info{};
  PFNPROPSHEETUI callback = nullptr;
  size_t added = 0;          // pages ever added; their handles stay known after the sheet
  bool inSetResult = false;  // a callback that sets a result while told one is not called again
  // Pages waiting to be shown, in the order they were added. The list is emptied once the sheet
  // has run, which is why SET_RESULT checks page handles against added and not against this size.
  std::vector<HPROPSHEETPAGE> pages;
  UINT start = 0;
};

// Maps sheet handles to running sheets; lock guards both the map and next.
struct CpsTable {
  std::mutex lock;
  std::map<uintptr_t, CpsSheet*> sheets;
  uintptr_t next = 0xC5000010;  // handles are never reused
};
// Allocated once and never freed, so the table stays usable while static objects are destroyed at
// process exit.
CpsTable& Table() {
  static auto* t = new CpsTable();
  return *t;
}

// Null for a handle that was never given out or whose sheet has ended. The lock is released before
// the caller uses the pointer, so the pointer holds only while the owning CommonPropertySheetUIW
// call is running.
CpsSheet* Find(HANDLE h) {
  std::lock_guard<std::mutex> g(Table().lock);
  auto it = Table().sheets.find(reinterpret_cast<uintptr_t>(h));
  return it == Table().sheets.end() ? nullptr : it->second;
}

// The compstui handle of the n-th page of a sheet (n from 0), never 0.
LONG_PTR PageHandle(HANDLE sheet, size_t n) { return reinterpret_cast<LONG_PTR>(sheet) + 0x100 + static_cast<LONG_PTR>(n); }

// Indexed by function number, so the order must follow the CPSFUNC_ values; the common prefix is
// left out and put back by FunctionName.
constexpr const char* kFunctionNames[] = {
    "ADD_HPROPSHEETPAGE",    "ADD_PROPSHEETPAGEW",    "ADD_PCOMPROPSHEETUIA", "ADD_PCOMPROPSHEETUIW",
    "ADD_PFNPROPSHEETUIA",   "ADD_PFNPROPSHEETUIW",   "DELETE_HCOMPROPSHEET", "SET_HSTARTPAGE",
    "GET_PAGECOUNT",         "SET_RESULT",            "GET_HPSUIPAGES",       "LOAD_CPSUI_STRINGA",
    "LOAD_CPSUI_STRINGW",    "LOAD_CPSUI_ICON",       "GET_PFNPROPSHEETUI_ICON", "ADD_PROPSHEETPAGEA",
    "INSERT_PSUIPAGEA",      "INSERT_PSUIPAGEW",      "SET_PSUIPAGE_TITLEA",  "SET_PSUIPAGE_TITLEW",
    "SET_PSUIPAGE_ICON",     "SET_DATABLOCK",         "QUERY_DATABLOCK",      "SET_DMPUB_HIDEBITS",
    "IGNORE_CPSUI_PSN_APPLY", "DO_APPLY_CPSUI",       "SET_FUSION_CONTEXT"};

// For the log only: 9 gives "CPSFUNC_SET_RESULT", while 27, one past the table, gives just "27".
std::string FunctionName(UINT f) {
  return f < std::size(kFunctionNames) ? std::string("CPSFUNC_") + kFunctionNames[f] : std::to_string(f);
}

// A null page covers both a null handle from the callback and a page that could not be created;
// the sheet is left unchanged and 0 is the failure answer.
LONG_PTR AddPage(HANDLE h, CpsSheet& s, HPROPSHEETPAGE page) {
  if (!page) {
    UiLog("compstui " + FunctionName(CPSFUNC_ADD_HPROPSHEETPAGE) + ": no page, answer 0");
    return 0;
  }
  s.pages.push_back(page);
  ++s.added;
  // Taken after the push, so the first page has index 0: on sheet 0xC5000010 its handle is
  // 0xC5000110.
  LONG_PTR handle = PageHandle(h, s.pages.size() - 1);
  UiLog("compstui page " + std::to_string(s.pages.size()) + " added");
  return handle;
}

// Reached by the callback through info.pfnComPropSheet. An unknown sheet answers -1 for SET_RESULT
// and 0 for the other functions, matching how each reports failure further down.
LONG_PTR CALLBACK ComPropSheet(HANDLE h, UINT function, LPARAM p1, LPARAM p2) {
  CpsSheet* s = Find(h);
  if (!s) {
    UiLog("compstui " + FunctionName(function) + " refused: unknown sheet handle");
    return function == CPSFUNC_SET_RESULT ? -1 : 0;
  }
  switch (function) {
    case CPSFUNC_ADD_HPROPSHEETPAGE:
      return AddPage(h, *s, reinterpret_cast<HPROPSHEETPAGE>(p1));
    case CPSFUNC_ADD_PROPSHEETPAGEW:
      return AddPage(h, *s, p1 ? CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(p1)) : nullptr);
    case CPSFUNC_GET_PAGECOUNT:
      return static_cast<LONG_PTR>(s->pages.size());
    case CPSFUNC_SET_HSTARTPAGE:
      // p1 is a page handle, not an index. When no present page has it, the start page stays as it
      // was and the answer is 0.
      for (size_t i = 0; i < s->pages.size(); ++i)
        if (PageHandle(h, i) == p1) {
          s->start = static_cast<UINT>(i);
          return 1;
        }
      return 0;
    case CPSFUNC_GET_HPSUIPAGES: {
      auto* out = reinterpret_cast<HANDLE*>(p1);
      // p2 is the room in the caller's array, and a negative value counts as none. With 3 pages
      // and p2 = 2, two handles are written and 2 is returned.
      size_t n = std::min<size_t>(s->pages.size(), p2 > 0 ? static_cast<size_t>(p2) : 0);
      if (!out) return 0;
      for (size_t i = 0; i < n; ++i) out[i] = reinterpret_cast<HANDLE>(PageHandle(h, i));
      return static_cast<LONG_PTR>(n);
    }
    case CPSFUNC_SET_RESULT: {
      // Page handles of a sheet are consecutive, so a range test is enough: after two pages on
      // sheet 0xC5000010, 0xC5000110 and 0xC5000111 pass. Using added keeps them valid during
      // DESTROY, when pages is already empty.
      bool knownPage = p1 >= PageHandle(h, 0) && p1 < PageHandle(h, s->added);
      // Both 0 and the sheet's own handle stand for the sheet as a whole.
      if (p1 && p1 != reinterpret_cast<LPARAM>(h) && !knownPage) {
        UiLog("compstui CPSFUNC_SET_RESULT refused: unknown page handle");
        return -1;
      }
      // The result goes to the sheet's callback as Reason SET_RESULT, in the middle of whatever
      // call it is making, which resumes with its own Reason afterwards.
      UiLog("compstui CPSFUNC_SET_RESULT " + std::to_string(static_cast<DWORD>(p2)));
      // The cast through DWORD keeps the low 32 bits without sign, so a p2 of -1 is passed on as
      // 0xFFFFFFFF.
      SETRESULT_INFO sr{sizeof(SETRESULT_INFO), 0, p1 ? reinterpret_cast<HANDLE>(p1) : h,
                        static_cast<LRESULT>(static_cast<DWORD>(p2))};
      // A nested request stores its value directly; calling the callback again could recurse
      // without end.
      if (s->inSetResult) {
        s->info.Result = static_cast<ULONG_PTR>(sr.Result);
        return 1;
      }
      WORD reason = s->info.Reason;
      s->info.Reason = PROPSHEETUI_REASON_SET_RESULT;
      s->inSetResult = true;
      // The return value is only logged. What counts as the result is whatever the callback leaves
      // in info.Result.
      LONG r = s->callback(&s->info, reinterpret_cast<LPARAM>(&sr));
      s->inSetResult = false;
      s->info.Reason = reason;
      UiLog("compstui reason SET_RESULT -> " + std::to_string(r) + ", result " + std::to_string(s->info.Result));
      return 1;
    }
    default:
      UiLog("compstui " + FunctionName(function) + " refused: not played by the stand-in");
      return 0;
  }
}

// Used for the reasons sent from CommonPropertySheetUIW, one after another; SET_RESULT bypasses it
// because it must put the interrupted reason back.
LONG Call(PFNPROPSHEETUI callback, CpsSheet& s, WORD reason, LPARAM lp, const char* name) {
  s.info.Reason = reason;
  LONG r = callback(&s.info, lp);
  UiLog(std::string("compstui reason ") + name + " -> " + std::to_string(r));
  return r;
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

// The return value tells how the sheet ended, while *result carries what the callback left in
// info.Result. The callback sees INIT, GET_INFO_HEADER and DESTROY in that order, or INIT alone
// when it refuses.
WINPLAT_API LONG WINAPI CommonPropertySheetUIW(HWND owner, PFNPROPSHEETUI callback, LPARAM lParam, LPDWORD result) {
  if (result) *result = 0;
  if (!callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERR_CPSUI_GETLASTERROR;
  }
  CpsSheet s;
  HANDLE h;
  {
    // Registration must precede INIT, since the callback adds its pages through this handle.
    // Taking the number and storing the entry under one lock keeps concurrent sheets apart.
    std::lock_guard<std::mutex> g(Table().lock);
    h = reinterpret_cast<HANDLE>(Table().next);
    // Page handles start 0x100 above the sheet's, so a step of 0x1000 leaves room for 0xF00 pages
    // before they reach the next sheet's handle.
    Table().next += 0x1000;
    Table().sheets[reinterpret_cast<uintptr_t>(h)] = &s;
  }
  // Removes the table entry on every return path. Being declared after s, it is destroyed first,
  // so the table never points at a dead sheet.
  struct Unregister {
    HANDLE h;
    ~Unregister() {
      std::lock_guard<std::mutex> g(Table().lock);
      Table().sheets.erase(reinterpret_cast<uintptr_t>(h));
    }
  } unregister{h};
  s.info.cbSize = sizeof(PROPSHEETUI_INFO);
  s.info.Version = PROPSHEETUI_INFO_VERSION;
  s.info.Flags = PSUIINFO_UNICODE;
  s.info.hComPropSheet = h;
  s.info.pfnComPropSheet = ComPropSheet;
  s.info.lParamInit = lParam;
  s.callback = callback;

  // Only 1 or more accepts; zero and negative answers both refuse. The pages never reach
  // RunPropertySheet on this path, so they must be released here.
  if (Call(callback, s, PROPSHEETUI_REASON_INIT, lParam, "INIT") < 1) {
    // The callback refused: nothing is shown, and pages it may have added are dropped.
    for (HPROPSHEETPAGE p : s.pages) DestroyPropertySheetPage(p);
    if (result) *result = static_cast<DWORD>(s.info.Result);
    UiLog("compstui ended: INIT refused");
    return CPSUI_CANCEL;
  }
  PROPSHEETUI_INFO_HEADER header{};
  header.cbSize = sizeof header;
  header.hWndParent = owner;
  Call(callback, s, PROPSHEETUI_REASON_GET_INFO_HEADER, reinterpret_cast<LPARAM>(&header), "GET_INFO_HEADER");
  std::u16string title;
  // Copied and cut to 256 UTF-16 units, so the caption no longer depends on the callback's string.
  if (header.pTitle) {
    std::u16string_view v(header.pTitle);
    title.assign(v.substr(0, std::min<size_t>(v.size(), 256)));
  }
  UiLog("compstui header: title \"" + wp::ToUtf8(title) + "\", flags " + std::to_string(header.Flags) + ", icon " +
        std::to_string(header.IconID));

  bool ok = false;
  INT_PTR shown = -1;
  // Remembered now because pages is cleared after the sheet; it later tells a sheet that failed
  // from one that had nothing to show.
  bool hadPages = !s.pages.empty();
  if (s.pages.empty()) {
    UiLog("compstui: no pages to show");
  } else {
    PROPSHEETHEADERW psh{};
    psh.dwSize = sizeof psh;
    psh.dwFlags = ((header.Flags & PSUIHDRF_NOAPPLYNOW) ? PSH_NOAPPLYNOW : 0) |
                  ((header.Flags & PSUIHDRF_PROPTITLE) ? PSH_PROPTITLE : 0);
    psh.hwndParent = owner;
    psh.hInstance = header.hInst;
    psh.pszCaption = title.empty() ? u"Properties" : title.c_str();
    psh.nPages = static_cast<UINT>(s.pages.size());
    psh.nStartPage = s.start;
    psh.phpage = s.pages.data();
    shown = RunPropertySheet(&psh, &ok);
    s.pages.clear();  // the sheet released them
  }
  // Sent even when nothing was shown. It comes before *result is stored, because the callback may
  // still change info.Result here.
  Call(callback, s, PROPSHEETUI_REASON_DESTROY, ok ? 1 : 0, ok ? "DESTROY (OK)" : "DESTROY (cancelled)");
  if (result) *result = static_cast<DWORD>(s.info.Result);
  LONG answer = !ok                            ? CPSUI_CANCEL
                : shown == ID_PSREBOOTSYSTEM   ? CPSUI_REBOOTSYSTEM
                : shown == ID_PSRESTARTWINDOWS ? CPSUI_RESTARTWINDOWS
                                               : CPSUI_OK;
  // With pages, -1 means the sheet itself failed and replaces the cancel answer; without pages the
  // answer stays CPSUI_CANCEL.
  if (hadPages && shown == -1) answer = ERR_CPSUI_GETLASTERROR;
  UiLog("compstui ended: result " + std::to_string(s.info.Result) + ", answer " + std::to_string(answer));
  return answer;
}
