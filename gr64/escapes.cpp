// The printer escapes of DrvEscape: copy count, raw data, job strings, the text table of escape
// 122, and the queries. Every size an application passes is checked before a byte is read or
// written: input is read only within its size, output written only within its size.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "command_buffer.h"
#include "core/driver_context.h"
#include "core/settings_store.h"
#include "db/setting_ids.h"
#include "device_codes.h"
#include "escapes.h"
#include "hooks.h"
#include "job_settings.h"
#include "pdev.h"
#include "stream_writer.h"

namespace {

enum : ULONG {
  kEscQuerySupport = 8,
  kEscSetCopyCount = 17,
  kEscPassThrough = 19,
  kEscLanguageName = 20,
  kEscPrintableArea = 42,
  kEscTelLine = 117,
  kEscDefaultSource = 119,
  kEscPrintMethod = 120,
  kEscSettingsIniPath = 121,
  kEscTextTable = 122,
  kEscApiUseFlag = 126,
  kEscLibraryVersion = 140,
  kEscOutputLibrary = 141,
};
constexpr DWORD kMaxCopies = 999;
constexpr char kLanguageName[] = "WENX";
constexpr char kLibraryVersion[] = "VELDRUN.LIB MASTER 1.66.07";

// The job string each escape sets.
struct JobStringEscape {
  ULONG escape;
  DWORD settingId;
};
constexpr JobStringEscape kJobStringEscapes[] = {
    {111, kSetUserCode},     {112, kSetOwnerName},       {113, kSetJOBPassword},    {114, kSetUserID},
    {115, kSetDocumentName}, {116, kSetTelNo},           {118, kSetStoredPassword}, {123, kSetAuthenticationUserName},
    {124, kSetAuthenticationNetworkKey}, {125, kSetAuthenticationPassword},
};

// The 16-bit value of a setting escapes 119, 120 and 126 answer.
struct QueryEscape {
  ULONG escape;
  DWORD settingId;
};
constexpr QueryEscape kQueryEscapes[] = {
    {kEscDefaultSource, kSetDefaultSource}, {kEscPrintMethod, kSetPrnMethod}, {kEscApiUseFlag, kSetAPIUseFlag}};

bool HasInput(ULONG size, const void* in, ULONG needed) { return in != nullptr && size >= needed; }

// Copies as much of `bytes` as the output holds; 1, or 0 without an output.
ULONG PutOutput(ULONG outSize, void* out, const void* bytes, SIZE_T length) {
  if (out == nullptr || outSize == 0) return 0;
  std::memcpy(out, bytes, length < outSize ? length : outSize);
  return 1;
}

// A decimal number from at most `size` bytes of text, as atoi reads it.
LONG ParseNumber(const char* text, ULONG size) {
  char digits[16] = {};
  ULONG n = 0;
  ULONG i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < size && n + 1 < sizeof(digits) && text[i] != 0; ++i) digits[n++] = text[i];
  return LONG(std::atoi(digits));
}

ULONG SetCopyCount(Pdev* pdev, ULONG inSize, const void* in, ULONG outSize, void* out) {
  if (!HasInput(inSize, in, sizeof(DWORD))) return ULONG(-1);
  DWORD count = 0;
  std::memcpy(&count, in, sizeof(count));
  if (count >= kMaxCopies) count = kMaxCopies;
  if (count == 0) count = 1;
  pdev->copies = SHORT(count);
  pdev->copiesByEscape = 1;
  CfgSetSettingValue(pdev->context, kSetCopies, count);
  if (out != nullptr && outSize >= sizeof(DWORD)) std::memcpy(out, &count, sizeof(count));
  return 1;
}

ULONG PassThrough(Pdev* pdev, ULONG inSize, const void* in) {
  // Before the document there is no output to write to; refusing here keeps the device's next
  // document from starting as an aborted job.
  if ((pdev->stateFlags & kPdevDocumentStarted) == 0) return ULONG(-1);
  if (!HasInput(inSize, in, sizeof(WORD))) return ULONG(-1);
  WORD count = 0;
  std::memcpy(&count, in, sizeof(count));
  // The count must describe bytes the caller actually passed.
  if (count > inSize - sizeof(WORD)) return ULONG(-1);
  const BYTE* bytes = static_cast<const BYTE*>(in) + sizeof(WORD);
  return GrWritePassThrough(&pdev->commands, bytes, count) ? ULONG(count) : ULONG(-1);
}

ULONG PrintableArea(Pdev* pdev, ULONG outSize, void* out) {
  if (out == nullptr || outSize < 4 * sizeof(float)) return 0;
  const bool pageOpen = (pdev->stateFlags & kPdevPageOpen) != 0;
  const float values[4] = {float(pdev->printableWidth), float(pdev->printableLength),
                           pageOpen ? float(pdev->offsetX) : 0.0f, pageOpen ? float(pdev->offsetY) : 0.0f};
  std::memcpy(out, values, sizeof(values));
  return 1;
}

