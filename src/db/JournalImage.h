#pragma once
// How a journal record keeps its images of a row or a bill, and reads them back.
// A record written before this form holds both images whole; now a new or a
// deleted row keeps its image without the columns that hold nothing (a bill's
// lines as short lists), and a change keeps only the fields that changed (and
// the row's key).

#include <QJsonObject>
#include <QString>

namespace JournalImage {
struct Images {
    QJsonObject before, after;
    bool partial = false;   // a change: only the fields that changed
};
// The text a record of a kind keeps for its images ("" for none).
QString Pack(const QString &kind, const QJsonObject &before, const QJsonObject &after);
// The images a record's text holds, whole again where they were written whole;
// false when the text is not a record's images.
bool Unpack(const QString &kind, const QString &data, Images *images);
} // namespace JournalImage
