#include "JetFixture.h"
#include "backup/BackupWriter.h"
#include "jet/JetCheckRecord.h"
#include "program/Main.h"
#include "search/DiarySearch.h"
#include "storage/JetFile.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TestServices.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Version = JetFixture::Version;

QString monthName(int year, int month)
{
    return QStringLiteral("nikki/%1%2.mdb").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString entryOf(int year, int month, int day)
{
    return QStringLiteral("%1年%2月%3日、雨のち晴れ。ﾈｺが来た。").arg(year).arg(month).arg(day);
}

} // namespace

// The first start on a program folder of the Windows edition: its Jet month files are converted
// under the progress dialog before the window opens, and the diary works on what they became.
class tst_jetstartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartConvertsTwoYears();
    void unreadableMonthIsNamedAndStaysAsItWas();
    void laterStartConvertsChangedAndNewMonths();

private:
    // Writes Jet 3 month files for 2001 and 2002, days 1 to 10 each, texts in code page 932.
    void writeWindowsEdition();
    // Runs start-up, noting the progress dialog's texts while it is shown.
    bool start(Main &main);

    std::unique_ptr<TestServices> t_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<ScopedCurrentFolder> current_;
    QStringList progressTexts_;
    // The helper's path made whole before a test moves the current folder: the build's path
    // names no drive on Windows, and would be looked for on the drive of the folder moved to.
    const QString jetread_ = QFileInfo(QStringLiteral(LARKPAGE_JETREAD)).absoluteFilePath();
};

void tst_jetstartup::init()
{
    t_ = std::make_unique<TestServices>();
    t_->programFolder.write(QStringLiteral("poruka.exe"), "");
    work_ = std::make_unique<QTemporaryDir>();
    current_ = std::make_unique<ScopedCurrentFolder>(work_->path());
    progressTexts_.clear();
}

void tst_jetstartup::cleanup()
{
    current_.reset();
    t_.reset();
    work_.reset();
}

void tst_jetstartup::writeWindowsEdition()
{
    for (int year : { 2001, 2002 }) {
        for (int month = 1; month <= 12; ++month) {
            QList<QString> texts;
            for (int day = 1; day <= 10; ++day)
                texts.append(entryOf(year, month, day));
            t_->programFolder.write(monthName(year, month),
                JetFixture::monthFile(
                    Version::Jet3, JetFixture::rowsOf(Version::Jet3, year, month, texts)));
        }
    }
}

bool tst_jetstartup::start(Main &main)
{
    main.setJetReader(jetread_);
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [this] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(widget);
            if (dialog && dialog->objectName() == QStringLiteral("dlgconvert")
                && dialog->isVisible()
                && (progressTexts_.isEmpty() || progressTexts_.last() != dialog->labelText()))
                progressTexts_.append(dialog->labelText());
        }
    });
    watch.start();
    return main.run();
}

void tst_jetstartup::firstStartConvertsTwoYears()
{
    writeWindowsEdition();
    QMap<QString, QByteArray> originals;
    for (const QString &name :
        QDir(t_->programFolder.filePath(QStringLiteral("nikki"))).entryList(QDir::Files))
        originals[name] = t_->programFolder.read(QStringLiteral("nikki/") + name);
    QCOMPARE(originals.size(), 24);

    AppServices services = t_->services();
    Main main(services);
    QVERIFY(start(main));
    QVERIFY2(t_->dialogs.messages.isEmpty(), qUtf8Printable(t_->dialogs.messages.join(u'\n')));

    // The dialog was up with its caption and counted the months.
    QVERIFY(!progressTexts_.isEmpty());
    for (const QString &text : progressTexts_)
        QVERIFY(text.startsWith(QStringLiteral("以前の形式の日記を変換しています…")));
    QVERIFY(progressTexts_.last().contains(QStringLiteral("24 / 24 か月")));

    // Today's entry (2002/11/05) is in the window; every entry of both years is there.
    QVERIFY(main.window()->isVisible());
    QCOMPARE(main.window()->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"))->toPlainText(),
        entryOf(2002, 11, 5));
    for (int year : { 2001, 2002 }) {
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(JetFile::versionOf(t_->programFolder.filePath(monthName(year, month))),
                JetVersion::None);
            QCOMPARE(t_->programFolder.read(monthName(year, month) + QStringLiteral(".jet")),
                originals[QFileInfo(monthName(year, month)).fileName()]);
            for (int day = 1; day <= 10; ++day)
                QCOMPARE(t_->entries.load(QDate(year, month, day)).text, entryOf(year, month, day));
        }
    }

    // Search, backup and saving work on the converted months.
    DiarySearch search(t_->monthFiles);
    const SearchOutcome found
        = search.search(QStringLiteral("2001年3月7日"), TextFolding::Kana::Distinct);
    QCOMPARE(found.hits.size(), 1);
    QCOMPARE(found.hits.first().day, QDate(2001, 3, 7));
    QVERIFY(found.unreadable.isEmpty());
    QVERIFY(QDir(work_->path()).mkpath(QStringLiteral("backup")));
    const BackupResult backup = BackupWriter(t_->monthFiles)
                                    .write(work_->filePath(QStringLiteral("backup")),
                                        QDateTime(QDate(2002, 11, 5), QTime(9, 0)));
    QCOMPARE(backup.months.size(), 24);
    QVERIFY(backup.unreadable.isEmpty());
    t_->entries.save(QDate(2002, 11, 5), QStringLiteral("書き足した"));
    QCOMPARE(t_->entries.load(QDate(2002, 11, 5)).text, QStringLiteral("書き足した"));
    QCOMPARE(t_->monthFiles.months().size(), 24);
}

