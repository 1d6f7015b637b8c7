// One setting as printer data and as an INI key: the bytes and registry type of each value type,
// the INI text of each type and the reading of decimal texts, short and oversized values, the
// field capacities of texts, the blankable texts, and the mirror of a print server's value.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "store/ini_text.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store_test_support.h"

namespace {

class StoCodecTest : public CoreContextTest {
 protected:
  void SetUp() override {
    CoreContextTest::SetUp();
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &admin));
  }
  void TearDown() override {
    ClosePrinter(admin_);
    CoreContextTest::TearDown();
  }

  // The raw printer-data value and its registry type; empty when missing.
  std::vector<BYTE> RawValue(const WCHAR* name, DWORD* type) {
    BYTE data[2048];
    DWORD needed = 0;
    *type = 0;
    if (GetPrinterDataW(admin_, const_cast<LPWSTR>(name), type, data, sizeof(data), &needed) != ERROR_SUCCESS)
      return {};
    return std::vector<BYTE>(data, data + needed);
  }
  void SetRaw(const WCHAR* name, const void* data, DWORD size, DWORD type = REG_BINARY) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), type,
                              static_cast<BYTE*>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
  }
  std::string Text(DWORD id) {
    WCHAR text[300];
    CfgGetSettingText(context_, Item(id), text, 300);
    return StoTestNarrow(text);
  }
  // The field's bytes in the current block.
  std::vector<BYTE> Field(DWORD id) {
    const BYTE* field = CfgGetSettingAddress(context_, Item(id));
    return std::vector<BYTE>(field, field + CfgTypeWordSize(Item(id)->typeWord));
  }

  HANDLE admin_ = nullptr;
};

// The one UTF-16 text setting given a printer-data key for the duration of a test.
class KeyedItem {
 public:
  KeyedItem(ContextSettingItem* item, const WCHAR* key) : item_(item), saved_(item->key) { item->key = key; }
  ~KeyedItem() { item_->key = saved_; }

 private:
  ContextSettingItem* item_;
  const WCHAR* saved_;
};

TEST_F(StoCodecTest, EachValueTypeIsWrittenAtItsWidthAndReadBack) {
  KeyedItem wide(Item(20), u"FormNameValue");  // dmFormName, UTF-16, 64 bytes
  struct Case {
    DWORD id;
    const WCHAR* key;
    ULONG_PTR value;  // a number, or null for a text set below
    std::vector<BYTE> bytes;
    DWORD type;
  };
  const Case cases[] = {
      {10013, u"RAMType", 0xAB, {0xAB}, REG_BINARY},                         // unsigned 8-bit
      {10175, u"Tray1Paper", 0x1234, {0x34, 0x12}, REG_BINARY},              // unsigned 16-bit
      {10276, u"CoverTray", DWORD(-2), {0xFE, 0xFF}, REG_BINARY},            // signed 16-bit
      {10012, u"RAM", 0x01020304, {4, 3, 2, 1}, REG_BINARY},                 // 32-bit
      {10014, u"Duplex", 1, {1, 0, 0, 0}, REG_BINARY},                       // a bit: 32-bit 0 or 1
      {10275, u"Logging", 7, {7, 0, 0, 0}, REG_DWORD},                       // "Logging" keeps DWORD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(CfgWriteSettingValue(context_, Item(c.id), c.value));
    ASSERT_EQ(StoWritePrinterDataSetting(admin_, context_, Item(c.id)), 1u);
    DWORD type = 0;
    EXPECT_EQ(RawValue(c.key, &type), c.bytes);
    EXPECT_EQ(type, c.type);
    CfgWriteSettingValue(context_, Item(c.id), 0);
    ASSERT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(c.id), 0, nullptr), 1u);
    EXPECT_EQ(CfgReadSettingValue(context_, Item(c.id)), c.value);
  }
  // Texts travel as the whole field, terminator and padding included.
  for (DWORD id : {1453u, 20u}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(CfgSetSettingText(context_, Item(id), u"Bin A"));
    const std::vector<BYTE> field = Field(id);
    ASSERT_EQ(StoWritePrinterDataSetting(admin_, context_, Item(id)), 1u);
    DWORD type = 0;
    EXPECT_EQ(RawValue(Item(id)->key, &type), field);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    CfgSetSettingText(context_, Item(id), u"other");
    ASSERT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(id), 0, nullptr), 1u);
    EXPECT_EQ(Text(id), "Bin A");
  }
}

