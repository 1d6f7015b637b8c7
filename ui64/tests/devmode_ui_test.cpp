// DEVMODE in the printer interface: the conversion request, the copies to a caller, the private
// header, the environment, the steps this library builds differently, the merge additions, the
// value checks, the language helpers, the accessors and the installation services that do work
// (the paths and folders have their own suites).
#include <cstring>
#include <string>

#include "base/accessors.h"
#include "base/devmode_ui.h"
#include "core/interface_calls.h"
#include "printer/job_code.h"
#include "printer/language.h"
#include "store/jobcode.h"
#include "tests/build_difference_cases.h"
#include "tests/core_validate_fake_model.h"
#include "companion_doubles.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "fake_companions.h"
#include "install/printer_init.h"
#include "model/model_query.h"
#include "store/paths.h"
#include "store/user_sizes.h"
#include "ui_test_support.h"
#include "winplat/security.h"

namespace {

using namespace winplat_testing;

// Checks how the printer interface sizes, copies, fills and validates its DEVMODE, together with
// the language, tray, installation and job-code helpers around it. The fixture insists that the
// context has a settings block and hands it out both as a DEVMODEW and as raw bytes, so a test can
// set a byte at an offset and read it back through an accessor. The current layout is a 220-byte
// public part followed by 1016 private bytes, 1236 together. Tests change settings or bytes in the
// context, call a helper and compare the outcome, often row by row from a table.
class UiDevmodeTest : public UiContextMachineTest {
 protected:
  void SetUp() override {
    UiContextMachineTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(context_->settingsBlock, nullptr);
  }
  DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes); }
  // Same address as Devmode(), for tests that work with offsets. The private part starts at 220.
  BYTE* Bytes() { return context_->settingsBlock->bytes; }
};

TEST_F(UiDevmodeTest, ConversionRequests) {
  // The limits follow from the layout: 188 + 1016 = 1204 for the 3.51 form and 220 + 1016 = 1236
  // for the current one. Being one byte short there is an insufficient buffer, and needed is set
  // to the right size. A missing target counts as too small even if needed says 5000. CDM_CONVERT
  // instead reports an invalid parameter and leaves needed at 1235. Mode 8 asks for none of these
  // forms and answers 2 without touching needed.
  struct Case {
    DWORD mode;
    bool withOut, withNeeded;
    DWORD needed;
    DWORD result, neededAfter, error;
  } cases[] = {
      {CDM_CONVERT351, true, true, 1203, 0, 1204, ERROR_INSUFFICIENT_BUFFER},
      {CDM_CONVERT351, false, true, 5000, 0, 1204, ERROR_INSUFFICIENT_BUFFER},
      {CDM_CONVERT351, true, true, 1204, 1, 1204, 0},
      {CDM_DRIVER_DEFAULT, true, true, 1235, 0, 1236, ERROR_INSUFFICIENT_BUFFER},
      {CDM_DRIVER_DEFAULT, true, true, 1236, 2, 1236, 0},
      {CDM_CONVERT, true, true, 1236, 1, 1236, 0},
      {CDM_CONVERT, true, true, 1235, 0, 1235, ERROR_INVALID_PARAMETER},  // less than pdmOut claims
      {CDM_CONVERT, false, true, 1236, 0, 1236, ERROR_INVALID_PARAMETER},
      {CDM_CONVERT, true, false, 0, 0, 0, ERROR_INVALID_PARAMETER},
      {8, true, true, 10, 2, 10, 0},
  };
  for (const Case& k : cases) {
    // Built anew for each row, since a successful conversion rewrites the header. The target
    // itself claims 220 + 1016 bytes, the size CDM_CONVERT holds against needed.
    alignas(8) BYTE out[1236] = {};
    auto* dm = reinterpret_cast<DEVMODEW*>(out);
    dm->dmSpecVersion = 0x401;
    dm->dmSize = 220;
    dm->dmDriverExtra = 1016;
    DWORD needed = k.needed;
    SetLastError(0);
    EXPECT_EQ(BaseCheckConvertDevmodeRequest(u"Desk", Devmode(), k.withOut ? dm : nullptr,
                                           k.withNeeded ? &needed : nullptr, k.mode),
              k.result)
        << k.mode << " " << k.needed;
    EXPECT_EQ(needed, k.neededAfter) << k.mode << " " << k.needed;
    if (k.error != 0) {
      EXPECT_EQ(GetLastError(), k.error) << k.mode << " " << k.needed;
    }
    if (k.mode == CDM_CONVERT351 && k.result == 1) {
      EXPECT_EQ(dm->dmSize, 188);
      EXPECT_EQ(dm->dmDriverExtra, 1016);
      EXPECT_EQ(dm->dmSpecVersion, 0x320);
      EXPECT_EQ(dm->dmDriverVersion, 0x350);
      // The private part follows the 188-byte public part.
      EXPECT_EQ(std::memcmp(out + 188 + 8, Bytes() + 220 + 8, 40), 0);
    }
  }
}

