// Per-printer data: the load and save walks over printer data and the settings INI, the packed
// lock values and their conversion from single values, the action word, the alternative-key pass
// of the chapter settings, the save of changed device settings only, the locked values, the
// lock-default block as stored, the rights a save needs, and a whole round trip through a second
// context.
#include <windows.h>

#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/lock_bits.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "store/font_lists.h"
#include "store/printer_data.h"
#include "store_printer_test_support.h"
#include "winplat/spooler_host.h"

namespace {

using StoPrinterDataTest = StoPrinterTest;

DWORD Value(DriverContext* c, DWORD id) { return DWORD(CfgGetSettingValue(c, id)); }

TEST_F(StoPrinterDataTest, SingleLockValuesAreConvertedToPackedValuesOnTheFirstLoad) {
  const DWORD on = 1;
  SetRaw(u"LockDriver", &on, 4);
  SetRaw(u"LockSourceTray", &on, 4);
  SetRaw(u"LockColor", &on, 4);
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Value(c, 10386), 1u);
  EXPECT_EQ(Value(c, 10419), 1u);
  EXPECT_EQ(Value(c, 10426), 1u);
  EXPECT_EQ(Value(c, 10418), 0u);
  EXPECT_EQ(Raw(u"xdmLockInfo"), (std::vector<BYTE>{1, 0, 0, 0}));
  EXPECT_EQ(Raw(u"xdmLock000InfoBit"), (std::vector<BYTE>{0x02}));
  EXPECT_EQ(Raw(u"xdmLock001InfoBit"), (std::vector<BYTE>{0x01}));

  // From now on the packed values rule: the single values are not read again.
  const DWORD off = 0;
  SetRaw(u"LockSourceTray", &off, 4);
  const BYTE duplexOnly = 0x20;
  SetRaw(u"xdmLock000InfoBit", &duplexOnly, 1);
  DriverContext* again = BuildAdmin();
  EXPECT_EQ(Value(again, 10419), 0u);
  EXPECT_EQ(Value(again, 10423), 1u);
}

TEST_F(StoPrinterDataTest, APackedLockByteSetsExactlyItsBits) {
  const BYTE packed = 0x22;
  SetRaw(u"xdmLock000InfoBit", &packed, 1);
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  for (DWORD id = 10418; id <= 10425; ++id) {
    const DWORD expected = id == 10419 || id == 10423 ? 1 : 0;  // bits 1 (tray) and 5 (duplex)
    EXPECT_EQ(Value(c, id), expected) << id;
  }
  EXPECT_TRUE(CfgIsTrayLocked(c));
  EXPECT_TRUE(CfgIsDuplexLocked(c));
}

TEST_F(StoPrinterDataTest, TheActionWordCarriesTheSixteenActionBits) {
  DriverContext* first = BuildAdmin();
  ASSERT_NE(first, nullptr);
  const std::u16string ini = IniPath(first);
  const std::u16string section = Section(first);
  WriteIni(ini, section.c_str(), u"xdmAction", u"5");
  // The single keys of the action bits belong to the settings files, not to this walk.
  WriteIni(ini, section.c_str(), u"ACT_PROOFPRINT", u"1");

  DriverContext* c = BuildAdmin();
  for (DWORD id = 211; id <= 226; ++id) {
    const DWORD expected = id == 211 || id == 213 ? 1 : 0;
    EXPECT_EQ(Value(c, id), expected) << id;
  }
  CfgSetSettingValue(c, 212, 1);
  EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevmode, 0), 1u);
  EXPECT_EQ(ReadIni(ini, section.c_str(), u"xdmAction"), "7");
  // The setting's own key is restored after the word was read and written.
  EXPECT_EQ(StoTestNarrow(CfgFindSettingItem(c, 211)->key), "ACT_SECUREPRINT");
}

