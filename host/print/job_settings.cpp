// What the print host hands the driver besides drawing: the application's DEVMODE (the printer's
// settings from the settings library, with the caller's changes) and the text table that the
// printer-interface library sends at each document.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "db/print_methods.h"
#include "settings/devmode_merge.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/process.h"
#include "core/settings_store.h"
#include "db/db.h"
#include "db/setting_ids.h"
#include "model/model_eval.h"
#include "model/model_query.h"
#include "model/model_services.h"
#include "store/display_texts.h"
#include "store/user_sizes.h"
#include "api/pjl_options.h"
#include "text/utf8.h"
#include "texts.h"
#include "wenxstream.h"
#include "document.h"
#include "print_host.h"

namespace wenxprint {
namespace {

// The public DEVMODE fields an application may set, with the dmFields bit that says so.
struct PublicField {
  DWORD settingId;
  DWORD fieldBit;
};
constexpr PublicField kPublicFields[] = {
    {7, DM_ORIENTATION},    {8, DM_PAPERSIZE},  {9, DM_PAPERLENGTH},    {10, DM_PAPERWIDTH},
    {11, DM_SCALE},         {12, DM_COPIES},    {13, DM_DEFAULTSOURCE}, {14, DM_PRINTQUALITY},
    {15, DM_COLOR},         {16, DM_DUPLEX},    {17, DM_YRESOLUTION},   {18, DM_TTOPTION},
    {19, DM_COLLATE},       {20, DM_FORMNAME},  {27, DM_ICMMETHOD},     {28, DM_ICMINTENT},
    {29, DM_MEDIATYPE},     {30, DM_DITHERTYPE},
};

constexpr DWORD kFirstDeviceId = 10001, kLastDeviceId = 10434, kLastDevmodeId = 1557;

// Whether a setting's name is `wanted`, exactly or (anyCase) without regard to the case of ASCII
// letters.
bool SameName(const WCHAR* name, std::string_view wanted, bool anyCase) {
  if (name == nullptr) return false;
  auto folded = [anyCase](char16_t c) { return anyCase && c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (i >= wanted.size() || folded(char16_t(name[i])) != folded(char16_t(uint8_t(wanted[i])))) return false;
  }
  return i == wanted.size();
}

}  // namespace

DWORD FindJobSetting(std::string_view name) {
  DWORD id = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (ec == std::errc() && end == name.data() + name.size())
    return CfgFindDatabaseItem(id) != nullptr ? id : 0;
  // The name as written first; then in any case ("DMCOPIES"), as the value texts are matched.
  for (const bool anyCase : {false, true}) {
    for (DWORD i = 1; i <= kLastDeviceId; i = i == kLastDevmodeId ? kFirstDeviceId : i + 1) {
      const SettingItem* item = CfgFindDatabaseItem(i);
      if (item != nullptr && SameName(item->name, name, anyCase)) return i;
    }
  }
  return 0;
}

std::string NearestJobSettings(std::string_view name) {
  std::vector<std::string> names;
  for (DWORD i = 1; i <= kLastDeviceId; i = i == kLastDevmodeId ? kFirstDeviceId : i + 1) {
    const SettingItem* item = CfgFindDatabaseItem(i);
    if (item == nullptr || item->name == nullptr) continue;
    std::string candidate;
    for (const WCHAR* c = item->name; *c != 0; ++c) candidate.push_back(char(*c));
    names.push_back(std::move(candidate));
  }
  return NearestNames(name, names);
}

std::string UnknownJobSetting(std::string_view name) {
  const std::string near = NearestJobSettings(name);
  return "unknown setting \"" + std::string(name) + "\"" +
         (near.empty() ? " (a DEVMODE field such as dmCopies, a driver setting such as xdmColorProcess, or a setting id;"
                         " wenxprint --list-settings lists them)"
                       : " (did you mean " + near + "?)");
}

namespace {

bool ParseNumber(std::string_view s, LONG* out) {
  int base = 10;
  bool negative = false;
  if (!s.empty() && s[0] == '-') negative = true, s.remove_prefix(1);
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) base = 16, s.remove_prefix(2);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFLL) return false;
  *out = LONG(negative ? -v : v);
  return true;
}

