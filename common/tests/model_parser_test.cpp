// Statements of the model description and the parse-time records they build, with the test
// name table (model_test_names.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/model_parse.h"
#include "model_test_support.h"

namespace {


// The text is passed as a C string, so it ends at its first NUL byte. Malformed input that
// contains control characters must therefore avoid an embedded NUL, or everything after it is lost
// to the parser.
State Parse(const std::string& text) { return State(ParseText(text.c_str())); }


// Joins the value codes in list order, so values A, B and C give "1,2,3" and an empty list gives
// "". The list is read through MdlItemDataNode rather than from the node itself, so a variant that
// declares no option lines still shows the values of its base.
std::string Codes(const MdlItemNode* node) {
  std::string s;
  for (const MdlValueEntry* v = MdlItemDataNode(node)->values; v; v = v->next) {
    if (!s.empty()) s += ',';
    s += std::to_string(v->code);
  }
  return s;
}

// A null buffer of size 0 is valid input and gives a state without items, not a null state. In the
// second text a '*' counts only in the first column, so the indented line is no statement, and
// neither are comments, blank lines or lines that begin otherwise; statementsRead stays 0 for all
// of them.
TEST(ModelParserTest, EmptyAndCommentOnlyFilesGiveAnEmptyDescription) {
  State empty(MdlParseDescription(nullptr, 0, TestParseOptions()));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->items, nullptr);
  EXPECT_EQ(empty->version[0], 0);
  State comments = Parse("*% a comment\n; foreign line\n\n   *Indented: x\n*%% more\n");
  ASSERT_NE(comments, nullptr);
  EXPECT_EQ(comments->items, nullptr);
  EXPECT_EQ(comments->judges, nullptr);
  EXPECT_EQ(comments->version[0], 0);
  EXPECT_EQ(comments->statementsRead, 0u);
}

// Type words are flags joined by '|', with or without spaces around it: PickOne|TypeUnknown is
// 0x0001 + 0x2000 = 0x2001. A word that is not known, or an empty value, counts as PickOne, so
// "Foo" gives 0x0001 and "Boolean|Foo" gives 0x0004 + 0x0001 = 0x0005. TypeUnknown is a known word
// and stands alone as 0x2000, without the PickOne bit.
TEST(ModelParserTest, TypeWords) {
  const struct {
    const char* value;
    uint16_t type;
  } cases[] = {
      {"PickOne", 0x0001},  {"PickMany", 0x0002},          {"Boolean", 0x0004},
      {"Numeric", 0x0008},  {"String", 0x0010},            {"PickPage", 0x0101},
      {"PickSlot", 0x0201}, {"FontTbl", 0x0401},           {"PickOne|TypeUnknown", 0x2001},
      {"Foo", 0x0001},      {"PickOne | TypeUnknown", 0x2001}, {"TypeUnknown", 0x2000},
      {"", 0x0001},         {"Boolean|Foo", 0x0005},
  };
  for (const auto& c : cases) {
    State s = Parse(std::string("*OpenUI *X: ") + c.value + "\n*CloseUI: *X\n");
    ASSERT_NE(s->items, nullptr) << c.value;
    EXPECT_EQ(s->items->type, c.type) << c.value;
    // Symbol and setting id come from the name X alone, so they must be the same for every type
    // word in the table.
    EXPECT_EQ(s->items->symbol, 10);
    EXPECT_EQ(s->items->settingId, 110);
  }
}

// The position is zero-based while the codes of A, B and C are 1, 2 and 3: a default of C is code
// 3 at index 2. A default that is not in the list, or no default line at all, gives 0, which
// cannot be told apart from a default on the first value. A '*' before the value name is accepted.
TEST(ModelParserTest, DefaultBecomesThePositionOfItsValue) {
  const struct {
    const char* line;
    uint16_t index;
  } cases[] = {{"*DefaultX: B\n", 1}, {"*DefaultX: C\n", 2}, {"*DefaultX: Z\n", 0},
               {"*DefaultX: D\n", 0}, {"", 0},              {"*DefaultX: *B\n", 1}};
  for (const auto& c : cases) {
    State s = Parse(std::string("*OpenUI *X: PickOne\n*X A: \"a\"\n*X B: \"b\"\n*X C:\n") + c.line +
                    "*CloseUI: *X\n");
    EXPECT_EQ(s->items->defaultIndex, c.index) << c.line;
    EXPECT_EQ(Codes(s->items), "1,2,3");
  }
  // Before CloseUI the default is not yet converted; a block never closed keeps others out.
  State open = Parse("*OpenUI *X: PickOne\n*X A:\n*X B:\n*DefaultX: B\n*OpenUI *Y: PickOne\n");
  // The OpenUI for Y came while X was still open, so no second node was made.
  EXPECT_EQ(open->items->next, nullptr);
  EXPECT_EQ(open->items->defaultIndex, 0);
  // This is the code of B, not its position, which would be 1.
  EXPECT_EQ(open->items->defaultCode, 2);
}

