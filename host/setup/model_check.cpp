#include "model_check.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "model/model_blob.h"
#include "model/model_parse.h"
#include "model/model_parts.h"

namespace wenxsetup {
namespace {

constexpr int kLinesNamed = 5;  // a wrong file skips every statement: name the first few

struct Skipped {
  std::string lines;
  int count = 0;
};

void OnSkipped(void* context, uint32_t line, const char* keyword) {
  auto* s = static_cast<Skipped*>(context);
  if (++s->count > kLinesNamed) return;
  s->lines += "\n  line " + std::to_string(line) + ": ";
  s->lines += *keyword ? "*" + std::string(keyword) + " is skipped (an unknown keyword or name, or a value it cannot read)"
                       : std::string("a statement it cannot read (check the quotes, brackets and colon)");
}

}  // namespace

int CheckModelDescription(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.good() && !in.eof()) {
    if (error) *error = "cannot read the model description " + path;
    return 0;
  }
  Skipped skipped;
  MdlParseOptions options = *MdlGetSystemParseOptions();
  options.onSkipped = OnSkipped;
  options.skippedContext = &skipped;
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &options);
  if (!state) {
    if (error) *error = "not enough memory to read the model description " + path;
    return 0;
  }
  const uint32_t read = state->statementsRead;
  // What every model has: a file cut short, or one written without them, reads without a skipped
  // statement, yet its jobs would go out without the job's start and end (no language switch). The
  // driver judges the description it builds by the same rule.
  ModelDescription* model = MdlSerializeDescription(state);
  if (model == nullptr) {
    if (error) *error = "not enough memory to read the model description " + path;
    return 0;
  }
  MdlRelocateDescription(model);
  char parts[512] = {};
  const int verdict = MdlCheckRequiredParts(model, parts, sizeof parts);
  free(model);
  if (read != 0 && verdict == kMdlPartsLacking) {
    if (error) {
      *error = "the model description " + path + " is not complete (cut short?): it lacks " + parts;
      if (skipped.count > 0) *error += "; the driver would also skip" + skipped.lines;
    }
    return 0;
  }
  if (skipped.count > 0) {
    if (error) {
      *error = "the model description " + path + " is not valid: the driver would skip " +
               std::to_string(skipped.count) + (skipped.count == 1 ? " statement" : " statements") + skipped.lines;
      if (skipped.count > kLinesNamed) *error += "\n  and " + std::to_string(skipped.count - kLinesNamed) + " more";
    }
    return 0;
  }
  if (verdict == kMdlPartsNoReset) {
    if (error) *error = "the model description " + path + " is not valid: " + parts;
    return 0;
  }
  if (read == 0) {
    if (error)
      *error = path + " is not a model description: it has no statement (lines of the form *Keyword: value)";
    return 0;
  }
  return 1;
}

}  // namespace wenxsetup
