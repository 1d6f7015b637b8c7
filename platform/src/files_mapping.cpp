// File mappings and their views. A view keeps its mapping (and so the file's open record, with
// its share mode) alive until it is unmapped, as on Windows.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "files_private.h"
#include <windows.h>

namespace {

namespace fs = wp::fs;
// View offsets must be multiples of this, as on Windows. An offset of 4096, which mmap itself
// could take, is refused in MapViewOfFile.
constexpr uint64_t kGranularity = 65536;

struct MappingObject : wp::Object {
  MappingObject() : wp::Object(wp::Kind::Mapping) {}
  // Takes back the section count that CreateFileMappingW added. `file` is set there only after the
  // last check that can fail, so a half-made mapping is destroyed with `file` null and subtracts
  // nothing.
  ~MappingObject() override {
    if (file) {
      std::lock_guard<std::recursive_mutex> g(fs::Lock());
      fs::AddSectionLocked(file->key, -1);
    }
    if (memFd >= 0) close(memFd);
  }
  std::shared_ptr<fs::FileObject> file;  // null for memory-backed mappings
  int memFd = -1;
  uint64_t size = 0;
  DWORD protect = 0;
  int fd() const { return file ? file->fd : memFd; }
};

// `length` is the byte count passed to mmap. munmap needs it again, and FlushViewOfFile uses it as
// the end of the view.
struct View {
  size_t length;
  std::shared_ptr<MappingObject> mapping;
};

// Guards Views() only. The mapping's destructor takes fs::Lock(), so the last reference to a
// mapping must not be dropped while this one is held.
std::mutex g_viewLock;
std::map<uintptr_t, View>& Views() {
  // Allocated once and not destroyed at exit, so calls made during static destruction still find a
  // live map.
  static auto* v = new std::map<uintptr_t, View>();
  return *v;
}

// Named mappings of this process, by name folded to upper case.
std::map<std::u16string, std::weak_ptr<MappingObject>>& Names() {
  // Weak references: a name does not keep its mapping alive. An entry whose mapping is gone counts
  // as absent and is overwritten by the next creation under that name. Used under fs::Lock().
  static auto* n = new std::map<std::u16string, std::weak_ptr<MappingObject>>();
  return *n;
}

HANDLE Fail(DWORD err) {
  SetLastError(err);
  return nullptr;
}

}  // namespace

WINPLAT_API HANDLE WINAPI CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect,
                                             DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  const DWORD protect = flProtect & 0xFF;  // SEC_* bits above are accepted and ignored
  if (protect != PAGE_READONLY && protect != PAGE_READWRITE && protect != PAGE_WRITECOPY)
    return Fail(ERROR_INVALID_PARAMETER);
  uint64_t size = (static_cast<uint64_t>(dwMaximumSizeHigh) << 32) | dwMaximumSizeLow;
  std::u16string name;
  if (lpName) {
    for (char16_t c : wp::WView(lpName)) name += wp::FoldChar(c);
  }
  // Held from the name lookup until the name is stored, so two threads creating the same name end
  // up sharing one mapping. It also covers the step from measuring the file to counting its
  // section.
  std::lock_guard<std::recursive_mutex> g(fs::Lock());
  if (!name.empty()) {
    auto it = Names().find(name);
    if (it != Names().end()) {
      // An existing mapping is returned as it is: this call's file, size and protection do not
      // change it. The error is set after the handle is made, since it is how callers tell the two
      // outcomes apart.
      if (auto existing = it->second.lock()) {
        HANDLE h = wp::NewHandle(existing);
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
      }
    }
  }
  auto m = std::make_shared<MappingObject>();
  m->protect = protect;
  if (hFile == INVALID_HANDLE_VALUE) {
    if (size == 0) return Fail(ERROR_INVALID_PARAMETER);
    m->memFd = memfd_create("winplat-mapping", MFD_CLOEXEC);
    if (m->memFd < 0 || ftruncate(m->memFd, static_cast<off_t>(size)) != 0) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    m->size = size;
  } else {
    auto f = wp::Lookup<fs::FileObject>(hFile, wp::Kind::File);
    if (!f || f->isDir) return Fail(ERROR_INVALID_HANDLE);
    const bool canRead = (f->access & FILE_READ_DATA) != 0;
    const bool canWrite = (f->access & FILE_WRITE_DATA) != 0;
    // Reading is needed for each kind of mapping, but writing only for PAGE_READWRITE, because the
    // changes in a PAGE_WRITECOPY view stay private.
    if (!canRead || (protect == PAGE_READWRITE && !canWrite)) return Fail(ERROR_ACCESS_DENIED);
    struct stat st;
    if (fstat(f->fd, &st) != 0) return Fail(ERROR_INVALID_HANDLE);
    uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    // Zero asks for the file's present size. The mapping keeps that number even if the file grows
    // later.
    if (size == 0) {
      if (fileSize == 0) return Fail(ERROR_FILE_INVALID);  // nothing to map
      size = fileSize;
    } else if (size > fileSize) {
      // Only a writable mapping may grow its file to the mapping's size.
      if (protect != PAGE_READWRITE) return Fail(ERROR_NOT_ENOUGH_MEMORY);
      if (ftruncate(f->fd, static_cast<off_t>(size)) != 0) return Fail(ERROR_DISK_FULL);
    }
    m->file = f;
    m->size = size;
    fs::AddSectionLocked(f->key, +1);
  }
  if (!name.empty()) Names()[name] = m;
  HANDLE h = wp::NewHandle(m);
  SetLastError(ERROR_SUCCESS);
  return h;
}

