#pragma once
// A PDF made in memory and written whole, so a failure leaves any old file as
// it was; its text layer gets the characters Qt's writer leaves out first.

#include <QString>
#include <functional>

class QPdfWriter;

class TPdfFile
{
public:
    // draw lays out and paints the pages on a writer that has the title, the
    // creator and the resolution set, and says whether it could. why gets the
    // cause of a failure in words.
    static bool Write(const QString &fileName, const QString &title, int dpi, const std::function<bool(QPdfWriter &)> &draw,
                      QString *why);
};
