/*
 * Takes the diary out to a printer, a PDF or text files, each from its own dialog to its closing
 * message. Each path asks for a range, remembers the choices for the next time, and settles the
 * target before any work starts. Printing draws on the calling thread from inside the preview; PDF
 * and text run through onWorker, which keeps the window answering and returns when the job has
 * ended. The outcome the job fills in then decides which message is shown.
 */
#include "ui/export/DiaryOutputs.h"

#include "diary/ProgramFiles.h"
#include "platform/Clock.h"
#include "storage/MonthFiles.h"
#include "ui/AppServices.h"
#include "ui/export/DiaryBook.h"
#include "ui/export/PdfExport.h"
#include "ui/export/frmbook.h"
#include "ui/export/frmexport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

const QString NoEntries = QStringLiteral("この期間には日記がありません。");
// The margins of a page, in millimetres: room to bind on every side.
const QMarginsF Margins(20, 20, 20, 15);

// Papers offered first, then those of the printer not among them.
QList<QPageSize> withPapers(QList<QPageSize> papers, const QList<QPageSize> &more)
{
    for (const QPageSize &paper : more) {
        // Papers are compared by size, not name, so one size under two names is offered once.
        // Since papers grows during the loop, repeats within more are dropped too.
        const bool known = std::any_of(papers.begin(), papers.end(),
            [&](const QPageSize &p) { return p.isEquivalentTo(paper); });
        if (!known)
            papers.append(paper);
    }
    return papers;
}

// The last choice first, so that the dialog opens on it.
QList<QPageSize> lastFirst(QList<QPageSize> papers, const std::optional<QPageSize> &last)
{
    if (!last)
        return papers;
    // Taking it out before putting it in front moves the paper instead of doubling it: A4, A5, B5
    // with B5 last becomes B5, A4, A5. A last paper that is not in the list is still offered.
    papers.erase(std::remove_if(papers.begin(), papers.end(),
                     [&](const QPageSize &p) { return p.isEquivalentTo(*last); }),
        papers.end());
    papers.prepend(*last);
    return papers;
}

std::unique_ptr<QProgressDialog> progressBox(
    const QString &name, const QString &title, const QString &text, QWidget *parent)
{
    auto progress
        = std::make_unique<QProgressDialog>(text, QStringLiteral("キャンセル"), 0, 1, parent);
    progress->setObjectName(name);
    progress->setWindowTitle(title);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    // Reaching the maximum must not hide or reset the box, because the job may still be finishing
    // its file; onWorker closes it once the thread is done. The zero duration above shows the box
    // without Qt's usual delay.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    return progress;
}

using Progress = std::function<void(int, int)>;

// Runs job on a worker thread while the window is painted and answers; job reads the month files
// on its own connections and writes its own files. The box shows job's progress, and its
// キャンセル sets cancel, which job looks at between months. Returns when job has ended.
void onWorker(QProgressDialog &progress, std::atomic<bool> &cancel,
    const std::function<void(const Progress &)> &job)
{
    // cancel is set on this thread and read on the worker, so it is atomic. It only asks: the job
    // ends when it next looks, and the wait below goes on until then.
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });
    const QPointer<QProgressDialog> box(&progress);
    const Progress report = [box](int done, int total) {
        // report is called on the worker, but widgets may be touched only on the GUI thread, so
        // the update is queued to the box's thread and the job does not wait for it.
        QMetaObject::invokeMethod(
            box,
            [box, done, total] {
                if (!box)
                    return;
                // The maximum goes first: the box starts with a maximum of 1, and a value of 3 out
                // of 12 would be ignored as out of range.
                box->setMaximum(total);
                box->setValue(done);
            },
            Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> worker(QThread::create([&] { job(report); }));
    QEventLoop loop;
    // Connected before the start so that even a very short job is noticed. The signal comes from
    // the worker and is queued to the loop, so a job that ends before exec() still ends the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // finished is emitted just before the thread really ends, and a QThread must not be destroyed
    // while running. After this wait the caller can also read what the job wrote without a lock.
    worker->wait();
    // Closing the box can emit canceled and so set cancel after the job is over. Callers therefore
    // go by the outcome's cancelled, not by this flag.
    progress.close();
}

QString daysNamed(const QList<QDate> &days)
{
    // Enough to find them; a long list would not fit the box.
    constexpr int Shown = 20;
    QStringList names;
    for (int i = 0; i < days.size() && i < Shown; ++i)
        names.append(days[i].toString(u"yyyy/MM/dd"));
    QString text = names.join(QStringLiteral("、"));
    // 23 days give the first 20 dates and then " ほか3日".
    if (days.size() > Shown)
        text += QStringLiteral(" ほか%1日").arg(days.size() - Shown);
    return text;
}

} // namespace

DiaryRange DiaryOutputs::initialRange() const
{
    // The last range chosen in any of the three dialogs is offered again in each of them; before
    // the first choice it is the current month.
    return range_ ? *range_ : DiaryRange::month(services_.clock.today());
}

DiaryRange DiaryOutputs::everything() const
{
    return DiaryRange::everything(services_.monthFiles, services_.clock.today());
}

