#pragma once

#include <QListWidget>
#include <QStringList>

// The file list of the pickers: the files of one folder that match its patterns.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    // Patterns as "*.htm;*.html".
    void setPattern(const QString &patterns);
    QString path() const;
    // Lists folder. False, and the list emptied, when it cannot be listed.
    bool setPath(const QString &folder);
    // The highlighted file's name without its folder, or "".
    QString selectedFileName() const;

private:
    QString path_;
    QStringList patterns_;
};