std::once_flag g_attach;

// A stored value the model allows for a setting, with the name of its option (null when none) and
// the text the sheet shows for it (empty when none).
struct AllowedValue {
  LONG value;
  const char* name;
  std::string text;
};

bool SameTextAnyCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The range a DEVMODE field of the type holds (a bit field: 0 or 1); false for 32-bit fields and
// texts, whose range is the number's.
bool FieldRange(DWORD type, LONG* minimum, LONG* maximum) {
  switch (type) {
    case kTypeS8: return *minimum = INT8_MIN, *maximum = INT8_MAX, true;
    case kTypeS16: return *minimum = INT16_MIN, *maximum = INT16_MAX, true;
    case kTypeU8: return *minimum = 0, *maximum = UINT8_MAX, true;
    case kTypeU16: return *minimum = 0, *maximum = UINT16_MAX, true;
    default: break;
  }
  if (type >= kTypeFirstBit && type <= kTypeLastBit) return *minimum = 0, *maximum = 1, true;
  return false;
}

// The numbers a setting without a value list takes: copies up to the model's maximum (where the
// sheet's copies field stops), a numeric item its model range, any other what its DEVMODE field
// holds (a switch of one bit: 0 or 1). False when any number goes.
bool NumberRange(DriverContext* context, DWORD id, ContextSettingItem* item, LONG* minimum, LONG* maximum) {
  *minimum = INT32_MIN;
  *maximum = INT32_MAX;
  const DWORD type = CfgGetModelQuery()->typeWord(context, id) & ~DWORD(kNodeIdentityBit | kNodeTypeUnknown);
  if (id == kSetCopies) {
    *minimum = 1;
    *maximum = MdlGetMaxCopies(context);
    return true;
  }
  if (type == kNodeNumeric) {
    CfgGetModelQuery()->numericRange(context, id, minimum, maximum);
    return true;
  }
  return FieldRange(CfgTypeWordValueType(item->typeWord), minimum, maximum);
}

// The words of a resource string of the machine's language library; empty when it has none.
std::string ResourceWords(DriverContext* context, DWORD id) {
  WCHAR shown[128] = {};
  if (StoLoadResourceString(context, id, shown, 128, FALSE) == 0) return {};
  std::u16string wide;
  for (const WCHAR* c = shown; *c != 0; ++c) wide.push_back(char16_t(*c));
  return wenxtext::EncodeUtf8(wide);
}

// The words the sheet shows for the value of option `code` (value name `name`, may be null), as
// `wenxui --list-controls` lists them; empty where the sheet shows no words (a picture alone).
// - A radio button's value ("IDC_..."): its code is the button's id, and the button reads as the
//   value's name does in the language library's templates.
// - A picture's value ("IDB_..."): the words of the same stored value of the work setting that
//   shares its storage and holds its words ("wdmDuplexType" for "xdmDuplexType").
// - Any other: an option code doubles as the id of its display text.
std::string ShownWords(DriverContext* context, const SettingItem* db, DWORD code, const ValueNameRecord* name) {
  const std::string_view symbol = name != nullptr && name->name != nullptr ? name->name : "";
  if (symbol.starts_with("IDC_")) return wenxtext::EncodeUtf8(uires::ValueText(name->name));
  if (!symbol.starts_with("IDB_")) return ResourceWords(context, code);
  if (db->name == nullptr || db->name[0] != u'x') return {};
  std::string twin = "w";
  for (const WCHAR* c = db->name + 1; *c != 0; ++c) twin.push_back(char(*c));
  const DWORD wordsId = FindJobSetting(twin);
  const DriverDatabase* all = CfgGetContextTemplate();
  for (const CountedTable<const ValueNameRecord>* table : {all->valueNames1, all->valueNames2}) {
    for (ULONG_PTR i = 0; wordsId != 0 && table != nullptr && i < table->count; ++i) {
      const ValueNameRecord& row = table->rows[i];
      if (row.settingId == wordsId && row.valueFlag == 1 && row.value == name->value)
        return ResourceWords(context, row.valueId);
    }
  }
  return {};
}

