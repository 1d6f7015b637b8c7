// The printer interface's contexts: kinds and the initialisation scope, release into the caches,
// reuse and expiry, complete-or-nothing construction under failing allocations, the pages'
// brushes, a short stored DEVMODE, the batch hand-over of job codes, and the library's load and
// unload through the loader.
#include <cstring>
#include <string>
#include <thread>

#include "base/initialization_scope.h"
#include "companion_doubles.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "fake_companions.h"
#include "install/printer_init.h"
#include "library_state.h"
#include "live_allocations.h"
#include "store/jobcode.h"
#include "store/paths.h"
#include "ui_test_support.h"
#include "winplat/gdi_host.h"

namespace {

using namespace winplat_testing;

class UiContextTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    WinplatSetClock(100000);
  }
  void TearDown() override {
    WinplatReleaseClock();
    UiMachineTest::TearDown();
  }
  // Stores `devmode` as the printer's own (SetPrinterW level 2).
  void StoreDevmode(DEVMODEW* devmode) {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(writer, 2));
    ASSERT_NE(info, nullptr);
    info->pDevMode = devmode;
    EXPECT_TRUE(SetPrinterW(writer, 2, reinterpret_cast<BYTE*>(info), 0));
    CfgFreeIfSet(info);
    ClosePrinter(writer);
  }
  static void Mark(DriverContext* c, DWORD v) { CfgSetSettingValue(c, 11, v); }
  static ULONG_PTR MarkOf(DriverContext* c) { return CfgGetSettingValue(c, 11); }
};

TEST_F(UiContextTest, KindsAreStoredAndMatchedAsTheCacheSeesThem) {
  // A graphics request is stored as the graphics kind, and found again under either form.
  DriverContext* graphics = Create(0, kKindGraphicsRequest);
  ASSERT_NE(graphics, nullptr);
  EXPECT_EQ(graphics->workArea->creationKind, DWORD(kKindGraphics));
  CfgDestroyContext(graphics, kReleaseToCache2);
  EXPECT_EQ(Create(0, kKindGraphics), graphics);
  CfgDestroyContext(graphics, kReleaseDestroy);

  // Inside the initialisation scope a context uses the machine folder, and a parked ordinary one
  // is not handed out for it.
  DriverContext* plain = Create();
  Mark(plain, 41);
  CfgDestroyContext(plain, kReleaseToCache2);
  DriverContext* inside = nullptr;
  DWORD otherThreadKind = 0;
  {
    BaseInitializationScope scope;
    EXPECT_EQ(BaseIsInitializationInProgress(), 1u);
    {
      BaseInitializationScope nested;
    }
    EXPECT_EQ(BaseIsInitializationInProgress(), 1u);  // the outer scope still holds
    inside = Create();
    // Another thread meanwhile is not inside an initialisation.
    std::thread other([&] {
      DriverContext* c = Create(0, kKindStatusApi);
      otherThreadKind = c != nullptr ? c->workArea->creationKind : 0;
      CfgDestroyContext(c, kReleaseDestroy);
    });
    other.join();
  }
  EXPECT_EQ(BaseIsInitializationInProgress(), 0u);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->workArea->creationKind, DWORD(kKindPropertySheets | kKindMachineFolder));
  EXPECT_NE(MarkOf(inside), 41u);
  EXPECT_EQ(otherThreadKind, DWORD(kKindStatusApi));
  CfgDestroyContext(inside, kReleaseDestroy);
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);  // the ordinary one is still parked
}

TEST_F(UiContextTest, ReleaseModesParkOrDestroy) {
  struct Case {
    DWORD kind, releaseMode, cache1, cache2;
  } cases[] = {
      {kKindPropertySheets, kReleaseToCache2, 0, 1},
      {kKindDeviceCaps, kReleaseToCache1, 1, 0},
      {kKindPropertySheets, kReleaseDestroy, 0, 0},
  };
  for (const Case& k : cases) {
    DriverContext* c = Create(0, k.kind);
    ASSERT_NE(c, nullptr);
    CfgDestroyContext(c, k.releaseMode);
    EXPECT_EQ(CfgCountCachedContexts(1), k.cache1) << k.releaseMode;
    EXPECT_EQ(CfgCountCachedContexts(2), k.cache2) << k.releaseMode;
    CfgSweepContextCaches(TRUE);
  }
}

