// Barcodes at the counter: scanning into a goods bill's lines, the check
// digits, the factory codes kept in the product editor and the journal,
// older books gaining their table, and size labels that scan back.
#include "app/MainForm.h"
#include "bills/BuySellForm.h"
#include "bills/LineGrid.h"
#include "core/Barcode.h"
#include "db/Schema.h"
#include "db/ShareDM.h"
#include "figures/LabelRows.h"
#include "masterdata/ProductForm.h"
#include "reportengine/Code128.h"
#include "reportengine/LabelPrintForm.h"
#include "reportengine/Report.h"
#include "reportengine/ReportPainter.h"
#include "stores/BarcodeStore.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {
QLineEdit *Cell(int slot, int cell) { return FormBuySell->Lines->Cell(slot, cell); }

// The used lines as "number name 规格 sizes price", sizes 35# to 44# joined by ",".
QString Lines()
{
    QStringList lines;
    for (int s = 0; s < TLineGrid::SlotCount; ++s) {
        if (!FormBuySell->Lines->SlotUsed(s))
            continue;
        QStringList sizes;
        for (int c = 4; c <= 13; ++c)
            sizes << Cell(s, c)->text();
        lines << QStringList{Cell(s, 1)->text(), Cell(s, 2)->text(), Cell(s, 3)->text(), sizes.join(','), Cell(s, 15)->text()}.join(' ');
    }
    return lines.join(" | ");
}

// A scanner: the code typed into the focused cell, then Enter.
// Keys go where the system sends them: to a popup (the number cell's offers) while one shows.
void Scan(QWidget *cell, const QString &code)
{
    cell->setFocus(Qt::OtherFocusReason);
    auto target = [cell] { return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : cell; };
    for (const QChar c : code)
        QTest::keyClick(target(), c.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

struct Shop {
    int vip = 0, shoe = 0, cloth = 0;
};

Shop MakeShop(TestEnv &env)
{
    Shop shop;
    shop.vip = env.AddCustomer("老主顾");
    shop.shoe = env.AddProduct("皮鞋", "黑", 10, "P1");
    shop.cloth = env.AddProduct("布鞋", "白", 20, "P2");
    env.Exec("Insert Into Price (PriceProduct, PriceCustomer, PriceValue) Values (?, ?, 8.8)", {shop.shoe, shop.vip});
    env.Exec("Insert Into Barcode (BarcodeText, BarcodeProduct, BarcodeSize) Values ('6901234567892', ?, 38)", {shop.shoe});
    env.Exec("Insert Into Barcode (BarcodeText, BarcodeProduct, BarcodeSize) Values ('0012345678905', ?, 40)", {shop.cloth});
    return shop;
}

// The runs of a row of an image's pixels across rect, dark first: "3,1,2,…" in pixels.
QList<int> Runs(const QImage &image, const QRect &rect)
{
    QList<int> runs;
    const int y = rect.center().y();
    bool dark = false;
    int run = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && run == 0 && !d)
            continue;   // the quiet zone before the first bar
        if (run > 0 && d != dark) {
            runs << run;
            run = 0;
        }
        dark = d;
        ++run;
    }
    if (dark && run > 0)
        runs << run;
    return runs;
}

QList<int> ModuleRuns(const QString &modules)
{
    QList<int> runs;
    for (int x = 0; x < modules.size();) {
        int run = 1;
        while (x + run < modules.size() && modules[x + run] == modules[x])
            ++run;
        runs << run;
        x += run;
    }
    return runs;
}
} // namespace

class TestBarcodes : public QObject {
    Q_OBJECT
private slots:
    void checkDigits_data();
    void checkDigits();
    void scanning_data();
    void scanning();
    void productEditorKeepsCodesInTheJournal();
    void olderBooksGainTheTable();
    void labelsScanBack_data();
    void labelsScanBack();
    void purchaseBillLabelsOnePerPair();
};

void TestBarcodes::checkDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("read");   // the product number and size, or the kept code
    QTest::newRow("EAN-13") << "6901234567892" << int(Barcode::Factory) << "6901234567892";
    QTest::newRow("UPC-A kept as EAN-13") << "012345678905" << int(Barcode::Factory) << "0012345678905";
    QTest::newRow("EAN-13, check digit wrong") << "6901234567890" << int(Barcode::BadCheck) << "";
    QTest::newRow("UPC-A, check digit wrong") << "012345678901" << int(Barcode::BadCheck) << "";
    QTest::newRow("eleven digits") << "01234567890" << int(Barcode::None) << "";
    QTest::newRow("label") << "A2008/38" << int(Barcode::Label) << "A2008 38";
    QTest::newRow("label, number with a slash") << "A/B-2/44" << int(Barcode::Label) << "A/B-2 44";
    QTest::newRow("label, size out of range") << "A2008/45" << int(Barcode::None) << "";
    QTest::newRow("label, Chinese number") << "布鞋/38" << int(Barcode::None) << "";
    QTest::newRow("a size typed") << "12" << int(Barcode::None) << "";
}

