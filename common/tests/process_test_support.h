// Test support for tests that fork a second process: a pipe to pass single bytes between the test
// and its child, and the child's exit code.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
