// Query trees, the containers and the PJL status queries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "containers.h"
#include "status_support.h"
#include "winplat/host.h"

namespace {

// A node created with a parent goes to the end of the parent's child list, and lastChild follows
// it.
TEST(QueryTreeNodes, ChildrenKeepOrderAndPayloadIsCopied) {
  Tree tree(PatNewTreeNode(nullptr, 1, nullptr, 0));
  char text[] = "abc";
  // sizeof(text) counts the terminator, so the payload length is 4 and the copy can be compared as
  // a C string.
  QueryTree* first = PatNewTreeNode(tree.root, 1000, text, sizeof(text));
  QueryTree* second = PatNewTreeNode(tree.root, 1002, nullptr, 0);
  text[0] = 'X';  // the node holds its own copy
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ChildIds(tree.root), (std::vector<uint32_t>{1000, 1002}));
  EXPECT_EQ(first->parent, tree.root);
  EXPECT_EQ(tree.root->lastChild, second);
  EXPECT_STREQ(static_cast<const char*>(PatGetNodePayload(first, 4)), "abc");
  EXPECT_EQ(PatGetNodePayload(first, 3), nullptr);  // the length must match exactly
  char out[4] = {};
  // Copying follows the same exact-length rule as reading the pointer: 5 is refused for a payload
  // of 4 bytes, and 4 succeeds.
  EXPECT_FALSE(PatCopyNodePayload(first, out, 5));
  EXPECT_TRUE(PatCopyNodePayload(first, out, 4));
  // The search starts with the node it is given and goes forward through nextSibling; an id that
  // is not there gives null.
  EXPECT_EQ(PatFindSibling(tree.root->firstChild, 1002), second);
  EXPECT_EQ(PatFindSibling(tree.root->firstChild, 7), nullptr);
  uint32_t id = 0, length = 0;
  EXPECT_TRUE(PatGetNodeInfo(first, &id, &length));
  EXPECT_EQ(id, 1000u);
  EXPECT_EQ(length, 4u);
  EXPECT_FALSE(PatGetNodeInfo(nullptr, &id, &length));
}

// A length without data gives no node at all. A node that already has a parent cannot be attached
// again, because its single set of sibling links cannot serve two child lists; the second tree
// stays empty.
TEST(QueryTreeNodes, RefusesPayloadLengthWithoutPayloadAndAttachedNodes) {
  EXPECT_EQ(PatNewTreeNode(nullptr, 1, nullptr, 4), nullptr);
  Tree a(PatNewTreeNode(nullptr, 1, nullptr, 0));
  Tree b(PatNewTreeNode(nullptr, 1, nullptr, 0));
  QueryTree* child = PatNewTreeNode(a.root, 1000, nullptr, 0);
  EXPECT_FALSE(PatAttachTreeNode(b.root, child));  // already has a parent
  EXPECT_TRUE(ChildIds(b.root).empty());
}

TEST(QueryTreeNodes, SiblingSearchStopsOnALoopingTree) {
  Tree tree(PatNewTreeNode(nullptr, 2, nullptr, 0));
  QueryTree* a = PatNewTreeNode(tree.root, 5, nullptr, 0);
  QueryTree* b = PatNewTreeNode(tree.root, 6, nullptr, 0);
  // The chain now runs 5, 6, 5, 6 without end, so a search for a missing id has to give up by
  // itself and return null.
  b->nextSibling = a;  // a monitor's broken tree
  EXPECT_EQ(PatFindSibling(a, 1000), nullptr);
  // The loop is undone before the tree goes out of scope, so cleanup that walks the children meets
  // an ordinary list.
  b->nextSibling = nullptr;
}

