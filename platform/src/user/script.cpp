// The scripted user: a queue of user actions run at the window manager's idle points, one action
// per idle point, so that each action's input is delivered before the next one looks at the
// screen. Message boxes and pop-up menus take their answers from the front of the same queue.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "core.h"
#include "prsht.h"
#include "user/script_internal.h"
#include "user/user_internal.h"
#include "winplat/gdi_host.h"
#include "winplat/script_host.h"
#include "winplat/user_host.h"

namespace wp::user {
namespace {

// Bounds of the script text: it is test and host input, read once and never trusted to be small.
constexpr size_t kMaxLine = 1024;
constexpr size_t kMaxText = 1000;
constexpr size_t kMaxActions = 100000;
constexpr size_t kMaxLogLines = 100000;

struct Action {
  DWORD kind = 0;
  int id = 0;
  int index = -1;
  int value = 0;
  std::string text;
  int line = 0;
  bool hasPoint = false;
  POINT at{}, to{};
};

struct ScriptState {
  std::mutex lock;
  std::deque<Action> actions;
  bool installed = false;
  bool failed = false;
  bool exhaustedLogged = false;
  bool strict = false;
  HWND lastShown = nullptr;  // the last plain window an action addressed, logged once
  int lastActionLine = 0;    // the line of the last action run on a window
  // Where snapshots go: unset, a snapshot names its host file itself; set, a snapshot is a plain
  // file name inside this host folder (an empty folder refuses every snapshot).
  bool snapshotFolderSet = false;
  std::string snapshotFolder;
  std::string failure;
  std::vector<std::string> log;
  // Boxes the host answers itself when the script has no answer for them: a part of the box's
  // log line and the button.
  std::vector<std::pair<std::string, int>> standing;
};

ScriptState& S() {
  static auto* s = new ScriptState();
  return *s;
}

struct Named {
  const char* name;
  int value;
};

constexpr Named kAnswers[] = {{"IDOK", IDOK},       {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT},
                              {"IDRETRY", IDRETRY}, {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
                              {"IDNO", IDNO},       {"IDCLOSE", IDCLOSE},   {"IDHELP", IDHELP},
                              {"IDTRYAGAIN", 10},   {"IDCONTINUE", 11}};
constexpr Named kButtons[] = {{"OK", IDOK}, {"Cancel", IDCANCEL}, {"Apply", IDD_APPLYNOW}, {"Help", IDHELP}};
constexpr Named kScrollCodes[] = {{"SB_LINEUP", SB_LINEUP},     {"SB_LINEDOWN", SB_LINEDOWN},
                                  {"SB_PAGEUP", SB_PAGEUP},     {"SB_PAGEDOWN", SB_PAGEDOWN},
                                  {"SB_TOP", SB_TOP},           {"SB_BOTTOM", SB_BOTTOM},
                                  {"SB_THUMBPOSITION", SB_THUMBPOSITION}};
constexpr Named kKeys[] = {{"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE}, {"VK_TAB", VK_TAB},
                           {"VK_SPACE", VK_SPACE},   {"VK_BACK", VK_BACK},     {"VK_DELETE", VK_DELETE},
                           {"VK_LEFT", VK_LEFT},     {"VK_RIGHT", VK_RIGHT},   {"VK_UP", VK_UP},
                           {"VK_DOWN", VK_DOWN},     {"VK_HOME", VK_HOME},     {"VK_END", VK_END},
                           {"VK_PRIOR", VK_PRIOR},   {"VK_NEXT", VK_NEXT},     {"VK_F1", VK_F1},
                           {"VK_SHIFT", VK_SHIFT},   {"VK_CONTROL", VK_CONTROL}, {"VK_MENU", VK_MENU},
                           {"VK_INSERT", VK_INSERT}};


const char* NameOf(std::span<const Named> table, int value) {
  for (const Named& n : table)
    if (n.value == value) return n.name;
  return nullptr;
}

bool ParseInt(std::string_view s, int* out) {
  if (s.empty() || s.size() > 12) return false;
  bool negative = s[0] == '-';
  if (negative) s.remove_prefix(1);
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) base = 16, s.remove_prefix(2);
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    int d = (c >= '0' && c <= '9')                ? c - '0'
            : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
    if (d < 0) return false;
    v = v * base + d;
    if (v > 0x7FFFFFFF) return false;
  }
  *out = static_cast<int>(negative ? -v : v);
  return true;
}

bool ParseNamedOrInt(std::span<const Named> table, std::string_view s, int* out) {
  for (const Named& n : table)
    if (EqualNoCase8(s, n.name)) return *out = n.value, true;
  return ParseInt(s, out);
}

// Script text for a message: control bytes (a NUL, an escape, a tab) as \xNN, so that a message
// stays one readable line whatever the script held.
std::string Shown(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      out += c;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(b));
    out += hex;
  }
  return out;
}

// "A, B, C or D" of a table's names, for a message that lists what a word may be.
std::string NameList(std::span<const Named> table) {
  std::string list;
  for (size_t i = 0; i < table.size(); ++i)
    list += (i == 0 ? "" : i + 1 == table.size() ? " or " : ", ") + std::string(table[i].name);
  return list;
}

