// Small pieces the feature dialogs share: drawing one item of their owner-drawn lists.
#pragma once

#include <windows.h>

// How an owner-drawn list item is shown.
enum class ListItemLook { kNormal, kSelected, kDisabled };

// Fills the item's rectangle (button face disabled, highlight selected, window otherwise) and
// draws `text` from `textLeft`, centred vertically and clipped to the item, in the look's text
// colour; the DC's text and background colours come back as they were.
void DlgFillListItem(const DRAWITEMSTRUCT* item, ListItemLook look);
void DlgDrawListItemText(const DRAWITEMSTRUCT* item, ListItemLook look, const WCHAR* text, LONG textLeft);
// The focus rectangle when the item has the focus state or the action asks for focus.
void DlgDrawListItemFocus(const DRAWITEMSTRUCT* item);
