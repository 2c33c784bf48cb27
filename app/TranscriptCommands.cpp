// The commands that import, rebuild, search, align and export the whole transcript.
#include "MainWindow.h"

#include "SearchReplaceDialog.h"
#include "UserDialogs.h"
#include "common/FileNames.h"
#include "import/ImportFormat.h"
#include "import/ImportText.h"
#include "parts/CorrectionPage.h"
#include "parts/ExpertLogPage.h"
#include "parts/SpeakerOverviewPage.h"
#include "parts/SpeakersPage.h"
#include "parts/TurnEditor.h"
#include "parts/WordTranscriptPage.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"
#include "subtitles/TextFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <optional>

// Refreshes every view that depends on the document after it is opened. The review index is
// rebuilt first, then the speaker pages, the speaker menus and the spelling. Last comes the turn
// view, which shows the turn or is cleared when there is none to show.
void MainWindow::showOpenedDocument() {
    rebuildReviewIndex();
    speakersPage_->refresh();
    speakerOverviewPage_->fill(workspace_.speakerOverview);
    buildSpeakerMenus();
    startSpellingForDocument();
    if (workspace_.hasShownTurn())
        displayTurn(workspace_.showTurn());
    else
        clearTurnView();
}

void MainWindow::importFile(ImportFormat format, const QString& given) {
    struct Kind {
        QString caption;
        int filter;
        QString proposed;
    };
    // Ctm uses filter 0 and Subtitles uses filter 4 of openDialogFilters(); any other format falls
    // through to the JSON kind with filter 6.
    const Kind chosenKind = format == ImportFormat::Ctm
                                ? Kind{QStringLiteral("Import CTM"), 0, QStringLiteral("*.ctm")}
                            : format == ImportFormat::Subtitles
                                ? Kind{QStringLiteral("Import SRT"), 4, QStringLiteral("*.srt")}
                                : Kind{QStringLiteral("Import JSON"), 6, QStringLiteral("*.json")};
    // The question comes before any file dialog; cancelling returns at once, without switching
    // pages or moving the focus.
    if (!confirmReplacingDocument())
        return;
    QString chosen = given;
    // A file given by the caller, such as one from the command line, skips the file dialog.
    if (chosen.isEmpty()) {
        FileDialogRequest request;
        request.caption = chosenKind.caption;
        request.filters = openDialogFilters();
        request.selectedFilter = chosenKind.filter;
        request.proposedName = chosenKind.proposed;
        request.folder = extractFilePath(workspace_.doc.fileName);
        chosen = dialogs_.openFileName(this, request);
    }
    if (!chosen.isEmpty()) {
        const QString transcript = importedTranscriptName(chosen);
        // A transcript made by an earlier import is most often the corrected one the user came back
        // for, so opening it is the default; replacing it is asked for explicitly.
        enum { OpenExisting, ReplaceExisting, CancelImport };
        // With no transcript on disk the import goes straight on without asking; otherwise "Open
        // the existing transcript" is the default answer and CancelImport is the value used when
        // the user cancels.
        const int choice =
            !QFileInfo::exists(transcript)
                ? ReplaceExisting
                : dialogs_.choose(
                      this,
                      QStringLiteral("The transcript %1 exists already. Open it, or replace it with "
                                     "the import of %2?")
                          .arg(transcript, extractFileName(chosen)),
                      {QStringLiteral("Open the existing transcript"), QStringLiteral("Replace it"),
                       QStringLiteral("Cancel")},
                      OpenExisting, CancelImport);
        if (choice == OpenExisting) {
            openDocument(transcript);
        } else if (choice == ReplaceExisting) {
            // The user was asked before a transcript is replaced.
            workspace_.doc.newTranscriptLanguage = settings_.transcriptLanguage;
            std::vector<qsizetype> skipped;
            // The status text is kept so that any message set while the recording loaded can be
            // told apart afterwards.
            const QString statusBefore = statusLabel_->text();
            const bool imported = replaceDocument(
                chosen, [&] { skipped = workspace_.importAndOpen(format, chosen, mediaLoader(), true); });
            // What the import left out goes after what the loading of the recording said, if it
            // said anything.
            const QString summary = skippedBlocksSummary(chosen, skipped);
            // For example, if the status went from "Ready" to a media error during the import, the
            // result is "<error> — <summary>"; if it is unchanged or empty, only the summary
            // shows. Nothing is shown when the import failed or skipped nothing.
            const QString status = statusLabel_->text();
            if (imported && !summary.isEmpty())
                showStatus(status == statusBefore || status.isEmpty()
                               ? summary
                               : status + QStringLiteral(" \u2014 ") + summary);
        }
    }
    pageTabs_->setCurrentWidget(correctionPage_);
    focusEditor();
}

