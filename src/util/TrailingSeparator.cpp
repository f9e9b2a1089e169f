#include "util/TrailingSeparator.h"

QString withTrailingSeparator(const QString &folder, QChar separator)
{
    const bool ends
        = folder.endsWith(separator) || (separator == QDir::separator() && folder.endsWith(u'/'));
    return ends ? folder : folder + separator;
}
