// Default settings blocks: the driver's fixed defaults without a description, the printer's stored
// and default DEVMODEs (taken, refused, hostile), secrets, environment flags.
#include <cstring>
#include <string>
#include <vector>

#include "core/devmode_validate.h"
#include "core/printer_services.h"
#include "core/system_services.h"
#include "core_test_support.h"
#include "core_validate_fake_model.h"
#include "settings/devmode_defaults.h"

namespace {

class DefaultsTest : public CoreContextTest {
 protected:
  static DEVMODEW* AsDevmode(BYTE* bytes) { return reinterpret_cast<DEVMODEW*>(bytes); }
  // The current block's DEVMODE part with a job password and a copy count set.
  std::vector<BYTE> StoredDevmode(short copies) {
    CfgSetSettingValue(context_, 207, reinterpret_cast<ULONG_PTR>("hunter2"));
    reinterpret_cast<DEVMODEW*>(Block())->dmCopies = copies;
    std::vector<BYTE> bytes(Block(), Block() + kDevmodeSize);
    CfgSetSettingValue(context_, 207, 0);
    return bytes;
  }
  // A context built for a printer whose record carries `devmode`.
  DriverContext* BuildWith(std::vector<BYTE>& devmode, DWORD mode) {
    PRINTER_INFO_2W info{};
    WCHAR name[] = u"Desk";
    info.pPrinterName = name;
    info.pDevMode = AsDevmode(devmode.data());
    return CfgBuildContext(printer_, nullptr, nullptr, mode, kKindStatusApi, 0, &info,
                           nullptr);
  }
  static std::string Text(DriverContext* c, DWORD id) {
    ContextSettingItem* item = CfgFindSettingItem(c, id);
    WCHAR buffer[64] = {};
    CfgGetSettingText(c, item, buffer, 64);
    return std::string(buffer, buffer + std::char_traits<char16_t>::length(buffer));
  }
};

TEST_F(DefaultsTest, WithoutDescriptionTheDriverDefaultsFillThePublicFields) {
  const DEVMODEW* dm = AsDevmode(Block());
  EXPECT_EQ(dm->dmCopies, 1);
  EXPECT_EQ(dm->dmPaperSize, 9);
  EXPECT_EQ(dm->dmDefaultSource, 7);
  EXPECT_EQ(dm->dmPrintQuality, 600);
  EXPECT_EQ(dm->dmYResolution, 600);
  EXPECT_EQ(dm->dmColor, 2);
  EXPECT_EQ(dm->dmTTOption, 3);
  EXPECT_EQ(dm->dmOrientation, 1);
  // Sort types can be chosen with the compiled-in option table, so collation is offered; it
  // follows setting 61, which is off.
  EXPECT_EQ(dm->dmFields, 0xFF03u);
  EXPECT_EQ(dm->dmCollate, 0);
  EXPECT_EQ(std::u16string(dm->dmFormName), u"A4");
  EXPECT_EQ(dm->dmSize, kPublicDevmodeSize);
  EXPECT_EQ(dm->dmDriverExtra, kPrivateDevmodeSize);
  // The block is recognised as this driver's own by the next reader.
  EXPECT_TRUE(CfgIsOwnPrivateDevmode(dm, kDevmodeSize));
  EXPECT_EQ(CfgGetSettingValue(context_, 35), 179u);
  EXPECT_EQ(Text(context_, 1250), "9.00");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Block() + 228)), "TV52D470.ini");
  struct Flag {
    DWORD id;
    ULONG_PTR value;
  } flags[] = {{706, 1}, {707, 2}, {708, 1}, {709, 0}, {710, 0}, {711, 0}, {705, 0}, {716, 0}};
  for (const Flag& f : flags) EXPECT_EQ(CfgGetSettingValue(context_, f.id), f.value) << f.id;
  // Repair-table defaults that the pass writes for unnamed settings.
  EXPECT_EQ(CfgGetSettingValue(context_, 411), 1u);
  // A fresh block records no user change.
  EXPECT_EQ(context_->workArea->settingsChanged, 0u);
}