TEST_F(UiDevmodeTest, CopiesToTheCallerFollowTheShape) {
  const DEVMODEW* source = Devmode();
  alignas(8) BYTE target[1236];
  auto* out = reinterpret_cast<DEVMODEW*>(target);
  EXPECT_EQ(BaseCopyDevmodeToCaller(source, nullptr, nullptr, sizeof(target), context_), -1);
  // The 0xEE filling makes untouched bytes recognisable. Without a shape the whole 1236 bytes are
  // copied.
  std::memset(target, 0xEE, sizeof(target));
  EXPECT_EQ(BaseCopyDevmodeToCaller(source, nullptr, out, sizeof(target), context_), 1);
  EXPECT_EQ(std::memcmp(target, source, 1236), 0);

  // Setting 615 decides what a caller gets whose header announces no private part. At 1 the
  // private 1016 bytes are added and the version becomes the driver's; at 0 the target keeps the
  // caller's 156 + 0 bytes and its version 0x1234.
  struct Case {
    ULONG_PTR hidden615;
    WORD size, extra;  // expected in the target
    bool driverVersionOurs;
  } cases[] = {{1, 156, 1016, true}, {0, 156, 0, false}};
  for (const Case& k : cases) {
    CfgSetSettingValue(context_, 615, k.hidden615);
    DEVMODEW shape{};
    shape.dmSpecVersion = 0x300;
    shape.dmSize = 156;
    shape.dmDriverExtra = 0;
    shape.dmDriverVersion = 0x1234;
    std::memset(target, 0xEE, sizeof(target));
    EXPECT_EQ(BaseCopyDevmodeToCaller(source, &shape, out, sizeof(target), context_), 1) << k.hidden615;
    EXPECT_EQ(out->dmSize, k.size);
    EXPECT_EQ(out->dmDriverExtra, k.extra);
    EXPECT_EQ(out->dmDriverVersion, k.driverVersionOurs ? source->dmDriverVersion : 0x1234);
    // Nothing beyond the size written into the target.
    for (DWORD i = DWORD(k.size) + k.extra; i < sizeof(target); ++i) ASSERT_EQ(target[i], 0xEE) << i;
  }
}

TEST_F(UiDevmodeTest, TheCapacityBoundCopyTrustsNoHeaderBeyondItsBuffer) {
  // The header's two sizes must fit the capacity together: 220 + 1016 fits 1236 but not 1000, and
  // 188 + 16 = 204 fits exactly. A dmSize of 2 is refused despite ample room, as it does not even
  // cover the size fields themselves.
  struct Case {
    WORD size, extra;
    SIZE_T capacity;
    DWORD result;
  } cases[] = {{220, 1016, 1236, 1}, {220, 1016, 1000, 0}, {188, 16, 204, 1}, {2, 0, 1236, 0}};
  for (const Case& k : cases) {
    alignas(8) BYTE buffer[1300];
    std::memset(buffer, 0xEE, sizeof(buffer));
    auto* dm = reinterpret_cast<DEVMODEW*>(buffer);
    dm->dmSize = k.size;
    dm->dmDriverExtra = k.extra;
    EXPECT_EQ(BaseCopyDevmodeIntoBuffer(Devmode(), dm, k.capacity), k.result) << k.capacity;
    // After a refusal the check starts at 72, just behind dmDriverExtra, because the test itself
    // wrote bytes 68 to 71. The buffer has 64 bytes more than the largest capacity, so a write
    // past the end shows up here.
    for (SIZE_T i = k.result ? SIZE_T(k.size) + k.extra : 72; i < sizeof(buffer); ++i)
      ASSERT_EQ(buffer[i], 0xEE) << k.capacity << " byte " << i;
  }
}

