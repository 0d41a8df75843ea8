#include "frmErr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace omx {

namespace {

bool isDismissKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

frmErr::frmErr(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_canvas(kWidth, kHeight, QImage::Format_RGB32)
{
    setWindowTitle(QStringLiteral("Error Center"));
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 0, 0));
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    setPalette(colours);
    QFont face(QStringLiteral("Arial"));
    face.setPointSizeF(9.75);
    face.setBold(true);
    setFont(face);
    // Every pixel comes from the canvas, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.fill(colours.color(QPalette::Window));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmErr::RaiseERR(int32_t eNr, const QString& eSource, const QString& eInfo)
{
    draw(QStringLiteral("Error nr.") + QString::number(eNr) + QStringLiteral(" in ") + eSource, eInfo);
    update();
    // Changing the flags of a shown window hides it, which would end the wait
    // of the call that showed it.
    if (!isVisible()) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setWindowModality(Qt::ApplicationModal);
    }
    show();
    activateWindow();

    QEventLoop loop;
    connect(this, &frmErr::dismissed, &loop, &QEventLoop::quit);
    // Unloading the window while it is shown must not leave the caller waiting.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (isVisible())
        loop.exec();
    QCoreApplication::processEvents();
}

void frmErr::draw(const QString& header, const QString& info)
{
    QPainter painter;
    if (!painter.begin(&m_canvas))
        return;
    const auto text = [&painter](const QRect& box, Qt::TextFlag flag, const QString& what) {
        painter.setClipRect(box);
        painter.drawText(box, static_cast<int>(Qt::AlignHCenter | Qt::AlignTop) | flag, what);
        painter.setClipping(false);
    };
    painter.fillRect(m_canvas.rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    text(QRect(6, 40, kWidth - 12, painter.fontMetrics().height()), Qt::TextSingleLine, header);
    text(QRect(QPoint(6, 70), QPoint(kWidth - 7, kHeight - 7)), Qt::TextWordWrap, info);

    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    painter.drawLine(0, 22, kWidth - 1, 22);

    painter.setPen(palette().color(QPalette::WindowText));
    text(QRect(0, 4, kWidth, 18), Qt::TextSingleLine, windowTitle());
}

bool frmErr::event(QEvent* event)
{
    // The dismissing keys belong to this window even where a shortcut claims them.
    if (event->type() == QEvent::ShortcutOverride && isDismissKey(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void frmErr::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_canvas, event->rect());
}

void frmErr::mousePressEvent(QMouseEvent* /*event*/)
{
    hide();
}

void frmErr::keyPressEvent(QKeyEvent* event)
{
    if (isDismissKey(event->key()))
        hide();
    else
        QWidget::keyPressEvent(event);
}

void frmErr::hideEvent(QHideEvent* event)
{
    // A window minimised by the window manager hides spontaneously, but the
    // user has not dismissed the error.
    if (!event->spontaneous())
        emit dismissed();
    QWidget::hideEvent(event);
}

}  // namespace omx