// A repeated option line neither replaces the earlier command nor appends a second entry, and a
// value name without a code adds no entry. Of the four lines only A and B remain. Boolean items
// work the other way round: there the later line wins.
TEST(ModelParserTest, FirstOptionLineOfAValueWins) {
  State s = Parse(
      "*OpenUI *X: PickOne\n*X A: \"first\"\n*X B: \"<1B>b\"\n*X A: \"second\"\n*X Unknown: \"u\"\n*CloseUI: *X\n");
  const MdlValueEntry* v = s->items->values;
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->command, "first");
  // "<1B>" in a command stands for the single byte 0x1B. The expected literal is split in two
  // because a hex escape takes in every hex digit that follows, and the letter b is one.
  EXPECT_STREQ(v->next->command, "\x1B" "b");
  EXPECT_EQ(v->next->next, nullptr);
}

// Reading stops at the first name without a code, so C is lost after Nope although C itself is
// known. In the braced form each entry may carry its own command: {B} leaves the command null, and
// {C"cc"} shows that no space is needed before the string.
TEST(ModelParserTest, IdListAddsValuesUntilTheFirstUnknownName) {
  State plain = Parse("*OpenUI *X: PickOne\n*X: IDList { A B Nope C }\n*CloseUI: *X\n");
  EXPECT_EQ(Codes(plain->items), "1,2");
  State pairs = Parse("*OpenUI *X: PickMany\n*X: IDList {\n {A \"ca\"}\n {B}\n {C\"cc\"}\n}\n*CloseUI: *X\n");
  EXPECT_EQ(Codes(pairs->items), "1,2,3");
  EXPECT_STREQ(pairs->items->values->command, "ca");
  EXPECT_EQ(pairs->items->values->next->command, nullptr);
  EXPECT_STREQ(pairs->items->values->next->next->command, "cc");
  // Numeric items hold no list.
  State numeric = Parse("*OpenUI *X: Numeric\n*X: IDList { A B }\n*X A: \"a\"\n*CloseUI: *X\n");
  EXPECT_EQ(numeric->items->values, nullptr);
}

// A Boolean item keeps its commands in a record with one slot for True and one for False. The
// default True is stored there as 1.
TEST(ModelParserTest, BooleanCommandsAndDefault) {
  State s = Parse(
      "*OpenUI *X: Boolean\n*X True: \"on1\"\n*X False: \"off\"\n*X True: \"on2\"\n*X Maybe:\n"
      "*DefaultX: True\n*CloseUI: *X\n");
  const MdlBooleanRecord* b = s->items->boolean;
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->trueCommand, "on2");  // a later line replaces an earlier one
  EXPECT_STREQ(b->falseCommand, "off");  // "Maybe" without a string does nothing
  EXPECT_EQ(b->defaultValue, 1);
}

// The number before the quotes goes to lead. The quoted numbers fill, in this order, extra[0], the
// default, the minimum, the maximum and extra[1] to extra[4]. For Copies, "1 100 1 999 2 3 4 5"
// gives default 100, minimum 1 and maximum 999. Four numbers are enough, and the fields after them
// stay 0.
TEST(ModelParserTest, NumericAndStringRecords) {
  State s = Parse(
      "*OpenUI *Copies: Numeric\n*NumericValue: 5 \"1 100 1 999 2 3 4 5\"\n*CloseUI: *Copies\n"
      "*OpenUI *X: Numeric\n*NumericValue: \"7 50 -10 10\"\n*CloseUI: *X\n"
      "*OpenUI *Comment: String\n*StringValue: 63 ASCII | Password\n*DefaultComment: B\n*CloseUI: *Comment\n"
      "*OpenUI *Y: String\n*StringValue: 10 Capital|ShowSmall\n*CloseUI: *Y\n"
      "*OpenUI *a: String\n*StringValue: 8 Foo\n*CloseUI: *a\n"
      // A second NumericValue without a quoted part clears the record and keeps its leading number.
      "*OpenUI *b: Numeric\n*NumericValue: \"1 2 3 4\"\n*NumericValue: 9\n*CloseUI: *b\n");
  const MdlItemNode* copies = s->items;
  ASSERT_NE(copies->numeric, nullptr);
  EXPECT_EQ(copies->numeric->lead, 5);
  EXPECT_EQ(copies->numeric->extra[0], 1);
  EXPECT_EQ(copies->numeric->defaultValue, 100);
  EXPECT_EQ(copies->numeric->minimum, 1);
  EXPECT_EQ(copies->numeric->maximum, 999);
  EXPECT_EQ(copies->numeric->extra[1], 2);
  EXPECT_EQ(copies->numeric->extra[4], 5);
  // Without a number before the quotes lead is 0. "7 50 -10 10" ends at the maximum, so extra[1]
  // has nothing to take.
  const MdlNumericRecord* x = copies->next->numeric;
  EXPECT_EQ(x->lead, 0);
  EXPECT_EQ(x->defaultValue, 50);
  EXPECT_EQ(x->minimum, -10);
  EXPECT_EQ(x->extra[1], 0);
  // For a Numeric item the default is the defaultValue of its record, here the 100 of Copies, not
  // a position in a value list.
  EXPECT_EQ(MdlGetParsedItemDefault(s.get(), 12), 100);
  // Nodes are linked in the order of their blocks, so the item declared last is found at the end
  // of the list.
  const MdlItemNode* b = s->items;
  while (b->next) b = b->next;
  ASSERT_NE(b->numeric, nullptr);
  EXPECT_EQ(b->numeric->lead, 9);
  EXPECT_EQ(b->numeric->defaultValue, 0);
  EXPECT_EQ(b->numeric->maximum, 0);

  // "63 ASCII | Password" splits into length 63, class 2 and display 0x100. The default line names
  // the value B, and the record keeps its code 2.
  const MdlStringRecord* comment = copies->next->next->string;
  EXPECT_EQ(comment->maxLength, 63);
  EXPECT_EQ(comment->charClass, 2);
  EXPECT_EQ(comment->display, 0x100);
  EXPECT_EQ(comment->defaultCode, 2);
  const MdlStringRecord* y = copies->next->next->next->string;
  EXPECT_EQ(y->charClass, 8);
  EXPECT_EQ(y->display, 0);  // a '|' right after the class word takes no display keyword
  // An unknown class word does not refuse the record; the class falls back to 1.
  EXPECT_EQ(copies->next->next->next->next->string->charClass, 1);
}

