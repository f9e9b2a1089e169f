#include "support/ScopedCurrentFolder.h"

#include <QDir>

ScopedCurrentFolder::ScopedCurrentFolder(const QString &folder)
    : previous_(QDir::currentPath())
    , entered_(QDir::setCurrent(folder))
{
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    QDir::setCurrent(previous_);
}
