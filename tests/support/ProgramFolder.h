#pragma once

#include "link/MainHub.h"
#include "platform/PortMap.h"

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

    // From now on the map names every index; those not mapped to a device name paths that do not exist,
    // so that a port search finds only the mapped ones.
    void mapOthersAbsent() { othersAbsent_ = true; }

    bool writeMap() const
    {
        QFile map(dir_.filePath(QStringLiteral("INI/comports.cfg")));
        if (!map.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        for (int index = 1; index <= PortMap::MaxIndex; ++index) {
            const auto it = ports_.find(index);
            if (it == ports_.end() && !othersAbsent_)
                continue;
            const std::string device =
                it != ports_.end() ? it->second : path() + "/none/COM" + std::to_string(index);
            map.write(("COM" + std::to_string(index) + "=" + device + "\n").c_str());
        }
        return true;
    }

    // The contents of a file of the folder; empty when it cannot be read.
    std::string read(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

  private:
    QTemporaryDir dir_;
    std::map<int, std::string> ports_;
    bool othersAbsent_ = false;
};
