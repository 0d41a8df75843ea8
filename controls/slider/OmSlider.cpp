#include "OmSlider.h"

#include "FocusFrame.h"
#include "OmButton.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace omx {

namespace {

constexpr int kEnabledBand = 0;
constexpr int kDisabledBand = 1;
constexpr std::int16_t kLeftButton = 1;
constexpr QRgb kWhite = 0xFFFFFF;

float eventX(const QMouseEvent& event)
{
    return static_cast<float>(event.position().x());
}

float eventY(const QMouseEvent& event)
{
    return static_cast<float>(event.position().y());
}

}  // namespace

OmSlider::OmSlider(QWidget* parent)
    : QWidget(parent)
    , m_stick(new OmButton(this))
{
    // Every move raises MouseMove, with a button held or not.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab stops at the slider, not at its stick.
    setFocusPolicy(Qt::TabFocus);
    m_stick->setFocusPolicy(Qt::NoFocus);
    m_stick->setObjectName(QStringLiteral("OmStick"));
    m_stick->MaskColor(kWhite);
    // The stick reports positions of its own; they are handled at the place
    // the stick has on the slider at that moment, so a stick that follows a
    // held pointer still gives the pointer's place on the track.
    const auto forward = [this](void (OmSlider::*handle)(std::int16_t, std::int16_t, float, float)) {
        return [this, handle](std::int16_t button, std::int16_t shift, float x, float y) {
            if (const auto position = fromStick(x, y))
                (this->*handle)(button, shift, static_cast<float>(position->x()), static_cast<float>(position->y()));
        };
    };
    connect(m_stick, &OmButton::MouseDown, this, forward(&OmSlider::pointerDown));
    connect(m_stick, &OmButton::MouseMove, this, forward(&OmSlider::pointerMove));
    connect(m_stick, &OmButton::MouseUp, this, forward(&OmSlider::pointerUp));
}

void OmSlider::Value(std::int32_t value)
{
    // Not std::clamp: a negative Max must give 0, not undefined behaviour.
    const std::int32_t old = m_value;
    m_value = std::max(std::min(value, m_max), 0);
    Refresh();
    placeStick();
    if (m_value != old) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void OmSlider::scrollTo(std::int32_t value)
{
    if (!isEnabled())
        return;
    Value(value);
    emit Scroll();
}

void OmSlider::Max(std::int32_t max)
{
    m_max = max;
    placeStick();
}

void OmSlider::Style(bool vertical)
{
    m_vertical = vertical;
    sizeToPicture();
    StickPosition(m_stickPosition);
}

void OmSlider::StickPosition(float position)
{
    m_stickPosition = position;
    if (m_vertical)
        moveStick(position, 0);
    else
        moveStick(0, position);
}

void OmSlider::Picture(const QImage& picture)
{
    m_picture = picture;
    sizeToPicture();
}

QImage OmSlider::StickPicture() const
{
    return m_stick->Picture();
}

void OmSlider::StickPicture(const QImage& picture)
{
    m_stick->Picture(picture);
}

QImage OmSlider::StickMaskPicture() const
{
    return m_stick->MaskPicture();
}

void OmSlider::StickMaskPicture(const QImage& maskPicture)
{
    m_stick->MaskPicture(maskPicture);
}

QRgb OmSlider::StickMaskColor() const
{
    return m_stick->MaskColor();
}

void OmSlider::StickMaskColor(QRgb maskColor)
{
    m_stick->MaskColor(maskColor);
}

void OmSlider::Enabled(bool enabled)
{
    setEnabled(enabled);
    m_stick->setVisible(enabled);
    drawTrack(enabled ? kEnabledBand : kDisabledBand);
}

void OmSlider::Refresh()
{
    const bool enabled = Enabled();
    m_stick->setVisible(enabled);
    drawTrack(enabled ? kEnabledBand : kDisabledBand);
}

void OmSlider::readProperties(const StoredProperties& properties)
{
    Enabled(properties.value(QStringLiteral("Enabled"), true).toBool());
    if (const QVariant icon = properties.value(QStringLiteral("MouseIcon")); icon.canConvert<QCursor>())
        MouseIcon(icon.value<QCursor>());
    MousePointer(properties.value(QStringLiteral("MousePointer"), 0).toInt());
    Picture(properties.value(QStringLiteral("Picture")).value<QImage>());
    Style(properties.value(QStringLiteral("Style"), false).toBool());
    Max(properties.value(QStringLiteral("Max"), 100).toInt());
    StickMaskColor(properties.value(QStringLiteral("StickMaskColor"), kWhite).toUInt());
    StickMaskPicture(properties.value(QStringLiteral("StickMaskPicture")).value<QImage>());
    StickPicture(properties.value(QStringLiteral("StickPicture")).value<QImage>());
    StickPosition(properties.value(QStringLiteral("StickPosition"), 0).toFloat());
    Value(properties.value(QStringLiteral("Value"), 0).toInt());
}

void OmSlider::paintEvent(QPaintEvent*)
{
    m_buffer.paint(*this);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect());
    }
}

