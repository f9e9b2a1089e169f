#pragma once

#include "app/SelectionState.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "monthsource/MonthSource.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "support/DiaryFixture.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingSystemActions.h"
#include "support/ScriptedDialogs.h"
#include "ui/AppServices.h"
#include "ui/ErrorBoundary.h"

#include <QDateTime>

// Everything a form needs, for one GUI test: a diary (a temporary program folder, its month
// files, a clock pinned to 2002-11-05 09:03:07 unless a test pins another moment), scripted
// dialogs, recorded system actions and a registry that finds nothing.
class TestServices : public DiaryFixture {
public:
    TextCodec codec = TextCodec::system();
    ini settings { programFolder.folder(), codec };
    MonthSource months;
    SelectionState selection;
    ScriptedDialogs dialogs;
    RecordingSystemActions system;
    NoRegistry noRegistry;
    const Registry *registry = &noRegistry; // a test may point it at a fake
    ErrorBoundary boundary { dialogs, system };
    // Off unless a test of the automatic backup turns it on.
    AutoBackupRunner autoBackup { monthFiles, false };
    FakeSecretStore secrets;

    // A fresh view of the services above, built on each call so a swapped registry counts.
    AppServices services();
    // The same with other dialogs shown (the real ones, say); errors still go to the scripted.
    AppServices services(Dialogs &shown);
};
