#include "app/SiblingProgram.h"

#include "platform/NormalFile.h"
#include "util/TrailingSeparator.h"

bool SiblingProgram::isIn(const QString &folder)
{
    return !folder.isEmpty() && isNormalFile(withTrailingSeparator(folder) + exeName());
}