WINPLAT_API LPVOID WINAPI MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                                        DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap) {
  auto m = wp::Lookup<MappingObject>(hFileMappingObject, wp::Kind::Mapping);
  if (!m) return Fail(ERROR_INVALID_HANDLE);
  uint64_t offset = (static_cast<uint64_t>(dwFileOffsetHigh) << 32) | dwFileOffsetLow;
  if (offset % kGranularity) return Fail(ERROR_MAPPED_ALIGNMENT);
  // Must come before the length is worked out: it keeps m->size - offset from wrapping below zero.
  // With size 100000 and offset 65536, a zero length becomes 34464.
  if (offset >= m->size) return Fail(ERROR_ACCESS_DENIED);
  uint64_t length = dwNumberOfBytesToMap ? dwNumberOfBytesToMap : m->size - offset;
  if (length > m->size - offset) return Fail(ERROR_ACCESS_DENIED);
  // FILE_MAP_ALL_ACCESS contains both bits and counts as writing, so only a request without the
  // write bit gets a private copy.
  const bool copy = (dwDesiredAccess & FILE_MAP_COPY) && !(dwDesiredAccess & FILE_MAP_WRITE);
  const bool write = (dwDesiredAccess & FILE_MAP_WRITE) != 0;
  if (write && m->protect != PAGE_READWRITE) return Fail(ERROR_ACCESS_DENIED);
  // A copy view is writable even over a file opened for reading, since MAP_PRIVATE writes never
  // reach the file.
  int prot = PROT_READ | ((write || copy) ? PROT_WRITE : 0);
  int flags = (copy || m->protect == PAGE_WRITECOPY) ? MAP_PRIVATE : MAP_SHARED;
  void* p = mmap(nullptr, length, prot, flags, m->fd(), static_cast<off_t>(offset));
  if (p == MAP_FAILED) return Fail(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED);
  std::lock_guard<std::mutex> g(g_viewLock);
  Views()[reinterpret_cast<uintptr_t>(p)] = View{length, m};
  return p;
}

WINPLAT_API BOOL WINAPI UnmapViewOfFile(LPCVOID lpBaseAddress) {
  std::shared_ptr<MappingObject> keep;  // released outside the lock
  {
    std::lock_guard<std::mutex> g(g_viewLock);
    auto it = Views().find(reinterpret_cast<uintptr_t>(lpBaseAddress));
    if (it == Views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    // Done under the lock: once unmapped, the address may be handed to another thread's mmap,
    // whose Views() entry must not be stored until the old one is erased.
    munmap(const_cast<void*>(lpBaseAddress), it->second.length);
    // What a writable view of a file put in it is the file's change.
    if (it->second.mapping->file && (it->second.mapping->file->access & FILE_WRITE_DATA))
      wp::NoteFileChange(it->second.mapping->file->host);
    keep = std::move(it->second.mapping);
    Views().erase(it);
  }
  return TRUE;
}

WINPLAT_API BOOL WINAPI FlushViewOfFile(LPCVOID lpBaseAddress, SIZE_T dwNumberOfBytesToFlush) {
  std::lock_guard<std::mutex> g(g_viewLock);
  auto addr = reinterpret_cast<uintptr_t>(lpBaseAddress);
  // Finds the first view starting above the address, so the one before it is the only candidate.
  // With views at 0x10000 and 0x50000, address 0x12000 steps back to 0x10000.
  auto it = Views().upper_bound(addr);
  if (it == Views().begin()) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  --it;
  if (addr >= it->first + it->second.length) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  // msync wants a page-aligned start, so round down: with 4096-byte pages 0x12345 becomes 0x12000.
  // `end` below is an address, not a length.
  uintptr_t page = addr & ~static_cast<uintptr_t>(sysconf(_SC_PAGESIZE) - 1);
  size_t end = dwNumberOfBytesToFlush ? std::min<uintptr_t>(addr + dwNumberOfBytesToFlush, it->first + it->second.length)
                                      : it->first + it->second.length;
  if (msync(reinterpret_cast<void*>(page), end - page, MS_SYNC) != 0) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  return TRUE;
}
