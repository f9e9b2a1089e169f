#include "support/ScopedCurrentFolder.h"

#include "platform/CurrentFolder.h"

#include <QDir>

ScopedCurrentFolder::ScopedCurrentFolder(const QString &folder)
    : previous_(QDir::currentPath())
    , entered_(!CurrentFolder::enter(folder))
{
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    // Nothing to do when the previous folder has gone meanwhile.
    (void)CurrentFolder::enter(previous_);
}
