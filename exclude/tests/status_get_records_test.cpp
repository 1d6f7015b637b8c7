// Getting the status items with composite records: what each getter fills, the layouts of older
// record versions, refusals, and that reading leaves the handle's settings as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "api_items.h"
#include "api_services.h"
#include "caps_test_support.h"
#include "core/driver_context.h"
#include "settings/module_chapters.h"
#include "status_records.h"
#include "store/ini_access.h"
#include "store/settings_file.h"
#include "store/settings_section.h"
#include "store/user_lists.h"

extern "C" LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);

namespace {

constexpr BYTE kGuard = 0xCC;

class StatusGetRecordsTest : public CapsTest {
 protected:
  void AddPresets(std::initializer_list<std::array<const char16_t*, 3>> presets) {
    WithPrinter([&] {
      CfgClearPresetList(context_);
      for (const auto& p : presets) ASSERT_TRUE(CfgAppendPresetListEntry(context_, p[0], p[1], p[2]));
    });
  }
  LONG GetItem(DWORD id, void* record, LONG version) { return WENXDrvGetStatus(handle_, id, record, version); }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  // Makes the last error a value no getter sets, so that a getter's own code shows.
  void MarkLastError() { ApiSetLastError(handle_, 55); }
  void SetText(DWORD id, const char16_t* text) {
    ContextSettingItem* item = CfgFindSettingItem(context_, id);
    ASSERT_NE(item, nullptr) << id;
    CfgSetSettingText(context_, item, text);
  }
  std::u16string Ini() { return StoGetSettingsIniPath(context_); }
};

std::string TextOf(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }
#define TEXT_OF(record, member) TextOf((record).member, sizeof((record).member))

// Sub-code answers by sub-code and interface version: what lands at +24, +28 and +40.
TEST_F(StatusGetRecordsTest, SubCodes) {
  Open();
  Set(704, 1);                                // xdmSammelo
  SetText(598, u"TRACE-0123456789-ABCDEFG");  // xdmTraceTag: cut to its 20 bytes
  {
    ApiSubCodeRecord r{};
    r.version = 1;
    r.subCode = 0;
    ASSERT_EQ(GetItem(50, &r, 1), 300);
    EXPECT_EQ(TEXT_OF(r, text), "6.654");
    EXPECT_EQ(TEXT_OF(r, driverVersion), "9.00");
  }
  {
    ApiSubCodeRecord r{};
    r.subCode = 254;
    ASSERT_EQ(GetItem(50, &r, 1), 300);
    EXPECT_EQ(r.fields.value, 1u);
  }
  {
    ApiSubCodeRecord r{};
    r.subCode = 256;
    ASSERT_EQ(GetItem(50, &r, 1), 300);
    EXPECT_EQ(TEXT_OF(r, text), std::string("TRACE-0123456789-ABCDEFG").substr(0, 20));
  }
  // Unknown sub-codes leave the record as it was; 247 is refused from version 12 on.
  for (DWORD subCode : {245u, 255u, 300u}) {
    ApiSubCodeRecord r;
    std::memset(&r, kGuard, sizeof(r));
    r.version = 1;
    r.subCode = subCode;
    const ApiSubCodeRecord before = r;
    EXPECT_EQ(GetItem(50, &r, 1), 300) << subCode;
    EXPECT_EQ(std::memcmp(&r, &before, sizeof(r)), 0) << subCode;
  }
  MarkLastError();
  ApiSubCodeRecord r{};
  r.subCode = 247;
  EXPECT_EQ(GetItem(50, &r, 1), -1);
  EXPECT_EQ(LastError(), 13);
}

TEST_F(StatusGetRecordsTest, SubCodesBelowTheirVersionAnswerNothing) {
  Open({}, 11);
  for (DWORD subCode : {246u, 247u, 248u, 249u, 254u}) {
    ApiSubCodeRecord r;
    std::memset(&r, kGuard, sizeof(r));
    r.version = 1;
    r.subCode = subCode;
    r.fields.value = 0;  // a valid mode for 248
    const ApiSubCodeRecord before = r;
    EXPECT_EQ(GetItem(50, &r, 1), 300) << subCode;
    EXPECT_EQ(std::memcmp(&r, &before, sizeof(r)), 0) << subCode;
  }
}

// The punch values come back in the record's own text field: never through the 32-bit field the
// caller would put an address in.
TEST_F(StatusGetRecordsTest, PunchValueListStaysInTheRecord) {
  Open();
  ApiSubCodeRecord sized{};
  sized.subCode = 248;
  sized.fields.value = 0;
  ASSERT_EQ(GetItem(50, &sized, 1), 300);
  const DWORD size = sized.fields.sizeOrBuffer;

  ApiSubCodeRecord r;
  std::memset(&r, kGuard, sizeof(r));
  r.subCode = 248;
  r.fields.value = 1;
  r.fields.sizeOrBuffer = 0x10000;  // an address would not fit here; it is never used
  const LONG answer = GetItem(50, &r, 1);
  if (size == 0) {
    EXPECT_EQ(answer, 300) << "no punch values: nothing to copy";
    return;
  }
  ASSERT_EQ(answer, 300);
  ASSERT_LE(size, sizeof(r.text));
  EXPECT_EQ(r.text[size - 1], 0);
  EXPECT_EQ(r.text[size - 2], 0) << "a double-NUL list";
  EXPECT_NE(r.text[0], 0);
  EXPECT_EQ(r.fields.sizeOrBuffer, 0x10000u);

  struct Case {
    DWORD mode;
    DWORD buffer;
  } refused[] = {{2, 1}, {1, 0}};
  for (const Case& c : refused) {
    MarkLastError();
    ApiSubCodeRecord bad{};
    bad.subCode = 248;
    bad.fields.value = c.mode;
    bad.fields.sizeOrBuffer = c.buffer;
    EXPECT_EQ(GetItem(50, &bad, 1), -1) << c.mode;
    EXPECT_EQ(LastError(), 7) << c.mode;
  }
}

// A version-1 print-method record is 392 bytes: nothing past it is touched, and the fields of the
// later layouts are not flagged.
TEST_F(StatusGetRecordsTest, PrintMethodLayouts) {
  Open();
  SetText(202, u"USER1");
  SetText(204, u"owner");
  SetText(206, u"report");
  // A path longer than the record's field leaves the field empty rather than cut.
  SetText(953, (u"C:\\" + std::u16string(300, u'o') + u".qpo").c_str());
  SetText(207, u"1234");
  SetText(208, u"87654321");
  Set(607, 1);
  struct Case {
    LONG version;
    LONG size;
    DWORD flags;
  } cases[] = {{1, 392, 0x7F}, {2, 408, 0x1F9}, {3, 484, 0x7FF9}};
  for (const Case& c : cases) {
    std::array<BYTE, 600> bytes;
    bytes.fill(kGuard);
    ASSERT_EQ(GetItem(10, bytes.data(), c.version), c.size) << c.version;
    for (size_t i = size_t(c.size); i < bytes.size(); ++i) ASSERT_EQ(bytes[i], kGuard) << c.version << " byte " << i;
    ApiPrintMethodRecord r;
    std::memset(&r, 0, sizeof(r));
    std::memcpy(&r, bytes.data(), size_t(c.size));
    EXPECT_EQ(r.flags, c.flags) << c.version;
    EXPECT_EQ(TEXT_OF(r, userId), "USER1");
    EXPECT_EQ(TEXT_OF(r, ownerName), "owner");
    EXPECT_EQ(TEXT_OF(r, documentName), "report");
    EXPECT_EQ(TEXT_OF(r, overlayPath), "");
    if (c.version == 1) {
      EXPECT_EQ(TEXT_OF(r, jobPassword), "1234");
      EXPECT_EQ(TEXT_OF(r, storedPassword), "") << "eight digits do not fit four";
      EXPECT_EQ(bytes[390], kGuard) << "the long fields are not the first layout's";
    } else {
      EXPECT_EQ(TEXT_OF(r, jobPassword), "");
      EXPECT_EQ(TEXT_OF(r, longJobPassword), "1234");
      EXPECT_EQ(TEXT_OF(r, longStoredPassword), "87654321");
    }
    if (c.version == 3) {
      EXPECT_EQ(TEXT_OF(r, saveStoredPassword), "87654321");
      EXPECT_EQ(r.sharedPrinterData, 1u);
    }
  }
}

TEST_F(StatusGetRecordsTest, VersionedLayoutsNeedTheirInterfaceVersion) {
  struct Case {
    LONG interfaceVersion;
    DWORD id;
    LONG recordVersion;
    LONG expected;
  } cases[] = {
      {9, 10, 2, -1},  {10, 10, 2, 408}, {13, 10, 3, -1}, {9, 47, 2, -1},   {10, 47, 2, 108}, {7, 47, 1, -1},
      {13, 67, 1, 36}, {14, 67, 2, -1},  {2, 16, 2, -1},  {10, 16, 3, 420}, {10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interface " << c.interfaceVersion << " item " << c.id << " version "
                                    << c.recordVersion);
    Open({}, c.interfaceVersion);
    MarkLastError();
    EXPECT_EQ(GetItem(c.id, nullptr, c.recordVersion), c.expected) << LastError();
    if (c.expected == -1 && c.interfaceVersion > 8) {
      EXPECT_EQ(LastError(), 6);
    }
    TearDown();
  }
}

// The preset number 0 names the current preset only for callers of version 14 on; other numbers
// must name a preset of the list.
TEST_F(StatusGetRecordsTest, PresetNames) {
  struct Case {
    LONG interfaceVersion;
    LONG number;
    DWORD presetNo;  // xdmPresetNo, 0-based, 255 none
    LONG expected;
    const char* name;
    const char* comment;
  } cases[] = {
      {14, 2, 255, 824, "Second", "line one\r\nline two"},
      {14, 1, 255, 824, "First", ""},
      {14, 0, 0, 824, "First", ""},
      {14, 0, 255, 824, "", ""},
      {13, 0, 0, -1, nullptr, nullptr},
      {14, 3, 0, -1, nullptr, nullptr},
      {14, -1, 0, -1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "interface " << c.interfaceVersion << " number " << c.number);
    Open({}, c.interfaceVersion);
    AddPresets({{u"C:\\p\\first.qsr", u"First", u""}, {u"C:\\p\\second.qsr", u"Second", u"line one\\nline two"}});
    CfgSetOptionValue(context_, 37, c.presetNo);
    ApiPresetRecord r;
    std::memset(&r, kGuard, sizeof(r));
    r.version = 2;
    r.presetNumber = DWORD(c.number);
    MarkLastError();
    EXPECT_EQ(GetItem(56, &r, 2), c.expected) << LastError();
    if (c.expected == -1) {
      EXPECT_EQ(LastError(), 7);
    } else {
      EXPECT_EQ(TEXT_OF(r, name), c.name);
      EXPECT_EQ(TEXT_OF(r, comment), c.comment);
    }
    TearDown();
  }
}

// A preset file's name and comment, read without the file's settings staying in the handle.
TEST_F(StatusGetRecordsTest, PresetFile) {
  Open();
  const std::vector<BYTE> before = Settings();
  Set(12, 7);  // the file carries other copies than the handle
  SetText(925, u"Office");
  SetText(926, u"two\\nlines");
  machine_.WriteFile("C/presets/keep", "");
  WithPrinter([&] {
    ASSERT_EQ(StoSaveSettingsFile(context_->printer, u"C:\\presets\\office.qsr", kXferUnchecked, context_), 1u);
  });
  std::memcpy(context_->settingsBlock->bytes, before.data(), before.size());
  machine_.WriteFile("C/presets/stranger.qsr", "[Other]\r\nwdmPresetName=Other\r\n");

  ApiPresetRecord r{};
  std::strcpy(r.path, "C:\\presets\\office.qsr");
  ASSERT_EQ(GetItem(1, &r, 1), 824);
  EXPECT_EQ(TEXT_OF(r, name), "Office");
  EXPECT_EQ(TEXT_OF(r, comment), "two\r\nlines");
  EXPECT_EQ(Settings(), before);

  struct Case {
    const char* path;
    bool terminated;
    DWORD error;
  } cases[] = {
      {"presets\\office.qsr", true, 10},          // not a full path
      {"C:\\presets\\missing.qsr", true, 10},     // no such file
      {"C:\\presets\\office.qsr", false, 10},     // no NUL within the field
      {"C:\\presets\\stranger.qsr", true, 1001},  // no settings this driver can read
  };
  for (const Case& c : cases) {
    ApiPresetRecord bad;
    std::memset(&bad, c.terminated ? 0 : 'x', sizeof(bad));
    std::memcpy(bad.path, c.path, std::strlen(c.path) + (c.terminated ? 1 : 0));
    MarkLastError();
    EXPECT_EQ(GetItem(1, &bad, 1), -1) << c.path;
    EXPECT_EQ(LastError(), LONG(c.error)) << c.path;
    EXPECT_EQ(Settings(), before) << c.path;
  }
}

// The interface's own stamp is read without staying in the handle's settings; a security pattern
// needs the second layout and fails the first with the settings put back too.
TEST_F(StatusGetRecordsTest, Watermark) {
  Open();
  Set(117, 1);
  SetText(929, u"DRAFT");
  SetText(945, u"Arial");
  Set(944, 45);
  Set(946, 72);
  WithPrinter([&] { ASSERT_EQ(StoSaveStamp(context_, kStampOutsideList), 1u); });
  Set(117, 0);
  SetText(929, u"");
  const std::vector<BYTE> before = Settings();

  std::array<BYTE, 420> bytes;
  bytes.fill(kGuard);
  ASSERT_EQ(GetItem(16, bytes.data(), 1), 372);
  for (size_t i = 372; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], kGuard) << i;
  ApiWatermarkRecord r{};
  std::memcpy(&r, bytes.data(), 372);
  EXPECT_EQ(r.kind, 1u);
  EXPECT_EQ(TEXT_OF(r, text), "DRAFT");
  EXPECT_EQ(TEXT_OF(r, fontName), "Arial");
  EXPECT_EQ(r.angle, 45u);
  EXPECT_EQ(r.size, 72u);
  EXPECT_EQ(TEXT_OF(r, image), "");
  EXPECT_EQ(Settings(), before);

