/*
 * Gives a test its own machine root, a uniquely named temporary folder that WINPLAT_ROOT points at
 * while the object lives. The variable belongs to the whole process, so nested machines must be
 * destroyed in the reverse order of their making for each to restore the right value. WriteFile
 * and ReadFile join paths to the stored root, while Host leaves the mapping to WinplatMapPath.
 */
#include "temp_machine.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "winplat/host.h"
#include "winplat/host_changes.h"

namespace winplat_testing {

TempMachine::TempMachine() {
  const char* old = std::getenv("WINPLAT_ROOT");
  if (old) {
    // Copied, because the setenv below may invalidate the pointer getenv returned. The flag tells
    // a variable that was unset from one that was empty.
    saved_ = old;
    hadSaved_ = true;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "winplat-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer.
  char* made = mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  root_ = made;
  setenv("WINPLAT_ROOT", root_.c_str(), 1);
}

TempMachine::~TempMachine() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
  if (hadSaved_)
    setenv("WINPLAT_ROOT", saved_.c_str(), 1);
  else
    unsetenv("WINPLAT_ROOT");
}

std::string TempMachine::Host(const std::u16string& winPath) const {
  char buf[4096];
  DWORD n = WinplatMapPath(reinterpret_cast<const WCHAR*>(winPath.c_str()), buf, sizeof buf);
  return n ? std::string(buf, n) : std::string();
}

void TempMachine::WriteFile(const std::string& relPath, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(root_) / relPath;
  std::filesystem::create_directories(p.parent_path());
  {
    // The inner scope closes the stream, so the bytes are in the file before the change is noted.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Written as a setting-up step, not as a change behind the machine's back: it shows at once.
  WinplatNoteHostFileChange(p.c_str());
}

std::string TempMachine::ReadFile(const std::string& relPath) const {
  std::ifstream in(std::filesystem::path(root_) / relPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string BuildLibDir() {
  const char* b = std::getenv("WENX_BINARY_DIR");
#ifdef WENX_BINARY_DIR
  // The environment wins over the path built in; with neither, the result is "./lib".
  if (!b) b = WENX_BINARY_DIR;
#endif
  return std::string(b ? b : ".") + "/lib";
}

}  // namespace winplat_testing
