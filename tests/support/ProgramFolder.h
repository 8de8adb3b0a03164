#pragma once

#include "link/MainHub.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

// A temporary program folder with its INI and LOG folders, made the program's folder (Hub().ProgramDir)
// while it lives, and its port map INI/comports.cfg ("COMn=path" lines).
class ProgramFolder
{
  public:
    ProgramFolder()
    {
        if (!dir_.isValid())
            return;
        QDir(dir_.path()).mkpath(QStringLiteral("INI"));
        QDir(dir_.path()).mkpath(QStringLiteral("LOG"));
        Hub().ProgramDir = path() + "/";
    }

    bool valid() const { return dir_.isValid(); }
    std::string path() const { return dir_.path().toStdString(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Maps "COM<index>" to device; the whole map is written at once.
    bool mapPort(int index, const std::string& device)
    {
        ports_[index] = device;
        return writeMap();
    }

    bool writeMap() const
    {
        QFile map(dir_.filePath(QStringLiteral("INI/comports.cfg")));
        if (!map.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        for (const auto& [index, device] : ports_)
            map.write(("COM" + std::to_string(index) + "=" + device + "\n").c_str());
        return true;
    }

  private:
    QTemporaryDir dir_;
    std::map<int, std::string> ports_;
};
