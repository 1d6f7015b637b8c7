// The document and page hooks on a device of the test machine, with fake output libraries and
// output filters registered as in-process modules; streams read back with the stream reader.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/ini_access.h"
#include "store/paths.h"
#include "store/plugins.h"
#include "store/secret_settings.h"
#include "core/devmode_layout.h"
#include "core/extension_modules.h"
#include "core/system_services.h"
#include "fake_companions.h"
#include "gr_test_support.h"
#include "pdev_settings.h"
#include "print_job.h"
#include "stream_writer.h"
#include "wenxstream.h"
#include "winplat/spooler_host.h"
#include "live_allocations.h"

// The model library's list of parsed descriptions (its header's record names clash with the
// graphics library's).
void MdlFreeDescriptionCache();

namespace {

// What the fake outputs saw.
struct FakeOutput {
  // Takes the bytes of the library's and the filter's writes alike, in order, since both go
  // through TakeBytes; Read parses this buffer as one stream.
  std::vector<uint8_t> bytes;
  // Lifecycle calls in the order they arrive. Writes are not logged, so an expected list does not
  // depend on how the driver splits its output.
  std::vector<std::string> calls;
  std::vector<std::string> chain;   // strings the first filter was opened with
  SIZE_T acceptLimit = SIZE_MAX;    // writes fall short beyond this many bytes
  DWORD filterVersion = 0;
  // FilterOpen returns this after it has logged the call and handed out the handle, so FALSE
  // stands for a filter that refuses the document.
  BOOL openAnswer = TRUE;
  BOOL endPageAnswer = TRUE;
};
// The fakes are plain exported functions with no context argument, so they reach the running
// test's record through this pointer. SetUp points it at the fixture's out_ and TearDown clears
// it.
FakeOutput* g_out = nullptr;
// Arbitrary marker values that are compared and never dereferenced. They differ so that LibWrite
// and FilterWrite can refuse a handle that is not their own.
const HANDLE kLibraryHandle = reinterpret_cast<HANDLE>(0x5151);
const HANDLE kFilterHandle = reinterpret_cast<HANDLE>(0x6262);

// Shared body of both write fakes. A short write still answers TRUE and shows only in *written, so
// the caller has to compare that with the length it asked for.
BOOL TakeBytes(PVOID bytes, DWORD length, DWORD* written) {
  SIZE_T take = length;
  // The limit counts all bytes held so far, not one write: with a limit of 30 and 20 bytes held, a
  // write of 25 takes 10. The std::min below keeps the subtraction from wrapping when a test
  // lowers the limit under what is already held; 40 held bytes then give 30 - 30 = 0.
  if (g_out->bytes.size() + take > g_out->acceptLimit)
    take = g_out->acceptLimit - std::min(g_out->acceptLimit, g_out->bytes.size());
  g_out->bytes.insert(g_out->bytes.end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + take);
  *written = DWORD(take);
  return TRUE;
}

// A known handle leaves the name bare and a foreign one adds "?", which breaks the comparison with
// the expected call list. Library and filter entries are told apart by their capital or small
// first letter.
std::string Tag(const char* what, HANDLE handle) {
  return std::string(what) + (handle == kLibraryHandle ? "" : handle == kFilterHandle ? "" : "?");
}

// Logged under another name than LibStartDoc, so a test can tell which of the two entries the
// driver chose.
HANDLE WINAPI LibStartDocEx(HANDLE, DWORD) {
  g_out->calls.push_back("StartDocEx");
  return kLibraryHandle;
}
HANDLE WINAPI LibStartDoc(HANDLE, DWORD) {
  g_out->calls.push_back("StartDoc");
  return kLibraryHandle;
}
// A wrong handle fails the call outright, unlike a short write, which succeeds with a smaller
// count.
BOOL WINAPI LibWrite(HANDLE h, PVOID bytes, DWORD length, DWORD* written) {
  if (h != kLibraryHandle) return FALSE;
  return TakeBytes(bytes, length, written);
}
BOOL WINAPI LibStartPage(HANDLE h) { return g_out->calls.push_back(Tag("StartPage", h)), TRUE; }
BOOL WINAPI LibEndPage(HANDLE h) { return g_out->calls.push_back(Tag("EndPage", h)), TRUE; }
BOOL WINAPI LibEndDoc(HANDLE h) { return g_out->calls.push_back(Tag("EndDoc", h)), TRUE; }
BOOL WINAPI LibClose(HANDLE h) { return g_out->calls.push_back(Tag("Close", h)), TRUE; }

// The complete library. LibraryExportsEachMissing copies this table with one entry left out at a
// time.
const WinplatFakeExport kLibraryExports[] = {
    {"DrvSplStartDocEx", reinterpret_cast<FARPROC>(LibStartDocEx)},
    {"DrvSplStartDoc", reinterpret_cast<FARPROC>(LibStartDoc)},
    {"DrvSplWritePrinter", reinterpret_cast<FARPROC>(LibWrite)},
    {"DrvSplStartPage", reinterpret_cast<FARPROC>(LibStartPage)},
    {"DrvSplEndPage", reinterpret_cast<FARPROC>(LibEndPage)},
    {"DrvSplEndDoc", reinterpret_cast<FARPROC>(LibEndDoc)},
    {"DrvSplClose", reinterpret_cast<FARPROC>(LibClose)},
};

// The chain ends at a null pointer. Its strings are copied into the record, so tests can compare
// them after the driver has released its own.
BOOL WINAPI FilterOpen(HANDLE* out, char** chain) {
  g_out->calls.push_back("open");
  for (char** s = chain; *s != nullptr; ++s) g_out->chain.push_back(*s);
  *out = kFilterHandle;
  return g_out->openAnswer;
}
BOOL WINAPI FilterClose(HANDLE h) { return g_out->calls.push_back(Tag("close", h)), TRUE; }
BOOL WINAPI FilterStartDoc(HANDLE h, HANDLE, DWORD) { return g_out->calls.push_back(Tag("startDoc", h)), TRUE; }
BOOL WINAPI FilterEndDoc(HANDLE h) { return g_out->calls.push_back(Tag("endDoc", h)), TRUE; }
BOOL WINAPI FilterStartPage(HANDLE h) { return g_out->calls.push_back(Tag("startPage", h)), TRUE; }
// Logs before answering, so a failing end of page still appears in the call list.
BOOL WINAPI FilterEndPage(HANDLE h) { return g_out->calls.push_back(Tag("endPage", h)), g_out->endPageAnswer; }
BOOL WINAPI FilterWrite(HANDLE h, PVOID bytes, DWORD length, DWORD* written) {
  if (h != kFilterHandle) return FALSE;
  return TakeBytes(bytes, length, written);
}

// The driver receives a pointer to this one table, not a copy, so a slot changed by a test before
// the document starts is what the driver finds there.
OutputFilterInterface g_filter;
BOOL WINAPI FilterGetInterface(DWORD version, OutputFilterInterface** filter) {
  g_out->filterVersion = version;
  *filter = &g_filter;
  return TRUE;
}
// A table other than the one handed out is logged as "dispose?" and so fails the comparison of the
// calls.
void WINAPI FilterDispose(OutputFilterInterface* filter) {
  g_out->calls.push_back(filter == &g_filter ? "dispose" : "dispose?");
}

const WinplatFakeExport kFilterExports[] = {
    {"IWENXGetInterface", reinterpret_cast<FARPROC>(FilterGetInterface)},
    {"IWENXDisposeInterface", reinterpret_cast<FARPROC>(FilterDispose)},
};

// A plug-in list as the store builds it, of the given install paths (null for an entry without).
PluginList* MakePluginList(const std::vector<const char*>& paths) {
  // Allocated with the store's own allocator because the finished list is released through
  // StoFreePluginList, by a test or after being hung on a device.
  auto* list = static_cast<PluginList*>(CfgAllocZeroed(sizeof(PluginList)));
  list->entries = static_cast<PluginEntry**>(CfgAllocZeroed(sizeof(PluginEntry*) * paths.size()));
  list->count = DWORD(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    list->entries[i] = static_cast<PluginEntry*>(CfgAllocZeroed(sizeof(PluginEntry)));
    // The zeroed entry keeps a null installPath but still counts, so code walking the list has to
    // step over it.
    if (paths[i] == nullptr) continue;
    list->entries[i]->installPath = static_cast<char*>(CfgAllocZeroed(std::strlen(paths[i]) + 1));
    std::strcpy(list->entries[i]->installPath, paths[i]);
  }
  return list;
}

// The same path in both forms: the wide one registers the fake module, the narrow one goes into
// the plug-in list. They must stay equal, or the driver's load would not find the fake.
constexpr char16_t kFilterPath[] = u"C:\\Filters\\First.dll";
constexpr char kFilterPathA[] = "C:\\Filters\\First.dll";

// Record types in stream order.
std::vector<int> Types(const WsStream& stream) {
  std::vector<int> out;
  for (const WsRecord& r : stream.records) out.push_back(r.type);
  return out;
}

// Returns the text by value so that it can be streamed straight into a failed expectation's
// message.
std::string WsFormatFaultsText(const WsStream& stream) {
  std::string out;
  WsFormatFaults(stream, &out);
  return out;
}

std::string PayloadText(const WsStream& stream, const WsRecord& r) {
  auto p = stream.Payload(r);
  return std::string(p.begin(), p.end());
}

// Drives the Drv hooks on a device whose output ends in out_. A test enables the device, runs the
// hooks in document order and then parses the collected bytes with Read. Settings and device
// fields are changed between those steps, because the moment of the change decides whether the job
// sees it.
class GrPrintJobTest : public GrMachineTest {
 protected:
  void SetUp() override {
    GrMachineTest::SetUp();
    g_out = &out_;
    // The table is global and outlives a test, so it is cleared and refilled here; FilterFailures
    // empties its write slot along the way.
    g_filter = {};
    g_filter.open = FilterOpen;
    g_filter.close = FilterClose;
    g_filter.startDocument = FilterStartDoc;
    g_filter.endDocument = FilterEndDoc;
    g_filter.startPage = FilterStartPage;
    g_filter.endPage = FilterEndPage;
    g_filter.write = FilterWrite;
    // The complete library is in place by default, so a test without filters needs no setup of its
    // own.
    RegisterLibrary(kLibraryExports, std::size(kLibraryExports));
  }
  void TearDown() override {
    // The device goes first: whatever it still calls while closing must find the fake modules
    // registered and g_out set.
    device_.Disable();
    WinplatUnregisterFakeModule(u"TV52C424.DLL");
    WinplatUnregisterFakeModule(kFilterPath);
    g_out = nullptr;
    GrMachineTest::TearDown();
  }

