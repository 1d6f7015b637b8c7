// The common file dialogs in the old style: a modal dialog of the standard controls (the
// stand-in's own form, or the caller's template carrying them), filled from the machine's files,
// with the caller's hook seeing every message first. OK with a pattern re-filters, with a folder
// changes folder, with a file name fills the caller's record and ends the dialog.
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "commdlg.h"
#include "core.h"
#include "user/script_internal.h"
#include "winplat/dialog_template_host.h"
#include "user/user_internal.h"
#include "winplat/files.h"
#include "winplat/userui.h"

namespace wp::user {
namespace {

// Controls are looked up by these standard identifiers, so a caller's template works when its
// controls carry them. The fill functions return early when their list is absent.
constexpr int kEdit = edt1;       // 1152
constexpr int kFiles = lst1;      // 1120
constexpr int kFolders = lst2;    // 1121
constexpr int kTypes = cmb1;      // 1136
constexpr int kDrives = cmb2;     // 1137
constexpr size_t kMaxText = 1024;   // bound of one text read from the caller or a control
constexpr size_t kMaxFilters = 64;  // bound of the filter pairs read
constexpr size_t kMaxListed = 4096; // files listed in one folder

// Each thread has its own last error. Run clears it on entry, so zero after a FALSE result means
// the user cancelled.
thread_local DWORD tlsError = 0;

// State of one open dialog. It lives on Run's stack while the modal loop runs, and the window
// procedure reaches it through a raw pointer, so nothing may keep that pointer after Run returns.
// The record behind `ofn` stays the caller's and is written to directly.
struct FileDlg {
  OPENFILENAMEW* ofn = nullptr;
  bool save = false;
  HWND hwnd = nullptr;
  std::u16string folder;   // canonical, "C:\" for the root
  std::u16string pattern;  // one or more patterns separated by ';'
  // Description first, pattern second. The position here is nFilterIndex minus one, and also the
  // row in the type list.
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  std::u16string title;
  // Set by Finish and handed to tlsError by Run once the modal loop has ended.
  DWORD error = 0;
};

// Finds the state from a window handle. The lock covers the map only, not the FileDlg objects it
// points to.
struct DlgTable {
  std::mutex lock;
  std::map<HWND, FileDlg*> dialogs;
};
DlgTable& Dialogs() {
  // Never deleted, so the table does not vanish under a thread that still uses it while the
  // process shuts down.
  static auto* t = new DlgTable();
  return *t;
}

// Null for a window that is not an open file dialog. The lock is released on return, so the
// pointer is good only as long as that dialog's Run call lasts.
FileDlg* DlgOf(HWND h) {
  std::lock_guard<std::mutex> g(Dialogs().lock);
  auto it = Dialogs().dialogs.find(h);
  return it == Dialogs().dialogs.end() ? nullptr : it->second;
}

// Null gives an empty string. Text with no terminator within `max` units is cut there, which
// callers can tell by looking at the unit after the part they got.
std::u16string Bounded(LPCWSTR s, size_t max) {
  if (!s) return u"";
  size_t n = 0;
  while (n < max && s[n]) ++n;
  return std::u16string(s, n);
}

// The pairs of "description\0pattern\0...\0\0", read within fixed bounds.
void ReadFilters(LPCWSTR f, std::vector<std::pair<std::u16string, std::u16string>>* out) {
  if (!f) return;
  for (size_t i = 0; i < kMaxFilters; ++i) {
    std::u16string desc = Bounded(f, kMaxText);
    // An empty description is the closing double null. A non-null unit after the text means it was
    // cut at the bound, so the start of the next string is unknown and reading stops.
    // "Text\0*.txt\0\0" yields one pair, and the empty description at offset 11 ends the list.
    if (desc.empty() || f[desc.size()]) return;
    f += desc.size() + 1;
    std::u16string pat = Bounded(f, kMaxText);
    if (f[pat.size()]) return;
    f += pat.size() + 1;
    // Reached only when both halves were read whole, so a description without a complete pattern
    // adds nothing.
    out->emplace_back(std::move(desc), std::move(pat));
  }
}

// Folds the ASCII letters only; other letters have to match exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool Match(std::u16string_view pat, std::u16string_view name, int depth = 0) {
  // Recursion happens only at a '*', so this bounds the number of stars followed, not the length
  // of the name.
  if (depth > 64) return false;
  while (!pat.empty()) {
    if (pat[0] == u'*') {
      // "*.*" takes names without a dot too, as the platform's patterns do.
      if (pat == u"*.*" || pat == u"*") return true;
      // The star is tried against every length, the empty one included. For "a*.txt" and "ab.txt",
      // the rest ".txt" fails on "b.txt" and then matches ".txt".
      for (size_t i = 0; i <= name.size(); ++i)
        if (Match(pat.substr(1), name.substr(i), depth + 1)) return true;
      return false;
    }
    // '?' takes any character but needs one to be there.
    if (name.empty() || (pat[0] != u'?' && Lower(pat[0]) != Lower(name[0]))) return false;
    pat.remove_prefix(1), name.remove_prefix(1);
  }
  return name.empty();
}

bool MatchAny(const std::u16string& patterns, std::u16string_view name) {
  size_t start = 0;
  // An empty piece, such as the one after a final ';', matches nothing. Blanks before a pattern
  // are dropped, so "*.txt; *.doc" works as two patterns.
  while (start <= patterns.size()) {
    size_t end = patterns.find(u';', start);
    if (end == std::u16string::npos) end = patterns.size();
    std::u16string_view one(patterns.data() + start, end - start);
    while (!one.empty() && one[0] == u' ') one.remove_prefix(1);
    if (!one.empty() && Match(one, name)) return true;
    start = end + 1;
  }
  return false;
}

// A path that does not exist is reported as no folder, so callers need no separate test for
// existence.
bool IsFolder(const std::u16string& path) {
  DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string Join(const std::u16string& folder, std::u16string_view name) {
  // The root already ends in a backslash: "C:\" and "a" give "C:\a", while "C:\a" and "b" give
  // "C:\a\b".
  return folder + (folder.ends_with(u'\\') ? u"" : u"\\") + std::u16string(name);
}

void FillFiles(FileDlg& d) {
  HWND list = GetDlgItem(d.hwnd, kFiles);
  if (!list) return;
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW fd;
  // Lists everything and filters here, because d.pattern may hold several patterns and
  // FindFirstFileW takes just one.
  HANDLE f = FindFirstFileW(Join(d.folder, u"*").c_str(), &fd);
  if (f != INVALID_HANDLE_VALUE) {
    do {
      std::u16string name = Bounded(fd.cFileName, MAX_PATH);
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && MatchAny(d.pattern, name)) names.push_back(name);
    } while (names.size() < kMaxListed && FindNextFileW(f, &fd));
    FindClose(f);
  }
  // Both sides are folded, so names differing only in ASCII case sort next to each other.
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return Lower(x) < Lower(y); });
  });
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const auto& n : names) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
}

