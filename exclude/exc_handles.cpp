// Registry of live option handles: a list guarded by one lock, each entry with a lock of its own
// that a call on the handle holds. An entry lives until its last user has let it go.
#include "exc_handles.h"

#include <cstdint>
#include <mutex>
#include <new>

struct Entry {
  uintptr_t value = 0;
  ExcHandle* handle = nullptr;
  std::mutex use;      // held by the call running on the handle
  LONG users = 0;      // calls holding or waiting for `use`, guarded by g_registryLock
  bool gone = false;   // freed: guarded by `use`
  Entry* next = nullptr;
};

namespace {

std::mutex g_registryLock;
Entry* g_first = nullptr;
// Values step by 16 from an odd-looking start, so that neither small integers nor pointers a
// caller may hold by mistake name a handle.
uintptr_t g_nextValue = 0x5E0010;

Entry* Find(uintptr_t value) {
  for (Entry* e = g_first; e != nullptr; e = e->next)
    if (e->value == value) return e;
  return nullptr;
}

void Unlink(Entry* entry) {
  for (Entry** link = &g_first; *link != nullptr; link = &(*link)->next) {
    if (*link == entry) {
      *link = entry->next;
      return;
    }
  }
}

// Drops one user; the entry goes with its last user once it is out of the list.
void Leave(Entry* entry) {
  bool last;
  {
    std::lock_guard<std::mutex> lock(g_registryLock);
    last = --entry->users == 0 && Find(entry->value) != entry;
  }
  if (last) delete entry;
}

// Joins the entry of a value as a user; null when the value is not live.
Entry* Join(HANDLE value) {
  std::lock_guard<std::mutex> lock(g_registryLock);
  Entry* entry = value != nullptr ? Find(reinterpret_cast<uintptr_t>(value)) : nullptr;
  if (entry != nullptr) ++entry->users;
  return entry;
}

}  // namespace

HANDLE ExcRegisterHandle(ExcHandle* handle) {
  if (handle == nullptr) return nullptr;
  Entry* entry = new (std::nothrow) Entry;
  if (entry == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(g_registryLock);
  entry->value = g_nextValue;
  g_nextValue += 16;
  entry->handle = handle;
  entry->next = g_first;
  g_first = entry;
  return reinterpret_cast<HANDLE>(entry->value);
}

ExcHandle* ExcUnregisterHandle(HANDLE value) {
  Entry* entry;
  {
    std::lock_guard<std::mutex> lock(g_registryLock);
    entry = value != nullptr ? Find(reinterpret_cast<uintptr_t>(value)) : nullptr;
    if (entry == nullptr) return nullptr;
    Unlink(entry);  // no new call finds it from here on
    ++entry->users;
  }
  ExcHandle* handle;
  {
    std::lock_guard<std::mutex> use(entry->use);  // waits for the call in progress
    handle = entry->handle;
    entry->handle = nullptr;
    entry->gone = true;
  }
  Leave(entry);
  return handle;
}

ExcHandleUse::ExcHandleUse(HANDLE value) {
  entry_ = Join(value);
  if (entry_ == nullptr) return;
  entry_->use.lock();
  if (entry_->gone) {
    entry_->use.unlock();
    Leave(entry_);
    entry_ = nullptr;
    return;
  }
  handle_ = entry_->handle;
}

ExcHandleUse::~ExcHandleUse() {
  if (entry_ == nullptr) return;
  entry_->use.unlock();
  Leave(entry_);
}
