// A model description built from text for graphics-library tests. The description's record
// layouts stay out of the tests, whose stream headers use some of the same record names.
#pragma once

#include <string>

struct ModelDescription;

// A relocated description of `text`, read with the compiled-in names (free with free()); null when
// it cannot be built.
ModelDescription* GrBuildModelFromText(const std::string& text);
