// The reference for the start-up benchmark: the least a Qt 6 program does to
// show one window of the player's size, filled with one colour. Started with
// --caption it also writes one line of text, as any window with a title
// does: the font configuration and a font are then part of its start.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class Window : public QWidget {
public:
    explicit Window(bool caption)
        : m_caption(caption)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 238));
        if (m_caption)
            painter.drawText(10, 20, QStringLiteral("Ombrix v0.1"));
    }

private:
    bool m_caption;
};

}  // namespace

int main(int argc, char* argv[])
{
    const bool caption = argc > 1 && std::strcmp(argv[1], "--caption") == 0;
    QApplication app(argc, argv);
    Window window(caption);
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(293, 277);
    window.show();
    return QApplication::exec();
}
