#pragma once

#include "diary/DraftWriter.h"
#include "diary/EntryDraft.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QPlainTextEdit;

// Keeps what is typed into the entry box in the draft file while it is not yet saved: after a
// pause in typing (PauseMs), and at the latest MaxWaitMs after the first unsaved change while
// typing goes on. A keystroke only restarts a timer; the text is taken when a timer fires and
// written on the writer's thread.
class DraftKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 1000;
    static constexpr int MaxWaitMs = 2000;

    // current gives the day and the text the box holds, or nothing when the box holds no text
    // that could be saved (a day whose stored entry could not be read).
    DraftKeeper(QPlainTextEdit *box, const QString &path,
        std::function<std::optional<EntryDraft::Draft>()> current, QObject *parent = nullptr);

    // The box now holds day's stored text: nothing to keep until it changes.
    void shown(const QDate &day);
    // Day's entry was saved: its draft goes; when it is the day shown, the box holds what is
    // stored.
    void saved(const QDate &day);
    // Turns keeping drafts on or off (off: nothing is written from now on).
    void setEnabled(bool enabled);
    // Keeps the text now if a change waits for a timer, then waits until the writer is done.
    void flush();

private:
    void changed();
    void keep();

    std::function<std::optional<EntryDraft::Draft>()> current_;
    DraftWriter writer_;
    QTimer pause_;
    QTimer longest_;
    QDate shownDay_;
    bool edited_ = false; // the box changed since it was shown or saved
    bool enabled_ = true;
};
