// Handles of different families (kernel objects, GDI objects, engine objects, registry keys, icons,
// windows, printers, find handles) never
// stand for one another: every call given a handle of another family refuses it and leaves the
// object it names, and any object that happens to share its number, alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "temp_machine.h"
#include <windows.h>
#include <winddi.h>
#include <winspool.h>

namespace {

// Handles of nine kinds are created side by side and offered to calls that belong to other
// families, which must all refuse them. One table describes how to make, probe and close each
// kind, and a second lists the calls with the family each serves. The order matters: everything is
// made first, then the foreign calls run, and only then is each object probed and closed. A large
// set of events stays open throughout, so a call that hits a kernel object with the same number is
// noticed when they are closed.
enum class Family { Kernel, Gdi, Engine, Registry, Icon, Window, Printer, Find };

// Handles travel as void pointers so that any of them can be passed to any call. make returns null
// on failure, which the test asserts against.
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

// Only changes the static type, so a handle of any family can reach the engine's surface calls.
HSURF Surf(void* h) { return static_cast<HSURF>(h); }

TEST(HandleKinds, EveryCallRefusesEveryOtherFamily) {
  winplat_testing::TempMachine machine;
  {
    const std::string dir = "C/Windows/System32/spool/drivers/x64/3/";
    // The driver's three files are put in the driver directory before AddPrinterDriverW names
    // them. Each holds its own name as content.
    for (const char* f : {"TV52D400.DLL", "TV52D430.DLL", "model.txt"}) machine.WriteFile(dir + f, f);
    DRIVER_INFO_3W di{};
    di.cVersion = 3;
    // The structures take non-const strings, hence the casts. This name must match pDriverName
    // below, which ties the printer to its driver.
    di.pName = const_cast<LPWSTR>(u"Kinds");
    di.pEnvironment = const_cast<LPWSTR>(u"Windows x64");
    di.pDriverPath = const_cast<LPWSTR>(u"TV52D400.DLL");
    di.pDataFile = const_cast<LPWSTR>(u"model.txt");
    di.pConfigFile = const_cast<LPWSTR>(u"TV52D430.DLL");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&di))) << GetLastError();
    PRINTER_INFO_2W pi{};
    pi.pPrinterName = const_cast<LPWSTR>(u"Kinds");
    pi.pPortName = const_cast<LPWSTR>(u"LPT1:");
    pi.pDriverName = const_cast<LPWSTR>(u"Kinds");
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
    ASSERT_NE(h, nullptr) << GetLastError();
    // Only the printer itself is wanted here; the handles under test come from OpenPrinterW later.
    ClosePrinter(h);
  }
  // Kernel handles enough to reach numbers another table might start from.
  std::vector<HANDLE> ballast;
  for (int i = 0; i < 20000; ++i) ballast.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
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
         // Each successful lock is paired with an unlock, so the probe leaves the surface free to
         // be deleted afterwards.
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
         // An icon without a colour bitmap stacks its AND and XOR masks in one, so a mask 8 rows
         // high makes a 4 by 4 icon.
         HBITMAP mask = CreateBitmap(4, 8, 1, 1, nullptr);
         ICONINFO info{TRUE, 0, 0, mask, nullptr};
         HICON icon = CreateIconIndirect(&info);
         // CreateIconIndirect copies the bitmap, so the mask remains the caller's to delete.
         DeleteObject(mask);
         return static_cast<void*>(icon);
       },
       [](void* h) {
         ICONINFO info{};
         if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
         // GetIconInfo hands out new bitmaps that the caller owns; without these deletions each
         // probe would leak one.
         DeleteObject(info.hbmMask);
         DeleteObject(info.hbmColor);
         return info.fIcon == TRUE;
       },
       [](void* h) { return DestroyIcon(static_cast<HICON>(h)) != FALSE; }},
      {"registry key", Family::Registry,
       [] {
         HKEY k = nullptr;
         // The first call creates the key and later ones open the same key, each with a handle of
         // its own. On failure k stays null.
         RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\HandleKinds", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                         nullptr);
         return static_cast<void*>(k);
       },
       [](void* h) {
         DWORD v = 7;
         // Writing a value succeeds only through an open key, so this shows the handle still
         // works.
         return RegSetValueExW(static_cast<HKEY>(h), u"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), sizeof v) ==
                ERROR_SUCCESS;
       },
       [](void* h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; }},
      {"window", Family::Window,
       [] {
         return static_cast<void*>(
             CreateWindowExW(0, u"STATIC", u"w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
       },
       [](void* h) { return IsWindow(static_cast<HWND>(h)) != FALSE; },
       [](void* h) { return DestroyWindow(static_cast<HWND>(h)) != FALSE; }},
      {"printer", Family::Printer,
       [] {
         HANDLE p = nullptr;
         // Every handle opens the same printer, so closing one must leave the others usable.
         OpenPrinterW(const_cast<LPWSTR>(u"Kinds"), &p, nullptr);
         return static_cast<void*>(p);
       },
       [](void* h) {
         DWORD needed = 0;
         // With no buffer the call fails even for a good handle, but it then reports the size it
         // needs. That size, not the result, is the sign of life.
         GetPrinterW(h, 2, nullptr, 0, &needed);
         return needed != 0;
       },
       [](void* h) { return ClosePrinter(h) != FALSE; }},
      {"find", Family::Find,
       [] {
         WIN32_FIND_DATAW data;
         HANDLE f = FindFirstFileW(u"C:\\Windows\\*", &data);
         // This call reports failure with INVALID_HANDLE_VALUE, which is turned into null so that
         // one check fits every kind.
         return f == INVALID_HANDLE_VALUE ? nullptr : static_cast<void*>(f);
       },
       [](void* h) {
         WIN32_FIND_DATAW data;
         // Running out of files also counts as working: the search was recognised and has merely
         // ended, unlike a refused handle.
         return FindNextFileW(h, &data) || GetLastError() == ERROR_NO_MORE_FILES;
       },
       [](void* h) { return FindClose(h) != FALSE; }},
  };
  // Most entries release their object, because a wrongly accepted release does the most harm.
  // Those that only read or signal return true when the handle was recognised.
  const Call calls[] = {
      {"CloseHandle", Family::Kernel, [](void* h) { return CloseHandle(h) != FALSE; }},
      {"SetEvent", Family::Kernel, [](void* h) { return SetEvent(h) != FALSE; }},
      {"WaitForSingleObject", Family::Kernel, [](void* h) { return WaitForSingleObject(h, 0) != WAIT_FAILED; }},
      {"GetObjectType", Family::Gdi, [](void* h) { return GetObjectType(h) != 0; }},
      {"DeleteObject", Family::Gdi, [](void* h) { return DeleteObject(h) != FALSE; }},
      {"EngLockSurface", Family::Engine,
       [](void* h) {
         SURFOBJ* so = EngLockSurface(Surf(h));
         // If a foreign handle were accepted, the surface it reached would still be left unlocked.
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
         // Keeps a wrongly accepted handle from leaking bitmaps as well; a null hbmColor is simply
         // refused by DeleteObject.
         DeleteObject(info.hbmMask);
         DeleteObject(info.hbmColor);
         return true;
       }},
      {"RegCloseKey", Family::Registry, [](void* h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; }},
      {"DestroyWindow", Family::Window, [](void* h) { return DestroyWindow(static_cast<HWND>(h)) != FALSE; }},
      {"ClosePrinter", Family::Printer, [](void* h) { return ClosePrinter(h) != FALSE; }},
      {"FindClose", Family::Find, [](void* h) { return FindClose(h) != FALSE; }},
  };
  // Several of each, so that tables numbering alike would hand out equal numbers.
  constexpr int kEach = 24;
  // made[k] holds the handles of kinds[k], and both loops below rely on the shared index.
  std::vector<std::vector<void*>> made(std::size(kinds));
  for (size_t k = 0; k < std::size(kinds); ++k)
    for (int i = 0; i < kEach; ++i) {
      // Every kind is created before any call is tried, so all families have live handles at once
      // and equal numbers can really meet.
      made[k].push_back(kinds[k].make());
      ASSERT_NE(made[k].back(), nullptr) << kinds[k].name;
    }
  for (size_t k = 0; k < std::size(kinds); ++k)
    for (const Call& c : calls) {
      // Within a family a call may rightly succeed, as CloseHandle would on an event. Engine
      // bitmaps and palettes share a family, so they are not tried against each other.
      if (c.family == kinds[k].family) continue;
      int taken = 0;
      // Accepted handles are added up, giving one message per pair instead of 24. A brush meets
      // the 12 calls outside its family, 288 attempts in all.
      for (void* h : made[k]) taken += c.accepts(h) ? 1 : 0;
      EXPECT_EQ(taken, 0) << c.name << " took a " << kinds[k].name;
    }
  for (size_t k = 0; k < std::size(kinds); ++k) {
    int harmed = 0, unclosed = 0;
    for (void* h : made[k]) {
      // Probed before it is closed, since a closed handle would always look harmed.
      harmed += kinds[k].works(h) ? 0 : 1;
      // A close that fails here means that something had already released the object.
      unclosed += kinds[k].close(h) ? 0 : 1;
    }
    EXPECT_EQ(harmed, 0) << kinds[k].name << " harmed by calls of other families";
    EXPECT_EQ(unclosed, 0) << kinds[k].name;
  }
  int ballastLost = 0;
  // Each event must close successfully once. A failure shows that an earlier call closed it
  // through a number it shared with some other object.
  for (HANDLE h : ballast) ballastLost += CloseHandle(h) ? 0 : 1;
  EXPECT_EQ(ballastLost, 0) << "kernel objects closed through handles of other families";
}

}  // namespace
