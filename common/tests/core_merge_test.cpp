// The DEVMODE merge: callers' DEVMODEs of this driver, of older versions, of other models and
// hostile ones, merged into a context built over the test model description; the public-field
// merge against a small fake description; the copies between DEVMODE versions.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <cstring>
#include <vector>

#include "core/settings_units.h"
#include "core_test_support.h"
#include "core_validate_fake_model.h"
#include "fake_companions.h"
#include "settings/devmode_merge.h"
#include "settings/devmode_version.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "store/printer_data.h"
#include "store/user_lists.h"
#include "winplat/host.h"
#include "winplat/spooler_host.h"

namespace {

class MergeTest : public CoreContextTest {
 protected:
  LONG Value(DWORD id) { return LONG(CfgGetSettingValue(context_, id)); }
  void Set(DWORD id, LONG v) { CfgSetSettingValue(context_, id, ULONG_PTR(DWORD(v))); }
  DEVMODEW* Current() { return reinterpret_cast<DEVMODEW*>(Block()); }
  // A copy of the current DEVMODE, as the caller's own record of exactly its size.
  std::vector<BYTE> Incoming() { return std::vector<BYTE>(Block(), Block() + kDevmodeSize); }
  static DEVMODEW* Dm(std::vector<BYTE>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
  static void Put(std::vector<BYTE>& bytes, DWORD offset, const void* value, size_t size) {
    std::memcpy(bytes.data() + offset, value, size);
  }
  DWORD Merge(std::vector<BYTE>& bytes, DWORD flags = kMergeFlagsStatusApi) {
    return CfgMergeDevmodeEx(context_, Dm(bytes), bytes.size(), flags);
  }
  // Byte offset of a DEVMODE setting in the private part.
  DWORD Offset(DWORD id) { return Item(id)->offset; }
};

TEST_F(MergeTest, WithoutInBufferNothingChanges) {
  std::vector<BYTE> before(Block(), Block() + kSettingsBlockSize);
  std::vector<BYTE> incoming = Incoming();
  Dm(incoming)->dmCopies = 7;
  Dm(incoming)->dmFields = DM_COPIES;
  EXPECT_EQ(Merge(incoming, DM_UPDATE), 1u);
  EXPECT_EQ(std::memcmp(before.data(), Block(), kSettingsBlockSize), 0);
}

TEST_F(MergeTest, TheContextsEnvironmentFlagsSurvive) {
  const DWORD ids[] = {706, 707, 708, 709, 710, 711, 718, 720, 721, 722};
  for (DWORD id : ids) Set(id, 0);
  std::vector<BYTE> incoming = Incoming();
  const BYTE one = 1;
  for (DWORD id : ids) Put(incoming, Offset(id), &one, 1);
  ASSERT_EQ(Merge(incoming), 1u);
  for (DWORD id : ids) EXPECT_EQ(Value(id), 0) << id;
  // The server mode is the printer's fact, whatever a DEVMODE says.
  EXPECT_EQ(Value(714), 0);
}

TEST_F(MergeTest, AForeignModelGivesItsPublicFieldsOnly) {
  std::vector<BYTE> incoming = Incoming();
  const BYTE foreignModel = BYTE(Value(35) + 1);
  Put(incoming, kPrivModelIdOffset, &foreignModel, 1);
  const LONG presentUi = Value(36);
  const BYTE changed = BYTE(presentUi == 0 ? 1 : 0);
  Put(incoming, Offset(36), &changed, 1);
  Dm(incoming)->dmCopies = 3;
  Dm(incoming)->dmFields = DM_COPIES;
  ASSERT_EQ(Merge(incoming), 1u);
  EXPECT_EQ(Current()->dmCopies, 3);
  EXPECT_EQ(Value(35), LONG(foreignModel - 1));
  EXPECT_EQ(Value(36), presentUi);
}

TEST_F(MergeTest, AnOlderPrivatePartIsConvertedAndCarriesTheDriversVersion) {
  std::vector<BYTE> incoming = Incoming();
  const DWORD older = 321;
  Put(incoming, kPrivVersionOffset, &older, 4);
  const BYTE changed = BYTE(Value(36) == 0 ? 1 : 0);
  Put(incoming, Offset(36), &changed, 1);
  ASSERT_EQ(Merge(incoming), 1u);
  EXPECT_EQ(CfgGetBlockPrivateVersion(context_->settingsBlock), 322u);
  // Its private settings were taken, not replaced by the context's.
  EXPECT_EQ(Value(36), changed);
}

TEST_F(MergeTest, DuplexAskedWithTheFunctionOffSwitchesItOnWithASideBinding) {
  Set(58, 0);
  std::vector<BYTE> incoming = Incoming();
  Dm(incoming)->dmDuplex = DMDUP_VERTICAL;
  Dm(incoming)->dmOrientation = DMORIENT_PORTRAIT;
  Dm(incoming)->dmFields = DM_DUPLEX | DM_ORIENTATION;
  ASSERT_EQ(Merge(incoming), 1u);
  EXPECT_EQ(Value(58), 1);
  EXPECT_EQ(Value(94), 3);
}

// Records whose size fields do not fit their buffer are refused without a read beyond it; a short
// old record is read only as far as it reaches.
TEST_F(MergeTest, HostileRecordsAreReadOnlyInsideTheirBuffer) {
  struct Case {
    const char* what;
    WORD size, extra;
    size_t buffer;
    DWORD expected;
  };
  const Case cases[] = {
      {"sizes beyond the buffer", 220, 1016, 600, 0},
      {"extra beyond the buffer", 220, 2000, kDevmodeSize, 0},
      {"size zero", 0, 0, 220, 0},
      {"old record, short private part", 188, 150, 188 + 150, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exactly the buffer the caller has: a read past it is caught by the sanitizers.
    auto* bytes = static_cast<BYTE*>(std::malloc(c.buffer));
    std::memset(bytes, 0x5A, c.buffer);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes);
    dm->dmSpecVersion = 0x320;
    dm->dmSize = c.size;
    dm->dmDriverExtra = c.extra;
    dm->dmFields = 0;
    std::vector<BYTE> before(Block(), Block() + kSettingsBlockSize);
    EXPECT_EQ(CfgMergeDevmodeEx(context_, dm, c.buffer, kMergeFlagsStatusApi), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(std::memcmp(before.data(), Block(), kSettingsBlockSize), 0);
    }
    WORD offsets[3];
    std::memcpy(offsets, Block() + kPrivBlockOffsets, sizeof(offsets));
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 1236);
    EXPECT_EQ(offsets[2], 6500);
    std::free(bytes);
  }
}

TEST_F(MergeTest, AFileLoadMergeRepairsARefusedPaper) {
  Current()->dmPaperSize = 30000;
  ASSERT_EQ(CfgMergeDevmode(context_, nullptr, kMergeFlagsFileLoad), 1u);
  EXPECT_NE(Current()->dmPaperSize, 30000);
  EXPECT_EQ(context_->workArea->mergeFlags, kMergeFlagsFileLoad);
}

// The tint-block plug-in: listed in the printer's data and installed in the driver's plug-in list
// file. Only with both does the merge turn the tint-block UI on, and the functions that would
// print over the blocks off.
class TintBlockMergeTest : public MergeTest {
 protected:
  void TearDown() override {
    if (admin_ != nullptr) ClosePrinter(admin_);
    admin_ = nullptr;
    MergeTest::TearDown();
  }
  void Arrange(bool listed, bool installed) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (admin_ == nullptr) {
      ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &all));
    }
    const std::string id = StoGetTintBlockPluginId();
    const std::u16string wide(id.begin(), id.end());
    const DWORD count = listed ? 1 : 0;
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(u"PluginIDCount"), REG_DWORD,
                              reinterpret_cast<BYTE*>(const_cast<DWORD*>(&count)), sizeof(count)),
              DWORD(ERROR_SUCCESS));
    ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(u"PluginID0"), REG_SZ,
                              reinterpret_cast<BYTE*>(const_cast<char16_t*>(wide.c_str())), DWORD((wide.size() + 1) * 2)),
              DWORD(ERROR_SUCCESS));
    const std::u16string directory = StoGetDriverDirectory(context_);
    ASSERT_FALSE(directory.empty());
    winplat_testing::WritePluginListFile(
        machine_, directory.substr(0, directory.size() - 1),
        installed ? "[BrelkoUI]\nCount=1\nPluginID0=" + id + "\n[" + id + "]\nInstallPath=tint\\ui.dll\n" : "");
  }
  HANDLE admin_ = nullptr;
};

