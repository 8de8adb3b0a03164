#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;
class QProgressBar;

// A status bar of fixed-width text panels addressed by index; the last panel takes the rest.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    PanelStatusBar(const std::vector<int>& widths, QWidget* parent = nullptr);

    int panelCount() const;
    void setPanelText(int index, const QString& text);
    QString panelText(int index) const;
    QLabel* panel(int index) const;
    // A hidden progress bar 0..100 lying over the panel, owned by it; the caller deletes it when done.
    QProgressBar* makeProgressBar(int index);

private:
    std::vector<QLabel*> panels_;
};
