// Driver contexts for a printer of a set-up machine: what creation copies and caches, release into
// the context caches, reuse, matching, eviction, expiry with the test clock, and the caches'
// separation between libraries.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/context_cache.h"
#include "core/derived_paper.h"
#include "core/languages.h"
#include "core/printer_services.h"
#include "core/process.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "setup.h"
#include "winplat/host.h"
#include "live_allocations.h"

namespace {

constexpr const char16_t* kDriverName = u"TAVEN ostira QT K3600 WENX";
constexpr const char16_t* kDriverDir = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\";

class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    wenxsetup::DriverDefinition driver{kDriverName, winplat_testing::BuildLibDir(),
                                 std::string(WENX_SOURCE_DIR) + "/common/tests/data/core_model.txt", {}};
    ASSERT_EQ(wenxsetup::SetupMachine(machine_.root(), driver,
                                      {u"Desk", u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_ENABLE_BIDI},
                                      &error),
              1)
        << error;
    ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Hall", u"LPT2:", kDriverName, PRINTER_ATTRIBUTE_QUEUED}, &error), 1)
        << error;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &desk_, nullptr));
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Hall"), &hall_, nullptr));
    WinplatSetClock(100000);
    CfgSweepContextCaches(TRUE);
  }
  void TearDown() override {
    CfgSweepContextCaches(TRUE);
    WinplatReleaseClock();
    ClosePrinter(desk_);
    ClosePrinter(hall_);
  }

  DriverContext* Create(HANDLE printer, DWORD flags = 0, DWORD kind = kKindPropertySheets, DWORD subMode = 0) {
    return CfgBuildContext(printer, nullptr, nullptr, flags, kind, subMode, nullptr, nullptr);
  }
  // A setting no creation writes, used to recognise a context by its settings.
  static void Mark(DriverContext* c, DWORD v) { CfgSetSettingValue(c, 11, v); }
  static ULONG_PTR MarkOf(DriverContext* c) { return CfgGetSettingValue(c, 11); }
  static DWORD Parked() { return CfgCountCachedContexts(1) + CfgCountCachedContexts(2); }

  winplat_testing::TempMachine machine_;
  HANDLE desk_ = nullptr;
  HANDLE hall_ = nullptr;
};

TEST_F(ContextTest, CreationCachesThePrinterFactsAndOwnsItsCopies) {
  DriverContext* c = Create(desk_);
  ASSERT_NE(c, nullptr);
  const ContextWorkArea* w = c->workArea;
  EXPECT_EQ(std::u16string(w->queueName), u"Desk");
  EXPECT_EQ(std::u16string(w->rawPrinterName), u"Desk");
  EXPECT_EQ(std::u16string(w->modelKey), kDriverName);
  EXPECT_EQ(w->serverState, 2u);
  EXPECT_TRUE(CfgIsBidiEnabled(c));
  EXPECT_FALSE(CfgIsServerPrinter(c));
  EXPECT_EQ(w->mutexFlag, 1u);
  EXPECT_EQ(w->accessCheckFlag, 1u);
  ASSERT_NE(w->printerInfo, nullptr);
  EXPECT_EQ(std::u16string(w->printerInfo->pPrinterName), u"Desk");
  EXPECT_EQ(w->printerInfo->pPortName, nullptr);  // not owned, so not kept
  // Own tables: the item rows and the identity are the context's, the name tables shared.
  const CountedTable<const SettingItem>* db = CfgGetContextTemplate()->items;
  EXPECT_EQ(c->items->count, db->count);
  EXPECT_NE(static_cast<const void*>(c->items->rows), static_cast<const void*>(db->rows));
  EXPECT_NE(c->identity, CfgGetContextTemplate()->identity);
  EXPECT_EQ(c->uiNames, CfgGetContextTemplate()->uiNames);
  const ContextSettingItem* item = CfgFindSettingItem(c, 117);  // a watermark setting
  const SettingItem* row = CfgFindDatabaseItem(117);
  EXPECT_EQ(item->stateBits, row->groupFlags & 0x3FC);
  EXPECT_EQ(item->links->valueMap, row->valueMap);
  EXPECT_EQ(item->links->name, row->name);
  // The device name of a fresh settings block is the printer's.
  WCHAR name[32];
  CfgGetSettingText(c, CfgFindSettingItem(c, 1), name, 32);
  EXPECT_EQ(std::u16string(name), u"Desk");
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(ContextTest, CreationFlagsAndKinds) {
  struct Case {
    DWORD flags, kind;
    DWORD mutexFlag, accessFlag, storedKind;
    bool hasBlock;
  } cases[] = {
      {0x000, kKindPropertySheets, 1, 1, kKindPropertySheets, true},
      {0x100, kKindPropertySheets, 0, 1, kKindPropertySheets, true},
      {0x200, kKindPropertySheets, 1, 0, kKindPropertySheets, true},
      {0x000, kKindGraphicsRequest, 1, 1, kKindGraphics, true},
      {0x004, kKindStatusApi, 1, 1, kKindStatusApi, false},  // light context
  };
  for (const Case& k : cases) {
    DriverContext* c = Create(desk_, k.flags, k.kind);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->workArea->mutexFlag, k.mutexFlag) << std::hex << k.flags;
    EXPECT_EQ(c->workArea->accessCheckFlag, k.accessFlag) << std::hex << k.flags;
    EXPECT_EQ(c->workArea->creationKind, k.storedKind) << std::hex << k.kind;
    EXPECT_EQ(c->settingsBlock != nullptr, k.hasBlock) << std::hex << k.flags;
    CfgDestroyContext(c, kReleaseDestroy);
  }
  CfgSetMachineFolderSwitch(1);
  DriverContext* c = Create(desk_, 0, kKindStatusApi);
  CfgSetMachineFolderSwitch(0);
  EXPECT_EQ(c->workArea->creationKind, DWORD(kKindStatusApi | kKindMachineFolder));
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(ContextTest, WriteAccessWithoutAdministratorRights) {
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "0"));
  DriverContext* skip = Create(desk_, 0x200);
  DriverContext* check = Create(desk_, 0);
  EXPECT_TRUE(CfgHasWriteAccess(skip));
  EXPECT_FALSE(CfgHasWriteAccess(check));
  EXPECT_FALSE(CfgHasWriteAccess(nullptr));
  EXPECT_FALSE(CfgIsAdministrator());
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
  EXPECT_TRUE(CfgIsAdministrator());
  CfgDestroyContext(skip, kReleaseDestroy);
  CfgDestroyContext(check, kReleaseDestroy);
}

