// Facts of the machine's user interface: system metrics and colours (fixed values of ours that
// tests may change), the system cursors, the double-click time and the beep (icons: gdi/icons.cpp).
#include <array>
#include <cstdio>
#include <map>
#include <mutex>

#include "core.h"
#include "gdi/gdi_window.h"
#include "gdi/gdi_internal.h"
#include "user/user_internal.h"
#include "winplat/resources.h"
#include "winplat/user_host.h"

namespace {

struct Metric {
  int index;
  int value;
};
// A 1920 x 1080 screen at 96 dpi with the classic frame sizes.
constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, 1920},   {SM_CYSCREEN, 1080},   {SM_CXVSCROLL, 17},      {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 23},    {SM_CXBORDER, 1},      {SM_CYBORDER, 1},        {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},    {SM_CYVTHUMB, 17},     {SM_CXHTHUMB, 17},       {SM_CXICON, 32},
    {SM_CYICON, 32},       {SM_CXCURSOR, 32},     {SM_CYCURSOR, 32},       {SM_CYMENU, 20},
    {SM_CXFULLSCREEN, 1920}, {SM_CYFULLSCREEN, 1017}, {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},    {SM_SWAPBUTTON, 0},    {SM_CXMIN, 136},         {SM_CYMIN, 39},
    {SM_CXSIZE, 36},       {SM_CYSIZE, 22},       {SM_CXFRAME, 4},         {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4},   {SM_CYDOUBLECLK, 4},   {SM_CXEDGE, 2},          {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},     {SM_CYSMICON, 16},     {SM_CXDRAG, 4},          {SM_CYDRAG, 4},
    {SM_CXMENUCHECK, 13},  {SM_CYMENUCHECK, 13},  {SM_CXVIRTUALSCREEN, 1920}, {SM_CYVIRTUALSCREEN, 1080},
    {SM_CMONITORS, 1},     {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},   {SM_REMOTESESSION, 0},
};

// The look of our own that the drawing engine also uses: light grey faces, white windows, black
// text, a blue selection (COLORREF values, 0x00BBGGRR).
constexpr COLORREF kColors[31] = {
    0xC8C8C8, 0x808000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933,
    0xF0F0F0};

struct Facts {
  std::mutex lock;
  std::map<int, int> metrics;
  std::array<COLORREF, 31> colors{};
  std::map<std::pair<int, COLORREF>, HBRUSH> brushes;
  HCURSOR current = nullptr;
  Facts() {
    for (const auto& m : kMetrics) metrics[m.index] = m.value;
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = kColors[i];
  }
};
Facts& F() {
  static auto* f = new Facts();
  return *f;
}

// System cursors are fixed handle values derived from their ids; module cursors get fresh ones.
HCURSOR SystemCursor(WORD id) { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0xC0000000u | id)); }

constexpr WORD kSystemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                   32644, 32645, 32646, 32648, 32649, 32650, 32651};

}  // namespace

WINPLAT_API int WINAPI GetSystemMetrics(int index) {
  std::lock_guard<std::mutex> g(F().lock);
  auto it = F().metrics.find(index);
  return it == F().metrics.end() ? 0 : it->second;
}

WINPLAT_API DWORD WINAPI GetSysColor(int index) {
  if (index < 0 || index >= 31) return 0;
  std::lock_guard<std::mutex> g(F().lock);
  return F().colors[static_cast<size_t>(index)];
}

// The brush of a system colour in its current colour; DeleteObject never frees it.
WINPLAT_API HBRUSH WINAPI GetSysColorBrush(int index) {
  if (index < 0 || index >= 31) return nullptr;
  return wp::gdi::SysColorBrush(index, GetSysColor(index));
}

WINPLAT_API HCURSOR WINAPI LoadCursorW(HINSTANCE inst, LPCWSTR name) {
  if (!inst) {
    if (!IS_INTRESOURCE(name)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    for (WORD k : kSystemCursors)
      if (k == id) return SystemCursor(id);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return LoadImageW(inst, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
}

WINPLAT_API HCURSOR WINAPI SetCursor(HCURSOR c) {
  std::lock_guard<std::mutex> g(F().lock);
  HCURSOR old = F().current;
  F().current = c;
  return old;
}

WINPLAT_API HCURSOR WINAPI GetCursor(void) {
  std::lock_guard<std::mutex> g(F().lock);
  return F().current;
}

WINPLAT_API UINT WINAPI GetDoubleClickTime(void) {
  wp::user::LogText("GetDoubleClickTime: 500");
  return 500;
}

WINPLAT_API BOOL WINAPI MessageBeep(UINT type) {
  char note[64];
  std::snprintf(note, sizeof note, "MessageBeep 0x%x", type);
  wp::user::LogText(note);
  return TRUE;
}

WINPLAT_API void WinplatSetSystemMetric(int index, int value) {
  std::lock_guard<std::mutex> g(F().lock);
  F().metrics[index] = value;
}

WINPLAT_API void WinplatSetSysColor(int index, COLORREF color) {
  if (index < 0 || index >= 31) return;
  std::lock_guard<std::mutex> g(F().lock);
  F().colors[static_cast<size_t>(index)] = color;
}
