// The undo bracket of the settings block (depth, restore, masks, marks, owned list arrays, the kept
// font table) and the item-table snapshot.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/extension_modules.h"
#include "core/module_undo.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "winplat/host.h"

namespace {

std::vector<DWORD> g_events;

DWORD LogEvent(DriverContext*, DWORD event, ULONG_PTR*, void*) {
  g_events.push_back(event);
  return 0;
}

constexpr ExtensionModule kObserverRows[] = {{0, nullptr, nullptr, nullptr, LogEvent}};
constexpr ExtensionModuleTable kObserverTable = {kObserverRows, 1};

class UndoTest : public CoreContextTest {
 protected:
  void SetUp() override {
    CfgSetExtensionModuleTable(&kObserverTable);
    CoreContextTest::SetUp();
    g_events.clear();
  }
  void TearDown() override {
    CoreContextTest::TearDown();
    CfgSetExtensionModuleTable(nullptr);
  }

  // Sets the probe setting and the current pending mask to `v`, then pushes.
  void SetAndPush(ULONG_PTR v) {
    CfgSetSettingValue(context_, kProbe, v);
    context_->workArea->pendingRefresh[3] = DWORD(v);
    ASSERT_EQ(CfgPushDevmodeUndo(context_), 1u);
  }
  ULONG_PTR Probe() { return CfgGetSettingValue(context_, kProbe); }

  // A list array of `records` 68-byte records filled with `fill`, stored in setting 10007.
  BYTE* StoreDeviceFonts(DWORD records, BYTE fill) {
    auto* array = static_cast<BYTE*>(CfgAllocZeroed(records * 68));
    std::memset(array, fill, records * 68);
    CfgSetSettingValue(context_, 10006, records);
    CfgSetSettingValue(context_, 10007, reinterpret_cast<ULONG_PTR>(array));
    return array;
  }
  const BYTE* DeviceFonts() { return reinterpret_cast<const BYTE*>(CfgGetSettingValue(context_, 10007)); }

  static constexpr DWORD kProbe = 11;  // a plain 16-bit DEVMODE setting
};

TEST_F(UndoTest, PopsRestoreNewestFirstAndTheOldestCopyStays) {
  SetAndPush(10);
  SetAndPush(20);
  SetAndPush(30);
  CfgSetSettingValue(context_, kProbe, 40);
  // Three copies deep: the fourth pop restores the oldest copy again.
  for (ULONG_PTR expected : {30, 20, 10, 10}) {
    EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
    EXPECT_EQ(Probe(), expected);
    EXPECT_EQ(context_->workArea->pendingRefresh[3], expected);
  }
}

// Nested brackets deeper than the three blocks of the work area: every level gets its own copy
// back, and the outermost restore brings back the state before the first push. The list arrays
// travel with the deeper copies.
TEST_F(UndoTest, NestedBracketsDeeperThanThreeRestoreEveryLevel) {
  for (ULONG_PTR depth : {4, 5, 7}) {
    SCOPED_TRACE(depth);
    StoreDeviceFonts(2, 'A');
    for (ULONG_PTR v = 1; v <= depth; ++v) SetAndPush(v);
    CfgSetSettingValue(context_, kProbe, 100);
    for (ULONG_PTR expected = depth; expected >= 1; --expected) {
      ASSERT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
      EXPECT_EQ(Probe(), expected);
      EXPECT_EQ(context_->workArea->pendingRefresh[3], expected);
      ASSERT_NE(DeviceFonts(), nullptr);
      EXPECT_EQ(DeviceFonts()[0], 'A');
    }
    EXPECT_EQ(context_->workArea->undoOverflow.deeper, nullptr);
    EXPECT_EQ(context_->workArea->undoOverflow.depth, 0u);
  }
}

// The innermost levels accepted, the outermost cancelled: the state before the outermost push.
TEST_F(UndoTest, AcceptedInnerLevelsFallWithTheCancelledOuterOne) {
  for (ULONG_PTR v : {1, 2, 3, 4, 5}) SetAndPush(v);
  CfgSetSettingValue(context_, kProbe, 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CfgPopDevmodeUndo(context_, 0), 1u);
  EXPECT_EQ(Probe(), 6u);
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
  EXPECT_EQ(Probe(), 1u);
}

// A deeper copy that cannot be allocated pushes nothing; the stack below stays as it was, and the
// copies left open when the context goes are freed with it.
TEST_F(UndoTest, AFailedDeeperPushChangesNothingAndOpenCopiesAreFreed) {
  for (ULONG_PTR v : {1, 2, 3}) SetAndPush(v);
  CfgSetSettingValue(context_, kProbe, 4);
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(CfgPushDevmodeUndo(context_), 0u);
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(Probe(), 4u);
  for (ULONG_PTR expected : {3, 2, 1}) {
    CfgPopDevmodeUndo(context_, 1);
    EXPECT_EQ(Probe(), expected);
  }
  StoreDeviceFonts(1, 'Z');
  CfgFreeUndoListCopies(context_);
  const ULONGLONG before = WinplatGlobalBlocksLive();
  for (ULONG_PTR v : {1, 2, 3, 4, 5}) SetAndPush(v);
  EXPECT_GT(WinplatGlobalBlocksLive(), before);
  CfgFreeUndoListCopies(context_);
  EXPECT_EQ(context_->workArea->undoOverflow.deeper, nullptr);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before);
}

