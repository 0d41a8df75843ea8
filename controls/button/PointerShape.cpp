#include "PointerShape.h"

#include <QWidget>

#include <array>

namespace omx {

namespace {

// Pointer numbers 1 … 15 in order; 4 (a square in a square) has no shape
// of its own on this desktop and shows the arrow.
constexpr std::array<Qt::CursorShape, 15> kSystemShapes {
    Qt::ArrowCursor,
    Qt::CrossCursor,
    Qt::IBeamCursor,
    Qt::ArrowCursor,
    Qt::SizeAllCursor,
    Qt::SizeBDiagCursor,
    Qt::SizeVerCursor,
    Qt::SizeFDiagCursor,
    Qt::SizeHorCursor,
    Qt::UpArrowCursor,
    Qt::WaitCursor,
    Qt::ForbiddenCursor,
    Qt::BusyCursor,
    Qt::WhatsThisCursor,
    Qt::SizeAllCursor,
};

}  // namespace

PointerShape::PointerShape(QWidget& control)
    : m_control(control)
{
}

void PointerShape::setIcon(const std::optional<QCursor>& icon)
{
    m_icon = icon;
    apply();
}

void PointerShape::setNumber(int number)
{
    m_number = number;
    apply();
}

void PointerShape::apply()
{
    if (m_number == kCustom && m_icon)
        m_control.setCursor(*m_icon);
    else if (m_number >= 1 && m_number <= static_cast<int>(kSystemShapes.size()))
        m_control.setCursor(kSystemShapes[static_cast<std::size_t>(m_number - 1)]);
    else
        m_control.unsetCursor();
}

}  // namespace omx
