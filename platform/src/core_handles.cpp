// The kernel handle table: small numbers that stand for objects, so that a stale or forged
// handle is refused instead of dereferenced.
#include <map>
#include <mutex>

#include "core.h"

namespace wp {

namespace {
std::mutex g_handleLock;
std::map<uintptr_t, std::shared_ptr<Object>>& HandleTable() {
  static auto* t = new std::map<uintptr_t, std::shared_ptr<Object>>();
  return *t;
}
uintptr_t g_nextHandle = 0x1000;
}  // namespace

HANDLE NewHandle(std::shared_ptr<Object> obj) {
  std::lock_guard<std::mutex> g(g_handleLock);
  g_nextHandle += 4;
  HandleTable()[g_nextHandle] = std::move(obj);
  return reinterpret_cast<HANDLE>(g_nextHandle);
}

std::shared_ptr<Object> LookupHandle(HANDLE h, Kind kind) {
  std::lock_guard<std::mutex> g(g_handleLock);
  auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
  if (it == HandleTable().end()) return nullptr;
  if (kind != Kind::Any && it->second->kind != kind) return nullptr;
  return it->second;
}

bool CloseObjectHandle(HANDLE h, Kind kind) {
  std::shared_ptr<Object> victim;  // destroyed outside the lock
  {
    std::lock_guard<std::mutex> g(g_handleLock);
    auto it = HandleTable().find(reinterpret_cast<uintptr_t>(h));
    if (it == HandleTable().end()) return false;
    if (kind != Kind::Any && it->second->kind != kind) return false;
    victim = std::move(it->second);
    HandleTable().erase(it);
  }
  return true;
}

}  // namespace wp
