// The table of live engine objects and the handles that name some of them.
#include <unordered_map>

#include "ddi_internal.h"
#include "handle_ranges.h"

namespace wp::ddi {
namespace {

struct Table {
  std::unordered_map<const void*, std::unique_ptr<Obj>> objects;
  // The object found last: a drawing call asks about the same font or string many times in a row.
  const void* lastRecord = nullptr;
  Obj* lastObject = nullptr;
  std::unordered_map<uintptr_t, const void*> handles;
  uintptr_t lastHandle = 0;  // numbered in the engine's own range, apart from kernel and GDI handles
};

Table& T() {
  static Table* t = new Table;  // lives for the process, like the OS's object table
  return *t;
}

}  // namespace

std::mutex& TableLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}

void* Register(const void* publicRecord, std::unique_ptr<Obj> obj) {
  if (T().lastRecord == publicRecord) T().lastRecord = nullptr, T().lastObject = nullptr;
  T().objects[publicRecord] = std::move(obj);
  return const_cast<void*>(publicRecord);
}

Obj* FindLocked(const void* publicRecord, Kind kind) {
  if (!publicRecord) return nullptr;
  Table& t = T();
  if (publicRecord == t.lastRecord) return t.lastObject->kind == kind ? t.lastObject : nullptr;
  auto it = t.objects.find(publicRecord);
  if (it == t.objects.end() || it->second->kind != kind) return nullptr;
  t.lastRecord = publicRecord;
  t.lastObject = it->second.get();
  return t.lastObject;
}

bool FreeLocked(const void* publicRecord) {
  auto it = T().objects.find(publicRecord);
  if (it == T().objects.end()) return false;
  if (T().lastRecord == publicRecord) T().lastRecord = nullptr, T().lastObject = nullptr;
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
  auto* o = [&]() -> Obj* {
    for (Kind k : {Kind::Path, Kind::Clip, Kind::String, Kind::Font, Kind::Xform, Kind::Brush, Kind::Xlate,
                   Kind::LineAttrs}) {
      if (Obj* f = FindLocked(obj, k)) return f;
    }
    return nullptr;
  }();
  if (!o || (o->kind == Kind::Path && static_cast<Path*>(o)->fontOwned)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return FreeLocked(obj) ? TRUE : FALSE;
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
