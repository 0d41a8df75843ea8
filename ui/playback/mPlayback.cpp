#include "mPlayback.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmSlider.h"
#include "Settings.h"
#include "frmMAIN.h"
#include "mSettings.h"
#include "mVisualizer.h"

#include <QLabel>

namespace omx::mPlayback {

namespace {

PlaybackFlags g_flags;

OmSlider* slider(std::size_t index)
{
    frmMAIN* form = frmMAIN::instance();
    return form != nullptr ? form->sldSkin[index] : nullptr;
}

OmList* playlist()
{
    frmMAIN* form = frmMAIN::instance();
    return form != nullptr ? form->lstPlaylist : nullptr;
}

// Puts a position on its slider and reads it back: the slider keeps it in
// its range, so 120 on the volume slider comes back as 100.
int clampedOnSlider(std::size_t index, int value)
{
    OmSlider* target = slider(index);
    if (target == nullptr)
        return value;
    target->Value(value);
    target->Refresh();
    return target->Value();
}

// Stores an effect's slider position, shows the value the listener hears
// on its label and sends that value to the audio cell.
void applyEffect(std::size_t index, const char* key, const char* label, int32_t impulse, int stored, int sent)
{
    mSettings::WriteSetting(key, integerToSetting(stored));
    if (frmMAIN* form = frmMAIN::instance())
        form->lblEffects[index]->setText(QString::fromLatin1(label) + QString::number(sent));
    mVisualizer::sendBrainValue(impulse, sent);
}

// One step in list order; false when there is nowhere to go.
bool stepInOrder(OmList& list, int direction)
{
    ListItems& items = list.items();
    const int32_t current = items.ListCurrent();
    const int32_t last = items.ListCount() - 1;
    if (direction > 0 && current != -1 && current != last)
        items.ListCurrent(current + 1);
    else if (direction < 0 && current != -1 && current != 0)
        items.ListCurrent(current - 1);
    else if (g_flags.RepeatList)
        items.ListCurrent(direction > 0 ? 0 : last);
    else
        return false;
    return true;
}

void step(int direction)
{
    OmList* list = playlist();
    if (list == nullptr)
        return;
    if (g_flags.RepeatItem) {
        if (list->items().ListCurrent() >= 0)
            PlayCurrent();
        list->HighlightCurrent();
        return;
    }
    // Every item is tried at most once, so a list without a playable item
    // ends instead of going round for ever.
    for (int32_t tries = list->items().ListCount(); tries > 0; --tries) {
        if (!stepInOrder(*list, direction))
            return;
        if (PlayCurrent()) {
            list->HighlightCurrent();
            return;
        }
    }
}

}  // namespace

PlaybackFlags& flags()
{
    return g_flags;
}

bool PlayFile(const std::string& path)
{
    Variant file = path;
    Variant started = false;
    frmMAIN* form = frmMAIN::instance();
    const int32_t window = form != nullptr ? static_cast<int32_t>(form->winId()) : 0;
    mVisualizer::sendBrainImpulse(IMPULSE_PLAY_FILE, window, file, started);
    return started.toBoolOr(false);
}

bool PlayCurrent()
{
    OmList* list = playlist();
    if (list == nullptr)
        return false;
    const ListItems& items = list->items();
    const int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount())
        return false;
    if (!PlayFile(std::string(items.ListData(current))))
        return false;
    frmMAIN* form = frmMAIN::instance();
    form->SetTitle(QString::fromUtf8(items.List(current)));
    form->SetScrollText(form->windowTitle());
    Variant length = 0;
    Variant unused = 0;
    mVisualizer::sendBrainImpulse(IMPULSE_GET_LENGTH, 0, length, unused);
    if (length.toInt32Or(0) > 0) {
        OmSlider& position = *form->sldSkin[0];
        position.Value(0);
        position.Max(length.toInt32Or(0));
        position.Enabled(true);
    }
    return true;
}

void PlayNext()
{
    step(1);
}

void PlayPrevious()
{
    step(-1);
}

void TogglePause()
{
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, false);
}

void PausePlayback()
{
    mVisualizer::sendBrainValue(IMPULSE_PAUSE, true);
}

void StopPlayback()
{
    if (frmMAIN* form = frmMAIN::instance()) {
        form->SetTitle(frmMAIN::versionCaption());
        form->SetScrollText(form->windowTitle());
        form->sldSkin[0]->Enabled(false);
    }
    mVisualizer::sendBrainValue(IMPULSE_STOP, 0);
}

void SeekTo(int seconds)
{
    mVisualizer::sendBrainValue(IMPULSE_SEEK, clampedOnSlider(0, seconds));
}

void SetVolume(int value)
{
    const int volume = clampedOnSlider(1, value);
    mVisualizer::sendBrainValue(IMPULSE_SET_VOLUME, volume);
    mSettings::WriteSetting("MusicVolume", integerToSetting(volume));
}

void SetTempo(int value)
{
    // 49, 50 and 51 all mean "unchanged": the slider snaps to its middle.
    int tempo = value - 50;
    if (tempo >= -1 && tempo <= 1) {
        clampedOnSlider(3, 50);
        tempo = 0;
    }
    applyEffect(3, "Effect_Tempo", "Tempo = ", IMPULSE_SET_TEMPO, tempo + 50, tempo);
}

void SetPitch(int value)
{
    applyEffect(4, "Effect_Pitch", "Pitch = ", IMPULSE_SET_PITCH, value, value - 20);
}

void SetEcho(int value)
{
    applyEffect(5, "Effect_Echo", "Echo = ", IMPULSE_SET_ECHO, value, value);
}

void SetReverb(int value)
{
    applyEffect(6, "Effect_Reverb", "Reverb = ", IMPULSE_SET_REVERB, value, value);
}

void SetBass(int value)
{
    applyEffect(7, "Effect_Bass", "Bass = ", IMPULSE_SET_BASS, value, value - 15);
}

void SetMid(int value)
{
    applyEffect(8, "Effect_Mid", "Mid = ", IMPULSE_SET_MID, value, value - 15);
}

void SetTreble(int value)
{
    applyEffect(9, "Effect_Treble", "Treble = ", IMPULSE_SET_TREBLE, value, value - 15);
}

}  // namespace omx::mPlayback
