/*
 * Checks that diary text which could not be stored is written to a recovery file, and that the
 * reported error keeps its number while its description gains the outcome. The tests call
 * RecoveryFile::rescue or the lower-level write with a fixed moment, so file names are
 * predictable, and then read the temporary folder back.
 */
#include "platform/TextCodec.h"
#include "support/TestProgramFolder.h"
#include "ui/main/RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_recoveryfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rescueWritesTheTextAndNamesTheFile()
    {
        TestProgramFolder folder;
        const QString text = QStringLiteral("消えては困る日記\r\n二行目");
        const LarkError reported
            = RecoveryFile::rescue(LarkError(3043, QStringLiteral("disk I/O error")),
                QDate(2002, 11, 5), text, folder.folder(), moment_, TextCodec::system());
        QCOMPARE(reported.number(), 3043);
        // The name comes from the moment passed in, zero-padded: 5 November 2002, 9:03:07 gives
        // 20021105-090307.
        const QString name = QStringLiteral("recovery-20021105-090307.txt");
        QVERIFY(reported.description().startsWith(QStringLiteral("disk I/O error")));
        QVERIFY(reported.description().contains(folder.filePath(name)));
        QVERIFY(reported.description().contains(QStringLiteral("2002/11/05")));
        QCOMPARE(folder.read(name), text.toUtf8());
    }

    void anExistingFileIsNotReplaced()
    {
        TestProgramFolder folder;
        folder.write(QStringLiteral("recovery-20021105-090307.txt"), "earlier");
        QString error;
        const QString path = RecoveryFile::write(
            folder.folder(), moment_, QStringLiteral("new"), TextCodec::system(), &error);
        // Two rescues within one second would share a name, so the later one gets the suffix -2
        // and the earlier text survives.
        QCOMPARE(path, folder.filePath(QStringLiteral("recovery-20021105-090307-2.txt")));
        QCOMPARE(
            folder.read(QStringLiteral("recovery-20021105-090307.txt")), QByteArray("earlier"));
        QCOMPARE(folder.read(QStringLiteral("recovery-20021105-090307-2.txt")), QByteArray("new"));
    }

    void charactersTheCodePageLacksAreKept()
    {
        TestProgramFolder folder;
        const QString text = QStringLiteral("絵文字 😀");
        QString error;
        const QString path
            = RecoveryFile::write(folder.folder(), moment_, text, TextCodec::forcedCp932(), &error);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Code page 932 has no emoji, so a plain conversion would lose it. The round trip through
        // the same codec must restore it.
        QCOMPARE(TextCodec::forcedCp932().decode(file.readAll()).text, text);
    }

    // With no text to save, the error comes back unchanged and no file is left behind.
    void emptyTextLosesNothing()
    {
        TestProgramFolder folder;
        const LarkError reported = RecoveryFile::rescue(LarkError(1, "x"), QDate(2002, 11, 5),
            QString(), folder.folder(), moment_, TextCodec::system());
        QCOMPARE(reported.description(), QStringLiteral("x"));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void unwritableFolderIsReported()
    {
        const ProgramFolder missing(QStringLiteral("/nonexistent-larkpage-folder"));
        const LarkError reported = RecoveryFile::rescue(LarkError(7, "full"), QDate(2002, 11, 5),
            "text", missing, moment_, TextCodec::system());
        // The original number must survive even when the rescue itself fails.
        QCOMPARE(reported.number(), 7);
        QVERIFY(reported.description().contains(QStringLiteral("書き出せませんでした")));
    }

private:
    const QDateTime moment_ { QDate(2002, 11, 5), QTime(9, 3, 7) };
};

// No application object is created, as these tests use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(tst_recoveryfile)
#include "tst_recoveryfile.moc"
