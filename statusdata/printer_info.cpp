/*
 * Keeps the strings and keyed lists of a printer record, and turns records into a fixed flat form
 * or a merged view. Two tables of member pointers tie text keys to record fields; setting a
 * string, finding a list by name, freeing a record and merging all go through them. List functions
 * work on a head pointer and a count inside the record, linking a node first and counting it
 * after. PatFlattenPrinterInfo copies values, so its result stands alone. PatMergeStatusTree
 * copies pointers, so its result must not outlive the source records or be passed to
 * PatFreeRecordContents.
 */
#include "printer_info.h"

#include <cstring>

#include "status_errors.h"
#include "status_memory.h"

namespace {

// Ties a list's key to its head and count, so both are reached through one row and change
// together.
struct ListKey {
  std::string_view name;
  InfoNode* PrinterInfoEx::*head;
  uint32_t PrinterInfoEx::*count;
};

// PatFreeRecordContents frees just the lists named here, so a list without a row would leak. Order
// matters too: kMergedLists takes rows 0 to 6 by index, and inserting a row among them changes
// which lists a merge passes on.
constexpr ListKey kListKeys[] = {
    {"pEngineStatus", &PrinterInfoEx::pEngineStatus, &PrinterInfoEx::engineStatusCount},
    {"pLoadedEmul", &PrinterInfoEx::pLoadedEmul, &PrinterInfoEx::loadedEmulCount},
    {"pLoadedFont", &PrinterInfoEx::pLoadedFont, &PrinterInfoEx::loadedFontCount},
    {"pTrayInfo", &PrinterInfoEx::pTrayInfo, &PrinterInfoEx::trayCount},
    {"pOutBinInfo", &PrinterInfoEx::pOutBinInfo, &PrinterInfoEx::outBinCount},
    {"pDeviceInfo", &PrinterInfoEx::pDeviceInfo, &PrinterInfoEx::deviceCount},
    {"pEmulUniqInfo", &PrinterInfoEx::pEmulUniqInfo, &PrinterInfoEx::emulUniqCount},
    {"pCounterInfo", &PrinterInfoEx::pCounterInfo, &PrinterInfoEx::counterCount},
    {"pSupplyInfo", &PrinterInfoEx::pSupplyInfo, &PrinterInfoEx::supplyCount},
    {"pColorCorrection", &PrinterInfoEx::pColorCorrection, &PrinterInfoEx::colorCorrectionCount},
    {"pCustomMediaInfo", &PrinterInfoEx::pCustomMediaInfo, &PrinterInfoEx::customMediaCount},
};

struct StringKey {
  std::string_view name;
  char* PrinterInfoEx::*field;
};

// Setting, freeing and merging strings all loop over these rows; a new string field needs a row to
// take part.
constexpr StringKey kStringKeys[] = {
    {"pModelName", &PrinterInfoEx::pModelName},   {"pMakerName", &PrinterInfoEx::pMakerName},
    {"pDescription", &PrinterInfoEx::pDescription}, {"pSYSVersion", &PrinterInfoEx::pSYSVersion},
    {"pMainProgVersion", &PrinterInfoEx::pMainProgVersion}, {"pQPSVersion", &PrinterInfoEx::pQPSVersion},
};

}  // namespace

InfoNode* PatNewListNode(uint32_t size) {
  // A smaller block could not hold the link, size and id that every list function reads.
  if (size < sizeof(InfoNode)) return nullptr;
  auto* node = static_cast<InfoNode*>(PatAlloc(size));
  if (node != nullptr) node->size = size;
  return node;
}

void PatFreeList(InfoNode* head) {
  for (uint32_t seen = 0; head != nullptr && seen < kPatMaxListNodes; ++seen) {
    // The link is read before the block goes, since the node may not be touched after PatFree.
    InfoNode* next = head->next;
    PatFree(head);
    head = next;
  }
}

