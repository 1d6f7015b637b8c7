// Resources of loaded modules: the directory a module exports under WINPLAT_RESOURCE_SYMBOL, found
// through the loader's record of the module, and the Windows resource calls over it.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core.h"
#include "modules_internal.h"
#include "strings_internal.h"
#include "winplat/environment.h"
#include "winplat/modules.h"
#include "winplat/resource_carrier.h"

namespace {

// Directories larger than this are taken as corrupt rather than walked.
constexpr DWORD kMaxEntries = 1u << 20;

// Resource images: read at a module's first resource request and kept while the module is loaded,
// as Windows keeps a data-file module's mapping, so that what LoadResource handed out stays valid
// until FreeLibrary.
struct Image {
  // Each entry's data pointer points into this buffer, so it must not be resized or released while
  // a pointer from LoadResource may still be in use.
  std::vector<uint64_t> bytes;  // the file, 8-byte aligned
  // The directory below points at this vector's storage, so nothing may be added once ParseImage
  // has set the directory.
  std::vector<WINPLAT_RESOURCE> entries;
  WINPLAT_RESOURCE_DIRECTORY directory{};
};

// Checks every count, offset and size against the file before building the directory; a file
// that fails any check has no resources.
std::unique_ptr<Image> ParseImage(std::vector<uint64_t> storage, size_t size) {
  // Taken before the vector is moved into the image below; moving a vector hands over its buffer,
  // so this pointer and the entry pointers made from it stay good.
  const auto* base = reinterpret_cast<const unsigned char*>(storage.data());
  WINPLAT_RESOURCE_IMAGE_HEADER header;
  // All checks use the file's size in bytes, not the vector's, because the vector is rounded up
  // and ends in padding that is not file content.
  if (size < sizeof header) return nullptr;
  std::memcpy(&header, base, sizeof header);
  // The remaining bytes are divided by the entry size instead of multiplying the count, so a huge
  // count cannot overflow its way past the check.
  if (header.magic != WINPLAT_RESOURCE_IMAGE_MAGIC || header.version != WINPLAT_RESOURCE_IMAGE_VERSION ||
      header.count > kMaxEntries || header.count > (size - sizeof header) / sizeof(WINPLAT_RESOURCE_IMAGE_ENTRY)) {
    return nullptr;
  }
  auto image = std::make_unique<Image>();
  image->entries.reserve(header.count);
  for (DWORD i = 0; i < header.count; ++i) {
    WINPLAT_RESOURCE_IMAGE_ENTRY e;
    std::memcpy(&e, base + sizeof header + i * sizeof e, sizeof e);
    // The offset is compared with the size first, so the subtraction cannot wrap. In a 100-byte
    // file an entry at offset 96 may have 4 bytes but not 8. An offset divisible by 4 in an 8-byte
    // aligned buffer also leaves the data aligned for 4-byte reads.
    if (e.offset % 4 != 0 || e.offset > size || e.size > size - e.offset) return nullptr;
    image->entries.push_back(WINPLAT_RESOURCE{e.type, e.name, e.language, e.size, base + e.offset});
  }
  image->bytes = std::move(storage);  // the buffer moves, its address does not
  image->directory = {WINPLAT_RESOURCE_MAGIC, header.count, image->entries.data()};
  return image;
}

// Reads the file on the module's first request and answers later ones from the map, so changes
// made to the file afterwards are not seen while the module stays loaded.
const WINPLAT_RESOURCE_DIRECTORY* ImageDirectory(HMODULE module, const std::string& host) {
  // Held through the file read as well, so two threads asking for the same new module parse it
  // once.
  static std::mutex lock;
  static std::map<HMODULE, std::unique_ptr<Image>> images;  // null: the file holds no valid image
  std::lock_guard<std::mutex> guard(lock);
  // Module handles are never reused, so the image of a handle that no longer names a module can go.
  for (auto it = images.begin(); it != images.end();) {
    wp::ModuleInfo info;
    // Both branches yield the next iterator, since erase invalidates the current one. The sweep
    // runs on each call, so an unloaded module's image is released at the next request rather than
    // at the unload.
    it = wp::GetModuleInfo(it->first, &info) ? std::next(it) : images.erase(it);
  }
  auto found = images.find(module);
  if (found == images.end()) {
    std::unique_ptr<Image> image;
    struct stat st;
    // Files above 1 GiB and anything but a regular file are not read; they end up as a null image
    // like a file that fails to parse.
    if (stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (1 << 30)) {
      const size_t size = static_cast<size_t>(st.st_size);
      // One word more than the whole words in the file covers the remainder: 20 bytes take 3 words
      // (24 bytes). An empty file still gets one word, and ParseImage then refuses it for lacking
      // a header.
      std::vector<uint64_t> storage(size / 8 + 1);
      std::ifstream in(host, std::ios::binary);
      if (in.read(reinterpret_cast<char*>(storage.data()), static_cast<std::streamsize>(size))) {
        image = ParseImage(std::move(storage), size);
      }
    }
    // A failed read or parse is stored as null too, so the file is not tried again for each
    // request.
    found = images.emplace(module, std::move(image)).first;
  }
  return found->second ? &found->second->directory : nullptr;
}

// Chooses the source by the kind of module: the parsed file for a data file without a dl handle,
// otherwise the exported symbol. *error is written only when null is returned.
const WINPLAT_RESOURCE_DIRECTORY* DirectoryOf(HMODULE module, DWORD* error) {
  wp::ModuleInfo info;
  if (!wp::GetModuleInfo(module, &info) || info.image) {
    *error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return nullptr;
  }
  if (info.dl == nullptr && info.dataFile && !info.fake && !info.builtin && !info.hostPath.empty()) {
    const WINPLAT_RESOURCE_DIRECTORY* dir = ImageDirectory(module, info.hostPath);
    if (dir == nullptr) *error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return dir;
  }
  const void* symbol = nullptr;
  if (info.dl != nullptr) {
    symbol = dlsym(info.dl, WINPLAT_RESOURCE_SYMBOL);
  } else if (info.fake) {
    symbol = reinterpret_cast<const void*>(GetProcAddress(module, WINPLAT_RESOURCE_SYMBOL));
  }
  const auto* dir = static_cast<const WINPLAT_RESOURCE_DIRECTORY*>(symbol);
  // The symbol's contents come from the module, so they are checked before anyone walks them. A
  // directory with no entries may have a null entries pointer.
  if (dir == nullptr || dir->magic != WINPLAT_RESOURCE_MAGIC || dir->count > kMaxEntries ||
      (dir->count != 0 && dir->entries == nullptr)) {
    *error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return nullptr;
  }
  return dir;
}

// A type or name as asked: an integer id, or a name (a "#123" name is the id 123).
struct Key {
  // Decides which of the other two fields counts; a "#123" request keeps its text in name, but is
  // compared by id.
  bool isId = false;
  WORD id = 0;
  std::u16string name;
};

// The value is either a small integer or a pointer to a string, as in the Windows calls; wide
// tells how to read the string and does not matter for an integer.
Key KeyOf(ULONG_PTR value, bool wide) {
  Key key;
  if (IS_INTRESOURCE(value)) {
    key.isId = true;
    key.id = static_cast<WORD>(value);
    return key;
  }
  key.name = wide ? std::u16string(wp::WView(reinterpret_cast<const WCHAR*>(value)))
                  : wp::WidenAnsi(reinterpret_cast<const char*>(value));
  if (key.name.size() > 1 && key.name[0] == u'#') {
    uint32_t id = 0;
    bool digits = true;
    // "#123" builds up 1, 12, 123. "#70000" passes 0xFFFF at its last digit and stays a name, as
    // does "#12a". Testing the limit at each digit stops the loop long before id could overflow.
    for (size_t i = 1; i < key.name.size() && digits; ++i) {
      digits = key.name[i] >= u'0' && key.name[i] <= u'9';
      id = id * 10 + (key.name[i] - u'0');
      digits = digits && id <= 0xFFFF;
    }
    if (digits) {
      key.isId = true;
      key.id = static_cast<WORD>(id);
    }
  }
  return key;
}

// The value is a directory entry's type or name, whose strings are UTF-16 whichever variant was
// called. An id and a name do not match each other, even if the name spells the number.
bool Matches(const Key& key, ULONG_PTR value) {
  if (IS_INTRESOURCE(value)) return key.isId && key.id == static_cast<WORD>(value);
  return !key.isId && wp::EqualNoCase(key.name, wp::WView(reinterpret_cast<const WCHAR*>(value)));
}

// The languages tried, in order, for a request.
int LanguageOrder(WORD requested, WORD out[5]) {
  // A request of 0x0407 tries 0x0407, 0x0007 and then 0. A request whose primary language is 0
  // tries the user's default, 0x0409 and then 0; its own value is not tried unless it is one of
  // these.
  int n = 0;
  if (PRIMARYLANGID(requested) == 0) {
    out[n++] = GetUserDefaultLangID();
    out[n++] = 0x0409;
  } else {
    out[n++] = requested;
    out[n++] = PRIMARYLANGID(requested);
  }
  out[n++] = 0;
  return n;
}

HRSRC Find(HMODULE module, ULONG_PTR type, ULONG_PTR name, WORD language, bool wide) {
  DWORD error = 0;
  const WINPLAT_RESOURCE_DIRECTORY* dir = DirectoryOf(module, &error);
  if (dir == nullptr) {
    SetLastError(error);
    return nullptr;
  }
  const Key typeKey = KeyOf(type, wide);
  const Key nameKey = KeyOf(name, wide);
  bool typeSeen = false;
  bool nameSeen = false;
  WORD order[5];
  const int languages = LanguageOrder(language, order);
  // Languages form the outer loop, so a better language wins wherever it stands in the directory;
  // among equal entries the first wins.
  for (int l = 0; l < languages; ++l) {
    for (DWORD i = 0; i < dir->count; ++i) {
      const WINPLAT_RESOURCE& entry = dir->entries[i];
      if (!Matches(typeKey, entry.type)) continue;
      typeSeen = true;
      if (!Matches(nameKey, entry.name)) continue;
      nameSeen = true;
      // The handle is the entry's own address, which is what lets EntryOf recognise it by range.
      if (entry.language == order[l]) return const_cast<WINPLAT_RESOURCE*>(&entry);
    }
  }
  // The flags tell how far the best match got: no such type, the type without the name, or both
  // without a language that was tried. An empty directory reports the type as missing.
  SetLastError(!typeSeen ? ERROR_RESOURCE_TYPE_NOT_FOUND
                         : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_LANG_NOT_FOUND);
  return nullptr;
}

// The entry behind a resource handle, when it belongs to the module's directory.
const WINPLAT_RESOURCE* EntryOf(HMODULE module, HRSRC handle) {
  DWORD error = 0;
  const WINPLAT_RESOURCE_DIRECTORY* dir = DirectoryOf(module, &error);
  if (dir == nullptr || handle == nullptr) return nullptr;
  const auto* entry = static_cast<const WINPLAT_RESOURCE*>(handle);
  // Refuses a handle found in another module, whose entry lies outside this directory's array.
  if (entry < dir->entries || entry >= dir->entries + dir->count) return nullptr;
  return entry;
}

// String `id` inside its block: a pointer to its units and its length; false when missing.
bool FindString(HINSTANCE module, UINT id, const WCHAR** text, int* length) {
  // Strings are stored in blocks of 16, numbered from 1. String 37 is in block (37 >> 4) + 1 = 3,
  // at place 37 & 15 = 5.
  HRSRC found = Find(module, RT_STRING_ID, (id >> 4) + 1, 0, true);
  const WINPLAT_RESOURCE* entry = found ? EntryOf(module, found) : nullptr;
  if (entry == nullptr) return false;
  const auto* units = static_cast<const WCHAR*>(entry->data);
  const size_t total = entry->size / sizeof(WCHAR);
  size_t at = 0;
  // Each string is a length unit followed by that many units without a terminator. Passing a
  // string of length 2 moves on by 3 units; an empty place moves on by 1.
  for (UINT skip = id & 15; skip > 0; --skip) {
    if (at >= total) return false;
    at += 1 + units[at];
  }
  if (at >= total || at + 1 + units[at] > total) return false;
  *length = units[at];
  *text = units + at + 1;
  // A block has a length for each of its 16 places, so length 0 is how an unused id shows; it is
  // reported as missing.
  if (*length == 0) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return *length != 0;
}

}  // namespace

