// The process's environment block as Windows programs see it: a copy of the host process's
// environment taken at first use. Drivers change it freely (the graphics library appends its
// folder to PATH) without touching the environment of the process that hosts them.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core.h"
#include "winplat/ddi_services.h"

extern char** environ;

namespace {

struct EnvBlock {
  std::mutex lock;
  std::vector<std::pair<std::u16string, std::u16string>> vars;
};

EnvBlock& Env() {
  static EnvBlock* e = [] {
    auto* b = new EnvBlock;
    for (char** p = environ; p && *p; ++p) {
      const char* eq = std::strchr(*p, '=');
      if (!eq || eq == *p) continue;
      b->vars.emplace_back(wp::FromUtf8(std::string_view(*p, eq - *p)), wp::FromUtf8(eq + 1));
    }
    return b;
  }();
  return *e;
}

auto FindVar(EnvBlock& e, std::u16string_view name) {
  return std::find_if(e.vars.begin(), e.vars.end(), [&](const auto& v) { return wp::EqualNoCase(v.first, name); });
}

}  // namespace

WINPLAT_API DWORD WINAPI GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize) {
  const std::u16string_view name = wp::WView(lpName);
  if (name.empty()) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  EnvBlock& e = Env();
  std::lock_guard<std::mutex> g(e.lock);
  auto it = FindVar(e, name);
  if (it == e.vars.end()) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const std::u16string& v = it->second;
  if (!lpBuffer || nSize <= v.size()) return static_cast<DWORD>(v.size() + 1);
  std::copy(v.begin(), v.end(), lpBuffer);
  lpBuffer[v.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(v.size());
}

WINPLAT_API BOOL WINAPI SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue) {
  const std::u16string_view name = wp::WView(lpName);
  if (name.empty() || name.find(u'=', 1) != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  EnvBlock& e = Env();
  std::lock_guard<std::mutex> g(e.lock);
  auto it = FindVar(e, name);
  if (!lpValue) {
    if (it != e.vars.end()) e.vars.erase(it);
    return TRUE;
  }
  if (it != e.vars.end()) {
    it->second = wp::WView(lpValue);
  } else {
    e.vars.emplace_back(std::u16string(name), std::u16string(wp::WView(lpValue)));
  }
  return TRUE;
}
