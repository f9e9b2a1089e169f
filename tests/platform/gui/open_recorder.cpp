// The program a file type of the opener test is registered with on Windows: notes the file it
// was asked to open and the folder it was started in, beside that file ("<file>.arg",
// "<file>.cwd"), and ends.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

bool note(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    // The folder first, which is then left so that the test may remove it: the test waits for
    // the argument's note, the last one written.
    if (!note(args[1] + QStringLiteral(".cwd"), QDir::currentPath()))
        return 1;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    return note(args[1] + QStringLiteral(".arg"), args[1]) ? 0 : 1;
}
