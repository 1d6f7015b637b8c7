// The installed-option table. The units that exclude each other (bank tray and large-capacity
// tray; the shift tray and the two finishers; the punch unit, which needs the second finisher)
// switch the others off, or on, when they are switched.
#include "db/installed_options.h"

namespace {

constexpr WORD kSetPrinterMemory = 10012;  // xdmPrinterMemory (option codes)
constexpr WORD kSetMemoryType = 10013;     // xdmMemoryType
constexpr WORD kSetLct1 = 10018;           // xdmSourceOptionTypeLCT1
constexpr WORD kSetBank = 10020;           // xdmSourceOptionTypeBank
constexpr WORD kSetUpperBin = 10056;       // xdmOutputOptionTypeUpperBin
constexpr WORD kSetShiftTray = 10065;      // xdmOutputOptionTypeShiftTray
constexpr WORD kSetPunch = 10072;          // xdmOutputOptionTypePunch
constexpr WORD kSetFinisher3 = 10104;      // xdmOutputOption2TypeFin3Dom
constexpr WORD kSetFinisher4 = 10105;      // xdmOutputOption2TypeFin4Dom

constexpr InstalledOptionPair kEnd{0, 0};
constexpr InstalledOptionPair kBankOn[] = {{kSetLct1, 0}, kEnd};
constexpr InstalledOptionPair kLct1On[] = {{kSetBank, 0}, kEnd};
constexpr InstalledOptionPair kShiftTrayOn[] = {{kSetFinisher3, 0}, {kSetFinisher4, 0}, {kSetPunch, 0}, kEnd};
constexpr InstalledOptionPair kFinisher3On[] = {{kSetFinisher4, 0}, {kSetShiftTray, 0}, {kSetPunch, 0}, kEnd};
constexpr InstalledOptionPair kFinisher4On[] = {{kSetFinisher3, 0}, {kSetShiftTray, 0}, kEnd};
constexpr InstalledOptionPair kFinisher4Off[] = {{kSetPunch, 0}, kEnd};
constexpr InstalledOptionPair kMemoryOff[] = {{kSetMemoryType, 240}, {kSetPrinterMemory, 619}, kEnd};
constexpr InstalledOptionPair kPunchOn[] = {{kSetFinisher4, 1}, {kSetShiftTray, 0}, {kSetFinisher3, 0}, kEnd};

constexpr InstalledOptionRow kRows[kInstalledOptionRows + 1] = {
    {273, {kSetBank, 1}, {}, nullptr, nullptr, kBankOn, nullptr, 1, 1},                      // bank tray
    {274, {kSetLct1, 1}, {}, nullptr, nullptr, kLct1On, nullptr, 1, 1},                      // large-capacity tray
    {333, {kSetUpperBin, 1}, {}, nullptr, nullptr, nullptr, nullptr, 0, 1},                  // 1-bin shift tray
    {812, {kSetShiftTray, 1}, {}, nullptr, nullptr, kShiftTrayOn, nullptr, 0, 1},            // 1-bin shift
    {13343, {kSetFinisher3, 1}, {}, nullptr, nullptr, kFinisher3On, nullptr, 0, 1},          // first finisher
    {13342, {kSetFinisher4, 1}, {}, nullptr, nullptr, kFinisher4On, kFinisher4Off, 0, 1},    // second finisher
    {13223, {kSetMemoryType, 240}, {kSetPrinterMemory, 13223}, nullptr, nullptr, nullptr, kMemoryOff, 0, 1},  // memory
    {840, {kSetPunch, 1}, {}, nullptr, nullptr, kPunchOn, nullptr, 0, 1},                    // punch unit
    {},
};

}  // namespace

const InstalledOptionRow* CfgGetInstalledOptionTable() { return kRows; }