// PageMMValue sets the size of a paper value, and each good PageValue line appends one row to it.
// Of the six numbers the third is the width (4760) and the sixth the paper length (7014); with
// only four numbers the paper fields stay 0. The resolution may be written as Dpi600 or as a plain
// 1200, and an item and value such as "Duplex True" before the numbers make the row conditional.
TEST(ModelParserTest, PaperGeometryRowsAndSlots) {
  State s = Parse(
      "*OpenUI *PaperSize: PickPage\n*PaperSize A4: \"a4\"\n*PaperSize A3:\n*DefaultPaperSize: A4\n"
      "*PageMMValue any A4: \"2100 2970\"\n"
      "*PageValue any A4: Dpi600 Portrait \"100 100 4760 6814 4960 7014\"\n"
      "*PageValue any A4: 1200 Landscape Duplex True \"1 2 3 4\"\n"
      "*PageValue any A4: Dpi600 Sideways \"1 2 3 4\"\n"   // unknown orientation drops the row
      "*PageValue any A4: Dpi600 Portrait \"1 2 3\"\n"     // too few numbers
      "*PageValue any Letter: Dpi600 Portrait \"1 2 3 4\"\n"  // not a value of the item
      "*CloseUI: *PaperSize\n"
      "*OpenUI *InputSlot: PickSlot\n*InputSlot Tray1:\n*InputSlot Tray2:\n"
      "*SlotPaper x Tray1: { A4 A3 Letter }\n*SlotPaper x Tray2: { A4 Nope }\n*CloseUI: *InputSlot\n");
  const MdlValueEntry* a4 = s->items->values;
  EXPECT_EQ(s->items->defaultIndex, 0);
  EXPECT_EQ(a4->width, 2100);
  EXPECT_EQ(a4->length, 2970);
  ASSERT_NE(a4->rows, nullptr);
  EXPECT_EQ(a4->rows->resolution, 600);
  EXPECT_EQ(a4->rows->orientation, 2026);
  // 0 means that the row has no condition.
  EXPECT_EQ(a4->rows->condSymbol, 0);
  EXPECT_EQ(a4->rows->width, 4760);
  EXPECT_EQ(a4->rows->paperLength, 7014);
  // The refused lines leave no gap: the 1200 row follows the 600 row directly and ends the list.
  const MdlPageValueRow* second = a4->rows->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->resolution, 1200);
  EXPECT_EQ(second->condSymbol, 26);
  EXPECT_EQ(second->condValue, 1);
  EXPECT_EQ(second->paperWidth, 0);
  EXPECT_EQ(second->next, nullptr);

  const MdlValueEntry* tray1 = s->items->next->values;
  // Letter is accepted here although PaperSize does not declare it. A slot's paper names need only
  // be known names, while PageValue needs a declared value of its item.
  ASSERT_EQ(tray1->paperCount, 3);
  EXPECT_EQ(tray1->paperCodes[0], 41);
  EXPECT_EQ(tray1->paperCodes[2], 48);
  EXPECT_EQ(tray1->next->paperCount, 0);  // one unknown name discards the whole list
  // Three PageValue lines (orientation, number count, undeclared paper) and the SlotPaper line of
  // Tray2 make four.
  EXPECT_EQ(s->statementsSkipped, 4u);
}