void TestBarcodes::checkDigits()
{
    QFETCH(QString, text);
    QFETCH(int, shape);
    QFETCH(QString, read);
    QString serial, factory;
    int size = 0;
    QCOMPARE(int(Barcode::Read(text, &serial, &size, &factory)), shape);
    if (shape == Barcode::Factory)
        QCOMPARE(factory, read);
    if (shape == Barcode::Label) {
        QCOMPARE(serial + ' ' + QString::number(size), read);
        QCOMPARE(Barcode::LabelCode(serial, size), text);
    }
    QCOMPARE(Barcode::FactoryFault(text).isEmpty(), shape == Barcode::Factory);
}

void TestBarcodes::scanning_data()
{
    QTest::addColumn<QString>("typed");      // a line typed first ("number,size cell,count"), or nothing
    QTest::addColumn<int>("cell");           // the cell of the first line the scanner types into
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("own label code, the customer's quote") << "" << 1 << QStringList{"P1/38"} << "P1 皮鞋 黑 ,,,1,,,,,, 8.8" << QStringList();
    QTest::newRow("factory EAN-13") << "" << 1 << QStringList{"6901234567892"} << "P1 皮鞋 黑 ,,,1,,,,,, 8.8" << QStringList();
    QTest::newRow("factory UPC-A, list price") << "" << 6 << QStringList{"012345678905"} << "P2 布鞋 白 ,,,,,1,,,, 20" << QStringList();
    QTest::newRow("repeated scans of one size") << "" << 7 << QStringList{"P1/38", "6901234567892", "P1/38", "P1/39"}
                                                << "P1 皮鞋 黑 ,,,3,1,,,,, 8.8" << QStringList();
    QTest::newRow("a second product") << "" << 15 << QStringList{"P1/38", "P2/40", "P1/38"}
                                      << "P1 皮鞋 黑 ,,,2,,,,,, 8.8 | P2 布鞋 白 ,,,,,1,,,, 20" << QStringList();
    QTest::newRow("into the size cell of a typed line") << "P1,7,2" << 7 << QStringList{"6901234567892"}
                                                        << "P1 皮鞋 黑 ,,,3,,,,,, 8.8" << QStringList();
    QTest::newRow("unknown factory code") << "P1,7,2" << 4 << QStringList{"6920000000012"} << "P1 皮鞋 黑 ,,,2,,,,,, 8.8"
                                          << QStringList{"条码“6920000000012”找不到对应的货品和尺码，未加入单据。厂家条码可在货品资料中按尺码扫入，或从供货商的表格导入"};
    QTest::newRow("unknown label code") << "" << 1 << QStringList{"P9/38"} << ""
                                        << QStringList{"条码“P9/38”找不到对应的货品和尺码，未加入单据。厂家条码可在货品资料中按尺码扫入，或从供货商的表格导入"};
    QTest::newRow("check digit wrong") << "P1,7,2" << 7 << QStringList{"6901234567890"} << "P1 皮鞋 黑 ,,,2,,,,,, 8.8"
                                       << QStringList{"条码“6901234567890”的校验位不对（应为 2），请重新扫描，未加入单据"};
}

void TestBarcodes::scanning()
{
    QFETCH(QString, typed);
    QFETCH(int, cell);
    QFETCH(QStringList, codes);
    QFETCH(QString, lines);
    QFETCH(QStringList, messages);
    TestEnv env;
    env.StartAsFinance();
    const Shop shop = MakeShop(env);
    FormBuySell->FBillMode = 0;
    FormBuySell->FBillIndex = 1;
    FormBuySell->FCustomerIndex = shop.vip;
    FormBuySell->FCustomerLocked = true;
    QString shown;
    env.script.Then([&](QDialog *) {
        FormBuySell->show();
        QVERIFY(QTest::qWaitForWindowActive(FormBuySell));
        if (!typed.isEmpty()) {
            const QStringList t = typed.split(',');
            Cell(0, 1)->setText(t[0]);
            Cell(0, t[1].toInt())->setText(t[2]);
        }
        for (const QString &code : codes)
            Scan(Cell(0, cell), code);
        shown = Lines();
        // The scanner's Enter neither moved on nor saved.
        QCOMPARE(QApplication::focusWidget(), Cell(0, cell));
        FormBuySell->hide();
    });
    Dialogs::ShowModal(FormBuySell);
    QCOMPARE(shown, lines);
    QCOMPARE(env.script.messages, messages);
}

