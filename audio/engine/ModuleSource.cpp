#include "ModuleSource.h"

#include "AudioLog.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <fstream>

namespace omx::audio {

namespace {

// What libopenmpt's look at the first bytes of a file says of it, from the
// start of the stream; a failure to read counts as no module.
int probe(std::istream& file)
{
    try {
        return openmpt::probe_file_header(openmpt::probe_file_header_flags_default2, file);
    } catch (const std::exception&) {
        // libopenmpt reports a file it cannot read by throwing.
        return openmpt::probe_file_header_result_failure;
    }
}

}  // namespace

std::unique_ptr<ModuleSource> ModuleSource::open(const std::string& path, OpenError& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        qCWarning(audioLog, "libopenmpt cannot read %s", path.c_str());
        error = OpenError::NoAccess;
        return nullptr;
    }
    // Loading sets up megabytes of player state before it finds out that a
    // file is no module; the look at its first bytes knows that at once.
    if (probe(file) == openmpt::probe_file_header_result_failure) {
        qCWarning(audioLog, "libopenmpt cannot load %s: no module format it knows", path.c_str());
        error = OpenError::NotSupported;
        return nullptr;
    }
    file.clear();
    file.seekg(0);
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
    return file && probe(file) == openmpt::probe_file_header_result_success;
}

}  // namespace omx::audio
