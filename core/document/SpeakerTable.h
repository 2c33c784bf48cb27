#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class TXMLSpeakers;

// The working copy of the document's speakers that the "Speakers" page shows: one row per
// speaker, seven text columns. Only "Save All Speakers" writes it back into the document.
class SpeakerTable {
public:
    enum Column { Number = 0, Id = 1, Gender = 2, Name = 3, Role = 4, Description = 5, Setting = 6 };
    using Row = std::array<QString, 7>;

    int rowCount() const { return int(rows_.size()); }
    const Row& row(int index) const { return rows_[index]; }
    QString cell(int row, Column column) const { return rows_[row][column]; }

    // Fills the table from the document's speakers, attributes as read, untrimmed.
    void fillFromDocument(const TXMLSpeakers& speakers);

    // The speaker marker of each row: "[" + ID + " - " + name + "]", in row order.
    QStringList speakerMarkers() const;

    // The speaker text of a row: ID + " - " + name.
    QString speakerText(int row) const;

protected:
    QVector<Row> rows_;
};

// "ID - name" and "[ID - name]": the two forms in which a speaker appears in turns.
QString makeSpeakerText(const QString& id, const QString& name);
QString makeSpeakerMarker(const QString& id, const QString& name);
