#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <cstdint>

class QImage;
class QWidget;
class QWindow;
struct xcb_connection_t;

namespace omx {

// Writes a widget's freshly drawn pixels straight into its place in the X
// window, past the toolkit's repaint and flush: one image request, no paint
// event, no wait for the server. Or keeps a bigger picture on the server and
// shows a part of it there: one copy request, no pixels sent at all. The
// moving title and the pulsing rows change 33 times a second, and each change
// through a repaint costs several times what it draws.
//
// What is written this way is not in the toolkit's own copy of the window, so
// when the server asks for the window again (uncovered, restored) or the
// widget moves, the widget is repainted whole before the toolkit shows that
// copy. Without an X server (Wayland, offscreen), at a fractional scale, or
// where another widget lies over the area, write() refuses and the caller
// repaints as before.
class ScreenWriter : public QObject {
public:
    explicit ScreenWriter(QWidget& widget);
    ~ScreenWriter() override;
    ScreenWriter(const ScreenWriter&) = delete;
    ScreenWriter& operator=(const ScreenWriter&) = delete;

    // Shows the picture (the area's size at the screen's pixel ratio) in the
    // area of the widget (widget pixels) now; false when it cannot.
    bool write(const QRect& area, const QImage& picture);
    // Sends a picture (at the screen's pixel ratio) to the server to keep,
    // in place of the last; false when it cannot.
    bool keep(const QImage& picture);
    // Makes an empty picture of this size (its pixels) to keep in place of
    // the last, to be filled in parts; false when it cannot.
    bool keepEmpty(QSize size);
    // Sends a picture into the kept one at `at` (its pixels); false when it
    // cannot.
    bool keepPart(const QImage& picture, QPoint at);
    // Which picture is kept: another one after each keep, 0 when there is
    // none (a new X window for the widget frees it).
    std::uint32_t keptId() const { return m_kept; }

    // While one lives, what every writer writes goes to the server together
    // when the last ends: a tick that moves the title and pulses the rows
    // sends its requests at once and wakes the server once.
    class Together {
    public:
        Together();
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
    };
    // Shows the kept picture's part from `from` (picture pixels at ratio 1)
    // in the area of the widget now; false when it cannot.
    bool writeKept(const QRect& area, QPoint from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The X window the widget's pixels lie in, set up for writing; 0 when
    // there is none to write to.
    std::uint32_t target();
    // The whole-number pixel ratio the screen draws at, else 0.
    int scale() const;
    // The area's place in the X window, in its pixels at ratio k; empty
    // when another widget lies over it.
    QRect placeOf(const QRect& area, int k) const;
    void freeContext();
    void freeKept();
    // Sends the requests written, now or at the end of a Together.
    void send();

    QWidget& m_widget;
    // The X connection, asked for once: the tick writes through it 33 times
    // a second. Null without an X server.
    xcb_connection_t* m_connection = nullptr;
    QPointer<QWindow> m_watched;  // the top-level window whose exposures repaint the widget
    std::uint32_t m_drawable = 0;
    std::uint32_t m_context = 0;  // a graphics context for m_drawable's depth
    std::uint8_t m_depth = 0;  // m_drawable's
    std::uint32_t m_kept = 0;  // the kept picture's pixmap, for m_drawable
    QRect m_keptRect;  // its size, in its pixels
    bool m_written = false;  // pixels written since the widget last asked for a repaint
};

}  // namespace omx
