// The device record, its pool, and the signature test every hook runs first.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hooks.h"
#include "pdev.h"
#include "winplat/host.h"

namespace {

// Live global blocks are counted against a baseline taken first, so blocks held by other code do
// not upset the result.
TEST(PdevPool, FreesEveryBlockAndTheHead) {
  const ULONGLONG before = WinplatGlobalBlocksLive();
  PdevPool* pool = GrCreatePool();
  ASSERT_NE(pool, nullptr);
  void* a = GrPoolAlloc(pool, 16);
  // A request for zero bytes must still give a block of its own, which the count below includes.
  void* b = GrPoolAlloc(pool, 0);
  void* c = GrPoolAlloc(pool, 4096);
  ASSERT_TRUE(a && b && c);
  // Writing all 4096 bytes exercises the whole requested size before the pool is destroyed.
  std::memset(c, 0xAB, 4096);
  // The pool head is a global block too: one head and three allocations make 4.
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 4);
  GrDestroyPool(pool);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before);
}

// The blocks are freed middle, first, last, so removal is tried between two neighbours as well as
// at the ends of the pool.
TEST(PdevPool, FreesOneBlockAndIgnoresForeignPointers) {
  const ULONGLONG before = WinplatGlobalBlocksLive();
  PdevPool* pool = GrCreatePool();
  PdevPool* other = GrCreatePool();
  void* first = GrPoolAlloc(pool, 8);
  void* middle = GrPoolAlloc(pool, 8);
  void* last = GrPoolAlloc(pool, 8);
  void* foreign = GrPoolAlloc(other, 8);
  GrPoolFree(pool, middle);
  // Two heads and four blocks make 6 live, and freeing the middle one leaves 5.
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 5);
  // A block of another pool, a pointer inside a block and null are not blocks of this pool.
  GrPoolFree(pool, foreign);
  GrPoolFree(pool, static_cast<char*>(first) + 1);
  GrPoolFree(pool, nullptr);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 5);
  GrPoolFree(pool, first);
  GrPoolFree(pool, last);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before + 3);  // two heads and the foreign block
  GrDestroyPool(pool);
  GrDestroyPool(other);
  EXPECT_EQ(WinplatGlobalBlocksLive(), before);
}

TEST(PdevPool, RefusesWhatItCannotHold) {
  EXPECT_EQ(GrPoolAlloc(nullptr, 8), nullptr);
  PdevPool* pool = GrCreatePool();
  // Only four more bytes can be added to this size before a size_t wraps, so the pool must refuse
  // it instead of allocating a small wrapped total.
  EXPECT_EQ(GrPoolAlloc(pool, SIZE_MAX - 4), nullptr);
  // Armed after the pool exists, so the allocation that fails is the block's and not the head's.
  WinplatFailGlobalAllocAt(1);
  EXPECT_EQ(GrPoolAlloc(pool, 8), nullptr);
  WinplatFailGlobalAllocAt(0);
  // Neither refused request may leave an entry in the pool's list.
  EXPECT_EQ(pool->first, nullptr);
  GrDestroyPool(pool);
}

// A signed, zeroed device record from its own pool, as creation leaves it.
Pdev* NewSignedPdev() {
  // The record lives in the very pool it points to, so releasing the device also has to release
  // that pool. Callers hand the result to GrFreePdev and must not use it afterwards.
  PdevPool* pool = GrCreatePool();
  auto* pdev = static_cast<Pdev*>(GrPoolAlloc(pool, sizeof(Pdev)));
  // The refusal rows rely on this: DrvCompletePDEV's row, for one, takes a null engineDevice as
  // proof that nothing was stored.
  std::memset(pdev, 0, sizeof(Pdev));
  pdev->pool = pool;
  pdev->signature = kPdevSignature;
  pdev->lastSignature = kPdevSignature;
  return pdev;
}

TEST(PdevSignature, BothWordsMustHold) {
  Pdev* pdev = NewSignedPdev();
  EXPECT_TRUE(GrIsValidPdev(pdev));
  EXPECT_FALSE(GrIsValidPdev(nullptr));
  // Each word is spoiled in turn while the other stays correct, so a check that read just one of
  // them would fail here.
  pdev->lastSignature = 0x19651012;
  EXPECT_FALSE(GrIsValidPdev(pdev));
  pdev->lastSignature = kPdevSignature;
  pdev->signature = 0;
  EXPECT_FALSE(GrIsValidPdev(pdev));
  pdev->signature = kPdevSignature;
  GrFreePdev(pdev);
}

