#pragma once

#include <QObject>

class QWheelEvent;

namespace omx {

struct MainControls;

// What the main window needs beyond its own events: closing ends the whole
// player, a later start's command line, files dropped anywhere on the
// window, the wheel anywhere but the playlist sets the volume, and the work
// area followed as the screen changes. Installed while the window is loaded.
class MainWindowFilter : public QObject {
public:
    explicit MainWindowFilter(MainControls& form);

    void InstallWindowHooks();
    // Stops playback, stores the playlist and takes the filter off again.
    void RemoveWindowHooks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wheel(const QWheelEvent& event);

    MainControls& m_form;
    bool m_installed = false;
};

}  // namespace omx
