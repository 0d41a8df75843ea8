#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace omx {

// The scrolling title's text and where it stands. A title wider than its
// box travels one pixel a tick to the left until its end, plus 2 pixels, is
// in view, then back to the right until it has passed its start by one
// pixel. In a 185-pixel box a title 400 pixels wide (right = 402) turns
// leftwards-to-rightwards at left = -218 and back at left = +1.
class ScrollTitle {
public:
    // Four copies of the text with separators, measured once here.
    void SetScrollText(const QString& text, const QFont& font);
    // One tick in a box this wide; true when the title moved.
    bool tick(int boxWidth);

    const QString& text() const { return m_text; }
    // Left is the offset (0 or below, +1 at the turn); right is the measured
    // width plus 2 and does not move with it.
    QRect textRect() const;

private:
    QString m_text;
    int m_left = 0;
    int m_right = 0;
    int m_bottom = 0;
    bool m_leftwards = true;
};

}  // namespace omx