TEST_F(UndoTest, PopWithoutRestoreKeepsTheChangesAndDropsTheCopy) {
  SetAndPush(10);
  SetAndPush(20);
  CfgSetSettingValue(context_, kProbe, 25);
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 0), 1u);
  EXPECT_EQ(Probe(), 25u);
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
  EXPECT_EQ(Probe(), 10u);
  const std::vector<DWORD> events = {26, 26, 27};
  EXPECT_EQ(g_events, events);
}

TEST_F(UndoTest, ACopyThatNeverHeldSettingsIsNotRestored) {
  CfgSetSettingValue(context_, kProbe, 10);
  const WORD size = reinterpret_cast<DEVMODEW*>(Block())->dmSize;
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 0u);
  EXPECT_EQ(Probe(), 10u);
  EXPECT_EQ(reinterpret_cast<DEVMODEW*>(Block())->dmSize, size);
  // One push, two pops: the second finds no copy left.
  SetAndPush(20);
  CfgSetSettingValue(context_, kProbe, 30);
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 1u);
  CfgSetSettingValue(context_, kProbe, 40);
  EXPECT_EQ(CfgPopDevmodeUndo(context_, 1), 0u);
  EXPECT_EQ(Probe(), 40u);
  EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), 27u) != g_events.end());
}

TEST_F(UndoTest, RestoreClearsEveryChangedMarkAndTheChangedFlag) {
  CfgSetSettingValue(context_, 13, 7);  // changed before the push, untouched after it
  SetAndPush(10);
  CfgSetSettingValue(context_, kProbe, 20);
  ASSERT_EQ(Item(13)->stateBits & 3, 1u);
  ASSERT_EQ(context_->workArea->settingsChanged, 1u);
  const ULONG_PTR groups = Item(kProbe)->stateBits & ~ULONG_PTR(3);
  CfgPopDevmodeUndo(context_, 1);
  EXPECT_EQ(Item(13)->stateBits & 3, 0u);
  EXPECT_EQ(Item(kProbe)->stateBits & 3, 0u);
  EXPECT_EQ(Item(kProbe)->stateBits, groups);  // the group bits stay
  EXPECT_EQ(context_->workArea->settingsChanged, 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, 13), 7u);
}

TEST_F(UndoTest, RestoredListsAreCopiesThatOutliveTheReplacedArray) {
  StoreDeviceFonts(2, 'A');
  SetAndPush(1);
  SetAndPush(2);
  // The list is replaced the way a reload does it: the old array is freed.
  CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, 10007)));
  StoreDeviceFonts(3, 'B');
  SetAndPush(3);
  CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, 10007)));
  StoreDeviceFonts(1, 'C');

  struct Step {
    DWORD restore;
    ULONG_PTR count;
    BYTE fill;
  } steps[] = {{1, 3, 'B'}, {0, 3, 'B'}, {1, 2, 'A'}, {1, 2, 'A'}};
  for (const Step& s : steps) {
    CfgPopDevmodeUndo(context_, s.restore);
    ASSERT_NE(DeviceFonts(), nullptr);
    EXPECT_EQ(CfgGetSettingValue(context_, 10006), s.count);
    EXPECT_EQ(GlobalSize(const_cast<BYTE*>(DeviceFonts())), s.count * 68);
    EXPECT_EQ(DeviceFonts()[0], s.fill);
    EXPECT_EQ(DeviceFonts()[s.count * 68 - 1], s.fill);
  }
}

TEST_F(UndoTest, ACopyThatCannotCopyItsListHoldsAnEmptyList) {
  StoreDeviceFonts(2, 'A');
  WinplatFailGlobalAllocAt(1);  // the push's copy of the array
  SetAndPush(1);
  WinplatFailGlobalAllocAt(0);
  CfgPopDevmodeUndo(context_, 1);
  EXPECT_EQ(DeviceFonts(), nullptr);
  EXPECT_EQ(CfgGetSettingValue(context_, 10006), 0u);
}

