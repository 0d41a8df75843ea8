#pragma once

#include "ScreenWriter.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

#include <cstdint>

namespace omx {

// A black picture box used as a text surface: the scrolling title and the
// information display. It keeps one text, the rectangle it is drawn in and
// the drawing flags, so that any repaint shows exactly the last drawing.
class TextSurface : public QWidget {
public:
    explicit TextSurface(QWidget* parent);

    // Colours as the controls take them, 0xRRGGBB.
    void BackColor(std::uint32_t rgb);
    void ForeColor(std::uint32_t rgb);
    // Clears the box and draws the text in the rectangle (client pixels;
    // a null rectangle means the whole box) with Qt alignment flags.
    void drawText(const QString& text, const QRect& area, int flags);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintContent(QPainter& painter);
    // The box shown at the area's new place straight on the screen, from a
    // strip kept there; false when it must be repainted instead.
    bool writeToScreen();
    // The text as drawn on the back colour, for the area's size.
    const QImage& textPicture(const QSize& areaSize);
    // After a change of the text, its font, flags or colours.
    void forgetPicture();

    QColor m_back = Qt::black;
    QColor m_fore = Qt::white;
    QString m_text;
    QRect m_area;
    int m_flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    QImage m_picture;
    int m_textWidth = -1;  // measured once per text
    // What the strip kept on the server was drawn for.
    struct StripShape {
        int areaTop = 0;
        int areaHeight = 0;
        QSize boxSize;
        qreal ratio = 0;
        bool operator==(const StripShape&) const = default;
    };
    StripShape m_stripShape;
    bool m_stripKept = false;
    ScreenWriter m_writer { *this };
};

}  // namespace omx
