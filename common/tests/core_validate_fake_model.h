// A model description made of a few nodes, answering validation's questions for tests.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/devmode_validate.h"

// Answers validation's model queries from a small in-memory table, so a test can state what the
// description says about each setting. A test fills nodes by setting id, and the static callbacks
// in kQuery read them through one shared pointer to the live FakeModel. Construction installs the
// query table and sets that pointer; destruction restores the previous table and clears the
// pointer, so models must not overlap in lifetime.
struct FakeNode {
  FakeNode() = default;
  FakeNode(DWORD type, std::vector<DWORD> list = {}, bool range = false, LONG lo = 0, LONG hi = 0, LONG def = 0)
      : typeWord(type), values(std::move(list)), hasRange(range), minimum(lo), maximum(hi), defaultValue(def) {}
  DWORD typeWord = 0;
  std::vector<DWORD> values;  // value list (PickOne family)
  bool hasRange = false;
  LONG minimum = 0;
  LONG maximum = 0;
  LONG defaultValue = 0;
  std::set<DWORD> disabled;    // value codes; 0 = the whole item
  std::set<DWORD> restricted;
};

class FakeModel {
 public:
  FakeModel() { previous_ = CfgSetModelQuery(&kQuery); Current() = this; }
  ~FakeModel() { CfgSetModelQuery(previous_); Current() = nullptr; }
  FakeNode& operator[](DWORD id) { return nodes_[id]; }
  // Whether the description offers a sort type (collation).
  bool sortType = true;

 private:
  static FakeModel*& Current() { static FakeModel* model = nullptr; return model; }
  // An entry whose typeWord is still 0 counts as no node. operator[] creates such an entry on
  // first use, so merely naming an id does not make it described.
  static const FakeNode* Node(DWORD id) {
    auto it = Current()->nodes_.find(id);
    return it != Current()->nodes_.end() && it->second.typeWord != 0 ? &it->second : nullptr;
  }
  static DWORD TypeWord(DriverContext*, DWORD id) { return Node(id) ? Node(id)->typeWord : 0; }
  static BOOL HasList(DriverContext*, DWORD id) { return Node(id) && !Node(id)->values.empty(); }
  static BOOL InList(DriverContext*, DWORD id, DWORD code) {
    if (!Node(id)) return FALSE;
    for (DWORD v : Node(id)->values)
      if (v == code) return TRUE;
    return FALSE;
  }
  // Returns FALSE and leaves both bounds unwritten when the node is absent or has no range, so
  // callers may read them only after TRUE.
  static BOOL Range(DriverContext*, DWORD id, LONG* lo, LONG* hi) {
    if (!Node(id) || !Node(id)->hasRange) return FALSE;
    *lo = Node(id)->minimum;
    *hi = Node(id)->maximum;
    return TRUE;
  }
  static LONG Default(DriverContext*, DWORD id) { return Node(id) ? Node(id)->defaultValue : 0; }
  static BOOL Disabled(DriverContext*, DWORD id, DWORD code) { return Node(id) && Node(id)->disabled.count(code); }
  static BOOL Restricted(DriverContext*, DWORD id, DWORD code) {
    return Node(id) && Node(id)->restricted.count(code);
  }
  static BOOL Sort(DriverContext*) { return Current()->sortType ? TRUE : FALSE; }
  static constexpr ModelQuery kQuery = {TypeWord, HasList, InList, Range, Default, Disabled, Restricted, Sort};

  std::map<DWORD, FakeNode> nodes_;
  const ModelQuery* previous_ = nullptr;
};
