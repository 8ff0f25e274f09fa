#include "dialogs/FileInfoNodePages.h"

#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "dialogs/FileInfoPageKeys.h"
#include "dialogs/PageValues.h"
#include "dialogs/GradientDlg.h"
#include "model/LabelFormat.h"
#include "model/LoadedPart.h"
#include "model/MapObject.h"
#include "model/MetafilePart.h"
#include "model/PictureBlock.h"
#include "model/PicturePart.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/DialogBuilder.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/ResourceStrings.h"
#include "platform/ScreenMetrics.h"
#include "platform/TextCodec.h"
#include "platform/UpDownControl.h"
#include "sheet/StyleRecord.h"
#include "ui/FontNameCombo.h"
#include "ui/LineStylePicker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace {

constexpr uint32_t kTopicPage = 242;
constexpr uint32_t kTopicHelpTopic = 62073;
constexpr uint32_t kFontCombo = 1125;
constexpr uint32_t kSizeCombo = 1126;
constexpr uint32_t kBoldCheck = 1127;
constexpr uint32_t kItalicCheck = 1115;
constexpr uint32_t kUnderlineCheck = 1117;
constexpr uint32_t kStrikeOutCheck = 1116;
constexpr uint32_t kLeftRadio = 1118;
constexpr uint32_t kCentreRadio = 1120;
constexpr uint32_t kRightRadio = 1119;
constexpr uint32_t kTextColorButton = 1211;
constexpr uint32_t kBackColorButton = 1212;
constexpr uint32_t kHorizontalMargin = 1340;
constexpr uint32_t kVerticalMargin = 1341;
constexpr uint32_t kMarginSpins[] = {1342, 1343};
constexpr uint32_t kNoBackgroundRadio = 1100;
constexpr uint32_t kShapeRadio = 1101;
constexpr uint32_t kClipArtRadio = 1102;
constexpr uint32_t kShapeCombo = 1339;
constexpr uint32_t kOutlineButton = 1037;
constexpr uint32_t kFillButton = 1038;
constexpr uint32_t kWidthPicker = 1039;
constexpr uint32_t kPreviewFrame = 1338;
constexpr uint32_t kFindPictureButton = 1061;
constexpr int kPreviewInset = 5;

constexpr uint32_t kTransparentString = 117;
constexpr uint32_t kGradientString = 62044;
constexpr uint32_t kPictureFilterString = 61609;
constexpr uint32_t kPictureFailedString = 62042;
// The shape names: how many lines each string gives to the list.
constexpr std::pair<uint32_t, int> kShapeNameStrings[] = {{62024, 12}, {62026, 9}, {62027, 28}, {62028, 3}};

constexpr DialogLetter kTopicLetters[] = {{kTextColorButton, 'X', 'X'},
                                          {kBackColorButton, 'G', 'G'},
                                          {kOutlineButton, 'O', 'O'},
                                          {kFillButton, 'K', 'K'},
                                          {kWidthPicker, 'T', 'T'}};

constexpr uint32_t kPrintPage = 166;
constexpr uint32_t kPrintHelpTopic = 62075;
constexpr uint32_t kOutlineCheck = 1034;
constexpr uint32_t kBackgroundCheck = 1035;
constexpr uint32_t kInformationCheck = 1036;
constexpr uint32_t kLogoEdit = 1021;
constexpr uint32_t kFindLogoButton = 1038;
constexpr uint32_t kTopicFontButton = 1041;
constexpr uint32_t kNoteFontButton = 1272;
constexpr uint32_t kIndentTopicsCheck = 1043;
constexpr uint32_t kTopicIndentEdit = 1049;
constexpr uint32_t kTopicIndentSpin = 1270;
constexpr uint32_t kIndentNotesCheck = 1044;
constexpr uint32_t kNoteIndentEdit = 1050;
constexpr uint32_t kNoteIndentSpin = 1271;
constexpr uint32_t kNumberingCheck = 1045;
constexpr uint32_t kLogoFilterString = 61649;
// The style words of a font description: bold, italic, underline, strike-out.
constexpr uint32_t kStyleWords[] = {61658, 61659, 61660, 61661};

