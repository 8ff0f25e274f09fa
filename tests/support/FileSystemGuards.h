#pragma once
// Temporary changes to the process's surroundings that tests undo when they end: environment
// variables, and folders that take no new file, not even from the superuser.
#include <QByteArray>
#include <QString>

#include <optional>

// Sets (or, with no value, removes) an environment variable until destroyed.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<QString>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> saved_;
};

// Makes a folder take no new file until destroyed, whoever asks: for the superuser, who may write
// anywhere, by marking it immutable (which needs a file system that keeps the mark); for anyone else
// by its mode.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    // False when the folder could not be made unwritable here.
    bool IsSet() const { return set_; }

private:
    QString path_;
    bool immutable_;
    bool set_ = false;
};
