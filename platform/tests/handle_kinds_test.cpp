// Handles of different families (kernel objects, GDI objects, engine objects, registry keys, icons) never
// stand for one another: every call given a handle of another family refuses it and leaves the
// object it names, and any object that happens to share its number, alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "temp_machine.h"
#include <windows.h>
#include <winddi.h>

namespace {

enum class Family { Kernel, Gdi, Engine, Registry, Icon };

struct ObjectKind {
  const char* name;
  Family family;
  std::function<void*()> make;
  std::function<bool(void*)> works;  // still the object it was made as
  std::function<bool(void*)> close;  // its own family's release
};

// A call that acts on a handle of one family; true when it accepted the handle.
struct Call {
  const char* name;
  Family family;
  std::function<bool(void*)> accepts;
};

HSURF Surf(void* h) { return static_cast<HSURF>(h); }

TEST(HandleKinds, EveryCallRefusesEveryOtherFamily) {
  winplat_testing::TempMachine machine;
  const ObjectKind kinds[] = {
      {"event", Family::Kernel, [] { return static_cast<void*>(CreateEventW(nullptr, TRUE, FALSE, nullptr)); },
       [](void* h) { return SetEvent(h) && WaitForSingleObject(h, 0) == WAIT_OBJECT_0 && ResetEvent(h); },
       [](void* h) { return CloseHandle(h) != FALSE; }},
      {"brush", Family::Gdi, [] { return static_cast<void*>(CreateSolidBrush(RGB(1, 2, 3))); },
       [](void* h) { return GetObjectType(h) == OBJ_BRUSH; }, [](void* h) { return DeleteObject(h) != FALSE; }},
      {"engine bitmap", Family::Engine,
       [] { return static_cast<void*>(EngCreateBitmap(SIZEL{4, 4}, 0, BMF_8BPP, 0, nullptr)); },
       [](void* h) {
         SURFOBJ* so = EngLockSurface(Surf(h));
         if (so) EngUnlockSurface(so);
         return so != nullptr;
       },
       [](void* h) { return EngDeleteSurface(Surf(h)) != FALSE; }},
      {"engine palette", Family::Engine,
       [] { return static_cast<void*>(EngCreatePalette(PAL_BGR, 0, nullptr, 0, 0, 0)); },
       [](void*) { return true; },  // nothing but its deletion reads it
       [](void* h) { return EngDeletePalette(static_cast<HPALETTE>(h)) != FALSE; }},
      {"icon", Family::Icon,
       [] {
         HBITMAP mask = CreateBitmap(4, 8, 1, 1, nullptr);
         ICONINFO info{TRUE, 0, 0, mask, nullptr};
         HICON icon = CreateIconIndirect(&info);
         DeleteObject(mask);
         return static_cast<void*>(icon);
       },
       [](void* h) {
         ICONINFO info{};
         if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
         DeleteObject(info.hbmMask);
         DeleteObject(info.hbmColor);
         return info.fIcon == TRUE;
       },
       [](void* h) { return DestroyIcon(static_cast<HICON>(h)) != FALSE; }},
      {"registry key", Family::Registry,
       [] {
         HKEY k = nullptr;
         RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\HandleKinds", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                         nullptr);
         return static_cast<void*>(k);
       },
       [](void* h) {
         DWORD v = 7;
         return RegSetValueExW(static_cast<HKEY>(h), u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), sizeof v) ==
                ERROR_SUCCESS;
       },
       [](void* h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; }},
  };
  const Call calls[] = {
      {"CloseHandle", Family::Kernel, [](void* h) { return CloseHandle(h) != FALSE; }},
      {"SetEvent", Family::Kernel, [](void* h) { return SetEvent(h) != FALSE; }},
      {"WaitForSingleObject", Family::Kernel, [](void* h) { return WaitForSingleObject(h, 0) != WAIT_FAILED; }},
      {"GetObjectType", Family::Gdi, [](void* h) { return GetObjectType(h) != 0; }},
      {"DeleteObject", Family::Gdi, [](void* h) { return DeleteObject(h) != FALSE; }},
      {"EngLockSurface", Family::Engine,
       [](void* h) {
         SURFOBJ* so = EngLockSurface(Surf(h));
         if (so) EngUnlockSurface(so);
         return so != nullptr;
       }},
      {"EngDeleteSurface", Family::Engine, [](void* h) { return EngDeleteSurface(Surf(h)) != FALSE; }},
      {"EngDeletePalette", Family::Engine,
       [](void* h) { return EngDeletePalette(static_cast<HPALETTE>(h)) != FALSE; }},
      {"DestroyIcon", Family::Icon, [](void* h) { return DestroyIcon(static_cast<HICON>(h)) != FALSE; }},
      {"GetIconInfo", Family::Icon,
       [](void* h) {
         ICONINFO info{};
         if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
         DeleteObject(info.hbmMask);
         DeleteObject(info.hbmColor);
         return true;
       }},
      {"RegCloseKey", Family::Registry, [](void* h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; }},
  };
  // Several of each, so that tables numbering alike would hand out equal numbers.
  constexpr int kEach = 24;
  std::vector<std::vector<void*>> made(std::size(kinds));
  for (size_t k = 0; k < std::size(kinds); ++k)
    for (int i = 0; i < kEach; ++i) {
      made[k].push_back(kinds[k].make());
      ASSERT_NE(made[k].back(), nullptr) << kinds[k].name;
    }
  for (size_t k = 0; k < std::size(kinds); ++k)
    for (const Call& c : calls) {
      if (c.family == kinds[k].family) continue;
      int taken = 0;
      for (void* h : made[k]) taken += c.accepts(h) ? 1 : 0;
      EXPECT_EQ(taken, 0) << c.name << " took a " << kinds[k].name;
    }
  for (size_t k = 0; k < std::size(kinds); ++k) {
    int harmed = 0, unclosed = 0;
    for (void* h : made[k]) {
      harmed += kinds[k].works(h) ? 0 : 1;
      unclosed += kinds[k].close(h) ? 0 : 1;
    }
    EXPECT_EQ(harmed, 0) << kinds[k].name << " harmed by calls of other families";
    EXPECT_EQ(unclosed, 0) << kinds[k].name;
  }
}

}  // namespace
