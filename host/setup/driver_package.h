// The model's default settings a driver carries beside its libraries: the driver INI with the
// model's default stamps and the name of its default settings file, that file with its list of
// default presets, and the preset files. Printer initialisation reads them: a new printer starts
// with these presets and stamps.
#pragma once

#include <string>
#include <vector>

namespace wenxsetup {

struct PackageFile {
  std::u16string name;  // the file's name in the driver folder
  std::string text;     // its bytes (an INI file, ASCII, CR LF lines)
};

// The files, driver INI first.
const std::vector<PackageFile>& DriverPackageFiles();

}  // namespace wenxsetup
