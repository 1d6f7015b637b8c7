// Test support: a fresh machine root in a temporary folder for the lifetime of the object.
#pragma once

#ifndef WINPLAT_HOST_SIDE
#error "temp_machine.h is test support for tests and benchmarks; driver code must not include it"
#endif

#include <string>

namespace winplat_testing {

class TempMachine {
 public:
  TempMachine();  // creates the folder and points WINPLAT_ROOT at it
  ~TempMachine();  // restores WINPLAT_ROOT and removes the folder
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;

  const std::string& root() const { return root_; }
  // Host path of a Windows path under this root ("C:\x" -> "<root>/C/x"), creating no folders.
  std::string Host(const std::u16string& winPath) const;
  // Writes bytes to a host file under the root, creating its folders.
  void WriteFile(const std::string& relPath, const std::string& bytes) const;
  std::string ReadFile(const std::string& relPath) const;

 private:
  std::string root_;
  std::string saved_;
  bool hadSaved_ = false;
};

// Folder of the build's shared libraries (deliverables, fakes).
std::string BuildLibDir();

}  // namespace winplat_testing
