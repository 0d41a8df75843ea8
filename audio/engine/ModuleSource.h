#pragma once

#include "OpenError.h"
#include "Source.h"

#include <memory>
#include <string>

namespace openmpt {
class module;
}

namespace omx::audio {

// Tracker modules (MOD, S3M, XM, IT, MTM, UMX, MO3 and more), rendered with
// libopenmpt. A module plays once and stops where the song would jump back,
// so its length is known up front.
class ModuleSource final : public Source {
public:
    static constexpr int kSampleRate = 44100;

    // Empty when libopenmpt cannot load the file; error then says why.
    static std::unique_ptr<ModuleSource> open(const std::string& path, OpenError& error);
    ~ModuleSource() override;

    int read(float* interleaved, int frames) override;
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override { return m_lengthFrames; }
    int sampleRate() const override { return kSampleRate; }
    int channels() const override { return 2; }

private:
    explicit ModuleSource(std::unique_ptr<openmpt::module> module);
    std::unique_ptr<openmpt::module> m_module;
    int64_t m_lengthFrames;
};

// Whether the first bytes of a file look like a tracker module.
bool looksLikeModule(const std::string& path);

}  // namespace omx::audio