TEST_F(StoPrinterDataTest, IniValuesOfTheWalk) {
  DriverContext* first = BuildAdmin();
  ASSERT_NE(first, nullptr);
  const std::u16string ini = IniPath(first);
  const std::u16string section = Section(first);
  struct Case {
    DWORD id;
    const WCHAR* key;    // given to the setting for the case (null: its own)
    const WCHAR* value;  // null: the key is absent
    const char* expected;
  };
  const Case cases[] = {
      {994, nullptr, u"abc", "0"},          // letters only: 0
      {994, nullptr, u"12x", "12"},         // digits up to the first other character
      {994, nullptr, nullptr, "77"},        // absent: unchanged
      {1112, u"UserNameKey", u"", ""},      // a blankable text is emptied by a present empty key
      {1112, u"UserNameKey", nullptr, "77"},  // and kept without the key
      {953, nullptr, u"", "77"},            // any other text keeps its value when empty
      {953, nullptr, u"C:\\ovl", "C:\\ovl"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    WriteIni(ini, section.c_str(), k.key != nullptr ? k.key : CfgFindSettingItem(first, k.id)->key, k.value);
    DriverContext* c = BuildAdmin();
    ContextSettingItem* item = CfgFindSettingItem(c, k.id);
    const WCHAR* savedKey = item->key;
    const ULONG_PTR savedStorage = item->storage;
    if (k.key != nullptr) item->key = k.key, item->storage = kStorageIni;
    const bool text = CfgTypeWordValueType(item->typeWord) >= kTypeAnsiText;
    if (text)
      CfgSetSettingText(c, item, u"77");
    else
      CfgSetSettingValue(c, k.id, 77);
    EXPECT_EQ(StoLoadPrinterDataClass(admin_, c, kClassWork, 0), 1u);
    EXPECT_EQ(text ? Text(c, k.id) : std::to_string(Value(c, k.id)), k.expected);
    item->key = savedKey;
    item->storage = savedStorage;
    WriteIni(ini, section.c_str(), k.key != nullptr ? k.key : item->key, nullptr);
  }
}

TEST_F(StoPrinterDataTest, AWorkBlockSaveMovesTheChapterSettingsToTheIniByName) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  for (DWORD id = 1005; id <= 1009; ++id) CfgSetSettingValue(c, id, id - 1000);
  EXPECT_EQ(StoSaveIniSettings(admin_, c), 1u);
  const std::u16string ini = IniPath(c);
  const std::u16string section = Section(c);
  const WCHAR* names[] = {u"wdmChapterUseTray4", u"wdmChapterUseTray5", u"wdmChapterUseTray6",
                          u"wdmChapterUseTray7", u"wdmChapterUseTray8"};
  for (DWORD i = 0; i < 5; ++i) EXPECT_EQ(ReadIni(ini, section.c_str(), names[i]), std::to_string(5 + i)) << i;
  // Settings the chapter module holds back stay where they were.
  EXPECT_EQ(ReadIni(ini, section.c_str(), u"wdmSpecial8"), "<missing>");
  EXPECT_EQ(CfgFindSettingItem(c, 1176)->key, nullptr);
  EXPECT_EQ(CfgFindSettingItem(c, 10012)->storage, ULONG_PTR(kStorageSettings));

  // A context that loads with the same pass finds them again.
  DriverContext* next = BuildAdmin();
  EXPECT_EQ(StoLoadPrinterDataClass(admin_, next, kClassWork, kPassAlternateKeys), 1u);
  EXPECT_EQ(Value(next, 1007), 7u);
}

TEST_F(StoPrinterDataTest, ADeviceBlockSaveWritesOnlyWhatChanged) {
  struct Case {
    DWORD mode;
    DWORD flags;
    bool unchangedWritten;
  };
  const Case cases[] = {
      {0, 0, false},
      {0, kPassWriteUnchanged, true},
      {2, 0, true},  // only a context built for the printer knows what is unchanged
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode * 10 + (k.flags != 0));
    DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"RAM"));
    DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"Tray2Paper"));
    DriverContext* c = BuildAdmin(k.mode);
    ASSERT_NE(c, nullptr);
    CfgSetSettingValue(c, kSetPrinterMemory, 256);
    EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, k.flags), 1u);
    EXPECT_EQ(Raw(u"RAM"), (std::vector<BYTE>{0, 1, 0, 0}));
    EXPECT_EQ(Present(u"Tray2Paper"), k.unchangedWritten);
  }
}

