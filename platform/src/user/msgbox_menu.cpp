// Message boxes, pop-up menus, WinHelp and the system message texts. Nothing here waits: a box or
// a menu takes the scripted user's next answer when there is one, else its documented default.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "core.h"
#include "user/script_internal.h"
#include "user/user_internal.h"
#include "winplat/memory.h"
#include "winplat/userui.h"

namespace wp::user {
namespace {

// ---- Message boxes ----

struct BoxKind {
  UINT type;
  int buttons[3];
};
constexpr BoxKind kBoxKinds[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}},
};

// A text for one log line: bounded, with line breaks shown as \n.
std::string LogText(LPCWSTR s) {
  if (!s) return "";
  std::u16string_view v(s);
  std::string out = ToUtf8(v.substr(0, std::min<size_t>(v.size(), 300)));
  std::string esc;
  for (char c : out) {
    if (c == '\n') esc += "\\n";
    else if (c != '\r') esc.push_back(c);
  }
  return esc;
}

std::string Hex(ULONG_PTR v) {
  char b[24];
  std::snprintf(b, sizeof b, "0x%lx", static_cast<unsigned long>(v));
  return b;
}

std::string OwnerName(HWND h) {
  if (!h) return "none";
  WCHAR t[64] = {};
  GetWindowTextW(h, t, 64);
  return "\"" + LogText(t) + "\"";
}

// ---- Menus ----

struct MenuItem {
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED ...
  UINT_PTR id = 0;
  std::u16string text;
  HMENU sub = nullptr;
};
struct MenuRec {
  std::vector<MenuItem> items;
};

struct MenuTable {
  std::mutex lock;
  std::map<uintptr_t, MenuRec> menus;
  uintptr_t next = 0x4D0010;  // handles are never reused
};
MenuTable& Menus() {
  static auto* t = new MenuTable();
  return *t;
}

HMENU NewMenu() {
  std::lock_guard<std::mutex> g(Menus().lock);
  uintptr_t h = Menus().next;
  Menus().next += 4;
  Menus().menus[h];
  return reinterpret_cast<HMENU>(h);
}

// The record of a live handle; callers hold the table's lock.
MenuRec* Find(HMENU h) {
  auto it = Menus().menus.find(reinterpret_cast<uintptr_t>(h));
  return it == Menus().menus.end() ? nullptr : &it->second;
}

// An item by position, or by command (searching submenus, as the platform does).
MenuItem* FindItem(HMENU h, UINT item, bool byPosition, int depth = 0) {
  MenuRec* m = Find(h);
  if (!m || depth > 16) return nullptr;
  if (byPosition) return item < m->items.size() ? &m->items[item] : nullptr;
  for (MenuItem& it : m->items) {
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) return &it;
    if (it.flags & MF_POPUP)
      if (MenuItem* found = FindItem(it.sub, item, false, depth + 1)) return found;
  }
  return nullptr;
}

void DestroyLocked(HMENU h, int depth) {
  auto it = Menus().menus.find(reinterpret_cast<uintptr_t>(h));
  if (it == Menus().menus.end() || depth > 16) return;
  std::vector<HMENU> subs;
  for (const MenuItem& i : it->second.items)
    if (i.flags & MF_POPUP) subs.push_back(i.sub);
  Menus().menus.erase(it);
  for (HMENU s : subs) DestroyLocked(s, depth + 1);
}

// A standard menu template: items of {WORD flags, WORD id (not for popups), NUL-terminated text},
// a popup's items following it, MF_END closing a level.
class MenuParser {
 public:
  MenuParser(const BYTE* p, size_t n) : p_(p), end_(p + n) {}
  bool Level(HMENU into, int depth) {
    if (depth > 8) return false;
    for (;;) {
      WORD flags, id = 0;
      if (!Word(&flags)) return false;
      if (!(flags & MF_POPUP) && !Word(&id)) return false;
      std::u16string text;
      for (;;) {
        WORD c;
        if (!Word(&c)) return false;
        if (!c) break;
        text.push_back(static_cast<char16_t>(c));
      }
      UINT itemFlags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK);
      if (flags & MF_POPUP) {
        HMENU sub = NewMenu();
        if (!Level(sub, depth + 1)) {
          DestroyMenu(sub);
          return false;
        }
        AppendMenuW(into, itemFlags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      } else if (id == 0 && text.empty() && !(flags & ~MF_END)) {
        AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuW(into, itemFlags, id, text.c_str());
      }
      if (flags & MF_END) return true;
    }
  }

