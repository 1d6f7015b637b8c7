// The graphics library's build of the shared settings functions: custom sizes laid as the
// landscape page, the quality set of the programming interface, the module events it leaves out.
// The shared build's own tests run in the same suite and keep its behaviour.
#include <cstring>
#include <string>

#include "core/devmode_layout.h"
#include "core/devmode_validate.h"
#include "core/extension_modules.h"
#include "core/settings_units.h"
#include "db/setting_ids.h"
#include "fake_companions.h"
#include "gr_test_support.h"
#include "settings/devmode_merge.h"
#include "store/device_query.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"

namespace {

class GrBuildTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    context_ = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    if (context_ != nullptr) CfgDestroyContext(context_, kReleaseDestroy);
    GrMachineTest::TearDown();
  }
  DEVMODEW* Current() { return reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes); }
  // A copy of the context's DEVMODE with the given public fields.
  std::vector<BYTE> Devmode(DWORD fields, short orientation, short paper, short length, short width) {
    std::vector<BYTE> bytes(context_->settingsBlock->bytes, context_->settingsBlock->bytes + kDevmodeSize);
    auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
    dm->dmFields = fields;
    dm->dmOrientation = orientation;
    dm->dmPaperSize = paper;
    dm->dmPaperLength = length;
    dm->dmPaperWidth = width;
    return bytes;
  }

  DriverContext* context_ = nullptr;
};

TEST_F(GrBuildTest, ExplicitCustomSizesAreLaidAsTheLandscapePage) {
  constexpr DWORD kDims = DM_PAPERLENGTH | DM_PAPERWIDTH;
  struct Case {
    const char* name;
    DWORD fields;
    short orientation;
    short paper;
    short wantPaper;
    short wantLength, wantWidth;  // 0: the explicit size is not taken
  };
  const Case cases[] = {
      {"landscape custom", DM_ORIENTATION | DM_PAPERSIZE | kDims, DMORIENT_LANDSCAPE, 256, 256, 2100, 2970},
      {"portrait custom", DM_ORIENTATION | DM_PAPERSIZE | kDims, DMORIENT_PORTRAIT, 256, 256, 2970, 2100},
      {"user code with size", DM_ORIENTATION | DM_PAPERSIZE | kDims, DMORIENT_PORTRAIT, 448, 448, 2970, 2100},
      {"no paper code", DM_ORIENTATION | kDims, DMORIENT_PORTRAIT, 9, 256, 2970, 2100},
      {"standard code wins", DM_ORIENTATION | DM_PAPERSIZE | kDims, DMORIENT_PORTRAIT, 9, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> dm = Devmode(c.fields, c.orientation, c.paper, 2970, 2100);
    ASSERT_EQ(CfgMergeDevmode(context_, reinterpret_cast<DEVMODEW*>(dm.data()), kMergeInBuffer), 1u);
    EXPECT_EQ(Current()->dmPaperSize, c.wantPaper);
    if (c.wantLength == 0) {
      // The description's A4, not the explicit size.
      EXPECT_NE(CfgGetSettingValue(context_, kSetPaperFreeSizeLength),
                ULONG_PTR(CfgLengthToDots(kUnitTenthMm, 2970, 1200)));
      continue;
    }
    EXPECT_EQ(Current()->dmPaperLength, c.wantLength);
    EXPECT_EQ(Current()->dmPaperWidth, c.wantWidth);
    EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperFreeSizeLength),
              ULONG_PTR(CfgLengthToDots(kUnitTenthMm, c.wantLength, 1200)));
    EXPECT_EQ(CfgGetSettingValue(context_, kSetPaperFreeSizeWidth), ULONG_PTR(CfgLengthToDots(kUnitTenthMm, c.wantWidth, 1200)));
    // Back to a known state for the next case.
    CfgSetSettingValue(context_, kSetPaperFreeSizeLength, 0);
    CfgSetSettingValue(context_, kSetPaperFreeSizeWidth, 0);
  }
}

TEST_F(GrBuildTest, EventsOfTheUserInterfaceFindNoHandler) {
  for (DWORD event : {17u, 21u, 47u}) {
    ULONG_PTR args[4] = {};
    EXPECT_EQ(CfgSendModuleEvent(context_, event, args), 0u) << event;
    EXPECT_EQ(args[0], 0u) << event;
  }
}