// A key: a VK_ name, a number, or one letter or digit standing for its own key.
bool ParseKey(std::string_view s, int* out) {
  if (s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9'))) return *out = s[0], true;
  if (s.size() == 1 && s[0] >= 'a' && s[0] <= 'z') return *out = s[0] - 'a' + 'A', true;
  return ParseNamedOrInt(kKeys, s, out) && *out > 0 && *out < 256;
}

// Splits a line into words; a quoted field keeps its blanks and takes \" and \\ escapes.
bool Tokenize(std::string_view line, std::vector<std::string>* words, std::vector<bool>* quoted, std::string* err) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A comment: '#' opening the line or standing alone ("#1" is an index).
    if (c == '#' && (words->empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) break;
    std::string w;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\' && i < line.size()) {
          w.push_back(line[i++]);
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          w.push_back(d);
        }
        if (w.size() > kMaxText) return *err = "text longer than the limit", false;
      }
      if (!closed) return *err = "unterminated quoted text", false;
      quoted->push_back(true);
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.push_back(line[i++]);
      quoted->push_back(false);
    }
    words->push_back(std::move(w));
  }
  return true;
}

struct Verb {
  const char* name;
  DWORD kind;
};
constexpr Verb kVerbs[] = {{"page", WINPLAT_ACT_PAGE},         {"click", WINPLAT_ACT_CLICK},
                           {"check", WINPLAT_ACT_CHECK},       {"uncheck", WINPLAT_ACT_UNCHECK},
                           {"type", WINPLAT_ACT_TYPE},         {"select", WINPLAT_ACT_SELECT},
                           {"scroll", WINPLAT_ACT_SCROLL},     {"key", WINPLAT_ACT_KEY},
                           {"answer", WINPLAT_ACT_ANSWER},     {"file", WINPLAT_ACT_FILE},
                           {"cancel-file", WINPLAT_ACT_CANCEL_FILE}, {"menu", WINPLAT_ACT_MENU},
                           {"dismiss-menu", WINPLAT_ACT_DISMISS_MENU}, {"press", WINPLAT_ACT_PRESS},
                           {"wait", WINPLAT_ACT_WAIT},         {"snapshot", WINPLAT_ACT_SNAPSHOT},
                           {"double-click", WINPLAT_ACT_DOUBLE_CLICK}, {"right-click", WINPLAT_ACT_RIGHT_CLICK},
                           {"right-double-click", WINPLAT_ACT_RIGHT_DOUBLE_CLICK},
                           {"button-down", WINPLAT_ACT_BUTTON_DOWN}, {"button-up", WINPLAT_ACT_BUTTON_UP},
                           {"hover", WINPLAT_ACT_HOVER},       {"drag", WINPLAT_ACT_DRAG},
                           {"key-down", WINPLAT_ACT_KEY_DOWN}, {"key-up", WINPLAT_ACT_KEY_UP},
                           {"clipboard", WINPLAT_ACT_CLIPBOARD}, {"drop", WINPLAT_ACT_DROP},
                           {"snapshot-pages", WINPLAT_ACT_SNAPSHOT_PAGES}};

// The verbs that act at a point of a control, the centre when no point is given.
bool AtAPoint(DWORD kind) {
  return kind == WINPLAT_ACT_CLICK || (kind >= WINPLAT_ACT_DOUBLE_CLICK && kind <= WINPLAT_ACT_HOVER);
}

const char* VerbName(DWORD kind) {
  for (const Verb& v : kVerbs)
    if (v.kind == kind) return v.name;
  return "?";
}

// One line into an action; false with a reason when it is malformed.
// The host's names for page and control ids, asked while a script is parsed; null: numbers only.
std::atomic<int (*)(const char* name, BOOL page, int* id)> g_nameResolver{nullptr};
// The host's nearest names to one its resolver does not know; null: no suggestions.
std::atomic<void (*)(const char* name, BOOL page, char* out, DWORD size)> g_nameSuggester{nullptr};