bool DiaryOutputs::hasEntries(const DiaryRange &range) const
{
    bool found = false;
    // One call with days is enough for an answer, so the callback returns false to stop the
    // reading, where render returns true to go on.
    RangeEntries::read(services_.monthFiles, range, [&](const QList<DiaryDay> &) {
        found = true;
        return false;
    });
    return found;
}

bool DiaryOutputs::refusedAsOwn(QWidget *parent, const QStringList &paths) const
{
    // Written over a month file, the settings or a backup, an export would destroy the diary.
    const ProgramFiles own(services_.folder, services_.settings);
    for (const QString &path : paths) {
        // The first path that belongs to the program refuses the whole export, so nothing is
        // written even if the other paths are free. The user has been told by then; callers only
        // have to return.
        if (own.isOwn(path)) {
            services_.dialogs.message(parent,
                QStringLiteral("このファイルには書き出せません。日記が使っているファイルです。\n")
                    + QDir::toNativeSeparators(path));
            return true;
        }
    }
    return false;
}

QString DiaryOutputs::withSuffix(QWidget *parent, const QString &path, const QString &suffix) const
{
    // "diary" becomes "diary.pdf", while a name with any suffix of its own, such as "diary.old",
    // is kept as typed.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // The Save dialog asked about the name as typed, not about this one.
    const QString named = path + u'.' + suffix;
    if (QFileInfo::exists(named)
        && !services_.dialogs.askYesNo(parent,
            QStringLiteral("%1 は既にあります。上書きしますか？")
                .arg(QDir::toNativeSeparators(named)))) {
        // An empty name means the user declined to overwrite, and callers must stop on it.
        return QString();
    }
    return named;
}

QString DiaryOutputs::unreadableNote(const QStringList &months) const
{
    // Empty when no month failed, so callers can append the note without a test.
    if (months.isEmpty())
        return QString();
    return QStringLiteral("\n\n読めなかったため入れなかった月: %1")
        .arg(months.join(QStringLiteral("、")));
}

void DiaryOutputs::render(QPrinter &printer, const QFont &font, const DiaryRange &range)
{
    // The preview calls this each time it needs its pages, so every call starts a new book and
    // reads the entries again. The book takes its width and height from the printer as it is set
    // at that moment, which lets a change of paper in the preview lay the text out anew.
    DiaryBook book(printer, font, range.caption());
    if (!book.begin())
        return;
    RangeEntries::read(services_.monthFiles, range, [&](const QList<DiaryDay> &days) {
        for (const DiaryDay &day : days)
            book.addDay(day.day, day.text);
        return true;
    });
    book.finish();
}

