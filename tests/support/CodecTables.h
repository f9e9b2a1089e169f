#pragma once

#include "platform/TextCodec.h"

#include <QByteArray>

// For tables of encoded text: bytes written as hex digits, and the codec a row names.

inline QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// Code page 932 forced, as a file from the Japanese Windows edition, or the system's own.
inline TextCodec codecFor(bool forcedCp932)
{
    return forcedCp932 ? TextCodec::forcedCp932() : TextCodec::system();
}
