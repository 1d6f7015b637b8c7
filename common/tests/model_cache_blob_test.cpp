// The serialised model description: header fields at their offsets, record layouts and links as
// the writer lays them out, relocation, and the image check that guards the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model_blob.h"
#include "model_cache_support.h"
#include "model_test_support.h"

namespace {

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadData(const char* name) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The parse result goes straight into the serialiser with no owner held here, and the returned
// block belongs to the caller. It can be null, so callers check it first.
Block BuildProjectDescription() {
  std::string text = ReadData("TV52Q179.WXD");
  return Block(MdlSerializeDescription(
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr)));
}

// Copies the record at a byte offset from the start of the block. Until relocation the links are
// such offsets, and records may stand at unaligned addresses, so a direct pointer cast would not
// do. Changing the copy leaves the block as it was.
template <typename T>
T Rec(const ModelDescription* b, uint64_t offset) {
  return MdlReadRecord<T>(reinterpret_cast<const unsigned char*>(b) + offset);
}
uint64_t U64(const ModelDescription* b, size_t offset) { return Rec<uint64_t>(b, offset); }
int32_t I32(const ModelDescription* b, size_t offset) { return Rec<int32_t>(b, offset); }

// Passes the block's own size field as the image length, so this helper cannot notice a wrong size
// field. The damage test gives the real byte count instead.
bool Checks(const ModelDescription* b) {
  return MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(b), static_cast<size_t>(b->totalSize)) == 1;
}

