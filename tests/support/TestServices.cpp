#include "support/TestServices.h"

AppServices TestServices::services()
{
    return services(dialogs);
}

AppServices TestServices::services(Dialogs &shown)
{
    return AppServices { programFolder.folder(), clock, codec, settings, monthFiles, entries,
        months, selection, shown, system, *registry, boundary, autoBackup, secrets };
}
