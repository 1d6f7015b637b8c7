// Device capabilities: one row per code names where its answer comes from and who answers it.
#include "capabilities.h"

#include <cstring>

#include "base/accessors.h"
#include "base/context.h"
#include "base/devmode_ui.h"
#include "core/build_switches.h"
#include "core/derived_paper.h"
#include "settings/devmode_defaults.h"
#include "core/devmode_layout.h"
#include "settings/devmode_merge.h"
#include "core/printer_services.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "entry_frame.h"
#include "install/first_use.h"
#include "install/printer_init.h"
#include "printer/printer_data.h"
#include "model/model_query.h"
#include "model/paper_geometry.h"
#include "printer/work_paths.h"
#include "sheets/ui_rules_lists.h"
#include "store/sort_type.h"
#include "store/display_texts.h"
#include "store/ini_access.h"
#include "store/setting_codec.h"
#include "store/user_sizes.h"

namespace {

constexpr LONG kUnsupported = -1;
constexpr DWORD kLastCode = DC_NUP;

constexpr DWORD kTraySlots = 32;
constexpr BYTE kLockNupOn = 0x08;
constexpr BYTE kLockNupOff = 0x10;
constexpr BYTE kLockDuplexForced = 0x20;
constexpr DWORD kFrontFuncDeviceFonts = 0x1;

// Output slots in characters.
constexpr DWORD kPaperNameChars = 64;
constexpr DWORD kBinNameChars = 24;
constexpr DWORD kMediaNameChars = 64;
constexpr DWORD kPersonalityChars = 32;

constexpr DWORD kMergeFlags = kMergeDeviceCaps | kMergeInBuffer;
constexpr DWORD kDefaultsForced = 3;  // the defaults block of the model, whatever the printer stored

enum class Source : BYTE {
  kNone,          // -1
  kConstant,      // the row's number
  kTemplate,      // the context template, no context created
  kPrinter,       // printer data, the stored DEVMODE or the driver INI
  kContext,       // a device-capability context with the caller's DEVMODE merged in
  kContextNoMerge,
};

// A context answer. A list names the bytes of one entry: it is counted first, filled into a buffer
// of that count and copied out only when the second walk found as many.
using ContextAnswer = LONG (*)(DriverContext* context, void* output);
using PrinterAnswer = LONG (*)(HANDLE printer, DWORD code, void* output);

struct CapabilityRow {
  Source source;
  LONG constant;
  ContextAnswer context;  // kTemplate, kContext, kContextNoMerge
  SIZE_T listEntryBytes;  // 0: not a list
  PrinterAnswer printer;  // kPrinter
};

LONG Fields(DriverContext* c, void*) {
  const SettingsBlock* block = CfgGetSettingsBlock(c);
  return block != nullptr ? LONG(reinterpret_cast<const DEVMODEW*>(block->bytes)->dmFields) : kUnsupported;
}
LONG Papers(DriverContext* c, void* out) { return MdlListPaperCodes(c, static_cast<WORD*>(out), kSetPaperSize); }
LONG PaperSizes(DriverContext* c, void* out) {
  return MdlListPaperDimensions(c, static_cast<LONG*>(out), kSetPaperSize);
}
LONG Bins(DriverContext* c, void* out) { return MdlListBinCodes(c, static_cast<WORD*>(out)); }
LONG BinNames(DriverContext* c, void* out) { return MdlListBinNames(c, static_cast<WCHAR*>(out), kBinNameChars); }
LONG Resolutions(DriverContext* c, void* out) { return ShtListResolutionPairs(c, static_cast<LONG*>(out)); }
LONG PaperNames(DriverContext* c, void* out) {
  return MdlListPaperNames(c, static_cast<WCHAR*>(out), kPaperNameChars, kSetPaperSize);
}
LONG TrueType(DriverContext* c, void*) { return UiGetTrueTypeCapability(c); }
LONG Collate(DriverContext* c, void*) { return UiGetCollateCapability(c); }
LONG MediaReady(DriverContext* c, void* out) { return UiListMediaReady(c, static_cast<WCHAR*>(out)); }
LONG Staple(DriverContext* c, void*) { return UiGetStapleCapability(c); }
LONG NotAnswered(DriverContext*, void*) { return kUnsupported; }

LONG IdentityNumber(DriverContext* c, DWORD slot) { return LONG(c->identity->slots[slot].number); }
// The extents are the answer itself; the application's output block may have any size, or none,
// so nothing is written into it.
LONG MinExtent(DriverContext* c, void*) { return LONG(MdlGetPaperExtent(c, nullptr, 4)); }
LONG MaxExtent(DriverContext* c, void*) { return LONG(MdlGetPaperExtent(c, nullptr, 5)); }
LONG Version(DriverContext* c, void*) { return IdentityNumber(c, kIdSpecVersion); }
LONG Driver(DriverContext* c, void*) { return IdentityNumber(c, kIdDriverVersion); }
LONG Copies(DriverContext* c, void*) { return IdentityNumber(c, kIdMaxCopies); }
LONG Orientation(DriverContext* c, void*) { return MdlGetLandscapeAngle(c); }

LONG Duplex(HANDLE printer, DWORD code, void*) { return UiGetDuplexCapability(printer, code); }
LONG PrintRate(HANDLE printer, DWORD, void*) { return UiGetPrintRatePpm(printer); }
LONG Personality(HANDLE, DWORD, void* out) { return UiGetPersonality(static_cast<WCHAR*>(out)); }
LONG ColorDevice(HANDLE printer, DWORD code, void*) { return UiGetStoredDevmodeCapability(printer, code); }
LONG Nup(HANDLE printer, DWORD, void* out) {
  BYTE lock = 0;
  if (!PrnReadLockInfoBits(printer, &lock, kSetLock000InfoBitDefault)) lock = 0;
  return UiListNupValues(printer, lock, static_cast<LONG*>(out));
}

constexpr CapabilityRow None() { return {Source::kNone, 0, nullptr, 0, nullptr}; }
constexpr CapabilityRow Constant(LONG value) { return {Source::kConstant, value, nullptr, 0, nullptr}; }
constexpr CapabilityRow Template(ContextAnswer answer) { return {Source::kTemplate, 0, answer, 0, nullptr}; }
constexpr CapabilityRow Printer(PrinterAnswer answer) { return {Source::kPrinter, 0, nullptr, 0, answer}; }
constexpr CapabilityRow Context(ContextAnswer answer, SIZE_T entryBytes = 0) {
  return {Source::kContext, 0, answer, entryBytes, nullptr};
}
constexpr CapabilityRow ContextNoMerge(ContextAnswer answer) {
  return {Source::kContextNoMerge, 0, answer, 0, nullptr};
}

// Indexed by code; row 0 stands for every code outside 1-33.
constexpr CapabilityRow kCapabilities[kLastCode + 1] = {
    None(),
    Context(Fields),                                           // DC_FIELDS
    Context(Papers, sizeof(WORD)),                             // DC_PAPERS
    Context(PaperSizes, 2 * sizeof(LONG)),                     // DC_PAPERSIZE
    Template(MinExtent),                                       // DC_MINEXTENT
    Template(MaxExtent),                                       // DC_MAXEXTENT
    Context(Bins, sizeof(WORD)),                               // DC_BINS
    Printer(Duplex),                                           // DC_DUPLEX
    Constant(LONG(kPublicDevmodeSize)),                        // DC_SIZE
    Constant(LONG(kPrivateDevmodeSize)),                       // DC_EXTRA
    Template(Version),                                         // DC_VERSION
    Template(Driver),                                          // DC_DRIVER
    Context(BinNames, kBinNameChars * sizeof(WCHAR)),          // DC_BINNAMES
    Context(Resolutions, 2 * sizeof(LONG)),                    // DC_ENUMRESOLUTIONS
    Constant(0),                                               // DC_FILEDEPENDENCIES
    ContextNoMerge(TrueType),                                  // DC_TRUETYPE
    Context(PaperNames, kPaperNameChars * sizeof(WCHAR)),      // DC_PAPERNAMES
    Template(Orientation),                                     // DC_ORIENTATION
    Template(Copies),                                          // DC_COPIES
    Context(NotAnswered),                                      // DC_BINADJUST
    Context(NotAnswered),                                      // DC_EMF_COMPLIANT
    ContextNoMerge(NotAnswered),                               // DC_DATATYPE_PRODUCED
    Context(Collate),                                          // DC_COLLATE
    None(),                                                    // DC_MANUFACTURER
    None(),                                                    // DC_MODEL
    Printer(Personality),                                      // DC_PERSONALITY
    Printer(PrintRate),                                        // DC_PRINTRATE
    Constant(PRINTRATEUNIT_PPM),                               // DC_PRINTRATEUNIT
    None(),                                                    // DC_PRINTERMEM
    Context(MediaReady, kMediaNameChars * sizeof(WCHAR)),      // DC_MEDIAREADY
    Context(Staple),                                           // DC_STAPLE
    Printer(PrintRate),                                        // DC_PRINTRATEPPM
    Printer(ColorDevice),                                      // DC_COLORDEVICE
    Printer(Nup),                                              // DC_NUP
};

const CapabilityRow& RowOf(DWORD code) {
  const DWORD low = code & 0xFFFF;
  return low <= kLastCode ? kCapabilities[low] : kCapabilities[0];
}

// The context template seen as a context: its identity and shared tables, no settings. Answers
// of the template read only these.
DriverContext TemplateView() {
  const DriverDatabase* database = CfgGetContextTemplate();
  DriverContext view{};
  view.uiNames = database->uiNames;
  view.valueNames1 = database->valueNames1;
  view.valueNames2 = database->valueNames2;
  view.messages = database->messages;
  view.identity = const_cast<DriverIdentity*>(database->identity);
  return view;
}

// A list into the caller's output: counted, filled into a buffer of that count, and copied out
// only when the fill found exactly as many entries.
LONG ListInto(const CapabilityRow& row, DriverContext* context, void* output) {
  const LONG count = row.context(context, nullptr);
  if (count <= 0 || output == nullptr) return count;
  void* own = CfgAllocZeroed(SIZE_T(count) * row.listEntryBytes);
  if (own == nullptr) return kUnsupported;
  const LONG filled = row.context(context, own);
  if (filled == count) std::memcpy(output, own, SIZE_T(count) * row.listEntryBytes);
  CfgFreeIfSet(own);
  return filled == count ? count : kUnsupported;
}

// The stored DEVMODE of this driver in a PRINTER_INFO_2 of `size` bytes (as the spooler returned
// it) into `buffer` (zero-filled first); 0 when the record holds none of this driver's.
DWORD CopyStoredDevmode(const BYTE* bytes, SIZE_T size, DEVMODEW* buffer) {
  std::memset(buffer, 0, kDevmodeSize);
  if (size < sizeof(PRINTER_INFO_2W)) return 0;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(bytes);
  const auto* stored = reinterpret_cast<const BYTE*>(info->pDevMode);
  // The record must lie inside what the spooler returned; only this driver's own counts.
  if (stored == nullptr || stored < bytes || stored >= bytes + size) return 0;
  const SIZE_T available = SIZE_T(bytes + size - stored);
  if (!CfgIsOwnPrivateDevmode(info->pDevMode, available)) return 0;
  SIZE_T copy = SIZE_T(info->pDevMode->dmSize) + info->pDevMode->dmDriverExtra;
  if (copy > available) copy = available;
  if (copy > kDevmodeSize) copy = kDevmodeSize;
  std::memcpy(buffer, stored, copy);
  return 1;
}

// The DEVMODE a query without one answers for: the printer's stored DEVMODE of this driver, else the
// model's defaults. Never the context's own, which holds whatever the last query of the cache
// merged. `record` (may be null): the printer's PRINTER_INFO_2 read earlier in this call, with
// nothing written since, which spares reading it again. Null without memory.
DEVMODEW* PrinterDevmode(HANDLE printer, DriverContext* context, const PRINTER_INFO_2W* record) {
  auto* devmode = static_cast<DEVMODEW*>(CfgAllocZeroed(kDevmodeSize));
  if (devmode == nullptr) return devmode;
  const SIZE_T recordBytes = record != nullptr ? GlobalSize(const_cast<PRINTER_INFO_2W*>(record)) : 0;
  const DWORD stored = recordBytes != 0 ? CopyStoredDevmode(reinterpret_cast<const BYTE*>(record), recordBytes, devmode)
                                        : UiReadStoredDevmode(printer, devmode);
  if (stored) return devmode;
  SettingsBlock* defaults = CfgCreateDefaultSettingsBlockEx(context, kDefaultsForced);
  if (defaults == nullptr) {
    CfgFreeIfSet(devmode);
    return nullptr;
  }
  std::memcpy(devmode, defaults->bytes, kDevmodeSize);
  CfgFreeIfSet(defaults);
  return devmode;
}

// Merges the printer's DEVMODE, then the caller's over it when the caller gives one. The context
// comes from a cache that hands it back as the last query left it: a caller's DEVMODE that sets
// only some fields must find the printer's values in the others, not the last caller's.
DWORD MergeQueryDevmode(HANDLE printer, DriverContext* context, const DEVMODEW* devmode,
                        const PRINTER_INFO_2W* record) {
  DEVMODEW* own = PrinterDevmode(printer, context, record);
  if (own == nullptr) return 0;
  const DWORD merged = CfgMergeDevmode(context, own, kMergeFlags);
  CfgFreeIfSet(own);
  if (!merged || devmode == nullptr) return merged;
  return CfgMergeDevmode(context, devmode, kMergeFlags);
}

}  // namespace

