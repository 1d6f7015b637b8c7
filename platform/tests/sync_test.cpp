// Critical sections, named mutexes (in this process and across processes), events and waits.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "temp_machine.h"
#include "winplat/host.h"
#include <windows.h>

namespace {

using winplat_testing::TempMachine;

// Runs f on another thread and returns its result.
template <class F>
auto OnOtherThread(F f) {
  decltype(f()) r{};
  std::thread t([&] { r = f(); });
  t.join();
  return r;
}

TEST(CriticalSection, RecursiveForItsOwnerOnly) {
  CRITICAL_SECTION cs;
  ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 4000));
  EXPECT_EQ(cs.SpinCount, 4000u);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));  // recursion
  EXPECT_FALSE(OnOtherThread([&] { return TryEnterCriticalSection(&cs); }));
  // A Leave from a thread that does not hold it changes nothing.
  OnOtherThread([&] {
    LeaveCriticalSection(&cs);
    return 0;
  });
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(OnOtherThread([&] { return TryEnterCriticalSection(&cs); }));  // one level still held
  LeaveCriticalSection(&cs);
  EXPECT_TRUE(OnOtherThread([&] {
    BOOL got = TryEnterCriticalSection(&cs);
    if (got) LeaveCriticalSection(&cs);
    return got;
  }));
  DeleteCriticalSection(&cs);
}

TEST(CriticalSection, ExcludesConcurrentThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSectionEx(&cs, 4000, 0);
  long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 10000; ++i) {
      EnterCriticalSection(&cs);
      long v = counter;
      counter = v + 1;
      LeaveCriticalSection(&cs);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(counter, 20000);
  DeleteCriticalSection(&cs);
}

TEST(CriticalSection, ZeroedRecordIsUsableAndBadFlagsRefused) {
  CRITICAL_SECTION cs{};
  EnterCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
  EXPECT_FALSE(InitializeCriticalSectionEx(&cs, 0, 0x4));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Mutex, RecursionAndReleaseByNonOwner) {
  TempMachine m;
  HANDLE h = CreateMutexW(nullptr, TRUE, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // second level
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(h, 0); }), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(OnOtherThread([&] { return ReleaseMutex(h) ? 0u : GetLastError(); }), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(h, 0); }), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_FALSE(ReleaseMutex(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  // The other thread takes it and ends without releasing: abandoned, and then ours.
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(h, 0); }), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(h));
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Mutex, TimeOutWaitsAboutThatLong) {
  TempMachine m;
  const char16_t* names[] = {nullptr, u"Global\\WaitTimeout"};
  for (const char16_t* name : names) {
    HANDLE h = CreateMutexW(nullptr, TRUE, name);
    ASSERT_NE(h, nullptr);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(h, 50); }), static_cast<DWORD>(WAIT_TIMEOUT));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 45);
    EXPECT_LT(ms, 1000);
    // A waiter blocked without a time-out gets it once it is released.
    std::thread waiter([&] {
      EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
      EXPECT_TRUE(ReleaseMutex(h));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ReleaseMutex(h));
    waiter.join();
    CloseHandle(h);
  }
}

struct NameCase {
  const char16_t* first;
  const char16_t* second;
  bool same;
};

TEST(Mutex, NamesAndNamespaces) {
  TempMachine m;
  const NameCase cases[] = {
      {u"Wenx1", u"Wenx1", true},
      {u"Wenx2", u"Local\\Wenx2", true},
      {u"Wenx3", u"Global\\Wenx3", false},
      {u"Global\\Wenx4", u"global\\Wenx4", true},  // the prefix is not case-sensitive
      {u"Wenx5", u"WENX5", false},                  // the name is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    HANDLE a = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(c.first));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    HANDLE b = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(c.second));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetLastError(), c.same ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : 0u);
    // Initial ownership is taken only for a new mutex.
    if (c.same) {
      EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(a, 0); }), WAIT_OBJECT_0);
    } else {
      EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(b, 0); }), static_cast<DWORD>(WAIT_TIMEOUT));
      EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(a, 0); }), WAIT_OBJECT_0);
      ReleaseMutex(b);
    }
    CloseHandle(a);
    CloseHandle(b);
  }
}

