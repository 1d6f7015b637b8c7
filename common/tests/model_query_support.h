// Support of the query and rule tests: a full context with the model 179 description attached,
// and lookups of the names its rules use. Header only: the fixture path is known to test binaries.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core_test_support.h"
#include "model/model_blob.h"
#include "model/model_parse.h"

// A relocated description of `text`, read with the compiled-in names (free with free()); null when
// it cannot be built.
inline ModelDescription* BuildModel(const std::string& text) {
  DescriptionParseState* state =
      MdlParseDescription(reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr);
  if (state == nullptr) return nullptr;
  ModelDescription* model = MdlSerializeDescription(state);
  if (model != nullptr) MdlRelocateDescription(model);
  return model;
}

// A context whose description is the relocated TV52Q179.WXD fixture, owned by the test.
class ModelContextTest : public CoreContextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ModelDescription* model_ = nullptr;
};

inline void ModelContextTest::SetUp() {
  CoreContextTest::SetUp();
  std::ifstream in(std::string(WENX_SOURCE_DIR) + "/common/tests/data/TV52Q179.WXD", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  ASSERT_FALSE(s.str().empty());
  model_ = BuildModel(s.str());
  ASSERT_NE(model_, nullptr);
  context_->model = model_;
}

inline void ModelContextTest::TearDown() {
  if (context_ != nullptr) context_->model = nullptr;
  free(model_);
  model_ = nullptr;
  CoreContextTest::TearDown();
}

// Name number (item symbol) of a UI name, and value code of a value name; 0 (and a test failure)
// when the name is unknown.
inline DWORD SymbolOf(const char* name) {
  const NameEntry* entry = CfgFindControlNameByName(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry != nullptr ? entry->nameNumber : 0;
}

inline DWORD Value(const char* name) {
  const ValueNameRecord* record = CfgFindValueNameByName(name);
  EXPECT_NE(record, nullptr) << name;
  return record != nullptr ? record->valueId : 0;
}
