#pragma once

class QComboBox;

// A combo box narrower than some of its items: its drop-down list is made wide enough for the longest
// item, and the box's tooltip is its whole current text, while the box keeps its own width. Both follow
// the items as they change.
namespace ComboWholeText {

void follow(QComboBox* box);

// The width the drop-down list needs to show every item whole, scroll bar and frame included.
int listWidth(const QComboBox* box);

} // namespace ComboWholeText
