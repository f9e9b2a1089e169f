#pragma once

#include "app/SelectionState.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "monthsource/MonthSource.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingSystemActions.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgramFolder.h"
#include "ui/AppServices.h"
#include "ui/ErrorBoundary.h"

#include <QDateTime>

// Everything a form needs, for one GUI test: a temporary program folder, a pinned clock,
// scripted dialogs, recorded system actions and a registry that finds nothing.
class TestServices {
public:
    // Pinned to 2002-11-05 09:03:07 local time unless a test pins another moment.
    TestServices();

    TestProgramFolder programFolder;
    Clock clock;
    TextCodec codec = TextCodec::system();
    ini settings { programFolder.folder(), codec };
    MonthFiles monthFiles { programFolder.folder() };
    EntryStore entries { monthFiles, clock };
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
};
