#include "CellPreload.h"

#include "Plugin.h"

namespace omx {

CellPreload::CellPreload(std::vector<std::string> files)
    : m_loading([files = std::move(files)] {
        std::vector<Library> libraries;
        for (const std::string& file : files) {
            // Only files whose names make them cells, as the Brain reads them.
            if (progIdOfFileName(file).empty())
                continue;
            if (std::optional<Library> library = Library::load(file))
                libraries.push_back(std::move(*library));
        }
        return libraries;
    })
{
}

std::vector<Library> CellPreload::finish()
{
    return std::move(m_loading.get());
}

}  // namespace omx
