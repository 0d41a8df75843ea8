#pragma once

#include "AudioEngine.h"
#include "Object.h"

#include <string>

namespace omx {

// The audio cell: plays one file or network stream at a time through the
// audio engine and answers the user interface's playback commands and
// queries. It never sends impulses itself.
class Voice final : public Object {
public:
    // The engine version this cell was built for (high 16 bits).
    static constexpr uint32_t kExpectedEngineVersion = 0x0203;

protected:
    CallStatus call(std::string_view member, Args args, Variant& result) override;

private:
    CallStatus Connect(Args args, Variant& result);
    CallStatus Disconnect(Args args, Variant& result);
    CallStatus ProcessImpulse(Args args, Variant& result);

    // Each handler answers the impulse's result code; RESULT_ERROR when a
    // value cannot be read or a query cannot be answered.
    int32_t handle(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    int32_t playFile(const Variant& path, Variant& started);
    void stopPlayback();
    int32_t pause(const Variant& wParam);
    int32_t answerSeconds(std::optional<int64_t> bytes, Variant& answer);
    int32_t answerTimeText(bool remaining, Variant& answer);
    int32_t answerBitRate(Variant& answer);
    int32_t answerSpectrum(const Variant& lastIndex, Variant& values);
    void applyEffects();
    void openOutput();
    std::optional<double> seconds(std::optional<int64_t> bytes);

    audio::AudioEngine& m_engine = audio::AudioEngine::instance();
    ObjectRef m_server;
    audio::Handle m_channel = 0;
    bool m_outputOpen = false;
    bool m_playing = false;
    int32_t m_volume = 0;
    int64_t m_fileSize = 0;
    int32_t m_tempo = 0;
    int32_t m_pitch = 0;
};

// "03:07" for 187 seconds; minutes above 99 take more digits.
std::string timeText(int64_t seconds);

}  // namespace omx
