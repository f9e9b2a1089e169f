// The yardstick of the start-up benchmark: a Qt Widgets program that shows one empty window and
// nothing else, watched by the same first-paint probe as larkpage.
#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(676, 416);
    window.show();
    StartupProbe::watch(&window);
    return app.exec();
}