TEST_F(StoCodecTest, ShortLongAndMissingPrinterDataValues) {
  KeyedItem wide(Item(20), u"FormNameValue");
  // A shorter value zeroes the rest of the field.
  CfgSetSettingText(context_, Item(1453), u"XXXXXXXXXXXXXXXX");
  SetRaw(u"Tray1", "abc", 3);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(1453), 0, nullptr), 1u);
  std::vector<BYTE> expected(17, 0);
  std::memcpy(expected.data(), "abc", 3);
  EXPECT_EQ(Field(1453), expected);
  // A full-width text without terminator ends inside its field.
  const std::string full(17, 'A');
  SetRaw(u"Tray1", full.data(), 17);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(1453), 0, nullptr), 1u);
  EXPECT_EQ(Text(1453), std::string(16, 'A'));
  EXPECT_EQ(Field(1453)[16], 0);
  std::u16string wideFull(32, u'W');
  SetRaw(u"FormNameValue", wideFull.data(), 64);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(20), 0, nullptr), 1u);
  EXPECT_EQ(Text(20), std::string(31, 'W'));
  // A 2-byte value in a 4-byte number leaves the high bytes zero.
  CfgWriteSettingValue(context_, Item(10012), 0xFFFFFFFF);
  SetRaw(u"RAM", "\x10\x20", 2);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(10012), 0, nullptr), 1u);
  EXPECT_EQ(CfgReadSettingValue(context_, Item(10012)), 0x2010u);
  // Larger than the field, or missing: refused, the setting unchanged.
  const std::string tooLong(18, 'B');
  SetRaw(u"Tray1", tooLong.data(), 18);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(1453), 0, nullptr), 0u);
  EXPECT_EQ(Text(1453), std::string(16, 'A'));
  CfgWriteSettingValue(context_, Item(10013), 9);
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(10013), 0, nullptr), 0u);
  EXPECT_EQ(CfgReadSettingValue(context_, Item(10013)), 9u);
  // A setting without a key reads nothing and succeeds; a write without administer access fails.
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(7), 0, nullptr), 1u);
  EXPECT_EQ(StoWritePrinterDataSetting(printer_, context_, Item(10013)), 0u);
}

