/*
 * Drives printing, PDF writing and export from the File menu through the range dialog to the
 * finished file. A test stores rows, starts the window, queues answers for the file, folder and
 * yes/no prompts, registers a handler for the range dialog and only then triggers the menu item,
 * because the trigger runs straight into those prompts. Results are read from the recorded
 * messages and questions, from the files on disk and from poppler's command-line tools. Text typed
 * into the window lands on 2002-11-05, so the expected dates lie around November 2002.
 */
#include "../main/MainWindowFixture.h"
#include "diary/FontSetting.h"
#include "storage/MonthFileTools.h"
#include "support/NextModal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets the range dialog's dates and paper or form, then presses one of its buttons.
void answerRange(const QDate &from, const QDate &to, const QString &button = u"cmdok"_s,
    std::function<void(QWidget *)> more = {})
{
    // Captures by value, because answerRange returns before the dialog opens and its parameters
    // are gone by then. What a caller's own function captures by reference must live until the
    // trigger returns.
    onNextModal("QDialog", [=](QWidget *dialog) {
        dialog->findChild<QDateEdit *>(u"dtpfrom"_s)->setDate(from);
        dialog->findChild<QDateEdit *>(u"dtpto"_s)->setDate(to);
        // Runs after the dates are set and before the button is pressed, so a caller can set
        // further fields or read the dialog while it is still open.
        if (more)
            more(dialog);
        dialog->findChild<QAbstractButton *>(button)->click();
    });
}

// Removes all white space, since lines break where the page's width ends them; expected strings
// must therefore be written without blanks. The "-" sends the text to standard output. A program
// that does not start or finish within a minute gives an empty string, on which the checks for
// expected text fail.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(u"pdftotext"_s, { u"-enc"_s, u"UTF-8"_s, path, u"-"_s });
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).remove(QRegularExpression(u"\\s+"_s));
}

} // namespace

