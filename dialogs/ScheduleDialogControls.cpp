#include "dialogs/ScheduleDialogControls.h"

#include "platform/DesktopServices.h"
#include "platform/DrawingTypes.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "sheet/ScheduleViewSettings.h"
#include "schedule/ScheduleDrawing.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <array>

namespace {

// The calendar's own years bound what a picker offers.
const QDate kFirstDate(kCalendarFirstYear, 1, 1);
const QDate kLastDate(kCalendarLastYear, 12, 31);

QColor ColorOf(uint32_t colour)
{
    return tw::ToQColor(tw::ColorRef(colour));
}

QIcon Swatch(QSize size, const std::function<void(QPainter&, QRect)>& paint)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paint(painter, picture.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return QIcon(picture);
}

constexpr uint32_t kTierItemsString = 62114;
// The tier codes of the combo items, in order; the last is "없음".
constexpr std::array<int32_t, 5> kTierCodes = {SCALE_YEAR, SCALE_MONTH, SCALE_WEEK, SCALE_DAY, SCALE_NONE};

} // namespace

CCalendarDate GetDateFromDateTimeCtrl(const QDateEdit& picker)
{
    const QDate date = picker.date();
    DateTimeRec rec{-1, -1, -1, 1, 0, 0, 0};
    if (date.isValid())
        rec = {date.year(), date.month(), date.day(), 1, 0, 0, 0};
    return CCalendarDate(rec);
}

void SetDateToDateTimeCtrl(QDateEdit& picker, const CCalendarDate& date)
{
    const QSignalBlocker quiet(picker);
    picker.setDate(QDate(date.rec.year, date.rec.month, date.rec.day));
}

CScheduleDatePicker::CScheduleDatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDateRange(kFirstDate, kLastDate);
    connect(this, &QDateEdit::dateChanged, this, [this] { emit PickerChanged(); });
}

CScheduleColorButton::CScheduleColorButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { ChooseColor(); });
    SetColor(0);
}

void CScheduleColorButton::SetColor(uint32_t colour)
{
    colour_ = colour & 0xFFFFFF;
    const QColor shown = ColorOf(colour_);
    setIconSize(QSize(std::max(8, width() - 12), std::max(6, height() - 10)));
    setIcon(Swatch(iconSize(), [shown](QPainter& painter, QRect r) { painter.fillRect(r, shown); }));
}

void CScheduleColorButton::ChooseColor()
{
    QColorDialog chooser(ColorOf(colour_), this);
    if (tw::Modal().RunDialog(chooser) != tw::IDOK)
        return;
    const QColor chosen = chooser.currentColor();
    SetColor(tw::MakeColorRef(uint8_t(chosen.red()), uint8_t(chosen.green()), uint8_t(chosen.blue())));
    emit PickerChanged(colour_);
}

CScheduleSampleButton::CScheduleSampleButton(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { emit PickerChanged(index); });
}

void CScheduleSampleButton::SetSampleKind(int32_t kind)
{
    const int32_t selection = currentIndex();
    const QSignalBlocker quiet(this);
    clear();
    const QSize size(48, 12);
    setIconSize(size);
    if (kind == SAMPLE_PATTERN) {
        for (int32_t pattern = 0; pattern < kBarPatternCount; ++pattern)
            addItem(Swatch(size, [pattern](QPainter& painter, QRect r) {
                const QImage tile = SchedulePatternTile(pattern, 0x800000);
                painter.fillRect(r, tile.isNull() ? QBrush(Qt::darkBlue) : QBrush(tile));
            }), QString());
    } else if (kind == SAMPLE_PEN) {
        for (Qt::PenStyle style : {Qt::NoPen, Qt::SolidLine, Qt::DotLine})
            addItem(Swatch(size, [style](QPainter& painter, QRect r) {
                painter.setPen(QPen(Qt::black, 1, style));
                painter.drawLine(r.left() + 3, r.center().y(), r.right() - 3, r.center().y());
            }), QString());
    }
    setCurrentIndex(selection < count() ? selection : -1);
}

void CScheduleSampleButton::SetSelection(int32_t index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void FillTierCombo(QComboBox& combo, bool withNone)
{
    const QStringList items = tw::LoadResourceString(kTierItemsString).value_or(QString()).split(QLatin1Char(','));
    const qsizetype count = std::min<qsizetype>(items.size(), withNone ? qsizetype(kTierCodes.size()) : 4);
    combo.clear();
    for (qsizetype i = 0; i < count; ++i)
        combo.addItem(items[i]);
}

int32_t TierCodeOfItem(int32_t item)
{
    return item >= 0 && size_t(item) < kTierCodes.size() ? kTierCodes[size_t(item)] : SCALE_NONE;
}

int32_t TierItemOfCode(int32_t code, bool withNone)
{
    const size_t offered = withNone ? kTierCodes.size() : kTierCodes.size() - 1;
    for (size_t i = 0; i < offered; ++i)
        if (kTierCodes[i] == code)
            return int32_t(i);
    return -1;
}

bool UsingEnglishResources()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    return module && QFileInfo(module->FilePath()).fileName().compare(tw::ModuleFileName(QStringLiteral("tweaveEng.dll")),
                                                                      Qt::CaseInsensitive) == 0;
}

bool IsLetterKey(const QKeyEvent& key, const DialogLetter& letter)
{
    return key.key() == (UsingEnglishResources() ? letter.englishLetter : letter.letter);
}

uint32_t LetterControl(const QKeyEvent& key, std::span<const DialogLetter> letters)
{
    for (const DialogLetter& letter : letters)
        if (IsLetterKey(key, letter))
            return letter.control;
    return 0;
}

void ClickControl(QWidget* control)
{
    if (!control || !control->isEnabled())
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->showPopup();
    else
        control->setFocus();
}
