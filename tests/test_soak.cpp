// SPDX-License-Identifier: MIT
// Ten thousand whole games through the rules, with random presses on whatever
// is on the field at random moments, checking after every event what must
// always hold.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <random>

#include "desktop/tablefile.h"
#include "fake_services.h"
#include "game/playfield.h"

using namespace vexle;
using namespace vexle::testing;

namespace {

// Plays whole games on a fake screen, with every random choice drawn from a fixed seed so that a
// failing run can be repeated. One Soak, with its field and score file, serves all the games, so
// the table carries over from game to game. Each event is a tick or a press followed by a check of
// the field, and the saved table is checked once a game has ended. Dialogs call back into
// duringDialog through a hook set before the first game, and the counters gathered on the way show
// at the end that the rarer paths were reached.
constexpr int gameCount = 10000;
constexpr int longestGame = 20000;  // events; only the leader ends a game below zero shots

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : generator_(seed) {}
    void seedFromClock() override {}
    // The shift leaves 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216. Undivided 32-bit values could round up and give 1.0.
    float draw() override { return static_cast<float>(generator_() >> 8) / 16777216.0f; }

private:
    std::mt19937 generator_;
};

const std::array<ItemRef, 7> figures = {ItemRef{Item::badr}, {Item::badl}, {Item::bad0},
                                        {Item::bad2},        {Item::bad1}, {Item::momma},
                                        {Item::POLICE}};

// Ten thousand saves measure the game, not the disk: keep the file in memory
// where the machine has a place for it.
QString soakFolder() { return QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QDir::tempPath(); }

// Declaration order matters: scores needs the path of folder, and field is built from the four
// members before it.
struct Soak {
    QTemporaryDir folder{soakFolder() + "/vexle-soak-XXXXXX"};
    FakeServices screen;
    SeededRandom draws{1213};
    FixedClock clock;
    ScoreFile scores = fileScores(folder.filePath("vexle.dat").toStdString());
    Playfield field{screen, draws, clock, scores};
    // Separate from draws, so the test's own choices take nothing from the game's sequence.
    std::mt19937 chooser{2026};

    int dialogsOpen = 0;
    int nestedDialogs = 0;
    int leaderShots = 0, tailStates = 0, runnerEnds = 0, outOfShots = 0, playsOverGames = 0;

    bool chance(int percent) { return static_cast<int>(chooser() % 100) < percent; }

    template <typename List>
    auto pick(const List& items) {
        // An empty list would divide by zero; callers must rule that out first.
        return items[chooser() % items.size()];
    }

    // Anything a player could press now: what is on the field, the ground, a label.
    ItemRef somethingToPress() {
        std::vector<ItemRef> shown;
        for (ItemRef figure : figures) {
            if (screen.isVisible(figure)) {
                shown.push_back(figure);
            }
        }
        // With a figure showing, the odds are 60% a figure, 20% the ground, 16% a numbered element
        // and 4% a label; with none showing, 0, 50, 40 and 10.
        if (!shown.empty() && chance(60)) {
            return pick(shown);
        }
        if (chance(50)) {
            return {Item::background};
        }
        if (chance(80)) {
            const Item element = pick(std::array{Item::house, Item::Picture1, Item::stone});
            return {element, static_cast<int>(chooser() % 5)};
        }
        return {pick(std::array{Item::stat, Item::stat2, Item::stat3, Item::stat4, Item::Check1})};
    }

    void pressSomething() {
        if (screen.enabled["Playit"] && chance(5)) {
            ++playsOverGames;
            field.playit();
            return;
        }
        const ItemRef target = somethingToPress();
        const bool figure = std::find(figures.begin(), figures.end(), target) != figures.end();
        // Read before the click, which may itself spend a shot or end the game.
        const int shotsBefore = field.state().shots;
        if (target.item == Item::badr && shotsBefore == 0) {
            ++runnerEnds;
        }
        field.click(target);
        // Figures are picked only while visible, so with a shot left the click must have made this
        // one vanish.
        if (figure && shotsBefore >= 1) {
            QVERIFY2(!screen.isVisible(target), nameOf(target).c_str());
        }
    }