TEST(ModelCacheBlobTest, HeaderFieldsOfTheProjectDescriptionStandAtTheirOffsets) {
  Block b = BuildProjectDescription();
  ASSERT_NE(b, nullptr);
  const auto* bytes = reinterpret_cast<const unsigned char*>(b.get());
  // Version as UTF-16 at 0, zero-filled to 32 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 10), std::string("9\0.\0000\0000\0\0\0", 10));
  // The ten bytes above spell 9.00 and a terminator in UTF-16. The octal escape \000 ends after
  // three digits, so the 0 that follows it is a character of the text.
  for (int i = 10; i < 32; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(I32(b.get(), 32), b->totalSize);
  // The header takes 15952 bytes, so a larger total means that records follow it, and no record
  // offset can be below that number.
  EXPECT_GT(b->totalSize, 15952);
  EXPECT_EQ(I32(b.get(), 36), 0);
  // Item chain and the slot of setting 8 (paper size, the first PickPage node).
  uint64_t first = U64(b.get(), 40);
  ASSERT_GE(first, 15952u);
  // Slots start at 48 with eight bytes each and setting numbers count from 1, so setting 8 is
  // found at 48 + 8 * 7 = 104.
  uint64_t paperSlot = U64(b.get(), 48 + 8 * (8 - 1));
  ASSERT_NE(paperSlot, 0u);
  auto paper = Rec<DescriptionItemNode>(b.get(), paperSlot);
  EXPECT_EQ(paper.settingId, 8);
  EXPECT_EQ(paper.variant, 0);
  EXPECT_EQ(paper.type, kMdlTypePickPage);
  EXPECT_EQ(paper.defaultIndex, 1);
  // Follows the head's next link to the second value. Reading the head as a plain ValueEntry is
  // enough, as only its link is needed.
  auto a4 = Rec<PageValueEntry>(b.get(), Rec<ValueEntry>(b.get(), paper.values).next);
  EXPECT_EQ(a4.value.code, 41u);
  EXPECT_EQ(a4.width, 2100);
  EXPECT_EQ(a4.length, 2970);
  // Libraries, command lists, fonts and rules.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes + U64(b.get(), 15864))), u"TV52C424.DLL");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes + U64(b.get(), 15872))), u"TV52Q179.DLL");
  // Five list heads, eight bytes apart from 15880 to 15912; the project description fills each of
  // them.
  for (size_t list = 15880; list <= 15912; list += 8) EXPECT_NE(U64(b.get(), list), 0u) << list;
  EXPECT_NE(U64(b.get(), 15920), 0u);
  EXPECT_EQ(I32(b.get(), 15948), 2);  // two font cartridges
  EXPECT_GT(I32(b.get(), 15944), 0);
  uint64_t rule = U64(b.get(), 15936);
  ASSERT_NE(rule, 0u);
  // The rule section comes first: the first ItemRule follows the Judge terms and rule lists.
  EXPECT_GT(rule, 15952u);
  // Rules are laid out before items, so the first rule has the lower offset.
  EXPECT_LT(rule, first);
  EXPECT_TRUE(Checks(b.get()));
}

// The text declares base, second base, variant, but the chain runs variant, base, second base. The
// variant declares no values of its own and therefore carries the same values offset as the base,
// while its command is its own.
TEST(ModelCacheBlobTest, VariantNodeStandsFirstAndSharesTheValueEntriesOfItsBase) {
  Block b = BuildFromText(
      "*OpenUI *X: PickOne\n*X A: \"a\"\n*X B:\n*CloseUI: *X\n"
      "*OpenUI *X: PickOne\n*CloseUI: *X\n"  // a second base node of the same item
      "*OpenUI *X 2: PickOne\n*OptionCommand: { \"v2\" }\n*CloseUI: *X\n");
  ASSERT_NE(b, nullptr);
  auto variant = Rec<DescriptionItemNode>(b.get(), b->firstItem);
  auto base = Rec<DescriptionItemNode>(b.get(), variant.next);
  auto second = Rec<DescriptionItemNode>(b.get(), base.next);
  EXPECT_EQ(variant.variant, 2);
  EXPECT_EQ(base.variant, 0);
  EXPECT_EQ(second.next, 0u);
  EXPECT_NE(base.values, 0u);
  EXPECT_EQ(variant.values, base.values);
  // The header slot skips the variant at the head of the chain and names the first base, not the
  // second one.
  EXPECT_EQ(*MdlHeaderSlot(b.get(), 110), variant.next);  // the first declared base node
  auto pair = Rec<OptionCommandPair>(b.get(), variant.commands);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.get()) + pair.first, "v2");
  // Offset 0 lies in the header, so it can serve as "no string" for the missing second half of the
  // pair.
  EXPECT_EQ(pair.second, 0u);
  // Written backwards: later chain nodes stand at lower offsets.
  EXPECT_LT(variant.next, b->firstItem);
  EXPECT_TRUE(Checks(b.get()));
}

// Three 16-bit paper codes take 6 bytes and no padding follows, so the slot entry begins at an
// offset that is not a multiple of 8. Code that reads these records has to copy them out instead
// of assuming alignment.
TEST(ModelCacheBlobTest, SlotCodesArePackedAndTheNextRecordIsUnaligned) {
  Block b = BuildFromText(
      "*OpenUI *InputSlot: PickSlot\n*InputSlot Tray1:\n*SlotPaper x Tray1: { A4 A3 Letter }\n*CloseUI: *InputSlot\n");
  ASSERT_NE(b, nullptr);
  auto node = Rec<DescriptionItemNode>(b.get(), b->firstItem);
  auto tray = Rec<SlotValueEntry>(b.get(), node.values);
  ASSERT_EQ(tray.paperCount, 3);
  EXPECT_EQ(node.values, tray.paperCodes + 6);  // the entry follows its 6-byte array directly
  EXPECT_NE(node.values % 8, 0u);
  // Byte 4 is the third code in the array, the one for Letter.
  EXPECT_EQ(Rec<uint16_t>(b.get(), tray.paperCodes + 4), 48);
  EXPECT_TRUE(Checks(b.get()));
}

