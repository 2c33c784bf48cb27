#pragma once

#include "CliRunner.h"
#include "FakeMediaPlayer.h"
#include "FakeOneShotTimer.h"
#include "FakeUserDialogs.h"
#include "MainWindow.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The real main window with fakes at its edge, in a folder of its own.
class WindowHarness {
public:
    WindowHarness() {
        services.dialogs = &dialogs;
        services.player = &player;
        services.timer = &timer;
        services.recoveryFolder = dir.filePath(QStringLiteral("recovery"));
        services.settingsFile = dir.filePath(QStringLiteral("settings.ini"));
        // No dictionary unless a test writes one: the tests never see the system's.
        services.dictionaryFolder = dir.filePath(QStringLiteral("dictionaries"));
        services.wordListFile = dir.filePath(QStringLiteral("words.txt"));
        window = std::make_unique<MainWindow>(services);
    }

    // A copy of a file of tests/data in the harness's folder, under the same or another name.
    QString copyData(const QString& name, const QString& as = QString()) const {
        const QString target = path(as.isEmpty() ? name : as);
        QFile::remove(target);
        QFile::copy(QStringLiteral(QUILLET_TEST_DATA "/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    void trigger(const char* actionName) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(actionName));
        QVERIFY2(action, actionName);
        action->trigger();
    }
    template <class Widget> Widget* find(const char* objectName) const {
        return window->findChild<Widget*>(QString::fromLatin1(objectName));
    }
    // A page makes its controls when it is first seen: this shows it, as a click on its tab does.
    void showPage(const char* pageName) {
        find<QTabWidget>("pageTabs")->setCurrentWidget(find<QWidget>(pageName));
    }
    // A control of the settings page, whose controls are made when it is first seen: the page is
    // shown and then the page that was in front comes back.
    template <class Control> Control* settingsControl(const char* objectName) {
        auto* tabs = find<QTabWidget>("pageTabs");
        QWidget* inFront = tabs->currentWidget();
        showPage("settingsPage");
        tabs->setCurrentWidget(inFront);
        return find<Control>(objectName);
    }
    void open(const QString& fileName) {
        dialogs.nextFileNames.enqueue(fileName);
        trigger("openTranscriptAction");
    }

    QTemporaryDir dir;
    FakeUserDialogs dialogs;
    FakeMediaPlayer player;
    FakeOneShotTimer timer;
    MainWindow::Services services;
    std::unique_ptr<MainWindow> window;
};

inline QByteArray fileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
