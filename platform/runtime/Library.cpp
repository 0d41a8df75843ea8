/*
 * Owns a handle from dlopen and closes it on destruction unless keepLoaded cleared it, and finds
 * through dladdr the file that holds an address.
 */
#include "Library.h"

#include <dlfcn.h>
#include <utility>

namespace omx {

std::optional<Library> Library::load(const std::filesystem::path& path, std::string* error)
{
    if (!path.is_absolute()) {
        if (error != nullptr)
            *error = "not an absolute path";
        return std::nullopt;
    }
    // RTLD_NOW resolves every symbol at once, so a missing one fails the load here; RTLD_LOCAL
    // keeps the library's symbols from resolving references in libraries loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (error != nullptr)
            *error = ::dlerror();
        return std::nullopt;
    }
    return Library(handle);
}

Library::Library(Library&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
{
}

Library& Library::operator=(Library&& other) noexcept
{
    // Swapping hands the old handle to other, which closes it when it is destroyed.
    std::swap(m_handle, other.m_handle);
    return *this;
}

Library::~Library()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
}

void* Library::symbol(const char* name) const
{
    return m_handle != nullptr ? ::dlsym(m_handle, name) : nullptr;
}

std::optional<std::filesystem::path> libraryContaining(const void* address)
{
    Dl_info info {};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return std::nullopt;
    std::error_code error;
    // A relative name resolves against the working directory; lexically_normal then drops "." and
    // ".." parts.
    const auto path = std::filesystem::absolute(info.dli_fname, error);
    if (error)
        return std::nullopt;
    return path.lexically_normal();
}

}  // namespace omx
