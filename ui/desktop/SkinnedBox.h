#pragma once

#include "MenuColors.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace omx {

class OmButton;

// A small window of the player's own, dressed like the skin in use: the
// menu's tiled background, font and colours, a title band drawn as a menu
// header, and the main window's close button at the band's right end. The
// button or Esc closes and deletes it; dragging the band moves it.
class SkinnedBox : public QWidget {
    Q_OBJECT

public:
    // A window of `owner`: it stays above it and goes when the owner goes.
    SkinnedBox(QWidget& owner, int skin, const QString& title);

protected:
    // The layout of everything below the title band.
    QVBoxLayout& body() const { return *m_body; }
    // A line of text in the menu's text colour; `scale` enlarges the font.
    QLabel* addLine(const QString& text, double scale = 1, bool bold = false);
    // A band like a menu's header between two groups of lines.
    void addHeader(const QString& text);
    const MenuColors& colours() const { return m_colours; }
    // A colour as the widget colour helpers take it, 0xRRGGBB.
    static std::uint32_t rgbOf(const QColor& colour);
    const QFont& skinFont() const { return m_font; }
    // Sizes the box to its content and shows it over the middle of its owner.
    void showOverOwner();

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void readSkin(int skin);
    int titleHeight() const;

    QString m_title;
    MenuColors m_colours;
    QPixmap m_tile;
    QFont m_font;
    OmButton* m_close;
    QVBoxLayout* m_body;
    // Where the band was grabbed, from the box's corner, while it is dragged.
    std::optional<QPoint> m_grab;
};

}  // namespace omx
