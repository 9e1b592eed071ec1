// Ageing of what customers owe: the debt split by the age of the newest
// charges that make it up, adding up to the customer's debt to the fen.
#include "figures/AgeingFigures.h"
#include "figures/CustomerFigures.h"
#include "db/Money.h"
#include "support/BooksEnv.h"

#include <QTest>

namespace {
const QDate AsOf(2024, 6, 30);

// Events "what:days ago:amount", joined by ";": sale, return (a purchase bill),
// paidsale (a sale paid in full with it, on a real account), in, out (finance
// bills on a real account), in1 (an income on account 1), sg (other receivable).
void Book(BooksEnv &env, const QString &who, const QString &events, int bank)
{
    for (const QString &event : events.split(';', Qt::SkipEmptyParts)) {
        const QStringList p = event.split(':');
        const QString what = p[0];
        const QDate day = AsOf.addDays(-p[1].toInt());
        const double amount = p[2].toDouble();
        if (what == "sale")
            env.AddBill("出货单", who, day, amount);
        else if (what == "paidsale")
            env.AddBill("出货单", who, day, amount, amount, bank);
        else if (what == "return")
            env.AddBill("进货单", who, day, -amount);
        else if (what == "in")
            env.AddBill("财务收入单", who, day, amount, amount, bank);
        else if (what == "in1")
            env.AddBill("财务收入单", who, day, amount, amount, 1);
        else if (what == "out")
            env.AddBill("财务支出单", who, day, -amount, -amount, bank);
        else if (what == "sg")
            env.AddSG(who, day, amount);
        else
            QFAIL(qPrintable("unknown event " + what));
    }
}

QString Buckets(const CustomerAgeing &a)
{
    QStringList parts;
    for (qint64 fen : a.bucket)
        parts << QString::number(fen);
    return parts.join(',');
}
} // namespace

class TestAgeing : public QObject {
    Q_OBJECT
private slots:
    void bucketsAddUpToTheDebt_data();
    void bucketsAddUpToTheDebt();
    void sortedOldestFirstAndFilteredByRegion();
};

void TestAgeing::bucketsAddUpToTheDebt_data()
{
    QTest::addColumn<double>("opening");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("buckets");   // fen: 0-30, 31-60, 61-90, 91-180, over 180

    QTest::newRow("one sale") << 0.0 << "sale:10:100.01" << "10001,0,0,0,0";
    QTest::newRow("sale then part payment") << 0.0 << "sale:100:100;in:5:40" << "0,0,0,6000,0";
    QTest::newRow("payment larger than the oldest sale") << 0.0 << "sale:200:50;sale:45:80;in:10:70" << "0,6000,0,0,0";
    QTest::newRow("other receivables") << 0.0 << "sale:70:100;sg:20:30;sg:5:-10" << "3000,0,9000,0,0";
    QTest::newRow("opening debt is oldest") << 500.0 << "sale:15:100;in:3:150" << "10000,0,0,0,35000";
    QTest::newRow("a return") << 0.0 << "sale:40:200;return:10:50" << "0,15000,0,0,0";
    QTest::newRow("a customer the shop owes") << 0.0 << "return:100:300;return:20:200;out:5:250" << "-20000,0,0,-5000,0";
    QTest::newRow("payment on account 1 is no payment") << 0.0 << "sale:10:100;in1:5:100" << "10000,0,0,0,0";
    QTest::newRow("money paid with a sale settles older charges") << 0.0 << "sale:200:40;paidsale:10:100" << "4000,0,0,0,0";
    QTest::newRow("bucket edges") << 0.0 << "sale:30:1;sale:31:2;sale:60:3;sale:61:4;sale:90:5;sale:91:6;sale:180:7;sale:181:8"
                                  << "100,500,900,1300,800";
    QTest::newRow("after the working date") << 0.0 << "sale:-5:100;sale:31:30" << "0,3000,0,0,0";
    QTest::newRow("nothing owed") << 20.0 << "sale:3:80;in:1:100" << "";
    QTest::newRow("opening owed by the shop") << -100.0 << "sale:250:30" << "0,0,0,0,-7000";
}

void TestAgeing::bucketsAddUpToTheDebt()
{
    QFETCH(double, opening);
    QFETCH(QString, events);
    QFETCH(QString, buckets);
    BooksEnv env;
    const int bank = env.AddAccount("银行");
    env.AddCustomer("张'三", "本地", opening);
    env.AddCustomer("李四");   // owes nothing: listed nowhere
    Book(env, "张'三", events, bank);

    TAgeingFigures ageing;
    QVERIFY(ageing.Load(AsOf));
    TCustomerFigures figures;
    QVERIFY(figures.LoadCustomer("张'三", AsOf));
    const qint64 debt = figures.Of("张'三").DebtFen(opening);
    const QVector<CustomerAgeing> all = ageing.Receivable() + ageing.Payable();
    if (buckets.isEmpty()) {
        QCOMPARE(debt, 0);
        QVERIFY(all.isEmpty());
        return;
    }
    QCOMPARE(all.size(), 1);
    const CustomerAgeing a = all.first();
    QCOMPARE(a.name, QStringLiteral("张'三"));
    QCOMPARE(Buckets(a), buckets);
    QCOMPARE(a.debt, debt);
    qint64 sum = 0;
    for (qint64 fen : a.bucket)
        sum += fen;
    QCOMPARE(sum, debt);
    QCOMPARE(ageing.Receivable().size(), debt > 0 ? 1 : 0);
    QCOMPARE(TAgeingFigures::Totals(all).last(), debt);
    QVERIFY(env.notices.messages.isEmpty());
}

void TestAgeing::sortedOldestFirstAndFilteredByRegion()
{
    BooksEnv env;
    env.AddCustomer("新客", "本地");
    env.AddCustomer("老客", "省内");
    env.AddCustomer("中客", "本地");
    env.AddBill("出货单", "新客", AsOf.addDays(-3), 900);
    env.AddBill("出货单", "老客", AsOf.addDays(-300), 10);
    env.AddBill("出货单", "中客", AsOf.addDays(-300), 5);
    env.AddBill("出货单", "中客", AsOf.addDays(-100), 5);

    TAgeingFigures ageing;
    QVERIFY(ageing.Load(AsOf));
    QStringList names;
    for (const CustomerAgeing &a : ageing.Receivable())
        names << a.name;
    QCOMPARE(names, QStringList({"老客", "中客", "新客"}));
    QVERIFY(ageing.Load(AsOf, "本地"));
    names.clear();
    for (const CustomerAgeing &a : ageing.Receivable())
        names << a.name;
    QCOMPARE(names, QStringList({"中客", "新客"}));
    QVERIFY(ageing.Payable().isEmpty());
}

QTEST_MAIN(TestAgeing)
#include "tst_ageing.moc"