    void checkField() {
        const PlayfieldState& s = field.state();
        QVERIFY(s.score >= 0 && s.score <= highestScore);
        if (s.playing) {
            QVERIFY2(screen.tickerInterval >= 45 && screen.tickerInterval <= 205,
                     std::to_string(screen.tickerInterval).c_str());
        } else {
            QCOMPARE(screen.tickerInterval, 0);
        }
        // The game can go on with no shots left; these events are counted to prove that state is
        // visited.
        if (s.playing && s.shots <= 0) {
            ++tailStates;
        }
    }

    void checkTable() {
        QCOMPARE(QFileInfo(QString::fromStdString(scores.path())).size(), qint64(fileLength));
        const LoadedTable loaded = scores.load();
        QVERIFY(!loaded.error);
        QCOMPARE(loaded.table.size(), slotCount);
        for (std::size_t n = 1; n < slotCount; ++n) {
            QVERIFY(slotValue(loaded.table[n - 1]) >= slotValue(loaded.table[n]));
        }
    }

    // Inside a dialog the field is frozen: whatever arrives changes nothing.
    void duringDialog() {
        ++dialogsOpen;
        // A lone dialog gives 1 - 1 = 0; one opened inside another gives 1, and the maximum is
        // kept.
        nestedDialogs = std::max(nestedDialogs, dialogsOpen - 1);
        if (screen.captions["stat4"] == "He shot you!") {
            ++leaderShots;
        } else if (screen.captions["stat4"] == "Out of shots.") {
            ++outOfShots;
        }
        // An unchanged log length shows that the events below caused no logged screen call.
        const std::size_t logged = screen.log.size();
        const PlayfieldState before = field.state();
        for (int i = 0; i < 5; ++i) {
            chance(50) ? field.tick() : field.click(somethingToPress());
        }
        QCOMPARE(screen.log.size(), logged);
        QCOMPARE(field.state().shots, before.shots);
        QCOMPARE(field.state().score, before.score);
        if (chance(70)) {
            screen.inputAnswers.push_back(pick(std::array<std::string, 5>{
                "Ann", "Zo\xC3\xAB", "", "A name far longer than twenty", "\xF0\x9F\x98\x80"}));
        }
        --dialogsOpen;
    }

    void playOneGame() {
        screen.clearLog();
        field.playit();
        for (int event = 0; event < longestGame && field.state().playing; ++event) {
            chance(75) ? field.tick() : pressSomething();
            checkField();
            // A failed check returns only from its own helper, so the failure has to be asked for
            // here to stop the game.
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        // Fails if the loop stopped at longestGame with the game still running.
        QVERIFY(!field.state().playing);
        checkTable();
    }
};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandGames() {
        Soak soak;
        soak.screen.whileDialogOpen = [&soak] { soak.duringDialog(); };
        for (int game = 0; game < gameCount && !QTest::currentTestFailed(); ++game) {
            soak.playOneGame();
        }
        QCOMPARE(soak.nestedDialogs, 0);
        // Every way a game can go was taken many times over.
        QVERIFY(soak.leaderShots > 100);
        QVERIFY(soak.outOfShots > 100);
        QVERIFY(soak.tailStates > 100);
        QVERIFY(soak.runnerEnds > 0);
        QVERIFY(soak.playsOverGames > 0);
        qInfo(
            "leader shots %d, out of shots %d, tail-state events %d, right-runner ends %d, "
            "games started over others %d",
            soak.leaderShots, soak.outOfShots, soak.tailStates, soak.runnerEnds,
            soak.playsOverGames);
    }
};

// No application object is needed, as ticks are called directly and not by a timer.
QTEST_APPLESS_MAIN(SoakTest)
#include "test_soak.moc"
