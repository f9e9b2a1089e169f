#pragma once

class QRect;
class QString;
class QWidget;

// What every fixed-size form shares: it cannot be resized and has neither a minimise nor a
// maximise button.
void verifyFixedWindow(const QWidget &window);

// A control of a form as laid out: found by its name, at its place and size, and, for a label or
// a button, with its caption.
void verifyControl(
    const QWidget &form, const QString &name, const QRect &geometry, const QString &caption);
