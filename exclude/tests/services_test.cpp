// Services of the status and capability interface on a handle's context: file checks, saved
// values, the quality save area, the object variants, merges, installed fonts and the model and
// page lookups.
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "api/status_block.h"
#include "api_devmode.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "api_services.h"
#include "api_test_support.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/languages.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "device_query_double.h"
#include "fake_companions.h"
#include "store/device_query.h"
#include "store/ini_access.h"
#include "store/paths.h"
#include "store/user_lists.h"
#include "winplat/gdi_host.h"

namespace {

using ApiServicesTest = ApiHandleTest;

// A probe never truncates or deletes a file it did not create, and removes the folder it made.
TEST_F(ApiServicesTest, CheckFileCreatable) {
  machine_.WriteFile("C/probe/existing.txt", "keep these bytes");
  std::filesystem::create_directories(machine_.root() + "/C/probe/folder");
  const struct {
    const char* path;
    BOOL ok;
    const char* leftFolder;  // host folder that must not exist afterwards, or null
  } cases[] = {
      {"C:\\probe\\existing.txt", TRUE, nullptr},
      {"C:\\probe\\new.txt", TRUE, nullptr},
      {"C:\\probe\\missing\\new.txt", TRUE, "C/probe/missing"},
      {"C:\\probe\\two\\levels\\new.txt", FALSE, "C/probe/two"},
      {"C:\\probe\\folder", FALSE, nullptr},
      {"", FALSE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    char full[MAX_PATH];
    std::memset(full, 'x', sizeof(full));
    EXPECT_EQ(ApiCheckFileCreatable(c.path, full), c.ok);
    if (c.ok) {
      EXPECT_STREQ(full, c.path);
    }
    if (c.leftFolder) {
      EXPECT_FALSE(std::filesystem::exists(machine_.root() + "/" + c.leftFolder));
    }
  }
  EXPECT_EQ(machine_.ReadFile("C/probe/existing.txt"), "keep these bytes");
  EXPECT_FALSE(std::filesystem::exists(machine_.root() + "/C/probe/new.txt"));
  EXPECT_EQ(ApiCheckFileCreatable(nullptr, nullptr), FALSE);
}

TEST_F(ApiServicesTest, MapAdjustValue) {
  const struct {
    ULONG_PTR mode, object;
    DWORD setting, expected;
  } cases[] = {
      {1, 2, 138, 972}, {0, 2, 138, 138}, {1, 0, 133, 961}, {1, 1, 143, 986},
      {1, 5, 138, 138}, {1, 2, 200, 200}, {1, 0, 163, 1043},
  };
  for (const auto& c : cases) {
    Set(128, c.mode);
    Set(129, c.object);
    EXPECT_EQ(ApiMapAdjustValue(context_, c.setting), c.expected) << c.setting << " mode " << c.mode;
  }
}

// Every setting read back from a saved block decodes as the settings store decodes it.
TEST_F(ApiServicesTest, SavedValuesDecodeAsTheStore) {
  SettingsBlock* saved = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  ASSERT_NE(saved, nullptr);
  std::mt19937 random(42);
  for (DWORD i = 0; i < kSettingsBlockSize; ++i) saved->bytes[i] = BYTE(random());
  SettingsBlock* current = context_->settingsBlock;
  context_->settingsBlock = saved;  // the store reads the same bytes
  DWORD checked = 0;
  for (ULONG_PTR i = 0; i < context_->items->count; ++i) {
    ContextSettingItem* item = &context_->items->rows[i];
    if (CfgTypeWordClass(item->typeWord) == 0 || CfgIsListSetting(DWORD(item->id))) continue;
    const ULONG_PTR expected = CfgReadSettingValue(context_, item);
    const ULONG_PTR got = ApiReadSavedSettingValue(context_, item, saved);
    EXPECT_EQ(got, expected) << "setting " << item->id << " type " << CfgTypeWordValueType(item->typeWord);
    ++checked;
  }
  context_->settingsBlock = current;
  EXPECT_GT(checked, 1000u);
  // A setting whose place lies outside the block reads nothing.
  ContextSettingItem outside = context_->items->rows[0];
  outside.typeWord = CfgMakeTypeWord(kClassWork, kTypeS32, 4);
  outside.offset = kWorkBlockSize + 100;
  EXPECT_EQ(ApiReadSavedSettingValue(context_, &outside, saved), 0u);
  outside.offset = kWorkBlockSize - 2;  // the last two bytes of the block, a 4-byte value
  EXPECT_EQ(ApiReadSavedSettingValue(context_, &outside, saved), 0u);
  CfgFreeIfSet(saved);
}

// Restoring touches the quality-set and stamp items and the three quality selectors only.
TEST_F(ApiServicesTest, QualityRestoreTouchesOnlyQualityAndStampItems) {
  Set(38, 600);
  Set(937, 50);
  Set(177, 1);
  Set(12, 3);
  ASSERT_EQ(WENXDrvSaveQualityData(handle_), 1);
  Set(38, 1200);  // quality item
  Set(937, 80);   // stamp item
  Set(177, 2);    // selector
  Set(12, 7);     // neither
  ASSERT_EQ(WENXDrvRestoreQualityData(handle_), 1);
  EXPECT_EQ(Get(38), 600u);
  EXPECT_EQ(Get(937), 50u);
  EXPECT_EQ(Get(177), 1u);
  EXPECT_EQ(Get(12), 7u);
}

// The enable steps write the interface stamp from stamp 0 under an undo push; when the push cannot
// be had they load nothing, so stamp 0 never stays loaded in place of the caller's settings.
TEST_F(ApiServicesTest, EnablingWithoutAnUndoPushLeavesTheSettingsAndWritesNoStamp) {
  Set(937, 80);
  ASSERT_EQ(StoSaveStamp(context_, 0), 1u);
  Set(937, 40);
  WCHAR section[96];
  ASSERT_EQ(StoFormatStampSection(section, 96, 256, context_), 1u);
  ASSERT_TRUE(WritePrivateProfileStringW(section, nullptr, nullptr, StoGetSettingsIniPath(context_)));
  ASSERT_FALSE(ApiHasInterfaceStamp(context_));

  ContextWorkArea* work = CfgGetWorkArea(context_);
  SettingsBlock* held = work->undo[2];
  work->undo[2] = nullptr;  // the stack cannot take a push
  EXPECT_TRUE(ApiRunEnableSteps(*entry_));
  work->undo[2] = held;
  EXPECT_EQ(Get(937), 40u) << "stamp 0 stayed loaded";
  EXPECT_FALSE(ApiHasInterfaceStamp(context_));
}

// The colour planes of the chosen user quality set are copied in from its file under an undo push
// that takes the rest of the set back out; when the push cannot be had nothing is loaded.
TEST_F(ApiServicesTest, UserQualityPlanesAreCopiedOnlyUnderAnUndoPush) {
  constexpr DWORD kMagenta = 145, kBrightness = 138, kUseUserMacro = 176, kUserPrintMacro = 179;
  // User quality set 0: its file in the work folder, read from its language section, has magenta
  // off and brightness 20.
  constexpr char16_t kListed[] = u"C:\\quality\\own.qsr";
  WCHAR copy[MAX_PATH] = {}, file[MAX_PATH] = {};
  ASSERT_EQ(StoBuildUserPresetFilePath(copy, kListed, MAX_PATH, context_), 1u);
  ASSERT_EQ(StoMakeRsqFileName(file, copy, MAX_PATH), 1u);
  const WCHAR* language = CfgCopyLanguageCode(context_);
  ASSERT_TRUE(WritePrivateProfileStringW(language, u"xdmPlaneUseCMYKMagenta", u"0", file));
  ASSERT_TRUE(WritePrivateProfileStringW(language, u"xdmBrightness", u"20", file));
  ASSERT_TRUE(WritePrivateProfileStringW(StoGetSettingsSectionCached(context_), u"QualityList0", kListed,
                                         StoGetSettingsIniPath(context_)));
  Set(kMagenta, 1);
  Set(kBrightness, 0);
  Set(kUseUserMacro, 1);
  Set(kUserPrintMacro, 32);

  ContextWorkArea* work = CfgGetWorkArea(context_);
  SettingsBlock* held = work->undo[2];
  work->undo[2] = nullptr;  // the stack cannot take a push
  ApiCopyUserQualityPlanes(context_);
  work->undo[2] = held;
  EXPECT_EQ(Get(kMagenta), 1u) << "the set was loaded without a push";
  EXPECT_EQ(Get(kBrightness), 0u) << "the set stayed loaded";

  ApiCopyUserQualityPlanes(context_);
  EXPECT_EQ(Get(kMagenta), 0u) << "the set's plane";
  EXPECT_EQ(Get(kBrightness), 0u) << "the rest of the set was taken back out";
}

// A caller's custom size is kept through the merge only when both dimensions are given.
TEST_F(ApiServicesTest, CustomSizeMergeNeedsBothDimensions) {
  std::vector<BYTE> caller(Devmode() ? kDevmodeSize : 0);
  std::memcpy(caller.data(), context_->settingsBlock->bytes, kDevmodeSize);
  auto* dm = reinterpret_cast<DEVMODEW*>(caller.data());
  const struct {
    SHORT width, length;
    bool kept;
  } cases[] = {{2100, 2970, true}, {0, 2970, false}, {2100, 0, false}};
  for (const auto& c : cases) {
    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE;
    dm->dmPaperWidth = c.width;
    dm->dmPaperLength = c.length;
    ApiMergeDevmodeKeepCustomSize(context_, dm);
    if (c.kept) {
      EXPECT_EQ(Devmode()->dmPaperWidth, c.width);
      EXPECT_EQ(Devmode()->dmPaperLength, c.length);
      EXPECT_EQ(Devmode()->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE), DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH));
    } else {
      EXPECT_FALSE(Devmode()->dmPaperWidth == c.width && Devmode()->dmPaperLength == c.length &&
                   !(Devmode()->dmFields & DM_PAPERSIZE))
          << c.width << " x " << c.length;
    }
  }
}

