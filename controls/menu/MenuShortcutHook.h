#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QKeyEvent;
class QWidget;

namespace omx {

class OmPopupMenu;

// Makes the shortcuts of every live menu work while the menus are closed: an
// application-wide filter sees each key press before the widget with the focus
// and hands it to the menus whose owner window holds that widget, unless the
// widget is a text box and the key one that edits text. The filter is
// installed while at least one menu is registered.
class MenuShortcutHook : public QObject {
public:
    static void RegisterMenu(OmPopupMenu* menu);
    static void UnregisterMenu(OmPopupMenu* menu);

    ~MenuShortcutHook() override;
    MenuShortcutHook(const MenuShortcutHook&) = delete;
    MenuShortcutHook& operator=(const MenuShortcutHook&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuShortcutHook() = default;
    // True when a menu took the key; it then reaches no widget.
    bool ShortcutHookProc(QWidget& focus, const QKeyEvent& event);

    // In the order of registration; the latest menu is asked first.
    std::vector<OmPopupMenu*> m_menus;
};

}  // namespace omx
