/*
 * Builds the About box on the skinned box base and keeps one per owner: Open looks among the
 * owner's direct children for an open one and brings it forward, and only otherwise builds a new
 * box that lists the name, version, licence and each library version on a line of its own.
 */
#include "desktop/frmABOUT.h"

#include "desktop/LibraryVersions.h"

#include <QLabel>

namespace omx {

void frmABOUT::Open(QWidget& owner, int skin)
{
    // An empty name matches any name, so the search is by type alone, and only among direct
    // children.
    if (auto* open = owner.findChild<frmABOUT*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    (new frmABOUT(owner, skin))->showOverOwner();
}

frmABOUT::frmABOUT(QWidget& owner, int skin)
    : SkinnedBox(owner, skin, QStringLiteral("About Ombrix"))
{
    setObjectName(QStringLiteral("frmABOUT"));
    addLine(QStringLiteral("Ombrix"), 1.75, true);
    addLine(QStringLiteral("Version %1.%2").arg(OMX_VERSION_MAJOR).arg(OMX_VERSION_MINOR));
    addLine(QStringLiteral("A skinned audio player for Linux"));
    addLine(QStringLiteral("Licence: ") + QStringLiteral(OMX_LICENCE));
    addHeader(QStringLiteral("Built on"));
    for (const QString& library : libraryVersions())
        addLine(library);
}

}  // namespace omx
