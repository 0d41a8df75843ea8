// A floor for the playback CPU benchmark: the least a Qt 6 program does to
// keep the player's two timers running in a shown window of its size, a
// 30 ms tick and a 50 ms poll. With "draw" the 30 ms tick also moves a
// title one pixel in a 185 x 14 box, as the player's title does; without
// it nothing is drawn, and what is left is the cost of waking up. The
// title is drawn once into a picture and only placed on each tick, the
// cheapest way Qt's widgets can move it.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class TitleBox : public QWidget {
public:
    explicit TitleBox(QWidget* parent)
        : QWidget(parent)
        , m_picture(600, 14, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_picture.fill(Qt::black);
        QPainter painter(&m_picture);
        painter.setPen(Qt::white);
        painter.drawText(0, 11, QStringLiteral("A title that is longer than its box  ---  A title that is longer"));
    }

    void step()
    {
        m_left = m_left < -400 ? 0 : m_left - 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(m_left, 0, m_picture); }

private:
    QImage m_picture;
    int m_left = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool draw = argc > 1 && std::strcmp(argv[1], "draw") == 0;
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(293, 277);
    TitleBox title(&window);
    title.setGeometry(15, 30, 185, 14);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (draw)
            title.step();
    });
    tick.start(30);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {});
    poll.start(50);
    return QApplication::exec();
}