// The first capacity is also the step size, and the buffer grows by as many steps as the missing
// bytes need. The size reported is the number of bytes written, not the capacity.
TEST(GrowBufferTest, GrowsInWholeStepsAndKeepsData) {
  GrowBuffer buf;
  ASSERT_TRUE(PatBufInit(&buf, 8, 1));
  EXPECT_EQ(buf.capacity, 8u);
  ASSERT_TRUE(PatBufWrite(&buf, "0123456789", 10));  // needs 2 more bytes: one step
  EXPECT_EQ(buf.capacity, 16u);
  ASSERT_TRUE(PatBufWrite(&buf, "abcdefghijklmnopq", 17));  // 27 bytes: 11 missing, two steps
  EXPECT_EQ(buf.capacity, 32u);
  EXPECT_EQ(PatBufSize(&buf), 27u);
  // The buffer adds no terminator, so the length is passed explicitly.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data), 27), "0123456789abcdefghijklmnopq");
  PatBufFree(&buf);
}

TEST(GrowBufferTest, InsertReadDeleteAndSeek) {
  GrowBuffer buf;
  ASSERT_TRUE(PatBufInit(&buf, 4, 0));
  ASSERT_TRUE(PatBufWrite(&buf, "helloworld", 10));
  ASSERT_TRUE(PatBufSeek(&buf, 5, PatSeek::Begin));
  // Inserting at 5 moves "world" back by two bytes and leaves the position behind the new text, at
  // 7. The used size becomes 12.
  ASSERT_TRUE(PatBufInsert(&buf, ", ", 2));
  EXPECT_EQ(buf.position, 7u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data), buf.used), "hello, world");
  // Five back from the end at 12 is position 7, the start of "world". The read then moves the
  // position to 12, which is why the next read finds nothing.
  ASSERT_TRUE(PatBufSeek(&buf, -5, PatSeek::End));
  const uint8_t* word = PatBufRead(&buf, 5);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(word), 5), "world");
  EXPECT_EQ(PatBufRead(&buf, 1), nullptr);  // nothing left
  // A seek may not leave the used range: from 12, one forward would be 13 and twenty back would be
  // -8. Both are refused.
  EXPECT_FALSE(PatBufSeek(&buf, 1, PatSeek::Current));
  EXPECT_FALSE(PatBufSeek(&buf, -20, PatSeek::Current));
  ASSERT_TRUE(PatBufSeek(&buf, 5, PatSeek::Begin));
  EXPECT_EQ(PatBufDelete(&buf, 100), 7u);  // only what is there
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data), buf.used), "hello");
  // Detaching hands the block to the caller, who must release it with PatFree. The buffer is left
  // empty, so it needs no free of its own.
  uint8_t* data = PatBufDetach(&buf);
  EXPECT_EQ(buf.data, nullptr);
  EXPECT_EQ(PatBufSize(&buf), 0u);
  PatFree(data);
}

// Positions count from one, so 0 is refused for inserting and gives null for reading. Inserting 20
// at position 2 puts it between 10 and 30.
TEST(RecordArrayTest, IndexesFromOneInsertsAndIterates) {
  RecordArray array;
  ASSERT_TRUE(PatArrayInit(&array, 4, 2));
  // The array copies the four bytes behind the pointer; the loop variable is gone by the time the
  // values are read back.
  for (uint32_t v : {10u, 30u}) ASSERT_TRUE(PatArrayAppend(&array, &v));
  uint32_t twenty = 20, forty = 40;
  ASSERT_TRUE(PatArrayInsert(&array, 2, &twenty));
  ASSERT_TRUE(PatArrayInsert(&array, 9, &forty));  // past the end: appended
  EXPECT_FALSE(PatArrayInsert(&array, 0, &forty));
  EXPECT_EQ(PatArrayCount(&array), 4u);
  EXPECT_EQ(PatArrayAt(&array, 0), nullptr);
  EXPECT_EQ(PatArrayAt(&array, 5), nullptr);
  std::vector<uint32_t> seen;
  RecordIterator it = PatArrayBegin(&array);
  for (uint32_t v; PatIterNextCopy(&it, &v);) seen.push_back(v);
  EXPECT_EQ(seen, (std::vector<uint32_t>{10, 20, 30, 40}));
  // The first iterator has reached the end, so a second pass needs a new one.
  it = PatArrayBegin(&array);
  int visited = 0;
  while (PatIterNext(&it) != nullptr) ++visited;
  EXPECT_EQ(visited, 4);
  PatArrayFree(&array);
}

