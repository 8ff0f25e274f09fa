/*
 * Keeps each root as a JSON tree in its own file and reads that file again for every operation, so
 * no tree is cached between calls. Reads go through FindKey, which returns a copy of one key.
 * Changes go through ModifyKey: it locks the file, loads the tree, walks to the key, lets a
 * callback edit the last key of the chain, then rebuilds the tree upwards and saves it. The only
 * state kept in the process is the pair of folder overrides.
 */
#include "platform/RegistryStore.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <array>
#include <optional>

namespace tw {

namespace {

// Indexed by the number of the RegistryRoot: Machine is 0, User is 1. An empty entry means that no
// override is set.
std::array<QString, 2>& RootFolderOverrides()
{
    static std::array<QString, 2> folders;
    return folders;
}

// A root's tree as kept in its file: every key is {"name", "values": [...], "keys": [...]}.
struct Tree {
    QJsonObject root;
};

// A missing file is an empty tree, so the first write can create it. No result means the file
// could not be opened or parsed, and ModifyKey then stops before saving.
std::optional<Tree> LoadTree(RegistryRoot root)
{
    QFile file(RegistryRootFile(root));
    if (!file.exists())
        return Tree{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt; // a damaged file is neither read nor overwritten
    return Tree{document.object()};
}

long SaveTree(RegistryRoot root, const Tree& tree)
{
    const QByteArray bytes = QJsonDocument(tree.root).toJson(QJsonDocument::Indented);
    return WriteFileAtomically(RegistryRootFile(root), bytes, true) ? REG_OK : REG_ERROR_WRITE_FAULT;
}

// Empty parts are dropped, so leading, trailing and doubled separators do not matter: "\A\\B\"
// gives A and B. An empty path gives no names and stands for the root itself.
QStringList SplitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

int FindByName(const QJsonArray& entries, const QString& name)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].toObject().value(QLatin1String("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Walks to the key of the path; with create, makes missing keys. Returns the chain of keys from the
// root down so that changes can be written back upwards; empty when a key is missing.
std::vector<QJsonObject> Walk(const QJsonObject& top, const QStringList& names, bool create)
{
    // The chain holds copies, one more than there are names: "A\B" gives the root, A and B. A
    // change to one of them does not reach its parent until Rebuild puts it there.
    std::vector<QJsonObject> chain{top};
    for (const QString& name : names) {
        const QJsonArray keys = chain.back().value(QLatin1String("keys")).toArray();
        const int index = FindByName(keys, name);
        if (index >= 0) {
            chain.push_back(keys[index].toObject());
        } else if (create) {
            // The new key exists only in the chain for now; having no "keys" entry, it makes the
            // following names be created as well.
            chain.push_back(QJsonObject{{QLatin1String("name"), name}});
        } else {
            return {};
        }
    }
    return chain;
}

// Puts a changed chain back together, from the changed key up to the root.
QJsonObject Rebuild(std::vector<QJsonObject> chain)
{
    // For "A\B" the first turn stores B in A and the second stores A in the root. The chain must
    // not be empty, or size() - 1 would wrap around; ModifyKey returns before that case.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        QJsonArray keys = chain[i - 1].value(QLatin1String("keys")).toArray();
        const int index = FindByName(keys, chain[i].value(QLatin1String("name")).toString());
        // An existing key is replaced at its place and a new one goes to the end, which keeps
        // sub-keys in the order they were made.
        if (index >= 0)
            keys[index] = chain[i];
        else
            keys.append(chain[i]);
        chain[i - 1].insert(QLatin1String("keys"), keys);
    }
    return chain.front();
}

// Runs a change on the key of the path (made when create is set) and saves the root's file. Every
// copy of the program rewrites the whole file, so the file stays locked from reading to writing.
template <typename Change>
long ModifyKey(RegistryRoot root, const QString& path, bool create, Change change)
{
    // Taken before the tree is loaded and held until the function returns. Loading first would let
    // another process save in between, and its change would be overwritten here.
    const FileUpdateLock lock(RegistryRootFile(root));
    if (!lock.IsHeld())
        return REG_ERROR_WRITE_FAULT;
    std::optional<Tree> tree = LoadTree(root);
    if (!tree)
        return REG_ERROR_BAD_DATA;
    std::vector<QJsonObject> chain = Walk(tree->root, SplitPath(path), create);
    if (chain.empty())
        return REG_ERROR_NOT_FOUND;
    // A change that reports an error leaves the file as it was, because nothing has been saved
    // yet.
    if (const long result = change(chain); result != REG_OK)
        return result;
    tree->root = Rebuild(std::move(chain));
    return SaveTree(root, *tree);
}

// Takes no lock, as saving replaces the file atomically. An unreadable file and a missing key both
// give no result, so QueryValue reports REG_ERROR_NOT_FOUND for either.
std::optional<QJsonObject> FindKey(RegistryRoot root, const QString& path)
{
    std::optional<Tree> tree = LoadTree(root);
    if (!tree)
        return std::nullopt;
    std::vector<QJsonObject> chain = Walk(tree->root, SplitPath(path), false);
    if (chain.empty())
        return std::nullopt;
    return chain.back();
}

} // namespace

QByteArray DwordBytes(uint32_t value)
{
    // Shifting makes the order independent of the processor: 0x12345678 becomes 78 56 34 12.
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return QByteArray(bytes, 4);
}

uint32_t DwordFromBytes(const QByteArray& bytes)
{
    // Read as unsigned, since a signed char of 0x80 or more would extend its sign over the higher
    // bytes.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The override comes first, then the environment variable, then the XDG folder; an empty string at
// one step passes on to the next.
QString RegistryRootFolder(RegistryRoot root)
{
    const QString& override = RootFolderOverrides()[size_t(root)];
    if (!override.isEmpty())
        return override;
    const char* variable = root == RegistryRoot::Machine ? "TW_MACHINE_SETTINGS_DIR" : "TW_USER_SETTINGS_DIR";
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QStringList configFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The first location is the user's own; the system folders follow it.
    const QString base = root == RegistryRoot::User ? configFolders.value(0) : configFolders.value(1, QStringLiteral("/etc/xdg"));
    return base + QStringLiteral("/Thoughtweaver");
}

// Later operations use the new folder at once, because the path is worked out anew for each one.
// Existing files are not moved, and an empty folder removes the override.
void SetRegistryRootFolder(RegistryRoot root, const QString& folder)
{
    RootFolderOverrides()[size_t(root)] = folder;
}

QString RegistryRootFile(RegistryRoot root)
{
    // The file names differ, so both roots can share one folder.
    return RegistryRootFolder(root) + (root == RegistryRoot::Machine ? QStringLiteral("/machine.reg.json")
                                                                     : QStringLiteral("/user.reg.json"));
}

namespace registry {

long CreateKey(RegistryRoot root, const QString& path)
{
    // Spares an existing key the lock and the rewrite of the file.
    if (KeyExists(root, path))
        return REG_OK;
    // The callback has nothing to do: Walk makes the missing keys and Rebuild attaches them.
    return ModifyKey(root, path, true, [](std::vector<QJsonObject>&) { return long(REG_OK); });
}

bool KeyExists(RegistryRoot root, const QString& path)
{
    return FindKey(root, path).has_value();
}

long SetValue(RegistryRoot root, const QString& path, const QString& name, const RegistryValue& value)
{
    return ModifyKey(root, path, true, [&](std::vector<QJsonObject>& chain) {
        QJsonArray values = chain.back().value(QLatin1String("values")).toArray();
        // Base64 carries arbitrary bytes, zeros included, through JSON text: the bytes 41 00 are
        // kept as "QQA=".
        const QJsonObject entry{{QLatin1String("name"), name},
                                {QLatin1String("type"), qint64(value.type)},
                                {QLatin1String("data"), QString::fromLatin1(value.data.toBase64())}};
        const int index = FindByName(values, name);
        // Replaces the whole entry, so the type and the spelling of the name may change while its
        // position stays.
        if (index >= 0)
            values[index] = entry;
        else
            values.append(entry);
        chain.back().insert(QLatin1String("values"), values);
        return long(REG_OK);
    });
}

// The caller's value is written only when REG_OK is returned.
long QueryValue(RegistryRoot root, const QString& path, const QString& name, RegistryValue* value)
{
    const std::optional<QJsonObject> key = FindKey(root, path);
    if (!key)
        return REG_ERROR_NOT_FOUND;
    const QJsonArray values = key->value(QLatin1String("values")).toArray();
    const int index = FindByName(values, name);
    if (index < 0)
        return REG_ERROR_NOT_FOUND;
    const QJsonObject entry = values[index].toObject();
    value->type = uint32_t(entry.value(QLatin1String("type")).toInteger());
    value->data = QByteArray::fromBase64(entry.value(QLatin1String("data")).toString().toLatin1());
    return REG_OK;
}

long DeleteValue(RegistryRoot root, const QString& path, const QString& name)
{
    // Without create, a missing path is reported and not made just to delete from it.
    return ModifyKey(root, path, false, [&](std::vector<QJsonObject>& chain) {
        QJsonArray values = chain.back().value(QLatin1String("values")).toArray();
        const int index = FindByName(values, name);
        if (index < 0)
            return long(REG_ERROR_NOT_FOUND);
        values.removeAt(index);
        chain.back().insert(QLatin1String("values"), values);
        return long(REG_OK);
    });
}

long DeleteKey(RegistryRoot root, const QString& path)
{
    QStringList names = SplitPath(path);
    if (names.isEmpty())
        return REG_ERROR_ACCESS_DENIED; // a root itself cannot be deleted
    const QString leaf = names.takeLast();
    // The key is removed from its parent's list, so the walk ends one level higher: for "A\B" it
    // stops at A and removes B. For "A" the parent path is empty, which is the root.
    return ModifyKey(root, names.join(QLatin1Char('\\')), false, [&](std::vector<QJsonObject>& chain) {
        QJsonArray keys = chain.back().value(QLatin1String("keys")).toArray();
        const int index = FindByName(keys, leaf);
        if (index < 0)
            return long(REG_ERROR_NOT_FOUND);
        // Only sub-keys block the deletion; the key's values go with it.
        if (!keys[index].toObject().value(QLatin1String("keys")).toArray().isEmpty())
            return long(REG_ERROR_ACCESS_DENIED);
        keys.removeAt(index);
        chain.back().insert(QLatin1String("keys"), keys);
        return long(REG_OK);
    });
}

QStringList SubKeys(RegistryRoot root, const QString& path)
{
    QStringList names;
    // The names come from a copy of the key, so deleting keys while going through the returned
    // list does not disturb it.
    if (const std::optional<QJsonObject> key = FindKey(root, path))
        for (const QJsonValue& child : key->value(QLatin1String("keys")).toArray())
            names << child.toObject().value(QLatin1String("name")).toString();
    return names;
}

} // namespace registry

} // namespace tw