constexpr int32_t kPointsPerInch = 72;


bool SameFace(const char* a, const char* b)
{
    return std::strncmp(a, b, tw::LogFont::kFaceSize) == 0;
}

// Two logical fonts alike field by field, the face compared as text.
bool SameFont(const tw::LogFont& a, const tw::LogFont& b)
{
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
           a.pitchAndFamily == b.pitchAndFamily && SameFace(a.faceName, b.faceName);
}

// The number a text starts with; none for a text that does not start with digits.
std::optional<int32_t> LeadingNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,6})"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

void SetSpinRange(tw::PropertyPage& page, uint32_t spin, int32_t lower, int32_t upper)
{
    if (auto* arrows = page.ControlAs<tw::UpDownControl>(spin))
        arrows->SetRange(lower, upper);
}

void ExchangeColour(tw::PropertyPage& page, tw::DataExchange& dx, uint32_t id, tw::ColorRef& value)
{
    if (auto* button = page.ControlAs<CFillColorButton>(id)) {
        if (dx.Saving())
            value = button->color;
        else
            button->SetColor(value);
    }
}

QString TransparentLabel()
{
    return tw::LoadResourceString(kTransparentString).value_or(QString());
}

} // namespace

// The frame in which the clip-art background shows.
class DefaultPicturePreview : public QWidget {
public:
    explicit DefaultPicturePreview(const CPSFileInfoNode& page) : page_(page) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        page_.DrawPreview(painter, rect());
    }

private:
    const CPSFileInfoNode& page_;
};

// ---- Topic page ----------------------------------------------------------------------------------

const std::array<int32_t, 52> CPSFileInfoNode::kShapeKinds = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 33, 34, 35, 36, 37, 38, 39, 40, 41, 49, 50, 51, 52, 53,
    54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 81, 82, 83};

CPSFileInfoNode::CPSFileInfoNode(QWidget* parent) : PropertyPage(kTopicPage, parent)
{
    SetHelpTopic(kTopicHelpTopic);
}

CPSFileInfoNode::~CPSFileInfoNode() = default;

void CPSFileInfoNode::Load(const CLoomworkDoc& document)
{
    const CLoomworkView* view = document.FindMapView();
    Load(document.file.style.nodeFormat, view ? view->GetScreenDpi() : tw::ScreenPixelsPerInchY());
}

int32_t CPSFileInfoNode::Save(CLoomworkDoc& document) const
{
    return Save(document.file.style.nodeFormat);
}

void CPSFileInfoNode::Load(const NodeFormatRecord& format, int32_t pixelsPerInch)
{
    preview_.reset();
    resolution = pixelsPerInch > 0 ? pixelsPerInch : tw::ScreenPixelsPerInchY();
    CLabelFormat text;
    text.FromFileBlock(format.text);
    logFont = text.font;
    pointSize = -tw::MulDiv(logFont.height, kPointsPerInch, resolution);
    bold = logFont.weight == tw::FW_BOLD ? 1 : 0;
    italic = logFont.italic;
    underline = logFont.underline;
    strikeOut = logFont.strikeOut;
    alignment = IndexIn(std::array{0, 1, 2}, text.flags, alignment);
    textColor = text.textColor;
    backColor = text.bkColor;
    backTransparent = text.transparent;
    horizontalMargin = format.margins[0] + format.margins[2];
    verticalMargin = format.margins[1] + format.margins[3];

    if (format.shapeKind != 0) {
        backgroundKind = BACKGROUND_SHAPE;
        shapeIndex = IndexIn(kShapeKinds, format.shapeKind, shapeIndex);
        fillTransparent = format.shapeFillStyle == -2 ? 1 : 0;
        outlineColor = format.shapeLineColor;
        fillColor = format.shapeFillColor;
        widthIndex = IndexIn(kThicknessValues, format.shapeLineWidth, widthIndex);
        fill = format.fill;
    }
    if (format.pictureKind == NodeFormatRecord::kPictureRaster || format.pictureKind == NodeFormatRecord::kPictureMetafile) {
        backgroundKind = BACKGROUND_CLIPART;
        std::unique_ptr<CMapObject> part;
        if (format.pictureKind == NodeFormatRecord::kPictureMetafile)
            part = std::make_unique<CMetafilePart>(nullptr, nullptr);
        else
            part = std::make_unique<CPicturePart>();
        if (CPictureBlock::ApplyToPart(&format, part.get())) {
            if (auto* metafile = dynamic_cast<CMetafilePart*>(part.get()))
                metafile->SetOrientation(uint8_t(format.orientation));
            else
                static_cast<CPicturePart*>(part.get())->SetOrientation(uint8_t(format.orientation));
            preview_ = std::move(part);
        }
    }
}

