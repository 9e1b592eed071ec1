#pragma once
// The stock of every product added up from the goods lines of a file in one
// pass, each size text read once: what KeptTotals::RawProductSql gives, at a
// third of its cost (ten text tests per size, twice, are most of that SQL).
// The rule is the one of KeptTotals::SizeValue and LineOdd, which the triggers
// keep; a test holds the two to each other.

#include <QHash>
#include <QString>
#include <QVector>

class QSqlDatabase;

namespace LineTally {

enum class Outcome {
    Done,
    Failed,    // the read failed; *error says why
    Unusual,   // a line holds a value no save writes (a number as text, say): add up in SQL
};

// Per product (its key as text), the columns of RawProductSql without the key;
// products whose columns are all 0 are left out. Only on an SQLite connection.
Outcome ProductTotals(QSqlDatabase &db, QHash<QString, QVector<qint64>> &totals, QString *error);

// A size text's pieces, read as the books read it: 1 to 9 digits and nothing
// else, or no pieces. False (and 0) for anything else; the line is odd when such a text is not empty.
bool SizePieces(const char *text, int bytes, qint64 *pieces);

} // namespace LineTally