  // LibraryExportsEachMissing calls this again under the same module name to put a reduced table
  // in place of the full one.
  static void RegisterLibrary(const WinplatFakeExport* exports, DWORD count) {
    ASSERT_TRUE(WinplatRegisterFakeModule(u"TV52C424.DLL", exports, count));
  }

  // The hooks find their device through surface_.dhpdev, so the surface is pointed at the new pdev
  // each time. Tests that disable and enable in a loop depend on this.
  Pdev* Enable() {
    if (!device_.Enable(printer_)) return nullptr;
    surface_.dhpdev = reinterpret_cast<DHPDEV>(device_.pdev);
    return device_.pdev;
  }

  // Gives the device a filter list of the given install paths ("" for an entry without one).
  static void UseFilters(Pdev* pdev, const std::vector<const char*>& paths) {
    // The device owns its list, so the one it came with is freed before it is replaced. Call this
    // after Enable and before StartDoc, where the outputs are opened.
    StoFreePluginList(pdev->plugins);
    pdev->plugins = MakePluginList(paths);
    pdev->filtersInUse = 1;
  }

  // A job id of 0 leaves the document without a spooler job; EmfSpoolingTakesTheJobsOwnName passes
  // a real one.
  BOOL StartDoc(const char16_t* name = u"Report", DWORD jobId = 0) {
    return DrvStartDoc(&surface_, const_cast<LPWSTR>(reinterpret_cast<const WCHAR*>(name)), jobId);
  }
  BOOL StartPage() { return DrvStartPage(&surface_); }
  BOOL SendPage() { return DrvSendPage(&surface_); }
  BOOL EndDoc() { return DrvEndDoc(&surface_, 0); }

