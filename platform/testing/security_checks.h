// Security helpers for tests: well-known SIDs as bytes, and what a token may do with a file as the
// stand-in's AccessCheck judges it from the descriptor GetFileSecurityW reads back.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace winplat_testing {

// A SID of `authority` (5 is NT authority) with one or two sub-authorities.
inline std::vector<BYTE> TestSid(BYTE authority, DWORD rid0, BYTE count = 1, DWORD rid1 = 0) {
  SID_IDENTIFIER_AUTHORITY a{{0, 0, 0, 0, 0, authority}};
  PSID sid = nullptr;
  EXPECT_TRUE(AllocateAndInitializeSid(&a, count, rid0, rid1, 0, 0, 0, 0, 0, 0, &sid));
  if (sid == nullptr) return {};
  std::vector<BYTE> bytes(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + GetLengthSid(sid));
  FreeSid(sid);
  return bytes;
}

// Whether `token` is granted `access` (file rights) under the descriptor stored for `path`.
inline bool TokenMayAccessFile(const char16_t* path, HANDLE token, DWORD access) {
  constexpr SECURITY_INFORMATION kParts =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  GetFileSecurityW(path, kParts, nullptr, 0, &needed);
  std::vector<BYTE> sd(needed);
  EXPECT_TRUE(GetFileSecurityW(path, kParts, sd.data(), needed, &needed));
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  PRIVILEGE_SET privileges{};
  DWORD privilegeLength = sizeof privileges, granted = 0;
  BOOL status = FALSE;
  EXPECT_TRUE(AccessCheck(sd.data(), token, access, &mapping, &privileges, &privilegeLength, &granted, &status));
  return status != FALSE;
}

}  // namespace winplat_testing
