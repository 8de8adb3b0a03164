// Headers that nearly every file of the tree includes, compiled once per target (precompiled header).
// Each Qt group is taken only when the target uses that part of Qt, so a plain C++ target (the
// simulator) stays free of Qt. The test programs add GoogleTest (tests/CMakeLists.txt).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifdef QT_CORE_LIB
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#endif

#ifdef QT_GUI_LIB
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#endif

#ifdef QT_WIDGETS_LIB
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#endif

#ifdef QT_TESTLIB_LIB
#include <QTemporaryDir>
#include <QTest>
#endif
