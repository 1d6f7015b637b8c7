// The printer-data and registry values of the printer interface, read back as the spooler keeps
// them: names, registry types and sizes, the font tables of the interface, the locked values and
// the machine-wide print-log defaults.
#include <windows.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings_store.h"
#include "core/system_services.h"
#include "printer/printer_data.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "ui_test_support.h"
#include "winplat/host.h"
#include "winplat/security.h"

namespace {

// Writes printer data and registry values through the Prn and Sto functions and checks what is
// stored, mostly as raw types and bytes. SetUp opens one handle to the printer "Desk" with full
// access and builds a settings context on it. Tests put values into that context or straight into
// printer data, run a writer or loader, then look at the other side with Read or
// CfgGetSettingValue. The handle and context are shared by the helpers, and TearDown releases the
// context before the handle it was created with.
class UiPrinterDataTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    PRINTER_DEFAULTSW rights{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &rights));
    context_ = BaseCreateContextWithFlags(admin_, admin_, nullptr, 0, kKindPropertySheets, nullptr, nullptr);
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    // Disarms an injected write failure first, so that none stays armed for the writes of later
    // tests.
    WinplatFailPrinterDataWriteAt(0, 0);
    // TearDown also runs after a failed SetUp, so both members are tested for null before they are
    // released.
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    if (admin_ != nullptr) ClosePrinter(admin_);
    UiMachineTest::TearDown();
  }

  struct Value {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> bytes;
  };
  // Keeps only the bytes the spooler reports. A value larger than 2048 bytes makes the call fail
  // and so reads as not present, just like a missing one.
  Value Read(const std::u16string& name) {
    Value v;
    BYTE buffer[2048];
    DWORD needed = 0;
    v.present = GetPrinterDataW(admin_, const_cast<LPWSTR>(name.c_str()), &v.type, buffer, sizeof(buffer),
                                &needed) == ERROR_SUCCESS;
    if (v.present) v.bytes.assign(buffer, buffer + needed);
    return v;
  }
  // Terminators stay in the result, so a comparison sees whether one was stored: "Desk" with its
  // terminator is 10 bytes and gives 5 characters.
  static std::u16string AsText(const Value& v) {
    return std::u16string(reinterpret_cast<const char16_t*>(v.bytes.data()), v.bytes.size() / 2);
  }
  // The size is in bytes. The assertion leaves only this helper when it fails; the calling test
  // carries on.
  void SetBytes(const char16_t* name, const void* data, DWORD size, DWORD type = REG_BINARY) {
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(name), type, static_cast<BYTE*>(const_cast<void*>(data)),
                              size),
              DWORD(ERROR_SUCCESS));
  }
  static std::vector<FontTableRecord> Table(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    std::vector<FontTableRecord> records;
    for (const auto& p : pairs) {
      // The record starts zeroed and only the characters are copied, so the rest of each field
      // terminates the name. Names must therefore be shorter than their field.
      FontTableRecord r{};
      std::memcpy(r.trueTypeName, p.first, std::char_traits<char16_t>::length(p.first) * 2);
      std::memcpy(r.deviceName, p.second, std::char_traits<char16_t>::length(p.second) * 2);
      records.push_back(r);
    }
    return records;
  }
  // Puts a copy of `records` into settings 10004/10005 as the sheets do (the block owns it).
  void SetCurrentTable(const std::vector<FontTableRecord>& records) {
    // The copy has to come from CfgAllocZeroed, because the next call of this helper releases it
    // with CfgFreeIfSet.
    auto* copy = static_cast<FontTableRecord*>(CfgAllocZeroed(records.size() * sizeof(FontTableRecord)));
    std::memcpy(copy, records.data(), records.size() * sizeof(FontTableRecord));
    // The old array is released before its pointer is overwritten; afterwards nothing would refer
    // to it.
    CfgFreeIfSet(reinterpret_cast<void*>(CfgGetSettingValue(context_, 10005)));
    CfgSetSettingValue(context_, 10005, reinterpret_cast<ULONG_PTR>(copy));
    CfgSetSettingValue(context_, 10004, records.size());
  }
  // The current pairs in printer data, numbered from 1, until the first missing one (at most 9).
  std::vector<std::u16string> StoredPairs(const char16_t* first = u"TTFontTable") {
    std::vector<std::u16string> pairs;
    for (int i = 1; i <= 9; ++i) {
      // The number is added as a single character, so 1 gives "TTFontTable1"; this is why the loop
      // ends at 9.
      const Value v = Read(first + std::u16string(1, char16_t(u'0' + i)));
      // Pairs behind a gap are not seen, so a test for stale pairs must also read the higher
      // numbers directly.
      if (!v.present) break;
      pairs.push_back(reinterpret_cast<const char16_t*>(v.bytes.data()));
    }
    return pairs;
  }

  HANDLE admin_ = nullptr;
  DriverContext* context_ = nullptr;
};

