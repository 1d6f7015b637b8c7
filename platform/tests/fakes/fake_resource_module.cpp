// A module that carries resources: string tables in two languages and a neutral one, a bitmap and
// a version record, for the resource tests.
#include <windows.h>

#include "winplat/resource_carrier.h"

namespace {

// Block 2 (ids 16-31) in English: id 16 "Hello", id 17 empty, id 18 "World".
constexpr WCHAR kEnglishBlock[] = {5, u'H', u'e', u'l', u'l', u'o', 0, 5, u'W', u'o', u'r', u'l', u'd',
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The same block in German: id 16 "Hallo" only.
constexpr WCHAR kGermanBlock[] = {5, u'H', u'a', u'l', u'l', u'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Block 1 (ids 0-15), neutral only: id 1 "Caf\u00e9" with a character outside ASCII, id 2 two
// kanji (two bytes each in a Japanese ANSI code page).
constexpr WCHAR kNeutralBlock[] = {0, 4, u'C', u'a', u'f', u'\u00e9', 2, u'\u65E5', u'\u672C',
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char kBitmap[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                     4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0x11, 0x22, 0x33, 0};
// A 4x4 picture whose rows would need 64 bytes but whose resource holds only 4 of them.
constexpr unsigned char kShortBitmap[] = {40, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          1, 2, 3, 4};
constexpr WINPLAT_VERSION_RESOURCE kVersion = WinplatVersionResource(2, 3, 4, 5);
constexpr char16_t kBitmapName[] = u"BM_TEST";
constexpr char16_t kShortBitmapName[] = u"BM_SHORT";

// const, not constexpr: a name given by address is not a constant expression for every compiler.
const WINPLAT_RESOURCE kEntries[] = {
    {RT_STRING_ID, 2, 0x0409, sizeof(kEnglishBlock), kEnglishBlock},
    {RT_STRING_ID, 2, 0x0407, sizeof(kGermanBlock), kGermanBlock},
    {RT_STRING_ID, 1, 0, sizeof(kNeutralBlock), kNeutralBlock},
    {RT_BITMAP_ID, reinterpret_cast<ULONG_PTR>(kBitmapName), 0, sizeof(kBitmap), kBitmap},
    {RT_BITMAP_ID, reinterpret_cast<ULONG_PTR>(kShortBitmapName), 0, sizeof(kShortBitmap), kShortBitmap},
    {RT_VERSION_ID, VS_VERSION_INFO, 0, sizeof(kVersion), &kVersion},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WINPLAT_RESOURCE_DIRECTORY WinplatResources = {
    WINPLAT_RESOURCE_MAGIC, sizeof(kEntries) / sizeof(kEntries[0]), kEntries};
