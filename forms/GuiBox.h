#pragma once

#include <QMessageBox>

#include <stop_token>
#include <string>
#include <string_view>

// A message box for any thread. On the GUI thread it is shown application-modal and returns when closed.
// From a worker it is shown application-modal on the GUI thread over `parent`, while the worker waits
// until the user closed it or the worker's stop was requested: the box never blocks the GUI thread, and a
// stopped worker leaves it to the user.
namespace GuiBox {
void showAndWait(QMessageBox::Icon icon, const std::string& caption, const std::string& text, QWidget* parent,
                 std::stop_token stop);

// The link's error box ("ОШИБКА (011)" and the like): a critical box over no window in particular.
void linkBox(std::string_view caption, std::string_view text, std::stop_token stop);

// The program is ending (GUI thread): every box a worker waits on is closed, and a worker's box from now on
// is not shown and holds nothing up. A worker held by a box would keep its diagnosis from ending.
void releaseWorkers();
} // namespace GuiBox
