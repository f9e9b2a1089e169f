#pragma once

#include "jet/JetReader.h"
#include "storage/MonthFileStamp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class MonthFiles;

// Converts the Windows edition's Jet month files into our month files, once, at start-up. Each
// is read through the helper, built as our month file beside it, compared row by row with what
// was read and renamed into its place; the Jet original stays beside it as "YYYYMM.mdb.jet"
// (never a month's name, so no listing takes it for one), never deleted. A file that cannot be
// read or converted is left exactly as it was. Whenever the work stops, each month file is
// either still the Jet file or our month file, complete and checked.
class JetConversion {
public:
    JetConversion(const MonthFiles &files, const JetReader &reader);

    // The diary's Jet files: month files in nikki/, and a work file ndb.mdb left in nikki/ or
    // the program's folder by the Windows edition.
    QStringList pending() const;
    // The same, opening only the month files whose stamp is not the one known gives them (a
    // month found to be no Jet file when it had that stamp). notJet gets the months found to be
    // no Jet files now, known or opened, with their stamps taken before the look; a month
    // changed within the last moments is left out, as its next change might not show in its
    // stamp.
    QStringList pending(
        const std::map<int, MonthFileStamp> &known, std::map<int, MonthFileStamp> &notJet) const;

    struct Failed {
        QString file; // as the user knows it: "nikki/202003.mdb" ("nikki\202003.mdb" on Windows)
        JetFailure failure;
    };
    // Converts one file of pending(); nothing when done.
    std::optional<JetFailure> convert(const QString &path) const;
    // Converts them all, reporting after each how many are done.
    QList<Failed> convertAll(const QStringList &paths,
        const std::function<void(int done, int total)> &progress = {}) const;

    // The one message naming every file that was not converted, with why.
    static QString failureMessage(const QList<Failed> &failed);
    // Where the Jet original of a month file is kept: "YYYYMM.mdb.jet", or ".jet2" and on when
    // that name holds another file.
    static QString keptName(const QString &jetFile);

private:
    QStringList pendingWorkFiles() const;
    std::optional<JetFailure> convertMonth(const QString &path, int yyyymm) const;
    std::optional<JetFailure> settleWorkFile(const QString &path) const;
    std::optional<JetFailure> build(const QString &fresh, int yyyymm, const JetMonth &month) const;
    QString shownName(const QString &path) const;

    const MonthFiles &files_;
    const JetReader &reader_;
};