TEST_F(TintBlockMergeTest, TheUiNeedsThePluginListedAndInstalled) {
  constexpr DWORD kTintBlockUi = 540, kCopyProtect = 79, kWatermark = 60;
  const struct Case {
    const char* name;
    bool listed, installed;
    LONG ui, copyProtect, watermark;
  } cases[] = {
      {"neither", false, false, 0, 0, 1},
      {"listed only", true, false, 0, 0, 1},
      {"installed only", false, true, 0, 0, 1},
      {"both", true, true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.listed, c.installed);
    Set(kTintBlockUi, c.ui == 0 ? 1 : 0);
    Set(kCopyProtect, 0);
    Set(kWatermark, 1);
    std::vector<BYTE> incoming = Incoming();
    ASSERT_EQ(Merge(incoming), 1u);
    EXPECT_EQ(Value(kTintBlockUi), c.ui);
    EXPECT_EQ(Value(kCopyProtect), c.copyProtect);
    EXPECT_EQ(Value(kWatermark), c.watermark);
  }
}

// The driver's files are looked for only when the printer lists the plug-in; a fetch of the
// driver's record is two spooler calls (its size, then the record).
TEST_F(TintBlockMergeTest, TheDriverRecordIsFetchedOnlyForAListedPlugin) {
  const struct Case {
    const char* name;
    bool listed;
    ULONGLONG queries;
  } cases[] = {
      {"no tint-block plug-in listed", false, 0},
      {"the plug-in listed", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arrange(c.listed, true);
    std::vector<BYTE> incoming = Incoming();
    const ULONGLONG before = WinplatPrinterDriverQueries();
    ASSERT_EQ(Merge(incoming), 1u);
    EXPECT_EQ(WinplatPrinterDriverQueries() - before, c.queries);
  }
}

// --- Copies between versions ----------------------------------------------------------------------

TEST(CfgCopyDevmodeTest, AnOldRecordKeepsTheTargetsShape) {
  std::vector<BYTE> source(188 + kPrivateDevmodeSize, 0x11);
  auto* s = reinterpret_cast<DEVMODEW*>(source.data());
  s->dmSpecVersion = 0x320;
  s->dmSize = 188;
  s->dmDriverExtra = WORD(kPrivateDevmodeSize);
  std::vector<BYTE> target(kDevmodeSize, 0);
  auto* t = reinterpret_cast<DEVMODEW*>(target.data());
  t->dmSize = WORD(kPublicDevmodeSize);
  t->dmDriverExtra = WORD(kPrivateDevmodeSize);
  t->dmDriverVersion = 0x100;
  EXPECT_EQ(CfgCopyDevmode(s, t), LONG(188 + kPrivateDevmodeSize));
  EXPECT_EQ(t->dmSize, kPublicDevmodeSize);
  EXPECT_EQ(t->dmDriverExtra, kPrivateDevmodeSize);
  EXPECT_EQ(t->dmDriverVersion, 0x100);
  EXPECT_EQ(t->dmSpecVersion, 0x401);
  WORD offsets[3];
  std::memcpy(offsets, target.data() + kPrivBlockOffsets, sizeof(offsets));
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[1], 1236);
  EXPECT_EQ(offsets[2], 6500);
  EXPECT_EQ(target[kPublicDevmodeSize], 0x11);  // the private part is the source's
}

