#include "figures/CustomerFigures.h"

#include "db/KeptTotals.h"
#include "db/Money.h"
#include "db/Queries.h"
#include "core/SqlText.h"
#include "db/ShareDM.h"

double CustomerSums::Goods() const { return FenToYuan(GoodsFen()); }
double CustomerSums::PaidNet() const { return FenToYuan(paidNet); }
double CustomerSums::Other() const { return FenToYuan(other); }
double CustomerSums::Sales() const { return FenToYuan(sales); }
double CustomerSums::Returns() const { return FenToYuan(-returns); }

qint64 CustomerSums::DebtFen(double opening) const { return Fen(opening) + sales + returns + other - paidNet; }
double CustomerSums::Debt(double opening) const { return FenToYuan(DebtFen(opening)); }

namespace {
// The rows of a span, or those after `to` (undated rows too: no date puts them in any span).
SqlText Span(const QString &column, const QDate &to, const QDate &from)
{
    if (!from.isValid())
        return SqlText(QStringLiteral("((%1 > ?) Or (%1 Is Null))").arg(column), {DateValue(to)});
    return SqlText(QStringLiteral("(%1 <= ?) And (%1 >= ?)").arg(column), {DateValue(to), DateValue(from)});
}

// Grouping by a plain column invites reading its whole index in that column's
// order; grouped by an expression the rows are found by their date, and after
// the working date they are few. The rows show the same expression.
QString ByExpression(const QString &textColumn) { return textColumn + QStringLiteral(" || ''"); }

// One customer's rows, by name.
std::function<SqlText(const QString &)> Named(const QString &name)
{
    return [name](const QString &column) { return SqlText(QStringLiteral("(") + column + QStringLiteral(" = ?)"), {name}); };
}

SqlText Where(const std::function<SqlText(const QString &)> &whose, const QString &column)
{
    return whose ? whose(column) + SqlText(QStringLiteral(" And ")) : SqlText();
}
} // namespace

SqlText TCustomerFigures::BillSql(const QDate &to, const QDate &from, const QString *customer)
{
    return BillSql(to, from, customer ? Named(*customer) : Whose());
}

SqlText TCustomerFigures::OtherSql(const QDate &to, const QDate &from, const QString *customer)
{
    return OtherSql(to, from, customer ? Named(*customer) : Whose());
}

SqlText TCustomerFigures::BillSql(const QDate &to, const QDate &from, const Whose &whose)
{
    return QStringLiteral("Select BillUser || '' As KeptName, Sum(%1) As KeptSales, Sum(%2) As KeptReturns, Sum(%3) As KeptPaid, "
                          "0 As KeptOther From Bill Where ")
               .arg(KeptTotals::SalesFen(), KeptTotals::ReturnsFen(), KeptTotals::PaidFen())
           + Where(whose, QStringLiteral("BillUser")) + Span(QStringLiteral("BillCreateTime"), to, from)
           + QStringLiteral(" Group By ") + ByExpression(QStringLiteral("BillUser"));
}

SqlText TCustomerFigures::OtherSql(const QDate &to, const QDate &from, const Whose &whose)
{
    return QStringLiteral("Select SGCustomer || '' As KeptName, 0 As KeptSales, 0 As KeptReturns, 0 As KeptPaid, Sum(%1) As KeptOther "
                          "From SG Where ")
               .arg(KeptTotals::OtherFen())
           + Where(whose, QStringLiteral("SGCustomer")) + Span(QStringLiteral("SGDate"), to, from)
           + QStringLiteral(" Group By ") + ByExpression(QStringLiteral("SGCustomer"));
}

bool TCustomerFigures::Load(const QDate &to, const QDate &from) { return Run(to, from, Whose()); }

bool TCustomerFigures::LoadCustomer(const QString &name, const QDate &to, const QDate &from)
{
    return Run(to, from, Named(name));
}

bool TCustomerFigures::LoadCustomers(const QList<int> &customers, const QDate &to)
{
    if (customers.isEmpty()) {
        sums_.clear();
        return true;
    }
    const QString keys = KeysIn(QStringLiteral("CustomerIndex"), customers);
    return Run(to, QDate(), [keys](const QString &column) {
        return SqlText(QStringLiteral("(%1 In (Select CustomerName From Customer Where %2))").arg(column, keys));
    });
}

bool TCustomerFigures::ListedTotal(const SqlText &list, const QDate &to, CustomerSums &total)
{
    TCustomerFigures figures;
    if (!figures.Run(to, QDate(), Whose(), list))
        return false;
    total = figures.sums_.value(QString());
    return true;
}

bool TCustomerFigures::Add(const SqlText &sql, const QString &failure, int sign)
{
    TQuery q(QStringLiteral("CustomerFigures"));
    if (!RunQuery(q, sql, failure))
        return false;
    const bool named = q.HasField(QStringLiteral("KeptName"));
    sums_.reserve(sums_.size() + q.RecordCount());
    for (q.First(); !q.Eof(); q.Next()) {
        CustomerSums &s = sums_[named ? q.FieldByName(QStringLiteral("KeptName")).AsString() : QString()];
        s.sales += sign * q.FieldByName(QStringLiteral("KeptSales")).AsLargeInt();
        s.returns += sign * q.FieldByName(QStringLiteral("KeptReturns")).AsLargeInt();
        s.paidNet += sign * q.FieldByName(QStringLiteral("KeptPaid")).AsLargeInt();
        s.other += sign * q.FieldByName(QStringLiteral("KeptOther")).AsLargeInt();
    }
    return true;
}

bool TCustomerFigures::Run(const QDate &to, const QDate &from, const Whose &whose, const SqlText &over)
{
    const TReadSnapshot oneMoment;   // the kept totals and the rows beside them, as of one moment
    sums_.clear();
    // Over a list: each listed customer's rows, added up for all of them.
    auto taken = [&over](const SqlText &read) {
        if (over.text.isEmpty())
            return read;
        return SqlText(QStringLiteral("Select Sum(f.KeptSales) As KeptSales, Sum(f.KeptReturns) As KeptReturns, Sum(f.KeptPaid) As KeptPaid, "
                                      "Sum(f.KeptOther) As KeptOther From (")
                           + TQuery::Unordered(over.text) + QStringLiteral(") listed Join ("),
                       over.params)
               + read + SqlText(QStringLiteral(") f On f.KeptName = listed.CustomerName"));
    };
    const QString billFailure = QStringLiteral("统计客户货款时出错");
    // Up to a date: what is kept, less what came after. A span: its own rows.
    const int sign = from.isValid() ? 1 : -1;
    if (!from.isValid()
        && !Add(taken(whose ? SqlText(QStringLiteral("Select * From KeptCustomer Where ")) + whose(QStringLiteral("KeptName"))
                            : SqlText(QStringLiteral("Select * From KeptCustomer"))),
                billFailure, 1))
        return false;
    return Add(taken(BillSql(to, from, whose)), billFailure, sign)
           && Add(taken(OtherSql(to, from, whose)), QStringLiteral("统计其它应收时出错"), sign);
}
