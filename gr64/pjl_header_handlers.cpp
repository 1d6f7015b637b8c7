// Header handlers: the settings whose header text is not simply their formatted value (date and
// time, driver and printer names, file paths, scaled margins and shifts, the chapter lines, the
// page-number forms and the colour-rendering profile). Every handler reports its command handled,
// also when it writes nothing, and adds the same text in both passes.
#include <windows.h>
#include <winddi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/extension_modules.h"
#include "core/module_data.h"
#include "core/settings_store.h"
#include "core/system_services.h"
#include "db/setting_ids.h"
#include "escape_texts.h"
#include "model/model_query.h"
#include "pjl_header.h"
#include "pjl_header_private.h"
#include "settings/module_chapters.h"
#include "store/display_texts.h"
#include "store/paths.h"

namespace {

// Handler numbers of the settings' header handlers.
enum HeaderHandler : ULONG_PTR {
  kHandlerDateTime = 1,
  kHandlerMargin = 2,
  kHandlerNames = 3,
  kHandlerSettingsIni = 5,
  kHandlerLogFile = 6,
  kHandlerLogLibrary = 7,
  kHandlerShiftX = 9,
  kHandlerShiftY = 10,
  kHandlerChapters = 11,
  kHandlerDriverDirectory = 12,
  kHandlerPageForm = 13,
  kHandlerColorProfile = 102,
};

constexpr char kLineEnd[] = " \r\n";

// prefix, text, suffix when the text is not empty; nothing otherwise.
void AppendNonEmpty(GrHeaderText& out, const GrItemCommand& command, const char* text) {
  if (text != nullptr && text[0] != 0) GrAppendWrappedText(out, command, text);
}

// --- 1: date and time ----------------------------------------------------------------------------

// Field values that keep the fixed width: the measure pass and the write pass read the clock at
// different moments and must still count the same number of bytes.
unsigned Clamp(unsigned value, unsigned most) { return value > most ? most : value; }

int EmitDateTime(const GrItemCommand& command, GrHeaderText& out) {
  // One reading for both texts: two readings could straddle midnight and pair a date with the
  // time of the next day.
  ENG_TIME_FIELDS now{};
  EngQueryLocalTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "\"%04u/%02u/%02u\"", Clamp(now.usYear, 9999), Clamp(now.usMonth, 99),
                Clamp(now.usDay, 99));
  out.Append("@PJL SET DATE = ");
  out.Append(text);
  out.Append(kLineEnd);
  std::snprintf(text, sizeof text, "\"%02u:%02u:%02u\"", Clamp(now.usHour, 99), Clamp(now.usMinute, 99),
                Clamp(now.usSecond, 99));
  GrAppendWrappedText(out, command, text);
  return 1;
}

// --- 2, 9, 10: margins and shifts ----------------------------------------------------------------

int EmitScaledOffset(const GrItemCommand& command, GrHeaderText& out) {
  int64_t multiplier = 1;
  int64_t divisor = 1;
  if (!GrGetNumericScale(command.node, &multiplier, &divisor)) return 1;
  ContextSettingItem* resolutionItem = nullptr;
  const ULONG_PTR resolution = CfgGetSettingValue(command.context, kSetDstResolutionW, &resolutionItem);
  // Settings hold 1200-dpi dots; the printer wants dots of the output resolution.
  int64_t product = 0;
  if (__builtin_mul_overflow(GrSignedSettingValue(command.item, command.value), multiplier, &product) ||
      __builtin_mul_overflow(product, GrSignedSettingValue(resolutionItem, resolution), &product)) {
    return 1;
  }
  int64_t value = product / (divisor * 1200);
  const ULONG_PTR direction = CfgGetSettingValue(command.context, kSetShiftDir);
  const ULONG_PTR handler = command.item->specialCode;
  // Directions 2 and 4 shift to the left, 3 and 4 to the top.
  if ((handler == kHandlerShiftX && (direction == 2 || direction == 4)) ||
      (handler == kHandlerShiftY && (direction == 3 || direction == 4))) {
    value = -value;
  }
  GrAppendWrappedNumber(out, command, value);
  return 1;
}

// --- 3: driver and printer names -----------------------------------------------------------------