// The stored values of a setting's value list that the model allows, each once: a value map may
// hold several options with one stored value, and the value stands for the first of them.
std::vector<AllowedValue> AllowedValues(DriverContext* context, ContextSettingItem* item, const SettingItem* db) {
  std::vector<AllowedValue> values;
  const SettingValuePair* half = db->valueMap != nullptr ? CfgGetValueMapHalf(db->valueMap, FALSE) : nullptr;
  for (const SettingValuePair* pair = half; pair != nullptr && pair->optionCode != 0; ++pair) {
    if (pair->optionCode == kNoOptionCode) continue;
    const LONG stored = pair->storedValue;
    bool seen = false;
    for (const AllowedValue& v : values) seen = seen || v.value == stored;
    if (seen || CfgIsValueAllowed(item, DWORD(db->id), ULONG_PTR(DWORD(stored)), context) != 1) continue;
    DWORD code = 0;
    const bool known = CfgFindOptionForValue(half, stored, &code) != 0;
    const ValueNameRecord* name = known ? CfgFindValueNameById(DWORD(db->id), code) : nullptr;
    values.push_back(
        {stored, name != nullptr ? name->name : nullptr, known ? ShownWords(context, db, code, name) : ""});
  }
  return values;
}

// A paper size that is one of the user's custom sizes holding no size yet: what a user is told
// (the job would print a size nobody chose). Empty for any other setting or value.
std::string EmptyCustomSizeNote(DriverContext* context, DWORD id, LONG value) {
  if (id != kSetPaperSize) return {};
  StoReloadAllUserSizes(context);
  if (!StoIsEmptyUserSizeCode(context, DWORD(value))) return {};
  return "custom size " + std::to_string(value - 383) +
         " holds no size yet (give it one in the printer's custom-size dialog, wenxui page 1010, or pick another size)";
}

// The number an asked value stands for: a number, a value name or (in any case) a display text of
// the setting's value list, or, for a setting without a list, a number inside its range
// (NumberRange). Anything else is refused naming what the setting takes.
bool CheckJobValue(DriverContext* context, DWORD id, ContextSettingItem* item, const std::string& name,
                   const std::string& value, LONG* number, std::string* error) {
  const SettingItem* db = CfgFindDatabaseItem(id);
  const bool parsed = ParseNumber(value, number);
  if (db != nullptr && db->valueMap != nullptr) {
    const std::vector<AllowedValue> allowed = AllowedValues(context, item, db);
    std::string list;
    for (const AllowedValue& v : allowed) {
      if ((parsed && v.value == *number) || (v.name != nullptr && value == v.name) ||
          (!v.text.empty() && SameTextAnyCase(value, v.text))) {
        *number = v.value;
        const std::string empty = EmptyCustomSizeNote(context, id, v.value);
        if (empty.empty()) return true;
        *error = "setting \"" + name + "\" cannot take the value \"" + value + "\": " + empty;
        return false;
      }
      list += (list.empty() ? "" : ", ") + std::to_string(v.value) + (v.name != nullptr ? std::string("=") + v.name : "") +
              (v.text.empty() ? "" : " \"" + v.text + "\"");
    }
    const bool words =
        std::any_of(allowed.begin(), allowed.end(), [](const AllowedValue& v) { return !v.text.empty(); });
    *error = "setting \"" + name + "\" cannot take the value \"" + value + "\": it takes " +
             (list.empty() ? std::string("no value on this printer")
                           : "one of " + list +
                                 (words ? " (a number, its name or its text)" : " (a number or its name)"));
    return false;
  }
  LONG minimum = INT32_MIN, maximum = INT32_MAX;
  NumberRange(context, id, item, &minimum, &maximum);
  if (parsed && *number >= minimum && *number <= maximum) return true;
  *error = "setting \"" + name + "\" cannot take the value \"" + value + "\": it takes a number" +
           (minimum != INT32_MIN ? " from " + std::to_string(minimum) + " to " + std::to_string(maximum) : "");
  return false;
}

}  // namespace

