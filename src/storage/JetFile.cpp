#include "storage/JetFile.h"

#include <QFile>

namespace JetFile {

JetVersion versionOfHeader(const QByteArray &header)
{
    static const QByteArray signature("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    if (header.size() < 0x15 || !header.startsWith(signature))
        return JetVersion::None;
    switch (static_cast<unsigned char>(header.at(0x14))) {
    case 0x00:
        return JetVersion::Jet3;
    case 0x01:
        return JetVersion::Jet4;
    default:
        return JetVersion::None;
    }
}

JetVersion versionOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return JetVersion::None;
    return versionOfHeader(file.read(0x15));
}

} // namespace JetFile
