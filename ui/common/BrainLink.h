#pragma once

#include "ObjectRef.h"
#include "Variant.h"

#include <cstdint>

namespace omx {

// The user-interface cell as the rest of the cell reaches it: the Brain it
// is connected to, and the way impulses go there.
class BrainLink {
public:
    virtual ~BrainLink() = default;
    virtual int32_t sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2) = 0;
    virtual ObjectRef Server() const = 0;
};

}  // namespace omx
