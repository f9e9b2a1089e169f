#pragma once

#include "app/SettingsKeys.h"

#include <QObject>
#include <QPointer>

class QWidget;
class ini;

// Keeps a window's place and size in the section [windows] of larkpage.ini, one key for each
// window by its object name, written when the window is closed or hidden and read back when it
// is made again. A window without a kept place stays as it was made (the main window at its
// documented size in the middle of the screen); a modeless one opens beside its owner.
class WindowPlace : public QObject {
    Q_OBJECT
public:
    // Puts window at its kept place, or, with none kept, beside owner (when given), then keeps
    // its place from now on, for as long as owner lives: the settings are the owner's, and a
    // modeless window may outlive it. Call before the window is first shown.
    static void keep(QWidget *window, const ini &settings, const QWidget *owner = nullptr);

    // The key of window's place in [windows].
    static QString key(const QWidget *window);
    static QString section() { return SettingsKeys::Windows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPlace(QWidget *window, const ini &settings, const QWidget *owner);
    void restore(const QWidget *owner);
    void store() const;

    QWidget *window_;
    const ini &settings_;
    QPointer<const QWidget> owner_; // the window itself when it has no owner
};
