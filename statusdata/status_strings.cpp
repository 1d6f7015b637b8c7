// English string tables of the status library, as resources of the module: blocks of 16 counted
// UTF-16 strings (block n holds the ids 16 * (n - 1) to 16 * n - 1). Ids of the used ranges without a
// text here are empty strings, which load as a missing text does; no language other than English has
// tables, so loading one fails as a missing resource does.
#include "status_resources.h"

#include <cstddef>

namespace {

// A block whose sixteen ids carry no text.
constexpr char16_t kEmptyBlock[] =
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

// Each size leaves out the terminator the compiler adds to the literal, because a string-table
// block is only counts and characters. Block 70 has 16 counts and the 8 characters of "No Paper":
// 24 units, 48 bytes. Id 1114 is found as 1114 / 16 + 1 = 70, entry 1114 - 1104 = 10. Nothing
// checks a count against its text, and a wrong one shifts every later string in the block. Counts
// stand in literals of their own because a hex escape would otherwise swallow a following letter
// such as the B of "Bypass".
const StringBlock kPatStringBlocks[] = {
    {63, kBlock63, sizeof(kBlock63) - sizeof(char16_t)},
    {64, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {65, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {66, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {67, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {68, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {69, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {70, kBlock70, sizeof(kBlock70) - sizeof(char16_t)},
    {71, kBlock71, sizeof(kBlock71) - sizeof(char16_t)},
    {72, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {73, kBlock73, sizeof(kBlock73) - sizeof(char16_t)},
    {74, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {75, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {94, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {95, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {96, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {97, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {98, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {126, kBlock126, sizeof(kBlock126) - sizeof(char16_t)},
    {127, kBlock127, sizeof(kBlock127) - sizeof(char16_t)},
    {128, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {129, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {130, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {131, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {132, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {133, kBlock133, sizeof(kBlock133) - sizeof(char16_t)},
    {134, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {135, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {136, kBlock136, sizeof(kBlock136) - sizeof(char16_t)},
    {137, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {157, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {158, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {159, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
    {160, kEmptyBlock, sizeof(kEmptyBlock) - sizeof(char16_t)},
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
