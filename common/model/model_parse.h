// Reader of the model description file (the printer's data file): a one-pass tokenizer and statement
// handlers that build the parse-time form of a description. The serialiser turns that form into the
// relocatable ModelDescription block; the loader decides when to parse and owns the file mapping.
// The reader works on a byte span only and never reads past it.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Limits on outside input. A statement that passes one of them is refused (skipped) on its own;
// the rest of the file is still read.
// ---------------------------------------------------------------------------------------------
inline constexpr int kMdlMaxParenDepth = 64;             // nested ( ) groups in one condition
inline constexpr uint32_t kMdlMaxConditionTerms = 4096;  // terms of one compiled condition, Judges inlined
inline constexpr int64_t kMdlMaxNumber = 0x7FFFFFFF;     // magnitude of any number in the file
inline constexpr uint32_t kMdlMaxStatementBytes = 1u << 20;  // bytes of one statement value
inline constexpr int kMdlMaxPendingOperands = 127;       // operands waiting for an operator
inline constexpr int kMdlMaxCommandNesting = 32;         // nested Command/ElseIf blocks of a list

// Item type words of OpenUI.
inline constexpr uint16_t kMdlTypePickOne = 0x0001;
inline constexpr uint16_t kMdlTypePickMany = 0x0002;
inline constexpr uint16_t kMdlTypeBoolean = 0x0004;
inline constexpr uint16_t kMdlTypeNumeric = 0x0008;
inline constexpr uint16_t kMdlTypeString = 0x0010;
inline constexpr uint16_t kMdlTypePickPage = 0x0101;
inline constexpr uint16_t kMdlTypePickSlot = 0x0201;
inline constexpr uint16_t kMdlTypeFontTbl = 0x0401;
inline constexpr uint16_t kMdlTypeIdentity = 0x1000;
inline constexpr uint16_t kMdlTypeUnknown = 0x2000;

// Condition terms {kind, operand}: kind 1 pushes the current value of setting `operand`, kind 2
// pushes the constant `operand`, kind 3 applies operator 1-9 (== != && || ! > < >= <=) or, with
// operand 10, ends the expression.
inline constexpr uint16_t kMdlTermItem = 1;
inline constexpr uint16_t kMdlTermConst = 2;
inline constexpr uint16_t kMdlTermOp = 3;
inline constexpr uint16_t kMdlOpNot = 5;
inline constexpr uint16_t kMdlOpEnd = 10;

struct MdlCondTerm {
  uint16_t kind;
  uint16_t operand;
};
static_assert(sizeof(MdlCondTerm) == 4);

// A compiled condition: count terms, the last always {3, 10}.
struct MdlCondition {
  uint32_t count;
  MdlCondTerm* terms;
};

// Command-list positions of CommandGroup.
enum MdlCommandPosition : int { kMdlJobStart = 1, kMdlJobEnd = 2, kMdlPageStart = 3, kMdlPageEnd = 4,
                                kMdlDocReset = 5 };

// ---------------------------------------------------------------------------------------------
// Parse-time records. Strings are owned, NUL-terminated, null when absent. Lists are singly
// linked in file order. Element references (to Judge, Item, Action, Transact, AlertAction and
// Alert elements) are the element's number, 0 for none; the serialiser resolves them.
// ---------------------------------------------------------------------------------------------
struct MdlPageValueRow {        // one printable-area row of a paper value (PageValue)
  MdlPageValueRow* next;
  uint16_t resolution;          // resolution option code (or the number written)
  uint16_t orientation;         // orientation option code
  uint16_t condSymbol;          // symbol of the condition item, 0: none
  uint16_t condValue;           // option code the condition item must have (True 1, False 0)
  int32_t x, y, width, length;  // printable rectangle
  int32_t paperWidth, paperLength;
};

struct MdlValueEntry {          // one value of a list-typed item
  MdlValueEntry* next;
  uint16_t code;                // value code (option code)
  char* command;                // decoded option command, or null
  // PickPage
  int32_t width, length;        // PageMMValue, 0.1 mm
  MdlPageValueRow* rows;
  // PickSlot
  int32_t paperCount;
  uint16_t* paperCodes;         // SlotPaper
  // FontTbl
  int32_t pairCount;
  char** firstNames;            // TTFS
  char** secondNames;
};

struct MdlBooleanRecord {
  int64_t defaultValue;         // 1 True, 0 False
  char* trueCommand;
  char* falseCommand;
};

struct MdlNumericRecord {
  int16_t lead;                 // number before the quoted part
  int16_t extra[5];             // first to fifth extra numbers
  int32_t defaultValue, minimum, maximum;
};

struct MdlStringRecord {
  uint16_t defaultCode;
  int16_t maxLength;
  uint16_t charClass;           // 1 MultiByte, 2 ASCII, 4 Numeric, 8 Capital, 16 Small
  uint16_t display;             // 0x100 Password, 0x200 ShowCapital, 0x400 ShowSmall
};