  // A failed ASSERT_ leaves this helper but not the calling test, which then goes on with whatever
  // was written up to that point.
  void RunJob(int pages, const char16_t* name = u"Report") {
    ASSERT_TRUE(StartDoc(name));
    for (int i = 0; i < pages; ++i) {
      ASSERT_TRUE(StartPage());
      ASSERT_TRUE(SendPage());
    }
    ASSERT_TRUE(EndDoc());
  }

  // Parses everything collected so far from the start. Format errors land in stream.faults and do
  // not fail the test by themselves, so callers check that list where it matters.
  WsStream Read() const {
    WsStream stream;
    WsParseStream(out_.bytes, &stream);
    return stream;
  }

  FakeOutput out_;
  GrDevice device_;
  SURFOBJ surface_{};
};

TEST_F(GrPrintJobTest, TwoPageJobThroughTheOutputLibrary) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  RunJob(2);
  const WsStream stream = Read();
  EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
  // The job header is two records of type 243, plus a third when item 530 or 531 is available on
  // the model. Each page then adds 244, 240, 245, 241, so two pages without the third header
  // record make 2 + 2 * 4 = 10 records.
  std::vector<int> header = {243, 243};
  if (GrIsItemAvailable(pdev->context, 530, 0) || GrIsItemAvailable(pdev->context, 531, 0)) header.push_back(243);
  std::vector<int> expected = header;
  for (int page = 0; page < 2; ++page) expected.insert(expected.end(), {244, 240, 245, 241});
  EXPECT_EQ(Types(stream), expected);
  EXPECT_EQ(PayloadText(stream, stream.records[1]), "@PJL SET JOBNAME = \"Report\"\r\n");
  ASSERT_EQ(stream.pages.size(), 2u);
  EXPECT_EQ(out_.calls, (std::vector<std::string>{"StartDocEx", "StartPage", "EndPage", "StartPage", "EndPage",
                                                  "EndDoc", "Close"}));
  // Ending the document lets go of the output and clears the started flag, which leaves the device
  // ready for another document.
  EXPECT_EQ(pdev->commands.outputModule, nullptr);
  EXPECT_EQ(pdev->stateFlags & kPdevDocumentStarted, 0u);
}

// One whole job (device, document, one page, end, device gone) with each of its allocations failed
// in turn, until one falls after the job: every run either prints a fault-free stream or fails a
// call, and leaves nothing allocated behind.
TEST_F(GrPrintJobTest, EveryAllocationFailureOfAJobEndsCleanly) {
  // Returns true when every step succeeded. It is also run with allocations failing, so each step
  // is tried only if the one before it worked.
  auto job = [&]() {
    out_ = FakeOutput{};
    bool ok = Enable() != nullptr;
    const bool started = ok && StartDoc();
    ok = started && StartPage() && SendPage();
    // A document that started is always ended, normally after a good page and as aborted
    // otherwise. The last "&& ok" keeps a failed page from counting as success when the aborted
    // end itself answers TRUE. If StartDoc failed there is nothing to end.
    ok = started && (ok ? EndDoc() : DrvEndDoc(&surface_, 1 /* aborted */)) && ok;
    device_.Disable();
    return ok;
  };
  ASSERT_TRUE(job());  // process-wide state (parsed description, escape table) made once
  // Cached contexts would count as live allocations, so they are swept before the baseline is
  // taken and again before each comparison with it.
  CfgSweepContextCaches(TRUE);
  const winplat_testing::LiveAllocations baseline;
  ULONGLONG n = 1;
  // If a job makes 200 allocations, runs 1 to 200 each lose one of them, and in run 201 the
  // failure is still pending at the end. That clears fell and ends the loop with n at 202. The
  // upper bound stops a loop that would otherwise never get there.
  for (bool fell = true; fell && n < 100000; ++n) {
    WinplatFailAllocationAt(n);
    const bool ok = job();
    // Has to be read before the next line disarms the failure, and the failure has to be disarmed
    // before the checks below allocate memory themselves.
    fell = !WinplatAllocationFailurePending();
    WinplatFailAllocationAt(0);
    if (!fell) {
      // In this run the failure never fell, so it was an ordinary job and has to succeed in full.
      EXPECT_TRUE(ok);
      const WsStream stream = Read();
      EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
    }
    CfgSweepContextCaches(TRUE);
    // Compared after every run, failed or not; the number in the message tells which allocation to
    // fail when reproducing a leak.
    EXPECT_EQ(winplat_testing::LiveAllocations(), baseline) << "allocation " << n;
  }
  // Guards against a loop that ended early because allocations were not being counted, which would
  // make the checks above pass without testing much.
  EXPECT_GT(n, 50u);
}

