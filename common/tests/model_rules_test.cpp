// Rules of the model 179 description judged against a context's settings: disabled and restricted
// values, the variant that applies, alerts raised by a change and the Transact runs they force; and
// Transact lists built by hand for the run order (null conditions, shared false conditions, pages).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "db/setting_ids.h"
#include "model/computed_items.h"
#include "model/model_cache.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/model_services.h"
#include "model/rules_index.h"
#include "model_query_support.h"
#include "winplat/host.h"

namespace {

// Settings named by the rules of the fixture.
constexpr DWORD kDuplex = 58;          // WXD_IDC_EDIT_CHOICE_DUPLEX, Boolean
constexpr DWORD kMediaType = 54;       // WXD_IDC_PRESET_CHOICE_MEDIATYPE
constexpr DWORD kSourceTray = 13;      // WXD_IDC_PRESET_CHOICE_SOURCETRAY, PickSlot
constexpr DWORD kStaple = 63;          // WXD_IDC_FINISH_CHOICE_STAPLE
constexpr DWORD kOptionDuplex = 10014;
constexpr DWORD kOptionLct = 10018;
constexpr DWORD kOptionManual = 10021;
constexpr DWORD kOptionFinisher = 10082;
constexpr DWORD kFreeSizeType = 1019;

class ModelRulesTest : public ModelContextTest {
 protected:
  void Set(const std::vector<std::pair<DWORD, DWORD>>& optionCodes) {
    for (const auto& [id, code] : optionCodes) ASSERT_EQ(CfgSetOptionValue(context_, id, code), 1u) << id;
  }
  DWORD Option(DWORD id) { return DWORD(CfgGetOptionValue(context_, id)); }
  const DescriptionItemNode* Node(DWORD id) { return MdlLookupItemNode(id, context_); }
};

TEST_F(ModelRulesTest, DisabledAndRestrictedValues) {
  const DWORD lct = Value("IDS_SOURCE_LCT");
  const DWORD manual = Value("IDS_SOURCE_MANUAL");
  const DWORD tray1 = Value("IDS_SOURCE_TRAY1");
  const DWORD transparency = Value("IDS_MEDIATYPE_TRANSPARENCY");
  const DWORD normal = Value("IDS_MEDIATYPE_NORMAL");
  enum Ask { kDisabled, kRestricted };
  const struct {
    const char* what;
    std::vector<std::pair<DWORD, DWORD>> settings;
    DWORD settingId, valueCode;
    Ask ask;
    DWORD expected;
  } cases[] = {
      {"duplex without a duplex unit", {{kOptionDuplex, 0}}, kDuplex, 0, kDisabled, 1},
      {"duplex with a duplex unit", {{kOptionDuplex, 1}}, kDuplex, 0, kDisabled, 0},
      {"duplex has no restrict condition", {{kOptionDuplex, 0}}, kDuplex, 0, kRestricted, 0},
      {"LCT tray without the LCT", {{kOptionLct, 0}}, kSourceTray, lct, kDisabled, 1},
      {"LCT tray with the LCT", {{kOptionLct, 1}}, kSourceTray, lct, kDisabled, 0},
      {"manual tray without the option", {{kOptionManual, 0}}, kSourceTray, manual, kDisabled, 1},
      {"a value without an entry is not disabled", {{kOptionLct, 0}}, kSourceTray, tray1, kDisabled, 0},
      {"transparency with duplex on", {{kDuplex, 1}}, kMediaType, transparency, kRestricted, 1},
      {"transparency with duplex on is not disabled", {{kDuplex, 1}}, kMediaType, transparency, kDisabled, 0},
      {"transparency with duplex off", {{kDuplex, 0}}, kMediaType, transparency, kRestricted, 0},
      {"plain paper has no entry", {{kDuplex, 1}}, kMediaType, normal, kRestricted, 0},
      {"manual tray is not restricted as a whole", {{kSourceTray, manual}}, kSourceTray, 0, kRestricted, 0},
      {"an item without a rule", {}, 12, 0, kDisabled, 0},
  };
  for (const auto& c : cases) {
    Set(c.settings);
    const DescriptionItemNode* node = Node(c.settingId);
    ASSERT_NE(node, nullptr) << c.what;
    const DWORD got = c.ask == kDisabled ? MdlIsValueDisabled(node, c.valueCode, context_)
                                         : MdlIsValueRestricted(node, c.valueCode, context_);
    EXPECT_EQ(got, c.expected) << c.what;
  }
  // A value without an entry counts as disabled for the "or unlisted" question only; an item
  // without a rule, or a symbol without one, has no answer.
  EXPECT_EQ(MdlIsValueDisabledOrUnlisted(kSourceTray, tray1, context_), 1);
  Set({{kOptionLct, 1}});
  EXPECT_EQ(MdlIsValueDisabledOrUnlisted(kSourceTray, lct, context_), 0);
  EXPECT_EQ(MdlIsValueDisabledOrUnlisted(kSetPrnMethod, 0, context_), -1);
  EXPECT_EQ(MdlEvalDisableConditionOrTrue(nullptr, 0, context_), 1u);
  EXPECT_EQ(MdlIsValueDisabled(nullptr, 0, context_), 0u);
  Set({{kOptionDuplex, 0}});
  EXPECT_EQ(MdlIsRuleValueDisabled(SymbolOf("WXD_IDC_EDIT_CHOICE_DUPLEX"), 0, context_), 1);
  EXPECT_EQ(MdlIsRuleValueRestricted(SymbolOf("WXD_IDC_EDIT_CHOICE_DUPLEX"), 0, context_), 0);
  EXPECT_EQ(MdlIsRuleValueDisabled(SymbolOf("WXD_IDC_PRESET_CHOICE_PRINTTYPE"), 0, context_), -1);
}

// The basic page's lists are Identity items of the presets page's: without a rule of their own
// they judge by their base item's rule (a tray the printer lacks is disabled on both pages); an
// Identity item with a rule of its own keeps it.
TEST_F(ModelRulesTest, AnIdentityItemJudgesByItsBaseItemsRule) {
  const struct {
    const char* identity;
    const char* base;
  } kPairs[] = {
      {"WXD_IDC_PRESET_CHOICE_SOURCETRAY2", "WXD_IDC_PRESET_CHOICE_SOURCETRAY"},
      {"WXD_IDC_BASIC_CHOICE_MEDIATYPE", "WXD_IDC_PRESET_CHOICE_MEDIATYPE"},
      {"WXD_IDC_PRESET_CHOICE_PAPERSIZE2", "WXD_IDC_PRESET_CHOICE_PAPERSIZE"},
      {"WXD_IDC_BASIC_CHOICE_OUTPUT", "WXD_IDC_PRESET_CHOICE_OUTPUT"},
  };
  for (const auto& p : kPairs) {
    const DescriptionItemNode* node = MdlFindItemNodeBySymbol(SymbolOf(p.identity), context_);
    ASSERT_NE(node, nullptr) << p.identity;
    const ItemRule* rule = MdlGetNodeRule(node);
    EXPECT_NE(rule, nullptr) << p.identity;
    EXPECT_EQ(rule, MdlFindRuleBySymbol(SymbolOf(p.base), context_)) << p.identity;
  }
  Set({{kOptionLct, 0}});
  const DescriptionItemNode* source2 = MdlFindItemNodeBySymbol(SymbolOf("WXD_IDC_PRESET_CHOICE_SOURCETRAY2"), context_);
  EXPECT_EQ(MdlIsValueDisabled(source2, Value("IDS_SOURCE_LCT"), context_), 1u);
  EXPECT_EQ(MdlIsValueDisabled(source2, Value("IDS_SOURCE_TRAY2"), context_), 0u);

  ModelDescription* small = BuildModel(
      "*OpenUI *WXD_IDC_CHAPTER_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_CHAPTER_CHOICE_TRAY: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 }\n"
      "*CloseUI: *WXD_IDC_CHAPTER_CHOICE_TRAY\n"
      "*OpenUI *WXD_IDC_COVER_CHOICE_TRAY: Identity *WXD_IDC_CHAPTER_CHOICE_TRAY\n"
      "*CloseUI: *WXD_IDC_COVER_CHOICE_TRAY\n"
      "*Judge 1=Always: 1 == 1\n"
      "*Exclusive: { {WXD_IDC_CHAPTER_CHOICE_TRAY NULL Always NULL NULL NULL NULL NULL}\n"
      "  {WXD_IDC_COVER_CHOICE_TRAY Always NULL NULL NULL NULL NULL NULL} }\n");
  ASSERT_NE(small, nullptr);
  context_->model = small;
  const DescriptionItemNode* cover = MdlFindItemNodeBySymbol(SymbolOf("WXD_IDC_COVER_CHOICE_TRAY"), context_);
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(MdlGetNodeRule(cover), MdlFindRuleBySymbol(SymbolOf("WXD_IDC_COVER_CHOICE_TRAY"), context_));
  EXPECT_EQ(MdlIsValueDisabled(cover, 0, context_), 1u);
  EXPECT_EQ(MdlIsValueRestricted(cover, 0, context_), 0u);
  context_->model = model_;
  free(small);
}

TEST_F(ModelRulesTest, JudgingChangesNoSetting) {
  Set({{kOptionDuplex, 0}, {kDuplex, 1}, {kMediaType, Value("IDS_MEDIATYPE_TRANSPARENCY")}});
  std::vector<BYTE> before(Block(), Block() + sizeof(SettingsBlock));
  const DWORD pending = CfgGetPendingRefresh(context_);
  EXPECT_EQ(MdlIsValueDisabled(Node(kDuplex), 0, context_), 1u);
  EXPECT_NE(MdlFindActiveAlert(Node(kDuplex), context_), 0u);
  EXPECT_NE(MdlFindItemNode(kSetPaperFreeSizeWidth, context_), nullptr);
  EXPECT_EQ(std::vector<BYTE>(Block(), Block() + sizeof(SettingsBlock)), before);
  EXPECT_EQ(CfgGetPendingRefresh(context_), pending);
}

TEST_F(ModelRulesTest, CustomWidthTakesTheVariantOfTheInchForm) {
  // Two base nodes of setting 340: the first is disabled in the inch form (1019 == 1), the second
  // otherwise. The slot keeps the first; the applicable node is asked with 1019 taken as 1.
  const DescriptionItemNode* slot = MdlLookupItemNode(kSetPaperFreeSizeWidth, context_);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(MdlReadRecord<DescriptionItemNode>(slot).symbol, SymbolOf("WXD_IDC_FREE_EDIT_WIDTH1"));
  Set({{kFreeSizeType, 0}});
  ContextSettingItem* item = Item(kFreeSizeType);
  const ULONG_PTR marks = item->stateBits;
  const DescriptionItemNode* applicable = MdlFindItemNode(kSetPaperFreeSizeWidth, context_);
  ASSERT_NE(applicable, nullptr);
  EXPECT_EQ(MdlReadRecord<DescriptionItemNode>(applicable).symbol, SymbolOf("WXD_IDC_FREE_EDIT_WIDTH2"));
  EXPECT_EQ(CfgGetSettingValue(context_, kFreeSizeType), 0u);
  EXPECT_EQ(item->stateBits, marks);
  // Flags 1 and 2 select the conditions; with 1019 at 1 the first node is refused, the second taken.
  Set({{kFreeSizeType, 1}});
  EXPECT_EQ(MdlFindItemVariant(kSetPaperFreeSizeWidth, context_, 0), slot);
  EXPECT_EQ(MdlFindItemVariant(kSetPaperFreeSizeWidth, context_, 2), slot);
  EXPECT_EQ(MdlFindItemVariant(kSetPaperFreeSizeWidth, context_, 1), applicable);
  // An item with one node, disabled: no variant applies.
  Set({{kOptionDuplex, 0}});
  EXPECT_EQ(MdlFindItemVariant(kDuplex, context_, 1), nullptr);
}

TEST_F(ModelRulesTest, AChangeRaisesItsAlertAndTheTransactForcesTheFix) {
  const DescriptionItemNode* duplex = Node(kDuplex);
  ASSERT_NE(duplex, nullptr);
  Set({{kOptionDuplex, 1}, {kMediaType, Value("IDS_MEDIATYPE_TRANSPARENCY")}, {kDuplex, 0}});
  EXPECT_EQ(MdlFindActiveAlert(duplex, context_), 0u);
  // The user turns duplex on while transparencies are chosen.
  Set({{kDuplex, 1}});
  const DWORD alert = MdlFindActiveAlert(duplex, context_);
  const MessageEntry* message = CfgFindMessageByName(context_, "WXD_DuplexOnMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(MdlAlertMessage(alert), message->number);
  EXPECT_EQ(MdlAlertIcon(alert), 0x30);  // MB_ICONEXCLAMATION
  const ItemRule* rule = MdlLookupItemRule(kDuplex, context_);
  ASSERT_NE(rule, nullptr);
  const auto alerts = reinterpret_cast<const AlertEntry*>(MdlAddress(MdlReadRecord<ItemRule>(rule).alerts));
  EXPECT_EQ(MdlEvalAlertList(alerts, context_), message->number);
  // Its Transact list turns duplex off again; no page is named.
  EXPECT_EQ(MdlRunItemTransact(duplex, context_), 0u);
  EXPECT_EQ(Option(kDuplex), 0u);
  EXPECT_EQ(MdlFindActiveAlert(duplex, context_), 0u);
  // The alert's answer list: the first pair makes the media plain, so the second pair, sharing
  // its condition, is asked again and no longer holds: no page opens.
  Set({{kDuplex, 1}});
  const AlertEntry first = MdlReadRecord<AlertEntry>(alerts);
  const AlertActionEntry answer = MdlReadRecord<AlertActionEntry>(MdlAddress(first.alertActions));
  const auto answerList = reinterpret_cast<const TransactPair*>(MdlAddress(answer.transacts));
  EXPECT_EQ(MdlRunTransactList(answerList, context_), 0u);
  EXPECT_EQ(Option(kMediaType), Value("IDS_MEDIATYPE_NORMAL"));
  // Without a rule nothing runs.
  EXPECT_EQ(MdlRunItemTransact(Node(12), context_), 0u);
  EXPECT_EQ(MdlRunItemTransact(nullptr, context_), 0u);
  EXPECT_EQ(MdlFindActiveAlert(Node(12), context_), 0u);
}

TEST_F(ModelRulesTest, StapleGuardForcesStapleOffWithoutAFinisher) {
  const DescriptionItemNode* staple = Node(kStaple);
  ASSERT_NE(staple, nullptr);
  Set({{kOptionFinisher, 0}, {kStaple, 1}});
  EXPECT_EQ(MdlIsValueDisabled(staple, 0, context_), 1u);
  EXPECT_NE(MdlFindActiveAlert(staple, context_), 0u);
  EXPECT_EQ(MdlRunNamedTransact(SymbolOf("WXD_IDC_FINISH_CHOICE_STAPLE"), context_), 0u);
  EXPECT_EQ(Option(kStaple), 0u);
  EXPECT_EQ(MdlRunNamedTransact(SymbolOf("WXD_IDC_PRESET_EDIT_COPIES"), context_), 0u);
}

TEST_F(ModelRulesTest, APassRunsEveryItemsTransactOnce) {
  // Duplex on with transparencies and no duplex unit, staple on without a finisher: the pass turns
  // both off; a second pass finds nothing more to do.
  Set({{kOptionDuplex, 0}, {kOptionFinisher, 0}, {kMediaType, Value("IDS_MEDIATYPE_TRANSPARENCY")},
       {kSourceTray, Value("IDS_SOURCE_MANUAL")}, {kOptionManual, 1}, {kDuplex, 1}, {kStaple, 1}});
  EXPECT_EQ(CfgApplyAllItemRules(context_), DWORD(context_->items->count));
  EXPECT_EQ(Option(kDuplex), 0u);
  EXPECT_EQ(Option(kStaple), 0u);
  std::vector<BYTE> after(Block(), Block() + sizeof(SettingsBlock));
  CfgApplyAllItemRules(context_);
  EXPECT_EQ(std::vector<BYTE>(Block(), Block() + sizeof(SettingsBlock)), after);
  // One setting at a time.
  Set({{kDuplex, 1}});
  EXPECT_EQ(CfgApplyItemRules(context_, kDuplex), 0u);
  EXPECT_EQ(Option(kDuplex), 0u);
  EXPECT_EQ(CfgApplyItemRules(context_, 9), 0u);  // no node
  EXPECT_EQ(CfgApplyAllItemRules(nullptr), 0u);
}

// The conditions that preset files test are values of WXD_ConditionOption, each disabled or
// restricted while its condition holds: they read item 1420, the colour-profile module's items and
// the operators '!', '>', '<=', '<' and '>='.
TEST_F(ModelRulesTest, ConditionOptionValuesFollowTheirConditions) {
  const DescriptionItemNode* conditions = MdlFindDescriptionItem(context_, SymbolOf("WXD_ConditionOption"));
  ASSERT_NE(conditions, nullptr);
  auto disabled = [&](const char* value) { return MdlIsValueDisabled(conditions, Value(value), context_); };
  auto restricted = [&](const char* value) { return MdlIsValueRestricted(conditions, Value(value), context_); };
  auto set = [&](DWORD id, DWORD value) { ASSERT_EQ(CfgSetSettingValue(context_, id, value), 1u) << id; };

  // Preview printing possible: front function 0x100, no API use, not a batch job, preview chosen
  // and installed. The value is disabled as soon as any of these fails.
  for (auto [id, value] : {std::pair<DWORD, DWORD>{348, 0x100}, {243, 0}, {704, 0}, {601, 1}, {705, 1}}) set(id, value);
  EXPECT_EQ(disabled("IDS_OPTION_BANKTRAY"), 0u);
  set(243, 1);
  EXPECT_EQ(disabled("IDS_OPTION_BANKTRAY"), 1u);
  // The colour-profile items answer 1: nothing selected lies below the default count and the
  // profile page has its path control, so the value is not disabled.
  EXPECT_EQ(disabled("IDS_OPTION_1BINSHIFT"), 0u);

  const struct {
    DWORD setting, value;
    const char* option;
    DWORD disabled, restricted;
  } cases[] = {
      {12, 100, "IDS_OPTION_1BINSHIFTTRAY", 1, 0},  // copies > 99
      {12, 99, "IDS_OPTION_1BINSHIFTTRAY", 0, 0},
      {12, 1, "IDS_OPTION_1BINSHIFTTRAY", 0, 1},    // copies <= 1
      {12, 2, "IDS_OPTION_1BINSHIFTTRAY", 0, 0},
      {89, 99, "IDS_OPTION_FIN_PEMBRA", 1, 0},      // scale < 100
      {89, 100, "IDS_OPTION_FIN_PEMBRA", 0, 0},
      {89, 199, "IDS_OPTION_FIN_PEMBRA", 0, 0},
      {89, 200, "IDS_OPTION_FIN_PEMBRA", 0, 1},     // scale >= 200
      {kOptionFinisher, 0, "IDS_OPTION_PUNCHUNIT", 1, 0},
      {kOptionFinisher, 1, "IDS_OPTION_PUNCHUNIT", 0, 0},
      {kOptionLct, 0, "IDS_OPTION_MASSTRAY", 1, 0},
  };
  for (const auto& c : cases) {
    set(c.setting, c.value);
    EXPECT_EQ(disabled(c.option), c.disabled) << c.setting << " = " << c.value;
    EXPECT_EQ(restricted(c.option), c.restricted) << c.setting << " = " << c.value;
  }
}

// The rule that brings an older private DEVMODE up to date, run by name.
TEST_F(ModelRulesTest, DevmodeConversionRuleRunsByName) {
  Set({{kOptionFinisher, 0}, {kStaple, 1}, {38, 1200}});
  EXPECT_EQ(MdlRunNamedTransact(SymbolOf("WXD_ConvertDevmode"), context_), 0u);
  EXPECT_EQ(Option(kStaple), 0u);
  EXPECT_EQ(Option(38), 1200u);  // 1200 dpi fits the page: the second pair does not apply
}

// A variant of the cover tray shares the base's values with a default of its own; the setting's
// default stays the base node's.
TEST_F(ModelRulesTest, CoverTrayVariantKeepsItsOwnDefault) {
  const DWORD cover = SymbolOf("WXD_IDC_COVER_CHOICE_TRAY");
  const DescriptionItemNode* variant = nullptr;
  for (uint64_t at = model_->firstItem; at != 0 && variant == nullptr;) {
    const auto* node = reinterpret_cast<const DescriptionItemNode*>(MdlAddress(at));
    const auto n = MdlReadRecord<DescriptionItemNode>(node);
    if (n.symbol == cover && n.variant == 1) variant = node;
    at = n.next;
  }
  ASSERT_NE(variant, nullptr);
  const auto v = MdlReadRecord<DescriptionItemNode>(variant);
  const auto base = MdlReadRecord<DescriptionItemNode>(MdlLookupItemNode(125, context_));
  EXPECT_EQ(v.values, base.values);
  const void* entry = MdlNextPickOption(variant, nullptr);
  for (int i = 0; i < v.defaultIndex && entry != nullptr; ++i) entry = MdlNextPickOption(variant, entry);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(MdlGetValueCode(entry), Value("IDS_SOURCE_MANUAL"));
  EXPECT_EQ(DWORD(MdlGetItemDefault(125, context_)), Value("IDS_SOURCE_TRAY2"));
}

// Transact records as a relocated block holds them, built by hand.
struct Actions {
  std::vector<ActionAssignment> list;
  explicit Actions(std::vector<ActionAssignment> a) : list(std::move(a)) {
    for (size_t i = 0; i + 1 < list.size(); ++i) list[i].next = reinterpret_cast<uint64_t>(&list[i + 1]);
  }
  uint64_t Head() const { return list.empty() ? 0 : reinterpret_cast<uint64_t>(list.data()); }
};
ActionAssignment Assign(WORD target, LONG value) { return ActionAssignment{0, target, 0, 0, value, 0}; }
ActionAssignment Page(WORD page) { return ActionAssignment{0, page, 1, 0, 0, 0}; }
void Link(std::vector<TransactPair>& pairs) {
  for (size_t i = 0; i + 1 < pairs.size(); ++i) pairs[i].next = reinterpret_cast<uint64_t>(&pairs[i + 1]);
}
uint64_t Cond(const std::vector<MdlCondTerm>& terms) { return reinterpret_cast<uint64_t>(terms.data()); }

constexpr DWORD kCopies = kSetCopies;       // signed 16-bit, no value map
constexpr DWORD kFormName = kSetFormName;   // wide text

TEST_F(ModelRulesTest, TransactRunOrder) {
  const std::vector<MdlCondTerm> isFalse = {{kMdlTermConst, 0}, {kMdlTermOp, kMdlOpEnd}};
  const std::vector<MdlCondTerm> copiesIsTwo = {{kMdlTermItem, kCopies}, {kMdlTermConst, 2}, {kMdlTermOp, 1},
                                                {kMdlTermOp, kMdlOpEnd}};
  // A null condition holds; later pairs see what earlier ones assigned.
  Actions setTwo({Assign(kCopies, 2)});
  Actions setNine({Assign(kCopies, 9)});
  Actions setSeven({Assign(kCopies, 7)});
  std::vector<TransactPair> chain = {{0, 0, setTwo.Head()}, {0, Cond(copiesIsTwo), setNine.Head()},
                                     {0, Cond(isFalse), setSeven.Head()}};
  Link(chain);
  Set({{kCopies, 1}});
  EXPECT_EQ(MdlRunTransactList(chain.data(), context_), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, kCopies), 9u);

  // A page assignment ends the run: nothing after it, in its pair or later, is applied.
  Actions pageThenSet({Assign(kCopies, 3), Page(1002), Assign(kCopies, 4)});
  std::vector<TransactPair> paged = {{0, 0, pageThenSet.Head()}, {0, 0, setSeven.Head()}};
  Link(paged);
  EXPECT_EQ(MdlRunTransactList(paged.data(), context_), 1002u);
  EXPECT_EQ(CfgGetSettingValue(context_, kCopies), 3u);
  EXPECT_EQ(MdlRunTransactList(nullptr, context_), 0u);
}

std::vector<WORD>* g_commands = nullptr;
void RecordCommand(DriverContext*, WORD command) { g_commands->push_back(command); }

TEST_F(ModelRulesTest, BuiltInCommandAssignmentsReachTheHookOnlyWhenOneIsSet) {
  Actions command({Assign(WORD(kMdlBuiltInCommandSetting), 0x10002), Assign(kCopies, 5)});
  std::vector<TransactPair> list = {{0, 0, command.Head()}};
  Set({{kMdlBuiltInCommandSetting, 0}, {kCopies, 1}});
  // The shared build stores the value like any other.
  EXPECT_EQ(MdlRunTransactList(list.data(), context_), 0u);
  EXPECT_EQ(CfgGetSettingValue(context_, kMdlBuiltInCommandSetting) & 0xFFFF, 2u);
  Set({{kMdlBuiltInCommandSetting, 0}, {kCopies, 1}});
  std::vector<WORD> commands;
  g_commands = &commands;
  MdlSetBuiltInCommandHook(&RecordCommand);
  EXPECT_EQ(MdlRunTransactList(list.data(), context_), 0u);
  MdlSetBuiltInCommandHook(nullptr);
  g_commands = nullptr;
  EXPECT_EQ(commands, std::vector<WORD>{2});
  EXPECT_EQ(CfgGetSettingValue(context_, kMdlBuiltInCommandSetting), 0u) << "a command stores nothing";
  EXPECT_EQ(CfgGetSettingValue(context_, kCopies), 5u) << "later assignments still run";
}

// Reading a text setting takes one allocation. The shared condition "text is empty" is false for
// "abc"; a failed allocation reads the text as empty and makes it true. Failing the second
// allocation of a run shows whether the condition was asked a second time.
TEST_F(ModelRulesTest, ARepeatedFalseConditionIsAskedOnce) {
  ASSERT_NE(CfgSetSettingText(context_, Item(kFormName), u"abc"), nullptr);
  const std::vector<MdlCondTerm> textEmpty = {{kMdlTermItem, kFormName}, {kMdlTermConst, 0}, {kMdlTermOp, 1},
                                              {kMdlTermOp, kMdlOpEnd}};
  const std::vector<MdlCondTerm> sameTerms = textEmpty;
  Actions setFive({Assign(kCopies, 5)});
  Actions setSix({Assign(kCopies, 6)});
  Actions setEight({Assign(kCopies, 8)});
  const struct {
    const char* what;
    uint64_t second, third;
    DWORD expected;
  } cases[] = {
      {"one shared record: asked once", Cond(textEmpty), Cond(textEmpty), 1},
      {"equal terms in another record: asked again", Cond(sameTerms), Cond(textEmpty), 6},
  };
  for (const auto& c : cases) {
    std::vector<TransactPair> pairs = {{0, Cond(textEmpty), setFive.Head()}, {0, c.second, setSix.Head()},
                                       {0, c.third, setEight.Head()}};
    Link(pairs);
    Set({{kCopies, 1}});
    WinplatFailGlobalAllocAt(2);
    EXPECT_EQ(MdlRunTransactList(pairs.data(), context_), 0u) << c.what;
    WinplatFailGlobalAllocAt(0);
    EXPECT_EQ(CfgGetSettingValue(context_, kCopies), c.expected) << c.what;
  }
}

// What a rules pass leaves behind: every byte of the settings, every item's marks, the change state
// and the refresh it asks for.
struct PassOutcome {
  std::vector<BYTE> block;
  std::vector<ULONG_PTR> marks;
  ContextChangeState change;
};

class RulesIndexTest : public ModelRulesTest {
 protected:
  void SetUp() override {
    ModelRulesTest::SetUp();
    std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text_ = s.str();
  }
  // The fixture's text with one rule line replaced.
  std::string Edited(const std::string& from, const std::string& to) {
    std::string edited = text_;
    const size_t at = edited.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) edited.replace(at, from.size(), to);
    return edited;
  }
  // A description of `text` listed as the process lists a loaded data file.
  ModelDescription* List(const std::string& text, const char16_t* path) {
    ModelDescription* block = BuildModel(text);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(MdlAddCachedDescription(block, path), 1);
    return block;
  }
  PassOutcome Capture() {
    PassOutcome out{std::vector<BYTE>(Block(), Block() + sizeof(SettingsBlock)), {}, {}};
    for (ULONG_PTR i = 0; i < context_->items->count; ++i) out.marks.push_back(context_->items->rows[i].stateBits);
    CfgGetChangeState(context_, &out.change);
    return out;
  }
  void PutBack(const PassOutcome& state) {
    std::copy(state.block.begin(), state.block.end(), Block());
    for (ULONG_PTR i = 0; i < context_->items->count; ++i) context_->items->rows[i].stateBits = state.marks[i];
    CfgSetChangeState(context_, &state.change);
  }
  // One pass from the current settings over `model`; the settings are put back afterwards.
  PassOutcome PassOver(ModelDescription* model) {
    const PassOutcome before = Capture();
    context_->model = model;
    EXPECT_EQ(CfgApplyAllItemRules(context_), DWORD(context_->items->count));
    context_->model = model_;
    PassOutcome after = Capture();
    PutBack(before);
    return after;
  }

