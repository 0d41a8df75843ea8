// How the main window's controls follow the player state and the command
// table's check marks: they show both and hold neither.
#include "window/frmMAIN.h"

#include "OmPopupMenu.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "frames/mLyrics.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "widgets/ControlNames.h"
#include "widgets/FramePanel.h"
#include "window/ScrollTimer.h"
#include "window/mInfoDisplay.h"

#include <QLabel>

namespace omx {

namespace {

// The skin's toggle that shows a command's check mark, if it has one.
std::optional<Toggle> commandToggle(Command command)
{
    for (std::size_t i = 0; i < kToggleCommands.size(); ++i) {
        if (kToggleCommands[i] == command)
            return static_cast<Toggle>(i);
    }
    return std::nullopt;
}

// The index of the command's menu item, once the menu is built.
std::optional<std::int32_t> menuItem(const OmPopupMenu* menu, Command command)
{
    const char* key = commandEntry(command).menuKey;
    if (menu == nullptr || key == nullptr)
        return std::nullopt;
    return menu->IndexForKey(QString::fromLatin1(key));
}

}  // namespace

void frmMAIN::followState()
{
    connect(&m_state, &PlayerState::itemChanged, this, &frmMAIN::showItem);
    connect(&m_state, &PlayerState::statusChanged, this, [this] {
        m_controls.slider(Slider::Position)->Enabled(m_state.seekable());
        setAccessibleDescription(statusName(m_state.status()));
    });
    connect(&m_state, &PlayerState::lengthChanged, this, [this] {
        OmSlider& position = *m_controls.slider(Slider::Position);
        // A stream's length may turn up while it plays, past its start.
        if (m_state.seekable()) {
            position.Max(m_state.length());
            position.Value(m_state.position());
            mInfoDisplay::RefreshInfoDisplay(m_controls);
        }
        position.Enabled(m_state.seekable());
    });
    connect(&m_state, &PlayerState::refused, this, [this](const QString& title, const QString& reason) {
        m_scrollTimer->showNotice(QStringLiteral("Cannot play %1: %2").arg(title, reason));
    });
    connect(&m_state, &PlayerState::positionChanged, this, &frmMAIN::showPosition);
    connect(&m_state, &PlayerState::polled, this, [this] {
        // A minimised window shows no slider or time to move; the first tick
        // after it is restored puts both right again.
        if (isMinimized())
            return;
        showPosition();
        mInfoDisplay::RefreshInfoDisplay(m_controls);
    });
    connect(&m_state, &PlayerState::volumeChanged, this, [this] {
        if (OmSlider* volume = m_controls.slider(Slider::Volume)) {
            volume->Value(m_state.volume());
            volume->Refresh();
        }
    });
    connect(&m_state, &PlayerState::effectChanged, this, &frmMAIN::showEffect);
    connect(&m_commands, &Commands::checkedChanged, this, &frmMAIN::showChecked);
    connect(&m_commands, &Commands::enabledChanged, this, [this](Command command, bool enabled) {
        if (const auto item = menuItem(m_menu.get(), command))
            m_menu->Enabled(*item, enabled);
    });
}

void frmMAIN::showItem()
{
    SetTitle(m_state.caption());
    SetScrollText(m_state.caption());
    if (m_state.status() == PlayerState::Status::Stopped) {
        mInfoDisplay::ClearInfoDisplay(m_controls);
        return;
    }
    mInfoDisplay::RefreshInfoDisplay(m_controls);
    if (m_controls.frame(Frame::Lyrics)->isVisible())
        mLyrics::ShowLyrics(m_controls, false);
}

void frmMAIN::showPosition()
{
    OmSlider& position = *m_controls.slider(Slider::Position);
    if (isMinimized() || position.IsSliderMouseControled())
        return;
    // The slider repaints on every Value; the position changes once a second.
    if (position.Value() != m_state.position())
        position.Value(m_state.position());
}

void frmMAIN::showEffect(Effect effect)
{
    // The effects frame shows every effect when it first shows.
    if (!m_controls.frameControlsMade(Frame::Effects))
        return;
    const EffectEntry& entry = effectEntry(effect);
    const int position = m_state.effectPosition(effect);
    OmSlider& slider = *m_controls.effectSlider(effect);
    if (slider.Value() != position) {
        slider.Value(position);
        slider.Refresh();
    }
    m_controls.effectLabel(effect)->setText(
        QString::fromLatin1(entry.label) + QString::number(position - entry.offset));
}

void frmMAIN::showChecked(Command command, bool checked)
{
    if (const auto item = menuItem(m_menu.get(), command))
        m_menu->Checked(*item, checked);
    // The skin makes the frames' toggles; until then only the menu shows.
    if (const auto toggle = commandToggle(command); toggle && m_controls.toggle(*toggle) != nullptr)
        m_controls.toggle(*toggle)->Value(checked);
}

}  // namespace omx
