#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace omx {

// The Error Center: the host's only window. It shows one error at a time and
// keeps its caller waiting until the user dismisses it with a click, Enter or
// Escape. What it shows is drawn once into a canvas, so repaints only copy it.
class frmErr : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 251;
    static constexpr int kHeight = 171;

    explicit frmErr(QWidget* parent = nullptr);

    // Draws the error and shows the window modally; returns once it has been
    // dismissed. Called again while shown, it only redraws, and one dismissal
    // ends both calls.
    void RaiseERR(int32_t eNr, const QString& eSource, const QString& eInfo);

signals:
    void dismissed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void draw(const QString& header, const QString& info);

    QImage m_canvas;
};

}  // namespace omx
