// The driver identity: file names, versions, public DEVMODE defaults, custom-size limits and the
// list of models the driver serves. Every context works on its own copy.
#include "db/db_private.h"

namespace {
constexpr ModelListEntry kModels[] = {
    {u"TAVEN ostira QT K3600 WENX", 3, 5, 1, 0},
    {u"TAVEN ostira QT K4100 WENX", 3, 5, 1, 0},
};
constexpr ModelList kModelList = {std::size(kModels), kModels};

constexpr IdentitySlot N(ULONG_PTR n) { return IdentitySlot{.number = n}; }
constexpr IdentitySlot T(const WCHAR* s) { return IdentitySlot{.text = s}; }
}  // namespace

const DriverIdentity g_CfgDriverIdentity = {{
    N(0x401),              // 0 default dmSpecVersion
    N(0x400),              // 1 default dmDriverVersion
    T(u"TV52D470.ini"),    // 2 settings INI
    T(u"TV52C424.DLL"),    // 3 base name of the resource libraries
    N(0x7F03),             // 4 default dmFields
    N(999),                // 5 largest copy count when the model description gives none
    N(1),                  // 6
    N(4),                  // 7
    N(90),                 // 8 capability number
    N(600),                // 9 default resolution (dpi)
    N(0),                  // 10
    N(1),                  // 11 dmOrientation
    N(9),                  // 12 dmPaperSize
    N(0),                  // 13 dmPaperLength
    N(0),                  // 14 dmPaperWidth
    N(100),                // 15 dmScale
    N(1),                  // 16 dmCopies
    N(7),                  // 17 dmDefaultSource
    N(600),                // 18 dmPrintQuality
    N(2),                  // 19 dmColor
    N(1),                  // 20 dmDuplex
    N(600),                // 21 dmYResolution
    N(3),                  // 22 dmTTOption
    N(0),                  // 23 dmCollate
    T(u"A4"),              // 24 dmFormName
    N(1),                  // 25 dmICMMethod
    N(1),                  // 26 dmICMIntent
    N(1),                  // 27 dmMediaType
    N(1),                  // 28 dmDitherType
    N(1),                  // 29 smallest dmScale
    N(1000),               // 30 largest dmScale
    N(1),                  // 31 smallest dmCopies
    N(999),                // 32 largest dmCopies
    N(0x76697270),         // 33 private-part tag ("priv")
    N(0),                  // 34 reserved
    N(322),                // 35 private DEVMODE version
    N(179),                // 36 model id
    N(0),                  // 37 driver type
    N(600),                // 38 xdmDstResolutionW
    N(600),                // 39 xdmDstResolutionH
    N(0),                  // 40 xdmLanguageID
    N(0),                  // 41 xdmDspLanguageID
    N(0),                  // 42 xdmDspUnit
    N(9),                  // 43
    N(0),                  // 44 xdmExtPrintArea
    N(16),                 // 45 xdmWENXVer
    N(32),                 // 46
    T(u"01.00"),           // 47 version text
    T(u"01.00"),           // 48 version text
    T(u"JP"),              // 49 default region code
    T(u""),                // 50
    T(u"TV52D472.ini"),    // 51 driver INI in the driver directory
    T(u"TV07C440.dll"),    // 52 companion library
    T(u"TV52D440.DLL"),    // 53 settings library
    N(0),                  // 54 reserved
    T(u"Kx40Dt64.dll"),    // 55 status data library
    T(u""),                // 56
    T(u"9.00"),            // 57 driver version text
    N(322),                // 58 private DEVMODE version
    N(4250),               // 59 smallest custom paper width (1/1200 inch)
    N(14408),              // 60 largest custom paper width
    N(6992),               // 61 smallest custom paper length
    N(28346),              // 62 largest custom paper length
    T(u"TVINST.INI"),      // 63 installer INI
    IdentitySlot{.models = &kModelList},  // 64 model list
}};