TEST_F(StoCodecTest, IniTextOfEachTypeAndReadBack) {
  struct Case {
    DWORD id;
    ULONG_PTR value;
    const WCHAR* text;  // for text settings
    const char* line;
  };
  const Case cases[] = {
      {37, DWORD(-1), nullptr, "xdmPresetNo=-1\r\n"},             // signed 8-bit, "%d"
      {13, DWORD(-3), nullptr, "dmDefaultSource=-3\r\n"},         // signed 16-bit
      {10289, DWORD(-70000), nullptr, "xdmTotalCounter=-70000\r\n"},  // signed 32-bit, "%ld"
      {169, 200, nullptr, "xdmLanguageID=200\r\n"},               // unsigned 8-bit, "%u"
      {10175, 65535, nullptr, "xdmTray1Paper=65535\r\n"},         // unsigned 16-bit
      {681, 4000000000u, nullptr, "xdmDiskSpace=4000000000\r\n"}, // unsigned 32-bit, "%lu"
      {10014, 1, nullptr, "xdmSourceOptionTypeDuplex=1\r\n"},     // a bit
      {1453, 0, u"Bin 1", "wdmPrintPostTray1Name=Bin 1\r\n"},     // ANSI text as it is
      {20, 0, u"Form W", "dmFormName=Form W\r\n"},                // UTF-16 text in ANSI
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ContextSettingItem* item = Item(c.id);
    if (c.text != nullptr)
      CfgSetSettingText(context_, item, c.text);
    else
      CfgWriteSettingValue(context_, item, c.value);
    const ULONG_PTR before = c.text != nullptr ? 0 : CfgReadSettingValue(context_, item);
    char lines[256] = {};
    DWORD offset = 0;
    const WCHAR* name = CfgGetSettingName(context_, DWORD(item->id));
    ASSERT_EQ(StoWriteIniSettingAs(context_, item, name, u"S", u"C:\\x.ini", lines, sizeof(lines), &offset), 1u);
    EXPECT_EQ(std::string(lines), c.line);
    // Read back from the same line as a section text.
    if (c.text != nullptr)
      CfgSetSettingText(context_, item, u"changed");
    else
      CfgWriteSettingValue(context_, item, 0);
    DWORD cursor = 0;
    EXPECT_EQ(StoReadIniSettingAs(context_, item, name, u"S", u"C:\\x.ini", lines, &cursor), 1u);
    if (c.text != nullptr)
      EXPECT_EQ(Text(c.id), StoTestNarrow(c.text));
    else
      EXPECT_EQ(CfgReadSettingValue(context_, item), before);
  }
}

TEST_F(StoCodecTest, DecimalTextsAreCutToTheType) {
  struct Case {
    DWORD id;
    const char* value;  // null: the key is missing
    ULONG_PTR initial;
    ULONG_PTR expected;
    DWORD result;
  };
  const Case cases[] = {
      {10012, "12abc", 5, 12, 1},                   // digits up to the first other character
      {10012, "abc", 5, 0, 1},                      // letters only give 0
      {10012, "  +42", 5, 42, 1},                   // blanks and a sign
      {10012, "", 5, 5, 0},                         // empty: unchanged
      {10012, nullptr, 5, 5, 0},                    // missing: unchanged
      {10012, "999999999999999", 5, DWORD(999999999999999LL), 1},  // 15 digits, low 32 bits
      {10012, "99999999999999999999", 5, DWORD(999999999999999LL), 1},  // read as 15 characters
      {10013, "300", 0, 44, 1},                     // unsigned 8-bit: the low byte
      {13, "70000", 0, 4464, 1},                     // signed 16-bit: 70000 - 65536
      {37, "-1", 0, DWORD(-1), 1},                  // signed 8-bit
      {211, "256", 0, 1, 1},                        // a bit with a 2-byte field: 16 bits
      {211, "65536", 1, 0, 1},                      // ... so 65536 clears it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + (c.value ? c.value : "(missing)"));
    ContextSettingItem* item = Item(c.id);
    CfgWriteSettingValue(context_, item, c.initial);
    std::string text = "[S]\r\nOther=1\r\n";
    if (c.value != nullptr) text += std::string("K=") + c.value + "\r\n";
    const char* section = StoFindIniSectionText(u"S", text.c_str());
    DWORD cursor = 0;
    EXPECT_EQ(StoReadIniSettingAs(context_, item, u"K", u"S", u"C:\\x.ini", section, &cursor), c.result);
    EXPECT_EQ(CfgReadSettingValue(context_, item), c.expected);
  }
}