TEST_F(ApiServicesTest, FontInstalledInTheConfiguredList) {
  const BYTE ansi[] = {ANSI_CHARSET};
  const WinplatFontFace faces[] = {
      {u"Serif Book", ansi, 1, TRUE, FALSE},
      {u"Dot Matrix", ansi, 1, FALSE, FALSE},
      {u"Tate Gothic", ansi, 1, TRUE, TRUE},
  };
  ASSERT_TRUE(WinplatSetFontList(faces, 3));
  const struct {
    const char* face;
    BOOL installed;
  } cases[] = {
      {"Serif Book", TRUE},   {"Tate Gothic", TRUE},   {"@Tate Gothic", FALSE},
      {"Dot Matrix", FALSE},  {"serif book", FALSE},   {"Serif", FALSE},
      {"Missing Face", FALSE}, {"", FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(ApiIsFontInstalled(context_, c.face), c.installed) << c.face;
  EXPECT_EQ(ApiIsFontInstalled(context_, nullptr), FALSE);
}

// Without a readable driver record the INI path stays empty: a bare file name would be looked up
// wherever the process happens to stand.
TEST_F(ApiServicesTest, DriverIniPath) {
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kApiPrinterName), &printer, nullptr));
  WCHAR path[MAX_PATH];
  ApiGetDriverIniPath(printer, path, MAX_PATH);
  EXPECT_EQ(std::u16string(path), std::u16string(kApiDriverDirectory) + u"TV52D472.ini");
  EXPECT_EQ(ApiReadDriverIniInt(printer, u"WENXAPI", u"WENXAPIVer"), 16);
  ClosePrinter(printer);
  ApiGetDriverIniPath(nullptr, path, MAX_PATH);
  EXPECT_EQ(path[0], 0);
  EXPECT_EQ(ApiReadDriverIniInt(nullptr, u"WENXAPI", u"WENXAPIVer"), 0);
  EXPECT_EQ(ApiReadDriverIniIntByName("No such printer", u"WENXAPI", u"WENXAPIVer"), -1);
}

