#include "import/RedNotebookReader.h"

#include "import/ImportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <yaml-cpp/yaml.h>

namespace {

const QRegularExpression &monthPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{4})-(\d{2})\.txt$)"));
    return pattern;
}

QStringList monthFiles(const QDir &dir)
{
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (monthPattern().match(name).hasMatch())
            names.append(name);
    }
    return names;
}

void readMonth(ImportedDiary &diary, const QString &path, const QString &name)
{
    const QRegularExpressionMatch match = monthPattern().match(name);
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        diary.skip(name, QStringLiteral("読めません。(%1)").arg(file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    const QDateTime saved = QFileInfo(path).lastModified();
    YAML::Node root;
    try {
        root = YAML::Load(bytes.toStdString());
    } catch (const YAML::Exception &error) {
        diary.skip(name,
            QStringLiteral("RedNotebookの月ファイルとして読めません。(%1)")
                .arg(QString::fromStdString(error.what())));
        return;
    }
    if (root.IsNull())
        return; // an empty month
    if (!root.IsMap()) {
        diary.skip(name, QStringLiteral("RedNotebookの月ファイルの形ではありません。"));
        return;
    }
    for (const auto &entry : root) {
        const QString dayText = QString::fromStdString(entry.first.Scalar());
        const QString what = QStringLiteral("%1 の %2日").arg(name, dayText);
        bool number = false;
        const int day = dayText.toInt(&number);
        if (!entry.first.IsScalar() || !number) {
            diary.skip(what, QStringLiteral("日付が正しくありません。"));
            continue;
        }
        if (!entry.second.IsMap())
            continue; // a day with nothing written
        const YAML::Node text = entry.second["text"];
        if (!text || !text.IsScalar())
            continue;
        diary.add(what, year, month, day,
            ImportedDiary::toStoredText(QString::fromStdString(text.Scalar())), saved);
    }
}

} // namespace

namespace RedNotebookReader {

ImportedDiary read(const QString &folder)
{
    QDir dir(folder);
    QStringList names = monthFiles(dir);
    // The folder above "data" (~/.rednotebook) is as good.
    if (names.isEmpty() && dir.exists(QStringLiteral("data"))) {
        dir.setPath(dir.filePath(QStringLiteral("data")));
        names = monthFiles(dir);
    }
    if (names.isEmpty())
        throw ImportError(QStringLiteral("RedNotebookの月ファイル（YYYY-MM.txt）がありません。\n%1")
                              .arg(QDir::toNativeSeparators(folder)));
    ImportedDiary diary;
    for (const QString &name : std::as_const(names))
        readMonth(diary, dir.filePath(name), name);
    return diary;
}

} // namespace RedNotebookReader
