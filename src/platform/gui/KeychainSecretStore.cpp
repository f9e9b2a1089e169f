#include "platform/gui/KeychainSecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString Service = QStringLiteral("larkpage");

// Runs the job to its end in a local event loop, which takes no clicks or keys meanwhile: the
// automatic backup asks from inside a save. True when the job succeeded.
bool finish(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    // The secret must never land in a plain settings file instead.
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

std::optional<QString> KeychainSecretStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(Service);
    if (!finish(job, key))
        return std::nullopt;
    return job.textData();
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(Service);
    job.setTextData(secret);
    return finish(job, key);
}

bool KeychainSecretStore::remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(Service);
    const bool removed = finish(job, key);
    return removed || job.error() == QKeychain::EntryNotFound;
}