TEST_F(ApiServicesTest, OverlayAndFileNames) {
  const struct {
    const char* path;
    BOOL overlay;
  } cases[] = {
      {"C:\\forms\\LETTER.QPO", TRUE}, {"C:\\forms\\letter.qpo", TRUE}, {"letter.qpo", FALSE},
      {"C:\\forms\\a|b.qpo", FALSE},   {"C:\\forms\\letter.qp", FALSE}, {"C:\\fo:rms\\letter.qpo", FALSE},
      {nullptr, FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(ApiIsValidOverlayPath(c.path), c.overlay) << (c.path ? c.path : "null");
  DWORD length = 9;
  EXPECT_STREQ(ApiFindExtensionA("C:\\a.b\\name.ext", &length), "ext");
  EXPECT_EQ(length, 3u);
  EXPECT_STREQ(ApiFindExtensionA("name.ext", &length), "name.ext");
  EXPECT_EQ(length, 0u);
  EXPECT_STREQ(ApiFindFileNameA("C:\\dir\\file"), "file");
  EXPECT_EQ(ApiIsPlainDuplexType(3), TRUE);
  EXPECT_EQ(ApiIsPlainDuplexType(4), FALSE);
}

// Lookups read the version of the handle whose call runs.
TEST_F(ApiServicesTest, LookupsFollowTheHandlesVersion) {
  ApiHandleCall call(handle_);
  ASSERT_TRUE(call.valid());
  ApiSetActiveVersion(16);
  EXPECT_NE(ApiFindStatusItem(79), nullptr);
  EXPECT_EQ(ApiFindStatusItem(80), nullptr) << "inside the range, but no row";
  EXPECT_EQ(ApiGetStatusIdLimit(0), 126);
  ApiSetActiveVersion(5);
  EXPECT_EQ(ApiFindStatusItem(37), nullptr);
  EXPECT_EQ(ApiFindCapsItem(58), nullptr);
  EXPECT_NE(ApiFindCapsItem(57), nullptr);
  EXPECT_EQ(ApiGetCapsIdLimit(1), 57);
  EXPECT_EQ(ApiGetActiveVersion(), 5);
  EXPECT_EQ(ApiGetMaxVersion(), 16);
}

// Which load-share answers a model allows is kept per handle: a handle of a model without them
// never answers another model's.
TEST(ApiLoadShare, AvailabilityIsPerHandle) {
  winplat_testing::TempMachine machine;
  ASSERT_EQ(ApiSetupPrinter(machine, ApiDriverIni(16)), 1);
  // A second model: the test model whose load-share rule lists two other values of the six than the
  // three 32-bit ones the test model lists (a value the rule does not list counts as not allowed).
  std::string model = machine.ReadFile("C/Windows/System32/spool/drivers/x64/3/TV52Q179.WXD");
  ASSERT_FALSE(model.empty());
  const std::string listed =
      "  {IDC_COMMAND_RADIO_AUTO32 NULL NULL NULL}\n"
      "  {IDC_COMMAND_RADIO_PRINTER32 NULL NULL NULL}\n"
      "  {IDC_COMMAND_RADIO_DRIVER32 NULL NULL NULL}\n";
  const size_t at = model.find(listed);
  ASSERT_NE(at, std::string::npos);
  model.replace(at, listed.size(),
                "  {IDC_COMMAND_RADIO_AUTO32 NULL NULL NULL}\n  {IDC_COMMAND_RADIO_DRIVER16 NULL NULL NULL}\n");
  machine.WriteFile("host-files/share/TV52Q17S.WXD", model);
  std::string error;
  wenxsetup::DriverDefinition second{u"TAVEN ostira QT K3600 WENX Share", winplat_testing::BuildLibDir(),
                               machine.root() + "/host-files/share/TV52Q17S.WXD", {}};
  ASSERT_EQ(wenxsetup::SetupInstallDriver(second, &error), 1) << error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({u"Share", u"LPT1:", second.name, PRINTER_ATTRIBUTE_QUEUED}, &error), 1)
      << error;

  const DWORD plain = WENXDrvEnable(kApiPrinterNameA);
  const DWORD sharing = WENXDrvEnable("Share");
  ASSERT_NE(plain, 0u);
  ASSERT_NE(sharing, 0u);
  const BYTE three[kApiLoadShareRows] = {1, 0, 1, 0, 1, 0}, two[kApiLoadShareRows] = {1, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(ApiLookupHandle(sharing)->loadShareAvailable, two, kApiLoadShareRows), 0);
  EXPECT_EQ(std::memcmp(ApiLookupHandle(plain)->loadShareAvailable, three, kApiLoadShareRows), 0);
  WENXDrvDisable(plain);
  WENXDrvDisable(sharing);
}

// The defaults of a DEVMODE hand-out run on any context, with no handle behind it (the PJL option
// interface hands out defaults the same way).
TEST(ApiDefaults, FillOnAContextWithoutHandle) {
  winplat_testing::TempMachine machine;
  ASSERT_EQ(ApiSetupPrinter(machine, ApiDriverIni(16)), 1);
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kApiPrinterName), &printer, nullptr));
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindPjlOptions, 0, nullptr, nullptr);
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(ApiCurrentHandle(), nullptr);
  const ULONG_PTR copies = CfgGetSettingValue(context, 12);
  CfgSetSettingValue(context, 12, copies + 4);
  CfgSetSettingValue(context, 176, 1);  // a user quality set in use
  ApiFillDefaultsForHandout(context, 1, 16);
  EXPECT_EQ(CfgGetSettingValue(context, 12), copies);
  EXPECT_EQ(CfgGetSettingValue(context, 176), 0u);
  EXPECT_EQ(CfgGetSettingValue(context, 36), 0u);
  CfgDestroyContext(context, kReleaseDestroy);
  ClosePrinter(printer);
}

