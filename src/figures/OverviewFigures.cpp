#include "figures/OverviewFigures.h"

#include "figures/CustomerFigures.h"
#include "figures/ProductFigures.h"
#include "db/KeptTotals.h"
#include "db/Queries.h"
#include "db/ShareDM.h"
#include "core/SqlText.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {
const QString failure = QStringLiteral("统计经营概况时出错");

QDate MonthOf(const QDate &day) { return QDate(day.year(), day.month(), 1); }
QDate MonthEnd(const QDate &day) { return MonthOf(day).addMonths(1).addDays(-1); }

// The customers the all-customer summary lists; their bills are the trade.
const QString Listed = QStringLiteral("(BillUser In (Select CustomerName From Customer Where CustomerIndex > 1))");

bool Bigger(const Ranked &x, const Ranked &y, bool pairsFirst)
{
    const auto key = [pairsFirst](const Ranked &r) { return pairsFirst ? std::pair(qint64(r.pairs), r.fen) : std::pair(r.fen, qint64(r.pairs)); };
    if (key(x) != key(y))
        return key(x) > key(y);
    return x.index < y.index;
}

QVector<Ranked> Top(QVector<Ranked> all, bool pairsFirst)
{
    std::sort(all.begin(), all.end(), [pairsFirst](const Ranked &x, const Ranked &y) { return Bigger(x, y, pairsFirst); });
    if (all.size() > TOverviewFigures::TopCount)
        all.resize(TOverviewFigures::TopCount);
    return all;
}
} // namespace

int SizePairs::Total() const
{
    int sum = 0;
    for (int n : size)
        sum += n;
    return sum;
}

int SellThrough::Percent(int sold, int cameIn)
{
    if (cameIn <= 0)
        return -1;
    return int((qint64(sold) * 100 + cameIn / 2) / cameIn);
}

bool TOverviewFigures::Load(const QDate &firstMonth, const QDate &lastMonth, const QDate &stockAsOf)
{
    const TReadSnapshot oneMoment;   // every figure of the window as of one moment
    first_ = MonthOf(firstMonth);
    last_ = MonthEnd(lastMonth);
    months_.clear();
    earlier_.clear();
    customers_.clear();
    products_.clear();
    sellThrough_.clear();
    sold_ = stock_ = SizePairs();
    listedProducts_.clear();
    if (first_ > last_)
        return true;
    QHash<int, SellThrough> spans;
    return LoadTrade(first_.addMonths(-12)) && LoadCustomers() && LoadProducts(&spans) && LoadSizes(stockAsOf, spans);
}

bool TOverviewFigures::LoadTrade(const QDate &from)
{
    // Grouped by day, not by month: the same on both engines; a span has few days.
    const QString paid = KeptTotals::PaidFen();
    TQuery q(QStringLiteral("OverviewTrade"));
    if (!RunQuery(q,
                  SqlText(QStringLiteral("Select BillCreateTime As Day, Sum(%1) As Sales, Sum(%2) As Returns, "
                                         "Sum(Case When %3 > 0 Then %3 Else 0 End) As Received, "
                                         "Sum(Case When %3 < 0 Then -(%3) Else 0 End) As PaidOut From Bill "
                                         "Where (BillCreateTime Between ? And ?) And ")
                              .arg(KeptTotals::SalesFen(), KeptTotals::ReturnsFen(), paid)
                              + Listed + QStringLiteral(" Group By BillCreateTime"),
                          {DateValue(from), DateValue(last_)}),
                  failure))
        return false;
    QMap<QDate, MonthTrade> byMonth;
    for (QDate m = from; m <= last_; m = m.addMonths(1))
        byMonth[m].month = m;
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate month = MonthOf(q.FieldByName(QStringLiteral("Day")).AsDate());
        if (!byMonth.contains(month))
            continue;
        MonthTrade &t = byMonth[month];
        t.sales += q.FieldByName(QStringLiteral("Sales")).AsLargeInt();
        t.returns -= q.FieldByName(QStringLiteral("Returns")).AsLargeInt();
        t.received += q.FieldByName(QStringLiteral("Received")).AsLargeInt();
        t.paidOut += q.FieldByName(QStringLiteral("PaidOut")).AsLargeInt();
    }
    for (QDate m = first_; m <= last_; m = m.addMonths(1)) {
        months_ << byMonth.value(m);
        earlier_ << byMonth.value(m.addMonths(-12));
    }
    return true;
}

