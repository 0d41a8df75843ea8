#include "widgets/frmTIP.h"

#include "ControlInput.h"
#include "common/mVisualizer.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace omx {

frmTIP::frmTIP(QWidget& owner)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmTIP"));
    setWindowTitle(QStringLiteral("frmTIP"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Movement over the tip itself hides it, button held or not.
    setMouseTracking(true);
    QFont face(QStringLiteral("Arial"));
    face.setPointSizeF(9.75);
    face.setBold(true);
    setFont(face);
    resize(175, 31);
    tmrTimeOut.setSingleShot(true);
    tmrTimeOut.setInterval(400);
    connect(&tmrTimeOut, &QTimer::timeout, this, &frmTIP::HideTooltip);
    owner.installEventFilter(this);
}

void frmTIP::ShowTooltip(const QString& Helptext, int timeOut)
{
    if (Helptext.isEmpty())
        return;
    if (Helptext != m_text)
        HideTooltip();
    tmrTimeOut.stop();
    m_text = Helptext;
    const QPoint pointer = QCursor::pos();
    const int textWidth = QFontMetrics(font()).size(0, m_text).width();
    const int W = imgTip1.width() + textWidth + imgTip3.width();
    const int H = imgTip1.height();
    // Centred on the pointer, 24 pixels below it; above it when the bottom
    // of the work area is near: 10 pixels above a bottom at 738 with a tip
    // 23 high, the pointer at 728 puts the tip at 728 - 23 - 6 = 699.
    int x = static_cast<int>(roundHalfToEven(pointer.x() - W / 2.0));
    int y = pointer.y() + 24;
    const mVisualizer::WorkArea& area = mVisualizer::workArea();
    if (x > area.right - W)
        x = area.right - W;
    if (y > area.bottom - H)
        y = pointer.y() - H - 6;
    if (x < 0)
        x = 0;
    setGeometry(x, y, W, H);
    update();
    // A tooltip window is stacked above the others by the window system.
    show();
    tmrTimeOut.start(timeOut);
}

void frmTIP::HideTooltip()
{
    tmrTimeOut.stop();
    hide();
}

void frmTIP::ForeColor(std::uint32_t rgb)
{
    m_fore = QColor::fromRgb(rgb);
    update();
}

void frmTIP::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    // Missing pictures leave the window's own dark blue.
    painter.fillRect(rect(), QColor(0, 0, 64));
    if (!imgTip2.isNull())
        painter.drawImage(QRect(imgTip2.width(), 0, W, imgTip2.height()), imgTip2);
    painter.drawImage(0, 0, imgTip1);
    painter.drawImage(W - imgTip3.width(), 0, imgTip3);
    const QFontMetrics metrics(font());
    const int top = (H - metrics.height()) / 2;
    painter.setPen(m_fore);
    painter.drawText(QRect(W / 2 - W, top, 2 * W, metrics.height()), Qt::AlignHCenter | Qt::AlignTop, m_text);
}

void frmTIP::mouseMoveEvent(QMouseEvent*)
{
    HideTooltip();
}

bool frmTIP::eventFilter(QObject* watched, QEvent* event)
{
    const auto* owner = qobject_cast<QWidget*>(watched);
    if (owner != nullptr && event->type() == QEvent::WindowStateChange && owner->isMinimized())
        HideTooltip();
    return false;
}

}  // namespace omx
