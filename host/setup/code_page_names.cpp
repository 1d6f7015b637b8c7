// The code-page name check: a printer name as the machine's ANSI code page holds it, which the
// settings files and the job header carry, and what a user is told when the two differ.
#include <string>

#include "setup-private.h"

namespace wenxsetup {

std::u16string SetupNameAsTheCodePageHoldsIt(const std::u16string& name, UINT* codePage) {
  if (codePage != nullptr) *codePage = GetACP();
  if (name.empty() || name.size() > 0x10000) return {};
  const auto* wide = reinterpret_cast<LPCWSTR>(name.c_str());
  const int count = int(name.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string narrow(size_t(bytes), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, wide, count, narrow.data(), bytes, nullptr, nullptr) != bytes) return {};
  // Each byte gives at most one character back.
  std::u16string held(narrow.size(), u'\0');
  const int chars = MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, reinterpret_cast<LPWSTR>(held.data()), bytes);
  held.resize(chars > 0 ? size_t(chars) : 0);
  return held == name ? std::u16string() : held;
}

std::string SetupPrinterNameWarning(const std::u16string& name) {
  UINT page = 0;
  const std::u16string held = SetupNameAsTheCodePageHoldsIt(name, &page);
  if (held.empty()) return {};
  return "the printer name \"" + ToUtf8(name) + "\" has characters the machine's ANSI code page " +
         std::to_string(page) + " lacks: its settings files and the job header carry it as \"" + ToUtf8(held) +
         "\"; another printer whose name comes out alike is refused";
}

}  // namespace wenxsetup