DWORD UiDeviceCapabilities(HANDLE printer, const WCHAR* /*deviceName*/, DWORD code, void* output,
                           const DEVMODEW* devmode) {
  const CapabilityRow& row = RowOf(code);
  switch (row.source) {
    case Source::kConstant:
      return DWORD(row.constant);
    case Source::kTemplate: {
      DriverContext view = TemplateView();
      return DWORD(row.context(&view, output));
    }
    case Source::kPrinter:
      return DWORD(row.printer(printer, code & 0xFFFF, output));
    case Source::kContext:
    case Source::kContextNoMerge:
      return DWORD(UiGetContextCapability(printer, code & 0xFFFF, output, devmode));
    case Source::kNone:
      break;
  }
  return DWORD(kUnsupported);
}

LONG UiGetContextCapability(HANDLE printer, DWORD code, void* output, const DEVMODEW* devmode) {
  const CapabilityRow& row = RowOf(code);
  if (row.source != Source::kContext && row.source != Source::kContextNoMerge) return kUnsupported;
  UiEntryFrame frame(printer, 0, UiFirstUseCheck::kRememberedUnlessRenamed);
  if (frame.info2() == nullptr || frame.firstUse() != 1) return kUnsupported;
  DriverContext* context = BaseCreateContext(printer, printer, nullptr, kKindDeviceCaps, frame.info2(), frame.info3());
  if (context == nullptr) return kUnsupported;
  // A renamed printer's values move to its new name before anything is read from them; the
  // first-use check waits until then, and its answer does not stop the query.
  if (frame.renamed()) {
    InstHandlePrinterRename(context);
    InstCheckFirstUse(printer, 0, frame.info2(), frame.info3());
  }
  LONG answer = kUnsupported;
  const PRINTER_INFO_2W* record = frame.firstUseRemembered() && !frame.renamed() ? frame.info2() : nullptr;
  if (row.source == Source::kContextNoMerge || MergeQueryDevmode(printer, context, devmode, record) != 0)
    answer = row.listEntryBytes != 0 ? ListInto(row, context, output) : row.context(context, output);
  // Applications ask many capabilities in a row: the context waits in cache 1 for the next one.
  CfgDestroyContext(context, kReleaseToCache1);
  return answer;
}

