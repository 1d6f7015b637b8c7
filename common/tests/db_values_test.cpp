// Value maps, registered value lists and the reference tables of the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "db/db.h"

namespace {

template <typename Row>
std::span<Row> Rows(const CountedTable<Row>* table) {
  return {table->rows, table->count};
}

const SettingValueMap* MapOf(DWORD settingId) {
  const SettingItem* item = CfgFindDatabaseItem(settingId);
  return item != nullptr ? item->valueMap : nullptr;
}

struct RoundTrip {
  DWORD setting;
  LONG value;
  DWORD option;
};

// Stored value <-> option code, both ways, for settings whose pairs the system fixes.
TEST(DbValueMap, KnownPairsRoundTrip) {
  const RoundTrip cases[] = {
      {7, 1, 2026}, {7, 2, 2027},                                    // dmOrientation
      {15, 1, 39},  {15, 2, 38},                                     // dmColor
      {8, 1, 48},   {8, 3, 51},   {8, 5, 49},  {8, 6, 50},  {8, 8, 40},  // dmPaperSize
      {8, 9, 41},   {8, 11, 42},  {8, 12, 45}, {8, 13, 46},
      {37, 0, 119}, {37, 1, 120}, {37, 7, 126}, {37, 15, 134},       // xdmPresetNo
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE("setting " + std::to_string(c.setting) + " value " + std::to_string(c.value));
    const SettingValuePair* half = CfgGetValueMapHalf(MapOf(c.setting), FALSE);
    ASSERT_NE(half, nullptr);
    DWORD option = 0;
    ASSERT_TRUE(CfgFindOptionForValue(half, c.value, &option));
    EXPECT_EQ(option, c.option);
    LONG value = -999;
    ASSERT_TRUE(CfgFindValueForOption(half, c.option, &value));
    EXPECT_EQ(value, c.value);
    // Option codes compare in their low 16 bits.
    value = -999;
    EXPECT_TRUE(CfgFindValueForOption(half, c.option | 0x10000, &value));
    EXPECT_EQ(value, c.value);
    // Every mapped pair is also a value name of the setting.
    const ValueNameRecord* name = CfgFindValueNameById(c.setting, c.option);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->value, c.value);
  }
}

TEST(DbValueMap, UnlistedValuesAndCodesLeaveTheOutputAlone) {
  const SettingValuePair* paper = CfgGetValueMapHalf(MapOf(8), FALSE);
  DWORD option = 77;
  EXPECT_FALSE(CfgFindOptionForValue(paper, 9999, &option));
  EXPECT_EQ(option, 77u);
  LONG value = 77;
  EXPECT_FALSE(CfgFindValueForOption(paper, 1, &value));
  EXPECT_EQ(value, 77);
  EXPECT_FALSE(CfgFindOptionForValue(nullptr, 1, &option));
  EXPECT_FALSE(CfgFindValueForOption(nullptr, 1, &value));
  EXPECT_EQ(CfgGetValueMapHalf(nullptr, TRUE), nullptr);
  EXPECT_EQ(MapOf(40), nullptr);  // a plain number has no map
}

// Only the four orientation-dependent maps have a landscape half; any other map asked for one
// answers its only half instead of whatever table follows its terminator.
TEST(DbValueMap, OneHalfMapsAnswerTheirOnlyHalf) {
  for (const SettingItem& item : Rows(CfgGetContextTemplate()->items)) {
    if (item.valueMap == nullptr) continue;
    const bool twoHalves = item.id == 92 || item.id == 94 || item.id == 120 || item.id == 121;
    EXPECT_EQ(CfgGetValueMapHalf(item.valueMap, TRUE) == item.valueMap, !twoHalves) << "setting " << item.id;
  }
}