bool ParseLine(std::string_view line, Action* a, bool* empty, std::string* err) {
  std::vector<std::string> w;
  std::vector<bool> q;
  if (!Tokenize(line, &w, &q, err)) return false;
  *empty = w.empty();
  if (w.empty()) return true;
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs)
    if (w[0] == v.name) verb = &v;
  if (!verb || q[0]) {
    *err = "unknown action '" + Shown(w[0]) + "' (the actions are";
    for (const Verb& v : kVerbs) *err += std::string(&v == kVerbs ? " " : ", ") + v.name;
    *err += ")";
    return false;
  }
  a->kind = verb->kind;
  auto want = [&](size_t n) {
    if (w.size() == n + 1) return true;
    *err = std::string(verb->name) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
    return false;
  };
  auto id = [&](size_t i, int* out) {
    if (!q[i] && ParseInt(w[i], out)) return true;
    const auto resolve = a->kind == WINPLAT_ACT_WAIT || a->kind == WINPLAT_ACT_MENU ? nullptr : g_nameResolver.load();
    if (resolve != nullptr && !q[i] && resolve(w[i].c_str(), a->kind == WINPLAT_ACT_PAGE, out)) return true;
    *err = "'" + Shown(w[i]) + "' is not a number" +
           (resolve != nullptr ? std::string(a->kind == WINPLAT_ACT_PAGE ? " or a page name" : " or a control name")
                               : std::string());
    const auto suggest = resolve != nullptr && !q[i] ? g_nameSuggester.load() : nullptr;
    char nearest[256] = {};
    if (suggest != nullptr) suggest(w[i].c_str(), a->kind == WINPLAT_ACT_PAGE, nearest, sizeof nearest);
    nearest[sizeof nearest - 1] = 0;
    if (nearest[0] != 0) *err += std::string(" (did you mean ") + nearest + "?)";
    return false;
  };
  auto text = [&](size_t i) {
    if (q[i]) return a->text = w[i], true;
    *err = std::string(verb->name) + " wants quoted text";
    return false;
  };
  auto indexOrText = [&](size_t i) {
    if (!q[i] && w[i].size() > 1 && w[i][0] == '#') {
      if (ParseInt(std::string_view(w[i]).substr(1), &a->index) && a->index >= 0) return true;
      *err = "'" + Shown(w[i]) + "' is not an index";
      return false;
    }
    return false;
  };
  auto point = [&](size_t i, POINT* p) {
    int x = 0, y = 0;
    if (q[i] || q[i + 1] || !ParseInt(w[i], &x) || !ParseInt(w[i + 1], &y)) {
      *err = "'" + Shown(w[i]) + " " + Shown(w[i + 1]) + "' is not a point";
      return false;
    }
    *p = POINT{x, y};
    return true;
  };
  if (AtAPoint(a->kind)) {
    if (w.size() != 2 && w.size() != 4) {
      *err = std::string(verb->name) + " takes a control id and an optional point";
      return false;
    }
    if (!id(1, &a->id)) return false;
    a->hasPoint = w.size() == 4;
    return !a->hasPoint || point(2, &a->at);
  }
  switch (a->kind) {
    case WINPLAT_ACT_DRAG:
      if (!want(5) || !id(1, &a->id)) return false;
      a->hasPoint = true;
      return point(2, &a->at) && point(4, &a->to);
    case WINPLAT_ACT_KEY_DOWN:
    case WINPLAT_ACT_KEY_UP:
      if (!want(1)) return false;
      if (!q[1] && ParseKey(w[1], &a->id)) return true;
      return *err = "unknown key '" + Shown(w[1]) + "'", false;
    case WINPLAT_ACT_CLIPBOARD:
      return want(1) && text(1);
    case WINPLAT_ACT_DROP:
      return want(1) && id(1, &a->id);
    case WINPLAT_ACT_PAGE:
      if (!want(1)) return false;
      return indexOrText(1) || (err->empty() && id(1, &a->id));
    case WINPLAT_ACT_CHECK:
    case WINPLAT_ACT_UNCHECK:
    case WINPLAT_ACT_MENU:
      return want(1) && id(1, &a->id);
    case WINPLAT_ACT_TYPE:
      return want(2) && id(1, &a->id) && text(2);
    case WINPLAT_ACT_SELECT:
      if (!want(2) || !id(1, &a->id)) return false;
      return indexOrText(2) || (err->empty() && text(2));
    case WINPLAT_ACT_SCROLL:
      if (!want(2) || !id(1, &a->id)) return false;
      if (!q[2] && ParseNamedOrInt(kScrollCodes, w[2], &a->value)) return true;
      return *err = "unknown scroll code '" + Shown(w[2]) + "'", false;
    case WINPLAT_ACT_KEY:
      if (!want(1)) return false;
      if (!q[1] && ParseKey(w[1], &a->id)) return true;
      return *err = "unknown key '" + Shown(w[1]) + "'", false;
    case WINPLAT_ACT_ANSWER:
      if (!want(1)) return false;
      if (!q[1] && ParseNamedOrInt(kAnswers, w[1], &a->id) && a->id > 0) return true;
      // A button's caption ("OK", "Yes") is the most likely slip: its ID name is the answer.
      *err = "unknown answer '" + Shown(w[1]) + "'";
      if (int guess = 0; !q[1] && ParseNamedOrInt(kAnswers, "ID" + w[1], &guess) && guess > 0)
        *err += std::string(" (did you mean ") + NameOf(kAnswers, guess) + "?)";
      *err += "; the answers are " + NameList(kAnswers) + ", or a button's number";
      return false;
    case WINPLAT_ACT_FILE:
    case WINPLAT_ACT_SNAPSHOT:
    case WINPLAT_ACT_SNAPSHOT_PAGES:
      return want(1) && text(1);
    case WINPLAT_ACT_PRESS:
      if (!want(1)) return false;
      for (const Named& n : kButtons)
        if (!q[1] && EqualNoCase8(w[1], n.name)) return a->id = n.value, true;
      return *err = "unknown sheet button '" + Shown(w[1]) + "'", false;
    case WINPLAT_ACT_WAIT:
      if (!want(1) || !id(1, &a->value)) return false;
      if (a->value >= 0) return true;
      return *err = "a wait cannot be negative", false;
    default:  // cancel-file, dismiss-menu
      return want(0);
  }
}

