// The kernel handle table: small numbers that stand for objects, so that a stale or forged
// handle is refused instead of dereferenced.
#include <map>
#include <mutex>

#include "core.h"
#include "handle_ranges.h"

namespace wp {

namespace {
std::mutex g_handleLock;
std::map<uintptr_t, std::shared_ptr<Object>>& HandleTable() {
  static auto* t = new std::map<uintptr_t, std::shared_ptr<Object>>();
  return *t;
}
// Kernel objects and GDI objects share the table but not the numbers.
uintptr_t g_lastKernel = 0;
uintptr_t g_lastGdi = 0;

bool IsUserOrGdi(Kind k) { return k == Kind::Gdi || k == Kind::Icon; }
// Any matches the kernel objects that CloseHandle closes; a GDI object, an icon, a printer or a
// find handle matches only its own kind, so CloseHandle and the kernel calls never reach one (each
// has its own release: DeleteObject, DestroyIcon, ClosePrinter, FindClose).
bool KindMatches(const Object& o, Kind kind) {
  if (kind != Kind::Any) return o.kind == kind;
  return !IsUserOrGdi(o.kind) && o.kind != Kind::Printer && o.kind != Kind::Find;
}
}  // namespace

HANDLE NewHandle(std::shared_ptr<Object> obj) {
  std::lock_guard<std::mutex> g(g_handleLock);
  const bool gdi = IsUserOrGdi(obj->kind);
  uintptr_t& last = gdi ? g_lastGdi : g_lastKernel;
  const uintptr_t h = NextHandleNumber(gdi ? kGdiHandles : kKernelHandles, last,
                                       [](uintptr_t n) { return HandleTable().count(n) != 0; });
  last = h;
  HandleTable()[h] = std::move(obj);
  return reinterpret_cast<HANDLE>(h);
}

std::shared_ptr<Object> LookupHandle(HANDLE h, Kind kind) {
  std::lock_guard<std::mutex> g(g_handleLock);
  auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
  if (it == HandleTable().end()) return nullptr;
  if (!KindMatches(*it->second, kind)) return nullptr;
  return it->second;
}

bool CloseObjectHandle(HANDLE h, Kind kind) {
  std::shared_ptr<Object> victim;  // destroyed outside the lock
  {
    std::lock_guard<std::mutex> g(g_handleLock);
    auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
    if (it == HandleTable().end()) return false;
    if (!KindMatches(*it->second, kind)) return false;
    victim = std::move(it->second);
    HandleTable().erase(it);
  }
  return true;
}

}  // namespace wp
