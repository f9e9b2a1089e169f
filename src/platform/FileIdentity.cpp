#include "platform/FileIdentity.h"

#include "platform/NativePath.h"

namespace FileIdentity {

bool same(const QString &a, const QString &b)
{
    std::error_code code;
    return std::filesystem::equivalent(nativePath(a), nativePath(b), code) && !code;
}

} // namespace FileIdentity
