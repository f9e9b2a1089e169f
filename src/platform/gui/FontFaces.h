#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The Japanese Windows faces the layout and stored settings name, followed by faces of the same
// kind that Linux systems have, so the text keeps its look where the Windows face is missing.
class FontFaces {
public:
    // face first, then its stand-ins; just face when it is not one of the known Windows faces.
    // A vertical-writing face (a known face with "@" before it) comes first, then what the
    // upright face gets.
    static QStringList withFallbacks(const QString &face);
    // The face of withFallbacks(face) that text is drawn in here: the first one installed, alone;
    // else the family one of them is another name of (FontFamilyNames::listedFamily); all of
    // them when none is installed, for the toolkit to find what it can. Looked up once per face.
    static QStringList shownFaces(const QString &face);
    // A font of the face shownFaces(face) names, at points, laid out without optional shaping.
    static QFont font(const QString &face, qreal points);
};
