/*
 * Builds one record that gathers the answers of many capability queries, and frees it again on
 * request. A constant table drives the work: each row names a capability, the conditions for
 * asking it and the place of its answer in the record. ApiBuildCapsBundle reads the status support
 * map, walks the table in order and runs each row that passes the version, gate and condition
 * checks; one failed row discards the whole record. Finished records are entered in a locked list,
 * and ApiFreeCapsBundle releases only addresses found there. ApiCapabilityBundle offers both
 * operations through one call that answers a 32-bit number.
 */
#include "cap_bundle.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "api_frame.h"
#include "api_handles.h"
#include "api_lookups.h"
#include "core/system_services.h"

namespace {

// Selects how RunStep asks the capability and whether a bad answer matters: a list can fail the
// build, while single answers and pairs cannot.
enum class Step : BYTE {
  Single,  // the answer itself
  List,    // count and array, asked first without a buffer
  Pair16,  // two 16-bit values the capability writes into its buffer
  Pair32,  // two 32-bit values likewise
};

// One row of the table. For example, the row for capability 5 has gate 3, version 0 and an element
// size of 64: it is asked whenever status id 3 is supported, and an answer of 5 entries leads to
// an array of 320 bytes. The offsets are WORDs, so a field placed beyond 65,535 bytes would not
// compile in the braced table.
struct BundleStep {
  WORD capability;
  WORD gate;        // status id whose support bit lets the field be filled
  BYTE version;     // lowest active version that fills it
  Step kind;
  // The row of this capability must stand earlier in the table, as 31 does before 32 and 33, 34
  // before 35 to 38, and 112 before 113 to 116. Placed later, its field would still be zero and
  // the dependent row would be skipped.
  WORD condition;   // capability whose stored answer must be non-zero first, 0 when none
  WORD field;       // offset of the answer, count or values
  // Used only by List rows. The other kinds hold 0 here, so the kind must be checked before this
  // offset is followed.
  WORD array;       // offset of the array reference of a list
  // For a pair this must not exceed 8, the size of the temporary buffer in RunStep.
  WORD elementSize; // bytes per list entry; bytes of the values of a pair
};

// In the order the bundle is built; the fields of a later version come after those of an earlier.
constexpr BundleStep kSteps[] = {
    {1, 1, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer1), 0, 0},
    {2, 2, 0, Step::List, 0, offsetof(ApiCapsBundle, count2), offsetof(ApiCapsBundle, array2), 4},
    {3, 2, 0, Step::List, 0, offsetof(ApiCapsBundle, count3), offsetof(ApiCapsBundle, array3), 24},
    {4, 3, 0, Step::List, 0, offsetof(ApiCapsBundle, count4), offsetof(ApiCapsBundle, array4), 4},
    {5, 3, 0, Step::List, 0, offsetof(ApiCapsBundle, count5), offsetof(ApiCapsBundle, array5), 64},
    {127, 3, 16, Step::List, 0, offsetof(ApiCapsBundle, count127), offsetof(ApiCapsBundle, array127), 260},
    {6, 4, 0, Step::List, 0, offsetof(ApiCapsBundle, count6), offsetof(ApiCapsBundle, array6), 4},
    {7, 4, 0, Step::List, 0, offsetof(ApiCapsBundle, count7), offsetof(ApiCapsBundle, array7), 64},
    {8, 5, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer8), 0, 0},
    {107, 5, 14, Step::List, 0, offsetof(ApiCapsBundle, count107), offsetof(ApiCapsBundle, array107), 4},
    {9, 6, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer9), 0, 0},
    {10, 7, 0, Step::List, 0, offsetof(ApiCapsBundle, count10), offsetof(ApiCapsBundle, array10), 4},
    {11, 7, 0, Step::List, 0, offsetof(ApiCapsBundle, count11), offsetof(ApiCapsBundle, array11), 64},
    {12, 7, 0, Step::List, 0, offsetof(ApiCapsBundle, count12), offsetof(ApiCapsBundle, array12), 8},
    {13, 7, 0, Step::Pair16, 0, offsetof(ApiCapsBundle, value13), 0, 4},
    {14, 7, 0, Step::Pair16, 0, offsetof(ApiCapsBundle, value14), 0, 4},
    {124, 7, 16, Step::Pair32, 0, offsetof(ApiCapsBundle, value124), 0, 8},
    {125, 7, 16, Step::Pair32, 0, offsetof(ApiCapsBundle, value125), 0, 8},
    {15, 8, 0, Step::List, 0, offsetof(ApiCapsBundle, count15), offsetof(ApiCapsBundle, array15), 4},
    {16, 8, 0, Step::List, 0, offsetof(ApiCapsBundle, count16), offsetof(ApiCapsBundle, array16), 64},
    {17, 9, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer17), 0, 0},
    {18, 10, 0, Step::List, 0, offsetof(ApiCapsBundle, count18), offsetof(ApiCapsBundle, array18), 4},
    {19, 11, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer19), 0, 0},
    {20, 11, 0, Step::Pair16, 0, offsetof(ApiCapsBundle, value20), 0, 4},
    {21, 11, 0, Step::Pair16, 0, offsetof(ApiCapsBundle, value21), 0, 4},
    {22, 12, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer22), 0, 0},
    {23, 13, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer23), 0, 0},
    {24, 14, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer24), 0, 0},
    {105, 14, 14, Step::List, 0, offsetof(ApiCapsBundle, count105), offsetof(ApiCapsBundle, array105), 4},
    {106, 14, 14, Step::List, 0, offsetof(ApiCapsBundle, count106), offsetof(ApiCapsBundle, array106), 4},
    {25, 15, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer25), 0, 0},
    {26, 15, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer26), 0, 0},
    {27, 15, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer27), 0, 0},
    {28, 15, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer28), 0, 0},
    {29, 15, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer29), 0, 0},
    {103, 15, 14, Step::List, 0, offsetof(ApiCapsBundle, count103), offsetof(ApiCapsBundle, array103), 4},
    {104, 15, 14, Step::List, 0, offsetof(ApiCapsBundle, count104), offsetof(ApiCapsBundle, array104), 4},
    {30, 16, 0, Step::List, 0, offsetof(ApiCapsBundle, count30), offsetof(ApiCapsBundle, array30), 4},
    {31, 17, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer31), 0, 0},
    {32, 17, 0, Step::List, 31, offsetof(ApiCapsBundle, count32), offsetof(ApiCapsBundle, array32), 4},
    {33, 17, 0, Step::List, 31, offsetof(ApiCapsBundle, count33), offsetof(ApiCapsBundle, array33), 64},
    {34, 18, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer34), 0, 0},
    {35, 18, 0, Step::Single, 34, offsetof(ApiCapsBundle, answer35), 0, 0},
    {36, 18, 0, Step::Single, 34, offsetof(ApiCapsBundle, answer36), 0, 0},
    {37, 18, 0, Step::Single, 34, offsetof(ApiCapsBundle, answer37), 0, 0},
    {38, 18, 0, Step::Single, 34, offsetof(ApiCapsBundle, answer38), 0, 0},
    {39, 19, 0, Step::List, 0, offsetof(ApiCapsBundle, count39), offsetof(ApiCapsBundle, array39), 4},
    {40, 20, 0, Step::List, 0, offsetof(ApiCapsBundle, count40), offsetof(ApiCapsBundle, array40), 4},
    {41, 21, 0, Step::List, 0, offsetof(ApiCapsBundle, count41), offsetof(ApiCapsBundle, array41), 4},
    {42, 22, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer42), 0, 0},
    {43, 23, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer43), 0, 0},
    {44, 24, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer44), 0, 0},
    {45, 25, 0, Step::List, 0, offsetof(ApiCapsBundle, count45), offsetof(ApiCapsBundle, array45), 4},
    {46, 26, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer46), 0, 0},
    {47, 27, 0, Step::List, 0, offsetof(ApiCapsBundle, count47), offsetof(ApiCapsBundle, array47), 4},
    {48, 28, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer48), 0, 0},
    {101, 28, 14, Step::Single, 0, offsetof(ApiCapsBundle, answer101), 0, 0},
    {102, 28, 14, Step::Single, 0, offsetof(ApiCapsBundle, answer102), 0, 0},
    {49, 29, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer49), 0, 0},
    {50, 30, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer50), 0, 0},
    {51, 31, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer51), 0, 0},
    {52, 32, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer52), 0, 0},
    {53, 33, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer53), 0, 0},
    {54, 34, 0, Step::List, 0, offsetof(ApiCapsBundle, count54), offsetof(ApiCapsBundle, array54), 4},
    {55, 35, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer55), 0, 0},
    {56, 13, 0, Step::List, 0, offsetof(ApiCapsBundle, count56), offsetof(ApiCapsBundle, array56), 4},
    {57, 36, 0, Step::Single, 0, offsetof(ApiCapsBundle, answer57), 0, 0},
    {66, 20, 6, Step::List, 0, offsetof(ApiCapsBundle, count66), offsetof(ApiCapsBundle, array66), 4},
    {67, 21, 6, Step::List, 0, offsetof(ApiCapsBundle, count67), offsetof(ApiCapsBundle, array67), 4},
    {60, 38, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer60), 0, 0},
    {257, 257, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer257), 0, 0},
    {61, 39, 6, Step::List, 0, offsetof(ApiCapsBundle, count61), offsetof(ApiCapsBundle, array61), 4},
    {62, 40, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer62), 0, 0},
    {258, 40, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer258), 0, 0},
    {259, 40, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer259), 0, 0},
    {63, 41, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer63), 0, 0},
    {260, 41, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer260), 0, 0},
    {261, 41, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer261), 0, 0},
    {64, 42, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer64), 0, 0},
    {262, 42, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer262), 0, 0},
    {263, 42, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer263), 0, 0},
    {65, 43, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer65), 0, 0},
    {264, 43, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer264), 0, 0},
    {265, 43, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer265), 0, 0},
    {270, 258, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer270), 0, 0},
    {266, 259, 6, Step::List, 0, offsetof(ApiCapsBundle, count266), offsetof(ApiCapsBundle, array266), 4},
    {267, 259, 6, Step::List, 0, offsetof(ApiCapsBundle, count267), offsetof(ApiCapsBundle, array267), 64},
    {268, 260, 6, Step::List, 0, offsetof(ApiCapsBundle, count268), offsetof(ApiCapsBundle, array268), 4},
    {269, 260, 6, Step::List, 0, offsetof(ApiCapsBundle, count269), offsetof(ApiCapsBundle, array269), 64},
    {271, 261, 6, Step::List, 0, offsetof(ApiCapsBundle, count271), offsetof(ApiCapsBundle, array271), 4},
    {272, 261, 6, Step::List, 0, offsetof(ApiCapsBundle, count272), offsetof(ApiCapsBundle, array272), 64},
    {69, 45, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer69), 0, 0},
    {273, 263, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer273), 0, 0},
    {274, 264, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer274), 0, 0},
    {275, 264, 6, Step::List, 0, offsetof(ApiCapsBundle, count275), offsetof(ApiCapsBundle, array275), 4},
    {70, 46, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer70), 0, 0},
    {71, 47, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer71), 0, 0},
    {72, 48, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer72), 0, 0},
    {73, 49, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer73), 0, 0},
    {74, 50, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer74), 0, 0},
    {75, 51, 6, Step::List, 0, offsetof(ApiCapsBundle, count75), offsetof(ApiCapsBundle, array75), 4},
    {76, 19, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer76), 0, 0},
    {77, 16, 6, Step::List, 0, offsetof(ApiCapsBundle, count77), offsetof(ApiCapsBundle, array77), 4},
    {78, 16, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer78), 0, 0},
    {79, 47, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer79), 0, 0},
    {80, 52, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer80), 0, 0},
    {81, 53, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer81), 0, 0},
    {82, 54, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer82), 0, 0},
    {84, 55, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer84), 0, 0},
    {85, 56, 6, Step::List, 0, offsetof(ApiCapsBundle, count85), offsetof(ApiCapsBundle, array85), 4},
    {86, 56, 6, Step::List, 0, offsetof(ApiCapsBundle, count86), offsetof(ApiCapsBundle, array86), 64},
    {87, 57, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer87), 0, 0},
    {88, 58, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer88), 0, 0},
    {89, 59, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer89), 0, 0},
    {90, 59, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer90), 0, 0},
    {91, 59, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer91), 0, 0},
    {92, 60, 6, Step::List, 0, offsetof(ApiCapsBundle, count92), offsetof(ApiCapsBundle, array92), 4},
    {93, 61, 6, Step::List, 0, offsetof(ApiCapsBundle, count93), offsetof(ApiCapsBundle, array93), 4},
    {94, 62, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer94), 0, 0},
    {95, 63, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer95), 0, 0},
    {96, 64, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer96), 0, 0},
    {97, 65, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer97), 0, 0},
    {98, 66, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer98), 0, 0},
    {99, 67, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer99), 0, 0},
    {100, 67, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer100), 0, 0},
    {108, 68, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer108), 0, 0},
    {109, 68, 6, Step::List, 0, offsetof(ApiCapsBundle, count109), offsetof(ApiCapsBundle, array109), 4},
    {110, 69, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer110), 0, 0},
    {111, 70, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer111), 0, 0},
    {112, 71, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer112), 0, 0},
    {113, 71, 6, Step::Single, 112, offsetof(ApiCapsBundle, answer113), 0, 0},
    {114, 71, 6, Step::Single, 112, offsetof(ApiCapsBundle, answer114), 0, 0},
    {115, 71, 6, Step::Single, 112, offsetof(ApiCapsBundle, answer115), 0, 0},
    {116, 71, 6, Step::Single, 112, offsetof(ApiCapsBundle, answer116), 0, 0},
    {117, 72, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer117), 0, 0},
    {118, 73, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer118), 0, 0},
    {119, 74, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer119), 0, 0},
    {120, 75, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer120), 0, 0},
    {121, 76, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer121), 0, 0},
    {122, 77, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer122), 0, 0},
    {123, 78, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer123), 0, 0},
    {83, 10, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer83), 0, 0},
    {276, 265, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer276), 0, 0},
    {277, 266, 6, Step::List, 0, offsetof(ApiCapsBundle, count277), offsetof(ApiCapsBundle, array277), 4},
    {278, 267, 6, Step::List, 0, offsetof(ApiCapsBundle, count278), offsetof(ApiCapsBundle, array278), 4},
    {279, 267, 6, Step::List, 0, offsetof(ApiCapsBundle, count279), offsetof(ApiCapsBundle, array279), 64},
    {280, 268, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer280), 0, 0},
    {281, 269, 6, Step::List, 0, offsetof(ApiCapsBundle, count281), offsetof(ApiCapsBundle, array281), 4},
    {282, 269, 6, Step::List, 0, offsetof(ApiCapsBundle, count282), offsetof(ApiCapsBundle, array282), 64},
    {126, 79, 6, Step::Single, 0, offsetof(ApiCapsBundle, answer126), 0, 0},};

