#pragma once
// The format tool bar: the font and size boxes, the four colour buttons with their pickers, and the
// outline and line menus. Its commands take the boxes' texts and the colour buttons' choices to the
// active map.
#include "ui/HColorMenuButton.h"
#include "ui/PHToolBar.h"
#include "ui/StandardPalette.h"

#include <QComboBox>

#include <array>

// The font box of the format bar: the TrueType families, Korean names first, then by their bytes.
class CPHFontComboButton : public QComboBox {
    Q_OBJECT
public:
    explicit CPHFontComboButton(QWidget* parent = nullptr);
    // Empties the box and lists the families; the first is chosen.
    void FillFaces();
    // The order of the list: a name starting with a non-ASCII byte first, else byte by byte.
    static bool ComesBefore(const QString& a, const QString& b);
    // A face whose name holds any of "@&%#$" is not listed.
    static bool IsListed(const QString& face);
};

class CPHFormatToolBar : public CPHToolBar {
    Q_OBJECT
public:
    static constexpr std::array<int, 17> kPointSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20,
                                                        22, 24, 26, 28, 36, 48, 72, 128};
    static constexpr int kSizeBoxWidth = 50;
    static constexpr int kColorColumns = 8;

    using CPHToolBar::CPHToolBar;

    // Shows a font in the two boxes: a listed size is chosen, another is typed in.
    void SelectFontInCombos(const QString& face, int pointSize);
    CPHFontComboButton* FontCombo() const;
    QComboBox* SizeCombo() const;
    CHColorMenuButton* ColorButton(uint32_t id) const;
    int PaletteEntryCount() const { return paletteEntries_; }
    // Gives the active map view what the boxes and colour buttons hold, then runs the command.
    void RunFormatCommand(uint32_t id);

protected:
    void OnReset(const std::vector<tw::MenuNode>& buttonMenus) override;

private:
    CHColorMenuButton* MakeColorButton(uint32_t id, const char* text);

    ColorPalette palette_;
    int paletteEntries_ = 0;
};
