#include "window/TabOrder.h"

#include "OmButton.h"
#include "OmList.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "widgets/MainControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <vector>

namespace omx {

void orderTabStops(const MainControls& form)
{
    // A frame covers the playlist; its controls follow the playlist, so the
    // focus the hidden playlist gives up goes into the frame.
    std::vector<QWidget*> stops { form.playlist, form.lyricsBox, form.slider(Slider::Lyrics), form.browserList,
        form.fileTypes, form.fileTypesClose };
    for (const EffectEntry& entry : kEffects)
        stops.push_back(form.effectSlider(entry.effect));
    stops.insert(stops.end(),
        { form.button(Button::ResetEffects), form.searchBox, form.searchResults, form.button(Button::Previous),
            form.button(Button::Play), form.button(Button::Pause), form.button(Button::Stop), form.button(Button::Next),
            form.slider(Slider::Position), form.slider(Slider::Volume), form.button(Button::AddMenu),
            form.button(Button::RemoveMenu), form.button(Button::MiscMenu), form.button(Button::ListsMenu),
            form.toggle(Toggle::Effects), form.toggle(Toggle::Info), form.toggle(Toggle::Lyrics),
            form.button(Button::Menu), form.toggle(Toggle::TopMost), form.button(Button::Minimize),
            form.button(Button::Close) });
    QWidget* previous = nullptr;
    for (QWidget* stop : stops) {
        // Controls a skin leaves out, and the lyrics box before it is made.
        if (stop == nullptr)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

}  // namespace omx