TEST_F(GrPrintJobTest, JobNameLine) {
  const std::string prefix = "@PJL SET JOBNAME = \"";
  const std::string tail = "\"\r\n";
  // The name is limited to 232 bytes and a two-byte character is never split. After 231 letters
  // such a character would end at 233 and is dropped whole; after 230 it ends at exactly 232 and
  // stays. The same byte 0x82 is a lead byte in code page 932 and an ordinary character in 1252.
  // The "b" is a separate literal because it would otherwise be read as part of the hex escape
  // before it.
  const struct {
    const char* what;
    std::string name;
    UINT codePage;
    std::string carried;
  } cases[] = {
      {"long name cut", std::string(300, 'a'), 1252, std::string(232, 'a')},
      {"double-byte straddling the end", std::string(231, 'a') + "\x82\xA0" + "b", 932, std::string(231, 'a')},
      {"double-byte ending exactly", std::string(230, 'a') + "\x82\xA0" + "b", 932, std::string(230, 'a') + "\x82\xA0"},
      {"lead byte without trail", "ab\x82", 932, "ab"},
      {"0x82 is no lead byte in 1252", "a\x82", 1252, "a\x82"},
      {"quotes", "say \"hi\"", 1252, "say 'hi'"},
      {"trail byte that looks like a quote stays", "\x81\x22x", 932, "\x81\x22x"},
      {"line ends and escapes blanked", "a\r\n@PJL ENTER\x1b", 1252, "a  @PJL ENTER "},
  };
  for (const auto& c : cases) {
    // Exactly the 20 bytes of the prefix, the longest name and the 3 bytes of the tail. There is
    // no room for a terminator, so the text is taken by the returned length.
    char line[20 + kJobNameMaxBytes + 3];
    const DWORD length = GrBuildJobNameLine(c.name.data(), DWORD(c.name.size()), c.codePage, line);
    EXPECT_EQ(std::string(line, length), prefix + c.carried + tail) << c.what;
  }
}

TEST_F(GrPrintJobTest, LibraryExportsEachMissing) {
  // Of the entries tried here, only the write function is indispensable. Without DrvSplStartDocEx
  // the driver falls back to DrvSplStartDoc, and without one of the others the job still prints.
  const struct {
    const char* missing;
    bool started;
    const char* firstCall;
  } cases[] = {
      {"DrvSplStartDocEx", true, "StartDoc"},
      {"DrvSplWritePrinter", false, nullptr},
      {"DrvSplStartPage", true, "StartDocEx"},
      {"DrvSplEndPage", true, "StartDocEx"},
      {"DrvSplEndDoc", true, "StartDocEx"},
      {"DrvSplClose", true, "StartDocEx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    std::vector<WinplatFakeExport> exports;
    for (const auto& e : kLibraryExports)
      if (std::strcmp(e.name, c.missing) != 0) exports.push_back(e);
    // Registered before the device is enabled, so whichever later step loads the library finds the
    // reduced table.
    RegisterLibrary(exports.data(), DWORD(exports.size()));
    out_ = {};
    ASSERT_NE(Enable(), nullptr);
    if (!c.started) {
      // Cleared first so that an error code left by an earlier call cannot satisfy the check
      // below.
      SetLastError(0);
      EXPECT_FALSE(StartDoc());
      EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
      // A start that failed must not leave a half-attached output on the device.
      EXPECT_EQ(device_.pdev->commands.outputModule, nullptr);
    } else {
      RunJob(1);
      EXPECT_EQ(out_.calls.front(), c.firstCall);
      const WsStream stream = Read();
      EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
      EXPECT_EQ(stream.pages.size(), 1u);
    }
    device_.Disable();
  }
}

TEST_F(GrPrintJobTest, TwoStartPagesCountOnePage) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  ASSERT_TRUE(StartDoc());
  ASSERT_TRUE(StartPage());
  // No SendPage lies between the two calls, so the second one belongs to the page already open:
  // the counter stays at 1 and the stream holds one page.
  ASSERT_TRUE(StartPage());
  EXPECT_EQ(pdev->pageCounter, 1);
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(EndDoc());
  const WsStream stream = Read();
  EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
  EXPECT_EQ(stream.pages.size(), 1u);
}

TEST_F(GrPrintJobTest, ShortWriteAbortsTheJob) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  ASSERT_TRUE(StartDoc());
  // Set after StartDoc has succeeded, because the header goes out with the first page. LibWrite
  // still answers TRUE for the short write, so the driver has to notice it by the count.
  out_.acceptLimit = 30;  // inside the job header
  EXPECT_FALSE(StartPage());
  EXPECT_NE(pdev->stateFlags & kPdevJobAborted, 0u);
  // The abort is lasting: a later page is refused as well, while the document can still be ended
  // with success.
  EXPECT_FALSE(StartPage());
  EXPECT_TRUE(EndDoc());
}

