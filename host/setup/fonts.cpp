// The machine's fonts, a step of creating a machine.
#include "setup-private.h"
#include "winplat/gdi_host.h"

namespace wenxsetup {

// The machine's fonts: the DejaVu faces of the host's fonts-dejavu-core, copied into the fonts
// folder and registered, as the system brings its own. A face the host lacks is left out; text
// of its family then draws with the stand-in's dot face.
int InstallFonts(std::string* error) {
  static const struct {
    const char16_t* face;
    const char* file;
  } kFaces[] = {{u"DejaVu Sans", "DejaVuSans.ttf"},
                {u"DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
                {u"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
                {u"DejaVu Serif", "DejaVuSerif.ttf"}};
  constexpr const char* kFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
  for (const auto& f : kFaces) {
    for (const char* folder : kFolders) {
      const std::string path = std::string(folder) + "/" + f.file;
      if (!IsFile(path)) continue;
      if (!WinplatInstallFont(f.face, path.c_str())) return FailedWin32(error, "cannot install the font " + path);
      break;
    }
  }
  return 1;
}

}  // namespace wenxsetup