// Without an Exclusive statement there is no rule, yet the Judge terms have to be written, because
// a condition inside a command list refers to them.
TEST(ModelCacheBlobTest, RulesAndCommandListsReferToTheirElements) {
  Block b = BuildFromText(
      "*Judge 1=IsA: a == A\n*Judge 2: b != B\n"
      "*CommandString 1: \"<1B>E\"\n"
      "*CommandGroup: JobStart { Type: StringType 1\n Type: StringType 9\n Command: IsA { Type: FontType } }\n");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->firstRule, 0u);  // no Exclusive
  EXPECT_EQ(b->firstItem, 0u);  // no items
  // The Judge terms open the rule section and stay there for the command-list condition.
  auto t = Rec<MdlCondTerm>(b.get(), 15952);
  EXPECT_EQ(t.kind, kMdlTermItem);
  EXPECT_EQ(t.operand, 101);
  auto top = Rec<CommandBlock>(b.get(), b->commandLists[kMdlListJobStart]);
  EXPECT_EQ(top.condition, 0u);
  // The three elements of JobStart form one chain in declared order: a string, a string that is
  // not defined, and a nested block.
  auto s1 = Rec<CommandNode>(b.get(), top.thenNodes);
  EXPECT_EQ(s1.kind, 2u);
  EXPECT_EQ(s1.u.length, 3u);  // ESC, 'E', NUL
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.get()) + s1.string, 3), std::string("\x1B" "E\0", 3));
  CommandNode s9{};
  memcpy(&s9, reinterpret_cast<const char*>(b.get()) + s1.next, 32);
  EXPECT_EQ(s9.kind, 2u);
  // The undefined string keeps its place in the chain with no offset and length 0, and the nested
  // block is reached through it.
  EXPECT_EQ(s9.string, 0u);  // StringType 9 without a CommandString 9
  EXPECT_EQ(s9.u.length, 0u);
  auto cond = Rec<CommandNode>(b.get(), s9.next);
  EXPECT_EQ(cond.kind, 3u);
  auto nested = Rec<CommandBlock>(b.get(), cond.u.block);
  // A condition link is the offset times 16 plus a tag of 1, here 15952 * 16 + 1 = 255233.
  // Shifting right by 4 gives the offset back, and 0 remains free for "no condition".
  EXPECT_EQ(nested.condition, 15952u * 16 + 1);  // tagged offset of Judge 1
  EXPECT_TRUE(Checks(b.get()));

  MdlRelocateDescription(b.get());
  // Links of 0 have to stay 0 through relocation; adding the block's address would turn "none"
  // into a pointer to the header.
  EXPECT_EQ(b->firstItem, 0u);
  EXPECT_EQ(b->firstRule, 0u);
  EXPECT_EQ(DumpDescription(b.get()),
            "version  size " + std::to_string(b->totalSize) +
                "\nlibraries - -\nlist 0\n  block -\n    string 3 3\n    string 0 0\n    block [1:101 2:1 3:1 3:10]\n"
                "      fonts\n");
}

