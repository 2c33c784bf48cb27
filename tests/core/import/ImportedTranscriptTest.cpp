/*
 * Checks what each of the three importers (CTM, subtitles, recogniser JSON) writes into the
 * transcript besides the turns. The audio file's folder is recorded as an absolute path, even when
 * the input path is relative. The audio file name is the input's base name with .wav. The dialogue
 * language comes from the input when it holds one, and otherwise from the chosen language. Sample
 * inputs are copied into the fixture's temporary folder with copyData, and the written .xml beside
 * the input is read back to check that these values reach the file.
 */
#include "ImportTestSupport.h"

#include <QDir>

namespace {

// What every importer writes into the transcript besides the turns: the recording's folder and the
// language.
class ImportedTranscript : public ImportTest {
protected:
    // Runs from inside the test's folder, as a command given a name without a folder does.
    class InFolder {
    public:
        // The current directory is process-wide, so the previous one is saved here and restored in
        // the destructor. Without the restore, later tests would resolve relative paths against
        // this test's folder, which is removed after the test.
        explicit InFolder(const QString& folder) : previous_(QDir::currentPath()) {
            QDir::setCurrent(folder);
        }
        ~InFolder() { QDir::setCurrent(previous_); }

    private:
        QString previous_;
    };

    using Import = void (TranscriptDocument::*)(const QString&);
    // importers and inputs are parallel: index i pairs an importer with a sample it can read. The
    // loop takes its length from importers, so both arrays must stay the same size.
    static constexpr Import importers[] = {&TranscriptDocument::importCtm,
                                           &TranscriptDocument::importSubtitles,
                                           &TranscriptDocument::importRecogniserJson};
    static constexpr const char* inputs[] = {"three-words-two-speakers.ctm", "three-cues.srt",
                                             "speaker-labels.json"};
};

TEST_F(ImportedTranscript, ARelativeImportNamesTheRecordingsAbsoluteFolder) {
    // The sample goes into a subfolder so that the relative path handed to the importer has a
    // folder part to resolve.
    QDir(dir.path()).mkpath(QStringLiteral("samples"));
    for (size_t i = 0; i < std::size(importers); ++i) {
        SCOPED_TRACE(inputs[i]);
        const QString name = QString::fromLatin1(inputs[i]);
        copyData(name, QStringLiteral("samples/") + name);
        TranscriptDocument doc;
        {
            const InFolder inFolder(dir.path());
            (doc.*importers[i])(QStringLiteral("samples/") + name);
        }
        // The expected uri is the absolute samples folder with a trailing slash, for example
        // "<tmp>/samples/".
        const QString folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("samples")) + u'/';
        EXPECT_EQ(doc.audioFile.uri(), folder);
        // completeBaseName drops only the last suffix, so "three-cues.srt" gives "three-cues.wav".
        EXPECT_EQ(doc.audioFile.filename(), QFileInfo(name).completeBaseName() + QStringLiteral(".wav"));
        // The transcript is written beside the input as <base name>.xml, and the uri must survive
        // writing and reading back.
        TranscriptDocument reread;
        reread.readFile(
            path(QStringLiteral("samples/") + QFileInfo(name).completeBaseName() + QStringLiteral(".xml")));
        EXPECT_EQ(reread.audioFile.uri(), folder);
    }
}

TEST_F(ImportedTranscript, TheLanguageIsTheInputsOwnElseTheChosenOne) {
    struct Case {
        Import import;
        const char* input;
        QString chosen;
        QString expected;
    } cases[] = {
        {&TranscriptDocument::importCtm, "three-words-two-speakers.ctm", QString(), QStringLiteral("nl")},
        {&TranscriptDocument::importCtm, "three-words-two-speakers.ctm", QStringLiteral("en"),
         QStringLiteral("en")},
        {&TranscriptDocument::importSubtitles, "voice-spans-note-and-cue-settings.vtt", QStringLiteral("fy"),
         QStringLiteral("fy")},
        {&TranscriptDocument::importRecogniserJson, "speaker-labels.json", QStringLiteral("de"),
         QStringLiteral("de")},
        // The JSON's own language wins, wherever it stands at the top.
        {&TranscriptDocument::importRecogniserJson, "language-member.json", QStringLiteral("en"),
         QStringLiteral("nl")},
        {&TranscriptDocument::importRecogniserJson, "language-after-segments.json", QString(),
         QStringLiteral("en")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.chosen.toStdString());
        TranscriptDocument doc;
        // An empty chosen language leaves newTranscriptLanguage at the document's own starting
        // value, which is what the first case expects to see.
        if (!c.chosen.isEmpty())
            doc.newTranscriptLanguage = c.chosen;
        (doc.*c.import)(copyData(QString::fromLatin1(c.input)));
        EXPECT_EQ(doc.dialogue.language(), c.expected);
        // The check needs language to be the first attribute of the dialogue element in the
        // written file, not just present somewhere.
        EXPECT_TRUE(readBytes(doc.fileName).contains("<dialogue language=\"" + c.expected.toUtf8() + "\""));
    }
}

} // namespace
