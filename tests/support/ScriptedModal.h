#pragma once
// Modal services that answer from scripts in place of the user; every question is recorded.
#include "platform/DesktopServices.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

class ScriptedModal : public tw::ModalServices {
public:
    struct Box {
        QString text;
        QString caption;
        uint32_t style;
    };

    int32_t MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t style) override;
    std::optional<QString> ChooseFile(QWidget* owner, const tw::FileChoice& choice) override;
    int32_t RunDialog(QDialog& dialog) override;
    // The program's own choosers are answered from the file script too, unless they are to run.
    std::optional<QString> RunFileChooser(QWidget* owner, tw::FileChooserDialog& chooser,
                                          const tw::FileChoice& choice) override;
    bool runChoosers = false;

    std::vector<Box> boxes;
    std::deque<int32_t> boxAnswers; // default: OK, or No for a yes/no question
    std::vector<tw::FileChoice> fileRequests;
    std::deque<std::optional<QString>> fileAnswers; // default: cancelled
    std::function<int32_t(QDialog&)> dialogHandler; // default: cancelled
};

} // namespace testsupport