WINPLAT_API HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage) {
  // A null type or name would otherwise count as integer id 0.
  if (lpType == nullptr || lpName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Find(hModule, reinterpret_cast<ULONG_PTR>(lpType), reinterpret_cast<ULONG_PTR>(lpName), wLanguage, true);
}

WINPLAT_API HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  if (lpType == nullptr || lpName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Find(hModule, reinterpret_cast<ULONG_PTR>(lpType), reinterpret_cast<ULONG_PTR>(lpName), wLanguage, false);
}

WINPLAT_API HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  // The Ex call takes the type before the name, the plain call the name before the type, so the
  // two are swapped here.
  return FindResourceExW(hModule, lpType, lpName, 0);
}

WINPLAT_API HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  return FindResourceExA(hModule, lpType, lpName, 0);
}

WINPLAT_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const WINPLAT_RESOURCE* entry = EntryOf(hModule, hResInfo);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Points straight into the module's resource data; nothing is copied or allocated, and the
  // pointer is good only while the module stays loaded.
  return const_cast<void*>(entry->data);
}

WINPLAT_API LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

// LoadResource allocates nothing, so there is nothing to release; FALSE is how this call reports
// success.
WINPLAT_API BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

WINPLAT_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const WINPLAT_RESOURCE* entry = EntryOf(hModule, hResInfo);
  if (entry == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return entry->size;
}

