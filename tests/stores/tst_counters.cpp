// Several counters on one set of books: a change made from an older reading
// is refused, names and numbers stay unique, and counters saving, renaming and
// computing reports at the same moment (separate processes, one killed
// mid-save) leave every acknowledged bill whole and every figure equal to its rows.
#include "db/KeptTotals.h"
#include "figures/MonthlyReports.h"
#include "figures/ReportRows.h"
#include "core/Clock.h"
#include "core/Notice.h"
#include "db/Money.h"
#include "core/ProgramFiles.h"
#include "db/ShareDM.h"
#include "stores/BillNumbers.h"
#include "stores/CustomerStore.h"
#include "stores/FinanceBillStore.h"
#include "stores/GoodsBillStore.h"
#include "stores/ProductStore.h"
#include "support/BooksEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {
const QDate Day(2024, 3, 15);
const QStringList Customers{"张'三", "李四", "王五", "赵六"};

GoodsBill Sale(const QString &customer, const QList<int> &products, quint32 seed)
{
    QRandomGenerator rng(seed);
    GoodsBill bill;
    bill.customer = customer;
    bill.date = Day.addDays(-int(rng.bounded(30u)));
    bill.account = 1;
    for (int i = 0; i < GoodsBill::LineCount; ++i) {
        GoodsLine &line = bill.lines[i];
        line.product = products[(i + int(seed)) % products.size()];
        line.sizes[i % 10] = QString::number(1 + i);
        line.pieces = 1 + i;
        line.price = double(rng.bounded(1u, 100000u)) / 100;
        line.sum = RoundMoney(line.pieces * line.price);
        bill.total += line.sum;
    }
    return bill;
}

// The next number the series proposes, as an editor opening now would.
QString Proposal(int settingIndex)
{
    TQuery q(QStringLiteral("Proposal"));
    q.Open(QStringLiteral("Select SettingValue From Setting Where SettingIndex = ?"), {settingIndex});
    return BillNumbers::Next(q.FieldByName(QStringLiteral("SettingValue")).AsString());
}

// One counter in a process of its own, on the books of the program folder `dir`:
// "save N" saves N sales bills, saying "saved <BillIndex> <number>" as each is
// acknowledged, and changes ("changed <BillIndex>") or deletes ("deleted
// <BillIndex>") every other one of its own bills again; "change N" renames a
// customer back and forth, adds customers, saves income bills and computes two
// monthly reports, N rounds.
int RunCounter(const QStringList &args)
{
    const QString dir = args.value(2), role = args.value(3);
    const int rounds = args.value(4).toInt();
    const quint32 seed = args.value(5).toUInt();
    SetProgramDirOverride(dir);
    ProgramDir = dir + QLatin1Char('/');
    Clock::Fix(Day);
    NoticeScript notices;
    Notice::Install([&](const QString &text) { notices.Tell(text); },
                    [&](const QString &caption, const QString &question) { return notices.Ask(caption, question); });
    ShareDataModule = new TShareDataModule;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QList<int> products;
    {
        TQuery q(QStringLiteral("Products"));
        q.Open(QStringLiteral("Select ProductIndex From Product Where ProductIndex > 1 Order By ProductIndex"));
        for (q.First(); !q.Eof(); q.Next())
            products << q.FieldByName(QStringLiteral("ProductIndex")).AsInteger();
    }
    int previous = 0;
    for (int i = 0; i < rounds; ++i) {
        if (role == QLatin1String("save")) {
            GoodsBill bill = Sale(Customers[int((seed + i) % Customers.size())], products, seed * 1000 + i);
            bill.serial = bill.proposed = Proposal(1);
            QString serial;
            const int index = TGoodsBillStore::SaveNew(bill, &serial);
            if (index > 0)
                std::printf("saved %d %s\n", index, qPrintable(serial));
            // The bill before is changed or deleted again: its own, so no other counter changed it meanwhile.
            if (i % 2 == 1 && previous > 0) {
                if (i % 4 == 1) {
                    GoodsBill stored;
                    if (TGoodsBillStore::Load(previous, stored)) {
                        stored.lines[0].sizes[0] = QString::number(stored.lines[0].sizes[0].toInt() + 1);
                        stored.lines[0].pieces += 1;
                        stored.customer = Customers[int((seed + i + 1) % Customers.size())];
                        if (TGoodsBillStore::SaveChanged(stored))
                            std::printf("changed %d\n", previous);
                    }
                } else if (TGoodsBillStore::Delete(previous)) {
                    std::printf("deleted %d\n", previous);
                }
            }
            previous = index;
        } else {
            TQuery q(QStringLiteral("Regular"));
            q.Open(QStringLiteral("Select CustomerIndex, CustomerName, CustomerVersion From Customer Where CustomerName Like '老客%'"));
            const Customer regular{q.FieldByName(QStringLiteral("CustomerIndex")).AsInteger(),
                                   q.FieldByName(QStringLiteral("CustomerName")).AsString() == QStringLiteral("老客甲") ? QStringLiteral("老客乙")
                                                                                                                       : QStringLiteral("老客甲"),
                                   QStringLiteral("本地"), 0, q.FieldByName(QStringLiteral("CustomerVersion")).AsInteger()};
            if (TCustomerStore::Change(regular) == TCustomerStore::Saved)
                std::printf("renamed %s\n", qPrintable(regular.name));
            TCustomerStore::Create(Customer{0, QStringLiteral("新客%1-%2").arg(seed).arg(i), QStringLiteral("省内"), 1.5});
            FinanceBill income;
            income.account = 2;
            income.date = Day;
            income.customer = Customers[i % Customers.size()];
            income.amount = 0.01 * (i + 1);
            income.serial = income.proposed = Proposal(3);
            if (TFinanceBillStore::SaveNew(income) > 0)
                std::printf("income\n");
            TReportRows summary, stock;
            if (MonthlyReports::CustomerSummary(QString(), Day, summary) && MonthlyReports::ProductSummary(Day, stock))
                std::printf("reported %d %d\n", summary.Count(), stock.Count());
        }
    }
    for (const QString &message : notices.messages)
        std::printf("message %s\n", qPrintable(QString(message).replace(QLatin1Char('\n'), QLatin1String(" | "))));
    return 0;
}
} // namespace