// One row per hook that receives a device: the call, and whether its answer is the failure answer.
struct RefusalCase {
  const char* hook;
  // Returns true when the hook refused. The device is passed both directly and through the
  // surface's dhpdev, because some hooks take the handle and others only a surface.
  std::function<bool(DHPDEV, SURFOBJ*)> refuses;
  // When false, the hook must leave the last error at ERROR_SUCCESS.
  bool setsError = true;
};

std::vector<RefusalCase> RefusalCases() {
  return {
      {"DrvCompletePDEV",
       [](DHPDEV d, SURFOBJ*) {
         // The hook's result is not used; the refusal shows in engineDevice staying null instead
         // of taking 0x1234.
         DrvCompletePDEV(d, reinterpret_cast<HDEV>(0x1234));
         return reinterpret_cast<Pdev*>(d)->engineDevice == nullptr;
       }},
      {"DrvDisablePDEV",
       [](DHPDEV d, SURFOBJ*) {
         DrvDisablePDEV(d);
         // A refused disable leaves the record in place with its pool pointer still set.
         return reinterpret_cast<Pdev*>(d)->pool != nullptr;
       }},
      {"DrvResetPDEV", [](DHPDEV d, SURFOBJ*) { return !DrvResetPDEV(d, d); }},
      {"DrvEnableSurface", [](DHPDEV d, SURFOBJ*) { return DrvEnableSurface(d) == nullptr; }},
      {"DrvDisableSurface",
       [](DHPDEV d, SURFOBJ*) {
         // The record starts without a surface, so a made-up handle is planted for the hook to
         // leave alone.
         reinterpret_cast<Pdev*>(d)->surface = reinterpret_cast<HSURF>(0x77);
         DrvDisableSurface(d);
         const bool kept = reinterpret_cast<Pdev*>(d)->surface == reinterpret_cast<HSURF>(0x77);
         // The made-up handle is removed so that GrFreePdev does not find it in the record.
         reinterpret_cast<Pdev*>(d)->surface = nullptr;
         return kept;
       }},
      {"DrvStartPage", [](DHPDEV, SURFOBJ* s) { return !DrvStartPage(s); }},
      {"DrvSendPage", [](DHPDEV, SURFOBJ* s) { return !DrvSendPage(s); }},
      {"DrvStartDoc", [](DHPDEV, SURFOBJ* s) { return !DrvStartDoc(s, const_cast<LPWSTR>(u"doc"), 1); }},
      {"DrvEndDoc", [](DHPDEV, SURFOBJ* s) { return !DrvEndDoc(s, 0); }},
      {"DrvStartBanding",
       [](DHPDEV, SURFOBJ* s) {
         // The 5 is a marker: a refusing hook must not write a band origin.
         POINTL origin{5, 5};
         return !DrvStartBanding(s, &origin) && origin.x == 5;
       }},
      {"DrvNextBand",
       [](DHPDEV, SURFOBJ* s) {
         POINTL origin{5, 5};
         return !DrvNextBand(s, &origin) && origin.x == 5;
       }},
      {"DrvBitBlt",
       [](DHPDEV, SURFOBJ* s) {
         RECTL r{0, 0, 1, 1};
         return !DrvBitBlt(s, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, nullptr, nullptr, 0xCCCC);
       }},
      {"DrvStretchBlt",
       [](DHPDEV, SURFOBJ* s) {
         RECTL r{0, 0, 1, 1};
         return !DrvStretchBlt(s, s, nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, COLORONCOLOR);
       }},
      {"DrvStrokePath",
       [](DHPDEV, SURFOBJ* s) {
         // The path hooks answer DDI_ERROR for a device that fails the check.
         return DrvStrokePath(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0x0D0D) == BOOL(DDI_ERROR);
       }},
      {"DrvFillPath",
       [](DHPDEV, SURFOBJ* s) {
         // DDI_ERROR has all bits set, which as a BOOL is -1 and therefore non-zero. Testing with
         // ! as the rows above do would take this refusal for success.
         return DrvFillPath(s, nullptr, nullptr, nullptr, nullptr, 0x0D0D, 0) == BOOL(DDI_ERROR);
       }},
      {"DrvStrokeAndFillPath",
       [](DHPDEV, SURFOBJ* s) {
         return DrvStrokeAndFillPath(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0x0D0D, 0) ==
                BOOL(DDI_ERROR);
       }},
      {"DrvRealizeBrush",
       [](DHPDEV, SURFOBJ* s) { return !DrvRealizeBrush(nullptr, s, nullptr, nullptr, nullptr, 0); }},
      {"DrvEscape", [](DHPDEV, SURFOBJ* s) { return DrvEscape(s, 8, 0, nullptr, 0, nullptr) == 0; }},
      {"DrvCopyBits",
       [](DHPDEV, SURFOBJ* s) {
         // Onto the device's surface, from a bitmap: the two kinds it copies between.
         SURFOBJ target = *s;
         // The copy keeps the overwritten device in dhpdev. The source stays zeroed, and iType 0
         // is STYPE_BITMAP.
         target.iType = STYPE_DEVICE;
         RECTL r{0, 0, 1, 1};
         POINTL p{0, 0};
         return !DrvCopyBits(&target, s, nullptr, nullptr, &r, &p);
       }},
      {"DrvQueryFont",
       [](DHPDEV d, SURFOBJ*) {
         // Starting from 99 shows that the hook itself clears the id when it refuses.
         ULONG_PTR id = 99;
         return DrvQueryFont(d, 0, 1, &id) == nullptr && id == 0;
       }},
      {"DrvQueryFontData",
       [](DHPDEV d, SURFOBJ*) {
         return DrvQueryFontData(d, nullptr, QFD_GLYPHANDBITMAP, 0, nullptr, nullptr, 0) == LONG(FD_ERROR);
       }},
      {"DrvQueryFontTree",
       [](DHPDEV d, SURFOBJ*) {
         ULONG_PTR id = 99;
         return DrvQueryFontTree(d, 0, 1, QFT_KERNPAIRS, &id) == nullptr && id == 0;
       }},
      {"DrvIcmCreateColorTransform",
       [](DHPDEV d, SURFOBJ*) {
         return DrvIcmCreateColorTransform(d, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0) == nullptr;
       }},
      {"DrvIcmDeleteColorTransform",
       [](DHPDEV d, SURFOBJ*) { return !DrvIcmDeleteColorTransform(d, reinterpret_cast<HANDLE>(1)); }},
      {"DrvStretchBltROP",
       [](DHPDEV, SURFOBJ* s) {
         RECTL r{0, 0, 1, 1};
         return !DrvStretchBltROP(s, s, nullptr, nullptr, nullptr, nullptr, nullptr, &r, &r, nullptr, COLORONCOLOR,
                                  nullptr, 0xCCCC);
       }},
      // A bad device is refused here without an error code.
      {"DrvQueryAdvanceWidths",
       [](DHPDEV d, SURFOBJ*) { return !DrvQueryAdvanceWidths(d, nullptr, QAW_GETWIDTHS, nullptr, nullptr, 0); },
       false},
      {"DrvTextOut",
       [](DHPDEV, SURFOBJ* s) {
         return !DrvTextOut(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0x0D0D);
       }},
  };
}

