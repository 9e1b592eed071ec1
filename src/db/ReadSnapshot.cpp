#include "db/ReadSnapshot.h"

#include "db/ShareDM.h"
#include "db/SqlEngine.h"

#include <QSqlQuery>

namespace {
thread_local int snapshotDepth = 0;
} // namespace

TReadSnapshot::TReadSnapshot()
{
    if (snapshotDepth++ > 0 || !ShareDataModule || ShareDataModule->InTransaction())
        return;
    try {
        QSqlDatabase &db = ShareDataModule->Connection();
        const TSqlEngine &engine = TSqlEngine::Of(db);
        if (!engine.IsServer())
            return;
        QSqlQuery q(db);
        began_ = q.exec(QStringLiteral("BEGIN")) && q.exec(engine.ReadSnapshot());
        if (!began_)
            db.rollback();
    } catch (const EDatabaseError &) {
        // The reads themselves meet it and say why.
    }
}

TReadSnapshot::~TReadSnapshot()
{
    --snapshotDepth;
    if (!began_ || !ShareDataModule)
        return;
    try {
        QSqlQuery(ShareDataModule->Connection()).exec(QStringLiteral("COMMIT"));
    } catch (const EDatabaseError &) {
    }
}
