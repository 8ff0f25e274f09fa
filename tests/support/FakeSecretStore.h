#pragma once
// A keyring for the tests: either answering from memory or absent. It counts the reads it was asked for.
#include "platform/SecretStore.h"

#include <map>

class FakeSecretStore : public tw::SecretStore {
public:
    explicit FakeSecretStore(bool available) : available_(available) {}
    bool Write(const QString& key, const QString& secret) override
    {
        if (available_)
            secrets_[key] = secret;
        return available_;
    }
    std::optional<QString> Read(const QString& key) override
    {
        ++reads;
        if (!available_ || !secrets_.count(key))
            return std::nullopt;
        return secrets_[key];
    }
    bool Remove(const QString& key) override { return available_ && secrets_.erase(key) > 0; }

    int reads = 0;

private:
    bool available_;
    std::map<QString, QString> secrets_;
};
