#pragma once
// A text as the modules of its Code 128 barcode, encoded by Debian's libzint:
// "1" a dark module, "0" a light one, left to right, without the quiet zones.

#include <QString>

class TCode128 {
public:
    static constexpr int QuietModules = 10;   // light modules each side, for the scanner to start

    // The modules; empty, with *error saying why, when the text cannot be encoded.
    static QString Modules(const QString &text, QString *error = nullptr);
};
