// SPDX-License-Identifier: MIT
// The signals that tell the game to end (SIGTERM when the desktop session
// ends, SIGHUP when its terminal closes, SIGINT for Ctrl+C) end it at once, as
// they always have, except while the name prompt is open: then the prompt is
// cancelled, the score is stored as a cancel stores it, and the game ends
// then. The handler only notes the signal and wakes the event loop through a
// pipe; everything else happens on the window's thread.
#pragma once

class QDialog;

namespace vexle::endsignals {

// Takes the signals over; needs the application to exist. Before this, and
// in programs that never call it, the signals keep their default action; one
// ignored when the game started stays ignored.
void install();

// Runs a modal dialog whose answer must be stored before the game may end: a
// signal meanwhile rejects it, and ends the program once the caller is back
// in the event loop (the answer stored). After a signal it is not shown.
int execHoldingEnd(QDialog& dialog);

// A signal came and the game ends as soon as its score is stored: no more
// dialogs are to be shown.
bool ending();

}  // namespace vexle::endsignals
