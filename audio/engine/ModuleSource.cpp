#include "ModuleSource.h"

#include "AudioLog.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <fstream>

namespace omx::audio {

std::unique_ptr<ModuleSource> ModuleSource::open(const std::string& path, OpenError& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        qCWarning(audioLog, "libopenmpt cannot read %s", path.c_str());
        error = OpenError::NoAccess;
        return nullptr;
    }
    try {
        auto module = std::make_unique<openmpt::module>(file);
        module->set_repeat_count(0);
        module->ctl_set_text("play.at_end", "stop");
        return std::unique_ptr<ModuleSource>(new ModuleSource(std::move(module)));
    } catch (const std::exception& failure) {
        // libopenmpt reports a file it cannot load by throwing.
        qCWarning(audioLog, "libopenmpt cannot load %s: %s", path.c_str(), failure.what());
        error = looksLikeModule(path) ? OpenError::Damaged : OpenError::NotSupported;
        return nullptr;
    }
}

ModuleSource::ModuleSource(std::unique_ptr<openmpt::module> module)
    : m_module(std::move(module))
    , m_lengthFrames(static_cast<int64_t>(std::llround(m_module->get_duration_seconds() * kSampleRate)))
{
}

ModuleSource::~ModuleSource() = default;

int ModuleSource::read(float* interleaved, int frames)
{
    return static_cast<int>(
        m_module->read_interleaved_stereo(kSampleRate, static_cast<std::size_t>(frames), interleaved));
}

bool ModuleSource::seek(int64_t frame)
{
    m_module->set_position_seconds(static_cast<double>(frame) / kSampleRate);
    return true;
}

bool looksLikeModule(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    try {
        return file
            && openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, file)
            == openmpt::probe_file_header_result_success;
    } catch (const std::exception&) {
        // libopenmpt reports a file it cannot read by throwing.
        return false;
    }
}

}  // namespace omx::audio
