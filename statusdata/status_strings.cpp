// English string tables of the status library, as resources of the module: blocks of 16 counted
// UTF-16 strings (block n holds the ids 16 * (n - 1) to 16 * n - 1). Only the texts this library is
// given are carried; every other id of the used ranges is an empty string, which loads as a missing
// text does, and no other language has tables (loading one fails as a missing resource does).
#include "status_resources.h"

#include <cstddef>

namespace {

// ids 992-1007
constexpr char16_t kBlock63[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x000B" u"Operational"
    u"\x0018" u"No Response from Machine"
    u"\x0007" u"Offline"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0017" u"Warming Up/Adjusting...";
// ids 1008-1023
constexpr char16_t kBlock64[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1024-1039
constexpr char16_t kBlock65[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1040-1055
constexpr char16_t kBlock66[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1056-1071
constexpr char16_t kBlock67[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1072-1087
constexpr char16_t kBlock68[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1088-1103
constexpr char16_t kBlock69[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1104-1119
constexpr char16_t kBlock70[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0008" u"No Paper"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1120-1135
constexpr char16_t kBlock71[] =
    u"\x0011" u"Tray Not Detected"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1136-1151
constexpr char16_t kBlock72[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1152-1167
constexpr char16_t kBlock73[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x000D" u"Paper Misfeed"
    u"\x0000"
    u"\x0013" u"Call Service Center"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1168-1183
constexpr char16_t kBlock74[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1184-1199
constexpr char16_t kBlock75[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1488-1503
constexpr char16_t kBlock94[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1504-1519
constexpr char16_t kBlock95[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1520-1535
constexpr char16_t kBlock96[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1536-1551
constexpr char16_t kBlock97[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 1552-1567
constexpr char16_t kBlock98[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2000-2015
constexpr char16_t kBlock126[] =
    u"\x0005" u"Ready"
    u"\x002D" u"Check the cable, power cord, and main switch."
    u"\x003F" u"Press the Online key on the Operation Panel to enable printing."
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2016-2031
constexpr char16_t kBlock127[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x005C" u"Error has occurred in mainframe and Vellix connection.\nPlease check their network condition."
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2032-2047
constexpr char16_t kBlock128[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2048-2063
constexpr char16_t kBlock129[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2064-2079
constexpr char16_t kBlock130[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2080-2095
constexpr char16_t kBlock131[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2096-2111
constexpr char16_t kBlock132[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2112-2127
constexpr char16_t kBlock133[] =
    u"\x0000"
    u"\x0000"
    u"\x0031" u"Load paper in the indicated paper source tray.\n%s"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2128-2143
constexpr char16_t kBlock134[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2144-2159
constexpr char16_t kBlock135[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2160-2175
constexpr char16_t kBlock136[] =
    u"\x0000"
    u"\x0000"
    u"\x003E" u"Open the indicated cover, and then remove any jammed paper.\n%s"
    u"\x0000"
    u"\x0041" u"If this message appears again, please call your service center. \n"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2176-2191
constexpr char16_t kBlock137[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2496-2511
constexpr char16_t kBlock157[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2512-2527
constexpr char16_t kBlock158[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2528-2543
constexpr char16_t kBlock159[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2544-2559
constexpr char16_t kBlock160[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 2992-3007
constexpr char16_t kBlock188[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0006" u"Tray 1"
    u"\x0006" u"Tray 2"
    u"\x0006" u"Tray 3"
    u"\x0006" u"Tray 4"
    u"\x000C" u"Tray 3 (LCT)"
    u"\x000B" u"Bypass Tray"
    u"\x000F" u"Internal Tray 1"
    u"\x0019" u"Bridge Unit Cover (Right)";
// ids 3008-3023
constexpr char16_t kBlock189[] =
    u"\x0018" u"Bridge Unit Cover (Left)"
    u"\x000B" u"Duplex Unit"
    u"\x0013" u"Finisher Upper Tray"
    u"\x0013" u"Finisher Shift Tray"
    u"\x0015" u"Finisher Booklet Tray"
    u"\x000B" u"Front Cover"
    u"\x0011" u"Lower Right Cover"
    u"\x0014" u"Finisher Upper Cover"
    u"\x0014" u"Finisher Front Cover"
    u"\x0005" u"Color"
    u"\x0006" u"Yellow"
    u"\x0007" u"Magenta"
    u"\x0004" u"Cyan"
    u"\x0005" u"Black"
    u"\x000E" u"Finisher Cover"
    u"\x0008" u"Finisher";
// ids 3024-3039
constexpr char16_t kBlock190[] =
    u"\x000F" u"Transfer Roller"
    u"\x0016" u"Transfer Cleaning Unit"
    u"\x000B" u"Fusing Unit"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 3488-3503
constexpr char16_t kBlock219[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0001" u","
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 4000-4015
constexpr char16_t kBlock251[] =
    u"\x000C" u"Tray 3 and 4"
    u"\x000C" u"Tray 3 (LCT)"
    u"\x000B" u"Bypass Tray"
    u"\x0014" u"Auto Document Feeder"
    u"\x000B" u"Duplex Unit"
    u"\x000D" u"Finisher 1000"
    u"\x000D" u"Finisher 1000"
    u"\x000C" u"Finisher CSI"
    u"\x000F" u"Internal Tray 2"
    u"\x0013" u"Internal Shift Tray"
    u"\x0013" u"Punch Unit: 2 holes"
    u"\x0019" u"Punch Unit: 2 and 3 holes"
    u"\x0019" u"Punch Unit: 2 and 4 holes"
    u"\x0016" u"Punch Unit: 4 holes NE"
    u"\x0013" u"Punch Unit: 4 holes"
    u"\x0013" u"Punch Unit: 2 holes";
// ids 4016-4031
constexpr char16_t kBlock252[] =
    u"\x0013" u"Punch Unit: 3 holes"
    u"\x000E" u"Hard Disk Unit"
    u"\x0009" u"USB Board"
    u"\x000E" u"IEEE1284 Board"
    u"\x000E" u"IEEE1394 Board"
    u"\x0013" u"Wireless Comm. Card"
    u"\x0013" u"Bluetooth Interface"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";
// ids 4992-5007
constexpr char16_t kBlock313[] =
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0006" u"Tray 1"
    u"\x0006" u"Tray 2"
    u"\x0006" u"Tray 3"
    u"\x0006" u"Tray 4"
    u"\x000C" u"Tray 3 (LCT)"
    u"\x000B" u"Bypass Tray"
    u"\x000F" u"Internal Tray 1"
    u"\x0013" u"Internal Shift Tray";
// ids 5008-5023
constexpr char16_t kBlock314[] =
    u"\x000F" u"Internal Tray 2"
    u"\x0013" u"Finisher Upper Tray"
    u"\x0013" u"Finisher Shift Tray"
    u"\x0015" u"Finisher Booklet Tray"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000"
    u"\x0000";

}  // namespace

const StringBlock kPatStringBlocks[] = {
    {63, kBlock63, sizeof(kBlock63) - sizeof(char16_t)},
    {64, kBlock64, sizeof(kBlock64) - sizeof(char16_t)},
    {65, kBlock65, sizeof(kBlock65) - sizeof(char16_t)},
    {66, kBlock66, sizeof(kBlock66) - sizeof(char16_t)},
    {67, kBlock67, sizeof(kBlock67) - sizeof(char16_t)},
    {68, kBlock68, sizeof(kBlock68) - sizeof(char16_t)},
    {69, kBlock69, sizeof(kBlock69) - sizeof(char16_t)},
    {70, kBlock70, sizeof(kBlock70) - sizeof(char16_t)},
    {71, kBlock71, sizeof(kBlock71) - sizeof(char16_t)},
    {72, kBlock72, sizeof(kBlock72) - sizeof(char16_t)},
    {73, kBlock73, sizeof(kBlock73) - sizeof(char16_t)},
    {74, kBlock74, sizeof(kBlock74) - sizeof(char16_t)},
    {75, kBlock75, sizeof(kBlock75) - sizeof(char16_t)},
    {94, kBlock94, sizeof(kBlock94) - sizeof(char16_t)},
    {95, kBlock95, sizeof(kBlock95) - sizeof(char16_t)},
    {96, kBlock96, sizeof(kBlock96) - sizeof(char16_t)},
    {97, kBlock97, sizeof(kBlock97) - sizeof(char16_t)},
    {98, kBlock98, sizeof(kBlock98) - sizeof(char16_t)},
    {126, kBlock126, sizeof(kBlock126) - sizeof(char16_t)},
    {127, kBlock127, sizeof(kBlock127) - sizeof(char16_t)},
    {128, kBlock128, sizeof(kBlock128) - sizeof(char16_t)},
    {129, kBlock129, sizeof(kBlock129) - sizeof(char16_t)},
    {130, kBlock130, sizeof(kBlock130) - sizeof(char16_t)},
    {131, kBlock131, sizeof(kBlock131) - sizeof(char16_t)},
    {132, kBlock132, sizeof(kBlock132) - sizeof(char16_t)},
    {133, kBlock133, sizeof(kBlock133) - sizeof(char16_t)},
    {134, kBlock134, sizeof(kBlock134) - sizeof(char16_t)},
    {135, kBlock135, sizeof(kBlock135) - sizeof(char16_t)},
    {136, kBlock136, sizeof(kBlock136) - sizeof(char16_t)},
    {137, kBlock137, sizeof(kBlock137) - sizeof(char16_t)},
    {157, kBlock157, sizeof(kBlock157) - sizeof(char16_t)},
    {158, kBlock158, sizeof(kBlock158) - sizeof(char16_t)},
    {159, kBlock159, sizeof(kBlock159) - sizeof(char16_t)},
    {160, kBlock160, sizeof(kBlock160) - sizeof(char16_t)},
    {188, kBlock188, sizeof(kBlock188) - sizeof(char16_t)},
    {189, kBlock189, sizeof(kBlock189) - sizeof(char16_t)},
    {190, kBlock190, sizeof(kBlock190) - sizeof(char16_t)},
    {219, kBlock219, sizeof(kBlock219) - sizeof(char16_t)},
    {251, kBlock251, sizeof(kBlock251) - sizeof(char16_t)},
    {252, kBlock252, sizeof(kBlock252) - sizeof(char16_t)},
    {313, kBlock313, sizeof(kBlock313) - sizeof(char16_t)},
    {314, kBlock314, sizeof(kBlock314) - sizeof(char16_t)},
};
const size_t kPatStringBlockCount = sizeof(kPatStringBlocks) / sizeof(kPatStringBlocks[0]);
