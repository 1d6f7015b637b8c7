// Shared by the scripted user and the windows that wait for it: the log of what was shown, the
// prompts (message boxes, pop-up menus) that take their answer straight from the script, and the
// property sheets' facts that actions need to address a sheet's page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prsht.h"

namespace wp::user {

// One line of the user-interface log.
void UiLog(const std::string& line);
// A window text or resource name for the log: the text, or "#<id>" for an integer resource.
std::string UiName(LPCWSTR nameOrId);

enum class PromptKind { Box, Menu };
// When the script's next action answers a prompt of this kind it is taken: *id is the answer
// (IDYES ... or a menu command), *dismiss is set for a dismissed menu, *line is the script line.
bool ScriptTakePrompt(PromptKind kind, int* id, bool* dismiss, int* line);
// An idle point of a message box's or menu's own loop: Taken when the next action answers the
// prompt (as ScriptTakePrompt), Ran when it was a wait or a snapshot, which run while the prompt
// is shown, None when the script has nothing for the prompt (the prompt then takes its default).
enum class PromptStep { Taken, Ran, None };
PromptStep ScriptPromptIdle(PromptKind kind, int* id, bool* dismiss, int* line);
// Saves the image of `root` with the visible windows it owns (message boxes, menus, a sheet opened
// from it) drawn over it at their places; the image widens to hold each of them whole.
bool SaveImageWithOwnedWindows(HWND root, const char* hostPath);
// Ends the script with a failure that names the line (0: no line).
void ScriptFail(int line, const std::string& why);
// The line of the last action the script ran on a window (not an answer or a menu pick): the
// action that brought up a box or menu shown now, whether at once or from a message it posted.
// 0 before any.
int ScriptLastActionLine();
bool ScriptStrict();
// "IDYES" ... for a message-box answer, else the number.
std::string AnswerName(int id);

// Property sheets (propsheet.cpp): whether h is a sheet, with its current page and tab control.
bool SheetInfo(HWND h, HWND* page, HWND* tab);
// The position of the page made from dialog template `templateId`, or -1.
int SheetPageByTemplate(HWND sheet, int templateId);
// The template id of every page of a sheet in page order (0 for a page not made from a numbered
// template) and the current page's position (-1 for none); false when h is no sheet.
bool SheetPageTemplates(HWND sheet, std::vector<int>* templates, int* current);
// Runs a modal sheet as PropertySheetW does; *okChosen tells whether the user closed it with OK.
INT_PTR RunPropertySheet(const PROPSHEETHEADERW* header, bool* okChosen);
// Whether h is a common file dialog of the stand-in.
bool IsFileDialog(HWND h);

}  // namespace wp::user
