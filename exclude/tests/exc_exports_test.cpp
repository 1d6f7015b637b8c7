// The option exports' protocols: handles, sizes and result codes, and the library loaded as the
// print system loads it.
#include <cstring>
#include <thread>

#include "exc_test_support.h"
#include "winplat/host.h"

namespace {

using ExcExportsTest = ExcMachineTest;

// The base names three of the four options that kExcBase carries and leaves out TRAY. The refusal
// has its own code, -2, which a null and an empty base get as well, while a line that cannot be
// read gives -1.
TEST_F(ExcExportsTest, ABaseWithoutTheTrayIsRefusedAndLeavesNoBase) {
  const char base[] = "@PJL SET APLPAGESIZE = A4 \r\n@PJL SET APLPAGELAYOUT = PORTRAIT \r\n@PJL SET PAPER = SAME \r\n";
  LONG changeSize = -1;
  EXPECT_EQ(Open(base, &changeSize), -2);
  EXPECT_EQ(changeSize, 0);
  LONG needed = -1;
  // Success with a size of 0 means that no base is recorded. A recorded text would report at least
  // 1, because sizes count the closing NUL.
  EXPECT_EQ(ExcGetCommandBase(handle_, 100, std::vector<char>(100).data(), &needed), 0);
  EXPECT_EQ(needed, 0);
  EXPECT_EQ(ExcSetCommandBase(handle_, nullptr, &changeSize), -2);
  EXPECT_EQ(ExcSetCommandBase(handle_, "", &changeSize), -2);
  // A faulty line fails the base; later updates find nothing recorded.
  EXPECT_EQ(ExcSetCommandBase(handle_, "@PJL SET TRAY=TRAY1\r\n", &changeSize), -1);
  // Starting at -1 shows that the 0 comes from the call. Update also expects a change size of 0
  // whenever the result is not 1.
  LONG result = -1;
  EXPECT_EQ(Update("@PJL SET TRAY = TRAY2 \r\n", &result), "");
  EXPECT_EQ(result, 0);
}

TEST_F(ExcExportsTest, TheChangeListIsReportedKeptWhenTooSmallThenCopiedAndCleared) {
  // The base has duplex on and plain media, so that asking for transparencies forces two other
  // options to move.
  const std::string base = std::string(kExcBase) + "@PJL SET DUPLEX = ON \r\n@PJL SET MEDIATYPE = PLAIN \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  LONG changeSize = 0;
  ASSERT_EQ(ExcUpdateCommand(handle_, "@PJL SET MEDIATYPE = TRANSPARENCY \r\n", &changeSize), 1);
  // The list holds the options moved as a consequence, not the MEDIATYPE the caller asked for. The
  // lines are 25 and 24 bytes long, so the reported size is 50 with the NUL.
  const std::string expected = "@PJL SET TRAY = MANUAL \r\n@PJL SET DUPLEX = OFF \r\n";
  ASSERT_EQ(changeSize, LONG(expected.size() + 1));
  std::vector<char> buffer(expected.size() + 8, 'x');
  LONG needed = 0;
  // One byte short gives 1 and the size needed, writes nothing and keeps the list, so the caller
  // can come back with a larger buffer.
  EXPECT_EQ(ExcGetCommandChange(handle_, changeSize - 1, buffer.data(), &needed), 1);
  EXPECT_EQ(needed, changeSize);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(ExcGetCommandChange(handle_, -5, buffer.data(), &needed), 1);  // negative counts as 0
  EXPECT_EQ(ExcGetCommandChange(handle_, changeSize, buffer.data(), &needed), 0);
  EXPECT_EQ(std::string(buffer.data()), expected);
  // The successful copy above used the list up. Reading again still succeeds, but with a size of
  // 0.
  EXPECT_EQ(ExcGetCommandChange(handle_, changeSize, buffer.data(), &needed), 0);
  EXPECT_EQ(needed, 0);
}

TEST_F(ExcExportsTest, ANullUpdateLineDoesNothing) {
  ASSERT_EQ(Open(kExcBase), 0);
  // 77 is a marker: a null line returns before the size is written. The last call shows that the
  // size pointer itself may be null, and that a tray change moving no other option answers 0.
  LONG changeSize = 77;
  EXPECT_EQ(ExcUpdateCommand(handle_, nullptr, &changeSize), 0);
  EXPECT_EQ(changeSize, 77);
  EXPECT_EQ(ExcUpdateCommand(handle_, "@PJL SET TRAY = TRAY2 \r\n", nullptr), 0);
}

TEST_F(ExcExportsTest, UnknownAndFreedHandlesAreRefused) {
  ASSERT_EQ(Open(kExcBase), 0);
  // The old value is kept for comparison, and handle_ is cleared so that TearDown does not free it
  // a second time.
  HANDLE freed = handle_;
  ExcFreeExclusive(handle_);
  handle_ = nullptr;
  int onStack = 0;
  LONG needed = 0;
  char buffer[64];
  // Null, a freed handle, the address of a live object and a small integer are all refused with
  // -1. A handle therefore has to be recognised by its value before anything is read through it,
  // as reading at address 1 would fault.
  for (HANDLE bad : {HANDLE(nullptr), freed, HANDLE(&onStack), HANDLE(1)}) {
    EXPECT_EQ(ExcSetCommandBase(bad, kExcBase, &needed), -1);
    EXPECT_EQ(ExcGetCommandBase(bad, 64, buffer, &needed), -1);
    EXPECT_EQ(ExcUpdateCommand(bad, "@PJL SET TRAY = TRAY2 \r\n", &needed), -1);
    EXPECT_EQ(ExcGetCommandChange(bad, 64, buffer, &needed), -1);
    EXPECT_EQ(ExcGetCommandValue(bad, "TRAY", 0, 64, buffer, &needed), -1);
    EXPECT_EQ(ExcGetPrinterOption(bad, "TRAY", 64, buffer, &needed), -1);
    EXPECT_EQ(ExcGetPrinterValue(bad, "MEMORYSIZE", 64, buffer, &needed), -1);
    EXPECT_EQ(ExcGetWaterMarkList(bad, 0, 64, buffer, &needed), -1);
    ExcFreeExclusive(bad);  // ignored
  }
  // A new handle never takes a freed one's value.
  handle_ = ExcGetExclusive(kExcPrinterName);
  EXPECT_NE(handle_, freed);
}

TEST_F(ExcExportsTest, CallsOnOneHandleFromTwoThreadsRunOneAtATime) {
  ASSERT_EQ(Open(kExcBase), 0);
  // Both threads only read handle_ itself; what they compete for is the state behind it. The
  // thread must be joined before Base() looks at the result.
  std::thread other([this] {
    for (int i = 0; i < 20; ++i) ExcUpdateCommand(handle_, i % 2 ? "@PJL SET TRAY = TRAY2 \r\n" : "@PJL SET TRAY = TRAY1 \r\n", nullptr);
  });
  for (int i = 0; i < 20; ++i) EXPECT_GE(ExcSetCommandBase(handle_, kExcBase, nullptr), 0);
  other.join();
  // Which tray wins depends on how the calls interleave, so only the start of the line is
  // compared, not its value.
  EXPECT_NE(Base().find("@PJL SET TRAY = TRAY"), std::string::npos);
}

TEST_F(ExcExportsTest, PrinterNamesMustConvertWhole) {
  // A name of 300 bytes is refused rather than cut, since a shortened name could match a different
  // printer. handle_ stays null here, leaving TearDown nothing to free.
  const std::string longName(300, 'D');
  EXPECT_EQ(ExcGetExclusive(longName.c_str()), nullptr);
  EXPECT_EQ(ExcGetExclusive(nullptr), nullptr);
  EXPECT_EQ(ExcGetExclusive("NoSuchPrinter"), nullptr);
  LONG needed = 0;
  char buffer[300];
  EXPECT_EQ(ExcGetIniFileName(longName.c_str(), sizeof(buffer), buffer, &needed), -1);
}

TEST_F(ExcExportsTest, TheIniFileNameIsReportedAndCopiedWhenItFits) {
  LONG needed = 0;
  EXPECT_EQ(ExcGetIniFileName(kExcPrinterName, 0, nullptr, &needed), 1);
  ASSERT_GT(needed, 1);
  std::vector<char> buffer(size_t(needed), 'x');
  // The size argument is read before the call writes to needed, so one variable can serve both.
  // The short call reports the full size again, which the next call relies on.
  EXPECT_EQ(ExcGetIniFileName(kExcPrinterName, needed - 1, buffer.data(), &needed), 1);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(ExcGetIniFileName(kExcPrinterName, needed, buffer.data(), &needed), 0);
  EXPECT_EQ(std::strlen(buffer.data()) + 1, size_t(needed));
  EXPECT_EQ(std::string(buffer.data()).substr(0, 3), "C:\\");
}

TEST_F(ExcExportsTest, DriverDevmodeIsReportedRefusedAndConverted) {
  std::vector<BYTE> buffer(2000, 0xEE);
  auto* devmode = reinterpret_cast<DEVMODEA*>(buffer.data());
  LONG needed = 0;
  // The size is looked at before the flag: with 1000 bytes both flags answer 1, and flag 2 is
  // refused with -1 only once the buffer is large enough.
  for (LONG flags : {1, 2}) {
    EXPECT_EQ(ExcGetDriverDevmode(kExcPrinterName, flags, 1000, devmode, &needed), 1);
    EXPECT_EQ(needed, 1172);
  }
  // A null buffer counts as too small, whatever size is claimed for it.
  EXPECT_EQ(ExcGetDriverDevmode(kExcPrinterName, 1, 2000, nullptr, &needed), 1);
  EXPECT_EQ(ExcGetDriverDevmode(kExcPrinterName, 2, 2000, devmode, &needed), -1);
  ASSERT_EQ(ExcGetDriverDevmode(kExcPrinterName, 1, 2000, devmode, &needed), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(devmode->dmDeviceName), kExcPrinterName);
  // 156 + 1016 gives the 1172 bytes reported above. The public part is 64 bytes shorter than the
  // wide one, because its two 32-character names take one byte per character instead of two.
  EXPECT_EQ(devmode->dmSize, 156);
  EXPECT_EQ(devmode->dmDriverExtra, 1016);
  EXPECT_EQ(devmode->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(buffer[1172], 0xEE);  // nothing past the ANSI record
}

TEST_F(ExcExportsTest, ALongPrinterNameIsCutTo31BytesInTheDevmode) {
  const std::u16string wide = u"A printer whose name is longer than thirty-one bytes";
  std::string error;
  ASSERT_EQ(wenxsetup::SetupAddPrinter({wide, u"LPT1:", kExcDriverName, PRINTER_ATTRIBUTE_QUEUED}, &error), 1) << error;
  // Copying character by character narrows the name correctly only because it is plain ASCII.
  const std::string name(wide.begin(), wide.end());
  std::vector<BYTE> buffer(1172, 0xEE);
  auto* devmode = reinterpret_cast<DEVMODEA*>(buffer.data());
  LONG needed = 0;
  ASSERT_EQ(ExcGetDriverDevmode(name.c_str(), 1, 1172, devmode, &needed), 0);
  // dmDeviceName has 32 bytes and the last one holds the NUL. Without it this string would run on
  // into the fields that follow.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(devmode->dmDeviceName)), name.substr(0, 31));
}

TEST_F(ExcExportsTest, TheLoadedLibraryAnswersAnUpdateWithTheOptionTheRulesMoved) {
  // The calls go through pointers from the loaded module, not through the functions linked into
  // the test. The handle stays in a local variable for that reason: TearDown would pass handle_ to
  // the linked ExcFreeExclusive.
  HMODULE module = LoadLibraryW(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440.DLL");
  ASSERT_NE(module, nullptr);
  auto get = reinterpret_cast<PFN_ExcGetExclusive>(GetProcAddress(module, "ExcGetExclusive"));
  auto set = reinterpret_cast<PFN_ExcSetCommandBase>(GetProcAddress(module, "ExcSetCommandBase"));
  auto update = reinterpret_cast<PFN_ExcUpdateCommand>(GetProcAddress(module, "ExcUpdateCommand"));
  auto change = reinterpret_cast<PFN_ExcGetCommandChange>(GetProcAddress(module, "ExcGetCommandChange"));
  auto release = reinterpret_cast<PFN_ExcFreeExclusive>(GetProcAddress(module, "ExcFreeExclusive"));
  ASSERT_TRUE(get && set && update && change && release);
  // Internal functions must not be visible among the exports.
  EXPECT_EQ(GetProcAddress(module, "ApiParsePjlSetLine"), nullptr);
  HANDLE handle = get(kExcPrinterName);
  ASSERT_NE(handle, nullptr);
  const std::string base = std::string(kExcBase) + "@PJL SET DUPLEX = ON \r\n@PJL SET MEDIATYPE = PLAIN \r\n";
  LONG size = 0;
  EXPECT_EQ(set(handle, base.c_str(), &size), 0);
  EXPECT_EQ(update(handle, "@PJL SET MEDIATYPE = TRANSPARENCY \r\n", &size), 1);
  std::vector<char> text(static_cast<size_t>(size));
  EXPECT_EQ(change(handle, size, text.data(), &size), 0);
  EXPECT_NE(std::string(text.data()).find("@PJL SET DUPLEX = OFF \r\n"), std::string::npos);
  // The handle has to be released while the library is still loaded, as the pointer is dead after
  // FreeLibrary.
  release(handle);
  EXPECT_TRUE(FreeLibrary(module));
}

// A library whose cache locks cannot be created refuses to load instead of running unguarded.
TEST_F(ExcExportsTest, TheLibraryRefusesToLoadWithoutItsLocks) {
  const char16_t* path = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\TV52D440.DLL";
  WinplatFailCriticalSectionInit(TRUE);
  HMODULE refused = LoadLibraryW(path);
  // The failure is switched off before any expectation can end the test, so that later code can
  // create its locks again.
  WinplatFailCriticalSectionInit(FALSE);
  EXPECT_EQ(refused, nullptr);
  // Loading the same path now succeeds, which shows that the refusal came from the locks and not
  // from a missing file, and that it left nothing behind to block a retry.
  HMODULE module = LoadLibraryW(path);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "ExcGetExclusive"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ExcExportsTest, AnUpdateWithoutMemoryFailsCleanlyAtEveryAllocation) {
  const std::string base = std::string(kExcBase) + "@PJL SET DUPLEX = ON \r\n@PJL SET MEDIATYPE = PLAIN \r\n";
  ASSERT_EQ(Open(base.c_str()), 0);
  bool reachedTheEnd = false;
  // Each round makes the n-th allocation of one update fail, starting from a freshly set base. The
  // bound of 200 only keeps the loop finite.
  for (ULONGLONG n = 1; n < 200 && !reachedTheEnd; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(ExcSetCommandBase(handle_, base.c_str(), nullptr), 0);
    LONG changeSize = -7;
    WinplatFailGlobalAllocAt(n);
    const LONG result = ExcUpdateCommand(handle_, "@PJL SET MEDIATYPE = TRANSPARENCY \r\n", &changeSize);
    // Disarmed at once, so that the queries below do not run into the failure themselves.
    WinplatFailGlobalAllocAt(0);
    ASSERT_GE(result, -1);
    ASSERT_LE(result, 1);
    EXPECT_EQ(result == 1, changeSize > 0);
    // Whatever failed, the handle answers consistently afterwards.
    LONG needed = -1;
    std::vector<char> text(4096);
    ASSERT_EQ(ExcGetCommandChange(handle_, 4096, text.data(), &needed), 0);
    // Only a result of 1 leaves a change list to fetch; after 0 or -1 there is none.
    EXPECT_EQ(needed, result == 1 ? changeSize : 0);
    const bool changed = result == 1 && std::string(text.data()).find("DUPLEX = OFF") != std::string::npos;
    // Zeroed so that nothing left of the change list can be taken for base text. An empty base is
    // accepted here, but a recorded one must match its reported size.
    text.assign(4096, 0);
    ASSERT_EQ(ExcGetCommandBase(handle_, 4096, text.data(), &needed), 0);
    if (needed > 0) {
      EXPECT_EQ(std::strlen(text.data()) + 1, size_t(needed));
    }
    // The failure point lies past every allocation of the update once it succeeds whole.
    reachedTheEnd = changed && std::string(text.data()).find("MEDIATYPE = TRANSPARENCY") != std::string::npos;
  }
  // Fails if no round produced both the moved duplex line and the new media type in the base.
  EXPECT_TRUE(reachedTheEnd);
}

TEST_F(ExcExportsTest, QueryExportsAnswerThroughTheHandle) {
  // The handle is taken directly instead of through Open, so it has no command base.
  handle_ = ExcGetExclusive(kExcPrinterName);
  ASSERT_NE(handle_, nullptr);
  LONG needed = -1;
  char buffer[256];
  // Printer options need no base.
  ASSERT_EQ(ExcGetPrinterOption(handle_, "OUTBIN", sizeof(buffer), buffer, &needed), 0);
  EXPECT_STREQ(buffer, "UPPER");
  // A negative size counts as too small, even though the answer is known.
  EXPECT_EQ(ExcGetPrinterOption(handle_, "OUTBIN", -1, buffer, &needed), 1);
  // An option without an answer is a success of size 0, not an error.
  EXPECT_EQ(ExcGetPrinterOption(handle_, "NUP", sizeof(buffer), buffer, &needed), 0);
  EXPECT_EQ(needed, 0);
  ASSERT_EQ(ExcGetPrinterValue(handle_, "MEMORYSIZE", sizeof(buffer), buffer, &needed), 0);
  EXPECT_STREQ(buffer, "1024");
  // Four digits and the NUL, so the 4 bytes offered next are one too few.
  EXPECT_EQ(needed, 5);
  EXPECT_EQ(ExcGetPrinterValue(handle_, "MEMORYSIZE", 4, buffer, &needed), 1);
  // Reset so that the 0 below must have been written by the call.
  needed = -1;
  EXPECT_EQ(ExcGetWaterMarkList(handle_, 0, sizeof(buffer), buffer, &needed), 0);
  EXPECT_EQ(needed, 0);
  // Without a base no value can be chosen free of side effects.
  EXPECT_EQ(ExcGetCommandValue(handle_, "TRAY", 1, sizeof(buffer), buffer, &needed), 0);
  EXPECT_EQ(needed, 0);
}

}  // namespace