int32_t CPSFileInfoNode::Save(NodeFormatRecord& format) const
{
    if (!IsCreated())
        return 0;
    bool changed = false;

    CLabelFormat text;
    text.FromFileBlock(format.text);
    bool textChanged = StoreChanged(text.font.height, -tw::MulDiv(pointSize, resolution, kPointsPerInch));
    textChanged |= StoreChanged(text.font.weight, bold ? tw::FW_BOLD : tw::FW_NORMAL);
    textChanged |= StoreChanged(text.font.italic, italic ? 1 : 0);
    textChanged |= StoreChanged(text.font.underline, underline ? 1 : 0);
    textChanged |= StoreChanged(text.font.strikeOut, strikeOut ? 1 : 0);
    if (!SameFace(text.font.faceName, logFont.faceName)) {
        std::memset(text.font.faceName, 0, sizeof text.font.faceName);
        std::strncpy(text.font.faceName, logFont.faceName, tw::LogFont::kFaceSize - 1);
        textChanged = true;
    }
    textChanged |= StoreChanged(text.flags, alignment);
    textChanged |= StoreChanged(text.textColor, textColor);
    textChanged |= StoreChanged(text.bkColor, backColor);
    textChanged |= StoreChanged(text.transparent, backTransparent ? 1 : 0);
    if (textChanged)
        format.text = text.ToFileBlock();
    changed |= textChanged;

    // An odd margin total puts the larger half on the right and at the bottom.
    const auto storeMargins = [&](int32_t total, int32_t& first, int32_t& second) {
        if (first + second == total)
            return;
        first = total / 2;
        second = total - first;
        changed = true;
    };
    storeMargins(horizontalMargin, format.margins[0], format.margins[2]);
    storeMargins(verticalMargin, format.margins[1], format.margins[3]);

    const auto dropPicture = [&] {
        changed |= format.pictureKind != 0 || !format.pictureBlock.empty();
        format.pictureKind = 0;
        format.pictureBlock.clear();
    };
    switch (backgroundKind) {
    case BACKGROUND_SHAPE:
        dropPicture();
        changed |= StoreChanged(format.shapeKind, kShapeKinds[size_t(std::clamp(shapeIndex, 0, int32_t(kShapeKinds.size()) - 1))]);
        if (fillTransparent)
            changed |= StoreChanged(format.shapeFillStyle, -2);
        else if (format.shapeFillStyle == -2)
            changed |= StoreChanged(format.shapeFillStyle, -1);
        changed |= StoreChanged(format.shapeLineColor, outlineColor);
        changed |= StoreChanged(format.shapeFillColor, fillColor);
        changed |= StoreChanged(format.shapeLineWidth, kThicknessValues[size_t(std::clamp(widthIndex, 0, 5))]);
        changed |= StoreChanged(format.fill, fill);
        break;
    case BACKGROUND_CLIPART: {
        format.shapeKind = 0; // not counted: the picture decides
        if (!preview_)
            break;
        NodeFormatRecord captured;
        captured.pictureKind = preview_->kind;
        if (CPictureBlock::CaptureFromPart(&captured, preview_.get()) &&
            (captured.pictureBlock != format.pictureBlock || format.pictureKind != captured.pictureKind)) {
            format.pictureKind = captured.pictureKind;
            format.pictureBlock = std::move(captured.pictureBlock);
            changed = true;
        }
        break;
    }
    default:
        if (format.shapeKind != 0 || format.pictureKind != 0) {
            format.shapeKind = 0;
            dropPicture();
            changed = true;
        }
        break;
    }
    return changed ? 1 : 0;
}

