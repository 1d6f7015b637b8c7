// The exports of what a monitor shows: status texts, device names, status pictures and bitmaps, the
// locale that selects their language, the help-file name and palette, and the library's version and
// peripheral profile. Argument checks, the size protocol of text results, and the small exports whose
// whole work is here.
#include <cstring>
#include <string_view>

#include "export_support.h"
#include "status_api.h"
#include "status_errors.h"
#include "status_pictures.h"
#include "status_state.h"
#include "status_text.h"
#include "winplat/export.h"

namespace {

// Text results: the size becomes the length plus 1; the text is copied only when it fits.
BOOL ReturnText(const char* text, LPSTR buffer, LPDWORD size) {
  // Counts the NUL, so "Ready" needs 6 bytes.
  const DWORD needed = static_cast<DWORD>(std::strlen(text) + 1);
  // Saved before the needed size overwrites it, since the same variable carries the caller's
  // capacity in and the required size out.
  const DWORD given = *size;
  *size = needed;
  if (given < needed || buffer == nullptr) return PatFinish(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, text, needed);
  return PatFinish(0);
}

// Codes are compared after upper-casing the caller's text, so a row must be in capitals and no
// longer than nine characters to be found.
struct LanguageRow {
  const char* code;
  WORD language;
};
constexpr LanguageRow kLanguages[] = {
    {"JP", 0x0411}, {"EN", 0x0409}, {"DE", 0x0407}, {"FR", 0x040C}, {"IT", 0x0410}, {"ES", 0x040A},
    {"NL", 0x0413}, {"SV", 0x041D}, {"DA", 0x0406}, {"NO", 0x0414}, {"CS", 0x0405}, {"HU", 0x040E},
    {"PT", 0x0416}, {"PL", 0x0415}, {"FI", 0x040B}, {"ZH_CN", 0x0804}, {"ZH_TW", 0x0404},
};
// Fails the build when a language is added or lost without this count being changed as well.
static_assert(sizeof(kLanguages) / sizeof(kLanguages[0]) == 17);

struct ProfileRow {
  uint32_t type;  // low 16 bits
  // Five 32-bit values are the 20 bytes of kProfileSize, which is the length copied to the caller.
  // The two must change together.
  uint32_t values[5];
};
constexpr ProfileRow kProfiles[] = {
    {1, {0x20000, 3, 3, 2, 0}},  {2, {0x20000, 3, 3, 0, 0}},      {4, {0x20000, 3, 3, 0, 0}},
    {8, {0x20000, 3, 3, 0, 0}},  {0x8000, {0x20000, 3, 64, 0, 0}},
};

constexpr DWORD kVersionRecordSize = 32;
constexpr DWORD kProfileSize = 20;

}  // namespace

WENX_EXPORT StatusPictureInfo* WINAPI PatCreateBitmapInfo(DWORD type, const QueryTree* statusTree,
                                                          DWORD interfaceVersion) {
  // The null check comes first, so a missing tree is refused before the builder reads it.
  if (statusTree == nullptr || !PatInterfaceIs(interfaceVersion, 3) || !PatIsDeviceType(type)) {
    return PatFinishWith<StatusPictureInfo*>(ERROR_INVALID_PARAMETER, nullptr);
  }
  uint32_t error = 0;
  StatusPictureInfo* info = PatBuildStatusPicture(type, statusTree, &error);
  // The builder's own error code is passed on with the picture. The caller releases a returned
  // picture through PatDisposeBitmapInfo.
  return PatFinishWith(error, info);
}

WENX_EXPORT BOOL WINAPI PatDisposeBitmapInfo(void* pictureInfo) { return PatFinish(PatDisposePicture(pictureInfo)); }

