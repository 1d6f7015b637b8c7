// Reply parsing throughput against a plain scan of the same bytes (memchr for every line end), as a
// ratio measured in the same run: "vs_memchr" is how many times longer parsing takes than the scan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "pjl_reply.h"
#include "printer_info.h"

namespace {

// A readback of configuration, trays and bins, repeated to the size asked.
std::string Reply(size_t blocks) {
  const std::string block =
      "@PJL INFO CONFIG\r\nIN TRAYS [2 ENUMERATED]\r\n\tINTRAY1\r\n\tINTRAY4\r\nDUPLEX\r\nMEMORY=65536\r\n"
      "VERSION [2 ENUMERATED]\r\n\tFIRMWARE=\"1.20\"\r\n\tQPDL=\"2.05\"\r\n\f\r\n"
      "@PJL INQUIRE INTRAY1SIZE\r\nA4LONG\r\n\f\r\n@PJL INQUIRE INTRAY1QUANT\r\n3/5\r\n\f\r\n"
      "@PJL INQUIRE INTRAY1MEDIA\r\nRECYCLED\r\n\f\r\n@PJL INQUIRE INTRAY1\r\nLOCKED\r\n\f\r\n"
      "@PJL INFO OUTBINSTATUS\r\nUPPER=READY\r\nINNER=FULL\r\n\f\r\n";
  std::string text;
  for (size_t i = 0; i < blocks; ++i) text += block;
  return text;
}

size_t ScanLines(const std::string& text) {
  size_t lines = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
    ++lines;
    ++at;
  }
  return lines;
}

// A status monitor reads reply after reply into the record it holds: each timed step reads a batch
// of replies (about 256 KiB of text, so that the clock's own cost does not weigh on a short scan)
// into one record that lives through the whole run, and scans the same batch with memchr.
void BM_ReplyParseVsMemchr(benchmark::State& state) {
  const std::string text = Reply(static_cast<size_t>(state.range(0)));
  const size_t batch = std::max<size_t>(1, (size_t(256) << 10) / text.size());
  using Clock = std::chrono::steady_clock;
  double parseSeconds = 0;
  double scanSeconds = 0;
  PrinterInfoEx info{};
  info.version = 404;
  const DispatchTable table = PatModelDispatchTable();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (size_t i = 0; i < batch; ++i) benchmark::DoNotOptimize(ScanLines(text));
    const auto t1 = Clock::now();
    for (size_t i = 0; i < batch; ++i) benchmark::DoNotOptimize(PatDispatchPjlReply(&info, table, text));
    const auto t2 = Clock::now();
    scanSeconds += std::chrono::duration<double>(t1 - t0).count();
    parseSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  PatFreeRecordContents(&info);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batch * text.size()));
  state.counters["vs_memchr"] = scanSeconds > 0 ? parseSeconds / scanSeconds : 0;
}
BENCHMARK(BM_ReplyParseVsMemchr)->Arg(1)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
