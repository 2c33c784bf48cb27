#include "document/SpeakerTable.h"

#include "document/xmlCorrector.h"

QString makeSpeakerText(const QString& id, const QString& name) {
    return id + QStringLiteral(" - ") + name;
}

QString makeSpeakerMarker(const QString& id, const QString& name) {
    return QLatin1Char('[') + makeSpeakerText(id, name) + QLatin1Char(']');
}

void SpeakerTable::fillFromDocument(const TXMLSpeakers& speakers) {
    const int n = speakers.count();
    rows_.resize(n);
    for (int i = 0; i < n; ++i) {
        const TXMLSpeaker speaker = speakers.item(i);
        Row& row = rows_[i];
        row[Number] = QString::number(i + 1);
        row[Id] = speaker.id();
        row[Gender] = speaker.sex();
        row[Name] = speaker.name();
        row[Role] = speaker.role();
        row[Description] = speaker.description();
        row[Setting] = speaker.context();
    }
}

QStringList SpeakerTable::speakerMarkers() const {
    QStringList markers;
    markers.reserve(rows_.size());
    for (const Row& row : rows_)
        markers << makeSpeakerMarker(row[Id], row[Name]);
    return markers;
}

QString SpeakerTable::speakerText(int row) const {
    return makeSpeakerText(rows_[row][Id], rows_[row][Name]);
}