std::string Describe(const Action& a) {
  std::string s = VerbName(a.kind);
  auto pt = [](POINT p) { return " " + std::to_string(p.x) + " " + std::to_string(p.y); };
  if (AtAPoint(a.kind)) return s + " " + std::to_string(a.id) + (a.hasPoint ? pt(a.at) : "");
  switch (a.kind) {
    case WINPLAT_ACT_DRAG:
      return s + " " + std::to_string(a.id) + pt(a.at) + pt(a.to);
    case WINPLAT_ACT_CLIPBOARD:
      return s + " \"" + Shown(a.text) + "\"";
    case WINPLAT_ACT_PAGE:
      return s + (a.index >= 0 ? " #" + std::to_string(a.index) : " " + std::to_string(a.id));
    case WINPLAT_ACT_TYPE:
      return s + " " + std::to_string(a.id) + " \"" + Shown(a.text) + "\"";
    case WINPLAT_ACT_SELECT:
      return s + " " + std::to_string(a.id) + (a.index >= 0 ? " #" + std::to_string(a.index) : " \"" + Shown(a.text) + "\"");
    case WINPLAT_ACT_SCROLL:
      return s + " " + std::to_string(a.id) + " " + std::to_string(a.value);
    case WINPLAT_ACT_ANSWER: {
      const char* n = NameOf(kAnswers, a.id);
      return s + " " + (n ? n : std::to_string(a.id));
    }
    case WINPLAT_ACT_PRESS: {
      const char* n = NameOf(kButtons, a.id);
      return s + " " + (n ? n : std::to_string(a.id));
    }
    case WINPLAT_ACT_WAIT:
      return s + " " + std::to_string(a.value);
    case WINPLAT_ACT_FILE:
    case WINPLAT_ACT_SNAPSHOT:
    case WINPLAT_ACT_SNAPSHOT_PAGES:
      return s + " \"" + Shown(a.text) + "\"";
    case WINPLAT_ACT_CANCEL_FILE:
    case WINPLAT_ACT_DISMISS_MENU:
      return s;
    default:
      return s + " " + std::to_string(a.id);
  }
}

// ---- Running actions ----

HWND Innermost() {
  ThreadState& t = Thread();
  for (auto it = t.modals.rbegin(); it != t.modals.rend(); ++it) {
    WindowPtr w = GetQuiet(*it);
    if (w && !w->dlgEnded) return *it;
  }
  HWND active = GetActiveWindow();
  return active && IsWindow(active) ? active : nullptr;
}

struct FindById {
  int id;
  HWND found;
};

BOOL CALLBACK FindVisibleChild(HWND h, LPARAM lp) {
  auto* f = reinterpret_cast<FindById*>(lp);
  if (GetDlgCtrlID(h) == f->id && IsWindowVisible(h)) {
    f->found = h;
    return FALSE;
  }
  return TRUE;
}

// A control of the window shown: the sheet's current page first, then the window itself, then
// any visible descendant (a child dialog's control).
HWND FindControl(HWND root, int id) {
  HWND page = nullptr, tab = nullptr;
  if (SheetInfo(root, &page, &tab) && page)
    if (HWND c = GetDlgItem(page, id)) return c;
  if (HWND c = GetDlgItem(root, id)) return c;
  FindById f{id, nullptr};
  EnumChildWindows(root, FindVisibleChild, reinterpret_cast<LPARAM>(&f));
  return f.found;
}

class Runner {
 public:
  explicit Runner(const Action& a) : a_(a) {}

  // Performs the action; false with why_ set when it does not fit what is shown.
  bool Run() {
    switch (a_.kind) {
      case WINPLAT_ACT_WAIT:
        WinplatUserAdvanceClock(static_cast<DWORD>(a_.value));
        return true;
      case WINPLAT_ACT_CLIPBOARD: {
        // Another program copied the text: the clipboard needs no window of ours.
        std::u16string text = FromUtf8(a_.text);
        return WinplatSetClipboardText(text.c_str()) || Fail("the clipboard could not be set");
      }
      case WINPLAT_ACT_ANSWER:
        return Fail("no message box is shown");
      case WINPLAT_ACT_MENU:
      case WINPLAT_ACT_DISMISS_MENU:
        return Fail("no menu is shown");
      default:
        break;
    }
    root_ = Innermost();
    if (!root_) return Fail("no window is shown");
    NoteShown();
    switch (a_.kind) {
      case WINPLAT_ACT_PAGE:
        return Page();
      case WINPLAT_ACT_PRESS:
        return Press();
      case WINPLAT_ACT_FILE:
      case WINPLAT_ACT_CANCEL_FILE:
        return File();
      case WINPLAT_ACT_KEY:
      case WINPLAT_ACT_KEY_DOWN:
      case WINPLAT_ACT_KEY_UP: {
        HWND focus = GetFocus();
        HWND target = focus && (focus == root_ || IsChild(root_, focus)) ? focus : root_;
        const UINT vk = static_cast<UINT>(a_.id);
        const BOOL ok = a_.kind == WINPLAT_ACT_KEY        ? WinplatPressKey(target, vk)
                        : a_.kind == WINPLAT_ACT_KEY_DOWN ? WinplatKeyDown(target, vk)
                                                          : WinplatKeyUp(target, vk);
        return ok || Fail("the key could not be pressed");
      }

      case WINPLAT_ACT_SNAPSHOT:
        return Snapshot();
      case WINPLAT_ACT_SNAPSHOT_PAGES:
        return SnapshotPages();
      default:
        return OnControl();
    }
  }
  const std::string& Why() const { return why_; }

