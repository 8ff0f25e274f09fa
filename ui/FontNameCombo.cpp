/*
 * Lists the installed TrueType families and writes each name in its own typeface. FillFontList
 * loads the mark, sorts the names and adds each with kTrueTypeFlag as its data; the delegate reads
 * that flag when it paints and takes the font from ItemFont. The width that FillFontList records
 * is what showPopup later uses for the list.
 */
#include "ui/FontNameCombo.h"

#include "platform/FontFamilies.h"
#include "platform/ResourceModule.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr uint32_t kTrueTypeMarkBitmap = 165;
constexpr QSize kMarkSize(15, 12);
constexpr int kMarkLeft = 5;
constexpr int kMarkTop = 4;
// The drop-down list's room per character of the first name measured.
constexpr int kWidthPerCharacter = 20;
constexpr int kListExtraWidth = 15;

// Draws each name in its own typeface after the TrueType mark.
class FontNameDelegate : public QStyledItemDelegate {
public:
    explicit FontNameDelegate(CFontNameCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Typefaces of one pixel size differ in line height, so each row is measured in its own
        // font.
        const QFontMetrics metrics(CFontNameCombo::ItemFont(index.data().toString()));
        return {option.rect.width(), metrics.height() + 4};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view's painter serves other rows too, so the pen and font set here are undone at the
        // end.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        if (index.data(Qt::UserRole).toInt() == CFontNameCombo::kTrueTypeFlag)
            painter->drawImage(option.rect.topLeft() + QPoint(kMarkLeft, kMarkTop), combo_->Mark());
        const QString name = index.data().toString();
        painter->setFont(CFontNameCombo::ItemFont(name));
        painter->drawText(option.rect.adjusted(CFontNameCombo::kTextLeft, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(Qt::DotLine);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    CFontNameCombo* combo_;
};

} // namespace

// Only the first character decides: "@Arial" is left out, "A#1" stays. An empty name is refused
// before front(), which needs a character.
bool IsListedFaceName(const QString& name)
{
    static const QString kMarks = QStringLiteral("@#$%&");
    return !name.isEmpty() && !kMarks.contains(name.front());
}

CFontNameCombo::CFontNameCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // A name typed into the edit field does not join the list.
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new FontNameDelegate(this));
}

QFont CFontNameCombo::ItemFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(kTextHeight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void CFontNameCombo::FillFontList()
{
    if (const tw::ResourceModule* module = tw::CurrentResourceModule())
        mark_ = module->Image(TwImageBitmap, kTrueTypeMarkBitmap, kMarkSize);
    std::vector<QString> names;
    for (const tw::FontFamily& family : tw::InstalledFontFamilies())
        if (family.trueType && IsListedFaceName(family.name))
            names.push_back(family.name);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    clear();
    for (const QString& name : names)
        addItem(name, kTrueTypeFlag);
    // Taken from the first name in sorted order, by its length: "Arial" has 5 characters and gives
    // 5 * 20 = 100.
    if (!names.empty())
        widestName_ = int(names.front().size()) * kWidthPerCharacter;
    setCurrentIndex(names.empty() ? -1 : 0);
}

void CFontNameCombo::SetSelectionFieldHeight(int height)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style keeps its frame and margins around the field whatever the box's height.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // If the whole box is 24 high and its field 18, the surroundings take 6, so a field of 16
    // needs a box of 22.
    setFixedHeight(height + option.rect.height() - field.height());
}

void CFontNameCombo::showPopup()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a 17-pixel scroll bar and 100 from the names the list is at least 17 + 15 + 100 = 132
    // wide, or as wide as the box if that is more.
    view()->setMinimumWidth(std::max(width(), scrollBar + kListExtraWidth + widestName_));
    QComboBox::showPopup();
}
