// Printer-information records shared with status monitors: the extended record with its strings and
// keyed lists (filled by the reply, device-ID and management-information parsers), and the fixed
// 2,400-byte flat record. Strings and list nodes are separate PatAlloc blocks owned by the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "query_tree.h"

// Common head of every list node.
struct InfoNode {
  InfoNode* next;
  uint32_t size;  // node size in bytes
  uint16_t id;
};

struct EngineStatusNode {  // pEngineStatus, 280 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;  // status code, low 16 bits
  int32_t code;
  char text[260];
};
struct EmulationNode {  // pLoadedEmul, 32 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;  // emulation id
  char version[16];
};
struct IdNode {  // pLoadedFont, pDeviceInfo: 16 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;
};
struct TrayNode {  // pTrayInfo, 24 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;          // tray id
  int16_t paperSize;
  int16_t remaining;    // percent
  int16_t media;
  uint32_t attributes;  // bit 0 locked, 4 front cover, 8 slip sheet, 32 chapter tray 1
};
struct BinNode {  // pOutBinInfo, 16 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;
  int16_t state;  // 0 ready, 1 paper present, 2 full
};
struct EmulUniqNode {  // pEmulUniqInfo, 64 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;  // 15
  int32_t memoryUsage;    // MEMORYUSAGE: 1 page, 2 user
  char other[33];         // OTHER
  int32_t imageRotation;  // IMAGEROTATION: 1 possible, 2 impossible
};
struct ValueNode {  // pCounterInfo, pSupplyInfo: 24 bytes
  InfoNode* next;
  uint32_t size;
  uint16_t id;
  int32_t value;
};
static_assert(sizeof(InfoNode) == 16 && offsetof(InfoNode, id) == 12);
static_assert(sizeof(EngineStatusNode) == 280 && offsetof(EngineStatusNode, code) == 16 &&
              offsetof(EngineStatusNode, text) == 20);
static_assert(sizeof(EmulationNode) == 32 && offsetof(EmulationNode, version) == 14);
static_assert(sizeof(IdNode) == 16);
static_assert(sizeof(TrayNode) == 24 && offsetof(TrayNode, paperSize) == 14 &&
              offsetof(TrayNode, remaining) == 16 && offsetof(TrayNode, media) == 18 &&
              offsetof(TrayNode, attributes) == 20);
static_assert(sizeof(BinNode) == 16 && offsetof(BinNode, state) == 14);
static_assert(sizeof(EmulUniqNode) == 64 && offsetof(EmulUniqNode, memoryUsage) == 16 &&
              offsetof(EmulUniqNode, other) == 20 && offsetof(EmulUniqNode, imageRotation) == 56);
static_assert(sizeof(ValueNode) == 24 && offsetof(ValueNode, value) == 16);