void DiaryOutputs::print(QWidget *parent, const QFont &font)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    frmbook dialog(
        QStringLiteral("印刷"), initialRange(), services_.clock.today(),
        [this] { return everything(); },
        lastFirst(
            withPapers(frmbook::standardPapers(), printerInfo.supportedPageSizes()), printPaper_),
        parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DiaryRange range = dialog.range();
    // Remembered before the check for entries, so a range that turns out empty is still there when
    // the dialog is opened again.
    range_ = range;
    printPaper_ = dialog.paper();
    // Checked before the preview opens, since render has no way to report that nothing was drawn.
    if (!hasEntries(range)) {
        services_.dialogs.message(parent, NoEntries);
        return;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setPageLayout(
        QPageLayout(*printPaper_, QPageLayout::Portrait, Margins, QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("日記 ") + range.caption());
    printer.setCreator(QStringLiteral("larkpage"));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("frmprintpreview"));
    preview.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // The lambda refers to font and range in this call, which is sound because preview.exec()
    // returns only when the preview is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [&](QPrinter *target) { render(*target, font, range); });
    preview.exec();
}

void DiaryOutputs::pdf(QWidget *parent, const QFont &font)
{
    frmbook dialog(
        QStringLiteral("PDFに書き出し"), initialRange(), services_.clock.today(),
        [this] { return everything(); }, lastFirst(frmbook::standardPapers(), pdfPaper_), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DiaryRange range = dialog.range();
    range_ = range;
    pdfPaper_ = dialog.paper();
    pdfFile_.filter = QStringLiteral("PDF(*.pdf)|*.pdf");
    if (pdfFile_.initDir.isEmpty())
        pdfFile_.initDir = QDir::homePath();
    if (!services_.dialogs.showSave(parent, pdfFile_))
        return;
    // The suffix comes before the check for own files, so that the check sees the name that will
    // really be written.
    const QString path = withSuffix(parent, pdfFile_.fileName, QStringLiteral("pdf"));
    if (path.isEmpty() || refusedAsOwn(parent, { path }))
        return;

    const PdfExport::Request request { path, range, font, *pdfPaper_ };
    std::atomic<bool> cancel = false;
    PdfExport::Outcome outcome;
    const std::unique_ptr<QProgressDialog> progress = progressBox(QStringLiteral("frmpdfprogress"),
        QStringLiteral("PDFに書き出し"), QStringLiteral("PDFに書き出しています…"), parent);
    const MonthFiles &files = services_.monthFiles;
    // The job fills outcome on the worker, and it is read below only after onWorker has returned.
    onWorker(*progress, cancel, [&](const Progress &report) {
        outcome = PdfExport::write(files, request, cancel, report);
    });

    // A cancel is the user's own doing and gets no message.
    if (outcome.cancelled)
        return;
    if (!outcome.failure.isEmpty()) {
        services_.dialogs.message(parent,
            QStringLiteral("PDFを書き出せませんでした。\n%1\n%2")
                .arg(QDir::toNativeSeparators(path), outcome.failure));
        return;
    }
    // Only the finished job knows that there was nothing to write, as no check for entries ran
    // before it. The note matters here: the range may look empty because its months could not be
    // read.
    if (outcome.pages == 0) {
        services_.dialogs.message(parent, NoEntries + unreadableNote(outcome.unreadable));
        return;
    }
    // The Japanese locale groups the digits, so 1234 pages read as 1,234.
    services_.dialogs.message(parent,
        QStringLiteral("PDFに書き出しました（%1ページ）。\n%2")
                .arg(QLocale(QLocale::Japanese).toString(outcome.pages),
                    QDir::toNativeSeparators(path))
            + unreadableNote(outcome.unreadable));
}

void DiaryOutputs::exportText(QWidget *parent)
{
    frmexport dialog(
        initialRange(), textOptions_, services_.clock.today(), [this] { return everything(); },
        parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DiaryRange range = dialog.range();
    range_ = range;
    textOptions_ = dialog.options();
    // Made from the options just chosen; it supplies the extension, the list of targets and the
    // writing below, so all three follow the same choice.
    const TextExport exporter(textOptions_);

    QString target;
    // One file is named in the Save dialog; otherwise only a folder is chosen and the exporter
    // names the files. target holds the file in the first case and the folder in the second.
    if (textOptions_.split == TextExport::Split::OneFile) {
        textFile_.filter = textOptions_.format == TextExport::Format::Markdown
            ? QStringLiteral("Markdown(*.md)|*.md")
            : QStringLiteral("テキスト(*.txt)|*.txt");
        if (textFile_.initDir.isEmpty())
            textFile_.initDir = QDir::homePath();
        if (!services_.dialogs.showSave(parent, textFile_))
            return;
        target = withSuffix(parent, textFile_.fileName, exporter.extension());
        if (target.isEmpty() || refusedAsOwn(parent, { target }))
            return;
    } else {
        if (textFolder_.isEmpty())
            textFolder_ = QDir::homePath();
        if (!services_.dialogs.showFolder(parent, textFolder_))
            return;
        target = textFolder_;
        // The Save dialog asks before a file is replaced; a folder's files are asked for here.
        const QStringList names = exporter.targets(services_.monthFiles, range, target);
        // Own files are refused before the question about overwriting, so the user is never asked
        // to agree to replacing one of them.
        if (refusedAsOwn(parent, names))
            return;
        const auto there = std::count_if(names.begin(), names.end(),
            [](const QString &name) { return QFileInfo::exists(name); });
        // One question covers all the files that are already there; declining leaves the whole
        // export undone.
        if (there > 0
            && !services_.dialogs.askYesNo(parent,
                QStringLiteral("書き出し先には同じ名前のファイルが%1個あります。上書きしますか？")
                    .arg(there))) {
            return;
        }
    }

    const std::unique_ptr<QProgressDialog> progress
        = progressBox(QStringLiteral("frmexportprogress"), QStringLiteral("書き出し"),
            QStringLiteral("書き出しています…"), parent);
    std::atomic<bool> cancel = false;
    TextExport::Outcome outcome;
    const MonthFiles &files = services_.monthFiles;
    onWorker(*progress, cancel, [&](const Progress &report) {
        outcome = exporter.write(
            files, range, target, [&cancel] { return cancel.load(); }, report);
    });

    // Characters that the encoding lacks are reported first, with their days, so that the user can
    // find and change them.
    if (!outcome.unencodable.isEmpty()) {
        services_.dialogs.message(parent,
            QStringLiteral(
                "シフトJIS（コードページ932）にない文字があるため、書き出しませんでした。\n"
                "その文字のある日: %1")
                .arg(daysNamed(outcome.unencodable)));
        return;
    }
    // Unlike in pdf, a failure is reported ahead of a cancel, so it is shown even if キャンセル was
    // pressed as well.
    if (!outcome.failure.isEmpty()) {
        services_.dialogs.message(
            parent, QStringLiteral("書き出せませんでした。\n%1").arg(outcome.failure));
        return;
    }
    if (outcome.cancelled)
        return;
    if (outcome.written.isEmpty()) {
        services_.dialogs.message(parent, NoEntries + unreadableNote(outcome.unreadable));
        return;
    }
    services_.dialogs.message(parent,
        QStringLiteral("書き出しました（%1個のファイル）。\n%2")
                .arg(QLocale(QLocale::Japanese).toString(outcome.written.size()),
                    QDir::toNativeSeparators(target))
            + unreadableNote(outcome.unreadable));
}