void TestBarcodes::productEditorKeepsCodesInTheJournal()
{
    TestEnv env;
    env.StartAsFinance();
    const Shop shop = MakeShop(env);
    const int journal = env.Scalar("Select Count(*) From Journal").toInt();
    FormProduct->FEditMode = 1;
    FormProduct->FProductIndex = shop.cloth;
    env.script.Then([&](QDialog *) {
        FormProduct->show();
        QVERIFY(QTest::qWaitForWindowActive(FormProduct));
        QCOMPARE(FormProduct->CodeEdit[5]->text(), QStringLiteral("0012345678905"));
        // A wrong check digit is refused where it was scanned; a good code moves on to the next size.
        Scan(FormProduct->CodeEdit[3], "6920000000013");
        QCOMPARE(QApplication::focusWidget(), FormProduct->CodeEdit[3]);
        FormProduct->CodeEdit[3]->clear();
        Scan(FormProduct->CodeEdit[3], "6920000000012");
        QCOMPARE(QApplication::focusWidget(), FormProduct->CodeEdit[4]);
        // Another product's code is refused whole.
        FormProduct->CodeEdit[4]->setText("6901234567892");
        env.GivePassword();
        FormProduct->BitBtn1->click();
        QVERIFY(FormProduct->isVisible());
        FormProduct->CodeEdit[4]->clear();
        env.GivePassword();
        FormProduct->BitBtn1->click();
    });
    QCOMPARE(Dialogs::ShowModal(FormProduct), int(QDialog::Accepted));
    QCOMPARE(env.script.messages.mid(0, 2),
             (QStringList{"38#：条码“6920000000013”的校验位不对（应为 2），请重新扫描",
                          "条码 6901234567892 已是货品“P1 皮鞋”38# 的条码，未保存"}));
    QCOMPARE(env.Rows("Select BarcodeText, BarcodeSize From Barcode Where BarcodeProduct = ? Order By BarcodeSize", "%1 %2", ", ",
                      {shop.cloth}),
             QStringLiteral("6920000000012 38, 0012345678905 40"));
    QCOMPARE(env.Scalar("Select Count(*) From Journal").toInt(), journal + 2);   // the product and its codes
    QCOMPARE(env.Rows("Select JournalAction, JournalKey, JournalText From Journal Where JournalKind = '条码'", "%1 %2 %3"),
             QStringLiteral("修改 P2 布鞋 38# （空） → 6920000000012"));
    TBarcodeStore::Hit hit;
    QCOMPARE(int(TBarcodeStore::Find("6920000000012", &hit, "")), int(TBarcodeStore::Known));
    QCOMPARE(hit.product, shop.cloth);
    QCOMPARE(hit.size, 38);
}

void TestBarcodes::olderBooksGainTheTable()
{
    TestEnv env;
    const int shoe = env.AddProduct("皮鞋", "黑", 10, "P1");
    // Books as the version before wrote them.
    env.Exec("Drop Table Barcode");
    env.Exec(QStringLiteral("Update BooksInfo Set InfoValue = '%1' Where InfoName = 'SchemaVersion'").arg(Schema::BarcodeVersion - 1));
    ShareDataModule->Disconnect();
    QCOMPARE(env.Scalar("Select InfoValue From BooksInfo Where InfoName = 'SchemaVersion'").toInt(), Schema::Version);
    QCOMPARE(env.Scalar("Select Count(*) From Barcode").toInt(), 0);
    // And they save.
    QStringList codes(TBarcodeStore::SizeCount);
    codes[3] = "6901234567892";
    QVERIFY(TBarcodeStore::SetCodes(shoe, codes));
    TBarcodeStore::Hit hit;
    QCOMPARE(int(TBarcodeStore::Find("6901234567892", &hit, "")), int(TBarcodeStore::Known));
    QCOMPARE(hit.size, 38);
}

void TestBarcodes::labelsScanBack_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("perPage");
    QTest::newRow("A4 sheet") << TFormLabelPrint::SheetTemplate << "A2008" << 24;
    QTest::newRow("40x30 label printer") << TFormLabelPrint::PrinterTemplate << "XZ-9/1" << 1;
}