// The two name arrays run in parallel, so index i in both belongs to one pair. {"Lonely"} stops
// the reading, and the complete pair {"x" "y"} after it is not stored either.
TEST(ModelParserTest, FontTablePairsAndOptionCommands) {
  State s = Parse(
      "*OpenUI *TTFont: FontTbl\n*TTFont Arial:\n"
      "*TTFS x Arial: IDList { {\"Arial\" \"Dev Sans\"} {\"Arial Bold\" \"Dev Sans Bold\"} {\"Lonely\"} {\"x\" \"y\"} }\n"
      "*OptionCommand: { \"first\" \"second\" }\n*OptionCommand: { \"only\" }\n*CloseUI: *TTFont\n");
  const MdlValueEntry* arial = s->items->values;
  ASSERT_EQ(arial->pairCount, 2);  // a pair without its second name ends the list
  EXPECT_STREQ(arial->firstNames[1], "Arial Bold");
  EXPECT_STREQ(arial->secondNames[1], "Dev Sans Bold");
  ASSERT_NE(s->items->commands, nullptr);
  EXPECT_STREQ(s->items->commands->first, "only");  // the later pair replaces the earlier one
  // The earlier pair is replaced as a whole; its "second" must not survive beside the new "only".
  EXPECT_EQ(s->items->commands->second, nullptr);
}

// A number after the item name opens a variant, which takes the default position and commands of
// its base and may then override them. An Identity block points at another item in the same way,
// but keeps the symbol of that item (10 for X) in variant and adds the Identity flag to the type.
// CloseUI names the item without the variant number.
TEST(ModelParserTest, VariantsShareTheValuesOfTheirBase) {
  State s = Parse(
      "*OpenUI *X: PickOne\n*X A:\n*X B:\n*X C:\n*DefaultX: B\n*OptionCommand: { \"x1\" }\n*CloseUI: *X\n"
      "*OpenUI *X 2: Boolean\n*DefaultX: Z\n*CloseUI: *X\n"
      "*OpenUI *X 3: PickOne\n*DefaultX: C\n*OptionCommand: { \"x3\" }\n*CloseUI: *X\n"
      "*OpenUI *Y: Identity *X\n*CloseUI: *Y\n"
      "*OpenUI *a: Identity *d\n*CloseUI: *a\n");
  const MdlItemNode* base = s->items;
  const MdlItemNode* v2 = base->next;
  const MdlItemNode* v3 = v2->next;
  const MdlItemNode* identity = v3->next;
  const MdlItemNode* dangling = identity->next;
  EXPECT_EQ(v2->variant, 2);
  EXPECT_EQ(v2->type, kMdlTypePickOne);  // the variant's own type words are not read
  EXPECT_EQ(v2->base, base);
  // In a base block an unknown default would give 0 instead.
  EXPECT_EQ(v2->defaultIndex, 1);  // an unknown default keeps the inherited position
  EXPECT_STREQ(v2->commands->first, "x1");
  EXPECT_NE(v2->commands, base->commands);  // its own copy
  // Variant 3 has no values of its own, so C is looked up in the A, B, C of the base and found at
  // index 2.
  EXPECT_EQ(v3->defaultIndex, 2);
  EXPECT_STREQ(v3->commands->first, "x3");
  // The OptionCommand of variant 3 changed only its own copy. If variants shared the pointer, the
  // base would now read "x3".
  EXPECT_STREQ(base->commands->first, "x1");
  EXPECT_EQ(Codes(v3), "1,2,3");
  EXPECT_EQ(identity->type, kMdlTypeIdentity | kMdlTypePickOne);
  EXPECT_EQ(identity->variant, 10);
  EXPECT_EQ(identity->base, base);
  EXPECT_EQ(identity->defaultIndex, 1);
  EXPECT_EQ(dangling->type, kMdlTypeIdentity);  // the named item was never declared
  EXPECT_EQ(dangling->base, nullptr);
  // The setting id leads to the base node, never to one of its variants here; a variant is reached
  // by the symbol, 10, together with its number.
  EXPECT_EQ(MdlFindParsedItemById(s.get(), 110), base);
  EXPECT_EQ(MdlFindParsedItemVariant(s.get(), 10, 3), v3);
}

// A second OpenUI of the same item without a number makes a new base node rather than reopening
// the first. It inherits nothing, unlike a variant.
TEST(ModelParserTest, BlockStatementsActOnTheNodeTheirOpenUIMade) {
  // Two base blocks of one item: each block's default and commands stay with its own node.
  State s = Parse(
      "*OpenUI *X: PickOne\n*X A:\n*X B:\n*X C:\n*DefaultX: B\n*OptionCommand: { \"one\" }\n*CloseUI: *X\n"
      "*OpenUI *X: PickOne\n*DefaultX: C\n*OptionCommand: { \"two\" }\n*CloseUI: *X\n");
  const MdlItemNode* first = s->items;
  const MdlItemNode* second = first->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->defaultIndex, 1);
  EXPECT_STREQ(first->commands->first, "one");
  EXPECT_STREQ(second->commands->first, "two");
  EXPECT_EQ(second->defaultIndex, 0);  // its own list is empty
  // When several base nodes share an id, the lookup returns the one declared first.
  EXPECT_EQ(MdlFindParsedItemById(s.get(), 110), first);
}

