#pragma once
// 账龄分析 as a printout and a sheet: the customers who owe the shop, then
// those the shop owes (their amounts without sign, as what the shop owes),
// each list with its totals. Widget-free.

#include <QDate>
#include <QString>

class TAgeingFigures;
class TListSheet;
class TReportRows;

namespace AgeingReport {

// Report lines: name, region, the five buckets, the debt (cells 1 to 8).
void Rows(const TAgeingFigures &ageing, TReportRows &rows);
// The same lines as a sheet, with a column saying which list each is in.
void Sheet(const TAgeingFigures &ageing, TListSheet &sheet);
// "截至2024-6-30" with the region when one is chosen.
QString Heading(const QDate &asOf, const QString &region);

} // namespace AgeingReport
