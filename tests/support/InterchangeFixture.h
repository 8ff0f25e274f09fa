#pragma once
// A document with a fake map view for the interchange's exports and imports: root and child topics
// made the way the importers make them, the staged resource module for the messages and filters, the
// modal questions answered from a script and the desktop opener recording what it was handed.
#include "app/LoomworkDoc.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/TextCodec.h"
#include "resources/ResourceModuleSupport.h"
#include "support/FakeMapView.h"
#include "support/ScriptedModal.h"

#include <QUrl>

#include <gtest/gtest.h>

struct InterchangeFixture : ::testing::Test {
    FakeMapView view;
    CLoomworkDoc document;
    testsupport::ScriptedModal modal;
    std::vector<QUrl> opened;

    InterchangeFixture()
    {
        EXPECT_TRUE(tw::LoadResourceModule(resourcetest::StagedModule()));
        view.document = &document.file;
        document.sheet.view = &view;
        document.interchange.document = &document;
        tw::SetModalServices(&modal);
        tw::SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~InterchangeFixture() override
    {
        tw::SetDesktopOpener({});
        tw::SetModalServices(nullptr);
        tw::UnloadResourceModule();
    }

    CDocumentInterchange& Interchange() { return document.interchange; }

    // A root topic with the (UTF-8) text at the point, added last to the top-level list.
    CTopic* Root(const char* text, tw::Point at = {500, 500})
    {
        const std::string ansi = tw::ToAnsi(QString::fromUtf8(text));
        EXPECT_TRUE(document.sheet.AddRootTopic({at.x - 35, at.y - 25, at.x + 35, at.y + 25}, ansi));
        return static_cast<CTopic*>(document.sheet.GetTopLevelTopicFromEnd(0));
    }
    static CTopic* Child(CTopic* parent, const char* text)
    {
        return parent->AddChildWithText(tw::ToAnsi(QString::fromUtf8(text)), nullptr);
    }
    // The topic's text as UTF-8, line breaks kept.
    static std::string Text(const CTopic* topic)
    {
        return topic ? tw::FromAnsi(topic->GetText(true)).toStdString() : std::string("<none>");
    }
};
