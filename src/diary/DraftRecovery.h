#pragma once

#include <QDateTime>
#include <QString>

class EntryStore;

// At start-up, the draft a run left behind when it ended without saving (a crash, a kill, a
// power cut) is brought back: a text that differs from the day's stored entry is saved as the
// entry (the stored text becoming an earlier version) and the draft removed; one equal to it
// is simply removed. A draft that cannot be read, or whose day cannot be read or saved, is kept
// aside, never deleted; the partial copy of a write cut short is removed. Returns the message to
// show the user once; "" when there is nothing to say.
namespace DraftRecovery {

QString recover(const QString &draftPath, const EntryStore &entries, const QDateTime &now);

} // namespace DraftRecovery
