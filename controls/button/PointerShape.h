#pragma once

#include <QCursor>

#include <optional>

class QWidget;

namespace omx {

// The pointer shown over a skinned control, chosen by number: 0 leaves the
// pointer of the control's owner, 1 … 15 are the system's shapes (1 arrow,
// 2 cross, 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
// 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass,
// 14 arrow and question mark, 15 size all) and 99 shows the control's own icon.
class PointerShape {
public:
    static constexpr int kCustom = 99;

    explicit PointerShape(QWidget& control);

    const std::optional<QCursor>& icon() const { return m_icon; }
    void setIcon(const std::optional<QCursor>& icon);
    int number() const { return m_number; }
    void setNumber(int number);

private:
    void apply();

    QWidget& m_control;
    std::optional<QCursor> m_icon;
    int m_number = 0;
};

}  // namespace omx