TEST(CfgCopyDevmodeTest, APrivatePartOfAnotherSizeLeavesOnlyThePublicPartCopied) {
  std::vector<BYTE> source(220 + 1024, 0x22);
  auto* s = reinterpret_cast<DEVMODEW*>(source.data());
  s->dmSpecVersion = 0x401;
  s->dmSize = 220;
  s->dmDriverExtra = 1024;
  s->dmCopies = 9;
  std::vector<BYTE> target(kDevmodeSize, 0);
  auto* t = reinterpret_cast<DEVMODEW*>(target.data());
  t->dmSize = WORD(kPublicDevmodeSize);
  t->dmDriverExtra = WORD(kPrivateDevmodeSize);
  t->dmDriverVersion = s->dmDriverVersion;
  EXPECT_EQ(CfgCopyDevmode(s, t), -1);
  EXPECT_EQ(t->dmCopies, 9);
  EXPECT_EQ(target[kPublicDevmodeSize], 0);
  EXPECT_EQ(CfgCopyDevmode(nullptr, t), -1);
}

// --- Public fields against a small description -----------------------------------------------------

class PublicMergeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    model_ = std::make_unique<FakeModel>();
    current_ = *Current();
    incoming_ = current_;
    incoming_.dmFields = 0;
  }
  void TearDown() override {
    model_.reset();
    MergeTest::TearDown();
  }
  void MergeFields() { CfgMergePublicPart(&current_, &incoming_, context_); }
  std::unique_ptr<FakeModel> model_;
  DEVMODEW current_{};
  DEVMODEW incoming_{};
};

