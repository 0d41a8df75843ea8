#pragma once

#include <QString>

#include <map>

namespace omx {

// The skins' string table as the cell carries it and the art tool reads it:
// one entry a line, "id<TAB>text", a "\r" before the line's end dropped;
// lines starting with '#' and blank lines hold nothing. The cell skips a
// malformed line and uses the rest; the tool refuses the whole table.
struct SkinTableText {
    std::map<int, QString> entries;
    // The first line (counted from 1) with no tab, an id that is not a
    // number, or an id given before (whose later text is kept); 0 when none.
    int firstMalformedLine = 0;

    static SkinTableText parse(const QString& text);
};

}  // namespace omx
