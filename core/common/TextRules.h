#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The small text and number rules every part of the program shares. Positions and lengths are
// UTF-16 code units, as QString counts them.

// Removes every character with a code of 32 or below from both ends.
QString trimControl(QStringView text);
// The same, on the text itself: no copy when a long text is trimmed again and again.
void trimControlInPlace(QString& text);

// Folds every run of blanks into one: pairs of blanks become one blank until none is left.
void foldBlanks(QString& text);

// Removes bracketed stretches (speaker markers, notes): while the first "[" stands before the first
// "]", that stretch becomes one blank and the text is trimmed.
QString removeBracketed(QString text);

// Splits a line into fields at runs of blanks, tabs and other control characters. A field that
// starts with a double quote runs to the closing quote and may contain blanks; a doubled quote
// inside it stands for one quote.
QStringList splitDelimitedFields(QStringView line);

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t roundHalfEven(double value);

// Strict decimal integer: optional sign, then digits only, within 32 bits. No blanks.
bool parseInt32(QStringView text, std::int32_t& value);
// The same conversion, throwing ConversionError("'text' is not a valid integer value").
std::int32_t toInt32(QStringView text);

// Decimal number with "." as separator; leading and trailing blanks are allowed, "NaN" and "INF"
// are read. Returns false for anything else.
bool parseDouble(QStringView text, double& value);
// The same conversion, throwing ConversionError("'text' is not a valid floating point value").
double toDouble(QStringView text);

// General form, at most 15 significant digits, no trailing zeros; "0" for zero, "NaN", "INF", "-INF".
QString formatFloat(double value);
