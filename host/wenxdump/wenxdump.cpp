// wenxdump: a readable account of a WENX print stream, or with --check a verdict on it.
//
//   wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE
//
// Exit status: 0 when the account was printed (with --check: no fault found), 1 when --check
// found faults, 2 for a usage error or a file that cannot be read or written.
#include <cstdio>
#include <cstring>
#include <string>

#include "wenxstream.h"

namespace {

int Usage() {
  fputs("usage: wenxdump [--check] [--summary] [--settings] [--pixels] [--glyphs] [--images DIR] FILE\n"
        "  --check     list the stream's faults with their offsets; exit 1 when there are any\n"
        "  --summary   counts per record type and opcode, bytes and commands per page\n"
        "  --settings  every DEVMODE setting by name\n"
        "  --pixels    image rows in hex\n"
        "  --glyphs    glyphs and patterns as text art\n"
        "  --images D  write every image as a PNM file into D\n",
        stderr);
  return 2;
}

void Emit(const std::string& text) { fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int main(int argc, char** argv) {
  WsPrintOptions options;
  bool check = false, summary = false;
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
    } else if (strcmp(a, "--pixels") == 0) {
      options.pixels = true;
    } else if (strcmp(a, "--glyphs") == 0) {
      options.glyphArt = true;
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

  WsStream stream;
  std::string error;
  if (!WsReadStreamFile(path, &stream, &error)) {
    fprintf(stderr, "wenxdump: %s\n", error.c_str());
    return 2;
  }
  std::string out;
  if (check) {
    WsFormatFaults(stream, &out);
    out += stream.faults.empty() ? "no faults\n" : std::to_string(stream.faults.size()) + " faults\n";
  } else if (summary) {
    WsFormatSummary(stream, &out);
  } else {
    WsFormatStream(stream, options, &out);
  }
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
