// Capabilities as another program asks them: the library loaded through the loader, every id
// asked first without a buffer and then with one of exactly the size that answer asks for.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "cap_bundle.h"
#include "caps_test_support.h"
#include "winplat/host.h"

namespace {

using EnableFn = DWORD(WINAPI*)(const char*);
using InitFn = LONG(WINAPI*)(DWORD, const void*);
using DisableFn = LONG(WINAPI*)(DWORD);
using GetCapsFn = LONG(WINAPI*)(DWORD, DWORD, void*);

// Bytes per entry of the list capabilities whose entries are not single 32-bit values.
const std::map<DWORD, size_t> kEntryBytes = {
    {3, 24},  {5, 64},   {7, 64},   {11, 64},  {12, 8},   {16, 64},  {33, 64},
    {86, 64}, {127, 260}, {267, 64}, {269, 64}, {272, 64}, {279, 64}, {282, 64},
};
// Capabilities that answer a value and also write a pair of that many bytes.
const std::map<DWORD, size_t> kPairBytes = {{13, 4}, {14, 4}, {20, 4}, {21, 4}, {124, 8}, {125, 8}};
// Capabilities that answer a single value (no buffer is written).
bool IsSingle(DWORD id) {
  static const DWORD kLists[] = {2,  3,  4,  5,  6,  7,  10, 11, 12,  15,  16,  18,  30,  32,  33,  39,  40,
                                 41, 45, 47, 54, 56, 61, 66, 67, 75, 77,  85,  86,  92,  93,  103, 104, 105,
                                 106, 107, 109, 127, 266, 267, 268, 269, 271, 272, 275, 277, 278, 279, 281, 282};
  return std::find(std::begin(kLists), std::end(kLists), id) == std::end(kLists) && !kPairBytes.count(id);
}

class CapsExportsTest : public ::testing::Test {
 protected:
  virtual std::vector<ModelEdit> Edits() const { return {}; }
  void SetUp() override {
    MdlFreeDescriptionCache();
    CapsInstallPrinter(machine_, Edits());
    module_ = LoadLibraryW(kApiLibraryPath);
    ASSERT_NE(module_, nullptr);
    enable_ = reinterpret_cast<EnableFn>(GetProcAddress(module_, "WENXDrvEnable"));
    init_ = reinterpret_cast<InitFn>(GetProcAddress(module_, "WENXDrvInit"));
    disable_ = reinterpret_cast<DisableFn>(GetProcAddress(module_, "WENXDrvDisable"));
    getCaps_ = reinterpret_cast<GetCapsFn>(GetProcAddress(module_, "WENXDrvGetCaps"));
    ASSERT_TRUE(enable_ && init_ && disable_ && getCaps_);
    handle_ = enable_(kApiPrinterNameA);
    ASSERT_NE(handle_, 0u);
    const DWORD record[2] = {8, 16};
    ASSERT_EQ(init_(handle_, record), 1);
  }
  void TearDown() override {
    if (handle_ != 0) disable_(handle_);
    if (module_ != nullptr) FreeLibrary(module_);
    MdlFreeDescriptionCache();
  }

  winplat_testing::TempMachine machine_;
  HMODULE module_ = nullptr;
  EnableFn enable_ = nullptr;
  InitFn init_ = nullptr;
  DisableFn disable_ = nullptr;
  GetCapsFn getCaps_ = nullptr;
  DWORD handle_ = 0;
};

TEST_F(CapsExportsTest, EveryCapabilityFillsExactlyWhatItsCountAsksFor) {
  std::vector<DWORD> ids;
  for (DWORD id = 1; id <= 127; ++id) ids.push_back(id);
  for (DWORD id = 257; id <= 282; ++id) ids.push_back(id);
  ids.push_back(196608);
  for (DWORD id : ids) {
    const LONG counted = getCaps_(handle_, id, nullptr);
    if (IsSingle(id)) continue;
    if (auto pair = kPairBytes.find(id); pair != kPairBytes.end()) {
      std::vector<BYTE> bytes(pair->second);
      EXPECT_EQ(getCaps_(handle_, id, bytes.data()), counted) << id;
      continue;
    }
    if (counted <= 0) continue;
    auto entry = kEntryBytes.find(id);
    // Sized exactly: a write past the count is caught by the sanitizers.
    std::vector<BYTE> bytes(size_t(counted) * (entry != kEntryBytes.end() ? entry->second : 4));
    const LONG filled = getCaps_(handle_, id, bytes.data());
    EXPECT_EQ(filled, counted) << id;
  }
}

// The bundle's address comes back through the 32-bit answer and is taken back through the buffer.
class BundleExportsTest : public CapsExportsTest {
 protected:
  std::vector<ModelEdit> Edits() const override { return CompleteModel(); }
};

TEST_F(BundleExportsTest, TheBundleAddressTravelsThroughTheAnswer) {
  const LONG answer = getCaps_(handle_, 0x80000001u, nullptr);
  ASSERT_GT(answer, 0);
  auto* bundle = reinterpret_cast<ApiCapsBundle*>(uintptr_t(DWORD(answer)));
  BYTE map[64] = {};
  ASSERT_EQ(getCaps_(handle_, 0, map), 64);
  EXPECT_EQ(std::memcmp(bundle->statusMap, map, sizeof(map)), 0);
  EXPECT_EQ(bundle->count2, getCaps_(handle_, 2, nullptr));
  LONG local = 0;
  EXPECT_EQ(getCaps_(handle_, 0x80000002u, &local), -1);
  EXPECT_EQ(getCaps_(handle_, 0x80000002u, bundle), 1);
  EXPECT_EQ(getCaps_(handle_, 0x80000002u, nullptr), 1);
}

}  // namespace
