// Every setting of a DEVMODE record by name, read through the compiled-in item table.
#include "wenxstream.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "wenxstream-private.h"

using namespace wsi;

namespace {

// Appends a setting name, its characters beyond ASCII shown as '?'; answers how many it appended.
size_t AppendNarrow(std::string* out, const WCHAR* s) {
  size_t n = 0;
  for (; s != nullptr && s[n] != 0; ++n) {}
  const size_t at = out->size();
  out->resize(at + n);
  char* to = out->data() + at;
  for (size_t i = 0; i < n; ++i) to[i] = s[i] < 0x80 ? char(s[i]) : '?';
  return n;
}

// Secrets travel in the DEVMODE; an account of the stream says only whether one is set.
bool IsSecret(const WCHAR* name) {
  return name != nullptr && std::u16string_view(name).find(u"Password") != std::u16string_view::npos;
}

// The DEVMODE settings of the item table in id order, each with the start of its line: the id
// right-aligned in four columns, then the name left-aligned in 36 (a longer name is not cut), each
// after one space. The account lists a DEVMODE's whole table, and the table never changes, so
// these are put together once.
struct ShownSetting {
  const SettingItem* item;
  DWORD id;
  bool secret;
  size_t lineStart;  // into ShownSettings::lines
  size_t lineStartSize;
};
struct ShownSettings {
  std::vector<ShownSetting> rows;
  std::string lines;
};

const ShownSettings& TheShownSettings() {
  static const ShownSettings shown = [] {
    ShownSettings s;
    for (DWORD id = 1; id <= 1557; ++id) {
      const SettingItem* item = CfgFindDatabaseItem(id);
      if (item == nullptr || CfgTypeWordClass(item->typeWord) != kClassDevmode) continue;
      const size_t at = s.lines.size();
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
      const size_t width = size_t(end - digits);
      s.lines.append(width < 12 ? 12 - width : 8, ' ');
      s.lines.append(digits, width);
      s.lines.push_back(' ');
      const size_t length = AppendNarrow(&s.lines, item->name);
      if (length < 36) s.lines.append(36 - length, ' ');
      s.rows.push_back({item, id, IsSecret(item->name), at, s.lines.size() - at});
    }
    return s;
  }();
  return shown;
}

}  // namespace

void WsFormatDevmodeSettings(std::span<const uint8_t> d, std::string* out) {
  out->append("      settings:\n");
  const ShownSettings& shown = TheShownSettings();
  for (const ShownSetting& row : shown.rows) {
    const SettingItem* item = row.item;
    const DWORD id = row.id;
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    const DWORD size = CfgTypeWordSize(item->typeWord);
    out->append(shown.lines, row.lineStart, row.lineStartSize);
    if (item->offset + size > d.size()) {
      out->append(" (past the end of the record)\n");
      continue;
    }
    const size_t at = size_t(item->offset);
    LONG value = 0;
    bool numeric = true;
    std::string text;
    if (CfgIsBitType(type)) {
      uint64_t word = 0;
      for (DWORD i = 0; i < size && i < 8; ++i) word |= uint64_t(d[at + i]) << (8 * i);
      value = LONG((word >> (type - kTypeFirstBit)) & 1);
    } else {
      switch (type) {
        case kTypeS8: value = int8_t(d[at]); break;
        case kTypeU8: value = d[at]; break;
        case kTypeS16: value = S16(d, at); break;
        case kTypeU16: value = U16(d, at); break;
        case kTypeS32: case kTypeU32: value = S32(d, at); break;
        case kTypeAnsiText:
          numeric = false;
          for (DWORD i = 0; i < size && d[at + i] != 0; ++i) text.push_back(char(d[at + i]));
          break;
        case kTypeWideText:
          numeric = false;
          text = WsReadDevmodeText(d, uint32_t(at), size);
          break;
        default:
          numeric = false;
          text = "(unknown value type)";
      }
    }
    if (row.secret) {
      out->append(text.empty() ? " (empty)\n" : " (set, not shown)\n");
    } else if (!numeric) {
      out->append(" \"");
      out->append(WsVisibleText(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
      out->append("\"\n");
    } else {
      char digits[24];
      digits[0] = ' ';
      const auto end = std::to_chars(digits + 1, digits + sizeof digits, long(value)).ptr;
      out->append(digits, size_t(end - digits));
      DWORD option = 0;
      const ValueNameRecord* valueName = nullptr;
      if (CfgFindOptionForValue(CfgGetValueMapHalf(item->valueMap, FALSE), value, &option)) {
        valueName = CfgFindValueNameById(id, option);
      }
      if (valueName != nullptr && valueName->name != nullptr) {
        out->append(" (");
        out->append(valueName->name);
        out->push_back(')');
      }
      out->push_back('\n');
    }
  }
}
