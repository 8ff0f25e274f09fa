/*
 * Answers modal questions from queues that a test fills beforehand, and records message boxes and
 * file requests as they arrive. Each question takes one answer from the front of its queue; an
 * empty queue gives the default. Dialogs go to a handler function instead and are not recorded.
 */
#include "ScriptedModal.h"

namespace testsupport {

int32_t ScriptedModal::MessageBox(QWidget*, const QString& text, const QString& caption, uint32_t style)
{
    boxes.push_back({text, caption, style});
    if (!boxAnswers.empty()) {
        const int32_t answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    // The low four bits hold the button set, so icon and other style bits do not affect the
    // default.
    const uint32_t buttons = style & 0x0F;
    return buttons == tw::MB_YESNO || buttons == tw::MB_YESNOCANCEL ? tw::IDNO : tw::IDOK;
}

std::optional<QString> ScriptedModal::RunFileChooser(QWidget* owner, tw::FileChooserDialog& chooser,
                                                     const tw::FileChoice& choice)
{
    // The base class runs the real chooser, and the request is not recorded here.
    if (runChoosers)
        return ModalServices::RunFileChooser(owner, chooser, choice);
    return ChooseFile(owner, choice);
}

std::optional<QString> ScriptedModal::ChooseFile(QWidget*, const tw::FileChoice& choice)
{
    fileRequests.push_back(choice);
    if (fileAnswers.empty())
        return std::nullopt;
    std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

int32_t ScriptedModal::RunDialog(QDialog& dialog)
{
    return dialogHandler ? dialogHandler(dialog) : tw::IDCANCEL;
}

} // namespace testsupport
