#pragma once
// Short lists (customers, accounts, parameters) as they were last read on this
// thread's connection, kept while the books' change stamp stays the same: a
// bill's editor opens without reading two thousand names again.

#include <QString>
#include <QStringList>

namespace ListCache {

// The texts a read gave, when it was kept under the same stamp.
bool Find(const QString &connection, const QString &read, const QString &stamp, QStringList &texts);
void Keep(const QString &connection, const QString &read, const QString &stamp, const QStringList &texts);
// The connection closes: another under the same name starts with other books.
void Forget(const QString &connection);

} // namespace ListCache