int CheckJobSettings(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                     std::string* error, size_t* failed) {
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (context == nullptr) return *error = "the settings library cannot build the printer's settings", 0;
  int ok = 1;
  for (size_t i = 0; i < settings.size() && ok; ++i) {
    const auto& [name, value] = settings[i];
    const DWORD id = FindJobSetting(name);
    ContextSettingItem* item = id != 0 ? CfgFindSettingItem(context, id) : nullptr;
    LONG number = 0;
    if (item == nullptr) {
      *error = UnknownJobSetting(name);
      ok = 0;
    } else {
      const DWORD type = CfgTypeWordValueType(item->typeWord);
      if (type != kTypeAnsiText && type != kTypeWideText && !CheckJobValue(context, id, item, name, value, &number, error))
        ok = 0;
    }
    if (!ok && failed != nullptr) *failed = i;
  }
  CfgDestroyContext(context, kReleaseDestroy);
  return ok;
}

int ReadDevmodeFile(const std::string& path, std::vector<BYTE>* devmode, std::string* error, std::string* note) {
  // The largest DEVMODE: a public part of at most 1,024 bytes and a private one of at most 64 KiB.
  constexpr size_t kLargest = 1024 + 0xFFFF;
  constexpr size_t kSizesEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  constexpr size_t kSmallestPublic = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return *error = "cannot read the DEVMODE file " + path, 0;
  std::vector<BYTE> bytes(kLargest + 1);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return *error = "cannot read the DEVMODE file " + path, 0;
  const std::string what = path + " is not a whole DEVMODE: ";
  if (bytes.size() > kLargest)
    return *error = what + "it has more than " + std::to_string(kLargest) + " bytes, more than any DEVMODE", 0;
  if (bytes.size() < kSizesEnd)
    return *error = what + "it has " + std::to_string(bytes.size()) + " bytes, too few for the size fields", 0;
  DEVMODEW head{};
  std::memcpy(&head, bytes.data(), std::min(bytes.size(), sizeof head));
  if (head.dmSize < kSmallestPublic || head.dmSize > 1024)
    return *error = what + "its dmSize " + std::to_string(head.dmSize) + " is no DEVMODE's public size (" +
                    std::to_string(kSmallestPublic) + " to 1024)",
           0;
  const size_t claimed = size_t(head.dmSize) + head.dmDriverExtra;
  if (claimed != bytes.size())
    return *error = what + "dmSize " + std::to_string(head.dmSize) + " and dmDriverExtra " +
                    std::to_string(head.dmDriverExtra) + " make " + std::to_string(claimed) + " bytes, the file has " +
                    std::to_string(bytes.size()) + (claimed > bytes.size() ? " (cut short?)" : ""),
           0;
  if (note != nullptr) {
    note->clear();
    if (head.dmSize != kPublicDevmodeSize || head.dmDriverExtra != kPrivateDevmodeSize)
      *note = "the DEVMODE has dmSize " + std::to_string(head.dmSize) + " and dmDriverExtra " +
              std::to_string(head.dmDriverExtra) + ", not this driver's " + std::to_string(kPublicDevmodeSize) +
              " and " + std::to_string(kPrivateDevmodeSize) + ": the driver converts it";
  }
  *devmode = std::move(bytes);
  return 1;
}

