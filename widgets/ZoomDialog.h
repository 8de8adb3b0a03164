#pragma once

#include <QDialog>

// A dialog that zooms open when it is shown and zooms shut however it is closed.
class ZoomDialog : public QDialog
{
    Q_OBJECT
  public:
    using QDialog::QDialog;

    void done(int result) override; // every way of closing passes here once

  protected:
    void showEvent(QShowEvent* event) override;
};