// The orientation-dependent settings keep pictures of each orientation in their own half.
TEST(DbValueMap, LandscapeHalvesDifferFromPortraitHalves) {
  struct Case {
    DWORD setting;
    LONG value;
    bool inPortrait;
    bool inLandscape;
  };
  const Case cases[] = {
      {92, 1, true, false},   // two pages left to right: portrait only
      {92, 3, false, true},   // two pages top to bottom: landscape only
      {92, 33, true, true},
      {94, 18, true, false},  // booklet bound at a side
      {94, 17, false, true},  // booklet bound at the top
      {94, 3, true, true},
      {120, 1, true, true},
      {121, 68, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("setting " + std::to_string(c.setting) + " value " + std::to_string(c.value));
    const SettingValueMap* map = MapOf(c.setting);
    ASSERT_NE(map, nullptr);
    const SettingValuePair* portrait = CfgGetValueMapHalf(map, FALSE);
    const SettingValuePair* landscape = CfgGetValueMapHalf(map, TRUE);
    ASSERT_NE(portrait, landscape);
    DWORD p = 0, l = 0;
    EXPECT_EQ(bool(CfgFindOptionForValue(portrait, c.value, &p)), c.inPortrait);
    EXPECT_EQ(bool(CfgFindOptionForValue(landscape, c.value, &l)), c.inLandscape);
    if (c.inPortrait && c.inLandscape) {
      EXPECT_NE(p, l) << "each half names its own picture";
    }
  }
  // The landscape half of the punch map gives the landscape picture of punching at the left.
  DWORD option = 0;
  ASSERT_TRUE(CfgFindOptionForValue(CfgGetValueMapHalf(MapOf(120), TRUE), 3, &option));
  EXPECT_STREQ(CfgFindValueNameById(120, option)->name, "IDB_E_PUN_L_L");
}

// Every map pair names a value of its setting, and every value name of a mapped setting is in
// its map: what the user interface shows and what the rules speak stay the same set.
TEST(DbValueMap, MapsEqualTheValueNamesOfTheirSettings) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const SettingItem& item : Rows(db->items)) {
    if (item.valueMap == nullptr) continue;
    SCOPED_TRACE("setting " + std::to_string(item.id));
    const bool twoHalves = item.id == 92 || item.id == 94 || item.id == 120 || item.id == 121;
    std::set<std::pair<LONG, DWORD>> pairs;
    for (BOOL half : {FALSE, TRUE}) {
      if (half && !twoHalves) break;
      for (const SettingValuePair* p = CfgGetValueMapHalf(item.valueMap, half); p->optionCode != 0; ++p) {
        if (p->optionCode == kNoOptionCode) continue;
        pairs.insert({p->storedValue, p->optionCode});
        const ValueNameRecord* name = CfgFindValueNameById(DWORD(item.id), p->optionCode);
        ASSERT_NE(name, nullptr) << "option " << p->optionCode;
        EXPECT_EQ(name->valueFlag, 1u);
      }
    }
    for (const auto* table : {db->valueNames1, db->valueNames2}) {
      for (const ValueNameRecord& row : Rows(table)) {
        if (row.settingId != item.id || row.valueFlag != 1) continue;
        EXPECT_TRUE(pairs.count({row.value, row.valueId})) << row.name;
      }
    }
  }
}

TEST(DbValueList, RegisteredListsAnswerMembership) {
  struct Case {
    DWORD setting;
    LONG value;
    BOOL listed;
  };
  const Case cases[] = {
      {14, 600, TRUE},  {14, 2400, TRUE}, {14, 65532, FALSE}, {14, -4, FALSE},  {17, 150, TRUE},
      {36, 0, TRUE},    {36, 1, TRUE},    {36, 2, FALSE},     {88, 1, TRUE},    {88, 2, FALSE},
      {169, 18, TRUE},  {169, 19, FALSE}, {40, 0, FALSE},     {0x10000 + 36, 1, TRUE},
      {13, 7, TRUE},    {13, 256, TRUE},  {13, 0, FALSE},  // no source 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CfgIsValueInSettingList(c.setting, c.value), c.listed)
        << "setting " << c.setting << " value " << c.value;
  }
  EXPECT_EQ(CfgFindSettingValueList(40), nullptr);
  // The first row of a setting is the one found, and every list belongs to a real setting.
  std::set<DWORD> seen;
  for (const SettingValueList* row = CfgGetSettingValueLists(); row->settingId != 0; ++row) {
    EXPECT_TRUE(seen.insert(row->settingId).second) << "second list for " << row->settingId;
    EXPECT_NE(CfgFindDatabaseItem(row->settingId), nullptr) << row->settingId;
    EXPECT_GT(row->count, 0u);
    EXPECT_EQ(CfgFindSettingValueList(row->settingId), row);
  }
}

