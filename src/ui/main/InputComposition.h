#pragma once

class QPlainTextEdit;
class QString;

// Text an input method is still composing shows in the box but is not yet part of its text.
namespace InputComposition {

// Commits the composition into box, as a click inside the box does, so whatever reads the box
// next finds it there, once. The input method is asked to commit; one that keeps its
// composition is reset, so it cannot carry it over into whatever the box holds next, and the
// text goes in as shown unless the reset committed it.
void commit(QPlainTextEdit *box);

// The text being composed in box; "" when there is none.
QString pending(const QPlainTextEdit *box);

} // namespace InputComposition
