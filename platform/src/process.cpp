// Starting programs. The stand-in never executes a host file: a start runs the function of a fake
// program that a test registered for the image, on a thread of its own, and the process handle it
// gives is signalled when that function returns. Every call is recorded, failed ones too, so that
// a test sees what the code under test asked to run.
#include "winplat/process.h"

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core.h"
#include "sync_internal.h"
#include "winplat/host.h"
#include <windows.h>

namespace {

struct FakeProgram {
  std::u16string name;  // bare file name or canonical Windows path
  bool bare = true;
  WinplatFakeProgramProc proc = nullptr;
  void* cookie = nullptr;
};

struct ProcessState {
  std::mutex lock;
  std::vector<FakeProgram> fakes;
  std::vector<WINPLAT_PROCESS_START> starts;
  DWORD lastId = 0;
};

ProcessState& State() {
  static auto* s = new ProcessState();  // never destroyed: a program may end during exit
  return *s;
}

std::u16string_view FileNamePart(std::u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !wp::IsPathSeparator(path[i - 1]) && path[i - 1] != u':') --i;
  return path.substr(i);
}

bool HasPath(std::u16string_view name) { return FileNamePart(name).size() != name.size(); }

// Copies `text` into a record field, cut to fit and always terminated.
template <size_t N>
void CopyText(WCHAR (&field)[N], std::u16string_view text) {
  size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.data(), n, field);
  field[n] = 0;
}

// The first token of a command line: up to the first blank, or between quotes when it starts
// with one.
std::u16string FirstToken(std::u16string_view line) {
  if (!line.empty() && line[0] == u'"') {
    size_t end = line.find(u'"', 1);
    return std::u16string(line.substr(1, end == std::u16string_view::npos ? std::u16string_view::npos : end - 1));
  }
  size_t end = line.find_first_of(u" \t");
  return std::u16string(line.substr(0, end));
}

// 0 for a folder, 1 for a file, -1 when nothing is there.
int HostEntry(const std::u16string& winPath) {
  std::string host;
  DWORD err = 0;
  struct stat st {};
  if (!wp::MapPath(winPath, &host, &err) || stat(host.c_str(), &st) != 0) return -1;
  return S_ISDIR(st.st_mode) ? 0 : 1;
}

// The registered program for a canonical image path: a full-path registration before a bare one.
bool FindFake(const std::u16string& image, FakeProgram* out) {
  auto& fakes = State().fakes;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& f : fakes) {
      bool match = pass == 0 ? !f.bare && wp::EqualNoCase(f.name, image)
                             : f.bare && wp::EqualNoCase(f.name, FileNamePart(image));
      if (match) {
        *out = f;
        return true;
      }
    }
  }
  return false;
}

// What the program's thread needs; freed by that thread when the program has ended.
struct Run {
  FakeProgram program;
  WINPLAT_PROCESS_START start;
  std::shared_ptr<wp::EndSignal> process, thread;
};

void* RunProgram(void* arg) {
  std::unique_ptr<Run> run(static_cast<Run*>(arg));
  DWORD code = run->program.proc(&run->start, run->program.cookie);
  wp::SignalEnd(*run->thread, code);
  wp::SignalEnd(*run->process, code);
  return nullptr;
}

// Records the call and answers its failure.
BOOL Refuse(WINPLAT_PROCESS_START& record, DWORD error) {
  record.error = error;
  {
    std::lock_guard<std::mutex> g(State().lock);
    State().starts.push_back(record);
  }
  SetLastError(error);
  return FALSE;
}

// The image the call names, canonical; empty with *error set when it names none.
std::u16string ResolveImage(LPCWSTR applicationName, LPCWSTR commandLine, DWORD* error) {
  std::u16string name;
  if (applicationName) {
    name = wp::WView(applicationName);
  } else if (commandLine) {
    name = FirstToken(wp::WView(commandLine));
    if (!name.empty() && FileNamePart(name).find(u'.') == std::u16string_view::npos) name += u".exe";
  }
  std::u16string image;
  *error = ERROR_INVALID_PARAMETER;
  if (name.empty() || !wp::CanonicalWindowsPath(name, &image, error)) return {};
  return image;
}

}  // namespace

