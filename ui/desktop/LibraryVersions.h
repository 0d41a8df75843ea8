#pragma once

#include <QStringList>

namespace omx {

// "Name version" of each library the player is built on, one line each. Qt
// answers for the copy loaded now; the libraries of the audio cell give the
// versions of the headers it was built with, as the user interface does not
// load them itself.
QStringList libraryVersions();

}  // namespace omx