WINPLAT_API int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (lpBuffer == nullptr || cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WCHAR* text = nullptr;
  int length = 0;
  const bool found = FindString(hInstance, uID, &text, &length);
  // With size 0 the buffer argument is really the address of a pointer, which receives the
  // string's place inside the resource. That text need not end in a null, so the caller must use
  // the returned length.
  if (cchBufferMax == 0) {
    *reinterpret_cast<const WCHAR**>(lpBuffer) = found ? text : nullptr;
    return found ? length : 0;
  }
  if (!found) {
    lpBuffer[0] = 0;
    return 0;
  }
  // One unit is kept for the terminator: a string of 10 in a buffer of 6 gives 5 units and a null,
  // and the call returns 5.
  const int copied = length < cchBufferMax - 1 ? length : cchBufferMax - 1;
  std::memcpy(lpBuffer, text, copied * sizeof(WCHAR));
  lpBuffer[copied] = 0;
  return copied;
}

WINPLAT_API int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  // Size 0 is refused here, unlike in LoadStringW, since the stored text is UTF-16 and there is no
  // ANSI text to point at.
  if (lpBuffer == nullptr || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WCHAR* text = nullptr;
  int length = 0;
  if (!FindString(hInstance, uID, &text, &length)) {
    lpBuffer[0] = 0;
    return 0;
  }
  const std::string narrow = wp::NarrowAnsi(std::u16string_view(text, length));
  // The limit is counted in converted bytes and leaves one for the terminator.
  const int copied = static_cast<int>(wp::AnsiPrefix(narrow, static_cast<size_t>(cchBufferMax - 1)));
  std::memcpy(lpBuffer, narrow.data(), copied);
  lpBuffer[copied] = 0;
  return copied;
}