bool TOverviewFigures::LoadCustomers()
{
    // Sales as the customer's figures count them over the span.
    TCustomerFigures span;
    TQuery list(QStringLiteral("OverviewCustomers"));
    if (!span.Load(last_, first_)
        || !RunQuery(list, QStringLiteral("Select CustomerIndex, CustomerName From Customer Where CustomerIndex > 1"), failure))
        return false;
    TQuery q(QStringLiteral("OverviewCustomerPairs"));
    if (!RunQuery(q,
                  SqlText(QStringLiteral("Select BillUser, Sum(-StoreNumber) As Pairs From Bill, Store Where (StoreBill = BillIndex) "
                                         "And (BillKind = '出货单') And (BillCreateTime Between ? And ?) Group By BillUser"),
                          {DateValue(first_), DateValue(last_)}),
                  failure))
        return false;
    QHash<QString, int> pairs;
    for (q.First(); !q.Eof(); q.Next())
        pairs[q.FieldByName(QStringLiteral("BillUser")).AsString()] = q.FieldByName(QStringLiteral("Pairs")).AsInteger();
    QVector<Ranked> all;
    for (list.First(); !list.Eof(); list.Next()) {
        Ranked r;
        r.index = list.FieldByName(QStringLiteral("CustomerIndex")).AsInteger();
        r.name = list.FieldByName(QStringLiteral("CustomerName")).AsString();
        r.fen = span.Of(r.name).sales;
        r.pairs = pairs.value(r.name);
        if (r.fen != 0 || r.pairs != 0)
            all << r;
    }
    customers_ = Top(all, false);
    return true;
}

bool TOverviewFigures::LoadProducts(QHash<int, SellThrough> *spans)
{
    // What went out of stock, as the product summary counts it, and the pairs per size both ways.
    TQuery list(QStringLiteral("OverviewProducts"));
    TQuery q(QStringLiteral("OverviewProductSpan"));
    if (!RunQuery(list, QStringLiteral("Select ProductIndex, ProductName, ProductType From Product Where ProductIndex > 1"), failure)
        || !RunQuery(q, TProductFigures::SpanSql(first_, last_, true), failure))
        return false;
    QHash<int, Ranked> out;
    for (q.First(); !q.Eof(); q.Next()) {
        const int product = q.FieldByName(QStringLiteral("StoreProduct")).AsInteger();
        const bool outgoing = q.FieldByName(QStringLiteral("Outgoing")).AsInteger() == 1;
        SizePairs &sizes = outgoing ? (*spans)[product].sold : (*spans)[product].cameIn;
        for (int k = 0; k < SizePairs::SizeCount; ++k)
            sizes.size[k] = q.FieldByName(QStringLiteral("Size%1").arg(k)).AsInteger();
        if (outgoing) {
            Ranked &r = out[product];
            r.pairs = -q.FieldByName(QStringLiteral("Pieces")).AsInteger();
            r.fen = q.FieldByName(QStringLiteral("Fen")).AsLargeInt();
        }
    }
    QVector<Ranked> all;
    products_.clear();
    for (list.First(); !list.Eof(); list.Next()) {
        const int index = list.FieldByName(QStringLiteral("ProductIndex")).AsInteger();
        listedProducts_.insert(index);
        Ranked r = out.value(index);
        if (r.pairs == 0 && r.fen == 0)
            continue;
        r.index = index;
        const QString type = list.FieldByName(QStringLiteral("ProductType")).AsString();
        r.name = list.FieldByName(QStringLiteral("ProductName")).AsString() + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
        all << r;
    }
    products_ = Top(all, true);
    return true;
}

bool TOverviewFigures::LoadSizes(const QDate &stockAsOf, const QHash<int, SellThrough> &perProduct)
{
    for (auto it = perProduct.constBegin(); it != perProduct.constEnd(); ++it)
        if (listedProducts_.contains(it.key()))
            for (int k = 0; k < SizePairs::SizeCount; ++k)
                sold_.size[k] += it->sold.size[k];
    for (const Ranked &r : products_) {
        SellThrough s = perProduct.value(r.index);
        s.product = r.index;
        s.name = r.name;
        sellThrough_ << s;
    }
    TProductFigures stock;
    if (!stock.LoadSizes(stockAsOf))
        return false;
    for (int product : listedProducts_) {
        const SizeStock s = stock.SizesOf(product);
        for (int k = 0; k < SizePairs::SizeCount; ++k)
            stock_.size[k] += s.size[k];
    }
    return true;
}
