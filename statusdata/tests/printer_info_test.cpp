// Keyed lists and strings of the extended record, flattening and status-tree merges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "status_support.h"

namespace {

// Each pass runs the same cycle on one list of the record: look it up, add two nodes, look it up
// again, clear it. An unknown key makes the lookup return false.
TEST(InfoLists, KeyedOperations) {
  Record record;
  InfoListRef list;
  EXPECT_FALSE(PatGetInfoList(record.get(), "pNothing", &list));
  for (const char* key : {"pEngineStatus", "pLoadedEmul", "pLoadedFont", "pTrayInfo", "pOutBinInfo", "pDeviceInfo",
                          "pEmulUniqInfo", "pCounterInfo", "pSupplyInfo", "pColorCorrection", "pCustomMediaInfo"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(PatGetInfoList(record.get(), key, &list));
    // The ids differ so that the order check can tell whether the second node went to the end of
    // the list or to its head.
    InfoNode* a = PatNewListNode(16);
    InfoNode* b = PatNewListNode(16);
    a->id = 1;
    b->id = 2;
    EXPECT_TRUE(PatAddInfoListNode(record.get(), key, a));
    EXPECT_TRUE(PatAddInfoListNode(record.get(), key, b));
    // list.head is a copy of the first-node pointer taken at lookup time, so it has to be fetched
    // again after the adds. list.place and list.count point at the record's own head and counter,
    // which is why they can be read after the clear without another lookup.
    ASSERT_TRUE(PatGetInfoList(record.get(), key, &list));
    EXPECT_EQ(ListIds(list.head), (std::vector<int>{1, 2}));
    EXPECT_EQ(*list.count, 2u);
    EXPECT_TRUE(PatClearInfoListByName(record.get(), key));
    EXPECT_EQ(*list.place, nullptr);
    EXPECT_EQ(*list.count, 0u);
  }
  // A string field is not a list, so its key is refused here even though the string setter accepts
  // it.
  EXPECT_FALSE(PatClearInfoListByName(record.get(), "pModelName"));
}

// The first call finds no id 3 in the empty list and adds a node of the given size. The second
// call with the same id returns that very node, and the count stays at 1.
TEST(InfoLists, GetOrAddFindsBeforeAdding) {
  Record record;
  InfoNode* first = PatGetOrAddListNode(&record->pTrayInfo, sizeof(TrayNode), 3, &record->trayCount);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size, sizeof(TrayNode));
  EXPECT_EQ(PatGetOrAddListNode(&record->pTrayInfo, sizeof(TrayNode), 3, &record->trayCount), first);
  EXPECT_EQ(record->trayCount, 1u);
}

TEST(InfoLists, DevicePresence) {
  Record record;
  for (uint16_t id : {7, 31}) PatAddListNode(&record->pDeviceInfo, sizeof(IdNode), id, &record->deviceCount);
  const uint16_t some[] = {1, 31};
  const uint16_t both[] = {7, 31};
  EXPECT_TRUE(PatHasDevice(record.get(), 7));
  EXPECT_FALSE(PatHasDevice(record.get(), 1));
  // The last argument picks the rule and the one before it is the length of the id array. With 2,
  // one match is enough: 31 is present, so the missing 1 does not matter. With 1, each id must be
  // present, so {1, 31} fails and {7, 31} passes.
  EXPECT_TRUE(PatHasDevices(record.get(), some, 2, 2));
  EXPECT_FALSE(PatHasDevices(record.get(), some, 2, 1));
  EXPECT_TRUE(PatHasDevices(record.get(), both, 2, 1));
}

// The setter returns 1 when it stored the text and 0 when it refused the key. A list key is
// refused without touching the list pointer, and a key must be spelled exactly, prefix and case
// included.
TEST(InfoStrings, OnlyTheSixKeys) {
  Record record;
  EXPECT_EQ(PatSetInfoString(record.get(), "pModelName", "first"), 1);
  EXPECT_EQ(PatSetInfoString(record.get(), "pModelName", "second"), 1);  // the old copy is freed
  EXPECT_STREQ(record->pModelName, "second");
  EXPECT_EQ(PatSetInfoString(record.get(), "pTrayInfo", "x"), 0);
  EXPECT_EQ(PatSetInfoString(record.get(), "modelname", "x"), 0);
  EXPECT_EQ(record->pTrayInfo, nullptr);
  // Each key serves as its own text, so a value stored in the wrong field would show up in the
  // check of the last one.
  for (const char* key : {"pMakerName", "pDescription", "pSYSVersion", "pMainProgVersion", "pQPSVersion"}) {
    EXPECT_EQ(PatSetInfoString(record.get(), key, key), 1) << key;
  }
  EXPECT_STREQ(record->pQPSVersion, "pQPSVersion");
}

// A string set again reuses its block when the new text fits; the text must still be exactly the new
// one, and a string too long for the block gets a new block.
TEST(InfoStrings, SettingAgainKeepsOnlyTheNewText) {
  Record record;
  // The texts need 17, 4, 1 and 36 bytes with their terminators. The second and third fit the
  // first block, and the fourth cannot. The empty text must be stored as an empty string, not as a
  // null pointer.
  for (const char* text : {"a longer version", "1.2", "", "now much longer than the first text"}) {
    ASSERT_EQ(PatSetInfoString(record.get(), "pSYSVersion", text), 1) << text;
    EXPECT_STREQ(record->pSYSVersion, text);
    // The block may be larger than the text, either because it was reused or because GlobalAlloc
    // rounded it up, so the check is a lower bound and not an exact size.
    EXPECT_GE(GlobalSize(record->pSYSVersion), std::strlen(text) + 1) << text;
  }
}

// With flags 0 the record size and the fields derived from the device list are still filled in.
// The other fields checked here come out as zero although the record holds a model name and a
// memory size.
TEST(Flatten, NoFlagsStillWritesSizeAndDeviceFields) {
  Record record;
  for (uint16_t id : {1, 3, 118, 34, 7, 137}) PatAddListNode(&record->pDeviceInfo, sizeof(IdNode), id, &record->deviceCount);
  PatSetInfoString(record.get(), "pModelName", "M");
  record->memorySize = 64;
  PrinterInfoFlat flat;
  // The fill pattern makes the zero checks meaningful: a field that flattening skipped would still
  // read 0xAB bytes.
  std::memset(&flat, 0xAB, sizeof(flat));
  ASSERT_EQ(PatFlattenPrinterInfo(record.get(), &flat, 0), 0u);
  EXPECT_EQ(flat.recordSize, 2400u);
  EXPECT_EQ(flat.hardDisk, 0x10003u);
  EXPECT_EQ(flat.finisherFlags, 0x40u | 0x200u);
  EXPECT_EQ(flat.outputFlags, 0x1u);
  EXPECT_EQ(flat.punchFlags, 2u);
  EXPECT_EQ(flat.duplex, 0u);  // only with its flag
  EXPECT_EQ(flat.memorySize, 0u);
  EXPECT_EQ(flat.modelName[0], 0);
  EXPECT_EQ(flat.reserved5[23], 0);
}

// The status word takes three forms. One status gives its own code. Several give the low 16 bits
// of the sum of the codes in the upper half and 107 in the lower half: 10001 + 40100 = 50101,
// which still fits. No status gives plain 107. A single code is found in the word alone, and the
// first array entry stays 0.
TEST(Flatten, StatusWordByNumberOfStatuses) {
  struct Case {
    std::vector<int32_t> codes;
    uint32_t word;
    uint32_t count;
    std::vector<uint32_t> array;  // leading entries of the code array
  } cases[] = {
      {{40100}, 40100, 1, {0}},
      {{10001, 40100}, ((50101u & 0xFFFF) << 16) | 107, 2, {10001, 40100}},
      {{}, 107, 0, {0}},
  };
  for (const Case& c : cases) {
    Record record;
    for (int32_t code : c.codes) PatAddEngineStatus(record.get(), code);
    record->error = 1;
    PrinterInfoFlat flat;
    ASSERT_EQ(PatFlattenPrinterInfo(record.get(), &flat, 0x80000), 0u);
    EXPECT_EQ(flat.statusWord, c.word);
    EXPECT_EQ(flat.statusCount, c.count);
    EXPECT_EQ(flat.error, 1);
    // The loop compares just the leading entries listed in the case and says nothing about the
    // rest of the array.
    for (size_t i = 0; i < c.array.size(); ++i) EXPECT_EQ(flat.statusCodes[i], c.array[i]);
  }
}

// Equal codes are not merged, so forty additions make forty statuses. Their sum is 400040, which
// exceeds 16 bits; after dropping 6 * 65536 the upper half holds 6824. The cap of 32 applies to
// the count and not to the sum.
TEST(Flatten, ManyStatusesAreCappedAtThirtyTwo) {
  Record record;
  for (int i = 0; i < 40; ++i) PatAddEngineStatus(record.get(), 10001);
  PrinterInfoFlat flat;
  PatFlattenPrinterInfo(record.get(), &flat, 0x80000);
  EXPECT_EQ(flat.statusCount, 32u);
  EXPECT_EQ(flat.statusWord, (((40u * 10001) & 0xFFFF) << 16) | 107);  // the sum covers all of them
  EXPECT_EQ(flat.reserved3, 0u);
}

// Two limits apply to one tray list: 64 entries for paper and media, 16 for the remaining amount.
// Seventy trays exceed both.
TEST(Flatten, TraysBeyondTheSixteenthStayOutOfTheRemainingArray) {
  Record record;
  for (uint16_t id = 1; id <= 70; ++id) {
    // The cast is valid because the node was allocated with sizeof(TrayNode), although the
    // function returns the common node type.
    auto* tray = reinterpret_cast<TrayNode*>(PatAddListNode(&record->pTrayInfo, sizeof(TrayNode), id, &record->trayCount));
    // The three values lie in separate ranges, so a mixed-up field is visible: tray 64 has paper
    // 164, media 264 and remaining 64. Slot i holds the tray with id i + 1.
    tray->paperSize = static_cast<int16_t>(id + 100);
    tray->remaining = static_cast<int16_t>(id);
    tray->media = static_cast<int16_t>(id + 200);
  }
  PatAddListNode(&record->pOutBinInfo, sizeof(BinNode), 5, &record->outBinCount);
  PrinterInfoFlat flat;
  ASSERT_EQ(PatFlattenPrinterInfo(record.get(), &flat, 0x8 | 0x10), 0u);
  EXPECT_EQ(flat.trayCount, 64u);
  EXPECT_EQ(flat.trayRemainingCount, 16u);  // never more than its slots
  EXPECT_EQ(flat.trayPaper[63].id, 64u);
  EXPECT_EQ(flat.trayPaper[63].value, 164u);
  EXPECT_EQ(flat.trayMedia[63].value, 264u);
  EXPECT_EQ(flat.trayRemaining[15].id, 16u);
  EXPECT_EQ(flat.bins[0].id, 5u);  // the field after the 16 slots holds the bins, untouched by trays
  EXPECT_EQ(flat.binCount, 1u);
}

// A text that is too long is cut and still terminated: 255 characters of the model name survive,
// and 15 of the maker name, with the trailing space kept. The description was not set in the
// record and becomes an empty string.
TEST(Flatten, StringsAreCutToTheirFields) {
  Record record;
  PatSetInfoString(record.get(), "pModelName", std::string(300, 'm'));
  PatSetInfoString(record.get(), "pMakerName", "A maker with a long name");
  PatSetInfoString(record.get(), "pSYSVersion", "1.2.3");
  record->modelId = 255;
  PrinterInfoFlat flat;
  ASSERT_EQ(PatFlattenPrinterInfo(record.get(), &flat, 0x400 | 0x4), 0u);
  EXPECT_EQ(std::string(flat.modelName), std::string(255, 'm'));
  EXPECT_EQ(std::string(flat.makerName), "A maker with a ");
  EXPECT_EQ(flat.description[0], 0);
  EXPECT_STREQ(flat.sysVersion, "1.2.3");
  EXPECT_EQ(flat.modelId, 255);
}

// The version is checked before anything is written, so the fill pattern in recordSize survives
// even with each flag bit set. The result 87 is the Win32 code for an invalid parameter.
TEST(Flatten, OldVersionWritesNothing) {
  Record record(403);
  PrinterInfoFlat flat;
  std::memset(&flat, 0x11, sizeof(flat));
  EXPECT_EQ(PatFlattenPrinterInfo(record.get(), &flat, 0xFFFFFFFF), 87u);
  EXPECT_EQ(flat.recordSize, 0x11111111u);
}

// A status tree as a monitor builds it: root 10 with children that carry record pointers.
struct StatusTree {
  Tree tree{PatNewTreeNode(nullptr, 10, nullptr, 0)};
  // The payload is the pointer value itself, not the record. Passing the address of the parameter
  // works because the node copies the bytes during the call. The record is still shared, so it
  // must outlive any merge that reads the tree.
  void Add(uint32_t id, const PrinterInfoEx* record) { PatNewTreeNode(tree.root, id, &record, sizeof(record)); }
};

// The common record wins where it has an item, and the type's record fills the gaps. Counters and
// state are exceptions that stay with the type's record.
TEST(Merge, CommonItemsReplaceTheTypesItems) {
  Record common, own;
  PatSetInfoString(common.get(), "pModelName", "common model");
  PatSetInfoString(own.get(), "pModelName", "own model");
  PatSetInfoString(own.get(), "pMakerName", "own maker");
  PatAddListNode(&common->pDeviceInfo, sizeof(IdNode), 7, &common->deviceCount);
  PatAddListNode(&own->pDeviceInfo, sizeof(IdNode), 9, &own->deviceCount);
  PatAddListNode(&own->pEmulUniqInfo, sizeof(EmulUniqNode), 15, &own->emulUniqCount);
  PatAddListNode(&own->pCounterInfo, sizeof(ValueNode), 1, &own->counterCount);
  PatAddListNode(&common->pCounterInfo, sizeof(ValueNode), 2, &common->counterCount);
  common->memorySize = 128;
  common->modelId = 3;
  own->memorySize = 64;
  own->state = 5;
  common->state = 6;

  StatusTree status;
  status.Add(2, common.get());
  status.Add(3, own.get());  // the record of device type 2
  PrinterInfoEx merged{};
  ASSERT_EQ(PatMergeStatusTree(2, status.tree.root, &merged), 0u);
  EXPECT_STREQ(merged.pModelName, "common model");
  EXPECT_STREQ(merged.pMakerName, "own maker");
  // A list is replaced as a whole and not joined: the result is {7}, without the 9 from the type's
  // own list.
  EXPECT_EQ(ListIds(merged.pDeviceInfo), std::vector<int>{7});
  // The merged record holds the same list pointer as its source. It borrows the lists, so they
  // must not be freed through it or used after the source records are gone.
  EXPECT_EQ(merged.pEmulUniqInfo, own->pEmulUniqInfo);  // the common record has none
  EXPECT_EQ(merged.pCounterInfo, own->pCounterInfo);    // counters always stay the type's
  EXPECT_EQ(merged.memorySize, 128);
  EXPECT_EQ(merged.modelId, 3);
  EXPECT_EQ(merged.state, 5);
}

// Child 2 carries the common record, and the type decides which other child is needed. The rows
// with result 0 show that the same tree layout is accepted once that child is present, so each
// refusal comes from the one thing its row changes.
TEST(Merge, RefusedTrees) {
  Record common, own, old(403);
  struct Case {
    const char* what;
    uint32_t type;
    std::vector<std::pair<uint32_t, const PrinterInfoEx*>> children;
    uint32_t rootId;
    uint32_t result;
  } cases[] = {
      {"type 1 found", 1, {{2, common.get()}, {1, own.get()}}, 10, 0},
      {"type 4 looks for child 5", 4, {{2, common.get()}, {4, own.get()}}, 10, 87},
      {"type 8 looks for child 4", 0x80000008, {{2, common.get()}, {4, own.get()}}, 10, 0},
      {"no common record", 1, {{1, own.get()}}, 10, 87},
      {"old record version", 1, {{2, common.get()}, {1, old.get()}}, 10, 87},
      {"wrong root", 1, {{2, common.get()}, {1, own.get()}}, 11, 87},
      {"bad type", 3, {{2, common.get()}, {1, own.get()}}, 10, 87},
      {"type 0x8000 without its child", 0x8000, {{2, common.get()}, {1, own.get()}}, 10, 87},
  };
  for (const Case& c : cases) {
    Tree tree(PatNewTreeNode(nullptr, c.rootId, nullptr, 0));
    for (auto [id, record] : c.children) PatNewTreeNode(tree.root, id, &record, sizeof(record));
    PrinterInfoEx merged{};
    EXPECT_EQ(PatMergeStatusTree(c.type, tree.root, &merged), c.result) << c.what;
  }
  // A type child with a 4-byte payload does not hold a record pointer.
  Tree tree(PatNewTreeNode(nullptr, 10, nullptr, 0));
  const PrinterInfoEx* pointer = common.get();
  // Both children carry the same valid pointer, so the length is the sole reason for the refusal.
  // That holds on a 64-bit build, where a pointer takes 8 bytes and not 4.
  PatNewTreeNode(tree.root, 2, &pointer, sizeof(pointer));
  PatNewTreeNode(tree.root, 1, &pointer, 4);
  PrinterInfoEx merged{};
  EXPECT_EQ(PatMergeStatusTree(1, tree.root, &merged), 87u);
}

}  // namespace