TEST_F(ContextTest, ReleasedContextIsReusedWithin500MsAndExpiresAfter) {
  DriverContext* first = Create(desk_);
  Mark(first, 77);
  CfgReleaseContext(first);
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);
  WinplatAdvanceClock(499);
  DriverContext* again = Create(desk_);
  EXPECT_EQ(again, first);
  EXPECT_EQ(MarkOf(again), 77u);  // settings as they were at release
  EXPECT_EQ(Parked(), 0u);

  CfgReleaseContext(again);
  WinplatAdvanceClock(500);
  EXPECT_EQ(CfgSweepContextCaches(FALSE), 1u);
  DriverContext* fresh = Create(desk_);
  EXPECT_NE(MarkOf(fresh), 77u);
  CfgDestroyContext(fresh, kReleaseDestroy);
}

// The print system serves many clients in one process: a context released by one client and taken
// by the next carries the rights of the one who takes it.
TEST_F(ContextTest, HandedOverContextCarriesTheNewCallersRights) {
  ASSERT_TRUE(WinplatSetMachineSetting("administrator", "1"));
  struct Step {
    int client;  // -1: the process itself, 0: a client who is no administrator, 1: an administrator client
    DWORD admin;
  } steps[] = {{-1, 1}, {0, 0}, {1, 1}, {0, 0}, {-1, 1}};
  DriverContext* first = nullptr;
  DWORD changedAtRelease = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.client);
    HANDLE client = step.client < 0 ? nullptr : WinplatCreateClientToken(step.client);
    if (client != nullptr) {
      ASSERT_TRUE(SetThreadToken(nullptr, client));
    }
    DriverContext* c = Create(desk_);
    ASSERT_NE(c, nullptr);
    if (first == nullptr) {
      first = c;
    } else {
      EXPECT_EQ(c, first);  // the same context each time
      EXPECT_EQ(c->workArea->settingsChanged, changedAtRelease);  // not a change of the user's
    }
    EXPECT_EQ(CfgGetSettingValue(c, 721), step.admin);
    EXPECT_EQ(CfgGetInitialSettingById(c, 721), step.admin);
    changedAtRelease = c->workArea->settingsChanged;
    CfgReleaseContext(c);
    RevertToSelf();
    if (client != nullptr) CloseHandle(client);
  }
  EXPECT_EQ(CfgSweepContextCaches(TRUE), 1u);
}