int EmitDriverAndPrinterName(const GrItemCommand& command, GrHeaderText& out) {
  const ContextWorkArea* work = CfgGetWorkArea(command.context);
  if (work == nullptr) return 1;
  const WCHAR* driver = work->modelKey;
  if (driver[0] == 0 && work->printerInfo != nullptr && work->printerInfo->pDriverName != nullptr) {
    driver = work->printerInfo->pDriverName;
  }
  const WCHAR* queue = work->queueName;
  if (queue[0] == 0 && work->printerInfo != nullptr && work->printerInfo->pPrinterName != nullptr) {
    queue = work->printerInfo->pPrinterName;
  }
  char name[kGrPathBytes + 1];
  if (GrWideToAnsi(driver, kQueueNameChars, name, sizeof name) != 0) {
    out.Append("@PJL SET WENXDRIVERNAME = \"");
    out.Append(name);
    out.Append("\"");
    out.Append(kLineEnd);
  }
  if (GrWideToAnsi(queue, kQueueNameChars, name, sizeof name) != 0) {
    GrAppendWrappedText(out, command.prefix, nullptr, nullptr);
    out.Append("\"");
    out.Append(name);
    out.Append("\"");
    GrAppendWrappedText(out, nullptr, command.suffix, nullptr);
  }
  return 1;
}

// --- 5, 6, 7, 12: paths and file names -----------------------------------------------------------

int EmitPathText(const GrItemCommand& command, GrHeaderText& out, const WCHAR* path, size_t maxChars) {
  char text[kGrPathBytes + 1];
  GrWideToAnsi(path, maxChars, text, sizeof text);
  AppendNonEmpty(out, command, text);
  return 1;
}

int EmitSettingsIniPath(const GrItemCommand& command, GrHeaderText& out) {
  return EmitPathText(command, out, StoGetSettingsIniPath(command.context), MAX_PATH);
}

int EmitDriverDirectory(const GrItemCommand& command, GrHeaderText& out) {
  return EmitPathText(command, out, StoGetDriverDirectory(command.context), MAX_PATH);
}

// The log file name is read into a 260-byte buffer, as the printer data value is kept.
constexpr DWORD kLogNameBytes = 260;

int EmitLogFileName(const GrItemCommand& command, GrHeaderText& out) {
  WCHAR name[kLogNameBytes / sizeof(WCHAR)] = {};
  GrGetLogFileName(name, sizeof name, command.context);
  return EmitPathText(command, out, name, std::size(name));
}

int EmitLogLibraryName(const GrItemCommand& command, GrHeaderText& out) {
  WCHAR name[kLogNameBytes / sizeof(WCHAR)] = {};
  GrGetLogFileName(name, sizeof name, command.context);
  char text[kGrPathBytes + 1];
  const size_t length = GrWideToAnsi(name, std::size(name), text, sizeof text);
  // The log library sits beside the log file under the same name with the library extension.
  if (length > 3) std::memcpy(text + length - 3, "DLL", 3);
  AppendNonEmpty(out, command, text);
  return 1;
}

// --- 11: chapters --------------------------------------------------------------------------------

struct ChapterTray {
  WORD tray;
  BYTE print;
};

// The command text of a chapter tray value, by the tray item's base type.
const char* TrayCommandText(DriverContext* context, WORD trayValue) {
  const DescriptionItemNode* at = MdlLookupItemNode(kSetChapterTray, context);
  if (at == nullptr) return nullptr;
  const auto node = MdlReadRecord<DescriptionItemNode>(at);
  switch (GrGetItemBaseType(kSetChapterTray, context)) {
    case 1: {
      const ContextSettingItem* item = CfgFindSettingItem(context, kSetChapterTray);
      if (MdlValueFormOfType(node.type) == kMdlFormNone || MdlValueFormOfType(node.type) >= kMdlFormBoolean) {
        return nullptr;
      }
      for (uint64_t entryAt = node.values; entryAt != 0;) {
        const ValueEntry entry = MdlReadRecord<ValueEntry>(MdlAddress(entryAt));
        if (WORD(CfgMapOptionToRawValue(context, item, WORD(entry.code))) == trayValue) {
          return entry.command != 0 ? reinterpret_cast<const char*>(MdlAddress(entry.command)) : nullptr;
        }
        entryAt = entry.next;
      }
      return nullptr;
    }
    case 4: {
      if (node.values == 0 || MdlValueFormOfType(node.type) != kMdlFormBoolean) return nullptr;
      const auto record = MdlReadRecord<BooleanValueRecord>(MdlAddress(node.values));
      const uint64_t text = trayValue != 0 ? record.trueCommand : record.falseCommand;
      return text != 0 ? reinterpret_cast<const char*>(MdlAddress(text)) : nullptr;
    }
    default:
      return nullptr;
  }
}

