// The project's model description of model 179 parsed with the compiled-in name tables, and the
// small fault fixtures beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "db/db.h"
#include "model/model_parse.h"
#include "temp_machine.h"
#include "winplat/host.h"
#include "model_test_support.h"

namespace {


// The path starts at the source directory, so the tests find their data from any working
// directory.
std::string DataPath(const char* name) { return std::string(WENX_SOURCE_DIR) + "/common/tests/data/" + name; }

// Binary mode keeps line ends and double-byte characters as they are in the file; the tests
// compare exact bytes. A file that cannot be opened is reported, but the caller still gets a
// string, an empty one.
std::string ReadFile(const char* name) {
  std::ifstream in(DataPath(name), std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Skipped {
  std::vector<std::string> lines;  // "line: keyword"
};

// The context is the pointer ParseFile put into the options, which must be a Skipped. The keyword
// is copied into the list, so nothing here depends on how long the parser keeps it.
void OnSkipped(void* context, uint32_t line, const char* keyword) {
  static_cast<Skipped*>(context)->lines.push_back(std::to_string(line) + ": " + keyword);
}

// The lead-byte test is fixed to code page 932, so the result does not depend on the code page of
// the machine running the tests. The text is a local that is gone on return, so the state must not
// point into it. The skipped pointer must not be null, since OnSkipped writes through it.
State ParseFile(const char* name, Skipped* skipped) {
  std::string text = ReadFile(name);
  MdlParseOptions options{nullptr, MdlIsLeadByte932, nullptr, OnSkipped, skipped};
  return State(MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &options));
}


// Despite the name the search goes by setting number and variant, and the first match in list
// order wins. Variant 0 is the plain node: for setting 991 the default call finds the base, and
// variant 3 finds one of its dependent nodes. Returns null if there is no match.
const MdlItemNode* FindByName(const DescriptionParseState* s, uint16_t settingId, uint16_t variant = 0) {
  for (const MdlItemNode* n = s->items; n; n = n->next) {
    if (n->settingId == settingId && n->variant == variant) return n;
  }
  return nullptr;
}

int ValueCount(const MdlItemNode* n) { return MdlCountParsedList(MdlItemDataNode(n)->values); }

// Counts nodes at every depth. A node of kind 3 counts as one itself and then adds both of its
// branches, so a block with two nodes in one branch and one in the other gives 4.
int CountNodes(const MdlCommandNode* n) {
  int count = 0;
  for (; n; n = n->next) {
    ++count;
    if (n->kind == 3) count += CountNodes(n->block->thenNodes) + CountNodes(n->block->elseNodes);
  }
  return count;
}

// Adds up the entries of all lists of one class, while MdlCountParsedList on s->rules gives the
// number of lists. For the item class below that is 98 entries in 22 lists.
int RuleEntries(const DescriptionParseState* s, MdlRuleClass cls) {
  int count = 0;
  for (const MdlRuleList* r = s->rules[cls]; r; r = r->next) count += MdlCountParsedList(r->first);
  return count;
}

TEST(ModelFileTest, RealisticDescriptionParsesWhole) {
  Skipped skipped;
  State s = ParseFile("TV52Q179.WXD", &skipped);
  ASSERT_NE(s, nullptr);
  // The skipped lines are joined so that a failed count also says which statements were lost.
  std::string report;
  for (const std::string& l : skipped.lines) report += l + "\n";
  EXPECT_EQ(s->statementsSkipped, 0u) << report;

  EXPECT_EQ(Narrow(s->version), "9.00");
  EXPECT_EQ(Narrow(s->uiResDllName), "TV52C424.DLL");
  EXPECT_EQ(Narrow(s->excDepDllName), "TV52Q179.DLL");
  EXPECT_EQ(s->openName, nullptr);  // every block was closed

  // Items: 349 nodes; twenty-three of them are Identity nodes or variants.
  EXPECT_EQ(MdlCountParsedList(s->items), 349);
  int dependent = 0;
  // Adding the flag itself counts nodes only as long as it is 0 or 1.
  for (const MdlItemNode* n = s->items; n; n = n->next) dependent += n->dependent;
  EXPECT_EQ(dependent, 23);

  const MdlItemNode* paper = FindByName(s.get(), 8);
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->type, kMdlTypePickPage);
  EXPECT_EQ(ValueCount(paper), 21);
  // The index counts from 0, so 1 is the second value, the one at values->next with code 41.
  // MdlGetParsedItemDefault must return that code and not the index.
  EXPECT_EQ(paper->defaultIndex, 1);
  EXPECT_EQ(MdlGetParsedItemDefault(s.get(), 8), 41);  // A4
  const MdlValueEntry* a4 = paper->values->next;
  EXPECT_EQ(a4->code, 41);
  EXPECT_STREQ(a4->command, "A4");
  // A4 is 210 by 297 mm, so the sizes are in tenths of a millimetre.
  EXPECT_EQ(a4->width, 2100);
  EXPECT_EQ(a4->length, 2970);
  ASSERT_EQ(MdlCountParsedList(a4->rows), 5);
  EXPECT_EQ(a4->rows->condSymbol, 802);  // the maximum print area row comes first
  EXPECT_EQ(a4->rows->condValue, 58);
  EXPECT_EQ(a4->rows->resolution, 600);
  EXPECT_EQ(a4->rows->orientation, 2026);
  EXPECT_EQ(a4->rows->next->x, 99);
  // 4961 is the A4 width in dots at 600 per inch: 210 / 25.4 * 600 = 4960.6, rounded up.
  EXPECT_EQ(a4->rows->next->paperWidth, 4961);
  // The total covers every paper of the list; five of the 32 rows are those of A4.
  int rows = 0;
  for (const MdlValueEntry* v = paper->values; v; v = v->next) rows += MdlCountParsedList(v->rows);
  EXPECT_EQ(rows, 32);
  // The fixed text is split into two parts. With A4's own command between them it reads "@PJL SET
  // PAPER = A4" and a line end.
  EXPECT_STREQ(paper->commands->first, "@PJL SET PAPER = ");
  EXPECT_STREQ(paper->commands->second, "\r\n");

  // The Identity node is expected directly behind its base in the list. It keeps the picking type
  // beside the Identity flag, points back to the base, and its variant is the symbol of the base.
  const MdlItemNode* paper2 = paper->next;
  EXPECT_EQ(paper2->type, kMdlTypeIdentity | kMdlTypePickPage);
  EXPECT_EQ(paper2->base, paper);
  EXPECT_EQ(paper2->variant, paper->symbol);

  const MdlItemNode* tray = FindByName(s.get(), 13);
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->type, kMdlTypePickSlot);
  // The loop bound protects the array if the list grows. If the list gets shorter, the unused
  // places stay 0 and the last expected count, 10, no longer matches.
  int papers[6] = {};
  int i = 0;
  for (const MdlValueEntry* v = tray->values; v && i < 6; v = v->next) papers[i++] = v->paperCount;
  EXPECT_EQ(std::vector<int>(papers, papers + 6), (std::vector<int>{0, 4, 8, 8, 2, 10}));

