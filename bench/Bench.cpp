#include "Bench.h"

#include "Elapsed.h"
#include "HandWrittenReports.h"
#include "HandWrittenSql.h"
#include "SeededRandom.h"
#include "ShopGenerator.h"
#include "bills/BillPrint.h"
#include "bills/BuySellForm.h"
#include "bills/LineGrid.h"
#include "ui/Windows.h"

#include <QAbstractItemView>
#include <QCompleter>
#include "cards/AccountPage.h"
#include "cards/BillPage.h"
#include "cards/CustomerPage.h"
#include "cards/StorePage.h"
#include "db/BooksAudit.h"
#include "grid/FooterGrid.h"
#include "grid/GridModel.h"
#include "sheets/ListSheet.h"
#include "sheets/SheetFile.h"
#include "sheets/XlsxWriter.h"
#include "masterdata/ImportForm.h"
#include "reportengine/Report.h"
#include "figures/BillSearch.h"
#include "reports/DataCentrePage.h"
#include "figures/AgeingFigures.h"
#include "figures/MonthlyReports.h"
#include "figures/OverviewFigures.h"
#include "figures/ReportRows.h"
#include "figures/SizeStockList.h"
#include "ui/BackgroundWork.h"
#include "core/Clock.h"
#include "app/Forms.h"
#include "app/LoginForm.h"
#include "app/MainForm.h"
#include "core/MonthSpan.h"
#include "core/ProgramFiles.h"
#include "core/SqlText.h"
#include "db/Money.h"
#include "db/ShareDM.h"
#include "stores/BillNumbers.h"
#include "stores/GoodsBillStore.h"
#include "support/JournalForm.h"
#include "bookfiles/BooksCopy.h"
#include "bookfiles/DailyBackup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QSqlRecord>
#include <algorithm>
#include <malloc.h>
#include <unistd.h>

namespace {

double ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

QVariantList Column(QSqlQuery q)
{
    QVariantList values;
    while (q.next())
        values << q.value(0);
    return values;
}

// What the rows a read gives take: texts as UTF-8, any other value 8 bytes.
double Bytes(QSqlDatabase db, const QString &sql, const QVariant &key)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(key);
    q.exec();
    double bytes = 0;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            if (!q.value(i).isNull())
                bytes += q.value(i).typeId() == QMetaType::QString ? q.value(i).toString().toUtf8().size() : 8;
    return bytes;
}

const QString ColdConnection = QStringLiteral("bench-cold");
} // namespace

TBench::TBench(const QString &shop, const QString &res, const QString &frf, const QDate &day, int runs)
    : shop_(shop), res_(res), frf_(frf), day_(day), runs_(runs), folder_(QDir(shop).absoluteFilePath(QStringLiteral("../bench-run-XXXXXX")))
{
}

TBench::~TBench()
{
    Dialogs::SetHandler(nullptr);
    Clock::Fix(QDate());
    SetProgramDirOverride(QString());
}

bool TBench::LayOut(QString &error)
{
    const QDir dir(folder_.path());
    if (!folder_.isValid() || !TShopGenerator::LayOut(shop_, res_, folder_.path(), &error))
        return false;
    dir.mkpath(QStringLiteral("Frf"));
    for (const QString &name : QDir(frf_).entryList({QStringLiteral("*.frf")}, QDir::Files))
        if (!QFile::copy(frf_ + QLatin1Char('/') + name, dir.filePath(QStringLiteral("Frf/") + name))) {
            error = QStringLiteral("cannot copy the report template %1").arg(name);
            return false;
        }
    return true;
}

THandWrittenSql TBench::Hand() const { return THandWrittenSql(ShareDataModule->Connection(), day_); }

THandWrittenReports TBench::HandReports() const { return THandWrittenReports(ShareDataModule->Connection(), day_); }

TBench::Times TBench::Measure(const Timed &program, const Timed &hand)
{
    Times times;
    const double warmUp = program();
    if (hand)
        hand();
    // Quick operations are the noisiest: they get more runs.
    const int runs = warmUp < QuickMs ? QuickRunsFactor * runs_ : runs_;
    for (int r = 0; r < runs; ++r) {
        times.program << program();
        if (hand)
            times.hand << hand();
    }
    return times;
}

void TBench::AcceptNextLogin()
{
    script_.Then([this](QDialog *d) {
        auto *login = qobject_cast<TFormLogin *>(d);
        if (!login) {
            faults_ << QStringLiteral("%1 opened where the login was expected").arg(d->objectName());
            return;
        }
        login->ComboBox1->setCurrentIndex(login->ComboBox1->findText(QStringLiteral("财务主管")));
        login->Edit1->setText(QStringLiteral("8888"));
        login->ActionLogin->trigger();
    });
}

void TBench::Clean(const QString &operation, const QStringList &expected)
{
    if (!script_.onModal.empty())
        faults_ << operation + QStringLiteral(": a window the script waited for never opened");
    script_.onModal.clear();
    for (const QString &message : std::as_const(script_.messages))
        if (!expected.contains(message))
            faults_ << operation + QStringLiteral(": the program said \"") + message + QStringLiteral("\"");
    script_.messages.clear();
    script_.modals.clear();
}

double TBench::StartUp()
{
    double atLogin = -1;
    QElapsedTimer timer;
    timer.start();
    CreateForms();
    FormMain->show();
    QCoreApplication::processEvents();
    script_.Then([&](QDialog *d) {
        atLogin = double(timer.nsecsElapsed()) / 1e6;
        if (auto *login = qobject_cast<TFormLogin *>(d))
            login->ActionClose->trigger();
    });
    const bool loggedIn = FormMain->FormShow();
    DestroyForms();
    if (loggedIn || atLogin < 0)
        faults_ << QStringLiteral("start-up did not stop at the login dialog");
    return atLogin;
}