  Set(117, 128);
  WithPrinter([&] { ASSERT_EQ(StoSaveStamp(context_, kStampOutsideList), 1u); });
  Set(117, 0);
  const std::vector<BYTE> plain = Settings();
  MarkLastError();
  EXPECT_EQ(GetItem(16, bytes.data(), 1), -1);
  EXPECT_EQ(LastError(), 6);
  EXPECT_EQ(Settings(), plain);
  EXPECT_EQ(GetItem(16, bytes.data(), 2), 412);

  // Without the stamp in the settings INI there is nothing to read.
  WCHAR section[96];
  ASSERT_TRUE(StoFormatStampSection(section, 96, kStampOutsideList, context_));
  ASSERT_TRUE(StoWriteIniString(section, nullptr, nullptr, Ini().c_str()));
  MarkLastError();
  EXPECT_EQ(GetItem(16, bytes.data(), 3), -1);
  EXPECT_EQ(LastError(), 9);
  EXPECT_EQ(Settings(), plain);
}

TEST_F(StatusGetRecordsTest, ChapterEntryBeyondTheCountIsRefused) {
  Open();
  Set(994, 4);  // wdmChapterMax
  Set(996, 1);
  ChapterRecord* chapter = CfgGetChapterRecord(context_, 0);
  ASSERT_NE(chapter, nullptr);
  chapter->page = 3;
  chapter->tray = 2;
  chapter->print = 1;
  WithPrinter([&] { StoSaveDeviceSettingsAsIniKeys(context_); });
  ApiChapterRecord r{};
  r.entry = 1;
  ASSERT_EQ(GetItem(67, &r, 1), 36);
  EXPECT_EQ(r.count, 1u);
  EXPECT_EQ(r.page, 3u);
  EXPECT_EQ(r.printSide, 1u);
  r.entry = 2;
  MarkLastError();
  EXPECT_EQ(GetItem(67, &r, 1), -1);
  EXPECT_EQ(LastError(), 7);
}

// Getters that only read leave every byte of the handle's settings as it was.
TEST_F(StatusGetRecordsTest, ReadingLeavesTheSettings) {
  Open();
  AddPresets({{u"C:\\p\\first.qsr", u"First", u"comment"}});
  const std::vector<BYTE> before = Settings();
  struct Case {
    DWORD id;
    LONG version;
    DWORD subCode;
  } cases[] = {{16, 3, 0}, {47, 2, 0}, {50, 1, 0}, {50, 1, 248}, {50, 1, 253}, {55, 1, 0}, {56, 2, 1}, {262, 1, 0}};
  for (const Case& c : cases) {
    std::array<BYTE, 824> record{};
    std::memcpy(record.data() + 4, &c.subCode, 4);
    const DWORD preset = 1;
    if (c.id == 56) std::memcpy(record.data() + offsetof(ApiPresetRecord, presetNumber), &preset, 4);
    GetItem(c.id, record.data(), c.version);
    EXPECT_EQ(Settings(), before) << c.id << " sub-code " << c.subCode;
  }
}

}  // namespace
