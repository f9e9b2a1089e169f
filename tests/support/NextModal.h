#pragma once

#include <functional>

class QWidget;

// Runs act on the next modal window of the class className (a QMessageBox, a QFileDialog, ...)
// as soon as it is shown, from inside its event loop, so a test can look at a dialog that
// exec() holds and then answer it. Call before the action that opens the dialog.
void onNextModal(const char *className, std::function<void(QWidget *)> act);
