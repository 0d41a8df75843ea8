#pragma once

#include "SkinTable.h"

#include <QString>

namespace omx::skinart {

// The contrast of every text the player draws, one row a text and one
// column a skin, from the table's colours and the bitmaps this tool draws:
//
//   Text                      Funky Blue  Graphite Amber
//   Playlist row                  5.91:1          7.02:1
//
// A skin without artwork, or lacking an entry, shows "-".
QString contrastTable(const SkinTable& table);

}  // namespace omx::skinart
