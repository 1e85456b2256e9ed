// SPDX-License-Identifier: MIT
// The main window, `vexle1` by its old name: the playfield, its status line and its buttons. It
// owns the game (Playfield) and carries out its services on its widgets.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/playfield.h"
#include "desktop/fieldview.h"
#include "desktop/qtservices.h"
#include "desktop/sound.h"
#include "scores/scorefile.h"
#include "services/windowlayout.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vexle {

class TopTenWindow;
class InstructionsWindow;

// What the main window plays with, made by the program's main or by a test:
// they outlive the window.
struct GameWorld {
    const ScoreFile& scores;
    RandomSource& random;
    Clock& clock;
    SoundPlayer& sound;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const GameWorld& world);

    Playfield& playfield() { return playfield_; }
    QtServices& services() { return services_; }
    SoundPlayer& sound() { return sound_; }
    // The buttons, the labels and the check box; the figures and the scenery
    // are on the field.
    QWidget* item(ItemRef ref) const;
    FieldView& field() { return *field_; }
    QTimer& ticker() { return ticker_; }

    // The commands of the buttons outside play.
    void quit();
    void showInstructions();
    void showTopTen();
    void clearTopTen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QLabel* addLabel(QWidget& row, ItemRef ref, const Placed& place, int top,
                     Qt::Alignment alignment);
    QPushButton* addButton(ItemRef ref, const QString& caption, const Placed& place);
    void takeClicks(QWidget* widget, ItemRef ref);
    void giveKeys(Item button, std::initializer_list<QKeySequence> keys);

    const ScoreFile& scores_;
    SoundPlayer& sound_;
    QTimer ticker_;
    std::vector<std::pair<ItemRef, QWidget*>> items_;
    QHash<QObject*, ItemRef> clickable_;
    FieldView* field_;
    QtServices services_;
    Playfield playfield_;
    QPointer<TopTenWindow> topTen_;
    QPointer<InstructionsWindow> instructions_;
};

}  // namespace vexle
