// Device capabilities as applications ask them: the installed printer interface loaded through
// the stand-in's loader, DrvDeviceCapabilities found by name, a printer set up with the project's
// model description. The cache row runs in-process, where the test sees the library's caches.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "capabilities.h"
#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "core/settings_store.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "uires.h"
#include "ui_test_support.h"
#include "winplat/host.h"

namespace {

using CapabilitiesFn = DWORD(WINAPI*)(HANDLE, PWSTR, DWORD, PVOID, PDEVMODEW);

constexpr DWORD kFailed = 0xFFFFFFFF;
constexpr DWORD kMachineTypeByte = 810;
constexpr DWORD kNupKindByte = 446;
constexpr SIZE_T kDevmodeBytes = 1236;

class UiCapabilitiesTest : public UiMachineTest {
 protected:
  void SetUp() override {
    UiMachineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(module_.Load());
    caps_ = module_.Fn<CapabilitiesFn>("DrvDeviceCapabilities");
    ASSERT_NE(caps_, nullptr);
    // The placeholder language library, whose strings name the papers and bins.
    DriverContext* context = Create();
    WriteLanguageLibraryFor(context);
    if (context != nullptr) CfgDestroyContext(context, kReleaseDestroy);
  }
  void TearDown() override {
    module_.Free();
    UiMachineTest::TearDown();
  }

  DWORD Ask(DWORD code, void* output = nullptr, DEVMODEW* devmode = nullptr) {
    return caps_(printer_, const_cast<PWSTR>(u"Desk"), code, output, devmode);
  }
  // A list: its count first, then the values into a buffer of exactly that count.
  template <typename T>
  std::vector<T> List(DWORD code, size_t perEntry = 1) {
    const DWORD count = Ask(code);
    EXPECT_NE(count, kFailed) << code;
    if (count == kFailed || count == 0) return {};
    std::vector<T> values(size_t(count) * perEntry);
    EXPECT_EQ(Ask(code, values.data()), count) << code;
    return values;
  }

