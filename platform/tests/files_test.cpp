// Files under the machine root: dispositions, share modes, I/O, attributes, folders, copies and
// moves, listings, path calls and mappings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "coarse_clock.h"
#include "temp_machine.h"
#include <windows.h>

namespace {

using winplat_testing::TempMachine;

// Lossy on purpose: a UTF-16 unit from 0x80 up becomes one '?', so a surrogate pair gives two. The
// result serves as a trace label and should not be used to compare names.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Fixes the arguments these tests do not vary: no security attributes and no template file. The
// caller owns the handle; on failure the result is INVALID_HANDLE_VALUE and the last error is left
// as CreateFileW set it.
HANDLE Open(const char16_t* name, DWORD access, DWORD share, DWORD disposition, DWORD attrs = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(name, access, share, nullptr, disposition, attrs, nullptr);
}

// Asks the host file system directly, not the Windows calls under test, so the case of rel counts:
// after a rename to DST.TXT, "C/Work/dst.txt" is expected to be gone. A link is followed to its
// target.
bool Exists(const TempMachine& m, const char* rel) { return std::filesystem::exists(m.root() + "/" + rel); }

// Closes a handle at scope end.
struct Closer {
  // Owned. A test that closes it early must store INVALID_HANDLE_VALUE here, or the destructor
  // closes the same handle a second time.
  HANDLE h;
  ~Closer() {
    // CreateFileW reports failure with INVALID_HANDLE_VALUE while other calls use null, so both
    // are skipped.
    if (h != INVALID_HANDLE_VALUE && h) CloseHandle(h);
  }
};

// Another process that opens a file and holds its handle until Release(): share-mode marks belong
// to the process that set them, so only a second process shows them.
class HeldInChild {
 public:
  // Runs in step with the child over two pipes: the child sends 'y' or 'n' on ready_ once its open
  // has been tried, then waits for a byte on done_. The constructor returns only after that
  // answer, so whatever the parent opens next meets a handle already held.
  HeldInChild(const char16_t* name, DWORD access, DWORD share) {
    // If a pipe cannot be made there is no child: child_ stays -1, opened() is false and Release()
    // returns false.
    if (pipe(ready_) != 0 || pipe(done_) != 0) return;
    // The child begins as a copy of the parent, so the machine whose file it opens must be set up
    // before this object is built.
    child_ = fork();
    if (child_ == 0) {
      HANDLE h = Open(name, access, share, OPEN_EXISTING);
      char c = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
      // The read blocks and so keeps the handle open until Release() sends its byte. Exit code 2
      // tells the parent that the exchange itself broke, which is different from a refused open,
      // sent as 'n'.
      if (write(ready_[1], &c, 1) != 1 || read(done_[0], &c, 1) != 1) _exit(2);
      // _exit runs no destructors, so the child does not tear down its copies of the parent's
      // objects. No CloseHandle is made either: the handle goes with the process.
      _exit(0);
    }
    char c = 0;
    // The order of the tests matters. After a failed fork nobody would write to ready_, and since
    // the parent holds the write end itself the read would see no end of file and would wait
    // forever.
    opened_ = child_ > 0 && read(ready_[0], &c, 1) == 1 && c == 'y';
  }
  // Ends the child first and closes the pipes after it. When a test has already called Release(),
  // the second call returns at once.
  ~HeldInChild() {
    Release();
    for (int fd : {ready_[0], ready_[1], done_[0], done_[1]})
      if (fd >= 0) close(fd);
  }
  HeldInChild(const HeldInChild&) = delete;
  HeldInChild& operator=(const HeldInChild&) = delete;

  // Whether the child's open succeeded.
  bool opened() const { return opened_; }
  // Lets the child close its handle and end; true when it ended well.
  bool Release() {
    // True both when no child was started and after an earlier Release(), so the wait below runs
    // at most once per child.
    if (child_ <= 0) return false;
    int status = 0;
    const bool told = write(done_[1], "x", 1) == 1;
    // Waits for the child's end, so by the time Release() returns its handle is gone and the
    // caller can test for that without a delay.
    waitpid(child_, &status, 0);
    child_ = -1;
    // Needs all three: the byte was sent, the child ended by itself and not by a signal, and its
    // exit code was 0. An 'n' from the child still counts as ending well; opened() reports that.
    return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  // Element 0 is the end to read and 1 the end to write. -1 marks an end that was not opened,
  // which the destructor skips.
  int ready_[2] = {-1, -1}, done_[2] = {-1, -1};
  pid_t child_ = -1;
  bool opened_ = false;
};

// What a folder outside the machine holds: each path below it with its kind, mode and bytes.
std::string Snapshot(const std::string& folder) {
  // One line per entry: a file f.txt with mode 0644 and the text "outside" gives "/f.txt 33188
  // outside". Two such strings are equal only if no entry was added, removed, rewritten or given
  // another mode; times are not recorded.
  std::string out;
  std::error_code ec;
  // The error code keeps a missing folder from throwing here; the result is then empty. Linked
  // folders below are not entered.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    struct stat st {};
    // lstat describes a link itself, not its target, so replacing a link with a file changes the
    // mode written out.
    lstat(e.path().c_str(), &st);
    out += e.path().string().substr(folder.size()) + " " + std::to_string(st.st_mode) + " ";
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(e.path(), std::ios::binary);
      out += std::string(std::istreambuf_iterator<char>(in), {});
    }
    out += "\n";
  }
  return out;
}

