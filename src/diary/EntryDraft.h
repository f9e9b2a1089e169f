#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class ProgramFolder;

// The text being typed into the entry box, kept in "draft.txt" beside the settings until the
// day is saved, so that a crash, a kill or a power cut loses no more than the last seconds of
// typing. The file is a first line "larkpage-draft 2002/11/05 <bytes>" and then the text in
// UTF-8, line breaks as stored (CR LF); the length tells a cut-off file from a whole one.
namespace EntryDraft {

struct Draft {
    QDate day;
    QString text;

    bool operator==(const Draft &other) const = default;
};

// "draft.txt" in the program's folder.
QString path(const ProgramFolder &folder);
// Whether a file name in the program's folder is one of the draft's: the draft, the copy it is
// written through, or one kept aside ("draft-kept-....txt").
bool isFileName(const QString &name);

QByteArray encode(const Draft &draft);
// Nothing when bytes are not a whole draft.
std::optional<Draft> decode(const QByteArray &bytes);

// Writes draft to path whole or not at all: a new owner-only file beside it, flushed to disk,
// then renamed over path. Throws LarkError; path is then as it was.
void write(const QString &path, const Draft &draft);

// What lies at path.
struct Found {
    enum class State { None, Readable, Damaged } state = State::None;
    Draft draft; // when Readable
    QString reason; // when Damaged: why it cannot be read
};
Found read(const QString &path);

// Deletes the draft; reports nothing.
void remove(const QString &path);
// Deletes the copy a write that was cut short left beside the draft; the draft itself, written
// before it, is whole. Reports nothing.
void removeLeftover(const QString &path);
// Renames the draft at path aside, in its folder, as "draft-kept-yyyyMMdd-HHmmss.txt" (a number
// added when that is taken) and returns the new path; it is never deleted. Throws LarkError.
QString keepAside(const QString &path, const QDateTime &now);

} // namespace EntryDraft
