// IEEE 1284 device IDs into the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_text.h"
#include "pjl_reply.h"
#include "status_support.h"
#include "winplat/host.h"

namespace {

// Makes a field that was never stored ("<null>") distinguishable from one stored as empty text.
std::string Str(const char* s) { return s == nullptr ? "<null>" : s; }

std::vector<std::string> StatusTexts(const PrinterInfoEx& info) {
  std::vector<std::string> texts;
  for (InfoNode* n = info.pEngineStatus; n != nullptr; n = n->next) {
    texts.push_back(reinterpret_cast<EngineStatusNode*>(n)->text);
  }
  return texts;
}

// Each row checks all three fields, so a skipped or damaged field must neither leak into a
// neighbour nor stop the ones behind it. "MFG:;" must store an empty maker, while "MFG" alone
// stores nothing. The row with the NUL passes its length of 13 explicitly, because a plain literal
// would end at the NUL and never hand over "MDL:B;".
TEST(DeviceId, FieldsAreStoredAndUnknownKeysSkipped) {
  struct Case {
    const char* what;
    std::string id;
    std::string maker, model, description;
  } cases[] = {
      {"unlisted key between", "MFG:X;CLS:PRINTER;MDL:Y;", "X", "Y", "<null>"},
      {"unknown key first", "ZZZ:1,2;MFG:X;DES:A printer;", "X", "<null>", "A printer"},
      {"command set stores nothing", "CMD:WENX,PJL;MDL:Y;", "<null>", "Y", "<null>"},
      {"last field without ';'", "MFG:X;MDL:Y z", "X", "Y z", "<null>"},
      {"field without value resyncs", "GARBAGE;MFG:X;", "X", "<null>", "<null>"},
      {"over-long model skipped whole", "MDL:" + std::string(300, 'M') + ";MFG:X;", "X", "<null>", "<null>"},
      {"over-long key skipped with its value", std::string(300, 'K') + ":v;MFG:X;", "X", "<null>", "<null>"},
      {"a NUL ends the text", std::string("MFG:A;\0MDL:B;", 13), "A", "<null>", "<null>"},
      {"empty value", "MFG:;", "", "<null>", "<null>"},
      {"key only at the end", "MFG", "<null>", "<null>", "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record;
    EXPECT_EQ(PatParseDeviceId(c.id, record.get()), 0u);
    EXPECT_EQ(Str(record->pMakerName), c.maker);
    EXPECT_EQ(Str(record->pModelName), c.model);
    EXPECT_EQ(Str(record->pDescription), c.description);
  }
}

TEST(DeviceId, AFieldThatCannotBeStoredEndsTheParseWithOutOfMemory) {
  // The n-th text allocation fails: the parse answers 8, the fields before it stay, none after.
  struct Case {
    ULONGLONG failingAlloc;
    const char *maker, *model, *description;
  } cases[] = {
      {1, "<null>", "<null>", "<null>"},
      {2, "X", "<null>", "<null>"},  // the model name: once reported as success
      {3, "X", "Y", "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingAlloc);
    Record record;
    // Armed only once the record exists, so allocations made while building it are not counted.
    // With 2, the maker is stored and the model is the first text to fail.
    WinplatFailGlobalAllocAt(c.failingAlloc);
    EXPECT_EQ(PatParseDeviceId("MFG:X;MDL:Y;DES:Z;", record.get()), static_cast<uint32_t>(ERROR_NOT_ENOUGH_MEMORY));
    // Switched off before the checks, so the failure cannot reach the next case.
    WinplatFailGlobalAllocAt(0);
    EXPECT_EQ(Str(record->pMakerName), c.maker);
    EXPECT_EQ(Str(record->pModelName), c.model);
    EXPECT_EQ(Str(record->pDescription), c.description);
    // With the second allocation failing the model is "<null>" and the id stays 0; with the third
    // failing "Y" was stored and the id is 255.
    EXPECT_EQ(record->modelId, c.model[0] == '<' ? 0 : 255);  // set only with a stored model name
  }
}

TEST(DeviceId, ModelIdIsUnknown) {
  Record record;
  PatParseDeviceId("MDL:Y;", record.get());
  EXPECT_EQ(record->modelId, 255);
}

// The field reads as codes separated by '/', then the state, then free text. In these rows `error`
// is 1 as soon as a code other than 10001 is kept, and `notOne` is 1 when a state was given and
// differs from 1. So "10001,2" gives state 2, notOne 1, error 0.
TEST(DeviceId, StatusCodesStateAndText) {
  struct Case {
    const char* sts;
    std::vector<int> ids;
    int state, notOne, error;
    std::string text;
  } cases[] = {
      {"STS:40100/10001,1,Paper jam in tray 2;", {40100, 10001}, 1, 0, 1, "Paper jam in tray 2"},
      {"STS:10001,2;", {10001}, 2, 1, 0, ""},
      {"STS:/10001//,1;", {10001}, 1, 0, 0, ""},                      // empty codes are skipped
      {"STS:10002;", {10002}, 0, 0, 1, ""},                            // no state part: state untouched
      {"STS:10001,999;", {10001}, 255, 1, 0, ""},                      // the state byte saturates
      {"STS:10001,1,a,b;", {10001}, 1, 0, 0, "a,b"},                   // the free text is the whole rest
      {"STS:123456789012345678901234567890/10001,1;", {10001}, 1, 0, 0, ""},  // over-long code skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sts);
    Record record;
    // Were the parse to append instead of replace, 99 would show up in the ids and in the count.
    PatAddEngineStatus(record.get(), 99);  // replaced by the parse
    EXPECT_EQ(PatParseDeviceId(c.sts, record.get()), 0u);
    std::vector<int> ids;
    for (InfoNode* n = record->pEngineStatus; n; n = n->next) ids.push_back(reinterpret_cast<EngineStatusNode*>(n)->code);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(record->engineStatusCount, c.ids.size());
    EXPECT_EQ(record->state, c.state);
    EXPECT_EQ(record->stateNotOne, c.notOne);
    EXPECT_EQ(record->error, c.error);
    // All nodes of one status field carry the same free text.
    for (const std::string& text : StatusTexts(record.info)) EXPECT_EQ(text, c.text);
  }
}

// Cutting 400 characters to 259 must not disturb the position in the input: the maker behind the
// long field is still found.
TEST(DeviceId, LongFreeTextIsCutToTheNodesText) {
  Record record;
  PatParseDeviceId("STS:10001,1," + std::string(400, 't') + ";MFG:X;", record.get());
  EXPECT_EQ(StatusTexts(record.info), std::vector<std::string>{std::string(259, 't')});
  EXPECT_STREQ(record->pMakerName, "X");
}

TEST(DeviceId, CountersAndSupplies) {
  Record record;
  // Seeds a supply, so that the empty list below proves the parse cleared it.
  PatAddListNode(&record->pSupplyInfo, sizeof(ValueNode), 7, &record->supplyCount);
  EXPECT_EQ(PatParseDeviceId("QIJ:12345/50,60;", record.get()), 0u);
  // Has to be an ASSERT, since the next line dereferences the head of the list.
  ASSERT_EQ(ListIds(record->pCounterInfo), std::vector<int>{1});
  EXPECT_EQ(reinterpret_cast<ValueNode*>(record->pCounterInfo)->value, 12345);
  EXPECT_EQ(record->pSupplyInfo, nullptr);  // emptied; the supply-id list names no supplies
  EXPECT_EQ(record->supplyCount, 0u);
}

// Parses every prefix twice: as a view into the longer text and as a copy that really ends there.
// At length 16 both must give the model "Mo"; a read beyond the view would find "del" and make the
// two differ.
TEST(DeviceId, NeverReadsPastTheGivenLength) {
  const std::string whole = "MFG:Maker;MDL:Model;STS:40100/10001,1,jam;QIJ:77/1;DES:Desc;";
  for (size_t length = 0; length <= whole.size(); ++length) {
    Record inView, inCopy;
    const std::string copy = whole.substr(0, length);
    PatParseDeviceId(std::string_view(whole).substr(0, length), inView.get());
    PatParseDeviceId(copy, inCopy.get());
    ASSERT_EQ(Str(inView->pModelName), Str(inCopy->pModelName)) << length;
    ASSERT_EQ(Str(inView->pDescription), Str(inCopy->pDescription)) << length;
    ASSERT_EQ(StatusTexts(inView.info), StatusTexts(inCopy.info)) << length;
    ASSERT_EQ(ListIds(inView->pCounterInfo), ListIds(inCopy->pCounterInfo)) << length;
  }
}

TEST(FieldText, CopyFieldResumesBehindTheDelimiter) {
  // Holds three characters and the NUL, so "abc" just fits and "abcd" is the shortest field that
  // is too long.
  char buf[4];
  FieldCopy c = PatCopyField("abc;def", 0, buf, sizeof(buf), ";");
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(c.next, 4u);
  EXPECT_FALSE(c.overlong);
  // An over-long field leaves the buffer empty rather than cut, so a caller cannot mistake a
  // prefix for the value.
  c = PatCopyField("abcd;ef", 0, buf, sizeof(buf), ";");
  EXPECT_TRUE(c.overlong);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(c.next, 5u);  // behind the ';', not inside the field
  // Without a delimiter the field ends with the text: `next` equals its length and the stopper is
  // NUL.
  c = PatCopyField("ab", 0, buf, sizeof(buf), ";");
  EXPECT_EQ(c.next, 2u);
  EXPECT_EQ(c.stopper, '\0');
}

// Digits are read up to the first other character, so a leading letter or minus sign gives 0. One
// above the 32-bit maximum already sticks at 2147483647.
TEST(FieldText, NumbersSaturate) {
  const std::pair<const char*, int32_t> cases[] = {
      {"", 0}, {"x1", 0}, {"42abc", 42}, {"2147483647", 2147483647}, {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647}, {"-5", 0},
  };
  for (auto [text, value] : cases) EXPECT_EQ(PatParseNumber(text), value) << text;
}

}  // namespace
