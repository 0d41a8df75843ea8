#pragma once

#include "OmPopupMenu.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace omx::test {

// An owner window and its menu in DejaVu Sans 8 pt, whose items are 18 pixels high.
class MenuFixture : public testing::Test {
protected:
    MenuFixture()
    {
        m_owner.resize(300, 200);
        m_menu.hWndOwner(&m_owner);
        m_menu.SetFontData(QStringLiteral("DejaVu Sans"), 8, false, 400, 1);
    }

    // ShowPopup, with whileOpen run once the popup is on the screen; it has to
    // close the menu. A menu still open after ten seconds fails the test.
    std::int32_t showMenu(const std::function<void()>& whileOpen, std::int32_t index = 0, QPoint at = { 100, 100 },
        int align = OmPopupMenu::AlignLeft, int button = OmPopupMenu::LeftButton)
    {
        QTimer::singleShot(0, whileOpen);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the menu stayed open";
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        guard.start(10000);
        return m_menu.ShowPopup(at.x(), at.y(), index, align, button);
    }

    // The open menu as drawn after `prepare`; Escape closes it afterwards.
    QImage grabMenu(const std::function<void()>& prepare = {}, std::int32_t index = 0)
    {
        QImage image;
        showMenu(
            [&] {
                if (prepare)
                    prepare();
                image = popup()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QTest::keyClick(popup(), Qt::Key_Escape);
            },
            index);
        return image;
    }

    static QWidget* popup() { return QApplication::activePopupWidget(); }

    // To the popup open now, at a point in its own coordinates.
    static void sendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        sendMouseTo(popup(), type, pos, button);
    }

    static void sendMouseTo(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button)
    {
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), changed, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    static void clickAt(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        // Both to the same popup, even when the press opens a submenu.
        QWidget* target = popup();
        sendMouseTo(target, QEvent::MouseButtonPress, pos, button);
        sendMouseTo(target, QEvent::MouseButtonRelease, pos, button);
    }

    QWidget m_owner;
    OmPopupMenu m_menu;
};

}  // namespace omx::test
