/*
 * Resolves tray names, output bin names and numeric device codes by linear search through small
 * constant tables. A lookup hands back a pointer into static storage, or null, so each caller
 * picks its own fallback.
 */
#include "managed_names.h"

#include <iterator>

namespace {

constexpr ManagedName kTrayNames[] = {
    {"Tray 1", 3, 5000}, {"Tray 2", 4, 5001}, {"Tray 3", 5, 5002}, {"Tray 4", 6, 5003},
    {"Tray 3 (LCT)", 11, 5004}, {"Bypass Tray", 1, 5005},
};

// Two rows share id 1, so an id alone does not tell which name it came from; the string id does.
constexpr ManagedName kBinNames[] = {
    {"Internal Tray 1", 1, 5006},     {"Internal Shift Tray", 1, 5007}, {"Internal Tray 2", 2, 5008},
    {"Finisher Upper Tray", 5, 5009}, {"Finisher Shift Tray", 4, 5010}, {"Finisher Booklet Tray", 27, 5011},
};

// A row with device 0 is still found, so its string id is available even though its device id is
// 0.
constexpr ManagedCode kDeviceCodes[] = {
    {773, 102, 4000}, {774, 103, 4001}, {775, 16, 4002},  {776, 4, 4003},   {778, 1, 4004},   {780, 37, 4005},
    {781, 118, 4006}, {782, 34, 4007},  {783, 7, 4008},   {784, 31, 4009},  {785, 12, 4010},  {786, 132, 4011},
    {787, 133, 4012}, {788, 134, 4013}, {789, 142, 4014}, {790, 137, 4015}, {791, 138, 4016}, {795, 3, 4017},
    {799, 0, 4018},   {800, 0, 4019},   {801, 0, 4020},   {803, 0, 4021},   {804, 0, 4022},
};
static_assert(std::size(kDeviceCodes) == 23);

// The comparison covers the whole name, so "Tray 3" never picks up "Tray 3 (LCT)".
template <size_t N>
const ManagedName* FindName(const ManagedName (&rows)[N], std::string_view name) {
  for (const ManagedName& row : rows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

}  // namespace

const ManagedName* PatFindTrayName(std::string_view name) { return FindName(kTrayNames, name); }
const ManagedName* PatFindBinName(std::string_view name) { return FindName(kBinNames, name); }

const ManagedCode* PatFindDeviceCode(int32_t code) {
  for (const ManagedCode& row : kDeviceCodes) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

uint8_t PatModelIdOfName(std::string_view /*name*/) { return kPatUnknownModel; }