  const struct {
    uint16_t setting;
    uint16_t type;
    int values;
    uint16_t defaultIndex;
  } lists[] = {
      {46, kMdlTypePickOne, 7, 0},  {1003, kMdlTypePickOne, 3, 0}, {125, kMdlTypePickOne, 3, 1},
      {54, kMdlTypePickOne, 8, 1},  {53, kMdlTypePickOne, 4, 0},   {7, kMdlTypePickOne, 2, 0},
      {15, kMdlTypePickOne, 2, 0},  {38, kMdlTypePickOne, 2, 0},   {152, kMdlTypePickOne, 3, 0},
      {94, kMdlTypePickOne, 6, 0},  {121, kMdlTypePickOne, 8, 0},  {173, kMdlTypePickOne, 2, 0},
      {133, kMdlTypePickOne, 4, 1}, {10012, kMdlTypePickOne, 2, 1}, {111, kMdlTypePickOne, 5, 0},
      {704, kMdlTypePickOne | kMdlTypeUnknown, 2, 0}, {169, kMdlTypePickMany, 9, 0},
      {180, kMdlTypeFontTbl, 3, 0},
  };
  for (const auto& l : lists) {
    const MdlItemNode* n = FindByName(s.get(), l.setting);
    ASSERT_NE(n, nullptr) << l.setting;
    // The whole type word is compared, so a flag has to be written out in the table, as for 704
    // with kMdlTypeUnknown.
    EXPECT_EQ(n->type, l.type) << l.setting;
    EXPECT_EQ(ValueCount(n), l.values) << l.setting;
    EXPECT_EQ(n->defaultIndex, l.defaultIndex) << l.setting;
  }
  const MdlItemNode* ttf = FindByName(s.get(), 180);
  // The third value of the font table. Its pairs count from 0, so secondNames[2] belongs to the
  // last of the three.
  EXPECT_EQ(ttf->values->next->next->pairCount, 3);
  EXPECT_STREQ(ttf->values->next->next->secondNames[2], "Dev Mono");
  const MdlItemNode* pageForm = FindByName(s.get(), 111);
  // The inner quotes are part of the command: they survive decoding of the literal and would be
  // sent to the printer. The third value has no command at all, which is a null pointer and not an
  // empty string.
  EXPECT_STREQ(pageForm->values->command, "\"1\"");
  EXPECT_EQ(pageForm->values->next->next->command, nullptr);