 private:
  // Sheets and file dialogs log themselves; other windows are logged when a script first acts on
  // them, with their caption and class.
  void NoteShown() {
    HWND page, tab;
    if (SheetInfo(root_, &page, &tab) || IsFileDialog(root_)) return;
    {
      std::lock_guard<std::mutex> g(S().lock);
      if (S().lastShown == root_) return;
      S().lastShown = root_;
    }
    WCHAR caption[128] = {}, cls[64] = {};
    GetWindowTextW(root_, caption, 128);
    GetClassNameW(root_, cls, 64);
    UiLog("window shown: \"" + ToUtf8(caption) + "\", class " + ToUtf8(cls));
  }

  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  bool Usable(HWND c, const char* what) {
    if (!c) return Fail(std::string(what) + " " + std::to_string(a_.id) + " is not in the window shown");
    if (!IsWindowVisible(c)) return Fail(std::string(what) + " " + std::to_string(a_.id) + " is hidden");
    if (!IsWindowEnabled(c)) return Fail(std::string(what) + " " + std::to_string(a_.id) + " is disabled");
    return true;
  }

  bool OnControl() {
    HWND c = FindControl(root_, a_.id);
    if (!Usable(c, "control")) return false;
    std::u16string text = FromUtf8(a_.text);
    const POINT* at = a_.hasPoint ? &a_.at : nullptr;
    switch (a_.kind) {
      case WINPLAT_ACT_CLICK:
        return WinplatClick(c, at) || Fail("the click did not reach the control");
      case WINPLAT_ACT_DOUBLE_CLICK:
        return WinplatDoubleClick(c, at) || Fail("the click did not reach the control");
      case WINPLAT_ACT_RIGHT_CLICK:
        return WinplatRightClick(c, at) || Fail("the click did not reach the control");
      case WINPLAT_ACT_RIGHT_DOUBLE_CLICK:
        return WinplatRightDoubleClick(c, at) || Fail("the click did not reach the control");
      case WINPLAT_ACT_BUTTON_DOWN:
      case WINPLAT_ACT_BUTTON_UP:
        return WinplatMouseButton(c, at, a_.kind == WINPLAT_ACT_BUTTON_DOWN) || Fail("the button did not reach the control");
      case WINPLAT_ACT_HOVER:
        return WinplatMouseMove(c, at) || Fail("the mouse did not reach the control");
      case WINPLAT_ACT_DRAG:
        return WinplatDrag(c, a_.at, a_.to) || Fail("the drag did not reach the control");
      case WINPLAT_ACT_DROP:
        return WinplatDropList(c) || Fail("control " + std::to_string(a_.id) + " has no list to drop");
      case WINPLAT_ACT_CHECK:
      case WINPLAT_ACT_UNCHECK: {
        // A click in the middle of anything else would act on it (tick a list's entry, press a
        // button) while the state asked for could never be read back.
        if (std::string kind = NotCheckable(c); !kind.empty())
          return Fail("control " + std::to_string(a_.id) + " is " + kind);
        LRESULT state = SendMessageW(c, BM_GETCHECK, 0, 0);
        bool want = a_.kind == WINPLAT_ACT_CHECK;
        if ((state == BST_CHECKED) == want) return true;
        return WinplatClick(c, nullptr) || Fail("the click did not reach the control");
      }
      case WINPLAT_ACT_TYPE: {
        // A user replaces what the field holds: the typed keys land on a whole selection.
        HWND field = c;
        WCHAR cls[32] = {};
        GetClassNameW(c, cls, 32);
        if (EqualNoCase(cls, u"ComboBox"))
          if (HWND edit = GetWindow(c, GW_CHILD)) field = edit;
        if (!WinplatTypeText(field, text.c_str())) return Fail("the control takes no typing");
        SendMessageW(field, EM_SETSEL, 0, -1);
        return true;
      }
      case WINPLAT_ACT_SELECT:
        if (WinplatSelectItem(c, a_.index, a_.index >= 0 ? nullptr : text.c_str())) return true;
        return Fail("control " + std::to_string(a_.id) + " has no entry " +
                    (a_.index >= 0 ? "#" + std::to_string(a_.index) : "\"" + Shown(a_.text) + "\"") + "; " + Entries(c));
      case WINPLAT_ACT_SCROLL:
        return WinplatScroll(c, a_.value, 0) || Fail("control " + std::to_string(a_.id) + " does not scroll");
      default:
        return Fail("unknown action");
    }
  }