// A list holds the distinct values of the value names that carry the setting's own name number;
// the names other controls carry for the setting (labels whose value is 0) add nothing. Settings
// 14 and 17 leave out the print-quality keywords, and the one-bit settings list 0 and 1.
TEST(DbValueList, ListsComeFromTheSettingsOwnValueNames) {
  const DriverDatabase* db = CfgGetContextTemplate();
  for (const SettingValueList* row = CfgGetSettingValueLists(); row->settingId != 0; ++row) {
    const SettingItem* item = CfgFindDatabaseItem(row->settingId);
    ASSERT_NE(item, nullptr);
    std::vector<LONG> expected;
    for (const auto* table : {db->valueNames1, db->valueNames2}) {
      for (const ValueNameRecord& name : Rows(table)) {
        if (name.settingId != item->id || name.nameNumber != item->nameNumber || name.valueFlag != 1) continue;
        if ((item->id == 14 || item->id == 17) && name.value >= 0xFFFC) continue;
        if (std::find(expected.begin(), expected.end(), name.value) == expected.end()) expected.push_back(name.value);
      }
    }
    if (expected.empty()) expected = {0, 1};
    EXPECT_EQ(std::vector<LONG>(row->values, row->values + row->count), expected) << "setting " << row->settingId;
  }
}

TEST(DbValueList, NumberedListsStopAtThirteen) {
  const SettingValueList* last = CfgGetIndexedValueList(12);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last->count, 1u);
  EXPECT_EQ(last->values[0], 20);
  EXPECT_EQ(CfgGetIndexedValueList(13), nullptr);
  EXPECT_EQ(CfgGetIndexedValueList(0xFFFFFFFF), nullptr);
  EXPECT_TRUE(CfgIsValueInIndexedList(0, 17));
  EXPECT_FALSE(CfgIsValueInIndexedList(0, 18));
  EXPECT_TRUE(CfgIsValueInIndexedList(7, 10290));
  EXPECT_FALSE(CfgIsValueInIndexedList(7, 10110));
  EXPECT_FALSE(CfgIsValueInIndexedList(13, 20));
}

// Each control's linked setting is the one its UI name carries, so a row bound to the wrong item
// shows here; the counts of rows with a setting, an extra block and the display-length flag are
// those of the rows as written.
TEST(DbTables, ControlRowsLinkTheSettingOfTheirName) {
  const DriverDatabase* db = CfgGetContextTemplate();
  size_t linked = 0, blocks = 0, lengths = 0, total = 0;
  for (const PageRecord& page : std::span(db->pages->rows, db->pages->count)) {
    for (const ControlRecord& control : std::span(page.controls, page.controlCount)) {
      ++total;
      if (control.extraBlock != nullptr) ++blocks;
      if (control.behaviourFlags & kControlFlagDisplayLength) ++lengths;
      if (control.setting == nullptr) continue;
      ++linked;
      const NameEntry* name = CfgFindNameEntryByNumber(control.nameNumber);
      ASSERT_NE(name, nullptr) << control.controlId;
      EXPECT_EQ(control.setting, CfgFindDatabaseItem(name->settingId)) << "control " << control.controlId;
    }
  }
  EXPECT_EQ(total, 1397u);
  EXPECT_EQ(linked, 436u);
  EXPECT_EQ(blocks, 18u);
  EXPECT_EQ(lengths, 34u);
  // The restricted-entry block of the preset page's media list.
  const ControlRecord* media = CfgFindControlById(nullptr, CfgFindPageByName(nullptr, "WXD_IDD_PRESET"), 20561);
  ASSERT_NE(media, nullptr);
  ASSERT_NE(media->extraBlock, nullptr);
  EXPECT_EQ(*static_cast<const WORD*>(media->extraBlock), kBlockListOrSummary);
}