TEST_F(UndoTest, KeptFontTableIsFreedOnceAndNeverWhileABlockHoldsIt) {
  // An orphan kept buffer is released by the pop: the heap no longer knows it.
  SetAndPush(1);
  void* orphan = CfgAllocZeroed(128);
  context_->workArea->undoFontTable = orphan;
  CfgPopDevmodeUndo(context_, 1);
  EXPECT_EQ(context_->workArea->undoFontTable, nullptr);
  EXPECT_EQ(GlobalSize(orphan), 0u);

  // A kept buffer that the current block still holds is only forgotten.
  auto* table = static_cast<BYTE*>(CfgAllocZeroed(128));
  table[0] = 'T';
  CfgSetSettingValue(context_, 10004, 1);
  CfgSetSettingValue(context_, 10005, reinterpret_cast<ULONG_PTR>(table));
  SetAndPush(2);
  context_->workArea->undoFontTable = table;
  CfgPopDevmodeUndo(context_, 0);
  EXPECT_EQ(context_->workArea->undoFontTable, nullptr);
  EXPECT_EQ(CfgGetSettingValue(context_, 10005), reinterpret_cast<ULONG_PTR>(table));
  EXPECT_EQ(GlobalSize(table), 128u);
  EXPECT_EQ(table[0], 'T');
}

TEST_F(UndoTest, BracketWithSnapshotBringsBackValuesAndMarks) {
  CfgSetSettingValue(context_, 13, 7);  // marked
  Item(kProbe)->stateBits &= ~ULONG_PTR(3);
  SetAndPush(10);
  Item(kProbe)->stateBits &= ~ULONG_PTR(3);
  ItemTableSnapshot* snapshot = CfgSaveItemTableState(context_);
  ASSERT_NE(snapshot, nullptr);
  ASSERT_NE(snapshot->rows, nullptr);
  CfgSetSettingValue(context_, kProbe, 20);
  CfgSetSettingValue(context_, 13, 8);
  CfgPopDevmodeUndo(context_, 1);
  CfgRestoreItemTableState(context_, snapshot);
  EXPECT_EQ(Probe(), 10u);
  EXPECT_EQ(CfgGetSettingValue(context_, 13), 7u);
  EXPECT_EQ(Item(13)->stateBits & 3, 1u);
  EXPECT_EQ(Item(kProbe)->stateBits & 3, 0u);
}

TEST_F(UndoTest, SnapshotFailuresAndForeignTablesChangeNothing) {
  CfgRestoreItemTableState(context_, nullptr);
  CfgRestoreItemTableState(nullptr, nullptr);

  // Rows that could not be copied: the record comes back alone and restores nothing.
  WinplatFailGlobalAllocAt(2);
  ItemTableSnapshot* withoutRows = CfgSaveItemTableState(context_);
  WinplatFailGlobalAllocAt(0);
  ASSERT_NE(withoutRows, nullptr);
  EXPECT_EQ(withoutRows->rows, nullptr);
  CfgSetSettingValue(context_, kProbe, 5);
  CfgRestoreItemTableState(context_, withoutRows);
  EXPECT_EQ(Item(kProbe)->stateBits & 3, 1u);

  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(CfgSaveItemTableState(context_), nullptr);
  WinplatFailGlobalAllocAt(0);

  // A snapshot goes back only into the table it came from.
  DriverContext* other =
      CfgBuildContext(printer_, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ItemTableSnapshot* foreign = CfgSaveItemTableState(other);
  CfgRestoreItemTableState(context_, foreign);
  EXPECT_EQ(Item(kProbe)->stateBits & 3, 1u);
  CfgDestroyContext(other, kReleaseDestroy);
}

TEST_F(UndoTest, LightContextsHaveNothingToPush) {
  DriverContext* light = CfgBuildContext(printer_, nullptr, nullptr, 4, kKindStatusApi, 0,
                                         nullptr, nullptr);
  ASSERT_NE(light, nullptr);
  ASSERT_EQ(light->settingsBlock, nullptr);
  EXPECT_EQ(CfgPushDevmodeUndo(light), 0u);
  EXPECT_EQ(CfgPopDevmodeUndo(light, 1), 0u);
  CfgDestroyContext(light, kReleaseDestroy);
  EXPECT_EQ(CfgPushDevmodeUndo(nullptr), 0u);
}

}  // namespace
