// Runs the program and takes its windows' pictures (see ScreenshotTour); the simulator must be reachable
// through the program's data folder (QUILLMAR_HOME), as scripts/screenshots.sh arranges.
//   quillmar-screenshots FOLDER [--smallest]
#include "app/Program.h"
#include "tools/ScreenshotTour.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillmar-screenshots FOLDER [--smallest]\n");
        return 2;
    }
    ScreenshotTour::Options options;
    options.Folder = QString::fromLocal8Bit(argv[1]);
    options.Smallest = argc > 2 && std::strcmp(argv[2], "--smallest") == 0;
    int failures = 0;
    {
        Program program;
        ScreenshotTour tour(program.mainForm(), options);
        tour.start();
        program.mainForm().show();
        QApplication::exec();
        failures = tour.failures();
    }
    return failures == 0 ? 0 : 1;
}
