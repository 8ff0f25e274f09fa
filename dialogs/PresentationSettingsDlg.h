#pragma once
// The presentation settings: which topics and relationship lines get slides, in which order, how each
// starts, what it does to its object with which effect and direction, and the view frame each slide
// (or the first screen) shows, on a miniature of the map. The dialog works on copies; OK writes them
// to the sheet.
#include "platform/Geometry.h"
#include "platform/ResourceDialog.h"
#include "sheet/PresentationSlide.h"
#include "ui/SlidePreviewCtrl.h"

#include <vector>

class CMapObject;
class CMapSheet;
class QComboBox;
class QListWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

class CPresentationSettingsDlg : public tw::ResourceDialog, public SlidePreviewHost {
    Q_OBJECT
public:
    static constexpr int16_t kInitialRatio = 10;
    enum TreePage : int { TREE_TOPICS = 0, TREE_LINES = 1 };
    enum LowerPage : int { PAGE_SLIDES = 0, PAGE_FIRST_SCREEN = 1 };

    // Shows every topic, so that the tree lists them all; the destructor puts their states back.
    CPresentationSettingsDlg(CMapSheet* sheet, QWidget* parent = nullptr);
    ~CPresentationSettingsDlg() override;

    const std::vector<CPresentationSlide>& WorkingSlides() const { return slides_; }
    const CPresentationSlide& WorkingFirstScreen() const { return wholeMap_; }
    // The screen whose size the view frame has; the primary screen's unless a test sets another.
    void SetScreenSize(tw::Size size) { screen_ = size; }
    int16_t Ratio() const { return ratio_; }
    tw::Point FramePosition() const { return {x_, y_}; }
    QTreeWidget* Tree() const { return tree_; }
    QListWidget* SlideList() const { return list_; }
    CSlidePreviewCtrl* Preview() const { return preview_; }

    // The list and tree operations of the buttons and check boxes.
    void AddViewSlide();
    void AddSlideForItem(QTreeWidgetItem* item);
    void RemoveSlidesForItem(QTreeWidgetItem* item);
    void DeleteSelectedSlides();
    void MoveSelectedSlide(int direction);
    // Shows slide index (-1 the list's current item, -2 the given position, else the last) in the
    // controls; with select it becomes the only selected entry.
    void ShowSlide(int index, bool select);
    void ShowPage(int page);
    void FillTree(int page);
    void FitFrame();
    void CopyPreviousFrame();

    // SlidePreviewHost
    tw::Rect PreviewFrame() const override;
    bool DragFrame(int32_t dx, int32_t dy) override;
    bool ChangeRatio(int32_t delta) override;
    void SetDragCursor(bool dragging) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<int> SelectedRows() const;
    QString SlideLabel(const CPresentationSlide& slide) const;
    QString LineLabel(int32_t lineIndex) const;
    void FillSlideList();
    void Renumber(int from);
    QTreeWidgetItem* ItemOf(const CMapObject* object) const;
    CMapObject* ObjectOf(const QTreeWidgetItem* item) const;
    void SetItemChecked(QTreeWidgetItem* item, bool checked);
    void InsertSlide(int row, const CPresentationSlide& slide);
    void OnTreeItemChanged(QTreeWidgetItem* item);
    void OnStartChosen(int index);
    void OnTimeEdited();
    void OnFunctionChosen(int index);
    void OnEffectChosen(int index);
    void OnDirectionChosen(int index);
    void OnFrameEdited(uint32_t edit);
    void FillFunctionCombo(const CPresentationSlide& slide);
    tw::Size FrameSize() const;
    // The frame becomes the view rectangle of the selected slides, or of the first screen.
    void StoreFrame();
    void LoadFrame(const tw::Rect& view);
    void WriteFrameEdits();
    void Repaint();
    bool FrameTargetsSomething() const;

    CMapSheet* sheet_;
    std::vector<CPresentationSlide> slides_;
    CPresentationSlide wholeMap_;
    int16_t time_ = 0;
    int16_t ratio_ = kInitialRatio;
    int32_t x_ = 0;
    int32_t y_ = 0;
    tw::Point centre_;
    tw::Size screen_;
    tw::Size canvas_;
    bool filling_ = false; // the controls are being filled: their signals change nothing
    QTabBar* upperTab_ = nullptr;
    QTabBar* lowerTab_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* list_ = nullptr;
    QComboBox* start_ = nullptr;
    QComboBox* function_ = nullptr;
    QComboBox* effect_ = nullptr;
    QComboBox* direction_ = nullptr;
    CSlidePreviewCtrl* preview_ = nullptr;
};