TEST_F(UiDevmodeTest, ThePrivateHeaderCarriesTheCommonSettingsTag) {
  // Fills 228 to 348 with a value other than zero, so the zeros expected below must have been
  // written by the call.
  std::memset(Bytes() + 228, 0x5A, 349 - 228);
  CfgWritePrivateHeaderNames(context_);
  EXPECT_NE(Bytes()[228], 0);  // the settings INI name
  // The comparison takes in the terminating zero: the tag occupies 276 to 283, directly before the
  // 5 at 284.
  EXPECT_EQ(std::memcmp(Bytes() + 276, "QCOMMON\0", 8), 0);
  EXPECT_EQ(Bytes()[284], 5);
  for (DWORD i = 285; i <= 348; ++i) ASSERT_EQ(Bytes()[i], 0) << i;
}

TEST_F(UiDevmodeTest, EnvironmentDefaultsFollowTheMachine) {
  // Either source is enough for setting 721: the machine's administrator setting or flag 0x200 at
  // creation, as the second row shows with the machine at 0.
  struct Case {
    const char* setting;
    const char* value;
    DWORD flags;
    DWORD id;
    ULONG_PTR expected;
  } cases[] = {
      {"administrator", "0", 0, 721, 0},   {"administrator", "0", 0x200, 721, 1},
      {"administrator", "1", 0, 721, 1},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(WinplatSetMachineSetting(k.setting, k.value));
    DriverContext* c = Create(k.flags);
    ASSERT_NE(c, nullptr);
    CfgSetEnvironmentFlags(c);
    EXPECT_EQ(CfgGetSettingValue(c, k.id), k.expected) << k.setting << "=" << k.value << " flags " << k.flags;
    // Settings 706 and 708 come out as 1 in each row, whatever the administrator setting and the
    // flags say.
    EXPECT_EQ(CfgGetSettingValue(c, 706), 1u);
    EXPECT_EQ(CfgGetSettingValue(c, 708), 1u);
    CfgDestroyContext(c, kReleaseDestroy);
  }
  // A bidirectional printer.
  auto* info = static_cast<PRINTER_INFO_2W*>(CfgGetPrinterInfo(printer_, 2));
  ASSERT_NE(info, nullptr);
  info->Attributes |= PRINTER_ATTRIBUTE_ENABLE_BIDI;
  info->pDevMode = nullptr;
  // Changing the printer needs full access, so a separate handle is opened for the write and
  // closed straight after it.
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE writer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
  ASSERT_TRUE(SetPrinterW(writer, 2, reinterpret_cast<BYTE*>(info), 0));
  ClosePrinter(writer);
  CfgFreeIfSet(info);
  // Created after the attribute is stored, so this context sees the queue as bidirectional and
  // setting 713 becomes 1.
  DriverContext* bidi = Create();
  CfgSetEnvironmentFlags(bidi);
  EXPECT_EQ(CfgGetSettingValue(bidi, 713), 1u);
  EXPECT_EQ(CfgGetSettingValue(bidi, 714), 0u);  // a local printer, no server connection
  CfgDestroyContext(bidi, kReleaseDestroy);
}

TEST_F(UiDevmodeTest, TheInterfaceBuildAnswersItsOwnColumn) {
  // The cases are shared with other builds and true picks the interface's expectations. The two
  // functions let the shared code create and destroy contexts without knowing this fixture.
  build_differences::Run(true, [&] { return Create(); },
                         [](DriverContext* c) { CfgDestroyContext(c, kReleaseDestroy); });
}