InfoNode* PatFindListNode(InfoNode* head, uint16_t id) {
  for (uint32_t seen = 0; head != nullptr && seen < kPatMaxListNodes; ++seen, head = head->next) {
    if (head->id == id) return head;
  }
  return nullptr;
}

// Walks by the address of each link rather than by node, so an empty list and the end of a long
// one are the same case. On false the node is unchanged and still belongs to the caller.
bool PatAppendListNode(InfoNode** head, InfoNode* node) {
  InfoNode** place = head;
  for (uint32_t seen = 0; *place != nullptr; ++seen) {
    if (seen >= kPatMaxListNodes) return false;  // a list this long (or looping) takes no more nodes
    place = &(*place)->next;
  }
  // Cuts off any link the node brought along, which would otherwise pull foreign nodes into the
  // list.
  node->next = nullptr;
  *place = node;
  return true;
}

// Takes over `node`, which must not be null: after a failure it is already freed and the caller
// may not use it.
InfoNode* PatLinkListNode(InfoNode** head, InfoNode* node, uint16_t id, uint32_t* count) {
  node->id = id;
  if (!PatAppendListNode(head, node)) {
    PatFree(node);
    return nullptr;
  }
  ++*count;
  return node;
}

InfoNode* PatAddListNode(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count) {
  InfoNode* node = PatNewListNode(size);
  return node != nullptr ? PatLinkListNode(head, node, id, count) : nullptr;
}

void PatClearList(InfoNode** head, uint32_t* count) {
  PatFreeList(*head);
  *head = nullptr;
  *count = 0;
}

// A node found by id comes back as it is, with its old values and its old size; `size` counts only
// for a new node. Callers that cast the result must therefore use one node type per list.
InfoNode* PatGetOrAddListNode(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count) {
  InfoNode* found = PatFindListNode(*head, id);
  return found != nullptr ? found : PatAddListNode(head, size, id, count);
}

// `place` and `count` point into the record and follow its changes, but `head` is a snapshot that
// goes stale once the list is cleared or gets its first node. On false `out` is left alone.
bool PatGetInfoList(PrinterInfoEx* info, std::string_view key, InfoListRef* out) {
  for (const ListKey& row : kListKeys) {
    if (row.name == key) {
      *out = InfoListRef{info->*row.head, &(info->*row.head), &(info->*row.count)};
      return true;
    }
  }
  return false;
}

// Keeps the id already in the node. Unlike PatLinkListNode it does not free the node on failure,
// so the caller still owns it then.
bool PatAddInfoListNode(PrinterInfoEx* info, std::string_view key, InfoNode* node) {
  InfoListRef list;
  if (node == nullptr || !PatGetInfoList(info, key, &list)) return false;
  if (!PatAppendListNode(list.place, node)) return false;
  ++*list.count;
  return true;
}

bool PatClearInfoListByName(PrinterInfoEx* info, std::string_view key) {
  InfoListRef list;
  if (!PatGetInfoList(info, key, &list)) return false;
  PatClearList(list.place, list.count);
  return true;
}

int PatSetInfoString(PrinterInfoEx* info, std::string_view key, std::string_view text) {
  for (const StringKey& row : kStringKeys) {
    if (row.name != key) continue;
    // A reference, so the assignments below change the record itself. The size test is strict to
    // leave room for the terminator: a text of 5 characters needs a block of at least 6 bytes.
    char*& field = info->*row.field;
    // A monitor polling a printer sets the same strings again and again: a block that holds the new
    // text is reused instead of freed and allocated anew.
    if (PatBlockSize(field) > text.size()) {
      // memmove, because `text` may be a part of the very string being replaced.
      if (!text.empty()) std::memmove(field, text.data(), text.size());
      field[text.size()] = '\0';
      return 1;
    }
    PatFree(field);
    // Cleared before the allocation, so a failure leaves null in the record and not a pointer to
    // the freed block.
    field = nullptr;
    char* copy = static_cast<char*>(PatAlloc(text.size() + 1));
    if (copy == nullptr) return 0;
    // No terminator is written here: the extra byte must already be zero in the block from
    // PatAlloc, just as new list nodes rely on zeroed memory.
    std::memcpy(copy, text.data(), text.size());
    field = copy;
    return 1;
  }
  return 0;
}