  // What a control that is not a check box or radio button is, with the action that suits it
  // ("a list: use select"); empty for a check box or radio button.
  static std::string NotCheckable(HWND c) {
    WCHAR cls[32] = {};
    GetClassNameW(c, cls, 32);
    const LONG_PTR style = GetWindowLongPtrW(c, GWL_STYLE);
    if (EqualNoCase(cls, u"Button")) {
      switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
          return {};
        case BS_GROUPBOX:
          return "a group box";
        default:
          return "a button: use click";
      }
    }
    if (EqualNoCase(cls, u"ListBox")) return "a list: use select";
    if (EqualNoCase(cls, u"ComboBox")) return "a drop-down list: use select";
    if (EqualNoCase(cls, u"Edit")) return "a text field: use type";
    return "not a check box or radio button";
  }

  // A list's entries as the user sees them, for a select that found none: "its entries: #0 "A", ...".
  static std::string Entries(HWND c) {
    WCHAR cls[32] = {};
    GetClassNameW(c, cls, 32);
    const bool combo = EqualNoCase(cls, u"ComboBox");
    const LRESULT count = SendMessageW(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    if (count <= 0) return "it has no entries";
    std::string list = "its entries:";
    for (LRESULT i = 0; i < count && i < 200; ++i) {
      // A list without strings holds item data, not text: the entry is what its owner draws.
      std::u16string entry;
      if (!ListEntryShownText(c, int(i), &entry)) {
        const LRESULT length = SendMessageW(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(i), 0);
        entry.assign(size_t(length > 0 ? length : 0) + 1, u'\0');
        SendMessageW(c, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(entry.find(u'\0'));
      }
      list += std::string(i == 0 ? " " : ", ") + "#" + std::to_string(i) + " \"" + ToUtf8(entry) + "\"";
    }
    return list;
  }

  bool Page() {
    HWND page = nullptr, tab = nullptr;
    if (!SheetInfo(root_, &page, &tab) || !tab) return Fail("the window shown is not a property sheet");
    int index = a_.index >= 0 ? a_.index : SheetPageByTemplate(root_, a_.id);
    if (index < 0) return Fail("the sheet has no page of template " + std::to_string(a_.id));
    if (!WinplatSelectItem(tab, index, nullptr)) return Fail("the sheet has no page #" + std::to_string(index));
    return true;
  }

  bool Press() {
    HWND page = nullptr, tab = nullptr;
    if (!SheetInfo(root_, &page, &tab)) return Fail("the window shown is not a property sheet");
    HWND b = GetDlgItem(root_, a_.id);
    if (!Usable(b, "sheet button")) return false;
    return WinplatClick(b, nullptr) || Fail("the click did not reach the button");
  }

  bool File() {
    if (!IsFileDialog(root_)) return Fail("the window shown is not a file dialog");
    if (a_.kind == WINPLAT_ACT_FILE) {
      HWND edit = GetDlgItem(root_, 0x480);
      if (!edit || !IsWindowEnabled(edit)) return Fail("the file dialog has no file name field");
      std::u16string text = FromUtf8(a_.text);
      if (!WinplatTypeText(edit, text.c_str())) return Fail("the file name field takes no typing");
      SendMessageW(edit, EM_SETSEL, 0, -1);
    }
    HWND b = GetDlgItem(root_, a_.kind == WINPLAT_ACT_FILE ? IDOK : IDCANCEL);
    a_.id = a_.kind == WINPLAT_ACT_FILE ? IDOK : IDCANCEL;
    if (!Usable(b, "button")) return false;
    return WinplatClick(b, nullptr) || Fail("the click did not reach the button");
  }

  // The host file of a snapshot: the name as given, or inside the snapshot folder when one is
  // set, where only a plain file name is taken, so that a script cannot write elsewhere.
  bool SnapshotPath(std::string* path) {
    bool set = false;
    std::string folder;
    {
      std::lock_guard<std::mutex> g(S().lock);
      set = S().snapshotFolderSet;
      folder = S().snapshotFolder;
    }
    const std::string& name = a_.text;
    if (!set) return *path = name, true;
    if (folder.empty()) return Fail("snapshots are not allowed here");
    if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos)
      return Fail("\"" + Shown(name) + "\" is not a plain file name");
    *path = folder + "/" + name;
    return true;
  }

  // The window as the user sees it, painted and saved through GDI.
  bool Snapshot() {
    std::string path;
    if (!SnapshotPath(&path)) {
      UiLog("snapshot \"" + a_.text + "\" refused");
      return false;
    }
    // A message box or menu shows over the window that owns it: the image is that window's, with
    // the windows it owns (a box, a menu, a combo box's dropped list) drawn over it.
    HWND top = root_;
    for (int depth = 0; depth < 64; ++depth) {
      HWND o = GetWindow(top, GW_OWNER);
      if (!o || !IsWindowVisible(o) || o == root_) break;
      top = o;
    }
    bool ok = SaveImageWithOwnedWindows(top, path.c_str());
    UiLog("snapshot \"" + a_.text + "\"" + (ok ? "" : " failed"));
    return ok || Fail("the snapshot could not be saved to \"" + Shown(a_.text) + "\"");
  }

  // Every page of the sheet shown, in order: the page is selected and the sheet saved as
  // "<prefix>NN-<template id>.png", one page action and one snapshot per idle point, and then the
  // page that was current is selected again. The steps go to the front of the script.
  bool SnapshotPages() {
    std::vector<int> templates;
    int current = -1;
    if (!SheetPageTemplates(root_, &templates, &current)) return Fail("the window shown is not a property sheet");
    std::vector<Action> steps;
    for (size_t i = 0; i < templates.size(); ++i) {
      Action page;
      page.kind = WINPLAT_ACT_PAGE;
      page.index = static_cast<int>(i);
      page.line = a_.line;
      steps.push_back(page);
      char number[32];
      std::snprintf(number, sizeof number, "%02zu-%d.png", i + 1, templates[i]);
      Action shot;
      shot.kind = WINPLAT_ACT_SNAPSHOT;
      shot.text = a_.text + number;
      shot.line = a_.line;
      steps.push_back(std::move(shot));
    }
    if (current >= 0) {
      Action back;
      back.kind = WINPLAT_ACT_PAGE;
      back.index = current;
      back.line = a_.line;
      steps.push_back(back);
    }
    std::lock_guard<std::mutex> g(S().lock);
    if (S().actions.size() + steps.size() > kMaxActions) return Fail("too many actions");
    S().actions.insert(S().actions.begin(), steps.begin(), steps.end());
    return true;
  }

  Action a_;
  HWND root_ = nullptr;
  std::string why_;
};