TEST(ModelParserTest, ValueRecordsOfAnotherTypeAreRefused) {
  // A record of the wrong kind would stand where the item's value list belongs.
  State s = Parse(
      "*OpenUI *X: PickOne\n*X A:\n*NumericValue: \"1 2 3 4\"\n*StringValue: 8 ASCII\n"
      "*PageMMValue x A: \"10 20\"\n*SlotPaper x A: { A4 }\n*TTFS x A: IDList { {\"a\" \"b\"} }\n*CloseUI: *X\n"
      "*OpenUI *Y: Identity *X\n*Y B:\n*NumericValue: \"1 2 3 4\"\n*CloseUI: *Y\n");
  const MdlItemNode* x = s->items;
  EXPECT_EQ(x->numeric, nullptr);
  EXPECT_EQ(x->string, nullptr);
  EXPECT_EQ(x->values->width, 0);
  EXPECT_EQ(x->values->paperCount, 0);
  EXPECT_EQ(x->values->pairCount, 0);
  EXPECT_EQ(Codes(x), "1");  // an Identity block adds nothing to the list it shares
  EXPECT_EQ(x->next->numeric, nullptr);
  // Five refused records in the block of X and one in the block of Y make six. The option line "*Y
  // B:" adds nothing either, but is not counted as skipped.
  EXPECT_EQ(s->statementsSkipped, 6u);
}

// The refused OpenUI leaves the open block untouched, so "*X B:" still reaches X. Once X is
// closed, Y can be opened normally and takes only C, code 3.
TEST(ModelParserTest, OpenUIWhileABlockIsOpenIsRefused) {
  State s = Parse(
      "*OpenUI *X: PickOne\n*X A:\n*OpenUI *Y: PickOne\n*Y B:\n*X B:\n*CloseUI: *X\n*OpenUI *Y: PickOne\n*Y C:\n"
      "*CloseUI: *Y\n");
  ASSERT_NE(s->items->next, nullptr);
  EXPECT_EQ(Codes(s->items), "1,2");  // the refused item's option line was an unknown keyword
  EXPECT_EQ(Codes(s->items->next), "3");
  EXPECT_EQ(s->items->next->next, nullptr);
}

// A command list is a tree. Each node is a string (kind 2), an item (kind 1), fonts (kind 4) or a
// nested condition (kind 3), and a condition holds a block with a judge and two node lists.
// "Stapled" and "Judge1" name the same judge, number 1, so both spellings must give the same
// block.
TEST(ModelParserTest, CommandStringsAndCommandLists) {
  State s = Parse(
      "*Judge 1=Stapled: Staple == A\n"
      "*CommandString 1: \"@PJL JOB<0D0A>\"\n"
      "*CommandString 0: \"never referenced\"\n"
      "*CommandGroup: JobStart {\n"
      "  Type: StringType 1\n"
      "  Type: GroupType *Staple 3\n"
      "  Type: GroupType *Nope\n"
      "  Type: FontType\n"
      "  Command: Stapled {\n    Type: GroupType *Copies\n  }\n"
      "  ElseIf: Judge1 {\n    Type: StringType 2\n  } Else {\n    Type: GroupType *Duplex -1\n  }\n"
      "  Command: Stapled {\n  }\n"
      "  Command: NULL { Type: FontType } Else { Type: FontType }\n"
      "}\n"
      "*CommandGroup: PageEnd { Type: StringType 0 }\n"
      "*CommandGroup: Elsewhere { Type: FontType }\n");
  ASSERT_NE(s->commandStrings, nullptr);
  // "@PJL JOB" is 8 bytes, <0D0A> adds 2 and the NUL 1, which makes 11.
  EXPECT_EQ(s->commandStrings->length, 11);  // bytes up to and including the NUL
  EXPECT_STREQ(s->commandStrings->bytes, "@PJL JOB\r\n");
  EXPECT_EQ(s->commandStrings->next->number, 0);
  // String 0 exists, but StringType 0 adds no node, so PageEnd has nothing left to hold.
  EXPECT_EQ(s->commandLists[kMdlPageEnd], nullptr);  // an empty list is dropped
  const MdlCommandBlock* job = s->commandLists[kMdlJobStart];
  ASSERT_NE(job, nullptr);
  // Judge 0 marks a block without a condition. The outermost block of a group always has its nodes
  // in thenNodes.
  EXPECT_EQ(job->judge, 0);
  const MdlCommandNode* n = job->thenNodes;
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 2u);
  EXPECT_EQ(n->stringNumber, 1);
  n = n->next;
  EXPECT_EQ(n->kind, 1u);
  EXPECT_EQ(n->symbol, 23);
  EXPECT_EQ(n->number, 3);
  n = n->next;  // the unknown item was dropped
  EXPECT_EQ(n->kind, 4u);
  n = n->next;
  ASSERT_EQ(n->kind, 3u);
  const MdlCommandBlock* cond = n->block;
  EXPECT_EQ(cond->judge, 1);
  EXPECT_EQ(cond->thenNodes->symbol, 22);
  ASSERT_NE(cond->elseNodes, nullptr);
  // ElseIf has no node kind of its own. It becomes a condition node inside the else list of the
  // block before it, and the final Else belongs to that inner block.
  const MdlCommandBlock* elseIf = cond->elseNodes->block;
  EXPECT_EQ(elseIf->judge, 1);
  EXPECT_EQ(elseIf->thenNodes->stringNumber, 2);
  EXPECT_EQ(elseIf->elseNodes->symbol, 26);
  EXPECT_EQ(elseIf->elseNodes->number, -1);
  // "Command: Stapled { }" has neither branch and is dropped; after "Command: NULL" an Else is
  // not taken, so the list ends at it.
  n = n->next;
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 3u);
  EXPECT_EQ(n->block->judge, 0);
  EXPECT_EQ(n->block->elseNodes, nullptr);
  EXPECT_EQ(n->next, nullptr);
}