// Both Exclusive rules use the same J, V, Al and T, and T names the pair J, Act twice, so several
// links lead to one list. Relocation has to change the links inside a shared list a single time,
// or the second visit would treat finished pointers as offsets.
TEST(ModelCacheBlobTest, SharedRuleListsAreRelocatedOnce) {
  Block b = BuildFromText(
      "*OpenUI *a: PickOne\n*a A:\n*CloseUI: *a\n*OpenUI *b: PickOne\n*b A:\n*CloseUI: *b\n"
      "*Judge 1=J: a == A\n*Action 1=Act: { {b A} }\n*Transact 1=T: { {J Act} {J Act} }\n"
      "*Item 1=V: { {A J NULL NULL} }\n*AlertAction 1=AA: { {a T PageBasic CtlStaple} }\n"
      "*Alert 1=Al: { {J MsgStaple X Y Z AA} }\n"
      "*Exclusive: { {a J NULL V Al T T J} {b NULL J V Al T NULL NULL} }\n");
  ASSERT_NE(b, nullptr);
  // The check works on offsets, so it has to run before relocation replaces them with pointers.
  ASSERT_TRUE(Checks(b.get()));
  MdlRelocateDescription(b.get());
  std::string dump = DumpDescription(b.get());
  // Both rules see the same lists with the same contents after relocation.
  const char* rules =
      "rule 1 [1:101 2:1 3:1 3:10] - [1:101 2:1 3:1 3:10]\n"
      "  item 1 [1:101 2:1 3:1 3:10] - -\n"
      "  alert [1:101 2:1 3:1 3:10] msg 440 -1 -1 -1\n"
      "    alertaction 1 1002 2041\n"
      "      transact [1:101 2:1 3:1 3:10]\n        action 102 page=0 1\n"
      "      transact [1:101 2:1 3:1 3:10]\n        action 102 page=0 1\n";
  EXPECT_NE(dump.find(rules), std::string::npos) << dump;
  // The second rule begins with NULL where the first has J, so its first condition prints as "-",
  // followed by the same item list.
  EXPECT_NE(dump.find("rule 2 - [1:101 2:1 3:1 3:10] -\n  item 1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("node 1/0 id 101 type 1 def 0 rule 1"), std::string::npos) << dump;
}

TEST(ModelCacheBlobTest, SizePassAndWritePassAgree) {
  State s(ParseText("*OpenUI *X: PickOne\n*X A:\n*CloseUI: *X\n"));
  // The size pass needs only the parsed state and no buffer. The expected sum is 15952 + 24 + 48 +
  // 16 = 16040 bytes plus the source stamp.
  uint32_t size = MdlComputeDescriptionSize(s.get());
  // Header, one ValueEntry, one node without commands, the relocation list of four fields (the
  // first item, its slot, its values and the value's command) and the trailer.
  EXPECT_EQ(size, 15952u + 24 + 48 + 4 * 4 + sizeof(MdlSourceStamp));
  std::string buffer(size, '\xFF');
  EXPECT_EQ(MdlWriteDescription(s.get(), reinterpret_cast<unsigned char*>(buffer.data()), size), 1);
  // One byte less than the computed size is refused, so the buffer has to come from the size pass.
  EXPECT_EQ(MdlWriteDescription(s.get(), reinterpret_cast<unsigned char*>(buffer.data()), size - 1), 0);
}

// Images the check must refuse; each is the project's description with one field changed.
TEST(ModelCacheBlobTest, CheckRefusesDamagedImages) {
  Block good = BuildProjectDescription();
  ASSERT_NE(good, nullptr);
  const ModelDescription* g = good.get();
  auto firstNode = Rec<DescriptionItemNode>(g, g->firstItem);
  uint64_t nodeAt = g->firstItem;
  uint64_t ruleAt = g->firstRule;
  auto rule = Rec<ItemRule>(g, ruleAt);
  ASSERT_NE(rule.alerts, 0u);
  // Rule links carry a tag in their low four bits; the shift leaves the plain offset at which the
  // case table places its damage.
  uint64_t alertAt = rule.alerts >> 4;
  uint64_t condAt = rule.disable >> 4;
  ASSERT_NE(condAt, 0u);
  uint64_t paperSlot = *MdlHeaderSlot(g, 8);
  uint64_t listAt = g->commandLists[kMdlListJobStart];
  int32_t size = g->totalSize;

  struct Case {
    const char* name;
    size_t offset;
    // Only the first width bytes of the value are copied in, so a 4-byte case relies on
    // little-endian order.
    uint64_t value;
    int width;
  };
  // Loops and links into the middle of a record matter most here, since following them could run
  // without end or read wrong fields. Offset 48 + 8 * 7 is the slot of setting 8, and 100 * 16 + 1
  // is a correctly tagged link whose target lies in the header.
  const Case cases[] = {
      {"size field", 32, uint64_t(size + 8), 4},
      {"first item past the end", 40, uint64_t(size), 8},
      {"first item inside the header", 40, 100, 8},
      {"item chain loops on itself", nodeAt, nodeAt, 8},
      {"item chain points into a node", nodeAt, firstNode.next + 8, 8},
      {"item chain points at an odd byte", nodeAt, firstNode.next + 1, 8},
      {"slot not at a node", 48 + 8 * 7, paperSlot + 2, 8},
      {"values of another form", paperSlot + 24, firstNode.values ? firstNode.values : nodeAt, 8},
      {"negative font count", 15944, 0xFFFFFFFFu, 4},
      {"font count past its array", 15948, 1000, 4},
      {"rule condition untagged", ruleAt + 8, condAt, 8},
      {"rule list tagged at offset zero", ruleAt + 48, 1, 8},
      {"rule condition inside the header", ruleAt + 8, 100 * 16 + 1, 8},
      {"rules not back to back", ruleAt, ruleAt * 1 + 8, 8},
      {"alert list loops", alertAt, alertAt * 16 + 1, 8},
      {"condition without an end", condAt, 0x00650002u, 4},  // last term replaced
      {"condition with a bad term", condAt, 0x00000007u, 4},
      {"command node of unknown kind", Rec<CommandBlock>(g, listAt).thenNodes + 8, 9, 8},
      {"command list points at a rule", 15880, ruleAt, 8},
      {"trailer without its tag", size_t(size) - sizeof(MdlSourceStamp), 0, 8},
      {"record reaching into the trailer", 15920, uint64_t(size) - sizeof(MdlSourceStamp), 8},
  };
  // The end term of the first condition, to break it.
  uint64_t endAt = condAt;
  while (!(Rec<MdlCondTerm>(g, endAt).kind == 3 && Rec<MdlCondTerm>(g, endAt).operand == 10)) endAt += 4;
  // Each case damages a new copy of the good image, so a refusal comes from that one field and not
  // from an earlier case.
  for (const Case& c : cases) {
    std::string bytes = BlockBytes(g);
    // The table gives the start of the condition for this case; the place actually overwritten is
    // the end term found by the search above.
    size_t at = std::string(c.name) == "condition without an end" ? endAt : c.offset;
    // Keeps the memcpy below inside the string if a case is given an offset too near the end.
    ASSERT_LE(at + c.width, bytes.size()) << c.name;
    memcpy(bytes.data() + at, &c.value, c.width);
    EXPECT_EQ(MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), 0)
        << c.name;
  }
  std::string unterminated = BlockBytes(g);
  // Setting the low byte of all 16 UTF-16 units leaves none of them zero, so the version text has
  // no end within its 32 bytes.
  for (int i = 0; i < 32; i += 2) unterminated[i] = 'A';
  EXPECT_EQ(MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(unterminated.data()), unterminated.size()), 0);
  // Drops the last eight bytes and corrects the size field to match, so the refusal has to come
  // from the damaged trailer and not from a size mismatch.
  std::string truncated = BlockBytes(g).substr(0, size - 8);
  int32_t shorter = size - 8;
  memcpy(truncated.data() + 32, &shorter, 4);
  EXPECT_EQ(MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(truncated.data()), truncated.size()), 0);
  // One byte short of the header: the length has to be tested before header fields are read.
  EXPECT_EQ(MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(truncated.data()), 15951), 0);
  // The unchanged image still passes, which ties the refusals above to the damage in the copies.
  EXPECT_TRUE(Checks(g));
}

