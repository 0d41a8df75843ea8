#pragma once

#include "model/Command.h"
#include "model/Effects.h"

#include <QColor>
#include <QRect>

#include <array>
#include <cstddef>
#include <functional>

class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace omx {

class Commands;
class FramePanel;
class PlayerState;
class OmButton;
class OmList;
class OmPopupMenu;
class OmSlider;
class OmToogle;
class TextSurface;
class frmTIP;

// The skin's control arrays, by what each element is.
enum class Button {
    Close,
    Minimize,
    Menu,
    Previous,
    Play,
    Pause,
    Stop,
    Next,
    AddMenu,
    RemoveMenu,
    MiscMenu,
    ListsMenu,
    ResetEffects,
};
enum class Toggle { TopMost, Lyrics, Effects, Info };
// The effects' sliders follow in the order of the effects table.
enum class Slider { Position, Volume, Lyrics, FirstEffect };
enum class Frame { Lyrics, Browser, FileTypes, Effects, Info, Search };

// The command whose check mark each toggle shows and switches.
inline constexpr std::array<Command, 4> kToggleCommands {
    Command::TopMost,
    Command::ShowLyrics,
    Command::ShowEffects,
    Command::ShowInfo,
};

inline constexpr std::size_t kButtonCount = 13;
inline constexpr std::size_t kToggleCount = kToggleCommands.size();
inline constexpr std::size_t kSliderCount = 3 + kEffects.size();
inline constexpr std::size_t kFrameCount = 6;

// The main window's controls, as the window hands them to the skin loader,
// the frame layout and the frames: what each of them places, fills or
// reads. The window owns every control; nothing here outlives it.
struct MainControls {
    QWidget* window = nullptr;
    TextSurface* scrollText = nullptr;
    TextSurface* infoDisplay = nullptr;
    OmList* playlist = nullptr;
    std::array<OmButton*, kButtonCount> buttons {};
    std::array<OmToogle*, kToggleCount> toggles {};
    std::array<OmSlider*, kSliderCount> sliders {};
    std::array<FramePanel*, kFrameCount> frames {};
    // The frames' controls, each null until its frame first shows (the
    // effects frame's sliders and reset button with them).
    QPlainTextEdit* lyricsBox = nullptr;
    OmList* browserList = nullptr;
    QLabel* browserPath = nullptr;
    QLabel* fileTypes = nullptr;
    QLabel* fileTypesClose = nullptr;
    std::array<QLabel*, kEffects.size()> effectLabels {};
    QLabel* infoText = nullptr;
    QLineEdit* searchBox = nullptr;
    OmList* searchResults = nullptr;
    OmPopupMenu* menu = nullptr;
    frmTIP* tip = nullptr;
    // What the controls show and the actions they run.
    PlayerState* state = nullptr;
    Commands* commands = nullptr;

    // Left by the skin for the status surfaces.
    int skinInUse = 0;
    QColor pulseStart;
    QColor pulseEnd;
    QRect infoDisplayRect;
    int sortFilesMode = 0;
    int displayMode = 0;

    // Set by the window: the skin's background picture, and a control of an
    // array made (with its handler) the first time it is asked for.
    std::function<void(const QImage&)> setBackground;
    std::function<OmButton*(Button)> makeButton;
    std::function<OmToogle*(Toggle)> makeToggle;
    std::function<OmSlider*(std::size_t)> makeSlider;
    // The lyrics frame's text box, made on the first call.
    std::function<QPlainTextEdit&()> makeLyricsBox;
    // A frame's controls, made with their handlers in the skin in use on
    // the first call.
    std::function<void(Frame)> makeFrameControls;

    OmButton* button(Button b) const { return buttons[static_cast<std::size_t>(b)]; }
    OmToogle* toggle(Toggle t) const { return toggles[static_cast<std::size_t>(t)]; }
    OmSlider* slider(Slider s) const { return sliders[static_cast<std::size_t>(s)]; }
    OmSlider* effectSlider(Effect e) const
    {
        return sliders[static_cast<std::size_t>(Slider::FirstEffect) + static_cast<std::size_t>(e)];
    }
    QLabel* effectLabel(Effect e) const { return effectLabels[static_cast<std::size_t>(e)]; }
    FramePanel* frame(Frame f) const { return frames[static_cast<std::size_t>(f)]; }
    bool frameControlsMade(Frame f) const
    {
        switch (f) {
        case Frame::Lyrics:
            return lyricsBox != nullptr;
        case Frame::Browser:
            return browserList != nullptr;
        case Frame::FileTypes:
            return fileTypes != nullptr;
        case Frame::Effects:
            return effectLabels.front() != nullptr;
        case Frame::Info:
            return infoText != nullptr;
        case Frame::Search:
            return searchBox != nullptr;
        }
        return false;
    }
};

}  // namespace omx
