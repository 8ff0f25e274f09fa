/*
 * Makes the asynchronous keyring look synchronous: each operation builds a job on the stack and
 * RunJob waits for it in a nested event loop. Other events of the program are handled during that
 * wait, so callers can be re-entered before a call returns.
 */
#include "platform/SecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace tw {

namespace {

const QString kService = QStringLiteral("Thoughtweaver");

// Runs a keyring job to its end; the keyring answers asynchronously.
bool RunJob(QKeychain::Job& job)
{
    // The callers own the jobs on their stack, so the library must not delete them when they
    // finish.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

class KeychainSecretStore final : public SecretStore {
public:
    bool Write(const QString& key, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        return RunJob(job);
    }

    std::optional<QString> Read(const QString& key) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!RunJob(job))
            return std::nullopt;
        return job.textData();
    }

    bool Remove(const QString& key) override
    {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        return RunJob(job);
    }
};

} // namespace

SecretStore& SystemSecretStore()
{
    static KeychainSecretStore store;
    return store;
}

} // namespace tw
