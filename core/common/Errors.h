#pragma once

#include <QString>
#include <stdexcept>

// Every failure the core reports is one of these. The window shows the message in a message box,
// quillet-cli prints it on standard error; nothing in between catches and hides it.
class QuilletError : public std::runtime_error {
public:
    explicit QuilletError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Malformed input file: a transcript that is not well-formed, a bad WAV header, a bad import line.
class ReadError : public QuilletError {
    using QuilletError::QuilletError;
};

// A value that does not convert: an integer attribute that is empty, a time field that is no number.
class ConversionError : public QuilletError {
    using QuilletError::QuilletError;
};

// A list index outside the list.
class IndexError : public QuilletError {
    using QuilletError::QuilletError;
};

// A file that cannot be opened, created or written.
class FileError : public QuilletError {
    using QuilletError::QuilletError;
};

// An import that found nothing to make a turn of: no cue, no word, no segment. Nothing is written.
class EmptyImportError : public ReadError {
    using ReadError::ReadError;
};

// An output that is the command's own input file, under whatever spelling of its name. Nothing is
// written.
class SameFileError : public FileError {
    using FileError::FileError;
};

// An import whose transcript exists already and was not allowed to replace it. Nothing is written.
class TranscriptExistsError : public FileError {
    using FileError::FileError;
};

// A speaker that a turn cannot carry: empty, holding a line break, or holding a bracket of the
// speaker markers. Nothing is changed.
class SpeakerNameError : public QuilletError {
    using QuilletError::QuilletError;
};

// What a command should act on is not in the document: a speaker that no turn and no marker has.
// Nothing is changed or written.
class NotFoundError : public QuilletError {
    using QuilletError::QuilletError;
};
