// The names and codes by which management data and monitors name trays, output bins, optional
// devices and printer models, with the ids the printer-information records use and the string ids of
// their localized names. One table each, shared by the conversion and the name texts.
#pragma once

#include <cstdint>
#include <string_view>

struct ManagedName {
  const char* name;
  uint16_t id;        // tray id or bin id
  uint32_t stringId;  // localized name
};

struct ManagedCode {
  int32_t code;       // management device code
  uint16_t device;    // device id (0: none of the record's devices)
  uint32_t stringId;  // localized name
};

// The row of a tray or output bin named exactly `name`; null when none.
const ManagedName* PatFindTrayName(std::string_view name);
const ManagedName* PatFindBinName(std::string_view name);
// The row of a management device code; null when none.
const ManagedCode* PatFindDeviceCode(int32_t code);

// Model id of a model name: the model table holds no rows, so every model is unknown.
constexpr uint8_t kPatUnknownModel = 255;
uint8_t PatModelIdOfName(std::string_view name);
