// What the print host hands the driver besides drawing: the application's DEVMODE (the printer's
// settings from the settings library, with the caller's changes) and the text table that the
// printer-interface library sends at each document.
#include <charconv>
#include <cstring>
#include <mutex>

#include "core/context_cache.h"
#include "core/devmode_layout.h"
#include "core/devmode_merge.h"
#include "core/devmode_validate.h"
#include "core/driver_context.h"
#include "core/process.h"
#include "core/settings_store.h"
#include "db/db.h"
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

bool SameName(const WCHAR* name, std::string_view wanted) {
  if (name == nullptr) return false;
  size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (i >= wanted.size() || char16_t(name[i]) != char16_t(uint8_t(wanted[i]))) return false;
  }
  return i == wanted.size();
}

}  // namespace

DWORD FindJobSetting(std::string_view name) {
  DWORD id = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (ec == std::errc() && end == name.data() + name.size())
    return CfgFindDatabaseItem(id) != nullptr ? id : 0;
  for (DWORD i = 1; i <= kLastDeviceId; i = i == kLastDevmodeId ? kFirstDeviceId : i + 1) {
    const SettingItem* item = CfgFindDatabaseItem(i);
    if (item != nullptr && SameName(item->name, name)) return i;
  }
  return 0;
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

}  // namespace

int BuildJobDevmode(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                    std::vector<BYTE>* devmode, std::string* error) {
  // The host's own copy of the settings library needs its process state once, as a library's
  // attach gives it.
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  DriverContext* context = CfgBuildContext(printer, nullptr, nullptr, 0, kKindStatusApi, 0, nullptr, nullptr);
  if (context == nullptr) return *error = "the settings library cannot build the printer's settings", 0;
  DWORD fields = 0;
  for (const auto& [name, value] : settings) {
    const DWORD id = FindJobSetting(name);
    ContextSettingItem* item = id != 0 ? CfgFindSettingItem(context, id) : nullptr;
    if (item == nullptr) {
      CfgDestroyContext(context, kReleaseDestroy);
      return *error = "unknown setting \"" + name + "\"", 0;
    }
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    bool stored = false;
    if (type == kTypeAnsiText || type == kTypeWideText) {
      std::u16string text;
      if (!DecodeUtf8(value, &text)) {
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
      stored = ParseNumber(value, &number) && CfgSetSettingValue(context, id, ULONG_PTR(DWORD(number))) != 0;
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
  CfgDestroyContext(context, kReleaseDestroy);
  auto* dm = reinterpret_cast<DEVMODEW*>(devmode->data());
  dm->dmFields |= fields;
  return 1;
}

int ChangedJobSettings(HANDLE printer, const std::vector<std::pair<std::string, std::string>>& settings,
                       const std::vector<BYTE>& devmode, std::vector<std::string>* lines) {
  lines->clear();
  if (devmode.size() < kDevmodeSize) return 0;
  std::call_once(g_attach, [] { CfgProcessAttach(GetModuleHandleW(nullptr)); });
  // The merge a graphics device runs on the job's DEVMODE, with the same settings library: its
  // result is what the driver prints with.
  constexpr DWORD kDeviceMergeFlags = 0x10008;
  DriverContext* context = CfgCreateContext(printer, printer, nullptr, kKindGraphicsRequest);
  if (context == nullptr) return 0;
  if (!CfgMergeDevmode(context, reinterpret_cast<const DEVMODEW*>(devmode.data()), kDeviceMergeFlags)) {
    CfgDestroyContext(context, kReleaseDestroy);
    return 0;
  }
  for (const auto& [name, value] : settings) {
    const DWORD id = FindJobSetting(name);
    ContextSettingItem* item = id != 0 ? CfgFindSettingItem(context, id) : nullptr;
    LONG asked = 0;
    if (item == nullptr || !ParseNumber(value, &asked)) continue;  // text settings are sent as given
    const auto have = LONG(DWORD(CfgGetSettingValue(context, id)));
    if (have != asked) lines->push_back(name + " " + value + " -> " + std::to_string(have));
  }
  CfgDestroyContext(context, kReleaseDestroy);
  return 1;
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
    const std::string name = EncodeUtf8(wide);
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    *out += std::to_string(id) + "\t" + name;
    if (type == kTypeAnsiText || type == kTypeWideText) {
      *out += "\ttext\n";
      continue;
    }
    *out += "\t" + std::to_string(LONG(DWORD(CfgGetSettingValue(context, id))));
    // The values the model allows, by name, when the setting has a value list.
    std::string allowed;
    const SettingValuePair* pair = db->valueMap != nullptr ? CfgGetValueMapHalf(db->valueMap, FALSE) : nullptr;
    for (; pair != nullptr && pair->optionCode != 0; ++pair) {
      if (pair->optionCode == kNoOptionCode ||
          CfgIsValueAllowed(item, id, ULONG_PTR(DWORD(pair->storedValue)), context) != 1)
        continue;
      const ValueNameRecord* value = CfgFindValueNameById(id, pair->optionCode);
      allowed += (allowed.empty() ? "" : " ") + std::to_string(pair->storedValue);
      if (value != nullptr && value->name != nullptr) allowed += std::string("=") + value->name;
    }
    *out += (allowed.empty() ? "" : "\t" + allowed) + "\n";
  }
  CfgDestroyContext(context, kReleaseDestroy);
  return 1;
}

}  // namespace wenxprint