TEST_F(StoPrinterDataTest, PassFlagsChooseTheDeviceSettingsSaved) {
  struct Case {
    DWORD flags;
    bool ram;   // 10012, a setting the device query fills
    bool lock;  // the packed locks and the locked resolution: the administrator's
    bool serverUse;  // 10001, not filled by the query
  };
  const Case cases[] = {
      {kPassWriteUnchanged, true, true, true},
      {kPassWriteUnchanged | kPassQueriedDevice, true, false, false},
      {kPassWriteUnchanged | kPassOptionRange, false, false, false},
  };
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    for (const WCHAR* name : {u"RAM", u"xdmLock000InfoBit", u"LockResolutionBoth", u"ServerUse"})
      DeletePrinterDataW(admin_, const_cast<LPWSTR>(name));
    EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, k.flags), 1u);
    EXPECT_EQ(Present(u"RAM"), k.ram);
    EXPECT_EQ(Present(u"xdmLock000InfoBit"), k.lock);
    EXPECT_EQ(Present(u"LockResolutionBoth"), k.lock);
    EXPECT_EQ(Present(u"ServerUse"), k.serverUse);
  }
}

// While one lives, another thread holds the settings mutex and a wait for it lasts 50 ms.
class OtherThreadHoldsTheSettingsMutex {
 public:
  OtherThreadHoldsTheSettingsMutex() : savedWait_(CfgSetSettingsMutexWait(50)) {
    holder_ = std::thread([this] {
      EXPECT_EQ(CfgLockSettingsMutex(nullptr), 1u);
      held_.set_value();
      done_.get_future().wait();
      CfgUnlockSettingsMutex(nullptr);
    });
    held_.get_future().wait();
  }
  ~OtherThreadHoldsTheSettingsMutex() {
    done_.set_value();
    holder_.join();
    CfgSetSettingsMutexWait(savedWait_);
  }

 private:
  DWORD savedWait_;
  std::promise<void> held_, done_;
  std::thread holder_;
};

TEST_F(StoPrinterDataTest, TheWalksWaitForTheSettingsMutex) {
  DriverContext* c = BuildAdmin();
  DriverContext* inside = BuildAdmin(kContextNoMutex);  // its creator holds the mutex already
  ASSERT_NE(c, nullptr);
  ASSERT_NE(inside, nullptr);
  std::optional<OtherThreadHoldsTheSettingsMutex> held(std::in_place);
  DeletePrinterDataW(admin_, const_cast<LPWSTR>(u"RAM"));
  CfgSetSettingValue(c, kSetPrinterMemory, 64);
  EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, 0), 0u);
  EXPECT_FALSE(Present(u"RAM"));
  EXPECT_EQ(StoLoadPrinterDataClass(admin_, c, kClassDevice, 0), 0u);
  CfgSetSettingValue(inside, kSetPrinterMemory, 64);
  EXPECT_EQ(StoSavePrinterDataClass(admin_, inside, kClassDevice, 0), 1u);
  EXPECT_TRUE(Present(u"RAM"));
  held.reset();
  EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, 0), 1u);
}

TEST_F(StoPrinterDataTest, ASaveWithoutAdministratorAccessFailsForPrinterDataOnly) {
  DriverContext* c = Build(user_);
  ASSERT_NE(c, nullptr);
  CfgSetSettingValue(c, kSetPrinterMemory, 512);
  CfgSetSettingValue(c, 994, 9);
  EXPECT_EQ(StoSavePrinterDataClass(user_, c, kClassDevice, 0), 0u);
  EXPECT_FALSE(Present(u"RAM"));
  EXPECT_EQ(StoSavePrinterDataClass(user_, c, kClassWork, 0), 1u);
  EXPECT_EQ(ReadIni(IniPath(c), Section(c).c_str(), u"ChapterMax"), "9");
}

