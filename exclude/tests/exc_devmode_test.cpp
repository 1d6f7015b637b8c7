// The option interface hands out the same default DEVMODE as the status interface's request for
// the defaults, in the ANSI layout.
#include <cstddef>
#include <cstring>
#include <vector>

#include "api_test_support.h"
#include "exc_exports.h"

extern "C" LONG WINAPI WENXDrvGetDevmode(DWORD handle, DWORD flags, DEVMODEW* buffer);

namespace {

using ExcDevmodeTest = ApiHandleTest;

TEST_F(ExcDevmodeTest, TheDefaultsAreThoseOfTheStatusInterfaceInTheAnsiLayout) {
  // Settings of the handle's context that the defaults must not carry over.
  Set(8, 8);
  Set(12, 7);
  std::vector<BYTE> wide(1236);
  ASSERT_EQ(WENXDrvGetDevmode(handle_, 1, reinterpret_cast<DEVMODEW*>(wide.data())), 1236);
  std::vector<BYTE> ansi(1172);
  LONG needed = 0;
  ASSERT_EQ(ExcGetDriverDevmode(kApiPrinterNameA, 1, 1172, reinterpret_cast<DEVMODEA*>(ansi.data()), &needed), 0);
  const auto* w = reinterpret_cast<const DEVMODEW*>(wide.data());
  const auto* a = reinterpret_cast<const DEVMODEA*>(ansi.data());
  EXPECT_EQ(a->dmSize, w->dmSize - 64);
  EXPECT_EQ(a->dmPaperSize, w->dmPaperSize);
  EXPECT_EQ(a->dmCopies, w->dmCopies);
  EXPECT_EQ(std::memcmp(ansi.data() + offsetof(DEVMODEA, dmLogPixels), wide.data() + offsetof(DEVMODEW, dmLogPixels),
                        1070),
            0);
}

}  // namespace
