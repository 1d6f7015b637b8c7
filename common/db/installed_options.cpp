// The installed-option table. The units that exclude each other (bank tray and large-capacity
// tray; the shift tray and the two finishers; the punch unit, which needs the second finisher)
// switch the others off, or on, when they are switched.
#include "db/installed_options.h"

#include "db/setting_ids.h"

namespace {

constexpr InstalledOptionPair kEnd{0, 0};
constexpr InstalledOptionPair kBankOn[] = {{kSetSourceOptionTypeLCT1, 0}, kEnd};
constexpr InstalledOptionPair kLct1On[] = {{kSetSourceOptionTypeBank, 0}, kEnd};
constexpr InstalledOptionPair kShiftTrayOn[] = {{kSetOutputOption2TypeFin3Dom, 0}, {kSetOutputOption2TypeFin4Dom, 0}, {kSetOutputOptionTypePunch, 0}, kEnd};
constexpr InstalledOptionPair kFinisher3On[] = {{kSetOutputOption2TypeFin4Dom, 0}, {kSetOutputOptionTypeShiftTray, 0}, {kSetOutputOptionTypePunch, 0}, kEnd};
constexpr InstalledOptionPair kFinisher4On[] = {{kSetOutputOption2TypeFin3Dom, 0}, {kSetOutputOptionTypeShiftTray, 0}, kEnd};
constexpr InstalledOptionPair kFinisher4Off[] = {{kSetOutputOptionTypePunch, 0}, kEnd};
constexpr InstalledOptionPair kMemoryOff[] = {{kSetMemoryType, 240}, {kSetPrinterMemory, 619}, kEnd};
constexpr InstalledOptionPair kPunchOn[] = {{kSetOutputOption2TypeFin4Dom, 1}, {kSetOutputOptionTypeShiftTray, 0}, {kSetOutputOption2TypeFin3Dom, 0}, kEnd};

constexpr InstalledOptionRow kRows[kInstalledOptionRows + 1] = {
    {273, {kSetSourceOptionTypeBank, 1}, {}, nullptr, nullptr, kBankOn, nullptr, 1, 1},                      // bank tray
    {274, {kSetSourceOptionTypeLCT1, 1}, {}, nullptr, nullptr, kLct1On, nullptr, 1, 1},                      // large-capacity tray
    {333, {kSetOutputOptionTypeUpperBin, 1}, {}, nullptr, nullptr, nullptr, nullptr, 0, 1},                  // 1-bin shift tray
    {812, {kSetOutputOptionTypeShiftTray, 1}, {}, nullptr, nullptr, kShiftTrayOn, nullptr, 0, 1},            // 1-bin shift
    {13343, {kSetOutputOption2TypeFin3Dom, 1}, {}, nullptr, nullptr, kFinisher3On, nullptr, 0, 1},          // first finisher
    {13342, {kSetOutputOption2TypeFin4Dom, 1}, {}, nullptr, nullptr, kFinisher4On, kFinisher4Off, 0, 1},    // second finisher
    {13223, {kSetMemoryType, 240}, {kSetPrinterMemory, 13223}, nullptr, nullptr, nullptr, kMemoryOff, 0, 1},  // memory
    {840, {kSetOutputOptionTypePunch, 1}, {}, nullptr, nullptr, kPunchOn, nullptr, 0, 1},                    // punch unit
    {},
};

}  // namespace

const InstalledOptionRow* CfgGetInstalledOptionTable() { return kRows; }