bool PatHasDevice(const PrinterInfoEx* info, uint16_t id) {
  return PatFindListNode(info->pDeviceInfo, id) != nullptr;
}

// Stops at the first id that settles the answer. With no ids at all, mode 2 gives false and the
// other modes give true.
bool PatHasDevices(const PrinterInfoEx* info, const uint16_t* ids, uint32_t count, int mode) {
  for (uint32_t i = 0; i < count; ++i) {
    const bool present = PatHasDevice(info, ids[i]);
    if (mode == 2 && present) return true;
    if (mode != 2 && !present) return false;
  }
  return mode != 2;
}

// The id keeps only the low 16 bits while `code` keeps the whole value: 75537 (65536 + 10001) gets
// id 10001. Equal codes are not joined; each call appends a node.
EngineStatusNode* PatAddEngineStatus(PrinterInfoEx* info, int32_t code) {
  auto* node = reinterpret_cast<EngineStatusNode*>(PatAddListNode(
      &info->pEngineStatus, sizeof(EngineStatusNode), static_cast<uint16_t>(code & 0xFFFF), &info->engineStatusCount));
  if (node != nullptr) node->code = code;
  return node;
}

// Plain values such as the state and the memory size stay as they were; only strings, lists and
// list counts are reset.
void PatFreeRecordContents(PrinterInfoEx* info) {
  for (const StringKey& row : kStringKeys) {
    PatFree(info->*row.field);
    info->*row.field = nullptr;
  }
  for (const ListKey& row : kListKeys) PatClearList(&(info->*row.head), &(info->*row.count));
}

void PatCopyToField(char* field, size_t fieldSize, const char* text) {
  if (fieldSize == 0) return;
  // Looks at no more than fieldSize - 1 characters, so a 16-byte field takes 15 and the
  // terminator. A null text gives an empty field.
  size_t length = text == nullptr ? 0 : strnlen(text, fieldSize - 1);
  if (length != 0) std::memcpy(field, text, length);
  field[length] = '\0';
}

namespace {

// Walks at most `limit` nodes of a list.
template <typename Node, typename Fn>
uint32_t ForEachNode(InfoNode* head, uint32_t limit, Fn&& fn) {
  uint32_t done = 0;
  // The callback gets the index before it is raised, so it runs from 0 to limit - 1 and can index
  // an array of `limit` slots. `Node` must be the type the list really holds, as the cast is
  // unchecked.
  for (; head != nullptr && done < limit; head = head->next) fn(*reinterpret_cast<const Node*>(head), done++);
  return done;
}

constexpr uint16_t kPunchDevices[] = {12, 132, 133, 134, 137, 138, 142};

// Bits are ORed in, so devices may share a word: 118 and 37 together give finisherFlags 0x1040.
struct DeviceFlag {
  uint16_t device;
  uint32_t PrinterInfoFlat::*field;
  uint32_t bit;
};

// Devices that set bits of the flat record's device words.
constexpr DeviceFlag kDeviceFlags[] = {
    {3, &PrinterInfoFlat::hardDisk, 0x10003},     {118, &PrinterInfoFlat::finisherFlags, 0x40},
    {37, &PrinterInfoFlat::finisherFlags, 0x1000}, {34, &PrinterInfoFlat::finisherFlags, 0x200},
    {7, &PrinterInfoFlat::outputFlags, 0x1},       {31, &PrinterInfoFlat::outputFlags, 0x80},
};

}  // namespace