// Whatever went wrong before, the device's next document prints.
TEST_F(GrPrintJobTest, ADocumentAfterAFailedOnePrints) {
  for (const bool rawBeforeDocument : {false, true}) {
    SCOPED_TRACE(rawBeforeDocument ? "raw bytes before the document" : "a write falls short");
    out_ = {};
    Pdev* pdev = Enable();
    ASSERT_NE(pdev, nullptr);
    if (rawBeforeDocument) {
      // Raw bytes sent with no document open must be refused with -1 and leave nothing behind that
      // spoils the next document. The mode is switched off again below so that this document is
      // framed normally.
      pdev->rawMode = 1;
      BYTE raw[] = {2, 0, 'h', 'i'};
      EXPECT_EQ(DrvEscape(&surface_, 19, sizeof(raw), raw, 0, nullptr), ULONG(-1));
      pdev->rawMode = 0;
    } else {
      ASSERT_TRUE(StartDoc(u"Broken"));
      out_.acceptLimit = 30;  // inside the job header
      EXPECT_FALSE(StartPage());
      EXPECT_TRUE(EndDoc());
    }
    // Lifts the limit of 30 and drops the bytes of the broken job, so that Read sees the second
    // document alone.
    out_ = {};
    RunJob(1, u"Second");
    const WsStream stream = Read();
    EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
    EXPECT_EQ(stream.pages.size(), 1u);
    device_.Disable();
  }
}

TEST_F(GrPrintJobTest, EmfSpoolingTakesTheJobsOwnName) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  const DWORD job = WinplatAddJob(reinterpret_cast<LPCWSTR>(kGrPrinterName), u"Spooled \"name\"", nullptr,
                                  nullptr, nullptr, 1);
  ASSERT_NE(job, 0u);
  // With the flag set, the name comes from the spooler job and its double quotes become single
  // ones; with it clear, the name passed to StartDoc is used even though the same job id is given.
  for (DWORD emf : {1u, 0u}) {
    pdev->emfSpooling = emf;
    out_ = {};
    ASSERT_TRUE(StartDoc(u"GDI name", job));
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(EndDoc());
    const WsStream stream = Read();
    // Record 1 is read next, so the test stops here if the header is shorter than that.
    ASSERT_GE(stream.records.size(), 2u);
    EXPECT_EQ(PayloadText(stream, stream.records[1]),
              emf ? "@PJL SET JOBNAME = \"Spooled 'name'\"\r\n" : "@PJL SET JOBNAME = \"GDI name\"\r\n");
  }
  WinplatRemoveJob(job);
}

TEST_F(GrPrintJobTest, RawModeFirstPageIsUnframed) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  pdev->rawMode = 1;
  // Two pages are needed to see the difference: the first goes out without page records, so a
  // single group of four is left once the header records are removed.
  RunJob(2);
  const WsStream stream = Read();
  std::vector<int> types = Types(stream);
  // Job header lines, then only the second page is framed.
  while (!types.empty() && types.front() == 243) types.erase(types.begin());
  EXPECT_EQ(types, (std::vector<int>{244, 240, 245, 241}));
}

// The job header's render mode says what the pictures get: grey on a black-and-white machine
// (machine colour 0, where the image writer turns colour pictures grey) whatever the colour
// choice, colour only on a colour machine with colour chosen.
TEST_F(GrPrintJobTest, RenderModeFollowsTheMachineColour) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  const struct {
    ULONG_PTR machineColour, colour;  // settings 234 and 15 (1 monochrome, 2 colour)
    const char* mode;
  } cases[] = {{0, 2, "GRAYSCALE"}, {1, 2, "COLOR"}, {1, 1, "GRAYSCALE"}, {0, 1, "GRAYSCALE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.machineColour) + "/" + std::to_string(c.colour));
    out_ = {};
    ASSERT_TRUE(StartDoc());
    // Changed between StartDoc and StartPage: the header is written with the first page and so
    // still picks these values up.
    CfgSetSettingValue(context, 234, c.machineColour);
    CfgSetSettingValue(context, 15, c.colour);
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(EndDoc());
    const WsStream stream = Read();
    std::string modes;
    for (const WsRecord& r : stream.records) {
      const std::string text = PayloadText(stream, r);
      // 13 is the length of "RENDERMODE = ", and the value runs up to the carriage return. With
      // the key found at 9 and the return at 27, COLOR starts at 22 and has 27 - 9 - 13 = 5
      // characters. All occurrences are collected, so a second, contradicting line would fail the
      // test.
      for (size_t at = text.find("RENDERMODE = "); at != std::string::npos; at = text.find("RENDERMODE = ", at + 1))
        modes += text.substr(at + 13, text.find('\r', at) - at - 13) + ";";
    }
    EXPECT_EQ(modes, std::string(c.mode) + ";");
  }
}

// Merges seen by the context's modules: every merge ends with the merge-done event (52).
int g_merges = 0;
// The handler that CountMerges displaces. Events are passed on to it, so the module keeps working
// while it is watched.
ExtensionEventHandler g_forwardEvents = nullptr;
DWORD CountMerges(DriverContext* context, DWORD event, ULONG_PTR* args, void* privateBuffer) {
  if (event == 52) ++g_merges;
  return g_forwardEvents != nullptr ? g_forwardEvents(context, event, args, privateBuffer) : 0;
}

