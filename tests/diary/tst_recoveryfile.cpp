/*
 * Checks what becomes of the diary text when saving it fails. RecoveryFile::rescue tries a list of
 * folders in order, writes the text to the first that takes it, and reports by throwing: the
 * original failure with the file's path added, or an UnsavedEntryError when no folder worked.
 * rescued() turns that throw into a value the tests can compare. Other tests call places and write
 * directly, for the order of folders, the file names and the encoding. The moment is fixed, so the
 * file names are known beforehand.
 */
#include "diary/RecoveryFile.h"
#include "platform/TextCodec.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "util/UnsavedEntryError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What rescue() threw: the error, and whether it was the "written nowhere" kind.
struct Rescued {
    // Only a placeholder: both handlers in rescued() supply the error themselves.
    LarkError error { 0, QString() };
    bool nowhere = false;
};

// Calls rescue with a fixed day and moment and hands back what it threw. Copying into a LarkError
// drops the exception's own type, so nowhere records which handler ran.
Rescued rescued(const LarkError &failure, const QString &text, const QStringList &places)
{
    try {
        RecoveryFile::rescue(failure, QDate(2002, 11, 5), text, places,
            QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)), TextCodec::system());
    } catch (const UnsavedEntryError &error) {
        // The more specific type is caught first; below the LarkError handler it would never be
        // reached, and nowhere would stay false.
        return { error, true };
    } catch (const LarkError &error) {
        return { error, false };
    }
    // Rescue has to end in a throw even when the file was written, because the save itself still
    // failed. A plain return stops the whole test program here.
    qFatal("rescue returned");
}

} // namespace

