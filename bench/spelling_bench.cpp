// Spelling on the 10-hour transcript with the system's Dutch dictionary (hunspell-nl; the generated
// interview is Dutch): the marks of a shown turn of 200 words against Hunspell alone on the same
// words, F7 to a misspelt word 1,000 turns on against reading and cutting those turns into words
// without checking, and what learning the recognised words costs at the open step against reading
// the transcript. Every check starts with nothing remembered of earlier words, as on the first sight
// of a turn.
#include "Generators.h"
#include "Measure.h"

#include "common/Errors.h"
#include "document/EditorText.h"
#include "document/TranscriptDocument.h"
#include "spelling/HunspellChecker.h"
#include "spelling/SpellingDictionaries.h"
#include "spelling/TranscriptSpelling.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double shownTurnGoalMs = 2;
constexpr double mistakeGoalMs = 100;
constexpr int runs = 9;
constexpr int turnsOn = 1000;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

bool reportGoal(const QString& label, double ms, double goalMs) {
    const bool met = ms <= goalMs;
    print(QStringLiteral("  %1: %2 ms (goal <= %3 ms: %4)\n")
              .arg(label, QString::number(ms, 'f', 3), QString::number(goalMs),
                   met ? QStringLiteral("met") : QStringLiteral("MISSED")));
    return met;
}

QString storedText(const TranscriptDocument& doc, int turn) {
    return toEditorText(QString::fromUtf8(
        doc.dialogue.item(turn).node().child("transcription").child("utterance").text().get()));
}

// Texts of 200 words as the recogniser wrote them, punctuation and all, each from another stretch.
std::vector<QString> shownTurnTexts(const bench::GeneratedInterview& interview, int count) {
    std::vector<QString> texts;
    QStringList words;
    for (const bench::GeneratedTurn& turn : interview.turns) {
        for (const bench::GeneratedSegment& segment : turn.segments)
            for (const bench::GeneratedWord& word : segment.words)
                words << word.text;
        if (words.size() >= 200) {
            texts.push_back(words.mid(0, 200).join(u' '));
            words.clear();
            if (int(texts.size()) == count)
                break;
        }
    }
    return texts;
}

} // namespace

