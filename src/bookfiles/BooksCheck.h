#pragma once
// Whether a file holds this program's books: an SQLite database with every
// table and column of the delivered schema, passing SQLite's integrity check.

#include <QString>

class QSqlDatabase;

class TBooksCheck {
public:
    enum Verdict { Good, NotOurs, Damaged };
    // Full reads every row against every index: for a file from outside and
    // the daily copy. A backup the user waits for gets the quick check of its
    // pages and rows; the books check checks the books themselves in full.
    enum Depth { Full, Quick };

    // Reads the file only; reason (if given) says what was wrong.
    static Verdict Check(const QString &file, QString *reason = nullptr, Depth depth = Full);
    // The tables, columns and integrity of books already open.
    static Verdict CheckOpen(QSqlDatabase &db, QString *reason = nullptr, Depth depth = Full);
};
