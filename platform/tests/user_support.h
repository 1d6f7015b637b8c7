// Shared by the window-manager tests: a recording window class and a clean desk per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winplat/user_host.h"
#include <windows.h>

namespace user_testing {

// Gives window tests a log of messages to compare against. Windows of the class Recorder run
// RecordingProc, which appends a Seen to the shared Journal unless Noise rejects the message;
// Commands and Messages then read the journal back for one window. Desk registers the class and
// empties the journal before a test, and cleans up again after it.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  bool operator==(const Seen& o) const { return hwnd == o.hwnd && msg == o.msg && wp == o.wp && lp == o.lp; }
};

// What the recording procedure saw; messages of no interest to the tests are left out.
inline std::vector<Seen>& Journal() {
  // A static inside an inline function is one object for the whole program, so source files that
  // include this header share it.
  static std::vector<Seen> j;
  return j;
}

// A message added here disappears from every log that uses this filter, so tests that compare
// whole message lists change with it.
inline bool Noise(UINT m) {
  switch (m) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_ERASEBKGND:
    case WM_NCACTIVATE:
    case WM_GETDLGCODE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_GETFONT:
    case WM_QUERYUISTATE:
    case WM_NOTIFYFORMAT:
      return true;
    default:
      return false;
  }
}

inline LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Recorded before the default handling, so messages which that handling sends to the window
  // appear after the one that caused them.
  if (!Noise(m)) Journal().push_back(Seen{h, m, wp, lp});
  return DefWindowProcW(h, m, wp, lp);
}

// The WM_COMMAND notices a parent received, as (control id, code) pairs.
inline std::vector<std::pair<int, int>> Commands(HWND parent) {
  std::vector<std::pair<int, int>> out;
  for (const Seen& s : Journal())
    if (s.hwnd == parent && s.msg == WM_COMMAND) out.emplace_back(LOWORD(s.wp), HIWORD(s.wp));
  return out;
}

inline std::vector<UINT> Messages(HWND h) {
  std::vector<UINT> out;
  for (const Seen& s : Journal())
    if (s.hwnd == h) out.push_back(s.msg);
  return out;
}


class Desk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so the class is registered on a fresh desk.
    WinplatUserReset();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = u"Recorder";
    wc.cbWndExtra = 16;
    RegisterClassExW(&wc);
    Journal().clear();
  }
  void TearDown() override {
    WinplatUserReset();
    // Cleared after the reset, so anything recorded during it goes too.
    Journal().clear();
  }
  HWND TopLevel(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    // Creation itself sends messages, so the journal is no longer empty when this returns.
    return CreateWindowExW(0, u"Recorder", u"top", style, 10, 10, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, LPCWSTR cls, DWORD style, int id, int x = 10, int y = 10, int cx = 100, int cy = 24,
             LPCWSTR text = u"") {
    // For a child window the menu argument carries the control id.
    return CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
};

}  // namespace user_testing
