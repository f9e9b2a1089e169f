#include "platform/FileIdentity.h"

#include "platform/FileStatus.h"

namespace FileIdentity {

bool same(const QString &a, const QString &b)
{
    const std::optional<FileStatus> first = FileStatus::of(a);
    const std::optional<FileStatus> second = first ? FileStatus::of(b) : std::nullopt;
    return first && second && first->identity == second->identity;
}

} // namespace FileIdentity