// The entries may run over several lines. "After" is well formed but follows the malformed entry,
// so it is lost with it. The second FontCartridge line lacks the word IDList and leaves the list
// already read unchanged.
TEST(ModelParserTest, DeviceFontLists) {
  State s = Parse(
      "*DeviceFonts: IDList { {\"Dev Roman\" 1} {\"Dev Sans\" 2}\n{\"Dev Mono\" 17} {\"Broken\" x} {\"After\" 3} }\n"
      "*FontCartridge: IDList { {\"Cart\" 9} }\n*FontCartridge: Nope { {\"Cart\" 9} }\n");
  ASSERT_EQ(s->deviceFonts.count, 3);  // a malformed entry ends the list
  EXPECT_STREQ(s->deviceFonts.entries[2].name, "Dev Mono");
  EXPECT_EQ(s->deviceFonts.entries[2].number, 17);
  ASSERT_EQ(s->fontCartridges.count, 1);
  EXPECT_EQ(s->fontCartridges.entries[0].number, 9);
}

// A reference is written as class and number (Judge5), as the name given after '=' (Big) or as
// NULL, which is 0. It counts only if its class fits the field. Fields that cannot be resolved
// become 0, or -1 for alert buttons, and the entry stays in its list, so entries keep their order
// and number.
TEST(ModelParserTest, RuleStatementsAndReferences) {
  State s = Parse(
      "*Judge 5=Big: a == A\n"
      "*Judge 6: b == B\n"
      "*Item 1=Vals: { {A Judge5 Big NULL} {B Judge6 Action1 Judge99} }\n"
      "*Action 1=Act: { {a 7} {PageBasic B} {b Default} {Nope Zero} }\n"
      "*Transact 2: { {Judge5 Action1} {Big Act} {Act Big} }\n"
      "*AlertAction 3=AA: { {Staple Transact2 PageFinish CtlStaple} {Nope Transact9 Nope Nope} }\n"
      "*Alert 4: { {Big MsgStaple MB_ICONSTOP MB_OKCANCEL AlertProperty AA}\n"
      "            {Judge6 Nope MB_ICONQUESTION MB_MAYBE AlertDialog AlertAction3} }\n"
      "*Exclusive: { {Staple Big Judge6 Vals Alert4 Transact2 NULL Big} {Nope 0 0 0 0 0 0 0} }\n"
      "*OpenUI *b: PickOne\n*b A:\n*b C:\n*Defaultb: C\n*CloseUI: *b\n"
      "*Action 2: { {b Default} }\n"
      // c's block is still open: its Default line gives the value, not its first value.
      "*OpenUI *c: PickOne\n*c A:\n*c C:\n*Defaultc: C\n"
      "*Action 3: { {c Default} }\n*CloseUI: *c\n");
  const MdlValueRuleEntry* item = FirstEntry<MdlValueRuleEntry>(s.get(), kMdlClassItem, 1);
  EXPECT_EQ(item->value, 1);
  EXPECT_EQ(item->disableJudge, 5);
  EXPECT_EQ(item->restrictJudge, 5);  // by name
  EXPECT_EQ(item->thirdJudge, 0);     // NULL
  EXPECT_EQ(item->next->restrictJudge, 0);  // a reference of the wrong class is none
  EXPECT_EQ(item->next->thirdJudge, 99);    // numbers are kept; the serialiser drops dangling ones

  const auto* act = FirstEntry<MdlActionAssignment>(s.get(), kMdlClassAction, 1);
  EXPECT_EQ(act->target, 101);
  EXPECT_EQ(act->pageFlag, 0);
  EXPECT_EQ(act->value, 7);
  // PageBasic is a page rather than an item, which pageFlag records; its value B is stored as code
  // 2.
  EXPECT_EQ(act->next->target, 1002);
  EXPECT_EQ(act->next->pageFlag, 1);
  EXPECT_EQ(act->next->value, 2);
  EXPECT_EQ(act->next->next->value, 0);  // b was not declared yet
  // An unknown target still produces an entry, with target 0.
  EXPECT_EQ(act->next->next->next->target, 0);
  const auto* later = FirstEntry<MdlActionAssignment>(s.get(), kMdlClassAction, 2);
  EXPECT_EQ(later->value, 3);  // the default value of b as declared so far
  EXPECT_EQ(FirstEntry<MdlActionAssignment>(s.get(), kMdlClassAction, 3)->value, 3);

  const auto* tr = FirstEntry<MdlTransactPair>(s.get(), kMdlClassTransact, 2);
  EXPECT_EQ(tr->judge, 5);
  EXPECT_EQ(tr->action, 1);
  EXPECT_EQ(tr->next->judge, 5);  // the same condition by number and by name
  EXPECT_EQ(tr->next->action, 1);
  EXPECT_EQ(tr->next->next->judge, 0);  // names are per class
  EXPECT_EQ(tr->next->next->action, 0);

  const auto* aa = FirstEntry<MdlAlertActionEntry>(s.get(), kMdlClassAlertAction, 3);
  EXPECT_EQ(aa->symbol, 23);
  EXPECT_EQ(aa->transact, 2);
  EXPECT_EQ(aa->pageId, 1004);
  EXPECT_EQ(aa->controlId, 2041);
  EXPECT_EQ(aa->next->symbol, 0);
  // Transact9 is declared nowhere, yet its number is kept, while the unknown names around it
  // become 0.
  EXPECT_EQ(aa->next->transact, 9);

  const auto* al = FirstEntry<MdlAlertEntry>(s.get(), kMdlClassAlert, 4);
  EXPECT_EQ(al->judge, 5);
  EXPECT_EQ(al->message, 440);
  // Icon and buttons hold the Windows message box constants: MB_ICONSTOP is 0x10 and MB_OKCANCEL
  // is 1.
  EXPECT_EQ(al->icon, 0x10);
  EXPECT_EQ(al->buttons, 1);
  EXPECT_EQ(al->mode, 1);
  EXPECT_EQ(al->alertAction, 3);
  EXPECT_EQ(al->next->message, 0);
  EXPECT_EQ(al->next->icon, 0x20);
  // -1 is used because 0 is a real choice here, MB_OK.
  EXPECT_EQ(al->next->buttons, -1);  // unknown buttons keyword; the other fields are kept
  EXPECT_EQ(al->next->mode, 3);
  EXPECT_EQ(al->next->alertAction, 3);

  // The last field of an Exclusive entry is the third judge, after both transacts. Staple Big
  // Judge6 Vals Alert4 Transact2 NULL Big therefore reads as symbol 23, judges 5 and 6, item 1,
  // alert 4, transacts 2 and 0, third judge 5.
  const MdlItemRule* rule = s->itemRules;
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->symbol, 23);
  EXPECT_EQ(rule->disableJudge, 5);
  EXPECT_EQ(rule->restrictJudge, 6);
  EXPECT_EQ(rule->item, 1);
  EXPECT_EQ(rule->alert, 4);
  EXPECT_EQ(rule->transact1, 2);
  EXPECT_EQ(rule->transact2, 0);
  EXPECT_EQ(rule->thirdJudge, 5);
  EXPECT_EQ(rule->next->symbol, 0);
  EXPECT_EQ(rule->next->next, nullptr);
}

