// SPDX-License-Identifier: MIT
#include "web/webpage.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "game/playfield.h"
#include "services/storetexts.h"
#include "services/system.h"
#include "web/webservices.h"
#include "scores/codepage.h"
#include "scores/scorefile.h"
#include "web/webstore.h"

namespace vexle {
namespace {

EM_JS(void, pageStarted, (bool stepped), { Vexle.started(stepped); });
EM_JS(void, pageShowQuitLine, (bool shown), { Vexle.showQuitLine(shown); });
EM_JS(void, pageShowTopTen, (const char* rows, const char* unreadable),
      { Vexle.showTopTen(UTF8ToString(rows), UTF8ToString(unreadable)); });

const char* const importTitle = "Import vexle.dat";

class Page {
public:
    explicit Page(RandomSource& random)
        : store_(std::make_shared<WebStore>()),
          scores_(store_),
          playfield_(screen_, random, clock_, scores_) {
        playfield_.load();
        screen_.drawField();
    }

    void press(int x, int y) {
        playfield_.click(screen_.itemAt(x, y));
        screen_.drawField();
    }
    int pointer(int x, int y) const { return int(screen_.pointerAt(x, y)); }

    void play() {
        pageShowQuitLine(false);
        playfield_.playit();
        screen_.drawField();
    }

    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            playfield_.tick();
        }
        screen_.drawField();
    }

    // A page cannot close itself: Quit ends the game at once, as the desktop's
    // does, storing nothing, and says so on the empty field.
    void quit() {
        playfield_.abandon();
        screen_.drawField();
        pageShowQuitLine(true);
    }

    void clearTopTen() {
        const Answer answer = playfield_.frozenMessageBox("Clear the top ten?", Buttons::yesNo,
                                                          "Clear Vexle records");
        if (answer != Answer::yes) {
            return;
        }
        if (const auto error = scores_.clear()) {
            playfield_.frozenMessageBox(notClearedText(scores_.path(), *error), Buttons::ok,
                                        "Clear Vexle records");
        }
    }

    // The rows as the top-ten window shows them: score, when, who, a tab
    // between the cells and a line end after each row.
    void showTopTen() const {
        const LoadedTable loaded = scores_.load();
        if (loaded.error) {
            const std::string note = notReadText(scores_.path(), *loaded.error);
            pageShowTopTen("", note.c_str());
            return;
        }
        std::string rows;
        for (const ScoreSlot& slot : loaded.table) {
            rows += displayValue(slot) + "\t" + fromWindows1252(slot.when) + "\t" +
                    fromWindows1252(slot.who) + "\n";
        }
        pageShowTopTen(rows.c_str(), "");
    }

    // A table the player brings in replaces the stored one only when it is
    // one the game could have written; byte for byte, so what is exported
    // again is the very file.
    void importTable(const std::string& bytes, const std::string& fileName) {
        if (const auto fault = tableFault(bytes)) {
            tellNotImported(notReadText(fileName, *fault));
            return;
        }
        if (!replacingAgreed(bytes, fileName)) {
            return;
        }
        const auto error =
            store_->withLock([&bytes](LockedTable& stored) { return stored.replace(bytes); });
        if (error) {
            tellNotImported(notStoredText(scores_.path(), *error));
            return;
        }
        playfield_.frozenMessageBox("The top ten of \"" + fileName + "\" is stored.", Buttons::ok,
                                    importTitle);
    }

    // A table that holds no score is nothing to lose; any other is replaced
    // only on Yes, as Clear top 10 asks before it empties one.
    bool replacingAgreed(const std::string& bytes, const std::string& fileName) {
        const LoadedTable stored = scores_.load();
        if (!stored.error && storedScores(stored.table) == 0) {
            return true;
        }
        const int coming = storedScores(tableFromBytes(bytes));
        const std::string holds = coming == 0   ? "no score"
                                  : coming == 1 ? "1 score"
                                                : std::to_string(coming) + " scores";
        const std::string question = "Replace the top ten kept here with the one in \"" +
                                     fileName + "\", which holds " + holds + "?";
        return playfield_.frozenMessageBox(question, Buttons::yesNo, importTitle) == Answer::yes;
    }

    void tellNotImported(const std::string& why) {
        playfield_.frozenMessageBox(why + " The stored top ten is unchanged.", Buttons::ok,
                                    importTitle);
    }

private:
    WebServices screen_;
    SystemClock clock_;
    std::shared_ptr<WebStore> store_;
    ScoreFile scores_;
    Playfield playfield_;
};

Page* page = nullptr;

}  // namespace

void runPage(RandomSource& random, bool stepped) {
    static Page thePage(random);
    page = &thePage;
    pageStarted(stepped);
}

}  // namespace vexle

// The page's script calls these, one event at a time; none is called while a
// dialog of the game is open.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vexle_press(int x, int y) { vexle::page->press(x, y); }
EMSCRIPTEN_KEEPALIVE int vexle_pointer(int x, int y) { return vexle::page->pointer(x, y); }
EMSCRIPTEN_KEEPALIVE void vexle_play() { vexle::page->play(); }
EMSCRIPTEN_KEEPALIVE void vexle_tick() { vexle::page->tick(1); }
EMSCRIPTEN_KEEPALIVE void vexle_quit() { vexle::page->quit(); }
EMSCRIPTEN_KEEPALIVE void vexle_clear_top_ten() { vexle::page->clearTopTen(); }
EMSCRIPTEN_KEEPALIVE void vexle_show_top_ten() { vexle::page->showTopTen(); }
// The bytes of the file the player chose (or the browser's reason it could
// not be read, in `unreadable`) and its name.
EMSCRIPTEN_KEEPALIVE void vexle_import(const char* bytes, int length, const char* fileName,
                                       const char* unreadable) {
    if (*unreadable != '\0') {
        vexle::page->tellNotImported("The top ten could not be read from \"" +
                                     std::string(fileName) + "\": " + unreadable + ".");
        return;
    }
    vexle::page->importTable(std::string(bytes, static_cast<std::size_t>(length)), fileName);
}
}
