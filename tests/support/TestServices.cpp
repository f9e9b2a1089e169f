#include "support/TestServices.h"

TestServices::TestServices()
{
    clock.pin(QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)));
}

AppServices TestServices::services()
{
    return AppServices { programFolder.folder(), clock, codec, settings, monthFiles, entries,
        months, selection, dialogs, system, *registry, boundary, autoBackup, secrets };
}