TEST_F(UiContextTest, AParkedContextServesTheNextCreatorFor500Ms) {
  DriverContext* first = BaseCreateContext(printer_, printer_, nullptr, kKindPropertySheets, nullptr, nullptr);
  Mark(first, 77);
  CfgDestroyContext(first, kReleaseToCache2);
  WinplatAdvanceClock(499);
  DriverContext* again = BaseCreateContextNoDriverInfo(printer_, printer_, nullptr, kKindPropertySheets, nullptr);
  EXPECT_EQ(again, first);
  EXPECT_EQ(MarkOf(again), 77u);
  CfgDestroyContext(again, kReleaseToCache2);
  WinplatAdvanceClock(501);
  DriverContext* fresh = BaseCreateContext(printer_, printer_, nullptr, kKindPropertySheets, nullptr, nullptr);
  EXPECT_NE(MarkOf(fresh), 77u);
  CfgDestroyContext(fresh, kReleaseDestroy);
  // A caller asking for mode word 2 gets no context parked for another word.
  DriverContext* sub = BaseCreateContextWithMode(printer_, printer_, nullptr, kKindDocumentNoUi, 8, nullptr, nullptr);
  Mark(sub, 5);
  CfgDestroyContext(sub, kReleaseToCache2);
  DriverContext* other = BaseCreateContextWithMode(printer_, printer_, nullptr, kKindDocumentNoUi, 2, nullptr, nullptr);
  EXPECT_NE(MarkOf(other), 5u);
  CfgDestroyContext(other, kReleaseDestroy);
}

TEST_F(UiContextTest, ALightContextHasNoDescriptionAndNoSettings) {
  DriverContext* c = Create(4, kKindStatusApi);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->model, nullptr);
  EXPECT_EQ(c->settingsBlock, nullptr);
  EXPECT_NE(c->workArea, nullptr);
  CfgDestroyContext(c, kReleaseDestroy);
}

// The first copy a full context lacks, or null when it has every one.
const char* MissingCopy(const DriverContext* c) {
  const ContextWorkArea* w = c->workArea;
  if (c->items == nullptr) return "items";
  if (c->pages == nullptr) return "pages";
  if (c->identity == nullptr) return "identity";
  if (w == nullptr) return "work area";
  if (c->settingsBlock == nullptr) return "settings";
  if (c->model == nullptr) return "model";
  if (w->evalStack == nullptr) return "evaluation stack";
  if (w->printerInfo == nullptr || w->printerInfo->pDevMode == nullptr) return "PRINTER_INFO_2";
  for (const SettingsBlock* undo : w->undo)
    if (undo == nullptr) return "undo block";
  if (w->driverInfo == nullptr || w->driverInfo->pDriverPath == nullptr) return "DRIVER_INFO_3";
  return nullptr;
}

TEST_F(UiContextTest, CreationUnderFailingAllocationsIsCompleteOrNothing) {
  // The printer keeps a DEVMODE of its own, which the context copies too.
  alignas(8) BYTE stored[1236] = {};
  ASSERT_EQ(InstInitializePrinter(printer_, reinterpret_cast<DEVMODEW*>(stored), 0, nullptr, nullptr), 1u);
  StoreDevmode(reinterpret_cast<DEVMODEW*>(stored));
  auto* info3 = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer_, 3));
  ASSERT_NE(info3, nullptr);
  auto create = [&] { return BaseCreateContext(printer_, printer_, nullptr, kKindPropertySheets, nullptr, info3); };
  CfgDestroyContext(create(), kReleaseDestroy);  // the process-wide parsed description, once
  const winplat_testing::LiveAllocations baseline;
  DWORD refused = 0, complete = 0;
  bool fellAfter = false;
  for (ULONGLONG n = 1; !fellAfter && n < 5000; ++n) {
    SetLastError(ERROR_SUCCESS);
    WinplatFailAllocationAt(n);
    DriverContext* c = create();
    const DWORD error = GetLastError();
    // The armed failure still waiting: creation made fewer than n allocations of any family.
    fellAfter = WinplatAllocationFailurePending() != FALSE;
    WinplatFailAllocationAt(0);
    if (c == nullptr) {
      ++refused;
      EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY)) << "allocation " << n;
    } else {
      ++complete;
      const char* missing = MissingCopy(c);
      EXPECT_EQ(missing, nullptr) << "allocation " << n << ": " << missing;
      CfgDestroyContext(c, kReleaseToCache2);
    }
    CfgSweepContextCaches(TRUE);
    EXPECT_EQ(winplat_testing::LiveAllocations(), baseline) << "allocation " << n;
  }
  EXPECT_TRUE(fellAfter);
  EXPECT_GT(refused, 10u);
  EXPECT_GT(complete, 0u);
  CfgFreeIfSet(info3);
}