// The braces deduce a std::initializer_list, whose backing array lives as long as this
// namespace-scope variable, so Table can read it from any test.
const auto kFive = {std::pair{u"Arial", u"Dev-A"}, std::pair{u"Times", u"Dev-T"}, std::pair{u"Courier", u"Dev-C"},
                    std::pair{u"Symbol", u"Dev-S"}, std::pair{u"Wingdings", u"Dev-W"}};
const auto kTwo = {std::pair{u"Verdana", u"Dev-V"}, std::pair{u"Tahoma", u"Dev-H"}};

// Writes five pairs and then two by both routes, the pair writer and the sheet's commit; numbers 3
// to 5 must be gone each time.
TEST_F(UiPrinterDataTest, AShrunkCurrentFontTableLeavesNoStalePairs) {
  // Written by the interface's pair writer.
  const auto five = Table(kFive), two = Table(kTwo);
  EXPECT_EQ(StoWriteFontTablePairs(admin_, five.data(), 5, 0), 1u);
  EXPECT_EQ(StoredPairs().size(), 5u);
  EXPECT_EQ(StoWriteFontTablePairs(admin_, two.data(), 2, 0), 1u);
  EXPECT_EQ(StoredPairs(), (std::vector<std::u16string>{u"Verdana", u"Tahoma"}));
  // StoredPairs looked at the TrueType half alone and stopped at number 3, so a device half and
  // the last number are read separately.
  EXPECT_FALSE(Read(u"DevFontTable3").present);
  EXPECT_FALSE(Read(u"TTFontTable5").present);
  // The count is stored as two bytes, low byte first: 2 becomes {2, 0}.
  EXPECT_EQ(Read(u"LastFontTableNum").bytes, (std::vector<BYTE>{2, 0}));

  // Written by a commit of the device sheet.
  SetCurrentTable(five);
  // The commit takes its table from settings 10004 and 10005, not from an argument.
  EXPECT_EQ(PrnSavePrinterDataSettings(admin_, context_), 1u);
  EXPECT_EQ(StoredPairs().size(), 5u);
  SetCurrentTable(two);
  EXPECT_EQ(PrnSavePrinterDataSettings(admin_, context_), 1u);
  EXPECT_EQ(StoredPairs(u"DevFontTable"), (std::vector<std::u16string>{u"Dev-V", u"Dev-H"}));
  EXPECT_EQ(Read(u"FontTableNum").bytes, (std::vector<BYTE>{2, 0}));
  EXPECT_FALSE(Read(u"TTFontTable3").present);

  // The default table keeps its own names and is not touched by the current table's deletion.
  EXPECT_EQ(StoWriteFontTablePairs(admin_, five.data(), 5, kFontDefaultTable), 1u);
  EXPECT_EQ(StoWriteFontTablePairs(admin_, two.data(), 2, 0), 1u);
  EXPECT_EQ(StoredPairs(u"TTFontDefTable").size(), 5u);
  // A count without an array is refused.
  EXPECT_EQ(StoWriteFontTablePairs(admin_, nullptr, 2, 0), 0u);
}

