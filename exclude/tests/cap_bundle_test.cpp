// The capability bundle: built for the caller's interface version, its fields gated by the status
// support map and the version, released only by its own address.
#include <algorithm>
#include <cstring>

#include "cap_bundle.h"
#include "cap_bundle.h"
#include "caps_test_support.h"
#include "model/model_query.h"

namespace {

class BundleTest : public CapsTest {
 protected:
  // Builds a bundle through the capability entry; null when it failed.
  ApiCapsBundle* Build() { return reinterpret_cast<ApiCapsBundle*>(uintptr_t(DWORD(Caps(kApiBuildBundleId)))); }
  LONG Release(const void* bundle) { return Caps(kApiFreeBundleId, const_cast<void*>(bundle)); }
  static bool AllZero(const ApiCapsBundle* bundle, size_t from, size_t to) {
    const auto* bytes = reinterpret_cast<const BYTE*>(bundle);
    return std::all_of(bytes + from, bytes + to, [](BYTE b) { return b == 0; });
  }
  template <typename T>
  static std::vector<T> Array(const void* array, LONG count) {
    const auto* first = static_cast<const T*>(array);
    return count > 0 && first != nullptr ? std::vector<T>(first, first + count) : std::vector<T>{};
  }
};

TEST_F(BundleTest, HoldsTheAnswersOfEveryCapabilityAtVersion16) {
  Open(CompleteModel());
  ApiCapsBundle* bundle = Build();
  ASSERT_NE(bundle, nullptr);
  EXPECT_LE(uintptr_t(bundle) + sizeof(ApiCapsBundle), uintptr_t(0x80000000));
  BYTE map[64] = {};
  ASSERT_EQ(Caps(0, map), 64);
  EXPECT_EQ(std::memcmp(bundle->statusMap, map, 64), 0);
  EXPECT_EQ(bundle->answer1, 1);
  EXPECT_EQ(Array<LONG>(bundle->array2, bundle->count2), List(2));
  EXPECT_EQ(Array<LONG>(bundle->array10, bundle->count10), List(10));
  EXPECT_EQ(Array<LONG>(bundle->array12, bundle->count12 * 2), List(12, 2));
  EXPECT_EQ(Array<LONG>(bundle->array18, bundle->count18), List(18));
  EXPECT_EQ(Array<LONG>(bundle->array45, bundle->count45), List(45));
  EXPECT_EQ(Array<LONG>(bundle->array103, bundle->count103), List(103));
  WORD extent[2] = {};
  Caps(13, extent);
  EXPECT_EQ(bundle->value13[0], extent[0]);
  EXPECT_EQ(bundle->value13[1], extent[1]);
  LONG custom[2] = {};
  Caps(125, custom);
  EXPECT_EQ(bundle->value125[0], custom[0]);
  EXPECT_EQ(bundle->value125[1], custom[1]);
  EXPECT_EQ(bundle->answer113, 0);  // the creep margin function is not offered: its range stays out
  EXPECT_EQ(bundle->answer258, 50);  // the brightest the model allows
  ASSERT_EQ(bundle->count127, 16);
  EXPECT_EQ(std::string(static_cast<const char*>(bundle->array127) + 260), "[unnamed value]");
  EXPECT_EQ(Release(bundle), 1);
  EXPECT_EQ(ApiCountLiveBundles(), 0u);
}


// Fields of a later version stay zero although their status bits are set.
TEST_F(BundleTest, VersionsLeaveLaterFieldsEmpty) {
  Open(CompleteModel(), 5);
  ApiCapsBundle* bundle = Build();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(Caps(0), 32);
  EXPECT_GT(bundle->count2, 0);
  EXPECT_GT(bundle->count54, 0);
  EXPECT_TRUE(AllZero(bundle, offsetof(ApiCapsBundle, count66), sizeof(ApiCapsBundle)));
  EXPECT_EQ(Release(bundle), 1);
  TearDown();

  Open(CompleteModel(), 13);
  bundle = Build();
  ASSERT_NE(bundle, nullptr);
  const auto has = [&](DWORD id) { return (bundle->statusMap[(id - 1) / 8] & (0x80 >> ((id - 1) % 8))) != 0; };
  for (DWORD status : {3u, 5u, 7u, 14u, 15u, 28u}) ASSERT_TRUE(has(status)) << status;
  EXPECT_EQ(bundle->answer74, 1);  // a version-6 field
  EXPECT_TRUE(AllZero(bundle, offsetof(ApiCapsBundle, answer101), offsetof(ApiCapsBundle, answer108)));
  EXPECT_TRUE(AllZero(bundle, offsetof(ApiCapsBundle, value124), offsetof(ApiCapsBundle, answer126)));
  EXPECT_TRUE(AllZero(bundle, offsetof(ApiCapsBundle, count127), sizeof(ApiCapsBundle)));
  EXPECT_GT(bundle->count4, 0);  // the other fields of the same gates
  EXPECT_GT(bundle->count10, 0);
  EXPECT_EQ(Release(bundle), 1);
}

TEST_F(BundleTest, ImageShiftRangesNeedTheVerticalShift) {
  std::vector<ModelEdit> edits = CompleteModel();
  Open(edits);
  ApiCapsBundle* bundle = Build();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->answer34, 1);
  EXPECT_EQ(bundle->answer35, 500);
  EXPECT_EQ(Release(bundle), 1);
  TearDown();