DWORD UiReadStoredDevmode(HANDLE printer, DEVMODEW* buffer) {
  if (buffer == nullptr) return 0;
  std::memset(buffer, 0, kDevmodeSize);
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed < sizeof(PRINTER_INFO_2W)) return 0;
  auto* bytes = static_cast<BYTE*>(CfgAllocZeroed(needed));
  if (bytes == nullptr) return 0;
  const DWORD copied = GetPrinterW(printer, 2, bytes, needed, &needed) ? CopyStoredDevmode(bytes, needed, buffer) : 0;
  CfgFreeIfSet(bytes);
  return copied;
}

LONG UiGetStoredDevmodeCapability(HANDLE printer, DWORD code) {
  if (code != DC_COLORDEVICE) return kUnsupported;
  auto* stored = static_cast<DEVMODEW*>(CfgAllocZeroed(kDevmodeSize));
  if (stored == nullptr) return kUnsupported;
  LONG answer = kUnsupported;
  if (UiReadStoredDevmode(printer, stored)) {
    BYTE lock = 0;
    if (!PrnReadLockInfoBits(printer, &lock, kSetLock001InfoBitColor)) lock = 0;
    answer = LONG(ShtIsColorDeviceAllowed(lock, stored));
  }
  CfgFreeIfSet(stored);
  return answer;
}

