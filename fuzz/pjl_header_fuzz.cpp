// The header generator turns a model description's command lists and the settings they name into
// the PJL text of the job and page records. Both are outside input here: the input is a model
// description, and the settings its items name (texts, numbers, font lists, chapter entries) get
// values drawn from the input. Each of the three texts is built in both passes into a buffer of
// exactly the measured length; a write pass that reports another length, or writes past the
// buffer, is a fault.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "context_harness.h"
#include "core/module_data.h"
#include "core/system_services.h"
#include "pjl_header.h"
#include "settings/module_chapters.h"
#include "store/font_lists.h"

namespace {

// Values drawn from the input: a small generator seeded with the input's hash.
struct Draw {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : uint32_t(Next() % n); }
};

// Bytes that matter to the text: quotes, line ends, a lead byte, plain letters and digits.
constexpr char kAlphabet[] = {'"', '\r', '\n', '@', 'A', 'z', '0', '9', '-', ' ', '\x82', '\xA0', '/', '+'};

int32_t NumberOf(Draw& d) {
  switch (d.Below(4)) {
    case 0: return int32_t(d.Below(5));
    case 1: return -int32_t(d.Below(3000));
    case 2: return int32_t(d.Below(3000));
    default: return int32_t(uint32_t(d.Next()));
  }
}

void FillWide(Draw& d, WCHAR* text, size_t chars) {
  const size_t length = d.Below(uint32_t(chars + 1));
  for (size_t i = 0; i < length; ++i) text[i] = WCHAR(uint8_t(kAlphabet[d.Below(sizeof kAlphabet)]));
}

// The harness's context item of an element symbol. The context keeps its items from input to
// input (only their values are put back), so each symbol is looked up once, not once an input.
ContextSettingItem* ItemOfElement(DriverContext* context, uint16_t symbol) {
  static std::array<ContextSettingItem*, 65536> items;
  static std::array<bool, 65536> known;
  if (!known[symbol]) {
    items[symbol] = CfgFindSettingItemByElement(context, symbol);
    known[symbol] = true;
  }
  return items[symbol];
}

// Sets every setting that an item of the description names.
void SetItemValues(DriverContext* context, Draw& d) {
  for (uint64_t at = context->model->firstItem; at != 0;) {
    const auto node = MdlReadRecord<DescriptionItemNode>(MdlAddress(at));
    at = node.next;
    ContextSettingItem* item = ItemOfElement(context, node.symbol);
    if (item == nullptr || CfgIsListSetting(DWORD(item->id))) continue;
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    if (type == kTypeAnsiText || type == kTypeWideText) {
      WCHAR text[600] = {};
      FillWide(d, text, std::min<size_t>(599, CfgTypeWordSize(item->typeWord)));
      CfgSetSettingText(context, item, text);
    } else {
      CfgWriteSettingValue(context, item, ULONG_PTR(DWORD(NumberOf(d))));
    }
  }
}

// Settings the header handlers read besides the item's own.
void SetHandlerValues(DriverContext* context, Draw& d) {
  const DWORD numbers[] = {38, 58, 69, 95, 111, 128, 133, 234, 961, 962, 963};
  for (DWORD id : numbers) CfgSetSettingValue(context, id, ULONG_PTR(DWORD(NumberOf(d))));
  CfgSetSettingValue(context, kSetChapterMax, 6);
  CfgSetSettingValue(context, kSetChapterTrayMax, d.Below(4));
  CfgSetSettingValue(context, kSetChapterNum, d.Below(7));
  for (LONG n = 0; n < 6; ++n) {
    if (ChapterRecord* record = CfgGetChapterRecord(context, n)) {
      record->page = WORD(d.Next());
      record->tray = WORD(d.Below(4));
      record->kind = BYTE(d.Below(5));
      record->print = BYTE(d.Below(3));
      std::memset(record->range, 0, sizeof record->range);
      FillWide(d, record->range, kChapterRangeChars);  // may fill the field without a terminator
    }
  }
}

// The font lists, owned by the input's run.
struct Lists {
  void* fonts = nullptr;
  void* table = nullptr;
};

Lists SetFontLists(DriverContext* context, Draw& d) {
  Lists lists;
  const uint32_t fonts = d.Below(5);
  const uint32_t pairs = d.Below(4);
  auto* f = static_cast<DeviceFontRecord*>(CfgAllocZeroed(sizeof(DeviceFontRecord) * (fonts + 1)));
  auto* t = static_cast<FontTableRecord*>(CfgAllocZeroed(sizeof(FontTableRecord) * (pairs + 1)));
  if (f == nullptr || t == nullptr) abort();
  for (uint32_t i = 0; i < fonts; ++i) {
    f[i].number = d.Below(2) ? 0xFFFF : NumberOf(d);
    FillWide(d, f[i].name, kFontNameChars);  // may fill the field without a terminator
  }
  for (uint32_t i = 0; i < pairs; ++i) {
    FillWide(d, t[i].trueTypeName, kFontNameChars);
    FillWide(d, t[i].deviceName, kFontNameChars);
  }
  CfgSetSettingValue(context, kSetDeviceFont, reinterpret_cast<ULONG_PTR>(f));
  CfgSetSettingValue(context, kSetFontTable, reinterpret_cast<ULONG_PTR>(t));
  // Counts may claim more records than the arrays hold.
  CfgSetSettingValue(context, kSetDeviceFontNum, ULONG_PTR(DWORD(d.Below(2) ? fonts : fonts + d.Below(40))));
  CfgSetSettingValue(context, kSetFontTableNum, ULONG_PTR(DWORD(d.Below(2) ? pairs : pairs + d.Below(40))));
  lists.fonts = f;
  lists.table = t;
  return lists;
}

void BuildBothPasses(DriverContext* context, int (*producer)(DriverContext*, LONG, BYTE*, LONG*)) {
  LONG measured = -1;
  const int answer = producer(context, 0, nullptr, &measured);
  if (answer < 0) return;
  if (measured < 0 || answer != (measured > 0 ? 1 : 0)) abort();
  if (measured == 0) return;
  // Exactly the measured length, so that a byte written past it is caught.
  auto* buffer = static_cast<BYTE*>(std::malloc(size_t(measured)));
  LONG written = -1;
  if (producer(context, measured, buffer, &written) != 0 || written != measured) abort();
  std::free(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz_context::Harness* h = fuzz_context::Build([](winplat_testing::TempMachine&) {});
  DescriptionParseState* state = MdlParseDescription(data, size, nullptr);
  ModelDescription* model = state != nullptr ? MdlSerializeDescription(state) : nullptr;
  if (model == nullptr) return 0;
  MdlRelocateDescription(model);
  ModelDescription* shared = h->context->model;
  h->Restore();
  h->context->model = model;

  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
  Draw d{hash};
  SetItemValues(h->context, d);
  SetHandlerValues(h->context, d);
  const Lists lists = SetFontLists(h->context, d);

  BuildBothPasses(h->context, GrBuildJobStartText);
  BuildBothPasses(h->context, GrBuildPageStartText);
  BuildBothPasses(h->context, GrBuildPageEndText);

  h->context->model = shared;
  CfgFreeIfSet(lists.fonts);
  CfgFreeIfSet(lists.table);
  h->Restore();
  std::free(model);
  return 0;
}
