#include "db/Statements.h"

#include "core/NumberTexts.h"
#include "db/ListCache.h"
#include "db/SqlEngine.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

namespace Statements {

// The failure of a statement, with its kind.
EDatabaseError Failure(const QSqlQuery &q)
{
    const bool server = q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    const TSqlEngine &engine = server ? TSqlEngine::Postgres() : TSqlEngine::Sqlite();
    return EDatabaseError(q.lastError().text(), engine.Classify(q.lastError()));
}

// Binds the values to the "?" marks in order; a refused value binds none, so
// a kept statement is never left half bound.
void Bind(QSqlQuery &q, const QVariantList &params, Nul nul)
{
    // A NUL cannot be stored by other servers: refuse it in what is written. A search
    // may carry one, so the rows older books hold with one are still found.
    for (const QVariant &v : params)
        if (nul == Nul::Refused && v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw EConvertError(QStringLiteral("“%1”中含有无法保存的控制字符，请删除后重新输入")
                                    .arg(v.toString().replace(QChar(0), QLatin1Char(' '))));
    // A text that was never set is an empty text, not NULL: text columns hold no NULLs.
    for (const QVariant &v : params) {
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.addBindValue(QString(QLatin1String("")));
        else
            q.addBindValue(v);
    }
}

// On a server, making a prepared statement and dropping it again are a round
// trip each: a connection keeps the statements with values it ran, by text.
// A file keeps its row writes too (each is finished at once, so none holds a
// lock): preparing one compiles the kept-total triggers of its table anew.
namespace {
thread_local QHash<QString, QSqlQuery> keptStatements;
} // namespace

QSqlQuery *Kept(QSqlDatabase &db, const QString &text, bool onFileToo)
{
    if (!onFileToo && !TSqlEngine::Of(db).IsServer())
        return nullptr;
    const QString key = db.connectionName() + QChar(0x1f) + text;
    auto it = keptStatements.find(key);
    if (it == keptStatements.end()) {
        if (keptStatements.size() >= 512)
            keptStatements.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(text))
            return nullptr;   // the caller's own query says why
        it = keptStatements.insert(key, q);
    }
    return &it.value();
}

void ForgetKept(const QString &connectionName)
{
    const QString prefix = connectionName + QChar(0x1f);
    keptStatements.removeIf([&](const auto &entry) { return entry.key().startsWith(prefix); });
    ListCache::Forget(connectionName);
}


// Runs a read with its values bound: the query that ran, with the error on it
// when *ok is false. On a server one without values runs as it is, as Exec does.
// A file keeps its reads too: compiling a statement costs more than running
// most of them. The reader finishes each when read, so none holds a lock.
QSqlQuery &RunRead(QSqlDatabase &db, QSqlQuery &own, const QString &text, const QVariantList &params, bool *ok)
{
    const bool file = !TSqlEngine::Of(db).IsServer();
    if (params.isEmpty() && !file) {
        *ok = own.exec(text);
        return own;
    }
    QSqlQuery *q = Kept(db, text, file);
    if (!q) {
        q = &own;
        if (!q->prepare(text)) {
            *ok = false;
            return own;
        }
    }
    Bind(*q, params, Nul::Kept);
    *ok = q->exec();
    return *q;
}

} // namespace Statements