constexpr char kUel[] = "\x1B%-12345X";
const std::string kOpen = std::string(kUel) + "@PJL\r\n";
const std::string kTray1 =
    "@PJL INQUIRE INTRAY1SIZE\r\n@PJL INQUIRE INTRAY1QUANT\r\n@PJL INQUIRE INTRAY1MEDIA\r\n@PJL INQUIRE INTRAY1\r\n";
const std::string kTray2 =
    "@PJL INQUIRE INTRAY2SIZE\r\n@PJL INQUIRE INTRAY2QUANT\r\n@PJL INQUIRE INTRAY2MEDIA\r\n@PJL INQUIRE INTRAY2\r\n";
const std::string kLct =
    "@PJL INQUIRE INTRAYLCTSIZE\r\n@PJL INQUIRE INTRAYLCTQUANT\r\n@PJL INQUIRE INTRAYLCTMEDIA\r\n"
    "@PJL INQUIRE INTRAYLCT\r\n";
// These three lines come once, ahead of the tray rows, whenever trays are asked for, even if no
// listed tray has rows of its own.
const std::string kSpecial =
    "@PJL INQUIRE FRONTCOVERPRINTTRAY\r\n@PJL INQUIRE SLIPSHEETPRINTTRAY\r\n@PJL INQUIRE CHAPTERPRINTTRAY1\r\n";

// An empty tray list makes the query fall back to trays 1 and 2. An empty text means that no child
// 1000 is expected.
struct QueryCase {
  const char* what;
  uint32_t flags;
  std::vector<uint16_t> trays;
  std::vector<uint32_t> children;
  std::string text;
};

// The full text is compared, so the order counts: configuration, special trays, listed trays,
// output bins, closing sequence. Tray id 3 asks for INTRAY1, 4 for INTRAY2, 11 for INTRAYLCT and 1
// for the bypass rows, while 2 adds nothing. A flag that asks for nothing still succeeds with a
// bare root.
TEST(StatusQuery, TextsForFlagsAndTrayLists) {
  const QueryCase cases[] = {
      {"device id only", 0x2, {}, {1002}, ""},
      {"nothing asked", 0x40, {}, {}, ""},
      {"outbin only", 0x10, {}, {1000}, kOpen + "@PJL INFO OUTBINSTATUS\r\n" + kUel},
      {"config by 0x100", 0x100, {}, {1000}, kOpen + "@PJL INFO CONFIG\r\n" + kUel},
      {"default trays", 0x8, {}, {1000}, kOpen + kSpecial + kTray1 + kTray2 + kUel},
      {"listed trays in list order", 0x8, {11, 3}, {1000}, kOpen + kSpecial + kLct + kTray1 + kUel},
      {"tray without query rows", 0x8, {2}, {1000}, kOpen + kSpecial + kUel},
      {"bypass tray", 0x8, {1}, {1000},
       kOpen + kSpecial + "@PJL INQUIRE INTRAYMSIZE\r\n@PJL INQUIRE INTRAYMMEDIA\r\n@PJL INQUIRE INTRAYMULTI\r\n" + kUel},
      {"everything", 0x80000 | 0x4 | 0x8 | 0x10, {4}, {1002, 1000},
       kOpen + "@PJL INFO CONFIG\r\n" + kSpecial + kTray2 + "@PJL INFO OUTBINSTATUS\r\n" + kUel},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.what);
    Record record;
    for (uint16_t id : c.trays) PatAddListNode(&record->pTrayInfo, sizeof(TrayNode), id, &record->trayCount);
    // Starting from 99 shows that success writes 0 and does not just leave the variable alone.
    uint32_t error = 99;
    Tree tree(PatBuildStatusQuery(record.get(), c.flags, &error));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(tree.root->id, 1u);
    EXPECT_EQ(ChildIds(tree.root), c.children);
    EXPECT_EQ(QueryText(tree.root), c.text) << Printable(QueryText(tree.root));
    if (!c.text.empty()) {
      const QueryTree* node = PatFindSibling(tree.root->firstChild, 1000);
      EXPECT_EQ(node->payloadLength, c.text.size() + 1);  // the NUL counts
    }
  }
}

