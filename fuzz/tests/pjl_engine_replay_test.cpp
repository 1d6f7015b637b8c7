// An option handle kept for the whole process must answer an input as a fresh one does: a base
// that another input left half applied (refused for a missing option) or updated must not show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "context_harness.h"

namespace {

std::string Replay(const std::string& input) {
  std::string transcript;
  fuzz_context::RunInput(reinterpret_cast<const uint8_t*>(input.data()), input.size(), &transcript);
  return transcript;
}

const std::string kBase =
    "@PJL SET APLPAGESIZE = A4 \r\n@PJL SET APLPAGELAYOUT = PORTRAIT \r\n@PJL SET PAPER = SAME \r\n"
    "@PJL SET TRAY = TRAY1 \r\n";

TEST(PjlEngineReplay, AnInputAnswersAlikeWhateverRanBefore) {
  const std::string a = kBase + std::string(1, '\0') + "@PJL SET DUPLEX = ON \r\n" + std::string(1, '\0') +
                        "@PJL SET MEDIATYPE = PLAIN \r\n";
  const struct {
    const char* what;
    std::string input;
  } others[] = {
      {"a base refused for a missing option",
       "@PJL SET MEDIATYPE = TRANSPARENCY \r\n@PJL SET DUPLEX = OFF \r\n@PJL SET COPIES = 7 \r\n"},
      {"a base with updates",
       kBase + "@PJL SET MEDIATYPE = TRANSPARENCY \r\n" + std::string(1, '\0') + "@PJL SET FORCEFEED = SEF \r\n" +
           std::string(1, '\0') + "@PJL SET BOOKLET = BOOKLETC \r\n"},
  };
  const std::string first = Replay(a);
  for (const auto& other : others) {
    Replay(other.input);
    EXPECT_EQ(Replay(a), first) << "after " << other.what;
  }
}

}  // namespace
