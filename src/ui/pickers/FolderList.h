#pragma once

#include <QListWidget>

// The folder list of the pickers: the chain of folders from the root to the open folder, then
// the open folder's subfolders. A double click or Enter on a row opens that folder; a row that is
// merely highlighted is not the open folder. A folder that cannot be listed is never opened: the
// list keeps the folder it had.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    // The open folder, native separators, no trailing separator unless it is a root.
    QString path() const;
    // Opens folder (relative to the current directory when not absolute). False, and the list
    // unchanged, when it is not a folder that can be listed.
    bool setPath(const QString &folder);

    // The folder a row stands for, "" for a row that does not exist.
    QString folderAt(int row) const;
    // The row of the open folder, the last of the chain.
    int openRow() const { return openRow_; }

Q_SIGNALS:
    void pathChanged(const QString &folder);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openRowAt(int row);
    static bool canList(const QString &folder);

    QString path_;
    int openRow_ = -1;
};
