#include "ui/jet/JetStartupConversion.h"

#include "jet/JetCheckRecord.h"
#include "jet/JetConversion.h"
#include "platform/gui/Dialogs.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace JetStartupConversion {

namespace {

QString labelText(int done, int total)
{
    return QStringLiteral("以前の形式の日記を変換しています…\n%1 / %2 か月 変換しました")
        .arg(done)
        .arg(total);
}

} // namespace

void run(const MonthFiles &files, const JetReader &reader, Dialogs &dialogs)
{
    const JetConversion conversion(files, reader);
    // Only the month files changed since the last start are opened to see what they are.
    const JetCheckRecord record(files);
    const std::map<int, MonthFileStamp> known = record.read();
    std::map<int, MonthFileStamp> notJet;
    const QStringList pending = conversion.pending(known, notJet);
    if (notJet != known)
        record.write(notJet);
    if (pending.isEmpty())
        return;

    // No cancel button: a month is converted whole or not at all, and every month is converted
    // once before the diary opens.
    QProgressDialog progress(labelText(0, int(pending.size())), QString(), 0, int(pending.size()));
    progress.setObjectName(QStringLiteral("dlgconvert"));
    progress.setWindowTitle(QStringLiteral("larkpage"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    progress.show();
    QCoreApplication::processEvents();
    const QList<JetConversion::Failed> failed
        = conversion.convertAll(pending, [&progress](int done, int total) {
              progress.setLabelText(labelText(done, total));
              progress.setValue(done);
              QCoreApplication::processEvents();
          });
    progress.hide();
    if (!failed.isEmpty())
        dialogs.message(nullptr, JetConversion::failureMessage(failed));
}

} // namespace JetStartupConversion
