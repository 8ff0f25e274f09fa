#pragma once
// The font-name box of the font dialogs: the installed TrueType families, each name written in its own
// typeface after a small TrueType mark; Korean families by their Korean names.
#include <QComboBox>
#include <QImage>

class CFontNameCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kTextHeight = 12;
    static constexpr int kTrueTypeFlag = 4; // each item's data
    static constexpr int kTextLeft = 25;    // the mark's column and a gap

    explicit CFontNameCombo(QWidget* parent = nullptr);
    // Fills the list once the box is on its dialog; the first family is chosen.
    void FillFontList();
    const QImage& Mark() const { return mark_; }
    // Sizes the box so that its selection field, where the chosen name shows, is that many pixels high.
    void SetSelectionFieldHeight(int height);
    // The font an item's name is written in.
    static QFont ItemFont(const QString& family);

    void showPopup() override;

private:
    QImage mark_;
    int widestName_ = 0;
};

// Whether a face name belongs in the font lists: vertical-writing and symbol-marked faces do not.
bool IsListedFaceName(const QString& name);