class tst_recoveryfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rescueWritesTheTextAndNamesTheFile()
    {
        TestProgramFolder folder;
        const QString text = QStringLiteral("消えては困る日記\r\n二行目");
        const Rescued reported
            = rescued(LarkError(3043, QStringLiteral("disk I/O error")), text, { folder.path() });
        QVERIFY(!reported.nowhere);
        QCOMPARE(reported.error.number(), 3043);
        // The name is built from the moment passed in, each part padded with zeros: 2002-11-05
        // 09:03:07 gives 20021105-090307.
        const QString name = QStringLiteral("recovery-20021105-090307.txt");
        QVERIFY(reported.error.description().startsWith(QStringLiteral("disk I/O error")));
        QVERIFY(reported.error.description().contains(folder.filePath(name)));
        QVERIFY(reported.error.description().contains(QStringLiteral("2002/11/05")));
        // Compared byte for byte, so the \r\n must arrive unchanged and no byte order mark may be
        // added.
        QCOMPARE(folder.read(name), text.toUtf8());
        // The diary is private: the copy of it too.
        QCOMPARE(QFile::permissions(folder.filePath(name)),
            TestFiles::shownAs(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // Each place that cannot take the file passes the text on to the next.
    void theFirstPlaceThatTakesTheFileGetsIt_data()
    {
        QTest::addColumn<int>("unusable"); // how many of the three places cannot take a file
        QTest::newRow("program folder") << 0;
        QTest::newRow("home folder") << 1;
        QTest::newRow("temporary folder") << 2;
    }
    void theFirstPlaceThatTakesTheFileGetsIt()
    {
        QFETCH(int, unusable);
        QTemporaryDir root;
        QStringList places;
        for (const char *name : { "program", "home", "temp" }) {
            const QString place = root.filePath(QString::fromLatin1(name));
            places.append(place);
            // The size already counts the place just appended. With unusable at 1, program gives 1
            // > 1 and is not made, while home gives 2 > 1 and is.
            if (places.size() > unusable)
                QVERIFY(QDir().mkpath(place)); // the unusable ones do not exist
        }
        const Rescued reported = rescued(LarkError(13, QStringLiteral("database or disk is full")),
            QStringLiteral("全文"), places);
        QVERIFY(!reported.nowhere);
        // Counting from zero, places[unusable] is the first folder that exists. If rescue created
        // missing folders, the text would land in places[0] and the later rows would fail.
        const QString expected
            = QDir(places[unusable]).filePath(QStringLiteral("recovery-20021105-090307.txt"));
        QVERIFY2(reported.error.description().contains(QDir::toNativeSeparators(expected)),
            qPrintable(reported.error.description()));
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QStringLiteral("全文").toUtf8());
    }

    void noPlaceAtAllIsSaidAndKeepsTheTextOnScreen()
    {
        const QStringList places { QStringLiteral("/nonexistent-larkpage-a"),
            QStringLiteral("/nonexistent-larkpage-b") };
        const Rescued reported = rescued(LarkError(7, "full"), "text", places);
        QVERIFY(reported.nowhere);
        QCOMPARE(reported.error.number(), 7);
        const QString description = reported.error.description();
        // The message must say both that the text could not be written anywhere and that it has
        // been left on the screen, the only copy the user then has.
        QVERIFY(description.contains(QStringLiteral("どこにも書き出せませんでした")));
        QVERIFY(description.contains(QStringLiteral("画面に残してあります")));
        // Each place as the system writes it ("\\nonexistent-larkpage-a" on Windows).
        for (const QString &place : places)
            QVERIFY2(
                description.contains(QDir::toNativeSeparators(place)), qUtf8Printable(description));
    }

    void emptyTextLosesNothing()
    {
        TestProgramFolder folder;
        // The folder is usable, so it is the empty text alone that keeps a file from being
        // written. The error passes through with its description unchanged, and does not count as
        // written nowhere.
        const Rescued reported = rescued(LarkError(1, "x"), QString(), { folder.path() });
        QVERIFY(!reported.nowhere);
        QCOMPARE(reported.error.description(), QStringLiteral("x"));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void placesAreTheProgramHomeAndTemporaryFolders()
    {
        TestProgramFolder folder;
        const QStringList places = RecoveryFile::places(folder.folder());
        // Two is enough for the checks below, which also hold where the home folder is the same as
        // the first or last place.
        QVERIFY(places.size() >= 2);
        QCOMPARE(places.first(), QDir::cleanPath(folder.path()));
        QVERIFY(places.contains(QDir::cleanPath(QDir::homePath())));
        QCOMPARE(places.last(), QDir::cleanPath(QDir::tempPath()));
    }

    void anExistingFileIsNotReplaced()
    {
        TestProgramFolder folder;
        folder.write(QStringLiteral("recovery-20021105-090307.txt"), "earlier");
        QString path;
        // The last argument receives the path really used. It can differ from the plain name, as
        // here where that name is taken and -2 is added, so callers must not work the path out
        // themselves.
        const WriteResult written = RecoveryFile::write(
            folder.path(), moment_, QStringLiteral("new"), TextCodec::system(), path);
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        QCOMPARE(path, folder.filePath(QStringLiteral("recovery-20021105-090307-2.txt")));
        QCOMPARE(
            folder.read(QStringLiteral("recovery-20021105-090307.txt")), QByteArray("earlier"));
        QCOMPARE(folder.read(QStringLiteral("recovery-20021105-090307-2.txt")), QByteArray("new"));
    }

    void charactersTheCodePageLacksAreKept()
    {
        TestProgramFolder folder;
        const QString text = QStringLiteral("絵文字 😀");
        QString path;
        const WriteResult written
            = RecoveryFile::write(folder.path(), moment_, text, TextCodec::forcedCp932(), path);
        QVERIFY2(written.ok(), qPrintable(written.reason()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Code page 932 has no emoji. The test does not fix which bytes are stored, only that
        // decoding them with the same codec gives back the whole text.
        QCOMPARE(TextCodec::forcedCp932().decode(file.readAll()).text, text);
    }

private:
    // The same moment rescued() passes, for the tests that call write directly.
    const QDateTime moment_ { QDate(2002, 11, 5), QTime(9, 3, 7) };
};

QTEST_APPLESS_MAIN(tst_recoveryfile)
#include "tst_recoveryfile.moc"