 private:
  bool Word(WORD* w) {
    if (end_ - p_ < 2) return false;
    std::memcpy(w, p_, 2);
    p_ += 2;
    return true;
  }
  const BYTE* p_;
  const BYTE* end_;
};

std::string DescribeMenu(HMENU h, int depth) {
  MenuRec* m = Find(h);
  if (!m || depth > 16) return "";
  std::string s;
  for (const MenuItem& it : m->items) {
    if (!s.empty()) s += ", ";
    if (it.flags & MF_SEPARATOR) {
      s += "---";
      continue;
    }
    if (it.flags & MF_POPUP) s += "\"" + LogText(it.text.c_str()) + "\" [" + DescribeMenu(it.sub, depth + 1) + "]";
    else s += std::to_string(it.id) + " \"" + LogText(it.text.c_str()) + "\"";
    if (it.flags & (MF_GRAYED | MF_DISABLED)) s += " (disabled)";
    if (it.flags & MF_CHECKED) s += " (checked)";
  }
  return s;
}

// ---- WinHelp ----

struct HelpCommand {
  UINT command;
  const char* name;
};
constexpr HelpCommand kHelpCommands[] = {
    {HELP_CONTEXT, "HELP_CONTEXT"},         {HELP_QUIT, "HELP_QUIT"},
    {HELP_INDEX, "HELP_INDEX"},             {HELP_HELPONHELP, "HELP_HELPONHELP"},
    {HELP_SETINDEX, "HELP_SETINDEX"},       {HELP_CONTEXTPOPUP, "HELP_CONTEXTPOPUP"},
    {HELP_FORCEFILE, "HELP_FORCEFILE"},     {HELP_CONTEXTMENU, "HELP_CONTEXTMENU"},
    {HELP_FINDER, "HELP_FINDER"},           {HELP_WM_HELP, "HELP_WM_HELP"},
    {HELP_KEY, "HELP_KEY"},
};
constexpr int kMaxHelpPairs = 64;

// ---- System message texts ----
// Our own wording for the common error codes; the texts are the stand-in's, not the system's.
struct SystemText {
  DWORD code;
  const char16_t* text;
};
constexpr SystemText kSystemTexts[] = {
    {0, u"The operation succeeded."},
    {1, u"The function is not valid."},
    {2, u"The file cannot be found."},
    {3, u"The path cannot be found."},
    {4, u"Too many files are open."},
    {5, u"Access is denied."},
    {6, u"The handle is not valid."},
    {8, u"There is not enough memory for this command."},
    {13, u"The data is not valid."},
    {15, u"The drive cannot be found."},
    {32, u"The file is in use by another process."},
    {33, u"Part of the file is locked by another process."},
    {39, u"The disk is full."},
    {80, u"The file already exists."},
    {87, u"A parameter is not valid."},
    {110, u"The file or device cannot be opened."},
    {112, u"There is not enough space on the disk."},
    {122, u"The data area given to the call is too small."},
    {123, u"The file name, folder name or volume label is not valid."},
    {183, u"The file cannot be created because it already exists."},
    {206, u"The file name or extension is too long."},
    {1168, u"The element cannot be found."},
    {1223, u"The user cancelled the operation."},
    {1460, u"The operation timed out."},
    {1801, u"The printer name is not valid."},
    {1804, u"The data type is not valid."},
    {1805, u"The environment is not valid."},
};

}  // namespace
}  // namespace wp::user

using namespace wp::user;

WINPLAT_API int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  UINT kind = type & MB_TYPEMASK;
  if (kind >= std::size(kBoxKinds)) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  std::span<const int> buttons(kBoxKinds[kind].buttons);
  size_t count = std::count_if(buttons.begin(), buttons.end(), [](int b) { return b != 0; });
  buttons = buttons.first(count);
  size_t def = (type & MB_DEFMASK) >> 8;
  if (def >= count) def = 0;
  std::string shown = "message box: owner " + OwnerName(owner) + ", caption \"" +
                      LogText(caption ? caption : u"Error") + "\", text \"" + LogText(text) + "\", style " +
                      Hex(type);
  UiLog(shown);
  for (int helps = 0;; ++helps) {
    int answer = 0, line = 0;
    bool dismiss = false;
    if (!ScriptTakePrompt(PromptKind::Box, &answer, &dismiss, &line)) {
      if (ScriptStrict()) {
        ScriptFail(0, "a message box was shown with no scripted answer: " + shown);
        UiLog("message box answer: none (unscripted, strict)");
        return 0;
      }
      UiLog("message box answer: " + AnswerName(buttons[def]) + " (unscripted)");
      return buttons[def];
    }
    // The Help button does not close the box: it asks the owner for help and the box stays.
    if (answer == IDHELP && (type & MB_HELP) && helps < 16) {
      UiLog("message box help");
      if (owner) {
        HELPINFO hi{sizeof(HELPINFO), HELPINFO_WINDOW, 0, nullptr, 0, {0, 0}};
        SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
      }
      continue;
    }
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
      ScriptFail(line, "answer " + AnswerName(answer) + " is not a button of the box shown: " + shown);
      UiLog("message box answer: " + AnswerName(buttons[def]) + " (refused answer)");
      return buttons[def];
    }
    UiLog("message box answer: " + AnswerName(answer));
    return answer;
  }
}

