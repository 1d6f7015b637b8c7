// The registry's hives as trees in memory, kept in step with their files under the machine root.
// Used by the Reg* calls and by other areas of the stand-in that keep their state in the registry
// (the spooler): those act as the system itself and are not subject to the caller's rights.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "winplat/types.h"

namespace wp::reg {

enum class Hive { Machine = 0, User = 1 };

// Where the spooler keeps its printers in the machine hive; each printer's key is stored apart.
inline constexpr std::u16string_view kPrintersKey = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";

// Case-insensitive order of names (the order in which subkeys are enumerated).
struct NameLess {
  using is_transparent = void;  // a lookup by a view of a path's name copies nothing
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

struct Value {
  std::u16string name;  // case as created
  DWORD type = 0;
  std::string data;  // raw bytes
};

struct Key {
  std::u16string name;  // case as created
  uint64_t lastWrite = 0;  // FILETIME units
  uint64_t id = 0;  // identity of this key, kept in the hive; a key created again gets a new one
  std::vector<Value> values;  // creation order
  std::map<std::u16string, std::unique_ptr<Key>, NameLess> subkeys;
  // This key's own lines of the hive file as last written, and the change they were made at:
  // a write serialises again only the keys changed since (every change goes through the
  // methods below, which call Changed).
  uint64_t change = 1;
  mutable uint64_t recordChange = 0;
  mutable std::string record;
  // For a printer's key of the machine hive, which lives in a file of its own: that file's name
  // and the latest change below the key it holds.
  mutable std::string partFile;
  mutable uint64_t partChange = 0;

  Key* Find(std::u16string_view path);  // path of names separated by '\'; "" is this key
  const Key* Find(std::u16string_view path) const;
  Value* FindValue(std::u16string_view name);
  const Value* FindValue(std::u16string_view name) const;
  // Creates every missing level, each with a new identity; *created (may be null) tells whether
  // the last one was new.
  Key* Create(std::u16string_view path, bool* created);
  void SetValue(std::u16string_view name, DWORD type, std::string_view data);
  bool DeleteValue(std::u16string_view name);
  // Removes the subkey `name` (one level) with everything below it; false when missing.
  bool DeleteTree(std::u16string_view name);
  void Touch();  // sets lastWrite to now
  void Changed();  // marks the key's own lines for serialising again
};

// Splits a key path into its names. False (ERROR_BAD_PATHNAME) for a leading '\', an empty name
// in the middle or a name longer than 255 characters; one trailing '\' is allowed.
bool SplitPath(std::u16string_view path, std::vector<std::u16string>* names);

// Runs fn on the current tree of the hive (re-read from its file when another process changed it).
// Returns fn's result, or ERROR_REGISTRY_CORRUPT when the hive file cannot be read.
LONG Read(Hive hive, const std::function<LONG(const Key& root)>& fn);
// Runs fn under the hive's cross-process lock on its current tree; when fn returns ERROR_SUCCESS
// the tree is written back atomically (temporary file and rename). When writing fails the
// change is dropped and ERROR_CANTWRITE returned.
LONG Write(Hive hive, const std::function<LONG(Key& root)>& fn);
// Forces the hive's file to stable storage.
LONG Flush(Hive hive);

}  // namespace wp::reg