TEST_F(StoPrinterDataTest, EachLockThatIsOnIsAppliedEvenWhenAnEarlierOneFails) {
  const BYTE locks000 = 0x06;  // tray and media type
  const BYTE locks001 = 0x01;  // colour
  SetRaw(u"xdmLock000InfoBit", &locks000, 1);
  SetRaw(u"xdmLock001InfoBit", &locks001, 1);
  const DWORD media = 3, color = 1;  // "LockTrayData" is missing
  SetRaw(u"LockMediaData", &media, 4);
  SetRaw(u"LockColorData", &color, 4);
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  CfgSetSettingValue(c, 13, 7);
  CfgSetSettingValue(c, 54, 0);
  CfgSetSettingValue(c, 15, 2);
  StoTestLockCommands().clear();
  EXPECT_EQ(StoApplyLockedValues(admin_, c), 0u);
  EXPECT_EQ(Value(c, 13), 7u);  // the tray keeps its value
  EXPECT_EQ(Value(c, 54), 3u);
  EXPECT_EQ(Value(c, 15), 1u);
  EXPECT_EQ(StoTestLockCommands(), (std::vector<DWORD>{kCommandCopyLockValues}));

  const DWORD tray = 4;
  SetRaw(u"LockTrayData", &tray, 4);
  EXPECT_EQ(StoApplyLockedValues(admin_, c), 1u);
  EXPECT_EQ(Value(c, 13), 4u);
}

TEST_F(StoPrinterDataTest, NupAndDuplexLocksSwitchTheirFunctionOn) {
  const BYTE locks = 0x28;  // N-up and duplex
  SetRaw(u"xdmLock000InfoBit", &locks, 1);
  const DWORD kind = 2, type = 4, duplex = 1;
  SetRaw(u"LockNUPPOSTKindData", &kind, 4);
  SetRaw(u"LockNUPTypeData", &type, 4);
  SetRaw(u"LockDuplexTypeData", &duplex, 4);
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  CfgSetSettingValue(c, 56, 0);
  CfgSetSettingValue(c, 58, 0);
  EXPECT_EQ(StoApplyLockedValues(admin_, c), 1u);
  EXPECT_EQ(Value(c, 56), 1u);
  EXPECT_EQ(Value(c, 91), 2u);
  EXPECT_EQ(Value(c, 92), 4u);
  EXPECT_EQ(Value(c, 58), 1u);
  EXPECT_EQ(Value(c, 94), 1u);
}

// True when `needle` occurs in `bytes` as ANSI or UTF-16 text.
bool HoldsText(const std::vector<BYTE>& bytes, const std::string& needle) {
  std::string wide;
  for (char ch : needle) wide += ch, wide += '\0';
  const std::string all(bytes.begin(), bytes.end());
  return all.find(needle) != std::string::npos || all.find(wide) != std::string::npos;
}

