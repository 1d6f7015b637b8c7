#include "query_tree.h"

#include <cstring>
#include <string_view>

#include "containers.h"
#include "printer_info.h"
#include "status_errors.h"
#include "status_memory.h"

QueryTree* PatNewTreeNode(QueryTree* parent, uint32_t id, const void* payload, uint32_t length) {
  if (length != 0 && payload == nullptr) return nullptr;
  if (length > kPatBufferMaxSize) return nullptr;
  auto* node = static_cast<QueryTree*>(PatAlloc(sizeof(QueryTree) + length));
  if (node == nullptr) return nullptr;
  node->id = id;
  node->payloadLength = length;
  if (length != 0) std::memcpy(node + 1, payload, length);
  if (parent != nullptr) PatAttachTreeNode(parent, node);
  return node;
}

bool PatAttachTreeNode(QueryTree* parent, QueryTree* node) {
  if (parent == nullptr || node == nullptr || node->parent != nullptr || node->nextSibling != nullptr) return false;
  node->parent = parent;
  if (parent->lastChild != nullptr) {
    parent->lastChild->nextSibling = node;
  } else {
    parent->firstChild = node;
  }
  parent->lastChild = node;
  return true;
}

bool PatGetNodeInfo(const QueryTree* node, uint32_t* id, uint32_t* length) {
  if (node == nullptr) return false;
  if (id != nullptr) *id = node->id;
  if (length != nullptr) *length = node->payloadLength;
  return true;
}

const uint8_t* PatNodeBytes(const QueryTree* node) {
  return node == nullptr ? nullptr : reinterpret_cast<const uint8_t*>(node + 1);
}

const void* PatGetNodePayload(const QueryTree* node, uint32_t length) {
  if (node == nullptr || node->payloadLength != length) return nullptr;
  return PatNodeBytes(node);
}

bool PatCopyNodePayload(const QueryTree* node, void* buffer, uint32_t length) {
  const void* payload = PatGetNodePayload(node, length);
  if (payload == nullptr || (length != 0 && buffer == nullptr)) return false;
  if (length != 0) std::memcpy(buffer, payload, length);
  return true;
}

QueryTree* PatGetFirstChild(const QueryTree* node) { return node == nullptr ? nullptr : node->firstChild; }

QueryTree* PatGetNextSibling(const QueryTree* node) { return node == nullptr ? nullptr : node->nextSibling; }

QueryTree* PatFindSibling(const QueryTree* node, uint32_t id) {
  for (uint32_t seen = 0; node != nullptr && seen < kPatMaxTreeNodes; ++seen, node = node->nextSibling) {
    if (node->id == id) return const_cast<QueryTree*>(node);
  }
  return nullptr;
}

void PatFreeTree(QueryTree* root) {
  if (root == nullptr) return;
  // Iterative post-order walk: detach children one by one so no recursion depth depends on the tree.
  QueryTree* node = root;
  uint32_t freed = 0;
  while (node != nullptr && freed < kPatMaxTreeNodes * 16) {
    if (node->firstChild != nullptr) {
      QueryTree* child = node->firstChild;
      node->firstChild = child->nextSibling;
      child->nextSibling = nullptr;
      child->parent = node;
      node = child;
      continue;
    }
    QueryTree* parent = node == root ? nullptr : node->parent;
    PatFree(node);
    ++freed;
    node = parent;
  }
}

