#include "support/TestServices.h"

AppServices TestServices::services()
{
    return AppServices { programFolder.folder(), clock, codec, settings, monthFiles, entries,
        months, selection, dialogs, system, *registry, boundary, autoBackup, secrets };
}
