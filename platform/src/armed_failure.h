// A failure a test arms through the host interface: the n-th call of one kind fails once with a
// given error, so that a caller's handling of a write that fails half-way can be seen.
#pragma once

#include <mutex>

#include "winplat/types.h"
#include "winplat/errors.h"

namespace wp {

class ArmedFailure {
 public:
  // Makes the n-th call counted from now fail with `error`; 0 disarms.
  void Arm(ULONGLONG n, DWORD error) {
    std::lock_guard<std::mutex> g(lock_);
    failAt_ = n;
    calls_ = 0;
    error_ = error;
  }

  // Whether an armed failure has not fallen yet.
  bool Pending() {
    std::lock_guard<std::mutex> g(lock_);
    return failAt_ != 0;
  }

  // Counts one call; the error it must fail with, or ERROR_SUCCESS to go on.
  DWORD Next() {
    std::lock_guard<std::mutex> g(lock_);
    if (failAt_ == 0) return ERROR_SUCCESS;
    if (++calls_ != failAt_) return ERROR_SUCCESS;
    failAt_ = 0;
    return error_;
  }

 private:
  std::mutex lock_;
  ULONGLONG failAt_ = 0;
  ULONGLONG calls_ = 0;
  DWORD error_ = 0;
};

}  // namespace wp