// The print method the settings INI holds for the printer is what a document prints with: when it
// differs from the job's setting 209, the document start merges the settings once more.
TEST_F(GrPrintJobTest, APrintMethodTheIniChangedMergesTheSettingsAgain) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  ExtensionModuleList* modules = CfgGetContextModules(context);
  ASSERT_NE(modules, nullptr);
  // Module numbers start at 1 and rows at 0, hence the - 1 below; this check keeps that index
  // inside the table.
  ASSERT_GE(modules->count, LONG(kModuleGeneral));
  ExtensionModule& spied = modules->rows[kModuleGeneral - 1];
  g_forwardEvents = spied.eventHandler;
  spied.eventHandler = CountMerges;
  ContextSettingItem* item = nullptr;
  // The call also yields the setting's item, whose key is the name under which the INI stores the
  // value.
  const ULONG_PTR method = CfgGetSettingValue(context, 209, &item);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->key, nullptr);
  const WCHAR* file = StoGetSettingsIniPath(context);
  const WCHAR* section = StoGetSettingsSectionCached(context);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(section, nullptr);
  for (const bool differs : {false, true}) {
    SCOPED_TRACE(differs ? "the INI holds another method" : "the INI holds the job's method");
    // The method is written as a single digit, so this works for values 0 to 9. The differing case
    // relies on the job's own method not being 3.
    const std::u16string stored = differs ? u"3" : std::u16string(1, char16_t(u'0' + method));
    ASSERT_TRUE(WritePrivateProfileStringW(section, item->key, stored.c_str(), file));
    // Reset right before StartDoc so that only the merges of the document start are counted: one
    // normally, two when the INI disagrees.
    g_merges = 0;
    ASSERT_TRUE(StartDoc());
    EXPECT_EQ(g_merges, differs ? 2 : 1);
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(EndDoc());
  }
  // The module table belongs to the context, so its own handler is put back before the fixture
  // takes the device down.
  spied.eventHandler = g_forwardEvents;
}

TEST_F(GrPrintJobTest, OutputChainInListOrderWithTheLibraryLast) {
  PluginList* list = MakePluginList({"C:\\F\\one.dll", nullptr, "C:\\F\\three.dll"});
  PluginIdList* chain = GrBuildOutputChain(list, "C:\\drv\\TV52C424.DLL");
  ASSERT_NE(chain, nullptr);
  // The entry without a path is skipped. The count includes the closing null: two filters, the
  // library and the terminator make 4.
  ASSERT_EQ(chain->count, 4u);
  EXPECT_STREQ(chain->items[0], "C:\\F\\one.dll");
  EXPECT_STREQ(chain->items[1], "C:\\F\\three.dll");
  EXPECT_STREQ(chain->items[2], "C:\\drv\\TV52C424.DLL");
  EXPECT_EQ(chain->items[3], nullptr);
  StoFreePluginIdList(chain);
  // Without a library path there is no last link, so no chain is built even though the list has
  // filters. The list is used again here after the first chain was freed, and the test frees it
  // itself: the builder does not take it over.
  EXPECT_EQ(GrBuildOutputChain(list, ""), nullptr);
  EXPECT_EQ(GrBuildOutputChain(list, nullptr), nullptr);
  StoFreePluginList(list);
  chain = GrBuildOutputChain(nullptr, "C:\\drv\\TV52C424.DLL");
  ASSERT_NE(chain, nullptr);
  // A missing list is no error; the chain is then the library and the closing null.
  EXPECT_EQ(chain->count, 2u);
  StoFreePluginIdList(chain);
}

TEST_F(GrPrintJobTest, JobThroughAFilter) {
  ASSERT_TRUE(WinplatRegisterFakeModule(kFilterPath, kFilterExports, DWORD(std::size(kFilterExports))));
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  UseFilters(pdev, {kFilterPathA});
  RunJob(2);
  EXPECT_EQ(out_.filterVersion, kOutputFilterVersion);
  // The filter receives the whole chain, itself first and the output library after it.
  ASSERT_EQ(out_.chain.size(), 2u);
  EXPECT_EQ(out_.chain[0], kFilterPathA);
  EXPECT_NE(out_.chain[1].find("TV52C424.DLL"), std::string::npos);
  // No library call appears because the fake filter passes nothing on. The filter's handle is
  // closed before its interface is disposed of.
  EXPECT_EQ(out_.calls, (std::vector<std::string>{"open", "startDoc", "startPage", "endPage", "startPage",
                                                  "endPage", "endDoc", "close", "dispose"}));
  const WsStream stream = Read();
  EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
  EXPECT_EQ(stream.pages.size(), 2u);
}