// The bytes of a small description holding every kind of record, against the checked-in cache.
// WENX_UPDATE_GOLDEN=1 rewrites the expected file after a deliberate change of the format.
TEST(ModelCacheBlobTest, LayoutFixtureMatchesItsCheckedInCache) {
  std::string text = ReadData("cache_layout.wxd");
  State s(ParseText(text.c_str()));
  ASSERT_NE(s, nullptr);
  // A skipped statement would leave its records out of the image, and the comparison would then
  // cover less than the fixture describes.
  EXPECT_EQ(s->statementsSkipped, 0u) << "line " << s->lastSkippedLine;
  // The serialiser takes over the parsed state, so s is empty from here on.
  Block b(MdlSerializeDescription(s.release()));
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(Checks(b.get()));
  std::string actual = BlockBytes(b.get());
  std::string goldenPath = std::string(WENX_SOURCE_DIR) + "/common/tests/data/cache_layout.bcs";
  // The temporary stream is closed at the end of this statement, so the read that follows sees the
  // complete new file and the comparison passes in the same run.
  if (getenv("WENX_UPDATE_GOLDEN")) std::ofstream(goldenPath, std::ios::binary) << actual;
  std::string expected = ReadData("cache_layout.bcs");
  if (actual == expected) return;
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Stays in the message when the checked-in file is too short or refused by the check; such bytes
  // must not be relocated or dumped.
  std::string dumpExpected = "(not a block)";
  if (expected.size() >= 15952 &&
      MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(expected.data()), expected.size())) {
    // Relocation rewrites links in place, so it gets its own heap copy, and the Block releases it.
    Block copy(static_cast<ModelDescription*>(malloc(expected.size())));
    memcpy(copy.get(), expected.data(), expected.size());
    MdlRelocateDescription(copy.get());
    dumpExpected = DumpDescription(copy.get());
  }
  // Left until now because the bytes to compare had to be taken with their offsets intact; the
  // dump needs relocated links.
  MdlRelocateDescription(b.get());
  ADD_FAILURE() << "first difference at byte " << at << " (sizes " << actual.size() << " and " << expected.size()
                << ")\nactual:\n" << DumpDescription(b.get()) << "expected:\n" << dumpExpected;
}

