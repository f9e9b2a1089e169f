#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// The busy cursor and the progress window of a long scan. Nothing shows during the first
// moments, so a short scan just runs; a longer one shows a modal window with the folder being
// walked and the count of files listed. Input to the program's windows waits until the scan
// ends; the window has no cancel button, as the scan runs to its end.
class ScanProgress {
public:
    explicit ScanProgress(QWidget *owner, int delayMilliseconds = 500);
    ~ScanProgress();

    ScanProgress(const ScanProgress &) = delete;
    ScanProgress &operator=(const ScanProgress &) = delete;

    // The scan has entered folder, having listed listed files so far.
    void update(const QString &folder, qint64 listed);

    // The window a message shown during the scan belongs to.
    QWidget *messageParent() const;

    static QString labelText(const QString &folder, qint64 listed);

private:
    QWidget *owner_;
    int delay_;
    QElapsedTimer started_;
    QElapsedTimer repainted_;
    QPointer<QProgressDialog> window_;
    bool busyCursor_ = false;
};
