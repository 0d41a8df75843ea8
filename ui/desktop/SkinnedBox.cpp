/*
 * Builds a frameless dialog window dressed from the skin table. The constructor reads the skin's
 * font, colours, background tile and close-button pictures, then sets up a fixed-size vertical
 * layout below the title band. Subclasses fill it with addLine and addHeader and call
 * showOverOwner, which sizes the box and places the close button. paintEvent draws the tile, band,
 * title and rim. The mouse handlers move the box when the band is dragged, and Esc or the button
 * closes and deletes it.
 */
#include "desktop/SkinnedBox.h"

#include "BandedGradient.h"
#include "OmButton.h"
#include "common/WindowSystem.h"
#include "desktop/HeaderBand.h"
#include "skin/SkinRecord.h"
#include "skin/SkinTable.h"
#include "widgets/WidgetColours.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace omx {

namespace {

// Space between the box's edge and its lines, and between the title band
// and the first line, in pixels.
constexpr int kMargin = 10;

}  // namespace

SkinnedBox::SkinnedBox(QWidget& owner, int skin, const QString& title)
    : QWidget(&owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(title)
    , m_close(new OmButton(this))
    , m_body(new QVBoxLayout(this))
{
    // Deleted on close, so the owner need not keep or free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // The skin's masks are white where the control is cut out.
    m_close->MaskColor(0xFFFFFF);
    connect(m_close, &OmButton::Click, this, &QWidget::close);
    // The skin is read before the font and margins are set, because titleHeight depends on the
    // skin's font and on the close button's size.
    readSkin(skin);
    setFont(m_font);
    m_body->setContentsMargins(kMargin, titleHeight() + kMargin / 2, kMargin, kMargin);
    m_body->setSpacing(2);
    // The box takes its layout's size and cannot be resized by hand.
    m_body->setSizeConstraint(QLayout::SetFixedSize);
}

void SkinnedBox::readSkin(int skin)
{
    const SkinTable& table = SkinTable::resources();
    const std::optional<int> base = table.integer(skin);
    // A skin without a base record leaves the default font and colours, and no tile.
    if (!base)
        return;
    const int B = *base;
    if (const auto tile = table.picture(B + SkinRecord::MenuTile))
        m_tile = QPixmap::fromImage(*tile);
    // Missing records fall back one by one: Tahoma, 8 points, neither italic nor bold.
    m_font = QFont(table.text(B + SkinRecord::MenuFontName).value_or(QStringLiteral("Tahoma")));
    m_font.setPointSize(table.integer(B + SkinRecord::MenuFontSize).value_or(8));
    m_font.setItalic(table.flag(B + SkinRecord::MenuFontItalic).value_or(false));
    m_font.setBold(table.flag(B + SkinRecord::MenuFontBold).value_or(false));
    QColor* const targets[] = { &m_colours.bkText, &m_colours.txtColor, &m_colours.cDisabled1, &m_colours.cDisabled2,
        &m_colours.selGrad1, &m_colours.selGrad2, &m_colours.selText, &m_colours.headGrad1, &m_colours.headGrad2,
        &m_colours.headText, &m_colours.cSep1, &m_colours.cSep2 };
    // The i-th colour record lands in targets[i], so the array follows the skin's colour order; a
    // missing colour keeps its present value.
    for (int i = 0; i < SkinRecord::MenuColour::Count; ++i) {
        if (const auto colour = table.colour(B + SkinRecord::MenuColours + i))
            *targets[i] = QColor::fromRgb(*colour);
    }
    if (const auto mask = table.pictureNamedAt(B + SkinRecord::ButtonClose + SkinRecord::Button::Mask))
        m_close->MaskPicture(*mask);
    if (const auto picture = table.pictureNamedAt(B + SkinRecord::ButtonClose + SkinRecord::Button::Picture))
        m_close->Picture(*picture);
}

// One line of the menu's font with room above and below, and never lower
// than the close button with a 2-pixel rim: 13 + 6 = 19 for Tahoma 8.
std::uint32_t SkinnedBox::rgbOf(const QColor& colour)
{
    // Drops the alpha byte that rgb() carries: opaque red 0xFFFF0000 becomes 0xFF0000.
    return colour.rgb() & 0xFFFFFFu;
}

int SkinnedBox::titleHeight() const
{
    // A 16-pixel close button gives 20, which wins over a 19-pixel text line.
    return std::max(QFontMetrics(m_font).height() + 6, m_close->height() + 4);
}

QLabel* SkinnedBox::addLine(const QString& text, double scale, bool bold)
{
    auto* line = new QLabel(text, this);
    QFont font = m_font;
    // The scale multiplies the skin's size: 8 points at 1.5 gives 12.
    font.setPointSizeF(m_font.pointSizeF() * scale);
    font.setBold(bold || m_font.bold());
    line->setFont(font);
    setWidgetColours(*line, rgbOf(m_colours.txtColor));
    m_body->addWidget(line);
    return line;
}

void SkinnedBox::addHeader(const QString& text)
{
    m_body->addSpacing(4);
    m_body->addWidget(new HeaderBand(text, m_colours, m_font, this));
    m_body->addSpacing(2);
}

void SkinnedBox::showOverOwner()
{
    // Sized first, so width() is final before the close button is placed against the right edge.
    adjustSize();
    const int band = titleHeight();
    // Sits 4 pixels from the right and centred in the band: a 19-pixel band and a 15-pixel button
    // put it at y 2.
    m_close->move(width() - m_close->width() - 4, (band - m_close->height()) / 2);
    const QWidget* owner = parentWidget();
    // Centres the box on the owner's frame.
    move(owner->frameGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void SkinnedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_tile.isNull())
        painter.fillRect(rect(), m_colours.bkText);
    else
        painter.drawTiledPixmap(rect(), m_tile);
    const QRect band(0, 0, width(), titleHeight());
    fillBandedGradient(painter, band, m_colours.headGrad1, m_colours.headGrad2, Qt::Vertical);
    painter.setFont(m_font);
    painter.setPen(m_colours.headText);
    painter.drawText(band.adjusted(kMargin, 0, -kMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    // The rim in the header's dark colour, one pixel inside the edges.
    painter.setPen(m_colours.headGrad2);
    // A one-pixel rectangle reaches a pixel past its size, hence the -1 on the right and bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SkinnedBox::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc closes the box; other keys go on to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Without a window manager nothing else would give the keys back to the
// main window, and its shortcuts would stop working.
void SkinnedBox::closeEvent(QCloseEvent* event)
{
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
    QWidget::closeEvent(event);
}

void SkinnedBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= titleHeight())
        return;
    // The window manager moves the box when it can. Otherwise the offset from the box's corner is
    // kept for the move events: a press at (500,300) with the box at (400,250) keeps (100,50).
    if (!startSystemMove(windowHandle()))
        m_grab = event->globalPosition().toPoint() - pos();
}

void SkinnedBox::mouseMoveEvent(QMouseEvent* event)
{
    // m_grab is set only when the system move was refused, so the two ways of moving never both
    // act.
    if ((event->buttons() & Qt::LeftButton) && m_grab)
        move(event->globalPosition().toPoint() - *m_grab);
}

void SkinnedBox::mouseReleaseEvent(QMouseEvent*)
{
    // Ends a manual drag.
    m_grab.reset();
}

}  // namespace omx
