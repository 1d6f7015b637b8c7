// Builds print streams byte by byte for the reader's tests: records, pass-through data and
// commands, each field written where the layouts put it.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// A folder of this test process's own under the system's temporary folder: test binaries run in
// parallel (and several builds may share one machine), so fixed file names in /tmp would collide.
// The folder is removed when the process ends.
inline std::string WsTestTempDir() {
  struct Folder {
    std::string path;
    bool owned = false;
    ~Folder() {
      std::error_code ec;
      if (owned) std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder = [] {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/wenxdump-test-XXXXXX";
    const bool made = mkdtemp(pattern.data()) != nullptr;
    return Folder{made ? pattern : std::string("/tmp"), made};
  }();
  return folder.path;
}

namespace wstest {

using Bytes = std::vector<uint8_t>;

// Little-endian fields appended one after the other.
struct Fields {
  Bytes b;
  Fields& u8(uint32_t v) { b.push_back(uint8_t(v)); return *this; }
  Fields& u16(uint32_t v) { return u8(v).u8(v >> 8); }
  Fields& u32(uint32_t v) { return u16(v).u16(v >> 16); }
  Fields& s16(int32_t v) { return u16(uint32_t(v)); }
  Fields& s32(int32_t v) { return u32(uint32_t(v)); }
  Fields& rect(int32_t l, int32_t t, int32_t r, int32_t bo) { return s32(l).s32(t).s32(r).s32(bo); }
  Fields& bytes(std::initializer_list<uint8_t> v) { b.insert(b.end(), v); return *this; }
  Fields& bytes(const Bytes& v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
  Fields& text(std::string_view s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
  Fields& zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
  Fields& padTo(size_t n) { if (b.size() < n) b.resize(n, 0); return *this; }
  Fields& align4() { return padTo((b.size() + 3) & ~size_t(3)); }
  size_t size() const { return b.size(); }
};

struct StreamBuilder {
  Bytes bytes;
  int pages = 0;  // pages framed so far
  // Appends a record {type, 0, 0, 0, length} and its payload; answers the header's offset.
  size_t record(uint8_t type, const Bytes& payload) {
    const size_t at = bytes.size();
    Fields h;
    h.u8(type).zeros(3).u32(uint32_t(payload.size()));
    bytes.insert(bytes.end(), h.b.begin(), h.b.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return at;
  }
  size_t text(uint8_t type, std::string_view s) { return record(type, Bytes(s.begin(), s.end())); }
  size_t raw(const Bytes& data) {
    const size_t at = bytes.size();
    bytes.insert(bytes.end(), data.begin(), data.end());
    return at;
  }
  // Job header, then a page whose command record holds begin page, `commands` and end page.
  // Answers the file offset of the first of `commands`.
  size_t page(const Bytes& commands) {
    Bytes payload = BeginPage().b;
    payload.insert(payload.end(), commands.begin(), commands.end());
    const Bytes end = EndPage().b;
    payload.insert(payload.end(), end.begin(), end.end());
    return framedPage(payload) + 16;
  }
  // A page whose command record holds exactly `payload`; answers the payload's file offset.
  size_t framedPage(const Bytes& payload) {
    const std::string number = std::to_string(++pages);
    text(244, "@PJL SET PAGE = " + number + " \r\n");
    record(240, {});
    const size_t at = record(245, payload) + 8;
    text(241, "@PJL SET PAGEEND = " + number + " \r\n");
    return at;
  }
  size_t jobHeader() { return text(243, "\x1b%-12345X@PJL JOB \r\n@PJL ENTER LANGUAGE = WENX\r\n"); }

  static Fields BeginPage() { Fields f; f.u8(96).zeros(3).u32(4800).u32(6600).u16(600).u16(600); return f; }
  static Fields EndPage() { Fields f; f.u8(97).zeros(3); return f; }
};

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace wstest