// Flag 0x10 asks the device for its configuration and its default trays; a device that does not
// answer leaves its error as the handle's last error. Without the flag the device is not asked.
TEST(ApiDevmodeDeviceQuery, AskedOnlyWithItsFlag) {
  winplat_testing::TempMachine machine;
  ASSERT_EQ(ApiSetupPrinter(machine, ApiDriverIni(16) + "[Models]\r\nTAVEN ostira QT K3600 WENX=K3600\r\n"), 1);
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter(
                {u"Bidi", u"LPT1:", kApiDriverName, PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_ENABLE_BIDI}, &error),
            1)
      << error;
  const std::u16string path = winplat_testing::InstallFakeCompanion(machine, "fake_device_query",
                                                                    winplat_testing::kDriverDirectory,
                                                                    STO_DEVICE_QUERY_LIBRARY);
  ASSERT_FALSE(path.empty()) << "fake_device_query was not built";
  HMODULE library = LoadLibraryW(path.c_str());
  ASSERT_NE(library, nullptr);
  auto* control =
      reinterpret_cast<winplat_testing::FakeBidiControlProc>(GetProcAddress(library, FAKE_BIDI_CONTROL_EXPORT))();
  std::memset(control, 0, sizeof(*control));
  winplat_testing::FakeBidiScript(control, u"Bidi");  // opens, but is not usable

  const DWORD handle = WENXDrvEnable("Bidi");
  ASSERT_NE(handle, 0u);
  const LONG init[2] = {8, 16};
  ASSERT_EQ(WENXDrvInit(handle, init), 1);
  const DWORD asked = control->openCalls;
  EXPECT_EQ(WENXDrvGetDevmode(handle, 1, nullptr), LONG(kDevmodeSize));
  EXPECT_EQ(control->openCalls, asked);
  EXPECT_EQ(WENXDrvGetLastError(handle), 0);
  EXPECT_EQ(WENXDrvGetDevmode(handle, 0x11, nullptr), LONG(kDevmodeSize));
  EXPECT_GT(control->openCalls, asked);
  EXPECT_NE(WENXDrvGetLastError(handle), 0);
  // Validating the current settings never asks the device.
  const DWORD before = control->openCalls;
  EXPECT_EQ(WENXDrvGetDevmode(handle, 0x14, nullptr), LONG(kDevmodeSize));
  EXPECT_EQ(control->openCalls, before);
  WENXDrvDisable(handle);
  FreeLibrary(library);
}