TEST_F(ContextTest, ExpiryIsRightAcrossTheTickCountWrap) {
  WinplatSetClock(0xFFFFFF00ull);
  DriverContext* c = Create(desk_);
  Mark(c, 5);
  CfgReleaseContext(c);
  WinplatAdvanceClock(0x110);  // 272 ms later, the tick count has wrapped to 0x10
  EXPECT_EQ(CfgSweepContextCaches(FALSE), 0u);
  WinplatAdvanceClock(228);  // 500 ms
  EXPECT_EQ(CfgSweepContextCaches(FALSE), 1u);
}

TEST_F(ContextTest, MatchingNeedsSamePrinterKindNameAndFlags) {
  struct Case {
    const char* what;
    bool otherPrinter;
    DWORD flags, kind;
    bool reused;
  } cases[] = {
      {"same request", false, 0, kKindPropertySheets, true},
      {"other kind", false, 0, kKindStatusApi, false},
      {"other printer", true, 0, kKindPropertySheets, false},
      {"other printer, any handle", true, 0x1800, kKindPropertySheets, false},  // queue name differs
      {"flags 0x300", false, 0x300, kKindPropertySheets, false},
      {"flags 0x1B00", false, 0x1B00, kKindPropertySheets, false},  // parked without 0x100/0x200
      {"mode 1 without 0x800", false, 0x001, kKindPropertySheets, false},
      {"mode 1 with 0x800", false, 0x801, kKindPropertySheets, false},  // parked one is mode 0
      {"any flags, mode 0", false, 0x800, kKindPropertySheets, true},
  };
  for (const Case& k : cases) {
    DriverContext* parked = Create(desk_);
    Mark(parked, 91);
    CfgReleaseContext(parked);
    DriverContext* c = Create(k.otherPrinter ? hall_ : desk_, k.flags, k.kind);
    ASSERT_NE(c, nullptr) << k.what;
    EXPECT_EQ(c == parked, k.reused) << k.what;
    CfgDestroyContext(c, kReleaseDestroy);
    CfgSweepContextCaches(TRUE);
  }
}

TEST_F(ContextTest, AnyHandleReuseRebindsTheParkedContext) {
  DriverContext* parked = Create(desk_);
  CfgReleaseContext(parked);
  HANDLE second = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &second, nullptr));
  HANDLE creator = reinterpret_cast<HANDLE>(0x55);
  DriverContext* c = CfgBuildContext(second, creator, nullptr, 0x1800, kKindPropertySheets, 0, nullptr, nullptr);
  EXPECT_EQ(c, parked);
  EXPECT_EQ(c->printer, second);
  EXPECT_EQ(c->creatorHandle, creator);
  CfgDestroyContext(c, kReleaseDestroy);
  ClosePrinter(second);
}

// The cache is looked up by the printer's current name: after a rename through another handle a
// context parked under the old name is not handed out for the renamed printer, and is again once
// the old name is back.
TEST_F(ContextTest, LookupTakesTheNameAfterARenameThroughAnotherHandle) {
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE parker = nullptr, renamer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &parker, &admin));
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &renamer, &admin));
  auto rename = [&](const char16_t* to) {
    DWORD needed = 0;
    GetPrinterW(renamer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    ASSERT_TRUE(GetPrinterW(renamer, 2, info.data(), needed, &needed));
    reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pPrinterName = const_cast<LPWSTR>(to);
    ASSERT_TRUE(SetPrinterW(renamer, 2, info.data(), 0)) << GetLastError();
  };
  // The renaming handle has looked up its printer's name before.
  CfgDestroyContext(Create(renamer), kReleaseDestroy);
  DriverContext* parked = Create(parker);
  ASSERT_NE(parked, nullptr);
  CfgReleaseContext(parked);

  rename(u"Study");
  DriverContext* c = Create(renamer, 0x1800);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, parked);
  EXPECT_EQ(std::u16string(CfgGetWorkArea(c)->queueName), u"Study");
  CfgDestroyContext(c, kReleaseDestroy);
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);

  rename(u"Desk");
  c = Create(renamer, 0x1800);
  EXPECT_EQ(c, parked);
  CfgDestroyContext(c, kReleaseDestroy);
  ClosePrinter(renamer);
  ClosePrinter(parker);
}