// A decimal number at the start of `text` (blanks, then an optional sign, then digits up to the
// first non-digit), read within `chars` characters; 0 when there is none. Answers where it stopped.
size_t ReadNumber(const WCHAR* text, size_t chars, LONG* value) {
  size_t i = 0;
  while (i < chars && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < chars && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t number = 0;
  for (; i < chars && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (number <= 0x7FFFFFFF) number = number * 10 + (text[i] - u'0');
  }
  if (number > 0x7FFFFFFF) number = 0x7FFFFFFF;
  *value = LONG(negative ? -number : number);
  return i;
}

void EmitNumberedLine(GrHeaderText& out, const char* word, LONG number, const char* value) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%ld", word, long(number));
  GrEmitPjlSetLine(out, name, value);
}

void EmitNumberedNumberLine(GrHeaderText& out, const char* word, LONG number, LONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", long(value));
  EmitNumberedLine(out, word, number, text);
}

// The chapter page's tray line: the place of its tray in the tray list; no line for a tray that
// did not fit the list.
void EmitPageTrayLine(GrHeaderText& out, LONG entry, const ChapterTray* trays, LONG trayCount, WORD tray) {
  for (LONG j = 0; j < trayCount; ++j) {
    if (trays[j].tray != tray) continue;
    char value[32];
    std::snprintf(value, sizeof value, "CHAPTERPRINTTRAY%ld", long(j + 1));
    EmitNumberedLine(out, "CHAPTERPAGETRAY", entry, value);
    return;
  }
}

int EmitChapterSettings(const GrItemCommand& command, GrHeaderText& out) {
  GrFormatBooleanValue(command, out);
  DriverContext* context = command.context;
  const auto entries = LONG(CfgGetSettingValue(context, kSetChapterNum));
  const auto trayMax = LONG(CfgGetSettingValue(context, kSetChapterTrayMax));
  if (command.value == 0 || entries <= 0 || trayMax <= 0) return 1;
  auto* trays = static_cast<ChapterTray*>(CfgAllocZeroed(SIZE_T(trayMax) * sizeof(ChapterTray)));
  if (trays == nullptr) return 1;

  // The trays that copy pages and page ranges print on, each once; the list never grows beyond
  // its room.
  LONG trayCount = 0;
  for (LONG n = 0; n < entries; ++n) {
    const ChapterRecord* record = CfgGetChapterRecord(context, n);
    if (record == nullptr) break;
    if (record->kind != kChapterKindCopy && record->kind != 3) continue;
    LONG j = 0;
    while (j < trayCount && trays[j].tray != record->tray) ++j;
    if (j < trayCount) {
      if (record->print != 0) trays[j].print = record->print;
    } else if (trayCount < trayMax) {
      trays[trayCount++] = {record->tray, record->print};
    }
  }

  const bool duplex = CfgGetSettingValue(context, kSetFuncSelectDuplex) != 0;
  for (LONG i = 0; i < trayCount; ++i) {
    EmitNumberedLine(out, "CHAPTERPRINTTRAY", i + 1, TrayCommandText(context, trays[i].tray));
    EmitNumberedLine(out, "CHAPTERPRINTDUPLEX", i + 1, duplex && trays[i].print == kChapterPrintOn ? "ON" : "OFF");
  }

  for (LONG n = 0; n < entries; ++n) {
    const ChapterRecord* record = CfgGetChapterRecord(context, n);
    if (record == nullptr) break;
    const LONG k = n + 1;
    if (record->kind != 3) EmitNumberedNumberLine(out, "CHAPTERPAGENUMBER", k, SHORT(record->page));
    if (record->kind == 3) {
      LONG first = 0;
      size_t at = ReadNumber(record->range, kChapterRangeChars, &first);
      while (at < kChapterRangeChars && record->range[at] != 0 && record->range[at] != u'-') ++at;
      LONG last = first;
      if (at < kChapterRangeChars && record->range[at] == u'-') {
        ReadNumber(record->range + at + 1, kChapterRangeChars - at - 1, &last);
      }
      EmitNumberedNumberLine(out, "CHAPTERPAGESTART", k, first);
      EmitNumberedNumberLine(out, "CHAPTERPAGEEND", k, last);
      EmitPageTrayLine(out, k, trays, trayCount, record->tray);
    } else if (record->kind == kChapterKindCopy) {
      const bool copy = record->print == kChapterPrintOn || record->print == kChapterPrintDuplex;
      EmitNumberedLine(out, "CHAPTERPAGE", k, copy ? "COPY" : "BLANK");
      EmitPageTrayLine(out, k, trays, trayCount, record->tray);
    } else {
      EmitNumberedLine(out, "CHAPTERPAGE", k, "BREAK");
    }
  }
  CfgFreeIfSet(trays);
  return 1;
}