bool CPSFileInfoNode::LacksClipArtPicture()
{
    if (!IsCreated())
        return false;
    if (auto* clipArt = ControlAs<QAbstractButton>(kClipArtRadio); clipArt && clipArt->isChecked())
        backgroundKind = BACKGROUND_CLIPART;
    return backgroundKind == BACKGROUND_CLIPART && !preview_;
}

bool CPSFileInfoNode::OnInitDialog()
{
    auto* fonts = static_cast<CFontNameCombo*>(tw::ReplaceControl(this, kFontCombo, new CFontNameCombo));
    if (fonts) {
        fonts->FillFontList();
        // A face the list does not offer (one the desktop lacks) is still shown as the current one.
        const QString face = tw::FaceOf(logFont);
        if (!face.isEmpty() && fonts->findText(face) < 0)
            fonts->insertItem(0, face);
        fonts->setCurrentIndex(fonts->findText(face));
        connect(fonts, &QComboBox::activated, this, [this, fonts](int item) { tw::SetFace(logFont, fonts->itemText(item)); });
    }
    if (auto* sizes = ControlAs<QComboBox>(kSizeCombo)) {
        for (int32_t size : kPointSizes)
            sizes->addItem(QString::number(size));
        sizes->setEditText(QString::number(pointSize));
        connect(sizes, &QComboBox::activated, this, [this, sizes](int item) { OnSizeText(sizes->itemText(item)); });
        connect(sizes, &QComboBox::editTextChanged, this, [this](const QString& text) { OnSizeText(text); });
    }
    for (uint32_t id : {kTextColorButton, kBackColorButton, kOutlineButton, kFillButton})
        tw::ReplaceControl(this, id, new CFillColorButton);
    tw::ReplaceControl(this, kWidthPicker, new CHCustomButton(SAMPLE_THICKNESS));
    if (auto* back = ControlAs<CFillColorButton>(kBackColorButton))
        back->EnableTransparentButton(TransparentLabel(), backTransparent != 0, true);
    if (auto* fillButton = ControlAs<CFillColorButton>(kFillButton)) {
        fillButton->EnableTransparentButton(TransparentLabel(), fillTransparent != 0, true);
        fillButton->EnableGradientButton(tw::LoadResourceString(kGradientString).value_or(QString()), fill, true);
        connect(fillButton, &QAbstractButton::clicked, this, [this] { OnFillChosen(); });
    }
    if (auto* shapes = ControlAs<QComboBox>(kShapeCombo))
        for (auto [string, count] : kShapeNameStrings)
            shapes->addItems(tw::LoadResourceString(string).value_or(QString()).split(QLatin1Char('\n')).mid(0, count));
    for (uint32_t spin : kMarginSpins)
        SetSpinRange(*this, spin, 0, kMaxMargin);
    tw::ReplaceControl(this, kPreviewFrame, new DefaultPicturePreview(*this));
    for (uint32_t radio : {kNoBackgroundRadio, kShapeRadio, kClipArtRadio})
        OnClicked(radio, [this] { FollowBackgroundKind(); });
    OnClicked(kFindPictureButton, [this] { OnFindPicture(); });
    WatchPageLetters(*this);
    if (!UpdateData(false))
        return false;
    FollowBackgroundKind();
    return true;
}

