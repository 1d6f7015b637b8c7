// The PJL option dictionary: the compiled-in table that binds each "@PJL SET" option name to a
// setting and its value texts to setting values, with the side tables the PJL option interface
// needs (required options, slot alias, FORCEFEED literals, locked values, support translation,
// watermark list rows). Read-only data; the queries over it live in api/pjl_options.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "db/setting_ids.h"

// One term of a term list. As an assignment the setting takes the value; as a condition term the
// setting must equal it. Terms follow each other in their list's array (the next term is the next
// element).
struct PjlSettingTerm {
  DWORD connector;  // conditions only: 2 and-the-next-term, 0 or-the-next-chain, 1 closes a group
  DWORD settingId;  // only the low 16 bits are used
  LONG value;
};

struct PjlTermList {
  const PjlSettingTerm* terms = nullptr;
  DWORD count = 0;
  constexpr std::span<const PjlSettingTerm> span() const { return {terms, count}; }
};

// An extra "@PJL SET" line written after a value (no entry of the table has one).
struct PjlExtraLine {
  const char* optionName;
  const char* valueText;
};

enum PjlValueFlag : uint64_t {
  kPjlNoOwnValue = 0x1,      // choosing it does not set the option's setting; matches any value
  kPjlHidden = 0x10,         // accepted and written, never listed; offered only with a condition
  kPjlNeverOffered = 0x100,  // never offered as a printer option
};

struct PjlValueEntry {
  uint64_t flags;             // PjlValueFlag bits
  LONG value;                 // the setting value the text stands for
  const char* text;           // the PJL value text
  const char* optionName;     // alternative option name for rows without one ("" in this table)
  PjlTermList assignments;    // further settings that choosing the value sets
  PjlTermList condition;      // must hold for the value to be available
  std::span<const PjlExtraLine> extraLines;
};

enum PjlKindFlag : DWORD {
  kPjlKindTableValues = 0x1,    // values from the row's value list
  kPjlKindModelValues = 0x2,    // values from the model description's item
  kPjlKindForceFeed = 0x100,
  kPjlKindBinding = 0x800,
  kPjlKindBooklet = 0x1000,
  kPjlKindSpecial = 0x10000,
};

enum PjlUsage : DWORD {
  kPjlUsageCommand = 0x1,       // updatable, listed with the command values, written as a current line
  kPjlUsageOption = 0x2,        // listed as a printer option
  kPjlUsageValue = 0x4,         // answered as a printer value
  kPjlUsageCommandBase = 0x3,   // the rows a command base applies
};

// Value types, as the model description language codes them.
enum PjlValueType : DWORD {
  kPjlTypePickOne = 1,
  kPjlTypeBoolean = 4,
  kPjlTypeNumeric = 8,
  kPjlTypeString = 16,
};

struct PjlOptionRow {
  DWORD settingId;            // 0 for FORCEFEED
  DWORD variant;              // item variant asked of the model description
  DWORD kind;                 // PjlKindFlag bits
  DWORD usage;                // PjlUsage bits
  DWORD type;                 // PjlValueType
  const char* name;           // the PJL option name
  PjlTermList rowTerms;       // read as a condition when a value is answered
  std::span<const PjlValueEntry> values;  // static rows
  PjlTermList numericCondition;           // Numeric rows: when their value applies
  PjlTermList rowCondition;               // no row of the table has one
};

// {setting, lock bit setting, locked value setting}; setting 0 never matches.
struct LockedValueRow {
  DWORD settingId;
  DWORD lockBitSetting;
  DWORD lockedValueSetting;
};

// 32 consecutive installed-option settings starting at `firstOption` map to the support settings
// starting at `firstSupport`.
struct PjlSupportRange {
  DWORD firstOption;
  DWORD firstSupport;
};

enum WatermarkRowKind : DWORD {
  kWmRowText = 0,
  kWmRowImage = 1,
  kWmRowCommon = 0x10,
};

// One line of a watermark's block. A literal row (type 0) writes the literal pair of index
// `settingOrLiteral`; other rows the setting's model command with its value of that type.
struct WatermarkListRow {
  DWORD kind;             // WatermarkRowKind
  DWORD skip;             // rows skipped after this one when its value is 0
  DWORD type;             // PjlValueType, or 0 for a literal pair
  DWORD settingOrLiteral;
};

struct PjlLiteralPair {
  const char* optionName;
  const char* valueText;
};

std::span<const PjlOptionRow> ApiGetPjlOptionTable();
// Settings of the options a command base must set.
std::span<const DWORD> ApiGetRequiredPjlSettings();
std::span<const char* const> ApiGetForceFeedLiterals();
std::span<const LockedValueRow> ApiGetLockedValueRows();
std::span<const PjlSupportRange> ApiGetPjlSupportRanges();
std::span<const WatermarkListRow> ApiGetWatermarkListRows();
std::span<const PjlLiteralPair> ApiGetWatermarkLiterals();