TEST_F(PublicMergeTest, CopiesAndScaleAreBoundedByTheDriversRanges) {
  incoming_.dmCopies = 5000;
  incoming_.dmScale = 50;
  incoming_.dmFields = DM_COPIES | DM_SCALE;
  current_.dmFields |= DM_SCALE;
  MergeFields();
  EXPECT_EQ(current_.dmCopies, 1);
  EXPECT_NE(current_.dmFields & DM_COPIES, 0u);
  EXPECT_EQ(current_.dmScale, 50);
  EXPECT_EQ(current_.dmFields & DM_SCALE, 0u);
}

TEST_F(PublicMergeTest, TheYResolutionAlwaysFollowsThePrintQuality) {
  incoming_.dmYResolution = 1234;
  incoming_.dmFields = DM_YRESOLUTION;
  MergeFields();
  EXPECT_EQ(current_.dmYResolution, current_.dmPrintQuality);
  EXPECT_NE(current_.dmFields & DM_YRESOLUTION, 0u);
}

TEST_F(PublicMergeTest, ACallersCustomSizeIsTakenWithItsDotCounts) {
  Set(85, 0);
  incoming_.dmPaperSize = DMPAPER_USER;
  incoming_.dmPaperLength = 2100;
  incoming_.dmPaperWidth = 1480;
  incoming_.dmFields = DM_PAPERSIZE;
  MergeFields();
  EXPECT_EQ(current_.dmPaperSize, DMPAPER_USER);
  EXPECT_EQ(current_.dmPaperLength, 2100);
  EXPECT_EQ(current_.dmPaperWidth, 1480);
  EXPECT_EQ(current_.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH));
  EXPECT_EQ((current_.dmFields & DM_PAPERSIZE) != 0, Value(471) != 0);
  EXPECT_EQ(Value(341), CfgLengthToDots(kUnitTenthMm, 2100, 1200));
  EXPECT_EQ(Value(340), CfgLengthToDots(kUnitTenthMm, 1480, 1200));
}