TEST_F(GrPrintJobTest, FilterFailures) {
  ASSERT_TRUE(WinplatRegisterFakeModule(kFilterPath, kFilterExports, DWORD(std::size(kFilterExports))));
  // A filter that loads but cannot be opened or cannot write fails the document. One that cannot
  // be loaded, or whose path is relative, is left out and the job goes straight to the library.
  const struct {
    const char* what;
    const char* path;
    bool openFails;
    bool writeSlotEmpty;
    bool startDoc;
    bool throughLibrary;
  } cases[] = {
      {"open fails", kFilterPathA, true, false, false, false},
      {"empty write slot", kFilterPathA, false, true, false, false},
      {"filter not loadable", "C:\\Filters\\Missing.dll", false, false, true, true},
      {"relative path", "First.dll", false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    out_ = {};
    out_.openAnswer = c.openFails ? FALSE : TRUE;
    // Set in every round, so the slot emptied by one case is filled again for the next.
    g_filter.write = c.writeSlotEmpty ? nullptr : FilterWrite;
    Pdev* pdev = Enable();
    ASSERT_NE(pdev, nullptr);
    UseFilters(pdev, {c.path});
    EXPECT_EQ(StartDoc() != FALSE, c.startDoc);
    if (c.startDoc) {
      ASSERT_TRUE(StartPage());
      ASSERT_TRUE(SendPage());
      ASSERT_TRUE(EndDoc());
      EXPECT_EQ(out_.calls.front(), c.throughLibrary ? "StartDocEx" : "open");
      EXPECT_EQ(Read().pages.size(), 1u);
    } else {
      EXPECT_EQ(pdev->commands.outputModule, nullptr);
    }
    device_.Disable();
  }
}

TEST_F(GrPrintJobTest, FilterEndPageFailureStopsThePageBeforeItsFlush) {
  ASSERT_TRUE(WinplatRegisterFakeModule(kFilterPath, kFilterExports, DWORD(std::size(kFilterExports))));
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  UseFilters(pdev, {kFilterPathA});
  ASSERT_TRUE(StartDoc());
  ASSERT_TRUE(StartPage());
  // Switched only after the page has started, so the failure hits the end-of-page call made from
  // SendPage.
  out_.endPageAnswer = FALSE;
  EXPECT_FALSE(SendPage());
  // The page's commands and its end record never left.
  const std::vector<int> types = Types(Read());
  EXPECT_EQ(std::count(types.begin(), types.end(), 245), 0);
  EXPECT_EQ(std::count(types.begin(), types.end(), 241), 0);
  EXPECT_TRUE(EndDoc());
}

}  // namespace

namespace {

// The test model with the two job-notification items added.
bool InstallNotifyingModel(const winplat_testing::TempMachine& machine) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* item : {"IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT", "IDC_UTILITY_CHOICE_NOTIFY_ERROR"}) {
    const std::string name = std::string("WXD_") + item;
    model += "\n*OpenUI *" + name + ": Boolean\n*" + name + " True: \"\"\n*" + name + " False: \"\"\n*Default" +
             name + ": False\n*CloseUI: *" + name + "\n";
  }
  const std::string path = machine.root() + "/TV52Q179.WXD";
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // setup below reads it.
  std::ofstream(path, std::ios::binary) << model;
  std::string error;
  wenxsetup::DriverDefinition driver{kGrDriverName, winplat_testing::BuildLibDir(), path, {}};
  const int ok = wenxsetup::SetupMachine(machine.root(), driver,
                                         {kGrPrinterName, u"LPT1:", u"", PRINTER_ATTRIBUTE_QUEUED}, &error);
  EXPECT_EQ(ok, 1) << error;
  // Contexts cached so far were built from the model without the added items, so they are dropped.
  CfgSweepContextCaches(TRUE);
  // Every test machine names its model file alike: an earlier test's parse must not stand in.
  MdlFreeDescriptionCache();
  return ok == 1;
}

TEST_F(GrPrintJobTest, NotificationLineValue) {
  ASSERT_TRUE(InstallNotifyingModel(machine_));
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  // Without one of these items the header has no third record, and the cases below would be
  // reading something else.
  ASSERT_TRUE(GrIsItemAvailable(context, 530, 0) || GrIsItemAvailable(context, 531, 0))
      << "the test model offers job notification";
  // Item 530 contributes 1 and item 531 contributes 2, each only if its support setting is on.
  // With both selected and supported the value is 1 + 2 = 3; with support for 530 off it is 2.
  // With nothing selected the line is still written, as 0x00.
  const struct {
    LONG support530, support531, select530, select531;
    const char* value;
  } cases[] = {
      {1, 1, 1, 0, "0x01"},
      {1, 1, 1, 1, "0x03"},
      {0, 1, 1, 1, "0x02"},
      {1, 1, 0, 0, "0x00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    out_ = {};
    ASSERT_TRUE(StartDoc());
    CfgSetSettingValue(context, 562, ULONG_PTR(c.support530));
    CfgSetSettingValue(context, 563, ULONG_PTR(c.support531));
    CfgSetSettingValue(context, 530, ULONG_PTR(c.select530));
    CfgSetSettingValue(context, 531, ULONG_PTR(c.select531));
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(EndDoc());
    const WsStream stream = Read();
    ASSERT_GE(stream.records.size(), 3u);
    EXPECT_EQ(PayloadText(stream, stream.records[2]),
              std::string("@PJL COMMENT NOTIFICATION = \"") + c.value + "\" \r\n");
  }
}

}  // namespace

