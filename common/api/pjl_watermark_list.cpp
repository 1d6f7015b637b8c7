// The watermark list: the PJL lines of every stored stamp of the wanted kind, as a double-NUL list.
#include "api/pjl_options.h"

#include <array>
#include <cstring>

#include "api/pjl_options-private.h"
#include "api/text_buffer.h"

namespace {

using namespace pjl;

// One watermark row from the model: prefix (a closing quote dropped, the value brings its own),
// the formatted value, suffix (an opening quote dropped). Answers whether the row was written,
// with the option value read in *value.
bool AppendModelRow(DriverContext* context, const WatermarkListRow& row, PjlTextBuffer& out, ULONG_PTR* value) {
  *value = CfgGetOptionValue(context, row.settingOrLiteral);
  const DescriptionItemNode* node = ApiFindModelItemNode(context, row.settingOrLiteral, 0);
  if (node == nullptr) return false;
  const DescriptionItemNode n = ReadNode(node);
  if (n.commands == 0) return false;
  const auto pair = MdlReadRecord<OptionCommandPair>(MdlAddress(n.commands));
  const char* prefix = pair.first != 0 ? ApiModelText(pair.first) : "";
  const char* suffix = pair.second != 0 ? ApiModelText(pair.second) : "";
  char text[kMaxTextBytes + 3];
  const DWORD size = ApiFormatModelValue(context, node, row.settingOrLiteral, *value, row.type, sizeof(text), text);
  if (size == 0 || size > sizeof(text)) return false;
  size_t prefixLength = std::strlen(prefix);
  if (prefixLength > 0 && prefix[prefixLength - 1] == '"') --prefixLength;
  out.Append(prefix, prefixLength);
  out.Append(text, size - 1);
  out.Append(suffix[0] == '"' ? suffix + 1 : suffix);
  return true;
}

void AppendWatermarkBlock(DriverContext* context, DWORD kind, PjlTextBuffer& out) {
  const LONG start = out.length();
  const auto rows = ApiGetWatermarkListRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const WatermarkListRow& row = rows[i];
    if (row.kind != kind && row.kind != kWmRowCommon) continue;
    if (row.type == 0) {
      const auto literals = ApiGetWatermarkLiterals();
      if (row.settingOrLiteral >= literals.size()) continue;
      out.Append("@PJL SET ");
      out.Append(literals[row.settingOrLiteral].optionName);
      out.Append(" = ");
      out.Append(literals[row.settingOrLiteral].valueText);
      out.Append(" \r\n");
      continue;
    }
    ULONG_PTR value = 0;
    // Only a page row that was written and said "no range" makes its range rows pointless.
    if (AppendModelRow(context, row, out, &value) && row.skip != 0 && value == 0) i += row.skip;
  }
  if (out.length() != start) out.Append("", 1);
}

// Copies a built list answer: the size, then the bytes when they fit.
LONG AnswerList(const char* data, DWORD size, DWORD capacity, char* buffer, DWORD* needed) {
  if (needed != nullptr) *needed = size;
  if (size == 0) return 0;
  if (buffer == nullptr || capacity < size) return 1;
  std::memcpy(buffer, data, size);
  return 0;
}

}  // namespace

// --- Watermark list --------------------------------------------------------------------------------

LONG ApiGetWaterMarkListFrom(DriverContext* context, const WatermarkSource& source, DWORD kind, DWORD capacity,
                             char* buffer, DWORD* needed) {
  SettingsBlock* block = context != nullptr ? CfgGetSettingsBlock(context) : nullptr;
  if (block == nullptr || source.count == nullptr || source.load == nullptr) return -1;
  // Loading stamps overwrites the settings; the DEVMODE part is put back when the list is done.
  std::array<BYTE, kDevmodeSize> saved;
  std::memcpy(saved.data(), block->bytes, saved.size());

  PjlTextBuffer out;
  const DWORD wanted = kind == 0 ? 1 : 2;
  const DWORD stamps = source.count(context);
  for (DWORD i = 0; i < stamps && !out.failed(); ++i) {
    source.load(context, i);
    if (CurrentValue(context, kSetWmKind) != LONG(wanted)) continue;
    AppendWatermarkBlock(context, kind, out);
  }
  std::memcpy(block->bytes, saved.data(), saved.size());
  if (out.failed()) return -1;
  if (out.length() != 0) out.Append("", 1);
  if (out.failed()) return -1;
  return AnswerList(out.text(), DWORD(out.length()), capacity, buffer, needed);
}
