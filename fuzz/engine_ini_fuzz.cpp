// The engine window's INI file is the user's to edit. Its values are read back at every showing: the
// placement, page and combo choices, the two user sets and the chart modes. Properties: after the checks
// the window applies, every index fits its list, the placement lies on the screen, a set names only known
// parameters, each once, no more than its list holds, a chart mode is one of the three; what is saved
// loads back the same.
#include "decode/EngineWindowState.h"
#include "engine/EnginePropStorage.h"
#include "fuzz/Check.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <unistd.h>

namespace {

// Every input gets a new file name: the settings reader keeps parsed files by name and date. Memory-backed
// when the machine has /dev/shm; the folder goes when the run ends.
struct ScratchFolder
{
    QString path;
    ScratchFolder()
    {
        const QString base = QDir("/dev/shm").exists() ? QString("/dev/shm") : QDir::tempPath();
        path = base + "/quillmar-fuzz-ini-" + QString::number(getpid());
        QDir().mkpath(path);
    }
    ~ScratchFolder() { QDir(path).removeRecursively(); }
};

QString nextFile()
{
    static const ScratchFolder folder;
    static uint64_t counter = 0;
    return folder.path + "/" + QString::number(counter++) + ".ini";
}

bool writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

void checkSet(const HiddenLabels::SetRow& row, int paramCount, int maxEntries)
{
    FUZZ_CHECK(row[0] >= 0 && row[0] <= maxEntries);
    std::array<bool, HiddenLabels::kSetEntries> seen{};
    for (int i = 1; i <= row[0]; ++i) {
        const int k = row[size_t(i)];
        FUZZ_CHECK(k >= 0 && k < paramCount && !seen[size_t(k)]);
        seen[size_t(k)] = true;
    }
}

void checkProps(EngineStoredProps& props)
{
    const QRect screen(0, 0, 1366, 768);
    props.clampPlacement(screen);
    FUZZ_CHECK(props.WindowState >= 0 && props.WindowState <= 2);
    FUZZ_CHECK(screen.contains(QRect(props.Left, props.Top, props.Width, props.Height)));
    for (int count : {1, 6, 9, 100})
        for (int index : {props.TabIndex, props.ComboBox1, props.ComboBox2, props.ComboBox3, props.ComboBox4,
                          props.ComboBox5, props.ComboBox6}) {
            const int shown = EngineStoredProps::clampIndex(index, count);
            FUZZ_CHECK(shown >= 0 && shown < count);
        }
}

void checkLabels(const EngineStoredProps& props, int paramCount)
{
    EngineWindowState state;
    for (int k = 0; k < paramCount; ++k)
        state.ParamName[size_t(k)] = QString::number(k);
    state.GHeight_label = props.GHeight_label;
    state.ComboList10 = props.ComboList10;
    state.ComboList9 = props.ComboList9;
    state.rebuildFromLabels();
    checkSet(state.ListSets[enginewindow::kUserListSet], paramCount, enginewindow::kMaxUserList);
    checkSet(state.GraphSets[enginewindow::kUserGraphSet], paramCount, enginewindow::kMaxUserGraphs);
    for (const auto& group : state.GraphMode)
        for (int mode : group)
            FUZZ_CHECK(mode >= 0 && mode <= 2);

    // A set written out and read again is the same set.
    EngineWindowState again = state;
    again.ComboList10 = HiddenLabels::formatSet(state.ListSets[enginewindow::kUserListSet]);
    again.ComboList9 = HiddenLabels::formatSet(state.GraphSets[enginewindow::kUserGraphSet]);
    again.rebuildFromLabels();
    FUZZ_CHECK(again.ListSets[enginewindow::kUserListSet] == state.ListSets[enginewindow::kUserListSet]);
    FUZZ_CHECK(again.GraphSets[enginewindow::kUserGraphSet] == state.GraphSets[enginewindow::kUserGraphSet]);
}

void checkSavedLoadsBack(const EngineStoredProps& props)
{
    const QString path = nextFile();
    FUZZ_CHECK(props.save(path));
    EngineStoredProps back;
    FUZZ_CHECK(back.load(path));
    QFile::remove(path);
    FUZZ_CHECK(back.Height == props.Height && back.Left == props.Left && back.Top == props.Top &&
               back.Width == props.Width && back.WindowState == props.WindowState &&
               back.PixelsPerInch == props.PixelsPerInch && back.ActivePage == props.ActivePage &&
               back.TabIndex == props.TabIndex && back.ComboBox1 == props.ComboBox1 &&
               back.ComboBox2 == props.ComboBox2 && back.ComboBox3 == props.ComboBox3 &&
               back.ComboBox4 == props.ComboBox4 && back.ComboBox5 == props.ComboBox5 &&
               back.ComboBox6 == props.ComboBox6);
    FUZZ_CHECK(back.GHeight_label == props.GHeight_label && back.ComboList10 == props.ComboList10 &&
               back.ComboList9 == props.ComboList9);
}

} // namespace

// Input: the number of named parameters of the unit (one byte, 0..100), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int paramCount = data[0] % (enginewindow::kShownParams + 1);
    const QString path = nextFile();
    FUZZ_CHECK(writeFile(path, data + 1, size - 1));
    EngineStoredProps props;
    // A file the settings reader cannot parse is not taken at all: the window keeps its defaults.
    const bool loaded = props.load(path);
    QFile::remove(path);
    FUZZ_CHECK(loaded == props.Loaded);

    checkLabels(props, paramCount);
    checkSavedLoadsBack(props);
    checkProps(props);
    return 0;
}