void CPSFileInfoNode::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kBoldCheck, bold);
    dx.Check(kItalicCheck, italic);
    dx.Check(kUnderlineCheck, underline);
    dx.Check(kStrikeOutCheck, strikeOut);
    dx.Radio({kLeftRadio, kCentreRadio, kRightRadio}, alignment);
    ExchangeColour(*this, dx, kTextColorButton, textColor);
    ExchangeColour(*this, dx, kBackColorButton, backColor);
    if (auto* back = ControlAs<CFillColorButton>(kBackColorButton); back && dx.Saving())
        backTransparent = back->transparentChosen ? 1 : 0;
    dx.Int(kHorizontalMargin, horizontalMargin, 0, kMaxMargin);
    dx.Int(kVerticalMargin, verticalMargin, 0, kMaxMargin);
    dx.Radio({kNoBackgroundRadio, kShapeRadio, kClipArtRadio}, backgroundKind);
    dx.ComboIndex(kShapeCombo, shapeIndex);
    ExchangeColour(*this, dx, kOutlineButton, outlineColor);
    ExchangeColour(*this, dx, kFillButton, fillColor);
    if (auto* width = ControlAs<CHCustomButton>(kWidthPicker)) {
        if (dx.Saving())
            widthIndex = std::max(width->selectedIndex, 0);
        else
            width->SetSelection(widthIndex);
    }
}

void CPSFileInfoNode::FollowBackgroundKind()
{
    const uint32_t radios[] = {kNoBackgroundRadio, kShapeRadio, kClipArtRadio};
    for (int32_t kind = 0; kind < 3; ++kind)
        if (auto* radio = ControlAs<QAbstractButton>(radios[kind]); radio && radio->isChecked())
            backgroundKind = kind;
    for (uint32_t id : {kShapeCombo, kOutlineButton, kFillButton, kWidthPicker})
        if (QWidget* control = Control(id))
            control->setEnabled(backgroundKind == BACKGROUND_SHAPE);
    if (QWidget* find = Control(kFindPictureButton))
        find->setEnabled(backgroundKind == BACKGROUND_CLIPART);
    if (QWidget* frame = Control(kPreviewFrame))
        frame->update();
}

void CPSFileInfoNode::OnFillChosen()
{
    auto* button = ControlAs<CFillColorButton>(kFillButton);
    if (!button)
        return;
    fillTransparent = button->transparentChosen ? 1 : 0;
    if (fillTransparent || button->gradient[0] == 0)
        fill[0] = 0;
    else
        fill = button->gradient;
}

void CPSFileInfoNode::OnSizeText(const QString& text)
{
    if (const std::optional<int32_t> size = LeadingNumber(text))
        pointSize = *size;
}

bool CPSFileInfoNode::LoadPreviewFile(const QString& path)
{
    preview_ = LoadPictureFile(nullptr, nullptr, path);
    if (QWidget* frame = Control(kPreviewFrame))
        frame->update();
    return preview_ != nullptr;
}

void CPSFileInfoNode::OnFindPicture()
{
    tw::FileChoice choice;
    choice.filter = tw::LoadResourceString(kPictureFilterString).value_or(QString());
    choice.overwritePrompt = true;
    const std::optional<QString> path = tw::Modal().ChooseFile(this, choice);
    if (!path)
        return;
    if (!LoadPreviewFile(*path))
        tw::DialogMessageBox(this, tw::LoadResourceString(kPictureFailedString).value_or(QString()),
                             tw::MB_OK | tw::MB_ICONWARNING);
}

void CPSFileInfoNode::DrawPreview(QPainter& painter, const QRect& frame) const
{
    painter.fillRect(frame, palette().color(QPalette::Window));
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (backgroundKind != BACKGROUND_CLIPART || !preview_ || frame.width() <= 2 * kPreviewInset ||
        frame.height() <= 2 * kPreviewInset)
        return;
    QImage picture(frame.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        tw::DeviceContext dc(&picture);
        preview_->rect = {kPreviewInset, kPreviewInset, frame.width() - kPreviewInset, frame.height() - kPreviewInset};
        preview_->Draw(dc, 0, 0);
    }
    painter.drawImage(frame.topLeft(), picture);
}

