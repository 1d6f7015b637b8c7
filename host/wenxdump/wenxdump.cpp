// wenxdump: a readable account of a WENX print stream, or with --check a verdict on it.
//
//   wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE|-
//
// The full account is the default; --settings, --pixels and --glyphs add to it. --summary and
// --check replace it and may be combined (the summary, then the faults). --images combines with
// any of them. Exit status: 0 when the output was printed (with --check: no fault found), 1 when
// --check found faults, 2 for a usage error or a file that cannot be read or written.
#include <cstdio>
#include <cstring>
#include <string>

#include "wenxstream.h"

namespace {

int Usage() {
  fputs("usage: wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE\n"
        "  FILE        the print stream; - reads it from standard input\n"
        "  (default)   the full account: every record and command, faults listed at the end\n"
        "  --settings  add every DEVMODE setting by name to the account\n"
        "  --pixels    add image rows in hex to the account\n"
        "  --glyphs    add glyphs and patterns as text art to the account\n"
        "  --summary   instead of the account: counts per record type and opcode, bytes and\n"
        "              commands per page\n"
        "  --check     instead of the account: the stream's faults with their offsets; exit 1\n"
        "              when there are any (after the summary when both are given)\n"
        "  --images D  also write every image as a PNM file into D\n",
        stderr);
  return 2;
}

void Emit(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int main(int argc, char** argv) {
  WsPrintOptions options;
  bool check = false, summary = false;
  const char* accountOption = nullptr;  // the first option that shapes the full account
  const char* imageDir = nullptr;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (strcmp(a, "--check") == 0) {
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
    } else if (strcmp(a, "--images") == 0 && i + 1 < argc) {
      imageDir = argv[++i];
    } else if (a[0] == '-' && a[1] != 0) {
      return Usage();
    } else if (path == nullptr) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path == nullptr) return Usage();
  // An option that adds to the account would be dropped silently by a mode that prints none.
  if (accountOption != nullptr && (check || summary)) {
    fprintf(stderr, "wenxdump: %s adds to the full account, which %s leaves out; use them in separate runs\n",
            accountOption, check ? "--check" : "--summary");
    return 2;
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
    out += stream.faults.empty() ? "no faults\n" : std::to_string(stream.faults.size()) + " faults\n";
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
