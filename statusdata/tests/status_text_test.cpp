// Status selection by priority, status records with their places, localized texts and device names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status_errors.h"
#include "status_state.h"
#include "status_support.h"
#include "status_text.h"

namespace {

// A lower-case letter matches one character, so the lengths must agree: "410yy" takes 41001 but
// neither 4100 nor 410011. Capitals are literal, which is why "410YY" does not match 41000.
TEST(CodePatterns, LowerCaseLettersStandForAnyCharacter) {
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"41001", "410yy", true}, {"41101", "410yy", false}, {"4100", "410yy", false}, {"410011", "410yy", false},
      {"41000", "41000", true}, {"4294967042", "4294967042", true}, {"41000", "410YY", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PatMatchCodePattern(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

// Runs the selection on a throwaway record and returns the chosen codes in the order the library
// left them. The result code goes out through `rc`, so a caller can tell an empty success from a
// failure.
std::vector<uint32_t> Select(uint32_t type, std::vector<int32_t> statuses, bool noResponse, uint32_t* rc) {
  Record record;
  for (int32_t code : statuses) PatAddEngineStatus(record.get(), code);
  record->noResponse = noResponse ? 1 : 0;
  // The element size of 4 must match the uint32_t that the iterator copies out below.
  RecordArray codes;
  PatArrayInit(&codes, 4, 20);
  *rc = PatSelectStatusCodes(type, record.get(), &codes);
  std::vector<uint32_t> out;
  RecordIterator it = PatArrayBegin(&codes);
  // The iterator fills `v` and returns false at the end of the array, which also ends the loop for
  // an empty selection.
  for (uint32_t v; PatIterNextCopy(&it, &v);) out.push_back(v);
  PatArrayFree(&codes);
  return out;
}

// A lower priority number wins, so 41001 with 250 beats 46102 with 300. Codes of equal priority
// are all kept and come out ascending whatever their input order. The no-response code 4294967042
// is -254 read as unsigned, and it displaces the other statuses.
TEST(StatusSelection, HighestPriorityWins) {
  const struct {
    const char* what;
    uint32_t type;
    std::vector<int32_t> statuses;
    bool noResponse;
    std::vector<uint32_t> selected;
  } cases[] = {
      {"error beats ready", 1, {10001, 40100}, false, {40100}},
      {"family patterns: 250 beats 300", 1, {46102, 41001}, false, {41001}},
      {"equal priorities, ascending", 1, {40723, 40722}, false, {40722, 40723}},
      {"no response alone", 1, {}, true, {4294967042u}},
      {"no response beats everything", 8, {40763}, true, {4294967042u}},
      {"unknown codes all kept", 1, {99999, 88888}, false, {88888, 99999}},
      {"variant uses the type 1 table", 0x80000001, {10001, 40100}, false, {40100}},
      {"type 2 table", 2, {10001, 50105}, false, {50105}},
      {"nothing to select", 4, {}, false, {}},
  };
  for (const auto& c : cases) {
    // The 99 cannot be mistaken for success, so the check for 0 shows that the selection really
    // set it.
    uint32_t rc = 99;
    EXPECT_EQ(Select(c.type, c.statuses, c.noResponse, &rc), c.selected) << c.what;
    EXPECT_EQ(rc, 0u) << c.what;
  }
  uint32_t rc = 0;
  // 0x8000 has no priorities to select by. The variant 0x80008000 shares its low 16 bits and fails
  // in the same way.
  EXPECT_TRUE(Select(0x8000, {10001}, false, &rc).empty());
  EXPECT_EQ(rc, kPatErrorNoData);
  Select(0x80008000, {10001}, false, &rc);
  EXPECT_EQ(rc, kPatErrorNoData);
}

// A comparable copy of a status record. A message can appear several times with different
// locations, one entry for each place.
struct Rec {
  int32_t message;
  int32_t location;
  std::string extra;
  bool operator==(const Rec&) const = default;
};

// Feeds codes straight into the record builder, bypassing selection, so a test can name codes that
// selection would have dropped.
std::vector<Rec> Records(uint32_t type, std::vector<uint32_t> selected, std::vector<uint16_t> devices,
                         const char* text40800 = "") {
  Record record;
  for (uint16_t id : devices) PatAddListNode(&record->pDeviceInfo, sizeof(IdNode), id, &record->deviceCount);
  // The 40800 status is present in each run, but it yields a record just when 40800 is among the
  // selected codes. Here it serves to supply the text from which the extra part is taken.
  EngineStatusNode* node = PatAddEngineStatus(record.get(), 40800);
  std::snprintf(node->text, sizeof(node->text), "%s", text40800);
  RecordArray codes, records;
  PatArrayInit(&codes, 4, 20);
  PatArrayInit(&records, sizeof(StatusRecord), 10);
  for (uint32_t code : selected) PatArrayAppend(&codes, &code);
  // Success is expected even for codes without rows; these simply add no record.
  EXPECT_EQ(PatBuildStatusRecords(type, record.get(), &codes, &records), 0u);
  std::vector<Rec> out;
  RecordIterator it = PatArrayBegin(&records);
  for (StatusRecord r; PatIterNextCopy(&it, &r);) out.push_back({r.message, r.location, r.extra});
  PatArrayFree(&codes);
  PatArrayFree(&records);
  return out;
}

// A family row reports its own message number, so 41001 becomes 41000, while the exact row for
// 41000 gives 1041000 instead. For 42005, finisher 37 or 118 adds place 29 to place 28.
TEST(StatusRecords, MessagesAndPlaces) {
  const struct {
    const char* what;
    uint32_t type;
    std::vector<uint32_t> codes;
    std::vector<uint16_t> devices;
    std::vector<Rec> records;
  } cases[] = {
      {"family pattern", 1, {41001}, {}, {{41000, 5, ""}}},
      {"exact row wins over the family", 1, {41000}, {}, {{1041000, 5, ""}}},
      {"joined places", 1, {40722, 40723}, {}, {{40722, 1, ""}, {40723, 2, ""}}},
      {"jam without finisher", 1, {42005}, {}, {{42005, 28, ""}}},
      {"jam with finisher 37", 1, {42005}, {37}, {{42005, 28, ""}, {42005, 29, ""}}},
      {"jam with finisher 118", 1, {42005}, {7, 118}, {{42005, 28, ""}, {42005, 29, ""}}},
      {"no response", 1, {4294967042u}, {}, {{-254, 0, ""}}},
      {"code without rows", 1, {12345}, {}, {}},
      {"variant table lacks 41000", 0x80000001, {41001}, {}, {}},
      {"variant table", 0x80000001, {40721}, {}, {{40721, 5, ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.type, c.codes, c.devices), c.records) << c.what;
  // The extra part is the "SC" directly followed by digits: "SC 12" with its space is passed over
  // and "SC542" is taken. A text without such a part leaves it empty.
  EXPECT_EQ(Records(1, {40800}, {}, "Fuser fault SC 12 / SC542"), (std::vector<Rec>{{40800, 0, "SC542"}}));
  EXPECT_EQ(Records(1, {40800}, {}, "no code"), (std::vector<Rec>{{40800, 0, ""}}));
}

// Texts need the library's resources: it is installed and loaded as a monitor loads it, and this
// test's copy of the text code reads them through its module handle.
class StatusTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no text is looked up through a
    // null module.
    ASSERT_NE(library_.module(), nullptr);
    PatSetModule(library_.module());
    PatSetCurrentLanguage(0x0400);
  }
  // Module and language are shared by the whole process, so they are reset for the next test.
  // library_ is destroyed after this runs, so the handle is dropped before the library is
  // unloaded.
  void TearDown() override {
    PatSetModule(nullptr);
    PatSetCurrentLanguage(0x0400);
  }
  InstalledStatusLibrary library_;
};

// Runs selection, record building and formatting in one go on a fresh record. The same
// `statusText` is stored with each status.
std::string Text(uint32_t type, std::vector<int32_t> statuses, uint32_t level, uint32_t* rc,
                 bool noResponse = false, const char* statusText = "") {
  Record record;
  for (int32_t code : statuses) {
    EngineStatusNode* node = PatAddEngineStatus(record.get(), code);
    std::snprintf(node->text, sizeof(node->text), "%s", statusText);
  }
  record->noResponse = noResponse;
  // Not initialised here, so the library must leave a terminated string even when it fails; the
  // failure tests rely on this by expecting "".
  char out[kPatTextSize];
  *rc = PatStatusTextOfRecord(type, record.get(), level, out);
  return out;
}

TEST_F(StatusTexts, SentencesByLevel) {
  // Level 1 gives the short sentence and level 2 the long one with its places. The two-tray case
  // passes 41101 before 41001 and still expects "Tray 3 (LCT)" first, so the order of places does
  // not follow the order of the statuses. An empty text with result 0 counts as success.
  const struct {
    const char* what;
    uint32_t type;
    std::vector<int32_t> statuses;
    bool noResponse;
    uint32_t level;
    std::string text;
  } cases[] = {
      {"ready", 1, {10001}, false, 1, "Operational"},
      {"ready, long", 1, {10001}, false, 2, "Ready"},
      {"no paper with its tray", 1, {41001}, false, 1, "No Paper"},
      {"no paper, long, place filled in", 1, {41001}, false, 2, "Load paper in the indicated paper source tray.\nTray 3 (LCT)"},
      {"two trays joined in table order", 1, {41101, 41001}, false, 2,
       "Load paper in the indicated paper source tray.\nTray 3 (LCT),Bypass Tray"},
      {"exact code", 1, {41000}, false, 1, "Tray Not Detected"},
      {"no response", 8, {}, true, 1, "No Response from Machine"},
      {"no response, long", 8, {10001}, true, 2, "Check the cable, power cord, and main switch."},
      {"variant ready is empty outside Chinese", 0x80000001, {10001}, false, 1, ""},
      {"offline", 1, {10002}, false, 1, "Offline"},
      {"a text not carried loads empty", 1, {10034}, false, 1, ""},
  };
  for (const auto& c : cases) {
    uint32_t rc = 99;
    EXPECT_EQ(Text(c.type, c.statuses, c.level, &rc, c.noResponse), c.text) << c.what;
    EXPECT_EQ(rc, 0u) << c.what;
  }
}

// The service code from the status text is appended on its own line at level 2, while level 1
// leaves it out though the status carries it.
TEST_F(StatusTexts, ServiceCallTailOnlyAtLevelTwo) {
  uint32_t rc = 0;
  EXPECT_EQ(Text(1, {40800}, 1, &rc, false, "Engine SC542"), "Call Service Center");
  EXPECT_EQ(Text(1, {40800}, 2, &rc, false, "Engine SC542"),
            "If this message appears again, please call your service center. \nSC542");
}

TEST_F(StatusTexts, Failures) {
  uint32_t rc = 0;
  EXPECT_EQ(Text(1, {10001}, 3, &rc), "");
  EXPECT_EQ(rc, kPatErrorNoData);  // no table for that level
  EXPECT_EQ(Text(1, {}, 1, &rc), "");
  EXPECT_EQ(rc, kPatErrorNoData);  // nothing selected: no message
  EXPECT_EQ(Text(1, {12345}, 1, &rc), "");
  EXPECT_EQ(rc, kPatErrorNoData);  // a code without message
  EXPECT_EQ(Text(0x8000, {10001}, 1, &rc), "");
  EXPECT_EQ(rc, static_cast<uint32_t>(ERROR_NOT_ENOUGH_MEMORY));  // selection failures are reported as 8
  PatSetCurrentLanguage(0x0411);  // no Japanese tables are carried: a missing resource
  EXPECT_EQ(Text(1, {10001}, 1, &rc), "");
  EXPECT_EQ(rc, kPatErrorNoData);
  // Going back to a language with tables makes the same call succeed, so the failed lookup leaves
  // nothing behind that blocks later ones.
  PatSetCurrentLanguage(0x0409);
  EXPECT_EQ(Text(1, {10001}, 1, &rc), "Operational");
}

TEST_F(StatusTexts, PlacesTheTextCannotNameAreLeftOut) {
  RecordArray records;
  PatArrayInit(&records, sizeof(StatusRecord), 10);
  // Place 5 on its own yields "Tray 3 (LCT)", as the 41001 case above shows. Next to the unknown
  // place 77 that name disappears too, and the text ends after the sentence and its line break.
  StatusRecord jam{41000, 5, ""}, unknown{41000, 77, ""};
  PatArrayAppend(&records, &jam);
  PatArrayAppend(&records, &unknown);
  char out[kPatTextSize];
  EXPECT_EQ(PatFormatStatusText(1, 2, &records, out), 0u);
  EXPECT_STREQ(out, "Load paper in the indicated paper source tray.\n");
  PatArrayFree(&records);
}

TEST_F(StatusTexts, DeviceNames) {
  // Kind 3 takes a pointer to a 32-bit device id, so the ids need variables whose address can be
  // passed. Kinds 1 and 2 take the name itself as a string.
  const int32_t disk = 795, unknown = 1;
  const struct {
    const char* what;
    uint32_t kind;
    const void* key;
    uint32_t rc;
    std::string text;
  } cases[] = {
      {"tray", 1, "Tray 3 (LCT)", 0, "Tray 3 (LCT)"},
      {"tray in lower case", 1, "tray 1", 87, ""},
      {"bin", 2, "Finisher Shift Tray", 0, "Finisher Shift Tray"},
      {"a bin is no tray", 1, "Finisher Shift Tray", 87, ""},
      {"device", 3, &disk, 0, "Hard Disk Unit"},
      {"unknown device", 3, &unknown, kPatErrorNoData, ""},
      {"kind 4", 4, &disk, 87, ""},
  };
  for (const auto& c : cases) {
    char out[kPatTextSize];
    EXPECT_EQ(PatGetDeviceNameText(c.kind, c.key, out), c.rc) << c.what;
    EXPECT_EQ(std::string(out), c.text) << c.what;
  }
}

}  // namespace