  const struct {
    uint16_t setting;
    int64_t defaultValue;
    const char* trueCommand;
  } booleans[] = {{58, 0, "ON"}, {63, 0, "ON"}, {61, 1, "ON"}, {10014, 1, nullptr}, {10018, 0, nullptr},
                  {10021, 1, nullptr}, {10070, 1, nullptr}, {10082, 0, nullptr}};
  for (const auto& b : booleans) {
    const MdlItemNode* n = FindByName(s.get(), b.setting);
    ASSERT_NE(n, nullptr) << b.setting;
    EXPECT_EQ(n->type, kMdlTypeBoolean) << b.setting;
    ASSERT_NE(n->boolean, nullptr) << b.setting;
    EXPECT_EQ(n->boolean->defaultValue, b.defaultValue) << b.setting;
    // A null in the table means the command is not checked for that setting; it does not say that
    // the node has none.
    if (b.trueCommand) {
      EXPECT_STREQ(n->boolean->trueCommand, b.trueCommand) << b.setting;
    }
  }

  // The range of 96 starts below zero, so this row also shows that signed numbers are read as
  // such.
  const struct {
    uint16_t setting;
    int32_t def, min, max;
  } numerics[] = {{12, 1, 1, 999}, {89, 100, 25, 400}, {96, 0, -2362, 2362}, {99, 0, 0, 2362},
                  {340, 9921, 4250, 14408}, {341, 14031, 6992, 28346}};
  for (const auto& n : numerics) {
    const MdlItemNode* node = FindByName(s.get(), n.setting);
    ASSERT_NE(node, nullptr) << n.setting;
    ASSERT_NE(node->numeric, nullptr) << n.setting;
    EXPECT_EQ(node->numeric->defaultValue, n.def) << n.setting;
    EXPECT_EQ(node->numeric->minimum, n.min) << n.setting;
    EXPECT_EQ(node->numeric->maximum, n.max) << n.setting;
    EXPECT_EQ(node->numeric->extra[3], 1) << n.setting;  // multiplier
    EXPECT_EQ(node->numeric->extra[4], 1) << n.setting;  // divisor
  }
  const MdlItemNode* userCode = FindByName(s.get(), 10003);
  EXPECT_EQ(userCode->string->maxLength, 8);
  EXPECT_EQ(userCode->string->charClass, 4);
  EXPECT_STREQ(userCode->commands->first, "@PJL SET USERCODE = \"");
  EXPECT_EQ(FindByName(s.get(), 1113)->string->display, 0x100);