TEST_F(PublicMergeTest, ARefusedPaperWithoutANodeBecomesA4) {
  incoming_.dmPaperSize = 30000;
  incoming_.dmFields = DM_PAPERSIZE;
  current_.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  MergeFields();
  EXPECT_EQ(current_.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(current_.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
  EXPECT_NE(current_.dmFields & DM_PAPERSIZE, 0u);
}

TEST_F(PublicMergeTest, ARefusedFieldTakesTheModelDefaultAsTheFieldsValue) {
  // The description's default is an option code; the field holds the value the code maps to.
  struct Case {
    DWORD id, bit;
    short DEVMODEW::*field;
    short refused;
    LONG defaultCode;
    short expected;
  } const cases[] = {
      {8, DM_PAPERSIZE, &DEVMODEW::dmPaperSize, 9999, 41, DMPAPER_A4},
      {7, DM_ORIENTATION, &DEVMODEW::dmOrientation, 3, 2026, DMORIENT_PORTRAIT},
      {13, DM_DEFAULTSOURCE, &DEVMODEW::dmDefaultSource, 99, 1, 7},
  };
  for (const Case& c : cases) {
    (*model_)[c.id] = FakeNode(kNodePickOne, {DWORD(c.defaultCode)}, false, 0, 0, c.defaultCode);
    incoming_.*c.field = c.refused;
    incoming_.dmFields = c.bit;
    MergeFields();
    EXPECT_EQ(current_.*c.field, c.expected) << c.id;
  }
}

TEST_F(PublicMergeTest, AQualityOfHighTakesTheDefaultResolution) {
  for (const LONG modelDefault : {0L, 300L}) {
    if (modelDefault != 0) (*model_)[14] = FakeNode(kNodeNumeric, {}, false, 0, 0, modelDefault);
    incoming_.dmPrintQuality = DMRES_HIGH;
    incoming_.dmFields = DM_PRINTQUALITY;
    MergeFields();
    // Without a description node the driver's own default.
    EXPECT_EQ(current_.dmPrintQuality, modelDefault != 0 ? modelDefault : 600) << modelDefault;
    EXPECT_EQ(current_.dmYResolution, current_.dmPrintQuality);
  }
}

TEST_F(PublicMergeTest, AnAllowedA4KeepsItsCodeWithoutDimensionFields) {
  (*model_)[8] = FakeNode(kNodePickOne, {DMPAPER_LETTER, DMPAPER_A4});
  incoming_.dmPaperSize = DMPAPER_A4;
  incoming_.dmFields = DM_PAPERSIZE;
  current_.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
  MergeFields();
  // The code stands and the DEVMODE claims no size of its own (the fake description has no paper
  // dimensions to take).
  EXPECT_EQ(current_.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(current_.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
  EXPECT_NE(current_.dmFields & DM_PAPERSIZE, 0u);
}

TEST_F(PublicMergeTest, CollationNeedsASortType) {
  for (const bool sortType : {true, false}) {
    model_->sortType = sortType;
    incoming_.dmCollate = DMCOLLATE_TRUE;
    incoming_.dmFields = DM_COLLATE;
    MergeFields();
    EXPECT_EQ(current_.dmCollate, sortType ? DMCOLLATE_TRUE : DMCOLLATE_FALSE) << sortType;
    EXPECT_EQ((current_.dmFields & DM_COLLATE) != 0, sortType);
  }
}

TEST_F(PublicMergeTest, FormNameRules) {
  struct Case {
    const char16_t* current;
    const char16_t* incoming;
    const char16_t* expected;
    bool bit;
  };
  const Case cases[] = {
      {u"", u"Letter", u"", false},
      {u"A4", u"Letter", u"Letter", true},
      {u"A4", u"", u"", false},
  };
  for (const Case& c : cases) {
    std::memset(current_.dmFormName, 0, sizeof(current_.dmFormName));
    std::memset(incoming_.dmFormName, 0, sizeof(incoming_.dmFormName));
    std::u16string(c.current).copy(current_.dmFormName, CCHFORMNAME - 1);
    std::u16string(c.incoming).copy(incoming_.dmFormName, CCHFORMNAME - 1);
    incoming_.dmFields = DM_FORMNAME;
    current_.dmFields |= DM_FORMNAME;
    MergeFields();
    EXPECT_EQ(std::u16string(current_.dmFormName), std::u16string(c.expected));
    EXPECT_EQ((current_.dmFields & DM_FORMNAME) != 0, c.bit);
  }
  // An outside name without a terminator is cut to the field and terminated.
  current_.dmFormName[0] = u'B';
  std::fill(std::begin(incoming_.dmFormName), std::end(incoming_.dmFormName), u'x');
  MergeFields();
  EXPECT_EQ(std::u16string(current_.dmFormName).size(), size_t(CCHFORMNAME - 1));
}

}  // namespace

// --- Stored lock defaults ---------------------------------------------------------------------------


namespace {

class StoredDefaultsTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    // Installation creates the work folder of the settings INI; the stored defaults are printer
    // data that only an administrator writes.
    std::filesystem::create_directories(
        std::filesystem::path(machine_.Host(std::u16string(StoGetSettingsIniPath(context_)))).parent_path());
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &admin_, &all));
    user_ = context_->printer;
    context_->printer = admin_;
  }
  void TearDown() override {
    context_->printer = user_;
    ClosePrinter(admin_);
    MergeTest::TearDown();
  }
  LONG LockDefault(DWORD id) { return LONG(CfgGetLockDefaultSettingById(context_, id)); }
  void SetLockDefault(DWORD id, LONG value) {
    const SHORT v = SHORT(value);
    std::memcpy(CfgGetLockDefaultSettingAddress(context_, Item(id)), &v, sizeof(v));
  }
  HANDLE admin_ = nullptr;
  HANDLE user_ = nullptr;
};