bool CPSFileInfoNode::eventFilter(QObject* watched, QEvent* event)
{
    return PressPageLetter(*this, event, kTopicLetters) || PropertyPage::eventFilter(watched, event);
}

// ---- Print page ----------------------------------------------------------------------------------

CPSFileInfoPrint::CPSFileInfoPrint(QWidget* parent) : PropertyPage(kPrintPage, parent)
{
    SetHelpTopic(kPrintHelpTopic);
}

void CPSFileInfoPrint::Load(const CStyleRecord& style)
{
    printOutline = style.printOptions[0];
    printBackground = style.printOptions[1];
    printInformation = style.printOptions[2];
    logoPath = tw::FromAnsi(style.printText);
    topicFont = style.font;
    noteFont = style.secondFont;
    indentTopics = style.outlineOption1;
    topicIndent = style.outlineValue1;
    indentNotes = style.outlineOption2;
    noteIndent = style.outlineValue2;
    autoNumbering = style.outlineOption3;
}

int32_t CPSFileInfoPrint::Save(CStyleRecord& style) const
{
    if (!IsCreated())
        return 0;
    bool changed = false;
    changed |= StoreChanged(style.printOptions[0], printOutline);
    changed |= StoreChanged(style.printOptions[1], printBackground);
    changed |= StoreChanged(style.printOptions[2], printInformation);
    changed |= StoreChanged(style.printText, tw::CutToBytes(tw::ToAnsi(logoPath), kLogoPathBytes));
    if (!SameFont(style.font, topicFont)) {
        style.font = topicFont;
        changed = true;
    }
    if (!SameFont(style.secondFont, noteFont)) {
        style.secondFont = noteFont;
        changed = true;
    }
    changed |= StoreChanged(style.outlineOption1, indentTopics);
    changed |= StoreChanged(style.outlineValue1, topicIndent);
    changed |= StoreChanged(style.outlineOption2, indentNotes);
    changed |= StoreChanged(style.outlineValue2, noteIndent);
    changed |= StoreChanged(style.outlineOption3, autoNumbering);
    return changed ? 1 : 0;
}

QString CPSFileInfoPrint::FontDescription(const tw::LogFont& font, int32_t pixelsPerInch)
{
    const int32_t points = font.height < 0 ? -tw::MulDiv(font.height, kPointsPerInch, pixelsPerInch) : font.height;
    QString text = tw::FaceOf(font) + QStringLiteral(" %1pt").arg(points);
    const bool styles[] = {font.weight == tw::FW_BOLD, font.italic != 0, font.underline != 0, font.strikeOut != 0};
    for (size_t i = 0; i < std::size(styles); ++i)
        if (styles[i])
            text += QLatin1Char(',') + tw::LoadResourceString(kStyleWords[i]).value_or(QString());
    return text;
}

bool CPSFileInfoPrint::OnInitDialog()
{
    const int32_t pixelsPerInch = tw::ScreenPixelsPerInchY();
    // A height above 0 was stored in points.
    for (tw::LogFont* font : {&topicFont, &noteFont})
        if (font->height > 0)
            font->height = -tw::MulDiv(font->height, pixelsPerInch, kPointsPerInch);
    for (uint32_t spin : {kTopicIndentSpin, kNoteIndentSpin})
        if (auto* arrows = ControlAs<tw::UpDownControl>(spin)) {
            arrows->SetRange(kMinIndent, kMaxIndent);
            // The amount runs round: past the largest it starts again at the smallest.
            arrows->SetDeltaHandler([arrows](int32_t position, int32_t delta) {
                int32_t amount = position + delta;
                if (amount > kMaxIndent)
                    amount = kMinIndent;
                else if (amount < kMinIndent)
                    amount = kMaxIndent;
                arrows->SetPosition(amount);
            });
        }
    if (auto* logo = ControlAs<QLineEdit>(kLogoEdit))
        logo->setMaxLength(kLogoPathBytes);
    OnClicked(kIndentTopicsCheck, [this] { FollowIndentChecks(); });
    OnClicked(kIndentNotesCheck, [this] { FollowIndentChecks(); });
    OnClicked(kTopicFontButton, [this] { ChooseFont(topicFont, kTopicFontButton); });
    OnClicked(kNoteFontButton, [this] { ChooseFont(noteFont, kNoteFontButton); });
    OnClicked(kFindLogoButton, [this] { OnFindLogo(); });
    if (!UpdateData(false))
        return false;
    FollowIndentChecks();
    ShowFontDescriptions();
    return true;
}

