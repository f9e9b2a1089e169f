#pragma once

#include <QString>

#include <optional>

class ini;

// The entry font as kept in section "font" of the settings file. Without a face name nothing
// of the section counts, so the window's own font stays.
struct FontSetting {
    QString name;
    // Each is empty when its key is missing or holds something that is not a valid value.
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<double> size; // points, > 0

    // The stored choice, read name first; nothing when no face name is stored.
    static std::optional<FontSetting> read(const ini &settings);
    // Writes name, size, bold and italic, in this order, as one change of the settings file:
    // all four or, when the file cannot be written, none. False when they were not stored.
    [[nodiscard]] static bool write(
        const ini &settings, const QString &name, double size, bool bold, bool italic);

    // A point size as plain decimal text of single precision: 12, 10.5, 11.25.
    static QString sizeText(double size);
    static std::optional<double> parseSize(const QString &text);
    // "True" or "False", in any letter case.
    static std::optional<bool> parseBool(const QString &text);
    static QString boolText(bool value);
};
