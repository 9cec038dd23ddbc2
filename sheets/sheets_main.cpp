#include "sheets/sheet_command_line.h"
#include "sheets/sheet_document.h"
#include "sheets/sheet_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace {

// The arguments as the system gives them, read before any application exists: the command line
// decides whether one with a window is needed.
QStringList programArguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            arguments << QString::fromWCharArray(wide[i]);
        }
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
#endif
    return arguments;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void setIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("kestrin1"));
    QCoreApplication::setApplicationName(QStringLiteral("kestrin1-sheets"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIN1_VERSION));
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = parseCommandLine(programArguments(argc, argv), QLocale::system());
    switch (command.action) {
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("kestrin1-sheets: %1\n").arg(command.text));
        return 2;
    case CommandLine::Action::Help:
        print(stdout, command.text);
        return 0;
    case CommandLine::Action::Version:
        print(stdout, QStringLiteral("kestrin1-sheets %1\n").arg(QLatin1String(KESTRIN1_VERSION)));
        return 0;
    case CommandLine::Action::Write: {
#ifndef Q_OS_WIN
        // A sheet needs fonts, not a screen: it is written where no display is, too.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#endif
        setIdentity();
        QGuiApplication application(argc, argv);
        loadSheetFaces();
        const SheetResult result = writeSheet(command.options, command.output, command.key);
        if (!result.error.isEmpty()) {
            print(stderr, QStringLiteral("kestrin1-sheets: %1\n").arg(result.error));
            return 2;
        }
        return 0;
    }
    case CommandLine::Action::Window:
        break;
    }
#ifdef Q_OS_WIN
    // Started from the Start menu, the console is the program's own: it is let go.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
    }
#endif
    setIdentity();
    QApplication application(argc, argv);
    loadSheetFaces();
    SheetWindow window(command.options);
    window.show();
    return application.exec();
}