TEST_F(UiDevmodeTest, APromptingMergeLoadsTheJobCodeItems) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  FakeJobCodeControl* control = store.control();
  // The rows differ in kMergePrompt alone, so a store opened in the first and not in the second is
  // owed to that bit.
  struct Case {
    DWORD flags;
    bool loads;
  } cases[] = {{kMergeUserMacro | kMergePrompt | kMergeInBuffer, true}, {kMergeUserMacro | kMergeInBuffer, false}};
  for (const Case& k : cases) {
    // The double's count keeps growing over the rows, so the test looks for an increase and not
    // for a fixed number.
    const DWORD before = FakeJcCount(control, kFakeJcOpen);
    EXPECT_EQ(CfgMergeDevmode(context_, Devmode(), k.flags), 1u);
    EXPECT_EQ(FakeJcCount(control, kFakeJcOpen) > before, k.loads) << std::hex << k.flags;
  }
}

TEST_F(UiDevmodeTest, ValueChecks) {
  FakeModel model;
  model[16] = {kNodeBoolean};
  // Staple values are stored raw and checked as their option codes (50: 6901, 49: 6903, 33: 6360).
  model[121] = {kNodePickOne, {6901, 6903}};
  model[121].disabled = {6903};
  model[63] = {kNodeBoolean};
  // State 0 is a value outside the range or list, 1 an accepted one and 4 a listed option that is
  // disabled. Value 49 stands for 6903, the disabled option, so it gives 4 with setting 63 at 1
  // but 1 with it at 0. Value 33 stands for 6360, which the list lacks.
  struct Case {
    DWORD id;
    ULONG_PTR value;
    ULONG_PTR staple;  // setting 63, the switch of setting 121
    DWORD state;
  } cases[] = {
      {16, 2, 0, 0}, {16, 1, 0, 1},                 // a Boolean takes 0 and 1 only
      {121, 49, 0, 1}, {121, 49, 1, 4}, {121, 50, 1, 1},  // disabled only while its switch is on
      {121, 33, 0, 0},                                   // not in the description's list
  };
  for (const Case& k : cases) {
    // Set before the check, because the switch is looked up in the context at the time of the
    // call.
    CfgSetSettingValue(context_, 63, k.staple);
    EXPECT_EQ(CfgGetValueStateForNode(CfgFindSettingItem(context_, k.id), k.id, k.value, context_, TRUE), k.state)
        << k.id << " " << k.value << " switch " << k.staple;
  }
}

