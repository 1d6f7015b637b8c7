// The printer interface's context creators. The steps that differ from the other libraries
// (display language, batch hand-over, the pages' brushes, refusing incomplete contexts) are the
// interface build's switches inside the shared builder.
#include "base/context.h"


DriverContext* BaseCreateContext(HANDLE printer, HANDLE name, void* nameText, DWORD kind, const PRINTER_INFO_2W* info2,
                               const DRIVER_INFO_3W* info3) {
  return CfgBuildContext(printer, name, nameText, 0, kind, 0, info2, info3);
}

DriverContext* BaseCreateContextNoDriverInfo(HANDLE printer, HANDLE name, void* nameText, DWORD kind,
                                           const PRINTER_INFO_2W* info2) {
  return CfgBuildContext(printer, name, nameText, 0, kind, 0, info2, nullptr);
}

DriverContext* BaseCreateContextWithFlags(HANDLE printer, HANDLE name, void* nameText, DWORD flags, DWORD kind,
                                        const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  return CfgBuildContext(printer, name, nameText, flags, kind, 0, info2, info3);
}

DriverContext* BaseCreateContextWithMode(HANDLE printer, HANDLE name, void* nameText, DWORD kind, DWORD modeWord,
                                       const PRINTER_INFO_2W* info2, const DRIVER_INFO_3W* info3) {
  return CfgBuildContext(printer, name, nameText, 0, kind, modeWord, info2, info3);
}


