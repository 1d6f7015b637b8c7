// Status pictures: the layers a monitor draws for the current status (a base drawing, the installed
// options and markers at the problem's place), each with its raster operation and mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "containers.h"

struct PrinterInfoEx;
struct QueryTree;

struct StatusPictureLayer {
  char name[32];       // bitmap resource name
  int32_t x;
  int32_t y;
  uint32_t rop;        // SRCCOPY, SRCAND (a mask) or SRCPAINT
  uint8_t layer;       // 1..254, drawn in ascending order
  uint8_t reserved[3];
};
static_assert(sizeof(StatusPictureLayer) == 48);

constexpr uint8_t kPictureGroupTag = 0xC8;
constexpr uint8_t kPictureInfoTag = 0xC9;

struct StatusPictureGroup {
  uint8_t tag;  // 0xC8
  uint8_t reserved0[3];
  uint32_t layerCount;
  uint32_t layerSize;  // 48
  uint32_t reserved1;
  StatusPictureLayer* layers;
};
static_assert(sizeof(StatusPictureGroup) == 24 && offsetof(StatusPictureGroup, layers) == 16);

struct StatusPictureInfo {
  uint8_t tag;  // 0xC9
  uint8_t reserved0[3];
  uint32_t groupCount;
  uint32_t groupSize;  // 24
  uint32_t reserved1;
  StatusPictureGroup* groups;
};
static_assert(sizeof(StatusPictureInfo) == 24 && offsetof(StatusPictureInfo, groups) == 16);

constexpr uint32_t kRopCopy = 0xCC0020;   // SRCCOPY
constexpr uint32_t kRopAnd = 0x8800C6;    // SRCAND
constexpr uint32_t kRopPaint = 0xEE0086;  // SRCPAINT

// Appends to `layers` (a GrowBuffer of StatusPictureLayer) the layers of the selected `codes` (a
// RecordArray of 4-byte codes) for the record's devices; false when memory runs out.
bool PatCollectPictureLayers(const PrinterInfoEx* info, const RecordArray* codes, GrowBuffer* layers);
// Removes every layer with `number`.
void PatRemovePictureLayers(GrowBuffer* layers, uint8_t number);
// Orders the layers by number and adds the masks of the even ones into a new group (its own
// PatAlloc block of layers); 0, or 8 when memory runs out or a mask name cannot be formed.
uint32_t PatSortPictureLayers(const GrowBuffer* layers, StatusPictureGroup* group);

// The picture of the status tree for `type`; null with *error set (87 bad tree, 8 no memory).
StatusPictureInfo* PatBuildStatusPicture(uint32_t type, const QueryTree* tree, uint32_t* error);
// Frees a picture info (tag 0xC9) or a group (tag 0xC8); 0 or 87.
uint32_t PatDisposePicture(void* object);
