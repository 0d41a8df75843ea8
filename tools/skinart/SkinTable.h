#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <map>
#include <optional>

namespace omx::skinart {

// The skins' string table, read as the cell reads it (SkinTableText). Every
// value is text; the accessors convert on use, as the player does.
class SkinTable {
public:
    // Reads a table from a file; an unreadable file or a malformed line
    // (no tab, an id that is not a number, an id given twice) gives nothing
    // and a message in `error`.
    static std::optional<SkinTable> load(const QString& path, QString& error);
    static std::optional<SkinTable> parse(const QByteArray& text, QString& error);

    QString text(int id) const;
    int integer(int id) const;
    // A stored 0x00BBGGRR value as a colour: "16761024" is red 192, green 192, blue 255.
    QColor colour(int id) const;
    bool flag(int id) const { return text(id) == QStringLiteral("True"); }
    // Four integers from id on: left, top, width, height.
    QRect rect(int id) const;

    int skinCount() const { return integer(0); }
    int baseId(int skin) const { return integer(skin); }

private:
    std::map<int, QString> m_entries;
};

}  // namespace omx::skinart
