#pragma once

#include "document/TranscriptWorkspace.h"

#include <QWidget>

class QTableWidget;

// The "Speakers" support page: the ID and name of each speaker of the transcript.
class SpeakerOverviewPage : public QWidget {
public:
    explicit SpeakerOverviewPage(QWidget* parent = nullptr);

    void fill(const QVector<TranscriptWorkspace::OverviewRow>& overview);

private:
    QTableWidget* grid_ = nullptr;
};
