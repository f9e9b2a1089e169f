#pragma once

#include <QPlainTextEdit>

// The entry's text box. A paste or drop that would make the entry longer than an entry may be
// is refused whole, so the window never takes on a text it cannot lay out and save without
// freezing.
class EntryBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

Q_SIGNALS:
    // A paste or drop was refused for its length; the box is unchanged.
    void insertRefused();

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
