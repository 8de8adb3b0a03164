#pragma once

#include <QIcon>

// The catalogue's node pictures (32 x 32), drawn in code: country flags, maker badges and one symbol per
// kind of unit. Indices as the tree uses them; an index without a picture gives an empty icon.
namespace CatalogueIcons {
QIcon icon(int index);
} // namespace CatalogueIcons
