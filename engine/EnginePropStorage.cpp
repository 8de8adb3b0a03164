#include "engine/EnginePropStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

struct IntKey
{
    const char* key;
    int EngineStoredProps::*member;
};

constexpr IntKey kIntKeys[] = {
    {"Form/Height", &EngineStoredProps::Height},
    {"Form/Left", &EngineStoredProps::Left},
    {"Form/PixelsPerInch", &EngineStoredProps::PixelsPerInch},
    {"Form/Top", &EngineStoredProps::Top},
    {"Form/Width", &EngineStoredProps::Width},
    {"Form/WindowState", &EngineStoredProps::WindowState},
    {"PageControl2/ActivePage", &EngineStoredProps::ActivePage},
    {"PageControl2/TabIndex", &EngineStoredProps::TabIndex},
    {"ListPage/ComboBox1.ItemIndex", &EngineStoredProps::ComboBox1},
    {"ListPage/ComboBox2.ItemIndex", &EngineStoredProps::ComboBox2},
    {"ListPage/ComboBox3.ItemIndex", &EngineStoredProps::ComboBox3},
    {"ListPage/ComboBox4.ItemIndex", &EngineStoredProps::ComboBox4},
    {"GraphPage/ComboBox5.ItemIndex", &EngineStoredProps::ComboBox5},
    {"GraphPage/ComboBox6.ItemIndex", &EngineStoredProps::ComboBox6},
};

struct TextKey
{
    const char* key;
    QString EngineStoredProps::*member;
};

constexpr TextKey kTextKeys[] = {
    {"ListPage/GHeight_label.Caption", &EngineStoredProps::GHeight_label},
    {"ToolBar1/ComboList10.Caption", &EngineStoredProps::ComboList10},
    {"ToolBar1/ComboList9.Caption", &EngineStoredProps::ComboList9},
};

static_assert(std::size(kIntKeys) + std::size(kTextKeys) == EngineStoredProps::kProperties);

} // namespace

bool EngineStoredProps::load(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    for (const IntKey& k : kIntKeys) {
        bool ok = false;
        const int v = ini.value(QString::fromLatin1(k.key)).toInt(&ok);
        if (ok)
            this->*k.member = v;
    }
    for (const TextKey& k : kTextKeys) {
        const QVariant v = ini.value(QString::fromLatin1(k.key));
        if (v.isValid())
            this->*k.member = v.toString();
    }
    Loaded = true;
    return true;
}

bool EngineStoredProps::save(const QString& path) const
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings ini(path, QSettings::IniFormat);
    for (const IntKey& k : kIntKeys)
        ini.setValue(QString::fromLatin1(k.key), this->*k.member);
    for (const TextKey& k : kTextKeys)
        ini.setValue(QString::fromLatin1(k.key), this->*k.member);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

int EngineStoredProps::clampIndex(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

void EngineStoredProps::clampPlacement(const QRect& screen)
{
    if (WindowState < 0 || WindowState > 2)
        WindowState = 2;
    if (screen.isEmpty())
        return;
    Width = std::clamp(Width, 200, std::max(200, screen.width()));
    Height = std::clamp(Height, 150, std::max(150, screen.height()));
    Left = std::clamp(Left, screen.left(), std::max(screen.left(), screen.right() - Width + 1));
    Top = std::clamp(Top, screen.top(), std::max(screen.top(), screen.bottom() - Height + 1));
}
