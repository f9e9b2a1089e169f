#pragma once

// Making and reading zip files with libzip directly, for tests that must not take the backup
// code's word for what is in a file.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTest>

#include <zip.h>

namespace ZipTools {

// Writes a zip at path holding the entries (raw names, exactly as given) in order.
inline void writeZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    QVERIFY2(zip, "zip_open");
    for (const auto &[name, bytes] : entries) {
        zip_source_t *source
            = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        QVERIFY(source);
        QVERIFY2(
            zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_RAW) >= 0, zip_strerror(zip));
    }
    QVERIFY2(zip_close(zip) == 0, zip_strerror(zip));
}

// Every entry of the zip at path, name to bytes.
inline QMap<QString, QByteArray> readZip(const QString &path)
{
    QMap<QString, QByteArray> entries;
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t got = file ? zip_fread(file, bytes.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (got == zip_int64_t(stat.size))
            entries.insert(QString::fromUtf8(stat.name), bytes);
    }
    zip_discard(zip);
    return entries;
}

} // namespace ZipTools