// A default table is loaded completely or not at all. A count of zero or no count succeeds with no
// table, while a negative count, or one that the stored pairs do not cover, fails; in both
// outcomes the settings end up empty.
TEST_F(UiPrinterDataTest, TheDefaultFontTableLoadsOnlyWhenWhole) {
  const auto two = Table(kTwo);
  struct Case {
    const char* what;
    SHORT count;  // stored "DefFontTableNum"; -100: no value
    bool dropSecondDeviceHalf;
    DWORD answer;
    DWORD loaded;
  } cases[] = {
      {"two pairs", 2, false, 1, 2},        {"a missing half", 2, true, 0, 0},
      {"more than stored", 3, false, 0, 0}, {"negative", -1, false, 0, 0},
      {"zero", 0, false, 1, 0},             {"no value", -100, false, 1, 0},
  };
  // The initialised printer keeps the model's default table, which may hold more pairs: only the
  // case's two are stored.
  for (int n = 3; n <= 64; ++n) {
    const std::string digits = std::to_string(n);
    for (const std::u16string prefix : {u"TTFontDefTable", u"DevFontDefTable"}) {
      const std::u16string name = prefix + std::u16string(digits.begin(), digits.end());
      DeletePrinterDataW(admin_, const_cast<LPWSTR>(name.c_str()));
    }
  }
  for (const Case& k : cases) {
    // Both pairs are written again for each case, because the missing-half case deletes one of
    // them.
    ASSERT_EQ(StoWriteFontTablePairs(admin_, two.data(), 2, kFontDefaultTable), 1u);
    if (k.dropSecondDeviceHalf) DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"DevFontDefTable2"));
    // The count is changed after the pairs are written, so the load finds the case's count.
    if (k.count == -100)
      DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"DefFontTableNum"));
    else
      SetBytes(u"DefFontTableNum", &k.count, 2);
    // Five pairs are current before the load, so a loaded count of 0 shows that the old table was
    // dropped, not kept.
    SetCurrentTable(Table(kFive));
    EXPECT_EQ(PrnLoadDefaultFontTable(admin_, context_), k.answer) << k.what;
    EXPECT_EQ(CfgGetSettingValue(context_, 10004), k.loaded) << k.what;
    const auto* table = reinterpret_cast<const FontTableRecord*>(CfgGetSettingValue(context_, 10005));
    // Pointer and count must agree: the array is null exactly when the count is 0.
    EXPECT_EQ(table != nullptr, k.loaded != 0) << k.what;
    if (table != nullptr) {
      EXPECT_EQ(std::u16string(table[1].deviceName), u"Dev-H");
    }
  }
  // An existing default table is kept by the initialisation's check.
  SHORT one = 1;
  SetBytes(u"DefFontTableNum", &one, 2);
  EXPECT_EQ(PrnEnsureDefaultFontTable(admin_, context_), 1u);
  EXPECT_EQ(Read(u"DefFontTableNum").bytes, (std::vector<BYTE>{1, 0}));
}

