#include "ui/main/DraftKeeper.h"

#include <QPlainTextEdit>

DraftKeeper::DraftKeeper(QPlainTextEdit *box, const QString &path,
    std::function<std::optional<EntryDraft::Draft>()> current, QObject *parent)
    : QObject(parent)
    , current_(std::move(current))
    , writer_(path)
{
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    longest_.setSingleShot(true);
    longest_.setInterval(MaxWaitMs);
    connect(&pause_, &QTimer::timeout, this, &DraftKeeper::keep);
    connect(&longest_, &QTimer::timeout, this, &DraftKeeper::keep);
    connect(box, &QPlainTextEdit::textChanged, this, &DraftKeeper::changed);
}

void DraftKeeper::changed()
{
    if (!enabled_)
        return;
    edited_ = true;
    pause_.start();
    if (!longest_.isActive())
        longest_.start();
}

void DraftKeeper::shown(const QDate &day)
{
    shownDay_ = day;
    edited_ = false;
    pause_.stop();
    longest_.stop();
}

void DraftKeeper::saved(const QDate &day)
{
    writer_.removeDay(day);
    if (day == shownDay_)
        shown(day);
}

void DraftKeeper::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        pause_.stop();
        longest_.stop();
    }
}

void DraftKeeper::flush()
{
    if (pause_.isActive() || longest_.isActive())
        keep();
    writer_.wait();
}

void DraftKeeper::keep()
{
    pause_.stop();
    longest_.stop();
    if (!edited_ || !enabled_)
        return;
    if (const std::optional<EntryDraft::Draft> draft = current_())
        writer_.write(*draft);
}
