#pragma once

#include <QListWidget>
#include <QStringList>

// The file list of the pickers: the files of one folder that match its patterns, by name.
// Hidden files are not listed.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    // Patterns as "*.htm;*.html", matched without regard to letter case. The listed folder is
    // read again with the new patterns.
    void setPattern(const QString &patterns);
    QString pattern() const { return patterns_.join(QLatin1Char(';')); }
    QString path() const;
    // Lists folder. False, and the list emptied, when it cannot be listed.
    bool setPath(const QString &folder);
    // The highlighted file's name without its folder, or "".
    QString selectedFileName() const;

private:
    QString path_;
    QStringList patterns_;
};