// Evaluated at compile time for the assertion below: 50 list rows plus the status map make 51.
// Adding or removing a list row without adjusting that number stops the build.
constexpr size_t CountLists() {
  size_t n = 0;
  for (const BundleStep& step : kSteps) n += step.kind == Step::List ? 1 : 0;
  return n;
}
// The status map and one array per list capability.
static_assert(CountLists() + 1 == 51);

// The last byte a record may occupy, so that its address fits a LONG without setting the sign bit.
constexpr uintptr_t kHighestRecordByte = 0x7FFFFFFF;

// The bundles built and not yet freed. Only these are freed: an address a caller made up, or
// one freed already, must not reach the allocator.
struct LiveBundles {
  // Guards `records`; building, freeing and counting each take it around their access to the list.
  std::mutex lock;
  // Plain addresses that own nothing: destroying this list does not release the bundles in it.
  std::vector<const void*> records;
};

// Lives as long as the library: a library unloaded and loaded again starts with no live bundles.
LiveBundles& TheLiveBundles() {
  // A local static is constructed on the first call, and the language makes that safe when several
  // threads arrive at once.
  static LiveBundles live;
  return live;
}

BYTE* Field(ApiCapsBundle* bundle, WORD offset) { return reinterpret_cast<BYTE*>(bundle) + offset; }

