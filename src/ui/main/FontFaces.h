#pragma once

#include <QString>
#include <QStringList>

// The Japanese Windows faces the layout and stored settings name, followed by faces of the same
// kind that Linux systems have, so the text keeps its look where the Windows face is missing.
class FontFaces {
public:
    // face first, then its stand-ins; just face when it is not one of the known Windows faces.
    static QStringList withFallbacks(const QString &face);
};