class TestCounters : public QObject {
    Q_OBJECT
private slots:
    void changeFromAnOlderReadingIsRefused_data();
    void changeFromAnOlderReadingIsRefused();
    void namesAndNumbersStayUnique();
    void countersAtOnce();
};

void TestCounters::changeFromAnOlderReadingIsRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("message");
    QTest::newRow("goods bill") << "goods" << "该单据已被其他电脑修改，请关闭后重新打开";
    QTest::newRow("finance bill") << "finance" << "该单据已被其他电脑修改，请关闭后重新打开";
    QTest::newRow("customer") << "customer" << "该客户资料已被其他电脑修改，请关闭后重新打开";
    QTest::newRow("product") << "product" << "该货品已被其他电脑修改，请关闭后重新打开";
    QTest::newRow("bill whose customer was renamed") << "renamed" << "该单据已被其他电脑修改，请关闭后重新打开";
    QTest::newRow("bill whose product was deleted") << "product gone" << "该单据已被其他电脑修改，请关闭后重新打开";
}

void TestCounters::changeFromAnOlderReadingIsRefused()
{
    QFETCH(QString, record);
    QFETCH(QString, message);
    BooksEnv env;
    const int zhang = env.AddCustomer("张'三");
    const int shoe = env.AddProduct("皮鞋", "A1", 10, "P1");
    const int boot = env.AddProduct("靴", "B1", 20, "P2");
    GoodsBill sale = Sale("张'三", {shoe, boot}, 1);
    sale.serial = "XS10001";
    const int goods = TGoodsBillStore::SaveNew(sale);
    FinanceBill income;
    income.account = 1;
    income.date = Day;
    income.customer = "张'三";
    income.amount = 5;
    income.serial = "SR10001";
    const int finance = TFinanceBillStore::SaveNew(income);
    QVERIFY(goods > 0 && finance > 0);

    // This counter reads the record; another one changes it; this one saves what it read.
    bool saved = true;
    QString kept;   // what the other counter wrote, still in the books afterwards
    if (record == "goods" || record == "renamed" || record == "product gone") {
        GoodsBill mine;
        QVERIFY(TGoodsBillStore::Load(goods, mine));
        if (record == "goods") {
            GoodsBill theirs;
            QVERIFY(TGoodsBillStore::Load(goods, theirs));
            theirs.remark = "theirs";
            QVERIFY(TGoodsBillStore::SaveChanged(theirs));
        } else if (record == "renamed") {
            QCOMPARE(TCustomerStore::Change(Customer{zhang, "张'三丰", "本地", 0, 0}), TCustomerStore::Saved);
        } else {
            QVERIFY(TProductStore::Delete(boot));
        }
        mine.remark = "mine";
        saved = TGoodsBillStore::SaveChanged(mine);
        kept = env.Scalar("Select BillRemark || '/' || BillUser From Bill Where BillIndex = ?", {goods}).toString();
        QCOMPARE(kept, record == "goods" ? QString("theirs/张'三") : record == "renamed" ? QString("/张'三丰") : QString("/张'三"));
    } else if (record == "finance") {
        auto load = [&](FinanceBill &bill) {
            bill = income;
            bill.index = finance;
            bill.version = env.Scalar("Select BillVersion From Bill Where BillIndex = ?", {finance}).toInt();
        };
        FinanceBill mine, theirs;
        load(mine);
        load(theirs);
        theirs.amount = 7;
        QVERIFY(TFinanceBillStore::SaveChanged(theirs));
        mine.amount = 9;
        saved = TFinanceBillStore::SaveChanged(mine);
        QCOMPARE(env.Scalar("Select BillMoney From Bill Where BillIndex = ?", {finance}).toDouble(), 7.0);
    } else if (record == "customer") {
        QCOMPARE(TCustomerStore::Change(Customer{zhang, "张'三", "省内", 3, 0}), TCustomerStore::Saved);
        saved = TCustomerStore::Change(Customer{zhang, "张'三", "其它", 4, 0}) == TCustomerStore::Saved;
        QCOMPARE(env.Scalar("Select CustomerRegion From Customer Where CustomerIndex = ?", {zhang}).toString(), QString("省内"));
    } else {
        QVERIFY(TProductStore::Change(Product{shoe, "皮鞋", "A2", "P1", "", 10, 0}));
        saved = TProductStore::Change(Product{shoe, "皮鞋", "A3", "P1", "", 10, 0});
        QCOMPARE(env.Scalar("Select ProductType From Product Where ProductIndex = ?", {shoe}).toString(), QString("A2"));
    }
    QVERIFY(!saved);
    QCOMPARE(env.notices.messages, QStringList{message});
    // The figures are those of what the books hold.
    bool ok = false;
    QCOMPARE(KeptTotals::Differences(ShareDataModule->Connection(), &ok), QStringList());
    QVERIFY(ok);
}

