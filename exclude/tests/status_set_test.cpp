// Setting status items: the core's version check, refusals, rollback and changed-items bitmap,
// and the setters of the items with short records.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "api/status_block.h"
#include "api_services.h"
#include "caps_test_support.h"
#include "core/devmode_layout.h"
#include "core/driver_context.h"
#include "core/extension_modules.h"
#include "core/languages.h"
#include "core/settings_units.h"
#include "db/db.h"
#include "model/model_query.h"
#include "settings/module_chapters.h"
#include "store/paths.h"
#include "store/printer_data.h"
#include "store/user_lists.h"

extern "C" LONG WINAPI WENXDrvSetStatus(DWORD handle, DWORD id, void* record, BYTE* changed, LONG mode);
extern "C" LONG WINAPI WENXDrvGetStatus(DWORD handle, DWORD id, void* record, LONG version);

namespace {

// A short caller record (32 bytes): version, then 32-bit fields at +4 ... +28.
struct Record {
  DWORD field[8] = {};
};
Record Rec(DWORD version, std::initializer_list<std::pair<DWORD, DWORD>> fields) {
  Record r;
  r.field[0] = version;
  for (auto [offset, value] : fields) std::memcpy(reinterpret_cast<BYTE*>(r.field) + offset, &value, 4);
  return r;
}
Record Short16(DWORD offset, SHORT value) {
  Record r;
  r.field[0] = 1;
  std::memcpy(reinterpret_cast<BYTE*>(r.field) + offset, &value, 2);
  return r;
}

bool BitSet(const BYTE* bitmap, DWORD id) { return (bitmap[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0; }

// A rule that puts the copies back to their default when more than 99 are asked: a set of more
// copies passes its setter and is then refused by its verifier.
const std::vector<ModelEdit> kCopiesGuard = {
    {"*Transact 7=ConvertOlder:", "*Transact 8=CopiesGuard: { {ManyCopies CopiesDefault} }\n*Transact 7=ConvertOlder:"},
    {"  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n",
     "  {WXD_ConvertDevmode NULL NULL NULL NULL ConvertOlder NULL NULL}\n"
     "  {WXD_IDC_PRESET_EDIT_COPIES NULL NULL NULL NULL CopiesGuard NULL NULL}\n"},
};

class StatusSetTest : public CapsTest {
 protected:
  LONG SetStatus(DWORD id, Record& record, BYTE* bitmap = nullptr, LONG mode = 1) {
    return WENXDrvSetStatus(handle_, id, &record, bitmap, mode);
  }
  LONG LastError() { return WENXDrvGetLastError(handle_); }
  DEVMODEW* Devmode() { return reinterpret_cast<DEVMODEW*>(context_->settingsBlock->bytes); }
  std::vector<BYTE> Part(DWORD offset, DWORD size) {
    const BYTE* bytes = context_->settingsBlock->bytes + offset;
    return {bytes, bytes + size};
  }
  std::string IniText() { return ReadTextFile(machine_.Host(StoGetSettingsIniPath(context_))); }
  // Makes the handle's last error `code` through an id no row serves.
  void PresetLastError() {
    Record r = Rec(1, {});
    ASSERT_EQ(SetStatus(80, r), -1);
    ASSERT_EQ(LastError(), 2);
  }
  // Opens the copies-guard context with one chapter entry (page 3, tray 2) and four copies set.
  void OpenWithOneChapter() {
    Open(kCopiesGuard);
    Set(994, 4);  // wdmChapterMax
    Set(996, 1);
    ChapterRecord* chapter = CfgGetChapterRecord(context_, 0);
    ASSERT_NE(chapter, nullptr);
    chapter->page = 3;
    chapter->tray = 2;
    Record first = Rec(1, {{4, 4}});
    ASSERT_EQ(SetStatus(9, first), 0);
  }
};

// A newer record than the item knows: strict mode changes nothing and sets no last error; any other
// mode applies it and answers the item's version.
TEST_F(StatusSetTest, NewerRecordByMode) {
  Open();
  PresetLastError();
  const ULONG_PTR copies = Get(12);
  Record record = Rec(2, {{4, 5}});
  EXPECT_EQ(SetStatus(9, record, nullptr, 2), 1);
  EXPECT_EQ(Get(12), copies);
  EXPECT_EQ(LastError(), 2);
  EXPECT_EQ(SetStatus(9, record, nullptr, 1), 1);
  EXPECT_EQ(Get(12), 5u);
  EXPECT_EQ(LastError(), 2);
}

// A success leaves the preset number at 255 and the previous last error; a setter's refusal
// without a reason leaves 7.
TEST_F(StatusSetTest, SuccessAndPlainRefusal) {
  Open();
  PresetLastError();
  Set(37, 3);
  Record ok = Rec(1, {{4, 12}});
  EXPECT_EQ(SetStatus(9, ok), 0);
  EXPECT_EQ(BYTE(CfgGetOptionValue(context_, 37)), 255) << "the preset number no longer names a preset";
  EXPECT_EQ(LastError(), 2);
  Record bad = Rec(1, {{4, 5000}});
  EXPECT_EQ(SetStatus(9, bad), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get(12), 12u);
}

// A set the rules undo fails in its verifier and leaves the DEVMODE, the work block, the chapter
// list and the settings INI as they were, with a zero bitmap.
TEST_F(StatusSetTest, FailedSetRollsBack) {
  ASSERT_NO_FATAL_FAILURE(OpenWithOneChapter());
  ContextWorkArea* work = CfgGetWorkArea(context_);
  const auto devmode = Part(0, kDevmodeSize);
  const auto workBlock = Part(kWorkBlockOffset, kWorkBlockSize);
  const std::vector<BYTE> chapters(reinterpret_cast<BYTE*>(work->chapterRecords),
                                   reinterpret_cast<BYTE*>(work->chapterRecords + work->chapterCapacity));
  // The settings INI holds what the context holds, as after any save.
  WithPrinter([&] { StoSaveDeviceSettingsAsIniKeys(context_); });
  const std::string ini = IniText();

  std::array<BYTE, 64> bitmap;
  bitmap.fill(0xFF);
  Record many = Rec(1, {{4, 150}});
  EXPECT_EQ(SetStatus(9, many, bitmap.data()), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Part(0, kDevmodeSize), devmode);
  EXPECT_EQ(Part(kWorkBlockOffset, kWorkBlockSize), workBlock);
  EXPECT_EQ(std::vector<BYTE>(reinterpret_cast<BYTE*>(work->chapterRecords),
                              reinterpret_cast<BYTE*>(work->chapterRecords + work->chapterCapacity)),
            chapters);
  EXPECT_EQ(IniText(), ini);
  EXPECT_EQ(bitmap, (std::array<BYTE, 64>{}));
}

// Saves of the work settings with their chapter list, seen by the chapter module's slot.
int g_chapterSaves = 0;
DWORD CountChapterSaves(DriverContext* context, DWORD event, ULONG_PTR* args, void* buffer) {
  if (event == kEventClassSaved && args != nullptr && LONG(args[0]) == kClassWork && args[1] == kPassAlternateKeys)
    ++g_chapterSaves;
  return CfgHandleChapterEvent(context, event, args, buffer);
}

// A refused set writes the work settings back once when it left the chapter list as it was (a
// second write would give the same file), and the file is as before the set.
TEST_F(StatusSetTest, ARefusedSetThatLeftTheChaptersWritesTheSettingsBackOnce) {
  LONG count = 0;
  const ExtensionModule* rows = CfgGetExtensionModuleTable(&count);
  ASSERT_EQ(count, kExtensionModuleCount);
  std::array<ExtensionModule, kExtensionModuleCount> modules;
  std::copy(rows, rows + count, modules.begin());
  modules[kModuleChapters - 1].eventHandler = CountChapterSaves;
  const ExtensionModuleTable table{modules.data(), count};
  CfgSetExtensionModuleTable(&table);
  struct PutBack {
    ~PutBack() { CfgSetExtensionModuleTable(nullptr); }
  } putBack;
  ASSERT_NO_FATAL_FAILURE(OpenWithOneChapter());
  WithPrinter([&] { StoSaveDeviceSettingsAsIniKeys(context_); });
  const std::string ini = IniText();
  g_chapterSaves = 0;
  Record many = Rec(1, {{4, 150}});  // passes its setter, refused by its verifier
  EXPECT_EQ(SetStatus(9, many), -1);
  EXPECT_EQ(g_chapterSaves, 1);
  EXPECT_EQ(IniText(), ini);
}

// A list that claims an entry without a page: a save writes the count as it stands and then cuts it
// to the entries that have a page, so the file keeps a count the context no longer holds. A set the
// verifier refuses must still leave the file as it found it.
TEST_F(StatusSetTest, ARefusedSetLeavesTheChapterCountOfTheFile) {
  Open(kCopiesGuard);
  Record many = Rec(1, {{4, 150}});  // passes its setter, refused by its verifier
  // A first refused set adds the keys a new printer's file lacks.
  ASSERT_EQ(SetStatus(9, many), -1);
  Set(994, 4);  // wdmChapterMax
  Set(996, 1);  // one entry, page 0
  ASSERT_NE(CfgGetChapterRecord(context_, 0), nullptr);
  WithPrinter([&] { StoSaveDeviceSettingsAsIniKeys(context_); });
  const std::string ini = IniText();
  ASSERT_NE(ini.find("wdmChapterNum=1"), std::string::npos);
  EXPECT_EQ(SetStatus(9, many), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(IniText(), ini);
}

// On the project's model the input tray takes back the value its getter answers, and another
// tray: the automatic tray lacking the paper size restricts no tray.
TEST_F(StatusSetTest, TheTrayTakesBackWhatItsGetterAnswers) {
  Open();
  Record read = Rec(1, {});
  ASSERT_EQ(WENXDrvGetStatus(handle_, 2, &read, 1), 32);
  EXPECT_EQ(SetStatus(2, read), 0) << "tray " << read.field[1] << ", last error " << LastError();
  std::vector<WORD> bins(size_t(std::max<LONG>(MdlListBinCodes(context_, nullptr), 1)));
  ASSERT_GT(MdlListBinCodes(context_, bins.data()), 0);
  Record tray = Rec(1, {{4, bins.back()}});
  EXPECT_EQ(SetStatus(2, tray), 0) << "tray " << bins.back() << ", last error " << LastError();
}

// Refusals before the setter runs, each with its last error.
TEST_F(StatusSetTest, Refusals) {
  struct Case {
    const char* what;
    DWORD id;
    DWORD tse;
    DWORD expected;
  };
  const Case cases[] = {
      {"job action in a terminal-server session", 29, 1, 1002},
      {"job action in a terminal-server session", 76, 1, 1002},
  };
  Open();
  for (const Case& c : cases) {
    Set(720, c.tse);
    Record r = Rec(1, {{4, 1}});
    EXPECT_EQ(SetStatus(c.id, r), -1) << c.what;
    EXPECT_EQ(LastError(), LONG(c.expected)) << c.what;
  }
  Record r = Rec(1, {{4, 1}});
  EXPECT_EQ(WENXDrvSetStatus(handle_, 9, nullptr, nullptr, 1), -1);
  EXPECT_EQ(LastError(), 5) << "no record";
  EXPECT_EQ(SetStatus(36, r), -1);
  EXPECT_EQ(LastError(), 100) << "an item without a setter";
  EXPECT_EQ(WENXDrvSetStatus(0, 9, &r, nullptr, 1), -1);
}

// The colour and quality items of a model that offers quality sets are set only through the
// interface's own quality set.
TEST_F(StatusSetTest, QualityItemsNeedTheInterfaceQualitySet) {
  const std::string items =
      "*OpenUI *WXD_IDC_PRINTQUALITY_CHOICE_USER: Boolean\n*WXD_IDC_PRINTQUALITY_CHOICE_USER True: \"ON\"\n"
      "*WXD_IDC_PRINTQUALITY_CHOICE_USER False: \"OFF\"\n*DefaultWXD_IDC_PRINTQUALITY_CHOICE_USER: False\n"
      "*CloseUI: *WXD_IDC_PRINTQUALITY_CHOICE_USER\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS: Numeric\n*NumericValue: \"0 0 -10 10 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS\n";
  Open(WithItems(CapsBaseModel(), items));
  PresetLastError();
  Record brighter = Short16(8, 5);
  EXPECT_EQ(SetStatus(40, brighter), -1);
  EXPECT_EQ(LastError(), 1000);
  EXPECT_EQ(Get(138), 0u);
  PresetLastError();
  Set(176, 1);
  Set(179, 160);  // the interface's quality set
  EXPECT_EQ(SetStatus(40, brighter), 0);
  EXPECT_EQ(LastError(), 2);
  EXPECT_EQ(Get(138), 5u);
}

// Colour and the other items that must be shown are refused while no page shows their control,
// whatever the model allows.
TEST_F(StatusSetTest, ItemsOfHiddenSettingsAreRefused) {
  Open();
  PresetLastError();
  Record mono = Rec(1, {{4, 1}});
  {
    PagesWithout preset(context_, 586);  // both colour choices
    PagesWithout basic(context_, 606);
    EXPECT_EQ(SetStatus(5, mono), -1);
    EXPECT_EQ(LastError(), 2);
  }
  EXPECT_EQ(Get(15), 2u);
  PresetLastError();
  EXPECT_EQ(SetStatus(5, mono), 0) << "shown on a page, the same set passes";
  EXPECT_EQ(Get(15), 1u);
}

// Below version 6 the bitmap is 32 bytes: nothing past it is written.
TEST_F(StatusSetTest, BitmapIsThirtyTwoBytesBelowVersionSix) {
  Open({}, 5);
  std::array<BYTE, 64> bitmap;
  bitmap.fill(0xAB);
  Record r = Rec(1, {{4, 2}});
  ASSERT_EQ(SetStatus(9, r, bitmap.data()), 0);
  for (size_t i = 32; i < 64; ++i) EXPECT_EQ(bitmap[i], 0xAB) << i;
  for (size_t i = 0; i < 32; ++i) EXPECT_NE(bitmap[i], 0xAB) << i;
}

// A set whose rules move another item reports that item: transparencies switch duplex off. The
// item set itself is not reported, nor the image shift of a model without its range.
TEST_F(StatusSetTest, BitmapNamesItemsTheRulesMoved) {
  Open();
  Record duplex = Rec(1, {{4, 1}, {28, 1}});
  ASSERT_EQ(SetStatus(15, duplex), 0);
  ASSERT_EQ(Get(58), 1u);
  std::array<BYTE, 64> bitmap;
  bitmap.fill(0xFF);
  Record transparency = Rec(1, {{4, 2}});
  ASSERT_EQ(SetStatus(3, transparency, bitmap.data()), 0);
  EXPECT_EQ(Get(58), 0u);
  EXPECT_TRUE(BitSet(bitmap.data(), 15)) << "duplex was switched off by the rules";
  EXPECT_FALSE(BitSet(bitmap.data(), 3));
  EXPECT_FALSE(BitSet(bitmap.data(), 18));
  EXPECT_FALSE(BitSet(bitmap.data(), 9)) << "copies did not move";
}

// A reverse cover printed outside, and a rule that stops printing outside on a recycled cover
// (the model has the cover media and the covers); with the back cover function or without it.
std::vector<ModelEdit> CoverMediaModel(bool backCover) {
  const std::string duplexItem = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  const std::string outside = "WXD_IDC_REVERSECOVER_CHOICE_OUTSIDE";
  const std::string items = "*OpenUI *" + outside + ": Boolean\n*" + outside + " True: \"ON\"\n*" + outside +
                            " False: \"OFF\"\n*Default" + outside + ": True\n*CloseUI: *" + outside + "\n";
  const std::string backCoverItem = ModelBlock(CapsBaseModel(), "WXD_IDC_CVRMARK_CHOICE_BACKCOVER");
  return {
      {duplexItem, items + duplexItem},
      {backCoverItem, backCover ? backCoverItem : ""},
      {"\n*% Per-value conditions",
       "*Judge 35=RecycledCover: WXD_IDC_COVER_CHOICE_MEDIATYPE == IDS_MEDIATYPE_RECYCLED\n\n*% Per-value conditions"},
      {"*Action 8=CopiesDefault:", "*Action 9=OutsideOff: { {WXD_IDC_REVERSECOVER_CHOICE_OUTSIDE 0} }\n*Action 8=CopiesDefault:"},
      // The media rules run after every merge of the settings.
      {"{OHPNotManual ManualTray} {", "{OHPNotManual ManualTray} {RecycledCover OutsideOff} {"},
  };
}

// The cover media item reports a change of printing outside through the back cover, or without
// one through the reverse cover, and never through its own bit.
TEST_F(StatusSetTest, CoverMediaReportsThroughTheCovers) {
  struct Case {
    const char* what;
    bool backCover;
    DWORD media;
    DWORD reported;  // 0: neither cover
  };
  const Case cases[] = {
      {"recycled cover with a back cover", true, 260, 64},
      {"recycled cover without a back cover", false, 260, 65},
      {"plain cover leaves printing outside", true, 1, 0},
  };
  for (const Case& c : cases) {
    Open(CoverMediaModel(c.backCover));
    ASSERT_EQ(Get(387), 1u) << c.what;
    std::array<BYTE, 64> bitmap;
    bitmap.fill(0xFF);
    Record media = Rec(1, {{4, c.media}});
    ASSERT_EQ(SetStatus(66, media, bitmap.data()), 0) << c.what;
    for (DWORD s : {404u, 405u, 406u, 407u, 409u}) EXPECT_EQ(Get(s), c.media) << c.what << " " << s;
    EXPECT_EQ(Get(387), c.media == 260 ? 0u : 1u) << c.what;
    EXPECT_EQ(BitSet(bitmap.data(), 64), c.reported == 64) << c.what;
    EXPECT_EQ(BitSet(bitmap.data(), 65), c.reported == 65) << c.what;
    EXPECT_FALSE(BitSet(bitmap.data(), 66)) << c.what;
    TearDown();
  }
}

// The setters of the items of one value, colour values and planes: (item, record, result, last
// error, setting checked after).
TEST_F(StatusSetTest, ValueSetters) {
  struct Case {
    const char* what;
    DWORD id;
    Record record;
    LONG result;
    LONG error;
    DWORD setting;  // 0: none checked
    ULONG_PTR after;
  };
  Open();
  PresetLastError();
  const Case cases[] = {
      {"copies in range", 9, Rec(1, {{4, 3}}), 0, 2, 12, 3},
      {"copies above the range", 9, Rec(1, {{4, 1000}}), -1, 7, 12, 3},
      {"landscape", 6, Rec(1, {{4, 2}}), 0, 2, 7, 2},
      {"orientation the model does not list", 6, Rec(1, {{4, 9}}), -1, 7, 7, 2},
      {"job action without the companion", 29, Rec(1, {{4, 1}}), -1, 7, 0, 0},
      {"page separation without the option bit", 73, Rec(1, {{4, 1}}), -1, 7, 0, 0},
      {"colour planes all off", 35, Rec(1, {}), -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Record record = c.record;
    EXPECT_EQ(SetStatus(c.id, record), c.result) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(LastError(), c.error) << c.what;
    }
    if (c.setting != 0) {
      EXPECT_EQ(Get(c.setting), c.after) << c.what;
    }
    PresetLastError();
  }
  EXPECT_NE(Devmode()->dmFields & 0x1, 0u) << "orientation marks its DEVMODE field";
}

// The colour mode with the pixel-black mode, and colour matching with its intent and modes. The
// pixel-black mode is for images only; the intent needs matching on and the matching mode off.
TEST_F(StatusSetTest, ColourValuesAgainstAdjustmentAndMatching) {
  const std::string items =
      "*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: PickOne\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: IDList { IDS_GRAY_K IDS_GRAY_CMYK IDS_GRAY_PIXELK }\n"
      "*DefaultWXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: IDS_GRAY_CMYK\n*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM: Boolean\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM True: \"ON\"\n*WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM: False\n*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM\n"
      "*OpenUI *WXD_IDC_ICM_CHOICE_INTENT: PickOne\n"
      "*WXD_IDC_ICM_CHOICE_INTENT: IDList { IDS_ICM_INTENT_GRAPHIC IDS_ICM_INTENT_IMAGE }\n"
      "*DefaultWXD_IDC_ICM_CHOICE_INTENT: IDS_ICM_INTENT_GRAPHIC\n*CloseUI: *WXD_IDC_ICM_CHOICE_INTENT\n";
  Open(WithItems(CapsBaseModel(), items));
  struct Case {
    const char* what;
    DWORD id;
    ULONG_PTR adjust, object, matching;
    SHORT value;
    LONG result;
    DWORD setting;
    ULONG_PTR after;
  };
  const Case cases[] = {
      {"pixel black for the whole page", 39, 0, 0, 0, 255, 0, 134, 255},
      {"pixel black for text", 39, 1, 0, 0, 255, -1, 964, 0},
      {"pixel black for lines", 39, 1, 1, 0, 255, -1, 965, 0},
      {"pixel black for images", 39, 1, 2, 0, 255, 0, 966, 255},
      {"a mode the model lists, for text", 39, 1, 0, 0, 2, 0, 964, 2},
      {"intent without matching", 267, 0, 0, 0, 1, -1, 132, 0},
      {"intent with matching", 267, 0, 0, 1, 1, 0, 132, 1},
      {"matching mode with matching on", 269, 0, 0, 1, 2, -1, 133, 1},
      {"matching mode with matching off", 269, 0, 0, 0, 2, 0, 133, 2},
      {"a profile the module does not have", 269, 0, 0, 0, 200, -1, 133, 2},
  };
  for (const Case& c : cases) {
    Set(128, c.adjust);
    Set(129, c.object);
    Set(130, c.matching);
    Record record = Short16(8, c.value);
    EXPECT_EQ(SetStatus(c.id, record), c.result) << c.what;
    if (c.result == -1) {
      EXPECT_EQ(LastError(), 7) << c.what;
    }
    EXPECT_EQ(Get(c.setting), c.after) << c.what;
  }
}

// The function groups: the flag 0 switches the function off whatever the other fields say;
// a plain duplex switches the margins on and stores them as dots, a booklet duplex leaves them.
TEST_F(StatusSetTest, FunctionGroupSetters) {
  // The model offers one booklet binding besides the three plain ones.
  Open({{"*DefaultWXD_IDC_EDIT_CHOICE_DUPLEX_TYPE:",
         "*WXD_IDC_EDIT_CHOICE_DUPLEX_TYPE IDB_E_BOO_BR_P: \"BOOKLET\"\n*DefaultWXD_IDC_EDIT_CHOICE_DUPLEX_TYPE:"}});
  Record on = Rec(1, {{4, 3}, {8, 50}, {12, 100}, {28, 1}});
  ASSERT_EQ(SetStatus(15, on), 0);
  EXPECT_EQ(Get(58), 1u);
  EXPECT_EQ(Get(94), 3u);
  EXPECT_EQ(Get(67), 1u) << "a plain duplex switches the margins on";
  EXPECT_EQ(Get(98), ULONG_PTR(DWORD(CfgLengthToDots(kUnitTenthMm, 50, 1200))));
  EXPECT_EQ(Get(99), ULONG_PTR(DWORD(CfgLengthToDots(kUnitTenthMm, 100, 1200))));

  Record off = Rec(1, {{4, 999}, {8, 99999}, {28, 0}});
  ASSERT_EQ(SetStatus(15, off), 0);
  EXPECT_EQ(Get(58), 0u);
  EXPECT_EQ(Get(94), 3u) << "the other fields are not read";

  Set(67, 0);
  Set(98, 0);
  Record booklet = Rec(1, {{4, 18}, {8, 50}, {12, 50}, {28, 1}});
  ASSERT_EQ(SetStatus(15, booklet), 0);
  EXPECT_EQ(Get(94), 18u);
  EXPECT_EQ(Get(67), 0u) << "a booklet leaves the margin function alone";
  EXPECT_EQ(Get(98), 0u);

  Record unknown = Rec(1, {{4, 7}, {28, 1}});
  EXPECT_EQ(SetStatus(15, unknown), -1);
  EXPECT_EQ(LastError(), 7);
}

// N-up and sort items, with the whole duplex, N-up and sort functions restricted by a rule that
// always holds, and the sort type restricted from five copies on.
std::vector<ModelEdit> RestrictedFunctions() {
  const std::string items =
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP: Boolean\n*WXD_IDC_EDIT_CHOICE_NUP True: \"ON\"\n"
      "*WXD_IDC_EDIT_CHOICE_NUP False: \"OFF\"\n*DefaultWXD_IDC_EDIT_CHOICE_NUP: False\n"
      "*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP\n"
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_KIND: PickOne\n"
      "*WXD_IDC_EDIT_CHOICE_NUP_KIND: IDList { IDS_NUP_2IN1 IDS_NUP_4IN1 IDS_NUP_POSTER }\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP_KIND: IDS_NUP_2IN1\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_KIND\n"
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_TYPE: PickOne\n"
      "*WXD_IDC_EDIT_CHOICE_NUP_TYPE: IDList { IDB_E_LAY_2A_P IDB_E_LAY_2B_P IDB_E_LAY_4A_P IDB_E_POS_2_P }\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP_TYPE: IDB_E_LAY_2A_P\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_TYPE\n"
      "*OpenUI *WXD_RADIOLIST_7: PickOne\n"
      "*WXD_RADIOLIST_7: IDList { IDC_SORT_RADIO_STANDARD IDC_SORT_RADIO_SHIFT }\n"
      "*DefaultWXD_RADIOLIST_7: IDC_SORT_RADIO_STANDARD\n*CloseUI: *WXD_RADIOLIST_7\n";
  std::vector<ModelEdit> edits = WithItems(CapsBaseModel(), items);
  const std::vector<ModelEdit> rules = {
      {"\n*% Per-value conditions", "*Judge 35=Held: WXD_IDC_PRESET_EDIT_COPIES >= 1\n"
                                   "*Judge 36=ManyCopiesHeld: WXD_IDC_PRESET_EDIT_COPIES >= 5\n\n*% Per-value conditions"},
      {"{WXD_IDC_EDIT_CHOICE_DUPLEX NoDuplexUnit NULL", "{WXD_IDC_EDIT_CHOICE_DUPLEX NoDuplexUnit Held"},
      {"  {WXD_IDC_FINISH_CHOICE_STAPLE NoFinisher",
       "  {WXD_IDC_EDIT_CHOICE_NUP NULL Held NULL NULL NULL NULL NULL}\n"
       "  {WXD_IDC_FINISH_CHOICE_SORT NULL Held NULL NULL NULL NULL NULL}\n"
       "  {WXD_RADIOLIST_7 NULL ManyCopiesHeld NULL NULL NULL NULL NULL}\n"
       "  {WXD_IDC_FINISH_CHOICE_STAPLE NoFinisher"},
  };
  edits.insert(edits.end(), rules.begin(), rules.end());
  return edits;
}

// A restricted N-up or duplex function is set only while the administrator's lock bit holds it;
// a restricted sort function only with the function flag and a usable sort type.
TEST_F(StatusSetTest, RestrictedFunctionsPassUnderTheirLocks) {
  Open(RestrictedFunctions());
  struct Case {
    const char* what;
    DWORD id;
    DWORD lockBit;  // 0: none set
    DWORD copies;
    Record record;
    LONG result;
    DWORD setting;
    ULONG_PTR after;
  };
  const Case cases[] = {
      {"N-up without its lock", 14, 0, 1, Rec(1, {{4, 2}, {28, 1}}), -1, 92, 1},
      {"N-up under its lock", 14, 10421, 1, Rec(1, {{4, 2}, {28, 1}}), 0, 92, 2},
      {"N-up under the duplex lock", 14, 10423, 1, Rec(1, {{4, 33}, {28, 1}}), -1, 92, 2},
      {"duplex without its lock", 15, 0, 1, Rec(1, {{4, 1}, {28, 1}}), -1, 58, 0},
      {"duplex under its lock", 15, 10423, 1, Rec(1, {{4, 1}, {28, 1}}), 0, 58, 1},
      {"duplex under the N-up lock", 15, 10421, 1, Rec(1, {{4, 0}, {28, 0}}), -1, 58, 1},
      {"sort with its flag", 19, 0, 1, Rec(1, {{4, 4}, {28, 1}}), 0, 119, 4},
      {"sort with its flag and a restricted type", 19, 0, 5, Rec(1, {{4, 1}, {28, 1}}), -1, 119, 4},
      {"sort switched off", 19, 0, 1, Rec(1, {{4, 1}, {28, 0}}), -1, 61, 1},
  };
  for (const Case& c : cases) {
    Set(10421, 0);
    Set(10423, 0);
    if (c.lockBit != 0) Set(c.lockBit, 1);
    Set(12, c.copies);
    Record record = c.record;
    EXPECT_EQ(SetStatus(c.id, record), c.result) << c.what;
    if (c.result == -1) {
      EXPECT_EQ(LastError(), 7) << c.what;
    }
    EXPECT_EQ(Get(c.setting), c.after) << c.what;
  }
}

// Layouts of every kind: the two newer ones that only version 15 knows, and the posters.
TEST_F(StatusSetTest, NupLayoutsByKindAndVersion) {
  // Every kind and layout allowed (ranges in place of the model's short lists), and no line
  // setting: a line is refused wherever it is read.
  const std::string model = CapsBaseModel();
  const std::vector<ModelEdit> edits = {
      {ModelBlock(model, "WXD_IDC_EDIT_CHOICE_NUP_KIND"),
       "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_KIND: Numeric\n*NumericValue: \"1 1 1 20 0 0 1 1\"\n"
       "*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_KIND\n"},
      {ModelBlock(model, "WXD_IDC_EDIT_CHOICE_NUP_TYPE"),
       "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_TYPE: Numeric\n*NumericValue: \"1 1 1 40000 0 0 1 1\"\n"
       "*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_TYPE\n"},
      {ModelBlock(model, "WXD_IDC_EDIT_CHOICE_NUP_LINE"), ""},
  };
  struct Case {
    const char* what;
    LONG version;
    Record record;
    LONG result;
    ULONG_PTR kind;
    ULONG_PTR layout;
  };
  const Case cases[] = {
      {"layout 129 before version 15", 14, Rec(1, {{4, 129}, {28, 1}}), -1, 1, 1},
      {"layout 161 before version 15", 14, Rec(1, {{4, 161}, {28, 1}}), -1, 1, 1},
      {"layout 129", 15, Rec(1, {{4, 129}, {28, 1}}), 0, 11, 129},
      {"layout 161", 15, Rec(1, {{4, 161}, {28, 1}}), 0, 10, 161},
      {"a poster ignores the line", 14, Rec(2, {{4, 32769}, {8, 77}, {28, 1}}), 0, 9, 32769},
      {"the last poster", 15, Rec(2, {{4, 32772}, {8, 77}, {28, 1}}), 0, 9, 32772},
      {"a 2-up layout reads the line", 15, Rec(2, {{4, 3}, {8, 1}, {28, 1}}), -1, 1, 1},
  };
  for (const Case& c : cases) {
    Open(edits, c.version);
    Record record = c.record;
    EXPECT_EQ(SetStatus(14, record), c.result) << c.what;
    EXPECT_EQ(Get(91), c.kind) << c.what;
    EXPECT_EQ(Get(92), c.layout) << c.what;
    EXPECT_EQ(Get(56), c.result == 0 ? 1u : 0u) << c.what;
    TearDown();
  }
}

// An item whose main setting the rules disable is refused before its setter runs.
TEST_F(StatusSetTest, DisabledMainSettingIsRefused) {
  Open();  // no finisher: stapling is disabled
  Record staple = Rec(1, {{4, 1}, {28, 1}});
  EXPECT_EQ(SetStatus(20, staple), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get(63), 0u);
}

// Crop marks and creep margins do not exist before version 15.
TEST_F(StatusSetTest, MarginItemsOfLaterVersions) {
  Open({}, 14);
  for (DWORD id : {70u, 71u}) {
    Record r = Rec(1, {{4, 1}});
    EXPECT_EQ(SetStatus(id, r), -1) << id;
    EXPECT_EQ(LastError(), 2) << id;
  }
}

// The user id: letters and digits within its 9-byte field; a field that does not end inside it is
// refused without reading on; index paper needs index media.
TEST_F(StatusSetTest, OtherItems) {
  Open();
  PresetLastError();
  const auto userId = [](const char* text, size_t bytes) {
    Record r = Rec(1, {});
    std::memcpy(reinterpret_cast<BYTE*>(r.field) + 12, text, bytes);
    return r;
  };
  struct Case {
    const char* what;
    DWORD id;
    Record record;
    LONG result;
    LONG error;
  };
  const Case cases[] = {
      {"user id of letters and digits", 26, userId("Ab12", 5), 0, 2},
      {"user id with a hyphen", 26, userId("A-1", 4), -1, 7},
      {"user id filling its field without an end", 26, userId("ABCDEFGHI", 9), -1, 7},
      {"index paper on plain media", 62, Rec(1, {{4, 1}}), -1, 15},
      {"index paper choice out of range", 62, Rec(1, {{4, 3}}), -1, 7},
      {"margin overlap without a margin function in the model", 69, Rec(1, {{4, 1}}), -1, 7},
      {"back cover printed on both sides without duplex", 64, Rec(1, {{4, 3}, {8, 1}}), -1, 15},
      {"back cover of an unknown kind", 64, Rec(1, {{4, 4}}), -1, 7},
      {"reverse cover of an unknown kind", 65, Rec(1, {{4, 3}}), -1, 7},
      {"cover switched off with fields nothing allows", 12, Rec(1, {{4, 999}, {8, 999}, {28, 0}}), 0, 2},
  };
  for (const Case& c : cases) {
    Record record = c.record;
    EXPECT_EQ(SetStatus(c.id, record), c.result) << c.what;
    EXPECT_EQ(LastError(), c.error) << c.what;
    PresetLastError();
  }
  char stored[64] = {};
  WCHAR wide[16] = {};
  CfgGetSettingText(context_, CfgFindSettingItem(context_, 202), wide, 16);
  for (int i = 0; wide[i]; ++i) stored[i] = char(wide[i]);
  EXPECT_STREQ(stored, "Ab12");
}

// A custom paper size: a width larger than the length is exchanged in the caller's record too;
// sizes outside the limits are refused.
TEST_F(StatusSetTest, CustomPaperSizes) {
  Open();
  Record wide = Rec(1, {{4, 256}, {8, 2000}, {12, 1800}});
  ASSERT_EQ(SetStatus(7, wide), 0);
  EXPECT_EQ(wide.field[2], 1800u);
  EXPECT_EQ(wide.field[3], 2000u);
  EXPECT_EQ(Devmode()->dmPaperWidth, 1800);
  EXPECT_EQ(Devmode()->dmPaperLength, 2000);
  EXPECT_EQ(Devmode()->dmFields & 0xE, 0xCu);
  EXPECT_EQ(Get(85), 0u);

  for (auto [width, length] : {std::pair<DWORD, DWORD>{0, 2000}, {1500, 0}, {10, 2000}, {1500, 6001}}) {
    Record bad = Rec(1, {{4, 256}, {8, width}, {12, length}});
    EXPECT_EQ(SetStatus(7, bad), -1) << width << " x " << length;
    EXPECT_EQ(LastError(), 7);
  }
}

// Custom sides up to 32760 stay in the DEVMODE; a longer one travels in the settings alone, with
// the DEVMODE's own sides empty (its 16-bit fields cannot carry it). The model takes lengths up
// to about 4.2 m.
TEST_F(StatusSetTest, OversizeCustomPaperLeavesTheDevmodeSidesEmpty) {
  Open({{"\"0 14031 6992 28346 ", "\"0 14031 6992 200000 "}, {"\"0 13200 7200 28200 ", "\"0 13200 7200 200000 "}});
  context_->identity->slots[kIdMaxCustomLength].number = 200000;
  struct Case {
    DWORD length;
    ULONG_PTR oversize;
    SHORT devmodeLength;
    DWORD fields;  // the DEVMODE's paper size, length and width bits
  };
  for (const Case& c : {Case{32760, 0, 32760, 0xC}, Case{40000, 1, 0, 0x2}}) {
    Record r = Rec(1, {{4, 256}, {8, 2100}, {12, c.length}});
    ASSERT_EQ(SetStatus(7, r), 0) << c.length;
    EXPECT_EQ(Get(8), 256u) << c.length;
    EXPECT_EQ(Get(85), c.oversize) << c.length;
    EXPECT_EQ(Devmode()->dmPaperLength, c.devmodeLength) << c.length;
    EXPECT_EQ(Devmode()->dmPaperWidth, c.oversize ? 0 : 2100) << c.length;
    EXPECT_EQ(Devmode()->dmFields & 0xE, c.fields) << c.length;
    EXPECT_EQ(Get(340), ULONG_PTR(DWORD(CfgFromDisplayLength(context_, 0, 2100)))) << c.length;
    EXPECT_EQ(Get(341), ULONG_PTR(DWORD(CfgFromDisplayLength(context_, 0, LONG(c.length))))) << c.length;
  }
}

// A set that keeps a user-defined paper keeps the DEVMODE's own width and length.
TEST_F(StatusSetTest, UserDefinedPaperKeepsItsSize) {
  Open();
  Record custom = Rec(1, {{4, 256}, {8, 1200}, {12, 1800}});
  ASSERT_EQ(SetStatus(7, custom), 0);
  Record copies = Rec(1, {{4, 2}});
  ASSERT_EQ(SetStatus(9, copies), 0);
  EXPECT_EQ(Get(8), 256u);
  EXPECT_EQ(Devmode()->dmPaperWidth, 1200);
  EXPECT_EQ(Devmode()->dmPaperLength, 1800);
}

// The stamp choice: 256 names the interface's own stamp and needs its slot in the settings INI; any
// other number is a stored stamp, kept 0-based.
TEST_F(StatusSetTest, StampChoiceNeedsItsSlot) {
  Open();
  PresetLastError();
  WithPrinter([&] {
    ASSERT_TRUE(WritePrivateProfileStringW(CfgCopyLanguageCode(context_), u"StampCount", u"3",
                                           StoGetSettingsIniPath(context_)));
    // Enabling wrote the interface's own stamp; this machine has lost it.
    WCHAR section[96];
    ASSERT_EQ(StoFormatStampSection(section, 96, 256, context_), 1u);
    ASSERT_TRUE(WritePrivateProfileStringW(section, nullptr, nullptr, StoGetSettingsIniPath(context_)));
  });
  ASSERT_FALSE(ApiHasInterfaceStamp(context_));
  Record missing = Rec(1, {{4, 256}, {28, 1}});
  EXPECT_EQ(SetStatus(17, missing), -1);
  EXPECT_EQ(LastError(), 7);
  EXPECT_EQ(Get(60), 0u);
  PresetLastError();

  WithPrinter([&] { ASSERT_TRUE(StoSaveStamp(context_, 256)); });
  Set(118, 0);
  Record own = Rec(1, {{4, 256}, {28, 1}});
  ASSERT_EQ(SetStatus(17, own), 0);
  EXPECT_EQ(Get(118), 256u);
  EXPECT_EQ(Get(60), 1u);

  struct Case {
    const char* what;
    DWORD number;
    LONG result;
    ULONG_PTR wmId;
  };
  const Case cases[] = {
      {"a stored stamp, kept 0-based", 2, 0, 1},
      {"a number past the stored stamps", 4, -1, 1},
      {"stamp 0", 0, -1, 1},
  };
  for (const Case& c : cases) {
    Record r = Rec(1, {{4, c.number}, {28, 1}});
    EXPECT_EQ(SetStatus(17, r), c.result) << c.what;
    EXPECT_EQ(LastError(), c.result == 0 ? 2 : 7) << c.what;
    EXPECT_EQ(Get(118), c.wmId) << c.what;
    PresetLastError();
  }
}

}  // namespace
