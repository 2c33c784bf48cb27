// The commands that import, rebuild, search, align and export the whole transcript.
#include "TformQuillet.h"

#include "TformZoekVervang.h"
#include "UserDialogs.h"
#include "common/FileNames.h"
#include "subtitles/SubtitleExport.h"
#include "subtitles/TextExports.h"
#include "subtitles/TextFile.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

bool TformQuillet::requireDocument() {
    if (documentOpen_)
        return true;
    Label1->setText(QStringLiteral("Open a transcript first."));
    return false;
}

void TformQuillet::showOpenedDocument() {
    rebuildReviewIndex();
    fillSpeakerTable();
    fillSpeakerOverview();
    buildSpeakerMenus();
    if (workspace.hasShownTurn())
        displayTurn(workspace.showTurn(), true);
    else
        clearTurnView();
}

void TformQuillet::importFile(ImportKind kind, const QString& given) {
    struct Kind {
        QString caption;
        int filter;
        QString proposed;
        QString* lastFile;
        ImportFormat format;
    };
    const Kind kinds[] = {
        {QStringLiteral("Import CTM"), 0, QStringLiteral("*.ctm"), &ctmFile, ImportFormat::Ctm},
        {QStringLiteral("Import SRT"), 4, QStringLiteral("*.srt"), &subtitleFile, ImportFormat::Subtitles},
        {QStringLiteral("Import JSON"), 6, QStringLiteral("*.json"), &jsonFile, ImportFormat::RecogniserJson},
    };
    const Kind& chosenKind = kinds[int(kind)];
    if (!confirmReplacingDocument())
        return;
    QString chosen = given;
    if (chosen.isEmpty()) {
        FileDialogRequest request;
        request.caption = chosenKind.caption;
        request.filters = openDialogFilters();
        request.selectedFilter = chosenKind.filter;
        request.proposedName = chosenKind.proposed;
        request.folder = extractFilePath(workspace.doc.fileName);
        chosen = dialogs_.openFileName(this, request);
    }
    if (!chosen.isEmpty()) {
        *chosenKind.lastFile = chosen;
        const QString transcript = importedTranscriptName(chosen);
        const bool replace =
            !QFileInfo::exists(transcript) ||
            dialogs_.ask(this, QMessageBox::Warning,
                         QStringLiteral("The transcript %1 exists already. Replace it with the import of %2?")
                             .arg(transcript, extractFileName(chosen)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
        if (replace) {
            // The user was asked before a transcript is replaced.
            replaceDocument(chosen,
                            [&] { workspace.importAndOpen(chosenKind.format, chosen, mediaLoader(), true); });
        }
    }
    tcData->setCurrentWidget(tiMemo);
    focusEditor();
}

void TformQuillet::restructure(unsigned steps) {
    if (!requireDocument())
        return;
    if (steps == AllRestructureSteps &&
        dialogs_.ask(
            this, QMessageBox::Question,
            QStringLiteral("Are you sure to take the following steps: Remove empty turns, Make a turn per "
                           "speaker and Combine all turns with the same speaker?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        focusEditor();
        return;
    }
    runCommand(workspace.doc.fileName, [&] {
        const TurnDetails shown = workspace.restructure(steps);
        rebuildReviewIndex();
        markModified();
        refreshTurnCount();
        if (workspace.hasShownTurn())
            displayTurn(shown, true);
        else
            clearTurnView();
    });
    focusEditor();
}

void TformQuillet::glue(bool withPrevious) {
    if (!requireDocument() || !workspace.hasShownTurn())
        return;
    runCommand(workspace.doc.fileName, [&] {
        const int turnsBefore = workspace.turnCount();
        const TurnDetails shown = withPrevious ? workspace.glueWithPrevious() : workspace.glueWithNext();
        if (workspace.turnCount() != turnsBefore) {
            markModified();
            rebuildReviewIndex();
        }
        displayTurnDetails(shown);
        refreshReviewFooter();
    });
    focusEditor();
}

void TformQuillet::miZoekVervangClick() {
    if (!requireDocument() || !workspace.hasShownTurn())
        return;
    const int caret = meTranscriptie->textCursor().position();
    TformZoekVervang dialog(this);
    dialog.setSelection(meTranscriptie->textCursor().selectedText());
    const bool confirmed = dialogs_.exec(dialog) == QDialog::Accepted && dialog.doen;
    if (confirmed) {
        runCommand(workspace.doc.fileName, [&] {
            const std::int32_t count = workspace.searchAndReplace(dialog.sZoek, dialog.sVervang);
            appendExpertLog({TranscriptWorkspace::replacementReport(count, dialog.sZoek, dialog.sVervang)});
            if (count > 0)
                markModified();
            displayTurnDetails(workspace.showTurnDetails());
        });
    }
    meTranscriptie->setFocus();
    QTextCursor cursor = meTranscriptie->textCursor();
    cursor.setPosition(qMin(caret, meTranscriptie->document()->characterCount() - 1));
    meTranscriptie->setTextCursor(cursor);
}

void TformQuillet::miSubtitlesClick() {
    if (!requireDocument())
        return;
    SubtitleRun run;
    run.useNeedleman = cbNeedleman->isChecked();
    run.showSpeakers = cbShowSpeakers->isChecked();
    const bool built = runCommand(workspace.doc.fileName, [&] {
        try {
            workspace.makeSubtitles(subtitles, run);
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
    request.selectedFilter = 1;
    request.proposedName = changeFileExt(extractFileName(workspace.doc.fileName), QStringLiteral(".srt"));
    request.folder = extractFilePath(workspace.doc.fileName);
    request.defaultSuffix = QStringLiteral("srt");
    const QString chosen = dialogs_.saveFileName(this, request);
    if (!chosen.isEmpty()) {
        runCommand(chosen, [&] {
            subtitles.fileName = chosen;
            subtitles.write();
            Label1->setText(QStringLiteral("Subtitles saved as: ") + chosen);
        });
    }
    focusEditor();
}

void TformQuillet::showAlignmentReport(const SubtitleRun& run) {
    if (!run.useNeedleman)
        return;
    meExpert->clear();
    appendExpertLog(run.report);
    tcData->setCurrentWidget(tiExpert);
    markModified();
    rebuildReviewIndex();
    alignmentCosts_ = workspace.doc.alignmentCosts;
    refreshReviewFooter();
}

void TformQuillet::miFAexportClick() {
    if (!requireDocument())
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Export for FA");
    request.filters = {{QStringLiteral("txt-file"), QStringLiteral("*.txt")}};
    request.selectedFilter = 0;
    request.proposedName = extractFileName(changeFileExt(workspace.doc.fileName, QStringLiteral(".txt")));
    request.folder = extractFilePath(workspace.doc.fileName);
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = dialogs_.saveFileName(this, request);
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    runCommand(chosen, [&] {
        deFAexport = workspace.faExportLines();
        writeTextFile(chosen, deFAexport);
        meWord->setPlainText(deFAexport.join(u'\n'));
        miExportWord->setEnabled(true);
        deFAexport.clear();
        Label1->setText(QStringLiteral("FAexport file saved as: ") + chosen);
    });
    focusEditor();
}

void TformQuillet::miExportWordClick() {
    if (!requireDocument())
        return;
    transcriptFile = changeFileExt(workspace.doc.fileName, QStringLiteral("_word.txt"));
    FileDialogRequest request;
    request.caption = QStringLiteral("Export Word Transcription");
    request.filters = saveDialogFilters();
    request.selectedFilter = 2;
    request.proposedName = extractFileName(transcriptFile);
    request.folder = extractFilePath(transcriptFile);
    const QString chosen = dialogs_.saveFileName(this, request);
    if (chosen.isEmpty()) {
        focusEditor();
        return;
    }
    transcriptFile = chosen;
    runCommand(chosen, [&] {
        deWord = buildWordTranscript(meWord->toPlainText().split(u'\n'), transcriptFile);
        meWord->setPlainText(deWord.join(u'\n'));
        writeTextFile(transcriptFile, deWord);
        laWordfile->setText(QStringLiteral("Saved as: ") + transcriptFile);
    });
    focusEditor();
}

void TformQuillet::openFromCommandLine(const QString& file) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QStringLiteral("xml"))
        openDocument(QFileInfo(file).absoluteFilePath());
    else if (suffix == QStringLiteral("json"))
        importFile(ImportKind::JSON, QFileInfo(file).absoluteFilePath());
    else if (suffix == QStringLiteral("ctm") || suffix == QStringLiteral("spk"))
        importFile(ImportKind::CTM, QFileInfo(file).absoluteFilePath());
    else if (suffix == QStringLiteral("srt") || suffix == QStringLiteral("vtt"))
        importFile(ImportKind::SRT, QFileInfo(file).absoluteFilePath());
    else
        dialogs_.showError(
            this,
            QStringLiteral("Cannot open \"%1\": Quillet opens transcripts (.xml) and recogniser "
                           "results (.json, .ctm, .srt, .vtt)")
                .arg(file),
            QString());
}