TEST_F(ContextTest, ReleaseModeChoosesTheCache) {
  DriverContext* caps = Create(desk_, 0, kKindDeviceCaps);
  CfgDestroyContext(caps, kReleaseToCache2);
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);
  DriverContext* other = Create(desk_, 0, kKindDeviceCaps);  // looks only in cache 1
  EXPECT_NE(other, caps);
  CfgDestroyContext(other, kReleaseToCache1);
  EXPECT_EQ(CfgCountCachedContexts(1), 1u);
  EXPECT_EQ(Create(desk_, 0, kKindDeviceCaps), other);
  CfgDestroyContext(other, kReleaseDestroy);
}

TEST_F(ContextTest, ThirdReleaseEvictsTheOlderEntry) {
  DriverContext* c[3];
  for (DWORD i = 0; i < 3; ++i) {
    c[i] = Create(desk_);
    Mark(c[i], 10 + i);
  }
  for (DWORD i = 0; i < 3; ++i) {
    CfgReleaseContext(c[i]);
    WinplatAdvanceClock(10);
  }
  EXPECT_EQ(CfgCountCachedContexts(2), 2u);
  DriverContext* a = Create(desk_);
  DriverContext* b = Create(desk_);
  EXPECT_EQ(MarkOf(a) + MarkOf(b), 11u + 12u);  // the first one went
  CfgDestroyContext(a, kReleaseDestroy);
  CfgDestroyContext(b, kReleaseDestroy);
}

TEST_F(ContextTest, SomeContextsAreNeverParked) {
  struct Case {
    const char* what;
    DWORD flags;
    bool sammelo;
  } cases[] = {
      {"setting 704 bit 0", 0, true},
      {"flag 0x100", 0x100, false},
      {"flag 0x200", 0x200, false},
      {"light context", 0x004, false},
  };
  for (const Case& k : cases) {
    DriverContext* c = Create(desk_, k.flags);
    ASSERT_NE(c, nullptr) << k.what;
    if (k.sammelo) CfgSetSettingValue(c, 704, 1);
    CfgReleaseContext(c);
    EXPECT_EQ(Parked(), 0u) << k.what;
  }
  // Without printer facts there is no model description either: a full context is refused, and a
  // light one has no name to match, so it is not parked.
  EXPECT_EQ(Create(reinterpret_cast<HANDLE>(0x999)), nullptr);
  DriverContext* unknown = Create(reinterpret_cast<HANDLE>(0x999), 0x004);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->workArea->queueName[0], 0);
  CfgReleaseContext(unknown);
  EXPECT_EQ(Parked(), 0u);
}

TEST_F(ContextTest, DocumentSubModeTwoNeedsAParkedSubModeTwo) {
  DriverContext* parked = Create(desk_, 0, kKindDocumentNoUi, 1);
  CfgReleaseContext(parked);
  DriverContext* c = Create(desk_, 0, kKindDocumentNoUi, 2);
  EXPECT_NE(c, parked);
  CfgDestroyContext(c, kReleaseDestroy);
  c = Create(desk_, 0, kKindDocumentNoUi, 0);
  EXPECT_EQ(c, parked);
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(ContextTest, SnapshotOwnsItsFontLists) {
  DriverContext* c = Create(desk_);
  BYTE* fonts = static_cast<BYTE*>(CfgAllocZeroed(2 * 68));
  std::memset(fonts, 0x5A, 2 * 68);
  CfgSetSettingValue(c, 10006, 2);
  CfgSetSettingValue(c, 10007, reinterpret_cast<ULONG_PTR>(fonts));
  ASSERT_EQ(CfgSaveInitialSnapshot(c), 1u);
  ASSERT_EQ(CfgSaveInitialSnapshot(c), 1u);  // a second snapshot replaces the first one's arrays
  auto* copy = reinterpret_cast<BYTE*>(CfgGetInitialSettingById(c, 10007));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, fonts);
  EXPECT_EQ(std::memcmp(copy, fonts, 2 * 68), 0);
  EXPECT_EQ(CfgGetInitialSettingById(c, 10006), 2u);
  CfgDestroyContext(c, kReleaseDestroy);  // frees both arrays
}

