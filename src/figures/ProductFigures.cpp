#include "figures/ProductFigures.h"

#include "db/KeptTotals.h"
#include "core/MonthSpan.h"
#include "db/Money.h"
#include "db/Queries.h"
#include "core/SqlText.h"
#include "db/ShareDM.h"

SqlText TProductFigures::SpanSql(const QDate &first, const QDate &last, bool withSizes)
{
    // Grouped by way, so each size text is read once whichever way its line went.
    const QString way = QStringLiteral("(Case When StoreNumber < 0 Then 1 Else 0 End)");
    QString sizes;
    for (int k = 0; withSizes && k < SizeStock::SizeCount; ++k)
        sizes += QStringLiteral(", Sum(%1) As Size%2").arg(KeptTotals::SizeValue(k)).arg(k);
    return SqlText(QStringLiteral("Select StoreProduct, %1 As Outgoing, Sum(StoreNumber) As Pieces, Sum(%2) As Fen%3"
                                  " From Bill, Store Where (StoreBill = BillIndex) And (BillCreateTime Between ? And ?)"
                                  " And (StoreNumber <> 0) Group By StoreProduct, %1")
                       .arg(way, FenSql(QStringLiteral("StoreSum")), sizes),
                   {DateValue(first), DateValue(last)});
}

SqlText TProductFigures::MonthSql(const QDate &day)
{
    const MonthSpan month(day);
    return SpanSql(month.first, month.last);
}

bool TProductFigures::LoadMonth(const QDate &day)
{
    const TReadSnapshot oneMoment;   // the kept totals and the rows beside them, as of one moment
    months_.clear();
    TQuery q(QStringLiteral("ProductMonth"));
    if (!RunQuery(q, MonthSql(day), QStringLiteral("数据库打开失败")))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        ProductMonth &m = months_[q.FieldByName(QStringLiteral("StoreProduct")).AsInteger()];
        const int pieces = q.FieldByName(QStringLiteral("Pieces")).AsInteger();
        const double amount = FenToYuan(q.FieldByName(QStringLiteral("Fen")).AsLargeInt());
        if (q.FieldByName(QStringLiteral("Outgoing")).AsInteger() == 1) {
            m.quantityOut = -pieces;
            m.amountOut = amount;
        } else {
            m.quantityIn = pieces;
            m.amountIn = amount;
        }
    }
    return true;
}

bool SizeStock::AddsUp() const
{
    int sum = 0;
    for (int n : size)
        sum += n;
    return sum == total;
}

QString TProductFigures::SizeCaption(int size) { return QStringLiteral("%1#").arg(35 + size); }

SqlText TProductFigures::AfterSql(const QDate &day)
{
    return SqlText(QStringLiteral("((BillCreateTime > ?) Or (BillCreateTime Is Null))"), {DateValue(day)});
}

SqlText TProductFigures::LinesSql(const SqlText &billWhere, const QList<int> &products)
{
    // The sums are long to write and the same every time for an engine.
    thread_local QHash<const TSqlEngine *, QString> written;
    QString &sums = written[&TSqlEngine::Current()];
    if (sums.isEmpty()) {
        sums = QStringLiteral("Select StoreProduct As KeptProduct, Sum(StoreNumber) As KeptPieces");
        for (int k = 0; k < SizeStock::SizeCount; ++k)
            sums += QStringLiteral(", Sum(%1) As KeptSize%2").arg(KeptTotals::LineSize(k)).arg(k + 1);
        sums += QStringLiteral(", Sum(") + KeptTotals::LineOdd() + QStringLiteral(") As KeptOdd");
    }
    return sums + QStringLiteral(" From Store Where StoreBill In (Select BillIndex From Bill Where ") + billWhere + QStringLiteral(")")
           + (products.isEmpty() ? QString() : QStringLiteral(" And ") + KeysIn(QStringLiteral("StoreProduct"), products))
           + QStringLiteral(" Group By StoreProduct");
}

bool TProductFigures::Add(const SqlText &sql, int sign)
{
    TQuery q(QStringLiteral("SizeStock"));
    if (!RunQuery(q, sql, QStringLiteral("统计仓库金额时出错")))
        return false;
    QStringList columns;
    for (int k = 0; k < SizeStock::SizeCount; ++k)
        columns << QStringLiteral("KeptSize%1").arg(k + 1);
    for (q.First(); !q.Eof(); q.Next()) {
        const int product = q.FieldByName(QStringLiteral("KeptProduct")).AsInteger();
        if (product <= 0)
            continue;   // the empty line slots
        SizeStock &s = sizes_[product];
        s.total += sign * q.FieldByName(QStringLiteral("KeptPieces")).AsInteger();
        for (int k = 0; k < SizeStock::SizeCount; ++k)
            s.size[k] += sign * q.FieldByName(columns[k]).AsInteger();
        s.odd += sign * q.FieldByName(QStringLiteral("KeptOdd")).AsInteger();
    }
    return true;
}

bool TProductFigures::LoadSizes(const QDate &asOf, int productIndex, int exceptBill)
{
    return Sizes(asOf, productIndex > 0 ? QList<int>{productIndex} : QList<int>{}, exceptBill);
}

bool TProductFigures::LoadSizes(const QDate &asOf, const QList<int> &products)
{
    if (products.isEmpty()) {
        sizes_.clear();
        return true;
    }
    return Sizes(asOf, products, 0);
}

bool TProductFigures::Sizes(const QDate &asOf, const QList<int> &products, int exceptBill)
{
    const TReadSnapshot oneMoment;   // the kept totals and the rows beside them, as of one moment
    sizes_.clear();
    const QString among = KeysIn(QStringLiteral("KeptProduct"), products);
    const SqlText kept = QStringLiteral("Select * From KeptProduct") + (among.isEmpty() ? QString() : QStringLiteral(" Where ") + among);
    if (!Add(kept, 1) || !Add(LinesSql(AfterSql(asOf), products), -1))
        return false;
    if (exceptBill > 0
        && !Add(LinesSql(SqlText(QStringLiteral("(BillIndex = %1) And (BillCreateTime <= ?)").arg(exceptBill), {DateValue(asOf)}),
                         products),
                -1))
        return false;
    for (SizeStock &s : sizes_)
        s.flagged = s.odd > 0;
    return true;
}
