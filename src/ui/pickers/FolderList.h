#pragma once

#include <QListWidget>

// The folder list of the pickers: the chain of folders from the root to the open folder, then
// the open folder's subfolders. A double click or Enter on a row opens that folder; a row that is
// merely highlighted is not the open folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    // The open folder, native separators, no trailing separator unless it is a root.
    QString path() const;
    // Opens folder. False, and the list unchanged, when it is not a folder that can be listed.
    bool setPath(const QString &folder);

Q_SIGNALS:
    void pathChanged(const QString &folder);
};