// Clears the whole flat record first, so groups not asked for read as zero. A record that is too
// old is refused before `flat` is touched.
uint32_t PatFlattenPrinterInfo(const PrinterInfoEx* info, PrinterInfoFlat* flat, uint32_t flags) {
  if (info->version < kPatMinRecordVersion) return ERROR_INVALID_PARAMETER;
  std::memset(flat, 0, sizeof(*flat));
  flat->recordSize = sizeof(PrinterInfoFlat);

  if (flags & kFlatState) {
    flat->state = info->state;
    flat->stateNotOne = info->stateNotOne;
    flat->statusBit22 = info->statusBit22;
    flat->noResponse = info->noResponse;
  }
  if (flags & kFlatMemory) {
    flat->memorySize = static_cast<uint32_t>(info->memorySize);
    PatCopyToField(flat->sysVersion, sizeof(flat->sysVersion), info->pSYSVersion);
  }
  if (flags & kFlatTrays) {
    flat->trayWord = static_cast<uint32_t>(info->trayWord);
    const uint32_t copied = ForEachNode<TrayNode>(info->pTrayInfo, 64, [&](const TrayNode& tray, uint32_t i) {
      // The signed 16-bit values are sign-extended on the way to 32 bits, so -1 arrives as
      // 0xFFFFFFFF.
      flat->trayPaper[i] = {tray.id, static_cast<uint32_t>(tray.paperSize)};
      flat->trayMedia[i] = {tray.id, static_cast<uint32_t>(tray.media)};
      // The remaining-paper array has 16 slots only; later trays stay in the two 64-slot arrays.
      if (i < 16) flat->trayRemaining[i] = {tray.id, static_cast<uint32_t>(tray.remaining)};
    });
    // With 20 trays the counts are 20 and 16; with 70 they are 64 and 16.
    flat->trayCount = copied;
    flat->trayRemainingCount = copied < 16 ? copied : 16;
  }
  if (flags & kFlatBins) {
    flat->binState = info->binState;
    flat->binCount = ForEachNode<BinNode>(info->pOutBinInfo, 16, [&](const BinNode& bin, uint32_t i) {
      flat->bins[i] = {bin.id, static_cast<uint32_t>(bin.state)};
    });
  }
  if (flags & kFlatEmulations) {
    flat->emulationWord = static_cast<uint32_t>(info->emulationWord);
    flat->emulationCount = ForEachNode<EmulationNode>(
        info->pLoadedEmul, 32, [&](const EmulationNode& emul, uint32_t i) { flat->emulationIds[i] = emul.id; });
    PatCopyToField(flat->mainProgVersion, sizeof(flat->mainProgVersion), info->pMainProgVersion);
    PatCopyToField(flat->qpsVersion, sizeof(flat->qpsVersion), info->pQPSVersion);
  }
  if (flags & kFlatFonts) {
    flat->fontCount = ForEachNode<IdNode>(info->pLoadedFont, 32,
                                          [&](const IdNode& font, uint32_t i) { flat->fontIds[i] = font.id; });
  }
  if (flags & kFlatNames) {
    PatCopyToField(flat->modelName, sizeof(flat->modelName), info->pModelName);
    PatCopyToField(flat->makerName, sizeof(flat->makerName), info->pMakerName);
    PatCopyToField(flat->description, sizeof(flat->description), info->pDescription);
    flat->modelId = info->modelId;
  }
  if (flags & kFlatStatus) {
    // `total` and `sum` cover the nodes walked, `copied` only those that fit the 32 slots. With 40
    // codes all 40 enter the sum, but 32 are listed.
    uint32_t sum = 0;
    uint32_t total = 0;
    uint32_t copied = 0;
    for (const InfoNode* node = info->pEngineStatus; node != nullptr && total < kPatMaxListNodes;
         node = node->next, ++total) {
      const auto* status = reinterpret_cast<const EngineStatusNode*>(node);
      sum += static_cast<uint32_t>(status->code);
      if (copied < 32) flat->statusCodes[copied++] = static_cast<uint32_t>(status->code);
    }
    // A single code moves into statusWord and its slot is cleared, yet statusCount stays 1, so a
    // reader must not take the code from the array in this case.
    if (total == 1) {
      flat->statusWord = flat->statusCodes[0] & 0xFFFF;
      flat->statusCodes[0] = 0;
      flat->statusCount = 1;
    } else {
      // Codes 10001 and 10003 add up to 20004 (0x4E24), giving 0x4E24006B. An empty list also
      // comes here and gives 107 with a count of 0.
      flat->statusWord = ((sum & 0xFFFF) << 16) | 107;
      flat->statusCount = copied;
    }
    flat->error = info->error;
  }
  if ((flags & kFlatDuplex) && PatHasDevice(info, 1)) flat->duplex = 1;

  // The device words and punchFlags are filled whatever `flags` says.
  for (const DeviceFlag& row : kDeviceFlags) {
    if (PatHasDevice(info, row.device)) flat->*row.field |= row.bit;
  }
  if (PatHasDevices(info, kPunchDevices, sizeof(kPunchDevices) / sizeof(kPunchDevices[0]), 2)) flat->punchFlags = 2;
  return 0;
}

