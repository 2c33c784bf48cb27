#include "document/obCXML.h"

#include "audio/defWaves.h"
#include "common/Errors.h"
#include "common/FileNames.h"
#include "common/TextRules.h"
#include "import/ImportText.h"

namespace {

const QString wordSrtEnd = QStringLiteral(".word.srt");

// The text before " --> " up to and including its blank, and the text after it. Without an arrow the
// start is empty, which then fails as a time.
QString startOfTimeLine(const QString& line) {
    return trimControl(line.left(line.indexOf(QStringLiteral(" --> ")) + 1));
}
QString endOfTimeLine(const QString& line) {
    return trimControl(line.mid(line.indexOf(QStringLiteral(" --> ")) + 5));
}

} // namespace

void TCXMLfile::maakCXMLfileFromSRT(const QString& fnSRT) {
    const QStringList lines = readImportLines(fnSRT);
    const qsizetype n = lines.size();
    auto regel = [&](qsizetype k) { return trimControl(lines[k]); };

    const bool woordModus = fnSRT.right(9).compare(wordSrtEnd, Qt::CaseInsensitive) == 0;
    const QString basisNaam = woordModus ? fnSRT.left(fnSRT.size() - 9) + QStringLiteral(".srt") : fnSRT;

    TCXMLfile built;
    built.charLengte = charLengte;
    built.maakCXMLfile(changeFileExt(basisNaam, QStringLiteral(".xml")));

    QString spreker = QStringLiteral("A");
    built.turnNum = -1;
    QString tekst;
    QString startTekst;
    QString eindTekst;
    bool startGezien = false;
    qsizetype startRegel = 0; // 0-based index of the line each time text came from
    qsizetype eindRegel = 0;

    auto eindigtInCue = [&](qsizetype cueRegel) {
        return ReadError(importLinePrefix(fnSRT, cueRegel + 1) +
                         QStringLiteral("the file ends inside the cue that starts here"));
    };
    auto tijdInMs = [&](const QString& tijd, qsizetype regelIndex) {
        try {
            return static_cast<std::int32_t>(srtTimeToMs(tijd));
        } catch (const ConversionError&) {
            if (tijd.isEmpty())
                throw ReadError(importLinePrefix(fnSRT, regelIndex + 1) +
                                QStringLiteral("the time line \"%1\" has no \" --> \" between its times")
                                    .arg(regel(regelIndex)));
            throw ReadError(importLinePrefix(fnSRT, regelIndex + 1) +
                            QStringLiteral("\"%1\" is not a subtitle time").arg(tijd));
        }
    };

    qsizetype i = 0;
    while (i < n) {
        std::int32_t cueNummer = 0;
        if (!parseInt32(regel(i), cueNummer)) {
            ++i;
            continue;
        }
        const qsizetype cueRegel = i;

        if (woordModus) {
            // One word per cue, four lines each, joined until the turn is long enough.
            for (;;) {
                if (i + 2 >= n)
                    throw eindigtInCue(i);
                const QString tijdRegel = regel(i + 1);
                if (!startGezien) {
                    startTekst = startOfTimeLine(tijdRegel);
                    startRegel = i + 1;
                    startGezien = true;
                }
                eindTekst = endOfTimeLine(tijdRegel);
                eindRegel = i + 1;
                appendTrimmed(tekst, regel(i + 2));
                i += 4;
                // Extra blank lines between cues or at the end of the file are not cues.
                while (i < n && regel(i).isEmpty())
                    ++i;
                if (tekst.size() >= charLengte || i >= n)
                    break;
            }
        } else {
            bool tekstGezien = false;
            for (;;) {
                ++i;
                if (i >= n) {
                    // A last cue complete but for the blank line after it ends with the file.
                    if (startGezien && tekstGezien)
                        break;
                    throw eindigtInCue(cueRegel);
                }
                const QString l = regel(i);
                if (!l.contains(QStringLiteral("--> "))) {
                    appendTrimmed(tekst, l);
                    tekstGezien = tekstGezien || !l.isEmpty();
                } else {
                    startTekst = startOfTimeLine(l);
                    eindTekst = endOfTimeLine(l);
                    startRegel = eindRegel = i;
                    startGezien = true;
                }
                if (l.isEmpty())
                    break;
            }
        }

        if (!startGezien)
            throw ReadError(importLinePrefix(fnSRT, cueRegel + 1) +
                            QStringLiteral("the cue that starts here has no time line"));
        built.maakTurn();
        TXMLTurn turn = *built.deTurn;
        turn.setSpeakerId(spreker);
        turn.recognition().setUtterance(tekst);
        turn.transcription().setUtterance(tekst);
        turn.setStartTime(tijdInMs(startTekst, startRegel));
        turn.setEndTime(tijdInMs(eindTekst, eindRegel));

        startGezien = false;
        tekst.clear();
        spreker = spreker == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
        if (!woordModus)
            ++i;
    }

    built.schrijfCXMLfile(built.cxmlFilenaam);
    adoptImportedDocument(built);
}
