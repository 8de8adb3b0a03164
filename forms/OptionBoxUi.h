#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// Layout of the settings dialog. Each numeric field and its arrows are one spin box, named after
// the field (Edit1 carries UpDown1, Edit5 UpDown4, Edit2 UpDown2, Edit4 UpDown3, Edit6 UpDown5).
struct OptionBoxUi
{
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "program" page, shown first
    QWidget* TabSheet2; // "adapter" page

    // program page
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox5;
    QLabel* Label10; // chart points caption, hidden
    QSpinBox* Edit6; // chart points, hidden
    QFrame* Bevel1;
    QLabel* Label11; // debug options caption
    QCheckBox* CheckBox4;
    QPushButton* Button1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn7;

    // adapter page
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QPushButton* Button6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;

    // K-Line panel
    QWidget* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn3;
    QProgressBar* ProgressBar2;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLabel* Label3;
    QSpinBox* Edit1;
    QLabel* Label4;
    QSpinBox* Edit5;
    QLabel* Label5;
    QSpinBox* Edit2;
    QLabel* Label6;
    QSpinBox* Edit4;
    QLabel* Label7;
    QLineEdit* Edit3;
    QPushButton* BitBtn2;
    QProgressBar* ProgressBar1;

    // ELM327 panel
    QWidget* Panel2;
    QGroupBox* GroupBox3;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QGroupBox* GroupBox4;
    QLabel* Label8;
    QComboBox* ComboBox4;
    QLabel* Label9;
    QComboBox* ComboBox3;
    QPushButton* BitBtn6;
    QProgressBar* ProgressBar4;

    void setupUi(QDialog* owner);
};