// Names given to the A forms are in the machine's ANSI code page: on a Japanese machine a kanji
// name reaches the same object as its wide spelling.
TEST(NamedObjects, AnsiNamesFollowADoubleByteCodePage) {
  TempMachine m;
  ASSERT_TRUE(WinplatSetMachineSetting("acp", "932"));
  const struct {
    const char* kind;
    HANDLE (*createA)(const char*);
    HANDLE (*openW)(const char16_t*);
  } cases[] = {
      {"mutex", [](const char* n) { return CreateMutexA(nullptr, FALSE, n); },
       [](const char16_t* n) { return OpenMutexW(SYNCHRONIZE, FALSE, n); }},
      {"event", [](const char* n) { return CreateEventA(nullptr, TRUE, FALSE, n); },
       [](const char16_t* n) { return OpenEventW(SYNCHRONIZE, FALSE, n); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    HANDLE a = c.createA("Wenx\x93\xFA\x95\x5C");
    ASSERT_NE(a, nullptr);
    HANDLE b = c.openW(u"Wenx\u65E5\u8868");
    EXPECT_NE(b, nullptr);
    if (b) CloseHandle(b);
    CloseHandle(a);
  }
  HANDLE opened = OpenMutexA(SYNCHRONIZE, FALSE, "Wenx\x93\xFA");
  EXPECT_EQ(opened, nullptr);
  HANDLE w = CreateMutexW(nullptr, FALSE, u"Wenx\u672C");
  opened = OpenMutexA(SYNCHRONIZE, FALSE, "Wenx\x96\x7B");
  EXPECT_NE(opened, nullptr);
  if (opened) CloseHandle(opened);
  CloseHandle(w);
}

struct BadName {
  std::u16string name;
  DWORD error;
};

TEST(Mutex, RefusedNames) {
  TempMachine m;
  HANDLE ev = CreateEventW(nullptr, TRUE, FALSE, u"Shared");
  ASSERT_NE(ev, nullptr);
  const BadName cases[] = {
      {u"Shared", static_cast<DWORD>(ERROR_INVALID_HANDLE)},  // an event has that name
      {u"Global\\a\\b", static_cast<DWORD>(ERROR_PATH_NOT_FOUND)},
      {u"Global\\", static_cast<DWORD>(ERROR_INVALID_NAME)},
      {std::u16string(MAX_PATH + 1, u'n'), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, c.name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, u"NeverMade"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, u"Global\\NeverMade"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  CloseHandle(ev);
}

TEST(Mutex, OpenedHandlesHaveOnlyTheirRights) {
  TempMachine m;
  HANDLE h = CreateMutexA(nullptr, FALSE, "Global\\Rights");
  ASSERT_NE(h, nullptr);
  struct {
    DWORD access;
    bool canWait;
    bool canRelease;
  } cases[] = {
      {SYNCHRONIZE, true, false},
      {MUTEX_MODIFY_STATE, false, true},
      {SYNCHRONIZE | MUTEX_MODIFY_STATE, true, true},
      {MUTEX_ALL_ACCESS, true, true},
      {GENERIC_ALL, true, true},
      {GENERIC_EXECUTE, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.access);
    HANDLE o = OpenMutexW(c.access, FALSE, u"Global\\Rights");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(WaitForSingleObject(o, 0), c.canWait ? WAIT_OBJECT_0 : WAIT_FAILED);
    if (!c.canWait) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
      WaitForSingleObject(h, 0);
    }
    EXPECT_EQ(ReleaseMutex(o), c.canRelease ? TRUE : FALSE);
    if (!c.canRelease) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
      ReleaseMutex(h);
    }
    CloseHandle(o);
  }
  CloseHandle(h);
}

TEST(Mutex, DescriptorIsCheckedAndKept) {
  TempMachine m;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:(A;;0x100001;;;AU)", SDDL_REVISION_1, &sd, nullptr));
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  HANDLE h = CreateMutexW(&sa, FALSE, u"Global\\WithDescriptor");
  EXPECT_NE(h, nullptr);
  LocalFree(sd);  // the mutex kept its own copy
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
  unsigned char junk[40] = {9};
  sa.lpSecurityDescriptor = junk;
  EXPECT_EQ(CreateMutexW(&sa, FALSE, u"Global\\BadDescriptor"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SECURITY_DESCR));
}

// Users may only wait for and release the guarded mutex; administrators and the system manage it.
constexpr char16_t kGuardedDescriptor[] = u"D:(A;;0x100001;;;AU)(A;;0x1F0001;;;SY)(A;;0x1F0001;;;BA)";

struct OpenCase {
  DWORD access;
  bool user, admin;  // granted to a non-administrator, to an administrator
};
constexpr OpenCase kGuardedOpens[] = {
    {SYNCHRONIZE, true, true},
    {SYNCHRONIZE | MUTEX_MODIFY_STATE, true, true},
    {MUTEX_ALL_ACCESS, false, true},
    {WRITE_DAC, false, true},
    {DELETE, false, true},
    {GENERIC_ALL, false, true},
};

// What a caller impersonating a client of the given kind may do with the guarded mutex; returns the
// number of answers that differ from the table (0 when all agree), for use in a forked child.
int CheckGuardedAccess(const char16_t* name, bool admin) {
  int wrong = 0;
  HANDLE client = WinplatCreateClientToken(admin ? TRUE : FALSE);
  SetThreadToken(nullptr, client);
  for (const OpenCase& c : kGuardedOpens) {
    HANDLE h = OpenMutexW(c.access, FALSE, name);
    bool granted = h != nullptr;
    if (granted != (admin ? c.admin : c.user)) ++wrong;
    if (!granted && GetLastError() != ERROR_ACCESS_DENIED) ++wrong;
    if (h) CloseHandle(h);
  }
  // Creating an existing mutex asks for every right.
  HANDLE h = CreateMutexW(nullptr, FALSE, name);
  if ((h != nullptr) != admin) ++wrong;
  if (GetLastError() != static_cast<DWORD>(admin ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED)) ++wrong;
  if (h) CloseHandle(h);
  // What a user may have is exactly wait and release.
  h = OpenMutexW(MAXIMUM_ALLOWED, FALSE, name);
  if (!h || WaitForSingleObject(h, 0) != WAIT_OBJECT_0 || !ReleaseMutex(h)) ++wrong;
  if (h) CloseHandle(h);
  RevertToSelf();
  CloseHandle(client);
  return wrong;
}

TEST(Mutex, DescriptorDecidesWhatOpenersGet) {
  TempMachine m;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kGuardedDescriptor, SDDL_REVISION_1, &sd, nullptr));
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  for (const char16_t* name : {u"Global\\Guarded", u"Local\\Guarded"}) {
    HANDLE h = CreateMutexW(&sa, FALSE, name);  // the creator gets all rights
    ASSERT_NE(h, nullptr);
    for (bool admin : {false, true}) {
      SCOPED_TRACE(testing::Message() << (admin ? "administrator" : "user"));
      EXPECT_EQ(CheckGuardedAccess(name, admin), 0);
    }
    CloseHandle(h);
  }
  LocalFree(sd);
}

