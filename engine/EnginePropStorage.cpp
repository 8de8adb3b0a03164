#include "engine/EnginePropStorage.h"

#include "link/FileErrorText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <utility>
#include <vector>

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

// Keys "Section/Name" grouped under their sections in the order first met; a text is quoted, so that
// its commas do not make it a list.
class IniText
{
  public:
    void add(const char* key, const QByteArray& value)
    {
        const QByteArray k(key);
        const qsizetype slash = k.indexOf('/');
        const QByteArray section = k.left(slash);
        auto it = std::find_if(sections_.begin(), sections_.end(),
                               [&](const auto& s) { return s.first == section; });
        if (it == sections_.end())
            it = sections_.insert(sections_.end(), {section, QByteArray()});
        it->second += k.mid(slash + 1) + '=' + value + '\n';
    }

    QByteArray text() const
    {
        QByteArray all;
        for (const auto& [section, lines] : sections_)
            all += '[' + section + "]\n" + lines + '\n';
        return all;
    }

    // The settings reader takes a text that begins with '@' for a typed value unless the '@' is doubled,
    // and reads C escapes inside the quotes. A control character or a lone half of a surrogate pair goes
    // as a hex escape, and a hex digit right after one goes as an escape too, or it would extend it.
    static QByteArray quoted(const QString& text)
    {
        QByteArray out("\"");
        if (text.startsWith(QLatin1Char('@')))
            out += '@';
        bool afterHex = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
                out += '\\';
                out += char(c.unicode());
                afterHex = false;
            } else if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.isSurrogate() && !pair) ||
                       (afterHex && isHexDigit(c))) {
                out += "\\x" + QByteArray::number(c.unicode(), 16);
                afterHex = true;
            } else {
                out += QStringView(text).mid(i, pair ? 2 : 1).toUtf8();
                i += pair ? 1 : 0;
                afterHex = false;
            }
        }
        return out + '"';
    }

  private:
    static bool isHexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    }

    std::vector<std::pair<QByteArray, QByteArray>> sections_;
};

} // namespace

bool EngineStoredProps::load(const QString& path, QString* error)
{
    if (path.isEmpty())
        return false;
    const std::string file = QFile::encodeName(path).toStdString();
    const RegularFile::Status status = RegularFile::check(file);
    if (status == RegularFile::Status::NotRegular) {
        if (error)
            *error = QString::fromStdString(FileErrorText::withPath(FileErrorText::kCannotRead, file));
        return false;
    }
    if (status != RegularFile::Status::Open)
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

// QSettings takes a write that the disk refused (a full disk) for a success and leaves a cut-off file in
// place of the old one, so the file is written here, whole or not at all, in the INI form it reads.
bool EngineStoredProps::save(const QString& path, QString* error) const
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniText ini;
    for (const IntKey& k : kIntKeys)
        ini.add(k.key, QByteArray::number(this->*k.member));
    for (const TextKey& k : kTextKeys)
        ini.add(k.key, IniText::quoted(this->*k.member));
    const QByteArray text = ini.text();
    const std::string target = QFile::encodeName(path).toStdString();
    AtomicFileWriter file(target);
    if (file.create() && file.write(text.constData(), static_cast<std::size_t>(text.size())) && file.commit())
        return true;
    if (error)
        *error = QString::fromStdString(FileErrorText::forWriter(file, target));
    return false;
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
