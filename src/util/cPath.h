#pragma once

#include <QString>

// Takes apart and completes file paths held as text. In the Windows style only "\" separates
// folders and ":" ends a drive; in the native style (what the program uses) the platform's own
// separators apply: on POSIX only "/" separates and ":" is an ordinary character.
class cPath {
public:
    enum class Style { Windows, Native };

    explicit cPath(Style style = Style::Native)
        : style_(style)
    {
    }

    QString FileName() const { return fileName_; }
    void setFileName(const QString &New_FileName) { fileName_ = New_FileName; }

    QString GetFileName() const;
    QString GetExt() const;
    QString GetPath() const;
    QString AddDblQuot(bool NotCheckSpace = false) const;
    QString GetShortPathName() const;
    QString GetFullPathName(const QString &PathName, const QString &FileName = QString()) const;
    QString GetFileNameOnly() const;
    QString GetCleanFileName() const;

    // Shell folder numbers, for SystemPaths::specialFolder (src/platform), which asks the system.
    static constexpr qint32 Programs = 2;
    static constexpr qint32 Favorites = 6;
    static constexpr qint32 Startup = 7;
    static constexpr qint32 Recent = 8;
    static constexpr qint32 SendTo = 9;
    static constexpr qint32 StartMenu = 11;
    static constexpr qint32 Desktop = 0;
    static constexpr qint32 Fonts = 20;

private:
    static QString FixCase(const QString &text);

    Style style_;
    QString fileName_;
};
