/*
 * Turns printer status codes into the ordered bitmap layers a monitor draws. Constant tables, one
 * for the printer and one for each optional device, map code patterns to layers.
 * PatBuildStatusPicture merges the query tree, selects the codes, collects their layers from the
 * base table and from the tables of the devices present, drops the layers that the tray or the
 * type rules out, and sorts the rest into one group with masks. Removal works by layer number on
 * the collected buffer, so it has to run between collecting and sorting. The finished picture
 * belongs to the caller, who releases it through PatDisposePicture.
 */
#include "status_pictures.h"

#include <cstring>
#include <string_view>

#include "printer_info.h"
#include "status_errors.h"
#include "status_memory.h"
#include "status_text.h"

namespace {

// A layer as the tables write it. The raster operation has no field here because
// PatSortPictureLayers derives it from the parity of the layer number.
struct LayerRow {
  // An even layer also needs a bitmap of the same name with "_B" added, such as BM_BANK_B for
  // BM_BANK. The name may have at most 29 characters, or sorting fails for the whole picture.
  const char* name;
  int16_t x;
  int16_t y;
  // Parity matters as well as order: an odd layer is copied opaquely without a mask, an even one
  // is masked and then painted. In these tables only BM_BASE1 is odd, at 1, so it goes down first
  // and the others are laid over it. The sort skips 0 and 255.
  uint8_t layer;
};

// Rows that add the same layers to the table's defaults, one row per pattern, in listed order.
struct PictureRows {
  // Entries are full codes such as "41100" or templates such as "411yy". Templates take part only
  // for a code that no table lists in full.
  const char* const* patterns;
  size_t patternCount;
  const LayerRow* layers;
  size_t layerCount;
};

// The defaults are added for every selected code, whether or not a row matches; the first matching
// row then adds its own layers.
struct PictureTable {
  int32_t device;  // 0 for the base table
  const LayerRow* defaults;
  size_t defaultCount;
  // Null together with a groupCount of 0 for a device that has only defaults.
  const PictureRows* groups;
  size_t groupCount;
};

// Takes the array by reference, so passing a pointer fails to compile instead of giving a wrong
// length.
template <typename T, size_t N>
constexpr size_t Count(const T (&)[N]) {
  return N;
}
// Fills PictureRows by position, so the order of its fields must stay in step with this macro.
#define PAT_ROWS(patterns, layers) PictureRows{patterns, Count(patterns), layers, Count(layers)}

// Layers 246 and 248 are alternatives: PatBuildStatusPicture removes 246 when the type has
// kPatVariantFlag and 248 when it does not. Code 40979 therefore shows its caution only without
// the flag, and 50102 only with it.
constexpr LayerRow kCaution246[] = {{"BM_CAUTION", 0, 0, 246}};
constexpr LayerRow kCaution248[] = {{"BM_CAUTION", 0, 0, 248}};
// Lists both alternatives, so these codes keep a marker for either kind of type: the caution at
// 246 without the flag, the service picture at 248 with it.
constexpr LayerRow kCautionService[] = {{"BM_CAUTION", 0, 0, 246}, {"BM_SERVICE", 0, 0, 248}};

// Base table: the printer with its standard output tray.
constexpr LayerRow kBaseDefaults[] = {{"BM_BASE1", 0, 0, 1}, {"BM_1BIN2", 0, 0, 18}};
// This is 2^32 - 254, the unsigned decimal form of the 32-bit value -254, so the row depends on
// the code's text being written unsigned.
constexpr const char* kBasePowerOff[] = {"4294967042"};
constexpr LayerRow kPowerOff[] = {{"BM_POWEROFF", 0, 0, 250}};
constexpr const char* kBaseCaution246[] = {"40979", "40910", "40911", "40912", "40913", "40914", "40915", "40916",
                                           "40906", "40902", "450yy", "340101", "640200", "640201", "610002",
                                           "440101", "440002", "340200"};
constexpr const char* kBaseCautionService[] = {"40722", "40723"};
constexpr const char* kBaseCaution248[] = {"50102", "50115", "50108", "50112", "50113", "50109", "50105", "50114",
                                           "10075", "10074", "10073", "10072", "10032", "30015", "30014", "30013",
                                           "30415", "30414", "30413", "30743", "30763", "30722", "30723", "30607",
                                           "630001", "430001", "50101"};
constexpr const char* kBaseService248[] = {"30610", "30609"};
constexpr LayerRow kService248[] = {{"BM_SERVICE", 0, 0, 248}};
constexpr const char* kBaseService250[] = {"40011", "40159", "40800", "40763"};
// Neither removal in PatBuildStatusPicture touches layer 250, so this marker shows with and
// without kPatVariantFlag.
constexpr LayerRow kService250[] = {{"BM_SERVICE", 0, 0, 250}};
constexpr const char* kBasePoint9[] = {"40510", "40201", "42000", "42001", "42009"};
constexpr LayerRow kPoint9[] = {{"BM_POINT_9", 196, 45, 100}};
constexpr const char* kBasePoint3[] = {"461yy", "471yy", "481yy", "411yy", "41100"};
constexpr LayerRow kPoint3[] = {{"BM_POINT_3", 200, 99, 100}};
constexpr const char* kBasePoint24[] = {"462yy", "472yy", "482yy", "412yy", "41200"};
constexpr LayerRow kPoint24[] = {{"BM_POINT_24", 142, 99, 120}};
constexpr const char* kBasePoint1[] = {"463yy", "473yy", "483yy", "413yy", "41300"};
constexpr LayerRow kPoint1[] = {{"BM_POINT_1", 117, 114, 130}};
constexpr const char* kBasePoint8[] = {"40300"};
constexpr LayerRow kPoint8[] = {{"BM_POINT_8", 117, 48, 100}};
constexpr const char* kBasePoint7[] = {"40015", "40014", "40013", "40012", "40200", "40135", "40134",
                                       "40133", "40132", "40155", "40154", "40153", "40152", "40100"};
constexpr LayerRow kPoint7[] = {{"BM_POINT_7", 117, 67, 110}};
constexpr PictureRows kBaseRows[] = {
    PAT_ROWS(kBasePowerOff, kPowerOff),        PAT_ROWS(kBaseCaution246, kCaution246),
    PAT_ROWS(kBaseCautionService, kCautionService), PAT_ROWS(kBaseCaution248, kCaution248),
    PAT_ROWS(kBaseService248, kService248),    PAT_ROWS(kBaseService250, kService250),
    PAT_ROWS(kBasePoint9, kPoint9),            PAT_ROWS(kBasePoint3, kPoint3),
    PAT_ROWS(kBasePoint24, kPoint24),          PAT_ROWS(kBasePoint1, kPoint1),
    PAT_ROWS(kBasePoint8, kPoint8),            PAT_ROWS(kBasePoint7, kPoint7),
};

// Device 102: paper bank with trays 3 and 4.
constexpr LayerRow kBankDefaults[] = {{"BM_BANK", 0, 0, 60}};
constexpr const char* kBankTray3[] = {"464yy", "474yy", "484yy", "414yy", "41400"};
// BM_POINT_1 is drawn for three trays: at y 114 in the base table and at 132 and 147 here.
// SameLayer compares positions too, so these stay separate layers when several trays report at
// once.
constexpr LayerRow kBankPoint3[] = {{"BM_POINT_1", 117, 132, 140}};
constexpr const char* kBankTray4[] = {"465yy", "475yy", "485yy", "415yy", "41500"};
constexpr LayerRow kBankPoint4[] = {{"BM_POINT_1", 117, 147, 150}};
constexpr const char* kBankCautionService[] = {"40724", "40725"};
// Shared by the tables of devices 102 and 103. If both are present, AddLayer keeps BM_POINT_20
// once, since both rows add the identical layer.
constexpr const char* kBankCover[] = {"40210", "42008"};
constexpr LayerRow kPoint20[] = {{"BM_POINT_20", 199, 136, 160}};
constexpr const char* kBankCaution248[] = {"30724", "30725"};
constexpr PictureRows kBankRows[] = {
    PAT_ROWS(kBankTray3, kBankPoint3),   PAT_ROWS(kBankTray4, kBankPoint4),
    PAT_ROWS(kBankCautionService, kCautionService), PAT_ROWS(kBankCover, kPoint20),
    PAT_ROWS(kBankCaution248, kCaution248),
};

// Device 103: large-capacity tray.
constexpr LayerRow kLctDefaults[] = {{"BM_LCT", 0, 0, 60}};
constexpr const char* kLctTray[] = {"460yy", "470yy", "480yy", "410yy", "41000"};
constexpr LayerRow kLctPoint[] = {{"BM_POINT_2", 117, 129, 140}};
constexpr const char* kLctCautionService[] = {"40721"};
constexpr const char* kLctCaution248[] = {"30721"};
constexpr PictureRows kLctRows[] = {
    PAT_ROWS(kLctTray, kLctPoint), PAT_ROWS(kLctCautionService, kCautionService), PAT_ROWS(kBankCover, kPoint20),
    PAT_ROWS(kLctCaution248, kCaution248),
};

// Used by all three finisher tables. Its marker is on layer 248, so it appears only for types with
// kPatVariantFlag.
constexpr const char* kFinisherCaution[] = {"30740", "30744"};
constexpr const char* k40540[] = {"40540"};
constexpr const char* k40341[] = {"40341"};
constexpr const char* k40340[] = {"40340"};
constexpr const char* k40343[] = {"40343"};
constexpr const char* k40231[] = {"40231"};
constexpr const char* k40233[] = {"40233"};
constexpr const char* k40242[] = {"40242"};
constexpr const char* k42005[] = {"42005"};
constexpr LayerRow kPoint18[] = {{"BM_POINT_18", 156, 44, 150}};
constexpr LayerRow kPoint19[] = {{"BM_POINT_19", 118, 42, 160}};

// Device 37: finisher 1000 on its table with the bridge unit.
constexpr LayerRow kFin1Defaults[] = {{"BM_FIN1", 0, 0, 70}, {"BM_TABLE", 0, 0, 10}, {"BM_BRIDGE", 0, 0, 40}};
// Also selects the row for BM_POINT_22 in the table of device 34, so a code added here changes
// both finishers.
constexpr const char* kFin1Point13Codes[] = {"40490", "40241"};
constexpr LayerRow kFin1Point25[] = {{"BM_POINT_25", 79, 58, 170}};
constexpr LayerRow kFin1Point13[] = {{"BM_POINT_13", 79, 61, 170}};
constexpr LayerRow kFin1Point10[] = {{"BM_POINT_10", 72, 35, 180}};
constexpr LayerRow kFin1Point11[] = {{"BM_POINT_11", 57, 61, 190}};
constexpr LayerRow kFin1Point12[] = {{"BM_POINT_12", 103, 34, 210}};
// BM_POINT_12 sits on layer 170 here but on 210 in kFin1Point12. The number is part of a layer's
// identity, so with codes 40242 and 42005 both selected it is drawn at both depths.
constexpr LayerRow kFin1Jam[] = {{"BM_POINT_13", 79, 61, 170}, {"BM_POINT_12", 103, 34, 170}};
constexpr PictureRows kFin1Rows[] = {
    PAT_ROWS(k40540, kFin1Point25),  PAT_ROWS(kFin1Point13Codes, kFin1Point13), PAT_ROWS(k40340, kFin1Point10),
    PAT_ROWS(k40341, kFin1Point11),  PAT_ROWS(k40231, kPoint18),                PAT_ROWS(k40233, kPoint19),
    PAT_ROWS(k40242, kFin1Point12),  PAT_ROWS(k42005, kFin1Jam),                PAT_ROWS(kFinisherCaution, kCaution248),
};

// Device 118: booklet finisher.
constexpr LayerRow kFin2Defaults[] = {{"BM_FIN2", 0, 0, 70}, {"BM_TABLE", 0, 0, 10}, {"BM_BRIDGE", 0, 0, 40}};
constexpr const char* kFin2Point21Codes[] = {"40392", "40490", "40241"};
constexpr LayerRow kFin2Point26[] = {{"BM_POINT_26", 69, 44, 170}};
constexpr LayerRow kFin2Point21[] = {{"BM_POINT_21", 69, 48, 170}};
constexpr LayerRow kFin2Point15[] = {{"BM_POINT_15", 62, 21, 180}};
constexpr LayerRow kFin2Point16[] = {{"BM_POINT_16", 46, 50, 190}};
constexpr LayerRow kFin2Point17[] = {{"BM_POINT_17", 48, 119, 190}};
constexpr LayerRow kFin2Point31[] = {{"BM_POINT_31", 97, 26, 210}};
constexpr LayerRow kFin2Jam[] = {{"BM_POINT_21", 69, 48, 170}, {"BM_POINT_31", 97, 26, 170}};
constexpr PictureRows kFin2Rows[] = {
    PAT_ROWS(k40540, kFin2Point26), PAT_ROWS(kFin2Point21Codes, kFin2Point21), PAT_ROWS(k40340, kFin2Point15),
    PAT_ROWS(k40341, kFin2Point16), PAT_ROWS(k40343, kFin2Point17),            PAT_ROWS(k40231, kPoint18),
    PAT_ROWS(k40233, kPoint19),     PAT_ROWS(k40242, kFin2Point31),            PAT_ROWS(k42005, kFin2Jam),
    PAT_ROWS(kFinisherCaution, kCaution248),
};

// Device 34: finisher 500 (no table).
constexpr LayerRow kFin3Defaults[] = {{"BM_FIN3", 0, 0, 70}, {"BM_BRIDGE", 0, 0, 40}};
constexpr LayerRow kFin3Point27[] = {{"BM_POINT_27", 80, 52, 170}};
constexpr LayerRow kFin3Point22[] = {{"BM_POINT_22", 80, 43, 170}};
constexpr LayerRow kFin3Point14[] = {{"BM_POINT_14", 55, 41, 180}};
constexpr LayerRow kFin3Point23Top[] = {{"BM_POINT_23", 94, 31, 210}};
constexpr LayerRow kFin3Jam[] = {{"BM_POINT_23", 94, 31, 170}};
constexpr PictureRows kFin3Rows[] = {
    PAT_ROWS(k40540, kFin3Point27), PAT_ROWS(kFin1Point13Codes, kFin3Point22), PAT_ROWS(k40341, kFin3Point14),
    PAT_ROWS(k40231, kPoint18),     PAT_ROWS(k40233, kPoint19),                PAT_ROWS(k40242, kFin3Point23Top),
    PAT_ROWS(k42005, kFin3Jam),     PAT_ROWS(kFinisherCaution, kCaution248),
};

// Devices 7 and 31: an extra output tray and the shift unit; device 4: the document feeder.
constexpr LayerRow kBinDefaults[] = {{"BM_1BIN", 0, 0, 20}};
constexpr LayerRow kShiftDefaults[] = {{"BM_SHIFT", 0, 0, 30}};
constexpr LayerRow kAdfDefaults[] = {{"BM_ADF", 0, 0, 50}};
constexpr const char* kAdfCodes[] = {"240101", "242001"};
constexpr LayerRow kAdfPoint5[] = {{"BM_POINT_5", 117, 6, 200}};
constexpr PictureRows kAdfRows[] = {PAT_ROWS(kAdfCodes, kAdfPoint5)};

#define PAT_TABLE(device, defaults, rows) PictureTable{device, defaults, Count(defaults), rows, Count(rows)}
// A separate form is needed because Count cannot measure a null row list.
#define PAT_DEFAULT_ONLY(device, defaults) PictureTable{device, defaults, Count(defaults), nullptr, 0}
// The base table must stay first, as PatCollectPictureLayers takes it by index, and the assertions
// below also rely on the positions. FindTable returns the first match, so each device number
// should occur once.
constexpr PictureTable kPictureTables[] = {
    PAT_TABLE(0, kBaseDefaults, kBaseRows),   PAT_TABLE(102, kBankDefaults, kBankRows),
    PAT_TABLE(103, kLctDefaults, kLctRows),   PAT_TABLE(37, kFin1Defaults, kFin1Rows),
    PAT_TABLE(118, kFin2Defaults, kFin2Rows), PAT_TABLE(34, kFin3Defaults, kFin3Rows),
    PAT_DEFAULT_ONLY(7, kBinDefaults),        PAT_DEFAULT_ONLY(31, kShiftDefaults),
    PAT_TABLE(4, kAdfDefaults, kAdfRows),
};

// Rows of a table, counting its fallback row: the base table has 90, the device tables 17, 10, 12,
// 14, 11, 1, 1 and 3.
constexpr size_t RowCount(const PictureTable& table) {
  // Starts at 1 for the fallback row, then counts patterns rather than groups: the feeder's single
  // group of two codes gives 1 + 2 = 3.
  size_t rows = 1;
  for (size_t g = 0; g < table.groupCount; ++g) rows += table.groups[g].patternCount;
  return rows;
}
// These fail the build when a pattern is dropped or added by accident. An intended change to a
// checked table has to update its number here.
static_assert(RowCount(kPictureTables[0]) == 90 && RowCount(kPictureTables[1]) == 17);
static_assert(RowCount(kPictureTables[2]) == 10 && RowCount(kPictureTables[3]) == 12);
static_assert(RowCount(kPictureTables[4]) == 14 && RowCount(kPictureTables[5]) == 11);
static_assert(RowCount(kPictureTables[6]) == 1 && RowCount(kPictureTables[8]) == 3);

// Limit for one table's contribution to one code, defaults included. The largest case in the
// tables is 3 defaults plus 2 row layers, so nothing is cut off at present.
constexpr size_t kMaxRowLayers = 12;

// Null means the device has no drawing of its own, which the caller treats as nothing to add, not
// as an error.
const PictureTable* FindTable(int32_t device) {
  for (const PictureTable& table : kPictureTables) {
    if (table.device == device) return &table;
  }
  return nullptr;
}

// Searches the tables of all devices, installed or not. A code listed in full in one table thereby
// switches off template matching in every table: "40340" appears only under devices 37 and 118,
// yet the base table then gives just its defaults for it.
bool HasExactRow(std::string_view text) {
  for (const PictureTable& table : kPictureTables) {
    for (size_t g = 0; g < table.groupCount; ++g) {
      for (size_t p = 0; p < table.groups[g].patternCount; ++p) {
        if (text == table.groups[g].patterns[p]) return true;
      }
    }
  }
  return false;
}

// The added layers of the first row matching `text`; null for the fallback row.
const PictureRows* FindRow(const PictureTable& table, std::string_view text, bool exact) {
  // Groups and patterns are tried in listed order and the first hit ends the search, so where two
  // patterns could match the same code, the earlier row wins.
  for (size_t g = 0; g < table.groupCount; ++g) {
    for (size_t p = 0; p < table.groups[g].patternCount; ++p) {
      const char* pattern = table.groups[g].patterns[p];
      if (exact ? text == pattern : PatMatchCodePattern(text, pattern)) return &table.groups[g];
    }
  }
  return nullptr;
}

// The raster operation is not compared because it stays zero until the layers are sorted.
bool SameLayer(const StatusPictureLayer& a, const LayerRow& b) {
  return std::strcmp(a.name, b.name) == 0 && a.x == b.x && a.y == b.y && a.layer == b.layer;
}

// Appends a layer unless an identical one is held, and counts a duplicate as success. Each
// selected code adds the base defaults again, so without this check two codes would put BM_BASE1
// and BM_1BIN2 into the picture twice.
bool AddLayer(GrowBuffer* layers, const LayerRow& row) {
  const auto* held = reinterpret_cast<const StatusPictureLayer*>(layers->data);
  for (uint32_t i = 0; i < layers->used / sizeof(StatusPictureLayer); ++i) {
    if (SameLayer(held[i], row)) return true;
  }
  StatusPictureLayer layer{};
  // The record starts zeroed and at most 31 characters are copied, so the name stays terminated.
  std::strncpy(layer.name, row.name, sizeof(layer.name) - 1);
  layer.x = row.x;
  layer.y = row.y;
  layer.layer = row.layer;
  // Moves the write position to the end so that the record is appended and does not overwrite a
  // held one.
  layers->position = layers->used;
  return PatBufWrite(layers, &layer, sizeof(layer));
}

// Defaults and row layers share the one counter, so defaults take precedence if the limit is
// reached; layers beyond it are left out without an error. A null row adds the defaults alone.
// False means only that the buffer could not grow.
bool AddRowLayers(GrowBuffer* layers, const PictureTable& table, const PictureRows* row) {
  size_t taken = 0;
  for (size_t i = 0; i < table.defaultCount && taken < kMaxRowLayers; ++i, ++taken) {
    if (!AddLayer(layers, table.defaults[i])) return false;
  }
  for (size_t i = 0; row != nullptr && i < row->layerCount && taken < kMaxRowLayers; ++i, ++taken) {
    if (!AddLayer(layers, row->layers[i])) return false;
  }
  return true;
}

// Room for 20 layers of 48 bytes.
constexpr uint32_t kLayerStep = 960;
constexpr uint8_t kOutputTrayLayer = 18;
// In the tables only BM_CAUTION uses this layer, whereas 248 below carries BM_CAUTION for some
// codes and BM_SERVICE for others. Removal goes by number, so both pictures on 248 disappear
// together.
constexpr uint8_t kCautionLayer = 246;
constexpr uint8_t kServiceLayer = 248;

}  // namespace

