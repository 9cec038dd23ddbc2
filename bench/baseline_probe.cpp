// The smallest comparable program: a bare main window of the same size with a menu bar and one
// label, exiting as soon as it has been painted once.

#include "bench/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Test"));
    window.setCentralWidget(new QLabel(QStringLiteral("Numerical trigonometry: Triangles.")));
    window.resize(1279, 635 + window.menuBar()->sizeHint().height());
    new quitAfterFirstPaint(&window);
    window.show();
    return application.exec();
}
