/*
 * Compares the draft an earlier run left with the day's stored entry and ends in silence, in a
 * restored entry or in a draft set aside. EntryDraft does the file work and EntryStore loads and
 * saves the entry. The draft file is removed only once the store holds the same text, and a
 * LarkError from saving or setting aside becomes part of the returned message.
 */
#include "diary/DraftRecovery.h"

#include "diary/EntryDraft.h"
#include "storage/DateKey.h"
#include "storage/EntryStore.h"
#include "util/LarkError.h"

#include <QDir>

namespace {

// Keeps the draft aside and says where, with why it could not be brought back.
QString keptAside(const QString &draftPath, const QDateTime &now, const QString &why)
{
    // Setting the draft aside can itself fail, so the message names the new file or, after a
    // failure, the old path with the reason.
    try {
        const QString aside = EntryDraft::keepAside(draftPath, now);
        return why
            + QStringLiteral("\n\n下書きは次のファイルに残しました。\n%1")
                  .arg(QDir::toNativeSeparators(aside));
    } catch (const LarkError &failure) {
        return why
            + QStringLiteral("\n\n下書きはそのまま残してあります。\n%1\n%2")
                  .arg(QDir::toNativeSeparators(draftPath), failure.description());
    }
}

} // namespace

namespace DraftRecovery {

QString recover(const QString &draftPath, const EntryStore &entries, const QDateTime &now)
{
    EntryDraft::removeLeftover(draftPath);
    const EntryDraft::Found found = EntryDraft::read(draftPath);
    switch (found.state) {
    case EntryDraft::Found::State::None:
        return QString();
    case EntryDraft::Found::State::Damaged:
        return keptAside(draftPath, now,
            QStringLiteral("前回書きかけだった日記の下書きを読めませんでした。\n%1\n%2")
                .arg(QDir::toNativeSeparators(draftPath), found.reason));
    case EntryDraft::Found::State::Readable:
        break;
    }

    const EntryDraft::Draft &draft = found.draft;
    const QString day = dateKey(draft.day);
    const EntryStore::Loaded stored = entries.load(draft.day);
    if (stored.failure) {
        return keptAside(draftPath, now,
            QStringLiteral("前回書きかけだった %1 の日記を戻せませんでした。"
                           "その日の日記を読み込めません。\n%2")
                .arg(day, stored.failure->description()));
    }
    // Covers a run that ended after saving the entry but before removing its draft.
    if (stored.text == draft.text) {
        EntryDraft::remove(draftPath);
        return QString();
    }
    try {
        // The stored text becomes an earlier version in the same save.
        entries.save(draft.day, draft.text);
    } catch (const LarkError &failure) {
        return keptAside(draftPath, now,
            QStringLiteral("前回書きかけだった %1 の日記を保存できませんでした。\n%2")
                .arg(day, failure.description()));
    }
    // Must follow the save: until that succeeds, the draft may be the only copy of the text.
    EntryDraft::remove(draftPath);
    QString message = QStringLiteral(
        "前回、保存される前に終わった %1 の日記を、書きかけの下書きから戻しました。")
                          .arg(day);
    if (!stored.text.isEmpty())
        message += QStringLiteral("\n前に保存されていた文章は「以前の版…」で見られます。");
    return message;
}

} // namespace DraftRecovery
