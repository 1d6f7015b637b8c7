// Every setting of a DEVMODE record by name, read through the compiled-in item table.
#include "wenxstream.h"

#include "db/db.h"
#include "wenxstream-private.h"

using namespace wsi;

namespace {

std::string Narrow(const WCHAR* s) {
  std::string out;
  for (; s != nullptr && *s != 0; ++s) out.push_back(*s < 0x80 ? char(*s) : '?');
  return out;
}

// Secrets travel in the DEVMODE; an account of the stream says only whether one is set.
bool IsSecret(const std::string& name) { return name.find("Password") != std::string::npos; }

}  // namespace

void WsFormatDevmodeSettings(std::span<const uint8_t> d, std::string* out) {
  out->append("      settings:\n");
  for (DWORD id = 1; id <= 1557; ++id) {
    const SettingItem* item = CfgFindDatabaseItem(id);
    if (item == nullptr || CfgTypeWordClass(item->typeWord) != kClassDevmode) continue;
    const DWORD type = CfgTypeWordValueType(item->typeWord);
    const DWORD size = CfgTypeWordSize(item->typeWord);
    const std::string name = Narrow(item->name);
    if (item->offset + size > d.size()) {
      Appendf(out, "        %4u %-36s (past the end of the record)\n", id, name.c_str());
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
    if (IsSecret(name)) {
      Appendf(out, "        %4u %-36s (%s)\n", id, name.c_str(), text.empty() ? "empty" : "set, not shown");
    } else if (!numeric) {
      Appendf(out, "        %4u %-36s \"%s\"\n", id, name.c_str(), WsVisibleText(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())).c_str());
    } else {
      Appendf(out, "        %4u %-36s %ld", id, name.c_str(), long(value));
      DWORD option = 0;
      const ValueNameRecord* valueName = nullptr;
      if (CfgFindOptionForValue(CfgGetValueMapHalf(item->valueMap, FALSE), value, &option)) {
        valueName = CfgFindValueNameById(id, option);
      }
      if (valueName != nullptr && valueName->name != nullptr) Appendf(out, " (%s)", valueName->name);
      out->push_back('\n');
    }
  }
}