void CPSFileInfoPrint::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kOutlineCheck, printOutline);
    dx.Check(kBackgroundCheck, printBackground);
    dx.Check(kInformationCheck, printInformation);
    dx.Text(kLogoEdit, logoPath);
    dx.Check(kIndentTopicsCheck, indentTopics);
    dx.Int(kTopicIndentEdit, topicIndent, kMinIndent, kMaxIndent);
    dx.Check(kIndentNotesCheck, indentNotes);
    dx.Int(kNoteIndentEdit, noteIndent, kMinIndent, kMaxIndent);
    dx.Check(kNumberingCheck, autoNumbering);
}

void CPSFileInfoPrint::FollowIndentChecks()
{
    const auto follow = [this](uint32_t check, std::initializer_list<uint32_t> controls) {
        auto* box = ControlAs<QAbstractButton>(check);
        for (uint32_t id : controls)
            if (QWidget* control = Control(id))
                control->setEnabled(box && box->isChecked());
    };
    follow(kIndentTopicsCheck, {kTopicIndentEdit, kTopicIndentSpin});
    follow(kIndentNotesCheck, {kNoteIndentEdit, kNoteIndentSpin});
}

void CPSFileInfoPrint::ShowFontDescriptions()
{
    const int32_t pixelsPerInch = tw::ScreenPixelsPerInchY();
    if (auto* button = ControlAs<QAbstractButton>(kTopicFontButton))
        button->setText(FontDescription(topicFont, pixelsPerInch));
    if (auto* button = ControlAs<QAbstractButton>(kNoteFontButton))
        button->setText(FontDescription(noteFont, pixelsPerInch));
}

void CPSFileInfoPrint::ChooseFont(tw::LogFont& font, uint32_t button)
{
    const int32_t pixelsPerInch = tw::ScreenPixelsPerInchY();
    QFontDialog dialog(tw::FontFromLogFont(font, 1.0), this);
    dialog.setOptions(QFontDialog::ScalableFonts);
    if (tw::Modal().RunDialog(dialog) != tw::IDOK)
        return;
    const QFont chosen = dialog.selectedFont();
    tw::SetFace(font, chosen.family());
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : chosen.pixelSize() * 72.0 / pixelsPerInch;
    font.height = -tw::MulDiv(int32_t(points + 0.5), pixelsPerInch, kPointsPerInch);
    font.weight = chosen.bold() ? tw::FW_BOLD : tw::FW_NORMAL;
    font.italic = chosen.italic() ? 1 : 0;
    font.underline = chosen.underline() ? 1 : 0;
    font.strikeOut = chosen.strikeOut() ? 1 : 0;
    if (auto* shown = ControlAs<QAbstractButton>(button))
        shown->setText(FontDescription(font, pixelsPerInch));
}

void CPSFileInfoPrint::OnFindLogo()
{
    tw::FileChoice choice;
    choice.defaultExtension = QStringLiteral("bmp");
    choice.filter = tw::LoadResourceString(kLogoFilterString).value_or(QString());
    choice.overwritePrompt = true;
    const std::optional<QString> path = tw::Modal().ChooseFile(this, choice);
    if (!path)
        return;
    UpdateData(true);
    logoPath = *path;
    UpdateData(false);
}
