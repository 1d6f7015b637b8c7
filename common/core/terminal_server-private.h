// The per-process answer of the cached terminal-server test, for the callers that would otherwise
// look up the driver directory only to hand it to a test already answered.
#pragma once

#include <windows.h>

// TRUE, with the answer in `*answer`, once CfgIsTerminalServerInDirectoryCached has answered in
// this process; FALSE (and `*answer` untouched) before.
BOOL CfgTerminalServerAnswerKnown(BOOL* answer);
// Forgets the per-process answer, so that the next cached test asks again (for tests that give one
// process machines of both kinds).
void CfgForgetTerminalServerAnswer();