namespace {

// The version resource of a module file, copied out; false with the last error set.
bool ReadVersionResource(LPCSTR file, std::string* bytes) {
  if (file == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Loaded as data, so none of the module's code runs. The bytes are copied out because the
  // resource goes away with FreeLibrary.
  HMODULE module = LoadLibraryExA(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  bool ok = false;
  if (HRSRC found = FindResourceExW(module, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), 0)) {
    const DWORD size = SizeofResource(module, found);
    const void* data = LockResource(LoadResource(module, found));
    if (data != nullptr && size >= sizeof(WINPLAT_VERSION_RESOURCE)) {
      bytes->assign(static_cast<const char*>(data), size);
      ok = true;
    } else {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    }
  }
  // Saved before FreeLibrary, which may set the last error itself.
  const DWORD error = GetLastError();
  FreeLibrary(module);
  SetLastError(ok ? 0 : error);
  return ok;
}

}  // namespace

WINPLAT_API DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle != nullptr) *lpdwHandle = 0;
  std::string bytes;
  if (!ReadVersionResource(lptstrFilename, &bytes)) return 0;
  return static_cast<DWORD>(bytes.size());
}

WINPLAT_API BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (lpData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string bytes;
  if (!ReadVersionResource(lptstrFilename, &bytes)) return FALSE;
  // A short buffer still receives as much as fits, although the call then fails with
  // ERROR_INSUFFICIENT_BUFFER.
  std::memcpy(lpData, bytes.data(), bytes.size() < dwLen ? bytes.size() : dwLen);
  if (dwLen < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

WINPLAT_API BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen) {
  if (pBlock == nullptr || lpSubBlock == nullptr || lplpBuffer == nullptr || puLen == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* root = static_cast<const WINPLAT_VERSION_RESOURCE*>(pBlock);
  // Only the root block "\" can be queried; any other path fails as a missing type. The result
  // points into the caller's block and lives as long as that block.
  if (std::strcmp(lpSubBlock, "\\") != 0 || root->wLength < sizeof(WINPLAT_VERSION_RESOURCE) ||
      root->wValueLength != sizeof(VS_FIXEDFILEINFO) || root->Value.dwSignature != VS_FFI_SIGNATURE) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *lplpBuffer = const_cast<VS_FIXEDFILEINFO*>(&root->Value);
  *puLen = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}