// Entry 0 is the drive root, then one entry per folder down to the current one, selected.
void FillFolders(FileDlg& d) {
  HWND list = GetDlgItem(d.hwnd, kFolders);
  if (!list) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::u16string root = d.folder.substr(0, 3);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(root.c_str()));
  int count = 1;
  // Skips the three characters of the root. "C:\a\b" lists "C:\", "a" and "b" and selects row 2. A
  // double click rebuilds the path from these rows, so their order must follow the depth of the
  // folders.
  size_t start = 3;
  while (start < d.folder.size()) {
    size_t end = d.folder.find(u'\\', start);
    if (end == std::u16string::npos) end = d.folder.size();
    std::u16string part = d.folder.substr(start, end - start);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(part.c_str()));
    ++count;
    start = end + 1;
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
}

void Refill(FileDlg& d) {
  FillFolders(d);
  FillFiles(d);
}

std::u16string ControlText(HWND dlg, int id) {
  // One unit more than the bound leaves room for the terminator; the text is then cut to the
  // length actually read.
  std::u16string buf(kMaxText + 1, u'\0');
  int n = static_cast<int>(GetDlgItemTextW(dlg, id, buf.data(), static_cast<int>(buf.size())));
  buf.resize(static_cast<size_t>(std::max(n, 0)));
  return buf;
}

void Finish(FileDlg& d, BOOL result, DWORD error) {
  // Stored before the dialog ends, since Run reads it as soon as the modal call returns.
  d.error = error;
  EndDialog(d.hwnd, result);
}

