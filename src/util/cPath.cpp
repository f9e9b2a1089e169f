#include "util/cPath.h"

#include "util/TrailingSeparator.h"

#include <QFileInfo>

namespace {

// What separates folders, and whether ":" ends a drive name.
struct Syntax {
    QChar separator;
    bool drives;
};

Syntax syntaxOf(cPath::Style style)
{
#ifdef Q_OS_WIN
    Q_UNUSED(style);
    return { u'\\', true };
#else
    if (style == cPath::Style::Windows)
        return { u'\\', true };
    return { u'/', false };
#endif
}

} // namespace

QString cPath::GetFileName() const
{
    const Syntax syntax = syntaxOf(style_);
    const qsizetype sep = fileName_.lastIndexOf(syntax.separator);
    if (sep >= 0)
        return fileName_.sliced(sep + 1);
    const qsizetype colon = syntax.drives ? fileName_.indexOf(u':') : -1;
    if (colon >= 0)
        return fileName_.sliced(colon + 1);
    return fileName_;
}

QString cPath::GetExt() const
{
    const QString name = GetFileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.sliced(dot + 1);
}

QString cPath::GetPath() const
{
    const Syntax syntax = syntaxOf(style_);
    const qsizetype sep = fileName_.lastIndexOf(syntax.separator);
    if (sep >= 0)
        return fileName_.first(sep + 1);
    const qsizetype colon = syntax.drives ? fileName_.indexOf(u':') : -1;
    if (colon >= 0)
        return fileName_.first(colon + 1) + syntax.separator;
    return QString();
}

QString cPath::AddDblQuot(bool NotCheckSpace) const
{
    if (!NotCheckSpace && !fileName_.contains(u',') && !fileName_.contains(u' '))
        return fileName_;
    // Both ends are judged on the name as given, so even an empty name gets a whole pair.
    QString quoted = fileName_;
    if (!fileName_.startsWith(u'"'))
        quoted.prepend(u'"');
    if (!fileName_.endsWith(u'"'))
        quoted.append(u'"');
    return quoted;
}

QString cPath::GetShortPathName() const
{
    // No short names here: a path that exists is its own short form.
    return !fileName_.isEmpty() && QFileInfo::exists(fileName_) ? fileName_ : QString();
}

QString cPath::GetFullPathName(const QString &PathName, const QString &FileName) const
{
    return withTrailingSeparator(PathName, syntaxOf(style_).separator) + FileName;
}

QString cPath::GetFileNameOnly() const
{
    const QString name = GetFileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.first(dot);
}

QString cPath::GetCleanFileName() const
{
    return FixCase(GetFileNameOnly()) + u'.' + FixCase(GetExt());
}

QString cPath::FixCase(const QString &text)
{
    if (text.isEmpty() || text != text.toUpper())
        return text;
    QString fixed = text.toLower();
    fixed[0] = fixed[0].toUpper();
    return fixed;
}
