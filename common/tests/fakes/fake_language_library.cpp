// A language resource library double for the tests: string tables of placeholder texts of our
// own, written for these tests and resembling no product's texts, and an entry point that records
// that it ran (a driver must read the library as data and never run its code). Later tests add the
// strings they need to kTexts.
#include <windows.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "winplat/resource_carrier.h"

namespace {

struct Text {
  WORD id;
  const char16_t* text;
  WORD repeat;  // non-zero: the text's first character repeated this many times
};

constexpr WORD kLongTextChars = 1500;

constexpr Text kTexts[] = {
    // Output tray names (decorated with ":" and the tray's own name); the first is over-long.
    {29, u"L", kLongTextChars},
    {30, u"[tray 2]", 0},
    // User size slots 1-10.
    {109, u"[user size 1]", 0},
    {110, u"[user size 2]", 0},
    {111, u"[user size 3]", 0},
    {112, u"[user size 4]", 0},
    {113, u"[user size 5]", 0},
    {114, u"[user size 6]", 0},
    {115, u"[user size 7]", 0},
    {116, u"[user size 8]", 0},
    {117, u"[user size 9]", 0},
    {118, u"[user size 10]", 0},
    // Units of the metric and inch displays.
    {153, u"[mm]", 0},
    {154, u"[in]", 0},
    // Generic colour-profile names, replaced by the user's own names.
    {565, u"[profile 1]", 0},
    {566, u"[profile 2]", 0},
    {567, u"[profile 3]", 0},
    {568, u"[profile 4]", 0},
    {569, u"[profile 5]", 0},
    {570, u"[profile 6]", 0},
    {571, u"[profile 7]", 0},
    {572, u"[profile 8]", 0},
    {573, u"[profile 9]", 0},
    {574, u"[profile 10]", 0},
    {575, u"[profile 11]", 0},
    {576, u"[profile 12]", 0},
    {577, u"[profile 13]", 0},
    {578, u"[profile 14]", 0},
    {579, u"[profile 15]", 0},
    {580, u"[profile 16]", 0},
    // The custom paper and custom print sizes.
    {752, u"[custom paper.]", 0},
    {753, u"[custom print]", 0},
    // The name of a value that the model lists without a name of its own.
    {204, u"[unnamed value]", 0},
    // Value names of settings whose map entries have no string of their own.
    {92, u"[value text 92]", 0}, {261, u"[value text 261]", 0}, {262, u"[value text 262]", 0},
    {263, u"[value text 263]", 0}, {491, u"[value text 491]", 0}, {1012, u"[value text 1012]", 0},
    {1013, u"[value text 1013]", 0}, {1014, u"[value text 1014]", 0}, {1018, u"[value text 1018]", 0},
    {1019, u"[value text 1019]", 0}, {1130, u"[value text 1130]", 0}, {1131, u"[value text 1131]", 0},
    {1132, u"[value text 1132]", 0}, {1143, u"[value text 1143]", 0}, {1144, u"[value text 1144]", 0},
    {13014, u"[value text 13014]", 0}, {13376, u"[value text 13376]", 0}, {13463, u"[value text 13463]", 0},
    {13464, u"[value text 13464]", 0}, {13467, u"[value text 13467]", 0}, {13468, u"[value text 13468]", 0},
    {13469, u"[value text 13469]", 0}, {13470, u"[value text 13470]", 0}, {13471, u"[value text 13471]", 0},
    {13472, u"[value text 13472]", 0}, {13473, u"[value text 13473]", 0}, {13474, u"[value text 13474]", 0},
    {13475, u"[value text 13475]", 0}, {13476, u"[value text 13476]", 0}, {13477, u"[value text 13477]", 0},
    {13478, u"[value text 13478]", 0}, {13479, u"[value text 13479]", 0}, {13480, u"[value text 13480]", 0},
    {13493, u"[value text 13493]", 0}, {13494, u"[value text 13494]", 0}, {13495, u"[value text 13495]", 0},
    {13537, u"[value text 13537]", 0}, {13644, u"[value text 13644]", 0}, {13645, u"[value text 13645]", 0},
    {13646, u"[value text 13646]", 0}, {13647, u"[value text 13647]", 0}, {13648, u"[value text 13648]", 0},
    {13649, u"[value text 13649]", 0}, {13650, u"[value text 13650]", 0}, {13651, u"[value text 13651]", 0},
    {13652, u"[value text 13652]", 0}, {60401, u"[value text 60401]", 0}, {60402, u"[value text 60402]", 0},
    {60403, u"[value text 60403]", 0}, {60404, u"[value text 60404]", 0}, {60405, u"[value text 60405]", 0},
    {60407, u"[value text 60407]", 0},
    // Range formats: minimum first, maximum second. The last one is hostile: directives that a
    // formatter would act on.
    {13273, u"[length %s to %s]", 0},
    {13274, u"[length %s-%s]", 0},
    {13275, u"[width %s to %s]", 0},
    {13276, u"%n%s%s%x", 0},
    // Page-number forms of header and footer: alphabetic, alphabetic with a dot, character.
    {15000, u"[page form A]", 0},
    {15001, u"[page form A.]", 0},
    {15002, u"[page form char]", 0},
};

constexpr size_t TextLength(const Text& t) {
  if (t.repeat != 0) return t.repeat;
  size_t n = 0;
  while (t.text[n] != 0) ++n;
  return n;
}

constexpr WORD BlockOf(WORD id) { return WORD(id / 16 + 1); }

// A string-table block: 16 counted strings.
constexpr size_t BlockChars(WORD block) {
  size_t n = 16;
  for (const Text& t : kTexts) n += BlockOf(t.id) == block ? TextLength(t) : 0;
  return n;
}

template <WORD Block>
constexpr std::array<WCHAR, BlockChars(Block)> MakeBlock() {
  std::array<WCHAR, BlockChars(Block)> out{};
  size_t pos = 0;
  for (WORD i = 0; i < 16; ++i) {
    const Text* found = nullptr;
    for (const Text& t : kTexts) found = t.id == WORD((Block - 1) * 16 + i) ? &t : found;
    if (found == nullptr) {
      out[pos++] = 0;
      continue;
    }
    const size_t length = TextLength(*found);
    out[pos++] = WCHAR(length);
    for (size_t j = 0; j < length; ++j) out[pos++] = found->repeat != 0 ? found->text[0] : found->text[j];
  }
  return out;
}

template <WORD Block>
constexpr auto kBlock = MakeBlock<Block>();

constexpr size_t CountBlocks() {
  size_t n = 0;
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || BlockOf(kTexts[j].id) == BlockOf(kTexts[i].id);
    n += seen ? 0 : 1;
  }
  return n;
}

