#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <cstdint>

// Builds WAV files byte by byte, so that each test shows the one field or chunk it is about.
namespace wavbytes {

inline QByteArray le16(std::uint16_t v) {
    QByteArray b(2, '\0');
    b[0] = char(v & 0xff);
    b[1] = char(v >> 8);
    return b;
}

inline QByteArray le32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

// A chunk of exactly its body's length, without a pad byte.
inline QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    return id + le32(std::uint32_t(body.size())) + body;
}

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    QByteArray extra; // bytes after the 16 plain fields, counted in the chunk length
};

inline QByteArray fmtBody(const Format& f) {
    const std::uint16_t blockAlign = std::uint16_t(f.channels * (f.bits / 8));
    return le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(f.rate * blockAlign) + le16(blockAlign) +
           le16(f.bits) + f.extra;
}

// RIFF header, "WAVE", the format chunk and then `chunks` as given.
inline QByteArray wavFile(const Format& f, const QByteArrayList& chunks) {
    QByteArray body = QByteArray("WAVE") + chunk("fmt ", fmtBody(f));
    for (const QByteArray& c : chunks)
        body += c;
    return QByteArray("RIFF") + le32(std::uint32_t(body.size())) + body;
}

// 16-bit words 0, 1, 2, ... as data bytes.
inline QByteArray countingWords(int count) {
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b += le16(std::uint16_t(i));
    return b;
}

inline QByteArray plainWav(const QByteArray& data, const Format& f = Format()) {
    return wavFile(f, {chunk("data", data)});
}

// Offsets of the fixed header fields.
constexpr int offsetWaveType = 20;
constexpr int offsetChannels = 22;
constexpr int offsetSampleRate = 24;
constexpr int offsetBlockAlign = 32;
constexpr int offsetBits = 34;

inline void put16(QByteArray& file, int offset, std::uint16_t v) {
    file.replace(offset, 2, le16(v));
}
inline void put32(QByteArray& file, int offset, std::uint32_t v) {
    file.replace(offset, 4, le32(v));
}

} // namespace wavbytes
