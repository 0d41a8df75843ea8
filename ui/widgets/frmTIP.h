#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace omx {

// The skinned tooltip: a borderless window without a taskbar button that
// names the skin control under the pointer. It is drawn from the skin's left
// end, stretched middle and right end pictures with the text centred, and
// shown below the pointer until its time-out passes without a new showing.
class frmTIP : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    // The tip hides whenever `owner` (the main window) is minimised.
    explicit frmTIP(QWidget& owner);

    // Shows Helptext below the pointer for timeOut milliseconds; an empty
    // text does nothing.
    void ShowTooltip(const QString& Helptext, int timeOut);
    // Stops the time-out and hides the window, which stays loaded.
    void HideTooltip();
    // The text colour, 0xRRGGBB, as the skin gives it.
    void ForeColor(std::uint32_t rgb);
    const QString& text() const { return m_text; }

    // The skin's pictures: left end, middle (stretched) and right end.
    QImage imgTip1;
    QImage imgTip2;
    QImage imgTip3;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_text;
    QColor m_fore = Qt::white;
    QTimer tmrTimeOut;
};

}  // namespace omx