constexpr auto kBlockIds = [] {
  std::array<WORD, CountBlocks()> ids{};
  size_t n = 0;
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    bool seen = false;
    for (size_t j = 0; j < n; ++j) seen = seen || ids[j] == BlockOf(kTexts[i].id);
    if (!seen) ids[n++] = BlockOf(kTexts[i].id);
  }
  return ids;
}();

template <size_t... I>
constexpr std::array<WINPLAT_RESOURCE, sizeof...(I)> MakeEntries(std::index_sequence<I...>) {
  return {{{RT_STRING_ID, kBlockIds[I], 0, DWORD(sizeof(kBlock<kBlockIds[I]>)), kBlock<kBlockIds[I]>.data()}...}};
}

constexpr auto kEntries = MakeEntries(std::make_index_sequence<kBlockIds.size()>{});

}  // namespace

extern "C" __attribute__((visibility("default"))) const WINPLAT_RESOURCE_DIRECTORY WinplatResources = {
    WINPLAT_RESOURCE_MAGIC, DWORD(kEntries.size()), kEntries.data()};

// Records that the library's code ran; a library loaded only for its resources never gets here.
extern "C" __attribute__((visibility("default"))) BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) setenv("WENX_LANGUAGE_DOUBLE_ENTERED", "1", 1);
  return TRUE;
}
