// Management-information records of every device type into the extended record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "management_info.h"
#include "status_support.h"

namespace {

// Builds management records by hand, passes them to PatConvertManagementInfo and checks what
// arrives in the extended record, after three table tests of the code lookups. A conversion gets a
// type, the input record, a letter, a word of flags that selects the parts to convert, and the
// target record. ListOf wraps test vectors as input lists, while Codes and ListIds read the
// resulting chains back in order. Several tests put old values into the target first, to tell a
// part that is rebuilt or reset from one that is appended to or left alone.
template <typename T>
MgmtList ListOf(std::vector<T*>& items) {
  // The list borrows the vector's buffer and owns nothing, so the vector must outlive it and must
  // not grow once it is wrapped.
  return MgmtList{static_cast<int32_t>(items.size()), 0, reinterpret_cast<void**>(items.data())};
}

// Follows the generic next links and casts each node to EngineStatusNode for its code, so it may
// only be used on the engine status chain. An empty chain gives an empty vector.
std::vector<int> Codes(const PrinterInfoEx& info) {
  std::vector<int> codes;
  for (InfoNode* n = info.pEngineStatus; n; n = n->next) codes.push_back(reinterpret_cast<EngineStatusNode*>(n)->code);
  return codes;
}

// A size may be 2 off and still match: 212 x 299 and 208 x 295 both give 8, but 213 x 297 falls
// through to 2, the code for no match. Order counts, as 297 x 210 gives 9. An unknown first
// dimension (-1) still matches on the second, within the same tolerance, while an unknown second
// one gives 41 whatever the first is.
TEST(PaperTable, DimensionsToPaperCodes) {
  struct Case {
    int32_t first, second, code;
  } cases[] = {
      {210, 297, 8},   {212, 299, 8},   {208, 295, 8},   {213, 297, 2}, {297, 210, 9},  {-1, 297, 260},
      {-1, 299, 260},  {-1, 300, 2},    {210, -1, 41},   {-1, -1, 41},  {1189, 841, 90}, {148, 100, 34},
      {431, 558, 74},  {-1, 914, 284},  {5000, 5000, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(PatPaperCodeOfSize(c.first, c.second), c.code) << c.first << "x" << c.second;
}

// When several bits are set, the lower level wins: 0x102 gives 0 although 0x100 alone gives 10,
// and 0x300 gives 10, not the 25 of 0x200. The -1 has to be caught before the bits are tested; as
// a bit pattern it would hold 0x2 and give 0 instead of 100.
TEST(LevelFlags, RemainingPaper) {
  const std::pair<int32_t, int32_t> cases[] = {
      {-1, 100}, {0, 100}, {0x2, 0}, {0x10, 0}, {0x102, 0}, {0x100, 10}, {0x300, 10}, {0x200, 25},
      {0x400, 50}, {0x800, 75}, {0x1000, 100},
  };
  for (auto [flags, percent] : cases) EXPECT_EQ(PatRemainingOfLevel(flags), percent) << flags;
}

// A code without a device gives 0, and so does -1. The peripheral test below relies on this, where
// an unknown code still makes a node.
TEST(DeviceCodes, ManagementCodesToDevices) {
  const std::pair<int32_t, int32_t> cases[] = {{773, 102}, {778, 1}, {795, 3}, {786, 132}, {799, 0}, {-1, 0}, {1, 0}};
  for (auto [code, device] : cases) EXPECT_EQ(PatDeviceOfManagementCode(code), device) << code;
}

// With flags 0 no part is selected, so the result shows the argument checks alone. Type and letter
// must fit together (4 with g, 8 with f, 2 with e), the letter must be the whole string, and the
// high bit of the type does not change the pairing.
TEST(ManagementInfo, ArgumentChecks) {
  Record record, old(403);
  uint32_t word = 0;
  MgmtDeviceRecord device{&word, nullptr};
  struct Case {
    uint32_t type;
    const char* letter;
    PrinterInfoEx* info;
    uint32_t result;
  } cases[] = {
      {4, "g", record.get(), 0}, {4, "f", record.get(), 87}, {8, "f", record.get(), 0}, {2, "e", record.get(), 0},
      {3, "e", record.get(), 87}, {2, "e", old.get(), 87}, {2, "ee", record.get(), 87}, {0x80000002, "e", record.get(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatConvertManagementInfo(c.type, &device, c.letter, 0, c.info), c.result) << c.type << c.letter;
  }
}

// The same word gives two codes for type 1 and only -254 for 0x80000001, so the high bit selects a
// variant of the conversion and not just another spelling of the type.
TEST(ManagementInfo, PrinterStatusWordAndVariant) {
  struct Case {
    uint32_t type;
    uint32_t word;
    std::vector<int> codes;
  } cases[] = {
      {1, 0x80 | 0x8000000, {-254, 10003}},
      {0x80000001, 0x80 | 0x8000000, {-254}},
      {1, 0x400001, {10023}},
      {1, 0xFFFFFFFF, {}},  // not available
  };
  for (const Case& c : cases) {
    // A new record for each row keeps the codes of one row out of the next comparison.
    Record record;
    uint32_t word = c.word;
    MgmtPrinterRecord printer{&word, nullptr, nullptr, {}, nullptr};
    ASSERT_EQ(PatConvertManagementInfo(c.type, &printer, "d", 0x1, record.get()), 0u);
    EXPECT_EQ(Codes(record.info), c.codes) << c.type << " " << c.word;
  }
  Record record;
  uint32_t word = 0x8400000;  // bit 27 and bit 22, bit 0 clear
  MgmtPrinterRecord printer{&word, nullptr, nullptr, {}, nullptr};
  PatConvertManagementInfo(0x80000001, &printer, "d", 0x1, record.get());
  // The variant also fills single fields from the word: with bit 0 clear, state is 0 and
  // stateNotOne is 1, while bits 27 and 22 show up as 1 in noResponse and statusBit22.
  EXPECT_EQ(record->state, 0);
  EXPECT_EQ(record->stateNotOne, 1);
  EXPECT_EQ(record->noResponse, 1);
  EXPECT_EQ(record->statusBit22, 1);
}

TEST(ManagementInfo, PrinterEnginesEmulationsAndFonts) {
  Record record;
  MgmtEngineEntry jam{0, 40100, "Paper jam", 3};
  MgmtEngineEntry info{0, 10003, nullptr, 1};
  // The null entry in the middle must be stepped over without ending the walk: three entries give
  // two codes, and the one behind the gap is still found.
  std::vector<MgmtEngineEntry*> entries{&jam, nullptr, &info};
  MgmtEmulation qpdl{nullptr, "2.05", "QPDL"};
  MgmtEmulation ps{nullptr, "3.10 with a long version text", "Adobe PostScript 3"};
  // An unknown name without a version still makes a node, with id 0, so the emulation list stays
  // as long as the input.
  MgmtEmulation odd{nullptr, nullptr, "Unknown"};
  std::vector<MgmtEmulation*> emulations{&qpdl, &ps, &odd};
  MgmtFont font{"Courier"};
  std::vector<MgmtFont*> fonts{&font, &font};
  MgmtList entryList = ListOf(entries), emulationList = ListOf(emulations), fontList = ListOf(fonts);
  MgmtPrinterRecord printer{nullptr, &fontList, &emulationList, {}, &entryList};
  // Set to a value other than 0 so that the 0 expected below proves the conversion resets it.
  record->emulationWord = 9;
  ASSERT_EQ(PatConvertManagementInfo(1, &printer, "d", 0x2 | 0x4 | 0x8, record.get()), 0u);
  EXPECT_EQ(Codes(record.info), (std::vector<int>{40100, 10003}));
  EXPECT_STREQ(reinterpret_cast<EngineStatusNode*>(record->pEngineStatus)->text, "Paper jam");
  EXPECT_EQ(record->error, 1);
  EXPECT_EQ(ListIds(record->pLoadedEmul), (std::vector<int>{1, 2, 0}));
  // The node keeps 15 characters and the NUL of the version, while pQPSVersion, a string of its
  // own, keeps the full text.
  EXPECT_STREQ(reinterpret_cast<EmulationNode*>(record->pLoadedEmul->next)->version, "3.10 with a lon");
  EXPECT_STREQ(record->pMainProgVersion, "2.05");
  EXPECT_STREQ(record->pQPSVersion, "3.10 with a long version text");
  EXPECT_EQ(record->emulationWord, 0);
  // The same font given twice makes two nodes; duplicates are not merged.
  EXPECT_EQ(ListIds(record->pLoadedFont), (std::vector<int>{0, 0}));
}

// An engine list that is present but empty yields the single code 10001 when flag 0x2 asks for it,
// for the printer type as well as for a device type.
TEST(ManagementInfo, ReadyStatusWhenAskedAndNoneGiven) {
  struct Case {
    uint32_t type;
    const char* letter;
    uint32_t flags;
    std::vector<int> codes;
  } cases[] = {
      {1, "d", 0x2, {10001}},
      {4, "g", 0x2, {10001}},
      {8, "f", 0x1, {}},  // the rule needs flag 0x2
  };
  for (const Case& c : cases) {
    Record record;
    std::vector<MgmtEngineEntry*> none;
    MgmtList empty = ListOf(none);
    MgmtPrinterRecord printer{nullptr, nullptr, nullptr, {}, &empty};
    // The status word pointer is null here, so the row with flag 0x1 also shows that a missing
    // word is accepted and adds no code.
    MgmtDeviceRecord device{nullptr, &empty};
    const void* input = c.type == 1 ? static_cast<const void*>(&printer) : &device;
    ASSERT_EQ(PatConvertManagementInfo(c.type, input, c.letter, c.flags, record.get()), 0u);
    EXPECT_EQ(Codes(record.info), c.codes) << c.type;
  }
}

TEST(ManagementInfo, DeviceTypesAppendStatusBits) {
  Record record;
  // This code must stay at the head of the chain through all three conversions below.
  PatAddEngineStatus(record.get(), 777);  // types 2, 4 and 8 append
  uint32_t word = 0x200100;
  MgmtDeviceRecord device{&word, nullptr};
  ASSERT_EQ(PatConvertManagementInfo(2, &device, "e", 0x1, record.get()), 0u);
  EXPECT_EQ(Codes(record.info), (std::vector<int>{777, 410023}));
  // The device record holds a pointer to word, so the new value reaches the next two conversions
  // without rebuilding the record.
  word = 0x200004;
  ASSERT_EQ(PatConvertManagementInfo(8, &device, "f", 0x1, record.get()), 0u);
  ASSERT_EQ(PatConvertManagementInfo(4, &device, "g", 0x1, record.get()), 0u);
  EXPECT_EQ(Codes(record.info), (std::vector<int>{777, 410023, 510023, 610023}));
  // The node id has 16 bits and keeps only the low part of the code: 410023 & 0xFFFF is 16807. The
  // full value is in the code field, which is the one to compare.
  EXPECT_EQ(reinterpret_cast<EngineStatusNode*>(record->pEngineStatus->next)->id, 410023 & 0xFFFF);
}

TEST(ManagementInfo, PeripheralIdentityTraysBinsDevices) {
  Record record;
  // A stale description that the new identity must remove; the test expects a null pointer
  // afterwards, not the old text.
  PatSetInfoString(record.get(), "pDescription", "old");
  // The memory size goes in as bytes and is stored divided by 1024, so 268435456 becomes 262144.
  MgmtIdentity identity{"Model 9", "SYS 1.0", 256 * 1024 * 1024, 0, "Maker"};

  MgmtExtendedTray ext{};
  ext.name = "Tray 2";
  ext.levelFlags = 0x300;
  ext.width = 297;
  ext.length = 210;
  ext.mediaCode = 0x800000;
  int32_t extendedCode = 0x400;
  ext.extendedMediaCode = &extendedCode;
  ext.attributes = 0x101;
  // Copied only after ext is filled, so each copy differs from it just in the fields set below.
  // All three share the media code 0x800000, yet only ext ends with media 17: the extended code
  // decides.
  MgmtExtendedTray extNoPointer = ext;
  extNoPointer.name = "Tray 3 (LCT)";
  extNoPointer.extendedMediaCode = nullptr;
  extNoPointer.attributes = -1;
  extNoPointer.width = -1;
  extNoPointer.length = -1;
  MgmtExtendedTray extNotAvailable = ext;
  extNotAvailable.name = "Tray 1";
  int32_t notAvailableCode = -1;
  extNotAvailable.extendedMediaCode = &notAvailableCode;
  extNotAvailable.attributes = 0x1;
  std::vector<MgmtExtendedTray*> extTrays{&ext, &extNoPointer, &extNotAvailable};

  MgmtBasicTray basic{};
  basic.name = "Bypass Tray";
  basic.levelFlags = -1;
  basic.width = 210;
  basic.length = 297;
  basic.mediaCode = 0x1000 | 0x1;  // the first row whose bit is set wins
  basic.attributes = 0x100;        // paper size 2 whatever the dimensions
  MgmtBasicTray unknown{};
  unknown.name = "Somewhere";
  unknown.levelFlags = 0x10;
  unknown.width = 210;
  unknown.length = 297;
  unknown.mediaCode = -1;
  unknown.attributes = -1;
  std::vector<MgmtBasicTray*> basicTrays{&basic, &unknown};

  MgmtBin upper{"Finisher Upper Tray", 1};
  MgmtBin odd{"Odd", -1};
  // A bin without a name is kept and gets id 255, the same as one with an unknown name.
  MgmtBin unnamed{nullptr, 0};
  std::vector<MgmtBin*> bins{&upper, &odd, &unnamed};
  int32_t duplex = 778, disk = 795, unknownCode = 5;
  std::vector<int32_t*> devices{&duplex, &disk, &unknownCode};

  MgmtList extList = ListOf(extTrays), basicList = ListOf(basicTrays), binList = ListOf(bins), deviceList = ListOf(devices);
  MgmtPeripheralRecord peripheral{&identity, &extList, &binList, {}, &deviceList, {}, &basicList};
  record->trayWord = 5;
  // The flags must name every part the checks below look at, as a part that is not selected is not
  // converted.
  ASSERT_EQ(PatConvertManagementInfo(0x8000, &peripheral, "h", 0x1 | 0x2 | 0x400 | 0x4 | 0x40, record.get()), 0u);

  EXPECT_STREQ(record->pModelName, "Model 9");
  EXPECT_EQ(record->modelId, 255);
  EXPECT_STREQ(record->pSYSVersion, "SYS 1.0");
  EXPECT_STREQ(record->pMakerName, "Maker");
  EXPECT_EQ(record->pDescription, nullptr);
  EXPECT_EQ(record->memorySize, 256 * 1024);

  struct Expect {
    uint16_t id;
    int paper, remaining, media;
    uint32_t attributes;
  } expected[] = {
      {4, 2, 10, 17, 0x1},         // extended custom size: paper 2, bit 8 cleared only in the stored value
      {11, 41, 10, 0, 0xFFFFFFFF}, // no extended-code pointer: media 0; unknown length: 41
      {3, 9, 10, 0, 0x1},          // extended code -1 is not available: media 0, not a bit pattern
      {1, 2, 100, 1, 0x100},       // basic: attributes as they are
      {0, 8, 0, 0, 0xFFFFFFFF},    // unknown name, unknown media code falls back to the (empty) name table
  };
  // Extended trays come before basic ones, each group in input order. This has to be an ASSERT:
  // the loop below steps through five nodes without a null check, which holds only if the list has
  // exactly these five.
  ASSERT_EQ(ListIds(record->pTrayInfo), (std::vector<int>{4, 11, 3, 1, 0}));
  const InfoNode* node = record->pTrayInfo;
  for (const Expect& e : expected) {
    const auto* tray = reinterpret_cast<const TrayNode*>(node);
    EXPECT_EQ(tray->paperSize, e.paper) << e.id;
    EXPECT_EQ(tray->remaining, e.remaining) << e.id;
    EXPECT_EQ(tray->media, e.media) << e.id;
    EXPECT_EQ(tray->attributes, e.attributes) << e.id;
    node = node->next;
  }
  EXPECT_EQ(record->trayWord, 0);

  EXPECT_EQ(ListIds(record->pOutBinInfo), (std::vector<int>{5, 255, 255}));
  EXPECT_EQ(reinterpret_cast<BinNode*>(record->pOutBinInfo)->state, 2);
  EXPECT_EQ(reinterpret_cast<BinNode*>(record->pOutBinInfo->next)->state, 0);
  EXPECT_EQ(record->binState, 255u);
  EXPECT_EQ(ListIds(record->pDeviceInfo), (std::vector<int>{1, 3, 0}));
}

// An input can be absent in three ways: a null pointer, a pointer with all bits set, and a list
// whose count is -1. The all-ones pointer has to be recognised by its value, since reading through
// it would crash.
TEST(ManagementInfo, UnavailableInputsAreSkipped) {
  Record record;
  PatAddListNode(&record->pOutBinInfo, sizeof(BinNode), 1, &record->outBinCount);
  MgmtList notAvailable{-1, 0, nullptr};
  MgmtPeripheralRecord peripheral{reinterpret_cast<MgmtIdentity*>(UINTPTR_MAX), nullptr, &notAvailable,
                                  {}, reinterpret_cast<MgmtList*>(UINTPTR_MAX), {}, nullptr};
  ASSERT_EQ(PatConvertManagementInfo(0x8000, &peripheral, "h", 0x1 | 0x4 | 0x40, record.get()), 0u);
  EXPECT_EQ(ListIds(record->pOutBinInfo), std::vector<int>{1});  // kept: no bin list to rebuild from
  EXPECT_EQ(record->pModelName, nullptr);
}

}  // namespace