  std::string text_;
};

void ExpectSameOutcome(const PassOutcome& walked, const PassOutcome& indexed, const char* what) {
  EXPECT_EQ(walked.block, indexed.block) << what;
  EXPECT_EQ(walked.marks, indexed.marks) << what;
  EXPECT_EQ(walked.change.settingsChanged, indexed.change.settingsChanged) << what;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(walked.change.pendingRefresh[i], indexed.change.pendingRefresh[i]) << what;
}

// A listed description runs its pass through its rules index; an unlisted one (built here) walks
// the whole item table. Both must leave the same settings, marks and refresh. The second
// description gives the metric custom width, the variant that applies, a Transact list of its own:
// an index that took the width's fixed node would miss it.
TEST_F(RulesIndexTest, AListedDescriptionPassesAsTheWholeTableWalk) {
  const std::string widthTransact = Edited("{WXD_IDC_FREE_EDIT_WIDTH2 FreeSizeMetric NULL NULL NULL NULL NULL NULL}",
                                           "{WXD_IDC_FREE_EDIT_WIDTH2 FreeSizeMetric NULL NULL NULL MediaPlainAnswer NULL NULL}");
  const DWORD transparency = Value("IDS_MEDIATYPE_TRANSPARENCY");
  const struct {
    const char* what;
    std::vector<std::pair<DWORD, DWORD>> settings;
  } cases[] = {
      {"nothing to mend", {}},
      {"duplex and staple blocked", {{kOptionDuplex, 0}, {kOptionFinisher, 0}, {kMediaType, transparency},
                                     {kSourceTray, Value("IDS_SOURCE_MANUAL")}, {kOptionManual, 1}, {kDuplex, 1},
                                     {kStaple, 1}}},
      {"LCT tray without the LCT", {{kOptionLct, 0}, {kSourceTray, Value("IDS_SOURCE_LCT")}}},
      {"transparency on an automatic tray", {{kMediaType, transparency}, {kSourceTray, Value("IDS_SOURCE_AUTO")}}},
      {"transparency with the inch form", {{kFreeSizeType, 1}, {kMediaType, transparency}}},
  };
  for (const std::string* text : {const_cast<const std::string*>(&text_), &widthTransact}) {
    MdlFreeDescriptionCache();
    ModelDescription* unlisted = BuildModel(*text);
    ASSERT_NE(unlisted, nullptr);
    ModelDescription* listed = List(*text, u"C:\\Drivers\\Listed.WXD");
    const MdlRulesIndex* index = MdlFindRulesIndex(listed);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(MdlFindRulesIndex(unlisted), nullptr);
    // Duplex, staple, punch, tray, media, output resolution, copies, the two scale edits of the
    // presets page, the paper size (its "Input" asks for the size) and the output tray (a finisher
    // tray without the finisher); the edited text adds the custom width.
    EXPECT_EQ(MdlCountRulesIndexEntries(index), text == &text_ ? 11u : 12u);
    for (const auto& c : cases) {
      Set(c.settings);
      const PassOutcome walked = PassOver(unlisted);
      const PassOutcome indexed = PassOver(listed);
      ExpectSameOutcome(walked, indexed, c.what);
      const bool transparent = std::find(c.settings.begin(), c.settings.end(),
                                         std::pair<DWORD, DWORD>{kMediaType, transparency}) != c.settings.end();
      if (text == &widthTransact && transparent) {
        // The width variant's list made the media plain.
        const PassOutcome before = Capture();
        context_->model = listed;
        CfgApplyAllItemRules(context_);
        context_->model = model_;
        EXPECT_EQ(Option(kMediaType), Value("IDS_MEDIATYPE_NORMAL")) << c.what;
        PutBack(before);
      }
    }
    free(unlisted);
  }
  MdlFreeDescriptionCache();
}