LONG UiGetDuplexCapability(HANDLE printer, DWORD /*code*/) {
  const SettingItem* item = CfgFindDatabaseItem(kSetSourceOptionTypeDuplex);
  DWORD value = 0;
  if (item == nullptr || item->key == nullptr || !StoGetPrinterDataValue(printer, &value, sizeof(value), item->key))
    return kUnsupported;
  if (value != 0) return 1;
  BYTE lock = 0;
  if (!PrnReadLockInfoBits(printer, &lock, kSetLock000InfoBitDefault)) lock = 0;
  return CfgIsFeatureKindAvailable(nullptr, kFeatureLocks, 0) && (lock & kLockDuplexForced) != 0 ? 1 : 0;
}

LONG UiGetTrueTypeCapability(DriverContext* context) {
  const bool deviceFonts = (CfgGetSettingValue(context, kSetFrontFunc) & kFrontFuncDeviceFonts) != 0;
  return deviceFonts ? LONG(DCTT_BITMAP | DCTT_SUBDEV) : LONG(DCTT_BITMAP);
}

LONG UiGetCollateCapability(DriverContext* context) { return StoHasSortTypeValues(context) != 0 ? 1 : 0; }

LONG UiGetPersonality(WCHAR* output) {
  static constexpr WCHAR kPersonality[] = u"WENX";
  if (output != nullptr) {
    std::memset(output, 0, kPersonalityChars * sizeof(WCHAR));
    std::memcpy(output, kPersonality, sizeof(kPersonality));
  }
  return 1;
}

