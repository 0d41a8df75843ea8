#pragma once

#include <QString>
#include <QStringList>

namespace omx {

// The player as the desktop's handler of the types it plays and of folders:
// a desktop entry "Ombrix media file" in the user's applications folder,
// made the default of each type's MIME type and added to the folders' type
// in the user's "mimeapps.list". Nothing is remembered: every call writes all
// of it again from the current types and host path, so the associations
// follow a moved installation, and a call with the same arguments leaves
// every file as it was.
namespace mAssocExt {

// The desktop entry's name in the user's applications folder.
inline constexpr const char* kDesktopId = "ombrix-media.desktop";

// The audio MIME types of the audio cell's list ("*.MP3;*.OGG;..."), each
// once, in the list's order, as the shared MIME database maps each listed
// extension: "*.MP3;*.AIFC" gives audio/mpeg and audio/x-aifc, "*.OGG" every
// audio type an Ogg file may be. Other media sharing an extension
// (video/ogg), a type with a dot inside ("*.TAR.GZ") and one the database
// does not know are passed over. What the player offers the desktop and the
// media service's clients.
QStringList audioMimeTypes(const QString& typesList);

// Associates every MIME type of audioMimeTypes() and the folders with the
// host program at hostPath.
// Files that cannot be written are left as they are, without a message.
void AssociateFileTypes(const QString& typesList, const QString& hostPath);

// One argument of a desktop entry's Exec key, quoted so that blanks, quotes,
// dollars, back-quotes, back-slashes and percent signs reach the program as
// they are: /opt/My "Player"/Ombrix gives "/opt/My \\"Player\\"/Ombrix" in the
// file (the value's own escaping doubles the quoting's back-slash).
QString execArgument(const QString& path);

}  // namespace mAssocExt

}  // namespace omx