// Closing the last handle forgets the mutex, even when an owner had left it abandoned: a name
// created afresh is a new mutex.
TEST(Mutex, NameCreatedAgainIsFresh) {
  TempMachine m;
  HANDLE h = CreateMutexW(nullptr, TRUE, u"Global\\Again");
  ASSERT_NE(h, nullptr);
  CloseHandle(h);  // closed while owned
  h = CreateMutexW(nullptr, FALSE, u"Global\\Again");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);
  ReleaseMutex(h);
  CloseHandle(h);
}

// ---- across processes ----

// Pipes between the test and a forked child: one byte at a time.
struct Channel {
  int toChild[2];
  int toParent[2];
  Channel() {
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(toParent), 0);
  }
  ~Channel() {
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
  }
  void Tell(int fd, char c) { EXPECT_EQ(write(fd, &c, 1), 1); }
  char Hear(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : '?';
  }
};

// Runs body in a forked child; its return value is the child's exit code. A normal exit runs the
// process's exit handlers; otherwise the child ends at once, as a killed process would.
template <class F>
pid_t Fork(F body, bool normalExit = false) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = body();
    if (normalExit) std::exit(code);
    _exit(code);
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The thread id behind a section's owner is kept per thread; a forked child must not go on
// using its parent's.
TEST(CriticalSection, ForkedChildOwnsUnderItsOwnThreadId) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  const auto parentTid = static_cast<DWORD>(syscall(SYS_gettid));
  EXPECT_EQ(cs.OwningThread, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(parentTid)));
  EXPECT_EQ(GetCurrentThreadId(), parentTid);
  LeaveCriticalSection(&cs);
  pid_t child = Fork([&] {
    const auto tid = static_cast<DWORD>(syscall(SYS_gettid));
    if (GetCurrentThreadId() != tid || GetCurrentProcessId() != static_cast<DWORD>(getpid())) return 1;
    EnterCriticalSection(&cs);
    bool owned = cs.OwningThread == reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(tid));
    LeaveCriticalSection(&cs);
    // Left for real: another thread of the child can take it.
    BOOL other = FALSE;
    std::thread t([&] {
      other = TryEnterCriticalSection(&cs);
      if (other) LeaveCriticalSection(&cs);
    });
    t.join();
    return owned && other ? 0 : 2;
  });
  EXPECT_EQ(ExitCode(child), 0);
  DeleteCriticalSection(&cs);
}

