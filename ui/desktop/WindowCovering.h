#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWidget;

namespace omx {

// Tells when other windows cover a top-level window entirely and when any
// part of it shows again, from the X server's visibility notices. Without
// an X server, or under a compositing window manager (which keeps every
// window's pixels), the window never counts as covered.
class WindowCovering : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit WindowCovering(QWidget& window);
    ~WindowCovering() override;

    bool covered() const { return m_covered; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void coveredChanged(bool covered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks the server for the window's visibility notices, besides the
    // events the toolkit already takes.
    void watchWindow();

    QWidget& m_window;
    std::uint32_t m_watched = 0;  // the X window that notices are taken for
    bool m_covered = false;
};

}  // namespace omx