TEST_F(StoredDefaultsTest, WithoutADefaultSectionTheStoredDefaultsAreWrittenBackAndTheSettingsKept) {
  ASSERT_NE(context_->workArea->lockDefaults, nullptr);
  std::memcpy(context_->workArea->lockDefaults, context_->settingsBlock, sizeof(SettingsBlock));
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont})
    *CfgGetListSettingSlot(context_->workArea->lockDefaults, id) = nullptr;
  SetLockDefault(12, 4);  // copies
  ASSERT_EQ(StoSaveLockDefaultData(admin_, context_), 1u);
  Current()->dmCopies = 2;
  std::vector<BYTE> before(Block(), Block() + kSettingsBlockSize);

  ASSERT_EQ(CfgRefreshStoredDefaultDevmode(context_), 1u);
  EXPECT_EQ(std::memcmp(before.data(), Block(), kSettingsBlockSize), 0);
  SetLockDefault(12, 9);
  ASSERT_EQ(StoLoadLockDefaultData(admin_, context_), 1u);
  EXPECT_EQ(LockDefault(12), 4);
  // The lock-default block never holds the current block's list arrays.
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont})
    EXPECT_EQ(*CfgGetListSettingSlot(context_->workArea->lockDefaults, id), nullptr) << id;
}

// The settings INI's default section is every user's to write: a plain user's edit of it never
// reaches the stored defaults, and the refresh writes the administrator's copy back over it.
TEST_F(StoredDefaultsTest, APlainUsersDefaultSectionDoesNotReachTheStoredDefaults) {
  ASSERT_NE(context_->workArea->lockDefaults, nullptr);
  std::memcpy(context_->workArea->lockDefaults, context_->settingsBlock, sizeof(SettingsBlock));
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont})
    *CfgGetListSettingSlot(context_->workArea->lockDefaults, id) = nullptr;
  SetLockDefault(12, 4);
  ASSERT_EQ(StoSaveLockDefaultData(admin_, context_), 1u);
  // A plain user writes copies 6 into the default section.
  Current()->dmCopies = 6;
  HANDLE user = WinplatCreateClientToken(FALSE);
  ASSERT_TRUE(SetThreadToken(nullptr, user));
  const DWORD written = CfgSaveDefaultSection(context_);
  ASSERT_TRUE(RevertToSelf());
  CloseHandle(user);
  ASSERT_EQ(written, 1u);
  Current()->dmCopies = 2;
  ASSERT_EQ(CfgRefreshStoredDefaultDevmode(context_), 1u);
  EXPECT_EQ(Current()->dmCopies, 2);
  SetLockDefault(12, 9);
  ASSERT_EQ(StoLoadLockDefaultData(admin_, context_), 1u);
  EXPECT_EQ(LockDefault(12), 4);
  // The section holds the administrator's value again.
  ASSERT_EQ(CfgLoadDefaultSection(context_), 1u);
  EXPECT_EQ(Current()->dmCopies, 4);
}