struct MdlOptionCommandPair {
  char* first;
  char* second;
};

struct MdlItemNode {
  MdlItemNode* next;
  MdlOptionCommandPair* commands;  // OptionCommand, or null
  // Value data; a dependent node (variant or Identity) leaves these null and reads its base's.
  MdlValueEntry* values;
  MdlBooleanRecord* boolean;
  MdlNumericRecord* numeric;
  MdlStringRecord* string;
  MdlItemNode* base;            // node whose value data a dependent node shares, or null
  uint16_t symbol;              // name number of the item in the UI name table
  uint16_t variant;             // variant number, or the symbol an Identity item names; 0: base node
  uint16_t settingId;
  uint16_t type;                // type word
  uint16_t defaultIndex;        // PickOne family: position of the default value in the list
  uint16_t defaultCode;         // value code of the block's Default line, until CloseUI
  uint8_t defaultSet;           // the block gave a Default line
  uint8_t closed;               // the block of this node was closed
  uint8_t dependent;            // variant or Identity node
};

struct MdlCommandBlock;
struct MdlCommandNode {
  MdlCommandNode* next;
  uint32_t kind;                // 1 item option command, 2 command string, 3 conditional, 4 fonts
  uint16_t symbol;              // kind 1: item symbol
  int16_t number;               // kind 1: number written after the item
  int32_t stringNumber;         // kind 2: CommandString number
  MdlCommandBlock* block;       // kind 3: nested block
};

struct MdlCommandBlock {
  uint16_t judge;               // Judge number of a conditional block, 0 for a top-level list
  MdlCommandNode* thenNodes;
  MdlCommandNode* elseNodes;
};

struct MdlCommandString {
  MdlCommandString* next;
  int32_t number;
  int32_t length;               // bytes including the terminating NUL
  char* bytes;
};

struct MdlFontListEntry {
  int32_t number;
  char* name;
};

struct MdlFontList {
  int32_t count;                // complete entries
  MdlFontListEntry* entries;
};

struct MdlJudge {
  MdlJudge* next;
  int32_t number;
  MdlCondition expr;
};

struct MdlValueRuleEntry {      // Item: per-value conditions
  MdlValueRuleEntry* next;
  uint16_t value;
  uint16_t disableJudge, restrictJudge, thirdJudge;  // Judge numbers
};

struct MdlActionAssignment {    // Action
  MdlActionAssignment* next;
  uint16_t target;              // setting id or page id
  uint16_t pageFlag;            // 1 page, 0 setting
  int32_t value;
};

struct MdlTransactPair {        // Transact
  MdlTransactPair* next;
  uint16_t judge;
  uint16_t action;
};

struct MdlAlertActionEntry {    // AlertAction
  MdlAlertActionEntry* next;
  uint16_t symbol;              // item symbol
  uint16_t transact;
  uint16_t pageId;
  uint16_t controlId;
};

struct MdlAlertEntry {          // Alert
  MdlAlertEntry* next;
  uint16_t judge;
  uint16_t message;
  int16_t icon, buttons, mode;  // -1 for an unknown keyword
  uint16_t alertAction;
};

struct MdlItemRule {            // Exclusive
  MdlItemRule* next;
  uint16_t symbol;
  uint16_t disableJudge, restrictJudge;  // Judge numbers
  uint16_t item;                // Item element
  uint16_t alert;               // Alert element
  uint16_t transact1, transact2;
  uint16_t thirdJudge;
};

// Rule-list classes, in the order of the reference class words.
enum MdlRuleClass : int { kMdlClassJudge = 0, kMdlClassItem, kMdlClassAction, kMdlClassTransact,
                          kMdlClassAlertAction, kMdlClassAlert, kMdlClassCount };

struct MdlRuleList {            // one numbered Item/Action/Transact/AlertAction/Alert element
  MdlRuleList* next;
  int32_t number;
  void* first;                  // first entry, of the record type of its class
};

struct MdlRuleName {            // name given with =Name, per class, first definition wins
  MdlRuleName* next;
  int32_t number;
  char* name;
};

struct DescriptionParseState {
  char16_t version[15];         // FileVersion, at most 14 characters
  char16_t* uiResDllName;       // UIResDLLName
  char16_t* excDepDllName;      // ExcDepDLLName
  MdlItemNode* items;           // all nodes in declaration order
  MdlCommandBlock* commandLists[6];  // by position 1-5 (0 unused)
  MdlFontList deviceFonts;
  MdlFontList fontCartridges;
  MdlCommandString* commandStrings;
  MdlJudge* judges;
  MdlRuleList* rules[kMdlClassCount];  // [kMdlClassJudge] unused: Judges are in `judges`
  MdlItemRule* itemRules;       // Exclusive
  MdlRuleName* names[kMdlClassCount];
  // The open item block.
  char* openName;
  uint16_t openSymbol;
  uint16_t openVariant;
  int32_t lastKeyword;          // index + 1 of the keyword that matched last
  // Statements seen and skipped, for callers that report on the file.
  uint32_t statementsRead;
  uint32_t statementsSkipped;
  uint32_t lastSkippedLine;     // 1-based line of the last skipped statement
};