void TestCounters::namesAndNumbersStayUnique()
{
    BooksEnv env;
    env.AddCustomer("张'三");
    env.AddAccount("银行");
    const int shoe = env.AddProduct("皮鞋", "A1", 10, "P1");
    QCOMPARE(TCustomerStore::Create(Customer{0, "张'三", "本地", 0}), TCustomerStore::NameTaken);
    QCOMPARE(env.notices.messages, QStringList{"该帐客户名已经存在，请重新操作"});

    // What a counter's check could miss, the books refuse themselves.
    for (const QString &sql : {QString("Insert Into Customer (CustomerName) Values ('张''三')"),
                               QString("Insert Into Account (AccountName) Values ('银行')")})
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, env.Exec(sql));

    GoodsBill first = Sale("张'三", {shoe}, 1), second = Sale("张'三", {shoe}, 2);
    first.serial = "XS10001";
    second.serial = "XS10002";
    QVERIFY(TGoodsBillStore::SaveNew(first) > 0);
    const int index = TGoodsBillStore::SaveNew(second);
    QVERIFY(index > 0);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, env.Exec("Update Bill Set BillSerial = 'XS10001' Where BillIndex = ?", {index}));
    // A number another bill of the kind has is refused on a change too; nothing is written.
    env.notices.messages.clear();
    QVERIFY(TGoodsBillStore::Load(index, second));
    second.serial = "XS10001";
    second.remark = "changed";
    QVERIFY(!TGoodsBillStore::SaveChanged(second));
    QCOMPARE(env.notices.messages, QStringList{"单据编号“XS10001”已被使用，请换一个编号"});
    QCOMPARE(env.Scalar("Select BillSerial || BillRemark From Bill Where BillIndex = ?", {index}).toString(), QString("XS10002"));
    // Bills without a number are many.
    for (int i = 0; i < 2; ++i) {
        GoodsBill unnumbered = Sale("张'三", {shoe}, 3);
        QVERIFY(TGoodsBillStore::SaveNew(unnumbered) > 0);
    }
}

