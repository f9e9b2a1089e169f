#include "ui/main/EntryBox.h"

#include "diary/EntryText.h"

#include <QMimeData>
#include <QTextCursor>

void EntryBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText()) {
        // Characters of the box, one per line break as the box holds them; the selection is
        // replaced by what comes in.
        const qsizetype now = document()->characterCount() - 1;
        const qsizetype replaced = textCursor().selectionEnd() - textCursor().selectionStart();
        if (now - replaced + source->text().size() > EntryText::MaxLength) {
            Q_EMIT insertRefused();
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}
