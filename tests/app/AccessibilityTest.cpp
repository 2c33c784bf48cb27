#include "WindowHarness.h"

#include "TformSpeakers.h"
#include "TformZoekVervang.h"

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
#include <QTableWidget>
#include <QToolButton>

namespace {

// A control that takes the focus or a click must say what it is. The parts of a spin box or a
// combo box are read as the box itself.
QStringList unnamedControls(QWidget& top) {
    QStringList unnamed;
    const QList<QWidget*> widgets = top.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) ||
            qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        const bool reachable = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget);
        if (!reachable)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                     QString::fromLatin1(widget->metaObject()->className()));
    }
    return unnamed;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName() {
        WindowHarness h;
        h.open(h.copyData(QStringLiteral("three-speakers.xml")));
        h.find<QCheckBox>("cbExpertmode")->setChecked(true);
        QStringList unnamed = unnamedControls(*h.window);
        TformSpeakers speakers;
        unnamed << unnamedControls(speakers);
        TformZoekVervang search;
        unnamed << unnamedControls(search);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The daily loop with the keys alone gives the file the buttons give.
    void theKeyboardDoesWhatTheButtonsDo() {
        WindowHarness keys;
        const QString byKeys = keys.copyData(QStringLiteral("three-speakers.xml"));
        keys.open(byKeys);
        auto* editor = keys.find<QPlainTextEdit>("meTranscriptie");
        QTest::keyClicks(editor, QStringLiteral(" one"));
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClicks(editor, QStringLiteral("two"));
        QTest::keyClick(editor, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(editor, Qt::Key_PageDown, Qt::AltModifier);
        QTest::keyClicks(editor, QStringLiteral(" five"));
        QCOMPARE(keys.find<QLabel>("laTurnNum")->text(), QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_F2);
        QVERIFY(!keys.window->isModified);

        WindowHarness buttons;
        const QString byButtons = buttons.copyData(QStringLiteral("three-speakers.xml"));
        buttons.open(byButtons);
        auto* other = buttons.find<QPlainTextEdit>("meTranscriptie");
        QTest::keyClicks(other, QStringLiteral(" one"));
        buttons.find<QToolButton>("btNext")->click();
        QTest::keyClicks(other, QStringLiteral("two"));
        buttons.find<QToolButton>("btPrev")->click();
        buttons.find<QToolButton>("btNext10")->click();
        QTest::keyClicks(other, QStringLiteral(" five"));
        buttons.trigger("miSaveXML");

        QCOMPARE(fileBytes(byKeys), fileBytes(byButtons));
        QVERIFY(fileBytes(byKeys).contains("de katten five"));
    }

    void everyMenuHasMnemonicsOfItsOwn() {
        WindowHarness h;
        QList<QMenu*> menus{nullptr};
        menus << h.window->findChildren<QMenu*>();
        for (QMenu* menu : std::as_const(menus)) {
            const QList<QAction*> actions = menu ? menu->actions() : h.window->menuBar()->actions();
            if (menu && (menu->objectName().startsWith(QStringLiteral("pop")) ||
                         menu->objectName() == QStringLiteral("miVoegSprekerIn")))
                continue;
            QString seen;
            for (QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                const qsizetype amp = action->text().indexOf(u'&');
                QVERIFY2(amp >= 0 && amp + 1 < action->text().size(), qPrintable(action->text()));
                const QChar key = action->text().at(amp + 1).toLower();
                QVERIFY2(!seen.contains(key), qPrintable(action->text()));
                seen += key;
            }
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
