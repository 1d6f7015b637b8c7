/*
 * Builds the inputs of the status tests and turns library structures into values that are easy to
 * compare. The tree builders create a root and hang payload nodes under it; the caller owns the
 * returned tree and usually hands it to a Tree guard. The readers walk sibling or list links and
 * return plain vectors and strings. InstalledStatusLibrary places the built library in a temporary
 * machine and keeps it loaded for its own lifetime.
 */
#include "status_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "winplat/host.h"

QueryTree* CopyTree(const QueryTree* node) {
  QueryTree* copy = PatNewTreeNode(nullptr, node->id, PatNodeBytes(node), node->payloadLength);
  // Each child is copied as a detached subtree and then attached. Siblings of the starting node
  // are not followed, and the node itself must not be null.
  for (const QueryTree* child = node->firstChild; child != nullptr; child = child->nextSibling) {
    PatAttachTreeNode(copy, CopyTree(child));
  }
  return copy;
}

QueryTree* BuildReplyTree(uint32_t rootId, const QueryTree* query, const std::string* pjl, const std::string* deviceId) {
  QueryTree* root = nullptr;
  if (rootId == kNodeEmulReplyRoot) {
    // This root carries the query kind as a 4-byte payload, while other reply roots have an empty
    // one.
    const uint32_t kind = kEmulationQueryKind;
    root = PatNewTreeNode(nullptr, rootId, &kind, sizeof(kind));
  } else {
    root = PatNewTreeNode(nullptr, rootId, nullptr, 0);
  }
  if (query != nullptr) PatAttachTreeNode(root, CopyTree(query));
  // The length counts the terminating NUL, which QueryText takes off again.
  if (pjl != nullptr) PatNewTreeNode(root, kNodePjlText, pjl->c_str(), static_cast<uint32_t>(pjl->size() + 1));
  if (deviceId != nullptr) {
    PatNewTreeNode(root, kNodeDeviceId, deviceId->c_str(), static_cast<uint32_t>(deviceId->size() + 1));
  }
  return root;
}

std::vector<int> ListIds(const InfoNode* head) {
  std::vector<int> ids;
  // The guard ends the walk after 10000 nodes, so a list linked into a ring fails a test instead
  // of hanging it.
  for (int guard = 0; head != nullptr && guard < 10000; head = head->next, ++guard) ids.push_back(head->id);
  return ids;
}

const TrayNode* FindTray(const PrinterInfoEx& info, uint16_t id) {
  return reinterpret_cast<const TrayNode*>(PatFindListNode(info.pTrayInfo, id));
}

std::string QueryText(const QueryTree* root) {
  const QueryTree* text = PatFindSibling(PatGetFirstChild(root), kNodePjlText);
  // An empty payload must leave here, because subtracting 1 from an unsigned length of 0 would
  // wrap to a huge size.
  if (text == nullptr || text->payloadLength == 0) return {};
  return std::string(reinterpret_cast<const char*>(PatNodeBytes(text)), text->payloadLength - 1);
}

std::vector<uint32_t> ChildIds(const QueryTree* root) {
  std::vector<uint32_t> ids;
  for (const QueryTree* child = PatGetFirstChild(root); child != nullptr; child = child->nextSibling) {
    ids.push_back(child->id);
  }
  return ids;
}

std::string Printable(std::string_view text) {
  std::string out;
  // Read as unsigned char so that bytes from 0x80 up are not negative: 0x80 becomes "\x80" rather
  // than passing the c < 0x20 test by its sign.
  for (unsigned char c : text) {
    switch (c) {
      case 0x1B: out += "<ESC>"; break;
      case '\r': out += "\\r"; break;
      // The visible escape is followed by a real line break, so long texts stay readable line by
      // line.
      case '\n': out += "\\n\n"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char hex[8];
          snprintf(hex, sizeof(hex), "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

QueryTree* BuildStatusTree(const PrinterInfoEx* common, uint32_t typeChild, const PrinterInfoEx* own) {
  QueryTree* root = PatNewTreeNode(nullptr, kNodeStatusRoot, nullptr, 0);
  // The payload is the pointer itself, hence the address of the parameter. The records are not
  // copied and must outlive the tree.
  PatNewTreeNode(root, kNodeCommonRecord, &common, sizeof(common));
  PatNewTreeNode(root, typeChild, &own, sizeof(own));
  return root;
}

InstalledStatusLibrary::InstalledStatusLibrary() {
  std::ifstream in(winplat_testing::BuildLibDir() + "/Kx40Dt64.so", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  machine_.WriteFile("C/Windows/System32/Kx40Dt64.dll", bytes.str());
  // Set before the load, so the library's entry point already runs with this language.
  WinplatSetMachineSetting("lcid", "1033");
  module_ = LoadLibraryA("Kx40Dt64.dll");
}

InstalledStatusLibrary::~InstalledStatusLibrary() {
  // The destructor body runs before machine_ is destroyed, so the library is unloaded while its
  // machine still exists.
  if (module_ != nullptr) FreeLibrary(module_);
}
