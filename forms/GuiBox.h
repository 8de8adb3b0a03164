#pragma once

#include <QMessageBox>

#include <stop_token>
#include <string>

// A message box for a worker thread: shown application-modal on the GUI thread over `parent`, while the
// worker waits until the user closed it or the worker's stop was requested. The box never blocks the
// GUI thread, and a stopped worker leaves it to the user.
namespace GuiBox {
void showAndWait(QMessageBox::Icon icon, const std::string& caption, const std::string& text, QWidget* parent,
                 std::stop_token stop);
} // namespace GuiBox
