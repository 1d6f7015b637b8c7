/*
 * Parses the text, serializes the parse state and relocates the result, answering null as soon as
 * either of the first two yields nothing.
 */
#include "model_text_support.h"

#include "model/model_blob.h"
#include "model/model_parse.h"

ModelDescription* GrBuildModelFromText(const std::string& text) {
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr);
  if (state == nullptr) return nullptr;
  ModelDescription* model = MdlSerializeDescription(state);
  if (model != nullptr) MdlRelocateDescription(model);
  return model;
}