void OmSlider::keyPressEvent(QKeyEvent* event)
{
    // The arrows step by one, the page keys by a tenth of the range (a
    // volume of 0 … 100 by 10), Home and End go to the ends. A vertical
    // slider counts downwards, as its stick moves.
    const std::int32_t page = std::max(m_max / 10, 1);
    const std::int32_t down = m_vertical ? 1 : -1;
    switch (event->key()) {
    case Qt::Key_Left:
        scrollTo(m_value - 1);
        break;
    case Qt::Key_Right:
        scrollTo(m_value + 1);
        break;
    case Qt::Key_Up:
        scrollTo(m_value - down);
        break;
    case Qt::Key_Down:
        scrollTo(m_value + down);
        break;
    case Qt::Key_PageUp:
        scrollTo(m_value - down * page);
        break;
    case Qt::Key_PageDown:
        scrollTo(m_value + down * page);
        break;
    case Qt::Key_Home:
        scrollTo(0);
        break;
    case Qt::Key_End:
        scrollTo(m_max);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void OmSlider::focusInEvent(QFocusEvent*)
{
    update();
}

void OmSlider::focusOutEvent(QFocusEvent*)
{
    update();
}

void OmSlider::resizeEvent(QResizeEvent*)
{
    sizeToPicture();
}

void OmSlider::showEvent(QShowEvent* event)
{
    if (event->spontaneous())
        return;
    drawTrack(Enabled() ? kEnabledBand : kDisabledBand);
    placeStick();
}

void OmSlider::mousePressEvent(QMouseEvent* event)
{
    pointerDown(buttonCode(event->button()), shiftCode(event->modifiers()), eventX(*event), eventY(*event));
}

void OmSlider::mouseMoveEvent(QMouseEvent* event)
{
    pointerMove(buttonsCode(event->buttons()), shiftCode(event->modifiers()), eventX(*event), eventY(*event));
}

void OmSlider::mouseReleaseEvent(QMouseEvent* event)
{
    pointerUp(buttonCode(event->button()), shiftCode(event->modifiers()), eventX(*event), eventY(*event));
}

void OmSlider::pointerDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (button == kLeftButton) {
        m_mouseControled = true;
        followPointer(x, y);
    }
    emit MouseDown(button, shift, x, y);
}

void OmSlider::pointerMove(std::int16_t buttons, std::int16_t shift, float x, float y)
{
    if (buttons == kLeftButton) {
        m_mouseControled = true;
        followPointer(x, y);
    }
    emit MouseMove(buttons, shift, x, y);
}

void OmSlider::pointerUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (button == kLeftButton) {
        m_mouseControled = false;
        drawTrack(kEnabledBand);
        followPointer(x, y);
    }
    emit MouseUp(button, shift, x, y);
}

void OmSlider::followPointer(float x, float y)
{
    // The pointer grabs the stick by its middle: on a 200-pixel track with a
    // 20-pixel stick, x = 100 puts the stick's left at 90, which is 90 / 180
    // of the way, so Value 50 of Max 100.
    const double along = m_vertical ? y : x;
    const int stickLength = m_vertical ? m_stick->height() : m_stick->width();
    const int track = (m_vertical ? height() : width()) - stickLength;
    long start = roundHalfToEven(along - stickLength / 2.0);
    if (start < 0)
        start = 0;
    if (start > track)
        start = track;
    // A track no longer than the stick, or a value beyond 16 bits, keeps the
    // value of the last step that could be computed.
    if (track != 0) {
        if (const auto value = roundTo16(static_cast<double>(start) * m_max / track))
            m_lastPointerValue = *value;
    }
    Value(m_lastPointerValue);
    emit Scroll();
}

std::optional<QPoint> OmSlider::fromStick(float x, float y) const
{
    const auto sliderX = roundTo16(m_stick->x() + static_cast<double>(x));
    const auto sliderY = roundTo16(m_stick->y() + static_cast<double>(y));
    if (!sliderX || !sliderY)
        return std::nullopt;
    return QPoint(*sliderX, *sliderY);
}

void OmSlider::sizeToPicture()
{
    if (m_picture.isNull())
        return;
    if (m_vertical)
        resize(static_cast<int>(roundHalfToEven(m_picture.width() / 2.0)), height());
    else
        resize(width(), static_cast<int>(roundHalfToEven(m_picture.height() / 2.0)));
    drawTrack(Enabled() ? kEnabledBand : kDisabledBand);
    placeStick();
}

void OmSlider::placeStick()
{
    // With Max 0 there is no place for any value, and the stick stays where it is.
    if (m_max == 0)
        return;
    const double share = static_cast<double>(m_value) / m_max;
    if (m_vertical)
        moveStick(m_stickPosition, (height() - m_stick->height()) * share);
    else
        moveStick((width() - m_stick->width()) * share, m_stickPosition);
}

void OmSlider::moveStick(double left, double top)
{
    const auto x = roundTo16(left);
    const auto y = roundTo16(top);
    if (x && y)
        m_stick->move(*x, *y);
}

void OmSlider::drawTrack(int band)
{
    // A slider parked at no size (before the skin places it) has nothing to
    // show; its first resize draws the band.
    if (m_picture.isNull() || size().isEmpty())
        return;
    const double pictureWidth = m_picture.width();
    const double pictureHeight = m_picture.height();
    const QRectF source = m_vertical ? QRectF(band * pictureWidth / 2, 0, pictureWidth / 2, pictureHeight)
                                     : QRectF(0, band * pictureHeight / 2, pictureWidth, pictureHeight / 2);
    QImage& surface = m_buffer.surface(*this);
    surface.fill(palette().color(backgroundRole()));
    QPainter painter(&surface);
    painter.drawImage(QRectF(rect()), m_picture, source);
    update();
}

}  // namespace omx
