#pragma once
// The options of a word-processor export, and the style mapping of a Word import. Sixteen rows (the
// central topic and levels 1 to 7, then the notes of the same eight levels) each take a style of the
// template, chosen from a combo box that opens over the row on a double click. Styles that carry the
// default names ("Central Title", "Level 1", ..., "Note Level 7") map themselves. The HWP export uses
// the same dialog with its own captions.
#include "platform/ResourceDialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QTreeWidget;

// One style of an office template: its local name and its 1-based position in the template's styles.
struct TemplateStyle {
    static constexpr int kMaxNameLength = 255;
    QString name;
    int32_t index = 0;
    friend bool operator==(const TemplateStyle&, const TemplateStyle&) = default;
};

class CSendToWordDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr int kRowCount = 16;
    static constexpr int kNoteRow = 8; // rows 8 to 15: the notes of depths 0 to 7
    static constexpr int32_t kNoStyle = -1;

    enum Mode : int32_t { kImportMode = 0, kExportMode = 1 };
    enum TargetKind : int32_t { kTargetWord = 0, kTargetHwp = 1 };

    explicit CSendToWordDlg(QWidget* parent = nullptr);
    CSendToWordDlg(int32_t mode, QWidget* parent);

    // Copies of the styles offered in the combo box, in template order.
    void SetStyles(const std::vector<TemplateStyle>& styles);
    void GetStyles(std::vector<TemplateStyle>& styles) const { styles = styles_; }
    // Row 0 to 15; rows past the last are ignored and answer no style.
    void SetRowStyle(int row, int32_t index);
    int32_t GetRowStyle(int row) const;
    // The row whose default style name this is (exact, case-sensitive); -1 when none.
    int FindDefaultStyleName(const QString& name) const;
    // Offers these styles and maps every row to the style carrying its default name (the later one of
    // two with the same name); rows whose name no style carries have no style.
    void TakeStyles(const std::vector<TemplateStyle>& styles);
    // Reads the styles of templatePath and maps the default names to their rows; the user is told
    // when the template cannot be read, and the dialog keeps what it had. False then.
    bool ReadTemplateStyles();

    QString templatePath;
    int32_t includeLinks = 0;
    int32_t includeNotes = 0;
    int32_t includePictures = 0;
    int32_t runWhenDone = 0;
    int32_t expanded = 1;
    int32_t exportMode = kExportMode;
    int32_t targetKind = kTargetWord;

    // The handlers of the controls.
    void OnTemplateEditFocus();
    void OnListDoubleClick(int row);
    void OnStyleChosen();
    void OnStyleCancel();
    void OnBrowseTemplate();
    void OnOptionsButton();
    void ShowOptions(bool show);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillStyleList();
    void FillStyleCombo();
    void ApplyMode();
    // The position of the record of that style index; -1 when none holds it.
    int FindStyleRecord(int32_t index) const;

    std::vector<TemplateStyle> styles_;
    QStringList defaultStyleNames_;
    std::array<int32_t, kRowCount> rowStyles_;
    int optionsHeight_ = 0;
    QTreeWidget* list_ = nullptr;
    QComboBox* combo_ = nullptr;
};
