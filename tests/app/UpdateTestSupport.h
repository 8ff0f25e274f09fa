#pragma once
// The update tests start the real program in the application sandbox with a per-user folder of their own,
// record which programs it hands to the system, and let its start-up update check end.
#include "AppTestSupport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace apptest {

class UpdateFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Write(const QString& path, const QByteArray& bytes);
    // The file's bytes, or "(missing)" when it cannot be read.
    static QByteArray Read(const QString& path);
    uint32_t StoredStartTip() const;
    // Starts the program and lets its update check end.
    void StartAndCheck();

    QString userData; // the per-user folder, with a closing '/'
    std::vector<QString> launched; // the programs handed to the system to start
};

} // namespace apptest
