// wenxdump: a readable account of a WENX print stream, or with --check a verdict on it.
//
//   wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE|-
//
// The full account is the default; --settings, --pixels and --glyphs add to it. --summary and
// --check replace it and may be combined (the summary, then the faults). --images combines with
// any of them. Exit status: 0 when the output was printed (with --check: no fault found), 1 when
// --check found faults, 2 for a usage error or a file that cannot be read or written.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "wenxstream.h"

namespace {

constexpr char kHelp[] =
    "usage: wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE\n"
        "  FILE        the print stream; - reads it from standard input\n"
        "  (default)   the full account: every record and command, faults listed at the end\n"
        "  --settings  add every DEVMODE setting by name to the account, from the DEVMODE record\n"
        "              the driver writes only into a preview-print job's stream (as in the sample\n"
        "              stream host/wenxdump/tests/data/sample_job.bin), never wenxprint's; a stream\n"
        "              without one is said to carry none\n"
        "  --pixels    add image rows in hex to the account\n"
        "  --glyphs    add glyphs and patterns as text art to the account\n"
        "  --summary   instead of the account: counts per record type and opcode, bytes and\n"
        "              commands per page\n"
        "  --check     instead of the account: the stream's faults with their offsets; exit 1\n"
        "              when there are any (after the summary when both are given)\n"
        "  --images D  also write every image as a PNM file into D (created when missing)\n"
        "  --          the end of the options: a FILE that starts with - may follow\n"
        "  -h, --help  this text\n"
        "Exit status: 0 printed (with --check: no fault), 1 --check found faults, 2 a usage error or a\n"
        "file that could not be read or written. A stream over 1 GiB is read piece by piece: counted, and\n"
        "with --check judged page by page (a page over 256 MiB is counted only; the status is then 2).\n";

int Usage(const std::string& why) {
  fprintf(stderr, "wenxdump: %s\nusage: wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] "
          "[--images DIR] FILE\n(wenxdump --help says what each option does)\n", why.c_str());
  return 2;
}

// "1 fault", "3 faults".
std::string Counted(uint64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

void Emit(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

// A stream too large to read whole: its records counted piece by piece and, with --check, judged
// page by page.
int PieceByPiece(const char* path, bool check) {
  WsStreamTally tally;
  WsStream judged;  // holds only the faults
  std::string error;
  if (!(check ? WsCheckStreamFile(path, &tally, &judged.faults, &error) : WsTallyStreamFile(path, &tally, &error))) {
    fprintf(stderr, "wenxdump: %s\n", error.c_str());
    return 2;
  }
  printf("%s: %llu bytes, %llu records (%llu of pass-through data), %llu job headers, %llu pages\n", path,
         (unsigned long long)tally.bytes, (unsigned long long)tally.records, (unsigned long long)tally.rawRecords,
         (unsigned long long)tally.jobHeaders, (unsigned long long)tally.pages);
  if (!check) {
    printf("the stream is over 1 GiB: its records were counted piece by piece (--check judges it page by page)\n");
    return 0;
  }
  std::string out = "the stream is over 1 GiB: it was judged page by page\n";
  WsFormatFaults(judged, &out);
  const size_t faults = judged.faults.size();
  if (tally.pagesNotJudged != 0) {
    out += Counted(faults, "fault") + " in the pages judged; " + Counted(tally.pagesNotJudged, "page") +
           " over " + std::to_string(kWsMaxPiece >> 20) + " MiB were counted, not judged\n";
  } else {
    out += faults == 0 ? "no faults\n" : Counted(faults, "fault") + "\n";
  }
  Emit(out);
  return faults != 0 ? 1 : tally.pagesNotJudged != 0 ? 2 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  WsPrintOptions options;
  bool check = false, summary = false;
  const char* accountOption = nullptr;  // the first option that shapes the full account
  const char* imageDir = nullptr;
  const char* path = nullptr;
  bool optionsEnd = false;  // after "--" every argument is a file, even one that starts with '-'
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (optionsEnd || a[0] != '-' || a[1] == 0) {
      if (path != nullptr) return Usage(std::string("one stream file only; ") + a + " is a second");
      path = a;
    } else if (strcmp(a, "--") == 0) {
      optionsEnd = true;
    } else if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
      fputs(kHelp, stdout);
      return 0;
    } else if (strcmp(a, "--check") == 0) {
      check = true;
    } else if (strcmp(a, "--summary") == 0) {
      summary = true;
    } else if (strcmp(a, "--settings") == 0) {
      options.settings = true;
      if (accountOption == nullptr) accountOption = a;
    } else if (strcmp(a, "--pixels") == 0) {
      options.pixels = true;
      if (accountOption == nullptr) accountOption = a;
    } else if (strcmp(a, "--glyphs") == 0) {
      options.glyphArt = true;
      if (accountOption == nullptr) accountOption = a;
    } else if (strcmp(a, "--images") == 0) {
      if (i + 1 >= argc) return Usage("--images needs a folder");
      imageDir = argv[++i];
    } else {
      return Usage(std::string("unknown option ") + a);
    }
  }
  if (path == nullptr) return Usage("no stream file given (- reads standard input)");
  // An option that adds to the account would be dropped silently by a mode that prints none.
  if (accountOption != nullptr && (check || summary)) {
    fprintf(stderr, "wenxdump: %s adds to the full account, which %s leaves out; use them in separate runs\n",
            accountOption, check ? "--check" : "--summary");
    return 2;
  }

  // The image folder is checked before anything is printed, so a long account is not wasted.
  if (imageDir != nullptr) {
    struct stat st {};
    if ((mkdir(imageDir, 0777) != 0 && errno != EEXIST) || stat(imageDir, &st) != 0 || !S_ISDIR(st.st_mode) ||
        access(imageDir, W_OK) != 0) {
      fprintf(stderr, "wenxdump: --images %s: not a folder that can be written (%s)\n", imageDir, strerror(errno));
      return 2;
    }
  }
  struct stat st {};
  if (strcmp(path, "-") != 0 && stat(path, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) > (uint64_t(1) << 30)) {
    if (accountOption != nullptr || imageDir != nullptr) {
      fprintf(stderr, "wenxdump: %s is over 1 GiB: only --summary (counts) and --check (faults) read it\n", path);
      return 2;
    }
    return PieceByPiece(path, check);
  }
  WsStream stream;
  std::string error;
  if (!WsReadStreamFile(path, &stream, &error)) {
    fprintf(stderr, "wenxdump: %s\n", error.c_str());
    return 2;
  }
  std::string out;
  if (summary) WsFormatSummary(stream, &out);
  if (check) {
    WsFormatFaults(stream, &out);
    out += stream.faults.empty() ? "no faults\n" : Counted(stream.faults.size(), "fault") + "\n";
  }
  if (!check && !summary) WsFormatStream(stream, options, &out);
  Emit(out);
  if (imageDir != nullptr) {
    std::string log;
    const int written = WsWriteImages(stream, imageDir, &log, &error);
    Emit(log);
    if (written < 0) {
      fprintf(stderr, "wenxdump: %s\n", error.c_str());
      return 2;
    }
  }
  return check && !stream.faults.empty() ? 1 : 0;
}