// The program's ini reading against reading the same file's bytes whole: both linear.
TBench::Times TBench::IniWithBigValue()
{
    const QString file = folder_.filePath(QStringLiteral("Big.ini"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        faults_ << QStringLiteral("the big ini file cannot be written");
        return {};
    }
    out.write("[Kestrova]\nSaleLink=http://shop.example.cn/" + QByteArray(5 << 20, 'x') + "\n");
    out.close();
    QString value;
    Times times = Measure(
        [&] { return Elapsed([&] { value = ReadIniValue(QStringLiteral("Kestrova"), QStringLiteral("SaleLink"), QString(), file); }); },
        [&] {
            return Elapsed([&] {
                QFile in(file);
                in.open(QIODevice::ReadOnly);
                value = QString::fromUtf8(in.readAll()).section(QLatin1Char('='), 1).left(1023);
            });
        });
    QFile::remove(file);
    if (value.size() != 1023)
        faults_ << QStringLiteral("the big ini value was not cut to 1023 bytes");
    return times;
}

QStringList TBench::ShownFigures(int page) const
{
    QList<QLabel *> labels;
    switch (page) {
    case 0: labels = {FormMain->TabSheet8->TotalLabel, FormMain->TabSheet8->Value[1][0], FormMain->TabSheet8->Value[2][0]}; break;
    case 1: labels = {FormMain->TabSheet1->TotalLabel, FormMain->TabSheet1->Value[1][0], FormMain->TabSheet1->Value[2][0]}; break;
    case 2: labels = {FormMain->TabSheet7->TotalLabel, FormMain->TabSheet7->Value[2][0]}; break;
    case 3: labels = {FormMain->TabSheet2->TotalLabel, FormMain->TabSheet2->Under[0], FormMain->TabSheet2->Value[2][0]}; break;
    default: labels = {FormMain->TabSheet3->TotalLabel, FormMain->TabSheet3->Value[1][0], FormMain->TabSheet3->Value[2][0]}; break;
    }
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    QStringList figures;
    for (QLabel *label : labels)
        figures << number.match(label->text()).captured(0);
    return figures;
}

QString TBench::CheckFigures()
{
    FormMain->RefreshAllPages();
    THandWrittenSql hand = Hand();
    const QStringList names = {QStringLiteral("customer"), QStringLiteral("goods-bill"), QStringLiteral("finance-bill"),
                               QStringLiteral("stock"), QStringLiteral("account")};
    const QStringList expected[5] = {hand.CustomerPage(), hand.GoodsBillPage(), hand.FinanceBillPage(), hand.StockPage(),
                                     hand.AccountPage()};
    QStringList differ;
    for (int page = 0; page < 5; ++page) {
        // Cards beyond the list keep old texts; compare what the hand-written side found.
        const QStringList shown = ShownFigures(page).mid(0, expected[page].size());
        if (shown != expected[page])
            differ << names[page] + QStringLiteral(" page shows ") + shown.join(QStringLiteral(", ")) + QStringLiteral(", SQL gives ")
                          + expected[page].join(QStringLiteral(", "));
    }
    if (differ.isEmpty())
        return QStringLiteral("Figures: every page shows what the hand-written SQL computes (total and first card).");
    faults_ << differ;
    return QStringLiteral("Figures DIFFER:\n  ") + differ.join(QStringLiteral("\n  "));
}

// The refresh alone on a connection just made, as the one a login runs.
TBench::Times TBench::FirstRefresh()
{
    return Measure([] {
        ShareDataModule->Disconnect();
        ShareDataModule->Connection();
        return Elapsed([] { FormMain->RefreshAllPages(); });
    });
}

TBench::Times TBench::ColdLogin()
{
    return Measure(
        [this] {
            ShareDataModule->Disconnect();
            AcceptNextLogin();
            int result = 0;
            const double ms = Elapsed([&] { result = FormMain->CheckLogin(); });
            if (result != LoginAccepted)
                faults_ << QStringLiteral("a login on a cold connection was not accepted");
            return ms;
        },
        [this] {
            const QSqlDatabase model = ShareDataModule->Connection();
            const double ms = Elapsed([&] {
                QSqlDatabase db = THandWrittenSql::OpenLike(model, ColdConnection);
                THandWrittenSql(db, day_).AllPages();
                db.close();
            });
            QSqlDatabase::removeDatabase(ColdConnection);
            return ms;
        });
}

TBench::Times TBench::OpenGoodsBill()
{
    // The latest goods bills of both kinds, taken in turn.
    QVector<QPair<int, QString>> bills;
    {
        QSqlQuery latest(ShareDataModule->Connection());
        latest.exec(QStringLiteral("Select BillIndex, BillKind From Bill Where BillKind In ('出货单', '进货单') "
                                   "Order By BillIndex Desc Limit 16"));
        while (latest.next())
            bills.append({latest.value(0).toInt(), latest.value(1).toString()});
    }
    THandWrittenSql hand = Hand();
    // Both sides open the same bills in the same order.
    int nextProgram = 0;
    int nextHand = 0;
    int withLines = 0;
    const Times times = Measure(
        [&] {
            const auto &[index, kind] = bills[nextProgram++ % bills.size()];
            FormBuySell->FBillMode = kind == QStringLiteral("出货单") ? 1 : 3;
            FormBuySell->FBillIndex = index;
            FormBuySell->FChanged = false;
            FormBuySell->FCustomerLocked = false;
            // Until the editor has been drawn once.
            double ms = 0;
            QElapsedTimer timer;
            script_.Then([&](QDialog *d) {
                d->show();
                QCoreApplication::processEvents();
                ms = double(timer.nsecsElapsed()) / 1e6;
                withLines += !FormBuySell->Lines->Cell(0, 2)->text().isEmpty();
                d->reject();
            });
            timer.start();
            Dialogs::ShowModal(FormBuySell);
            return ms;
        },
        [&] {
            const auto &[index, kind] = bills[nextHand++ % bills.size()];
            const bool sales = kind == QStringLiteral("出货单");
            return Elapsed([&] { hand.OpenGoodsBill(index, sales); });
        });
    if (withLines != times.program.size() + 1)
        faults_ << QStringLiteral("an opened goods bill showed no lines");
    return times;
}

TBench::Times TBench::Keystroke(int customer, const QVariantList &serials)
{
    THandWrittenSql hand = Hand();
    Times times;
    // Both sides take the same product numbers in the same order.
    int nextProgram = 0;
    int nextHand = 0;
    auto keystrokes = [&](int &next, const std::function<void(const QString &)> &type) {
        double ms = 0;
        for (int k = 0; k < KeystrokesPerRun; ++k) {
            const QString serial = serials[next++ % serials.size()].toString();
            ms += Elapsed([&] { type(serial); });
        }
        return ms / KeystrokesPerRun;
    };
    script_.Then([&](QDialog *) {
        QLineEdit *cell = FormBuySell->Lines->Cell(0, 1);
        times = Measure([&] { return keystrokes(nextProgram, [cell](const QString &serial) { cell->setText(serial); }); },
                        [&] { return keystrokes(nextHand, [&](const QString &serial) { hand.Keystroke(serial, customer); }); });
        if (FormBuySell->Lines->Cell(0, 2)->text().isEmpty())
            faults_ << QStringLiteral("a product number typed in a line found no product");
    });
    Windows::NewGoodsBill(0, customer);
    return times;
}

TBench::Times TBench::SaveGoodsBill(int customer, const QVariantList &serials)
{
    THandWrittenSql hand = Hand();
    QSqlDatabase db = ShareDataModule->Connection();
    auto scalar = [&db](const QString &sql) {
        QSqlQuery q(sql, db);
        return q.next() ? q.value(0) : QVariant();
    };
    const QString customerName =
        scalar(QStringLiteral("Select CustomerName From Customer Where CustomerIndex = %1").arg(customer)).toString();
    struct Typed {
        QString serial;
        QList<QPair<int, QString>> sizes;   // cell 4 is 35#
    };
    const QList<Typed> typed = {{serials[0].toString(), {{5, QStringLiteral("2")}, {6, QStringLiteral("3")}, {7, QStringLiteral("3")}}},
                                {serials[1].toString(), {{8, QStringLiteral("6")}}},
                                {serials[2].toString(), {{4, QStringLiteral("1")}, {13, QStringLiteral("12")}}}};
    QList<THandWrittenSql::NewLine> raw;
    for (const Typed &t : typed) {
        QSqlQuery product(db);
        product.prepare(QStringLiteral("Select ProductIndex, ProductPrice From Product Where ProductSerial = ?"));
        product.addBindValue(t.serial);
        product.exec();
        product.next();
        THandWrittenSql::NewLine line{product.value(0).toInt(), {}, product.value(1).toDouble()};
        for (const auto &[cellNumber, text] : t.sizes)
            line.sizes[cellNumber - 4] = text.toInt();
        raw << line;
    }
    const QString countSql = QStringLiteral("Select Count(*) From Bill");
    const int before = scalar(countSql).toInt();
    const Times times = Measure(
        [&] {
            FormBuySell->FBillMode = 0;
            FormBuySell->FBillIndex = 1;
            FormBuySell->FCustomerIndex = customer;
            FormBuySell->FCustomerLocked = true;
            FormBuySell->FChanged = false;
            double ms = 0;
            script_.Then([&](QDialog *) {
                TLineGrid *lines = FormBuySell->Lines;
                for (int slot = 0; slot < typed.size(); ++slot) {
                    lines->Cell(slot, 1)->setText(typed[slot].serial);
                    for (const auto &[cellNumber, text] : typed[slot].sizes)
                        lines->Cell(slot, cellNumber)->setText(text);
                }
                FormBuySell->CheckBox1->setChecked(true);
                FormBuySell->Edit1->setText(lines->GridTotal->text());
                ms = Elapsed([] { FormBuySell->BitBtn1->click(); });
            });
            Dialogs::ShowModal(FormBuySell);
            return ms;
        },
        [&] {
            const QString serial = BillNumbers::Next(
                scalar(QStringLiteral("Select SettingValue From Setting Where SettingIndex = 1")).toString());
            return Elapsed([&] {
                if (!hand.SaveGoodsBill(customerName, 2, raw, serial))
                    faults_ << QStringLiteral("the raw insert of a goods bill failed");
            });
        });
    if (scalar(countSql).toInt() != before + 2 * (times.program.size() + 1))
        faults_ << QStringLiteral("not every save wrote its bill");
    return times;
}

void TBench::Agree(const QString &operation, QStringList program, QStringList hand, bool sorted)
{
    if (sorted) {
        std::sort(program.begin(), program.end());
        std::sort(hand.begin(), hand.end());
    }
    if (program.isEmpty())
        faults_ << operation + QStringLiteral(": nothing to compare");
    else if (program == hand)
        agreed_ << operation;
    else {
        qsizetype at = 0;
        while (at < program.size() && at < hand.size() && program[at] == hand[at])
            ++at;
        faults_ << QStringLiteral("%1: the program gives %2 rows, the hand-written SQL %3; first difference: \"%4\" against \"%5\"")
                       .arg(operation)
                       .arg(program.size())
                       .arg(hand.size())
                       .arg(program.value(at), hand.value(at));
    }
}

QStringList TBench::Rows(const QStringList &sqls)
{
    QStringList rows;
    for (const QString &sql : sqls) {
        QSqlQuery q(ShareDataModule->Connection());
        q.setForwardOnly(true);
        q.exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// A data set's rows as Rows gives them, from column `from` on.
static QStringList DataSetRows(const TReportDataSet &set, int from = 0)
{
    QStringList rows;
    for (int r = 0; r < set.RowCount(); ++r) {
        QStringList cells;
        for (int c = from; c < set.Columns().size(); ++c)
            cells << set.Value(r, set.Columns()[c]);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

void TBench::BlankPrintTables()
{
    QSqlQuery q(ShareDataModule->Connection());
    QStringList grid;
    for (const QString &column : {QStringLiteral("GridSerial"), QStringLiteral("GridName"), QStringLiteral("GridType"),
                                  QStringLiteral("GridNumber"), QStringLiteral("GridPrice"), QStringLiteral("GridSum")})
        grid << column + QStringLiteral(" = ''");
    QStringList report{QStringLiteral("ReportEnable = 0")};
    for (int k = 1; k <= 10; ++k)
        grid << QStringLiteral("GridNum%1 = ''").arg(k);
    for (int k = 1; k <= TReportRows::CellCount; ++k)
        report << QStringLiteral("ReportGrid%1 = ''").arg(k);
    for (const QString &sql : {QStringLiteral("Update PrintGrid Set ") + grid.join(QStringLiteral(", ")),
                               QStringLiteral("Update PrintReport Set ") + report.join(QStringLiteral(", ")),
                               QStringLiteral("Update PrintBigFont Set BigFontValue = ''"), QStringLiteral("Update PrintList Set ListValue = ''")})
        if (!q.exec(sql))
            faults_ << QStringLiteral("cannot blank the print tables");
}

TBench::Times TBench::MonthlyReport(const QString &operation, const std::function<bool(TReportRows &)> &program,
                                    const std::function<void(THandWrittenReports &, TReportRows &)> &hand)
{
    const QString title = MonthSpan(day_).Title();
    QStringList fromProgram;
    auto runProgram = [&] {
        TReportRows rows;
        bool made = false;
        TReportDataSet printed;
        const double ms = Elapsed([&] {
            made = program(rows) && rows.Count() > 0;
            printed = rows.DataSet();
        });
        if (!made)
            faults_ << operation + QStringLiteral(": no rows made");
        fromProgram = DataSetRows(printed, 2) + DataSetRows(TReportRows::Title(title), 1);
        return ms;
    };
    auto runHand = [&] {
        THandWrittenReports reports = HandReports();
        TReportRows rows;
        return Elapsed([&] {
            hand(reports, rows);
            reports.WriteReportRows(rows, title);
        });
    };
    const Times times = Measure(runProgram, runHand);
    // What the hand-written report would print: the enabled rows and the title.
    const QStringList printed = {QStringLiteral("Select ReportGrid1, ReportGrid2, ReportGrid3, ReportGrid4, ReportGrid5, ReportGrid6, "
                                                "ReportGrid7, ReportGrid8, ReportGrid9 From PrintReport Where ReportEnable <> 0 "
                                                "Order By ReportIndex"),
                                 QStringLiteral("Select ListValue From PrintList Where ListIndex = 1")};
    runProgram();
    BlankPrintTables();
    runHand();
    Agree(operation, fromProgram, Rows(printed), true);
    return times;
}

TBench::Times TBench::PrintBill()
{
    // The two latest sales bills with all six lines used, taken in turn, so every print changes the print tables.
    const QVariantList bills = Column(QSqlQuery(QStringLiteral("Select BillIndex From Bill Where BillKind = '出货单' And "
                                                               "(Select Count(*) From Store Where StoreBill = BillIndex And StoreProduct <> 0) = 6 "
                                                               "Order By BillIndex Desc Limit 2"),
                                                ShareDataModule->Connection()));
    THandWrittenReports hand = HandReports();
    // In the bill's editor, what the print button does up to the preview.
    auto print = [&](int bill) {
        FormBuySell->FBillMode = 1;
        FormBuySell->FBillIndex = bill;
        FormBuySell->FChanged = false;
        FormBuySell->FCustomerLocked = false;
        double ms = 0;
        script_.Then([&](QDialog *d) {
            bool prepared = false;
            ms = Elapsed([&] {
                prepared = TBillPrint::Prepare(bill, *FormBuySell->frReport1);
            });
            if (!prepared || FormBuySell->frReport1->PageCount() == 0)
                faults_ << QStringLiteral("the bill print prepared no page");
            d->reject();
        });
        Dialogs::ShowModal(FormBuySell);
        return ms;
    };
    int nextProgram = 0;
    int nextHand = 0;
    const Times times = Measure([&] { return print(bills[nextProgram++ % bills.size()].toInt()); },
                                [&] { return Elapsed([&] { hand.BillPrint(bills[nextHand++ % bills.size()].toInt()); }); });
    const QStringList printed = {QStringLiteral("Select * From PrintGrid Order By GridIndex"),
                                 QStringLiteral("Select * From PrintBigFont"), QStringLiteral("Select * From PrintList")};
    print(bills[0].toInt());
    const QHash<QString, TReportDataSet> &sets = FormBuySell->frReport1->DataSets();
    const QStringList fromProgram = DataSetRows(sets[QStringLiteral("PrintGrid")]) + DataSetRows(sets[QStringLiteral("PrintBigFont")])
                                    + DataSetRows(sets[QStringLiteral("PrintList")]);
    BlankPrintTables();
    hand.BillPrint(bills[0].toInt());
    Agree(QStringLiteral("bill print"), fromProgram, Rows(printed));
    return times;
}

TBench::Times TBench::SizeStockList()
{
    // Every product, in the order the stock page lists them unfiltered.
    const QString products = QStringLiteral("Select * From Product Where (ProductIndex > 1) Order By ProductName");
    TListSheet sheet;
    THandWrittenReports hand = HandReports();
    QList<QStringList> handRows;
    const Times times = Measure(
        [&] {
            bool ok = false;
            const double ms = Elapsed([&] { ok = ::SizeStockList(products, day_, sheet); });
            if (!ok)
                faults_ << QStringLiteral("the size stock list failed");
            return ms;
        },
        [&] { return Elapsed([&] { handRows = hand.SizeStock(); }); });
    const TReportDataSet rows = SizeStockRows(sheet);
    QStringList fromProgram, fromHand;
    for (int r = 0; r < rows.RowCount(); ++r) {
        QStringList cells;
        for (const QString &column : rows.Columns())
            cells << rows.Value(r, column);
        fromProgram << cells.join(QLatin1Char('|'));
    }
    for (const QStringList &cells : std::as_const(handRows))
        fromHand << cells.join(QLatin1Char('|'));
    // Products of one name may come in either order.
    Agree(QStringLiteral("size stock list"), fromProgram, fromHand, true);
    return times;
}

TBench::ImportTimes TBench::ImportProducts()
{
    ImportTimes result;
    TListSheet list;
    for (const QString &title : {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("货品规格"),
                                 QStringLiteral("单价"), QStringLiteral("货品信息")})
        list.AddColumn(title, title == QStringLiteral("单价") ? TListSheet::Price : TListSheet::Text);
    TSeededRandom random(23);
    auto words = [&random](int n) {
        static const QString pool = QStringLiteral("真皮男女鞋凉拖布棉靴休闲运动正装商务软底防滑透气黑白红棕灰蓝米色牛羊猪绒面漆光高低中跟圆尖方头");
        QString text;
        for (int i = 0; i < n; ++i)
            text += pool[random.Below(int(pool.size()))];
        return text;
    };
    for (int i = 0; i < 10000; ++i)
        list.rows << QVariantList{QStringLiteral("IM%1").arg(i, 6, 10, QLatin1Char('0')), words(8), words(4),
                                  double(random.Below(100000)) / 100, words(150)};
    const QString file = QDir(folder_.path()).filePath(QStringLiteral("货品.xlsx"));
    {
        QFile out(file);
        const QByteArray bytes = XlsxWriter::Workbook(list, QStringLiteral("货品"));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            faults_ << QStringLiteral("the product workbook could not be written");
            return result;
        }
        result.megabytes = double(bytes.size()) / (1024 * 1024);
    }
    QSqlQuery last(QStringLiteral("Select Max(ProductIndex) From Product"), ShareDataModule->Connection());
    const int lastBefore = last.next() ? last.value(0).toInt() : 0;
    last.finish();
    std::unique_ptr<TFormImport> form;
    result.shown = Measure([&] {
        return Elapsed([&] {
            TSheetFile sheet;
            QString error;
            if (!sheet.Read(file, &error))
                faults_ << QStringLiteral("the product workbook was not read: ") + error;
            form = std::make_unique<TFormImport>(TImportPlan::Products, sheet);
            form->FormShow();
            form->show();
            QCoreApplication::processEvents();
        });
    });
    if (form->Plan().Count(TImportPlan::Add) != 10000)
        faults_ << QStringLiteral("the import found %1 new products of 10000").arg(form->Plan().Count(TImportPlan::Add));
    form.reset();
    TSheetFile sheet;
    QString error;
    sheet.Read(file, &error);
    result.imported = Measure([&] {
        TImportPlan plan(TImportPlan::Products, sheet);
        plan.Examine();
        const double ms = Elapsed([&] {
            if (!plan.Apply())
                faults_ << QStringLiteral("the product import failed");
        });
        // The shop goes back to its own products for the next run.
        ShareDataModule->Exec(QStringLiteral("Delete From Product Where ProductIndex > ?"), {lastBefore});
        return ms;
    });
    return result;
}

TBench::SearchTimes TBench::ProductSearch(int customer)
{
    SearchTimes result;
    QSqlQuery last(QStringLiteral("Select Max(ProductIndex) From Product"), ShareDataModule->Connection());
    const int lastBefore = last.next() ? last.value(0).toInt() : 0;
    last.finish();
    TSeededRandom random(29);
    static const QString pool = QStringLiteral("真皮男女鞋凉拖布棉靴休闲运动正装商务软底防滑透气黑白红棕灰蓝");
    ShareDataModule->RunInTransaction(QStringLiteral("货品写入失败"), [&] {
        for (int i = 0; i < 10000; ++i) {
            QString name;
            for (int k = 0; k < 6; ++k)
                name += pool[random.Below(int(pool.size()))];
            ShareDataModule->Exec(QStringLiteral("Insert Into Product (ProductSerial, ProductName, ProductType, ProductPrice) "
                                                 "Values (?, ?, ?, ?)"),
                                  {QStringLiteral("SK%1").arg(i, 5, 10, QLatin1Char('0')), name, QStringLiteral("黑"), 99.5});
        }
        return true;
    });
    // What a clerk types: a few keys of a number, then of a name.
    const QStringList typing{QStringLiteral("s"), QStringLiteral("sk"), QStringLiteral("sk0"), QStringLiteral("sk01"),
                             QStringLiteral("sk012"), QStringLiteral("凉"), QStringLiteral("凉拖"), QStringLiteral("凉拖鞋")};
    script_.Then([&](QDialog *) {
        QLineEdit *cell = FormBuySell->Lines->Cell(0, 1);
        auto type = [cell](const QString &text) {
            cell->setText(text);
            emit cell->textEdited(text);
        };
        result.first = Measure([&] {
            FormBuySell->Lines->Clear();
            return Elapsed([&] { type(typing.first()); });
        });
        result.keystroke = Measure([&] {
            double ms = 0;
            for (const QString &text : typing)
                ms += Elapsed([&] { type(text); });
            return ms / typing.size();
        });
        if (cell->completer()->completionCount() == 0)
            faults_ << QStringLiteral("a product search offered nothing");
        cell->completer()->popup()->hide();
    });
    Windows::NewGoodsBill(0, customer);
    ShareDataModule->Exec(QStringLiteral("Delete From Product Where ProductIndex > ?"), {lastBefore});
    return result;
}

TBench::Times TBench::Search(const QString &operation, const QDate &from, const QDate &to)
{
    TBillSearch search;
    search.from = from;
    search.to = to;
    const SqlText sql = search.Sql();
    TDataCentrePage *page = FormMain->TabSheet4;
    THandWrittenReports hand = HandReports();
    QStringList footers;
    const Times times = Measure([&] { return Elapsed([&] { page->FillReportGrid(sql); }); },
                                [&] { return Elapsed([&] { footers = hand.Search(from, to); }); });
    const TGridModel *model = page->DBGridEh1->Model();
    Agree(operation, {model->FooterText(0), model->FooterText(5)}, footers);
    // Later refreshes should not run the search again.
    page->ReportSql = SqlText();
    return times;
}

TBench::JournalCost TBench::JournalCosts()
{
    JournalCost cost;
    QSqlDatabase db = ShareDataModule->Connection();
    auto scalar = [&db](const QString &sql, const QVariant &value = QVariant()) {
        QSqlQuery q(db);
        q.prepare(sql);
        if (value.isValid())
            q.addBindValue(value);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    };
    const QString record = QStringLiteral("Select * From Journal Where JournalIndex = ?");
    // The last bill the editor saved, and its record.
    const int saved = scalar(QStringLiteral("Select Max(JournalIndex) From Journal Where JournalAction = '新增' And JournalKind = '出货单'")).toInt();
    const int bill = scalar(QStringLiteral("Select BillIndex From Bill Where BillKind = '出货单' And BillSerial = "
                                           "(Select JournalKey From Journal Where JournalIndex = ?)"),
                            saved)
                         .toInt();
    cost.newBill = Bytes(db, record, saved);
    cost.billRows = Bytes(db, QStringLiteral("Select * From Bill Where BillIndex = ?"), bill)
                    + Bytes(db, QStringLiteral("Select * From Store Where StoreBill = ?"), bill);
    const QString data = scalar(QStringLiteral("Select JournalData From Journal Where JournalIndex = ?"), saved).toString();
    // One more pair of one size.
    GoodsBill goods;
    if (!TGoodsBillStore::Load(bill, goods)) {
        faults_ << QStringLiteral("the saved bill could not be loaded");
        return cost;
    }
    for (GoodsLine &line : goods.lines) {
        const auto size = std::find_if(line.sizes.begin(), line.sizes.end(), [](const QString &s) { return !s.isEmpty(); });
        if (line.product <= 1 || size == line.sizes.end())
            continue;
        *size = QString::number(size->toInt() + 1);
        ++line.pieces;
        line.sum = FenToYuan(line.AmountFen());
        break;
    }
    goods.total = FenToYuan(goods.TotalFen());
    if (!TGoodsBillStore::SaveChanged(goods))
        faults_ << QStringLiteral("the one-size change was not saved");
    cost.change = Bytes(db, record, scalar(QStringLiteral("Select Max(JournalIndex) From Journal")));

    // A million records over the years, each like the bill's.
    const QString first = scalar(QStringLiteral("Select Min(BillCreateTime) From Bill Where BillIndex > 1")).toString();
    const double days = QDate::fromString(first, Qt::ISODate).daysTo(day_) + 1;
    constexpr int Records = 1000000;
    QSqlQuery fill(db);
    fill.prepare(QStringLiteral("Insert Into Journal (JournalMoment, JournalRole, JournalComputer, JournalProgram, JournalAction, JournalKind, "
                                "JournalKey, JournalCustomer, JournalText, JournalData) "
                                "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) "
                                "Select strftime('%Y-%m-%d %H:%M:%S', julianday(?) + i * ?), '管理员', 'counter', 'bench', '新增', '出货单', "
                                "'XS' || i, '客户' || (i % 2000), '单据金额 ' || (i % 5000), ? From n")
                     .arg(Records));
    fill.addBindValue(first);
    fill.addBindValue(days / Records);
    fill.addBindValue(data);
    if (!fill.exec())
        faults_ << QStringLiteral("the journal could not be filled: ") + fill.lastError().text();
    TFormJournal form;
    form.FromDate->setDate(QDate::fromString(first, Qt::ISODate));
    form.ToDate->setDate(day_);
    // Memory the allocator hands out, not the resident set: freed memory of
    // earlier work would otherwise hide what the list takes.
    auto allocated = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd) / 1024;
    };
    const double before = allocated();
    cost.firstRows = Measure([&] {
        const double ms = Elapsed([&] { form.SearchClick(); });
        cost.moreKilobytes = std::max(cost.moreKilobytes, allocated() - before);
        return ms;
    });
    if (form.Grid->RowCount() < Records)
        faults_ << QStringLiteral("修改记录 listed %1 records").arg(form.Grid->RowCount());
    return cost;
}

TBench::Times TBench::BooksCheck()
{
    TBooksAudit audit;
    const Times times = Measure([&] {
        bool ran = false;
        const double ms = Elapsed([&] { ran = audit.Run(); });
        if (!ran)
            faults_ << QStringLiteral("the books check failed");
        return ms;
    });
    // The generated books and the bills the benchmark saved are sound.
    if (!audit.Findings().isEmpty())
        faults_ << QStringLiteral("the books check found: ") + audit.Summary();
    return times;
}

TBench::Times TBench::Backup()
{
    const QString copy = folder_.filePath(QStringLiteral("bench-backup.mdb"));
    const QString books = ShareDataModule->DatabaseFile();
    const Times times = Measure(
        [&] {
            TBooksCopy::Result result;
            const double ms = Elapsed([&] { result = TBooksCopy::Backup(copy); });
            if (result.status != TBooksCopy::Done)
                faults_ << QStringLiteral("a backup failed: ") + TBooksCopy::FailureText(QStringLiteral("备份"), result);
            return ms;
        },
        [&] {
            QFile::remove(copy);
            return Elapsed([&] {
                QFile::copy(books, copy);
                QFile out(copy);
                if (out.open(QIODevice::ReadWrite))
                    ::fsync(out.handle());
                out.close();
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-backup"));
                db.setDatabaseName(copy);
                if (db.open()) {
                    QSqlQuery q(QStringLiteral("PRAGMA quick_check"), db);
                    while (q.next()) {
                    }
                }
                db.close();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("bench-backup"));
            });
        });
    QFile::remove(copy);
    return times;
}

QString TBench::GrowthTargets(const QHash<QString, double> &now, const QHash<QString, double> &before)
{
    QStringList targets;
    for (const QString &operation : {QStringLiteral("general refresh (five card pages)"), QStringLiteral("customer page"),
                                     QStringLiteral("stock page"), QStringLiteral("account page"),
                                     QStringLiteral("overview, last 12 months with the ageing")}) {
        const double ratio = before.value(operation) > 0 ? now.value(operation) / before.value(operation) : 0;
        targets << QStringLiteral("%1 at most 1.2x: %2 (%3x)")
                       .arg(operation, ratio > 0 && ratio <= 1.2 ? QStringLiteral("met") : QStringLiteral("MISSED"))
                       .arg(ratio, 0, 'f', 2);
    }
    return targets.join(QStringLiteral("; "));
}

TBench::Pause TBench::WindowPause(const QString &operation, const std::function<bool()> &work)
{
    Pause pause{operation};
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        pause.longestMs = std::max(pause.longestMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    ticker.start(5);
    sinceTick.start();
    bool ok = false;
    pause.workMs = Elapsed([&] { ok = BackgroundWork::Run([&](const BackgroundWork::Progress &) { return work(); }); });
    pause.longestMs = std::max(pause.longestMs, double(sinceTick.nsecsElapsed()) / 1e6);
    if (!ok)
        faults_ << operation + QStringLiteral(": failed off the window's thread");
    return pause;
}

QVector<TBench::Pause> TBench::WindowPauses(int busiestCustomer)
{
    const QString title = MonthSpan(day_).Title();
    auto report = [&](const std::function<bool(TReportRows &)> &compute) {
        return [=] {
            TReportRows rows;
            return compute(rows) && rows.Count() > 0 && rows.DataSet().RowCount() == rows.Count();
        };
    };
    const QString products = QStringLiteral("Select * From Product Where (ProductIndex > 1) Order By ProductName");
    const QString copy = folder_.filePath(QStringLiteral("pause-backup.mdb"));
    QVector<Pause> pauses;
    pauses << WindowPause(QStringLiteral("window during the books check"), [] { return TBooksAudit().Run(); });
    pauses << WindowPause(QStringLiteral("window during the size stock list"), [&] {
        TListSheet rows;
        return ::SizeStockList(products, day_, rows);
    });
    pauses << WindowPause(QStringLiteral("window during the customer statement"),
                          report([&](TReportRows &rows) { return MonthlyReports::CustomerStatement(busiestCustomer, day_, rows); }));
    pauses << WindowPause(QStringLiteral("window during the all-customer summary"),
                          report([&](TReportRows &rows) { return MonthlyReports::CustomerSummary(QStringLiteral("所有"), day_, rows); }));
    pauses << WindowPause(QStringLiteral("window during the product summary"),
                          report([&](TReportRows &rows) { return MonthlyReports::ProductSummary(day_, rows); }));
    pauses << WindowPause(QStringLiteral("window during the account summary"),
                          report([&](TReportRows &rows) { return MonthlyReports::AccountSummary(day_, rows); }));
    pauses << WindowPause(QStringLiteral("window during a backup"),
                          [&] { return TBooksCopy::Backup(copy).status == TBooksCopy::Done; });
    QFile::remove(copy);
    // The daily backup at the first login of the next day.
    Clock::Fix(day_.addDays(1));
    pauses << WindowPause(QStringLiteral("window during the daily backup"), [] {
        TDailyBackup::Run();
        return QFileInfo::exists(TDailyBackup::Folder() + TDailyBackup::FileName(Clock::Today()));
    });
    Clock::Fix(day_);
    // Older books opened: their indexes made anew on the work's own connection.
    ShareDataModule->Exec(QStringLiteral("Drop Index If Exists BillByUser"));
    pauses << WindowPause(QStringLiteral("window while older books get their indexes"), [] {
        QSqlQuery q(ShareDataModule->Connection());
        return q.exec(QStringLiteral("Select count(*) From sqlite_master Where name = 'BillByUser'")) && q.next() && q.value(0).toInt() == 1;
    });
    return pauses;
}

bool TBench::Run(TResultTable &table, QString &notes)
{
    QString error;
    if (!LayOut(error)) {
        notes = error;
        return false;
    }
    SetProgramDirOverride(folder_.path());
    Dialogs::SetHandler(&script_);
    Clock::Fix(day_);

    const Times startUp = Measure([this] { return StartUp(); });
    Clean(QStringLiteral("start-up"));
    const Times bigIni = IniWithBigValue();

    CreateForms();
    FormMain->show();
    QCoreApplication::processEvents();
    AcceptNextLogin();
    if (!FormMain->FormShow()) {
        notes = QStringLiteral("the finance supervisor could not log in");
        DestroyForms();
        return false;
    }
    // The day's copy, taken beside the work, is not part of what is timed.
    TDailyBackup::Wait();
    Clean(QStringLiteral("login"));

    const Times cold = ColdLogin();
    Clean(QStringLiteral("cold login"));
    const Times first = FirstRefresh();
    Clean(QStringLiteral("first refresh"));

    const Times refresh = Measure([] { return Elapsed([] { FormMain->RefreshAllPages(); }); },
                                  [this] {
                                      THandWrittenSql hand = Hand();
                                      return Elapsed([&] { hand.AllPages(); });
                                  });
    Clean(QStringLiteral("general refresh"));
    notes = CheckFigures();
    // Against the floor, the two take turns alone.
    const Times refreshFloor = Measure([] { return Elapsed([] { FormMain->RefreshAllPages(); }); },
                                       [this] {
                                           THandWrittenSql hand = Hand();
                                           return Elapsed([&] { hand.KeptAllPages(); });
                                       });

    struct Page {
        QString name;
        void (TFormMain::*fill)();
        QStringList (THandWrittenSql::*hand)();
        QStringList (THandWrittenSql::*floor)();
        Times times, floorTimes;
    } pages[5] = {{QStringLiteral("customer page"), &TFormMain::FillCustomerPage, &THandWrittenSql::CustomerPage,
                   &THandWrittenSql::KeptCustomerPage, {}, {}},
                  {QStringLiteral("goods-bill page"), &TFormMain::FillBillPage, &THandWrittenSql::GoodsBillPage,
                   &THandWrittenSql::GoodsBillPage, {}, {}},
                  {QStringLiteral("finance-bill page"), &TFormMain::FillMoneyPage, &THandWrittenSql::FinanceBillPage,
                   &THandWrittenSql::FinanceBillPage, {}, {}},
                  {QStringLiteral("stock page"), &TFormMain::FillStorePage, &THandWrittenSql::StockPage, &THandWrittenSql::KeptStockPage, {}, {}},
                  {QStringLiteral("account page"), &TFormMain::FillAccountPage, &THandWrittenSql::AccountPage,
                   &THandWrittenSql::KeptAccountPage, {}, {}}};
    for (Page &page : pages) {
        page.times = Measure([&page] { return Elapsed([&page] { (FormMain->*page.fill)(); }); },
                             [&page, this] {
                                 THandWrittenSql hand = Hand();
                                 return Elapsed([&] { (hand.*page.hand)(); });
                             });
        // The floor gives what the raw SQL gives.
        THandWrittenSql hand = Hand();
        Agree(page.name + QStringLiteral(" from the kept totals"), (hand.*page.floor)(), (hand.*page.hand)(), false);
        page.floorTimes = Measure([&page] { return Elapsed([&page] { (FormMain->*page.fill)(); }); },
                                  [&page, this] {
                                      THandWrittenSql hand = Hand();
                                      return Elapsed([&] { (hand.*page.floor)(); });
                                  });
        Clean(page.name);
    }

    FormMain->RefreshAllPages();
    const double resident = ResidentKilobytes();

    const Times open = OpenGoodsBill();
    Clean(QStringLiteral("open a goods bill"));

    // The customer with the most own prices, so the lookups find a quote.
    QSqlQuery quoted(QStringLiteral("Select PriceCustomer From Price Group By PriceCustomer Order By Count(*) Desc, PriceCustomer Limit 1"),
                     ShareDataModule->Connection());
    const int customer = quoted.next() ? quoted.value(0).toInt() : 0;
    quoted.finish();
    // Products from the best seller to the rarely sold.
    const QVariantList serials = Column(QSqlQuery(QStringLiteral("Select ProductSerial From Product Where ProductIndex > 1 "
                                                                 "And ProductIndex % 40 = 2 Order By ProductIndex"),
                                                  ShareDataModule->Connection()));
    const Times keystroke = Keystroke(customer, serials);
    Clean(QStringLiteral("keystroke"));
    // Saves come last: they add bills to the copy.
    const Times save = SaveGoodsBill(customer, serials);
    Clean(QStringLiteral("save a goods bill"), {QStringLiteral("单据新增成功")});

    // The monthly reports of the working month; the statement of the customer with the most goods bills in it.
    const MonthSpan month(day_);
    QSqlQuery busiest(ShareDataModule->Connection());
    busiest.prepare(QStringLiteral("Select CustomerIndex From Customer Join Bill On BillUser = CustomerName "
                                   "Where BillKind In ('出货单', '进货单') And BillCreateTime Between ? And ? "
                                   "Group By CustomerIndex Order By Count(*) Desc, CustomerIndex Limit 1"));
    busiest.addBindValue(month.first.toString(Qt::ISODate));
    busiest.addBindValue(month.last.toString(Qt::ISODate));
    busiest.exec();
    const int busy = busiest.next() ? busiest.value(0).toInt() : 0;
    busiest.finish();
    struct Report {
        QString name;
        std::function<bool(TReportRows &)> program;
        std::function<void(THandWrittenReports &, TReportRows &)> hand;
        Times times;
    } reports[4] = {
        {QStringLiteral("customer statement, busiest customer"),
         [&](TReportRows &rows) { return MonthlyReports::CustomerStatement(busy, day_, rows); },
         [&](THandWrittenReports &hand, TReportRows &rows) { hand.CustomerStatement(busy, rows); }, {}},
        {QStringLiteral("all-customer summary, every region"),
         [&](TReportRows &rows) { return MonthlyReports::CustomerSummary(QStringLiteral("所有"), day_, rows); },
         [](THandWrittenReports &hand, TReportRows &rows) { hand.CustomerSummary(rows); }, {}},
        {QStringLiteral("product summary"), [&](TReportRows &rows) { return MonthlyReports::ProductSummary(day_, rows); },
         [](THandWrittenReports &hand, TReportRows &rows) { hand.ProductSummary(rows); }, {}},
        {QStringLiteral("account summary"), [&](TReportRows &rows) { return MonthlyReports::AccountSummary(day_, rows); },
         [](THandWrittenReports &hand, TReportRows &rows) { hand.AccountSummary(rows); }, {}}};
    for (Report &report : reports) {
        report.times = MonthlyReport(report.name, report.program, report.hand);
        Clean(report.name);
    }
    const Times print = PrintBill();
    Clean(QStringLiteral("bill print"));
    const Times sizes = SizeStockList();
    Clean(QStringLiteral("size stock list"));
    // What 经营概况 reads: the last 12 months and the ageing of every customer.
    const QDate thisMonth(day_.year(), day_.month(), 1);
    const Times overview = Measure(
        [&] {
            return Elapsed([&] {
                TOverviewFigures figures;
                TAgeingFigures ageing;
                if (!figures.Load(thisMonth.addMonths(-11), thisMonth, day_) || !ageing.Load(day_))
                    faults_ << QStringLiteral("the overview failed");
            });
        },
        {});
    const Times ageing = Measure(
        [&] {
            return Elapsed([&] {
                TAgeingFigures figures;
                if (!figures.Load(day_))
                    faults_ << QStringLiteral("the ageing failed");
            });
        },
        {});
    QSqlQuery span(QStringLiteral("Select Min(BillCreateTime) From Bill Where BillIndex > 1"), ShareDataModule->Connection());
    const QDate firstBill = span.next() ? QDate::fromString(span.value(0).toString(), Qt::ISODate) : day_;
    span.finish();
    const int years = qRound(double(firstBill.daysTo(day_)) / 365.25);
    const QString allYears = QStringLiteral("data centre search, all %1 years").arg(years);
    const Times searchYears = Search(allYears, firstBill, day_);
    Clean(allYears);
    const Times searchMonth = Search(QStringLiteral("data centre search, one month"), month.first, month.last);
    Clean(QStringLiteral("month search"));
    const Times books = BooksCheck();
    Clean(QStringLiteral("books check"));
    const Times backup = Backup();
    Clean(QStringLiteral("backup"));
    const ImportTimes import = ImportProducts();
    Clean(QStringLiteral("product import"));
    const SearchTimes productSearch = ProductSearch(customer);
    Clean(QStringLiteral("product search"));
    const QVector<Pause> pauses = WindowPauses(busy);
    Clean(QStringLiteral("whole-book work off the window's thread"));
    // Last: it adds a million records to the copy.
    const JournalCost journal = JournalCosts();
    Clean(QStringLiteral("journal"));
    DestroyForms();

    // A page's own time is the one taken in turn with the light floor: the raw SQL's
    // heavy reads on the same connection would empty its page cache between runs.
    table.AddTimes(QStringLiteral("general refresh (five card pages)"), refreshFloor.program, refresh.hand, refreshFloor.hand, refreshFloor.program);
    for (const Page &page : pages)
        table.AddTimes(page.name, page.floorTimes.program, page.times.hand, page.floorTimes.hand, page.floorTimes.program);
    table.AddTimes(QStringLiteral("login with its first refresh, cold connection"), cold.program, cold.hand);
    table.AddTimes(QStringLiteral("first refresh on a new connection"), first.program, {});
    table.AddTimes(QStringLiteral("open a goods bill in its editor"), open.program, open.hand);
    table.AddTimes(QStringLiteral("save a new goods bill, three lines"), save.program, save.hand);
    table.AddTimes(QStringLiteral("one keystroke in a line's number cell"), keystroke.program, keystroke.hand);
    for (const Report &report : reports)
        table.AddTimes(report.name, report.times.program, report.times.hand);
    table.AddTimes(QStringLiteral("bill print up to the prepared pages"), print.program, print.hand);
    table.AddTimes(QStringLiteral("size stock list, all products"), sizes.program, sizes.hand);
    table.AddTimes(QStringLiteral("overview, last 12 months with the ageing"), overview.program, {});
    table.AddTimes(QStringLiteral("ageing of every customer"), ageing.program, {});
    table.AddTimes(allYears, searchYears.program, searchYears.hand);
    table.AddTimes(QStringLiteral("data centre search, one month"), searchMonth.program, searchMonth.hand);
    table.AddTimes(QStringLiteral("books check"), books.program, books.hand);
    table.AddTimes(QStringLiteral("backup of the books (checked copy)"), backup.program, backup.hand);
    table.AddTimes(QStringLiteral("10,000 products from a %1 MB XLSX, read and shown").arg(import.megabytes, 0, 'f', 1),
                   import.shown.program, {});
    table.AddTimes(QStringLiteral("the same imported, one transaction"), import.imported.program, {});
    table.AddTimes(QStringLiteral("product search with 10,000 more products, first keystroke of a bill"),
                   productSearch.first.program, {});
    table.AddTimes(QStringLiteral("product search, one more keystroke"), productSearch.keystroke.program, {});
    table.AddTimes(QStringLiteral("start-up to the login dialog"), startUp.program, {});
    table.AddTimes(QStringLiteral("read a 5 MB value from an ini file"), bigIni.program, bigIni.hand);
    table.AddMemory(QStringLiteral("resident memory after a refresh"), resident);
    table.AddBytes(QStringLiteral("journal of a new goods bill, three lines (against the bill's rows)"), journal.newBill, journal.billRows);
    table.AddBytes(QStringLiteral("journal of a one-size change"), journal.change, 0);
    table.AddTimes(QStringLiteral("修改记录 over all years, a million records, first rows"), journal.firstRows.program, {});
    table.AddMemory(QStringLiteral("memory 修改记录 took for them"), journal.moreKilobytes);
    for (const Pause &pause : pauses)
        table.AddPause(pause.operation, pause.longestMs, pause.workMs);
    notes += QStringLiteral("\nResults equal to the hand-written SQL's: %1.").arg(agreed_.join(QStringLiteral("; ")));
    struct Target {
        QString operation;
        const Times &times;
        double ms;
    };
    QStringList targets;
    // The shop of four times the bills (forty years) checks its books within ten seconds.
    const bool bigShop = years > 20;
    for (const Target &t : {Target{QStringLiteral("all-customer summary"), reports[1].times, 1000},
                            Target{QStringLiteral("search of all years"), searchYears, 200},
                            Target{QStringLiteral("month's search"), searchMonth, 20},
                            Target{QStringLiteral("size stock list"), sizes, 300},
                            Target{QStringLiteral("overview of the last 12 months"), overview, 300},
                            Target{QStringLiteral("ageing of every customer"), ageing, 500}, Target{QStringLiteral("books check"), books, bigShop ? 10000.0 : 5000.0},
                            Target{QStringLiteral("10,000 products read and shown"), import.shown, 3000},
                            Target{QStringLiteral("10,000 products imported"), import.imported, 2000},
                            Target{QStringLiteral("product search keystroke"), productSearch.keystroke, 20},
                            Target{QStringLiteral("修改记录's first rows"), journal.firstRows, 100}}) {
        const double median = TResultTable::Median(t.times.program);
        targets << QStringLiteral("%1 under %2 ms: %3").arg(t.operation).arg(t.ms).arg(median < t.ms ? QStringLiteral("met")
                                                                                                     : QStringLiteral("MISSED"));
    }
    auto atMost = [&targets](const QString &what, double ratio, double limit) {
        targets << QStringLiteral("%1 at most %2x: %3 (%4x)")
                       .arg(what)
                       .arg(limit)
                       .arg(ratio <= limit ? QStringLiteral("met") : QStringLiteral("MISSED"))
                       .arg(ratio, 0, 'f', 2);
    };
    atMost(QStringLiteral("general refresh over its kept-total floor"),
           TResultTable::Median(refreshFloor.program) / TResultTable::Median(refreshFloor.hand), 2);
    for (const Page &page : pages)
        atMost(page.name + QStringLiteral(" over its kept-total floor"),
               TResultTable::Median(page.floorTimes.program) / TResultTable::Median(page.floorTimes.hand), 2);
    atMost(QStringLiteral("first refresh after login over a warm one"),
           TResultTable::Median(first.program) / TResultTable::Median(refreshFloor.program), 1.5);
    atMost(QStringLiteral("a backup over a plain copy flushed and quick-checked"),
           TResultTable::Median(backup.program) / TResultTable::Median(backup.hand), 3);
    atMost(QStringLiteral("a save over the bare insert of its rows"),
           TResultTable::Median(save.program) / TResultTable::Median(save.hand), 2);
    targets << QStringLiteral("a new three-line bill's record under 700 bytes: %1").arg(journal.newBill < 700 ? QStringLiteral("met") : QStringLiteral("MISSED"))
            << QStringLiteral("a one-size change under 600 bytes: %1").arg(journal.change < 600 ? QStringLiteral("met") : QStringLiteral("MISSED"))
            << QStringLiteral("修改记录 under 50 MB more memory: %1").arg(journal.moreKilobytes < 50 * 1024 ? QStringLiteral("met") : QStringLiteral("MISSED"));
    notes += QStringLiteral("\nTargets: ") + targets.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (!faults_.isEmpty())
        notes += QStringLiteral("\nFaults:\n  ") + faults_.join(QStringLiteral("\n  "));
    return faults_.isEmpty();
}
