// The compiled-in switches: build options, feature kinds and the model feature test.
#include "core/build_switches.h"

#include "core/driver_context.h"

namespace {

constexpr ULONGLONG Bit(BuildOption option) { return 1ull << DWORD(option); }

// The options this build is made with.
constexpr ULONGLONG kBuildOptions = Bit(kBuildOptionStatusLink) | Bit(kBuildOptionTintBlock) |
                                    Bit(kBuildOptionCustomMediaQuery) | Bit(kBuildOptionApiValueList);

}  // namespace

BOOL CfgIsBuildOptionSet(DWORD bit) { return bit < 64 && ((kBuildOptions >> bit) & 1) != 0; }

BOOL CfgHasModelFeature(const DriverContext* context, DWORD mask) {
  const ContextWorkArea* work = CfgGetWorkArea(context);
  return work != nullptr && (work->modelFeatureMask & mask) != 0;
}

BOOL CfgIsFeatureKindAvailable(const DriverContext* /*context*/, DWORD kind, ULONG_PTR /*unused*/) {
  return WORD(kind) <= kLastFeatureKind;
}

