// Every status item the test model lets a caller set, set through WENXDrvSetStatus and read back
// through WENXDrvGetStatus: the fields the getter fills hold what the setter took. The model is the
// project's own, unchanged; the machine has a finisher with its punch unit and a folding unit
// installed and its driver offers page separation.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "caps_test_support.h"
#include "core/settings_store.h"
#include "status_records.h"
#include "store/paths.h"
#include "store/setting_codec.h"
#include "store/settings_file.h"
#include "store/user_lists.h"

extern "C" {
LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);
}

namespace {

enum : DWORD {
  kChapterTray = 1003,
  kFinisherInstalled = 10082,
  kPunchUnitInstalled = 10072,
  kFoldingUnitInstalled = 10290,
  // The driver INI's function bit that offers page separation.
  kPageSeparationBit = 0x200,
};

// One field of a caller's record: a 32-bit or 16-bit value, or a text in a field of `width` bytes.
struct Field {
  DWORD offset;
  DWORD width;  // 4, 2, or the text field's width
  DWORD value;
  const char* text;
};
Field U32(DWORD offset, DWORD value) { return {offset, 4, value, nullptr}; }
Field S16(DWORD offset, SHORT value) { return {offset, 2, DWORD(WORD(value)), nullptr}; }
Field Text(DWORD offset, DWORD width, const char* text) { return {offset, width, 0, text}; }

using Record = std::array<BYTE, 1024>;

void Write(Record& record, const Field& f) {
  if (f.text != nullptr) {
    std::memset(record.data() + f.offset, 0, f.width);
    std::memcpy(record.data() + f.offset, f.text, std::strlen(f.text));
  } else {
    std::memcpy(record.data() + f.offset, &f.value, f.width);
  }
}

std::string Describe(const Record& record, const Field& f) {
  if (f.text != nullptr) {
    const char* at = reinterpret_cast<const char*>(record.data() + f.offset);
    return "\"" + std::string(at, strnlen(at, f.width)) + "\"";
  }
  DWORD value = 0;
  std::memcpy(&value, record.data() + f.offset, f.width);
  return std::to_string(f.width == 2 ? DWORD(WORD(value)) : value);
}
std::string Expected(const Field& f) {
  return f.text != nullptr ? "\"" + std::string(f.text) + "\"" : std::to_string(f.value);
}

struct Case {
  const char* what;
  DWORD id;
  LONG version;
  LONG size;
  std::vector<Field> set;
  std::vector<Field> query;  // what the caller puts into the record it reads into
  std::vector<Field> read;   // empty: the fields that were set
};

class StatusRoundTripTest : public CapsTest {
 protected:
  // The job actions are offered only while the job-binding application is installed; it is known
  // by its installation count.
  void InstallJobBindingApplication() {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\TAVEN\\Quorvel\\Sammelo", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD count = 1;
    ASSERT_EQ(RegSetValueExW(key, u"INSTALL_COUNT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The printer's device settings name the installed options, as an administrator's device
  // settings page stores them.
  // The finisher with its punch unit, and the folding unit: punching and folding need their unit.
  void InstallFinisher() {
    PRINTER_DEFAULTSW administer{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<WCHAR*>(kApiPrinterName), &printer, &administer));
    for (DWORD id : {DWORD(kFinisherInstalled), DWORD(kPunchUnitInstalled), DWORD(kFoldingUnitInstalled)}) {
      ContextSettingItem* unit = CfgFindSettingItem(context_, id);
      ASSERT_NE(unit, nullptr) << id;
      CfgWriteSettingValue(context_, unit, 1);
      EXPECT_EQ(StoWriteSetting(printer, context_, unit, StoGetSettingsIniPath(context_)), 1u) << id;
    }
    ClosePrinter(printer);
  }
  // A machine as an installation leaves it (work folder, a TrueType font), with a driver that
  // offers page separation, a finisher installed, a chapter list of four entries from two trays, two presets of which the second is a
  // real file, and a file for the interface's own quality set.
  void OpenMachine() {
    machine_.WriteFile("fonts.list", "Arial\t0\ttruetype\n");
    machine_.WriteFile("C/presets/keep", "");
    machine_.WriteFile("C/quality/keep", "");
    InstallJobBindingApplication();
    Open({}, 16, kPageSeparationBit);
    InstallFinisher();
    WithPrinter([&] {
      const WCHAR* ini = StoGetSettingsIniPath(context_);
      const WCHAR* section = StoGetSettingsSectionCached(context_);
      ASSERT_TRUE(WritePrivateProfileStringW(section, u"ChapterMax", u"4", ini));
      ASSERT_TRUE(WritePrivateProfileStringW(section, u"ChapterTrayMax", u"2", ini));
      ASSERT_TRUE(WritePrivateProfileStringW(section, u"QualityList128", u"C:\\quality\\own.qsq", ini));
      CfgClearPresetList(context_);
      CfgAppendPresetListEntry(context_, u"C:\\presets\\none.qst", u"First", u"");
      CfgAppendPresetListEntry(context_, u"C:\\presets\\second.qst", u"Second", u"for\\nreports");
    });
    // The chapter limit is read when a handle is enabled; the preset file keeps the settings of
    // the machine as it is then.
    TearDown();
    Open({}, 16, kPageSeparationBit);
    WithPrinter([&] {
      ASSERT_EQ(StoSaveSettingsFileInSection(context_->printer, u"C:\\presets\\second.qst", 0x8002, context_), 1u);
    });
  }
};

TEST_F(StatusRoundTripTest, SetThenGet) {
  OpenMachine();
  const DWORD tray = DWORD(Get(kChapterTray));
  const std::vector<Case> cases = {
      // First: loading the preset file sets what the machine held when it was saved.
      {"preset file",
       1,
       1,
       824,
       {Text(4, 260, "C:\\presets\\second.qst")},
       {Text(4, 260, "C:\\presets\\second.qst")},
       {}},
      {"input tray", 2, 1, 32, {U32(4, 3)}, {}, {}},
      {"page separation", 73, 1, 32, {U32(4, 1)}, {}, {}},
      {"stamp: the interface's own", 17, 1, 32, {U32(4, 256), U32(28, 1)}, {}, {}},
      // Not the model's default position, so a setter that drops the type shows.
      {"staple, two on the left", 20, 1, 32, {U32(4, 67), U32(28, 1)}, {}, {}},
      {"punch at the top", 21, 1, 32, {U32(4, 1), U32(28, 1)}, {}, {}},
      {"4-up with a border line", 14, 2, 32, {U32(4, 33), U32(8, 1), U32(28, 1)}, {}, {}},
      {"scale, each side its own, centred",
       11,
       2,
       32,
       {U32(4, 3), U32(8, 150), U32(12, 75), U32(16, 1), U32(28, 1)},
       {},
       {}},
      {"cover printed on both sides", 12, 1, 32, {U32(4, 3), U32(8, 1), U32(28, 1)}, {}, {}},
      {"mark paper printed, from the second tray", 13, 1, 32, {U32(4, 2), U32(8, 3), U32(28, 1)}, {}, {}},
      // The back cover's "no print" kind is stored as type 0 and must come back as kind 1.
      {"back cover, not printed, from the second tray", 64, 1, 32, {U32(4, 1), U32(8, 3)}, {}, {}},
      {"reverse cover, printed, from the second tray", 65, 1, 32, {U32(4, 2), U32(8, 3)}, {}, {}},
      {"covers and inserted sheets on recycled paper", 66, 1, 32, {U32(4, 260)}, {}, {}},
      {"manual tray fed portrait", 58, 1, 32, {U32(4, 1), U32(8, 1)}, {}, {}},
      {"Z-fold to the left", 51, 1, 32, {U32(4, 2), U32(28, 1)}, {}, {}},
      // Lengths go to dots and back: whole millimetre multiples of 1/1200 inch survive unrounded.
      {"image shift, up and to the left", 18, 1, 32, {U32(4, 4), U32(8, 254), U32(12, DWORD(-127))}, {}, {}},
      {"duplex", 15, 1, 32, {U32(4, 2), U32(28, 1)}, {}, {}},
      // Portrait: the sides come back as width and length.
      {"paper size, read back with its sides in 0.1 mm",
       7,
       2,
       32,
       {U32(4, 11)},
       {},
       {U32(4, 11), U32(8, 1480), U32(12, 2100)}},
      {"media type", 3, 1, 32, {U32(4, 2)}, {}, {}},
      {"output tray", 4, 1, 32, {U32(4, 2)}, {}, {}},
      {"colour", 5, 1, 32, {U32(4, 1)}, {}, {}},
      {"orientation", 6, 1, 32, {U32(4, 2)}, {}, {}},
      {"copies", 9, 1, 32, {U32(4, 5)}, {}, {}},
      {"output paper", 8, 3, 32, {U32(4, 9)}, {}, {}},
      {"emulation", 25, 1, 32, {U32(4, 6)}, {}, {}},
      {"paper rotated by the emulation", 28, 2, 32, {U32(4, 1), U32(8, 2)}, {}, {}},
      {"spooled as metafiles", 48, 1, 32, {U32(4, 1)}, {}, {}},
      {"printed as an image", 49, 1, 32, {U32(4, 1)}, {}, {}},
      {"print area", 27, 1, 32, {U32(4, 2)}, {}, {}},
      {"resolution", 34, 1, 32, {U32(4, 4)}, {}, {}},
      // The second level: not the model's default, so a setter that drops the level shows.
      {"toner save, second level", 264, 1, 32, {U32(4, 2), U32(28, 1)}, {}, {}},
      {"sort, shifted", 19, 2, 32, {U32(4, 4), U32(28, 1)}, {}, {}},
      {"user id", 26, 1, 392, {Text(12, 9, "ABC")}, {}, {U32(8, 1), Text(12, 9, "ABC")}},
      {"print method: save on the device",
       10,
       3,
       484,
       {U32(4, 9), U32(8, 0x1 | 0x10 | 0x400 | 0x800), Text(12, 9, "ab1"), Text(48, 17, "plan"),
        Text(399, 9, "87654321")},
       {},
       {U32(4, 9), U32(8, 0x7FF9), Text(12, 9, "ab1"), Text(425, 17, "plan"), Text(442, 9, "87654321"),
        Text(468, 9, "87654321")}},
      {"text watermark",
       16,
       1,
       372,
       {U32(4, 1), U32(12, 1), U32(20, 1), U32(24, 1), U32(28, 2), U32(32, 40), U32(36, 48), U32(40, 30),
        Text(44, 33, "DRAFT"), Text(77, 32, "Arial")},
       {},
       {}},
      {"job action: merge", 29, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: proof", 30, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: secure", 31, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: stored", 32, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: overlay", 33, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: hold", 76, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: save", 77, 1, 32, {U32(4, 1)}, {}, {}},
      {"job action: print and save", 78, 1, 32, {U32(4, 1)}, {}, {}},
      {"output face down", 22, 1, 32, {U32(4, 1)}, {}, {}},
      {"output in order", 23, 1, 32, {U32(4, 1)}, {}, {}},
      {"blank pages left out", 24, 1, 32, {U32(4, 1)}, {}, {}},
      {"load share: the printer", 61, 1, 32, {U32(4, 1)}, {}, {}},
      {"notice when the job is printed", 52, 1, 32, {U32(4, 1)}, {}, {}},
      {"notice when the job fails", 53, 1, 32, {U32(4, 1)}, {}, {}},
      {"preview before printing", 57, 1, 32, {U32(4, 1)}, {}, {}},
      {"header and footer", 47, 1, 104, {U32(4, 1), Text(8, 32, "Arial"), U32(40, 10), U32(44, 2), U32(48, 4)}, {}, {}},
      {"text stamp",
       55,
       1,
       172,
       {U32(4, 2), U32(8, 4), U32(12, 3), U32(16, 2), U32(20, 1), Text(24, 65, "COPY"), Text(89, 32, "Arial"),
        U32(124, 36), U32(128, 1), U32(132, 45), U32(136, 0), U32(148, 3)},
       {},
       {}},
      {"sub-code 254 value", 50, 1, 300, {U32(4, 254), U32(24, 1)}, {U32(4, 254)}, {U32(24, 1)}},
      {"trace tag", 50, 1, 300, {U32(4, 256), Text(40, 260, "TAG-7")}, {U32(4, 256)}, {Text(40, 260, "TAG-7")}},
      {"chapter",
       67,
       2,
       40,
       {U32(4, 1), U32(8, 1), U32(20, 3), U32(24, 0), U32(28, tray), U32(32, 0)},
       {U32(16, 1)},
       {U32(4, 1), U32(12, 1), U32(20, 3), U32(24, 0), U32(28, tray), U32(32, 0), U32(36, 0)}},
      {"the interface's quality set", 262, 1, 32, {U32(12, 160), U32(28, 1)}, {}, {}},
      // Colour items are set only while the interface's own quality set is chosen (above).
      {"colour matching mode", 269, 1, 32, {S16(8, 2)}, {}, {}},
      {"printing without magenta", 35, 1, 32, {U32(4, 1), U32(8, 0), U32(12, 1), U32(16, 1)}, {}, {}},
      {"grey mode for photos", 39, 1, 32, {S16(8, 129)}, {}, {}},
      {"colour revision", 46, 1, 32, {S16(8, 1)}, {}, {}},
      {"brightness", 40, 1, 32, {S16(8, -20)}, {}, {}},
      {"contrast", 41, 1, 32, {S16(8, 15)}, {}, {}},
      {"saturation", 42, 1, 32, {S16(8, 7)}, {}, {}},
      {"colour balance", 43, 1, 32, {S16(8, 5), S16(10, -6), S16(12, 7)}, {}, {}},
      // Last among the colour items: from here on they are kept per object.
      {"adjusting per object", 38, 1, 32, {U32(4, 1)}, {}, {}},
      {"the object adjusted: photos", 257, 1, 32, {U32(4, 2)}, {}, {}},
      {"brightness for photos", 40, 1, 32, {S16(8, 9)}, {}, {S16(8, -20), S16(14, 9)}},
      // The matching mode above is set only while matching is off.
      {"colour matching on", 265, 1, 32, {U32(4, 1)}, {}, {}},
      {"colour matched by the driver", 266, 1, 32, {U32(4, 1)}, {}, {}},
      // Adjusted per object (above), the value goes to the chosen object's variant, read at +14
      // for photos; the value for all objects stays.
      {"matching intent for photos: proof", 267, 1, 32, {S16(8, 2)}, {}, {S16(8, 0), S16(14, 2)}},
      {"matched on the printer's side", 268, 1, 32, {U32(4, 1)}, {}, {}},
      {"preset number",
       56,
       2,
       824,
       {U32(816, 2)},
       {U32(816, 0)},
       {Text(264, 37, "Second"), Text(301, 513, "for\r\nreports")}},
      // The getters of both authentication items answer the mode; the texts are checked below.
      {"authentication with a network key", 60, 1, 44, {U32(4, 2), Text(8, 33, "net-key")}, {}, {U32(4, 2)}},
      {"authentication user", 59, 1, 524, {Text(8, 257, "ada"), Text(265, 259, "pass")}, {}, {U32(4, 2)}},
      // Index paper is turned and shifted only while it is the media.
      {"media: index paper", 3, 1, 32, {U32(4, 272)}, {}, {}},
      {"index paper, turned and shifted", 62, 1, 32, {U32(4, 2)}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record set{};
    std::memcpy(set.data(), &c.version, 4);
    for (const Field& f : c.set) Write(set, f);
    // No changed-items bitmap: what was set must be there to read whether or not one was asked.
    if (WENXDrvSetStatus(handle_, c.id, set.data(), nullptr, 1) != 0) {
      ADD_FAILURE() << "the set was refused with " << WENXDrvGetLastError(handle_);
      continue;
    }

    Record got{};
    for (const Field& f : c.query) Write(got, f);
    if (WENXDrvGetStatus(handle_, c.id, got.data(), c.version) != c.size) {
      ADD_FAILURE() << "the get was refused with " << WENXDrvGetLastError(handle_);
      continue;
    }
    for (const Field& f : c.read.empty() ? c.set : c.read) EXPECT_EQ(Describe(got, f), Expected(f)) << "+" << f.offset;
  }
  const auto settingText = [&](DWORD id) {
    return std::string(reinterpret_cast<const char*>(CfgGetSettingAddress(context_, CfgFindSettingItem(context_, id))));
  };
  EXPECT_EQ(settingText(1112), "ada");
  EXPECT_EQ(settingText(1113), "pass");
  EXPECT_EQ(settingText(1114), "net-key");
  // The job actions were also kept for the job-binding application: the word that packs them all,
  // under one key.
  WORD actions = 0;
  std::memcpy(&actions, CfgGetSettingAddress(context_, CfgFindSettingItem(context_, 215)), sizeof(actions));
  EXPECT_NE(actions, 0u);
  EXPECT_EQ(GetPrivateProfileIntW(StoGetSettingsSectionCached(context_), u"xdmAction", -1,
                                  StoGetSettingsIniPath(context_)),
            UINT(actions));
}

}  // namespace
