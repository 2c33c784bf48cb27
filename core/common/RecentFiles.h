#pragma once

#include <QStringList>

// The list of transcripts opened last, as the window's Open menu shows it.

// The files of the list that still exist, in their order.
QStringList stillExisting(const QStringList& files);

// A caption for each absolute file name of the list: the file's name, and where other entries have
// the same name, as many of its last folders as tell them apart ("interview.xml — …/b/2024"; the
// whole folder when that takes all of it).
QStringList recentFileCaptions(const QStringList& files);