// ---------------------------------------------------------------------------------------------
// Name resolution and code page. The reader asks these for every symbolic name; each returns 1
// and fills its outs when the name is known, else 0. Names are compared exactly.
// ---------------------------------------------------------------------------------------------
struct MdlNameResolver {
  // An item (UI-name table): its name number (symbol) and setting id (0 when it carries none).
  int (*findItem)(const char* name, uint16_t* symbol, uint16_t* settingId);
  // A value (value-name tables, first then second): its value code.
  int (*findValue)(const char* name, uint16_t* code);
  int (*findPage)(const char* name, uint16_t* pageId);
  int (*findControl)(const char* name, uint16_t* controlId);
  int (*findMessage)(const char* name, uint16_t* number);
};

struct MdlParseOptions {
  const MdlNameResolver* names;  // null: the compiled-in tables
  // Double-byte lead-byte test of the ANSI code page; null: a single-byte code page.
  int (*isLeadByte)(unsigned char b);
  // ANSI to UTF-16 for version and library names: writes at most cap characters without NUL and
  // returns the count. Null: bytes below 0x80 widened, others (and DBCS pairs) become '?'.
  size_t (*ansiToWide)(const char* text, size_t len, char16_t* out, size_t cap);
  // Told of every statement that was read but skipped (malformed, unknown keyword, refused by
  // its handler): the 1-based line it began on and its keyword (empty when none was read).
  // Null: nobody is told.
  void (*onSkipped)(void* context, uint32_t line, const char* keyword);
  void* skippedContext;
};

// The resolver over the compiled-in database.
const MdlNameResolver* MdlGetDatabaseNameResolver();
// What the driver reads with: the compiled-in names and the system ANSI code page (its lead
// bytes and its conversion to UTF-16). Used wherever `options` is null.
const MdlParseOptions* MdlGetSystemParseOptions();
// Lead-byte test of code page 932.
int MdlIsLeadByte932(unsigned char b);

// Status codes of the statement reader.
inline constexpr int kMdlReadOk = 0;
inline constexpr int kMdlReadEnd = 1;
inline constexpr int kMdlReadMalformed = 3;
inline constexpr int kMdlReadNoMemory = 4;

// Parses `size` bytes of a description. `data` may be null when size is 0; `options` may be null
// (MdlGetSystemParseOptions).
// Returns a new state (an empty description for an empty span), or null when memory runs out
// while reading statements. Free it with MdlFreeParseState.
DescriptionParseState* MdlParseDescription(const unsigned char* data, size_t size,
                                           const MdlParseOptions* options);
// Frees the state and everything attached to it; null is allowed.
void MdlFreeParseState(DescriptionParseState* state);

// Reads statements until the first FileVersion and writes its value (at most 14 characters,
// NUL-terminated) into version[15]; leaves it untouched when there is none. Always returns 1.
int MdlReadFileVersion(const unsigned char* data, size_t size, const MdlParseOptions* options,
                       char16_t version[15]);

// Condition compiler over a value text (the Judge grammar). `text` is read up to `len` bytes or a
// NUL. Returns 1 and fills `out` (terms owned by the caller, free with MdlFreeCondition) when the
// condition compiles and is well formed; 0 otherwise.
int MdlCompileConditionText(DescriptionParseState* state, const MdlParseOptions* options,
                            const char* text, size_t len, MdlCondition* out);
// 1 when the terms form one value: '!' has one operand, every other operator two, at most 127
// pending.
int MdlValidateCondition(const MdlCondition* expr);
void MdlFreeCondition(MdlCondition* expr);

// Lookups over a state (the parse-time equivalents of the description queries).
MdlItemNode* MdlFindParsedItem(const DescriptionParseState* state, uint16_t symbol);
MdlItemNode* MdlFindParsedItemVariant(const DescriptionParseState* state, uint16_t symbol,
                                      uint16_t variant);
// First base node with that setting id, or null.
MdlItemNode* MdlFindParsedItemById(const DescriptionParseState* state, uint16_t settingId);
// Value data of a node: its own, or its base's for a dependent node.
const MdlItemNode* MdlItemDataNode(const MdlItemNode* node);
// The item's default as a value: PickOne family the code at the default position (0 past the
// end), Boolean/Numeric/String the record's default, else 0.
int32_t MdlGetParsedItemDefault(const DescriptionParseState* state, uint16_t settingId);
const MdlJudge* MdlFindParsedJudge(const DescriptionParseState* state, int32_t number);
const MdlRuleList* MdlFindParsedRuleList(const DescriptionParseState* state, MdlRuleClass cls,
                                         int32_t number);
const MdlCommandString* MdlFindCommandString(const DescriptionParseState* state, int32_t number);
// Number of elements of a parse-time list (any record type starting with `next`).
int MdlCountParsedList(const void* first);
