#pragma once

#include "platform/Registry.h"

#include <QString>

class TextCodec;

// Finds the system's information tool through the registry, as the about box's button needs.
class SystemInfoTool {
public:
    // The most a value may hold, in bytes; a longer one does not fit the read buffer.
    static constexpr int BufferSize = 1024;

    // Reads one value. True when it was read; keyVal then holds a text value, a 32-bit number
    // as decimal text, or, for a value of another type, what it held when passed in. False, with
    // keyVal empty, when the key or the value cannot be read. The key is opened for reading only.
    static bool GetKeyValue(const Registry &registry, const TextCodec &codec, Registry::Root root,
        const QString &keyName, const QString &subKeyRef, QString &keyVal);

    // The program to start: the value "PATH" of "SOFTWARE\Microsoft\Shared Tools\MSINFO"; else
    // "MSINFO32.EXE" in the folder named by the value "MSINFO" of
    // "SOFTWARE\Microsoft\Shared Tools Location", when that file exists; else "".
    static QString locate(const Registry &registry, const TextCodec &codec);

    // True when path names a program that may be started: an absolute path to an existing,
    // executable file. A registry value is not trusted to be more than text.
    static bool isStartable(const QString &path);
};
