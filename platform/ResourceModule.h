#pragma once
// The loaded resource module: its tables by numeric id, turned into Qt values where the program
// needs them (texts, key sequences, pictures). One module is the program's source of resources; until
// it is loaded the program's own few resources are.
#include "resources/ResourceModuleAbi.h"

#include <QCursor>
#include <QImage>
#include <QKeySequence>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tw {

struct MenuNode {
    uint32_t command = 0;
    QString caption;
    bool separator = false;
    bool popup = false;
    bool grayed = false; // shown but not chosen; set by whoever shows the menu
    std::vector<MenuNode> children; // a popup's items
};

struct Accelerator {
    QKeyCombination keys;
    uint32_t command;
};

struct ToolBarLayout {
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<uint32_t> commands; // 0 is a separator
};

class ResourceModule {
public:
    // Opens the library at that path; nothing and a reason when it is no resource module.
    static std::unique_ptr<ResourceModule> Open(const QString& path, QString* error = nullptr);
    // Resources built into the program itself, in the module's table layout; no file behind them.
    static std::unique_ptr<ResourceModule> FromTables(const TwResourceModule& tables);
    ~ResourceModule();

    QString FilePath() const; // empty for the program's own resources
    std::optional<QString> String(uint32_t id) const;
    // The menu's top line: popups with their items. Empty when the module has no such menu.
    std::vector<MenuNode> Menu(uint32_t id) const;
    std::vector<Accelerator> Accelerators(uint32_t id) const;
    std::optional<ToolBarLayout> ToolBar(uint32_t id) const;
    // The initial items of one combo box of a dialog, in order.
    QStringList DialogInitItems(uint32_t dialog, uint16_t control) const;
    const TwDialog* Dialog(uint32_t id) const;
    const TwDialog* Dialog(const char* name) const;
    // Icon and cursor pictures rendered at the given size (the picture's own size when empty).
    QImage Image(TwImageKind kind, uint32_t id, QSize size = {}) const;
    // A cursor of the module with its hot spot; nothing when the module has no such cursor.
    std::optional<QCursor> Cursor(uint32_t id) const;
    // The picture of one command's button, size 16 x 15 unless asked otherwise.
    QImage CommandImage(uint32_t command, QSize size = {16, 15}) const;
    // A tool bar's bitmap: the pictures of its buttons side by side, separators left out.
    QImage ToolBarBitmap(uint32_t id) const;
    const TwVersionInfo& Version() const;

private:
    ResourceModule() = default;

    QLibrary library_;
    const TwResourceModule* tables_ = nullptr;
};

// The file of a module named as the program names it ("tweavekor.dll") on this platform.
QString ModuleFileName(const QString& logicalName);
// Whether the module name chosen in the settings is the Korean module; letter case does not count.
bool IsKoreanModule(const QString& logicalName);

// Installs the program's own resources (null removes them). They are the source of resources and
// strings while no module is loaded: at start-up before the module is, and for good when it is not.
void UseProgramResources(const TwResourceModule* tables);
// The program's own resources whether or not a module is loaded; null when none are installed.
const ResourceModule* ProgramResources();

// Loads the module at that path and makes it the program's source of every resource and string.
// False when the library cannot be loaded; the previous source then stays in use.
bool LoadResourceModule(const QString& path);
// The loaded module, null before one is loaded.
const ResourceModule* CurrentResourceModule();
// Where resources are taken from now: the loaded module alone, so an id it lacks is missing even
// when the program has one of its own; before a module is loaded, the program's own resources.
const ResourceModule* ResourcesInUse();
// Forgets the loaded module; the program's own resources become the source again (tests).
void UnloadResourceModule();

} // namespace tw