TEST(DbTables, PagesAndControls) {
  const PageRecord* preset = CfgFindPageByName(nullptr, "WXD_IDD_PRESET");
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->pageId, 1001);
  EXPECT_EQ(CfgFindPageByName(nullptr, "WXD_IDD_preset"), nullptr);
  EXPECT_EQ(CfgFindPageByName(nullptr, nullptr), nullptr);
  // Index control count is past the end.
  ASSERT_NE(CfgGetPageControl(preset, 0), nullptr);
  EXPECT_EQ(CfgGetPageControl(preset, 0)->controlId, 2001);
  EXPECT_EQ(CfgGetPageControl(preset, preset->controlCount), nullptr);
  EXPECT_EQ(CfgGetPageControl(nullptr, 0), nullptr);
  // A name in the UI name table that is no control of the page finds nothing.
  EXPECT_NE(CfgFindControlNameByName("WXD_DeviceName"), nullptr);
  EXPECT_EQ(CfgFindControlByName(nullptr, preset, "WXD_DeviceName"), nullptr);
  EXPECT_EQ(CfgFindControlByName(nullptr, nullptr, "no such name"), nullptr);
  EXPECT_EQ(CfgFindControlById(nullptr, nullptr, 2001), CfgGetPageControl(preset, 0));

  // With a context, pages come from its own copy.
  const DriverDatabase* db = CfgGetContextTemplate();
  std::vector<PageRecord> pages(db->pages->rows, db->pages->rows + db->pages->count);
  CountedTable<PageRecord> table = {pages.size(), pages.data()};
  DriverContext context{};
  context.pages = &table;
  PageRecord* own = CfgFindPageById(&context, 4034);
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->name, "WXD_IDD_DIALOG_FOLDING");
  EXPECT_EQ(own, &pages.back());
  EXPECT_EQ(CfgFindPageByName(&context, "WXD_IDD_DIALOG_FOLDING"), own);
  EXPECT_EQ(CfgFindPageById(&context, 999), nullptr);
  EXPECT_EQ(CfgFindPageById(nullptr, 1001), nullptr);

  // The controls of the context's own page copy are the ones found, by id, number and name, on
  // that page and through all pages.
  ControlRecord controls[2] = {};
  controls[0].nameNumber = 1376;
  controls[0].controlId = 64000;
  controls[1].nameNumber = 1377;
  controls[1].controlId = 64001;
  own->controls = controls;
  own->controlCount = 2;
  EXPECT_EQ(CfgGetPageControl(own, 1), &controls[1]);
  EXPECT_EQ(CfgGetPageControl(own, 2), nullptr);
  EXPECT_EQ(CfgFindControlById(&context, nullptr, 64001), &controls[1]);
  EXPECT_EQ(CfgFindControlById(&context, own, 64000), &controls[0]);
  EXPECT_EQ(CfgFindControlById(nullptr, nullptr, 64001), nullptr);
  const NameEntry* name = CfgFindNameEntryByNumber(1377);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(CfgFindControlByName(&context, own, name->name), &controls[1]);
  EXPECT_EQ(CfgFindControlByNumber(&context, &pages.front(), 1377), nullptr);
}

TEST(DbTables, MessagesByIndexNumberAndName) {
  const DWORD count = CfgGetMessageCount(nullptr);
  ASSERT_GT(count, 0u);
  EXPECT_NE(CfgGetMessageEntry(nullptr, count - 1), nullptr);
  EXPECT_EQ(CfgGetMessageEntry(nullptr, count), nullptr);
  const MessageEntry* scale = CfgFindMessageByNumber(nullptr, 410);
  ASSERT_NE(scale, nullptr);
  EXPECT_STREQ(scale->name, "WXD_ScaleIllegalMessage");
  EXPECT_EQ(scale->textId, 235);
  EXPECT_EQ(CfgFindMessageByNumber(nullptr, 0x10000 + 410), scale);
  EXPECT_EQ(CfgFindMessageByName(nullptr, "WXD_ScaleIllegalMessage"), scale);
  EXPECT_EQ(CfgFindMessageByName(nullptr, "WXD_ScaleIllegal"), nullptr);
  EXPECT_EQ(CfgFindMessageByNumber(nullptr, 409), nullptr);
  // Two messages share one text; each keeps its own number.
  EXPECT_EQ(CfgFindMessageByNumber(nullptr, 417)->textId, CfgFindMessageByNumber(nullptr, 464)->textId);
}