int BuildJobDevmode(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                    std::vector<BYTE>* devmode, std::string* error, bool* greyImages, const std::vector<BYTE>& base,
                    bool* wholeImages) {
  // The host's own copy of the settings library needs its process state once, as a library's
  // attach gives it.
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (context == nullptr) return *error = "the settings library cannot build the printer's settings", 0;
  // The application's DEVMODE, taken as DocumentProperties takes one given with DM_IN_BUFFER.
  if (!base.empty() &&
      !CfgMergeDevmodeEx(context, reinterpret_cast<const DEVMODEW*>(base.data()), base.size(), kMergeFlagsStatusApi)) {
    CfgDestroyContext(context, kReleaseDestroy);
    return *error = "the settings library cannot take the DEVMODE", 0;
  }
  DWORD fields = 0;
  for (const auto& [name, value] : settings) {
    const DWORD id = FindJobSetting(name);
    ContextSettingItem* item = id != 0 ? CfgFindSettingItem(context, id) : nullptr;
    if (item == nullptr) {
      CfgDestroyContext(context, kReleaseDestroy);
      return *error = UnknownJobSetting(name), 0;
    }
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    bool stored = false;
    if (type == kTypeAnsiText || type == kTypeWideText) {
      std::u16string text;
      if (!wenxtext::DecodeUtf8(value, &text)) {
        CfgDestroyContext(context, kReleaseDestroy);
        return *error = "setting \"" + name + "\": the value is not valid UTF-8", 0;
      }
      if (value.find_first_of("\r\n") != std::string::npos) {
        CfgDestroyContext(context, kReleaseDestroy);
        return *error = "setting \"" + name + "\": a text cannot hold a line break; give it on one line", 0;
      }
      stored = CfgSetSettingText(context, item, reinterpret_cast<const WCHAR*>(text.c_str())) != nullptr;
    } else {
      LONG number = 0;
      if (!CheckJobValue(context, id, item, name, value, &number, error)) {
        CfgDestroyContext(context, kReleaseDestroy);
        return 0;
      }
      stored = CfgSetSettingValue(context, id, ULONG_PTR(DWORD(number))) != 0;
    }
    if (!stored) {
      CfgDestroyContext(context, kReleaseDestroy);
      return *error = "setting \"" + name + "\" cannot take the value \"" + value + "\"", 0;
    }
    for (const PublicField& f : kPublicFields) {
      if (f.settingId == id) fields |= f.fieldBit;
    }
  }
  const BYTE* bytes = context->settingsBlock->bytes;
  devmode->assign(bytes, bytes + kDevmodeSize);
  // The machine's colour bit, or monochrome asked: the driver greys 24-bit images.
  const bool machineColour = CfgGetSettingValue(context, kSetMachineTypeColor) != 0;
  if (wholeImages != nullptr) {
    // The print methods, the programming interfaces' jobs and preview printing send every image
    // whole, its rows as they are (no grey).
    constexpr DWORD kItemPreviewPrint = 1420;
    const DWORD method = DWORD(CfgGetSettingValue(context, kSetPrnMethod));
    *wholeImages = method == kPrintMethodMerge || method == kPrintMethodOverlay ||
                   CfgGetSettingValue(context, kSetAPIUseFlag) != 0 ||
                   MdlCalcJudgeHookCore(context, kItemPreviewPrint) != 0;
  }
  CfgDestroyContext(context, kReleaseDestroy);
  auto* dm = reinterpret_cast<DEVMODEW*>(devmode->data());
  dm->dmFields |= fields;
  if (greyImages != nullptr) *greyImages = !machineColour || dm->dmColor == DMCOLOR_MONOCHROME;
  return 1;
}

