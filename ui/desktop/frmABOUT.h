#pragma once

#include "desktop/SkinnedBox.h"

namespace omx {

// The About window: the player's name, version and licence, and the
// libraries it is built on with their versions, in the look of the skin in
// use. One at a time: asking again brings the open one forward.
class frmABOUT : public SkinnedBox {
    Q_OBJECT

public:
    static void Open(QWidget& owner, int skin);

private:
    frmABOUT(QWidget& owner, int skin);
};

}  // namespace omx