// Without the administrator's copy in printer data there is nothing to hand on: the refresh
// writes no empty copy back and leaves every user's default section as it was. A value that is not
// a whole block of this driver's DEVMODE (cut short, or the zeros an earlier build stored) is no
// copy either: it would hand on zeros as every user's defaults.
TEST_F(StoredDefaultsTest, WithoutTheAdministratorsCopyNothingIsWritten) {
  ASSERT_NE(context_->workArea->lockDefaults, nullptr);
  Current()->dmCopies = 5;
  ASSERT_EQ(CfgSaveDefaultSection(context_), 1u);
  const std::string ini = machine_.Host(std::u16string(StoGetSettingsIniPath(context_)));
  auto read = [&ini] {
    std::ifstream in(ini, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string iniBefore = read();
  ASSERT_NE(iniBefore.find("5"), std::string::npos);
  std::vector<BYTE> wholeZeros(kSettingsBlockSize, 0);
  const struct {
    const char* name;
    bool present;
    std::vector<BYTE> value;
  } cases[] = {
      {"no value", false, {}},
      {"0 bytes", true, {}},
      {"68 bytes", true, std::vector<BYTE>(Block(), Block() + 68)},
      {"a block of zeros", true, wholeZeros},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"LockDefaultData"));
    if (c.present) {
      ASSERT_EQ(SetPrinterDataW(admin_, const_cast<LPWSTR>(u"LockDefaultData"), REG_BINARY,
                                const_cast<BYTE*>(c.value.data()), DWORD(c.value.size())),
                DWORD(ERROR_SUCCESS));
    }
    Current()->dmCopies = 2;
    std::vector<BYTE> before(Block(), Block() + kSettingsBlockSize);
    std::vector<BYTE> lockBefore(context_->workArea->lockDefaults->bytes,
                                 context_->workArea->lockDefaults->bytes + kSettingsBlockSize);

    EXPECT_EQ(CfgRefreshStoredDefaultDevmode(context_), 0u);
    EXPECT_EQ(std::memcmp(before.data(), Block(), kSettingsBlockSize), 0);
    EXPECT_EQ(std::memcmp(lockBefore.data(), context_->workArea->lockDefaults->bytes, kSettingsBlockSize), 0);
    // The value as it was, read whole: a refresh that wrote a block would show here.
    std::vector<BYTE> stored(kSettingsBlockSize + 16);
    DWORD type = 0, size = 0;
    const DWORD got = GetPrinterDataW(admin_, const_cast<LPWSTR>(u"LockDefaultData"), &type, stored.data(),
                                      DWORD(stored.size()), &size);
    if (!c.present) {
      EXPECT_NE(got, DWORD(ERROR_SUCCESS));
    } else {
      ASSERT_EQ(got, DWORD(ERROR_SUCCESS));
      stored.resize(size);
      EXPECT_EQ(stored, c.value);
    }
    EXPECT_EQ(read(), iniBefore);
    ASSERT_EQ(CfgLoadDefaultSection(context_), 1u);
    EXPECT_EQ(Current()->dmCopies, 5);
  }
}

}  // namespace
