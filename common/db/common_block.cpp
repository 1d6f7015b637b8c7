// The common-settings block's setting list. 704 (the job-binding application selection) comes
// first: every applied block resets it.
#include "db/common_block.h"

namespace {

constexpr WORD kCommonBlockSettings[kCommonBlockSettingCount] = {
    704,  // xdmSammelo
    38,   // xdmDstResolutionW
    46,   // xdmOutPaperSize
    53,   // xdmOutputTrayID
    55,   // xdmFuncSelectScale
    56,   // xdmFuncSelectNup
    58,   // xdmFuncSelectDuplex
    61,   // xdmFuncSelectSort
    62,   // xdmFuncSelectPunch
    63,   // xdmFuncSelectStaple
    87,   // xdmScaleType
    89,   // xdmScaleH
    91,   // xdmNUPPOSTKind
    92,   // xdmNUPType
    94,   // xdmDuplexType
    119,  // xdmSortType
    120,  // xdmPunchType
    121,  // xdmStapleType
    173,  // xdmExtPrintArea
};

}  // namespace

std::span<const WORD, kCommonBlockSettingCount> CfgGetCommonBlockSettings() {
  return std::span<const WORD, kCommonBlockSettingCount>(kCommonBlockSettings);
}