// Writes the result into lpstrFile within nMaxFile; a result that does not fit fails with
// FNERR_BUFFERTOOSMALL and the size needed (in characters) in the buffer's first two bytes.
bool WriteResult(FileDlg& d, const std::u16string& text, size_t extraNul) {
  OPENFILENAMEW* o = d.ofn;
  // "C:\a.txt" has 8 characters and needs 9 with its terminator, so an nMaxFile of 8 is too small.
  size_t need = text.size() + 1 + extraNul;
  if (need > o->nMaxFile) {
    if (o->nMaxFile >= 1) o->lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(need, 0xFFFF));
    UiLog("file dialog result: buffer too small (" + std::to_string(need) + " characters needed, " +
          std::to_string(o->nMaxFile) + " given)");
    // The dialog is already ended at this point, so a caller that gets false must return without
    // calling Finish itself.
    Finish(d, FALSE, FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::copy(text.begin(), text.end(), o->lpstrFile);
  for (size_t i = 0; i <= extraNul; ++i) o->lpstrFile[text.size() + i] = 0;
  return true;
}

void ChooseMany(FileDlg& d, const std::vector<std::u16string>& names) {
  // Every name is checked before anything is written. The first bad one shows a message and leaves
  // the dialog open with the caller's buffer untouched.
  for (const auto& n : names) {
    // Several names must all lie in the current folder, so a path or a drive among them is
    // refused.
    if (n.find_first_of(u"\\:/") != std::u16string::npos) {
      MessageBoxW(d.hwnd, (n + u"\nThe file name is not valid.").c_str(), d.title.c_str(), MB_OK | MB_ICONWARNING);
      return;
    }
    if ((d.ofn->Flags & OFN_FILEMUSTEXIST) && GetFileAttributesW(Join(d.folder, n).c_str()) == INVALID_FILE_ATTRIBUTES) {
      MessageBoxW(d.hwnd, (n + u"\nFile not found.").c_str(), d.title.c_str(), MB_OK | MB_ICONWARNING);
      return;
    }
  }
  // The old-style multiple result: the folder, then the names, separated by blanks.
  std::u16string text = d.folder;
  for (const auto& n : names) text += u" " + n;
  // The extra null closes the result with two terminators, as a list of names.
  if (!WriteResult(d, text, 1)) return;
  // Points at the first name: for "C:\a x.txt y.txt" the folder has 4 characters, so the offset is
  // 5.
  d.ofn->nFileOffset = static_cast<WORD>(std::min<size_t>(d.folder.size() + 1, 0xFFFF));
  d.ofn->nFileExtension = 0;
  UiLog("file dialog result: \"" + ToUtf8(text) + "\"");
  Finish(d, TRUE, 0);
}

// `name` must not be empty, since its first character is read at once; OnOk has already turned
// empty text away.
void ChooseOne(FileDlg& d, std::u16string name) {
  OPENFILENAMEW* o = d.ofn;
  std::u16string full;
  DWORD err;
  // From "C:\docs", "\a.txt" becomes "C:\a.txt" and "a.txt" becomes "C:\docs\a.txt". A name whose
  // second character is a colon is taken as it stands.
  std::u16string joined = name[0] == u'\\' ? d.folder.substr(0, 2) + name
                          : (name.size() > 1 && name[1] == u':') ? name
                                                                  : Join(d.folder, name);
  if (!CanonicalWindowsPath(joined, &full, &err)) {
    MessageBoxW(d.hwnd, (name + u"\nThe file name is not valid.").c_str(), d.title.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // Naming a folder moves there instead of ending the dialog. The name field returns to the
  // pattern, so the next OK does not open the same folder again.
  if (IsFolder(full)) {
    d.folder = full;
    SetDlgItemTextW(d.hwnd, kEdit, d.pattern.c_str());
    Refill(d);
    UiLog("file dialog folder: \"" + ToUtf8(d.folder) + "\"");
    return;
  }
  size_t slash = full.rfind(u'\\');
  std::u16string leaf = full.substr(slash + 1);
  // A name that already has a dot keeps its own ending; otherwise "notes" with "txt" becomes
  // "notes.txt". This precedes the existence tests, which have to look at the final name. `slash`
  // stays right because the text grows only at its end.
  if (leaf.find(u'.') == std::u16string::npos && o->lpstrDefExt && *o->lpstrDefExt) {
    full += u"." + Bounded(o->lpstrDefExt, 16);
    leaf = full.substr(slash + 1);
  }
  bool exists = GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES;
  // The maximum keeps the root's backslash: for "C:\a.txt" slash is 2, and three characters give
  // "C:\" instead of "C:". For "C:\d\a.txt" it is 4, which gives "C:\d".
  if ((o->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(full.substr(0, std::max<size_t>(slash, 3)))) {
    MessageBoxW(d.hwnd, (full + u"\nThe path does not exist.").c_str(), d.title.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  if (!d.save && (o->Flags & OFN_FILEMUSTEXIST) && !exists) {
    MessageBoxW(d.hwnd, (leaf + u"\nFile not found.\nCheck the file name and try again.").c_str(), d.title.c_str(),
                MB_OK | MB_ICONWARNING);
    return;
  }
  // Any answer but Yes returns to the open dialog, with nothing written to the record yet.
  if (d.save && (o->Flags & OFN_OVERWRITEPROMPT) && exists &&
      MessageBoxW(d.hwnd, (leaf + u" already exists.\nDo you want to replace it?").c_str(), d.title.c_str(),
                  MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  if (!WriteResult(d, full, 0)) return;
  o->nFileOffset = static_cast<WORD>(std::min<size_t>(slash + 1, 0xFFFF));
  size_t dot = leaf.rfind(u'.');
  // Offset of the first character after the last dot: in "C:\d\a.txt" slash is 4 and dot 1, which
  // gives 7, the 't'. Without a dot it points at the terminator, and with a dot at the very end it
  // is 0.
  o->nFileExtension = dot == std::u16string::npos ? static_cast<WORD>(std::min<size_t>(full.size(), 0xFFFF))
                      : dot + 1 == leaf.size()    ? 0
                                                  : static_cast<WORD>(std::min<size_t>(slash + 2 + dot, 0xFFFF));
  // The title is filled only when it fits with its terminator: "a.txt" needs 6. A smaller buffer
  // is left unchanged and the dialog still succeeds.
  if (o->lpstrFileTitle && o->nMaxFileTitle > leaf.size()) {
    std::copy(leaf.begin(), leaf.end(), o->lpstrFileTitle);
    o->lpstrFileTitle[leaf.size()] = 0;
  }
  UiLog("file dialog result: \"" + ToUtf8(full) + "\"");
  Finish(d, TRUE, 0);
}

void OnOk(FileDlg& d) {
  std::u16string text = ControlText(d.hwnd, kEdit);
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(text.begin());
  // OK on an empty field does nothing and the dialog stays open.
  if (text.empty()) return;
  if (text.find_first_of(u"*?") != std::u16string::npos) {
    // The typed pattern stays in force for later folder changes, until another one is typed or a
    // type is picked.
    d.pattern = text;
    FillFiles(d);
    UiLog("file dialog pattern: \"" + ToUtf8(text) + "\"");
    return;
  }
  // Blanks separate names only when the caller allows several; otherwise "my file.txt" is a single
  // name.
  if ((d.ofn->Flags & OFN_ALLOWMULTISELECT) && text.find(u' ') != std::u16string::npos) {
    std::vector<std::u16string> names;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(u' ', start);
      if (end == std::u16string::npos) end = text.size();
      // Runs of blanks yield no empty names.
      if (end > start) names.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    ChooseMany(d, names);
    return;
  }
  ChooseOne(d, text);
}

void OnCommand(FileDlg& d, int id, int code) {
  switch (id) {
    case IDOK:
      OnOk(d);
      break;
    case IDCANCEL:
      UiLog("file dialog cancelled");
      Finish(d, FALSE, 0);
      break;
    case kTypes:
      if (code == CBN_SELCHANGE) {
        LRESULT sel = SendDlgItemMessageW(d.hwnd, kTypes, CB_GETCURSEL, 0, 0);
        // The selection is negative when no row is chosen. The record's filter index counts from 1
        // and is updated at once, whether the dialog later ends with OK or Cancel.
        if (sel >= 0 && static_cast<size_t>(sel) < d.filters.size()) {
          d.pattern = d.filters[static_cast<size_t>(sel)].second;
          d.ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
          SetDlgItemTextW(d.hwnd, kEdit, d.pattern.c_str());
          FillFiles(d);
        }
      }
      break;
    case kFiles:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        // The selected names go to the name field, blank-separated when several are selected.
        HWND list = GetDlgItem(d.hwnd, kFiles);
        std::u16string names;
        int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        LRESULT cur = SendMessageW(list, LB_GETCURSEL, 0, 0);
        for (int i = 0; i < count; ++i) {
          // A list that allows several selections is asked row by row; a plain one has a single
          // current row to compare with.
          bool selected = (GetWindowLongW(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
                              ? SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0
                              : i == cur;
          if (!selected) continue;
          WCHAR buf[MAX_PATH] = {};
          // LB_GETTEXT takes no buffer size, so the length is asked first and an entry that would
          // not fit is skipped.
          if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= MAX_PATH) continue;
          SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
          names += (names.empty() ? u"" : u" ") + std::u16string(buf);
        }
        SetDlgItemTextW(d.hwnd, kEdit, names.c_str());
        // A double click counts as OK. The name field has to be filled first, because OnOk reads
        // it, and sending the command through the dialog lets the hook see it too.
        if (code == LBN_DBLCLK) SendMessageW(d.hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
      break;
    case kFolders:
      if (code == LBN_DBLCLK) {
        HWND list = GetDlgItem(d.hwnd, kFolders);
        int sel = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        std::u16string path = d.folder.substr(0, 3);
        // Row 0 is the root already in `path`. In "C:\a\b" a double click on row 1 gives "C:\a",
        // and with no selection the loop does not run and the root is opened.
        for (int i = 1; i <= sel; ++i) {
          WCHAR buf[MAX_PATH] = {};
          // Gives up entirely, since leaving out one part would name a different folder.
          if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= MAX_PATH) return;
          SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
          path = Join(path, buf);
        }
        if (IsFolder(path)) {
          d.folder = path;
          Refill(d);
        }
      }
      break;
    default:
      break;
  }
}

void Init(FileDlg& d) {
  OPENFILENAMEW* o = d.ofn;
  SetWindowTextW(d.hwnd, d.title.c_str());
  HWND types = GetDlgItem(d.hwnd, kTypes);
  for (const auto& f : d.filters) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.first.c_str()));
  // The caller's index counts from 1; zero or a value past the end selects the first filter.
  size_t index = o->nFilterIndex >= 1 && o->nFilterIndex <= d.filters.size() ? o->nFilterIndex - 1 : 0;
  if (types && !d.filters.empty()) SendMessageW(types, CB_SETCURSEL, index, 0);
  // Has to be set before Refill, which filters the file list by it. Without filters, all names are
  // shown.
  d.pattern = d.filters.empty() ? u"*.*" : d.filters[index].second;
  HWND drives = GetDlgItem(d.hwnd, kDrives);
  if (drives) {
    SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"c:"));
    SendMessageW(drives, CB_SETCURSEL, 0, 0);
  }
  std::u16string initial = Bounded(o->lpstrFile, o->nMaxFile);
  // Only the part after the last backslash is shown: "C:\a\x.txt" puts "x.txt" in the field. An
  // empty name leaves the pattern there instead.
  std::u16string name = initial.substr(initial.rfind(u'\\') == std::u16string::npos ? 0 : initial.rfind(u'\\') + 1);
  SetDlgItemTextW(d.hwnd, kEdit, name.empty() ? d.pattern.c_str() : name.c_str());
  Refill(d);
  std::string filters;
  for (const auto& f : d.filters) filters += (filters.empty() ? "" : "|") + ToUtf8(f.first) + "|" + ToUtf8(f.second);
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%x", static_cast<unsigned>(o->Flags));
  UiLog(std::string("file dialog shown: ") + (d.save ? "save" : "open") + ", title \"" + ToUtf8(d.title) +
        "\", filter \"" + filters + "\", folder \"" + ToUtf8(d.folder) + "\", flags " + flags);
}

INT_PTR CALLBACK FileProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* d = reinterpret_cast<FileDlg*>(lp);
    d->hwnd = h;
    {
      // The entry must exist before Init, whose messages to the controls can come back here as
      // WM_COMMAND. The lock is released first, because DlgOf takes the same non-recursive mutex
      // and would otherwise deadlock.
      std::lock_guard<std::mutex> g(Dialogs().lock);
      Dialogs().dialogs[h] = d;
    }
    Init(*d);
    // The hook initialises after the dialog, with the caller's record.
    if (d->ofn->Flags & OFN_ENABLEHOOK)
      return static_cast<INT_PTR>(d->ofn->lpfnHook(h, WM_INITDIALOG, wp, reinterpret_cast<LPARAM>(d->ofn)));
    return TRUE;
  }
  FileDlg* d = DlgOf(h);
  // Messages that arrive before WM_INITDIALOG or after WM_DESTROY have no entry and get the
  // default handling.
  if (!d) return FALSE;
  if (msg == WM_DESTROY) {
    // The hook gets its last message while the dialog is still registered, and outside the lock,
    // so it may send messages to the dialog itself.
    if (d->ofn->Flags & OFN_ENABLEHOOK) d->ofn->lpfnHook(h, msg, wp, lp);
    std::lock_guard<std::mutex> g(Dialogs().lock);
    Dialogs().dialogs.erase(h);
    return FALSE;
  }
  // The hook sees every message first; a non-zero answer means it handled it.
  if (d->ofn->Flags & OFN_ENABLEHOOK) {
    UINT_PTR r = d->ofn->lpfnHook(h, msg, wp, lp);
    if (r) return static_cast<INT_PTR>(r);
    // The hook may have destroyed the window, in which case the command must not be carried out.
    if (!IsWindow(h)) return FALSE;
  }
  if (msg == WM_COMMAND) {
    OnCommand(*d, LOWORD(wp), HIWORD(wp));
    return TRUE;
  }
  return FALSE;
}

const DLGTEMPLATE* StandardForm(winplat::DialogTemplateBuilder& t, DWORD flags) {
  // OnCommand tests this same style on the list to decide how to collect the selected names.
  DWORD multi = (flags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0;
  t.Item(0x82, {}, u"File &name:", stc3, 0, 6, 6, 76, 9)
      .Item(0x81, {}, u"", kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 6, 16, 90, 12)
      .Item(0x83, {}, u"", kFiles, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | multi, 6, 32, 90, 68)
      .Item(0x82, {}, u"&Folders:", stc1, 0, 110, 6, 96, 9)
      .Item(0x83, {}, u"", kFolders, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 110, 32, 92, 68)
      .Item(0x82, {}, u"List files of &type:", stc2, 0, 6, 104, 90, 9)
      .Item(0x85, {}, u"", kTypes, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 6, 114, 90, 36)
      .Item(0x82, {}, u"Dri&ves:", stc4, 0, 110, 104, 92, 9)
      .Item(0x85, {}, u"", kDrives, CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 110, 114, 92, 68)
      .Item(0x80, {}, u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 208, 6, 50, 14)
      .Item(0x80, {}, u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 208, 24, 50, 14);
  if (flags & OFN_SHOWHELP) t.Item(0x80, {}, u"&Help", pshHelp, BS_PUSHBUTTON | WS_TABSTOP, 208, 46, 50, 14);
  if (!(flags & OFN_HIDEREADONLY)) t.Item(0x80, {}, u"&Read only", chx1, BS_AUTOCHECKBOX | WS_TABSTOP, 208, 68, 50, 12);
  // The template comes from `t`, so the builder has to outlive the modal call; Run keeps it in the
  // same block.
  return t.Get();
}

std::u16string StartFolder(const OPENFILENAMEW* o) {
  std::u16string canon;
  DWORD err;
  std::u16string given = Bounded(o->lpstrInitialDir, kMaxText);
  // First choice is the caller's folder, then the folder part of the file name, then the current
  // directory, and last the root of C:. Each is taken only if it exists.
  if (!given.empty() && CanonicalWindowsPath(given, &canon, &err) && IsFolder(canon)) return canon;
  std::u16string file = Bounded(o->lpstrFile, o->nMaxFile);
  size_t slash = file.rfind(u'\\');
  // As in ChooseOne, at least three characters are kept, so "C:\x.txt" yields "C:\" and not "C:".
  if (slash != std::u16string::npos && CanonicalWindowsPath(file.substr(0, std::max<size_t>(slash, 3)), &canon, &err) &&
      IsFolder(canon))
    return canon;
  canon = CurrentDirectory();
  return IsFolder(canon) ? canon : u"C:\\";
}

BOOL Run(LPOPENFILENAMEW o, bool save) {
  // Clears an error left by an earlier call on this thread.
  tlsError = 0;
  auto fail = [](DWORD code, const char* why) {
    tlsError = code;
    UiLog(std::string("file dialog refused: ") + why);
    return FALSE;
  };
  if (!o) return fail(CDERR_INITIALIZATION, "no record");
  // The older, shorter record is accepted too, so fields added after it must not be read without
  // checking lStructSize first.
  if (o->lStructSize != sizeof(OPENFILENAMEW) && o->lStructSize != OPENFILENAME_SIZE_VERSION_400W)
    return fail(CDERR_STRUCTSIZE, "unknown lStructSize");
  if (!o->lpstrFile || o->nMaxFile == 0) return fail(CDERR_INITIALIZATION, "no file name buffer");
  if ((o->Flags & OFN_EXPLORER) && (o->Flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)))
    return fail(CDERR_DIALOGFAILURE, "Explorer-style hooks and templates are not played");
  // FileProc calls the hook on the strength of the flag alone, so a null pointer has to be stopped
  // here.
  if ((o->Flags & OFN_ENABLEHOOK) && !o->lpfnHook) return fail(CDERR_NOHOOK, "OFN_ENABLEHOOK without a hook");
  FileDlg d;
  d.ofn = o;
  d.save = save;
  d.folder = StartFolder(o);
  ReadFilters(o->lpstrFilter, &d.filters);
  d.title = o->lpstrTitle ? Bounded(o->lpstrTitle, kMaxText) : (save ? u"Save As" : u"Open");
  INT_PTR r;
  if (o->Flags & OFN_ENABLETEMPLATEHANDLE) {
    if (!o->hInstance) return fail(CDERR_NOHINSTANCE, "no template handle");
    // With this flag hInstance is no module but the dialog template in memory. It takes precedence
    // when both template flags are set.
    r = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(o->hInstance), o->hwndOwner, FileProc,
                                reinterpret_cast<LPARAM>(&d));
  } else if (o->Flags & OFN_ENABLETEMPLATE) {
    if (!o->hInstance) return fail(CDERR_NOHINSTANCE, "no module for the template");
    // Looked up beforehand to report a missing template with its own code; the dialog call itself
    // would only return -1.
    if (!FindResourceW(o->hInstance, o->lpTemplateName, RT_DIALOG))
      return fail(CDERR_FINDRESFAILURE, "the template is not in the module");
    r = DialogBoxParamW(o->hInstance, o->lpTemplateName, o->hwndOwner, FileProc, reinterpret_cast<LPARAM>(&d));
  } else {
    winplat::DialogTemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 264, 134, d.title);
    r = DialogBoxIndirectParamW(nullptr, StandardForm(t, o->Flags), o->hwndOwner, FileProc,
                                reinterpret_cast<LPARAM>(&d));
  }
  {
    // `d` is about to go out of scope, so any entry still pointing to it is removed, even if
    // WM_DESTROY never reached the erase in FileProc. It is searched by value, which does not
    // depend on the window handle.
    std::lock_guard<std::mutex> g(Dialogs().lock);
    for (auto it = Dialogs().dialogs.begin(); it != Dialogs().dialogs.end();)
      it = it->second == &d ? Dialogs().dialogs.erase(it) : std::next(it);
  }
  if (r == -1) return fail(CDERR_DIALOGFAILURE, "the dialog could not be created");
  // A dialog ended from outside (the exhaustion steps) is a cancel.
  if (r != TRUE) {
    // Zero after Cancel, or the code given to Finish, such as FNERR_BUFFERTOOSMALL.
    tlsError = d.error;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// True from WM_INITDIALOG until WM_DESTROY has been handled.
bool IsFileDialog(HWND h) { return DlgOf(h) != nullptr; }

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW o) { return Run(o, false); }
WINPLAT_API BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW o) { return Run(o, true); }
// Reading does not clear the value; it stays until the next file dialog call on the same thread.
WINPLAT_API DWORD WINAPI CommDlgExtendedError(void) { return tlsError; }
