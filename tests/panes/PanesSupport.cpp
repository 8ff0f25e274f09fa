/*
 * Copies the staged picture libraries into a test's installation folder and delivers pointer
 * events straight to a widget, past the window system.
 */
#include "PanesSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace panestest {

namespace {

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // from has no slash at its end, so the rest of the path begins with one and can be
        // appended to to.
        const QString target = to + source.mid(from.size());
        // QFile::copy makes no folders and fails on an existing target, so the folder comes first.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

void PanesFixture::PrepareInstallation()
{
    for (const char* library : {"Images", "Icons"})
        ASSERT_TRUE(CopyTree(apptest::StagedFile(QString::fromLatin1(library)),
                             installDir + QLatin1Char('/') + QString::fromLatin1(library)));
}

void PanesFixture::SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // A move is caused by no button; those still down travel in held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace panestest
