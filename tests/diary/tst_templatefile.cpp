/*
 * Checks how templates are read, appended and saved, and how an entry's line breaks change between
 * storage and the edit box. The template tests put bytes into a test program folder, call
 * TemplateFile on a path in it and compare lines or raw bytes, so encoding and line breaks are
 * both pinned. The EntryText tests need no file. One codec member serves the whole class, while
 * the folders are made anew inside the tests.
 */
#include "diary/EntryText.h"
#include "diary/TemplateFile.h"
#include "platform/TextCodec.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"
#include "util/LarkError.h"

#include <QDir>
#include <QTest>

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table
// first, and its partner then runs once per row.
class tst_templatefile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // A break ends a line instead of separating two, so these six bytes make three empty lines
        // and no fourth.
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n") << QStringList { "", "", "" };
        QTest::newRow("last line without break")
            << QByteArray("a\r\nb") << QStringList { "a", "b" };
        QTest::newRow("commas, quotes, leading spaces")
            << QByteArray("天気,晴れ\r\n\"引用\", \"x\"\r\n   字下げ\r\n")
            << QStringList { "天気,晴れ", "\"引用\", \"x\"", "   字下げ" };
        // CR LF has to count as one break: taken as two, the last pair would add a fourth, empty
        // line.
        QTest::newRow("LF and lone CR end lines too")
            << QByteArray("a\nb\rc\r\n") << QStringList { "a", "b", "c" };
        // There is no BOM, and 0x93 cannot start a UTF-8 character, so the bytes have to be read
        // as code page 932.
        QTest::newRow("code page 932 from Windows")
            << QByteArray("\x93\xfa\x8b\x4c\r\n") << QStringList { "日記" };
        // The odd byte is kept as a lone surrogate, 0xDC00 + 0x80 = U+DC80, and the characters on
        // both sides of it still decode.
        QTest::newRow("code page 932 with a byte it has no character for")
            << QByteArray("\x93\xfa\x80\x8b\x4c\r\n\x90\xb0\r\n")
            << QStringList { QStringLiteral("日") + QChar(char16_t(0xDC80)) + QStringLiteral("記"),
                   QStringLiteral("晴") };
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xef\xbb\xbf\xe6\x97\xa5\r\n") << QStringList { "日" };
    }
    void readLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestProgramFolder folder;
        folder.write(QStringLiteral("t.tpr"), bytes);
        QCOMPARE(TemplateFile::readLines(folder.filePath(QStringLiteral("t.tpr")), codec_), lines);
    }

    void missingFileThrows()
    {
        TestProgramFolder folder;
        // A missing file is an error for the reader, unlike an empty one, which gives an empty
        // list.
        QVERIFY_THROWS_EXCEPTION(
            LarkError, TemplateFile::readLines(folder.filePath("none.tpr"), codec_));
    }

    void appendJoinsToTheLastLine()
    {
        // The first added line continues the text with no break between. A CR LF follows each line
        // given, so the empty second one leaves a bare break.
        QCOMPARE(TemplateFile::appendLines(QStringLiteral("今日は"), { "晴れ", "" }),
            QStringLiteral("今日は晴れ\r\n\r\n"));
        QCOMPARE(TemplateFile::appendLines(QStringLiteral("x"), {}), QStringLiteral("x"));
    }

    void saveThenReadGivesTheTextAndOneBreak()
    {
        TestProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("s.tpr"));
        const QString text = QStringLiteral("一行目\r\n, \"二\"\r\n  三");
        const WriteResult saved = TemplateFile::save(path, text, codec_);
        QVERIFY2(saved.ok(), qPrintable(saved.reason()));
        // save adds the one final break itself; the text passed in ends without one.
        QCOMPARE(folder.read(QStringLiteral("s.tpr")), (text + QStringLiteral("\r\n")).toUtf8());
        // A template holds diary text: private like the month files.
        QVERIFY(TestFiles::isOwnerOnly(path));
        QCOMPARE(TemplateFile::appendLines(QString(), TemplateFile::readLines(path, codec_)),
            text + QStringLiteral("\r\n"));
    }

    // A template saved over keeps the encoding it was read in while every character fits it;
    // a new template, or text its encoding cannot hold, is UTF-8.
    void saveKeepsTheEncodingOfTheFileSavedOver_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("code page 932 stays code page 932")
            << QByteArray("\x93\xfa\x8b\x4c\r\n") << QStringLiteral("晴れﾈｺ")
            << QByteArray("\x90\xb0\x82\xea\xc8\xba\r\n");
        // C8 BA is also well-formed UTF-8, for U+023A, so a test of UTF-8 validity alone would
        // pick the wrong encoding.
        QTest::newRow("half-width katakana only stays code page 932")
            << QByteArray("\xc8\xba\r\n") << QStringLiteral("ﾈｺ") << QByteArray("\xc8\xba\r\n");
        // The whole file changes over, 晴 included, so that it does not end up mixing two
        // encodings.
        QTest::newRow("an emoji does not fit code page 932: UTF-8")
            << QByteArray("\x93\xfa\x8b\x4c\r\n") << QStringLiteral("晴\U0001F600")
            << QByteArray("\xe6\x99\xb4\xf0\x9f\x98\x80\r\n");
        QTest::newRow("UTF-8 with a BOM keeps it")
            << QByteArray("\xef\xbb\xbf\xe6\x97\xa5\r\n") << QStringLiteral("晴")
            << QByteArray("\xef\xbb\xbf\xe6\x99\xb4\r\n");
        // No bytes means no encoding to keep, so the result is UTF-8 without a BOM.
        QTest::newRow("an empty file is written as a new one")
            << QByteArray() << QStringLiteral("晴") << QByteArray("\xe6\x99\xb4\r\n");
    }
    void saveKeepsTheEncodingOfTheFileSavedOver()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, text);
        QFETCH(QByteArray, after);
        TestProgramFolder folder;
        folder.write(QStringLiteral("t.tpr"), before);
        const QString path = folder.filePath(QStringLiteral("t.tpr"));
        QVERIFY(TemplateFile::save(path, text, codec_).ok());
        QCOMPARE(folder.read(QStringLiteral("t.tpr")), after);
        QCOMPARE(TemplateFile::readLines(path, codec_), QStringList { text });
    }

    void saveIntoAMissingFolderFails()
    {
        TestProgramFolder folder;
        const WriteResult saved = TemplateFile::save(folder.filePath("no/such/x.tpr"), "x", codec_);
        QVERIFY(!saved.ok());
        QVERIFY(!saved.reason().isEmpty());
        QVERIFY(!folder.exists(QStringLiteral("no")));
    }

    void enterFolderCreatesAndEntersIt()
    {
        TestProgramFolder folder;
        // enterFolder makes the folder if needed and changes the working directory of the whole
        // process, which is why the check reads QDir::currentPath().
        QVERIFY(TemplateFile::enterFolder(folder.folder()));
        QCOMPARE(
            QDir::toNativeSeparators(QDir::currentPath()), TemplateFile::folder(folder.folder()));
        QVERIFY(TemplateFile::enterFolder(folder.folder())); // already there
        // A file where the folder belongs cannot be entered.
        TestProgramFolder other;
        other.write(QStringLiteral("temprate"), "x");
        QVERIFY(!TemplateFile::enterFolder(other.folder()));
    }

    void entryTextLineBreaks_data()
    {
        // storedAgain differs from stored just where the text held lone breaks: the way through
        // the box loses which kind they were.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("CR LF") << "a\r\nb\r\n"
                               << "a\nb\n"
                               << "a\r\nb\r\n";
        QTest::newRow("lone CR and LF become CR LF") << "a\rb\nc"
                                                     << "a\nb\nc"
                                                     << "a\r\nb\r\nc";
        QTest::newRow("spaces and no-break spaces kept") << QStringLiteral(
            "  \u00a0 ") << QStringLiteral("  \u00a0 ") << QStringLiteral("  \u00a0 ");
        QTest::newRow("single break") << "\r\n"
                                      << "\n"
                                      << "\r\n";
    }
    void entryTextLineBreaks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, storedAgain);
        QCOMPARE(EntryText::toBox(stored), box);
        // The box's document breaks paragraphs with U+2029 and Shift+Return lines with U+2028.
        QString document = box;
        document.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        QCOMPARE(EntryText::toStored(document), storedAgain);
        // Both separators come back as CR LF, so a Shift+Return line is stored like a paragraph.
        QCOMPARE(EntryText::toStored(QStringLiteral("a\u2028b")), QStringLiteral("a\r\nb"));
    }

private:
    TextCodec codec_ = TextCodec::system();
};

QTEST_APPLESS_MAIN(tst_templatefile)
#include "tst_templatefile.moc"
