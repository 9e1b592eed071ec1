// 经营概况 draws its figures: each chart holds the series and values of the
// figures behind it, the window keeps its size, and 账龄分析 prints from the
// customer page.
#include "app/MainForm.h"
#include "cards/CustomerPage.h"
#include "reportengine/Report.h"
#include "reports/OverviewForm.h"
#include "db/Money.h"
#include "support/TestEnv.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
const QDate Today(2024, 2, 10);

// "label=v1,v2,..." of every bar set and line of a chart.
QStringList Series(QChartView *view)
{
    QStringList all;
    for (QAbstractSeries *s : view->chart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            for (QBarSet *set : bars->barSets()) {
                QStringList values;
                for (int i = 0; i < set->count(); ++i)
                    values << QString::number(set->at(i));
                all << set->label() + "=" + values.join(',');
            }
        if (auto *line = qobject_cast<QLineSeries *>(s)) {
            QStringList values;
            for (const QPointF &p : line->points())
                values << QString::number(p.y());
            all << line->name() + "=" + values.join(',');
        }
    }
    return all;
}

QString Values(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v);
    return texts.join(',');
}
} // namespace

class TestOverview : public QObject {
    Q_OBJECT
private slots:
    void chartsHoldTheirFigures();
    void ageingPrintsFromTheCustomerPage();
};

void TestOverview::chartsHoldTheirFigures()
{
    TestEnv env;
    env.StartAsFinance();
    FormMain->DateTimePicker1->setDate(Today);
    env.AddCustomer("𠮷张'三");
    env.AddCustomer("李四", "省内");
    const int bank = env.AddAccount("银行");
    const int shoe = env.AddProduct("皮鞋", "A1", 10, "P1");
    const int boot = env.AddProduct("靴子", "B2", 10, "P2");
    env.AddLine(env.AddBill("进货单", "李四", Today.addMonths(-3), -500), shoe, 50);
    env.AddLine(env.AddBill("出货单", "𠮷张'三", Today.addDays(-3), 123.45, 20, bank), shoe, -4);
    env.AddLine(env.AddBill("出货单", "李四", Today.addMonths(-13), 88, 0), boot, -2);
    env.AddLine(env.AddBill("出货单", "李四", Today.addMonths(-1), 60.5), boot, -3);
    env.AddBill("财务收入单", "李四", Today.addDays(-1), 30, 30, bank);

    QStringList checked;
    env.script.Then([&](QDialog *window) {
        auto *o = qobject_cast<TFormOverview *>(window);
        QVERIFY(o);
        const TOverviewFigures &f = o->Figures();
        QCOMPARE(f.Months().size(), 12);
        QList<double> sales, earlier, returns, received, paid;
        for (int i = 0; i < 12; ++i) {
            sales << FenToYuan(f.Months()[i].sales);
            earlier << FenToYuan(f.YearEarlier()[i].sales);
            returns << FenToYuan(f.Months()[i].returns);
            received << FenToYuan(f.Months()[i].received);
            paid << FenToYuan(f.Months()[i].paidOut);
        }
        QCOMPARE(sales.last(), 123.45);
        QCOMPARE(earlier[10], 88.0);
        QCOMPARE(Series(o->TradeChart), QStringList({"销售=" + Values(sales), "去年同期销售=" + Values(earlier),
                                                     "退货及进货=" + Values(returns), "收款=" + Values(received), "付款=" + Values(paid)}));
        QCOMPARE(o->TradeTable->rowCount(), 12);

        QList<double> customerSales, productPairs;
        for (const Ranked &r : f.TopCustomers())
            customerSales << FenToYuan(r.fen);
        for (const Ranked &r : f.TopProducts())
            productPairs << r.pairs;
        QCOMPARE(customerSales, QList<double>({123.45, 60.5}));
        QCOMPARE(Series(o->CustomerChart), QStringList{"销售额=" + Values(customerSales)});
        QCOMPARE(Series(o->ProductChart), QStringList{"销售双数=" + Values(productPairs)});
        QCOMPARE(o->CustomerTable->rowCount(), 2);

        QList<double> sold, stock;
        for (int k = 0; k < 10; ++k)
            sold << f.SoldBySize().size[k], stock << f.StockBySize().size[k];
        QCOMPARE(sold.first(), 7.0);
        QCOMPARE(stock.first(), 41.0);   // 50 in, 4 and 3 out, 2 more out a year ago
        QCOMPARE(Series(o->SizeChart), QStringList({"售出双数=" + Values(sold), "库存双数=" + Values(stock)}));
        QCOMPARE(o->SellThroughTable->rowCount(), 2);

        const QVector<qint64> owed = TAgeingFigures::Totals(o->Ageing().Receivable());
        const QVector<qint64> owing = TAgeingFigures::Totals(o->Ageing().Payable());
        QList<double> receivable, payable;
        for (int b = 0; b < 5; ++b)
            receivable << FenToYuan(owed[b]), payable << FenToYuan(-owing[b]);
        QCOMPARE(Series(o->AgeingChart), QStringList({"应收=" + Values(receivable), "应付=" + Values(payable)}));
        QCOMPARE(o->AgeingTable->rowCount(), 2);   // 张'三 owes; the shop owes 李四

        // Saved as PDF: the charts' words are text a reader can search.
        o->resize(1400, 900);
        o->show();
        o->PageControl->setCurrentIndex(1);
        QCoreApplication::processEvents();
        env.script.saveFile = env.Dir() + QStringLiteral("概况");
        o->PdfButton->click();
        QProcess run;
        run.start(QStringLiteral("pdftotext"), {env.Dir() + QStringLiteral("概况.pdf"), QStringLiteral("-")});
        QVERIFY(run.waitForFinished(60000) && run.exitCode() == 0);
        const QString text = QString::fromUtf8(run.readAllStandardOutput());
        for (const QString &expected : {QStringLiteral("经营概况"), QStringLiteral("𠮷张'三"), QStringLiteral("李四")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " in " + text));
        checked << "charts";
        o->resize(900, 640);
        o->reject();
    });
    FormMain->ActionOverview->trigger();
    QCOMPARE(checked, QStringList{"charts"});
    QCOMPARE(env.script.modals.last(), QStringLiteral("FormOverview"));

    // Opened again: the size it was left with.
    env.script.Then([&](QDialog *window) {
        checked << QStringLiteral("%1x%2").arg(window->width()).arg(window->height());
        window->reject();
    });
    FormMain->ActionOverview->trigger();
    QCOMPARE(checked.last(), QStringLiteral("900x640"));
    QVERIFY(env.script.messages.isEmpty());
}

void TestOverview::ageingPrintsFromTheCustomerPage()
{
    TestEnv env;
    env.InstallTemplates();
    env.StartAsFinance();
    FormMain->DateTimePicker1->setDate(Today);
    env.AddCustomer("张'三");
    env.AddCustomer("供应商");
    env.AddBill("出货单", "张'三", Today.addDays(-40), 100);
    env.AddBill("进货单", "供应商", Today.addDays(-200), -300);
    env.script.Then([](QDialog *window) { window->reject(); });
    FormMain->TabSheet8->ActionAgeingExecute();
    QVERIFY(env.script.messages.isEmpty());
    const QString text = FormMain->frReport1->PageTexts(0).join('|');
    QVERIFY2(text.contains("张'三|本地|0|100|0|0|0|100"), qPrintable(text));
    QVERIFY2(text.contains("供应商|本地|0|0|0|0|300|300"), qPrintable(text));
    QVERIFY(FormMain->frReport1->HasExportList());
    QCOMPARE(FormMain->frReport1->ExportSheet().rows.size(), 2);
}

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
