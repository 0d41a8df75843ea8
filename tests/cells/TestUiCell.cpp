// A user-interface cell for tests of the host, "Test.Ui.so". It answers the
// host's window request with a real window, logs what reaches it
// ("open <command line>", "copydata <bytes>", "state minimized|normal",
// "quit", "shutdown") and quits when a later start hands it "quit". The
// command line "minimized" starts it minimised; the restore impulse shows it
// in its normal state.
#include "CellLog.h"
#include "CellObject.h"
#include "CopyDataEvent.h"
#include "Impulses.h"
#include "Plugin.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

using namespace omx;

// Declared ahead because TestWindow keeps a reference to the cell, and its event handler, defined
// further down, calls quit() on it.
class TestUiCell;

class TestWindow : public QWidget {
public:
    explicit TestWindow(TestUiCell& cell)
        : m_cell(cell)
    {
        resize(200, 100);
    }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override
    {
        // Each change of window state is logged, including the one from showMinimized() and the
        // restore in handleFamily. The event is then passed on so that Qt still handles it.
        if (event->type() == QEvent::WindowStateChange)
            logCellEvent(isMinimized() ? "state minimized" : "state normal");
        QWidget::changeEvent(event);
    }

private:
    TestUiCell& m_cell;
};

class TestUiCell final : public CellObject {
public:
    void quit()
    {
        Variant open = false;
        Variant unused = 0;
        Variant result;
        Variant message = IMPULSE_UI_FAMILY;
        Variant sub = SUB_UI_OPEN_OR_QUIT;
        // Sends the UI family impulse with SUB_UI_OPEN_OR_QUIT and lParam1 false back to this cell
        // through its own late-bound ProcessImpulse. That reaches the last branch of handleFamily,
        // which logs "quit", drops the window and sends shutdown to the Brain.
        callLateBound(ObjectRef::share(this), "ProcessImpulse", { &message, &sub, &open, &unused }, result);
    }

protected:
    void onDisconnect() override { logCellEvent("disconnect"); }

    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override
    {
        // Start and shutdown are only logged and answered with plain RESULT_PROCESSED, never
        // selfishly.
        if (uMsg == IMPULSE_START || uMsg == IMPULSE_SHUTDOWN) {
            logCellEvent(uMsg == IMPULSE_START ? "start" : "shutdown");
            return RESULT_PROCESSED;
        }
        if (uMsg != IMPULSE_UI_FAMILY)
            return RESULT_NOT_PROCESSED;
        handleFamily(wParam.toInt32Or(0), lParam1, lParam2);
        // Every sub of the UI family is answered selfishly, even one that handleFamily ignores.
        return RESULT_SELFISH_PROCESSED;
    }

private:
    void handleFamily(int32_t sub, Variant& lParam1, const Variant& lParam2)
    {
        // The other branches dereference m_window, so they rely on the host asking for the window
        // before it opens, restores or quits the cell.
        if (sub == SUB_UI_CREATE_WINDOW) {
            m_window = std::make_unique<TestWindow>(*this);
            lParam1 = static_cast<int32_t>(m_window->winId());
        } else if (sub == SUB_UI_OPEN_OR_QUIT && lParam1.toBoolOr(false)) {
            const std::string commandLine = lParam2.toTextOr("");
            logCellEvent("open " + commandLine);
            if (commandLine == "minimized")
                m_window->showMinimized();
            else
                m_window->show();
        } else if (sub == SUB_UI_MINIMIZE && !lParam1.toBoolOr(true)) {
            // Only the minimized flag is cleared, so any other window state stays as it was.
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
            m_window->show();
        } else if (sub == SUB_UI_OPEN_OR_QUIT) {
            logCellEvent("quit");
            m_window.reset();
            Variant none1 = 0;
            Variant none2 = 0;
            // Tells the Brain to shut down, with wParam 0 and two throwaway lParams.
            sendToBrain(IMPULSE_SHUTDOWN, 0, none1, none2);
        }
    }

    std::unique_ptr<TestWindow> m_window;
};

bool TestWindow::event(QEvent* event)
{
    // Every event that is not a copy-data event keeps its normal widget handling.
    if (event->type() != CopyDataEvent::kType)
        return QWidget::event(event);
    const QByteArray& bytes = static_cast<CopyDataEvent*>(event)->data();
    logCellEvent("copydata " + bytes.toStdString());
    if (bytes == "quit")
        QTimer::singleShot(0, [cell = &m_cell] { cell->quit(); });
    // A copy-data event counts as handled whatever bytes it carries.
    return true;
}

}  // namespace

OMX_PLUGIN_CLASS("Test.Ui", TestUiCell)