namespace {

// How a line of the job header carries an asked setting's value.
enum class Carried {
  kNumber,      // the value itself
  kOnOff,       // OFF for 0, else ON
  kDuplex,      // OFF for simplex (1), else a binding edge
  kResolution,  // a resolution code, printed as its dots per inch
  kOptionText,  // the PJL option table's text of the value
  kSource,      // the option table's text of the tray, in the header's words for two of them
  kColour,      // GRAYSCALE for monochrome (dmColor 1, xdmMachineTypeColor 0), else a colour mode
};

struct HeaderLine {
  DWORD setting;
  const char* option;  // the "@PJL SET" option of the job header
  Carried carried;
  const char* governedBy;  // what decides the line when the asked value does not, or null
};

// The job header's lines that carry the settings a user asks for most; any other setting with a
// row of the PJL option table is compared through that row.
constexpr HeaderLine kHeaderLines[] = {
    {12, "COPIES", Carried::kNumber, nullptr},
    {13, "MEDIASOURCE", Carried::kSource, nullptr},
    {16, "DUPLEX", Carried::kDuplex, nullptr},
    {58, "DUPLEX", Carried::kOnOff, nullptr},
    {19, "COLLATE", Carried::kOnOff, "sorting (xdmFuncSelectSort, 61) decides collation and stays on"},
    {61, "COLLATE", Carried::kOnOff, nullptr},
    {14, "RESOLUTION", Carried::kNumber, nullptr},
    {152, "RESOLUTION", Carried::kResolution, "the driver derives the resolution from dmPrintQuality"},
    // Colour prints only where both ask for it; which one did not is said where the job shows it.
    {kSetColor, "RENDERMODE", Carried::kColour, nullptr},
    {kSetMachineTypeColor, "RENDERMODE", Carried::kColour, nullptr},
};

// The "@PJL SET NAME = VALUE" lines of a job-start header, by name.
std::vector<std::pair<std::string, std::string>> HeaderSettings(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    const size_t set = line.find("@PJL SET "), equals = line.find(" = ");
    if (set == std::string_view::npos || equals == std::string_view::npos || equals < set) continue;
    std::string value(line.substr(equals + 3));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    lines.emplace_back(std::string(line.substr(set + 9, equals - set - 9)), value);
  }
  return lines;
}

// The header's text for an asked value, or empty when the value cannot be told apart from the text
// (kDuplex: any binding edge is "not OFF").
bool Expected(const HeaderLine& h, const PjlOptionRow* row, LONG value, const std::string& printed) {
  switch (h.carried) {
    case Carried::kNumber: return printed == std::to_string(value);
    case Carried::kOnOff: return printed == (value == 0 ? "OFF" : "ON");
    case Carried::kDuplex: return (printed == "OFF") == (value == DMDUP_SIMPLEX);
    case Carried::kResolution: {
      const ResolutionCode* r = MdlFindResolution(DWORD(value));
      return r == nullptr || printed == std::to_string(r->xdpi);
    }
    case Carried::kColour: {
      const bool colour = h.setting == kSetColor ? value == DMCOLOR_COLOR : value != 0;
      return (printed == "GRAYSCALE") == !colour;
    }
    case Carried::kOptionText:
    case Carried::kSource: {
      char text[256] = {};
      if (row == nullptr || ApiGetPjlValueText(nullptr, row, value, sizeof text, text) == 0) return true;
      // The option table names the automatic tray and the manual feed tray otherwise than the header.
      const std::string_view word = text;
      if (h.carried == Carried::kSource && word == "ALL") return printed == "AUTO";
      if (h.carried == Carried::kSource && word == "MANUAL") return printed == "MANUALFEED";
      return printed == text;
    }
  }
  return true;
}

}  // namespace

