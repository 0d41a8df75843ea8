#include "window/ScrollTitle.h"

#include <QFontMetrics>

namespace omx {

void ScrollTitle::SetScrollText(const QString& text, const QFont& font)
{
    m_leftwards = true;
    m_left = 0;
    static const QString kSeparator = QStringLiteral("  ---  ");
    m_text = text + kSeparator + text + kSeparator + text + kSeparator + text;
    // Measured with "&" read as a mnemonic marker although the drawing shows
    // it: "A & B" measures as "A  B", so such a title turns a little early.
    const QSize size = QFontMetrics(font).size(Qt::TextSingleLine | Qt::TextShowMnemonic, m_text);
    m_right = size.width() + 2;
    m_bottom = size.height();
}

bool ScrollTitle::tick(int boxWidth)
{
    if (boxWidth >= m_right)
        return false;
    if (m_leftwards) {
        --m_left;
        if (boxWidth - m_left > m_right)
            m_leftwards = false;
    } else {
        ++m_left;
        if (m_left > 0)
            m_leftwards = true;
    }
    return true;
}

QRect ScrollTitle::textRect() const
{
    return QRect(QPoint(m_left, 0), QPoint(m_right - 1, m_bottom - 1));
}

}  // namespace omx