  for (uint16_t v = 1; v <= 3; ++v) {
    const MdlItemNode* profile = FindByName(s.get(), 991, v);
    ASSERT_NE(profile, nullptr) << v;
    EXPECT_TRUE(profile->dependent);
    // Variants point to the node that the search finds with variant 0. Each has a command of its
    // own, and the third one is checked by its text below.
    EXPECT_EQ(profile->base, FindByName(s.get(), 991));
    ASSERT_NE(profile->commands, nullptr);
  }
  EXPECT_STREQ(FindByName(s.get(), 991, 3)->commands->first, "@PJL SET COLORPROFILEIMAGE = \"");

  // Fonts and command strings.
  EXPECT_EQ(s->deviceFonts.count, 7);
  // Index 6 is the last of the seven fonts, so a table cut short or shifted shows up here.
  EXPECT_EQ(s->deviceFonts.entries[6].number, 40);
  EXPECT_EQ(s->fontCartridges.count, 2);
  EXPECT_EQ(MdlCountParsedList(s->commandStrings), 30);
  // The bytes are compared after decoding: the escape character is a real 0x1B here, and one
  // percent sign is left.
  EXPECT_STREQ(MdlFindCommandString(s.get(), 1)->bytes, "\x1B%-12345X@PJL\r\n");
  // Braces inside a quoted literal are plain text and must neither open a block nor be dropped.
  EXPECT_STREQ(MdlFindCommandString(s.get(), 10)->bytes, "@PJL COMMENT WENX (MODEL 179) {END}\r\n");

  // Command lists.
  ASSERT_NE(s->commandLists[kMdlJobStart], nullptr);
  // 67 nodes stand at the top level. CountNodes also goes into the blocks and finds 152, so 85 of
  // them are nested in branches.
  EXPECT_EQ(MdlCountParsedList(s->commandLists[kMdlJobStart]->thenNodes), 67);
  EXPECT_EQ(CountNodes(s->commandLists[kMdlJobStart]->thenNodes), 152);
  EXPECT_EQ(CountNodes(s->commandLists[kMdlPageStart]->thenNodes), 3);
  EXPECT_EQ(CountNodes(s->commandLists[kMdlPageEnd]->thenNodes), 1);
  EXPECT_EQ(CountNodes(s->commandLists[kMdlJobEnd]->thenNodes), 2);
  EXPECT_EQ(CountNodes(s->commandLists[kMdlDocReset]->thenNodes), 1);

  // Rules.
  EXPECT_EQ(MdlCountParsedList(s->judges), 140);
  EXPECT_EQ(MdlCountParsedList(s->rules[kMdlClassItem]), 22);
  EXPECT_EQ(RuleEntries(s.get(), kMdlClassItem), 98);
  EXPECT_EQ(MdlCountParsedList(s->rules[kMdlClassAction]), 57);
  EXPECT_EQ(RuleEntries(s.get(), kMdlClassAction), 160);
  EXPECT_EQ(MdlCountParsedList(s->rules[kMdlClassTransact]), 55);
  EXPECT_EQ(RuleEntries(s.get(), kMdlClassTransact), 68);
  EXPECT_EQ(RuleEntries(s.get(), kMdlClassAlertAction), 6);
  EXPECT_EQ(MdlCountParsedList(s->rules[kMdlClassAlert]), 6);
  EXPECT_EQ(RuleEntries(s.get(), kMdlClassAlert), 8);
  EXPECT_EQ(MdlCountParsedList(s->itemRules), 121);

