// The repair table of settings 35-615: built at compile time from the rule spans below, so each
// rule names its settings once and every setting without a span gets a row without a routine.
#include <array>

#include "core/devmode_validate.h"

namespace {

struct RepairSpan {
  WORD first;
  WORD last;
  BYTE rule;
  LONG fallback;  // row default, or the identity slot for the identity-default rules
  SHORT minimum = 0;
  SHORT maximum = 0;
};

constexpr RepairSpan kSpans[] = {
    // Reset: function switches and one-shot fields start over after every pass.
    {55, 60, kRepairReset, 0}, {61, 61, kRepairReset, 1}, {62, 69, kRepairReset, 0},
    {100, 107, kRepairReset, 0}, {144, 144, kRepairReset, 1}, {145, 145, kRepairReset, 2},
    {146, 146, kRepairReset, 4}, {147, 147, kRepairReset, 8}, {183, 184, kRepairReset, 0},
    {211, 211, kRepairReset, 1}, {212, 212, kRepairReset, 2}, {213, 213, kRepairReset, 4},
    {214, 214, kRepairReset, 8}, {215, 215, kRepairReset, 16}, {216, 216, kRepairReset, 32},
    {217, 217, kRepairReset, 64}, {233, 233, kRepairReset, 16}, {445, 445, kRepairReset, 2},
    {446, 446, kRepairReset, 3}, {512, 512, kRepairReset, 0}, {513, 513, kRepairReset, 3},
    {514, 520, kRepairReset, 0}, {522, 523, kRepairReset, 0}, {526, 526, kRepairReset, 0},
    {527, 527, kRepairReset, 100}, {528, 531, kRepairReset, 0}, {562, 563, kRepairReset, 0},
    {600, 600, kRepairReset, 0}, {602, 603, kRepairReset, 1}, {611, 611, kRepairReset, 1027},
    {612, 612, kRepairReset, 1},
    // Listed: the setting's registered value list.
    {36, 36, kRepairListed, 1}, {54, 54, kRepairListed, 1}, {87, 87, kRepairListed, 2},
    {88, 88, kRepairListed, 0}, {91, 93, kRepairListed, 1}, {94, 94, kRepairListed, 3},
    {95, 95, kRepairListed, 1}, {108, 108, kRepairListed, 2}, {109, 109, kRepairListed, 4},
    {110, 110, kRepairListed, 6}, {111, 111, kRepairListed, 0}, {112, 112, kRepairListed, 5},
    {113, 113, kRepairListed, 0}, {117, 117, kRepairListed, 1}, {119, 119, kRepairListed, 2},
    {120, 122, kRepairListed, 0}, {124, 124, kRepairListed, 0}, {126, 126, kRepairListed, 0},
    {128, 131, kRepairListed, 0}, {132, 133, kRepairListed, 1}, {134, 136, kRepairListed, 0},
    {137, 137, kRepairListed, 257}, {174, 177, kRepairListed, 0}, {178, 178, kRepairListed, 18},
    {179, 179, kRepairListed, 32}, {180, 180, kRepairListed, 1}, {181, 181, kRepairListed, 0},
    {182, 182, kRepairListed, 1}, {199, 200, kRepairListed, 0}, {201, 201, kRepairListed, 255},
    {209, 209, kRepairListed, 0}, {227, 229, kRepairListed, 0}, {232, 232, kRepairListed, 1},
    {242, 243, kRepairListed, 0}, {398, 398, kRepairListed, 0}, {404, 407, kRepairListed, 1},
    {171, 171, kRepairListedIdentity, kIdDefDspUnit}, {173, 173, kRepairListedIdentity, kIdDefExtPrintArea},
    // Ranges.
    {89, 90, kRepairRange, 100, 20, 400}, {116, 116, kRepairRange, 10, 6, 100},
    {138, 143, kRepairRange, 0, -50, 50}, {399, 402, kRepairRange, 5, 1, 9},
    {411, 411, kRepairRange, 1, 1, 99},
    // Special rules.
    {98, 99, kRepairBindingMargin, 0},
    {123, 123, kRepairTray, 7}, {125, 125, kRepairTray, 7}, {127, 127, kRepairTray, 7},
    {35, 35, kRepairModelId, kIdModelId},
    {37, 37, kRepairPreset, 0},
    {38, 38, kRepairOutputResolution, kIdDefDstResolutionW},
    {39, 39, kRepairOutputResolution, kIdDefDstResolutionH},
    {46, 46, kRepairOutputPaper, 1024},
    {53, 53, kRepairOutputTray, 0},
    {169, 169, kRepairLanguage, kIdDefLanguageID},
    {170, 170, kRepairDisplayLanguage, kIdDefDspLanguageID},
    // Kept as they are: identities, locale, user id, job password, telephone number.
    {118, 118, kRepairKeep, 0}, {172, 172, kRepairKeep, 0}, {202, 202, kRepairKeep, 0},
    {207, 207, kRepairKeep, 0}, {231, 231, kRepairKeep, 0},
};

constexpr std::array<SettingRepairRow, kRepairRowCount> BuildTable() {
  std::array<SettingRepairRow, kRepairRowCount> rows{};
  for (DWORD i = 0; i < kRepairRowCount; ++i) rows[i] = {kRepairFirstId + i, kRepairNone, 0, 0, 0};
  for (const RepairSpan& span : kSpans) {
    for (DWORD id = span.first; id <= span.last; ++id) {
      SettingRepairRow& row = rows[id - kRepairFirstId];
      // A setting named by two spans would be a transcription fault; keep the first and let the
      // table test find it by count.
      if (row.rule != kRepairNone) continue;
      row = {id, span.rule, span.fallback, span.minimum, span.maximum};
    }
  }
  return rows;
}

constexpr std::array<SettingRepairRow, kRepairRowCount> kRepairTable = BuildTable();

constexpr DWORD CountRoutines() {
  DWORD n = 0;
  for (const SettingRepairRow& row : kRepairTable) n += row.rule != kRepairNone ? 1 : 0;
  return n;
}
static_assert(CountRoutines() == 153, "every rule span names its settings exactly once");

}  // namespace

const SettingRepairRow* CfgGetSettingRepairRow(DWORD settingId) {
  if (settingId < kRepairFirstId || settingId > kRepairLastId) return nullptr;
  return &kRepairTable[settingId - kRepairFirstId];
}