// Runs the writers first, then compares each value's type and full contents, terminators included.
TEST_F(UiPrinterDataTest, TheValuesOfTheDataModelAsTheSpoolerKeepsThem) {
  const DWORD permission = 1;
  ASSERT_TRUE(PrnWritePermission(admin_, &permission, sizeof(permission)));
  ASSERT_EQ(PrnWriteDriverFileNames(admin_, context_), 1u);
  ASSERT_EQ(PrnWritePrinterNameValue(admin_, nullptr), 1u);
  ASSERT_EQ(PrnWriteDriverNameValue(admin_, nullptr), 1u);
  ASSERT_EQ(PrnWriteLogFileName(1, context_), 1u);
  const std::u16string driverName = kUiDriverName;
  WCHAR driverFile[MAX_PATH] = {};
  ASSERT_EQ(PrnGetDriverFileName(nullptr, driverFile, MAX_PATH, context_), 1u);
  const std::u16string grFile = driverFile;
  // Only the last extension is replaced, so NAME.DLL gives NAME.log.
  const std::u16string logFile = grFile.substr(0, grFile.rfind(u'.')) + u".log";
  // The first two names are stored without a terminator and the other texts with one; an empty
  // file name is just the terminator. The DWORD 1 is compared as two characters, 0x0001 and 0,
  // which is why its text is built with an explicit length.
  struct Row {
    const char16_t* name;
    DWORD type;
    std::u16string text;  // the value's text, terminator included where one is written
  } rows[] = {
      {u"SPLUserModePrinterDriver", REG_SZ, u"TV52C424.DLL"},
      {u"DriverIniFileName", REG_SZ, u"TV52D470.ini"},
      {u"DriverGRFileName", REG_SZ, grFile + u'\0'},
      {u"DriverEDFileName", REG_SZ, std::u16string(1, u'\0')},
      {u"WENXPrinterName", REG_SZ, std::u16string(u"Desk") + u'\0'},
      {u"DriverName", REG_SZ, driverName + u'\0'},
      {u"LogFileName", REG_SZ, logFile + u'\0'},
      {u"Permission", REG_DWORD, std::u16string(u"\x0001\0", 2)},
  };
  for (const Row& r : rows) {
    const Value v = Read(r.name);
    ASSERT_TRUE(v.present) << std::string(r.name, r.name + std::char_traits<char16_t>::length(r.name));
    EXPECT_EQ(v.type, r.type);
    EXPECT_EQ(AsText(v), r.text);
  }
  EXPECT_EQ(grFile.find(u'\\'), std::u16string::npos);
  // This driver has no help file: no "HelpFileName" is written, and none is read back.
  EXPECT_EQ(PrnWriteHelpFileNameValue(context_), 0u);
  EXPECT_FALSE(Read(u"HelpFileName").present);
  // The buffer starts with a character in it, so the check below proves that a failed read empties
  // it.
  WCHAR help[16] = {u'x'};
  EXPECT_EQ(PrnReadHelpFileNameValue(help, sizeof(help), admin_), 0u);
  EXPECT_EQ(help[0], 0);

  // Read back: the printer's name ends inside its 522 bytes, or nothing is read.
  WCHAR name[261] = {u'x'};
  EXPECT_EQ(PrnReadPrinterNameValue(admin_, name, context_), 1u);
  EXPECT_EQ(std::u16string(name), u"Desk");
  // Without a buffer the name goes to the scratch text of the context's work area.
  EXPECT_EQ(PrnReadPrinterNameValue(admin_, nullptr, context_), 1u);
  EXPECT_EQ(std::u16string(context_->workArea->scratch), u"Desk");
  // 261 characters fill all 522 bytes and leave no room for a terminator.
  const std::u16string unterminated(261, u'N');
  SetBytes(u"WENXPrinterName", unterminated.data(), 522, REG_SZ);
  EXPECT_EQ(PrnReadPrinterNameValueInto(admin_, name), 0u);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(PrnReadPrinterNameValueInto(admin_, nullptr), 0u);
}

TEST_F(UiPrinterDataTest, TheExtensionFileNameComesFromTheDriverIniCutTo26Characters) {
  const WCHAR* ini = StoGetDriverIniPath(context_);
  ASSERT_NE(ini, nullptr);
  struct Case {
    const char16_t* stored;  // null: no key
    std::u16string written;
  } cases[] = {
      {nullptr, u""},
      {u"TV52E400.DLL", u"TV52E400.DLL"},
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
  };
  for (const Case& k : cases) {
    // A null text deletes the key, so the first case really has none; the value is still written,
    // as a lone terminator.
    WritePrivateProfileStringW(u"DriversFileName", u"DriverEDFileName", k.stored, ini);
    EXPECT_EQ(PrnWriteDriverEDFileName(admin_, context_), 1u);
    // The 30-character name ends at Z, after 26 characters, and its terminator follows the cut.
    EXPECT_EQ(AsText(Read(u"DriverEDFileName")), k.written + u'\0');
  }
}

