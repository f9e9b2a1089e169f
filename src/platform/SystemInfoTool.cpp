#include "platform/SystemInfoTool.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

bool SystemInfoTool::GetKeyValue(const Registry &registry, const TextCodec &codec,
    Registry::Root root, const QString &keyName, const QString &subKeyRef, QString &keyVal)
{
    const std::optional<Registry::Value> value = registry.keyExists(root, keyName)
        ? registry.query(root, keyName, subKeyRef)
        : std::nullopt;
    if (!value || value->data.size() > BufferSize) {
        keyVal.clear();
        return false;
    }

    QByteArray data = value->data;
    if (data.endsWith('\0'))
        data.chop(1);
    switch (value->type) {
    case Registry::TypeString:
        keyVal = TextCodec::decode(data, codec.systemEncoding());
        break;
    case Registry::TypeDword: {
        // Little-endian; a trailing zero byte was dropped above like a text's NUL.
        if (data.size() < 4)
            data += QByteArray(4 - data.size(), '\0');
        keyVal = QString::number(qFromLittleEndian<quint32>(data.constData()));
        break;
    }
    default:
        break;
    }
    return true;
}

QString SystemInfoTool::locate(const Registry &registry, const TextCodec &codec)
{
    QString path;
    if (GetKeyValue(registry, codec, Registry::Root::LocalMachine,
            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
            path))
        return path;

    QString folder;
    if (GetKeyValue(registry, codec, Registry::Root::LocalMachine,
            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
            folder)) {
        const QString tool = folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        if (QFileInfo(tool).isFile())
            return tool;
    }
    return QString();
}

bool SystemInfoTool::isStartable(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && info.isFile() && info.isExecutable();
}