  edits.push_back({ModelBlock(BaseModel(), "WXD_IDC_MARGIN_EDIT_MARGIN_TB"), ""});
  Open(edits);
  ASSERT_EQ(Caps(35), 500);  // asked alone, the horizontal range is there
  bundle = Build();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->answer34, 0);
  EXPECT_TRUE(AllZero(bundle, offsetof(ApiCapsBundle, answer35), offsetof(ApiCapsBundle, count39)));
  EXPECT_EQ(Release(bundle), 1);
}

// The project's own model answers every list the bundle asks for: the output sizes are a plain
// list of sizes, named one by one.
TEST_F(BundleTest, BuildsOnTheProjectsOwnModel) {
  Open();
  const LONG sizes = Caps(16);
  ASSERT_GT(sizes, 0);
  std::vector<char> names(size_t(sizes) * 64);
  ASSERT_EQ(Caps(16, names.data()), sizes);
  ApiCapsBundle* bundle = Build();
  ASSERT_NE(bundle, nullptr) << "last error " << WENXDrvGetLastError(handle_);
  ASSERT_EQ(bundle->count16, sizes);
  EXPECT_EQ(std::memcmp(bundle->array16, names.data(), names.size()), 0);
  EXPECT_EQ(Array<LONG>(bundle->array18, bundle->count18), List(18));
  EXPECT_EQ(Array<LONG>(bundle->array45, bundle->count45), List(45));
  EXPECT_EQ(Release(bundle), 1);
}

// A list that fails at a supported gate fails the whole build, leaving nothing allocated.
TEST_F(BundleTest, AFailingListFailsTheBuild) {
  // Without a print-method list, capability 18 has nothing to answer.
  Open({{ModelBlock(BaseModel(), "WXD_IDC_PRESET_CHOICE_PRINTTYPE"), ""}});
  ASSERT_EQ(Caps(18), -1);
  EXPECT_EQ(Caps(kApiBuildBundleId), 0);
  EXPECT_EQ(WENXDrvGetLastError(handle_), 100);
  EXPECT_EQ(ApiCountLiveBundles(), 0u);
}

TEST_F(BundleTest, ReleaseFreesOnlyLiveBundles) {
  Open(CompleteModel());
  EXPECT_EQ(Release(nullptr), 1);
  ApiCapsBundle* first = Build();
  ApiCapsBundle* second = Build();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ApiCountLiveBundles(), 2u);
  LONG local = 0;
  EXPECT_EQ(Release(&local), -1);
  EXPECT_EQ(Release(reinterpret_cast<BYTE*>(first) + 8), -1);
  EXPECT_EQ(ApiCountLiveBundles(), 2u);
  EXPECT_EQ(Release(first), 1);
  EXPECT_EQ(Release(first), -1);  // already released
  EXPECT_EQ(second->answer1, 1);  // the other one is untouched
  EXPECT_EQ(Release(second), 1);
  EXPECT_EQ(ApiCountLiveBundles(), 0u);
}

}  // namespace
