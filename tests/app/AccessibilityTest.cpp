/*
 * Checks the main window and two dialogs for keyboard and screen-reader use. Every control that
 * can take the focus or a click must expose an accessible name. The editing loop done with keys
 * alone must save the same bytes as the same loop done with the toolbar buttons. Every menu's
 * items need a mnemonic whose letter no other item in that menu uses. unnamedControls walks a
 * widget tree and collects offenders as "objectName (class)". visitEveryPage has to run before it,
 * so that the controls of every tab page exist when the tree is walked.
 */
#include "WindowHarness.h"

#include "SearchReplaceDialog.h"
#include "SpeakerDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// A control that takes the focus or a click must say what it is. The parts of a spin box or a
// combo box are read as the box itself.
QStringList unnamedControls(QWidget& top) {
    QStringList unnamed;
    // findChildren searches recursively, so nested controls are found too, but only those that
    // already exist.
    const QList<QWidget*> widgets = top.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
            qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        // A button counts even with Qt::NoFocus, because it can still be clicked; labels and
        // containers without focus are skipped.
        const bool reachable = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget);
        if (!reachable)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // A missing interface and a name made only of blanks both count as unnamed; objectName and
        // class name let the failure message point at the widget.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                     QString::fromLatin1(widget->metaObject()->className()));
    }
    return unnamed;
}

// Pages make their controls when they are first seen: every page is visited first.
void visitEveryPage(QWidget& top) {
    const QList<QTabWidget*> tabWidgets = top.findChildren<QTabWidget*>();
    for (QTabWidget* tabs : tabWidgets) {
        // Each index is made current once, so each tab widget ends on its last page with every
        // page built.
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setCurrentIndex(i);
    }
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName() {
        WindowHarness h;
        h.open(h.copyData(QStringLiteral("three-speakers.xml")));
        // Expert mode is switched on before the pages are visited, so whatever it adds is visited
        // and checked as well.
        h.settingsControl<QCheckBox>("expertModeBox")->setChecked(true);
        visitEveryPage(*h.window);
        QStringList unnamed = unnamedControls(*h.window);
        // The dialogs are built without being shown and are checked by the same rule as the
        // window.
        SpeakerDialog speakers;
        unnamed << unnamedControls(speakers);
        SearchReplaceDialog search;
        unnamed << unnamedControls(search);
        // Offenders from the window and both dialogs are reported together in one failure message.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The daily loop with the keys alone gives the file the buttons give.
    void theKeyboardDoesWhatTheButtonsDo() {
        WindowHarness keys;
        const QString byKeys = keys.copyData(QStringLiteral("three-speakers.xml"));
        keys.open(byKeys);
        auto* editor = keys.find<QPlainTextEdit>("transcriptionEdit");
        QTest::keyClicks(editor, QStringLiteral(" one"));
        // Alt+Down, Alt+Up and Alt+PageDown pair with nextTurnButton, previousTurnButton and
        // forward10Button in the second run below.
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClicks(editor, QStringLiteral("two"));
        QTest::keyClick(editor, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(editor, Qt::Key_PageDown, Qt::AltModifier);
        QTest::keyClicks(editor, QStringLiteral(" five"));
        // In this five-turn file, the jump forward from turn 1 lands on turn 5.
        QCOMPARE(keys.find<QLabel>("turnNumberLabel")->text(), QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_F2);
        // F2 must have saved, because afterwards the window reports no unsaved changes.
        QVERIFY(!keys.window->isModified());

        WindowHarness buttons;
        const QString byButtons = buttons.copyData(QStringLiteral("three-speakers.xml"));
        buttons.open(byButtons);
        auto* other = buttons.find<QPlainTextEdit>("transcriptionEdit");
        QTest::keyClicks(other, QStringLiteral(" one"));
        buttons.find<QToolButton>("nextTurnButton")->click();
        QTest::keyClicks(other, QStringLiteral("two"));
        buttons.find<QToolButton>("previousTurnButton")->click();
        buttons.find<QToolButton>("forward10Button")->click();
        QTest::keyClicks(other, QStringLiteral(" five"));
        buttons.trigger("saveTranscriptAction");

        // Equal bytes show that both routes made the same edits in the same turns; the contains
        // check makes sure the typing really reached turn 5.
        QCOMPARE(fileBytes(byKeys), fileBytes(byButtons));
        QVERIFY(fileBytes(byKeys).contains("de katten five"));
    }

    void everyMenuHasMnemonicsOfItsOwn() {
        WindowHarness h;
        // The null entry stands for the menu bar, whose top-level actions are checked as one more
        // menu.
        QList<QMenu*> menus{nullptr};
        menus << h.window->findChildren<QMenu*>();
        for (QMenu* menu : std::as_const(menus)) {
            const QList<QAction*> actions = menu ? menu->actions() : h.window->menuBar()->actions();
            // The pop-up menus and the speakers' submenu are reached without mnemonics.
            const QStringList popUps{QStringLiteral("editorMenu"), QStringLiteral("navigationMenu"),
                                     QStringLiteral("speakerMenu"), QStringLiteral("insertSpeakerMenu")};
            if (menu && popUps.contains(menu->objectName()))
                continue;
            QString seen;
            for (QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                const qsizetype amp = action->text().indexOf(u'&');
                QVERIFY2(amp >= 0 && amp + 1 < action->text().size(), qPrintable(action->text()));
                // Letters are compared in lower case, so "&Save" and "&settings" would clash.
                const QChar key = action->text().at(amp + 1).toLower();
                // seen starts empty for each menu, so the same letter may recur in different
                // menus.
                QVERIFY2(!seen.contains(key), qPrintable(action->text()));
                seen += key;
            }
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