TEST_F(StoPrinterDataTest, StoredLockDefaultsHoldNoPasswordAndNoAddress) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  SettingsBlock* defaults = CfgGetBlockOfKind(c, kBlockLockDefaults);
  ASSERT_NE(defaults, nullptr);
  // The stored defaults are a copy of a current block, whose DEVMODE carries the driver's sizes.
  auto* devmode = reinterpret_cast<DEVMODEW*>(defaults->bytes);
  devmode->dmSize = WORD(kPublicDevmodeSize);
  devmode->dmDriverExtra = WORD(kPrivateDevmodeSize);
  for (DWORD id : {207u, 208u, 610u, 682u, 1113u, 1114u}) {
    ContextSettingItem* item = CfgFindSettingItem(c, id);
    BYTE* field = CfgGetLockDefaultSettingAddress(c, item);
    ASSERT_NE(field, nullptr) << id;
    const bool wide = CfgTypeWordValueType(item->typeWord) == kTypeWideText;
    const char secret[] = "Secret9";
    for (DWORD i = 0; i < sizeof(secret) - 1; ++i) field[wide ? 2 * i : i] = BYTE(secret[i]);
  }
  std::vector<void*> slots;
  for (DWORD id : {kSetFontTable, kSetDeviceFont, kSetOptionFont, kSetInstOptionFont}) {
    void** slot = CfgGetListSettingSlot(defaults, id);
    ASSERT_NE(slot, nullptr);
    *slot = reinterpret_cast<void*>(ULONG_PTR(0x7F00AB120000ull + id));
    slots.push_back(slot);
  }
  CfgGetLockDefaultSettingAddress(c, CfgFindSettingItem(c, 12))[0] = 9;  // dmCopies

  ASSERT_EQ(StoSaveLockDefaultData(admin_, c), 1u);
  const std::vector<BYTE> stored = Raw(u"LockDefaultData");
  ASSERT_EQ(stored.size(), size_t(kSettingsBlockSize));
  EXPECT_FALSE(HoldsText(stored, "Secret9"));
  for (void* slot : slots) {
    const size_t at = static_cast<BYTE*>(slot) - defaults->bytes;
    EXPECT_EQ(std::vector<BYTE>(stored.begin() + at, stored.begin() + at + 8), std::vector<BYTE>(8, 0)) << at;
  }
  // The block in memory is not changed by saving it.
  EXPECT_NE(*static_cast<void**>(slots[0]), nullptr);
  for (void* slot : slots) *static_cast<void**>(slot) = nullptr;

  // Stored bytes that carry an address and a count load as an empty list.
  std::vector<BYTE> hostile = stored;
  const size_t at = static_cast<BYTE*>(slots[1]) - defaults->bytes;
  std::memset(hostile.data() + at, 0x41, 8);
  const BYTE* count = CfgGetBlockSettingAddress(defaults, CfgFindSettingItem(c, kSetDeviceFontNum));
  ASSERT_NE(count, nullptr);
  hostile[count - defaults->bytes] = 5;
  SetRaw(u"LockDefaultData", hostile.data(), DWORD(hostile.size()));
  const BYTE defaultsLock = 0x01;
  SetRaw(u"xdmLock000InfoBit", &defaultsLock, 1);
  DriverContext* next = BuildAdmin();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(CfgGetLockDefaultSettingById(next, 12), 9u);
  EXPECT_EQ(CfgGetLockDefaultSettingById(next, kSetDeviceFont), 0u);
  EXPECT_EQ(CfgGetLockDefaultSettingById(next, kSetDeviceFontNum), 0u);

  // A value larger than a block is not loaded at all.
  std::vector<BYTE> oversized(kSettingsBlockSize + 1, 0x41);
  SetRaw(u"LockDefaultData", oversized.data(), DWORD(oversized.size()));
  EXPECT_EQ(StoLoadLockDefaultData(admin_, next), 0u);
  EXPECT_EQ(CfgGetLockDefaultSettingById(next, 12), 9u);

  // A value shorter than the block is no stored copy: nothing loads, and the block keeps its values
  // rather than take zeros for the part the value lacks.
  const size_t copiesAt = CfgGetLockDefaultSettingAddress(next, CfgFindSettingItem(next, 12)) -
                          CfgGetBlockOfKind(next, kBlockLockDefaults)->bytes;
  ASSERT_GT(copiesAt, 0u);
  const std::vector<BYTE> shorter(stored.begin(), stored.begin() + copiesAt);
  SetRaw(u"LockDefaultData", shorter.data(), DWORD(shorter.size()));
  EXPECT_EQ(StoLoadLockDefaultData(admin_, next), 0u);
  EXPECT_EQ(CfgGetLockDefaultSettingById(next, 12), 9u);
}

