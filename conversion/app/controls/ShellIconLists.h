// The shell's system icon lists, built once the window thread first goes idle (on the program's
// background job). Under Wine their first use takes 20 to 60 ms, and so does the first icon of
// each folder; the first paint need not wait for either. Until the lists are ready, path controls
// show their paths without icons; the window told gets the message given when they are, and its
// path controls then take their icons.
#pragma once
#include <windows.h>

// Builds the lists (on any thread), marks them ready, then posts nMessage to hNotify.
void BuildShellIconLists(HWND hNotify, UINT nMessage);
// Whether path icons may be looked up: the lists are built.
bool ShellIconListsReady();
