#include "jet/JetReader.h"

#include "jet/JetStream.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

JetReader::JetReader(QString helper, ChildProcess::Limits limits)
    : helper_(std::move(helper))
    , limits_(limits)
{
}

ChildProcess::Limits JetReader::defaultLimits()
{
    ChildProcess::Limits limits;
    limits.timeMs = 60000;
    limits.memoryBytes = 1024LL * 1024 * 1024;
    limits.outputBytes = 512LL * 1024 * 1024;
    return limits;
}

JetResult<JetContents> JetReader::run(const QString &mode, const QString &path, bool strict) const
{
    using Kind = JetFailure::Kind;
    if (!QFileInfo(helper_).isExecutable())
        return { std::nullopt,
            { Kind::HelperMissing,
                QStringLiteral("読み取り用のプログラム %1 がありません。")
                    .arg(QDir::toNativeSeparators(helper_)) } };
    const ChildProcess::Result ran = ChildProcess::run(helper_, { mode, path }, limits_);
    switch (ran.end) {
    case ChildProcess::End::NotStarted:
        return {
            std::nullopt,
            { Kind::HelperMissing,
                QStringLiteral("読み取り用のプログラムを起動できません（%1）。").arg(ran.reason) }
        };
    case ChildProcess::End::Crashed:
        return { std::nullopt,
            { Kind::Crashed,
                QStringLiteral("読み取り用のプログラムが読み取りの途中で止まりました。") } };
    case ChildProcess::End::TimedOut:
        return { std::nullopt,
            { Kind::TimedOut, QStringLiteral("読み取りが時間内に終わりませんでした。") } };
    case ChildProcess::End::TooMuchOutput:
        return { std::nullopt,
            { Kind::TooLarge, QStringLiteral("読み取った内容が大きすぎます。") } };
    case ChildProcess::End::Exited:
        break;
    }
    JetResult<JetContents> parsed = JetStream::parse(ran.output);
    if (!parsed.value)
        return parsed;
    // The stream must agree with how the helper ended, and the library says what it skipped
    // (a row it could not take apart, a memo shorter than its length) only on standard error.
    if (ran.exitCode != 0)
        return { std::nullopt,
            { Kind::BadOutput, QStringLiteral("読み取り用のプログラムが失敗を返しました。") } };
    if (strict && !ran.errors.trimmed().isEmpty())
        return { std::nullopt,
            { Kind::Damaged,
                QStringLiteral("壊れているため読み取れません（%1）。")
                    .arg(QString::fromUtf8(ran.errors.trimmed().split('\n').first().left(200))) } };
    return parsed;
}

JetResult<JetContents> JetReader::readAll(const QString &path) const
{
    return run(QStringLiteral("--all"), path, false);
}

JetResult<JetMonth> JetReader::readMonth(const QString &path) const
{
    const JetResult<JetContents> read = run(QStringLiteral("--month"), path, true);
    if (!read.value)
        return { std::nullopt, read.failure };
    const JetContents &contents = *read.value;
    if (contents.tables.size() != 1 || contents.tables.first().columns.size() != 2)
        return { std::nullopt,
            { JetFailure::Kind::BadOutput,
                QStringLiteral("読み取り用のプログラムの出力が正しくありません（表）。") } };
    JetMonth month;
    month.version = contents.version;
    for (const QList<JetValue> &row : contents.tables.first().rows) {
        JetMonthRow decoded;
        auto decode = [&contents](const JetValue &value) -> std::optional<QString> {
            if (value.state != JetValue::State::Value)
                return std::nullopt;
            return contents.text(value.bytes);
        };
        decoded.ymd = decode(row.at(0));
        decoded.bunsho = decode(row.at(1));
        month.rows.append(decoded);
    }
    return { month, {} };
}