void Install() {
  // Always set again: a clean desk between tests removes every idle hook.
  {
    std::lock_guard<std::mutex> g(S().lock);
    S().installed = true;
  }
  SetScriptIdleHook(
      [](void*) -> BOOL {
        ScriptState& st = S();
        Action a;
        {
          std::lock_guard<std::mutex> g(st.lock);
          if (st.failed) return FALSE;
          if (st.actions.empty()) {
            if (!st.exhaustedLogged) {
              st.exhaustedLogged = true;
              st.log.push_back("script exhausted");
            }
            return FALSE;
          }
          a = std::move(st.actions.front());
          st.actions.pop_front();
          st.lastActionLine = a.line;
        }
        UiLog("script line " + std::to_string(a.line) + ": " + Describe(a));
        Runner r(a);
        if (!r.Run()) {
          ScriptFail(a.line, Describe(a) + ": " + r.Why());
          return FALSE;
        }
        return TRUE;
      },
      nullptr);
}

bool Append(Action a) {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.actions.size() >= kMaxActions) return false;
  s.actions.push_back(std::move(a));
  s.exhaustedLogged = false;
  return true;
}

void CopyText(const std::string& s, char* out, DWORD size) {
  if (!out || !size) return;
  size_t n = std::min<size_t>(s.size(), size - 1);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

}  // namespace

void UiLog(const std::string& line) {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.log.size() < kMaxLogLines) s.log.push_back(line);
}

std::string UiName(LPCWSTR nameOrId) {
  if (!nameOrId) return "";
  if (IS_INTRESOURCE(nameOrId)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(nameOrId));
  std::u16string_view v(nameOrId);
  return ToUtf8(v.substr(0, std::min<size_t>(v.size(), 256)));
}

// The host's standing answer to the box shown (the last box of the log), when it has one; the
// lock is held.
bool TakeStandingAnswer(ScriptState& s, int* id, int* line) {
  if (s.failed || s.standing.empty()) return false;
  for (auto it = s.log.rbegin(); it != s.log.rend(); ++it) {
    if (it->rfind("message box: ", 0) != 0) continue;
    for (const auto& [text, answer] : s.standing) {
      if (it->find(text) == std::string::npos) continue;
      *id = answer;
      *line = 0;
      s.log.push_back("message box answered by the host: " + AnswerName(answer));
      return true;
    }
    return false;
  }
  return false;
}

bool ScriptTakePrompt(PromptKind kind, int* id, bool* dismiss, int* line) {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // A scripted answer comes first; the host answers only a box the script leaves unanswered.
  const bool scripted = !s.actions.empty() && s.actions.front().kind == WINPLAT_ACT_ANSWER;
  if (kind == PromptKind::Box && !scripted && TakeStandingAnswer(s, id, line)) return *dismiss = false, true;
  if (s.failed || s.actions.empty()) return false;
  const Action& a = s.actions.front();
  bool fits = kind == PromptKind::Box ? a.kind == WINPLAT_ACT_ANSWER
                                      : (a.kind == WINPLAT_ACT_MENU || a.kind == WINPLAT_ACT_DISMISS_MENU);
  if (!fits) return false;
  *id = a.id;
  *dismiss = a.kind == WINPLAT_ACT_DISMISS_MENU;
  *line = a.line;
  s.log.push_back("script line " + std::to_string(a.line) + ": " + Describe(a));
  s.actions.pop_front();
  return true;
}

PromptStep ScriptPromptIdle(PromptKind kind, int* id, bool* dismiss, int* line) {
  Action a;
  {
    ScriptState& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.failed) return PromptStep::None;
    if (s.actions.empty()) {
      if (kind == PromptKind::Box && TakeStandingAnswer(s, id, line)) return *dismiss = false, PromptStep::Taken;
      return PromptStep::None;
    }
    const DWORD next = s.actions.front().kind;
    if (next == WINPLAT_ACT_WAIT || next == WINPLAT_ACT_SNAPSHOT) {
      a = std::move(s.actions.front());
      s.actions.pop_front();
    }
  }
  if (a.kind == 0) return ScriptTakePrompt(kind, id, dismiss, line) ? PromptStep::Taken : PromptStep::None;
  UiLog("script line " + std::to_string(a.line) + ": " + Describe(a));
  Runner r(a);
  if (!r.Run()) {
    ScriptFail(a.line, Describe(a) + ": " + r.Why());
    return PromptStep::None;
  }
  return PromptStep::Ran;
}

int ScriptLastActionLine() {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.lastActionLine;
}

void ScriptFail(int line, const std::string& why) {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.failed) return;
  s.failed = true;
  s.failure = (line ? "line " + std::to_string(line) + ": " : std::string()) + why;
  s.actions.clear();
  s.log.push_back("script failed: " + s.failure);
}

std::string AnswerName(int id) {
  const char* n = NameOf(kAnswers, id);
  return n ? n : std::to_string(id);
}

bool ScriptStrict() {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.strict;
}

}  // namespace wp::user

using namespace wp::user;

