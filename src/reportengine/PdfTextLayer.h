#pragma once
// Qt's PDF writer maps each embedded glyph back to its character only for the
// common plane, so a name with 𠮷 (U+20BB7) is drawn but missing from the
// text a reader copies or searches. This gives the missing glyphs their
// characters: each one is found in the installed face by its outline.

#include <QByteArray>

class TPdfTextLayer
{
public:
    // Adds the missing characters to pdf's text layer. Leaves pdf as it was
    // when nothing is missing or the file cannot be read; the pages are right
    // either way.
    static void Mend(QByteArray &pdf);
};
