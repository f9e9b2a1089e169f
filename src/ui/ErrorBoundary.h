#pragma once

#include "util/LarkError.h"
#include "util/UnsavedEntryError.h"

#include <QString>

#include <exception>
#include <utility>

class Dialogs;
class SystemActions;
class QWidget;

// The one place where an error that no handler of an event absorbed is reported: a message box
// with its number and description, after which the program ends (except when ending would lose
// an entry's text).
class ErrorBoundary {
public:
    ErrorBoundary(Dialogs &dialogs, SystemActions &system)
        : dialogs_(dialogs)
        , system_(system)
    {
    }

    // Runs one event's work. Returns false when it failed: the program is then ending, unless
    // the failure was a save whose text could be put nowhere, which is shown and leaves the
    // program running with the text on screen.
    template <typename Work> bool run(QWidget *parent, Work &&work)
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const UnsavedEntryError &error) {
            reportKept(parent, error);
        } catch (const LarkError &error) {
            report(parent, error);
        } catch (const std::exception &error) {
            report(parent, LarkError(0, QString::fromLocal8Bit(error.what())));
        }
        return false;
    }

    // Shows the error and ends the program.
    void report(QWidget *parent, const LarkError &error);
    // Shows a failed save whose text stayed on screen; the program goes on.
    void reportKept(QWidget *parent, const UnsavedEntryError &error);

    // The text of the message for an error.
    static QString messageText(const LarkError &error);

private:
    Dialogs &dialogs_;
    SystemActions &system_;
};
