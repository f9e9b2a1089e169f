// The second yardstick of the start-up benchmark: a Qt Widgets program whose window shows one
// Japanese label in the face that stands in for the entry's "ＭＳ 明朝", named directly, watched
// by the same first-paint probe as larkpage. Drawing Japanese at all costs the font database
// and shaping; this shows how close larkpage comes to that floor.
#include "StartupProbe.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("今日は晴れ。公園を散歩した。"));
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(11.25);
    window.setFont(font);
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.resize(676, 416);
    window.show();
    // With "--stay" (scripts/bench-peers.sh) the window stays open until it is closed, as a
    // program's does, instead of ending the program at its first paint.
    if (argc < 2 || qstrcmp(argv[1], "--stay") != 0)
        StartupProbe::watch(&window);
    return app.exec();
}
