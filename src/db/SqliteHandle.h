#pragma once
// SQLite's own connection under a Qt one, for what Qt does not offer (its
// safety settings, a pass over rows without Qt's copies); null on a server.

class QSqlDatabase;
struct sqlite3;

sqlite3 *SqliteHandle(QSqlDatabase &db);
