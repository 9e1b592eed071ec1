#include "stores/JournalList.h"

#include "db/Journal.h"
#include "db/Queries.h"
#include "db/ShareDM.h"

bool TJournalList::Read(TQuery &list, const QDate &from, const QDate &to, const QString &kind, const QString &customer,
                        const QString &key)
{
    // A page at a time: years of records are never all read to show the newest.
    return RunQuery(list, Journal::ListSql(from, to, kind, customer, key), QStringLiteral("修改记录读取失败"), true);
}