TEST(StatusQuery, OldRecordVersionIsRefused) {
  Record record(403);
  uint32_t error = 0;
  EXPECT_EQ(PatBuildStatusQuery(record.get(), 0x10, &error), nullptr);
  EXPECT_EQ(error, 87u);
}

// A monitor sends whatever tree it gets, so a tree missing a part it asked for must never come back
// as a success: each allocation of the build is made to fail in turn.
TEST(StatusQuery, APartThatCannotBeAllocatedFailsTheWholeQuery) {
  const std::string full = kOpen + "@PJL INFO OUTBINSTATUS\r\n" + kUel;
  bool built = false;
  for (uint64_t failing = 1; !built && failing < 20; ++failing) {
    SCOPED_TRACE("failing allocation " + std::to_string(failing));
    Record record;
    uint32_t error = 99;
    // The failure is armed after the record exists, so that it hits the query's own allocations,
    // and it is switched off before the checks run.
    WinplatFailGlobalAllocAt(failing);
    Tree tree(PatBuildStatusQuery(record.get(), 0x2 | 0x10, &error));
    WinplatFailGlobalAllocAt(0);
    if (tree.root == nullptr) {
      // A failed build returns no partial tree and reports 8, the Win32 code for insufficient
      // memory.
      EXPECT_EQ(error, 8u);
      continue;
    }
    built = true;
    EXPECT_GT(failing, 4u);  // root, device-ID child, text buffer and text node each take one
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(ChildIds(tree.root), (std::vector<uint32_t>{1002, 1000}));
    EXPECT_EQ(QueryText(tree.root), full);
  }
  // Without this check the test would pass if all 19 attempts failed, since the checks on a
  // finished tree would not have run.
  EXPECT_TRUE(built);
}

// Nodes with the same id are not merged: each of the 40 adds its own 110 bytes of rows, 4400 in
// all. The size check confirms that the text really passes 1024 bytes.
TEST(StatusQuery, ManyTraysGrowTheTextPastItsFirstBlock) {
  Record record;
  for (int i = 0; i < 40; ++i) PatAddListNode(&record->pTrayInfo, sizeof(TrayNode), 11, &record->trayCount);
  uint32_t error = 0;
  Tree tree(PatBuildStatusQuery(record.get(), 0x8, &error));
  const std::string text = QueryText(tree.root);
  std::string expected = kOpen + kSpecial;
  for (int i = 0; i < 40; ++i) expected += kLct;
  expected += kUel;
  EXPECT_GT(text.size(), 1024u);
  EXPECT_EQ(text, expected);
}

TEST(StatusQuery, LoopingTrayListStillEnds) {
  Record record;
  InfoNode* tray = PatAddListNode(&record->pTrayInfo, sizeof(TrayNode), 3, &record->trayCount);
  // The node points to itself, so following next has no natural end. How often the rows repeat is
  // left open; the text must just stop and close with the 9-character sequence.
  tray->next = tray;
  uint32_t error = 0;
  Tree tree(PatBuildStatusQuery(record.get(), 0x8, &error));
  const std::string text = QueryText(tree.root);
  EXPECT_EQ(text.substr(text.size() - 9), kUel);
  // The list is made finite again before the record is destroyed.
  tray->next = nullptr;
}

// Kind 15 gives a single text child in the same frame as the status queries, with no device ID
// child. Kind 14 returns no tree and sets the error to 87.
TEST(EmulationQuery, KindFifteenOnly) {
  uint32_t error = 0;
  Tree tree(PatBuildEmulationQuery(15, &error));
  ASSERT_NE(tree.root, nullptr);
  EXPECT_EQ(ChildIds(tree.root), std::vector<uint32_t>{1000});
  EXPECT_EQ(QueryText(tree.root), kOpen + "@PJL INFO WENX\r\n" + kUel);
  EXPECT_EQ(PatBuildEmulationQuery(14, &error), nullptr);
  EXPECT_EQ(error, 87u);
}

}  // namespace