  // A computed item and an inlined Judge, term by term.
  const MdlJudge* staple = MdlFindParsedJudge(s.get(), 7);
  ASSERT_NE(staple, nullptr);
  // Four terms are one plain comparison: two operands, the operator and the end.
  ASSERT_EQ(staple->expr.count, 4u);
  EXPECT_EQ(staple->expr.terms[0].kind, kMdlTermItem);
  EXPECT_EQ(staple->expr.terms[0].operand, 805);
  const MdlJudge* blocked = MdlFindParsedJudge(s.get(), 5);
  ASSERT_NE(blocked, nullptr);
  EXPECT_EQ(blocked->expr.count, 12u);  // three inlined comparisons, two ||, the end

  // Rules refer to each other by number. Alert 1 names alert action 1, and the entry read next is
  // that answer, which leads on to transact 6 and page 1003. Renumbering a rule in the description
  // therefore breaks the expectations of the rules that point to it.
  const auto* alert = FirstEntry<MdlAlertEntry>(s.get(), kMdlClassAlert, 1);
  EXPECT_EQ(alert->judge, 16);
  EXPECT_EQ(alert->message, 417);
  EXPECT_EQ(alert->icon, 0x30);
  EXPECT_EQ(alert->buttons, 1);
  EXPECT_EQ(alert->alertAction, 1);
  const auto* answer =
      FirstEntry<MdlAlertActionEntry>(s.get(), kMdlClassAlertAction, 1);
  EXPECT_EQ(answer->symbol, 1);  // IDOKBUTTON: OK takes the branch
  EXPECT_EQ(answer->transact, 6);
  EXPECT_EQ(answer->pageId, 1003);
  const auto* staplesOff =
      FirstEntry<MdlActionAssignment>(s.get(), kMdlClassAction, 3);
  // The second assignment of the list is checked, so the order of the assignments within one
  // action matters here.
  EXPECT_EQ(staplesOff->next->target, 121);
  EXPECT_EQ(staplesOff->next->value, 6901);  // the staple position's default
  const auto* page = FirstEntry<MdlActionAssignment>(s.get(), kMdlClassAction, 7);
  // 1003 is also the number of a setting in the table of lists above. The page flag is checked
  // together with the number because the number alone could mean either.
  EXPECT_EQ(page->target, 1003);
  EXPECT_EQ(page->pageFlag, 1);
  // This is the head of the list, so the check holds only while this rule stays first. Its judge,
  // alert and transact fields are numbers of other rules.
  const MdlItemRule* duplexRule = s->itemRules;
  EXPECT_EQ(duplexRule->symbol, 680);
  EXPECT_EQ(duplexRule->disableJudge, 2);
  EXPECT_EQ(duplexRule->alert, 1);
  EXPECT_EQ(duplexRule->transact1, 1);
}


