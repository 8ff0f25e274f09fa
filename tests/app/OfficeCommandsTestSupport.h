#pragma once
// The running program for tests of the office exchange commands: what the program hands to the desktop
// is recorded instead of opened, and a map's roots read back as text.
#include "AppTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"

#include <string>

namespace apptest {

class OfficeCommandsFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        PrepareInstallation();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Start());
        tw::SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        tw::SetDesktopOpener({});
        AppFixture::TearDown();
    }
    // Runs after the installation folder is made and before the program starts (templates etc.).
    virtual void PrepareInstallation() {}

    size_t DocumentCount() const { return app->DocTemplate().Documents().size(); }
    static std::string RootText(const CLoomworkDoc* document, int32_t n)
    {
        const auto* root = static_cast<const CTopic*>(document->sheet.GetRootTopic(n));
        return root ? tw::FromAnsi(root->GetText(false)).toStdString() : "<none>";
    }
};

} // namespace apptest