struct PrinterInfoEx {
  uint32_t version;  // at least 404
  uint32_t reserved0;
  uint32_t engineStatusCount;
  uint32_t reserved1;
  InfoNode* pEngineStatus;
  char* pModelName;
  char* pMakerName;
  char* pDescription;
  char* pSYSVersion;
  char* pMainProgVersion;
  char* pQPSVersion;
  int32_t memorySize;      // reported amount / 1024
  uint8_t state;           // printer state
  uint8_t modelId;         // 255 when unknown
  uint8_t stateNotOne;     // set when the state is other than 1
  uint8_t error;           // an error-class status is present
  uint8_t statusBit22;     // bit 22 of the management status word
  uint8_t noResponse;      // the printer does not answer
  uint8_t reserved2[2];
  int32_t emulationWord;
  uint32_t loadedEmulCount;
  InfoNode* pLoadedEmul;
  uint32_t loadedFontCount;
  InfoNode* pLoadedFont;
  int32_t trayWord;
  uint32_t trayCount;
  InfoNode* pTrayInfo;
  uint32_t binState;  // 255 after the bin list was rebuilt
  uint32_t outBinCount;
  InfoNode* pOutBinInfo;
  uint32_t deviceCount;
  InfoNode* pDeviceInfo;
  uint32_t emulUniqCount;
  InfoNode* pEmulUniqInfo;
  uint8_t reserved3[36];
  uint32_t counterCount;
  InfoNode* pCounterInfo;
  uint32_t supplyCount;
  InfoNode* pSupplyInfo;
  uint32_t colorCorrectionCount;
  InfoNode* pColorCorrection;
  uint32_t customMediaCount;
  InfoNode* pCustomMediaInfo;
};
static_assert(sizeof(PrinterInfoEx) == 280);
static_assert(offsetof(PrinterInfoEx, engineStatusCount) == 8 && offsetof(PrinterInfoEx, pEngineStatus) == 16);
static_assert(offsetof(PrinterInfoEx, pModelName) == 24 && offsetof(PrinterInfoEx, pQPSVersion) == 64);
static_assert(offsetof(PrinterInfoEx, memorySize) == 72 && offsetof(PrinterInfoEx, state) == 76);
static_assert(offsetof(PrinterInfoEx, noResponse) == 81 && offsetof(PrinterInfoEx, emulationWord) == 84);
static_assert(offsetof(PrinterInfoEx, loadedEmulCount) == 88 && offsetof(PrinterInfoEx, pLoadedEmul) == 96);
static_assert(offsetof(PrinterInfoEx, loadedFontCount) == 104 && offsetof(PrinterInfoEx, pLoadedFont) == 112);
static_assert(offsetof(PrinterInfoEx, trayWord) == 120 && offsetof(PrinterInfoEx, trayCount) == 124);
static_assert(offsetof(PrinterInfoEx, pTrayInfo) == 128 && offsetof(PrinterInfoEx, binState) == 136);
static_assert(offsetof(PrinterInfoEx, outBinCount) == 140 && offsetof(PrinterInfoEx, pOutBinInfo) == 144);
static_assert(offsetof(PrinterInfoEx, deviceCount) == 152 && offsetof(PrinterInfoEx, pDeviceInfo) == 160);
static_assert(offsetof(PrinterInfoEx, emulUniqCount) == 168 && offsetof(PrinterInfoEx, pEmulUniqInfo) == 176);
static_assert(offsetof(PrinterInfoEx, counterCount) == 220 && offsetof(PrinterInfoEx, pCounterInfo) == 224);
static_assert(offsetof(PrinterInfoEx, supplyCount) == 232 && offsetof(PrinterInfoEx, pSupplyInfo) == 240);
static_assert(offsetof(PrinterInfoEx, colorCorrectionCount) == 248 && offsetof(PrinterInfoEx, pColorCorrection) == 256);
static_assert(offsetof(PrinterInfoEx, customMediaCount) == 264 && offsetof(PrinterInfoEx, pCustomMediaInfo) == 272);

struct FlatPair {
  uint32_t id;
  uint32_t value;
};

struct PrinterInfoFlat {
  uint32_t statusWord;             // 0x80000
  uint32_t state;                  // 0x2
  uint32_t trayWord;               // 0x8
  uint32_t reserved0;
  uint32_t memorySize;             // 0x4
  char sysVersion[16];             // 0x4
  char mainProgVersion[16];        // 0x100
  char qpsVersion[16];             // 0x100
  uint32_t emulationWord;          // 0x100
  uint32_t emulationIds[32];       // 0x100
  uint32_t emulationCount;
  uint32_t fontIds[32];            // 0x200
  uint32_t fontCount;
  FlatPair trayPaper[64];          // 0x8: tray id, paper size
  uint32_t trayCount;
  char modelName[256];             // 0x400
  char makerName[16];              // 0x400
  char description[256];           // 0x400
  uint8_t modelId;                 // 0x400
  uint8_t stateNotOne;             // 0x2
  uint8_t error;                   // 0x80000
  uint8_t statusBit22;             // 0x2
  uint32_t recordSize;             // 2400
  uint8_t reserved1[36];
  FlatPair trayRemaining[16];      // 0x8: tray id, percent
  uint32_t trayRemainingCount;     // 0x8
  FlatPair bins[16];               // 0x10: bin id, state
  uint32_t binCount;
  uint32_t duplex;                 // 0x20000
  uint32_t hardDisk;
  uint8_t reserved2[8];
  uint32_t finisherFlags;
  uint32_t outputFlags;
  uint32_t punchFlags;
  uint32_t binState;               // 0x10
  uint32_t statusCodes[32];        // 0x80000
  uint32_t statusCount;            // 0x80000
  uint32_t reserved3;
  uint32_t noResponse;             // 0x2
  uint32_t reserved4;
  FlatPair trayMedia[64];          // 0x8: tray id, media
  uint8_t reserved5[24];
};
static_assert(sizeof(PrinterInfoFlat) == 2400);
static_assert(offsetof(PrinterInfoFlat, sysVersion) == 20 && offsetof(PrinterInfoFlat, emulationWord) == 68);
static_assert(offsetof(PrinterInfoFlat, emulationCount) == 200 && offsetof(PrinterInfoFlat, fontCount) == 332);
static_assert(offsetof(PrinterInfoFlat, trayPaper) == 336 && offsetof(PrinterInfoFlat, trayCount) == 848);
static_assert(offsetof(PrinterInfoFlat, makerName) == 1108 && offsetof(PrinterInfoFlat, description) == 1124);
static_assert(offsetof(PrinterInfoFlat, modelId) == 1380 && offsetof(PrinterInfoFlat, recordSize) == 1384);
static_assert(offsetof(PrinterInfoFlat, trayRemaining) == 1424 && offsetof(PrinterInfoFlat, trayRemainingCount) == 1552);
static_assert(offsetof(PrinterInfoFlat, bins) == 1556 && offsetof(PrinterInfoFlat, binCount) == 1684);
static_assert(offsetof(PrinterInfoFlat, duplex) == 1688 && offsetof(PrinterInfoFlat, finisherFlags) == 1704);
static_assert(offsetof(PrinterInfoFlat, binState) == 1716 && offsetof(PrinterInfoFlat, statusCodes) == 1720);
static_assert(offsetof(PrinterInfoFlat, statusCount) == 1848 && offsetof(PrinterInfoFlat, noResponse) == 1856);
static_assert(offsetof(PrinterInfoFlat, trayMedia) == 1864);