TEST_F(ContextTest, SnapshotCopiesNoFurtherThanTheArraysAndSharesNone) {
  DriverContext* c = Create(desk_);
  // A count that claims 40 records of an array that holds 2.
  BYTE* fonts = static_cast<BYTE*>(CfgAllocZeroed(2 * 68));
  std::memset(fonts, 0x5A, 2 * 68);
  CfgSetSettingValue(c, 10006, 40);
  CfgSetSettingValue(c, 10007, reinterpret_cast<ULONG_PTR>(fonts));
  BYTE* installed = static_cast<BYTE*>(CfgAllocZeroed(3 * 68));
  std::memset(installed, 0x3C, 3 * 68);
  CfgSetSettingValue(c, 10010, 3);
  CfgSetSettingValue(c, 10011, reinterpret_cast<ULONG_PTR>(installed));
  ASSERT_EQ(CfgSaveInitialSnapshot(c), 1u);

  auto* copy = reinterpret_cast<const BYTE*>(CfgGetInitialSettingById(c, 10007));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(copy, fonts, 2 * 68), 0);
  // What the array does not hold is zero in the copy, not whatever followed the array.
  EXPECT_EQ(std::count(copy + 2 * 68, copy + 40 * 68, 0), 38 * 68);

  auto* own = reinterpret_cast<const BYTE*>(CfgGetInitialSettingById(c, 10011));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, installed);
  EXPECT_EQ(std::memcmp(own, installed, 3 * 68), 0);
  EXPECT_EQ(CfgGetInitialSettingById(c, 10010), 3u);
  CfgDestroyContext(c, kReleaseDestroy);  // frees every array once
}

TEST_F(ContextTest, PrinterRecordsFollowTheSizeProtocol) {
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(desk_, 2));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::u16string(info->pPrinterName), u"Desk");
  CfgFreeIfSet(info);
  EXPECT_EQ(CfgGetPrinterInfo(desk_, 99), nullptr);
  EXPECT_EQ(CfgGetPrinterInfo(nullptr, 2), nullptr);
  WCHAR* name = CfgGetPrinterNameCopy(hall_);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"Hall");
  CfgFreeIfSet(name);
  WCHAR* data = CfgGetDriverDataFile(desk_);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::u16string(data), std::u16string(kDriverDir) + u"core_model.txt");
  CfgFreeIfSet(data);
}

TEST_F(ContextTest, CachedPrinterFactsKeepTheFirstRecord) {
  DriverContext* c = Create(desk_, 0x004, kKindStatusApi);
  PRINTER_INFO_2W other{};
  other.pPrinterName = const_cast<LPWSTR>(u"Other");
  other.pServerName = const_cast<LPWSTR>(u"\\\\server");
  CfgCachePrinterInfo(&other, c);
  EXPECT_EQ(std::u16string(c->workArea->queueName), u"Desk");
  EXPECT_EQ(c->workArea->serverState, 2u);
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(ContextTest, DerivedRefreshAsksForPrinterFactsNotYetCached) {
  // A context whose creator could not give the printer's record starts without its facts.
  DriverContext* c = Create(desk_);
  ASSERT_NE(c, nullptr);
  c->workArea->attributesKnown = 0;
  c->workArea->printerAttributes = 0;
  c->workArea->serverState = 0;
  CfgRefreshDerivedSettings(nullptr, c, 2);
  EXPECT_EQ(CfgGetSettingValue(c, 713), 1u);  // "Desk" has bidirectional support
  EXPECT_EQ(CfgGetSettingValue(c, 714), 0u);
  EXPECT_EQ(c->workArea->attributesKnown, 1u);
  EXPECT_EQ(c->workArea->serverState, 2u);  // asked, and known to be local
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(ContextTest, CreationSurvivesEveryAllocationFailure) {
  // Fail the n-th allocation of one creation, for every n the creation makes (until the armed
  // failure is still pending when the creation returns). Each creation either gives a context that
  // keeps settings (it may lack a copy that only degrades it: the printer's record, the page
  // table, an undo block), which release and destruction cope with, or fails cleanly: null, the
  // reason in the last error, and nothing left allocated.
  CfgDestroyContext(Create(desk_), kReleaseDestroy);  // the process-wide parsed description, once
  const winplat_testing::LiveAllocations baseline;
  DWORD refused = 0;
  ULONGLONG n = 1;
  for (bool fell = true; fell && n < 100000; ++n) {
    SetLastError(ERROR_SUCCESS);
    WinplatFailAllocationAt(n);
    DriverContext* c = Create(desk_);
    const DWORD error = GetLastError();
    fell = !WinplatAllocationFailurePending();
    WinplatFailAllocationAt(0);
    if (c == nullptr) {
      ++refused;
      EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY)) << "allocation " << n;
    } else {
      CfgSetSettingValue(c, 11, 3);
      EXPECT_EQ(CfgGetSettingValue(c, 11), 3u) << "allocation " << n;
      CfgReleaseContext(c);
    }
    CfgSweepContextCaches(TRUE);
    EXPECT_EQ(winplat_testing::LiveAllocations(), baseline) << "allocation " << n;
  }
  EXPECT_GT(refused, 0u);  // the context's own block is among the allocations
  EXPECT_GT(n, 100u);       // every allocation of a creation was failed once
}