LONG UiGetPrintRatePpm(HANDLE printer) {
  WCHAR ini[MAX_PATH] = {};
  WCHAR section[MAX_PATH] = {};
  if (!PrnGetDriverIniPathByPrinter(printer, ini, MAX_PATH) || ini[0] == 0) return 0;
  PrnGetPrinterDriverName(printer, section, MAX_PATH);
  if (section[0] == 0) return 0;
  return LONG(StoReadIniInt(section, u"PPM", 0, ini));
}

LONG UiListMediaReady(DriverContext* context, WCHAR* output) {
  DWORD codes[kTraySlots];
  ULONG_PTR values[kTraySlots];
  DWORD kept = 0;
  for (DWORD tray = 0; tray < kTraySlots; ++tray) {
    if (CfgGetSettingValue(context, kSetTrayField0 + tray) == 0) continue;
    const DWORD code = DWORD(CfgGetSettingValue(context, kSetTray1Paper + tray));
    if (code == 0) continue;
    bool seen = false;
    for (DWORD i = 0; i < kept && !seen; ++i) seen = codes[i] == code;
    if (seen) continue;
    codes[kept] = code;
    values[kept] = CfgGetOptionValue(context, kSetTray1Paper + tray);
    ++kept;
  }
  if (output == nullptr) return LONG(kept);
  bool sizesLoaded = false;
  for (DWORD i = 0; i < kept; ++i) {
    WCHAR* slot = output + SIZE_T(i) * kMediaNameChars;
    std::memset(slot, 0, kMediaNameChars * sizeof(WCHAR));
    if (codes[i] >= kPaperUserFirst && codes[i] <= kPaperUserLast) {
      if (!sizesLoaded) StoReloadAllUserSizes(context);
      sizesLoaded = true;
      StoGetUserSizeListName(context, codes[i], slot, kMediaNameChars);
    } else if (values[i] <= 0xFFFF) {
      StoLoadResourceString(context, DWORD(values[i]), slot, kMediaNameChars, TRUE);
    }
    slot[kMediaNameChars - 1] = 0;
  }
  return LONG(kept);
}

LONG UiGetStapleCapability(DriverContext* context) { return ShtHasAllowedValues(context, kSetStapleType) ? 1 : 0; }

LONG UiListNupValues(HANDLE printer, BYTE lockBits, LONG* output) {
  DWORD rows = 0;
  const NupRow* table = BaseGetNupTable(&rows);
  const bool locked = (lockBits & kLockNupOn) != 0 && (lockBits & kLockNupOff) == 0;
  if (!locked || !CfgIsFeatureKindAvailable(nullptr, kFeatureLocks, 0)) {
    for (DWORD i = 0; output != nullptr && i < rows; ++i) output[i] = table[i].pagesPerSheet;
    return LONG(rows);
  }
  // Locked: one page a sheet, and the kind the printer's stored settings lock it to.
  auto* stored = static_cast<DEVMODEW*>(CfgAllocZeroed(kDevmodeSize));
  if (stored == nullptr) return 0;
  const bool read = UiReadStoredDevmode(printer, stored) != 0;
  const LONG kind = BaseGetNupPostKind(stored);
  CfgFreeIfSet(stored);
  if (!read) return 0;
  LONG written = 0;
  for (DWORD i = 0; i < rows; ++i) {
    if (table[i].kind != 0) continue;
    if (output != nullptr) output[written] = table[i].pagesPerSheet;
    ++written;
    break;
  }
  for (DWORD i = 0; kind != 0 && i < rows; ++i) {
    if (table[i].kind != kind) continue;
    if (output != nullptr) output[written] = table[i].pagesPerSheet;
    ++written;
    break;
  }
  return written;
}