// ---- Menus ----

WINPLAT_API HMENU WINAPI CreatePopupMenu(void) { return NewMenu(); }
WINPLAT_API HMENU WINAPI CreateMenu(void) { return NewMenu(); }

WINPLAT_API HMENU WINAPI LoadMenuW(HINSTANCE inst, LPCWSTR name) {
  HRSRC res = FindResourceW(inst, name, RT_MENU);
  if (!res) return nullptr;
  HGLOBAL data = LoadResource(inst, res);
  const BYTE* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
  DWORD size = SizeofResource(inst, res);
  WORD version = 0, offset = 0;
  if (bytes && size >= 4) {
    std::memcpy(&version, bytes, 2);
    std::memcpy(&offset, bytes + 2, 2);
  }
  if (!bytes || size < 4 || version != 0 || offset > size - 4u) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HMENU menu = NewMenu();
  MenuParser parser(bytes + 4 + offset, size - 4 - offset);
  if (!parser.Level(menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return menu;
}

WINPLAT_API BOOL WINAPI AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuRec* m = Find(h);
  if (!m || ((flags & MF_POPUP) && (!Find(reinterpret_cast<HMENU>(id)) || reinterpret_cast<HMENU>(id) == h))) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem it;
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND);
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(id);
  else it.id = id;
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) {
    std::u16string_view v(text);
    it.text.assign(v.substr(0, std::min<size_t>(v.size(), 1024)));
  }
  m->items.push_back(std::move(it));
  return TRUE;
}

WINPLAT_API HMENU WINAPI GetSubMenu(HMENU h, int pos) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = pos >= 0 ? FindItem(h, static_cast<UINT>(pos), true) : nullptr;
  return it && (it->flags & MF_POPUP) ? it->sub : nullptr;
}

WINPLAT_API int WINAPI GetMenuItemCount(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuRec* m = Find(h);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

WINPLAT_API UINT WINAPI GetMenuItemID(HMENU h, int pos) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = pos >= 0 ? FindItem(h, static_cast<UINT>(pos), true) : nullptr;
  return !it || (it->flags & MF_POPUP) ? static_cast<UINT>(-1) : static_cast<UINT>(it->id);
}

WINPLAT_API UINT WINAPI GetMenuState(HMENU h, UINT id, UINT flags) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (flags & MF_BYPOSITION) != 0);
  return it ? it->flags & ~MF_END : static_cast<UINT>(-1);
}

WINPLAT_API BOOL WINAPI GetMenuItemInfoW(HMENU h, UINT item, BOOL byPosition, LPMENUITEMINFOW mii) {
  // The record's size without hbmpItem is the older form, still accepted.
  if (!mii || (mii->cbSize != sizeof(MENUITEMINFOW) && mii->cbSize != offsetof(MENUITEMINFOW, hbmpItem))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, item, byPosition != FALSE);
  if (!it) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  if (mii->fMask & (MIIM_FTYPE | MIIM_TYPE)) mii->fType = it->flags & MF_SEPARATOR;
  if (mii->fMask & MIIM_STATE) mii->fState = it->flags & (MFS_GRAYED | MFS_CHECKED);
  if (mii->fMask & MIIM_ID) mii->wID = static_cast<UINT>(it->id);
  if (mii->fMask & MIIM_SUBMENU) mii->hSubMenu = it->sub;
  if (mii->fMask & (MIIM_STRING | MIIM_TYPE)) {
    UINT room = mii->cch;
    mii->cch = static_cast<UINT>(it->text.size());
    if (mii->dwTypeData && room) CopyOut(it->text, mii->dwTypeData, static_cast<int>(std::min<UINT>(room, 0x7FFFFFFF)));
  }
  return TRUE;
}

