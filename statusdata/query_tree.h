// Query trees: the node format shared with status monitors for query, reply and status trees, and
// the PJL status queries the library builds. Every node is one PatAlloc block: the 48-byte header
// with the payload right behind it; the monitor frees trees node by node.
#pragma once

#include <cstddef>
#include <cstdint>

struct PrinterInfoEx;

struct QueryTree {
  uint32_t id;              // node id (tree kind at a root, query or reply kind below)
  uint32_t reserved0;
  QueryTree* parent;        // null for a root
  QueryTree* firstChild;
  QueryTree* nextSibling;
  QueryTree* lastChild;
  uint32_t payloadLength;   // bytes of payload behind the header
  uint32_t reserved1;
};
static_assert(sizeof(QueryTree) == 48);
static_assert(offsetof(QueryTree, parent) == 8 && offsetof(QueryTree, firstChild) == 16);
static_assert(offsetof(QueryTree, nextSibling) == 24 && offsetof(QueryTree, lastChild) == 32);
static_assert(offsetof(QueryTree, payloadLength) == 40);

// Node ids.
constexpr uint32_t kNodeQueryRoot = 1;       // root of a query tree; below a reply root: the query sent
constexpr uint32_t kNodeReplyRoot = 2;       // root of a reply tree for a status query
constexpr uint32_t kNodeEmulReplyRoot = 3;   // root of a reply tree for the emulation query (payload 15)
constexpr uint32_t kNodeStatusRoot = 10;     // root of a status tree
constexpr uint32_t kNodeCommonRecord = 2;    // below a status root: the printer's common record
constexpr uint32_t kNodePjlText = 1000;      // PJL query or reply text (NUL-terminated)
constexpr uint32_t kNodeDeviceId = 1002;     // device-ID request or device-ID text
constexpr uint32_t kEmulationQueryKind = 15;

// Walks over siblings and children stop after this many nodes, so a tree whose links loop (trees
// are built by the monitor) cannot keep the library walking forever.
constexpr uint32_t kPatMaxTreeNodes = 4096;

// Information flags of a status query (shared with the flattening of records).
constexpr uint32_t kInfoDeviceIdFlags = 0x2 | 0x400 | 0x80000;
constexpr uint32_t kInfoConfigFlags = 0x4 | 0x100 | 0x20000;
constexpr uint32_t kInfoTrayFlag = 0x8;
constexpr uint32_t kInfoOutbinFlag = 0x10;

// A new node with a copy of the payload, appended as last child of `parent` when given. Null when
// memory runs out or a length is given without payload.
QueryTree* PatNewTreeNode(QueryTree* parent, uint32_t id, const void* payload, uint32_t length);
// Appends a detached node (no parent, no next sibling) as the last child; false otherwise.
bool PatAttachTreeNode(QueryTree* parent, QueryTree* node);
bool PatGetNodeInfo(const QueryTree* node, uint32_t* id, uint32_t* length);
// Copies the payload when its length equals `length`; false otherwise.
bool PatCopyNodePayload(const QueryTree* node, void* buffer, uint32_t length);
// The payload in place when its length equals `length`; null otherwise.
const void* PatGetNodePayload(const QueryTree* node, uint32_t length);
// The payload and its length in place (null node gives null).
const uint8_t* PatNodeBytes(const QueryTree* node);
QueryTree* PatGetFirstChild(const QueryTree* node);
QueryTree* PatGetNextSibling(const QueryTree* node);
// The first node with the id among `node` and its following siblings (at most kPatMaxTreeNodes).
QueryTree* PatFindSibling(const QueryTree* node, uint32_t id);
// Frees the node and all its descendants (the same way a monitor frees a tree node by node).
void PatFreeTree(QueryTree* root);

// Builds the status query for `info` and `flags` on a new root (id 1). Sets *error (87 for a
// record version below 404, 8 when the root or any part the flags ask for cannot be allocated) and
// returns null on failure.
QueryTree* PatBuildStatusQuery(const PrinterInfoEx* info, uint32_t flags, uint32_t* error);
// Builds the emulation-specific query (kind must be 15, else 87).
QueryTree* PatBuildEmulationQuery(uint32_t kind, uint32_t* error);