void tst_jetstartup::unreadableMonthIsNamedAndStaysAsItWas()
{
    writeWindowsEdition();
    const QByteArray broken = t_->programFolder.read(monthName(2002, 11)).left(2048 * 4);
    t_->programFolder.write(monthName(2002, 11), broken);

    AppServices services = t_->services();
    Main main(services);
    QVERIFY(start(main));
    // One message names the file, before the window's own about today's unreadable entry.
    QVERIFY(!t_->dialogs.messages.isEmpty());
    QVERIFY(t_->dialogs.messages.first().contains(
        QDir::toNativeSeparators(QStringLiteral("nikki/200211.mdb: "))));
    QCOMPARE(
        t_->dialogs.messages.filter(QStringLiteral("以前の形式から変換できませんでした")).size(),
        1);
    QCOMPARE(t_->programFolder.read(monthName(2002, 11)), broken);
    QVERIFY(!t_->programFolder.exists(monthName(2002, 11) + QStringLiteral(".jet")));
    // The diary opened; the month that stayed Jet cannot be read, the others can.
    QVERIFY(main.window()->isVisible());
    QVERIFY(t_->entries.load(QDate(2002, 11, 5)).failure);
    QCOMPARE(t_->entries.load(QDate(2002, 10, 5)).text, entryOf(2002, 10, 5));
}

void tst_jetstartup::laterStartConvertsChangedAndNewMonths()
{
    writeWindowsEdition();
    const QByteArray may2001 = t_->programFolder.read(monthName(2001, 5));
    {
        AppServices services = t_->services();
        Main main(services);
        QVERIFY(start(main));
    }
    // Once the converted months have not changed for a while, a start records them.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &name :
        QDir(t_->programFolder.filePath(QStringLiteral("nikki"))).entryList({ "*.mdb" })) {
        QFile file(t_->programFolder.filePath(QStringLiteral("nikki/") + name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    progressTexts_.clear();
    {
        AppServices services = t_->services();
        Main main(services);
        QVERIFY(start(main));
    }
    QVERIFY(progressTexts_.isEmpty());
    QCOMPARE(JetCheckRecord(t_->monthFiles).read().size(), size_t(24));

    // A month put back as the Windows edition's file, and a month new beside them: both are
    // converted at the next start, the recorded months left alone.
    t_->programFolder.write(monthName(2001, 5), may2001);
    t_->programFolder.write(monthName(2000, 12),
        JetFixture::monthFile(
            Version::Jet3, JetFixture::rowsOf(Version::Jet3, 2000, 12, { entryOf(2000, 12, 1) })));
    progressTexts_.clear();
    AppServices services = t_->services();
    Main main(services);
    QVERIFY(start(main));
    QVERIFY2(t_->dialogs.messages.isEmpty(), qUtf8Printable(t_->dialogs.messages.join(u'\n')));
    QVERIFY(!progressTexts_.isEmpty());
    QVERIFY(progressTexts_.last().contains(QStringLiteral("2 / 2 か月")));
    QCOMPARE(JetFile::versionOf(t_->programFolder.filePath(monthName(2001, 5))), JetVersion::None);
    QCOMPARE(JetFile::versionOf(t_->programFolder.filePath(monthName(2000, 12))), JetVersion::None);
    QCOMPARE(t_->entries.load(QDate(2001, 5, 3)).text, entryOf(2001, 5, 3));
    QCOMPARE(t_->entries.load(QDate(2000, 12, 1)).text, entryOf(2000, 12, 1));
}

QTEST_MAIN(tst_jetstartup)
#include "tst_jetstartup.moc"
