#pragma once
// The template dialogs: choosing a template for a new map, saving the map as a template (and renaming
// or deleting the templates there are), and a template's new name. Templates are the "*.clt" maps of
// the installation's Templates folder, each shown with its ".jpg" thumbnail of the same name, or with
// the folder's "default.jpg" when it has none.
#include "model/PicturePart.h"
#include "platform/ResourceDialog.h"
#include "ui/SmallControls.h"

#include <memory>
#include <vector>

struct TemplateRecord {
    QString path;                          // the ".clt" file
    std::unique_ptr<CPicturePart> picture; // its thumbnail, or the folder's default one
};

// The folder's templates in name order; a template none of whose pictures loads is left out.
std::vector<TemplateRecord> FindTemplates(const QString& folder);
// A template's name: its file name without folder and extension.
QString TemplateName(const QString& path);

// What the two template lists share: the records, filled into the thumbnail list.
class CTemplateListDialog : public tw::ResourceDialog {
    Q_OBJECT
public:
    // The installation's Templates folder unless another is set before the dialog is created.
    QString templateFolder;

    CPictureListBox* List() const;
    const std::vector<TemplateRecord>& Records() const { return records_; }

protected:
    CTemplateListDialog(uint32_t layoutId, uint32_t helpTopic, QWidget* parent);
    bool OnInitDialog() override;
    // Reads the folder again into the list and selects the first item.
    void FillList();

private:
    std::vector<TemplateRecord> records_;
};

class CPHTemplateDlg : public CTemplateListDialog {
    Q_OBJECT
public:
    explicit CPHTemplateDlg(QWidget* parent = nullptr);

    // The template double-clicked; empty when OK was pressed without one.
    QString chosenPath;
    // The "do not open at start" box.
    int32_t doNotOpenAtStart = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
};

class CPTSaveTemplateDlg : public CTemplateListDialog {
    Q_OBJECT
public:
    explicit CPTSaveTemplateDlg(QWidget* parent = nullptr);

    QString name;
    // What to save: the sheet's save mode.
    int32_t extent = 0;

    void OnRename();
    void OnDelete();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;

private:
    // Whether the name may be a template's file name: the user is told when not.
    bool AcceptName();
};

class CPTDlgTemplateRename : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CPTDlgTemplateRename(QWidget* parent = nullptr);

    QString currentName;
    QString newName;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;
};

// Shows message 111 and answers false when the name holds a character no file name may hold.
bool CheckTemplateNameCharacters(QWidget* owner, const QString& name);
