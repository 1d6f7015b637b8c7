// Management-information records: what a monitor gathers from a printer's network management data,
// one layout per device type, converted into the caller's PrinterInfoEx. Every pointer here may be
// null or -1 (all bits set) for "not available", and so may any 32-bit number (-1).
#pragma once

#include <cstddef>
#include <cstdint>

struct PrinterInfoEx;

struct MgmtList {
  int32_t count;  // -1: not available
  uint32_t reserved;
  void** items;   // array of `count` element pointers
};
static_assert(sizeof(MgmtList) == 16);

struct MgmtPrinterRecord {  // type 1, format "d"
  uint32_t* statusWord;
  MgmtList* fonts;
  MgmtList* emulations;
  uint8_t reserved[24];
  MgmtList* engineEntries;
};
static_assert(offsetof(MgmtPrinterRecord, emulations) == 16 && offsetof(MgmtPrinterRecord, engineEntries) == 48);

struct MgmtDeviceRecord {  // types 2 "e", 4 "g", 8 "f"
  uint32_t* statusWord;
  MgmtList* engineEntries;
};

struct MgmtPeripheralRecord {  // type 0x8000, format "h"
  struct MgmtIdentity* identity;
  MgmtList* extendedTrays;  // elements MgmtExtendedTray
  MgmtList* bins;           // elements MgmtBin
  uint8_t reserved0[24];
  MgmtList* devices;        // elements: pointers to 32-bit management device codes
  uint8_t reserved1[24];
  MgmtList* basicTrays;     // elements MgmtBasicTray
};
static_assert(offsetof(MgmtPeripheralRecord, devices) == 48 && offsetof(MgmtPeripheralRecord, basicTrays) == 80);

struct MgmtIdentity {
  const char* modelName;
  const char* systemVersion;
  int32_t memoryAmount;  // bytes
  uint32_t reserved;
  const char* makerName;
};
static_assert(offsetof(MgmtIdentity, memoryAmount) == 16 && offsetof(MgmtIdentity, makerName) == 24);

struct MgmtEngineEntry {
  uint32_t reserved;
  int32_t code;
  const char* text;
  int32_t severity;  // -1 or 3: error class
};
static_assert(offsetof(MgmtEngineEntry, code) == 4 && offsetof(MgmtEngineEntry, severity) == 16);

struct MgmtEmulation {
  const char* reserved;
  const char* version;
  const char* name;
};

struct MgmtFont {
  const char* name;
};

struct MgmtBin {
  const char* name;
  int32_t flags;  // bit 0: full
};

struct MgmtBasicTray {
  const char* name;
  int32_t levelFlags;
  uint8_t reserved0[20];
  int32_t width;   // mm
  int32_t length;  // mm
  const char* mediaName;
  uint8_t reserved1[12];
  int32_t mediaCode;
  uint32_t reserved2;
  int32_t attributes;
};
static_assert(offsetof(MgmtBasicTray, width) == 32 && offsetof(MgmtBasicTray, mediaName) == 40);
static_assert(offsetof(MgmtBasicTray, mediaCode) == 60 && offsetof(MgmtBasicTray, attributes) == 68);

struct MgmtExtendedTray {
  const char* name;
  int32_t levelFlags;
  uint8_t reserved0[20];
  int32_t width;
  int32_t length;
  uint8_t reserved1[16];
  const char* mediaName;
  uint8_t reserved2[24];
  int32_t mediaCode;   // bit 23: the code is the extended one behind extendedMediaCode
  uint32_t reserved3;
  int32_t* extendedMediaCode;
  uint8_t reserved4[4];
  int32_t attributes;
};
static_assert(offsetof(MgmtExtendedTray, width) == 32 && offsetof(MgmtExtendedTray, mediaName) == 56);
static_assert(offsetof(MgmtExtendedTray, mediaCode) == 88 && offsetof(MgmtExtendedTray, extendedMediaCode) == 96);
static_assert(offsetof(MgmtExtendedTray, attributes) == 108);

// Converts a management record of `type` (format letter `format`, "d" "e" "g" "f" "h") into `info` by
// `flags`. 0, 87 (wrong type, letter or record version; a tray node that cannot be allocated) or 8.
uint32_t PatConvertManagementInfo(uint32_t type, const void* record, const char* format, uint32_t flags,
                                  PrinterInfoEx* info);

// Paper code of a tray's dimensions in mm (-1 unknown): 41 for an unknown second dimension, 2 when
// nothing matches within 2 mm.
int32_t PatPaperCodeOfSize(int32_t first, int32_t second);
// Remaining paper in percent from a tray's level flags.
int32_t PatRemainingOfLevel(int32_t levelFlags);
// Device id of a management device code (0 when unknown).
int32_t PatDeviceOfManagementCode(int32_t code);
