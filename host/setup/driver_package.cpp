// The model's default settings the driver ships. Every file is an INI file whose language
// section is "us", the language of the resource library the set-up installs.
//
// - The driver INI "TV52D472.ini" names the default settings file ("DefaultQst", a ".qsb" file,
//   which initialisation applies when no batch installation gives one), the settings format
//   version of the model defaults ("QstVersion", the driver's own 322) and the five fixed stamps
//   ("StampCount" and sections "Stamp<n>us").
// - Each stamp is a text stamp whose keys hold what the stamp dialog gives a new stamp (density 50,
//   72 points, upright, black, every page, in the middle), with its text as its name, its number
//   as its id, and the face the set-up installs ("DejaVu Sans"); the texts are the words a stamp
//   usually says on an office document.
// - The default settings file lists the preset files ("NumDeficonfiles", "Deficonfiles<i>", bare
//   names found in the driver folder).
// - Each preset is named for what it sets, and every preset sets each of the settings any of
//   them changes (two-sided printing, its binding and N-up), so that picking one undoes what
//   another did. The first is the model's own defaults.
#include "driver_package.h"

#include <iterator>

#include "db/ini_keys.h"

namespace wenxsetup {

namespace {

constexpr char kLanguage[] = "us";
constexpr char kDefaultSettingsFile[] = "TV52Q179.qsb";

// The stamp keys, in the order the driver copies them, with the value every shipped stamp
// carries; null where the stamp's own value goes (kind, id, text, name).
struct StampKey {
  const char* name;
  const char* value;
};
constexpr StampKey kStampKeys[] = {
    {"xdmWmKind", nullptr},        {"wdmWmOpaque", "0"},      {"wdmWmUnit", "0"},
    {"wdmWmDensity", "50"},        {"wdmWmEffect", "0"},      {"wdmWmPosi", "0"},
    {"wdmWmPosiTile", "0"},        {"wdmWmPage", "0"},        {"wdmWmStartPage", "1"},
    {"wdmWmEndPage", "1"},         {"wdmWmAngle", "0"},       {"xdmWmID", nullptr},
    {"wdmWmFontName", "DejaVu Sans"}, {"wdmWmFontPoint", "72"}, {"wdmWmColor", "0"},
    {"wdmWmColorR", "0"},          {"wdmWmColorG", "0"},      {"wdmWmColorB", "0"},
    {"wdmWmFontStyle", "0"},       {"wdmWmFontScale", "100"}, {"wdmWmChar", nullptr},
    {"wdmWmImage", ""},            {"wdmWmCharName", nullptr}, {"wdmWmImageName", ""},
    {"wdmWmFont", "0"},            {"wdmWMPrinterStamp2PlanePrint", "0"}, {"wdmWMFuncSelectOrder", "0"},
};
static_assert(std::size(kStampKeys) == 27);
constexpr const char* kStampTexts[] = {"Confidential", "Draft", "Copy", "Urgent", "Do not copy"};

struct Preset {
  const char* file;
  const char* name;
  const char* comment;
  const char* duplex;       // xdmFuncSelectDuplex
  const char* nup;          // xdmFuncSelectNup (2 in 1, the model's default N-up kind)
};
constexpr Preset kPresets[] = {
    {"WXPRE01.qsd", "Standard", "The model's own settings: one-sided, one page on each sheet", "0", "0"},
    {"WXPRE02.qsd", "Two-sided", "Both sides of each sheet, bound on the long edge", "1", "0"},
    {"WXPRE03.qsd", "2 in 1", "Two pages on each sheet, one-sided", "0", "1"},
    {"WXPRE04.qsd", "Two-sided, 2 in 1", "Two pages on each side, bound on the long edge", "1", "1"},
};

std::string Line(const std::string& text) { return text + "\r\n"; }
std::string Key(const std::string& key, const std::string& value) { return Line(key + "=" + value); }
std::u16string Wide(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::string DriverIni() {
  std::string ini = Line("; The model's defaults: its default settings file, its settings format version and its");
  ini += Line("; five fixed stamps.");
  ini += Line(std::string("[") + kLanguage + "]");
  ini += Key(kIniKeyDefaultQstNarrow, kDefaultSettingsFile);
  ini += Key(kIniKeyQstVersionNarrow, "322");
  ini += Key(kIniKeyStampCountNarrow, std::to_string(std::size(kStampTexts)));
  for (size_t n = 0; n < std::size(kStampTexts); ++n) {
    ini += Line(std::string("[") + kIniSectionStampNarrow + std::to_string(n) + kLanguage + "]");
    for (const StampKey& key : kStampKeys) {
      const std::string name = key.name;
      std::string value = key.value != nullptr ? key.value : "";
      if (name == "xdmWmKind") value = "1";  // a text stamp
      if (name == "xdmWmID") value = std::to_string(n);
      if (name == "wdmWmChar" || name == "wdmWmCharName") value = kStampTexts[n];
      ini += Key(name, value);
    }
  }
  return ini;
}

std::string DefaultSettingsFile() {
  std::string text = Line("; The model's default presets.");
  text += Line(std::string("[") + kLanguage + "]");
  text += Key(kIniKeyNumDeficonfilesNarrow, std::to_string(std::size(kPresets)));
  for (size_t i = 0; i < std::size(kPresets); ++i)
    text += Key(kIniKeyDeficonfilesNarrow + std::to_string(i + 1), kPresets[i].file);
  return text;
}

std::string PresetFile(const Preset& preset) {
  std::string text = Line(std::string("[") + kLanguage + "]");
  text += Key(kIniKeySetNameNarrow, preset.name);
  text += Key(kIniKeySetCommentNarrow, preset.comment);
  text += Key("xdmFuncSelectDuplex", preset.duplex);
  text += Key("xdmDuplexType", "3");  // the model's binding: the long edge, on the left
  text += Key("xdmFuncSelectNup", preset.nup);
  return text;
}

std::vector<PackageFile> BuildFiles() {
  std::vector<PackageFile> files;
  files.push_back({u"TV52D472.ini", DriverIni()});
  files.push_back({Wide(kDefaultSettingsFile), DefaultSettingsFile()});
  for (const Preset& preset : kPresets) files.push_back({Wide(preset.file), PresetFile(preset)});
  return files;
}

}  // namespace

const std::vector<PackageFile>& DriverPackageFiles() {
  static const std::vector<PackageFile> files = BuildFiles();
  return files;
}

}  // namespace wenxsetup