WENX_EXPORT BOOL WINAPI PatGetStatusString(DWORD type, const QueryTree* statusTree, DWORD interfaceVersion,
                                           DWORD level, LPSTR buffer, LPDWORD size) {
  if (size == nullptr || statusTree == nullptr || !PatInterfaceIs(interfaceVersion, 3) || !PatIsDeviceType(type)) {
    return PatFinish(ERROR_INVALID_PARAMETER);
  }
  // A null buffer still learns the size it needs: ReturnText sets it and fails with 122.
  PrinterInfoEx merged{};
  // The tree is first merged into a single record, because the text code works on one record. A
  // failure in either step ends the call before `size` is changed.
  if (uint32_t rc = PatMergeStatusTree(type, statusTree, &merged)) return PatFinish(rc);
  char text[kPatTextSize];
  if (uint32_t rc = PatStatusTextOfRecord(type, &merged, level, text)) return PatFinish(rc);
  return ReturnText(text, buffer, size);
}

WENX_EXPORT BOOL WINAPI PatGetDeviceName(DWORD kind, const void* key, DWORD interfaceVersion, LPSTR buffer,
                                         LPDWORD size) {
  // Kind 3 is tied to a different interface number than the name kinds, so the expected value has
  // to be chosen before the arguments are checked.
  const DWORD expected = kind == 3 ? 0x96 : 0x97;
  if (size == nullptr || key == nullptr || kind == 0 || kind > 3 || !PatInterfaceIs(interfaceVersion, expected)) {
    return PatFinish(ERROR_INVALID_PARAMETER);
  }
  char text[kPatTextSize];
  if (uint32_t rc = PatGetDeviceNameText(kind, key, text)) return PatFinish(rc);
  return ReturnText(text, buffer, size);
}

WENX_EXPORT BOOL WINAPI PatGetDllVersion(PatVersionRecord* record) {
  // The caller must fill in `size` beforehand; a record smaller than 32 bytes is refused before
  // anything is written to it.
  if (record == nullptr || record->size < kVersionRecordSize) return PatFinish(ERROR_INVALID_PARAMETER);
  // Clears the 28 bytes after the size field, which keeps the caller's value. A version that
  // cannot be read below therefore stays 0.
  std::memset(reinterpret_cast<uint8_t*>(record) + 4, 0, kVersionRecordSize - 4);
  char path[MAX_PATH];
  if (GetModuleFileNameA(PatModule(), path, sizeof(path)) == 0) return PatFinish(GetLastError());
  DWORD handle = 0;
  const DWORD blockSize = GetFileVersionInfoSizeA(path, &handle);
  if (blockSize == 0) return PatFinish(GetLastError());
  uint8_t block[1024];
  // The version block is read into a fixed 1024-byte buffer, and a larger one is reported as 122
  // rather than cut short.
  if (blockSize > sizeof(block)) return PatFinish(ERROR_INSUFFICIENT_BUFFER);
  if (!GetFileVersionInfoA(path, handle, blockSize, block)) return PatFinish(GetLastError());
  void* value = nullptr;
  UINT length = 0;
  // Without a usable root block the call still succeeds, with fileVersion left at 0.
  if (VerQueryValueA(block, "\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    const uint32_t parts[4] = {fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
                               fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF};
    record->fileVersion = ((parts[0] << 8 | (parts[1] & 0xFF)) << 8 | (parts[2] & 0xFF)) << 8 | (parts[3] & 0xFF);
  }
  record->word1 = 0x02000100;
  record->word2 = 0x03060000;
  return PatFinish(0);
}