// The name after '=' is registered even when the list behind it is refused, so a name can exist
// without a rule list. Number 0 means "no rule" in references and cannot be declared.
TEST(ModelParserTest, RuleWithoutClosingBraceRegistersItsNameOnly) {
  State s = Parse("*Item 3=Lost: A Judge1 Judge1 Judge1\n*Transact 4: { {NULL Lost} }\n*Item 0=Zero: { {A} }\n");
  EXPECT_EQ(MdlFindParsedRuleList(s.get(), kMdlClassItem, 3), nullptr);
  ASSERT_NE(s->names[kMdlClassItem], nullptr);
  EXPECT_STREQ(s->names[kMdlClassItem]->name, "Lost");
  EXPECT_EQ(s->names[kMdlClassItem]->next, nullptr);  // number 0 registers nothing
  EXPECT_EQ(s->rules[kMdlClassItem], nullptr);
}

// A later FileVersion replaces the earlier one and is cut to 14 characters, which with the
// terminator fill 15 units. In library names "%%" stands for one '%'.
TEST(ModelParserTest, VersionAndLibraryNames) {
  State s = Parse(
      "*FileVersion: 8.00\n*FileVersion: 9.00 and a much longer tail\n*UIResDLLName: \"TV52C4%%.DLL\"\n"
      "*ExcDepDLLName: \"\"\n*ExcDepDLLName: \"DEP.DLL\"\n");
  EXPECT_EQ(Narrow(s->version), "9.00 and a muc");
  EXPECT_EQ(Narrow(s->uiResDllName), "TV52C4%.DLL");
  EXPECT_EQ(Narrow(s->excDepDllName), "DEP.DLL");

  char16_t version[15] = u"untouched";
  std::string text = "*% x\n*OpenUI *X: PickOne\n*FileVersion: 9.00\n*FileVersion: 1.00\n";
  // This reader takes the first version in the text, while the full parse keeps the last. The
  // block of X that is still open does not hide the statement.
  EXPECT_EQ(MdlReadFileVersion(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, version), 1);
  EXPECT_EQ(Narrow(version), "9.00");
  char16_t none[15] = u"untouched";
  // Without a version the result is still 1 and the buffer is not written, so a caller must fill
  // the buffer beforehand. The size 6 leaves out the NUL of the literal.
  EXPECT_EQ(MdlReadFileVersion(reinterpret_cast<const unsigned char*>("*K: v\n"), 6, nullptr, none), 1);
  EXPECT_EQ(Narrow(none), "untouched");
}