// --- 13: page-number forms -----------------------------------------------------------------------

int EmitPageNumberForm(const GrItemCommand& command, GrHeaderText& out) {
  const WORD form = WORD(command.value);
  if (const WORD stringId = GrFindPageFormStringId(form)) {
    // Loaded into this call's buffer, never into the shared table, so that two jobs of one
    // process can build their headers at the same time.
    WCHAR localized[kGrPathBytes + 1] = {};
    StoLoadResourceString(command.context, stringId, localized, DWORD(std::size(localized)), FALSE);
    char text[kGrPathBytes + 1];
    GrWideToAnsi(localized, kGrPathBytes, text, sizeof text);
    GrAppendWrappedText(out, command, text);
    return 1;
  }
  if (const char* text = GrFindValueCommandText(command.node, form)) GrAppendWrappedText(out, command, text);
  return 1;
}

// --- 102: colour-rendering profile ---------------------------------------------------------------

constexpr DWORD kAdjustPerObject = 1;
constexpr DWORD kFirstStoredProfile = 200;
constexpr DWORD kLastStoredProfile = 215;
constexpr DWORD kProfileCommandPage = 114;  // +1 text, +2 line art, +3 image
constexpr DWORD kProfilePage = 4011;
constexpr DWORD kProfilePathControl = 2825;
constexpr DWORD kProfilePathChars = 522;

// The object class a variant of the profile item stands for: 0 text, 1 line art, 2 image.
DWORD ObjectClass(WORD variant) { return variant == 0 ? 0 : variant <= 2 ? 1 : 2; }

// A grey mode of the whole page replaced by the colour mode that suits the variant's objects.
DWORD ReplaceGreyMode(WORD variant, DWORD mode) {
  if (mode < 128 || mode > 131) return mode;
  if (variant == 3 || mode == 129) return 2;
  const bool textLike = mode == 128 || mode == 130;
  if ((variant == 1 || variant == 2) && textLike) return 1;
  if (variant == 0 && textLike) return 6;
  return 0;
}

// Profile file names: ours, built by one rule: "CR", the three-digit model id, the three-digit
// mode that has its own file ("000" for the model's base file), extension "qcm"; models without
// files of their own use "CRCOM" and the mode. Models of the first group have files for modes 2, 6
// and 32; those of the second also for 36 (the file of 32) and 37. One model has a fixed file.
struct ProfileGroup {
  WORD models[6];
  bool secondGroup;
};
constexpr ProfileGroup kProfileGroups[] = {
    {{143, 147, 149, 152, 156, 164}, false},
    {{160, 162, 170, 172, 179, 188}, true},
};
constexpr WORD kFixedProfileModel = 181;
constexpr char kFixedProfileFile[] = "TV4EC350.dat";

