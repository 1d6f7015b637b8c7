// The interface handle is kept for the whole process: what one input set (the context's settings,
// the handle's status record, the printer's settings files) must not show in the next. For every
// item, reading it answers the same before and after another input set it to a neighbouring value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "api_items.h"
#include "context_harness.h"

namespace {

std::string Replay(const std::vector<uint8_t>& input) {
  std::string transcript;
  fuzz_context::RunInput(input.data(), input.size(), &transcript);
  return transcript;
}

// The files of the scratch machine's drive (the printer's settings files among them) by path.
std::map<std::string, std::string> DriveFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(getenv("WINPLAT_ROOT")) + "/C")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

TEST(StatusSetReplay, AReadAnswersAlikeAfterAnotherInputSetTheItem) {
  size_t items = 0;
  for (DWORD id = 1; id <= kApiMaxStatusId; ++id) {
    const ApiItemRecord* row = ApiStatusRow(id);
    if (row != nullptr && row->enabled == 1) ++items;
  }
  ASSERT_GT(items, 0u);
  int sets = 0;
  for (size_t i = 0; i < items && i < 256; ++i) {
    // Read the item at record version 1, then set (mode 1) the record read with its first value
    // one higher; the record starts with its version, which the input names first.
    const std::vector<uint8_t> read = {uint8_t(i), 0x80, 1};
    const std::string first = Replay(read);
    const auto files = DriveFiles();
    const size_t space = first.find(' ');
    if (first.compare(0, 2, "-1") == 0 || first.size() < space + 9) continue;
    std::vector<uint8_t> set = {uint8_t(i), 1};
    set.insert(set.end(), first.begin() + space + 1, first.end() - 1);
    uint32_t value;
    std::memcpy(&value, set.data() + 6, 4);
    ++value;
    std::memcpy(set.data() + 6, &value, 4);
    const std::string setAnswer = Replay(set);
    const std::string after = Replay(read);
    EXPECT_EQ(after, first) << "item " << i;
    EXPECT_TRUE(DriveFiles() == files) << "item " << i;
    if (setAnswer.compare(0, 2, "-1") != 0) ++sets;
  }
  EXPECT_GT(sets, 10) << "too few sets took for the reads to show what they kept";
}

}  // namespace
