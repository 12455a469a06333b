#pragma once
// A small standard MIDI file for tune tests: one piano chord held for the given time.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace cross::test {

inline QByteArray HeldChordMidi(double seconds) {
    // 480 ticks a quarter at the default 120 beats a minute: 960 ticks a second.
    const auto ticks = static_cast<unsigned>(seconds * 960);
    QByteArray delta;
    delta.prepend(char(ticks & 0x7F));
    for (unsigned rest = ticks >> 7; rest; rest >>= 7)
        delta.prepend(char(0x80 | (rest & 0x7F)));
    QByteArray track;
    track += QByteArray::fromHex("00C000");                       // program: piano
    track += QByteArray::fromHex("00903C700090407000904370");     // C, E, G on
    track += delta + QByteArray::fromHex("803C40");
    track += QByteArray::fromHex("0080404000804340");
    track += QByteArray::fromHex("00FF2F00");
    QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0"); // MThd, format 0, 1 track, 480
    file += "MTrk";
    const auto size = static_cast<unsigned>(track.size());
    file += char(size >> 24);
    file += char(size >> 16 & 0xFF);
    file += char(size >> 8 & 0xFF);
    file += char(size & 0xFF);
    return file + track;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace cross::test