// On failure the layers gathered so far stay in the buffer, which the caller still has to free.
// With no codes nothing is added, not even the base drawing.
bool PatCollectPictureLayers(const PrinterInfoEx* info, const RecordArray* codes, GrowBuffer* layers) {
  RecordIterator it = PatArrayBegin(codes);
  for (uint32_t value; PatIterNextCopy(&it, &value);) {
    char text[16];
    PatCodeText(static_cast<int32_t>(value), text, sizeof(text));
    // Decided once per code and passed to every table, so all of them use the same kind of
    // matching.
    const bool exact = HasExactRow(text);
    const PictureTable& base = kPictureTables[0];
    if (!AddRowLayers(layers, base, FindRow(base, text, exact))) return false;
    uint32_t seen = 0;
    // The node limit ends the walk even if the list loops back on itself.
    for (const InfoNode* device = info->pDeviceInfo; device != nullptr && seen < kPatMaxListNodes;
         device = device->next, ++seen) {
      // Id 0 would find the base table, which has already been applied to this code.
      const PictureTable* table = device->id == 0 ? nullptr : FindTable(device->id);
      if (table != nullptr && !AddRowLayers(layers, *table, FindRow(*table, text, exact))) return false;
    }
  }
  return true;
}

// Compacts the records in place and keeps their order. Removing 18 from layers 1, 18, 246 moves
// the third record into the second slot and leaves used at 2 * 48 = 96 bytes.
void PatRemovePictureLayers(GrowBuffer* layers, uint8_t number) {
  auto* held = reinterpret_cast<StatusPictureLayer*>(layers->data);
  uint32_t kept = 0;
  const uint32_t count = layers->used / sizeof(StatusPictureLayer);
  for (uint32_t i = 0; i < count; ++i) {
    if (held[i].layer != number) held[kept++] = held[i];
  }
  layers->used = kept * sizeof(StatusPictureLayer);
  // Keeps the position inside the shortened data.
  if (layers->position > layers->used) layers->position = layers->used;
}