// The index belongs to its block: once the list is emptied and another description is listed under
// the same path, a pass follows the new description's rules, not the old one's.
TEST_F(RulesIndexTest, AnIndexGoesWithItsDescription) {
  const std::string noDuplexGuard = Edited("DuplexAlerts DuplexGuard", "DuplexAlerts NULL");
  const std::vector<std::pair<DWORD, DWORD>> blocked = {{kOptionDuplex, 0}, {kDuplex, 1}};
  MdlFreeDescriptionCache();
  ModelDescription* first = List(text_, u"C:\\Drivers\\Listed.WXD");
  Set(blocked);
  context_->model = first;
  CfgApplyAllItemRules(context_);
  EXPECT_EQ(Option(kDuplex), 0u);
  MdlFreeDescriptionCache();
  EXPECT_EQ(MdlFindRulesIndex(first), nullptr);
  ModelDescription* second = List(noDuplexGuard, u"C:\\Drivers\\Listed.WXD");
  ASSERT_NE(MdlFindRulesIndex(second), nullptr);
  context_->model = second;
  Set(blocked);
  CfgApplyAllItemRules(context_);
  EXPECT_EQ(Option(kDuplex), 1u);
  context_->model = model_;
  MdlFreeDescriptionCache();
}

}  // namespace
