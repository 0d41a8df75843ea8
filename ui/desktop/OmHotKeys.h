#pragma once

#include "desktop/HotKeyError.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace omx {

// System-wide key combinations under names of their own: each registered
// combination gets a unique id from the process's atom table, is grabbed
// for the whole desktop, and comes back as HotKeyPress with its name,
// whichever program has the focus. Releasing the object frees them all.
class OmHotKeys : public QObject {
    Q_OBJECT

public:
    OmHotKeys();
    ~OmHotKeys() override;

    std::int32_t hWndToCapture() const { return m_window; }
    // The window the keys belong to; set it before RegisterKey.
    void hWndToCapture(std::int32_t window) { m_window = window; }

    // eModifiers: 1 Alt, 2 Ctrl, 4 Shift, 8 the logo key. Names are cut to
    // 32 characters. Errors 0x8004041C (the name is taken), 0x8004041A (no
    // id left) and 0x8004041B (the combination is held elsewhere, or there
    // is no X server).
    std::optional<HotKeyError> RegisterKey(const QString& sName, std::int32_t eModifiers, std::int32_t eKey);
    // Error 0x80040419 when no key has exactly this name.
    std::optional<HotKeyError> UnregisterKey(const QString& sName);
    void Clear();

    // A hot-key message: wParam the id, lParam the modifiers in its low and
    // the key in its high 16 bits.
    void WM_HOTKEY(std::int32_t wParam, std::int32_t lParam);
    void WM_DESTROY();

signals:
    void HotKeyPress(const QString& sName, std::int32_t eModifiers, std::int32_t eKey);

private:
    struct Entry {
        QString name;
        QString atomName;
        std::uint16_t atom = 0;
        std::int32_t key = 0;
        std::int32_t modifiers = 0;
    };

    std::vector<Entry>::iterator FindKey(const QString& sName);
    void release(const Entry& entry);

    std::int32_t m_window = 0;
    std::vector<Entry> m_keys;
};

}  // namespace omx
