#include "engine/UnitLog.h"

#include "engine/decode/EngineTexts.h"
#include "link/MainHub.h"

#include <QFileDialog>

namespace unitlog {

std::string path(std::string_view name)
{
    return Hub().ProgramDir + "LOG/" + std::string(name) + ".log";
}

ChooseFile fileDialog(QWidget* parent)
{
    return [parent] {
        using namespace enginetexts;
        QFileDialog dialog(parent, QString::fromUtf8(kSaveLogTitle), QString::fromStdString(Hub().ProgramDir + "LOG"),
                           QString::fromUtf8(kSaveLogFilter).section(u'|', 0, 0));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("log"));
        dialog.selectFile(QStringLiteral("*.log"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
}

QString save(std::string_view name, ExchangeLog::AfterCopy after, const ChooseFile& choose)
{
    const QString target = choose ? choose() : QString();
    if (target.isEmpty())
        return {};
    const bool copied = Hub().LogFile.copyFile(path(name), target.toStdString(), after);
    return QString::fromUtf8(copied ? enginetexts::kLogSaved : enginetexts::kLogSaveFailed);
}

} // namespace unitlog