ULONG OutputLibraryName(Pdev* pdev, ULONG outSize, void* out) {
  if (out == nullptr || outSize == 0) return 0;
  char codes[2 * MAX_PATH + 1] = {};
  if (pdev->outputLibraryName != nullptr) {
    const std::u16string_view name(pdev->outputLibraryName);
    const SIZE_T chars = name.size() < MAX_PATH ? name.size() : MAX_PATH;
    GrConvertToDeviceCodes(codes, sizeof(codes) - 1, name.data(), chars * sizeof(WCHAR), kDeviceCodeMode);
  }
  return PutOutput(outSize, out, codes, std::strlen(codes) + 1);
}

ULONG SettingsIniPath(Pdev* pdev, ULONG inSize, const void* in) {
  ContextWorkArea* work = CfgGetWorkArea(pdev->context);
  if (work == nullptr || in == nullptr) return 1;
  // Read as far as the input reaches, never beyond; the path is cut to the buffer and ended.
  const ULONG chars = inSize / sizeof(WCHAR);
  WCHAR* path = work->settingsIniPath;
  std::memset(path, 0, sizeof(work->settingsIniPath));
  const auto* text = static_cast<const BYTE*>(in);
  for (ULONG i = 0; i < chars && i + 1 < MAX_PATH; ++i) {
    WCHAR ch = 0;
    std::memcpy(&ch, text + i * sizeof(WCHAR), sizeof(ch));
    if (ch == 0) break;
    path[i] = ch;
  }
  return 1;
}

}  // namespace

int GrWritePassThrough(CommandBuffer* buffer, const BYTE* bytes, DWORD length) {
  if (!GrFlushCommands(buffer)) return 0;
  return GrWriteOutput(buffer, bytes, length);
}

BOOL GrIsEscapeSupported(const Pdev* pdev, ULONG escape) {
  switch (escape) {
    case kEscQuerySupport:
    case kEscSetCopyCount:
    case kEscLanguageName:
    case kEscPrintableArea:
    case kEscLibraryVersion:
    case kEscOutputLibrary:
      return TRUE;
    case kEscPassThrough:
      return pdev != nullptr && pdev->rawMode != 0;
    default:
      return escape >= 111 && escape <= 126;
  }
}

ULONG WINAPI DrvEscape(SURFOBJ* surface, ULONG escape, ULONG inSize, PVOID in, ULONG outSize, PVOID out) {
  Pdev* pdev = GrCheckSurfacePdev(surface);
  if (pdev == nullptr || !GrIsEscapeSupported(pdev, escape)) return 0;
  switch (escape) {
    case kEscQuerySupport: {
      if (!HasInput(inSize, in, sizeof(WORD))) return 0;
      WORD code = 0;
      std::memcpy(&code, in, sizeof(code));
      return code == kEscSetCopyCount ? kMaxCopies : ULONG(GrIsEscapeSupported(pdev, code));
    }
    case kEscSetCopyCount: return SetCopyCount(pdev, inSize, in, outSize, out);
    case kEscPassThrough: return PassThrough(pdev, inSize, in);
    case kEscLanguageName: return PutOutput(outSize, out, kLanguageName, sizeof(kLanguageName));
    case kEscPrintableArea: return PrintableArea(pdev, outSize, out);
    case kEscLibraryVersion: return PutOutput(outSize, out, kLibraryVersion, sizeof(kLibraryVersion));
    case kEscOutputLibrary: return OutputLibraryName(pdev, outSize, out);
    case kEscTelLine:
      if (in != nullptr && inSize != 0)
        CfgSetSettingValue(pdev->context, kSetTelLine, ULONG_PTR(DWORD(ParseNumber(static_cast<const char*>(in), inSize))));
      return 1;
    case kEscSettingsIniPath: return SettingsIniPath(pdev, inSize, in);
    case kEscTextTable:
      if (in != nullptr) GrStoreEscapeTexts(static_cast<const BYTE*>(in), inSize);
      return 1;
    default: break;
  }
  for (const JobStringEscape& e : kJobStringEscapes) {
    if (e.escape != escape) continue;
    if (in != nullptr && inSize != 0) GrSetJobText(pdev->context, e.settingId, static_cast<const char*>(in), inSize);
    return 1;
  }
  for (const QueryEscape& q : kQueryEscapes) {
    if (q.escape != escape) continue;
    if (out != nullptr && outSize >= sizeof(WORD)) {
      const WORD value = WORD(CfgGetSettingValue(pdev->context, q.settingId));
      std::memcpy(out, &value, sizeof(value));
    }
    return 1;
  }
  return 1;
}
