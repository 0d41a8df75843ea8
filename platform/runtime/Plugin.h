#pragma once

// What every plug-in library exports, and the helpers behind it.
//
// A plug-in exports three C entry points:
//   int32_t DllRegisterServer();    records its ProgID and path in the class registry
//   int32_t DllUnregisterServer();  removes it again
//   omx::Dispatch* OmxCreateObject(const char* progId);
//                                   a new object with one reference, or null when the
//                                   library does not serve that ProgID
// The registration entry points return 0 on success and a negative code on failure.

#include "AsciiCase.h"
#include "Dispatch.h"
#include "ObjectRef.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace omx {

inline constexpr const char* kRegisterEntryPoint = "DllRegisterServer";
inline constexpr const char* kUnregisterEntryPoint = "DllUnregisterServer";
inline constexpr const char* kCreateEntryPoint = "OmxCreateObject";

inline constexpr int32_t kRegistrationOk = 0;
inline constexpr int32_t kRegistrationFailed = INT32_MIN + 0x40200;

using RegistrationEntryPoint = int32_t();
using CreateEntryPoint = Dispatch*(const char* progId);

// Registers the ProgID for the library that contains the given address.
int32_t registerServer(std::string_view progId, const void* addressInLibrary);
int32_t unregisterServer(std::string_view progId);

// The ProgID carried by a plug-in file name: the bare name up to its second
// dot ("Dovide.Sonell.so" gives "Dovide.Sonell"). Empty when the name has
// fewer than two dots, as "libomxruntime.so" has.
std::string progIdOfFileName(std::string_view fileName);

// Creates an object from its ProgID through the class registry; empty when
// the ProgID is not registered or its library does not create the object.
ObjectRef createObject(std::string_view progId);

}  // namespace omx

#define OMX_EXPORT extern "C" __attribute__((visibility("default")))

// Exports the three entry points for a library that serves one class.
#define OMX_PLUGIN_CLASS(ProgId, ClassName)                                                                            \
    OMX_EXPORT omx::Dispatch* OmxCreateObject(const char* progId)                                                      \
    {                                                                                                                  \
        return (progId != nullptr && omx::equalsIgnoringCase(progId, ProgId)) ? new (std::nothrow) ClassName           \
                                                                              : nullptr;                               \
    }                                                                                                                  \
    OMX_EXPORT int32_t DllRegisterServer()                                                                             \
    {                                                                                                                  \
        static const char here = 0;                                                                                    \
        return omx::registerServer(ProgId, &here);                                                                     \
    }                                                                                                                  \
    OMX_EXPORT int32_t DllUnregisterServer()                                                                           \
    {                                                                                                                  \
        return omx::unregisterServer(ProgId);                                                                          \
    }
