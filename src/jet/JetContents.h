#pragma once

#include "storage/JetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the helper read from a Jet file, checked and decoded from its framing.
struct JetValue {
    enum class State {
        Null,
        Value,
        NotRead, // a type the helper does not read (OLE, scaled decimal)
    };
    State state = State::Null;
    QByteArray bytes; // Jet 3 text: the file's own bytes; Jet 4 text and all else: UTF-8
};

struct JetTable {
    QByteArray name;
    QList<QByteArray> columns;
    QList<int> types; // mdbtools' type numbers (10 text, 12 memo, ...)
    QList<QList<JetValue>> rows;
};

struct JetContents {
    JetVersion version = JetVersion::None;
    QList<JetTable> tables;

    // A text or name of this file as the program's text: Jet 3's in code page 932 the way the
    // program reads its other code page 932 files, Jet 4's as the library gave it.
    QString text(const QByteArray &bytes) const;
};

// Why a Jet file could not be read, in words for the user.
struct JetFailure {
    enum class Kind {
        NotJet,
        HelperMissing,
        Unreadable,
        NoMonthTable,
        Damaged,
        Crashed,
        TimedOut,
        TooLarge,
        BadOutput,
        BadRows, // read, but rows the diary cannot take (a day without a key, a key twice)
        NotConverted, // read, but the converted month could not be written or did not match
    };
    Kind kind = Kind::Unreadable;
    QString reason;
};

template <typename T> struct JetResult {
    std::optional<T> value;
    JetFailure failure;
};
