// Fuzzes the PJL reply path: the bytes are a printer's reply (and, after the first 0xFF byte, the query
// it answers), parsed into a record through a reply tree as a monitor hands it over.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pjl_reply.h"
#include "printer_info.h"
#include "query_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xFF');
  const std::string_view reply = input.substr(0, split);
  const std::string_view query = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  PrinterInfoEx info{};
  info.version = 404;
  // The tokenizer and dispatcher straight on the bytes (no NUL behind them).
  PatDispatchPjlReply(&info, PatModelDispatchTable(), reply);
  PatReplyAnswersQuery(query, reply);

  // The same bytes inside a reply tree that also carries the query.
  QueryTree* root = PatNewTreeNode(nullptr, 2, nullptr, 0);
  QueryTree* sent = PatNewTreeNode(root, 1, nullptr, 0);
  if (!query.empty()) PatNewTreeNode(sent, 1000, query.data(), static_cast<uint32_t>(query.size()));
  if (!reply.empty()) PatNewTreeNode(root, 1000, reply.data(), static_cast<uint32_t>(reply.size()));
  PatParseReplyTree(root, &info);
  PatFreeTree(root);

  PrinterInfoFlat flat;
  PatFlattenPrinterInfo(&info, &flat, 0xFFFFFFFF);
  PatFreeRecordContents(&info);
  return 0;
}
