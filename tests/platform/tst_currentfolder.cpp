#include "platform/CurrentFolder.h"
#include "platform/ProgramFolder.h"
#include "support/ScopedCurrentFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_CurrentFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(scratch_.isValid()); }

    // A folder that exists becomes current, relative names taken from the current one.
    void enterMakesTheFolderCurrent()
    {
        QVERIFY(QDir(scratch_.path()).mkpath(QStringLiteral("a/b")));
        const ScopedCurrentFolder back(QDir::currentPath());
        QVERIFY(!CurrentFolder::enter(scratch_.filePath(QStringLiteral("a"))));
        QVERIFY(!CurrentFolder::enter(QStringLiteral("b")));
        QCOMPARE(
            QDir::currentPath(), QDir(scratch_.filePath(QStringLiteral("a/b"))).canonicalPath());
    }

    void whatCannotBeEntered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("a file") << QStringLiteral("file.txt");
        QTest::newRow("empty") << QString();
    }
    // A name that is no folder reports the system's error, leaves the current directory where it
    // was, and change() says "パスが見つかりません。" with the folder it was given.
    void whatCannotBeEntered()
    {
        QFETCH(QString, name);
        QFile file(scratch_.filePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString folder = name.isEmpty() ? QString() : scratch_.filePath(name);
        const ScopedCurrentFolder here(scratch_.path());
        QVERIFY(here.entered());
        const QString before = QDir::currentPath();

        QVERIFY(CurrentFolder::enter(folder));
        QCOMPARE(QDir::currentPath(), before);
        try {
            CurrentFolder::change(folder);
            QFAIL("change() did not throw");
        } catch (const LarkError &error) {
            QCOMPARE(error.number(), CurrentFolder::PathNotFound);
            QCOMPARE(error.description(),
                QStringLiteral("パスが見つかりません。\n") + QDir::toNativeSeparators(folder));
        }
        QCOMPARE(QDir::currentPath(), before);
    }

    // A program folder named relative to the current directory is taken from it once: what is
    // made from it later does not move when the current directory does.
    void relativeProgramFolderIsFixedAtOnce()
    {
        QVERIFY(QDir(scratch_.path()).mkpath(QStringLiteral("program/nikki")));
        QVERIFY(QDir(scratch_.path()).mkpath(QStringLiteral("elsewhere")));
        const ScopedCurrentFolder here(scratch_.path());
        QVERIFY(here.entered());
        const ProgramFolder folder(QStringLiteral("program"));
        const QString expected = QDir::toNativeSeparators(
            QDir(scratch_.path()).absoluteFilePath(QStringLiteral("program")));
        QCOMPARE(folder.path(), expected);
        QVERIFY(!CurrentFolder::enter(QStringLiteral("elsewhere")));
        QCOMPARE(folder.path(), expected);
        QCOMPARE(folder.filePath(QStringLiteral("larkpage.ini")),
            expected + QDir::separator() + QStringLiteral("larkpage.ini"));
    }

private:
    QTemporaryDir scratch_;
};

QTEST_GUILESS_MAIN(tst_CurrentFolder)
#include "tst_currentfolder.moc"
