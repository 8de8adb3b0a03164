#pragma once

#include <span>
#include <string_view>

// One node of the unit catalogue's tree, in depth-first order: its absolute index is its position.
struct CatalogueNode
{
    int Depth; // 0 for a country
    std::string_view Caption;
    int Icon; // index into the window's image list
};

namespace CatalogueTree {
constexpr int kUnitIcon = 19;
// All nodes, depth-first from index 0.
std::span<const CatalogueNode> nodes();
// The caption under which the catalogue first offers the unit code; empty for a code it does not offer.
std::string_view unitName(int code);
} // namespace CatalogueTree

// The unit code a node's caption stands for, compared byte for byte; 0 for a group node or any other text.
int TreeCaptionCodes(std::string_view caption);