TEST_F(StoPrinterDataTest, SettingsSavedByOneContextAreFoundByTheNext) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  CfgSetSettingValue(c, kSetPrinterMemory, 1024);
  CfgSetSettingValue(c, kSetTray1Paper, 9);
  CfgSetSettingValue(c, kSetTray2Paper, 1);
  CfgSetSettingText(c, CfgFindSettingItem(c, kSetPrintPostTray1Name), u"Upper bin");
  CfgSetSettingValue(c, 10419, 1);   // tray lock
  CfgSetSettingValue(c, 10426, 1);   // colour lock
  CfgSetSettingValue(c, 10434, 3);   // locked resolution code
  CfgSetSettingValue(c, 994, 12);    // a work-block INI setting
  CfgSetSettingValue(c, 348, 0x55);  // a DEVMODE INI setting
  auto* fonts = static_cast<DeviceFontRecord*>(CfgAllocZeroed(2 * sizeof(DeviceFontRecord)));
  fonts[0] = {7, u"Dev One"};
  fonts[1] = {9, u"Dev Two"};
  StoFreeFontListSettings(c);
  CfgSetSettingValue(c, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(fonts));
  CfgSetSettingValue(c, kSetDeviceFontNum, 2);

  EXPECT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, 0), 1u);
  EXPECT_EQ(StoSaveIniSettings(admin_, c), 1u);
  EXPECT_EQ(StoSaveDeviceFontList(admin_, c, kFontSkipUnchanged), 1u);

  DriverContext* next = BuildAdmin();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Value(next, kSetPrinterMemory), 1024u);
  EXPECT_EQ(Value(next, kSetTray1Paper), 9u);
  EXPECT_EQ(Value(next, kSetTray2Paper), 1u);
  EXPECT_EQ(Text(next, kSetPrintPostTray1Name), "Upper bin");
  EXPECT_TRUE(CfgIsTrayLocked(next));
  EXPECT_TRUE(CfgIsColorLocked(next));
  EXPECT_FALSE(CfgIsMediaTypeLocked(next));
  EXPECT_EQ(Value(next, 10434), 3u);
  EXPECT_EQ(Value(next, 994), 12u);
  EXPECT_EQ(Value(next, 348), 0x55u);
  ASSERT_EQ(Value(next, kSetDeviceFontNum), 2u);
  const auto* loaded = reinterpret_cast<const DeviceFontRecord*>(CfgGetSettingValue(next, kSetDeviceFont));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded[1].number, 9);
  EXPECT_EQ(StoTestNarrow(loaded[1].name), "Dev Two");
  // What was loaded from the printer is the new context's starting point, not a change.
  EXPECT_EQ(next->workArea->settingsChanged, 0u);
}

// A load of the work and DEVMODE settings reads the settings section once for both walks: each
// load reads the file as it stands then, and a load that cannot take the mutex changes nothing.
TEST_F(StoPrinterDataTest, AWorkAndDevmodeLoadReadsTheFileAsItStandsAtEachLoad) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  const std::u16string ini = IniPath(c);
  const std::u16string section = Section(c);
  const WCHAR* workKey = CfgFindSettingItem(c, 994)->key;
  for (const auto& [work, devmode] : {std::pair{u"12", u"34"}, std::pair{u"13", u"35"}}) {
    WriteIni(ini, section.c_str(), workKey, work);
    WriteIni(ini, section.c_str(), u"FrontFunc", devmode);
    CfgSetSettingValue(c, 994, 1);
    CfgSetSettingValue(c, 348, 1);
    EXPECT_EQ(StoLoadPrinterDataSettings(admin_, kLoadWorkAndDevmode, c), 1u);
    EXPECT_EQ(std::to_string(Value(c, 994)), StoTestNarrow(work));
    EXPECT_EQ(std::to_string(Value(c, 348)), StoTestNarrow(devmode));
  }

  std::optional<OtherThreadHoldsTheSettingsMutex> held(std::in_place);
  WriteIni(ini, section.c_str(), workKey, u"14");
  EXPECT_EQ(StoLoadPrinterDataSettings(admin_, kLoadWorkAndDevmode, c), 0u);
  EXPECT_EQ(Value(c, 994), 13u);
  held.reset();
  EXPECT_EQ(StoLoadPrinterDataSettings(admin_, kLoadWorkAndDevmode, c), 1u);
  EXPECT_EQ(Value(c, 994), 14u);
  WriteIni(ini, section.c_str(), workKey, nullptr);
  WriteIni(ini, section.c_str(), u"FrontFunc", nullptr);
}

TEST_F(StoPrinterDataTest, ContextsThatDoNotReadTheIniKeepTheirDevmodeSettings) {
  DriverContext* first = BuildAdmin();
  ASSERT_NE(first, nullptr);
  WriteIni(IniPath(first), Section(first).c_str(), u"FrontFunc", u"99");
  const DWORD before = Value(first, 348);
  ASSERT_NE(before, 99u);
  DriverContext* light = BuildAdmin(1 | kContextLoadDevice);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(Value(light, 348), before);
  EXPECT_EQ(Value(BuildAdmin(), 348), 99u);
}

