// The program half of the kill test: saves and backs up, or restores, or keeps drafts of a text
// being typed with a save now and then, in a loop until it is killed, printing each step it has
// finished.

#include "backup/BackupContents.h"
#include "backup/BackupWriter.h"
#include "backup/MonthRestore.h"
#include "diary/EntryDraft.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString mode = args[1];
    const ProgramFolder folder(args[2]);
    const MonthFiles files(folder);
    Clock clock;
    const EntryStore store(files, clock);
    const QDateTime start(QDate(2002, 11, 30), QTime(12, 0));
    for (int n = args.size() > 5 ? args[5].toInt() : 1;; ++n) {
        if (mode == QLatin1String("typing")) {
            // As the main window does: the draft of each change, the entry saved at a move (and
            // then its draft removed), a backup at the first save of a day.
            clock.pin(start.addSecs(n));
            const QDate day(2002, 11, 5);
            const QString text = QStringLiteral("typed %1 ").arg(n) + QString(n % 50, u'字');
            EntryDraft::write(EntryDraft::path(folder), { day, text });
            std::printf("drafted %d\n", n);
            std::fflush(stdout);
            if (n % 4 == 0) {
                store.save(day, text);
                EntryDraft::remove(EntryDraft::path(folder));
                std::printf("saved %d\n", n);
                std::fflush(stdout);
            }
            if (n % 16 == 0)
                BackupWriter(files).write(args[3], start.addSecs(n));
            continue;
        }
        if (mode == QLatin1String("backup")) {
            clock.pin(start.addSecs(n));
            const QDate day(2002, 11, 1 + n % 28);
            store.save(day, QStringLiteral("entry %1").arg(n));
            std::printf("saved %d\n", n);
            std::fflush(stdout);
            BackupWriter(files).write(args[3], start.addSecs(n));
            std::printf("backup %d\n", n);
            std::fflush(stdout);
        } else {
            const QString zip = n % 2 ? args[3] : args[4];
            const BackupContents contents = BackupContents::open(zip, files);
            MonthRestore::restore(files, 200211, contents.copy(200211),
                contents.months().first().modified, n % 4 == 1, start.addSecs(n));
            std::printf("restored %d\n", n);
            std::fflush(stdout);
        }
    }
}
