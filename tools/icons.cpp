// Writes the program's icon into an icon theme folder (hicolor layout) for the desktop's menu:
//   larkpage_icons THEME_FOLDER SIZE...
// gives THEME_FOLDER/SIZExSIZE/apps/larkpage.png for each size and
// THEME_FOLDER/scalable/apps/larkpage.svg, all drawn by the program's own icon drawing.

#include "ui/ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool failed(const QString &path, const QString &why)
{
    std::fprintf(stderr, "larkpage_icons: %s: %s\n", qPrintable(path), qPrintable(why));
    return false;
}

bool openIn(QSaveFile &file, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return failed(folder, QStringLiteral("cannot make the folder"));
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.fileName(), file.errorString());
    return true;
}

bool writePng(const QString &theme, int size)
{
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
    QSaveFile file(folder + QStringLiteral("/larkpage.png"));
    if (!openIn(file, folder))
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        ProgramIcon::paint(painter, size);
    }
    if (!image.save(&file, "PNG") || !file.commit())
        return failed(file.fileName(), file.errorString());
    return true;
}

bool writeSvg(const QString &theme)
{
    const QString folder = theme + QStringLiteral("/scalable/apps");
    QSaveFile file(folder + QStringLiteral("/larkpage.svg"));
    if (!openIn(file, folder))
        return false;
    constexpr int grid = 32; // the drawing's own grid, so the vector file needs no scaling
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(grid, grid));
    svg.setViewBox(QRect(0, 0, grid, grid));
    svg.setTitle(QStringLiteral("larkpage"));
    {
        QPainter painter(&svg);
        ProgramIcon::paint(painter, grid);
    }
    if (!file.commit())
        return failed(file.fileName(), file.errorString());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: larkpage_icons THEME_FOLDER SIZE...\n");
        return 2;
    }
    const QString theme = args.first();
    for (const QString &text : args.mid(1)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "larkpage_icons: not a size: %s\n", qPrintable(text));
            return 2;
        }
        if (!writePng(theme, size))
            return 1;
    }
    return writeSvg(theme) ? 0 : 1;
}