// Three locks give four values, because the N-up lock writes two. They are written in the order of
// the names array, and a failure ends the run with the earlier values left in place.
TEST_F(UiPrinterDataTest, LockedValuesStopAtTheFirstFailedWrite) {
  // Clears the whole range of lock settings, so only the three set below cause writes.
  for (DWORD id = 10418; id <= 10433; ++id) CfgSetSettingValue(context_, id, 0);
  CfgSetSettingValue(context_, 10419, 1);  // tray
  CfgSetSettingValue(context_, 10421, 1);  // N-up
  CfgSetSettingValue(context_, 10423, 1);  // duplex
  CfgSetSettingValue(context_, 13, 7);
  CfgSetSettingValue(context_, 91, 2);
  CfgSetSettingValue(context_, 92, 3);
  CfgSetSettingValue(context_, 94, 1);
  const char16_t* const names[] = {u"LockTrayData", u"LockNUPPOSTKindData", u"LockNUPTypeData",
                                   u"LockDuplexTypeData", u"LockMediaData", u"LockPrnMethodData", u"LockColorData"};
  struct Case {
    // Counted from 1: with 2, the tray value is stored, the second write fails and the rest are
    // not tried.
    ULONGLONG failAt;  // the write that fails, 0: none
    DWORD answer;
    bool written[7];
  } cases[] = {
      {2, 0, {true, false, false, false, false, false, false}},  // "LockNUPPOSTKindData" fails
      {0, 1, {true, true, true, true, false, false, false}},
  };
  for (const Case& k : cases) {
    // Removes what the previous case stored, so a value found afterwards was written in this one.
    for (const char16_t* n : names) DeletePrinterDataW(admin_, const_cast<LPWSTR>(n));
    WinplatFailPrinterDataWriteAt(k.failAt, ERROR_DISK_FULL);
    EXPECT_EQ(PrnWriteLockedValues(admin_, context_), k.answer) << k.failAt;
    WinplatFailPrinterDataWriteAt(0, 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Read(names[i]).present, k.written[i]) << k.failAt << " " << i;
  }
  const Value nupType = Read(u"LockNUPTypeData");
  EXPECT_EQ(nupType.type, DWORD(REG_BINARY));
  EXPECT_EQ(nupType.bytes, (std::vector<BYTE>{3, 0, 0, 0}));
  // The settings library applies them back from the same values.
  CfgSetSettingValue(context_, 92, 0);
  StoApplyLockedValues(admin_, context_);
  EXPECT_EQ(CfgGetSettingValue(context_, 92), 3u);
}

TEST_F(UiPrinterDataTest, LockBitsAndTheAuthenticationModeAreReadAsStored) {
  // The two patterns differ, so a lock id read from the wrong value would show.
  const BYTE bits[2] = {0xA5, 0x5A};
  const DWORD mode = 2;
  SetBytes(u"xdmLock000InfoBit", &bits[0], 1);
  SetBytes(u"xdmLock001InfoBit", &bits[1], 1);
  SetBytes(u"AuthenticationMode", &mode, 4, REG_DWORD);
  BYTE read = 0;
  EXPECT_TRUE(PrnReadLockInfoBits(admin_, &read, 10418));
  EXPECT_EQ(read, 0xA5);
  EXPECT_TRUE(PrnReadLockInfoBits(admin_, &read, 10426));
  EXPECT_EQ(read, 0x5A);
  // A value of another width is not a lock byte.
  SetBytes(u"xdmLock000InfoBit", &mode, 4);
  EXPECT_FALSE(PrnReadLockInfoBits(admin_, &read, 10418));
  EXPECT_FALSE(PrnReadLockInfoBits(admin_, &read, 10419));
  // The second lock byte is still valid here, so the null output alone causes the refusal.
  EXPECT_FALSE(PrnReadLockInfoBits(admin_, nullptr, 10426));
  DWORD value = 0;
  EXPECT_TRUE(PrnReadAuthenticationMode(admin_, &value));
  EXPECT_EQ(value, 2u);
}

