#pragma once

class QPlainTextEdit;
class QString;

// Text an input method is still composing shows in the box but is not yet part of its text.
namespace InputComposition {

// Commits the composition into box, as a click inside the box does, so whatever reads the box
// next finds it there. The input method is asked first; one that keeps its composition (or
// a composition no input method owns any more) is taken as shown and the method reset, so it
// cannot arrive a second time in whatever the box holds next.
void commit(QPlainTextEdit *box);

// The text being composed in box; "" when there is none.
QString pending(const QPlainTextEdit *box);

} // namespace InputComposition
