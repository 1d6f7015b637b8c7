// Test support for tests that fork a second process: a pipe to pass single bytes between the test
// and its child, the child's exit code, a body run in a child, and a child holding the settings mutex.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/system_services.h"

// One byte at a time between the test and a forked child.
struct Pipe {
  int fd[2];
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    close(fd[0]);
    close(fd[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void Send(char c) { EXPECT_EQ(write(fd[1], &c, 1), 1); }
  char Receive() {
    char c = '?';
    return read(fd[0], &c, 1) == 1 ? c : '?';
  }
};

// The child's exit code; 100 + the signal when a signal ended it.
inline int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Runs `body` in a child process and expects it to pass there: for answers a process keeps once
// (the terminal-server answer, say), each tried in a process of its own.
inline void InChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process found a fault (see above)";
}

// Another process holds the settings mutex while this lives; this process waits only briefly for it.
class MutexHeldElsewhere {
 public:
  MutexHeldElsewhere() {
    // The child must open the mutex itself: a handle inherited through fork would share its lock.
    CfgFreeLocks();
    CfgInitLocks();
    pid_ = fork();
    if (pid_ == 0) {
      CfgInitLocks();
      if (!CfgLockSettingsMutex(nullptr)) _exit(2);
      toParent_.Send('L');
      if (toChild_.Receive() != 'R') _exit(3);
      CfgUnlockSettingsMutex(nullptr);
      _exit(0);
    }
    EXPECT_EQ(toParent_.Receive(), 'L');
    wait_ = CfgSetSettingsMutexWait(50);
  }
  ~MutexHeldElsewhere() {
    CfgSetSettingsMutexWait(wait_);
    toChild_.Send('R');
    EXPECT_EQ(ExitCode(pid_), 0);
  }
  MutexHeldElsewhere(const MutexHeldElsewhere&) = delete;
  MutexHeldElsewhere& operator=(const MutexHeldElsewhere&) = delete;

 private:
  Pipe toChild_, toParent_;
  pid_t pid_ = -1;
  DWORD wait_ = 0;
};