// A handle on a print server's printer keeps its name in the server-name slot and reopens the
// printer by it for every call.
TEST(ApiServerPrinter, ReopenedByItsServerName) {
  winplat_testing::TempMachine machine;
  ASSERT_EQ(ApiSetupPrinter(machine, ApiDriverIni(16)), 1);
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddConnection({u"\\\\srv\\Shared", kApiDriverName, u""}, &error), 1) << error;
  const DWORD handle = WENXDrvEnable("\\\\srv\\Shared");
  ASSERT_NE(handle, 0u);
  {
    std::shared_ptr<ApiHandleEntry> entry = ApiLookupHandle(handle);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::u16string(entry->serverName), u"\\\\srv\\Shared");
    EXPECT_EQ(entry->localName[0], 0);
    ApiHandleCall call(handle);
    HANDLE printer = nullptr;
    ASSERT_TRUE(ApiOpenContextPrinter(call.context(), &printer));
    EXPECT_EQ(call.context()->printer, printer);
    ApiClosePrinter(printer);
    EXPECT_EQ(call.context()->printer, nullptr) << "no closed handle is left in the context";
  }
  EXPECT_EQ(WENXDrvGetDevmode(handle, 1, nullptr), LONG(kDevmodeSize));
  WENXDrvDisable(handle);
}

}  // namespace