TEST_F(StoPrinterDataTest, QueriedDeviceSettingsLeaveTheLocksOut) {
  struct Case {
    DWORD id;
    BOOL queried;
  };
  const Case cases[] = {{10012, TRUE}, {10175, TRUE}, {10001, FALSE}, {10011, FALSE}, {10354, FALSE},
                        {10386, FALSE}, {10419, FALSE}, {10434, FALSE}, {1453, FALSE}};
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  for (const Case& k : cases) EXPECT_EQ(StoIsQueriedDeviceItem(CfgFindSettingItem(c, k.id)), k.queried) << k.id;
  EXPECT_FALSE(StoIsQueriedDeviceItem(nullptr));
}

TEST_F(StoPrinterDataTest, TheHelpFileNameIsReadWithinTheBuffer) {
  const char16_t name[] = u"TV52HJP.chm";
  SetRaw(u"HelpFileName", name, sizeof(name), REG_SZ);
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  WCHAR buffer[32];
  EXPECT_EQ(StoGetHelpFileName(buffer, sizeof(buffer), c), 1u);
  EXPECT_EQ(StoTestNarrow(buffer), "TV52HJP.chm");
  WCHAR small[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(StoGetHelpFileName(small, sizeof(small), c), 0u);  // does not fit
  EXPECT_EQ(small[0], 0);
}

// A load walk takes the printer's data in one enumeration; each read from it answers as the
// spooler would have for that name at that moment.
TEST_F(StoPrinterDataTest, ASnapshotAnswersEachNameAsTheSpoolerDoes) {
  const BYTE four[4] = {1, 2, 3, 4};
  SetRaw(u"xdmFour", four, sizeof(four));
  SetRaw(u"xdmEmpty", four, 0);
  const DWORD number = 7;
  SetRaw(u"xdmNumber", &number, sizeof(number), REG_DWORD);
  // A name beyond ASCII, which only the system's case rules can match.
  SetRaw(u"xdm\u00C4rger", four, 2);
  const StoPrinterDataSnapshot snapshot(admin_);
  const struct Case {
    const char16_t* name;
    DWORD size;
  } cases[] = {
      {u"xdmFour", 4},   {u"XDMfour", 16},    {u"xdmFour", 3},           {u"xdmEmpty", 4},
      {u"xdmNumber", 4}, {u"xdmMissing", 4},  {u"xdmFou", 4},            {u"xdmFourX", 4},
      {u"", 4},          {u"xdm\u00E4rger", 4}, {u"xdm\u00C4rger", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StoTestNarrow(c.name) + " in " + std::to_string(c.size));
    BYTE fromSnapshot[16], fromPrinter[16];
    std::memset(fromSnapshot, 0xEE, sizeof(fromSnapshot));
    std::memset(fromPrinter, 0xEE, sizeof(fromPrinter));
    DWORD snapshotType = 99, printerType = 99, snapshotNeeded = 99, printerNeeded = 99;
    const DWORD snapshotResult = snapshot.Get(c.name, &snapshotType, fromSnapshot, c.size, &snapshotNeeded);
    const DWORD printerResult = GetPrinterDataW(admin_, const_cast<LPWSTR>(c.name), &printerType, fromPrinter,
                                                c.size, &printerNeeded);
    EXPECT_EQ(snapshotResult, printerResult);
    EXPECT_EQ(snapshotType, printerType);
    EXPECT_EQ(snapshotNeeded, printerNeeded);
    EXPECT_EQ(std::memcmp(fromSnapshot, fromPrinter, sizeof(fromSnapshot)), 0);
  }
}

// A printer without driver data: every name is missing, and no name is asked of the spooler.
TEST_F(StoPrinterDataTest, ASnapshotOfNoDataAnswersEveryNameMissing) {
  DWORD needed = 0, count = 0;
  EnumPrinterDataExW(admin_, u"PrinterDriverData", nullptr, 0, &needed, &count);
  std::vector<BYTE> records(needed + 1);
  ASSERT_EQ(EnumPrinterDataExW(admin_, u"PrinterDriverData", records.data(), needed, &needed, &count),
            DWORD(ERROR_SUCCESS));
  std::vector<std::u16string> names;
  for (DWORD i = 0; i < count; ++i)
    names.push_back(reinterpret_cast<const PRINTER_ENUM_VALUESW*>(records.data())[i].pValueName);
  for (const std::u16string& name : names)
    ASSERT_EQ(DeletePrinterDataW(admin_, const_cast<LPWSTR>(name.c_str())), DWORD(ERROR_SUCCESS));
  const StoPrinterDataSnapshot snapshot(admin_);
  const ULONGLONG before = WinplatPrinterDataValueReads();
  BYTE data[4];
  DWORD type = 0;
  needed = 0;
  EXPECT_EQ(snapshot.Get(u"xdmAnything", &type, data, sizeof(data), &needed), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(WinplatPrinterDataValueReads(), before);
}

// A load of the device settings reads the printer's data in one enumeration, not one spooler call
// per setting; the values it loads are those stored.
TEST_F(StoPrinterDataTest, ADeviceLoadDoesNotAskForEachValue) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(StoSavePrinterDataClass(admin_, c, kClassDevice, kPassWriteUnchanged), 1u);
  const ContextSettingItem* item = CfgFindSettingItem(c, kSetPrinterMemory);
  ASSERT_TRUE(item != nullptr && item->key != nullptr);
  const DWORD ram = 96;
  SetRaw(item->key, &ram, CfgTypeWordSize(item->typeWord));
  const ULONGLONG before = WinplatPrinterDataValueReads();
  ASSERT_EQ(StoLoadPrinterDataSettings(admin_, kLoadDeviceBlock, c), 1u);
  const ULONGLONG reads = WinplatPrinterDataValueReads() - before;
  EXPECT_EQ(Value(c, kSetPrinterMemory), ram);
  // The three packed lock values, the lock-default block and the font lists are read by name.
  EXPECT_LE(reads, 10u);
}

}  // namespace