// Copied byte by byte because the field is known only by its offset; this asks nothing of its
// alignment or declared type. WriteLong does the same in the other direction.
LONG ReadLong(ApiCapsBundle* bundle, WORD offset) {
  LONG value;
  std::memcpy(&value, Field(bundle, offset), sizeof(value));
  return value;
}

void WriteLong(ApiCapsBundle* bundle, WORD offset, LONG value) { std::memcpy(Field(bundle, offset), &value, sizeof(value)); }

// Answers a reference, so RunStep can store an array through it and FreeRecord can read the same
// pointer back. The offset must come from a List row.
void*& ArrayAt(ApiCapsBundle* bundle, WORD offset) { return *reinterpret_cast<void**>(Field(bundle, offset)); }

// VirtualAlloc2 is used because it accepts an upper address limit, which ApiCapabilityBundle needs
// to answer the address as a LONG. Freshly committed pages are zero, and the rest of the build
// relies on that: skipped fields read 0 and unfilled arrays are null. The limit applies to the
// record alone; its map and arrays come from CfgAllocZeroed. Null when no such range is free.
ApiCapsBundle* AllocateRecord() {
  MEM_ADDRESS_REQUIREMENTS requirements{};
  requirements.HighestEndingAddress = reinterpret_cast<PVOID>(kHighestRecordByte);
  MEM_EXTENDED_PARAMETER parameter{};
  parameter.Type = MemExtendedParameterAddressRequirements;
  parameter.Pointer = &requirements;
  return static_cast<ApiCapsBundle*>(VirtualAlloc2(nullptr, nullptr, sizeof(ApiCapsBundle), MEM_RESERVE | MEM_COMMIT,
                                                   PAGE_READWRITE, &parameter, 1));
}

