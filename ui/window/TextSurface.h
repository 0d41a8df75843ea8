#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace omx {

// A black picture box used as a text surface: the scrolling title and the
// information display. Until the scrolling of the title arrives it shows
// its text still, left-aligned and centred vertically.
class TextSurface : public QWidget {
public:
    explicit TextSurface(QWidget* parent);

    // Colours as the controls take them, 0xRRGGBB.
    void BackColor(std::uint32_t rgb);
    void ForeColor(std::uint32_t rgb);
    void setText(const QString& text);
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back = Qt::black;
    QColor m_fore = Qt::white;
    QString m_text;
};

}  // namespace omx