void TestCounters::countersAtOnce()
{
    BooksEnv env;
    for (const QString &name : Customers)
        env.AddCustomer(name);
    env.AddCustomer("老客甲");
    env.AddAccount("银行");
    for (int i = 0; i < 8; ++i)
        env.AddProduct(QString("鞋%1").arg(i), "T", 10, QString("P%1").arg(i));
    ShareDataModule->Disconnect();

    constexpr int Savers = 3, Bills = 300, Rounds = 40;
    QList<QProcess *> counters;
    auto start = [&](const QString &role, int rounds, int seed) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--counter", env.Dir().chopped(1), role, QString::number(rounds), QString::number(seed)});
        QVERIFY(p->waitForStarted());
        counters << p;
    };
    for (int i = 0; i < Savers; ++i)
        start("save", Bills, i + 1);
    start("change", Rounds, 7);
    // A fifth counter is killed in the middle of its saving.
    start("save", 100000, 9);
    QProcess *killed = counters.last();
    QByteArray killedOutput;
    QElapsedTimer waited;
    waited.start();
    while (killedOutput.count("saved ") < 30 && waited.elapsed() < 120000) {
        killed->waitForReadyRead(100);
        killedOutput += killed->readAllStandardOutput();
    }
    QVERIFY(killedOutput.count("saved ") >= 30);
    ::kill(pid_t(killed->processId()), SIGKILL);
    killed->waitForFinished();
    killedOutput += killed->readAllStandardOutput();

    QStringList acknowledged, messages;
    QSet<QString> deleted;
    int renames = 0, reports = 0, incomes = 0, changes = 0;
    for (QProcess *p : counters) {
        if (p != killed) {
            QVERIFY(p->waitForFinished(600000));
            QCOMPARE(p->exitCode(), 0);
        }
        const QByteArray out = p == killed ? killedOutput : p->readAllStandardOutput();
        for (const QString &line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("saved "))
                acknowledged << line.mid(6);
            else if (line.startsWith("deleted "))
                deleted << line.mid(8);
            else if (line.startsWith("changed "))
                ++changes;
            else if (line.startsWith("renamed "))
                ++renames;
            else if (line.startsWith("reported "))
                ++reports;
            else if (line == "income")
                ++incomes;
            else if (line.startsWith("message ") && p != killed)
                messages << line.mid(8);
        }
    }
    // On a server no counter's save fails. A file is one program's books: processes beside each other
    // there may wait out SQLite's busy timeout on a loaded machine, and such a save fails whole.
    // The same goes for the customer writes and income bills of the fourth process.
    const bool server = BooksEnv::OnServer();
    if (!server) {
        const QStringList whole{"单据保存失败，未作任何修改", "单据删除失败，未作任何修改", "客户资料修改失败", "客户保存失败"};
        messages.removeIf([&](const QString &m) { return whole.contains(m.section(" | ", 0, 0)); });
    }
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    QVERIFY(acknowledged.size() >= (server ? Savers * Bills : Savers * Bills / 2) + 30);
    QVERIFY(server ? renames == Rounds : renames > 0 && renames <= Rounds);
    QCOMPARE(reports, Rounds);
    // Saves, changes and deletes of one counter never failed for another's.
    QVERIFY(server ? deleted.size() >= Savers * Bills / 4 : !deleted.isEmpty());
    QVERIFY(server ? changes >= Savers * Bills / 4 : changes > 0);
    QVERIFY(server ? incomes == Rounds : incomes > 0 && incomes <= Rounds);

    // Every acknowledged bill not deleted since is there under its number, with its six lines.
    int kept = 0;
    for (const QString &ack : acknowledged) {
        const QStringList parts = ack.split(' ');
        const QString number = env.Scalar("Select BillSerial From Bill Where BillIndex = ?", {parts[0].toInt()}).toString();
        QCOMPARE(number, deleted.contains(parts[0]) ? QString() : parts[1]);
        kept += deleted.contains(parts[0]) ? 0 : 1;
    }
    const int goods = env.Scalar("Select Count(*) From Bill Where BillKind = '出货单'").toInt();
    // The killed counter may have saved one bill, or deleted one, without saying so.
    QVERIFY2(qAbs(goods - kept) <= 1, qPrintable(QString("%1 %2").arg(goods).arg(kept)));
    QCOMPARE(env.Scalar("Select Count(*) From Bill Where BillKind = '出货单' And "
                        "(Select Count(*) From Store Where StoreBill = BillIndex) <> 6").toInt(), 0);
    QCOMPARE(env.Scalar("Select Count(*) From (Select BillKind, BillSerial From Bill Where BillSerial <> '' "
                        "Group By BillKind, BillSerial Having Count(*) > 1) twice").toInt(), 0);
    bool ok = false;
    QCOMPARE(KeptTotals::Differences(ShareDataModule->Connection(), &ok), QStringList());
    QVERIFY(ok);
    qDeleteAll(counters);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--counter"))
        return RunCounter(args);
    TestCounters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_counters.moc"