TEST(DbTables, IdentityAndModels) {
  const DriverIdentity* id = CfgGetContextTemplate()->identity;
  ASSERT_NE(id, nullptr);
  char tag[4];
  const DWORD raw = DWORD(id->slots[kIdPrivateTag].number);
  std::memcpy(tag, &raw, 4);
  EXPECT_EQ(std::string(tag, 4), "priv");
  EXPECT_EQ(id->slots[kIdModelId].number, 179u);
  EXPECT_EQ(id->slots[kIdPrivateVersion].number, id->slots[kIdPrivateVersion2].number);
  EXPECT_EQ(std::u16string(id->slots[kIdSettingsIniName].text), u"TV52D470.ini");
  EXPECT_EQ(std::u16string(id->slots[kIdDefFormName].text), u"A4");

  const ModelListEntry* k4100 = CfgFindModelEntry(nullptr, u"TAVEN ostira QT K4100 WENX");
  ASSERT_NE(k4100, nullptr);
  EXPECT_EQ(k4100, CfgGetModelEntry(nullptr, 1));
  EXPECT_EQ(CfgFindModelEntry(nullptr, u"TAVEN ostira QT K4100 wenx"), nullptr);
  EXPECT_EQ(CfgFindModelEntry(nullptr, u"TAVEN ostira QT K4100 WENX "), nullptr);
  EXPECT_EQ(CfgFindModelEntry(nullptr, nullptr), nullptr);
  EXPECT_EQ(CfgGetModelEntry(nullptr, CfgGetModelCount(nullptr)), nullptr);

  // A context reads its own identity copy.
  DriverIdentity copy = *id;
  ModelList none = {0, nullptr};
  copy.slots[kIdModelList].models = &none;
  DriverContext context{};
  context.identity = &copy;
  EXPECT_EQ(CfgGetModelCount(&context), 0u);
  EXPECT_EQ(CfgFindModelEntry(&context, u"TAVEN ostira QT K4100 WENX"), nullptr);
}

