// Variants of the test model description that the capability tests and benchmark share: text
// edits of the model and the one that makes every gated capability list answer.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A change of the model description: `from` replaced by `to` (`from` must occur), or `to`
// appended when `from` is empty.
using ModelEdit = std::pair<std::string, std::string>;

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of the model's item block that opens with "*OpenUI *<symbol>:" up to and including its
// CloseUI line; empty when there is none.
inline std::string ModelBlock(const std::string& model, const std::string& symbol) {
  const size_t start = model.find("*OpenUI *" + symbol + ":");
  const std::string close = "*CloseUI: *" + symbol + "\n";
  const size_t end = model.find(close, start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return model.substr(start, end + close.size() - start);
}

inline std::string CapsBaseModel(const std::string& sourceDir) {
  return ReadTextFile(sourceDir + "/common/tests/data/TV52Q179.WXD");
}

// The model with the edits applied in order; false when a text to replace is missing.
inline bool ApplyModelEdits(std::string& model, const std::vector<ModelEdit>& edits) {
  for (const auto& [from, to] : edits) {
    if (from.empty()) {
      model += to;
      continue;
    }
    const size_t at = model.find(from);
    if (at == std::string::npos) return false;
    model.replace(at, from.size(), to);
  }
  return true;
}

// The symbols of the model's item blocks (a variant block "*OpenUI *<symbol> <n>:" not counted),
// once for each block.
inline std::vector<std::string> ItemBlockSymbols(const std::string& model) {
  std::vector<std::string> symbols;
  const std::string open = "\n*OpenUI *";
  for (size_t at = model.find(open); at != std::string::npos; at = model.find(open, at + 1)) {
    const size_t start = at + open.size();
    const size_t end = model.find_first_of(": \n", start);
    if (end != std::string::npos && model[end] == ':') symbols.push_back(model.substr(start, end - start));
  }
  return symbols;
}

// Edits that put each item block of `items` into the model: in place of the model's block of the
// same symbol, or before the duplex item where the model has none.
inline std::vector<ModelEdit> WithItems(const std::string& model, const std::string& items) {
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  std::vector<ModelEdit> edits;
  std::string added;
  for (const std::string& symbol : ItemBlockSymbols("\n" + items)) {
    const std::string block = ModelBlock(items, symbol);
    const std::string own = ModelBlock(model, symbol);
    if (own.empty()) {
      added += block;
    } else {
      edits.push_back({own, block});
    }
  }
  if (!added.empty()) edits.push_back({duplex, added + duplex});
  return edits;
}

// The output size as a list of papers with their dimensions: the paper item under the output
// size's symbol, without its command.
inline std::string PrintSizeAsPapers(const std::string& model) {
  std::string block = ModelBlock(model, "WXD_IDC_PRESET_CHOICE_PAPERSIZE");
  const size_t command = block.find("*OptionCommand");
  block.erase(command, block.find('\n', command) + 1 - command);
  for (size_t at = 0; (at = block.find("CHOICE_PAPERSIZE", at)) != std::string::npos; at += 16) {
    block.replace(at, 16, "CHOICE_PRINTSIZE");
  }
  return block;
}

// The output sizes as papers with their dimensions (the model lists them as a plain list).
inline std::vector<ModelEdit> CompleteModel(const std::string& model) {
  return {{ModelBlock(model, "WXD_IDC_PRESET_CHOICE_PRINTSIZE"), PrintSizeAsPapers(model)}};
}