namespace {

// A preview-hooked job carries its DEVMODE, with every password blanked and the user code kept.
TEST_F(GrPrintJobTest, DevmodeRecordOnlyForHookedJobsAndWithoutPasswords) {
  Pdev* pdev = Enable();
  ASSERT_NE(pdev, nullptr);
  DriverContext* context = pdev->context;
  const DWORD secrets[] = {207, 208, 610, 682};  // those the DEVMODE record spans
  for (bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "hooked" : "plain");
    out_ = {};
    // Set before StartDoc, because the device's hookPrint is already settled when that call
    // returns.
    CfgSetSettingValue(context, 348, hooked ? 0x100 : 0);
    CfgSetSettingValue(context, 243, 0);
    CfgSetSettingValue(context, 704, 0);
    CfgSetSettingValue(context, 601, 1);
    CfgSetSettingValue(context, 705, 1);
    // Every secret the settings hold, written out here so that one dropped from the writer's list
    // is caught: the passwords, the authentication texts and their confirmations.
    for (DWORD id : {207, 208, 610, 682, 1113, 1114, 1115, 1116, 1552})
      CfgSetSettingValue(context, DWORD(id), ULONG_PTR("hush1234"));
    CfgSetSettingValue(context, 203, ULONG_PTR("4711"));
    ASSERT_TRUE(StartDoc());
    ASSERT_EQ(pdev->hookPrint != 0, hooked);
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(EndDoc());
    const WsStream stream = Read();
    EXPECT_TRUE(stream.faults.empty()) << WsFormatFaultsText(stream);
    const auto record = std::find_if(stream.records.begin(), stream.records.end(),
                                     [](const WsRecord& r) { return r.type == kRecordDevmode; });
    if (!hooked) {
      EXPECT_EQ(record, stream.records.end());
      // A plain job has no such record, so there is nothing further to look at.
      continue;
    }
    ASSERT_NE(record, stream.records.end());
    EXPECT_LT(record - stream.records.begin(), 5) << "part of the job header";
    ASSERT_GE(record->length, CfgGetDevmodeSize());
    const auto payload = stream.Payload(*record);
    const BYTE* block = context->settingsBlock->bytes;
    // The record has the same layout as the live settings block, so a setting's distance from the
    // start of the block is also its place in the payload: one stored 300 bytes in is read at
    // payload offset 300, up to its terminator.
    auto field = [&](DWORD id) {
      ContextSettingItem* item = nullptr;
      CfgGetSettingValue(context, id, &item);
      return std::string(reinterpret_cast<const char*>(payload.data()) + (CfgGetSettingAddress(context, item) - block));
    };
    for (DWORD id : secrets) EXPECT_EQ(field(id), "") << id;
    // Searches the whole record as well, which catches a secret left anywhere outside the fields
    // checked by number.
    EXPECT_EQ(std::string(payload.begin(), payload.end()).find("hush1234"), std::string::npos);
    EXPECT_EQ(field(203), "4711");
    EXPECT_EQ(std::memcmp(payload.data(), block, 200), 0) << "the public part is the job's own";
  }
}

}  // namespace

namespace {

// A whole job on a machine set up with our output library, straight and through a registered
// filter, into stream files that the stream checker accepts.
class GrOutputCompanionTest : public GrMachineTest {};

TEST_F(GrOutputCompanionTest, BlankPagesThroughLibraryAndFilterReachTheFile) {
  using namespace winplat_testing;
  // Installed under the module name the driver loads its output library by, in place of the
  // in-process fakes of the tests above.
  ASSERT_FALSE(InstallFakeCompanion(machine_, "wenx_output_library", kDriverDirectory, u"TV52C424.DLL").empty());
  ASSERT_TRUE(InstallFakeModuleAt(machine_, "wenx_output_filter", u"C:\\Filters\\Pass.dll"));
  // Writing a file here makes the folder exist, so the jobs can create their output files in it.
  machine_.WriteFile("C/Out/.keep", "");
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filter" : "library");
    const std::u16string file = filtered ? u"C:\\Out\\filter.prn" : u"C:\\Out\\library.prn";
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"Blank"), const_cast<LPWSTR>(file.c_str()), nullptr};
    // The document names an output file, so the spooler job ends in that file. Its id goes to
    // DrvStartDoc, which ties the driver's output to this job.
    const DWORD job = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
    ASSERT_NE(job, 0u);
    GrDevice device;
    ASSERT_TRUE(device.Enable(printer_));
    if (filtered) {
      // The same exchange of lists as UseFilters: free the device's own, hang in the new one, and
      // set the flag.
      StoFreePluginList(device.pdev->plugins);
      device.pdev->plugins = MakePluginList({"C:\\Filters\\Pass.dll"});
      device.pdev->filtersInUse = 1;
    }
    SURFOBJ surface{};
    surface.dhpdev = reinterpret_cast<DHPDEV>(device.pdev);
    ASSERT_TRUE(DrvStartDoc(&surface, const_cast<LPWSTR>(u"Blank"), job));
    for (int page = 0; page < 3; ++page) {
      ASSERT_TRUE(DrvStartPage(&surface));
      ASSERT_TRUE(DrvSendPage(&surface));
    }
    ASSERT_TRUE(DrvEndDoc(&surface, 0));
    EXPECT_EQ(device.pdev->filtersInUse, filtered ? 1u : 0u);
    // The device is closed first and the spooler document after it, both before the file is opened
    // for checking, so that nothing is still on its way.
    device.Disable();
    ASSERT_TRUE(EndDocPrinter(printer_));

    const std::string path = machine_.root() + (filtered ? "/C/Out/filter.prn" : "/C/Out/library.prn");
    const std::string command = std::string(WENX_BINARY_DIR) + "/bin/wenxdump --check " + path + " >/dev/null";
    // The checker reports through its exit status, 0 for an accepted stream. The file is then read
    // once more in process to count the pages.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    WsStream stream;
    std::string error;
    ASSERT_EQ(WsReadStreamFile(path.c_str(), &stream, &error), 1) << error;
    EXPECT_EQ(stream.pages.size(), 3u);
  }
}

}  // namespace