namespace {

class StoStoredDevmodeTest : public StoPrinterTest {
 protected:
  // Stores `devmode` as the printer's DEVMODE through the spooler.
  void StoreDevmode(std::vector<BYTE>& devmode) {
    DWORD needed = 0;
    GetPrinterW(admin_, 2, nullptr, 0, &needed);
    std::vector<BYTE> record(needed);
    ASSERT_TRUE(GetPrinterW(admin_, 2, record.data(), needed, &needed));
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(record.data());
    info->pDevMode = reinterpret_cast<DEVMODEW*>(devmode.data());
    ASSERT_TRUE(SetPrinterW(admin_, 2, record.data(), 0));
  }
};

TEST_F(StoStoredDevmodeTest, OnlyThisDriversOwnStoredDevmodeIsCopied) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  CfgSetSettingText(c, CfgFindSettingItem(c, 207), u"hunter2");
  std::vector<BYTE> own(c->settingsBlock->bytes, c->settingsBlock->bytes + kDevmodeSize);
  reinterpret_cast<DEVMODEW*>(own.data())->dmCopies = 6;
  CfgSetSettingText(c, CfgFindSettingItem(c, 207), u"");

  std::vector<BYTE> foreign = own;
  foreign[kPrivModelIdOffset] = 12;  // another model
  StoreDevmode(foreign);
  EXPECT_EQ(StoLoadStoredDevmode(c), 0u);
  EXPECT_EQ(reinterpret_cast<DEVMODEW*>(c->settingsBlock->bytes)->dmCopies, 1);

  StoreDevmode(own);
  EXPECT_EQ(StoLoadStoredDevmode(c), 1u);
  EXPECT_EQ(reinterpret_cast<DEVMODEW*>(c->settingsBlock->bytes)->dmCopies, 6);
  EXPECT_EQ(Text(c, 207), "");  // a password never travels from the printer's DEVMODE
}

}  // namespace

namespace {

TEST_F(StoPrinterTest, ALoadedWorkBlockFollowsTheBuildOptions) {
  DriverContext* c = BuildAdmin();
  ASSERT_NE(c, nullptr);
  // Settings 1185-1200 say which build options (7, 8 and 11 here) the driver was built with.
  for (DWORD id = 1185; id <= 1200; ++id) {
    const DWORD option = id - 1185;
    EXPECT_EQ(CfgGetSettingValue(c, id), option == 7 || option == 8 || option == 11 ? 1u : 0u) << id;
  }
  // The lock module hears command 312 once the work block's lock settings are reached.
  EXPECT_EQ(StoTestLockCommands(), (std::vector<DWORD>{kCommandCopyLockValues}));
}

}  // namespace
