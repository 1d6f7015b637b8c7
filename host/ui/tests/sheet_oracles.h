// What the sheet tests read off a finished sheet: one setting of a DEVMODE as the settings listing
// shows it, and a file's bytes.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "wenxstream.h"

namespace sheet_oracles {

// The value of one setting of a DEVMODE as the settings listing shows it ("8" or "8 (IDS_...)").
inline std::string SettingOf(const std::vector<BYTE>& devmode, DWORD id) {
  std::string listing;
  WsFormatDevmodeSettings(std::span<const uint8_t>(devmode.data(), devmode.size()), &listing);
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    DWORD have = 0;
    std::string name, value;
    if (!(words >> have) || have != id || !(words >> name)) continue;
    std::getline(words >> std::ws, value);
    return value;
  }
  return "<none>";
}

// A folder under the machine's root, made if missing; its host path.
inline std::string MakeFolder(const std::string& root, const std::string& name) {
  const std::string folder = root + "/" + name;
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace sheet_oracles
