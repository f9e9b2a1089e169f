// Today's month file damaged at start-up: the window stays up with today read-only, every other
// month works, nothing saves over the damaged file, and the restore replaces it.
#include "MainWindowFixture.h"
#include "backup/BackupWriter.h"
#include "support/TestFiles.h"
#include "ui/backup/frmrestore.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate Today(2002, 11, 5);

// What the month file's place holds, to tell that nothing wrote over it.
QString describe(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    return QString::fromLatin1(TestFiles::read(path).toHex());
}

// Puts a damaged month in the place of the sound month file: its bytes garbled or cut, or no
// file at all.
bool damageMonth(const QString &month, const QString &damage, const QString &elsewhere)
{
    const QByteArray sound = TestFiles::read(month);
    if (!QFile::remove(month))
        return false;
    if (damage == "garbage")
        TestFiles::write(month, "not a month file, whatever its name says\r\n");
    else if (damage == "truncated")
        TestFiles::write(month, sound.left(sound.size() / 2));
    else if (damage == "100 bytes")
        TestFiles::write(month, sound.left(100));
    else if (damage == "folder")
        return QDir().mkpath(month);
    else
        return TestFiles::symlink(QDir(elsewhere).filePath("gone.mdb"), month);
    return true;
}

void addDamages()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("only its first 100 bytes") << "100 bytes";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to nothing") << "dangling link";
}

} // namespace

