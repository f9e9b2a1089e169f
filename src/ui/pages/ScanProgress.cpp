#include "ui/pages/ScanProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

namespace {
// Repainting is kept to a few times a second: the walk is what the user waits for.
constexpr int RepaintInterval = 100;
} // namespace

ScanProgress::ScanProgress(QWidget *owner, int delayMilliseconds)
    : owner_(owner)
    , delay_(delayMilliseconds)
{
    started_.start();
}

ScanProgress::~ScanProgress()
{
    delete window_.data();
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
}

QString ScanProgress::labelText(const QString &folder, qint64 listed)
{
    return QStringLiteral("検索中: %1\n見つかったファイル: %2")
        .arg(QDir::toNativeSeparators(folder))
        .arg(listed);
}

QWidget *ScanProgress::messageParent() const
{
    return window_ ? static_cast<QWidget *>(window_.data()) : owner_;
}

void ScanProgress::update(const QString &folder, qint64 listed)
{
    if (!window_) {
        if (started_.elapsed() < delay_)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
        window_ = new QProgressDialog(owner_);
        window_->setObjectName(QStringLiteral("scanprogress"));
        window_->setWindowTitle(QStringLiteral("検索"));
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setCancelButton(nullptr);
        window_->setRange(0, 0); // the number of files to come is not known
        window_->setMinimumDuration(0);
        window_->setMinimumWidth(480);
        window_->setLabelText(labelText(folder, listed));
        window_->show();
    } else if (repainted_.isValid() && repainted_.elapsed() < RepaintInterval) {
        return;
    } else {
        window_->setLabelText(labelText(folder, listed));
    }
    repainted_.start();
    // Paint only: clicks and keys stay queued for when the scan has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