  // Printer data and the stored DEVMODE through an administrator's handle.
  HANDLE Admin() {
    PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE writer = nullptr;
    EXPECT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &writer, &admin));
    return writer;
  }
  void SetData(const char16_t* name, DWORD type, const void* data, DWORD size) {
    HANDLE writer = Admin();
    ASSERT_EQ(SetPrinterDataW(writer, const_cast<LPWSTR>(name), type,
                              static_cast<BYTE*>(const_cast<void*>(data)), size),
              DWORD(ERROR_SUCCESS));
    ClosePrinter(writer);
  }
  void SetByte(const char16_t* name, BYTE value) { SetData(name, REG_BINARY, &value, 1); }
  void SetDword(const char16_t* name, DWORD value) { SetData(name, REG_DWORD, &value, 4); }
  void DeleteData(const char16_t* name) {
    HANDLE writer = Admin();
    DeletePrinterDataW(writer, const_cast<LPWSTR>(name));
    ClosePrinter(writer);
  }
  void EditStoredDevmode(const std::function<void(BYTE*)>& edit) {
    HANDLE writer = Admin();
    DWORD needed = 0;
    GetPrinterW(writer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(writer, 2, buffer.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    ASSERT_NE(info->pDevMode, nullptr);
    edit(reinterpret_cast<BYTE*>(info->pDevMode));
    ASSERT_TRUE(SetPrinterW(writer, 2, buffer.data(), 0));
    ClosePrinter(writer);
  }

  InstalledUiModule module_;
  CapabilitiesFn caps_ = nullptr;
};

TEST_F(UiCapabilitiesTest, ConstantAndTemplateAnswers) {
  struct Case {
    DWORD code;
    DWORD answer;
  } cases[] = {
      {0, kFailed},
      {DC_SIZE, 220},
      {DC_EXTRA, 1016},
      {DC_VERSION, 0x401},
      {DC_DRIVER, 0x400},
      {DC_FILEDEPENDENCIES, 0},
      {DC_ORIENTATION, 90},
      {DC_COPIES, 999},
      {DC_BINADJUST, kFailed},
      {DC_EMF_COMPLIANT, kFailed},
      {DC_DATATYPE_PRODUCED, kFailed},
      {DC_MANUFACTURER, kFailed},
      {DC_MODEL, kFailed},
      {DC_PERSONALITY, 1},
      {DC_PRINTRATEUNIT, PRINTRATEUNIT_PPM},
      {DC_PRINTERMEM, kFailed},
      {DC_MEDIATYPENAMES, kFailed},
      {DC_MEDIATYPES, kFailed},
      // Only the low 16 bits of the code count.
      {0x10000 | DC_SIZE, 220},
      {0x10000, kFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.code), c.answer) << std::hex << c.code;

  // The extents are answered, width and length in 0.1 mm packed into the result; the output block
  // the application passed (here one byte, a guard after it) is not written.
  BYTE block[8];
  std::fill(std::begin(block), std::end(block), BYTE(0xA5));
  const DWORD low = Ask(DC_MINEXTENT, block), high = Ask(DC_MAXEXTENT, block);
  EXPECT_TRUE(std::all_of(std::begin(block), std::end(block), [](BYTE b) { return b == 0xA5; }));
  EXPECT_EQ(Ask(DC_MINEXTENT), low);
  EXPECT_EQ(Ask(DC_MAXEXTENT), high);
  EXPECT_GT(LOWORD(low), 0);
  EXPECT_LT(LOWORD(low), LOWORD(high));
  EXPECT_LT(HIWORD(low), HIWORD(high));
}

TEST_F(UiCapabilitiesTest, PersonalityFillsItsSlot) {
  WCHAR slot[32];
  std::fill(std::begin(slot), std::end(slot), WCHAR(0xAAAA));
  EXPECT_EQ(Ask(DC_PERSONALITY, slot), 1u);
  EXPECT_EQ(std::u16string(slot), u"WENX");
  for (size_t i = 4; i < 32; ++i) EXPECT_EQ(slot[i], 0) << i;
}

TEST_F(UiCapabilitiesTest, DuplexFromTheUnitsPrinterDataAndTheLock) {
  struct Case {
    const char* what;
    bool present;
    DWORD unit;
    BYTE lock;
    DWORD answer;
  } cases[] = {
      {"no value", false, 0, 0x20, kFailed},
      {"unit installed", true, 1, 0, 1},
      {"no unit", true, 0, 0, 0},
      {"no unit, duplex forced by the lock", true, 0, 0x20, 1},
      {"no unit, another lock bit", true, 0, 0x08, 0},
  };
  for (const Case& c : cases) {
    if (c.present) SetDword(u"Duplex", c.unit);
    else DeleteData(u"Duplex");
    SetByte(u"xdmLock000InfoBit", c.lock);
    EXPECT_EQ(Ask(DC_DUPLEX), c.answer) << c.what;
  }
}

TEST_F(UiCapabilitiesTest, NupListsAllKindsUnlessTheLockHoldsOne) {
  struct Case {
    const char* what;
    BYTE lock;
    BYTE storedKind;
    std::vector<LONG> pages;
  } cases[] = {
      {"no lock", 0x00, 2, {1, 2, 4, 9, 16}},
      {"lock bit with its off bit", 0x18, 2, {1, 2, 4, 9, 16}},
      {"locked to kind 2", 0x08, 2, {1, 4}},
      {"locked to kind 4", 0x08, 4, {1, 16}},
      {"locked to kind 0", 0x08, 0, {1}},
      {"locked to a kind not in the table", 0x08, 9, {1}},
  };
  for (const Case& c : cases) {
    SetByte(u"xdmLock000InfoBit", c.lock);
    EditStoredDevmode([&](BYTE* devmode) { devmode[kNupKindByte] = c.storedKind; });
    EXPECT_EQ(List<LONG>(DC_NUP), c.pages) << c.what;
  }
}

TEST_F(UiCapabilitiesTest, NupLockedWithoutAStoredDevmodeOfThisDriverOffersNothing) {
  SetByte(u"xdmLock000InfoBit", 0x08);
  // A stored DEVMODE of another driver counts as none.
  EditStoredDevmode([](BYTE* devmode) { std::memcpy(devmode + kPrivTagOffset, "othr", 4); });
  EXPECT_EQ(Ask(DC_NUP), 0u);
  EXPECT_EQ(Ask(DC_COLORDEVICE), kFailed);
}

TEST_F(UiCapabilitiesTest, ColorDeviceFromTheStoredDevmodeAndTheColorLock) {
  for (const ColorDeviceCase& c : kColorDeviceCases) {
    SetByte(u"xdmLock001InfoBit", c.lock);
    EditStoredDevmode([&](BYTE* devmode) {
      devmode[kMachineTypeByte] = c.machineType;
      reinterpret_cast<DEVMODEW*>(devmode)->dmColor = c.color;
    });
    EXPECT_EQ(Ask(DC_COLORDEVICE), c.answer) << c.what;
  }
}

TEST_F(UiCapabilitiesTest, ContextListsOfTheModelCountFirstThenValues) {
  const std::vector<WORD> papers = List<WORD>(DC_PAPERS);
  // The model's paper sizes: A3, A4, A5, A6, B4, B5, Letter, Legal, Statement, Ledger and custom.
  for (WORD paper : {WORD(DMPAPER_A3), WORD(DMPAPER_A4), WORD(DMPAPER_LETTER), WORD(DMPAPER_LEGAL)})
    EXPECT_NE(std::find(papers.begin(), papers.end(), paper), papers.end()) << paper;

  const std::vector<LONG> sizes = List<LONG>(DC_PAPERSIZE, 2);
  ASSERT_EQ(sizes.size(), 2 * papers.size());
  const size_t a4 = size_t(std::find(papers.begin(), papers.end(), WORD(DMPAPER_A4)) - papers.begin());
  EXPECT_EQ(sizes[2 * a4], 2100);
  EXPECT_EQ(sizes[2 * a4 + 1], 2970);

  const std::vector<WCHAR> names = List<WCHAR>(DC_PAPERNAMES, 64);
  ASSERT_EQ(names.size(), 64 * papers.size());
  for (size_t i = 0; i < papers.size(); ++i) {
    EXPECT_EQ(names[64 * i + 63], 0) << i;
    EXPECT_NE(names[64 * i], 0) << "paper " << papers[i] << " has a name";
  }

  const std::vector<WORD> bins = List<WORD>(DC_BINS);
  EXPECT_FALSE(bins.empty());
  const std::vector<WCHAR> binNames = List<WCHAR>(DC_BINNAMES, 24);
  EXPECT_EQ(binNames.size(), 24 * bins.size());

  const std::vector<LONG> resolutions = List<LONG>(DC_ENUMRESOLUTIONS, 2);
  ASSERT_FALSE(resolutions.empty());
  bool has600 = false;
  for (size_t i = 0; i + 1 < resolutions.size(); i += 2) has600 |= resolutions[i] == 600 && resolutions[i + 1] == 600;
  EXPECT_TRUE(has600);

  // The fields of the printer's DEVMODE after the (empty) merge.
  const DWORD fields = Ask(DC_FIELDS);
  EXPECT_NE(fields, kFailed);
  EXPECT_NE(fields & DM_PAPERSIZE, 0u);
}

TEST_F(UiCapabilitiesTest, MediaReadyListsEachLoadedPaperOnce) {
  // Trays 1 and 3 installed and loaded with A4; tray 2 installed but empty.
  DriverContext* context = Create(kContextNoAccessCheck);
  ASSERT_NE(context, nullptr);
  CfgSetSettingValue(context, 10111, 1);
  CfgSetSettingValue(context, 10112, 1);
  CfgSetSettingValue(context, 10113, 1);
  CfgSetSettingValue(context, 10175, DMPAPER_A4);
  CfgSetSettingValue(context, 10176, 0);
  CfgSetSettingValue(context, 10177, DMPAPER_A4);
  HANDLE writer = Admin();
  EXPECT_EQ(StoSavePrinterDataClass(writer, context, kClassDevice, kPassWriteUnchanged), 1u);
  ClosePrinter(writer);
  CfgDestroyContext(context, kReleaseDestroy);

  const std::vector<WCHAR> ready = List<WCHAR>(DC_MEDIAREADY, 64);
  ASSERT_EQ(ready.size(), 64u);
  EXPECT_NE(ready[0], 0);
  // Its name is the paper list's name of A4.
  const std::vector<WORD> papers = List<WORD>(DC_PAPERS);
  const std::vector<WCHAR> names = List<WCHAR>(DC_PAPERNAMES, 64);
  const size_t a4 = size_t(std::find(papers.begin(), papers.end(), WORD(DMPAPER_A4)) - papers.begin());
  ASSERT_LT(a4, papers.size());
  EXPECT_EQ(std::u16string(ready.data()), std::u16string(names.data() + 64 * a4));
}

TEST_F(UiCapabilitiesTest, CollateAndStapleFollowTheModelsValues) {
  const DWORD collate = Ask(DC_COLLATE), staple = Ask(DC_STAPLE), trueType = Ask(DC_TRUETYPE);
  EXPECT_TRUE(collate == 0 || collate == 1);
  EXPECT_TRUE(staple == 0 || staple == 1);
  EXPECT_TRUE(trueType == DWORD(DCTT_BITMAP) || trueType == DWORD(DCTT_BITMAP | DCTT_SUBDEV));
}

// The context of a run of queries waits in cache 1 for 500 ms. In-process, where the test sees the
// library's caches: a mark on the parked context survives a query within the lifetime and is gone
// from the context a later query builds.
TEST_F(UiCapabilitiesTest, ParkedContextServesTheNextQueryWithin500Ms) {
  WinplatSetClock(1000000);
  EXPECT_EQ(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr), Ask(DC_PAPERS));
  EXPECT_EQ(CfgCountCachedContexts(1), 1u);
  auto take = [&] { return BaseCreateContext(printer_, printer_, nullptr, kKindDeviceCaps, nullptr, nullptr); };
  constexpr ULONG_PTR kMark = 0x5151;
  DriverContext* parked = take();
  ASSERT_NE(parked, nullptr);
  parked->currentPage = kMark;
  CfgDestroyContext(parked, kReleaseToCache1);

  WinplatAdvanceClock(200);
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr), kFailed);
  EXPECT_EQ(CfgCountCachedContexts(1), 1u);
  DriverContext* again = take();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->currentPage, kMark) << "the query reused the parked context";
  CfgDestroyContext(again, kReleaseToCache1);

  WinplatAdvanceClock(600);
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr), kFailed);
  EXPECT_EQ(CfgCountCachedContexts(1), 1u);
  DriverContext* fresh = take();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->currentPage, kMark) << "an expired context is not reused";
  CfgDestroyContext(fresh, kReleaseDestroy);
  WinplatReleaseClock();
}

