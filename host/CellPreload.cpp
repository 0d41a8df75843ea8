#include "CellPreload.h"

#include "Plugin.h"

namespace omx {

CellPreload::CellPreload(std::vector<std::string> files)
    : m_thread([this, files = std::move(files)] {
        for (const std::string& file : files) {
            // Only files whose names make them cells, as the Brain reads them.
            if (progIdOfFileName(file).empty())
                continue;
            if (std::optional<Library> library = Library::load(file))
                m_libraries.push_back(std::move(*library));
        }
    })
{
}

std::vector<Library> CellPreload::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_libraries);
}

}  // namespace omx
