// SPDX-License-Identifier: MIT
// The playfield: all game state of the main window, and the rules that start a
// game, run a tick, score a shot and end a game. It reaches the screen only
// through the services it is handed.
#pragma once

#include <cstdint>
#include <string>

#include "common/numbers.h"
#include "services/services.h"
#include "scores/scorefile.h"

namespace vexle {

// Waits, lives and the fuse count ticks; places are twips.
struct PlayfieldState {
    float rtop = 0, rleft = 0, rend = 0;
    std::int16_t rframe = 0;
    float rwait = 0;
    float ltop = 0, lleft = 0, lend = 0;
    std::int16_t lframe = 0;
    float lwait = 0;
    float wait0 = 0;
    std::int16_t life0 = 0;
    float wait1 = 0;
    std::int16_t fuse1 = 0;
    float wait2 = 0;
    std::int16_t life2 = 0;
    float waitpolice = 0;
    std::int16_t lifepolice = 0;
    float waitlady = 0;
    std::int16_t lifelady = 0;
    float msgage = 0;
    bool playing = false;  // a game runs
    std::int32_t tickms = 0;
    float tickstep = 0;
    int shots = 0;
    std::int16_t score = 0;
};

inline constexpr int startingShots = 25;
inline constexpr int startingTickms = 200;

class Playfield {
public:
    Playfield(Services& screen, RandomSource& random, Clock& clock, const ScoreFile& scores);

    // Start-up: idle, 0 shots, score 0, sound on.
    void load();
    // The Play button.
    void playit();
    // One firing of the ticker.
    void tick();
    // A press on an item of the playfield (a figure, scenery, the background,
    // a label): a hit, a penalty, a miss, or nothing.
    void click(ItemRef item);
    void gameover();
    // Ends a running game at once, storing nothing: the field goes back to
    // idle. For a window that cannot end the program (the page).
    void abandon();

    // A modal message box that freezes the playfield while it is open, for
    // dialogs the window's own commands open during a game.
    Answer frozenMessageBox(const std::string& text, Buttons buttons, const std::string& title);
    bool frozen() const { return dialogsOpen_ > 0; }

    const PlayfieldState& state() const { return s_; }

private:
    // The re-arm routines: a new place, delay and stay; the figure is hidden.
    // The scenery's routines scatter and show it.
    void setree();     // the trees
    void sethouse();   // the houses
    void setstone();   // the stones
    void SETBAD0();    // the pistol villain
    void setbad1();    // the leader, with his fuse
    void setbad2();    // the rifle villain
    void setpolice();  // the policeman
    void setlady();    // the lady with the pram
    void SETRR();      // the right runner
    void setrl();      // the left runner

    float r() { return random_.draw(); }
    void placeFigure(Item figure);
    void placeScenery(Item element, int count, int leftSpan, int leftBase);
    void armStill(Item figure, float& wait, std::int16_t& life, int waitSpan, int lifeSpan);

    // The tick's work but the end of a game, one call kept out of the tick:
    // the page can hold a game inside a dialog only by instrumenting every
    // function that may be on the stack meanwhile, the tick among them, which
    // slows it, and the figures' steps never open one.
    [[gnu::noinline]] bool turnBeforeEnd();
    // Per tick, for a figure that is out: the runners' steps, the still
    // figures' stays, the leader's fuse (true when he has shot).
    bool figuresTurn();
    void runner();
    void runnerl();
    void showbad0();
    bool showbad1();
    void showbad2();
    void showpolice();
    void showlady();
    void countDownStay(std::int16_t& life, void (Playfield::*rearm)());
    void speedSwing();
    void ageMessage();

    void villainHit(Item figure);
    void rightRunnerHit();
    void leftRunnerHit();
    void penaltyHit(Item figure);
    void miss();

    void addToScore(int points);
    void gotHim();
    void showMessage(const std::string& text, Colour ground);
    void showShots();
    void showScore();
    void cue(Cue cue);
    void clearToIdle();
    void enterHighScore();
    void tellNotStored(const StoreFailure& failure);
    std::string frozenInputBox(const std::string& prompt, const std::string& title,
                               EntryLimit limit);

    Services& screen_;
    RandomSource& random_;
    Clock& clock_;
    const ScoreFile& scores_;
    PlayfieldState s_;
    int dialogsOpen_ = 0;
};

// The first slot a new score earns, 0 to 9, or slotCount when none: the first
// whose value is at most the score or is free.
std::size_t rankFor(const ScoreTable& table, int score);
// Puts the entry into the slot the score earns, moving the slots below it
// down and dropping the last; false, and the table untouched, when none.
bool enterScore(ScoreTable& table, int score, const ScoreSlot& entry);

}  // namespace vexle
