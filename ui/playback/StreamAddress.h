#pragma once

#include <QString>

namespace omx {

// A stream address as the playlist takes it: http, https or ftp, in any
// letter case, with a host. Gives the address to add (its scheme in small
// letters, the rest as typed, without the blanks around it), or nothing.
struct StreamAddress {
    QString address;
    // Why the text is not one, for the user; empty when it is.
    QString refusal;
};

StreamAddress checkStreamAddress(const QString& text);

// Whether a text begins with a scheme and "://", as "HTTP://host/a.mp3" or
// "smb://host/a.mp3" do: it is meant as an address, whether or not the
// playlist takes it.
bool looksLikeAddress(const QString& text);

}  // namespace omx