// An empty directory counts as missing and gets the default, while values already set are kept.
TEST_F(UiPrinterDataTest, PrintLogDefaultsFillOnlyWhatIsMissing) {
  constexpr WCHAR kKey[] = u"Software\\TAVEN\\PrintLog";
  struct Case {
    const char16_t* directory;  // null: no value
    DWORD maxSize;              // 0: no value
    std::u16string directoryAfter;
    DWORD maxSizeAfter;
  } cases[] = {
      {nullptr, 0, u"C:\\Windows\\temp\\PrintLog", 64},
      {u"", 0, u"C:\\Windows\\temp\\PrintLog", 64},
      {u"D:\\logs", 5, u"D:\\logs", 5},
  };
  for (const Case& k : cases) {
    // Each case starts without the values of the one before.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    if (k.directory != nullptr)
      PrnWriteHklmValue(kKey, u"LogFileDirectory", k.directory,
                        DWORD((std::char_traits<char16_t>::length(k.directory) + 1) * 2), REG_SZ);
    if (k.maxSize != 0) PrnWriteHklmValue(kKey, u"MaxLogFileSize", &k.maxSize, 4, REG_DWORD);
    EXPECT_EQ(PrnEnsurePrintLogDefaults(), 1u);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    WCHAR directory[MAX_PATH] = {};
    DWORD size = sizeof(directory), type = 0, maxSize = 0;
    RegQueryValueExW(key, u"LogFileDirectory", nullptr, &type, reinterpret_cast<BYTE*>(directory), &size);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(std::u16string(directory), k.directoryAfter);
    // The first query replaced the size with the length of the directory text, so it is set again
    // for the DWORD.
    size = sizeof(maxSize);
    RegQueryValueExW(key, u"MaxLogFileSize", nullptr, &type, reinterpret_cast<BYTE*>(&maxSize), &size);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(maxSize, k.maxSizeAfter);
    RegCloseKey(key);
  }
  // The SaveDeviceSetup switch is on for a first word of 1.
  const WORD on[2] = {1, 9}, off[2] = {2, 1};
  EXPECT_FALSE(PrnIsSaveDeviceSetupOn());
  PrnWriteHklmValue(u"Software\\TAVEN\\WenxDrvCustomSetup", u"SaveDeviceSetup", on, 4, REG_BINARY);
  EXPECT_TRUE(PrnIsSaveDeviceSetupOn());
  PrnWriteHklmValue(u"Software\\TAVEN\\WenxDrvCustomSetup", u"SaveDeviceSetup", off, 4, REG_BINARY);
  EXPECT_FALSE(PrnIsSaveDeviceSetupOn());
}

TEST_F(UiPrinterDataTest, PermissionIsADwordThatOnlyAnAdministratorWrites) {
  const DWORD permission = 1;
  EXPECT_TRUE(PrnWritePermission(admin_, &permission, sizeof(permission)));
  // Two bytes are refused even for an administrator; the size must be that of a DWORD.
  EXPECT_FALSE(PrnWritePermission(admin_, &permission, 2));
  HANDLE token = WinplatCreateClientToken(FALSE);
  // The thread takes on the plain user's token before opening the printer, so the new handle
  // carries that user's rights.
  ASSERT_TRUE(SetThreadToken(nullptr, token));
  HANDLE client = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &client, nullptr));
  EXPECT_FALSE(PrnWritePermission(client, &permission, sizeof(permission)));
  ClosePrinter(client);
  // Back to the test's own identity before the stored value is checked.
  RevertToSelf();
  CloseHandle(token);
  // The four bytes of the first write are still there; a stored 2-byte write would have left two.
  const Value v = Read(u"Permission");
  EXPECT_EQ(v.type, DWORD(REG_DWORD));
  EXPECT_EQ(v.bytes, (std::vector<BYTE>{1, 0, 0, 0}));
}

}  // namespace
