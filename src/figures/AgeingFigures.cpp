#include "figures/AgeingFigures.h"

#include "figures/CustomerFigures.h"
#include "db/KeptTotals.h"
#include "db/Queries.h"
#include "db/ShareDM.h"
#include "core/SqlText.h"

#include <QHash>
#include <algorithm>

namespace {
const QString failure = QStringLiteral("统计账龄时出错");

// One charge or credit of a customer: what it adds to the debt, on its day.
struct Movement {
    QDate day;
    qint64 fen = 0;
};

// The rows of the dated buckets only: older money is all in the last bucket,
// whatever its dates, so the books' age does not slow the ageing down.
bool ReadMovements(const QDate &asOf, QHash<QString, QVector<Movement>> &movements)
{
    const QDate from = asOf.addDays(-TAgeingFigures::DatedDays);
    TQuery q(QStringLiteral("AgeingRows"));
    // A goods bill both charges (its total) and may credit (money paid with it):
    // each is a movement of its own, so the money settles the oldest charges.
    if (!RunQuery(q,
                  SqlText(QStringLiteral("Select BillUser As Who, BillCreateTime As Day, %1 As A, %2 As B, -(%3) As C From Bill "
                                         "Where (BillCreateTime <= ?) And (BillCreateTime >= ?)")
                              .arg(KeptTotals::SalesFen(), KeptTotals::ReturnsFen(), KeptTotals::PaidFen()),
                          {DateValue(asOf), DateValue(from)}),
                  failure))
        return false;
    const QString columns[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (q.First(); !q.Eof(); q.Next()) {
        auto &list = movements[q.FieldByName(QStringLiteral("Who")).AsString()];
        const QDate day = q.FieldByName(QStringLiteral("Day")).AsDate();
        for (const QString &c : columns)
            if (const qint64 fen = q.FieldByName(c).AsLargeInt())
                list << Movement{day, fen};
    }
    if (!RunQuery(q,
                  SqlText(QStringLiteral("Select SGCustomer As Who, SGDate As Day, %1 As A From SG Where (SGDate <= ?) And (SGDate >= ?)")
                              .arg(KeptTotals::OtherFen()),
                          {DateValue(asOf), DateValue(from)}),
                  failure))
        return false;
    for (q.First(); !q.Eof(); q.Next())
        if (const qint64 fen = q.FieldByName(QStringLiteral("A")).AsLargeInt())
            movements[q.FieldByName(QStringLiteral("Who")).AsString()] << Movement{q.FieldByName(QStringLiteral("Day")).AsDate(), fen};
    return true;
}

// The debt made of the newest charges of its own sign; what the dated ones
// do not cover is older, the opening debt among it.
void Split(CustomerAgeing &a, QVector<Movement> movements, const QDate &asOf)
{
    std::stable_sort(movements.begin(), movements.end(), [](const Movement &x, const Movement &y) { return x.day > y.day; });
    qint64 left = a.debt;
    const int sign = left > 0 ? 1 : -1;
    for (const Movement &m : movements) {
        if (left == 0)
            break;
        if (m.fen * sign <= 0)
            continue;   // a credit: it settled older charges
        const qint64 taken = sign > 0 ? std::min(m.fen, left) : std::max(m.fen, left);
        a.bucket[TAgeingFigures::BucketOf(int(m.day.daysTo(asOf)))] += taken;
        left -= taken;
    }
    a.bucket[CustomerAgeing::BucketCount - 1] += left;
}

bool OldestFirst(const CustomerAgeing &x, const CustomerAgeing &y)
{
    for (int b = CustomerAgeing::BucketCount - 1; b >= 0; --b)
        if (qAbs(x.bucket[b]) != qAbs(y.bucket[b]))
            return qAbs(x.bucket[b]) > qAbs(y.bucket[b]);
    return x.index < y.index;
}
} // namespace

int CustomerAgeing::Oldest() const
{
    for (int b = BucketCount - 1; b >= 0; --b)
        if (bucket[b] != 0)
            return b;
    return -1;
}

QStringList TAgeingFigures::BucketCaptions()
{
    return {QStringLiteral("0-30天"), QStringLiteral("31-60天"), QStringLiteral("61-90天"), QStringLiteral("91-180天"),
            QStringLiteral("180天以上")};
}

int TAgeingFigures::BucketOf(int days)
{
    if (days <= 30)
        return 0;
    if (days <= 60)
        return 1;
    if (days <= 90)
        return 2;
    if (days <= DatedDays)
        return 3;
    return 4;
}

QVector<qint64> TAgeingFigures::Totals(const QVector<CustomerAgeing> &list)
{
    QVector<qint64> totals(CustomerAgeing::BucketCount + 1, 0);
    for (const CustomerAgeing &a : list) {
        for (int b = 0; b < CustomerAgeing::BucketCount; ++b)
            totals[b] += a.bucket[b];
        totals[CustomerAgeing::BucketCount] += a.debt;
    }
    return totals;
}

bool TAgeingFigures::Load(const QDate &asOf, const QString &region)
{
    const TReadSnapshot oneMoment;   // the debts and the rows they are split over, as of one moment
    receivable_.clear();
    payable_.clear();
    TQuery list(QStringLiteral("AgeingCustomers"));
    const SqlText sql = region.isEmpty() || region == QStringLiteral("所有")
                            ? SqlText(QStringLiteral("Select * From Customer Where CustomerIndex > 1"))
                            : SqlText(QStringLiteral("Select * From Customer Where (CustomerIndex > 1) And (CustomerRegion = ?)"), {region});
    if (!RunQuery(list, sql + QStringLiteral(" Order By CustomerIndex"), failure))
        return false;
    TCustomerFigures figures;
    QHash<QString, QVector<Movement>> movements;
    if (!figures.Load(asOf) || !ReadMovements(asOf, movements))
        return false;
    for (list.First(); !list.Eof(); list.Next()) {
        CustomerAgeing a;
        a.index = list.FieldByName(QStringLiteral("CustomerIndex")).AsInteger();
        a.name = list.FieldByName(QStringLiteral("CustomerName")).AsString();
        a.region = list.FieldByName(QStringLiteral("CustomerRegion")).AsString();
        a.debt = figures.Of(a.name).DebtFen(list.FieldByName(QStringLiteral("CustomerOwe")).AsFloat());
        if (a.debt == 0)
            continue;
        Split(a, movements.value(a.name), asOf);
        (a.debt > 0 ? receivable_ : payable_) << a;
    }
    std::sort(receivable_.begin(), receivable_.end(), OldestFirst);
    std::sort(payable_.begin(), payable_.end(), OldestFirst);
    return true;
}