TEST_F(StoCodecTest, BlankableTextIsEmptiedOnlyByAPresentEmptyKey) {
  struct Case {
    DWORD id;
    const char* file;
    const char* expected;
    DWORD result;
  };
  const Case cases[] = {
      {1112, "[S]\r\nK=\r\n", "", 1},        // present and empty: emptied
      {1112, "[S]\r\nX=1\r\n", "user", 0},   // absent: kept
      {1112, "[S]\r\nK=bob\r\n", "bob", 1},
      {1453, "[S]\r\nK=\r\n", "user", 1},    // any other text keeps its value in both cases
      {1453, "[S]\r\nX=1\r\n", "user", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.file);
    CfgSetSettingText(context_, Item(c.id), u"user");
    machine_.WriteFile("C/t/b.ini", c.file);
    // Through the file and through a section text alike.
    EXPECT_EQ(StoReadIniSettingAs(context_, Item(c.id), u"K", u"S", u"C:\\t\\b.ini", nullptr, nullptr), c.result);
    EXPECT_EQ(Text(c.id), c.expected);
    CfgSetSettingText(context_, Item(c.id), u"user");
    DWORD cursor = 0;
    EXPECT_EQ(StoReadIniSettingAs(context_, Item(c.id), u"K", u"S", u"C:\\t\\b.ini",
                                  StoFindIniSectionText(u"S", c.file), &cursor),
              c.result);
    EXPECT_EQ(Text(c.id), c.expected);
  }
}

TEST_F(StoCodecTest, TextReadsStayInsideTheField) {
  // dmFormName holds 32 UTF-16 characters; the setting after it must not be touched.
  const std::vector<BYTE> next = Field(21);
  const std::string text = "[S]\r\nK=" + std::string(100, 'Q') + "\r\nA=" + std::string(40, 'R') + "\r\n";
  DWORD cursor = 0;
  const char* section = StoFindIniSectionText(u"S", text.c_str());
  EXPECT_EQ(StoReadIniSettingAs(context_, Item(20), u"K", u"S", u"C:\\x.ini", section, &cursor), 1u);
  EXPECT_EQ(Text(20), std::string(31, 'Q'));
  EXPECT_EQ(Field(21), next);
  cursor = 0;
  EXPECT_EQ(StoReadIniSettingAs(context_, Item(1453), u"A", u"S", u"C:\\x.ini", section, &cursor), 1u);
  EXPECT_EQ(Text(1453), std::string(16, 'R'));
}

TEST_F(StoCodecTest, WriteSettingGoesWhereTheSettingIsKept) {
  const WCHAR* ini = u"C:\\t\\w.ini";
  machine_.WriteFile("C/t/keep", "");
  CfgWriteSettingValue(context_, Item(10013), 3);
  EXPECT_EQ(StoWriteSetting(admin_, context_, Item(10013), ini), 1u);  // device block: printer data
  DWORD type = 0;
  EXPECT_EQ(RawValue(u"RAMType", &type), std::vector<BYTE>{3});
  CfgWriteSettingValue(context_, Item(209), 2);
  EXPECT_EQ(StoWriteSetting(admin_, context_, Item(209), ini), 1u);  // storage 2: the INI
  const std::string section = StoTestNarrow(StoGetSettingsSectionCached(context_));
  EXPECT_EQ(machine_.ReadFile("C/t/w.ini"), "[" + section + "]\r\nPrnMethod=2\r\n");
  EXPECT_EQ(StoWriteSetting(admin_, context_, Item(7), ini), 1u);    // kept nowhere: nothing
  EXPECT_EQ(machine_.ReadFile("C/t/w.ini"), "[" + section + "]\r\nPrnMethod=2\r\n");
  // Without a drive letter nothing is read or written.
  EXPECT_EQ(StoWriteSetting(admin_, context_, Item(209), u"w.ini"), 1u);
  EXPECT_EQ(StoReadIniSetting(context_, Item(209), u"\\t\\w.ini", nullptr, nullptr), 1u);
}