void TestBarcodes::labelsScanBack()
{
    QFETCH(QString, tpl);
    QFETCH(QString, serial);
    QFETCH(int, perPage);
    TestEnv env;
    env.InstallTemplates();
    const int shoe = env.AddProduct("皮鞋", "黑", 10, serial);
    std::array<int, 10> counts{};
    counts[3] = 20;   // 38#
    counts[9] = 5;    // 44#
    TReportDataSet labels;
    QString fault;
    QVERIFY(TLabelRows::OfProduct(shoe, counts, labels, &fault));
    TReport report;
    report.SetDataSet(TLabelRows::DataSetName, labels);
    QVERIFY(report.PrepareTemplate(tpl));
    QCOMPARE(report.PageCount(), (25 + perPage - 1) / perPage);
    const double dpi = 600;
    int checked = 0;
    for (int p = 0; p < report.PageCount(); ++p) {
        const TPreparedPage &page = report.Pages()[p];
        const QImage image = TReportPainter::PageImage(page, dpi);
        for (const TReportItem &item : page.items) {
            if (item.kind != TReportItem::Barcode)
                continue;
            // The code scans back to the product and size printed beside it.
            TBarcodeStore::Hit hit;
            QCOMPARE(int(TBarcodeStore::Find(item.text, &hit, "")), int(TBarcodeStore::Known));
            QCOMPARE(hit.product, shoe);
            QVERIFY(item.text == serial + "/38" || item.text == serial + "/44");
            // The bars drawn are zint's own encoding of the code, module for module.
            const QString modules = TCode128::Modules(item.text);
            QVERIFY(!modules.isEmpty());
            const double f = dpi / 25.4;
            const QRect r = QRectF(item.rect.x() * f, item.rect.y() * f, item.rect.width() * f, item.rect.height() * f).toRect();
            const QList<int> runs = Runs(image, r);
            const QList<int> expected = ModuleRuns(modules);
            QCOMPARE(runs.size(), expected.size());
            int pixels = 0;
            for (int n : runs)
                pixels += n;
            const double module = double(pixels) / modules.size();
            QVERIFY2(module >= 2, "modules of at least two printer dots");
            QList<int> read;
            for (int n : runs)
                read << qRound(n / module);
            QCOMPARE(read, expected);
            ++checked;
        }
    }
    QCOMPARE(checked, 25);
    QVERIFY(env.script.messages.isEmpty());
}

void TestBarcodes::purchaseBillLabelsOnePerPair()
{
    TestEnv env;
    env.StartAsFinance();
    env.InstallTemplates();
    const Shop shop = MakeShop(env);
    const int bill = env.AddBill("进货单", "老主顾", QDate(2024, 3, 1), 0);
    env.AddLine(bill, shop.shoe, 3);
    env.AddLine(bill, shop.cloth, 1);
    env.Exec("Update Store Set StoreNum1 = '', StoreNum4 = '2', StoreNum5 = '1' Where StoreBill = ? And StoreProduct = ?", {bill, shop.shoe});
    env.Exec("Update Store Set StoreNum1 = '', StoreNum10 = '1' Where StoreBill = ? And StoreProduct = ?", {bill, shop.cloth});
    FormBuySell->FBillMode = 3;
    FormBuySell->FBillIndex = bill;
    QStringList printed;
    env.script.Then([&](QDialog *) {
        QVERIFY(!FormBuySell->PrintLabels->isHidden());
        FormBuySell->ActionLabels->trigger();
        FormBuySell->reject();
    });
    TFormLabelPrint *chooser = nullptr;
    env.script.Then([&](QDialog *d) {
        chooser = qobject_cast<TFormLabelPrint *>(d);
        QVERIFY(chooser);
        chooser->PrinterButton->setChecked(true);
        chooser->BitBtn1->click();
    });
    env.script.Then([&](QDialog *preview) {
        for (int p = 0; p < chooser->frReport1->PageCount(); ++p)
            printed << chooser->frReport1->PageTexts(p).filter("/").join(' ');
        preview->reject();
    });
    Dialogs::ShowModal(FormBuySell);
    QCOMPARE(env.script.modals, (QStringList{"FormBuySell", "FormLabelPrint", "FormPreview"}));
    QCOMPARE(printed.join(" | "), QStringLiteral("P1/38 | P1/38 | P1/39 | P2/44"));
    QVERIFY(env.script.messages.isEmpty());
}

QTEST_MAIN(TestBarcodes)
#include "tst_barcodes.moc"
