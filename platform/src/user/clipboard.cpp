// The clipboard: GlobalAlloc'ed blocks by format; CF_TEXT and CF_UNICODETEXT are converted into
// each other on request, as the system does.
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "core.h"
#include "user/user_internal.h"
#include "winplat/codepage.h"
#include "winplat/memory.h"
#include "winplat/user_host.h"

namespace {

// Keeps one process-wide clipboard: a map from format number to global memory block, guarded by a
// mutex. A thread opens it, may empty it, sets or gets data and closes it; these later calls fail
// with ERROR_CLIPBOARD_NOT_OPEN on a thread that does not have it open. Blocks in the map are
// freed on replacement or emptying, so callers must not free them. Text is converted only when it
// is asked for in the format that was not stored.
struct Board {
  std::mutex lock;
  bool open = false;
  std::thread::id openThread;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  bool locked = false;
  std::map<UINT, HANDLE> data;  // owned by the clipboard
};
Board& B() {
  static auto* b = new Board();
  return *b;
}

// Callers already hold the lock. The mutex is not recursive, so neither this nor FreeAll may take
// it.
bool OpenHere() { return B().open && B().openThread == std::this_thread::get_id(); }

void FreeAll() {
  for (auto& [f, h] : B().data) GlobalFree(h);
  B().data.clear();
}

// A copy of `h` converted to the other text format.
HANDLE Convert(HANDLE h, UINT to) {
  SIZE_T size = GlobalSize(h);
  const void* src = GlobalLock(h);
  if (!src) return nullptr;
  HGLOBAL out = nullptr;
  if (to == CF_TEXT) {
    const auto* w = static_cast<const WCHAR*>(src);
    // Counting stops at the terminator or at the end of the block, whichever comes first, so an
    // unterminated block is not overrun.
    int n = 0;
    while (static_cast<SIZE_T>(n) < size / sizeof(WCHAR) && w[n]) ++n;
    int bytes = WideCharToMultiByte(CP_ACP, 0, w, n, nullptr, 0, nullptr, nullptr);
    out = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(bytes) + 1);
    if (out) {
      auto* p = static_cast<char*>(GlobalLock(out));
      WideCharToMultiByte(CP_ACP, 0, w, n, p, bytes, nullptr, nullptr);
      p[bytes] = 0;
      GlobalUnlock(out);
    }
  } else {
    const auto* a = static_cast<const char*>(src);
    int n = 0;
    while (static_cast<SIZE_T>(n) < size && a[n]) ++n;
    int chars = MultiByteToWideChar(CP_ACP, 0, a, n, nullptr, 0);
    out = GlobalAlloc(GMEM_MOVEABLE, (static_cast<SIZE_T>(chars) + 1) * sizeof(WCHAR));
    if (out) {
      auto* p = static_cast<WCHAR*>(GlobalLock(out));
      MultiByteToWideChar(CP_ACP, 0, a, n, p, chars);
      p[chars] = 0;
      GlobalUnlock(out);
    }
  }
  GlobalUnlock(h);
  return out;
}

UINT Partner(UINT f) { return f == CF_TEXT ? CF_UNICODETEXT : f == CF_UNICODETEXT ? CF_TEXT : 0; }

}  // namespace

WINPLAT_API BOOL WINAPI OpenClipboard(HWND h) {
  std::lock_guard<std::mutex> g(B().lock);
  // The same thread may open again, which only replaces the window. Opens are not counted, so one
  // close ends them all.
  if (B().locked || (B().open && B().openThread != std::this_thread::get_id())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  B().open = true;
  B().openThread = std::this_thread::get_id();
  B().openWindow = h;
  return TRUE;
}

WINPLAT_API BOOL WINAPI CloseClipboard(void) {
  std::lock_guard<std::mutex> g(B().lock);
  if (!OpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  B().open = false;
  return TRUE;
}

WINPLAT_API BOOL WINAPI EmptyClipboard(void) {
  std::lock_guard<std::mutex> g(B().lock);
  if (!OpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  FreeAll();
  // Ownership changes here, at emptying, and not when the clipboard is opened.
  B().owner = B().openWindow;
  return TRUE;
}

WINPLAT_API HANDLE WINAPI SetClipboardData(UINT format, HANDLE mem) {
  std::lock_guard<std::mutex> g(B().lock);
  if (!OpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  // When the call fails, the block stays the caller's.
  if (!mem || !GlobalSize(mem)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& d = B().data;
  // Setting the same handle again must not free it, or the map would hold a dead block.
  if (auto it = d.find(format); it != d.end() && it->second != mem) GlobalFree(it->second);
  d[format] = mem;
  // A conversion made from the old text is stale now.
  if (UINT p = Partner(format)) {
    // Cached conversions sit under the format with bit 16 set: storing CF_TEXT (1) drops the
    // converted CF_UNICODETEXT (13) at 0x1000D.
    if (auto it = d.find(p | 0x10000); it != d.end()) {
      GlobalFree(it->second);
      d.erase(it);
    }
  }
  return mem;
}

WINPLAT_API HANDLE WINAPI GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> g(B().lock);
  if (!OpenHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  auto& d = B().data;
  if (auto it = d.find(format); it != d.end()) return it->second;
  // Converted text is cached under a private key so that repeated calls answer the same block.
  UINT p = Partner(format);
  if (auto it = d.find(format | 0x10000); it != d.end()) return it->second;
  if (p) {
    if (auto it = d.find(p); it != d.end()) {
      HANDLE c = Convert(it->second, format);
      // The converted block joins the map, so FreeAll releases it too.
      if (c) d[format | 0x10000] = c;
      return c;
    }
  }
  SetLastError(ERROR_NOT_FOUND);
  return nullptr;
}

WINPLAT_API BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> g(B().lock);
  auto& d = B().data;
  UINT p = Partner(format);
  // Answers without the clipboard being open, and reports text that could be converted as present.
  return d.count(format) || (p && d.count(p)) ? TRUE : FALSE;
}

WINPLAT_API int WINAPI CountClipboardFormats(void) {
  std::lock_guard<std::mutex> g(B().lock);
  int n = 0;
  bool text = false;
  for (auto& [f, h] : B().data) {
    if (f & 0x10000) continue;
    ++n;
    if (Partner(f)) text = true;
  }
  // Text stored in one format counts as two, since the other can be converted: CF_UNICODETEXT
  // alone gives 1 + 1 = 2. Cached conversions were skipped above and do not add again.
  return n + (text && !(B().data.count(CF_TEXT) && B().data.count(CF_UNICODETEXT)) ? 1 : 0);
}

WINPLAT_API BOOL WinplatSetClipboardText(LPCWSTR text) {
  if (!text) return FALSE;
  const size_t n = wp::WLen(text);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(WCHAR));
  if (!mem) return FALSE;
  auto* p = static_cast<WCHAR*>(GlobalLock(mem));
  std::memcpy(p, text, (n + 1) * sizeof(WCHAR));
  GlobalUnlock(mem);
  std::lock_guard<std::mutex> g(B().lock);
  // Refused even when the calling thread is the one that has it open. The new block is not in the
  // map yet, so it is freed here.
  if (B().open || B().locked) {
    GlobalFree(mem);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  FreeAll();
  B().owner = nullptr;  // another program's
  B().data[CF_UNICODETEXT] = mem;
  return TRUE;
}

WINPLAT_API void WinplatSetClipboardLocked(BOOL locked) {
  std::lock_guard<std::mutex> g(B().lock);
  // Stops later opens and WinplatSetClipboardText; a thread that already has the clipboard open
  // can go on using it.
  B().locked = locked != FALSE;
}