// Each fault fixture parses; what it breaks is skipped alone.
TEST(ModelFileTest, FaultFixtures) {
  // Each row gives the number of statements the reader must report as skipped and a check of what
  // has to survive. An ASSERT inside a check leaves only that lambda, so the remaining files are
  // still tested.
  const struct {
    const char* file;
    uint32_t skipped;
    std::function<void(const DescriptionParseState*)> check;
  } cases[] = {
      {"fault_comments.wxd", 0,
       [](const DescriptionParseState* s) {
         EXPECT_EQ(s->version[0], 0);
         EXPECT_EQ(s->items, nullptr);
         // Comments do not count as statements read, so a file of nothing else leaves the state
         // empty with both counts at 0.
         EXPECT_EQ(s->statementsRead, 0u);
       }},
      {"fault_unknown_names.wxd", 5,  // OpenUI, its option line, its CloseUI, Judge 1, the keyword
       [](const DescriptionParseState* s) {
         ASSERT_EQ(MdlCountParsedList(s->items), 1);
         EXPECT_EQ(s->items->settingId, 15);
         ASSERT_EQ(MdlCountParsedList(s->items->values), 1);
         EXPECT_EQ(s->items->values->code, 39);
         EXPECT_EQ(s->items->defaultIndex, 0);
         EXPECT_EQ(MdlFindParsedJudge(s, 1), nullptr);
         EXPECT_NE(MdlFindParsedJudge(s, 2), nullptr);
         const auto* alert = FirstEntry<MdlAlertEntry>(s, kMdlClassAlert, 1);
         EXPECT_EQ(alert->judge, 2);
         // An entry whose names cannot be resolved is kept, not skipped: the five skips listed
         // above include no alert or action. The open fields hold 0, or -1 for the buttons, while
         // the fields that were understood keep their values.
         EXPECT_EQ(alert->message, 0);
         EXPECT_EQ(alert->icon, 0x10);
         EXPECT_EQ(alert->buttons, -1);
         const auto* action = FirstEntry<MdlActionAssignment>(s, kMdlClassAction, 1);
         EXPECT_EQ(action->target, 0);
         EXPECT_EQ(action->value, 39);
       }},
      {"fault_unclosed_brace.wxd", 0,
       [](const DescriptionParseState* s) {
         EXPECT_EQ(MdlCountParsedList(s->commandStrings), 1);
         // The open brace takes in the rest of the file, so the action never becomes a complete
         // statement. It is missing without being counted as skipped, and what came before it
         // stays.
         EXPECT_EQ(s->rules[kMdlClassAction], nullptr);
         EXPECT_EQ(s->version[0], u'9');
       }},
      {"fault_paren_in_quotes.wxd", 1,
       [](const DescriptionParseState* s) {
         ASSERT_EQ(MdlCountParsedList(s->commandStrings), 1);
         EXPECT_STREQ(s->commandStrings->bytes, "@PJL COMMENT (escaped)\r\n");
         EXPECT_EQ(s->lastSkippedLine, 2u);
       }},
      {"fault_dbcs.wxd", 0,
       [](const DescriptionParseState* s) {
         ASSERT_EQ(MdlCountParsedList(s->commandStrings), 2);
         // The byte after 0x83 has the value of a double quote but is the second half of one
         // character. It must not end the literal, or the line end behind it would be lost.
         EXPECT_STREQ(s->commandStrings->bytes, "@PJL COMMENT \x83\"\r\n");
       }},
      {"fault_no_final_newline.wxd", 0,
       [](const DescriptionParseState* s) {
         // A last statement without a line end is not handed on, and it is not counted as skipped
         // either. Only the string before it remains.
         ASSERT_EQ(MdlCountParsedList(s->commandStrings), 1);
         EXPECT_STREQ(s->commandStrings->bytes, "kept");
       }},
      {"fault_long_value.wxd", 0,
       [](const DescriptionParseState* s) {
         ASSERT_EQ(s->deviceFonts.count, 120);
         // The last of the 120 entries is compared by name and number to show that the long value
         // was not cut.
         EXPECT_STREQ(s->deviceFonts.entries[119].name, "Dev Font 120");
         EXPECT_EQ(s->deviceFonts.entries[119].number, 120);
       }},
  };
  for (const auto& c : cases) {
    Skipped skipped;
    State s = ParseFile(c.file, &skipped);
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_EQ(s->statementsSkipped, c.skipped) << c.file;
    // The checks do not print the file themselves; the trace adds its name to whatever fails
    // inside them.
    SCOPED_TRACE(c.file);
    c.check(s.get());
  }
}

TEST(ModelFileTest, VersionProbeReadsTheRealisticFile) {
  std::string text = ReadFile("TV52Q179.WXD");
  // The caller provides the buffer. The probe must find the same version as the full parse of this
  // file does above.
  char16_t version[15] = {};
  EXPECT_EQ(MdlReadFileVersion(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, version), 1);
  EXPECT_EQ(Narrow(version), "9.00");
}

