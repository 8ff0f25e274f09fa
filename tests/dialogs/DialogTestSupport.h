#pragma once
// The program's dialogs built from a copy of the staged resource module, with modal questions
// answered by a script, and a picture of each dialog saved beside the test program for review.
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "resources/ResourceModuleSupport.h"
#include "support/DialogDriving.h"
#include "support/ScriptedModal.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QTest>

namespace dialogtest {

class DialogFixture : public resourcetest::ResourceModuleTest {
protected:
    void SetUp() override
    {
        ResourceModuleTest::SetUp();
        tw::SetModalServices(&modal);
    }
    void TearDown() override
    {
        tw::SetModalServices(nullptr);
        ResourceModuleTest::TearDown();
    }

    // Shows the dialog and saves what it shows as "dialog-<name>.png" in the test program's folder.
    static void SavePicture(QDialog& dialog, const QString& name)
    {
        ASSERT_TRUE(testsupport::SaveDialogPicture(dialog, name));
    }

    // Clicks the button of that id and answers as a modal run would.
    static int32_t Press(QDialog& dialog, uint32_t button) { return testsupport::PressDialogButton(dialog, button); }

    testsupport::ScriptedModal modal;
};

} // namespace dialogtest
