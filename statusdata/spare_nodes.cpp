/*
 * Recycles list nodes while lists are emptied and refilled. Clear moves a whole list onto a chain
 * keyed by the address of its head pointer, and Add takes nodes from that chain before it
 * allocates. Head pointers must therefore stay at the same address between the calls. The
 * destructor frees the nodes left on the chains.
 */
#include "spare_nodes.h"

#include <cstring>

#include "status_memory.h"

SpareNodes::~SpareNodes() {
  for (Chain& chain : chains_) PatFreeList(chain.nodes);
}

void SpareNodes::Clear(InfoNode** head, uint32_t* count) {
  Chain* chain = ChainOf(head);
  InfoNode* last = *head;
  uint32_t length = 0;
  // Finds the last node, needed for the splice below. A looping or overlong list stops at the
  // limit with next still set and goes to PatClearList.
  for (; last != nullptr && last->next != nullptr && length < kPatMaxListNodes; last = last->next) ++length;
  if (chain == nullptr || last == nullptr || last->next != nullptr) {
    PatClearList(head, count);
    return;
  }
  // Nodes kept earlier go behind the new ones, so neither group is lost.
  last->next = chain->nodes;
  chain->nodes = *head;
  *head = nullptr;
  *count = 0;
}

InfoNode* SpareNodes::Add(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count) {
  Chain* chain = ChainOf(head);
  InfoNode* node = chain != nullptr ? chain->nodes : nullptr;
  if (node == nullptr) return PatAddListNode(head, size, id, count);
  // Unlinked before the size test, so a node freed below is no longer on the chain for the
  // destructor to free again.
  chain->nodes = node->next;
  if (node->size != size || PatBlockSize(node) < size) {
    PatFree(node);
    return PatAddListNode(head, size, id, count);
  }
  // This also wipes the old link and the size, so the size is written again.
  std::memset(node, 0, size);
  node->size = size;
  return PatLinkListNode(head, node, id, count);
}

InfoNode* SpareNodes::GetOrAdd(InfoNode** head, uint32_t size, uint16_t id, uint32_t* count) {
  InfoNode* found = PatFindListNode(*head, id);
  return found != nullptr ? found : Add(head, size, id, count);
}

// Claims the first unused slot for a new list; once all four are taken, a further list gets null
// and works without reuse.
SpareNodes::Chain* SpareNodes::ChainOf(InfoNode** head) {
  for (Chain& chain : chains_) {
    if (chain.list == head) return &chain;
    if (chain.list == nullptr) {
      chain.list = head;
      return &chain;
    }
  }
  return nullptr;
}
