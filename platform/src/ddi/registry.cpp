// The table of live engine objects and the handles that name some of them.
#include <unordered_map>

#include "ddi_internal.h"
#include "handle_ranges.h"

namespace wp::ddi {
namespace {

struct Table {
  std::unordered_map<const void*, std::unique_ptr<Obj>> objects;
  // Objects found lately, by their record, in slots chosen by the record's address: a drawing
  // call asks about its path, clip, brush, transform and font in turn, many times, and each of
  // those answers then costs a compare instead of a hash look-up. A slot is emptied when its
  // record is registered again or freed, so it never names a dead object.
  struct Recent {
    const void* record = nullptr;
    Obj* object = nullptr;
  };
  static constexpr size_t kRecent = 16;
  Recent recent[kRecent];
  std::unordered_map<uintptr_t, const void*> handles;
  uintptr_t lastHandle = 0;  // numbered in the engine's own range, apart from kernel and GDI handles
};

Table& T() {
  static Table* t = new Table;  // lives for the process, like the OS's object table
  return *t;
}

// The records are parts of heap blocks of at least 16 bytes: the bits above them spread.
Table::Recent& RecentSlot(Table& t, const void* record) {
  return t.recent[(reinterpret_cast<uintptr_t>(record) >> 4) % Table::kRecent];
}

void ForgetRecent(Table& t, const void* record) {
  Table::Recent& r = RecentSlot(t, record);
  if (r.record == record) r = Table::Recent{};
}

}  // namespace

std::mutex& TableLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

void* Register(const void* publicRecord, std::unique_ptr<Obj> obj) {
  ForgetRecent(T(), publicRecord);
  T().objects[publicRecord] = std::move(obj);
  return const_cast<void*>(publicRecord);
}

Obj* FindAnyLocked(const void* publicRecord) {
  if (!publicRecord) return nullptr;
  Table& t = T();
  Table::Recent& r = RecentSlot(t, publicRecord);
  if (r.record == publicRecord) return r.object;
  auto it = t.objects.find(publicRecord);
  if (it == t.objects.end()) return nullptr;
  r = {publicRecord, it->second.get()};
  return r.object;
}

Obj* FindLocked(const void* publicRecord, Kind kind) {
  Obj* o = FindAnyLocked(publicRecord);
  return o != nullptr && o->kind == kind ? o : nullptr;
}

bool FreeLocked(const void* publicRecord) {
  auto it = T().objects.find(publicRecord);
  if (it == T().objects.end()) return false;
  ForgetRecent(T(), publicRecord);
  std::unique_ptr<Obj> doomed = std::move(it->second);
  T().objects.erase(it);
  return true;
}

void* NewHandle(const void* publicRecord) {
  const uintptr_t h =
      wp::NextHandleNumber(wp::kEngineHandles, T().lastHandle, [](uintptr_t n) { return T().handles.count(n) != 0; });
  T().lastHandle = h;
  T().handles[h] = publicRecord;
  return reinterpret_cast<void*>(h);
}

const void* HandleTarget(const void* handle) {
  auto it = T().handles.find(reinterpret_cast<uintptr_t>(handle));
  return it == T().handles.end() ? nullptr : it->second;
}

void DropHandle(const void* handle) { T().handles.erase(reinterpret_cast<uintptr_t>(handle)); }

}  // namespace wp::ddi

using namespace wp::ddi;

WINPLAT_API BOOL WinplatDdiFree(void* obj) {
  std::lock_guard<std::mutex> g(TableLock());
  // One look-up, then the kinds a host may free.
  Obj* o = FindAnyLocked(obj);
  if (o != nullptr) {
    switch (o->kind) {
      case Kind::Path:
      case Kind::Clip:
      case Kind::String:
      case Kind::Font:
      case Kind::Xform:
      case Kind::Brush:
      case Kind::Xlate:
      case Kind::LineAttrs: break;
      default: o = nullptr;
    }
  }
  if (!o || (o->kind == Kind::Path && static_cast<Path*>(o)->fontOwned)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return FreeLocked(obj) ? TRUE : FALSE;
}

void wp::ddi::ForEachLocked(const std::function<void(const Obj&)>& fn) {
  for (const auto& [record, object] : T().objects) fn(*object);
}

WINPLAT_API ULONG WinplatDdiLiveObjects(void) {
  std::lock_guard<std::mutex> g(TableLock());
  ULONG n = 0;
  for (auto& [k, v] : T().objects) {
    if (v->kind == Kind::Path && static_cast<Path*>(v.get())->fontOwned) continue;  // counted with the font
    ++n;
  }
  return n;
}