// Also handles a record whose build stopped halfway, since pointers not reached yet are still
// null. The map and arrays go first, because their addresses are stored in the record itself.
void FreeRecord(ApiCapsBundle* bundle) {
  CfgFreeIfSet(bundle->statusMap);
  for (const BundleStep& step : kSteps) {
    if (step.kind == Step::List) CfgFreeIfSet(ArrayAt(bundle, step.array));
  }
  // MEM_RELEASE requires a size of 0 and gives back the whole reservation.
  VirtualFree(bundle, 0, MEM_RELEASE);
}

// The stored answer of the capability a step depends on (filled earlier in the build).
LONG ConditionAnswer(ApiCapsBundle* bundle, WORD capability) {
  for (const BundleStep& step : kSteps) {
    // The field is 0 when the row itself was skipped by its version or gate, so rows that depend
    // on it are skipped as well.
    if (step.capability == capability) return ReadLong(bundle, step.field);
  }
  // A capability without a row counts as a zero answer.
  return 0;
}

// Status ids start at 1 and fill each byte from its highest bit. Id 1 is 0x80 of byte 0; id 10
// gives index 9, thus 0x40 of byte 1; id 257 is 0x80 of byte 32 and needs a map of at least 33
// bytes. Id 0 and ids past the end of the map count as unsupported, which also keeps the read
// inside the map.
bool GateOpen(const BYTE* map, LONG mapBytes, DWORD statusId) {
  return statusId >= 1 && statusId <= DWORD(mapBytes) * 8 && (map[(statusId - 1) / 8] & (0x80 >> ((statusId - 1) % 8))) != 0;
}