// A query without a DEVMODE answers for the printer's stored DEVMODE, whatever DEVMODE the query
// before it merged into the context that waits in the cache.
TEST_F(UiCapabilitiesTest, AQueryWithoutADevmodeSeesTheStoredOneNotTheLastCallers) {
  std::vector<BYTE> stored(kDevmodeBytes);
  auto* storedDm = reinterpret_cast<DEVMODEW*>(stored.data());
  ASSERT_EQ(UiReadStoredDevmode(printer_, storedDm), 1u);
  ASSERT_FALSE(storedDm->dmOrientation == DMORIENT_LANDSCAPE && storedDm->dmPaperSize == DMPAPER_A3);
  std::vector<BYTE> caller = stored;
  auto* callerDm = reinterpret_cast<DEVMODEW*>(caller.data());
  callerDm->dmOrientation = DMORIENT_LANDSCAPE;
  callerDm->dmPaperSize = DMPAPER_A3;
  callerDm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_FIELDS, nullptr, callerDm), kFailed);
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr), kFailed);
  // The context that answered the second query waits in the cache: what it merged shows.
  DriverContext* parked = BaseCreateContext(printer_, printer_, nullptr, kKindDeviceCaps, nullptr, nullptr);
  ASSERT_NE(parked, nullptr);
  const auto* seen = reinterpret_cast<const DEVMODEW*>(CfgGetSettingsBlock(parked)->bytes);
  EXPECT_EQ(seen->dmOrientation, storedDm->dmOrientation);
  EXPECT_EQ(seen->dmPaperSize, storedDm->dmPaperSize);
  CfgDestroyContext(parked, kReleaseToCache1);
  // A stored DEVMODE that is not this driver's: the model's defaults, portrait.
  EditStoredDevmode([](BYTE* devmode) { std::memset(devmode + 349, 0, 4); });  // its private tag
  ASSERT_EQ(UiReadStoredDevmode(printer_, storedDm), 0u);
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_FIELDS, nullptr, callerDm), kFailed);
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr), kFailed);
  parked = BaseCreateContext(printer_, printer_, nullptr, kKindDeviceCaps, nullptr, nullptr);
  ASSERT_NE(parked, nullptr);
  seen = reinterpret_cast<const DEVMODEW*>(CfgGetSettingsBlock(parked)->bytes);
  EXPECT_EQ(seen->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_NE(seen->dmPaperSize, DMPAPER_A3);
  CfgDestroyContext(parked, kReleaseDestroy);
}

