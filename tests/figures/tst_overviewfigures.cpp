// The figures of 经营概况 equal the monthly reports' over random bills, with
// the span across a year end and the same months a year earlier.
#include "figures/MonthlyReports.h"
#include "figures/OverviewFigures.h"
#include "figures/ProductFigures.h"
#include "figures/ReportRows.h"
#include "db/Money.h"
#include "stores/FinanceBillStore.h"
#include "stores/GoodsBillStore.h"
#include "stores/OtherReceivableStore.h"
#include "support/BooksEnv.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
QString Yuan(qint64 fen) { return MoneyText(FenToYuan(fen)); }
qint64 FenOf(const QString &text) { return Fen(text.toDouble()); }
} // namespace

class TestOverviewFigures : public QObject {
    Q_OBJECT
private slots:
    void equalToTheMonthlyReports_data();
    void equalToTheMonthlyReports();
};

void TestOverviewFigures::equalToTheMonthlyReports_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {3u, 36u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestOverviewFigures::equalToTheMonthlyReports()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    BooksEnv env;
    QStringList customers;
    for (int c = 0; c < 12; ++c) {
        customers << QStringLiteral("客户%1").arg(c) + (c == 3 ? "'" : "");
        env.AddCustomer(customers.last(), c % 2 ? "本地" : "省内");
    }
    const QList<int> accounts{env.AddAccount("现金"), env.AddAccount("银行")};
    QList<int> products;
    for (int p = 0; p < 13; ++p)
        products << env.AddProduct(QStringLiteral("鞋%1").arg(p), QStringLiteral("T%1").arg(p), 10, QStringLiteral("P%1").arg(p));
    auto pick = [&rng](const auto &list) { return list[int(rng.bounded(quint32(list.size())))]; };
    // Bills from October 2022 to March 2024.
    const QDate start(2022, 10, 1);
    auto day = [&] { return start.addDays(int(rng.bounded(548u))); };
    int serial = 0;
    for (int step = 0; step < 160; ++step) {
        const quint32 op = rng.bounded(10u);
        if (op < 7) {
            GoodsBill bill;
            bill.sales = op < 5;
            bill.date = day();
            bill.customer = pick(customers);
            bill.serial = QStringLiteral("G%1").arg(++serial);
            bill.account = rng.bounded(2u) ? pick(accounts) : 1;
            bill.paid = bill.account > 1 ? double(rng.bounded(0, 50000)) / 100 : 0;
            for (int l = 0; l < int(rng.bounded(1u, 4u)); ++l) {
                GoodsLine &line = bill.lines[l];
                line.product = pick(products);
                for (int k = 0; k < 10; ++k)
                    if (rng.bounded(3u) == 0) {
                        const int n = int(rng.bounded(1u, 5u));
                        line.pieces += n;
                        line.sizes[k] = QString::number(n);
                    }
                line.price = double(rng.bounded(1, 2000000)) / 10000;
            }
            QVERIFY(TGoodsBillStore::SaveNew(bill) > 0);
        } else if (op < 9) {
            if (rng.bounded(5u) == 0) {
                // Money on account 1 is no money.
                env.AddBill("财务收入单", pick(customers), day(), 50, 50, 1);
                continue;
            }
            FinanceBill bill;
            bill.income = op == 7;
            bill.account = pick(accounts);
            bill.date = day();
            bill.customer = pick(customers);
            bill.amount = double(rng.bounded(1, 300000)) / 100;
            bill.serial = QStringLiteral("F%1").arg(++serial);
            QVERIFY(TFinanceBillStore::SaveNew(bill) > 0);
        } else {
            QVERIFY(TOtherReceivableStore::Add(OtherReceivable{0, pick(customers), day(), double(rng.bounded(1, 9000)) / 100, "r"}) > 0);
        }
    }
    // Trade with someone the summary does not list stays out of both.
    env.AddBill("出货单", "路人", QDate(2023, 12, 5), 777, 777, accounts[0]);

    TOverviewFigures overview;
    const QDate first(2023, 11, 1), last(2024, 2, 1), stockAsOf(2024, 2, 20);
    QVERIFY(overview.Load(first, last, stockAsOf));
    QCOMPARE(overview.Months().size(), 4);
    QCOMPARE(overview.YearEarlier().size(), 4);

    QHash<QString, qint64> customerSales;
    QHash<int, QPair<int, qint64>> productOut;   // pairs, fen
    int pairsOut = 0;
    for (int i = 0; i < 4; ++i) {
        const QDate month = first.addMonths(i);
        for (const MonthTrade &t : {overview.Months()[i], overview.YearEarlier()[i]}) {
            QCOMPARE(t.month, t.month == month ? month : month.addYears(-1));
            TReportRows summary;
            QVERIFY(MonthlyReports::CustomerSummary("所有", t.month, summary));
            const QStringList total = summary.Line(summary.Count() - 1);
            QCOMPARE(total[0], QStringLiteral("总合计"));
            QCOMPARE(Yuan(t.received - t.paidOut), total[1]);
            QCOMPARE(Yuan(t.returns), total[2]);
            QCOMPARE(Yuan(t.sales), total[3]);
            if (t.month != month)
                continue;
            for (int r = 0; r + 1 < summary.Count(); ++r)
                customerSales[summary.Line(r)[0]] += FenOf(summary.Line(r)[3]);
            TReportRows productRows;
            QVERIFY(MonthlyReports::ProductSummary(month, productRows));
            for (int p = 0; p < products.size(); ++p) {
                const QStringList line = productRows.Line(p);
                productOut[products[p]].first += line[5].toInt();
                productOut[products[p]].second += FenOf(line[7]);
            }
            pairsOut += productRows.Line(productRows.Count() - 1)[5].toInt();
        }
    }

    // The ten biggest customers by sales: their sales as the summaries add them up.
    QList<qint64> sales = customerSales.values();
    std::sort(sales.begin(), sales.end(), std::greater<>());
    QCOMPARE(overview.TopCustomers().size(), 10);
    for (int i = 0; i < overview.TopCustomers().size(); ++i) {
        const Ranked &r = overview.TopCustomers()[i];
        QCOMPARE(r.fen, customerSales.value(r.name));
        QCOMPARE(r.fen, sales[i]);
    }
    // The ten best-selling products, in pairs and money, as the product summaries.
    QList<int> pairs;
    for (const auto &p : productOut)
        pairs << p.first;
    std::sort(pairs.begin(), pairs.end(), std::greater<>());
    QCOMPARE(overview.TopProducts().size(), 10);
    for (int i = 0; i < overview.TopProducts().size(); ++i) {
        const Ranked &r = overview.TopProducts()[i];
        QCOMPARE(r.pairs, productOut.value(r.index).first);
        QCOMPARE(r.fen, productOut.value(r.index).second);
        QCOMPARE(r.pairs, pairs[i]);
        QCOMPARE(overview.SellThroughs()[i].product, r.index);
        QCOMPARE(overview.SellThroughs()[i].sold.Total(), r.pairs);   // every size here is a whole number
    }
    // Sizes: the pairs sold add up to what went out; the stock is the size stock's.
    QCOMPARE(overview.SoldBySize().Total(), pairsOut);
    TProductFigures stock;
    QVERIFY(stock.LoadSizes(stockAsOf));
    for (int k = 0; k < 10; ++k) {
        int expected = 0;
        for (int p : products)
            expected += stock.SizesOf(p).size[k];
        QCOMPARE(overview.StockBySize().size[k], expected);
    }
    QVERIFY(env.notices.messages.isEmpty());
}

QTEST_MAIN(TestOverviewFigures)
#include "tst_overviewfigures.moc"