// Fills one field; false fails the build.
bool RunStep(DWORD handle, ApiCapsBundle* bundle, const BundleStep& step) {
  switch (step.kind) {
    case Step::Single:
      // The answer is stored as it comes, negative ones included, and does not stop the build.
      WriteLong(bundle, step.field, ApiQueryCapability(handle, step.capability, nullptr));
      return true;
    case Step::Pair16:
    case Step::Pair32: {
      // Zeroed first and the answer ignored: a capability that writes nothing leaves a pair of
      // zeros instead of failing the build.
      BYTE values[8] = {};
      ApiQueryCapability(handle, step.capability, values);
      // Copies 4 bytes for two 16-bit values or 8 for two 32-bit ones, so the shorter pair cannot
      // spill into the field behind it.
      std::memcpy(Field(bundle, step.field), values, step.elementSize);
      return true;
    }
    case Step::List: {
      // Without a buffer the capability answers only the number of entries, which sets the size of
      // the array.
      const LONG count = ApiQueryCapability(handle, step.capability, nullptr);
      // These two rows run only after capability 31 gave a non-zero answer. An empty list then
      // fails the build, whereas for other lists it is a valid result.
      const bool mustList = step.capability == 32 || step.capability == 33;
      if (count < 0 || (mustList && count < 1)) return false;
      // Count and array keep the zeros of the fresh record, so an empty list has a null array.
      if (count == 0) return true;
      void* array = CfgAllocZeroed(SIZE_T(count) * step.elementSize);
      if (array == nullptr) return false;
      ArrayAt(bundle, step.array) = array;  // owned by the bundle from here on
      // Unlike the first answer, a 0 here is a failure, because entries were announced. The array
      // is already in the record, so FreeRecord releases it when the check below fails.
      const LONG filled = ApiQueryCapability(handle, step.capability, array);
      // An answer beyond the first count would describe entries the array does not hold.
      if (filled < 1 || filled > count) return false;
      // The second answer is the one kept: if 5 entries were announced and 3 filled, the count is
      // 3 and the last two places of the array go unused. Until this line the count stays 0.
      WriteLong(bundle, step.field, filled);
      return true;
    }
  }
  // Reached only by a kind outside the enumeration; it fails the build.
  return false;
}

}  // namespace