constexpr const char16_t* kShared = u"Global\\WenxTestShared";

TEST(MutexAcrossProcesses, WaiterTimesOutThenGetsItWhenReleased) {
  TempMachine m;
  HANDLE h = CreateMutexW(nullptr, FALSE, kShared);
  ASSERT_NE(h, nullptr);
  Channel ch;
  pid_t child = Fork([&] {
    HANDLE c = CreateMutexW(nullptr, FALSE, kShared);
    if (!c || GetLastError() != ERROR_ALREADY_EXISTS) return 10;
    HANDLE o = OpenMutexW(SYNCHRONIZE, FALSE, kShared);
    if (!o) return 11;
    if (WaitForSingleObject(c, INFINITE) != WAIT_OBJECT_0) return 12;
    if (WaitForSingleObject(c, 0) != WAIT_OBJECT_0) return 13;  // recursive for its owner
    ch.Tell(ch.toParent[1], 'T');
    ch.Hear(ch.toChild[0]);
    if (!ReleaseMutex(c) || !ReleaseMutex(c)) return 14;
    ch.Tell(ch.toParent[1], 'R');
    ch.Hear(ch.toChild[0]);
    return 0;
  });
  ASSERT_EQ(ch.Hear(ch.toParent[0]), 'T');
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(h, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(45));
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(h, 0); }), static_cast<DWORD>(WAIT_TIMEOUT));
  ch.Tell(ch.toChild[1], 'r');
  ASSERT_EQ(ch.Hear(ch.toParent[0]), 'R');
  EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_OBJECT_0);
  ch.Tell(ch.toChild[1], 'q');
  EXPECT_EQ(ExitCode(child), 0);
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
}

// The descriptor of a machine-wide mutex reaches processes that did not create it.
TEST(MutexAcrossProcesses, DescriptorIsEnforcedInOtherProcesses) {
  TempMachine m;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kGuardedDescriptor, SDDL_REVISION_1, &sd, nullptr));
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  HANDLE h = CreateMutexW(&sa, FALSE, u"Global\\GuardedAcross");
  ASSERT_NE(h, nullptr);
  LocalFree(sd);
  for (bool admin : {false, true}) {
    SCOPED_TRACE(testing::Message() << (admin ? "administrator" : "user"));
    pid_t pid = Fork([admin] { return CheckGuardedAccess(u"Global\\GuardedAcross", admin); });
    EXPECT_EQ(ExitCode(pid), 0);
  }
  CloseHandle(h);
}

// A stored descriptor whose parts point outside it is refused, never read past or ignored.
TEST(MutexAcrossProcesses, DamagedStoredDescriptorIsRefused) {
  TempMachine m;
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(kGuardedDescriptor, SDDL_REVISION_1, &sd, nullptr));
  SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
  HANDLE h = CreateMutexW(&sa, FALSE, u"Global\\Damaged");
  ASSERT_NE(h, nullptr);
  LocalFree(sd);
  // Changed in place: the name stays open, only the descriptor's DACL offset now points past it.
  int fd = open((m.root() + "/.kernel/mutex/Damaged").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const uint32_t far = 0x7FFFFFF0;
  EXPECT_EQ(pwrite(fd, &far, 4, 20 + 16), 4);
  close(fd);
  pid_t pid = Fork([] {
    HANDLE o = OpenMutexW(SYNCHRONIZE, FALSE, u"Global\\Damaged");
    return o == nullptr && GetLastError() == ERROR_GEN_FAILURE ? 0 : 1;
  });
  EXPECT_EQ(ExitCode(pid), 0);
  CloseHandle(h);
}

