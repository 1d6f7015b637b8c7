/*
 * Answers the description reader's name lookups from constant tables, so a parse gives fixed
 * symbols, settings and codes. The two option sets share one resolver and differ only in the
 * lead-byte test; ParseText uses the set without it. Its result belongs to the caller, who
 * releases it with MdlFreeParseState or holds it in a State.
 */
#include "model_test_support.h"

#include <cstring>

namespace {

struct ItemRow {
  const char* name;
  uint16_t symbol;
  uint16_t setting;
};
// NoSetting is found like any other row although its setting is 0, so the return value, not the
// setting, tells whether a name is known.
constexpr ItemRow kItems[] = {
    {"a", 1, 101},         {"b", 2, 102},          {"c", 3, 103},        {"d", 4, 104},
    {"X", 10, 110},        {"Y", 11, 111},         {"PaperSize", 20, 8}, {"InputSlot", 21, 13},
    {"Copies", 22, 12},    {"Staple", 23, 63},     {"Comment", 24, 114}, {"TTFont", 25, 115},
    {"Duplex", 26, 58},    {"NoSetting", 27, 0},   {"Resolution", 28, 38}, {"Orientation", 29, 7},
};
struct CodeRow {
  const char* name;
  uint16_t code;
};
// Codes repeat, for example B and Tray1 are both 2, so a code does not lead back to one name. Zero
// makes 0 a valid code.
constexpr CodeRow kValues[] = {
    {"A", 1},      {"B", 2},        {"C", 3},        {"D", 4},       {"E", 5},        {"F", 6},
    {"A4", 41},    {"A3", 40},      {"Letter", 48},  {"Tray1", 2},   {"Tray2", 3},    {"Auto", 1},
    {"Portrait", 2026}, {"Landscape", 2027}, {"Dpi600", 600}, {"Arial", 7}, {"Zero", 0},
};
constexpr CodeRow kPages[] = {{"PageBasic", 1002}, {"PageFinish", 1004}};
constexpr CodeRow kControls[] = {{"CtlStaple", 2041}, {"CtlDuplex", 2053}};
constexpr CodeRow kMessages[] = {{"MsgDuplex", 417}, {"MsgStaple", 440}};

template <size_t N>
int FindCode(const CodeRow (&rows)[N], const char* name, uint16_t* out) {
  for (const CodeRow& r : rows) {
    if (strcmp(r.name, name) == 0) {
      *out = r.code;
      return 1;
    }
  }
  // A miss leaves *out untouched; callers must test the result before using it.
  return 0;
}

int FindItem(const char* name, uint16_t* symbol, uint16_t* setting) {
  for (const ItemRow& r : kItems) {
    if (strcmp(r.name, name) == 0) {
      *symbol = r.symbol;
      *setting = r.setting;
      return 1;
    }
  }
  return 0;
}
int FindValue(const char* name, uint16_t* code) { return FindCode(kValues, name, code); }
int FindPage(const char* name, uint16_t* id) { return FindCode(kPages, name, id); }
int FindControl(const char* name, uint16_t* id) { return FindCode(kControls, name, id); }
int FindMessage(const char* name, uint16_t* n) { return FindCode(kMessages, name, n); }

constexpr MdlNameResolver kResolver{FindItem, FindValue, FindPage, FindControl, FindMessage};
constexpr MdlParseOptions kOptions{&kResolver, nullptr, nullptr, nullptr, nullptr};
constexpr MdlParseOptions kOptions932{&kResolver, MdlIsLeadByte932, nullptr, nullptr, nullptr};

}  // namespace

const MdlNameResolver* TestNameResolver() { return &kResolver; }
const MdlParseOptions* TestParseOptions() { return &kOptions; }
const MdlParseOptions* TestParseOptions932() { return &kOptions932; }

DescriptionParseState* ParseText(const char* text) {
  // The length comes from strlen, so text must not be null and ends at its first zero byte.
  return MdlParseDescription(reinterpret_cast<const unsigned char*>(text), strlen(text), &kOptions);
}

std::string Narrow(const char16_t* w) {
  std::string s;
  // The cast keeps the low byte only: U+0141 would come out as 'A'.
  for (; w && *w; ++w) s += static_cast<char>(*w);
  return s;
}