WINPLAT_API BOOL WINAPI CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                                       LPSECURITY_ATTRIBUTES, BOOL bInheritHandles, DWORD dwCreationFlags,
                                       LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory,
                                       LPSTARTUPINFOW lpStartupInfo, LPPROCESS_INFORMATION lpProcessInformation) {
  auto record = std::make_unique<WINPLAT_PROCESS_START>();
  std::memset(record.get(), 0, sizeof *record);
  CopyText(record->applicationName, wp::WView(lpApplicationName));
  record->commandLineGiven = lpCommandLine != nullptr;
  std::u16string_view line = wp::WView(lpCommandLine);
  record->commandLineLength = static_cast<DWORD>(line.size());
  CopyText(record->commandLine, line);
  CopyText(record->currentDirectory, wp::WView(lpCurrentDirectory));
  record->inheritHandles = bInheritHandles;
  record->creationFlags = dwCreationFlags;
  record->environmentGiven = lpEnvironment != nullptr;
  if (lpStartupInfo) {
    // A caller's record may be shorter than ours: never read past its cb.
    size_t n = std::min<size_t>(lpStartupInfo->cb, sizeof(STARTUPINFOW));
    std::memcpy(&record->startup, lpStartupInfo, n);
    if (n >= offsetof(STARTUPINFOW, lpTitle) + sizeof(LPWSTR)) {
      CopyText(record->desktop, wp::WView(record->startup.lpDesktop));
      CopyText(record->title, wp::WView(record->startup.lpTitle));
    }
  }
  if (!lpStartupInfo || !lpProcessInformation || (dwCreationFlags & CREATE_SUSPENDED))
    return Refuse(*record, ERROR_INVALID_PARAMETER);

  if (lpCurrentDirectory) {
    std::u16string dir;
    DWORD err = 0;
    if (!wp::CanonicalWindowsPath(wp::WView(lpCurrentDirectory), &dir, &err) || HostEntry(dir) != 0)
      return Refuse(*record, ERROR_DIRECTORY);
  }
  DWORD err = 0;
  std::u16string image = ResolveImage(lpApplicationName, lpCommandLine, &err);
  if (image.empty()) return Refuse(*record, err);
  CopyText(record->imagePath, image);
  int entry = HostEntry(image);
  if (entry < 0) return Refuse(*record, ERROR_FILE_NOT_FOUND);
  if (entry == 0) return Refuse(*record, ERROR_ACCESS_DENIED);

  auto run = std::make_unique<Run>();
  DWORD processId = 0, threadId = 0;
  {
    std::lock_guard<std::mutex> g(State().lock);
    if (!FindFake(image, &run->program)) {
      record->error = ERROR_BAD_EXE_FORMAT;
      State().starts.push_back(*record);
      SetLastError(ERROR_BAD_EXE_FORMAT);
      return FALSE;
    }
    // Ids as Windows hands them out: multiples of 4, never 0.
    processId = record->processId = State().lastId += 4;
    threadId = State().lastId += 4;
  }
  run->start = *record;
  run->process = wp::NewEndSignal();
  run->thread = wp::NewEndSignal();
  HANDLE process = wp::NewEndHandle(wp::Kind::Process, run->process);
  HANDLE thread = wp::NewEndHandle(wp::Kind::Thread, run->thread);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t id;
  Run* handedOver = run.release();
  int rc = pthread_create(&id, &attr, RunProgram, handedOver);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete handedOver;
    CloseHandle(process);
    CloseHandle(thread);
    record->processId = 0;
    return Refuse(*record, ERROR_NOT_ENOUGH_MEMORY);
  }
  {
    std::lock_guard<std::mutex> g(State().lock);
    State().starts.push_back(*record);
  }
  lpProcessInformation->hProcess = process;
  lpProcessInformation->hThread = thread;
  lpProcessInformation->dwProcessId = processId;
  lpProcessInformation->dwThreadId = threadId;
  return TRUE;
}

namespace {

// The end code of a process or thread handle of `kind`: STILL_ACTIVE until it ended.
BOOL ExitCodeOf(HANDLE handle, wp::Kind kind, LPDWORD lpExitCode) {
  DWORD code = 0;
  if (!wp::EndCodeOf(handle, kind, &code)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpExitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpExitCode = code;
  return TRUE;
}

}  // namespace

WINPLAT_API BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  return ExitCodeOf(hProcess, wp::Kind::Process, lpExitCode);
}

WINPLAT_API BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  return ExitCodeOf(hThread, wp::Kind::Thread, lpExitCode);
}

WINPLAT_API BOOL WinplatRegisterFakeProgram(LPCWSTR imageName, WinplatFakeProgramProc proc, void* cookie) {
  if (!imageName || !*imageName || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FakeProgram fake;
  fake.proc = proc;
  fake.cookie = cookie;
  fake.bare = !HasPath(wp::WView(imageName));
  if (fake.bare) {
    fake.name = wp::WView(imageName);
  } else {
    DWORD err = 0;
    if (!wp::CanonicalWindowsPath(wp::WView(imageName), &fake.name, &err)) {
      SetLastError(err);
      return FALSE;
    }
  }
  std::lock_guard<std::mutex> g(State().lock);
  for (auto& f : State().fakes) {
    if (f.bare == fake.bare && wp::EqualNoCase(f.name, fake.name)) {
      f = fake;
      return TRUE;
    }
  }
  State().fakes.push_back(fake);
  return TRUE;
}

WINPLAT_API BOOL WinplatUnregisterFakeProgram(LPCWSTR imageName) {
  if (!imageName) return FALSE;
  std::u16string name(wp::WView(imageName));
  bool bare = !HasPath(name);
  DWORD err = 0;
  if (!bare && !wp::CanonicalWindowsPath(wp::WView(imageName), &name, &err)) return FALSE;
  std::lock_guard<std::mutex> g(State().lock);
  auto& fakes = State().fakes;
  for (auto it = fakes.begin(); it != fakes.end(); ++it) {
    if (it->bare == bare && wp::EqualNoCase(it->name, name)) {
      fakes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

WINPLAT_API DWORD WinplatProcessStartCount(void) {
  std::lock_guard<std::mutex> g(State().lock);
  return static_cast<DWORD>(State().starts.size());
}

WINPLAT_API BOOL WinplatReadProcessStart(DWORD index, WINPLAT_PROCESS_START* out) {
  std::lock_guard<std::mutex> g(State().lock);
  if (!out || index >= State().starts.size()) return FALSE;
  *out = State().starts[index];
  return TRUE;
}

WINPLAT_API void WinplatClearProcessStarts(void) {
  std::lock_guard<std::mutex> g(State().lock);
  State().starts.clear();
}