// No write through the stand-in leaves the machine root, whatever links a machine holds (set-up's
// fonts once, a machine copied with its links, a folder its user linked): every writer is refused
// on a file or folder that resolves outside, except that a call replacing the file replaces a
// link the path names with a file of the machine. Reads still follow the links.
TEST(Files, NoWriteLeavesTheMachineThroughALink) {
  // The process id keeps test runs going on at the same time from sharing, and deleting, one
  // another's folder.
  const std::string outside = std::filesystem::temp_directory_path().string() + "/wenx-outside-" + std::to_string(getpid());
  // A destructor also runs when an ASSERT leaves the test early. The error code keeps remove_all
  // from throwing out of it.
  struct Cleanup {
    std::string folder;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } cleanup{outside};
  // Turns an open into a BOOL like the other calls. On failure it returns at once, so the last
  // error is still that of CreateFileW; on success it closes the handle, which is also the moment
  // a delete-on-close file would go.
  auto opens = [](const char16_t* name, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    HANDLE h = Open(name, access, FILE_SHARE_READ | FILE_SHARE_DELETE, disposition, flags);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    CloseHandle(h);
    return TRUE;
  };
  // The descriptor carries a DACL that is present but has no entries. That grants nobody access,
  // unlike a null DACL, which grants it to everyone, so it asks for a real change of rights.
  BYTE acl[64];
  SECURITY_DESCRIPTOR sd;
  ASSERT_TRUE(InitializeAcl(reinterpret_cast<PACL>(acl), sizeof acl, ACL_REVISION));
  ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, reinterpret_cast<PACL>(acl), FALSE));
  WCHAR temp[MAX_PATH];
  // What matters is which part of the path is a link. CREATE_ALWAYS on C:\data\link.txt succeeds
  // and leaves a plain file where the link was, but on C:\out\f.txt it is refused, because there
  // the folder is the link and the file itself lies outside. TRUNCATE_EXISTING keeps the file it
  // opens, so it is refused on the link as well.
  const struct {
    const char* call;
    std::function<BOOL()> run;
    const char* replaced = nullptr;  // the link the call replaced by a file of the machine; null: refused
  } cases[] = {
      {"CreateFileW OPEN_EXISTING for writing", [&] { return opens(u"C:\\data\\link.txt", GENERIC_WRITE, OPEN_EXISTING); }},
      {"CreateFileW OPEN_ALWAYS for writing", [&] { return opens(u"C:\\data\\link.txt", GENERIC_WRITE, OPEN_ALWAYS); }},
      {"CreateFileW TRUNCATE_EXISTING", [&] { return opens(u"C:\\data\\link.txt", GENERIC_WRITE, TRUNCATE_EXISTING); }},
      {"CreateFileW CREATE_ALWAYS", [&] { return opens(u"C:\\data\\link.txt", GENERIC_WRITE, CREATE_ALWAYS); },
       "C/data/link.txt"},
      {"CreateFileW CREATE_NEW in a linked folder", [&] { return opens(u"C:\\out\\new.txt", GENERIC_WRITE, CREATE_NEW); }},
      {"CreateFileW CREATE_ALWAYS in a linked folder", [&] { return opens(u"C:\\out\\f.txt", GENERIC_WRITE, CREATE_ALWAYS); }},
      {"CreateFileW for writing in a linked folder", [&] { return opens(u"C:\\out\\f.txt", GENERIC_WRITE, OPEN_EXISTING); }},
      {"CreateFileW delete on close", [&] {
         // Only reading is asked for, so a check of write access alone would let this through. The
         // refusal must come at the open, before a close could delete the outside file.
         return opens(u"C:\\out\\f.txt", GENERIC_READ, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE);
       }},
      {"SetFileAttributesW", [&] { return SetFileAttributesW(u"C:\\data\\link.txt", FILE_ATTRIBUTE_READONLY); }},
      {"SetFileSecurityW", [&] { return SetFileSecurityW(u"C:\\data\\link.txt", DACL_SECURITY_INFORMATION, &sd); }},
      {"CreateDirectoryW", [&] { return CreateDirectoryW(u"C:\\out\\sub", nullptr); }},
      {"RemoveDirectoryW", [&] { return RemoveDirectoryW(u"C:\\out\\empty"); }},
      {"DeleteFileW", [&] { return DeleteFileW(u"C:\\out\\f.txt"); }},
      {"CopyFileW into a linked folder", [&] { return CopyFileW(u"C:\\data\\own.txt", u"C:\\out\\copy.txt", FALSE); }},
      {"CopyFileW onto a link", [&] { return CopyFileW(u"C:\\data\\own.txt", u"C:\\data\\link.txt", FALSE); },
       "C/data/link.txt"},
      {"MoveFileW into a linked folder", [&] { return MoveFileW(u"C:\\data\\own.txt", u"C:\\out\\moved.txt"); }},
      {"MoveFileW out of a linked folder", [&] { return MoveFileW(u"C:\\out\\f.txt", u"C:\\data\\taken.txt"); }},
      {"WritePrivateProfileStringW onto a link", [&] {
         // Writing a profile counts as replacing the file: the new link.ini becomes a file of the
         // machine and the outside f.ini keeps k=outside.
         return WritePrivateProfileStringW(u"s", u"k", u"machine", u"C:\\data\\link.ini");
       }, "C/data/link.ini"},
      {"WritePrivateProfileStringW in a linked folder", [&] {
         return WritePrivateProfileStringW(u"s", u"k", u"machine", u"C:\\out\\f.ini");
       }},
      {"GetTempFileNameW", [&] { return BOOL(GetTempFileNameW(u"C:\\out", u"wx", 0, temp) != 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Both the outside folder and the machine are built anew for each case, since calls such as
    // the move of own.txt or a replaced link would change what the next case finds.
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside + "/empty");
    std::ofstream(outside + "/f.txt") << "outside";
    std::ofstream(outside + "/f.ini") << "[s]\nk=outside\n";
    TempMachine m;
    m.WriteFile("C/data/own.txt", "own");
    // The links are made with host calls once own.txt has been written, because C/data must exist
    // to hold them.
    std::filesystem::create_symlink(outside + "/f.txt", m.root() + "/C/data/link.txt");
    std::filesystem::create_symlink(outside + "/f.ini", m.root() + "/C/data/link.ini");
    std::filesystem::create_directory_symlink(outside, m.root() + "/C/out");
    const std::string before = Snapshot(outside);
    // Without this reset, ERROR_ACCESS_DENIED left by an earlier case could pass for the refusal
    // expected below.
    SetLastError(ERROR_SUCCESS);
    const BOOL done = c.run();
    // Checked whether the call succeeded or not: even a call that reports failure may have touched
    // the target first. Snapshot makes no Windows call, so the last error read below is still the
    // one from run().
    EXPECT_EQ(Snapshot(outside), before);
    if (c.replaced == nullptr) {
      EXPECT_FALSE(done);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    } else {
      EXPECT_TRUE(done);
      // symlink_status does not follow links, so a link that still stands fails here even though
      // its target is a regular file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m.root() + "/" + c.replaced)));
    }
    // Reads still go through the links.
    char bytes[16] = {};
    DWORD read = 0;
    Closer through{Open(u"C:\\out\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING)};
    ASSERT_NE(through.h, INVALID_HANDLE_VALUE);
    // One byte less than the zeroed buffer keeps a terminator in place for the string comparison.
    EXPECT_TRUE(ReadFile(through.h, bytes, sizeof bytes - 1, &read, nullptr));
    EXPECT_STREQ(bytes, "outside");
    WCHAR value[16] = {};
    GetPrivateProfileStringW(u"s", u"k", u"", value, 16, u"C:\\out\\f.ini");
    EXPECT_EQ(std::u16string(value), u"outside");
  }
}

TEST(Files, DispositionsOnExistingAndMissingFiles) {
  // Success does not mean a last error of zero: CREATE_ALWAYS and OPEN_ALWAYS report
  // ERROR_ALREADY_EXISTS with a valid handle when they found a file. They differ in the contents,
  // which CREATE_ALWAYS empties and OPEN_ALWAYS keeps as "old".
  const struct {
    DWORD disposition;
    bool exists;
    bool ok;
    DWORD error;           // last error after the call
    const char* contents;  // afterwards; null: no file
  } cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE("disposition " + std::to_string(c.disposition) + (c.exists ? " existing" : " missing"));
    if (c.exists) m.WriteFile("C/data/f.txt", "old");
    // The folder must be there in the missing-file cases too, or the open would fail with
    // ERROR_PATH_NOT_FOUND in place of ERROR_FILE_NOT_FOUND.
    std::filesystem::create_directories(m.root() + "/C/data");
    HANDLE h = Open(u"C:\\Data\\F.TXT", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok);
    // The last error is not reset before the open, so ERROR_SUCCESS here requires CreateFileW to
    // clear it on success.
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (c.contents) {
      // An existing file is found without regard to case and keeps its name f.txt, even when
      // emptied; a new one takes the spelling of the call, F.TXT.
      EXPECT_EQ(m.ReadFile(c.exists ? "C/data/f.txt" : "C/data/F.TXT"), c.contents);
    } else {
      EXPECT_FALSE(Exists(m, "C/data/F.TXT"));
    }
  }
  TempMachine m;
  // A missing folder is told apart from a missing file, and CREATE_ALWAYS does not make the
  // folders on the way.
  EXPECT_EQ(Open(u"C:\\NoFolder\\f.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A folder opens only for backup semantics and never for writing.
  EXPECT_EQ(Open(u"C:\\Windows", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  Closer dir{Open(u"C:\\Windows", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS)};
  EXPECT_NE(dir.h, INVALID_HANDLE_VALUE);

  // The file is a normal, visible one while the handle is open; closing that last handle removes
  // it.
  HANDLE temp = Open(u"C:\\scratch.tmp", GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(temp, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(Exists(m, "C/scratch.tmp"));
  CloseHandle(temp);
  EXPECT_FALSE(Exists(m, "C/scratch.tmp"));
}

TEST(Files, ShareModesOfOpenHandles) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE,
                  SD = FILE_SHARE_DELETE;
  // An open must pass both ways: the second access has to be allowed by the first share mode, and
  // the first access by the second share mode. In the third row reading is allowed by SR, but the
  // first handle writes and the second shares only reading, so the open fails.
  const struct {
    DWORD access1, share1, access2, share2;
    bool ok;
  } cases[] = {
      {R, SR, R, SR, true},
      {R, SR, W, SR | SW, false},      // the first does not share writing
      {W, SR, R, SR, false},           // the second does not let the first keep writing
      {W, SR | SW, R | W, SR | SW, true},
      {R, 0, R, SR | SW | SD, false},  // exclusive
      {0, 0, R | W, 0, true},          // a handle for attributes alone blocks nothing
      {R, SR | SW | SD, 0, 0, true},
  };
  for (const auto& c : cases) {
    TempMachine m;
    SCOPED_TRACE(std::to_string(&c - cases));
    m.WriteFile("C/f.txt", "x");
    // Declared after the machine, so both handles are closed before the machine is torn down.
    Closer first{Open(u"C:\\f.txt", c.access1, c.share1, OPEN_EXISTING)};
    ASSERT_NE(first.h, INVALID_HANDLE_VALUE);
    // The other spelling shows that the share mode belongs to the file and not to the name it was
    // opened by.
    Closer second{Open(u"C:\\F.txt", c.access2, c.share2, OPEN_EXISTING)};
    EXPECT_EQ(second.h != INVALID_HANDLE_VALUE, c.ok);
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
  }

  TempMachine m;
  m.WriteFile("C/f.txt", "x");
  HANDLE h = Open(u"C:\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  // Deleting needs every open handle to share deletion, and this one shares only reading. Once it
  // is closed the same call succeeds.
  EXPECT_FALSE(DeleteFileW(u"C:\\f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(CopyFileW(u"C:\\g.txt", u"C:\\f.txt", FALSE));
  EXPECT_EQ(Open(u"C:\\f.txt", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(m.ReadFile("C/f.txt"), "x");  // a refused CREATE_ALWAYS must not truncate
  CloseHandle(h);
  EXPECT_TRUE(DeleteFileW(u"C:\\f.txt"));
}

TEST(Files, ShareModesHoldAcrossProcesses) {
  TempMachine m;
  m.WriteFile("C/shared.ini", "[S]\r\nk=1\r\n");
  // Holds the file open for writing without sharing reads, until the parent has looked.
  HeldInChild held(u"C:\\shared.ini", GENERIC_WRITE, 0);
  ASSERT_TRUE(held.opened());
  // This open shares everything the child does, so the clash comes from the child's side alone:
  // share mode 0 refuses the read.
  EXPECT_EQ(Open(u"C:\\shared.ini", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(DeleteFileW(u"C:\\shared.ini"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  WCHAR v[8];
  // The profile reader has to open the file as well. It is refused, so the caller gets the default
  // "none" although the file holds k=1.
  GetPrivateProfileStringW(u"S", u"k", u"none", v, 8, u"C:\\shared.ini");
  EXPECT_EQ(std::u16string(v), u"none");
  // A handle for attributes alone is still allowed.
  Closer query{Open(u"C:\\shared.ini", 0, 0, OPEN_EXISTING)};
  EXPECT_NE(query.h, INVALID_HANDLE_VALUE);

  // Release() returns after the child has ended, so the open that follows needs no retry.
  EXPECT_TRUE(held.Release());
  // The child's marks went with its process.
  Closer after{Open(u"C:\\shared.ini", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING)};
  EXPECT_NE(after.h, INVALID_HANDLE_VALUE);
}

// Another process's handle is seen through the byte marks it holds: each right it uses and each
// sharing it refuses must be found by every open that clashes with it, and by no other.
TEST(Files, EachRightAndSharingIsSeenAcrossProcesses) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, D = DELETE, SR = FILE_SHARE_READ,
                  SW = FILE_SHARE_WRITE, SD = FILE_SHARE_DELETE;
  // The same two-way rule, with the first handle in another process. Take {W, SR | SW, R, SR}: the
  // holder lets others read, yet the open fails, because it does not share the writing the holder
  // is doing. With SR | SW as its own share mode it succeeds.
  const struct {
    DWORD heldAccess, heldShare, access, share;
    bool ok;
  } cases[] = {
      {R, SR, R, SR, true},
      {R, SR, W, SR | SW, false},             // the holder refuses writers
      {R, SR | SW, W, SR | SW, true},
      {R, SR | SW, R, SR, true},              // this open refuses writers; the holder only reads
      {W, SR | SW, R, SR, false},             // this open refuses the holder's writing
      {W, SR | SW, R, SR | SW, true},
      {D, SR | SW | SD, R, SR | SW, false},   // this open refuses the holder's deleting
      {D, SR | SW | SD, R, SR | SW | SD, true},
      {R, SR | SW, D, SR | SW | SD, false},   // the holder refuses deleting
      {R | W, 0, R, SR | SW | SD, false},     // exclusive
      // One clash at the middle or the end of the slots an open looks at together.
      {D, SR | SW | SD, R, SR, false},
      {R, SW | SD, R, SR, false},             // the holder refuses readers
      {R | W | D, SR | SW | SD, R | W | D, SR | SW | SD, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    TempMachine m;
    m.WriteFile("C/held.bin", "x");
    HeldInChild held(u"C:\\held.bin", c.heldAccess, c.heldShare);
    // Does not stop the test on failure, so the open below and the release of the child still run
    // and report for the same case.
    EXPECT_TRUE(held.opened());
    Closer second{Open(u"C:\\held.bin", c.access, c.share, OPEN_EXISTING)};
    EXPECT_EQ(second.h != INVALID_HANDLE_VALUE, c.ok);
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(held.Release());
  }
}

TEST(Files, ReadWriteAndPointer) {
  TempMachine m;
  Closer f{Open(u"C:\\io.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW)};
  ASSERT_NE(f.h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(f.h, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  // The result is the low half of the new position. From 6 on, 5 of the 11 bytes are left, so the
  // read of 16 below returns "world" and still succeeds.
  EXPECT_EQ(SetFilePointer(f.h, 6, nullptr, FILE_BEGIN), 6u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(f.h, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(std::string(buf, n), "world");
  ASSERT_TRUE(ReadFile(f.h, buf, sizeof buf, &n, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(n, 0u);

  // The pointer is at 11, and 11 - 20 would be -9. A refused move has to leave the pointer where
  // it was.
  EXPECT_EQ(SetFilePointer(f.h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // The pair of -1 and -5 is the 64-bit number -5, so from the end at 11 the position becomes 6.
  // The high half of the new position, 0, is written back over the -1.
  LONG high = -1;  // with a high part the distance is the 64-bit pair
  EXPECT_EQ(SetFilePointer(f.h, -5, &high, FILE_END), 6u);
  EXPECT_EQ(high, 0);
  // Cuts the file at the pointer, leaving the 6 bytes "hello ".
  ASSERT_TRUE(SetEndOfFile(f.h));
  // Starts at a value other than 0, so the check below shows that the call wrote it.
  DWORD sizeHigh = 7;
  EXPECT_EQ(GetFileSize(f.h, &sizeHigh), 6u);
  EXPECT_EQ(sizeHigh, 0u);

  // Positions beyond 4 GiB need the high part.
  LARGE_INTEGER far{}, now{};
  // 4 GiB plus 16. Moving past the end does not make the file longer, as the last look at its
  // contents shows.
  far.QuadPart = 0x100000010LL;
  ASSERT_TRUE(SetFilePointerEx(f.h, far, &now, FILE_BEGIN));
  EXPECT_EQ(now.QuadPart, far.QuadPart);
  // 1 and 0x20 together are position 0x100000020; only the low 0x20 comes back as the result.
  high = 1;
  EXPECT_EQ(SetFilePointer(f.h, 0x20, &high, FILE_BEGIN), 0x20u);
  EXPECT_EQ(high, 1);
  // A move of 0 asks for the position. It is above 32 bits and there is no place for the high
  // half, so the call must fail, not return a shortened number.
  EXPECT_EQ(SetFilePointer(f.h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);  // does not fit
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  // The offset given here decides where the read starts, not the file pointer, which is far past
  // the end: 3 bytes from offset 2 of "hello " are "llo".
  OVERLAPPED at{};
  at.u.s.Offset = 2;
  ASSERT_TRUE(ReadFile(f.h, buf, 3, &n, &at));
  EXPECT_EQ(std::string(buf, n), "llo");
  ASSERT_TRUE(FlushFileBuffers(f.h));
  EXPECT_EQ(m.ReadFile("C/io.bin"), "hello ");

  m.WriteFile("C/ro.txt", "abc");
  // Shares writing so that the write handle opened below can stand beside it; each then lacks the
  // right the other has.
  Closer r{Open(u"C:\\ro.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)};
  EXPECT_FALSE(WriteFile(r.h, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(SetEndOfFile(r.h));
  Closer w{Open(u"C:\\ro.txt", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING)};
  EXPECT_FALSE(ReadFile(w.h, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(0x7777), buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Files, TimesCountFrom1601) {
  TempMachine m;
  m.WriteFile("C/t.txt", "x");
  Closer f{Open(u"C:\\t.txt", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING)};
  // FILETIME counts steps of 100 ns from 1601. 1970 lies 11644473600 s after that, and 1577836800
  // + 11644473600 = 13222310400 s, times 10^7 gives this number. The stat check below expects the
  // same instant as Unix seconds.
  const uint64_t y2020 = 132223104000000000ull;  // 2020-01-01 00:00:00 UTC
  FILETIME set{static_cast<DWORD>(y2020), static_cast<DWORD>(y2020 >> 32)};
  // The null pointers leave the creation and access times as they are.
  ASSERT_TRUE(SetFileTime(f.h, nullptr, nullptr, &set));
  FILETIME got{};
  ASSERT_TRUE(GetFileTime(f.h, nullptr, nullptr, &got));
  EXPECT_EQ(got.dwLowDateTime, set.dwLowDateTime);
  EXPECT_EQ(got.dwHighDateTime, set.dwHighDateTime);
  struct stat st;
  ASSERT_EQ(stat((m.root() + "/C/t.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1577836800);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExW(u"C:\\t.txt", GetFileExInfoStandard, &data));
  EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, set.dwHighDateTime);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, set.dwLowDateTime);
  BY_HANDLE_FILE_INFORMATION info{};
  ASSERT_TRUE(GetFileInformationByHandle(f.h, &info));
  EXPECT_EQ(info.ftLastWriteTime.dwLowDateTime, set.dwLowDateTime);
  // By name and by handle, one creation time to the 100 ns.
  EXPECT_EQ(data.ftCreationTime.dwLowDateTime, info.ftCreationTime.dwLowDateTime);
  EXPECT_EQ(data.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwHighDateTime);

  // Access 0 gets past the exclusive handle f, which is still open, since such a handle asks for
  // nothing a share mode could refuse.
  Closer query{Open(u"C:\\t.txt", 0, FILE_SHARE_READ, OPEN_EXISTING)};
  EXPECT_TRUE(GetFileInformationByHandle(query.h, &info));  // no rights needed to look
  EXPECT_FALSE(SetFileTime(query.h, nullptr, nullptr, &set));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(Files, AttributesReadOnlyAndHidden) {
  TempMachine m;
  Closer f{Open(u"C:\\a.txt", GENERIC_WRITE, 0, CREATE_NEW)};
  // Closed early so the attributes are read from a finished file; the field is then cleared to
  // keep the Closer from closing it again.
  CloseHandle(f.h);
  f.h = INVALID_HANDLE_VALUE;
  EXPECT_EQ(GetFileAttributesW(u"C:\\a.txt"), FILE_ATTRIBUTE_ARCHIVE);
  // The call sets the whole group of attributes and does not add to it, so the archive bit seen
  // just before is gone afterwards.
  ASSERT_TRUE(SetFileAttributesW(u"C:\\A.TXT", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesW(u"C:\\a.txt"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  struct stat st;
  ASSERT_EQ(stat((m.root() + "/C/a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);  // read-only is visible to host tools too

  EXPECT_FALSE(DeleteFileW(u"C:\\a.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Open(u"C:\\a.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CopyFileW(u"C:\\Windows\\win.ini", u"C:\\a.txt", FALSE));

  // The hidden bit follows the file when it is renamed; the record itself is never listed.
  ASSERT_TRUE(SetFileAttributesW(u"C:\\a.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(MoveFileExW(u"C:\\a.txt", u"C:\\b.txt", 0));
  EXPECT_EQ(GetFileAttributesW(u"C:\\b.txt"), FILE_ATTRIBUTE_HIDDEN);
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(u"C:\\*", &fd);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  std::vector<std::u16string> names{fd.cFileName};
  while (FindNextFileW(find, &fd)) names.push_back(fd.cFileName);
  FindClose(find);
  // An exact comparison: a side record for the attributes would show up as an extra name. The
  // order ignores case, and the root of a drive lists no "." or "..".
  EXPECT_EQ(names, (std::vector<std::u16string>{u"b.txt", u"Windows"}));

  // Overwriting a hidden file must name the hidden attribute again.
  EXPECT_EQ(Open(u"C:\\b.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Same call as the refused one, with the attribute named. The rewritten file stays hidden and
  // gets the archive bit back.
  Closer again{Open(u"C:\\b.txt", GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN)};
  EXPECT_NE(again.h, INVALID_HANDLE_VALUE);
  CloseHandle(again.h);
  again.h = INVALID_HANDLE_VALUE;
  EXPECT_EQ(GetFileAttributesW(u"C:\\b.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);

  // FILE_ATTRIBUTE_NORMAL stands for no attributes at all, so it clears hidden and archive.
  ASSERT_TRUE(SetFileAttributesW(u"C:\\b.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(u"C:\\b.txt"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(DeleteFileW(u"C:\\b.txt"));
  EXPECT_EQ(GetFileAttributesW(u"C:\\b.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // With the folder missing the error is about the path, while a missing file in an existing
  // folder gives ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFileAttributesW(u"C:\\none\\b.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(u"C:\\Windows"), FILE_ATTRIBUTE_DIRECTORY);

  // Attributes given at creation are kept; read-only applies once the creating handle is closed.
  HANDLE h = Open(u"C:\\c.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
  DWORD n;
  // The creating handle keeps its right to write even though the file was asked for as read-only.
  EXPECT_TRUE(WriteFile(h, "abc", 3, &n, nullptr));
  CloseHandle(h);
  EXPECT_EQ(GetFileAttributesW(u"C:\\c.txt"),
            FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
}

TEST(Files, FoldersCopyAndMove) {
  TempMachine m;
  EXPECT_TRUE(CreateDirectoryW(u"C:\\Work", nullptr));
  // The other spelling names the same folder, so it counts as existing.
  EXPECT_FALSE(CreateDirectoryW(u"c:\\work", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // One call makes one level; a missing parent is an error and is not created.
  EXPECT_FALSE(CreateDirectoryW(u"C:\\Missing\\Sub", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  m.WriteFile("C/Work/src.txt", "source");
  struct stat st;
  ASSERT_EQ(stat((m.root() + "/C/Work/src.txt").c_str(), &st), 0);
  // TRUE forbids overwriting. dst.txt is not there yet, so this call succeeds, and the same call
  // further down fails.
  EXPECT_TRUE(CopyFileW(u"C:\\work\\src.txt", u"C:\\work\\dst.txt", TRUE));
  EXPECT_EQ(m.ReadFile("C/Work/dst.txt"), "source");
  WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
  GetFileAttributesExW(u"C:\\work\\src.txt", GetFileExInfoStandard, &a);
  GetFileAttributesExW(u"C:\\work\\dst.txt", GetFileExInfoStandard, &b);
  // A copy keeps the last write time of its source, to the full 100 ns.
  EXPECT_EQ(std::memcmp(&a.ftLastWriteTime, &b.ftLastWriteTime, sizeof(FILETIME)), 0);
  EXPECT_FALSE(CopyFileW(u"C:\\work\\src.txt", u"C:\\work\\dst.txt", TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_FALSE(CopyFileW(u"C:\\work\\none.txt", u"C:\\work\\x.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  m.WriteFile("C/Work/other.txt", "other");
  // Without the replace flag an existing target stops the move. The code is ERROR_ALREADY_EXISTS,
  // where the copy reported ERROR_FILE_EXISTS.
  EXPECT_FALSE(MoveFileExW(u"C:\\work\\other.txt", u"C:\\work\\dst.txt", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExW(u"C:\\work\\other.txt", u"C:\\work\\dst.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(m.ReadFile("C/Work/dst.txt"), "other");
  // The target name finds the source file itself, which must not count as an existing target, as
  // no replace flag is given.
  EXPECT_TRUE(MoveFileExW(u"C:\\work\\dst.txt", u"C:\\work\\DST.TXT", 0));  // only the case changes
  EXPECT_TRUE(Exists(m, "C/Work/DST.TXT"));
  EXPECT_FALSE(Exists(m, "C/Work/dst.txt"));

  EXPECT_FALSE(RemoveDirectoryW(u"C:\\Work"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(RemoveDirectoryW(u"C:\\Work\\src.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  ASSERT_TRUE(SetFileAttributesW(u"C:\\Work\\src.txt", FILE_ATTRIBUTE_HIDDEN));  // leaves a side record
  EXPECT_TRUE(DeleteFileW(u"C:\\Work\\src.txt"));
  EXPECT_TRUE(DeleteFileW(u"C:\\Work\\DST.TXT"));
  // Whatever was recorded for the hidden file must not keep the folder from counting as empty.
  EXPECT_TRUE(RemoveDirectoryW(u"C:\\Work"));
  EXPECT_FALSE(Exists(m, "C/Work"));
}

TEST(Files, FindMatchesWildcardsWithoutCase) {
  TempMachine m;
  // Five bytes each, which the size check in the loop relies on. "a.ini2" is there to show that
  // *.ini has to match the whole name.
  for (const char* f : {"a.ini", "B.INI", "ab.ini", "c.txt", "a.ini2"}) m.WriteFile(std::string("C/d/") + f, "12345");
  std::filesystem::create_directories(m.root() + "/C/d/sub");
  // Names are expected in an order without regard to case, so B.INI comes after ab.ini. The
  // pattern *.* also matches names without a dot, such as sub, and brings "." and "..".
  const struct {
    const char16_t* pattern;
    std::vector<std::u16string> names;  // empty: no match
  } cases[] = {
      {u"C:\\d\\*.ini", {u"a.ini", u"ab.ini", u"B.INI"}},
      {u"C:\\D\\?.INI", {u"a.ini", u"B.INI"}},
      {u"C:\\d\\A*", {u"a.ini", u"a.ini2", u"ab.ini"}},
      {u"C:\\d\\*.*", {u".", u"..", u"a.ini", u"a.ini2", u"ab.ini", u"B.INI", u"c.txt", u"sub"}},
      {u"C:\\d\\c.TXT", {u"c.txt"}},
      {u"C:\\d\\*.doc", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.pattern));
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(reinterpret_cast<LPCWSTR>(c.pattern), &fd);
    std::vector<std::u16string> got;
    if (h != INVALID_HANDLE_VALUE) {
      // FindFirstFileW has already delivered the first match, so it is taken before FindNextFileW
      // is asked for another.
      do {
        got.push_back(fd.cFileName);
        if (got.back() == u"sub") {
          EXPECT_EQ(fd.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
        }
        if (got.back() == u"c.txt") {
          EXPECT_EQ(fd.nFileSizeLow, 5u);
        }
      } while (FindNextFileW(h, &fd));
      // Tells a listing that reached its end from one that broke off. It must be read before
      // FindClose, which may change the last error.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
      EXPECT_TRUE(FindClose(h));
    } else {
      // The folder exists and nothing in it matches; a missing folder gives ERROR_PATH_NOT_FOUND,
      // as checked below.
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_EQ(got, c.names);
  }
  WIN32_FIND_DATAW fd;
  EXPECT_EQ(FindFirstFileW(u"C:\\nowhere\\*", &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The system and temporary folders are there for every file call, as on an installed system,
// also when something removed them since the last call: the folders are checked once per tick
// of the coarse clock.
TEST(Files, StandardFoldersAreThereAgainAfterTheyWentAway) {
  TempMachine m;
  // The steps run in this order on one machine, so each starts from the folders put back after the
  // one before.
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"temp removed", [&] { std::filesystem::remove_all(m.root() + "/C/Windows/Temp"); }},
      {"system folder removed", [&] { std::filesystem::remove_all(m.root() + "/C/Windows/System32"); }},
      {"Windows folder moved away",
       [&] { std::filesystem::rename(m.root() + "/C/Windows", m.root() + "/C/Windows.old"); }},
      {"drive folder removed", [&] { std::filesystem::remove_all(m.root() + "/C"); }},
  };
  for (const auto& s : steps) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    GetFileAttributesExW(u"C:\any.txt", GetFileExInfoStandard, &data);
    // Stops the test unless the folders are in place first; otherwise finding them after the
    // change would prove nothing.
    ASSERT_TRUE(Exists(m, "C/Windows/Temp")) << s.what;
    s.change();
    // Each step takes away at least one of the two folders, not always both: removing Temp leaves
    // System32 standing.
    ASSERT_FALSE(Exists(m, "C/Windows/System32") && Exists(m, "C/Windows/Temp")) << s.what;
    // Within the same tick the folders would not be looked at again, so the call after the change
    // has to fall in a later one.
    winplat_testing::WaitACoarseTick();
    GetFileAttributesExW(u"C:\any.txt", GetFileExInfoStandard, &data);
    EXPECT_TRUE(Exists(m, "C/Windows/System32")) << s.what;
    EXPECT_TRUE(Exists(m, "C/Windows/Temp")) << s.what;
  }
}

TEST(Files, PathCallsFollowTheSizeProtocol) {
  TempMachine m;
  // The lambdas give the calls one argument order, buffer then size, since some take the size
  // first. The relative path starts from the current folder C:\Windows\System32: "..\x\..\b.ini"
  // goes up to C:\Windows, into x and back out, which needs no folder x to exist.
  const struct {
    const char* what;
    std::u16string expect;
    std::function<DWORD(LPWSTR, DWORD)> call;
  } cases[] = {
      {"system", u"C:\\Windows\\System32", [](LPWSTR b, DWORD n) { return GetSystemDirectoryW(b, n); }},
      {"windows", u"C:\\Windows", [](LPWSTR b, DWORD n) { return GetWindowsDirectoryW(b, n); }},
      {"system windows", u"C:\\Windows", [](LPWSTR b, DWORD n) { return GetSystemWindowsDirectoryW(b, n); }},
      {"temp", u"C:\\Windows\\Temp\\", [](LPWSTR b, DWORD n) { return GetTempPathW(n, b); }},
      {"current", u"C:\\Windows\\System32", [](LPWSTR b, DWORD n) { return GetCurrentDirectoryW(n, b); }},
      {"full", u"C:\\Windows\\b.ini",
       [](LPWSTR b, DWORD n) { return GetFullPathNameW(u"..\\x\\..\\b.ini", n, b, nullptr); }},
      {"full keeps wildcards", u"C:\\d\\*.ini", [](LPWSTR b, DWORD n) { return GetFullPathNameW(u"c:/d/*.ini", n, b, nullptr); }},
      {"full of a long drive path", u"\\\\?\\C:\\Windows\\x",
       [](LPWSTR b, DWORD n) { return GetFullPathNameW(u"\\\\?\\C:\\Windows\\x", n, b, nullptr); }},
      {"full of a long share path", u"\\\\?\\UNC\\srv\\share\\x",
       [](LPWSTR b, DWORD n) { return GetFullPathNameW(u"\\\\?\\UNC\\srv\\share\\x", n, b, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WCHAR small[4] = {u'#', u'#', u'#', u'#'};
    // A buffer that is too small gives the size needed with the NUL, a successful call the length
    // without it. For C:\Windows, 10 characters, a buffer of 4 returns 11 and one of 11 returns
    // 10.
    EXPECT_EQ(c.call(small, 4), c.expect.size() + 1);  // the size needed, NUL included
    // The buffer is not partly filled when the text does not fit.
    EXPECT_EQ(small[0], u'#');
    WCHAR exact[64];
    // The smallest buffer that fits, so an off-by-one in the size check would show.
    EXPECT_EQ(c.call(exact, static_cast<DWORD>(c.expect.size() + 1)), c.expect.size());
    EXPECT_EQ(std::u16string(exact), c.expect);
  }
  WCHAR buf[MAX_PATH];
  LPWSTR part = nullptr;
  ASSERT_EQ(GetFullPathNameW(u"C:\\a\\file.txt", MAX_PATH, buf, &part), 13u);
  // The pointer leads into buf, at the part after the last backslash. A path that ends in a
  // backslash has no such part and gives null.
  EXPECT_EQ(std::u16string(part), u"file.txt");
  ASSERT_EQ(GetFullPathNameW(u"C:\\a\\", MAX_PATH, buf, &part), 5u);
  EXPECT_EQ(part, nullptr);
  for (const char16_t* device : {u"\\\\?\\GLOBALROOT\\x", u"\\\\?\\UNC", u"\\\\?\\pipe"}) {
    SetLastError(0);
    EXPECT_EQ(GetFullPathNameW(device, MAX_PATH, buf, &part), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
  }

  EXPECT_FALSE(SetCurrentDirectoryW(u"C:\\Missing"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The current folder belongs to the whole process, so it is set back to System32 further down,
  // once the relative name has been tried.
  ASSERT_TRUE(SetCurrentDirectoryW(u"c:\\windows\\temp"));
  HANDLE h = Open(u"rel.txt", GENERIC_WRITE, 0, CREATE_NEW);
  CloseHandle(h);
  EXPECT_TRUE(Exists(m, "C/Windows/Temp/rel.txt"));
  ASSERT_TRUE(SetCurrentDirectoryW(u"C:\\Windows\\System32"));

  // Number 0 lets the call choose one and create the file. Only three characters of the prefix are
  // used, hence the 19 compared below: 16 for the folder with its backslash and 3 for "wpx".
  UINT u = GetTempFileNameW(u"C:\\Windows\\Temp", u"wpxyz", 0, buf);
  ASSERT_NE(u, 0u);
  EXPECT_EQ(GetFileAttributesW(buf), FILE_ATTRIBUTE_ARCHIVE);  // created, so the name stays taken
  EXPECT_EQ(std::u16string(buf).substr(0, 19), u"C:\\Windows\\Temp\\wpx");
  // A given number is returned as it is and written in hex in the name. The backslash at the end
  // of the folder is not doubled.
  EXPECT_EQ(GetTempFileNameW(u"C:\\Windows\\Temp\\", u"t", 0x1A2B, buf), 0x1A2Bu);
  EXPECT_EQ(std::u16string(buf), u"C:\\Windows\\Temp\\t1A2B.TMP");
  EXPECT_EQ(GetFileAttributesW(buf), INVALID_FILE_ATTRIBUTES);  // a given number creates nothing
}

TEST(Files, MappingsAndTheirViews) {
  TempMachine m;
  m.WriteFile("C/empty.bin", "");
  HANDLE e = Open(u"C:\\empty.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  // A size of 0 means the size of the file, and with an empty file there is nothing to map.
  EXPECT_EQ(CreateFileMappingW(e, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  CloseHandle(e);

  m.WriteFile("C/data.bin", "mapped bytes");
  HANDLE f = Open(u"C:\\data.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  HANDLE map = CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(map, nullptr);
  // A view cannot have more rights than its mapping, which was made read-only.
  EXPECT_EQ(MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // An offset must be a multiple of the allocation granularity, 64 KiB on Windows; 100 is not.
  EXPECT_EQ(MapViewOfFile(map, FILE_MAP_READ, 0, 100, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT));
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);  // handle cannot write
  auto* view = static_cast<const char*>(MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  CloseHandle(map);
  CloseHandle(f);
  // The view outlives both handles and keeps the file's share mode in force.
  EXPECT_EQ(std::string(view, 12), "mapped bytes");
  // Writing clashes with the FILE_SHARE_READ of the handle closed above, so the refusal can only
  // come from the view.
  EXPECT_EQ(Open(u"C:\\data.bin", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(UnmapViewOfFile(view));
  // The address is no longer a view after the first call, so a second unmapping reports failure.
  EXPECT_FALSE(UnmapViewOfFile(view));
  Closer w{Open(u"C:\\data.bin", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)};
  ASSERT_NE(w.h, INVALID_HANDLE_VALUE);

  // A writable mapping reaches the file, grows it to the mapping's size and cannot be cut.
  HANDLE rw = CreateFileMappingW(w.h, nullptr, PAGE_READWRITE, 0, 16, nullptr);
  ASSERT_NE(rw, nullptr);
  auto* p = static_cast<char*>(MapViewOfFile(rw, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "MAPPED", 6);
  EXPECT_TRUE(FlushViewOfFile(p, 0));
  // The length is given because the literal holds NUL bytes, at which a plain string would stop.
  EXPECT_EQ(m.ReadFile("C/data.bin"), std::string("MAPPED bytes\0\0\0\0", 16));
  SetFilePointer(w.h, 2, nullptr, FILE_BEGIN);
  // Would cut the file to 2 bytes under a live view. The pointer stays at 2, so the same call
  // after the unmapping and closing makes that cut.
  EXPECT_FALSE(SetEndOfFile(w.h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_USER_MAPPED_FILE));
  UnmapViewOfFile(p);
  CloseHandle(rw);
  EXPECT_TRUE(SetEndOfFile(w.h));

  // INVALID_HANDLE_VALUE in place of a file asks for shared memory without one, so the size has to
  // be given.
  HANDLE mem = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"Local\\Shared");
  // The name is matched without regard to case, so this gives a second handle to the same memory.
  // The call succeeds, and only the last error tells that the mapping was already there.
  HANDLE again = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, u"local\\shared");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  auto* a = static_cast<char*>(MapViewOfFile(mem, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  auto* b = static_cast<char*>(MapViewOfFile(again, FILE_MAP_READ, 0, 0, 0));
  ASSERT_TRUE(a && b);
  // Written through one view and read through the other, which shows that both handles lead to the
  // same memory.
  a[10] = 'z';
  EXPECT_EQ(b[10], 'z');
  UnmapViewOfFile(a);
  UnmapViewOfFile(b);
  CloseHandle(mem);
  CloseHandle(again);
}

}  // namespace
