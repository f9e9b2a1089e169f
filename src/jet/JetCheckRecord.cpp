#include "jet/JetCheckRecord.h"

#include "platform/ProgramFolder.h"
#include "storage/MonthFiles.h"

#include <QFile>

namespace {

// The last line of a whole record: a record cut short by a crash is not taken for one.
constexpr QByteArrayView EndLine = "end";

} // namespace

JetCheckRecord::JetCheckRecord(const MonthFiles &files)
    : path_(files.programFolder().filePath(fileName()))
{
}

QString JetCheckRecord::path() const
{
    return path_;
}

std::map<int, MonthFileStamp> JetCheckRecord::read() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A line a month: "yyyymm size modifiedNs changedNs node".
    std::map<int, MonthFileStamp> months;
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool whole = false;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        if (whole)
            return {};
        if (line == EndLine) {
            whole = true;
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 5)
            return {};
        bool ok[5] = {};
        const int yyyymm = fields[0].toInt(&ok[0]);
        const MonthFileStamp stamp { fields[1].toLongLong(&ok[1]), fields[2].toLongLong(&ok[2]),
            fields[3].toLongLong(&ok[3]), fields[4].toULongLong(&ok[4]) };
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]))
            return {};
        months.insert_or_assign(yyyymm, stamp);
    }
    return whole ? months : std::map<int, MonthFileStamp> {};
}

void JetCheckRecord::write(const std::map<int, MonthFileStamp> &months) const
{
    QByteArray text;
    for (const auto &[yyyymm, stamp] : months) {
        text += QByteArray::number(yyyymm) + ' ' + QByteArray::number(stamp.size) + ' '
            + QByteArray::number(stamp.modifiedNs) + ' ' + QByteArray::number(stamp.changedNs) + ' '
            + QByteArray::number(stamp.node) + '\n';
    }
    text += EndLine.toByteArray() + '\n';
    QFile file(path_);
    // A record that cannot be written leaves the next start to look at every month.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        file.remove();
}