// Flattening flags.
constexpr uint32_t kFlatState = 0x2;
constexpr uint32_t kFlatMemory = 0x4;
constexpr uint32_t kFlatTrays = 0x8;
constexpr uint32_t kFlatBins = 0x10;
constexpr uint32_t kFlatEmulations = 0x100;
constexpr uint32_t kFlatFonts = 0x200;
constexpr uint32_t kFlatNames = 0x400;
constexpr uint32_t kFlatDuplex = 0x20000;
constexpr uint32_t kFlatStatus = 0x80000;

// List walks stop after this many nodes, so a list whose links loop cannot hang a caller.
constexpr uint32_t kPatMaxListNodes = 4096;

// Where a keyed list lives inside a record.
struct InfoListRef {
  InfoNode* head;
  InfoNode** place;   // the record's head pointer
  uint32_t* count;    // the record's count
};

// The list named `key` ("pEngineStatus", "pTrayInfo" ...); false for any other name.
bool PatGetInfoList(PrinterInfoEx* info, std::string_view key, InfoListRef* out);
// Appends `node` to the named list and increments its count; false for an unknown key.
bool PatAddInfoListNode(PrinterInfoEx* info, std::string_view key, InfoNode* node);
// Frees every node of the named list; head and count become 0.
bool PatClearInfoListByName(PrinterInfoEx* info, std::string_view key);
// The node with `id`, or a new zeroed node of `size` bytes appended with that id; null when memory runs out.
InfoNode* PatGetOrAddListNode(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count);
// Replaces one of the six strings ("pModelName", "pMakerName", "pDescription", "pSYSVersion",
// "pMainProgVersion", "pQPSVersion") by a copy of `text`. 0 for another key (nothing changed) or when
// memory runs out (the field is then empty); 1 on success.
int PatSetInfoString(PrinterInfoEx* info, std::string_view key, std::string_view text);
bool PatHasDevice(const PrinterInfoEx* info, uint16_t id);
// mode 2: any of the ids present; otherwise all of them.
bool PatHasDevices(const PrinterInfoEx* info, const uint16_t* ids, uint32_t count, int mode);
// Appends an engine-status node with `code`; null when memory runs out.
EngineStatusNode* PatAddEngineStatus(PrinterInfoEx* info, int32_t code);

InfoNode* PatNewListNode(uint32_t size);
void PatFreeList(InfoNode* head);
InfoNode* PatFindListNode(InfoNode* head, uint16_t id);
// Appends `node` at the end of the chain at *head; false when the chain already holds
// kPatMaxListNodes nodes (the node is then not linked).
bool PatAppendListNode(InfoNode** head, InfoNode* node);
// Gives `node` the id `id`, appends it to a list and counts it; when the list takes no more nodes the
// node is freed and null returned.
InfoNode* PatLinkListNode(InfoNode** head, InfoNode* node, uint16_t id, uint32_t* count);
// Appends a new zeroed node of `size` with `id` to a list and counts it; null when memory runs out.
InfoNode* PatAddListNode(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count);
// Frees a list and zeroes head and count.
void PatClearList(InfoNode** head, uint32_t* count);

// Frees every string and list node of the record and zeroes them (the version word stays).
void PatFreeRecordContents(PrinterInfoEx* info);

// Copies `text` into a fixed field, cut to the field and always NUL-terminated.
void PatCopyToField(char* field, size_t fieldSize, const char* text);

// Fills `flat` from `info` by `flags`; 0 or 87 (record version below 404).
uint32_t PatFlattenPrinterInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, uint32_t flags);
// Merges the status tree's common record into the record of `type`; 0 or 87. The result shares
// strings and nodes with the tree's records: it is read, never freed.
uint32_t PatMergeStatusTree(uint32_t type, const QueryTree* tree, PrinterInfoEx* out);
