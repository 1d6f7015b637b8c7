// Status pictures: layers from the base and device tables, removals, ordering and masks, disposal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status_pictures.h"
#include "status_support.h"

namespace {

// A test-side copy of one picture layer. The name is held as a std::string, so a list of these
// stays valid after the picture it came from has been disposed.
struct Layer {
  std::string name;
  int x, y;
  uint32_t rop;
  int layer;
  // Member-wise equality lets whole vectors be compared, so a test checks the order of the layers
  // as well as their content.
  bool operator==(const Layer&) const = default;
};

// GoogleTest uses this to print mismatches. The raster operation is shown in hex, and std::dec is
// restored before the layer number so that 18 is not printed as 12.
std::ostream& operator<<(std::ostream& os, const Layer& l) {
  return os << l.name << "(" << l.x << "," << l.y << ") rop " << std::hex << l.rop << std::dec << " #" << l.layer;
}

constexpr uint32_t C = kRopCopy, A = kRopAnd, P = kRopPaint;

// Builds the picture for `type` from a status tree whose records hold `codes` and `devices`.
std::vector<Layer> Picture(uint32_t type, std::vector<int32_t> codes, std::vector<uint16_t> devices,
                           uint32_t* error = nullptr) {
  // Declared before the tree, so they are destroyed after it: the tree's nodes hold just pointers
  // to these records.
  Record common, own;
  for (int32_t code : codes) PatAddEngineStatus(common.get(), code);
  for (uint16_t id : devices) PatAddListNode(&common->pDeviceInfo, sizeof(IdNode), id, &common->deviceCount);
  // The low 16 bits of the type pick the child id for the device's own record: 1 gives child 1, 2
  // gives 3, 4 gives 5, and other types give 4. The variant 0x80000001 masks to 1 and so also uses
  // child 1.
  const uint32_t child = (type & 0xFFFF) == 1 ? 1 : (type & 0xFFFF) == 2 ? 3 : (type & 0xFFFF) == 4 ? 5 : 4;
  Tree tree(BuildStatusTree(common.get(), child, own.get()));
  uint32_t rc = 0;
  StatusPictureInfo* info = PatBuildStatusPicture(type, tree.root, &rc);
  // Handed out before the null check, so a caller also gets the code of a build that returned no
  // picture.
  if (error != nullptr) *error = rc;
  std::vector<Layer> out;
  if (info == nullptr) return out;
  EXPECT_EQ(info->tag, kPictureInfoTag);
  EXPECT_EQ(info->groupCount, 1u);
  EXPECT_EQ(info->groupSize, 24u);
  const StatusPictureGroup& group = info->groups[0];
  EXPECT_EQ(group.tag, kPictureGroupTag);
  EXPECT_EQ(group.layerSize, 48u);
  // The layers are copied out here because the picture is released before the function returns.
  for (uint32_t i = 0; i < group.layerCount; ++i) {
    const StatusPictureLayer& l = group.layers[i];
    out.push_back({l.name, l.x, l.y, l.rop, l.layer});
  }
  EXPECT_EQ(PatDisposePicture(info), 0u);
  return out;
}

// An image on an even layer comes as a pair: the "_B" mask is ANDed to clear its shape, then the
// image is ORed into the gap. The mask must therefore come first. The background on layer 1 is a
// plain copy and has no mask.
const std::vector<Layer> kReadyBase = {
    {"BM_BASE1", 0, 0, C, 1}, {"BM_1BIN2_B", 0, 0, A, 18}, {"BM_1BIN2", 0, 0, P, 18}};

TEST(StatusPictures, DefaultRowAndTheOutputTrayOption) {
  EXPECT_EQ(Picture(1, {10001}, {}), kReadyBase);
  // Device 7 removes the BM_1BIN2 pair of layer 18 and puts the BM_1BIN pair on layer 20 in its
  // place.
  EXPECT_EQ(Picture(1, {10001}, {7}), (std::vector<Layer>{
                                           {"BM_BASE1", 0, 0, C, 1}, {"BM_1BIN_B", 0, 0, A, 20}, {"BM_1BIN", 0, 0, P, 20}}));
}

TEST(StatusPictures, CautionAndServiceMarksByVariant) {
  const Layer cautionMask{"BM_CAUTION_B", 0, 0, A, 246}, caution{"BM_CAUTION", 0, 0, P, 246};
  const Layer serviceMask{"BM_SERVICE_B", 0, 0, A, 248}, service{"BM_SERVICE", 0, 0, P, 248};
  std::vector<Layer> withCaution = kReadyBase;
  // Appending keeps the expected list in layer order, since 246 and 248 lie above the 18 that ends
  // the base list.
  withCaution.insert(withCaution.end(), {cautionMask, caution});
  std::vector<Layer> withService = kReadyBase;
  withService.insert(withService.end(), {serviceMask, service});
  // The same code can draw differently by type. 40979 gives a caution mark for type 1 and no mark
  // for the variant; 40722 gives caution for type 1 and the service mark for the variant.
  EXPECT_EQ(Picture(1, {40979}, {}), withCaution);
  EXPECT_EQ(Picture(0x80000001, {40979}, {}), kReadyBase);
  EXPECT_EQ(Picture(1, {40722}, {}), withCaution);
  EXPECT_EQ(Picture(0x80000001, {40722}, {}), withService);
}

TEST(StatusPictures, ExactOrPatternRowsOfDeviceTables) {
  std::vector<Layer> tray3 = kReadyBase;
  tray3.insert(tray3.end(), {{"BM_BANK_B", 0, 0, A, 60}, {"BM_BANK", 0, 0, P, 60}, {"BM_POINT_1_B", 117, 132, A, 140}, {"BM_POINT_1", 117, 132, P, 140}});
  EXPECT_EQ(Picture(1, {41402}, {102}), tray3);  // pattern "414yy"
  EXPECT_EQ(Picture(1, {41400}, {102}), tray3);  // the exact row 41400
  std::vector<Layer> bypass;
  bypass = {{"BM_BASE1", 0, 0, C, 1}, {"BM_1BIN2_B", 0, 0, A, 18}, {"BM_1BIN2", 0, 0, P, 18},
            {"BM_POINT_3_B", 200, 99, A, 100}, {"BM_POINT_3", 200, 99, P, 100}};
  EXPECT_EQ(Picture(1, {41101}, {}), bypass);
}

TEST(StatusPictures, FinisherJamMarkersInLayerOrder) {
  // The two markers on layer 170 show how ties are ordered: each mask stays directly before its
  // own image. Grouping both masks first would be a different picture and fail the comparison.
  const std::vector<Layer> expected = {
      {"BM_BASE1", 0, 0, C, 1},          {"BM_TABLE_B", 0, 0, A, 10},        {"BM_TABLE", 0, 0, P, 10},
      {"BM_1BIN2_B", 0, 0, A, 18},       {"BM_1BIN2", 0, 0, P, 18},          {"BM_BRIDGE_B", 0, 0, A, 40},
      {"BM_BRIDGE", 0, 0, P, 40},        {"BM_FIN2_B", 0, 0, A, 70},         {"BM_FIN2", 0, 0, P, 70},
      {"BM_POINT_21_B", 69, 48, A, 170}, {"BM_POINT_21", 69, 48, P, 170},    {"BM_POINT_31_B", 97, 26, A, 170},
      {"BM_POINT_31", 97, 26, P, 170},
  };
  EXPECT_EQ(Picture(1, {42005}, {118}), expected);
}

// The 2 added to the base size is one mask and image pair. If each code contributed its own copy,
// the size would be the base plus 4.
TEST(StatusPictures, RepeatedLayersAreCollectedOnce) {
  // Two selected codes with the same row: the layers appear once.
  EXPECT_EQ(Picture(1, {40911, 40910}, {}).size(), kReadyBase.size() + 2);
}

TEST(StatusPictures, TypeWithoutPrioritiesGivesAnEmptyGroup) {
  Record common, own;
  PatAddEngineStatus(common.get(), 10001);
  // Built by hand because Picture() would file the own record under child 4 for type 0x8000, while
  // this test puts it under child 0.
  Tree tree(PatNewTreeNode(nullptr, 10, nullptr, 0));
  const PrinterInfoEx* pointer = common.get();
  PatNewTreeNode(tree.root, 2, &pointer, sizeof(pointer));
  // The variable is reused for the second child, so the first node must already hold its own copy
  // of the pointer value.
  pointer = own.get();
  PatNewTreeNode(tree.root, 0, &pointer, sizeof(pointer));  // the root's payload length is 0
  // Starts at a value that is not success, so the later check for 0 proves the call wrote it.
  uint32_t error = 99;
  StatusPictureInfo* info = PatBuildStatusPicture(0x8000, tree.root, &error);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(info->groups[0].layerCount, 0u);
  EXPECT_EQ(PatDisposePicture(info), 0u);
}

TEST(StatusPictures, BadTreesAndLongMaskNames) {
  uint32_t error = 0;
  // A root with id 2 instead of the status root's 10 must be refused with 87.
  Tree notStatus(PatNewTreeNode(nullptr, 2, nullptr, 0));
  EXPECT_EQ(PatBuildStatusPicture(1, notStatus.root, &error), nullptr);
  EXPECT_EQ(error, 87u);

  GrowBuffer layers;
  PatBufInit(&layers, 960, 1);
  StatusPictureLayer odd{}, even{};
  std::snprintf(odd.name, sizeof(odd.name), "%s", std::string(31, 'O').c_str());  // odd layers need no mask
  odd.layer = 1;
  ASSERT_TRUE(PatBufWrite(&layers, &odd, sizeof(odd)));
  StatusPictureGroup group{};
  EXPECT_EQ(PatSortPictureLayers(&layers, &group), 0u);
  PatFree(group.layers);
  // On an even layer the mask name adds "_B", so 30 characters become 32 plus the NUL, and sorting
  // fails with 8. The 31-character name passed above because layer 1 is odd.
  std::snprintf(even.name, sizeof(even.name), "%s", std::string(30, 'E').c_str());
  even.layer = 2;
  // Appended to the same buffer, so the second sort sees the odd layer as well as this one.
  ASSERT_TRUE(PatBufWrite(&layers, &even, sizeof(even)));
  EXPECT_EQ(PatSortPictureLayers(&layers, &group), 8u);
  PatBufFree(&layers);
}

TEST(StatusPictures, Disposal) {
  EXPECT_EQ(PatDisposePicture(nullptr), 87u);
  // This block lives on the stack, so the tag has to be rejected before anything is freed.
  uint8_t notAPicture[24] = {0x55};
  EXPECT_EQ(PatDisposePicture(notAPicture), 87u);
  // Blocks handed to PatDisposePicture come from PatAlloc, because disposal gives them back to
  // that allocator.
  auto* group = static_cast<StatusPictureGroup*>(PatAlloc(sizeof(StatusPictureGroup)));
  group->tag = kPictureGroupTag;
  group->layers = static_cast<StatusPictureLayer*>(PatAlloc(48));
  EXPECT_EQ(PatDisposePicture(group), 0u);  // a group on its own
  auto* info = static_cast<StatusPictureInfo*>(PatAlloc(sizeof(StatusPictureInfo)));
  info->tag = kPictureInfoTag;
  info->groupCount = 1;
  info->groups = static_cast<StatusPictureGroup*>(PatAlloc(sizeof(StatusPictureGroup)));
  info->groups[0].tag = 0x77;  // broken group: refused, nothing freed after it
  EXPECT_EQ(PatDisposePicture(info), 87u);
  // With the tag repaired, the same picture is disposed again. This works just because the refused
  // call left its blocks allocated.
  info->groups[0].tag = kPictureGroupTag;
  EXPECT_EQ(PatDisposePicture(info), 0u);
}

}  // namespace