WINPLAT_API BOOL WinplatScriptLoad(const char* text, char* error, DWORD errorSize) {
  if (!text) return CopyText("", error, errorSize), FALSE;
  const size_t size = std::min<size_t>(std::strlen(text), 0xFFFFFFFFu);
  return WinplatScriptLoadText(text, static_cast<DWORD>(size), error, errorSize);
}

WINPLAT_API BOOL WinplatScriptLoadText(const char* text, DWORD size, char* error, DWORD errorSize) {
  CopyText("", error, errorSize);
  if (!text) return FALSE;
  std::vector<Action> parsed;
  std::string_view all(text, size);
  // Editors that save "UTF-8 with signature" put a byte-order mark first; it is no action.
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  // Saved as "Unicode", every other byte of an English script is a NUL: said as what it is.
  if (all.substr(0, 2) == "\xFF\xFE" || all.substr(0, 2) == "\xFE\xFF") {
    CopyText(std::string("line 1: the text is UTF-16: save it as UTF-8 (it starts with the bytes ") +
                 (all[0] == '\xFF' ? "FF FE" : "FE FF") + ")",
             error, errorSize);
    return FALSE;
  }
  int lineNo = 0;
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    ++lineNo;
    std::string err;
    if (line.size() > kMaxLine) err = "line longer than the limit";
    // A NUL ends a C string: a reader that stopped there would drop the lines after it unsaid.
    if (const size_t nul = line.find('\0'); err.empty() && nul != std::string_view::npos)
      err = "a NUL byte (\\x00) at column " + std::to_string(nul + 1) + ": a script is text; save it as UTF-8";
    Action a;
    bool empty = false;
    if (err.empty() && ParseLine(line, &a, &empty, &err) && empty) continue;
    if (err.empty() && parsed.size() >= kMaxActions) err = "too many actions";
    if (!err.empty()) {
      CopyText("line " + std::to_string(lineNo) + ": " + err, error, errorSize);
      return FALSE;
    }
    a.line = lineNo;
    parsed.push_back(std::move(a));
  }
  WinplatScriptClear();
  ScriptState& s = S();
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.actions.assign(parsed.begin(), parsed.end());
  }
  Install();
  return TRUE;
}

WINPLAT_API BOOL WinplatScriptPush(const WINPLAT_SCRIPT_ACTION* action) {
  if (!action || action->kind < WINPLAT_ACT_PAGE || action->kind > WINPLAT_ACT_SNAPSHOT_PAGES) return FALSE;
  Action a;
  a.kind = action->kind;
  a.id = action->id;
  a.index = action->index;
  a.value = action->value;
  a.hasPoint = action->hasPoint != FALSE || action->kind == WINPLAT_ACT_DRAG;
  a.at = action->at;
  a.to = action->to;
  if (action->text) a.text.assign(action->text, strnlen(action->text, kMaxText + 1));
  if (a.text.size() > kMaxText) return FALSE;
  if (!Append(std::move(a))) return FALSE;
  Install();
  return TRUE;
}

WINPLAT_API void WinplatScriptSetNameResolver(int (*resolve)(const char* name, BOOL page, int* id)) {
  g_nameResolver.store(resolve);
}

WINPLAT_API void WinplatScriptSetNameSuggester(void (*suggest)(const char* name, BOOL page, char* out, DWORD size)) {
  g_nameSuggester.store(suggest);
}

WINPLAT_API void WinplatScriptStandingAnswer(const char* text, int answer) {
  ScriptState& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  if (text == nullptr) {
    s.standing.clear();
  } else {
    s.standing.emplace_back(text, answer);
  }
}

WINPLAT_API void WinplatScriptClear(void) {
  ScriptState& s = S();
  bool wasInstalled;
  {
    std::lock_guard<std::mutex> g(s.lock);
    s.actions.clear();
    s.failed = false;
    s.failure.clear();
    s.exhaustedLogged = false;
    s.lastShown = nullptr;
    s.lastActionLine = 0;
    wasInstalled = s.installed;
    s.installed = false;
  }
  if (wasInstalled) SetScriptIdleHook(nullptr, nullptr);
}

WINPLAT_API void WinplatScriptSetSnapshotFolder(const char* folder) {
  std::lock_guard<std::mutex> g(S().lock);
  S().snapshotFolderSet = folder != nullptr;
  S().snapshotFolder = folder ? folder : "";
}

WINPLAT_API void WinplatScriptSetStrict(BOOL strict) {
  std::lock_guard<std::mutex> g(S().lock);
  S().strict = strict != FALSE;
}

WINPLAT_API DWORD WinplatScriptRemaining(void) {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(S().actions.size());
}

WINPLAT_API BOOL WinplatScriptFailed(char* message, DWORD size) {
  std::lock_guard<std::mutex> g(S().lock);
  CopyText(S().failure, message, size);
  return S().failed ? TRUE : FALSE;
}

WINPLAT_API int WinplatUiLogLine(DWORD index, char* buffer, DWORD size) {
  std::lock_guard<std::mutex> g(S().lock);
  if (index >= S().log.size()) return -1;
  CopyText(S().log[index], buffer, size);
  return static_cast<int>(S().log[index].size());
}

WINPLAT_API DWORD WinplatUiLogCount(void) {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(S().log.size());
}

WINPLAT_API void WinplatUiLogClear(void) {
  std::lock_guard<std::mutex> g(S().lock);
  S().log.clear();
}
