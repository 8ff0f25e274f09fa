#pragma once
// The presentation wizard: a few pages of choices (what the first screen shows, how sub-topics appear
// and with which effect, or how the screen moves over a map shown whole) from which it builds the
// map's slides anew. The sheet changes only when the confirmation page's button builds; from then on
// the dialog ends with OK however it is closed.
#include "platform/Geometry.h"
#include "platform/ResourceDialog.h"

#include <array>

class CHoverLinkText;
class CMapSheet;
class CTopic;
class QRadioButton;

class CPresentationWizardDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    enum Page : int16_t {
        PAGE_START = 0,
        PAGE_SHOW = 1,
        PAGE_EFFECT = 2,
        PAGE_MOVEMENT = 3,
        PAGE_CONFIRM = 4,
        PAGE_DONE = 5,
    };
    enum StartChoice : int16_t { START_CENTRAL_ONLY = 1, START_FIRST_LEVEL = 2, START_ALL = 4 };
    enum ShowChoice : int16_t { SHOW_ALL_AT_ONCE = 2, SHOW_LEVEL_BY_LEVEL = 3 };
    enum EffectChoice : int16_t { EFFECT_APPEAR = 1, EFFECT_WIPE_IN = 2, EFFECT_PUSH_IN = 3 };
    enum MovementChoice : int16_t { MOVE_NONE = 1, MOVE_PER_CENTRAL = 2, MOVE_PER_FIRST_LEVEL = 3 };
    static constexpr int kChoiceCount = 3;

    explicit CPresentationWizardDlg(QWidget* parent = nullptr);
    // Puts back the expanded state every topic had when the wizard was bound.
    ~CPresentationWizardDlg() override;

    // Binds the sheet and shows every topic, so that the areas the slides frame are measured whole.
    void Attach(CMapSheet* sheet);

    int16_t CurrentPage() const { return page_; }
    QRadioButton* Choice(int index) const { return choices_.at(size_t(index)); }
    CHoverLinkText* TitleText() const { return title_; }
    CHoverLinkText* BodyText() const { return body_; }
    void OnNext();
    void OnBack();
    // Replaces the sheet's slides and whole-map slide with those the choices make of the map.
    void BuildPresentation();

    int16_t startChoice = 0;
    int16_t showChoice = 0;
    int16_t effectChoice = EFFECT_APPEAR;
    int16_t movementChoice = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override {} // there is no OK button: Enter presses the default button
    void OnCancel() override;

private:
    void ShowPage(int16_t page);
    void LayoutChoices();
    void ShowSummary();
    QString SummaryLine(const QString& choiceText) const;
    int CheckedChoice() const;
    void AddMoveSlide(const tw::Rect& view);

    int16_t page_ = PAGE_START;
    int16_t previousPage_ = PAGE_START;
    CMapSheet* sheet_ = nullptr;
    CHoverLinkText* title_ = nullptr;
    CHoverLinkText* subtitle_ = nullptr;
    CHoverLinkText* body_ = nullptr;
    std::array<QRadioButton*, kChoiceCount> choices_ = {};
};