void MainWindow::loadImportSettings(QSettings& settings) {
    // A missing or blank value keeps the language already set.
    const QString language = settings.value(QStringLiteral("import/language")).toString().trimmed();
    if (!language.isEmpty())
        settings_.transcriptLanguage = language;
}

void MainWindow::saveImportSettings(QSettings& settings) {
    settings.setValue(QStringLiteral("import/language"), settings_.transcriptLanguage);
}

void MainWindow::openFromCommandLine(const QString& file) {
    // An absolute path keeps the folder used later for dialogs and files independent of the
    // working directory.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    // A recogniser format is checked first; the "xml" suffix is compared in lower case, so ".XML"
    // also opens, and anything else is reported as an error.
    if (const std::optional<ImportFormat> format = importFormatOf(file))
        importFile(*format, absolute);
    else if (QFileInfo(file).suffix().toLower() == QStringLiteral("xml"))
        openDocument(absolute);
    else
        dialogs_.showError(
            this,
            QStringLiteral("Cannot open \"%1\": Quillet opens transcripts (.xml) and recogniser "
                           "results (.json, .ctm, .srt, .vtt)")
                .arg(file),
            QString());
}

void MainWindow::restructure(unsigned steps) {
    if (!requireDocument())
        return;
    // Only the full set of steps asks for confirmation, with Yes as the default; single steps run
    // at once.
    if (steps == AllRestructureSteps &&
        dialogs_.ask(
            this, QMessageBox::Question,
            QStringLiteral("Are you sure to take the following steps: Remove empty turns, Make a turn per "
                           "speaker and Combine all turns with the same speaker?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        focusEditor();
        return;
    }
    // The document's name is passed so that an error message names it; the review index is rebuilt
    // before the turn is shown because the turns have changed.
    runCommand(workspace_.doc.fileName, [&] {
        const TurnDetails shown = workspace_.restructure(steps);
        rebuildReviewIndex();
        markModified();
        refreshTurnCount();
        if (workspace_.hasShownTurn())
            displayTurn(shown);
        else
            clearTurnView();
    });
    focusEditor();
}

void MainWindow::glue(bool withPrevious) {
    if (!requireDocument() || !workspace_.hasShownTurn())
        return;
    runCommand(workspace_.doc.fileName, [&] {
        // Comparing turn counts shows whether a glue happened; when nothing was joined, for
        // example when there is no previous turn, the document is not marked modified and the
        // index is kept, but the turn is still redrawn.
        const int turnsBefore = workspace_.turnCount();
        const TurnDetails shown = withPrevious ? workspace_.glueWithPrevious() : workspace_.glueWithNext();
        if (workspace_.turnCount() != turnsBefore) {
            markModified();
            rebuildReviewIndex();
        }
        displayTurnDetails(shown);
        refreshReviewFooter();
    });
    focusEditor();
}

void MainWindow::searchAndReplace() {
    if (!requireDocument() || !workspace_.hasShownTurn())
        return;
    // The caret is remembered before the dialog and put back afterwards.
    const int caret = turnEditor_->caret();
    SearchReplaceDialog dialog(this);
    dialog.setSelection(turnEditor_->selectedText());
    if (dialogs_.exec(dialog) == QDialog::Accepted && dialog.confirmed()) {
        runCommand(workspace_.doc.fileName, [&] {
            // The count is logged even when it is zero; only a positive count marks the document
            // modified.
            const std::int32_t count = workspace_.searchAndReplace(dialog.searchText(), dialog.replacement());
            expertLogPage_->append(
                {TranscriptWorkspace::replacementReport(count, dialog.searchText(), dialog.replacement())});
            if (count > 0)
                markModified();
            displayTurnDetails(workspace_.showTurnDetails());
        });
    }
    turnEditor_->transcriptionEdit()->setFocus();
    // characterCount includes the final paragraph separator, so the last valid caret position is
    // count - 1. For example, if the text shrank to 10 characters, characterCount is 11, and a
    // caret that was at 15 becomes 10.
    turnEditor_->setCaret(qMin(caret, turnEditor_->transcriptionEdit()->document()->characterCount() - 1));
}

void MainWindow::makeSubtitles() {
    if (!requireDocument())
        return;
    SubtitleRun run;
    run.useNeedleman = settings_.useNeedlemanWunsch;
    run.showSpeakers = settings_.showSpeakers;
    const bool built = runCommand(workspace_.doc.fileName, [&] {
        try {
            // The alignment report is shown even when building fails; rethrowing lets runCommand
            // show the error and return false, so no save dialog follows.
            workspace_.makeSubtitles(subtitleCues_, run);
        } catch (...) {
            showAlignmentReport(run);
            throw;
        }
        showAlignmentReport(run);
    });
    if (!built)
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Make subtitles");
    request.filters = saveDialogFilters();
    // Filter 1 of saveDialogFilters() with the "srt" default suffix, and a proposed name of the
    // document's base name with ".srt".
    request.selectedFilter = 1;
    request.proposedName = changeFileExt(extractFileName(workspace_.doc.fileName), QStringLiteral(".srt"));
    request.folder = extractFilePath(workspace_.doc.fileName);
    request.defaultSuffix = QStringLiteral("srt");
    const QString chosen = dialogs_.saveFileName(this, request);
    if (!chosen.isEmpty()) {
        runCommand(chosen, [&] {
            // The file name is set before write(), which writes the cues to that file.
            subtitleCues_.fileName = chosen;
            subtitleCues_.write();
            showStatus(QStringLiteral("Subtitles saved as: ") + chosen);
        });
    }
    focusEditor();
}

void MainWindow::showAlignmentReport(const SubtitleRun& run) {
    // Only Needleman-Wunsch runs leave a report; a plain run neither logs nor marks the document
    // modified.
    if (!run.useNeedleman)
        return;
    expertLogPage_->clear();
    expertLogPage_->append(run.report);
    pageTabs_->setCurrentWidget(expertLogPage_);
    // The alignment changes the document's alignment costs, so the document is marked modified,
    // the index is rebuilt and the costs are copied for the review footer.
    markModified();
    rebuildReviewIndex();
    alignmentCosts_ = workspace_.doc.alignmentCosts;
    refreshReviewFooter();
}

void MainWindow::exportForAlignment() {
    if (!requireDocument())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Export for FA");
    request.filters = {{QStringLiteral("txt-file"), QStringLiteral("*.txt")}};
    request.selectedFilter = 0;
    request.proposedName = extractFileName(changeFileExt(workspace_.doc.fileName, QStringLiteral(".txt")));
    request.folder = extractFilePath(workspace_.doc.fileName);
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = dialogs_.saveFileName(this, request);
    // When the user cancels, the editor gets the focus back and nothing is written.
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    runCommand(chosen, [&] {
        const QStringList lines = workspace_.faExportLines();
        writeTextFile(chosen, lines);
        // The exported lines also fill the word page, and the word export is enabled, because
        // exportWordTranscript builds its output from this page's text.
        wordTranscriptPage_->setText(lines.join(u'\n'));
        exportWordTranscriptAction_->setEnabled(true);
        showStatus(QStringLiteral("FAexport file saved as: ") + chosen);
    });
    focusEditor();
}

void MainWindow::exportWordTranscript() {
    if (!requireDocument())
        return;
    // The proposed name and folder both come from the document's name, with its extension changed
    // to "_word.txt".
    const QString proposed = changeFileExt(workspace_.doc.fileName, QStringLiteral("_word.txt"));
    FileDialogRequest request;
    request.caption = QStringLiteral("Export Word Transcription");
    request.filters = saveDialogFilters();
    request.selectedFilter = 2;
    request.proposedName = extractFileName(proposed);
    request.folder = extractFilePath(proposed);
    const QString chosen = dialogs_.saveFileName(this, request);
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    runCommand(chosen, [&] {
        // The lines are built from the page's current text, not from the workspace; the page shows
        // the result before the file is written, so it keeps those lines even when writing fails.
        const QStringList lines = buildWordTranscript(wordTranscriptPage_->text().split(u'\n'), chosen);
        wordTranscriptPage_->setText(lines.join(u'\n'));
        writeTextFile(chosen, lines);
        wordTranscriptPage_->showSavedAs(chosen);
    });
    focusEditor();
}