// A caller's DEVMODE that sets only some fields finds the printer's values in the others, not the
// ones the query before it left in the context that waits in the cache.
TEST_F(UiCapabilitiesTest, ACallersPartialDevmodeSeesTheStoredOneNotTheLastCallers) {
  std::vector<BYTE> stored(kDevmodeBytes);
  auto* storedDm = reinterpret_cast<DEVMODEW*>(stored.data());
  ASSERT_EQ(UiReadStoredDevmode(printer_, storedDm), 1u);
  ASSERT_NE(storedDm->dmOrientation, DMORIENT_LANDSCAPE);
  ASSERT_NE(storedDm->dmPaperSize, DMPAPER_A3);
  std::vector<BYTE> landscape = stored;
  auto* landscapeDm = reinterpret_cast<DEVMODEW*>(landscape.data());
  landscapeDm->dmOrientation = DMORIENT_LANDSCAPE;
  landscapeDm->dmPaperSize = DMPAPER_A3;
  landscapeDm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_FIELDS, nullptr, landscapeDm), kFailed);
  // Public fields only, of which only the copies count.
  DEVMODEW copiesOnly{};
  std::memcpy(copiesOnly.dmDeviceName, storedDm->dmDeviceName, sizeof(copiesOnly.dmDeviceName));
  copiesOnly.dmSpecVersion = storedDm->dmSpecVersion;
  copiesOnly.dmSize = sizeof(DEVMODEW);
  copiesOnly.dmFields = DM_COPIES;
  copiesOnly.dmCopies = 3;
  EXPECT_NE(UiDeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, &copiesOnly), kFailed);
  DriverContext* parked = BaseCreateContext(printer_, printer_, nullptr, kKindDeviceCaps, nullptr, nullptr);
  ASSERT_NE(parked, nullptr);
  const auto* seen = reinterpret_cast<const DEVMODEW*>(CfgGetSettingsBlock(parked)->bytes);
  EXPECT_EQ(seen->dmOrientation, storedDm->dmOrientation);
  EXPECT_EQ(seen->dmPaperSize, storedDm->dmPaperSize);
  EXPECT_EQ(seen->dmCopies, 3);
  CfgDestroyContext(parked, kReleaseDestroy);
}

}  // namespace