// Each malformed statement stands between two good ones; it is skipped alone and adds nothing.
TEST(ModelParserTest, MalformedStatementsAreSkippedAlone) {
  const char* const bad[] = {
      "*K a b c: v",
      "*K a",
      "*Judge 3: \"(\"",
      "*Judge 0: a == b",
      "*Judge 3: ! a",
      "*Judge 3: a == -1",
      "*Judge 3: nosuch == a",
      "*Judge 99999999999: a == b",
      "*Judge 3: a == 99999999999",
      "*Item 3: A Judge1 Judge1 Judge1",
      "*Action 0: { {a 1} }",
      "*Action 3: { {a 99999999999} }",
      "*OpenUI X: PickOne",
      "*OpenUI *nosuch: PickOne",
      "*CommandGroup: Nowhere { Type: FontType }",
      "*CommandGroup: JobStart { }",
      "*CommandString 5: \"\"",
      "*CommandString 5: no quotes",
      "*Unknown: x",
      "*CloseUI",
      "*NumericValue: \"1 2 3\"",
      "*PageValue a A4: Dpi600 Portrait \"1 2 3 4\"",
      "*DeviceFonts: { {\"x\" 1} }",
      "*K: )",
      "*K: }",
      "*K: ( { )",
      "*\x01K: v",
      "*K: \"a%\nb\"",
      "*UIResDLLName: \"\"",
  };
  for (const char* b : bad) {
    State s = Parse(std::string("*CommandString 1: \"one\"\n") + b + "\n*CommandString 2: \"two\"\n");
    ASSERT_NE(s, nullptr) << b;
    ASSERT_NE(MdlFindCommandString(s.get(), 1), nullptr) << b;
    ASSERT_NE(MdlFindCommandString(s.get(), 2), nullptr) << b;
    // Exactly two also proves that neither of the bad "CommandString 5" lines left an entry.
    EXPECT_EQ(MdlCountParsedList(s->commandStrings), 2) << b;
    EXPECT_EQ(s->items, nullptr) << b;
    EXPECT_EQ(s->judges, nullptr) << b;
    for (int cls = 0; cls < kMdlClassCount; ++cls) EXPECT_EQ(s->rules[cls], nullptr) << b;
    for (const MdlCommandBlock* list : s->commandLists) EXPECT_EQ(list, nullptr) << b;
    EXPECT_EQ(s->deviceFonts.count, 0) << b;
    EXPECT_EQ(s->uiResDllName, nullptr) << b;
    EXPECT_GE(s->statementsSkipped, 1u) << b;
    EXPECT_EQ(s->lastSkippedLine, 2u) << b;
  }
}

TEST(ModelParserTest, NestingOfCommandListsIsLimited) {
  auto nested = [](int depth) {
    std::string s = "*Judge 1: a == A\n*CommandGroup: PageStart {\n";
    for (int i = 0; i < depth; ++i) s += "Command: Judge1 {\n";
    // The innermost block needs a node, because conditions without content are dropped. With
    // nothing inside, the list would be null at any depth and the limit would not be tested.
    s += "Type: FontType\n";
    for (int i = 0; i < depth; ++i) s += "}\n";
    return s + "}\n";
  };
  State ok = Parse(nested(kMdlMaxCommandNesting));
  EXPECT_NE(ok->commandLists[kMdlPageStart], nullptr);
  // One level too many discards the whole list, not just the blocks beyond the limit.
  State deep = Parse(nested(kMdlMaxCommandNesting + 1));
  EXPECT_EQ(deep->commandLists[kMdlPageStart], nullptr);
}

}  // namespace
