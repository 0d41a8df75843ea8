#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace omx {

// FcInit keeps what it reads as the process's current configuration, the one
// Qt's font database takes up later; calling it twice is harmless.
FontWarmUp::FontWarmUp()
    : m_thread([] { FcInit(); })
{
}

}  // namespace omx