TEST_F(UiDevmodeTest, AnOversizeCustomPaperTravelsInTheSettingsOnly) {
  // 130 x 100 inches (156,000 dots long at 1,200 dpi): more than the DEVMODE's fields can say, so
  // the sides stay empty and the size lives in the custom-size settings.
  DEVMODEW* dm = Devmode();
  // Raises the longest custom size above the 156,000 dots used here, so the length stays within
  // the machine's limit.
  context_->identity->slots[kIdMaxCustomLength].number = 200000;
  CfgSetSettingValue(context_, 38, 1200);
  // Width 120,000 and length 156,000 dots. dmPaperLength is a signed 16-bit number of tenths of a
  // millimetre, and 130 inches would be 33,020, above its limit of 32,767. The width, 25,400,
  // would fit, yet neither side is filled in.
  CfgSetSettingValue(context_, 340, 100 * 1200);
  CfgSetSettingValue(context_, 341, 130 * 1200);
  dm->dmPaperLength = 0;
  dm->dmPaperWidth = 0;
  dm->dmOrientation = DMORIENT_PORTRAIT;
  // Both bits are cleared beforehand, so one found set afterwards could only have come from the
  // call.
  dm->dmFields &= ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
  BaseComputeSourcePaperMetrics(256, 8, context_, dm, FALSE);
  EXPECT_EQ(CfgGetSettingValue(context_, 85), 1u);
  EXPECT_EQ(dm->dmPaperLength, 0);
  EXPECT_EQ(dm->dmPaperWidth, 0);
  EXPECT_EQ(dm->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
}

TEST(UiLanguageTest, HelpFileNamesAndLanguageIds) {
  // The code is the two letters in front of the extension. HELPa1.chm fails on its digit, HELPdt
  // on the missing extension, and the dot in the folder dt.x is not taken for one. A failure
  // answers 0 but still delivers the code us, so the buffer is usable either way.
  struct Case {
    const char16_t* name;
    const char16_t* code;
    DWORD fromFile;
  } names[] = {
      {u"HELPdt.chm", u"dt", 1}, {u"C:\\Help\\HELPab.chm", u"ab", 1}, {u"x.chm", u"us", 0},
      {u"HELPa1.chm", u"us", 0}, {u"HELPdt", u"us", 0},                {u"", u"us", 0},
      {u"C:\\dt.x\\HELP", u"us", 0},
  };
  for (const Case& k : names) {
    // Holds no terminator at first, so the comparison below relies on the call writing one into
    // the third place.
    WCHAR code[3] = {u'?', u'?', u'?'};
    EXPECT_EQ(PrnGetLanguageCodeOfHelpFile(k.name, code, 3), k.fromFile) << std::string(k.name, k.name + 1);
    EXPECT_EQ(std::u16string(code), k.code);
  }
  // 0xFFFF means not found. English, 9, is found as number 1 only with sub-language 0; Chinese, 4,
  // is found as 16 with sub-language 2. The locale 0x0409 splits into primary 9 and sub-language 1
  // and therefore misses as well.
  struct Id {
    DWORD primary, sub, number;
  } ids[] = {{9, 1, 0xFFFF}, {9, 0, 1}, {4, 2, 16}, {0x7F, 0, 0xFFFF}};
  for (const Id& k : ids) EXPECT_EQ(PrnFindLanguageByLangId(k.primary, k.sub), k.number) << k.primary << "," << k.sub;
  EXPECT_EQ(PrnGetLanguageIdOfLcid(0x0409), 0xFFFFu);  // English with a sub-language
  EXPECT_EQ(PrnGetPrimaryLangIdOfLanguage(1), 0x09);
  // An unknown number gives language id 0 and not a default language.
  EXPECT_EQ(PrnGetPrimaryLangIdOfLanguage(999), 0);
}

TEST_F(UiDevmodeTest, TheLanguageCodeComesFromTheHelpFile) {
  SetPrinterText(u"HelpFileName", u"WXHELPdt.chm");
  PrnStoreLanguageCode(context_);
  EXPECT_EQ(std::u16string(context_->workArea->languageCode), u"dt");
  // Mode 1 reads the driver's help file.
  auto* info3 = static_cast<DRIVER_INFO_3W*>(CfgGetPrinterDriverInfo(printer_, 3));
  ASSERT_NE(info3, nullptr);
  std::u16string help = u"C:\\Drivers\\WXHELPpl.chm";
  // The record borrows these characters, so help has to outlive its use by the context. The record
  // is freed after the context, and the string goes by itself at the end of the test.
  info3->pHelpFile = help.data();
  DriverContext* c = BaseCreateContextWithFlags(printer_, printer_, nullptr, 0x301, kKindPropertySheets, nullptr, info3);
  ASSERT_NE(c, nullptr);
  // The printer data still names dt, so pl shows that the driver's record was the one consulted.
  EXPECT_EQ(std::u16string(c->workArea->languageCode), u"pl");
  EXPECT_EQ(PrnGetLanguageIdFromHelpFile(c), 11u);
  CfgDestroyContext(c, kReleaseDestroy);
  CfgFreeIfSet(info3);
  WCHAR code[3];
  // Still dt: creating the context with the driver's record has not overwritten the printer data.
  EXPECT_EQ(PrnGetLanguageCodeFromPrinterData(printer_, code, 3), 1u);
  EXPECT_EQ(std::u16string(code), u"dt");
}

TEST_F(UiDevmodeTest, AccessorsReadTheirBytes) {
  alignas(8) BYTE fixture[1236] = {};
  auto* dm = reinterpret_cast<DEVMODEW*>(fixture);
  // Offsets count from the start of the whole block, so 810 is byte 590 of the private part and
  // 446 is byte 226.
  fixture[810] = 0x05;
  fixture[446] = 3;
  // A negative number shows that the field comes back signed; read as unsigned it would be 65534.
  dm->dmColor = -2;
  EXPECT_EQ(BaseGetMachineTypeBits(dm), 0x05);
  EXPECT_EQ(BaseGetNupPostKind(dm), 3);
  EXPECT_EQ(BaseGetDevmodeColor(dm), -2);
  EXPECT_EQ(BaseGetPrivateDevmodePart(dm), fixture + 220);
  struct Flag {
    DWORD offset;
    BYTE (*get)(DriverContext*);
  } flags[] = {{1222, BaseGetPrintLogFlag}, {1223, BaseGetBidiFlag}, {1224, BaseGetNoPermissionFlag},
               {1225, BaseGetPresentUiModeFlag}, {1229, BaseGetUserCodeGetFlag}};
  for (const Flag& f : flags) {
    // The byte returns to 0 before the next row, so an accessor that reads a neighbour's offset
    // fails on the 1.
    Bytes()[f.offset] = 1;
    EXPECT_EQ(f.get(context_), 1) << f.offset;
    Bytes()[f.offset] = 0;
    EXPECT_EQ(f.get(context_), 0) << f.offset;
  }
  EXPECT_EQ(CfgGetControlSizeTable(), CfgGetControlSizeTable());
  EXPECT_EQ(CfgGetPreviewLayoutTable(), CfgGetPreviewLayoutTable());
  // Both lookups accept null as their first argument; TRUE selects the table that is counted from
  // the right.
  EXPECT_EQ(BaseGetTrayHotSpotTable(nullptr), kInputTrayHotSpots);
  EXPECT_EQ(BaseGetOutputHotSpotTable(nullptr, TRUE), kOutputTrayHotSpotsFromRight);
}

TEST_F(UiDevmodeTest, OutputOptionsAndNupKinds) {
  // Clears the whole range first, since an option left on by the fixture would be found in place
  // of the expected one.
  for (DWORD id = 10049; id <= 10103; ++id) CfgSetSettingValue(context_, id, 0);
  const OutputOptionRow* none = BaseFindInstalledOutputOption(context_);
  // With nothing installed the answer is a row with id 0xFFFF and zero trays, not null, so callers
  // can read its fields directly.
  EXPECT_EQ(none->settingId, 0xFFFF);
  EXPECT_EQ(none->trayValue, 0);
  EXPECT_EQ(none->altTrayValue, 0);
  CfgSetSettingValue(context_, 10083, 1);
  EXPECT_EQ(BaseFindInstalledOutputOption(context_)->settingId, 10083);
  CfgSetSettingValue(context_, 10060, 1);
  EXPECT_EQ(BaseFindInstalledOutputOption(context_)->settingId, 10060);  // table order, not id order
  // The answer depends on value and selector together: 36 belongs to 0x20 but not to 0x40. The
  // marker 0xFFFF and the unknown 99 give 0.
  struct Tray {
    DWORD value, selector, answer;
  } trays[] = {{36, 0x20, 1}, {36, 0x40, 0}, {5, 0x20, 1}, {6, 0x40, 1}, {0xFFFF, 0x40, 0}, {99, 0x20, 0}};
  for (const Tray& t : trays) EXPECT_EQ(BaseIsOutputOptionTrayValue(t.value, t.selector), t.answer) << t.value;
  DWORD count = 0;
  const NupRow* nup = BaseGetNupTable(&count);
  // A fatal check, because rows 3 and 4 are read next and exist only if the table has five.
  ASSERT_EQ(count, 5u);
  EXPECT_EQ(nup[3].pagesPerSheet, 9);
  EXPECT_EQ(nup[4].kind, 4);
}

TEST_F(UiDevmodeTest, InstallationServicesThatDoWork) {
  // "Permission" is pinned with the other printer-data values (printer_data_test.cpp).
  // The batch INI keys.
  WCHAR ini[MAX_PATH];
  ASSERT_EQ(InstGetBatchIniPath(context_, ini, MAX_PATH), 1u);
  EXPECT_EQ(std::u16string(ini), u"C:\\Windows\\System32\\WENX.ini");
  // Asked before the write as well, so the later true is known to come from the DrvInstSet key,
  // stored as 3 in the printer's section.
  EXPECT_FALSE(InstIsDrvInstSet(ini, u"Desk"));
  EXPECT_NE(InstWriteDrvInstSet(ini, u"Desk", 3), 0u);
  EXPECT_TRUE(InstIsDrvInstSet(ini, u"Desk"));
  EXPECT_EQ(GetPrivateProfileIntW(u"Desk", u"DrvInstSet", 0, ini), 3u);
  // The printer's defaults into a caller's DEVMODE.
  alignas(8) BYTE defaults[1236] = {};
  // Fills the full size, 220 + 1016 bytes, so a caller's buffer has to hold 1236.
  EXPECT_EQ(InstInitializePrinter(printer_, reinterpret_cast<DEVMODEW*>(defaults), 0, nullptr, nullptr), 1u);
  EXPECT_EQ(reinterpret_cast<DEVMODEW*>(defaults)->dmSize, 220);
  EXPECT_EQ(reinterpret_cast<DEVMODEW*>(defaults)->dmDriverExtra, 1016);
}

TEST_F(UiDevmodeTest, TheJobCodeServicesAreOneRequestEach) {
  HeldJobCodeStore store;
  ASSERT_NO_FATAL_FAILURE(store.Load(machine_));
  FakeJobCodeControl* control = store.control();
  const std::u16string queue = StoGetJobCodeQueueName(context_);
  // Placed in the store before it is opened; the load step below is what carries it into setting
  // 203.
  ASSERT_TRUE(FakeJcPutText(control, queue.c_str(), 1, u"U-7"));
  struct Step {
    const char* what;
    DWORD (*call)(DriverContext*);
    DWORD entry, item;  // the store call each step makes (item ~0: any item)
    DWORD openAfter;
    DWORD answer;
  } steps[] = {
      {"open", [](DriverContext* c) { return PrnOpenJobCodeStore(c); }, kFakeJcOpen, ~DWORD(0), 1, 1},
      {"save 14494", [](DriverContext* c) { return PrnSaveJobCodeItems(c, 14494); }, kFakeJcSetItem, ~DWORD(0), 1, 1},
      {"load 1", [](DriverContext* c) { return PrnLoadJobCodeItems(c, 1); }, kFakeJcGetItem, 1, 1, 1},
      // The store's own forget entry; its answer 0 is success.
      {"clear 9", [](DriverContext* c) { return PrnClearJobCodeItem(c, 9); }, kFakeJcForgetItem, 9, 1, 0},
      {"close", [](DriverContext* c) { return PrnCloseJobCodeStore(c); }, kFakeJcClose, ~DWORD(0), 0, 1},
  };
  for (const Step& k : steps) {
    // The counts add up over the steps, so each step is judged by the increase in its own entry.
    const DWORD before = FakeJcCount(control, k.entry, k.item);
    EXPECT_EQ(k.call(context_), k.answer) << k.what;
    EXPECT_GT(FakeJcCount(control, k.entry, k.item), before) << k.what;
    EXPECT_EQ(control->openStores, k.openAfter) << k.what;
  }
  // The loaded user code is the setting's text.
  WCHAR code[32] = {};
  // Read after the store was closed, so the loaded text is the context's own and does not depend
  // on an open store.
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 203), code, 32);
  EXPECT_EQ(std::u16string(code), u"U-7");
  // A kind it does not know gets a status of its own, which a caller can tell from the 0 that
  // means success.
  EXPECT_EQ(PrnClearJobCodeItem(context_, 12), kJobCodeStatusNotHandled);  // not a job-code item kind
}

}  // namespace
