// SPDX-License-Identifier: MIT
// Everything the game's C++ and the page's script (page.js) call on each
// other, in one place. The page's side is the object `Vexle` the script sets
// up before the game starts; each of its calls below is a thin bridge to it,
// written in pagecontract.cpp. The game's side is exported from the WASM and
// called by the script as Module._vexle_NAME, or through Module.ccall with
// {async: true} where the call can wait in a dialog or for the table's lock.
// Texts cross as UTF-8; the table's bytes as characters 0 to 255, one a byte.
#pragma once

#include <emscripten/em_macros.h>

// A call that can wait (EM_ASYNC_JS) reaches the page under a name of its own.
#define VEXLE_WAITS(name) EM_IMPORT(__asyncjs__##name)

extern "C" {

// ---- the page, called by the game ------------------------------------

// The game is ready for presses; `stepped` when the test page ticks it.
void pageStarted(bool stepped);
// The field anew, back to front: start, one box a figure or piece of
// scenery (its ground a Colour, its picture by name or none), end.
void pageDrawStart();
void pageDrawBox(int left, int top, int width, int height, int ground, const char* picture);
void pageDrawEnd();
// The panel's controls by element id: a caption, a ground colour, enabled,
// the sound box's check.
void pageSetCaption(const char* id, const char* text);
void pageSetGround(const char* id, int colour);
void pageSetEnabled(const char* id, bool enabled);
bool pageChecked(const char* id);
void pageSetChecked(const char* id, bool checked);
// The ticker: beats every `milliseconds`, 0 stops it.
void pageSetTicker(int milliseconds);
// Plays a cue by its file name.
void pagePlayCue(const char* file);
// The empty field's line after Quit.
void pageShowQuitLine(bool shown);
// The top-ten window: rows of tab-separated cells, one a line, and the
// notes for a table that could not be read or was not the game's.
void pageShowTopTen(const char* rows, const char* unreadable, const char* damaged);
// The dialogs the game waits in (Asyncify): the button pressed (6 is Yes),
// and the text entered (empty on Cancel; to be freed).
int pageMessageBox(const char* text, int yesNo, const char* title) VEXLE_WAITS(pageMessageBox);
char* pageInputBox(const char* prompt, const char* title, const char* defaultText, int maxLength,
                   const char* allowed) VEXLE_WAITS(pageInputBox);

// The browser's store of the table. Each of read, write and remove returns
// null when it worked, else the reason in the player's words (to be freed).
char* storeRead(int limit, char* bytes, int* length);
// The first character of the stored table above 0xFF and its place, or 0.
int storeNonByte(int limit, int* at);
char* storeWrite(const char* bytes, int length);
char* storeRemove();
// The table's Web Lock, held across read, rank and write; the game waits
// (Asyncify) until it is granted (true) or given up (false).
bool storeLock() VEXLE_WAITS(storeLock);
void storeUnlock();

// ---- the game, called by the page ------------------------------------
// One event at a time; none while a dialog of the game is open.

// A press on the field at a pixel of the panel, and the pointer over one
// (0 the arrow, 1 the black sight, 2 the red).
void vexle_press(int x, int y);
int vexle_pointer(int x, int y);
// The buttons: Play, Quit, Clear top 10, Top Ten games.
void vexle_play();
void vexle_quit();
void vexle_clear_top_ten();
void vexle_show_top_ten();
// One beat of the ticker.
void vexle_tick();
// A file the player chose to import: its bytes and name, or the browser's
// reason it could not be read.
void vexle_import(const char* bytes, int length, const char* fileName, const char* unreadable);

}

#undef VEXLE_WAITS