TEST(MutexAcrossProcesses, OwnerThatEndsHoldingItLeavesItAbandoned) {
  for (bool normalExit : {false, true}) {
    SCOPED_TRACE(normalExit ? "normal exit" : "killed");
    TempMachine m;
    HANDLE h = CreateMutexW(nullptr, FALSE, kShared);
    ASSERT_NE(h, nullptr);
    Channel ch;
    pid_t child = Fork(
        [&] {
          HANDLE c = CreateMutexW(nullptr, TRUE, kShared);  // exists: not taken by creation
          if (!c) return 10;
          if (WaitForSingleObject(c, 1000) != WAIT_OBJECT_0) return 11;
          ch.Tell(ch.toParent[1], 'T');
          return 0;  // ends holding it
        },
        normalExit);
    ASSERT_EQ(ch.Hear(ch.toParent[0]), 'T');
    EXPECT_EQ(ExitCode(child), 0);
    EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_ABANDONED);
    EXPECT_TRUE(ReleaseMutex(h));
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // released properly this time
    EXPECT_TRUE(ReleaseMutex(h));
    CloseHandle(h);
  }
}

TEST(MutexAcrossProcesses, ParentOwnershipBlocksChild) {
  TempMachine m;
  HANDLE h = CreateMutexW(nullptr, TRUE, kShared);
  ASSERT_NE(h, nullptr);
  auto tryTake = [&] {
    // The parent's handles are not the child's; it opens the name itself.
    if (WaitForSingleObject(h, 0) != WAIT_FAILED || ReleaseMutex(h)) return 10;
    HANDLE c = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kShared);
    if (!c) return 11;
    if (WaitForSingleObject(c, 30) != WAIT_TIMEOUT) return 12;
    return 0;
  };
  // The first child ends normally, which must not give up what its parent holds.
  EXPECT_EQ(ExitCode(Fork(tryTake, true)), 0);
  EXPECT_EQ(ExitCode(Fork(tryTake)), 0);
  EXPECT_TRUE(ReleaseMutex(h));
  CloseHandle(h);
}

// ---- events and multiple waits ----

TEST(Event, AutoAndManualReset) {
  struct {
    BOOL manual;
    DWORD secondWait;
  } cases[] = {{FALSE, WAIT_TIMEOUT}, {TRUE, WAIT_OBJECT_0}};
  for (const auto& c : cases) {
    HANDLE e = CreateEventW(nullptr, c.manual, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(SetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait);
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    std::thread setter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      SetEvent(e);
    });
    EXPECT_EQ(WaitForSingleObject(e, 2000), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(e);
  }
}

TEST(WaitMultiple, AnyGivesFirstReadyAndAllGivesBackOnTimeOut) {
  HANDLE e0 = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE e1 = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HANDLE mx = CreateMutexW(nullptr, FALSE, nullptr);
  HANDLE any[] = {e0, e1, mx};
  EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 0), WAIT_OBJECT_0 + 1);
  ResetEvent(e1);
  EXPECT_EQ(WaitForMultipleObjects(3, any, FALSE, 0), WAIT_OBJECT_0 + 2);  // takes the mutex
  ReleaseMutex(mx);
  HANDLE all[] = {mx, e0};
  EXPECT_EQ(WaitForMultipleObjects(2, all, TRUE, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  // The mutex taken on the way was given back.
  EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(mx, 0); }), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mx, 0), WAIT_ABANDONED);  // that thread ended holding it
  ReleaseMutex(mx);
  SetEvent(e0);
  EXPECT_EQ(WaitForMultipleObjects(2, all, TRUE, 0), WAIT_OBJECT_0);
  ReleaseMutex(mx);
  HANDLE bad[] = {e0, reinterpret_cast<HANDLE>(0x7777)};
  EXPECT_EQ(WaitForMultipleObjects(2, bad, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForMultipleObjects(0, any, FALSE, 0), WAIT_FAILED);
  for (HANDLE h : any) CloseHandle(h);
}

}  // namespace