int ReportIgnoredSettings(const std::string& streamPath,
                          const std::vector<std::vector<std::pair<std::string, std::string>>>& askedPerDevice,
                          std::vector<std::string>* lines) {
  lines->clear();
  // The job headers lie at the start of the stream and after each device reset; a prefix of the
  // stream holds those of every reset short of a very large page.
  constexpr size_t kPrefix = size_t(16) << 20;
  FILE* file = std::fopen(streamPath.c_str(), "rb");
  if (file == nullptr) return 0;
  // No more room than the stream needs: a small job does not touch 16 MiB of zeroes.
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::rewind(file);
  std::vector<uint8_t> prefix(size >= 0 ? std::min(kPrefix, size_t(size)) : kPrefix);
  prefix.resize(std::fread(prefix.data(), 1, prefix.size(), file));
  std::fclose(file);
  WsStream stream;
  WsParseStream(prefix, &stream);
  size_t device = 0;
  for (const WsRecord& record : stream.records) {
    if (record.type != kWsJobHeader || record.payloadOffset + record.length > prefix.size()) continue;
    const std::span<const uint8_t> payload = stream.Payload(record);
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    // A device's job-start header opens with the universal exit; the job-name and notification
    // records that follow it carry no settings.
    if (!WsOpensWithUniversalExit(payload) || device >= askedPerDevice.size()) continue;
    const auto printed = HeaderSettings(text);
    // The asked value of a setting in this device, by id: -1 when not asked (or not a number).
    auto askedValue = [&](DWORD wanted) {
      LONG v = -1, number = 0;
      for (const auto& [n, text] : askedPerDevice[device])
        if (FindJobSetting(n) == wanted && ParseNumber(text, &number)) v = number;
      return v;
    };
    for (const auto& [name, value] : askedPerDevice[device]) {
      const DWORD id = FindJobSetting(name);
      LONG asked = 0;
      if (id == 0 || !ParseNumber(value, &asked)) continue;  // names were checked; texts are sent as given
      // The colour a job prints needs dmColor 2 on a colour machine: of the two, the one not asked
      // decides (and is named); both asked and still grey, the driver decided otherwise.
      std::string decides;
      if (id == kSetColor && asked == DMCOLOR_COLOR && askedValue(kSetMachineTypeColor) < 0)
        decides = "xdmMachineTypeColor=0: the printer is set up as a black-and-white machine";
      if (id == kSetMachineTypeColor && asked != 0) {
        const LONG colour = askedValue(kSetColor);
        if (colour == DMCOLOR_MONOCHROME) continue;  // grey as asked
        if (colour < 0) decides = "dmColor is 1, Mono: add --set dmColor=2";
      }
      HeaderLine h{id, nullptr, Carried::kOptionText, nullptr};
      for (const HeaderLine& known : kHeaderLines) {
        if (known.setting == id) h = known;
      }
      const PjlOptionRow* row = h.option == nullptr || h.carried == Carried::kSource
                                    ? ApiFindPjlOptionBySetting(id, kPjlUsageCommand)
                                    : nullptr;
      if (row != nullptr && h.option == nullptr) h.option = row->name;
      if (h.option == nullptr) continue;
      for (const auto& [option, text] : printed) {
        if (option != h.option || Expected(h, row, asked, text)) continue;
        std::string line = name + "=" + value + ": the job prints " + option + " = " + text;
        if (h.governedBy != nullptr) line += std::string(" (") + h.governedBy + ")";
        if (h.carried == Carried::kColour && !decides.empty()) line += " (" + decides + ")";
        bool seen = false;
        for (const std::string& l : *lines) seen = seen || l == line;
        if (!seen) lines->push_back(line);
      }
    }
    ++device;
  }
  return 1;
}

