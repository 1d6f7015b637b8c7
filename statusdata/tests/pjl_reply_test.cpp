// PJL reply tokenizer, dispatch into the record, the answer check and reply trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pjl_reply.h"
#include "status_errors.h"
#include "status_support.h"
#include "winplat/host.h"

namespace {

// Kinds of every token of `text` up to the end or the first grammar error (reported as -13).
std::vector<int> Kinds(std::string_view text) {
  PjlTokenizer tok;
  PatInitTokenizer(&tok, text);
  std::vector<int> kinds;
  char word[kPatTokenSize];
  for (int guard = 0; guard < 1000; ++guard) {
    int kind = 0;
    if (PatNextToken(&tok, word, sizeof(word), &kind) != 0) {
      kinds.push_back(-13);
      break;
    }
    kinds.push_back(kind);
    if (kind == kTokEnd) break;
  }
  return kinds;
}

TEST(PjlTokenizer, KindsOfReplyShapes) {
  struct Case {
    const char* text;
    std::vector<int> kinds;
  } cases[] = {
      {"@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f", {1, 2, 4, 3, 8, 3, 14, 255}},
      {"@PJL INFO CONFIG\r\nIN TRAYS [2 ENUMERATED]\r\n\tINTRAY1\r\n\f", {1, 2, 4, 3, 8, 10, 11, 3, 15, 12, 3, 14, 255}},
      {"@PJL INFO X\r\nMEMORY=65536\r\n\tA=B\r\n\f", {1, 2, 4, 3, 8, 9, 3, 15, 12, 13, 3, 14, 255}},
      {"@PJL ECHO A:B\r\n", {1, 2, 5, 6, 3, 255}},
      {"@PJL SET X=Y\r\n@PJL INFO Z\r\n\x1B", {1, 2, 4, 7, 3, 1, 2, 4, 3, 255}},
      {"@PJL INFO Z\r\n", {1, 2, 4, 3, -13}},  // a line end must lead to a section line or a new command
      {"noise without prefix", {255}},
      {"@PJL INFO CONFIG\r\nIN TRAYS [2", {1, 2, 4, 3, 8, 10, -13}},  // ends inside the brackets
      {"@PJL INFO X:\r\n", {1, 2, 5, -13}},                            // colon without a word
      {"@PJL INFO X\r\nSECTION]\r\n", {1, 2, 4, 3, -13}},             // a section line must go on properly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kinds(c.text), c.kinds) << Printable(c.text);
  }
}

TEST(PjlTokenizer, EndRepeatsAndQuotedWordsKeepSpaces) {
  PjlTokenizer tok;
  PatInitTokenizer(&tok, "@PJL INFO X\r\nOTHER=\"a b\"\r\n");
  char word[kPatTokenSize];
  int kind = 0;
  std::vector<std::string> words;
  while (PatNextToken(&tok, word, sizeof(word), &kind) == 0 && kind != kTokEnd) words.push_back(word);
  EXPECT_EQ(words, (std::vector<std::string>{"@PJL", "INFO", "X", "\n", "OTHER", "a b", "\n"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PatNextToken(&tok, word, sizeof(word), &kind), 0u);
    EXPECT_EQ(kind, kTokEnd);
  }
}

TEST(PjlTokenizer, OverlongWordIsEmptyAndReadingGoesOnBehindIt) {
  PjlTokenizer tok;
  const std::string text = "@PJL INFO " + std::string(40, 'A') + "\r\n";
  PatInitTokenizer(&tok, text);
  char word[kPatTokenSize];
  int kind = 0;
  PatNextToken(&tok, word, sizeof(word), &kind);
  PatNextToken(&tok, word, sizeof(word), &kind);
  ASSERT_EQ(PatNextToken(&tok, word, sizeof(word), &kind), 0u);
  EXPECT_EQ(kind, kTokCategory);
  EXPECT_TRUE(tok.overlong);
  EXPECT_STREQ(word, "");
  ASSERT_EQ(PatNextToken(&tok, word, sizeof(word), &kind), 0u);
  EXPECT_EQ(kind, kTokLineEnd);  // resynchronised at the separator
  EXPECT_FALSE(tok.overlong);
}

TEST(PjlTokenizer, CirclingWithoutProgressIsAGrammarError) {
  // Inside brackets an "=" ends every word and is never consumed: the machine would stand still.
  EXPECT_EQ(Kinds("@PJL INFO X\r\nS [1 A=B]\r\n").back(), -13);
  // After the error, reading goes on at the next command.
  PjlTokenizer tok;
  PatInitTokenizer(&tok, "@PJL INFO X\r\nS [1 A=B]\r\n@PJL INFO Y\r\n");
  char word[kPatTokenSize];
  int kind = 0;
  uint32_t rc = 0;
  for (int guard = 0; guard < 100 && rc == 0; ++guard) rc = PatNextToken(&tok, word, sizeof(word), &kind);
  ASSERT_EQ(rc, kPatGrammarError);
  EXPECT_EQ(PatNextToken(&tok, word, sizeof(word), &kind), 0u);
  EXPECT_EQ(kind, kTokPrefix);
  EXPECT_EQ(PatNextToken(&tok, word, sizeof(word), &kind), 0u);
  EXPECT_STREQ(word, "INFO");
}

uint32_t Dispatch(PrinterInfoEx* info, std::string_view text) {
  return PatDispatchPjlReply(info, PatModelDispatchTable(), text);
}

// Rows matching `keys` in the order a dispatch calls them.
std::vector<size_t> MatchingRows(DispatchTable table, const char* const keys[5]) {
  std::vector<size_t> rows;
  size_t index = 0;
  for (size_t from = 0; PatFindDispatchRow(table, from, keys, &index); from = index + 1) rows.push_back(index);
  return rows;
}

// The key index must find exactly the rows a plain scan finds, in table order, for every path a row
// names (several rows share a path) and for paths that are near misses.
TEST(PjlDispatch, KeyIndexFindsWhatAScanFinds) {
  for (DispatchTable table : {PatModelDispatchTable(), PatCommonDispatchTable()}) {
    DispatchTable scanned = table;
    scanned.index = nullptr;
    scanned.buckets = nullptr;
    for (size_t r = 0; r < table.count; ++r) {
      const char* const* keys = table.rows[r].keys;
      const std::vector<size_t> found = MatchingRows(table, keys);
      EXPECT_EQ(found, MatchingRows(scanned, keys)) << "row " << r;
      EXPECT_NE(std::find(found.begin(), found.end(), r), found.end()) << "row " << r;
    }
  }
  const char* nearMisses[][5] = {
      {"INFO", "CONFIG", "IN TRAYS", "INTRAY5", ""}, {"INQUIRE", "INTRAY1SIZ", "", "", ""},
      {"INFO", "CONFIG", "", "", "X"},                {"info", "CONFIG", "", "", ""},
  };
  for (const auto& keys : nearMisses) {
    EXPECT_TRUE(MatchingRows(PatModelDispatchTable(), keys).empty()) << keys[1];
    EXPECT_TRUE(MatchingRows(PatCommonDispatchTable(), keys).empty()) << keys[1];
  }
  const char* inTray4[5] = {"INFO", "CONFIG", "IN TRAYS", "INTRAY4", ""};
  EXPECT_EQ(MatchingRows(PatModelDispatchTable(), inTray4), (std::vector<size_t>{26, 37}));  // tray, then device
  const char* overlong[5] = {"INFO", nullptr, "", "", ""};
  EXPECT_TRUE(MatchingRows(PatCommonDispatchTable(), overlong).empty());
}

TEST(PjlDispatch, TrayLockAnswerAddsTheTrayAndLocksIt) {
  Record record;
  EXPECT_EQ(Dispatch(record.get(), "@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f"), 0u);
  ASSERT_NE(FindTray(record.info, 3), nullptr);
  EXPECT_EQ(FindTray(record.info, 3)->attributes, 1u);
  EXPECT_EQ(Dispatch(record.get(), "@PJL INQUIRE INTRAY1\r\nUNLOCKED\r\n\f"), 0u);
  EXPECT_EQ(FindTray(record.info, 3)->attributes, 0u);
  EXPECT_EQ(record->trayCount, 1u);
}

TEST(PjlDispatch, InTraysRebuildsTraysOnlyWhenTheCountDiffers) {
  const char* reply = "@PJL INFO CONFIG\r\nIN TRAYS [2 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY4\r\n\f";
  struct Case {
    std::vector<uint16_t> before;
    std::vector<int> after;
  } cases[] = {
      {{5, 6, 11}, {3, 6}},  // three trays held, two reported: rebuilt
      {{5, 3}, {5, 3, 6}},   // two held: kept, tray 3 found, tray 6 added
  };
  for (const Case& c : cases) {
    Record record;
    for (uint16_t id : c.before) PatAddListNode(&record->pTrayInfo, sizeof(TrayNode), id, &record->trayCount);
    PatAddListNode(&record->pDeviceInfo, sizeof(IdNode), 99, &record->deviceCount);
    EXPECT_EQ(Dispatch(record.get(), reply), 0u);
    EXPECT_EQ(ListIds(record->pTrayInfo), c.after);
    EXPECT_EQ(record->trayCount, c.after.size());
    EXPECT_EQ(ListIds(record->pDeviceInfo), std::vector<int>{102});  // INFO CONFIG emptied the devices
  }
}

// A list rebuilt within one text takes back the nodes it gave up: each must come back as new (no
// state of its former use), and a node whose block is smaller than its size field claims (a
// monitor's own) must not be written as if it were whole.
TEST(PjlDispatch, RebuiltListsStartFromCleanNodes) {
  Record record;
  auto* shortTray = static_cast<InfoNode*>(PatAlloc(sizeof(InfoNode) + 4));
  shortTray->size = sizeof(TrayNode);
  shortTray->id = 5;
  record->pTrayInfo = shortTray;
  record->trayCount = 1;
  const std::string reply =
      "@PJL INFO OUTBINSTATUS\r\nUPPER=FULL\r\nINNER=FULL\r\n\f"
      "@PJL INFO OUTBINSTATUS\r\nINNER\r\n\f"
      "@PJL INFO CONFIG\r\nIN TRAYS [2 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY2\r\nDUPLEX\r\nDISK\r\n\f"
      "@PJL INFO CONFIG\r\nDISK\r\n\f";
  EXPECT_EQ(Dispatch(record.get(), reply), 0u);
  EXPECT_EQ(ListIds(record->pOutBinInfo), std::vector<int>{2});
  EXPECT_EQ(reinterpret_cast<BinNode*>(record->pOutBinInfo)->state, 0);  // not the FULL of before
  EXPECT_EQ(record->outBinCount, 1u);
  EXPECT_EQ(ListIds(record->pTrayInfo), (std::vector<int>{3, 4}));
  EXPECT_EQ(FindTray(record.info, 3)->attributes, 0u);
  EXPECT_EQ(ListIds(record->pDeviceInfo), std::vector<int>{3});
  EXPECT_EQ(record->deviceCount, 1u);
}

// A status monitor reads every new reply into the record it already holds: the lists then hold
// what the last reply says, never the sum of the replies read so far.
TEST(PjlDispatch, AReplyReadAgainIntoTheSameRecordLeavesItsListsAsOnce) {
  const std::string reply = ReadFixture("info_config.pjl") + ReadFixture("inquire_trays.pjl") +
                            ReadFixture("outbinstatus.pjl") + ReadFixture("info_emulation.pjl");
  auto counts = [](const PrinterInfoEx* r) {
    return std::vector<uint32_t>{r->engineStatusCount, r->loadedEmulCount, r->loadedFontCount, r->trayCount,
                                 r->outBinCount,       r->deviceCount,     r->emulUniqCount,   r->counterCount,
                                 r->supplyCount,       r->colorCorrectionCount, r->customMediaCount};
  };
  Record record;
  ASSERT_EQ(Dispatch(record.get(), reply), 0u);
  const std::vector<uint32_t> once = counts(record.get());
  const std::vector<int> trays = ListIds(record->pTrayInfo), bins = ListIds(record->pOutBinInfo),
                         devices = ListIds(record->pDeviceInfo), emulations = ListIds(record->pLoadedEmul);
  for (int again = 0; again < 3; ++again) ASSERT_EQ(Dispatch(record.get(), reply), 0u);
  EXPECT_EQ(counts(record.get()), once);
  EXPECT_EQ(ListIds(record->pTrayInfo), trays);
  EXPECT_EQ(ListIds(record->pOutBinInfo), bins);
  EXPECT_EQ(ListIds(record->pDeviceInfo), devices);
  EXPECT_EQ(ListIds(record->pLoadedEmul), emulations);
}

TEST(PjlDispatch, PunchUnitsBySetOfNames) {
  struct Case {
    const char* names;
    int count;
    std::vector<int> devices;
  } cases[] = {
      {"\tUS3\r\n\tUS2\r\n", 2, {132}},
      {"\tJP2\r\n", 1, {12}},
      {"\tJP2\r\n\tUS2\r\n", 2, {}},
      {"\tEU4\r\n\tJP2\r\n", 2, {133}},
      {"\tNEU4\r\n", 1, {134}},
      {"\tA\r\n\tB\r\n\tC\r\n\tD\r\n\tE\r\n\tF\r\n", 6, {}},  // more than five names: refused
  };
  for (const Case& c : cases) {
    Record record;
    const std::string reply = "@PJL INFO CONFIG\r\nPUNCH [" + std::to_string(c.count) + " ENUMERATED]\r\n" +
                              c.names + "\f";
    Dispatch(record.get(), reply);
    EXPECT_EQ(ListIds(record->pDeviceInfo), c.devices) << Printable(reply);
  }
}

TEST(PjlDispatch, InfoConfigFixture) {
  Record record;
  record->trayCount = 0;
  const std::string reply = ReadFixture("info_config.pjl");
  ASSERT_FALSE(reply.empty());
  EXPECT_EQ(Dispatch(record.get(), reply), 0u);
  EXPECT_EQ(ListIds(record->pTrayInfo), (std::vector<int>{3, 6}));
  EXPECT_EQ(ListIds(record->pDeviceInfo), (std::vector<int>{102, 31, 1, 132}));
  EXPECT_EQ(record->memorySize, 64);
  EXPECT_STREQ(record->pSYSVersion, "1.20");
  EXPECT_STREQ(record->pMainProgVersion, "2.05");
  EXPECT_STREQ(record->pQPSVersion, "3.10");
  ASSERT_EQ(ListIds(record->pLoadedEmul), (std::vector<int>{1, 2}));
  EXPECT_STREQ(reinterpret_cast<EmulationNode*>(record->pLoadedEmul)->version, "2.05");
}

TEST(PjlDispatch, InquireTraysFixture) {
  Record record;
  EXPECT_EQ(Dispatch(record.get(), ReadFixture("inquire_trays.pjl")), 0u);
  EXPECT_EQ(ListIds(record->pTrayInfo), (std::vector<int>{4, 1, 3}));
  struct Expect {
    uint16_t id;
    int paper, remaining, media;
    uint32_t attributes;
  } expected[] = {
      {4, 23, 0, 17, 4 | 1},  // front-cover tray, locked
      {1, 0, 0, 0, 32},       // chapter tray
      {3, 8, 60, 2, 0},
  };
  for (const Expect& e : expected) {
    const TrayNode* tray = FindTray(record.info, e.id);
    ASSERT_NE(tray, nullptr) << e.id;
    EXPECT_EQ(tray->paperSize, e.paper) << e.id;
    EXPECT_EQ(tray->remaining, e.remaining) << e.id;
    EXPECT_EQ(tray->media, e.media) << e.id;
    EXPECT_EQ(tray->attributes, e.attributes) << e.id;
  }
}

TEST(PjlDispatch, OutbinAndEmulationFixtures) {
  Record record;
  EXPECT_EQ(Dispatch(record.get(), ReadFixture("outbinstatus.pjl")), 0u);
  EXPECT_EQ(record->binState, 255u);
  ASSERT_EQ(ListIds(record->pOutBinInfo), (std::vector<int>{1, 2, 4}));
  std::vector<int> states;
  for (InfoNode* n = record->pOutBinInfo; n; n = n->next) states.push_back(reinterpret_cast<BinNode*>(n)->state);
  EXPECT_EQ(states, (std::vector<int>{0, 2, 1}));

  EXPECT_EQ(Dispatch(record.get(), ReadFixture("info_emulation.pjl")), 0u);
  ASSERT_EQ(ListIds(record->pEmulUniqInfo), std::vector<int>{15});
  const auto* emul = reinterpret_cast<EmulUniqNode*>(record->pEmulUniqInfo);
  EXPECT_EQ(emul->memoryUsage, 2);
  EXPECT_STREQ(emul->other, "draft 2");
  EXPECT_EQ(emul->imageRotation, 2);
}

TEST(PjlDispatch, HostileRepliesKeepWhatWasStoredAndStoreNothingWrong) {
  struct Case {
    const char* what;
    std::string reply;
    int32_t memory;          // expected memory size
    std::vector<int> trays;  // expected tray ids
  } cases[] = {
      {"ends inside a section line", "@PJL INFO CONFIG\r\nMEMORY=65536\r\nIN TRAYS [2", 64, {}},
      {"number saturates", "@PJL INFO CONFIG\r\nMEMORY=99999999999999999999\r\n\f", 2147483647 / 1024, {}},
      {"over-long value is not taken", "@PJL INFO CONFIG\r\nMEMORY=" + std::string(40, '9') + "\r\n\f", -1, {}},
      {"over-long section, next line intact",
       "@PJL INFO CONFIG\r\n" + std::string(200, 'S') + "=1\r\nMEMORY=2048\r\n\f", 2, {}},
      {"over-long category matches no row",
       "@PJL INQUIRE INTRAY1" + std::string(60, 'X') + "\r\nLOCKED\r\n\f@PJL INQUIRE INTRAY2\r\nLOCKED\r\n\f", -1, {4}},
      {"binary bytes between blocks",
       std::string("\xff\x1b@PJ\x01") + "@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f\x80\x90", -1, {3}},
      {"missing form feed", "@PJL INQUIRE INTRAY2\r\nLOCKED\r\n", -1, {4}},
      {"missing line end after value", "@PJL INQUIRE INTRAY2\r\nLOCKED", -1, {4}},
      {"no prefix at all", "INQUIRE INTRAY1\r\nLOCKED\r\n\f", -1, {}},
      {"a NUL ends the text", std::string("@PJL INFO CONFIG\r\nMEMORY=1024\r\n\f\0@PJL INQUIRE INTRAY1\r\nX\r\n\f", 56),
       1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record;
    record->memorySize = -1;
    Dispatch(record.get(), c.reply);
    EXPECT_EQ(record->memorySize, c.memory);
    EXPECT_EQ(ListIds(record->pTrayInfo), c.trays);
  }
}

// Parses every prefix of a fixture as a view into the whole text: the parser must see exactly the
// bytes of the prefix, so the record equals the one parsed from a separate copy of those bytes.
TEST(PjlDispatch, NeverReadsPastTheGivenLength) {
  const std::string whole = ReadFixture("info_config.pjl") + ReadFixture("inquire_trays.pjl");
  for (size_t length = 0; length <= whole.size(); ++length) {
    Record inView, inCopy;
    const std::string copy = whole.substr(0, length);
    Dispatch(inView.get(), std::string_view(whole).substr(0, length));
    Dispatch(inCopy.get(), copy);
    ASSERT_EQ(ListIds(inView->pTrayInfo), ListIds(inCopy->pTrayInfo)) << length;
    ASSERT_EQ(ListIds(inView->pDeviceInfo), ListIds(inCopy->pDeviceInfo)) << length;
    ASSERT_EQ(inView->memorySize, inCopy->memorySize) << length;
  }
}

TEST(AnswerCheck, EveryQuestionNeedsItsCategoryAndALaterFormFeed) {
  const std::string query = "\x1B%-12345X@PJL\r\n@PJL INFO OUTBINSTATUS\r\n\x1B%-12345X";
  struct Case {
    const char* what;
    std::string query;
    std::string reply;
    uint32_t result;
  } cases[] = {
      {"answered", query, "@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\n\f", 0},
      {"category missing", query, "@PJL INFO CONFIG\r\nMEMORY=1\r\n\f", kPatErrorNoAnswer},
      {"no form feed after it", query, "@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\n", kPatErrorNoAnswer},
      {"form feed only before it", query, "@PJL INFO CONFIG\r\n\f@PJL INFO OUTBINSTATUS\r\n", kPatErrorNoAnswer},
      {"grammar error before the answer", query, "@PJL INFO X:\r\n@PJL INFO OUTBINSTATUS\r\n\f", kPatErrorNoAnswer},
      {"broken query", "@PJL INFO A:\r\n", "@PJL INFO A\r\n\f", kPatGrammarError},
      {"two questions, one answered", "@PJL INFO CONFIG\r\n@PJL INFO OUTBINSTATUS\r\n",
       "@PJL INFO CONFIG\r\nMEMORY=1\r\n\f", kPatErrorNoAnswer},
      {"query without questions", "\x1B%-12345X@PJL\r\n\x1B%-12345X", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatReplyAnswersQuery(c.query, c.reply), c.result) << c.what;
  }
}

TEST(ReplyTree, TheLibrarysOwnQueryIsAnsweredByTheFixtures) {
  Record record;
  uint32_t error = 0;
  Tree query(PatBuildStatusQuery(record.get(), 0x4 | 0x8 | 0x10, &error));
  const std::string reply = ReadFixture("info_config.pjl") + ReadFixture("inquire_trays.pjl") +
                            ReadFixture("outbinstatus.pjl");
  Tree answered(BuildReplyTree(2, query.root, &reply, nullptr));
  EXPECT_EQ(PatParseReplyTree(answered.root, record.get()), 0u);
  EXPECT_EQ(ListIds(record->pTrayInfo), (std::vector<int>{3, 6, 4, 1}));
  EXPECT_EQ(ListIds(record->pOutBinInfo), (std::vector<int>{1, 2, 4}));

  const std::string partial = ReadFixture("info_config.pjl");  // no tray or bin answers
  Tree unanswered(BuildReplyTree(2, query.root, &partial, nullptr));
  Record untouched;
  EXPECT_EQ(PatParseReplyTree(unanswered.root, untouched.get()), kPatErrorNoAnswer);
  EXPECT_EQ(untouched->pDeviceInfo, nullptr);  // checked before anything is stored
}

TEST(ReplyTree, StructuralChecks) {
  const std::string pjl = "@PJL INFO CONFIG\r\nMEMORY=2048\r\n\f";
  const std::string id = "MFG:Maker;";
  Tree deviceQuery(PatNewTreeNode(nullptr, 1, nullptr, 0));
  PatNewTreeNode(deviceQuery.root, 1002, nullptr, 0);

  struct Case {
    const char* what;
    QueryTree* tree;
    uint32_t result;
  } cases[] = {
      {"wrong root id", PatNewTreeNode(nullptr, 7, nullptr, 0), 87},
      {"device id asked, none given", BuildReplyTree(2, deviceQuery.root, &pjl, nullptr), kPatErrorNoAnswer},
      {"device id asked and given", BuildReplyTree(2, deviceQuery.root, nullptr, &id), 0},
      {"no query: nothing checked", BuildReplyTree(2, nullptr, &pjl, &id), 0},
      {"emulation root with kind 15", BuildReplyTree(3, nullptr, &pjl, nullptr), 0},
  };
  for (const Case& c : cases) {
    Tree owner(c.tree);
    Record record;
    EXPECT_EQ(PatParseReplyTree(c.tree, record.get()), c.result) << c.what;
  }

  Tree wrongKind(PatNewTreeNode(nullptr, 3, "\x0e\0\0\0", 4));
  Record record;
  EXPECT_EQ(PatParseReplyTree(wrongKind.root, record.get()), 87u);

  Tree emptyText(PatNewTreeNode(nullptr, 2, nullptr, 0));
  PatNewTreeNode(emptyText.root, 1000, nullptr, 0);
  EXPECT_EQ(PatParseReplyTree(emptyText.root, record.get()), 87u);
}

TEST(ReplyTree, BrokenPjlTextDoesNotStopTheDeviceId) {
  const std::string pjl = "@PJL INFO CONFIG\r\nMEMORY=4096\r\nIN TRAYS [";
  const std::string id = "MFG:Maker;MDL:Model 7;";
  Tree tree(BuildReplyTree(2, nullptr, &pjl, &id));
  Record record;
  EXPECT_EQ(PatParseReplyTree(tree.root, record.get()), 0u);
  EXPECT_EQ(record->memorySize, 4);
  EXPECT_STREQ(record->pModelName, "Model 7");
}

// A node that cannot be stored must not be reported as a success, yet the rest of the reply is
// still worth keeping: the walk goes on and the 8 comes at the end.
TEST(ReplyTree, AHandlerOutOfMemoryIsReportedAfterTheWholeWalk) {
  const std::string pjl = "@PJL INFO CONFIG\r\nDUPLEX\r\nDISK\r\n\f";
  const std::string id = "MFG:Maker;";
  Tree tree(BuildReplyTree(2, nullptr, &pjl, &id));
  Record record;
  WinplatFailGlobalAllocAt(1);  // the DUPLEX device node
  const uint32_t result = PatParseReplyTree(tree.root, record.get());
  WinplatFailGlobalAllocAt(0);
  EXPECT_EQ(result, 8u);
  EXPECT_EQ(ListIds(record->pDeviceInfo), std::vector<int>{3});
  EXPECT_STREQ(record->pMakerName, "Maker");
}

// Every allocation of a whole reply (all four fixtures and a full device ID, parsed into an empty
// record as a monitor's first poll does) is made to fail in turn, until one falls after the parse:
// no crash, the out-of-memory result (or success when the failure met nothing), nothing leaked.
TEST(ReplyTree, EveryAllocationFailureOfAWholeReplyIsCleanlyRefused) {
  const std::string pjl = ReadFixture("info_config.pjl") + ReadFixture("inquire_trays.pjl") +
                          ReadFixture("outbinstatus.pjl") + ReadFixture("info_emulation.pjl");
  const std::string id = "MFG:Maker;MDL:Model 7;DES:A printer;STS:40100/10001,1,Jam;QIJ:5/1,2;";
  Tree tree(BuildReplyTree(2, nullptr, &pjl, &id));
  const ULONGLONG baseline = WinplatGlobalBlocksLive();
  uint64_t failing = 1;
  for (bool fell = true; fell && failing < 10000; ++failing) {
    SCOPED_TRACE("failing allocation " + std::to_string(failing));
    uint32_t result = 0;
    {
      Record record;
      WinplatFailGlobalAllocAt(failing);
      result = PatParseReplyTree(tree.root, record.get());
      fell = !WinplatGlobalAllocFailurePending();
      WinplatFailGlobalAllocAt(0);
    }
    EXPECT_EQ(result, fell ? 8u : 0u);
    EXPECT_EQ(WinplatGlobalBlocksLive(), baseline);
  }
  EXPECT_GT(failing, 20u);  // trays, bins, devices, emulations, strings and status nodes
}

TEST(StatusCodes, ErrorClass) {
  const std::pair<int32_t, bool> cases[] = {
      {10001, false}, {10002, true},  {40000, false}, {40001, true},  {40342, false}, {40439, true},
      {40440, false}, {40443, false}, {40444, true},  {49999, true},  {50000, false}, {-254, false},
  };
  for (auto [code, error] : cases) EXPECT_EQ(PatIsErrorStatusCode(code), error) << code;
}

}  // namespace