// Answers a complete record or null, never a partly filled one. The caller owns the result and
// gives it back through ApiFreeCapsBundle; VirtualFree alone would leave the arrays allocated and
// the address in the live list.
ApiCapsBundle* ApiBuildCapsBundle(DWORD handle) {
  // The one failure that sets no error code: there is no handle to set it on.
  if (handle == 0) return nullptr;
  ApiCapsBundle* bundle = AllocateRecord();
  if (bundle == nullptr) {
    ApiSetLastError(handle, 100);
    return nullptr;
  }
  bool ok = false;
  // Asked without a buffer first, for the size in bytes; the second call below fills the map.
  const LONG mapBytes = ApiGetStatusSupportMap(nullptr);
  // The map is stored in the record as part of the condition, so it is released with the record
  // even if filling it fails. `ok` becomes true only after all three checks pass.
  if (mapBytes > 0 && (bundle->statusMap = static_cast<BYTE*>(CfgAllocZeroed(SIZE_T(mapBytes)))) != nullptr &&
      ApiGetStatusSupportMap(bundle->statusMap) >= 1) {
    ok = true;
    const LONG version = ApiGetActiveVersion();
    for (const BundleStep& step : kSteps) {
      // Skips the row rather than ending the loop, because the table is not sorted by version: the
      // row for capability 127 needs version 16 and is followed by rows that need 0. With version
      // 6, rows marked 14 or 16 are passed over and their fields stay 0.
      if (version < step.version || !GateOpen(bundle->statusMap, mapBytes, step.gate)) continue;
      // Reads the answer stored earlier in this same build; the capability is not asked again. If
      // 34 answered 0, rows 35 to 38 are skipped and the build goes on.
      if (step.condition != 0 && ConditionAnswer(bundle, step.condition) == 0) continue;
      if (!RunStep(handle, bundle, step)) {
        ok = false;
        break;
      }
    }
  }
  // Releases whatever was collected so far. The record is not in the live list yet, so nothing has
  // to be removed there.
  if (!ok) {
    FreeRecord(bundle);
    ApiSetLastError(handle, 100);
    return nullptr;
  }
  {
    // Entered only once complete, and the lock is taken only now, so the capability queries above
    // run without holding it.
    LiveBundles& live = TheLiveBundles();
    std::lock_guard<std::mutex> guard(live.lock);
    live.records.push_back(bundle);
  }
  return bundle;
}

// Answers 1 when the bundle was freed or the address is null, and -1 when the address is not in
// the live list.
LONG ApiFreeCapsBundle(const void* bundle) {
  if (bundle == nullptr) return 1;
  {
    LiveBundles& live = TheLiveBundles();
    std::lock_guard<std::mutex> guard(live.lock);
    // Compares addresses only and does not read through the pointer, so an unknown address can be
    // looked up without touching its memory.
    auto it = std::find(live.records.begin(), live.records.end(), bundle);
    if (it == live.records.end()) return -1;
    // Removed under the lock before the memory is released: if two threads free the same bundle,
    // only one finds it and the other gets -1.
    live.records.erase(it);
  }
  // Runs after the lock is given up. No other caller can reach the record through the list any
  // more, so releasing its arrays need not hold up other builds or frees.
  FreeRecord(static_cast<ApiCapsBundle*>(const_cast<void*>(bundle)));
  return 1;
}

// A snapshot: other threads may build or free bundles as soon as the lock is released.
DWORD ApiCountLiveBundles() {
  LiveBundles& live = TheLiveBundles();
  std::lock_guard<std::mutex> guard(live.lock);
  return DWORD(live.records.size());
}

// Building uses `handle` and ignores `buffer`; freeing takes the bundle's address in `buffer` and
// ignores `handle`. A failed build answers 0, because a null address converts to 0.
LONG ApiCapabilityBundle(DWORD handle, DWORD id, void* buffer) {
  if (id == kApiBuildBundleId) {
    // The record lies below 2 GiB: its address is a positive 32-bit answer.
    return LONG(reinterpret_cast<uintptr_t>(ApiBuildCapsBundle(handle)));
  }
  if (id == kApiFreeBundleId) return ApiFreeCapsBundle(buffer);
  // An id that is neither of the two gives the same 0 as a failed build.
  return 0;
}
