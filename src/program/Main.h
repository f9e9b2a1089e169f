#pragma once

#include "diary/ProgramFiles.h"
#include "ui/AppServices.h"

#include <QPointer>

#include <memory>

class InstanceChannel;
class InstanceLock;
class frmmain;

// The program's entry procedure: finds the sibling program's folder (from the settings, beside
// the program, or by asking), hands it to the month data component, makes it current and shows
// the main window. Only one copy runs on a program folder at a time: the object holds the
// folder's lock for as long as it lives, so it must outlive the event loop.
class Main {
public:
    explicit Main(AppServices &services);
    ~Main();

    // Runs start-up. True when the main window is shown and the event loop should run; false
    // when the program ends here: another copy is running on the folder (which is asked to
    // bring its window forward; only when it does not answer is the user told it runs), or a
    // failure was reported by the error boundary.
    bool run();

    // The helper that reads the Windows edition's month files: the one beside the program unless
    // a test names another.
    void setJetReader(const QString &helper) { jetReader_ = helper; }

    // The main window, once start-up has created it.
    frmmain *window() const;

    // The lock file that keeps a second copy from opening the same diary.
    static QString lockFileName() { return ProgramFiles::lockFileName(); }
    static QString alreadyRunningMessage()
    {
        return QStringLiteral("Pagelark日記はすでに起動しています。");
    }

private:
    bool lockProgramFolder();
    // A second start's request: the main window (or the start-up dialog before it) comes to
    // the front, restored from the task bar, with the entry box focused.
    void bringForward();
    void startUp();
    void findHomefolder();

    AppServices &services_;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<InstanceChannel> channel_; // where a second start asks for the window
    QString jetReader_;
    QPointer<frmmain> window_;
};