TEST_F(StoCodecTest, PasswordsAndListAddressesNeverReachAFile) {
  char lines[128] = {};
  DWORD offset = 0;
  CfgSetSettingText(context_, Item(207), u"1234");
  EXPECT_EQ(StoWriteIniSettingAs(context_, Item(207), u"xdmJOBPassword", u"S", u"C:\\x.ini", lines, sizeof(lines),
                                 &offset),
            1u);
  EXPECT_EQ(offset, 0u);
  // A list setting's value is an address: written as 0, and a file cannot set it.
  void* const list = reinterpret_cast<void*>(CfgGetSettingValue(context_, 10005));
  EXPECT_EQ(StoWriteIniSettingAs(context_, Item(10005), u"L", u"S", u"C:\\x.ini", lines, sizeof(lines), &offset),
            1u);
  EXPECT_EQ(std::string(lines), "L=0\r\n");
  const char* text = "L=4096\r\n";
  DWORD cursor = 0;
  EXPECT_EQ(StoReadIniSettingAs(context_, Item(10005), u"L", u"S", u"C:\\x.ini", text, &cursor), 1u);
  EXPECT_EQ(reinterpret_cast<void*>(CfgGetSettingValue(context_, 10005)), list);
}

// A stand-in for the server-settings library: one value of a chosen size.
struct FakeServer {
  static inline DWORD sizeResult = 0;
  static inline std::vector<BYTE> value;
  static inline std::string lastKey, lastName;
  static DWORD GetSize(ULONG_PTR, BYTE, const char*, const char* key, const char* name, DWORD* size) {
    lastKey = key;
    lastName = name;
    *size = DWORD(value.size());
    return sizeResult;
  }
  static DWORD GetData(ULONG_PTR, BYTE, const char*, const char*, const char*, DWORD size, BYTE* buffer) {
    std::memcpy(buffer, value.data(), size < value.size() ? size : value.size());
    return 0;
  }
};

TEST_F(StoCodecTest, ServerValuesAreMirroredOnlyAtTheExpectedSize) {
  const ServerHelperBinding binding{FakeServer::GetSize, FakeServer::GetData, 0x55, 1, "\\\\srv"};
  struct Case {
    std::vector<BYTE> value;
    DWORD sizeResult;
    DWORD result;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 0, 1},      // the size matches: stored locally and copied out
      {{1, 2, 3, 4, 5}, 0, 0},   // another size: nothing
      {{1, 2}, 0, 0},
      {{1, 2, 3, 4}, 5, 0},      // the size query fails
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.size());
    SetRaw(u"Mirrored", "\0\0\0\0", 4);
    FakeServer::value = c.value;
    FakeServer::sizeResult = c.sizeResult;
    BYTE out[4] = {9, 9, 9, 9};
    DWORD type = 0, size = 0;
    EXPECT_EQ(StoMirrorServerDriverData(admin_, u"Mirrored", &type, out, 4, &size, REG_BINARY, &binding), c.result);
    DWORD stored = 0;
    const std::vector<BYTE> local = RawValue(u"Mirrored", &stored);
    if (c.result == 1) {
      EXPECT_EQ(FakeServer::lastKey, "PrinterDriverData");
      EXPECT_EQ(FakeServer::lastName, "Mirrored");
      EXPECT_EQ(local, c.value);
      EXPECT_EQ(std::vector<BYTE>(out, out + 4), c.value);
      EXPECT_EQ(size, 4u);
      EXPECT_EQ(type, DWORD(REG_BINARY));
    } else {
      EXPECT_EQ(local, std::vector<BYTE>(4, 0));
      EXPECT_EQ(std::vector<BYTE>(out, out + 4), std::vector<BYTE>(4, 9));
    }
  }
  // A setting read with pass flag 0x10 comes from the server; "Logging" is mirrored as a DWORD.
  FakeServer::value = {6, 0, 0, 0};
  FakeServer::sizeResult = 0;
  EXPECT_EQ(StoReadPrinterDataSetting(admin_, context_, Item(10275), kStoPassServerReader, &binding), 1u);
  EXPECT_EQ(CfgReadSettingValue(context_, Item(10275)), 6u);
  DWORD type = 0;
  EXPECT_EQ(RawValue(u"Logging", &type), FakeServer::value);
  EXPECT_EQ(type, DWORD(REG_DWORD));
}

}  // namespace
