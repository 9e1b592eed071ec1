#include "figures/AgeingReport.h"

#include "figures/AgeingFigures.h"
#include "figures/ReportRows.h"
#include "sheets/ListSheet.h"
#include "core/NumberTexts.h"
#include "db/Money.h"

namespace AgeingReport {

namespace {
struct Part {
    QString caption;
    QString total;
    const QVector<CustomerAgeing> *list;
    int sign;   // the shop's debts are shown as what it owes
};

QList<Part> Parts(const TAgeingFigures &ageing)
{
    return {{QStringLiteral("应收账款（客户欠本店）"), QStringLiteral("应收合计"), &ageing.Receivable(), 1},
            {QStringLiteral("应付账款（本店欠客户）"), QStringLiteral("应付合计"), &ageing.Payable(), -1}};
}

QString Yuan(qint64 fen) { return MoneyText(FenToYuan(fen)); }
} // namespace

void Rows(const TAgeingFigures &ageing, TReportRows &rows)
{
    for (const Part &part : Parts(ageing)) {
        rows.Add({part.caption});
        for (const CustomerAgeing &a : *part.list) {
            QStringList cells{a.name, a.region};
            for (qint64 fen : a.bucket)
                cells << Yuan(part.sign * fen);
            cells << Yuan(part.sign * a.debt);
            rows.Add(cells);
        }
        QStringList cells{part.total, QString()};
        for (qint64 fen : TAgeingFigures::Totals(*part.list))
            cells << Yuan(part.sign * fen);
        rows.Add(cells);
    }
}

void Sheet(const TAgeingFigures &ageing, TListSheet &sheet)
{
    sheet.AddColumn(QStringLiteral("类别"), TListSheet::Text);
    sheet.AddColumn(QStringLiteral("客户名称"), TListSheet::Text);
    sheet.AddColumn(QStringLiteral("地区"), TListSheet::Text);
    for (const QString &caption : TAgeingFigures::BucketCaptions())
        sheet.AddColumn(caption, TListSheet::Money);
    sheet.AddColumn(QStringLiteral("合计"), TListSheet::Money);
    for (const Part &part : Parts(ageing)) {
        const QString kind = part.sign > 0 ? QStringLiteral("应收") : QStringLiteral("应付");
        for (const CustomerAgeing &a : *part.list) {
            QVariantList row{kind, a.name, a.region};
            for (qint64 fen : a.bucket)
                row << FenToYuan(part.sign * fen);
            row << FenToYuan(part.sign * a.debt);
            sheet.rows << row;
        }
    }
}

QString Heading(const QDate &asOf, const QString &region)
{
    const bool all = region.isEmpty() || region == QStringLiteral("所有");
    return QStringLiteral("截至") + DateText(asOf) + (all ? QString() : QStringLiteral("　地区：") + region);
}

} // namespace AgeingReport