// The cache fuzz target starts from real caches: the layout fixture's and the project
// description's, as the writer lays them out now. WENX_UPDATE_GOLDEN=1 rewrites them too.
TEST(ModelCacheBlobTest, CacheFuzzSeedsAreCurrentCaches) {
  const std::string dir = std::string(WENX_SOURCE_DIR) + "/fuzz/corpus/model_cache_fuzz/";
  // The project's Block is a temporary that lives until this initialisation ends, which is long
  // enough because its bytes are copied into a string.
  const struct {
    const char* seed;
    std::string bytes;
  } seeds[] = {
      {"cache_layout.bcs", ReadData("cache_layout.bcs")},
      {"model179.bcs", BlockBytes(BuildProjectDescription().get())},
  };
  for (const auto& s : seeds) {
    // The first seed is copied from the checked-in layout cache. In a full run the layout test
    // above has already rewritten that file; running this test alone with the variable set copies
    // the file as it stands.
    if (getenv("WENX_UPDATE_GOLDEN")) std::ofstream(dir + s.seed, std::ios::binary) << s.bytes;
    std::ifstream in(dir + s.seed, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE so that a mismatch prints the seed's name and not two binary
    // images.
    EXPECT_TRUE(seed == s.bytes) << s.seed << " differs from the cache the writer makes";
    EXPECT_EQ(MdlCheckDescriptionImage(reinterpret_cast<const unsigned char*>(seed.data()), seed.size()), 1) << s.seed;
  }
}

// The fault fixtures hold irregular text, such as an unclosed brace or unknown names. Parsing them
// still has to give a description, and the image written from it has to pass the same check as a
// regular one.
TEST(ModelCacheBlobTest, CheckAcceptsEveryFixtureTheWriterBuilds) {
  for (const char* name : {"TV52Q179.WXD", "cache_layout.wxd", "fault_comments.wxd", "fault_dbcs.wxd", "fault_long_value.wxd",
                           "fault_no_final_newline.wxd", "fault_paren_in_quotes.wxd", "fault_unclosed_brace.wxd",
                           "fault_unknown_names.wxd"}) {
    std::string text = ReadData(name);
    Block b(MdlSerializeDescription(
        MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr)));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(Checks(b.get())) << name;
  }
}

}  // namespace
