// The reference for the start-up benchmark: the least a Qt 6 program does to
// show one window of the player's size, filled with one colour.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(128, 128, 238)); }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(293, 277);
    window.show();
    return QApplication::exec();
}
