// Packing of the large tables. Each table is written as rows of its record type, text literals
// and pointers included, but only inside a consteval function: what the library holds is the
// packed form computed from it at compile time, rows of narrow fields that name their texts by
// offset into one pool and other rows by index. Packed rows need no load-time fix-ups, so they
// stay in read-only pages shared by every process; the record form callers read (pointers and
// all) is built from them on first use, once.
#pragma once

#include <array>
#include <cstddef>

#include "db/db.h"

namespace cfgpack {

// Offset of a null text.
constexpr DWORD kNoText = 0xFFFFFFFF;

// Reached only while packing a row whose value does not fit its packed field (or a field that
// must be empty is not): the call is not a constant expression, so such a table does not compile.
inline void RowDoesNotFit() {}

template <typename T>
constexpr T Fit(ULONG_PTR value) {
  if (ULONG_PTR(T(value)) != value) RowDoesNotFit();
  return T(value);
}

// Characters a text takes in a pool, its terminator included; 0 for a null text.
template <typename Char>
constexpr size_t PooledSize(const Char* text) {
  if (text == nullptr) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n + 1;
}

// Appends texts to a pool being filled in place.
template <typename Char>
struct PoolWriter {
  Char* chars;
  size_t used = 0;
  constexpr DWORD Add(const Char* text) {
    if (text == nullptr) return kNoText;
    const DWORD at = Fit<DWORD>(used);
    do chars[used++] = *text;
    while (*text++ != 0);
    return at;
  }
};

template <typename Char>
inline const Char* PooledText(const Char* pool, DWORD offset) {
  return offset == kNoText ? nullptr : pool + offset;
}

// ---- symbol tables: rows of {ids, one ANSI name} ------------------------------------------------

struct PackedNameEntry {
  WORD settingId;
  WORD nameNumber;
  DWORD name;  // pool offset
};

struct PackedValueName {
  WORD settingId;
  WORD nameNumber;
  DWORD valueId;
  DWORD valueFlag;
  DWORD name;  // pool offset
  LONG value;
};

template <typename Packed, size_t Rows, size_t Chars>
struct PackedTable {
  std::array<Packed, Rows> rows;
  std::array<char, Chars> pool;
};

constexpr PackedNameEntry PackRow(const NameEntry& row, DWORD name) {
  return {row.settingId, row.nameNumber, name};
}
constexpr PackedValueName PackRow(const ValueNameRecord& row, DWORD name) {
  return {row.settingId, row.nameNumber, row.valueId, row.valueFlag, name, row.value};
}
inline NameEntry UnpackRow(const PackedNameEntry& row, const char* pool) {
  return {row.settingId, row.nameNumber, PooledText(pool, row.name)};
}
inline ValueNameRecord UnpackRow(const PackedValueName& row, const char* pool) {
  return {row.settingId, row.nameNumber, row.valueId, row.valueFlag, PooledText(pool, row.name), row.value};
}

template <typename Array>
consteval size_t NamePoolSize(const Array& rows) {
  size_t n = 0;
  for (const auto& row : rows) n += PooledSize(row.name);
  return n;
}

// Packs Source::Rows() (a std::array of NameEntry or ValueNameRecord).
template <typename Packed, typename Source>
consteval auto PackNames() {
  constexpr auto source = Source::Rows();
  constexpr size_t chars = NamePoolSize(source);
  PackedTable<Packed, source.size(), chars> out{};
  PoolWriter<char> pool{out.pool.data()};
  for (size_t i = 0; i < source.size(); ++i) out.rows[i] = PackRow(source[i], pool.Add(source[i].name));
  return out;
}

// Fills `out` with the record form of the packed rows. The callers keep `out` in
// zero-initialised storage and call this once, from a static initialisation: that is
// thread-safe without thread storage, and concurrent first callers wait until it is done.
template <typename Record, typename Packed, size_t Rows, size_t Chars>
bool Unpack(const PackedTable<Packed, Rows, Chars>& packed, Record (&out)[Rows]) {
  for (size_t i = 0; i < Rows; ++i) out[i] = UnpackRow(packed.rows[i], packed.pool.data());
  return true;
}

}  // namespace cfgpack
