#pragma once

#include <QByteArray>
#include <QEvent>

namespace omx {

// Hands the marked main window the command line of a later start of the
// player: the bytes as that start received them, never empty.
class CopyDataEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 74);

    explicit CopyDataEvent(QByteArray data)
        : QEvent(kType)
        , m_data(std::move(data))
    {
    }
    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

}  // namespace omx