void ProfileFileName(DWORD modelId, DWORD mode, char (&name)[16]) {
  if (modelId == kFixedProfileModel) {
    std::snprintf(name, sizeof name, "%s", kFixedProfileFile);
    return;
  }
  for (const ProfileGroup& group : kProfileGroups) {
    if (std::find(std::begin(group.models), std::end(group.models), modelId) == std::end(group.models)) continue;
    DWORD fileMode = 0;
    if (mode == 2 || mode == 6 || mode == 32) fileMode = mode;
    if (group.secondGroup && mode == 36) fileMode = 32;
    if (group.secondGroup && mode == 37) fileMode = 37;
    std::snprintf(name, sizeof name, "CR%03u%03u.qcm", unsigned(modelId % 1000), unsigned(fileMode));
    return;
  }
  std::snprintf(name, sizeof name, "CRCOM%03u.qcm", unsigned(mode == 2 || mode == 6 ? mode : 0));
}

// The stored profile's path: the setting linked to the path control of the profile page.
void AppendStoredProfilePath(const GrItemCommand& command, GrHeaderText& out) {
  DriverContext* context = command.context;
  const PageRecord* page = CfgFindPageById(context, kProfilePage);
  const ControlRecord* control = page != nullptr ? CfgFindControlById(context, page, kProfilePathControl) : nullptr;
  ContextSettingItem* item = control != nullptr ? CfgFindSettingItemByElement(context, control->nameNumber) : nullptr;
  if (item == nullptr) return;
  WCHAR path[kProfilePathChars + 1] = {};
  CfgGetSettingText(context, item, path, DWORD(std::size(path)));
  char text[kGrPathBytes + 1];
  GrWideToAnsi(path, kProfilePathChars, text, sizeof text);
  AppendNonEmpty(out, command, text);
}

int EmitColorProfilePath(const GrItemCommand& command, GrHeaderText& out) {
  DriverContext* context = command.context;
  if (CfgGetOptionValue(context, kSetMachineTypeColor) == 0) return 1;
  // Modes are compared as stored (200 + n names stored profile n).
  DWORD mode = 0;
  DWORD profileCommand = kProfileCommandPage;
  if (CfgGetSettingValue(context, kSetAdjustMode) == kAdjustPerObject) {
    constexpr DWORD kObjectModes[] = {kSetColorMatchingText, kSetColorMatchingLine, kSetColorMatchingImage};
    const DWORD object = ObjectClass(command.variant);
    mode = DWORD(CfgGetSettingValue(context, kObjectModes[object]));
    profileCommand += 1 + object;
  } else {
    mode = ReplaceGreyMode(command.variant, DWORD(CfgGetSettingValue(context, kSetColorMatchingMode)));
  }
  if (mode == 0) return 1;
  if (mode >= kFirstStoredProfile && mode <= kLastStoredProfile) {
    // The colour-profile module loads the stored profile of that mode setting into the profile
    // settings, whose path is then written.
    CfgSendModuleCommand(context, profileCommand);
    AppendStoredProfilePath(command, out);
    return 1;
  }
  char path[kGrPathBytes + 1];
  const size_t length = GrWideToAnsi(StoGetDriverDirectory(context), MAX_PATH, path, sizeof path);
  char name[16];
  ProfileFileName(DWORD(context->identity != nullptr ? context->identity->slots[kIdModelId].number : 0), mode, name);
  // Cut, never overrun, when the directory leaves no room for the whole name.
  std::snprintf(path + length, sizeof path - length, "%s", name);
  GrAppendWrappedText(out, command, path);
  return 1;
}

struct Handler {
  ULONG_PTR number;
  int (*emit)(const GrItemCommand& command, GrHeaderText& out);
};
constexpr Handler kHandlers[] = {
    {kHandlerDateTime, EmitDateTime},
    {kHandlerMargin, EmitScaledOffset},
    {kHandlerNames, EmitDriverAndPrinterName},
    {kHandlerSettingsIni, EmitSettingsIniPath},
    {kHandlerLogFile, EmitLogFileName},
    {kHandlerLogLibrary, EmitLogLibraryName},
    {kHandlerShiftX, EmitScaledOffset},
    {kHandlerShiftY, EmitScaledOffset},
    {kHandlerChapters, EmitChapterSettings},
    {kHandlerDriverDirectory, EmitDriverDirectory},
    {kHandlerPageForm, EmitPageNumberForm},
    {kHandlerColorProfile, EmitColorProfilePath},
};

}  // namespace

int GrEmitSpecialItem(const GrItemCommand& command, GrHeaderText& out) {
  for (const Handler& h : kHandlers) {
    if (h.number == command.item->specialCode) return h.emit(command, out);
  }
  return 0;
}