// Every value a list of the model offers is one the setting can hold: where the setting's value
// map gives its stored value to several values, a read takes the first, so an offered value that
// is not the first would come back as another and find no entry of its own on the page.
TEST(ModelFileTest, EveryOfferedValueReadsBackFromItsStoredValue) {
  Skipped skipped;
  State s = ParseFile("TV52Q179.WXD", &skipped);
  ASSERT_NE(s, nullptr);
  int checked = 0;
  for (const MdlItemNode* n = s->items; n; n = n->next) {
    // The two flags are removed before the comparison, so a list such as 704, a PickOne marked
    // unknown, is still checked.
    const uint16_t type = n->type & ~uint16_t(kMdlTypeIdentity | kMdlTypeUnknown);
    // Only lists from which one value is picked are followed. Dependent nodes are passed over, and
    // so are other types such as PickMany or the font table.
    if (n->dependent || (type != kMdlTypePickOne && type != kMdlTypePickSlot && type != kMdlTypePickPage)) continue;
    const SettingItem* item = CfgFindDatabaseItem(n->settingId);
    // Without a value map there is no stored value to translate back, so the item has nothing to
    // check.
    if (item == nullptr || item->valueMap == nullptr) continue;
    for (const MdlValueEntry* v = n->values; v; v = v->next) {
      // The landscape half of the orientation-dependent maps is a map of its own.
      const SettingValuePair* portrait = CfgGetValueMapHalf(item->valueMap, FALSE);
      const SettingValuePair* landscape = CfgGetValueMapHalf(item->valueMap, TRUE);
      for (int second = 0; second < 2; ++second) {
        const SettingValuePair* half = second ? landscape : portrait;
        // Equal pointers mean that orientation makes no difference. A second pass would only
        // repeat the first and inflate the count checked at the end.
        if (second && landscape == portrait) break;  // a map of one half
        LONG stored = 0;
        // A code missing from this half is passed over without a failure and is not counted.
        if (!CfgFindValueForOption(half, v->code, &stored)) continue;
        DWORD back = 0;
        // The way back must end at the code it started from. Say codes 10 and 11 were both stored
        // as 3: 10 would read back as 10, but 11 would read back as 10 too and fail here.
        EXPECT_TRUE(CfgFindOptionForValue(half, stored, &back));
        EXPECT_EQ(back, v->code) << "setting " << n->settingId << ": value " << v->code << " is stored as " << stored
                                 << ", which reads back as " << back;
        ++checked;
      }
    }
  }
  // The loop has several ways to pass over a value, so it could succeed without comparing
  // anything. The lower bound makes sure that the round trip was really tested.
  EXPECT_GT(checked, 100);
}

// Without options the reader takes the lead bytes and the conversion of the system ANSI code
// page: on a Japanese machine a trail byte '"' stays inside the literal and the library name
// is converted character by character.
TEST(ModelFileTest, DefaultsFollowTheSystemCodePage) {
  winplat_testing::TempMachine machine;
  const std::string text =
      "*UIResDLLName: \"\x83\x65.DLL\"\n"           // katakana TE: one character
      "*CommandString 1: \"\x83\"x\"\n"              // a trail byte that is a double quote
      "*FileVersion: 9.00\n";
  // Passing no options makes the reader ask the system for its code page. The bytes are the same
  // on both calls, so any difference comes from the machine setting, which has to be changed
  // before parse is called.
  auto parse = [&] {
    return State(MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr));
  };
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  State japanese = parse();
  ASSERT_NE(japanese, nullptr);
  EXPECT_EQ(japanese->statementsSkipped, 0u);
  ASSERT_NE(japanese->uiResDllName, nullptr);
  EXPECT_EQ(std::u16string(japanese->uiResDllName), u"\u30C6.DLL");
  ASSERT_NE(japanese->commandStrings, nullptr);
  EXPECT_STREQ(japanese->commandStrings->bytes, "\x83\"x");
  EXPECT_EQ(Narrow(japanese->version), "9.00");

  // On a Western machine the same bytes quote differently: the statement runs on and is lost.
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "1252"));
  // In code page 1252 the byte 0x83 is no lead byte, so the quote after it closes the literal. The
  // x follows outside, and the next quote opens a new literal that runs over the version line to
  // the end of the file.
  State western = parse();
  ASSERT_NE(western, nullptr);
  EXPECT_EQ(western->commandStrings, nullptr);
}

}  // namespace