namespace {

// Lines appended per tray for the tray status query; the default rows are used when the record
// lists no trays.
struct TrayQueryRow {
  uint16_t trayId;
  bool byDefault;
  std::string_view lines;
};

constexpr TrayQueryRow kTrayQueries[] = {
    {3, true,
     "@PJL INQUIRE INTRAY1SIZE\r\n@PJL INQUIRE INTRAY1QUANT\r\n@PJL INQUIRE INTRAY1MEDIA\r\n@PJL INQUIRE INTRAY1\r\n"},
    {4, true,
     "@PJL INQUIRE INTRAY2SIZE\r\n@PJL INQUIRE INTRAY2QUANT\r\n@PJL INQUIRE INTRAY2MEDIA\r\n@PJL INQUIRE INTRAY2\r\n"},
    {5, false,
     "@PJL INQUIRE INTRAY3SIZE\r\n@PJL INQUIRE INTRAY3QUANT\r\n@PJL INQUIRE INTRAY3MEDIA\r\n@PJL INQUIRE INTRAY3\r\n"},
    {6, false,
     "@PJL INQUIRE INTRAY4SIZE\r\n@PJL INQUIRE INTRAY4QUANT\r\n@PJL INQUIRE INTRAY4MEDIA\r\n@PJL INQUIRE INTRAY4\r\n"},
    {11, false,
     "@PJL INQUIRE INTRAYLCTSIZE\r\n@PJL INQUIRE INTRAYLCTQUANT\r\n@PJL INQUIRE INTRAYLCTMEDIA\r\n"
     "@PJL INQUIRE INTRAYLCT\r\n"},
    {1, false, "@PJL INQUIRE INTRAYMSIZE\r\n@PJL INQUIRE INTRAYMMEDIA\r\n@PJL INQUIRE INTRAYMULTI\r\n"},
};

constexpr std::string_view kUelPjl = "\x1B%-12345X@PJL\r\n";
constexpr std::string_view kUel = "\x1B%-12345X";
constexpr std::string_view kSpecialTrayQueries =
    "@PJL INQUIRE FRONTCOVERPRINTTRAY\r\n@PJL INQUIRE SLIPSHEETPRINTTRAY\r\n@PJL INQUIRE CHAPTERPRINTTRAY1\r\n";

// The query text starts at 1,024 bytes and grows in steps of that size, so a record that lists many
// trays (or the same tray many times) gets a longer text instead of an overrun.
constexpr uint32_t kQueryTextStep = 1024;

bool Append(GrowBuffer* text, std::string_view part) {
  return PatBufWrite(text, part.data(), static_cast<uint32_t>(part.size()));
}

// Appends the lines of every tray row matching `trayId`, or of the default rows for trayId 0.
bool AppendTrayLines(GrowBuffer* text, const InfoNode* tray) {
  for (const TrayQueryRow& row : kTrayQueries) {
    const bool wanted = tray == nullptr ? row.byDefault : row.trayId == tray->id;
    if (wanted && !Append(text, row.lines)) return false;
  }
  return true;
}

// Adds the PJL text node (with its NUL) holding `text`; false when memory runs out.
bool AddTextNode(QueryTree* root, GrowBuffer* text) {
  const char nul = '\0';
  return PatBufWrite(text, &nul, 1) && PatNewTreeNode(root, kNodePjlText, text->data, text->used) != nullptr;
}

// Builds the PJL text of the questions `flags` ask and adds it as the root's text node; false when
// memory runs out.
bool AddQueryText(QueryTree* root, const PrinterInfoEx* info, uint32_t flags) {
  GrowBuffer text;
  bool ok = PatBufInit(&text, kQueryTextStep, 1) && Append(&text, kUelPjl);
  if (ok && (flags & kInfoConfigFlags)) ok = Append(&text, "@PJL INFO CONFIG\r\n");
  if (ok && (flags & kInfoTrayFlag)) {
    ok = Append(&text, kSpecialTrayQueries);
    if (info->pTrayInfo == nullptr) {
      ok = ok && AppendTrayLines(&text, nullptr);
    } else {
      uint32_t seen = 0;
      for (const InfoNode* tray = info->pTrayInfo; ok && tray != nullptr && seen < kPatMaxListNodes;
           tray = tray->next, ++seen) {
        ok = AppendTrayLines(&text, tray);
      }
    }
  }
  if (ok && (flags & kInfoOutbinFlag)) ok = Append(&text, "@PJL INFO OUTBINSTATUS\r\n");
  ok = ok && Append(&text, kUel) && AddTextNode(root, &text);
  PatBufFree(&text);
  return ok;
}

}  // namespace

QueryTree* PatBuildStatusQuery(const PrinterInfoEx* info, uint32_t flags, uint32_t* error) {
  if (info == nullptr || info->version < kPatMinRecordVersion) {
    *error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  QueryTree* root = PatNewTreeNode(nullptr, kNodeQueryRoot, nullptr, 0);
  if (root == nullptr) {
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  // A monitor sends whatever tree it gets: a tree missing a part the flags ask for would be sent as
  // an incomplete query and its empty answer parsed as a success, so any missing part fails the build.
  bool ok = !(flags & kInfoDeviceIdFlags) || PatNewTreeNode(root, kNodeDeviceId, nullptr, 0) != nullptr;
  // Without a question there is no PJL text.
  if (ok && (flags & (kInfoConfigFlags | kInfoTrayFlag | kInfoOutbinFlag))) ok = AddQueryText(root, info, flags);
  if (!ok) {
    PatFreeTree(root);
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  *error = 0;
  return root;
}

QueryTree* PatBuildEmulationQuery(uint32_t kind, uint32_t* error) {
  if (kind != kEmulationQueryKind) {
    *error = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  QueryTree* root = PatNewTreeNode(nullptr, kNodeQueryRoot, nullptr, 0);
  if (root == nullptr) {
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  static constexpr char kText[] = "\x1B%-12345X@PJL\r\n@PJL INFO WENX\r\n\x1B%-12345X";
  if (PatNewTreeNode(root, kNodePjlText, kText, sizeof(kText)) == nullptr) {
    PatFreeTree(root);
    *error = ERROR_NOT_ENOUGH_MEMORY;
    return nullptr;
  }
  *error = 0;
  return root;
}