TEST_F(GrBuildTest, TheUserMacroLoadsItsQualitySetWithoutItsName) {
  const WCHAR* ini = StoGetSettingsIniPath(context_);
  ASSERT_NE(ini, nullptr);
  std::u16string file(ini);
  const std::u16string section(StoGetSettingsSectionCached(context_));
  const std::u16string folder = file.substr(0, file.rfind(u'\\') + 1);
  // The printer's settings folder exists once a user has saved anything.
  for (size_t at = folder.find(u'\\', 3); at != std::u16string::npos; at = folder.find(u'\\', at + 1))
    CreateDirectoryW(folder.substr(0, at).c_str(), nullptr);
  // Each case lists only its own set; every other key names a file that is not there.
  struct Case {
    DWORD macro;
    const char16_t* key;  // null: no set belongs to the macro
  };
  const Case cases[] = {{160, u"QualityList128"}, {32, u"QualityList0"}, {39, u"QualityList7"}, {40, nullptr}};
  CfgGetWorkArea(context_)->mergeFlags |= kMergeKeepDisabled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    for (const Case& other : cases) {
      if (other.key == nullptr) continue;
      const std::u16string path = folder + (&other == &c ? u"" : u"missing-") + other.key + u".qsq";
      ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), other.key, path.c_str(), ini));
      ASSERT_TRUE(WritePrivateProfileStringW(section.c_str(), (std::u16string(other.key) + u"Name").c_str(), u"Named", ini));
    }
    if (c.key != nullptr) {
      ASSERT_EQ(StoSaveQualitySetByKey(context_, c.key), 1u);
    }
    CfgSetSettingValue(context_, kSetUseUserMacro, 1);
    CfgSetSettingValue(context_, kSetUserPrintMacro, c.macro);
    // Only the file of the macro's own key is there to be read.
    EXPECT_EQ(CfgLoadUserMacroQualitySet(context_), c.key != nullptr ? 1u : 0u);
    // The graphics library never shows the set's name.
    const auto* name = reinterpret_cast<const char*>(CfgGetSettingValue(context_, kSetUserSetName));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "");
  }
}

// The printer's answers a user without printer-data access left in the status INI: the graphics
// library prints with them and leaves them where they are, whoever prints.
TEST_F(GrBuildTest, StoredAnswersInTheStatusIniAreReadAndLeftInPlace) {
  constexpr DWORD kTray1Paper = 10175;
  WCHAR ini[MAX_PATH] = {};
  ASSERT_EQ(StoGetBidiStatusIniPath(context_, ini), 1u);
  const std::u16string path(ini);
  for (size_t at = path.find(u'\\', 3); at != std::u16string::npos; at = path.find(u'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
  const std::u16string section(kGrPrinterName);
  // As a user without printer-data access leaves them after a query.
  CfgSetSettingValue(context_, kTray1Paper, 9);
  ASSERT_EQ(StoSaveBidiSettingsToIni(context_), 1u);
  // The printer data may be written by this caller: a settings interface would move them there.
  ASSERT_EQ(StoSetPrinterDataFlag(context_, kIniKeyBidiFlag, 0), 1u);
  CfgDestroyContext(context_, kReleaseDestroy);
  CfgSweepContextCaches(TRUE);
  context_ = CfgCreateContext(printer_, printer_, nullptr, kKindGraphicsRequest);
  ASSERT_NE(context_, nullptr);
  EXPECT_EQ(CfgGetSettingValue(context_, kTray1Paper), 9u);
  EXPECT_TRUE(StoIsBidiIniFlagSet(context_));
  DWORD flag = 7;
  EXPECT_EQ(StoGetPrinterDataFlag(context_, kIniKeyBidiFlag, &flag), 1u);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(GetPrivateProfileIntW(section.c_str(), CfgGetSettingName(context_, kTray1Paper), 0, ini), 9u);
}

// The language library a context loaded for its texts goes with the context, so that no reference
// stays with the process after the last device.
TEST_F(GrBuildTest, ADestroyedContextFreesItsLanguageLibrary) {
  ASSERT_TRUE(winplat_testing::InstallFakeModuleAt(machine_, "fake_language_library",
                                                   reinterpret_cast<const char16_t*>(StoGetResourceDllPath(context_))));
  WCHAR text[64] = {};
  StoLoadResourceString(context_, 15000, text, 64, FALSE);
  HMODULE library = context_->languageLibrary;
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(WinplatModuleRefCount(library), 1u);
  CfgDestroyContext(context_, kReleaseDestroy);
  context_ = nullptr;
  EXPECT_EQ(WinplatModuleRefCount(library), 0u);
}

}  // namespace
