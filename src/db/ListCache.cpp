#include "db/ListCache.h"

#include <QHash>

namespace {
struct Kept {
    QString stamp;
    QStringList texts;
};
// Per thread, as the connections are.
thread_local QHash<QString, Kept> kept;

QString Key(const QString &connection, const QString &read) { return connection + QChar(0x1f) + read; }
} // namespace

namespace ListCache {

bool Find(const QString &connection, const QString &read, const QString &stamp, QStringList &texts)
{
    const auto it = kept.constFind(Key(connection, read));
    if (it == kept.cend() || it->stamp != stamp)
        return false;
    texts = it->texts;
    return true;
}

void Keep(const QString &connection, const QString &read, const QString &stamp, const QStringList &texts)
{
    if (kept.size() >= 64)
        kept.clear();
    kept.insert(Key(connection, read), {stamp, texts});
}

void Forget(const QString &connection)
{
    const QString prefix = connection + QChar(0x1f);
    kept.removeIf([&](const auto &entry) { return entry.key().startsWith(prefix); });
}

} // namespace ListCache