TEST(DbTables, LanguagesResolutionsAndSmallTables) {
  const LanguageEntry* lang = CfgGetLanguageTable();
  std::set<WORD> numbers;
  for (; lang->number != 0xFFFF; ++lang) {
    EXPECT_TRUE(numbers.insert(lang->number).second) << lang->number;
    ASSERT_NE(lang->code, nullptr);
    EXPECT_EQ(std::u16string(lang->code).size(), 2u);
    if (lang->number == 1) {
      EXPECT_EQ(std::u16string(lang->code), u"us");
    }
  }
  // Every language number is a value of the UI language setting.
  for (WORD n : numbers) EXPECT_TRUE(CfgIsValueInSettingList(169, n)) << n;

  for (const ResolutionCode* r = CfgGetResolutionTable(); r->code != 0; ++r) {
    EXPECT_GT(r->xdpi, 0);
    EXPECT_EQ(r->xdpi, r->ydpi) << "code " << r->code;
  }

  EXPECT_TRUE(CfgIsBlankableTextSetting(524));
  EXPECT_TRUE(CfgIsBlankableTextSetting(1112));
  EXPECT_FALSE(CfgIsBlankableTextSetting(525));
  EXPECT_FALSE(CfgIsBlankableTextSetting(0));
  EXPECT_TRUE(CfgIsHookedOptionCode(145));
  EXPECT_FALSE(CfgIsHookedOptionCode(0));

  for (const CustomMediaRow* m = CfgGetCustomMediaTable(); m->number != 0; ++m) {
    for (WORD s : {m->quotSetting, m->nameSetting, m->charsetSetting}) {
      ASSERT_NE(CfgFindDatabaseItem(s), nullptr) << s;
    }
    EXPECT_EQ(CfgTypeWordValueType(CfgFindDatabaseItem(m->nameSetting)->typeWord), DWORD(kTypeAnsiText));
  }

  const SettingControlRow* row = CfgFindSettingDialogControl(37);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->pageId, 1001);
  EXPECT_EQ(CfgFindSettingDialogControl(38), nullptr);
  const DriverDatabase* db = CfgGetContextTemplate();
  for (DWORD i = 0; i < CfgGetSettingControlCount(); ++i) {
    const SettingControlRow& r = CfgGetSettingControlTable()[i];
    EXPECT_NE(CfgFindDatabaseItem(r.settingId), nullptr);
    bool pageExists = false;
    for (const PageRecord& page : Rows(db->pages)) pageExists = pageExists || page.pageId == r.pageId;
    EXPECT_TRUE(pageExists) << "page " << r.pageId;
  }

  EXPECT_FALSE(CfgIsKeyInSplitKeyList(nullptr, 9));
  EXPECT_EQ(CfgGetAlternateLimitTrayList()->sourceOptionCode, 0u);
  EXPECT_EQ(CfgGetModelPaperLimitMasks()->table, nullptr);
  const CustomSizeLimitRow* limits = CfgGetDefaultPaperLimitTable();
  for (; limits->trayValue != 0; ++limits) {
    EXPECT_LE(limits->metricLengthMin, limits->metricLengthMax);
    EXPECT_LE(limits->metricWidthMin, limits->metricWidthMax);
    EXPECT_LE(limits->inchLengthMin, limits->inchLengthMax);
    EXPECT_LE(limits->inchWidthMin, limits->inchWidthMax);
  }
}

// The device reply maps name real device-block settings of the kind each map is about.
TEST(DbTables, TrayReplyMapsNameTraySettings) {
  struct Map {
    const DeviceCodeRow* rows;
    DWORD first, last;
  };
  const Map maps[] = {
      {CfgGetTrayFieldSettingMap(), 10111, 10142}, {CfgGetTrayOrientSettingMap(), 10143, 10174},
      {CfgGetTrayPaperSettingMap(), 10175, 10206}, {CfgGetTrayMediaSettingMap(), 10207, 10238},
      {CfgGetTrayLockSettingMap(), 10239, 10270},
  };
  for (const Map& m : maps) {
    const DeviceCodeRow* field = CfgGetTrayFieldSettingMap();
    for (const DeviceCodeRow* r = m.rows; r->key != 0; ++r, ++field) {
      EXPECT_GE(r->key, m.first);
      EXPECT_LE(r->key, m.last);
      // Each map lists the same trays in the same order as the tray field map.
      EXPECT_EQ(r->key - m.first, field->key - 10111);
      EXPECT_EQ(r->deviceCode, field->deviceCode);
    }
  }
  for (const DeviceCodeRow* r = CfgGetDeviceOptionSettingMap(0); r->key != 0; ++r) {
    EXPECT_NE(CfgFindDatabaseItem(r->key), nullptr) << r->key;
  }
  // Unknown paper and media are device code 0 in every map.
  for (const DeviceCodeRow* m : {CfgGetDevicePaperCodeMap(), CfgGetDevicePaperCodeMap2(),
                                 CfgGetDeviceMediaCodeMap()}) {
    EXPECT_EQ(m->key, 2048u);
    EXPECT_EQ(m->deviceCode, 0u);
  }
  for (const DeviceCodeRow* m : {CfgGetModelTrayFieldSettingMap(), CfgGetModelTrayOrientSettingMap(),
                                 CfgGetModelTrayPaperSettingMap(), CfgGetModelTrayMediaSettingMap(),
                                 CfgGetModelTrayLockSettingMap(), CfgGetModelTraySourceValueMap()}) {
    EXPECT_EQ(m->key, 0u);
  }
}

}  // namespace
