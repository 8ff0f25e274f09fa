/*
 * Finds resources by id in constant tables, taken from a loaded library or built into the program,
 * and turns the entries into Qt strings, menus, key combinations, pictures and cursors. Two static
 * holders keep the loaded module and the program's own; ResourcesInUse picks between them as a
 * whole, never per id. The string source installed elsewhere holds a bare pointer to the picked
 * module, so replacing a holder must be followed by InstallStringSource. The functions share these
 * holders without any locking.
 */
#include "platform/ResourceModule.h"

#include "platform/ResourceStrings.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>

namespace tw {

namespace {

// Returned by reference so that callers can replace or reset the holder; as a function-local
// static it exists from its first use, whatever the order of static initialisation.
std::unique_ptr<ResourceModule>& CurrentModule()
{
    static std::unique_ptr<ResourceModule> module;
    return module;
}

std::unique_ptr<ResourceModule>& ProgramOwn()
{
    static std::unique_ptr<ResourceModule> own;
    return own;
}

// Strings follow the resources in use.
void InstallStringSource()
{
    // The lambda below captures this bare pointer, so it is valid only until the module in use is
    // replaced. With neither module present, an empty source is installed and string lookups find
    // nothing.
    const ResourceModule* source = ResourcesInUse();
    if (source)
        SetResourceStringSource([source](uint32_t id) { return source->String(id); });
    else
        SetResourceStringSource({});
}

// Windows virtual-key numbers as the module's accelerator tables store them.
Qt::Key KeyOfVirtualKey(uint16_t vk)
{
    // Qt gives digits and capital letters their ASCII codes as key values, as the virtual keys do,
    // so the number is simply cast.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return Qt::Key(vk);
    // F1 to F24 are consecutive in both numberings: 0x74 is four past 0x70 and becomes F5.
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key(Qt::Key_F1 + (vk - 0x70));
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    case 0x6B: return Qt::Key_Plus;
    case 0x6D: return Qt::Key_Minus;
    // Accelerators keeps an entry with such a key, so its result has as many entries as the table.
    default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers ModifiersOf(uint16_t flags)
{
    Qt::KeyboardModifiers modifiers;
    if (flags & TwAccelShift)
        modifiers |= Qt::ShiftModifier;
    if (flags & TwAccelControl)
        modifiers |= Qt::ControlModifier;
    if (flags & TwAccelAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// Builds the nodes of one level from items[pos..] while they are at that level or deeper.
std::vector<MenuNode> MenuLevel(const TwMenuItem* items, uint32_t count, uint32_t& pos, uint16_t level)
{
    // The position is shared by reference with the recursion, so what a popup consumes is not read
    // again here. Levels 0, 1, 1, 0 with the first item a popup: the inner call takes items 1 and
    // 2, returns with pos at 3, and this loop adds item 3 as the second top node.
    std::vector<MenuNode> nodes;
    // An item deeper than expected, with no popup before it, joins this level; every pass consumes
    // an item, so the loop ends.
    while (pos < count && items[pos].level >= level) {
        const TwMenuItem& item = items[pos++];
        MenuNode node;
        node.command = item.command;
        node.separator = item.flags & TwMenuSeparator;
        node.popup = item.flags & TwMenuPopup;
        if (item.caption)
            node.caption = QString::fromUtf8(item.caption);
        // A popup followed by an item of its own level gets no children, because the inner loop
        // stops at once.
        if (node.popup)
            node.children = MenuLevel(items, count, pos, uint16_t(level + 1));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

QImage RenderSvg(const QByteArray& svg, QSize size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    if (size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, areas the drawing leaves open would
    // show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The picture of a button whose command has none of its own: a plain raised square.
QImage PlainButtonImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    // The pen adds one pixel to width and height: at 16 x 15 the rectangle of 11 x 10 covers 12 x
    // 11 pixels, which leaves a margin of two on every side.
    painter.drawRect(QRect(QPoint(2, 2), size - QSize(5, 5)));
    return image;
}

} // namespace

std::unique_ptr<ResourceModule> ResourceModule::Open(const QString& path, QString* error)
{
    std::unique_ptr<ResourceModule> module(new ResourceModule);
    module->library_.setFileName(path);
    auto fail = [&](const QString& reason) -> std::unique_ptr<ResourceModule> {
        if (error)
            *error = reason;
        return nullptr;
    };
    // Checked first because QLibrary also tries the name with the platform's prefixes and suffixes
    // and could load a different file.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("no file %1").arg(path));
    if (!module->library_.load())
        return fail(module->library_.errorString());
    auto entry = reinterpret_cast<TwResourceModuleEntry>(module->library_.resolve(TW_RESOURCE_ENTRY_POINT));
    if (!entry)
        return fail(QStringLiteral("%1 is no resource module").arg(path));
    module->tables_ = entry();
    // The version is compared before other fields are read, since another version may lay them out
    // differently.
    if (!module->tables_ || module->tables_->abiVersion != TW_RESOURCE_ABI_VERSION)
        return fail(QStringLiteral("%1 has another table version").arg(path));
    return module;
}

std::unique_ptr<ResourceModule> ResourceModule::FromTables(const TwResourceModule& tables)
{
    std::unique_ptr<ResourceModule> module(new ResourceModule);
    // Only the address is kept, so the tables must outlive the module.
    module->tables_ = &tables;
    return module;
}

ResourceModule::~ResourceModule() = default; // the library stays mapped: its texts may be referenced

QString ResourceModule::FilePath() const
{
    return library_.fileName();
}

std::optional<QString> ResourceModule::String(uint32_t id) const
{
    const TwStringEntry* begin = tables_->strings;
    const TwStringEntry* end = begin + tables_->stringCount;
    // The binary search needs the strings sorted by ascending id. It yields the first entry not
    // below the key: with ids 10 and 20, a search for 15 lands on 20, which the comparison after
    // it rejects.
    const TwStringEntry* found =
        std::lower_bound(begin, end, id, [](const TwStringEntry& e, uint32_t key) { return e.id < key; });
    if (found == end || found->id != id)
        return std::nullopt;
    return QString::fromUtf8(found->text);
}

std::vector<MenuNode> ResourceModule::Menu(uint32_t id) const
{
    for (uint32_t i = 0; i < tables_->menuCount; ++i) {
        const TwMenu& menu = tables_->menus[i];
        if (menu.id == id) {
            uint32_t pos = 0;
            return MenuLevel(menu.items, menu.count, pos, 0);
        }
    }
    return {};
}

std::vector<Accelerator> ResourceModule::Accelerators(uint32_t id) const
{
    std::vector<Accelerator> result;
    for (uint32_t i = 0; i < tables_->acceleratorCount; ++i) {
        const TwAcceleratorTable& table = tables_->accelerators[i];
        // The scan goes on after a match, so several tables with the same id are joined in table
        // order.
        if (table.id != id)
            continue;
        for (uint32_t k = 0; k < table.count; ++k) {
            const TwAccelerator& a = table.entries[k];
            result.push_back({QKeyCombination(ModifiersOf(a.modifiers), KeyOfVirtualKey(a.key)), a.command});
        }
    }
    return result;
}

std::optional<ToolBarLayout> ResourceModule::ToolBar(uint32_t id) const
{
    for (uint32_t i = 0; i < tables_->toolBarCount; ++i) {
        const TwToolBarLayout& bar = tables_->toolBars[i];
        if (bar.id == id)
            return ToolBarLayout{bar.buttonWidth, bar.buttonHeight, {bar.commands, bar.commands + bar.count}};
    }
    return std::nullopt;
}

QStringList ResourceModule::DialogInitItems(uint32_t dialog, uint16_t control) const
{
    QStringList items;
    for (uint32_t i = 0; i < tables_->dialogInitCount; ++i) {
        const TwDialogInitItem& item = tables_->dialogInit[i];
        // Both numbers must match, as control ids are unique only within their dialog.
        if (item.dialog == dialog && item.control == control)
            items << QString::fromUtf8(item.text);
    }
    return items;
}

const TwDialog* ResourceModule::Dialog(uint32_t id) const
{
    for (uint32_t i = 0; i < tables_->dialogCount; ++i)
        if (tables_->dialogs[i].id == id)
            return &tables_->dialogs[i];
    return nullptr;
}

const TwDialog* ResourceModule::Dialog(const char* name) const
{
    for (uint32_t i = 0; i < tables_->dialogCount; ++i) {
        const TwDialog& dialog = tables_->dialogs[i];
        // A dialog may have no name; the null test keeps strcmp from reading it. Letter case
        // counts.
        if (dialog.name && std::strcmp(dialog.name, name) == 0)
            return &dialog;
    }
    return nullptr;
}

QImage ResourceModule::Image(TwImageKind kind, uint32_t id, QSize size) const
{
    for (uint32_t i = 0; i < tables_->imageCount; ++i) {
        const TwImage& image = tables_->images[i];
        if (image.kind != uint32_t(kind) || image.id != id)
            continue;
        // Wraps the table's bytes without copying them; the array is used only within this call.
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(image.data), image.size);
        if (image.format == TwImageSvg)
            return RenderSvg(bytes, size);
        QImage picture = QImage::fromData(bytes, "PNG");
        // Scaling ignores the proportions and fills the size exactly; a picture that cannot be
        // decoded is returned null.
        return size.isEmpty() || picture.isNull() ? picture : picture.scaled(size);
    }
    return {};
}

std::optional<QCursor> ResourceModule::Cursor(uint32_t id) const
{
    for (uint32_t i = 0; i < tables_->imageCount; ++i) {
        const TwImage& image = tables_->images[i];
        if (image.kind != TwImageCursor || image.id != id)
            continue;
        // Image finds this same first entry, and its own size is kept so that the hot spot's
        // coordinates still fit.
        const QImage picture = Image(TwImageCursor, id);
        if (picture.isNull())
            return std::nullopt;
        return QCursor(QPixmap::fromImage(picture), image.hotspotX, image.hotspotY);
    }
    return std::nullopt;
}

QImage ResourceModule::CommandImage(uint32_t command, QSize size) const
{
    for (uint32_t i = 0; i < tables_->commandImageCount; ++i) {
        const TwCommandImage& image = tables_->commandImages[i];
        if (image.command == command) {
            // Square theme pictures keep their proportion inside the button's cell.
            const int side = std::min(size.width(), size.height());
            // A cell of 24 x 16 gets a picture of 16 x 16 drawn four pixels from the left.
            QImage cell(size, QImage::Format_ARGB32_Premultiplied);
            cell.fill(Qt::transparent);
            QPainter painter(&cell);
            painter.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 2),
                              RenderSvg(QByteArray(image.svg), QSize(side, side)));
            return cell;
        }
    }
    return PlainButtonImage(size);
}

QImage ResourceModule::ToolBarBitmap(uint32_t id) const
{
    const std::optional<ToolBarLayout> bar = ToolBar(id);
    if (!bar)
        return {};
    const QSize button(bar->buttonWidth, bar->buttonHeight);
    // Separators take no room in the strip: three buttons 16 wide with two separators give 48
    // pixels.
    const auto buttons = std::count_if(bar->commands.begin(), bar->commands.end(), [](uint32_t c) { return c != 0; });
    QImage strip(int(buttons) * button.width(), button.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (uint32_t command : bar->commands) {
        if (command == 0)
            continue;
        painter.drawImage(x, 0, CommandImage(command, button));
        x += button.width();
    }
    return strip;
}

const TwVersionInfo& ResourceModule::Version() const
{
    return *tables_->version;
}

QString ModuleFileName(const QString& logicalName)
{
    QString base = logicalName;
    // "tweavekor.dll" becomes "libtweavekor.so"; a name without that ending is wrapped as it is.
    if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        base.chop(4);
    return QStringLiteral("lib%1.so").arg(base);
}

bool IsKoreanModule(const QString& logicalName)
{
    return logicalName.toLower() == QLatin1String("tweavekor.dll");
}

void UseProgramResources(const TwResourceModule* tables)
{
    ProgramOwn() = tables ? ResourceModule::FromTables(*tables) : nullptr;
    InstallStringSource();
}

const ResourceModule* ProgramResources()
{
    return ProgramOwn().get();
}

bool LoadResourceModule(const QString& path)
{
    // Opened before the holder is touched, so a failure leaves the previous module and its strings
    // in place.
    std::unique_ptr<ResourceModule> module = ResourceModule::Open(path);
    if (!module)
        return false;
    // Destroys the previous module object, so pointers to it end here; its table entries stay
    // readable because the library remains mapped.
    CurrentModule() = std::move(module);
    InstallStringSource();
    return true;
}

const ResourceModule* CurrentResourceModule()
{
    return CurrentModule().get();
}

const ResourceModule* ResourcesInUse()
{
    return CurrentModule() ? CurrentModule().get() : ProgramOwn().get();
}

void UnloadResourceModule()
{
    CurrentModule().reset();
    InstallStringSource();
}

} // namespace tw