// Each slot builds its own MainWindowFixture as a local, so queued answers and recorded messages
// do not pass from one slot to the next.
class tst_frmmain_takeout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three items come after everything the File menu had.
    void itemsEndTheFileMenu()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QList<QAction *> items = f.window().findChild<QMenu *>(u"mnufile"_s)->actions();
        QVERIFY(items.size() >= 3);
        // Counted from the end, so items added further up in the menu do not disturb the check.
        QCOMPARE(items[items.size() - 3]->text(), u"印刷…"_s);
        QCOMPARE(items[items.size() - 2]->text(), u"PDFに書き出し…"_s);
        QCOMPARE(items[items.size() - 1]->text(), u"書き出し…"_s);
        // After the restore and the import, the ones before them.
        QCOMPARE(items[items.size() - 4]->objectName(), u"mnuimport"_s);
        QCOMPARE(items[items.size() - 5]->objectName(), u"mnurestore"_s);
    }

    // What is in the box is saved first and is in the PDF with the stored days.
    void pdfOfTheChosenRange()
    {
        MainWindowFixture f;
        // Rows are stored before start, so the window opens on a diary that already holds them.
        f.storeRow(QDate(2002, 11, 3), u"文化の日に書いたこと"_s);
        f.storeRow(QDate(2002, 10, 1), u"範囲の外"_s);
        QVERIFY(f.start());
        // Left in the box without saving. The check on the stored row of 2002-11-05 further down
        // shows that writing the PDF saved it.
        f.type(u"今日はPDFの日"_s);
        // No extension here: the file is looked for below as "book.pdf".
        const QString path = f.t.programFolder.filePath(u"book"_s);
        f.t.dialogs.nextFile(path);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30));
        f.trigger(u"mnupdf"_s);
        // Keeps events running for up to 30 seconds until the closing message arrives, so the
        // check does not depend on the writing being finished when trigger returns.
        QTRY_COMPARE_WITH_TIMEOUT(f.t.dialogs.messages.size(), 1, 30000);
        QVERIFY2(f.t.dialogs.messages[0].startsWith(u"PDFに書き出しました（1ページ）。"_s),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(f.storedRow(QDate(2002, 11, 5)), std::optional<QString>(u"今日はPDFの日"_s));
        QCOMPARE(f.t.dialogs.saveDialogs[0].filter, u"PDF(*.pdf)|*.pdf"_s);
        const QString text = pdfText(path + u".pdf"_s);
        // Date, era year and holiday run together because pdfText drops the blanks between them.
        // The 5th is no holiday, so its heading below is given up to the era year.
        QVERIFY(text.contains(u"2002年11月3日(日)平成14年文化の日"_s));
        QVERIFY(text.contains(u"文化の日に書いたこと"_s));
        QVERIFY(text.contains(u"2002年11月5日(火)平成14年"_s));
        QVERIFY(text.contains(u"今日はPDFの日"_s));
        QVERIFY(!text.contains(u"範囲の外"_s));

        // The name as typed again: the file it names with ".pdf" is replaced only when the
        // user says so.
        const QByteArray before = f.t.programFolder.read(u"book.pdf"_s);
        f.t.dialogs.nextFile(path);
        f.t.dialogs.nextYesNo(false);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 2));
        f.trigger(u"mnupdf"_s);
        // The question must name the file with ".pdf", the one that would be lost, and not the
        // name without extension that was queued.
        QCOMPARE(f.t.dialogs.questions,
            QStringList { u"%1 は既にあります。上書きしますか？"_s.arg(
                QDir::toNativeSeparators(path + u".pdf"_s)) });
        QCOMPARE(f.t.programFolder.read(u"book.pdf"_s), before);
        // Still the one message of the first run: the refused question ends the second run without
        // another.
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY(f.t.dialogs.allAnswersUsed());
    }

    // The entries are in the entry font chosen under 設定: here a Gothic face in place of the
    // window's Mincho.
    void pdfInTheEntryFont()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"ゴシックで書く"_s);
        // Written before start, so the setting is in place when the window comes up.
        QVERIFY(FontSetting::write(f.t.settings, u"ＭＳ ゴシック"_s, 12, false, false));
        QVERIFY(f.start());
        const QString path = f.t.programFolder.filePath(u"book.pdf"_s);
        f.t.dialogs.nextFile(path);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30));
        f.trigger(u"mnupdf"_s);
        QTRY_COMPARE_WITH_TIMEOUT(f.t.dialogs.messages.size(), 1, 30000);
        QProcess fonts;
        // pdffonts lists the fonts a PDF uses. IPAGothic is the face expected for ＭＳ ゴシック here; an
        // IPAMincho in the list would mean that some text is still set in the window's face.
        fonts.start(u"pdffonts"_s, { path });
        QVERIFY(fonts.waitForFinished(60000));
        const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(list.contains(u"IPAGothic"_s), qPrintable(list));
        QVERIFY2(!list.contains(u"IPAMincho"_s), qPrintable(list));
    }

    // A long range is laid out while the window goes on answering: its progress box can be
    // cancelled, which leaves no file and says nothing.
    void pdfCancelled()
    {
        MainWindowFixture f;
        QVERIFY(QDir().mkpath(f.t.monthFiles.dataFolder()));
        // Makes enough work for the progress box to come up: 36 month files from 1999-01 to
        // 2001-12, together 1096 days of 60 lines.
        for (QDate month(1999, 1, 1); month.year() < 2002; month = month.addMonths(1)) {
            QList<MonthFileTools::Row> rows;
            // Ends when the next day falls into another month: January 31 plus one day is February
            // 1, which no longer matches.
            for (QDate day = month; day.month() == month.month(); day = day.addDays(1))
                rows.append(
                    { day.toString(u"yyyy/MM/dd"_s), u"長い日記の一行。\r\n"_s.repeated(60) });
            MonthFileTools::writeMonthFile(f.t.monthFiles.path(month.year(), month.month()), rows);
        }
        QVERIFY(f.start());
        const QString path = f.t.programFolder.filePath(u"book.pdf"_s);
        f.t.dialogs.nextFile(path);
        answerRange(QDate(1999, 1, 1), QDate(2001, 12, 31));
        bool cancelled = false;
        // The timer fires from inside trigger, while the layout lets events through. It has to be
        // connected and started before the trigger, as the next line after that call already
        // expects the cancel to have happened.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(window);
                // The box can exist before it is shown, so visibility is tested too, and the flag
                // keeps later ticks from pressing again.
                if (progress && progress->objectName() == u"frmpdfprogress"_s
                    && progress->isVisible() && !cancelled) {
                    progress->findChild<QPushButton *>()->click();
                    cancelled = true;
                }
            }
        });
        poll.start(10);
        f.trigger(u"mnupdf"_s);
        // Fails also when the layout ends before the box was seen, so the checks below cannot pass
        // on a run that was not cancelled.
        QVERIFY(cancelled);
        QVERIFY(!QFile::exists(path));
        // The second '*' catches leftovers with something after ".pdf" as well, such as a partly
        // written file under a longer name.
        QCOMPARE(
            QDir(f.t.programFolder.path()).entryList({ u"*.pdf*"_s }, QDir::Files), QStringList());
        QCOMPARE(f.t.dialogs.messages, QStringList());
    }

    // The quick choices fill the dates; a range that runs backwards cannot be taken.
    void quickChoicesAndBackwardsRange()
    {
        MainWindowFixture f;
        f.storeRow(QDate(1999, 4, 2), u"古い日"_s);
        QVERIFY(f.start());
        QList<QDate> seen;
        // Starts as true so that a handler that did not run fails the check below.
        bool okWhenBackwards = true;
        onNextModal("QDialog", [&](QWidget *dialog) {
            auto *from = dialog->findChild<QDateEdit *>(u"dtpfrom"_s);
            auto *to = dialog->findChild<QDateEdit *>(u"dtpto"_s);
            seen << from->date() << to->date();
            dialog->findChild<QPushButton *>(u"cmdyear"_s)->click();
            seen << from->date() << to->date();
            dialog->findChild<QPushButton *>(u"cmdall"_s)->click();
            seen << from->date() << to->date();
            // The end still stands at 2002-11-30 from the choice before, so this start lies after
            // it.
            from->setDate(QDate(2003, 1, 1));
            okWhenBackwards = dialog->findChild<QAbstractButton *>(u"cmdok"_s)->isEnabled();
            // Leaves by rejecting, so nothing is exported and no message is expected.
            static_cast<QDialog *>(dialog)->reject();
        });
        f.trigger(u"mnuexport"_s);
        // Three pairs: the dialog opens on the month of the window's day, the year button gives
        // January 1 to December 31, and the last runs from the first of the oldest entry's month
        // (April 2 becomes April 1) to the end of November 2002.
        QCOMPARE(seen,
            (QList<QDate> { QDate(2002, 11, 1), QDate(2002, 11, 30), QDate(2002, 1, 1),
                QDate(2002, 12, 31), QDate(1999, 4, 1), QDate(2002, 11, 30) }));
        QVERIFY(!okWhenBackwards);
        QVERIFY(f.t.dialogs.messages.isEmpty());
    }

    // The preview shows the book before anything is printed; a range without entries says so
    // and shows none.
    void printShowsThePreview()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"印刷する日"_s);
        QVERIFY(f.start());
        // The value -1 tells a preview that did not open from one without pages.
        int pages = -1;
        QStringList papers;
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, [&](QWidget *dialog) {
            auto *paper = dialog->findChild<QComboBox *>(u"cbopaper"_s);
            for (int i = 0; i < paper->count(); ++i)
                papers.append(paper->itemText(i));
        });
        // One trigger opens the range dialog and then the preview, so both handlers are registered
        // beforehand, each for its own class.
        onNextModal("QPrintPreviewDialog", [&](QWidget *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            // Has the preview lay out its pages now, so that the count read next is that of the
            // finished book.
            preview->updatePreview();
            pages = preview->pageCount();
            static_cast<QDialog *>(dialog)->reject();
        });
        f.trigger(u"mnuprint"_s);
        QCOMPARE(pages, 1);
        QVERIFY(papers.size() >= 3);
        QCOMPARE(papers.mid(0, 3), (QStringList { u"A4"_s, u"JIS B5"_s, u"B5"_s }));

        // No row lies in January 2002. No preview handler is registered this time, and the message
        // is the only one of the whole test.
        answerRange(QDate(2002, 1, 1), QDate(2002, 1, 31));
        f.trigger(u"mnuprint"_s);
        QCOMPARE(f.t.dialogs.messages, QStringList { u"この期間には日記がありません。"_s });
    }

    // One file a day into the chosen folder; files already there are replaced only when the
    // user says so.
    void exportAsksBeforeReplacing()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"一行目\r\n二行目"_s);
        f.storeRow(QDate(2002, 11, 4), u"次の日"_s);
        QVERIFY(f.start());
        const QString out = f.t.programFolder.filePath(u"out"_s);
        QVERIFY(QDir().mkpath(out));
        // Of the two days in the range just the 4th has a file already, hence the "1個" in the
        // question.
        QFile old(QDir(out).filePath(u"2002-11-04.md"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Chosen by position in the boxes: Markdown, one file a day, and the line ends that give
        // the CR LF expected below. Reordering a box's entries breaks this. Both runs use the same
        // choices, so they differ in the yes/no answer alone.
        const auto perDayMarkdown = [](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cboformat"_s)->setCurrentIndex(1);
            dialog->findChild<QComboBox *>(u"cbosplit"_s)->setCurrentIndex(2);
            dialog->findChild<QComboBox *>(u"cbolineend"_s)->setCurrentIndex(1);
        };

        f.t.dialogs.nextFolder(out);
        f.t.dialogs.nextYesNo(false);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, perDayMarkdown);
        f.trigger(u"mnuexport"_s);
        QCOMPARE(f.t.dialogs.questions,
            QStringList { u"書き出し先には同じ名前のファイルが1個あります。上書きしますか？"_s });
        // A no stops the whole export: the file of the 3rd is not written either, although nothing
        // stood in its way.
        QCOMPARE(QDir(out).entryList(QDir::Files), QStringList { u"2002-11-04.md"_s });

        f.t.dialogs.nextFolder(out);
        f.t.dialogs.nextYesNo(true);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, perDayMarkdown);
        f.trigger(u"mnuexport"_s);
        QCOMPARE(QDir(out).entryList(QDir::Files),
            (QStringList { u"2002-11-03.md"_s, u"2002-11-04.md"_s }));
        QFile day(QDir(out).filePath(u"2002-11-03.md"_s));
        QVERIFY(day.open(QIODevice::ReadOnly));
        // A day's own file holds the bare entry: no heading and no line end added.
        QCOMPARE(day.readAll(), u"一行目\r\n二行目"_s.toUtf8());
        QCOMPARE(f.t.dialogs.messages.constLast(),
            u"書き出しました（2個のファイル）。\n%1"_s.arg(QDir::toNativeSeparators(out)));
        QVERIFY(f.t.dialogs.allAnswersUsed());
    }

    // Nothing is written over the diary's own files: a month file chosen as the PDF, or the
    // month folder as the folder of one file a day.
    void diaryFilesRefused()
    {
        MainWindowFixture f;
        f.storeRow(QDate(2002, 11, 3), u"守る日記"_s);
        QVERIFY(f.start());
        // An existing month file, chosen as the target. The refusal names it just as chosen, and
        // no yes/no answer is queued because a refusal is expected in place of the overwrite
        // question.
        const QString month = f.t.monthFiles.path(2002, 11);
        f.t.dialogs.nextFile(month);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30));
        f.trigger(u"mnupdf"_s);
        // Here the folder is what counts: 2002-11-03.txt does not exist yet, but it would land
        // among the month files. The message names this first file, not the folder.
        f.t.dialogs.nextFolder(f.t.monthFiles.dataFolder());
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, [](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cbosplit"_s)->setCurrentIndex(2);
        });
        f.trigger(u"mnuexport"_s);
        QCOMPARE(f.t.dialogs.messages,
            (QStringList { u"このファイルには書き出せません。日記が使っているファイルです。\n"_s
                    + QDir::toNativeSeparators(month),
                u"このファイルには書き出せません。日記が使っているファイルです。\n"_s
                    + QDir::toNativeSeparators(
                        QDir(f.t.monthFiles.dataFolder()).filePath(u"2002-11-03.txt"_s)) }));
        QCOMPARE(f.storedRow(QDate(2002, 11, 3)), std::optional<QString>(u"守る日記"_s));
        QCOMPARE(QDir(f.t.monthFiles.dataFolder()).entryList({ u"*.txt"_s }), QStringList());
    }

    // Code page 932 without references refuses, naming the days, and writes nothing.
    void exportRefusalNamesTheDays()
    {
        MainWindowFixture f;
        // This character, U+20BB7, has no place in code page 932, while the text of the 4th has;
        // so the message lists the 3rd alone.
        f.storeRow(QDate(2002, 11, 3), u"𠮷"_s);
        f.storeRow(QDate(2002, 11, 4), u"普通"_s);
        QVERIFY(f.start());
        const QString path = f.t.programFolder.filePath(u"all.txt"_s);
        f.t.dialogs.nextFile(path);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, [](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cboencoding"_s)->setCurrentIndex(1);
        });
        f.trigger(u"mnuexport"_s);
        QCOMPARE(f.t.dialogs.messages,
            QStringList {
                u"シフトJIS（コードページ932）にない文字があるため、書き出しませんでした。\n"
                "その文字のある日: 2002/11/03"_s });
        QVERIFY(!QFile::exists(path));

        // References are offered for Markdown alone; chosen, they carry what シフトJIS lacks.
        bool offeredForText = true;
        f.t.dialogs.nextFile(path);
        answerRange(QDate(2002, 11, 1), QDate(2002, 11, 30), u"cmdok"_s, [&](QWidget *dialog) {
            auto *references = dialog->findChild<QAbstractButton *>(u"chkrefs"_s);
            // Read before the format changes, while the dialog still stands on plain text. The
            // click has to come after the change to Markdown, since a disabled button ignores
            // click().
            offeredForText = references->isEnabled();
            dialog->findChild<QComboBox *>(u"cboformat"_s)->setCurrentIndex(1);
            references->click();
        });
        f.trigger(u"mnuexport"_s);
        QVERIFY(!offeredForText);
        // The chosen name is kept, ".txt" included, although the format is now Markdown.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 134071 is the decimal form of U+20BB7 (0x20000 is 131072, 0xBB7 is 2999). The blank
        // lines around it show the entry as a paragraph of its own.
        QVERIFY2(bytes.contains("\n\n&#134071;\n\n"), bytes.constData());
        QVERIFY(bytes.startsWith("## 2002"));
    }
};

QTEST_MAIN(tst_frmmain_takeout)
#include "tst_frmmain_takeout.moc"
