#include "playback/OrderedFileWriter.h"

#include "common/UiLog.h"

#include "AtomicFile.h"

namespace omx {

OrderedFileWriter::OrderedFileWriter()
{
    // One thread runs the queue in order, so two writes never overlap.
    m_thread.setMaxThreadCount(1);
}

OrderedFileWriter::~OrderedFileWriter()
{
    finish();
}

void OrderedFileWriter::write(std::filesystem::path file, std::function<std::string()> make)
{
    m_thread.start([this, file = std::move(file), make = std::move(make)] {
        if (writeFileAtomically(file, make()))
            return;
        qCWarning(uiLog) << "Could not write" << file.c_str();
        m_failed = true;
    });
}

}  // namespace omx