TEST(PdevSignature, EveryHookRefusesAnOverwrittenDevice) {
  for (const bool lastWord : {false, true}) {
    for (const RefusalCase& row : RefusalCases()) {
      SCOPED_TRACE(std::string(row.hook) + (lastWord ? " (last word)" : " (first word)"));
      // Every row gets a new record, so what one hook does to its device cannot affect the next
      // row.
      Pdev* pdev = NewSignedPdev();
      (lastWord ? pdev->lastSignature : pdev->signature) = 0xDEADBEEF;
      SURFOBJ surface{};
      surface.dhpdev = reinterpret_cast<DHPDEV>(pdev);
      // Clears errors left by earlier calls; otherwise the check below could read a stale code
      // instead of the hook's.
      SetLastError(ERROR_SUCCESS);
      EXPECT_TRUE(row.refuses(reinterpret_cast<DHPDEV>(pdev), &surface));
      EXPECT_EQ(GetLastError(), row.setsError ? DWORD(ERROR_INVALID_PARAMETER) : DWORD(ERROR_SUCCESS));
      (lastWord ? pdev->lastSignature : pdev->signature) = kPdevSignature;
      // Both signature words are correct again here, so the record is released as a valid device.
      GrFreePdev(pdev);
    }
  }
}

// Every hook of the table that takes a device is in the refusal table above, so a hook added to
// the table without its signature test shows here.
TEST(PdevSignature, RefusalTableCoversEveryDeviceHook) {
  std::vector<std::string> covered;
  for (const RefusalCase& row : RefusalCases()) covered.push_back(row.hook);
  // The hook table has thirty rows; DrvEnablePDEV creates the device, and DrvGetGlyphMode and
  // DrvDitherColor answer without looking at it.
  EXPECT_EQ(covered.size() + 3, kHookCount);
}

}  // namespace