WENX_EXPORT BOOL WINAPI PatGetPeripheralProfile(DWORD type, void* profile, LPDWORD size) {
  if (size == nullptr) return PatFinish(ERROR_INVALID_PARAMETER);
  // The capacity is saved and the required 20 is stored before the type check, so a caller learns
  // the size even when the type is refused. A null profile also works as a size query and ends
  // with 122.
  const DWORD given = *size;
  *size = kProfileSize;
  if (!PatIsDeviceType(type)) return PatFinish(ERROR_INVALID_PARAMETER);
  if (given < kProfileSize || profile == nullptr) return PatFinish(ERROR_INSUFFICIENT_BUFFER);
  for (const ProfileRow& row : kProfiles) {
    // Only the low 16 bits are compared, so the variant 0x80000001 gets the row of type 1. The
    // types in the table are unique, so going on after a match changes nothing.
    if (row.type == (type & 0xFFFF)) std::memcpy(profile, row.values, kProfileSize);
  }
  return PatFinish(0);
}

WENX_EXPORT BOOL WINAPI PatSetLocale(LPCSTR code) {
  if (code == nullptr) return PatFinish(ERROR_INVALID_PARAMETER);
  // At most nine characters count, so a longer code never matches by its start.
  char upper[10] = {};
  // Nine characters at most go into ten zeroed bytes, so the copy is terminated whatever the
  // length of the code.
  std::memcpy(upper, code, strnlen(code, 9));
  // Makes the comparison independent of case: "zh_cn" becomes "ZH_CN" and selects 0x0804.
  CharUpperA(upper);
  for (const LanguageRow& row : kLanguages) {
    if (std::strcmp(upper, row.code) == 0) {
      PatSetCurrentLanguage(row.language);
      return PatFinish(0);
    }
  }
  // An unknown code leaves the current language as it was.
  return PatFinish(kPatErrorLocale);
}

WENX_EXPORT BOOL WINAPI PatGetStatusHelpFileName(DWORD type, const PrinterInfoEx* info, void* /*reserved*/,
                                                 LPSTR buffer, LPDWORD size) {
  if (size == nullptr || info == nullptr || !PatIsDeviceType(type) || info->version < kPatMinRecordVersion) {
    return PatFinish(ERROR_INVALID_PARAMETER);
  }
  RecordArray codes;
  PatArrayInit(&codes, sizeof(uint32_t), 20);
  // The selection runs for its result alone: a record it cannot select from makes the call fail,
  // and the codes themselves are not used.
  const uint32_t rc = PatSelectStatusCodes(type, info, &codes);
  // Freed before the result is examined, so the failing path releases the array too.
  PatArrayFree(&codes);
  if (rc != 0) return PatFinish(rc);
  // The help-file hook of this library names no file: the answer is the empty name.
  return ReturnText("", buffer, size);
}

WENX_EXPORT const void* WINAPI PatLoadDIBitmap(LPCSTR name) {
  if (name == nullptr) return PatFinishWith<const void*>(ERROR_INVALID_PARAMETER, nullptr);
  const HMODULE module = PatModule();
  HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(RT_BITMAP_ID));
  // The pointer refers to the module's own resource data. The caller must not free it, and it is
  // valid only while the module stays loaded.
  const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
  // The last error is cleared on success; after a failed lookup the code set by the resource calls
  // is left for the caller.
  if (data != nullptr) SetLastError(0);
  return data;
}

WENX_EXPORT HBITMAP WINAPI PatLoadBitmap(LPCSTR name) {
  if (name == nullptr) return PatFinishWith<HBITMAP>(ERROR_INVALID_PARAMETER, nullptr);
  // The bitmap is a new GDI object, which the caller has to release with DeleteObject.
  HBITMAP bitmap = LoadBitmapA(PatModule(), name);
  if (bitmap != nullptr) SetLastError(0);
  return bitmap;
}

WENX_EXPORT BOOL WINAPI PatGetPalette(void* palette, LPDWORD size) {
  // A null palette is accepted together with a size of 0, the usual form of a size query. Such a
  // call gets the no-palette error as well, and `size` is left unchanged.
  if (size == nullptr || (*size != 0 && palette == nullptr)) return PatFinish(ERROR_INVALID_PARAMETER);
  // The status pictures are true-colour: there is no palette to give.
  return PatFinish(kPatErrorNoPalette);
}
