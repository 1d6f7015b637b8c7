// A settings file loaded by one input must leave nothing that shows in the next: the context is
// kept for the whole process and put back before each input.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "context_harness.h"

namespace {

std::string Replay(const std::string& input) {
  std::string transcript;
  fuzz_context::RunInput(reinterpret_cast<const uint8_t*>(input.data()), input.size(), &transcript);
  return transcript;
}

std::string Corpus(const char* name) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/fuzz/corpus/settings_file_fuzz/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(SettingsFileReplay, AnInputAnswersAlikeWhateverRanBefore) {
  const std::string plain = Corpus("plain");
  const std::string older = Corpus("older");
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(older.empty());
  // The first byte of an input also turns the tray lock on when it is odd.
  for (const std::string& a : {plain, older, std::string("\x01") + plain}) {
    const std::string first = Replay(a);
    for (const std::string& other : {older, plain, std::string("\x01") + older, std::string()}) {
      Replay(other);
      EXPECT_EQ(Replay(a), first);
    }
  }
}

}  // namespace