TEST_F(DefaultsTest, StoredDevmodeIsTakenWithoutItsSecrets) {
  std::vector<BYTE> stored = StoredDevmode(5);
  DriverContext* c = BuildWith(stored, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(AsDevmode(c->settingsBlock->bytes)->dmCopies, 5);
  EXPECT_EQ(Text(c, 207), "");
  CfgDestroyContext(c, kReleaseDestroy);
  // Mode 3 builds from the defaults even from this driver's own DEVMODE.
  c = BuildWith(stored, 3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(AsDevmode(c->settingsBlock->bytes)->dmCopies, 1);
  EXPECT_EQ(Text(c, 207), "");
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(DefaultsTest, ForeignStoredDevmodeLeavesNothingBehind) {
  std::vector<BYTE> stored = StoredDevmode(5);
  stored[kPrivModelIdOffset] = 12;  // another model
  // A value the defaults leave alone, which must not come from the refused record either.
  DriverContext* probe = context_;
  ContextSettingItem* bidi = CfgFindSettingItem(probe, 722);
  ASSERT_NE(bidi, nullptr);
  const LONG offset = CfgGetClassBlockOffset(kClassDevmode) + LONG(bidi->offset);
  stored[offset] = 1;
  DriverContext* c = BuildWith(stored, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(AsDevmode(c->settingsBlock->bytes)->dmCopies, 1);
  EXPECT_EQ(CfgGetSettingValue(c, 722), 0u);
  EXPECT_EQ(Text(c, 207), "");
  EXPECT_EQ(CfgGetSettingValue(c, 35), 179u);
  CfgDestroyContext(c, kReleaseDestroy);
}

TEST_F(DefaultsTest, DevmodeExtentIsCheckedBeforeAnyRead) {
  struct Case {
    size_t buffer;
    WORD size;
    WORD extra;
    BOOL ok;
  } cases[] = {
      {kDevmodeSize, 220, 1016, TRUE},
      {kDevmodeSize - 1, 220, 1016, FALSE},  // the private part runs past the buffer
      {300, 220, 1016, FALSE},
      {220, 220, 0, TRUE},
      {220, 40, 0, FALSE},  // too short to hold its own size fields
      {60, 0, 0, FALSE},    // the size fields themselves lie outside
  };
  for (const Case& c : cases) {
    // Exactly the buffer's bytes, so that any read past them is a fault the sanitizers see.
    std::vector<BYTE> bytes(c.buffer, 0);
    if (c.buffer >= 72) {
      AsDevmode(bytes.data())->dmSize = c.size;
      AsDevmode(bytes.data())->dmDriverExtra = c.extra;
    }
    EXPECT_EQ(CfgCheckDevmodeExtent(AsDevmode(bytes.data()), bytes.size()), c.ok) << c.buffer << "/" << c.size;
  }
}

TEST_F(DefaultsTest, HostileDevmodesAreRefusedAndLeaveTheBlockAlone) {
  std::vector<BYTE> own = StoredDevmode(5);
  // A record that claims a full private part in a buffer holding only part of it.
  std::vector<BYTE> cut(own.begin(), own.begin() + 400);
  auto* fresh = static_cast<SettingsBlock*>(CfgAllocZeroed(sizeof(SettingsBlock)));
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(CfgTakeStoredDevmode(context_, fresh, AsDevmode(cut.data()), cut.size()));
  EXPECT_EQ(std::vector<BYTE>(fresh->bytes, fresh->bytes + kDevmodeSize), std::vector<BYTE>(kDevmodeSize, 0));
  CfgFreeIfSet(fresh);

  const std::vector<BYTE> before(Block(), Block() + kDevmodeSize);
  EXPECT_EQ(CfgApplyPrinterDefaultDevmode(context_, AsDevmode(cut.data()), cut.size()), 0u);
  EXPECT_EQ(std::vector<BYTE>(Block(), Block() + kDevmodeSize), before);
  // The same record whole is this driver's own: taken, without the password.
  EXPECT_EQ(CfgApplyPrinterDefaultDevmode(context_, AsDevmode(own.data()), own.size()), 1u);
  EXPECT_EQ(AsDevmode(Block())->dmCopies, 5);
  EXPECT_EQ(Text(context_, 207), "");
}

TEST_F(DefaultsTest, ModelStepNamesPresetsByStringIdAndSparesLockedSettings) {
  FakeModel model;
  model[37] = {kNodePickOne, {119, 120, 121}, false, 0, 0, 121};
  model[54] = {kNodePickOne, {1, 2, 3}, false, 0, 0, 1};
  model[36] = {kNodePickOne, {1, 2}, false, 0, 0, 2};
  CfgSetSettingValue(context_, 54, 3);
  CfgSetSettingValue(context_, 10420, 1);  // media type locked
  CfgLoadModelDefaults(context_);
  EXPECT_EQ(CfgGetSettingValue(context_, 37), 2u);
  EXPECT_EQ(CfgGetSettingValue(context_, 54), 3u);
  EXPECT_EQ(CfgGetSettingValue(context_, 36), 2u);
  CfgSetSettingValue(context_, 10420, 0);
  CfgLoadModelDefaults(context_);
  EXPECT_EQ(CfgGetSettingValue(context_, 54), 1u);
  // The UI-mode flag follows setting 36.
  CfgSetEnvironmentFlags(context_);
  EXPECT_EQ(CfgGetSettingValue(context_, 712), 1u);
}

TEST_F(DefaultsTest, PresetDefaultBecomesAPresetNumberOrZero) {
  // The description names presets by string id; anything else, including no node, is preset 0.
  struct Case {
    bool described;
    LONG defaultValue;
    DWORD stored;
  } cases[] = {{false, 0, 0},    {true, 118, 0xFFFFFFFFu}, {true, 119, 0},  {true, 121, 2},
               {true, 134, 15}, {true, 135, 0},           {true, 117, 0}, {true, 0, 0}};
  for (const Case& c : cases) {
    FakeModel model;
    if (c.described) model[37] = {kNodePickOne, {118, 119, 121, 134}, false, 0, 0, c.defaultValue};
    CfgSetSettingValue(context_, 37, 7);
    CfgLoadModelDefaults(context_);
    EXPECT_EQ(CfgGetSettingValue(context_, 37), c.stored) << c.defaultValue;
  }
}

TEST_F(DefaultsTest, PrintersDefaultDevmodeIsTakenFromTheSpoolerWithoutSecrets) {
  std::vector<BYTE> stored = StoredDevmode(4);
  PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, &admin)) << GetLastError();
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, info.data(), needed, &needed));
  reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pDevMode = AsDevmode(stored.data());
  ASSERT_TRUE(SetPrinterW(printer, 2, info.data(), 0)) << GetLastError();
  // Mode 3 builds the defaults, then takes the printer's own default DEVMODE over them.
  DriverContext* c = CfgBuildContext(printer, nullptr, nullptr, 3, kKindStatusApi, 0, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(AsDevmode(c->settingsBlock->bytes)->dmCopies, 4);
  EXPECT_EQ(Text(c, 207), "");
  CfgDestroyContext(c, kReleaseDestroy);
  ClosePrinter(printer);
}

}  // namespace