TEST_F(UiContextTest, ThePagesBrushesGoWithTheContext) {
  const ULONG before = WinplatGdiLiveObjects(OBJ_BRUSH);
  struct Case {
    bool first, second;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& k : cases) {
    DriverContext* c = Create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->workArea->uiBrushes[0], nullptr);
    EXPECT_EQ(c->workArea->uiBrushes[1], nullptr);
    if (k.first) c->workArea->uiBrushes[0] = CreateSolidBrush(RGB(1, 2, 3));
    if (k.second) c->workArea->uiBrushes[1] = CreateSolidBrush(RGB(4, 5, 6));
    CfgDestroyContext(c, kReleaseDestroy);
    EXPECT_EQ(WinplatGdiLiveObjects(OBJ_BRUSH), before);
  }
}

TEST_F(UiContextTest, AShortStoredDevmodeIsCopiedWithinItsOwnSize) {
  // A DEVMODE of 188 + 16 bytes, as an old application may leave it.
  constexpr DWORD kStored = 188 + 16;
  BYTE record[kStored];
  for (DWORD i = 0; i < kStored; ++i) record[i] = BYTE(0x40 + i % 50);
  auto* dm = reinterpret_cast<DEVMODEW*>(record);
  dm->dmSpecVersion = 0x320;
  dm->dmSize = 188;
  dm->dmDriverExtra = 16;
  StoreDevmode(dm);

  DriverContext* c = Create();
  ASSERT_NE(c, nullptr);
  const PRINTER_INFO_2W* copy = c->workArea->printerInfo;
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->pDevMode, nullptr);
  const auto* bytes = reinterpret_cast<const BYTE*>(copy->pDevMode);
  EXPECT_EQ(std::memcmp(bytes, record, kStored), 0);
  for (DWORD i = kStored; i < 1236; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  CfgDestroyContext(c, kReleaseDestroy);
}

class UiBatchHandOverTest : public UiContextTest {
 protected:
  void SetUp() override {
    UiContextTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(store_.Load(machine_));
  }
  DWORD SetItemCalls() const { return FakeJcCount(store_.control(), kFakeJcSetItem); }

  HeldJobCodeStore store_;
};

TEST_F(UiBatchHandOverTest, AMarkedPrinterHandsItsJobCodesOverOnce) {
  const std::u16string ini = u"C:\\Windows\\System32\\WENX.ini";
  struct Case {
    const char16_t* value;  // null: no key
    bool handsOver;
  } cases[] = {{u"1", true}, {nullptr, false}, {u"0", false}};
  for (const Case& k : cases) {
    WritePrivateProfileStringW(u"Desk", u"DrvInstSet", k.value, ini.c_str());
    const DWORD calls = SetItemCalls();
    DriverContext* c = Create();
    ASSERT_NE(c, nullptr);
    if (k.handsOver) {
      // Items 14494: 2, 3, 4, 5, 8, 9, 10, 12, 13 in the store's walk, each a set call.
      EXPECT_GT(SetItemCalls(), calls);
      EXPECT_EQ(GetPrivateProfileIntW(u"Desk", u"DrvInstSet", 7, ini.c_str()), 0u);
    } else {
      EXPECT_EQ(SetItemCalls(), calls);
    }
    CfgDestroyContext(c, kReleaseDestroy);
    // The mark is gone: the next context hands nothing over.
    const DWORD after = SetItemCalls();
    CfgDestroyContext(Create(), kReleaseDestroy);
    EXPECT_EQ(SetItemCalls(), after);
  }
}

TEST_F(UiContextTest, ProcessTerminationTearsNothingDown) {
  // The process is ending: freeing parked contexts would unload libraries under the loader lock.
  CfgDestroyContext(Create(), kReleaseToCache2);
  UiProcessDetach(reinterpret_cast<LPVOID>(1));
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);
}

TEST(UiLibraryTest, TheLibraryLoadsAndUnloadsThroughTheLoader) {
  TempMachine machine;
  std::string error;
  wenxsetup::DriverDefinition driver{kUiDriverName, BuildLibDir(),
                                     std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + kUiModelFile, {}};
  ASSERT_EQ(wenxsetup::SetupMachine(machine.root(), driver, {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED},
                                    &error),
            1)
      << error;
  const std::u16string path = std::u16string(kUiDriverDir) + u"TV52D430.DLL";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(WinplatModuleRefCount(module), 1u);
  EXPECT_NE(GetProcAddress(module, "DllMain"), nullptr);
  // The entries are exported, and nothing else of the library.
  EXPECT_NE(GetProcAddress(module, "DrvDeviceCapabilities"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "BaseCreateContext"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(WinplatModuleRefCount(module), 0u);
}

}  // namespace