int ReportDevmodeChanges(HANDLE printer, const std::vector<BYTE>& devmode, std::vector<std::string>* lines) {
  lines->clear();
  if (devmode.size() != kDevmodeSize) return 0;
  const auto* given = reinterpret_cast<const DEVMODEW*>(devmode.data());
  if (given->dmSize != kPublicDevmodeSize || given->dmDriverExtra != kPrivateDevmodeSize) return 0;
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  // The values as given, read without a check, beside the values the driver keeps after it took
  // the DEVMODE as an application's.
  DriverContext* asGiven = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  DriverContext* taken = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  const bool built = asGiven != nullptr && taken != nullptr &&
                     CfgMergeDevmodeEx(taken, given, devmode.size(), kMergeFlagsStatusApi) != 0;
  if (built) std::copy(devmode.begin(), devmode.end(), asGiven->settingsBlock->bytes);
  for (DWORD id = 1; built && id <= kLastDevmodeId; ++id) {
    const SettingItem* db = CfgFindDatabaseItem(id);
    ContextSettingItem* item = db != nullptr && db->name != nullptr ? CfgFindSettingItem(asGiven, id) : nullptr;
    if (item == nullptr || CfgTypeWordClass(db->typeWord) != kClassDevmode) continue;
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    if (type == kTypeAnsiText || type == kTypeWideText) continue;
    const LONG was = LONG(DWORD(CfgGetSettingValue(asGiven, id))), now = LONG(DWORD(CfgGetSettingValue(taken, id)));
    if (was == now) continue;
    // A value the model allows and the rules then move (a derived setting) is not the caller's loss;
    // a setting without a value list loses a value --set would refuse (out of its range).
    if (db->valueMap != nullptr ? CfgIsValueAllowed(item, id, ULONG_PTR(DWORD(was)), asGiven) == 1 : [&] {
          LONG minimum = 0, maximum = 0;
          return !NumberRange(asGiven, id, item, &minimum, &maximum) || (was >= minimum && was <= maximum);
        }())
      continue;
    std::u16string wide;
    for (const WCHAR* c = db->name; *c != 0; ++c) wide.push_back(char16_t(*c));
    std::string line = wenxtext::EncodeUtf8(wide) + " " + std::to_string(was) + " to " + std::to_string(now);
    if (db->valueMap == nullptr) {
      lines->push_back(line);
      continue;
    }
    char word[256] = {};
    const PjlOptionRow* row = ApiFindPjlOptionBySetting(id, kPjlUsageCommand);
    DWORD code = 0;
    const SettingValuePair* half = CfgGetValueMapHalf(db->valueMap, FALSE);
    const ValueNameRecord* name = CfgFindOptionForValue(half, now, &code) ? CfgFindValueNameById(id, code) : nullptr;
    // A word only for a value the setting knows: the job's word for it, else its value name.
    if (name != nullptr && row != nullptr && ApiGetPjlValueText(nullptr, row, now, sizeof word, word) != 0 && word[0] != 0)
      line += std::string(" (") + word + ")";
    else if (name != nullptr && name->name != nullptr)
      line += std::string(" (") + name->name + ")";
    lines->push_back(line);
  }
  if (built) {
    const LONG paper = LONG(DWORD(CfgGetSettingValue(taken, kSetPaperSize)));
    const std::string empty = EmptyCustomSizeNote(taken, kSetPaperSize, paper);
    if (!empty.empty()) lines->push_back("dmPaperSize " + std::to_string(paper) + " to a size nobody chose: " + empty);
  }
  if (asGiven != nullptr) CfgDestroyContext(asGiven, kReleaseDestroy);
  if (taken != nullptr) CfgDestroyContext(taken, kReleaseDestroy);
  return built ? 1 : 0;
}

int ListJobSettings(HANDLE printer, std::string* out) {
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (context == nullptr) return 0;
  out->clear();
  // Only settings of the DEVMODE reach the driver with a job; the rest stay with the printer.
  for (DWORD id = 1; id <= kLastDeviceId; id = id == kLastDevmodeId ? kFirstDeviceId : id + 1) {
    const SettingItem* db = CfgFindDatabaseItem(id);
    ContextSettingItem* item = db != nullptr && db->name != nullptr ? CfgFindSettingItem(context, id) : nullptr;
    if (item == nullptr || CfgTypeWordClass(db->typeWord) != kClassDevmode) continue;
    std::u16string wide;
    for (const WCHAR* c = db->name; *c != 0; ++c) wide.push_back(char16_t(*c));
    const std::string name = wenxtext::EncodeUtf8(wide);
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    *out += std::to_string(id) + "\t" + name;
    if (type == kTypeAnsiText || type == kTypeWideText) {
      *out += "\ttext\n";
      continue;
    }
    *out += "\t" + std::to_string(LONG(DWORD(CfgGetSettingValue(context, id))));
    // The values the model allows, by name, when the setting has a value list.
    std::string allowed;
    for (const AllowedValue& v : AllowedValues(context, item, db)) {
      allowed += (allowed.empty() ? "" : " ") + std::to_string(v.value);
      if (v.name != nullptr) allowed += std::string("=") + v.name;
    }
    LONG minimum = 0, maximum = 0;
    if (db->valueMap == nullptr && NumberRange(context, id, item, &minimum, &maximum))
      allowed = std::to_string(minimum) + ".." + std::to_string(maximum);
    *out += (allowed.empty() ? "" : "\t" + allowed) + "\n";
  }
  CfgDestroyContext(context, kReleaseDestroy);
  return 1;
}

}  // namespace wenxprint