class tst_frmmain_damagedmonth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedMonthAtStartUp_data() { addDamages(); }
    void damagedMonthAtStartUp()
    {
        QFETCH(QString, damage);
        if (damage == "dangling link" && !TestFiles::noLinksHere().isEmpty())
            QSKIP(qPrintable(TestFiles::noLinksHere()));
        MainWindowFixture f;
        // Enough text for a month file of many pages, so that a cut-off one lacks some.
        for (int day = 1; day <= 20; ++day)
            f.storeRow(QDate(2002, 11, day), QStringLiteral("十一月の日記。").repeated(200));
        f.storeRow(Today, QStringLiteral("バックアップの時の今日"));
        QTemporaryDir backups;
        // In the automatic backups' folder, where the message looks for one.
        const QString automatic = f.t.autoBackup.backup().folder();
        QVERIFY(QDir().mkpath(automatic));
        const QString zip = BackupWriter(f.t.monthFiles).write(automatic, f.t.clock.now()).path;
        const QString month = f.t.monthFiles.path(2002, 11);
        QVERIFY(damageMonth(month, damage, backups.path()));
        const QString before = describe(month);

        QVERIFY(f.start());
        // The check after the first paint has run too.
        QTest::qWait(200);
        QCOMPARE(f.t.system.endCalls, 0);
        QVERIFY(f.window().isVisible());
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        const QString message = f.t.dialogs.messages[0];
        QVERIFY2(message.startsWith(
                     QStringLiteral("この日の日記を読み込めませんでした。\n\n実行時エラー '")),
            qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(month)), qPrintable(message));
        QVERIFY2(
            message.endsWith(QStringLiteral("\n\nこの月の入った一番新しいバックアップ:\n%1\n"
                                            "「ファイル」の「バックアップから復元…」で戻せます。")
                                 .arg(zip)),
            qPrintable(message));
        QCOMPARE(
            message.contains(QStringLiteral("リンク先がありません")), damage == "dangling link");
        QVERIFY(f.text()->isReadOnly());

        // Another month's day is written and saved; closing steps of today save nothing.
        f.click(f.navigation("lbladdmonth"));
        f.type(QStringLiteral("十二月の日記"));
        f.click(f.cell(5));
        QCOMPARE(f.storedRow(QDate(2002, 12, 1)),
            std::optional<QString>(QStringLiteral("十二月の日記")));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        f.click(f.navigation("lbltoday"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/11/05"));
        QVERIFY(f.text()->isReadOnly());
        f.window().datawrite();
        QCOMPARE(describe(month), before);
        QCOMPARE(f.t.system.endCalls, 0);

        // The restore the message points to replaces the month, the damaged one kept aside.
        f.t.dialogs.nextFile(zip);
        f.trigger(QStringLiteral("mnurestore"));
        auto *dialog = f.window().findChild<frmrestore *>(QStringLiteral("frmrestore"));
        QVERIFY(dialog);
        dialog->findChild<QTreeWidget *>(QStringLiteral("lstmonths"))
            ->topLevelItem(0)
            ->setCheckState(0, Qt::Checked);
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(QStringLiteral("cmdrestore")), Qt::LeftButton);
        const QString aside = month + QStringLiteral(".20021105-090307");
        QCOMPARE(f.t.dialogs.messages.last(),
            QStringLiteral("復元しました。\n2002年11月（前のファイルは %1 に残しました）")
                .arg(QDir::toNativeSeparators(aside)));
        QCOMPARE(describe(aside), before);
        QCOMPARE(f.window().entryText(), QStringLiteral("バックアップの時の今日"));
        QVERIFY(!f.text()->isReadOnly());
        f.type(QStringLiteral("。戻った"));
        f.click(f.cell(12));
        QCOMPARE(f.storedRow(Today),
            std::optional<QString>(QStringLiteral("バックアップの時の今日。戻った")));
        QCOMPARE(f.t.system.endCalls, 0);
    }

    // Today's row reads, but the check after the first paint finds the month file damaged: the
    // day turns read-only with its text still shown, and the one message says why.
    void monthThatFailsOnlyItsCheck()
    {
        MainWindowFixture f;
        for (int day = 1; day <= 20; ++day)
            f.storeRow(QDate(2002, 11, day), QStringLiteral("十一月の日記。").repeated(200));
        f.storeRow(Today, QStringLiteral("読める今日"));
        const QString month = f.t.monthFiles.path(2002, 11);
        const QByteArray sound = TestFiles::read(month);
        const int pageSize = (uchar(sound[16]) << 8) | uchar(sound[17]);
        // The first page whose garbling leaves today's row readable and fails the check.
        bool found = false;
        for (qsizetype page = 1; !found && (page + 1) * pageSize <= sound.size(); ++page) {
            QByteArray damaged = sound;
            damaged.replace(page * pageSize, pageSize, QByteArray(pageSize, '\xAB'));
            TestFiles::write(month, damaged);
            if (f.t.entries.load(Today).failure)
                continue;
            try {
                f.t.monthFiles.dbcheck(month);
                TestFiles::write(month, damaged);
            } catch (const LarkError &) {
                found = true;
            }
        }
        QVERIFY2(found, "no page of the month file fails only its check");
        const QByteArray damaged = TestFiles::read(month);

        QVERIFY(f.start());
        QTest::qWait(200);
        QCOMPARE(f.t.system.endCalls, 0);
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].startsWith(
                     QStringLiteral("この日の日記を読み込めませんでした。")),
            qPrintable(f.t.dialogs.messages[0]));
        QVERIFY2(f.t.dialogs.messages[0].contains(QDir::toNativeSeparators(month)),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(f.window().entryText(), QStringLiteral("読める今日"));
        QVERIFY(f.text()->isReadOnly());
        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(TestFiles::read(month), damaged);
        QCOMPARE(f.t.system.endCalls, 0);
    }

    // Moving into a damaged month: the day is read-only and named once, and moving on saves
    // nothing over the file.
    void damagedMonthAtAMove_data() { addDamages(); }
    void damagedMonthAtAMove()
    {
        QFETCH(QString, damage);
        if (damage == "dangling link" && !TestFiles::noLinksHere().isEmpty())
            QSKIP(qPrintable(TestFiles::noLinksHere()));
        MainWindowFixture f;
        for (int day = 1; day <= 20; ++day)
            f.storeRow(QDate(2002, 12, day), QStringLiteral("十二月の日記。").repeated(200));
        const QString month = f.t.monthFiles.path(2002, 12);
        QTemporaryDir elsewhere;
        QVERIFY(damageMonth(month, damage, elsewhere.path()));
        const QString before = describe(month);
        QVERIFY(f.start());
        f.type(QStringLiteral("今日の日記"));

        f.click(f.navigation("lbladdmonth"));
        QCOMPARE(f.label("lbldat")->text(), QStringLiteral("2002/12/01"));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(f.t.dialogs.messages[0].startsWith(
                     QStringLiteral("この日の日記を読み込めませんでした。")),
            qPrintable(f.t.dialogs.messages[0]));
        QVERIFY2(f.t.dialogs.messages[0].contains(QDir::toNativeSeparators(month)),
            qPrintable(f.t.dialogs.messages[0]));
        // A link to nothing says so, rather than that the file cannot be opened.
        QCOMPARE(f.t.dialogs.messages[0].contains(QStringLiteral("リンク先がありません")),
            damage == "dangling link");
        QVERIFY(f.text()->isReadOnly());
        f.click(f.navigation("lblsubmonth"));
        QCOMPARE(
            f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(QStringLiteral("今日の日記")));
        QCOMPARE(describe(month), before);
        QCOMPARE(f.t.system.endCalls, 0);
    }
};

QTEST_MAIN(tst_frmmain_damagedmonth)
#include "tst_frmmain_damagedmonth.moc"
