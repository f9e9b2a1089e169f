#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

class QRect;
class QString;

// What every fixed-size form shares: it cannot be resized and has neither a minimise nor a
// maximise button.
void verifyFixedWindow(const QWidget &window);

// A control of a form as laid out: found by its name, at its place and size, and, for a label or
// a button, with its caption.
void verifyControl(
    const QWidget &form, const QString &name, const QRect &geometry, const QString &caption);

// Deletes every top-level window of type Window a test left open. They are picked out first:
// deleting one deletes the top-level windows it owns (its lists' pop-ups), which a list of
// every top-level window taken before would still name.
template <typename Window> void deleteWindowsOf()
{
    QList<QPointer<Window>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            windows.append(window);
    }
    for (const QPointer<Window> &window : windows)
        delete window.data();
}
