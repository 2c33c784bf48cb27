#pragma once

#include "report/RecogniserReport.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The per-turn rows of a recogniser report as CSV: UTF-8, one row per turn after a header,
// fields quoted as RFC 4180 quotes them, rows ended by CR LF. Reports of many files, written one
// by one, are added up from these files.

extern const char reportCsvHeader[];

QByteArray reportCsv(const std::vector<TurnScore>& turns);

// The rows of a file written by reportCsv. ReadError naming the file and the line for anything
// reportCsv does not write (another header, a field too many, counts that do not fit together);
// FileError when the file cannot be read.
std::vector<TurnScore> readReportCsv(const QString& fileName);
