// Helpers of the status library's tests: records that free themselves, trees built as a monitor
// builds them, list readers and fixture files.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "printer_info.h"
#include "query_tree.h"
#include "status_memory.h"
#include "temp_machine.h"
#include <windows.h>

// A zeroed record of version 404 whose strings and nodes are freed at the end of the test.
struct Record {
  PrinterInfoEx info{};
  explicit Record(uint32_t version = 404) { info.version = version; }
  ~Record() { PatFreeRecordContents(&info); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  PrinterInfoEx* operator->() { return &info; }
  PrinterInfoEx* get() { return &info; }
};

// A tree freed at the end of the test.
struct Tree {
  QueryTree* root = nullptr;
  explicit Tree(QueryTree* r = nullptr) : root(r) {}
  ~Tree() { PatFreeTree(root); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
};

// A status tree as a monitor builds it: root 10, the common record (child 2) and the record of a
// device type (child `typeChild`), each child an 8-byte pointer to its record.
QueryTree* BuildStatusTree(const PrinterInfoEx* common, uint32_t typeChild, const PrinterInfoEx* own);

// A reply tree as a monitor hands it back: root `rootId`, optionally the query that was sent, the
// PJL reply text (with its NUL) and the device ID.
QueryTree* BuildReplyTree(uint32_t rootId, const QueryTree* query, const std::string* pjl, const std::string* deviceId);
// A copy of a query tree (so the reply tree owns its own nodes).
QueryTree* CopyTree(const QueryTree* node);

// The ids of a list in order.
std::vector<int> ListIds(const InfoNode* head);
const TrayNode* FindTray(const PrinterInfoEx& info, uint16_t id);
std::string QueryText(const QueryTree* root);  // payload of the child 1000, without its NUL
std::vector<uint32_t> ChildIds(const QueryTree* root);

// A fixture file of statusdata/tests/data (inline: the source folder is known to test binaries only).
#ifdef WENX_SOURCE_DIR
inline std::string ReadFixture(std::string_view name) {
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/statusdata/tests/data/" + std::string(name), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}
#endif
// Makes control bytes readable: ESC as "<ESC>", CR as "\r" and so on.
std::string Printable(std::string_view text);

// The status library installed in a fresh machine and loaded as a monitor loads it (so its entry
// point runs and its resources are reachable); the machine's language is English.
class InstalledStatusLibrary {
 public:
  InstalledStatusLibrary();
  ~InstalledStatusLibrary();
  HMODULE module() const { return module_; }
  template <typename Fn>
  Fn* Get(const char* name) const {
    return reinterpret_cast<Fn*>(GetProcAddress(module_, name));
  }

 private:
  winplat_testing::TempMachine machine_;
  HMODULE module_ = nullptr;
};
