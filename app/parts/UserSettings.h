#pragma once

#include "review/ReviewThresholds.h"

#include <QString>

// The user's choices that the "Settings" page shows. They hold from start-up on, whether or not
// the page has been seen, so that the window never needs the page's controls to read them.
struct UserSettings {
    bool expertMode = false;
    bool showSpeakers = false;
    bool autoLoadRecording = true;
    bool useNeedlemanWunsch = true;
    bool glueTurns = true;
    bool autoSave = true;
    int backTimeMs = 1500;
    int shiftTimeMs = 4000;
    int fontSize = 14;
    // The ranges the page offers; a kept value outside them is brought inside.
    static constexpr int longestBackTimeMs = 5000;
    static constexpr int longestShiftTimeMs = 10000;
    static constexpr int smallestFontSize = 9;
    static constexpr int largestFontSize = 20;
    double speed = 1.0; // shown only: the playback holds the speed in use
    ReviewThresholds thresholds;
    QString transcriptLanguage = QStringLiteral("nl"); // "Language of new transcripts"
    // "Spelling": the dictionary of the transcript's language (empty), spellingOffChoice, or a
    // dictionary's name.
    QString spelling;
};
