#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace omx {

// A shared library loaded by its absolute path, unloaded with this object
// unless it is kept for objects it created.
class Library {
public:
    // Empty when the path is not absolute or the library cannot be loaded;
    // the loader's reason is then left in *error when given.
    static std::optional<Library> load(const std::filesystem::path& path, std::string* error = nullptr);

    Library(Library&& other) noexcept;
    Library& operator=(Library&& other) noexcept;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    void* symbol(const char* name) const;
    template <class Function> Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

    // Objects of a library may outlive any one holder of it, so a library that
    // created an object stays loaded until the process ends.
    void keepLoaded() { m_handle = nullptr; }

private:
    explicit Library(void* handle)
        : m_handle(handle)
    {
    }
    void* m_handle;
};

// The absolute path of the library (or program) that contains an address.
std::optional<std::filesystem::path> libraryContaining(const void* address);

}  // namespace omx
