// The behaviour tables of the property-page engine: refresh groups and flags of settings and
// controls, shared bindings and storage, and the two process-wide blocks of the sample and the
// stamp preview. Applied once per context at the first binding.
#pragma once

#include <windows.h>

#include "db/db.h"

// Applies every table to the context's setting items and control records; rules that name a
// missing control or setting are skipped.
void ShtApplyBehaviourTables(DriverContext* context);
// The process-wide copies of the user-quality sample block (9 words) and of the stamp preview
// block (15 words); null until a context with those controls was bound.
// The setting that shares the storage of `baseSetting` under another value list (wdmNUPType of
// xdmNUPType: the layouts' names where the base lists their pictures), or 0.
DWORD ShtFindSettingAlias(DWORD baseSetting);

const WORD* ShtGetSampleBlock();
const WORD* ShtGetStampPreviewBlock();