TEST_F(ContextTest, HelpFileLanguageComesFromThePrinterData) {
  DriverContext* c = Create(desk_, 0x004, kKindStatusApi);
  EXPECT_EQ(CfgGetHelpFileLanguage(c), 1u);  // no value: the fallback
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE writer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
  const char16_t help[] = u"C:\\Help\\TV52C4fr.HLP";
  ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(u"HelpFileName"), REG_SZ,
                            reinterpret_cast<BYTE*>(const_cast<char16_t*>(help)), sizeof(help)),
            DWORD(ERROR_SUCCESS));
  EXPECT_EQ(CfgGetHelpFileLanguage(c), 6u);
  EXPECT_EQ(std::u16string(CfgGetResourceLanguageCode(c)), u"fr");
  ClosePrinter(writer);
  CfgDestroyContext(c, kReleaseDestroy);
}

int TestLibraryAnswersYes() { return 1; }
int TestLibraryAnswersTwo() { return 2; }

TEST_F(ContextTest, TerminalServerTestChoosesLibraryOrSuiteByVersion) {
  struct Case {
    const char* what;
    const char* version;
    const char* productType;
    const char* terminalSuite;
    int (*library)();  // null: no test library installed
    bool withPrinter;
    BOOL expected;
  } cases[] = {
      {"NT 10, library says 1", "10.0.19045", "1", "0", TestLibraryAnswersYes, true, TRUE},
      {"NT 10, library says 2", "10.0.19045", "1", "1", TestLibraryAnswersTwo, true, FALSE},
      {"NT 10, no library", "10.0.19045", "1", "1", nullptr, true, FALSE},
      {"NT 10, no printer: suite", "10.0.19045", "1", "1", TestLibraryAnswersTwo, false, TRUE},
      {"XP: suite even with a printer", "5.1.2600", "1", "0", TestLibraryAnswersYes, true, FALSE},
      {"5.2 workstation: suite", "5.2.3790", "1", "1", nullptr, true, TRUE},
      {"5.2 server: library", "5.2.3790", "3", "1", TestLibraryAnswersTwo, true, FALSE},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WinplatSetMachineSetting("os_version", c.version));
    ASSERT_TRUE(WinplatSetMachineSetting("product_type", c.productType));
    ASSERT_TRUE(WinplatSetMachineSetting("terminal_server", c.terminalSuite));
    if (c.library != nullptr) {
      WinplatFakeExport exports[] = {{"_IsTSE_WMICOM_WENX_Printer_Driver", reinterpret_cast<FARPROC>(c.library)}};
      ASSERT_TRUE(WinplatRegisterFakeModule(u"TV07C450.dll", exports, 1));
    }
    EXPECT_EQ(CfgIsTerminalServer(c.withPrinter ? desk_ : nullptr), c.expected) << c.what;
    WinplatUnregisterFakeModule(u"TV07C450.dll");
  }
}

TEST_F(ContextTest, DetachDestroysParkedContextsOfItsOwnLibraryOnly) {
  // The process's own copy of the settings library has a parked context.
  DriverContext* c = Create(desk_);
  CfgReleaseContext(c);
  ASSERT_EQ(CfgCountCachedContexts(2), 1u);
  // Loading and unloading two carriers runs their attach and detach (a forced sweep of their own
  // caches); ours are untouched because every carrier holds its own copy of that state.
  for (const char16_t* dll : {u"TV52D440.DLL", u"TV52D430.DLL"}) {
    HMODULE m = LoadLibraryW((std::u16string(kDriverDir) + dll).c_str());
    ASSERT_NE(m, nullptr) << GetLastError();
    EXPECT_EQ(GetProcAddress(m, "CfgSweepContextCaches"), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
  }
  EXPECT_EQ(CfgCountCachedContexts(2), 1u);
  // This copy's own detach, in contrast, destroys it.
  CfgProcessDetach();
  EXPECT_EQ(Parked(), 0u);
  CfgProcessAttach(nullptr);
}

}  // namespace