// Repeatedly picks the lowest number above the previous one and writes out all layers carrying it.
// Layers 18, 1 and 246 come out as 1, 18, 246 and yield five records: one copy, then a mask and a
// picture for each even layer. The input buffer is left unchanged.
uint32_t PatSortPictureLayers(const GrowBuffer* layers, StatusPictureGroup* group) {
  const auto* held = reinterpret_cast<const StatusPictureLayer*>(layers->data);
  const uint32_t count = layers->used / sizeof(StatusPictureLayer);
  GrowBuffer sorted;
  PatBufInit(&sorted, kLayerStep, 0);
  bool ok = true;
  for (uint32_t previous = 0; ok;) {
    // 255 stands for "none left", which is why a layer with that number is never written; starting
    // from previous = 0 excludes 0 in the same way.
    uint32_t next = 255;
    for (uint32_t i = 0; i < count; ++i) {
      if (held[i].layer > previous && held[i].layer < next) next = held[i].layer;
    }
    if (next == 255) break;
    for (uint32_t i = 0; i < count && ok; ++i) {
      // Layers with the same number keep their collected order, so for code 42005 on device 37
      // BM_POINT_13 precedes BM_POINT_12.
      if (held[i].layer != next) continue;
      StatusPictureLayer layer = held[i];
      if (next % 2 == 0) {
        // The mask of an even layer is its picture's name with "_B"; a name that leaves no room for
        // it cannot be drawn correctly, so the whole picture fails rather than draw without a mask.
        const size_t length = strnlen(layer.name, sizeof(layer.name));
        // The longest usable name has 29 characters: with "_B" and the terminator it fills the 32
        // bytes exactly.
        if (length >= 30) {
          ok = false;
          break;
        }
        // The mask is a copy of the layer, so it has the same position and number. It must be
        // written first: SRCAND clears the shape's pixels to black, and SRCPAINT then fills them.
        StatusPictureLayer mask = layer;
        std::memcpy(mask.name + length, "_B", 3);
        mask.rop = kRopAnd;
        ok = PatBufWrite(&sorted, &mask, sizeof(mask));
        layer.rop = kRopPaint;
      } else {
        layer.rop = kRopCopy;
      }
      ok = ok && PatBufWrite(&sorted, &layer, sizeof(layer));
    }
    previous = next;
  }
  if (!ok) {
    PatBufFree(&sorted);
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  *group = StatusPictureGroup{kPictureGroupTag, {}, sorted.used / static_cast<uint32_t>(sizeof(StatusPictureLayer)),
                              sizeof(StatusPictureLayer), 0, nullptr};
  // The group takes over the sorted block, so the success path does not free the buffer.
  group->layers = reinterpret_cast<StatusPictureLayer*>(PatBufDetach(&sorted));
  if (group->layers == nullptr) {
    group->layers = static_cast<StatusPictureLayer*>(PatAlloc(0));  // an empty group still owns a block
    if (group->layers == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  }
  return 0;
}

// After the merge, every outcome runs through the cleanup at the end, and *error is set on each
// path.
StatusPictureInfo* PatBuildStatusPicture(uint32_t type, const QueryTree* tree, uint32_t* error) {
  PrinterInfoEx merged{};
  // A failed merge returns before the buffers are initialised, so there is nothing to release yet.
  if (uint32_t rc = PatMergeStatusTree(type, tree, &merged)) {
    *error = rc;
    return nullptr;
  }
  GrowBuffer layers;
  RecordArray codes;
  PatBufInit(&layers, kLayerStep, 1);
  PatArrayInit(&codes, sizeof(uint32_t), 20);
  bool ok = true;
  // A type without priorities (0x8000) selects nothing and keeps an empty picture.
  if (PatSelectStatusCodes(type, &merged, &codes) == 0) {
    ok = PatCollectPictureLayers(&merged, &codes, &layers);
    // Device 7 brings its own tray, BM_1BIN on layer 20, and the base drawing's BM_1BIN2 on layer
    // 18 gives way to it.
    if (PatHasDevice(&merged, 7)) PatRemovePictureLayers(&layers, kOutputTrayLayer);
    PatRemovePictureLayers(&layers, (type & kPatVariantFlag) ? kCautionLayer : kServiceLayer);
  }
  StatusPictureInfo* info = nullptr;
  StatusPictureGroup* groups = nullptr;
  if (ok) {
    info = static_cast<StatusPictureInfo*>(PatAlloc(sizeof(StatusPictureInfo)));
    groups = static_cast<StatusPictureGroup*>(PatAlloc(sizeof(StatusPictureGroup)));
  }
  // Sorting comes last in the condition because it needs both blocks and is the final step that
  // can fail. When it fails the group holds no layer block, so freeing the two blocks below is
  // enough.
  if (info != nullptr && groups != nullptr && PatSortPictureLayers(&layers, groups) == 0) {
    *info = StatusPictureInfo{kPictureInfoTag, {}, 1, sizeof(StatusPictureGroup), 0, groups};
    *error = 0;
  } else {
    PatFree(groups);
    PatFree(info);
    info = nullptr;
    *error = ERROR_NOT_ENOUGH_MEMORY;
  }
  PatBufFree(&layers);
  PatArrayFree(&codes);
  return info;
}

// Tells the two kinds of object apart by their first byte. The group branch frees the group
// itself, so it takes a group that is a block of its own, not one still held in an info's array.
uint32_t PatDisposePicture(void* object) {
  if (object == nullptr) return ERROR_INVALID_PARAMETER;
  const uint8_t tag = *static_cast<const uint8_t*>(object);
  if (tag == kPictureGroupTag) {
    auto* group = static_cast<StatusPictureGroup*>(object);
    PatFree(group->layers);
    PatFree(group);
    return 0;
  }
  if (tag != kPictureInfoTag) return ERROR_INVALID_PARAMETER;
  auto* info = static_cast<StatusPictureInfo*>(object);
  for (uint32_t i = 0; i < info->groupCount; ++i) {
    StatusPictureGroup& group = info->groups[i];
    if (group.tag != kPictureGroupTag) return ERROR_INVALID_PARAMETER;
    PatFree(group.layers);
    // If a later group has a wrong tag, the function returns with the info still allocated.
    // Clearing the pointer keeps a second call from freeing these layers again.
    group.layers = nullptr;
  }
  PatFree(info->groups);
  PatFree(info);
  return 0;
}
