// vexle3, the instructions window: the rules, a legend of the figures and
// where to send thanks. It closes on a click or on Escape.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

namespace vexle {

class Vexle3 : public QWidget {
    Q_OBJECT
public:
    explicit Vexle3(QWidget* parent = nullptr);

    const QStringList& printedLines() const { return printed_; }
    int timesPrinted() const { return timesPrinted_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitle();
    void addLegendPicture(const QString& name, const QString& pictureName, int left);
    void printrules();
    int lineHeight() const;

    QStringList printed_;
    int timesPrinted_ = 0;
};

}  // namespace vexle