WINPLAT_API BOOL WINAPI EnableMenuItem(HMENU h, UINT id, UINT enable) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (enable & MF_BYPOSITION) != 0);
  if (!it) return -1;
  UINT before = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(before);
}

WINPLAT_API DWORD WINAPI CheckMenuItem(HMENU h, UINT id, UINT check) {
  std::lock_guard<std::mutex> g(Menus().lock);
  MenuItem* it = FindItem(h, id, (check & MF_BYPOSITION) != 0);
  if (!it) return static_cast<DWORD>(-1);
  DWORD before = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return before;
}

WINPLAT_API BOOL WINAPI DestroyMenu(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  if (!Find(h)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  DestroyLocked(h, 0);
  return TRUE;
}

WINPLAT_API BOOL WINAPI IsMenu(HMENU h) {
  std::lock_guard<std::mutex> g(Menus().lock);
  return Find(h) ? TRUE : FALSE;
}

WINPLAT_API BOOL WINAPI TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(h)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!owner || !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The owner may set its items' states before the menu shows.
  if (!(flags & TPM_NONOTIFY)) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(h), 0);
  std::string items;
  {
    std::lock_guard<std::mutex> g(Menus().lock);
    items = DescribeMenu(h, 0);
  }
  UiLog("menu shown at " + std::to_string(x) + "," + std::to_string(y) + ": " + items);
  int pick = 0, line = 0;
  bool dismiss = false;
  if (!ScriptTakePrompt(PromptKind::Menu, &pick, &dismiss, &line)) {
    if (ScriptStrict()) ScriptFail(0, "a pop-up menu was shown with no scripted pick: " + items);
    UiLog("menu dismissed (unscripted)");
    return 0;
  }
  if (dismiss) {
    UiLog("menu dismissed");
    return 0;
  }
  bool usable;
  {
    std::lock_guard<std::mutex> g(Menus().lock);
    MenuItem* it = FindItem(h, static_cast<UINT>(pick), false);
    usable = it && !(it->flags & (MF_GRAYED | MF_DISABLED));
  }
  if (!usable) {
    ScriptFail(line, "menu " + std::to_string(pick) + ": the menu shown has no enabled item " + std::to_string(pick));
    UiLog("menu dismissed (refused pick)");
    return 0;
  }
  UiLog("menu pick " + std::to_string(pick));
  if (flags & TPM_RETURNCMD) return pick;
  PostMessageW(owner, WM_COMMAND, MAKEWPARAM(pick, 0), 0);
  return TRUE;
}

// ---- WinHelp ----

WINPLAT_API BOOL WINAPI WinHelpW(HWND, LPCWSTR file, UINT command, ULONG_PTR data) {
  std::string name = std::to_string(command);
  for (const HelpCommand& c : kHelpCommands)
    if (c.command == command) name = c.name;
  std::string line = "WinHelp file \"" + LogText(file) + "\", command " + name;
  if ((command == HELP_WM_HELP || command == HELP_CONTEXTMENU) && data) {
    // An array of {control id, help context id} pairs ending with a zero control id.
    const DWORD* ids = reinterpret_cast<const DWORD*>(data);
    line += ", ids [";
    for (int i = 0; i < kMaxHelpPairs && ids[2 * i]; ++i)
      line += (i ? ", " : "") + std::to_string(ids[2 * i]) + ":" + std::to_string(ids[2 * i + 1]);
    line += "]";
  } else if (command == HELP_KEY && data) {
    line += ", key \"" + LogText(reinterpret_cast<LPCWSTR>(data)) + "\"";
  } else {
    line += ", data " + std::to_string(data);
  }
  UiLog(line);
  return TRUE;
}

// ---- System message texts ----

WINPLAT_API DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD id, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) ||
      !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char16_t* found = nullptr;
  for (const SystemText& t : kSystemTexts)
    if (t.code == id) found = t.text;
  if (!found) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  // System texts end with a line break, as callers that trim it expect.
  std::u16string text = std::u16string(found) + u"\r\n";
  DWORD n = static_cast<DWORD>(text.size());
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    DWORD chars = std::max(n + 1, std::min<DWORD>(size, 0x10000));
    auto* block = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, chars * sizeof(WCHAR)));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(block, text.c_str(), (n + 1) * sizeof(WCHAR));
    *reinterpret_cast<LPWSTR*>(buffer) = block;
    return n;
  }
  if (size < n + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), (n + 1) * sizeof(WCHAR));
  return n;
}