namespace {

// The record behind a status-tree child: an 8-byte payload holding a pointer to a record of version 404+.
const PrinterInfoEx* RecordOfChild(const QueryTree* child) {
  const void* payload = PatGetNodePayload(child, sizeof(void*));
  if (payload == nullptr) return nullptr;
  const PrinterInfoEx* record = nullptr;
  // Copied bytewise, so the payload need not be aligned for a pointer. The record stays the
  // property of whoever put it in the tree.
  std::memcpy(&record, payload, sizeof(record));
  if (record == nullptr || record->version < kPatMinRecordVersion) return nullptr;
  return record;
}

uint32_t ChildIdOfType(uint32_t type, const QueryTree* root) {
  // Only the low 16 bits choose: 0x10002 and 2 both give child 3.
  switch (type & 0xFFFF) {
    case 1: return 1;
    case 2: return 3;
    case 4: return 5;
    case 8: return 4;
    default: return root->payloadLength;  // 0x8000: the child whose id is the root's payload length
  }
}

// Lists the common record passes on when it holds any node.
constexpr ListKey kMergedLists[] = {
    kListKeys[0], kListKeys[1], kListKeys[2], kListKeys[3], kListKeys[4], kListKeys[5], kListKeys[6],
};

}  // namespace

// `out` is overwritten without freeing what it held, so it must not own strings or nodes on entry.
// All checks come first, and a failure leaves it unchanged.
uint32_t PatMergeStatusTree(uint32_t type, const QueryTree* tree, PrinterInfoEx* out) {
  if (!PatIsDeviceType(type) || tree == nullptr || tree->id != kNodeStatusRoot) return ERROR_INVALID_PARAMETER;
  const QueryTree* first = tree->firstChild;
  const PrinterInfoEx* common = RecordOfChild(PatFindSibling(first, kNodeCommonRecord));
  const PrinterInfoEx* own = RecordOfChild(PatFindSibling(first, ChildIdOfType(type, tree)));
  if (common == nullptr || own == nullptr) return ERROR_INVALID_PARAMETER;

  *out = *own;
  // A string the common record lacks keeps the value from the type's own record.
  for (const StringKey& row : kStringKeys) {
    if (common->*row.field != nullptr) out->*row.field = common->*row.field;
  }
  for (const ListKey& row : kMergedLists) {
    // The common list replaces the own list, it is not added to it: 2 common trays and 4 own ones
    // give 2. Head and count must come from the same record to agree.
    if (common->*row.head != nullptr) {
      out->*row.head = common->*row.head;
      out->*row.count = common->*row.count;
    }
  }
  // These two are taken without a test, so even a zero in the common record replaces the own
  // value.
  out->memorySize = common->memorySize;
  out->modelId = common->modelId;
  return 0;
}
