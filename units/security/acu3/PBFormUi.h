#pragma once

#include <array>
#include <vector>

class QCheckBox;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the Autoliv ACU3 airbag window on the frame's three pages: status, squib resistances,
// the configuration schematic and the lock controls (page 0); the trouble codes (page 1); the passport
// and the VIN and date fields (page 2). Every control carries its design name; positions are design
// pixels, scaled to the screen.
struct PBFormUi
{
    // Page 0
    StringGrid* StringGrid4 = nullptr;
    std::array<QFrame*, 4> ParPanel{};
    std::array<QLabel*, 4> Parametr{};
    std::array<QLabel*, 4> ParText{};
    QLabel* Label3 = nullptr; // driver airbag
    QLabel* Label5 = nullptr; // driver belt
    QLabel* Label4 = nullptr; // passenger airbag
    QLabel* Label6 = nullptr; // passenger belt
    QLabel* Label7 = nullptr; // system locked
    QLabel* Label8 = nullptr; // passenger airbag off
    QFrame* Shape6 = nullptr;
    QFrame* Shape7 = nullptr;
    QFrame* Shape9 = nullptr;
    QFrame* Shape10 = nullptr;
    QFrame* Shape11 = nullptr;
    QFrame* Shape12 = nullptr;
    QFrame* Shape13 = nullptr;
    QFrame* Shape14 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* StaticText4 = nullptr; // lock row
    QLabel* StaticText3 = nullptr; // passenger row
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button3 = nullptr; // lock: on
    QPushButton* Button4 = nullptr; // lock: off
    QPushButton* Button5 = nullptr; // passenger airbag: on
    QPushButton* Button6 = nullptr; // passenger airbag: off
    // Page 1
    StringGrid* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Page 2
    StringGrid* StringGrid2 = nullptr;
    StringGrid* StringGrid3 = nullptr;
    QLineEdit* Edit3 = nullptr;                 // VIN
    std::array<QLineEdit*, 3> ProductionDate{}; // Edit4, Edit5, Edit6: day, month, year
    std::array<QLineEdit*, 3> ServiceDate{};    // Edit7, Edit8, Edit9
    QPushButton* Button7 = nullptr;
    QLabel* Label14 = nullptr;

    // The ten controls CheckBox1 enables.
    std::vector<QWidget*> lockControls() const;
    // The restraint labels and bars of the schematic.
    std::array<QLabel*, 4> restraintLabels() const { return {Label3, Label5, Label4, Label6}; }

    void setupUi(const std::vector<QWidget*>& pages);
    // A label's text colour while enabled.
    static void setTextColour(QWidget* w, const QColor& c);

  private:
    void setupStatusPage(QWidget* page);
    void setupSchematic(QWidget* page);
    void setupControlGroup(QWidget* page);
    void setupCodesPage(QWidget* page);
    void setupPassportPage(QWidget* page);
};
