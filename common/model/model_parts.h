// The parts every model description has and no job can go without: its file version, its resource
// library name, the JobStart and JobEnd command lists, and a JobStart that opens with the universal
// exit sequence. A file cut short, or one written without them, parses without a fault, yet its
// jobs would go out with no language switch and no reset; set-up refuses such a file, and the
// driver refuses to start a job from one that was damaged after set-up. Both say it in the words
// written here.
#pragma once

#include <cstddef>

struct ModelDescription;

enum MdlPartsVerdict : int {
  kMdlPartsComplete = 0,
  kMdlPartsLacking = 1,  // parts are missing: `text` names them ("its file version (*FileVersion), ...")
  kMdlPartsNoReset = 2,  // all there, but JobStart does not begin with the universal exit sequence
};

// Judges a relocated description (null: every part lacking). `text` (may be null; `chars` bytes)
// gets, for kMdlPartsLacking, the parts it lacks, and for kMdlPartsNoReset what is wrong with the
// job's start; empty when complete.
int MdlCheckRequiredParts(const ModelDescription* model, char* text, size_t chars);