int main() {
    print(QStringLiteral(
        "spelling_bench: spelling on a 10-hour transcript with the system's Dutch dictionary\n"));
    try {
        const QList<SpellingDictionary> installed = installedDictionaries(systemDictionaryFolder());
        const QString name = dictionaryForLanguage(QStringLiteral("nl"), installed);
        if (name.isEmpty()) {
            print(QStringLiteral("spelling_bench needs a Dutch dictionary (apt-get install hunspell-nl)\n"));
            return 1;
        }
        SpellingDictionary dictionary;
        for (const SpellingDictionary& each : installed)
            if (each.name == name)
                dictionary = each;
        std::shared_ptr<HunspellChecker> checker;
        const double loadSeconds = bench::secondsOf(
            [&] { checker = std::make_shared<HunspellChecker>(dictionary.affixFile, dictionary.wordFile); });
        print(QStringLiteral("  loading the dictionary %1: %2 ms (once per run of the program)\n")
                  .arg(name)
                  .arg(loadSeconds * 1e3, 0, 'f', 1));

        const QString input = bench::writeTranscriptXml(10);
        TranscriptDocument doc;
        std::vector<double> readTimes;
        std::vector<double> learnTimes;
        std::vector<double> cutTimes;
        TranscriptSpelling spelling;
        spelling.setChecker(checker);
        std::size_t cut = 0;
        for (int run = 0; run < 5; ++run) {
            readTimes.push_back(bench::secondsOf([&] { doc.readFile(input); }));
            // The recognised words are learnt at the first word looked up.
            learnTimes.push_back(bench::secondsOf([&] {
                spelling.startTranscript(doc);
                cut += spelling.isMarked(QStringLiteral("kwazwiktel")) ? 0 : 1;
            }));
            cutTimes.push_back(bench::secondsOf([&] {
                for (const pugi::xml_node turn : doc.dialogue.node().children("turn"))
                    cut += spellingWords(
                               QString::fromUtf8(turn.child("recognition").child("utterance").text().get()))
                               .size();
            }));
        }
        bench::reportRatio(QStringLiteral("learning the recognised words against reading the transcript"),
                           bench::median(learnTimes) * 1e3, bench::median(readTimes) * 1e3,
                           QStringLiteral("ms"), 0);
        bench::reportRatio(QStringLiteral("  against only cutting the recognised texts into words"),
                           bench::median(learnTimes) * 1e3, bench::median(cutTimes) * 1e3,
                           QStringLiteral("ms"), 0);
        print(QStringLiteral("  (%1 recognised words)\n").arg(cut / 5));
        if (!spelling.isMarked(QStringLiteral("kwazwiktel")))
            print(QStringLiteral("  (\"kwazwiktel\" is a word after all: the F7 figures mean nothing)\n"));

        bool allMet = true;
        // The shown turn: nothing remembered from before, and no recognised words to lean on, so
        // that every distinct word goes to the dictionary.
        const std::vector<QString> texts = shownTurnTexts(bench::generateInterview(1), runs);
        std::vector<double> ours;
        std::vector<double> alone;
        std::size_t marked = 0;
        TranscriptSpelling unaided;
        for (const QString& text : texts) {
            unaided.setChecker(checker);
            ours.push_back(bench::secondsOf([&] { marked += unaided.markedWords(text).size(); }));
            const std::vector<WordSpan> words = spellingWords(text);
            QStringList wordTexts;
            for (const WordSpan& word : words)
                wordTexts << text.mid(word.start, word.length);
            alone.push_back(bench::secondsOf([&] {
                for (const QString& word : std::as_const(wordTexts))
                    marked += checker->isCorrect(word) ? 0 : 1;
            }));
        }
        allMet &= reportGoal(QStringLiteral("the marks of a shown turn of 200 words"),
                             bench::median(ours) * 1e3, shownTurnGoalMs);
        bench::reportRatio(QStringLiteral("  against Hunspell alone on its words"), bench::median(ours) * 1e3,
                           bench::median(alone) * 1e3, QStringLiteral("ms"), 0);

        // F7 from the first turn to a misspelt word 1,000 turns on, with the transcript's recognised
        // words as the program has them, and without them (every distinct word to the dictionary).
        TurnElement target = doc.dialogue.item(turnsOn);
        target.transcription().setUtterance(target.transcription().utterance() +
                                            QStringLiteral(" kwazwiktel"));
        const QString shown = storedText(doc, 0);
        std::vector<double> walkTimes;
        std::size_t words = 0;
        for (int run = 0; run < runs; ++run)
            walkTimes.push_back(bench::secondsOf([&] {
                for (int turn = 0; turn <= turnsOn; ++turn)
                    words += spellingWords(storedText(doc, turn)).size();
            }));
        print(QStringLiteral("  (%1 words in the first %2 turns)\n").arg(words / runs).arg(turnsOn + 1));
        for (TranscriptSpelling* f7 : {&spelling, &unaided}) {
            const QString label = f7 == &spelling ? QStringLiteral("F7 to a misspelt word 1,000 turns on")
                                                  : QStringLiteral("the same without the recognised words");
            // Words of the generated corrections that the dictionary does not know are ignored
            // first, as a user would, so that the one misspelt word is 1,000 turns on.
            f7->setChecker(checker);
            int ignored = 0;
            for (TranscriptSpelling::Mistake before = f7->findMistake(doc, 0, shown, 0, true);
                 before.turn >= 0 && before.turn < turnsOn;
                 before = f7->findMistake(doc, 0, shown, 0, true)) {
                f7->ignore(storedText(doc, before.turn).mid(before.span.start, before.span.length));
                ++ignored;
            }
            std::vector<double> findTimes;
            int found = -1;
            for (int run = 0; run < runs; ++run) {
                f7->setChecker(checker);
                findTimes.push_back(
                    bench::secondsOf([&] { found = f7->findMistake(doc, 0, shown, 0, true).turn; }));
            }
            allMet &= reportGoal(label, bench::median(findTimes) * 1e3, mistakeGoalMs);
            print(QStringLiteral("    (found turn %1; %2 unknown words ignored first)\n")
                      .arg(found + 1)
                      .arg(ignored));
            bench::reportRatio(QStringLiteral("    against reading and cutting those turns without checking"),
                               bench::median(findTimes) * 1e3, bench::median(walkTimes) * 1e3,
                               QStringLiteral("ms"), 0);
        }
        if (marked == std::size_t(-1))
            print(QStringLiteral("impossible\n"));
        print(QStringLiteral("goals: %1\n").arg(allMet ? QStringLiteral("met") : QStringLiteral("MISSED")));
    } catch (const QuilletError& error) {
        print(QStringLiteral("spelling_bench could not measure: %1\n").arg(error.message()));
        return 1;
    }
    return 0;
}
