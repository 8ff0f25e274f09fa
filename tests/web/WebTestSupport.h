#pragma once
// What the web storage tests share: the message texts of the web storage in place of the resource
// module, and an owner that collects a transfer's events.
#include "platform/ResourceStrings.h"
#include "platform/WebTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace webtest {

inline const std::map<uint32_t, QString>& MessageTexts()
{
    static const std::map<uint32_t, QString> texts = {
        {122, QStringLiteral("서버 정보에 문제가 있습니다.")},
        {124, QStringLiteral("웹 파일을 다운받지 못했습니다.")},
        {133, QStringLiteral("인터넷이 연결되지 않았습니다.")},
        {135, QStringLiteral("서버에서 파일을 전송할 수 없습니다.")},
        {140, QStringLiteral("소트위버 사이트로 서버가 설정되었습니다.")},
        {141, QStringLiteral("서버가 보낸 파일 이름 \"%s\"은(는) 쓸 수 없습니다.")},
        {61604, QStringLiteral("문서를 저장할 수 없습니다.")},
    };
    return texts;
}

// The message of that id as the program shows it (CP949 bytes).
inline std::string Message(uint32_t id)
{
    return tw::LoadAnsiResourceString(id).value_or("(missing)");
}

// Installs the web storage's message texts for the test.
class WebMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            const auto found = MessageTexts().find(id);
            return found == MessageTexts().end() ? std::nullopt : std::optional<QString>(found->second);
        });
    }
    void TearDown() override { tw::SetResourceStringSource({}); }
};

// Receives a transfer's events as its owner would, noting the counts as they were at each.
class TransferOwner : public QObject {
public:
    struct Seen {
        int32_t direction;
        int32_t code;
        int32_t done;
        int32_t total;
    };

    std::vector<Seen> seen;

    // Handles events until the transfer reported its end; false when it did not in time.
    bool WaitForEnd(int milliseconds = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!Ended() && waited.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return Ended();
    }
    bool Ended() const
    {
        return !seen.empty() && (seen.back().code == tw::CWebTransfer::kTransferDone ||
                                 seen.back().code == tw::CWebTransfer::kTransferFailed);
    }
    size_t Count(int32_t code) const
    {
        size_t count = 0;
        for (const Seen& s : seen)
            count += s.code == code;
        return count;
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != tw::WebTransferEvent::kType)
            return;
        const auto* transfer = static_cast<tw::WebTransferEvent*>(event);
        seen.push_back({transfer->direction, transfer->code, transfer->transfer->Done(), transfer->transfer->Total()});
    }
};

} // namespace webtest
