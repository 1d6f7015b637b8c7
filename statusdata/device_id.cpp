// IEEE 1284 device IDs: "KEY:value;" fields, of which the maker, model, description, status and
// counter fields are stored.
#include <cstring>

#include "managed_names.h"
#include "pjl_reply.h"
#include "printer_info.h"
#include "status_errors.h"

namespace {

constexpr size_t kKeySize = 256;    // keys and text values: 255 characters
constexpr size_t kCodeSize = 30;    // one status code or list item: 29 characters

// A field's value: the text from `start` up to the next ';' or the end.
std::string_view ValueOf(std::string_view text, size_t start, size_t* next) {
  const size_t end = text.find(';', start);
  if (end == std::string_view::npos) {
    *next = text.size();
    return text.substr(start);
  }
  *next = end + 1;
  return text.substr(start, end - start);
}

// Splits `list` at `separator`, calling fn for every item that fits its buffer (over-long items are
// skipped whole). Returns the first non-zero result of fn.
template <typename Fn>
uint32_t ForEachItem(std::string_view list, char separator, Fn&& fn) {
  char item[kCodeSize];
  const char delimiters[2] = {separator, '\0'};
  for (size_t at = 0; at < list.size();) {
    const FieldCopy copy = PatCopyField(list, at, item, sizeof(item), std::string_view(delimiters, 1));
    at = copy.next;
    if (copy.overlong || item[0] == '\0') continue;
    if (uint32_t rc = fn(std::string_view(item))) return rc;
  }
  return 0;
}

uint32_t ParseStatus(std::string_view value, PrinterInfoEx* info) {
  PatClearList(&info->pEngineStatus, &info->engineStatusCount);
  const size_t comma = value.find(',');
  bool error = false;
  const uint32_t rc = ForEachItem(value.substr(0, comma), '/', [&](std::string_view code) -> uint32_t {
    const int32_t number = PatParseNumber(code);
    if (PatAddEngineStatus(info, number) == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    error = error || PatIsErrorStatusCode(number);
    return 0;
  });
  if (rc != 0) return rc;
  info->error = error ? 1 : 0;
  if (comma == std::string_view::npos) return 0;

  const std::string_view rest = value.substr(comma + 1);
  const size_t second = rest.find(',');
  const int32_t state = PatParseNumber(rest.substr(0, second));
  info->state = static_cast<uint8_t>(state > 255 ? 255 : state);
  info->stateNotOne = state != 1 ? 1 : 0;
  if (second == std::string_view::npos) return 0;
  const std::string_view freeText = rest.substr(second + 1);
  if (freeText.empty()) return 0;
  uint32_t seen = 0;
  for (InfoNode* node = info->pEngineStatus; node != nullptr && seen < kPatMaxListNodes; node = node->next, ++seen) {
    auto* status = reinterpret_cast<EngineStatusNode*>(node);
    const size_t length = freeText.size() < sizeof(status->text) - 1 ? freeText.size() : sizeof(status->text) - 1;
    std::memcpy(status->text, freeText.data(), length);
    status->text[length] = '\0';
  }
  return 0;
}

uint32_t ParseCounters(std::string_view value, PrinterInfoEx* info) {
  PatClearList(&info->pCounterInfo, &info->counterCount);
  PatClearList(&info->pSupplyInfo, &info->supplyCount);
  const size_t slash = value.find('/');
  auto* counter = reinterpret_cast<ValueNode*>(
      PatAddListNode(&info->pCounterInfo, sizeof(ValueNode), 1, &info->counterCount));
  if (counter == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  counter->value = PatParseNumber(value.substr(0, slash));
  // The supply levels behind the "/" are stored under the ids of the supply-id list, which holds
  // no ids in this library: no supply node is stored.
  return 0;
}

// Stores a text field; an over-long value was never copied and is not stored. A value that cannot
// be stored ends the parse with 8, the model name's as well as the others: a record that answered
// success without the model it was read for would pass for a device of no model.
uint32_t StoreText(PrinterInfoEx* info, const char* key, std::string_view value) {
  if (value.size() > kKeySize - 1) return 0;
  return PatSetInfoString(info, key, value) ? 0 : ERROR_NOT_ENOUGH_MEMORY;
}

}  // namespace

uint32_t PatParseDeviceId(std::string_view text, PrinterInfoEx* info) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  char key[kKeySize];
  uint32_t result = 0;
  for (size_t at = 0; at < text.size() && result == 0;) {
    // A key ends at ':'; a ';' first means a field without value, skipped whole.
    const FieldCopy copy = PatCopyField(text, at, key, sizeof(key), ":;");
    at = copy.next;
    if (copy.stopper != ':') continue;
    size_t next = 0;
    const std::string_view value = ValueOf(text, at, &next);
    at = next;
    if (copy.overlong) continue;
    const std::string_view name(key);
    if (name == "MFG") {
      result = StoreText(info, "pMakerName", value);
    } else if (name == "MDL") {
      result = StoreText(info, "pModelName", value);
      if (result == 0) info->modelId = PatModelIdOfName(value);
    } else if (name == "DES") {
      result = StoreText(info, "pDescription", value);
    } else if (name == "STS") {
      result = ParseStatus(value, info);
    } else if (name == "QIJ") {
      result = ParseCounters(value, info);
    }
    // "CMD" names command sets; the command-set table holds no rows, so nothing is stored from it.
    // Any other key is skipped with its value.
  }
  return result;
}
