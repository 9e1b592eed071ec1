#include "reports/OverviewForm.h"

#include "figures/ProductFigures.h"
#include "grid/ListExport.h"
#include "reportengine/PdfFile.h"
#include "reportengine/ReportFonts.h"
#include "sheets/ListSheet.h"
#include "ui/BackgroundWork.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"
#include "core/NumberTexts.h"
#include "core/ProgramFiles.h"
#include "core/Session.h"
#include "db/Money.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
constexpr int RawRole = Qt::UserRole + 1;   // the cell's value as it is exported
constexpr int KeyRole = Qt::UserRole + 2;   // the customer's or product's index

QString MonthText(const QDate &m) { return QStringLiteral("%1年%2月").arg(m.year()).arg(m.month()); }

// A face whose PDF text reads as drawn, so a saved chart can be searched.
QFont ChartFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies(ReportFonts::Families(QStringLiteral("黑体")));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QChartView *NewChart(const QString &name, const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(11, true));
    chart->legend()->setFont(ChartFont(9));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 260);
    return view;
}

QTableWidget *NewTable(const QString &name)
{
    auto *t = new QTableWidget;
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

// Sets the table's columns and rows: a double is money in yuan, an int a count.
void FillTable(QTableWidget *t, const QStringList &titles, const QList<QVariantList> &rows, const QList<int> &keys = {})
{
    t->clear();
    t->setColumnCount(int(titles.size()));
    t->setHorizontalHeaderLabels(titles);
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant v = rows[r][c];
            const bool money = v.typeId() == QMetaType::Double;
            auto *item = new QTableWidgetItem(money ? MoneyText(v.toDouble()) : v.toString());
            item->setData(RawRole, v);
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0 && r < keys.size())
                item->setData(KeyRole, keys[r]);
            t->setItem(r, c, item);
        }
}

// Every bar tells its value where the mouse is.
void TellOnHover(QBarSet *set, const QStringList &categories, const QString &unit)
{
    QObject::connect(set, &QBarSet::hovered, set, [set, categories, unit](bool on, int i) {
        if (on)
            QToolTip::showText(QCursor::pos(), QStringLiteral("%1 %2：%3%4").arg(categories.value(i), set->label(), NumberText(set->at(i)), unit));
        else
            QToolTip::hideText();
    });
}

QBarSet *NewSet(const QString &label, const QList<qreal> &values, const QStringList &categories, const QString &unit)
{
    auto *set = new QBarSet(label);
    set->append(values);
    TellOnHover(set, categories, unit);
    return set;
}

// Puts the series on the chart over the categories with a value axis.
void SetAxes(QChart *chart, const QStringList &categories, const QString &unit)
{
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    auto *y = new QValueAxis;
    y->setTitleText(unit);
    y->setLabelFormat(QStringLiteral("%.0f"));
    x->setLabelsFont(ChartFont(9));
    y->setLabelsFont(ChartFont(9));
    y->setTitleFont(ChartFont(9));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    qreal top = 0, bottom = 0;
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            for (QBarSet *set : bars->barSets())
                for (int i = 0; i < set->count(); ++i)
                    top = qMax(top, set->at(i)), bottom = qMin(bottom, set->at(i));
        if (auto *line = qobject_cast<QLineSeries *>(s))
            for (const QPointF &p : line->points())
                top = qMax(top, p.y()), bottom = qMin(bottom, p.y());
    }
    y->setRange(bottom, top > bottom ? top * 1.1 : bottom + 1);
    y->applyNiceNumbers();
}

void Reset(QChartView *view)
{
    view->chart()->removeAllSeries();
}

QWidget *Page(const QList<QWidget *> &charts, const QList<QWidget *> &below)
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    auto *split = new QSplitter(Qt::Vertical);
    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : charts)
        row->addWidget(c);
    split->addWidget(top);
    auto *bottom = new QWidget;
    auto *under = new QHBoxLayout(bottom);
    under->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : below)
        under->addWidget(w);
    split->addWidget(bottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    box->addWidget(split);
    return page;
}
} // namespace

TFormOverview::TFormOverview(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FormOverview"));
    setWindowTitle(QStringLiteral("经营概况"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(1000, 680);

    auto *box = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("期间")));
    PeriodBox = new QComboBox;
    PeriodBox->setObjectName(QStringLiteral("PeriodBox"));
    PeriodBox->addItems({QStringLiteral("最近12个月"), QStringLiteral("本月"), QStringLiteral("本年"), QStringLiteral("上年"),
                         QStringLiteral("自定义")});
    bar->addWidget(PeriodBox);
    auto month = [](const QString &name) {
        auto *e = new QDateEdit;
        e->setObjectName(name);
        e->setDisplayFormat(QStringLiteral("yyyy年M月"));
        e->setCalendarPopup(true);
        e->setEnabled(false);
        return e;
    };
    FromMonth = month(QStringLiteral("FromMonth"));
    ToMonth = month(QStringLiteral("ToMonth"));
    bar->addWidget(FromMonth);
    bar->addWidget(new QLabel(QStringLiteral("至")));
    bar->addWidget(ToMonth);
    auto button = [&bar](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    RefreshButton = button(QStringLiteral("RefreshButton"), QStringLiteral("查询"));
    bar->addStretch();
    PrintButton = button(QStringLiteral("PrintButton"), QStringLiteral("打印"));
    PdfButton = button(QStringLiteral("PdfButton"), QStringLiteral("保存为PDF"));
    PngButton = button(QStringLiteral("PngButton"), QStringLiteral("保存图片"));
    ExportButton = button(QStringLiteral("ExportButton"), QStringLiteral("导出"));
    ExportButton->setToolTip(QStringLiteral("把本页的表格导出为 Excel 或 CSV 表格"));
    CloseButton = button(QStringLiteral("CloseButton"), QStringLiteral("关闭"));
    box->addLayout(bar);

    TradeChart = NewChart(QStringLiteral("TradeChart"), QStringLiteral("每月经营（与去年同期比较）"));
    CustomerChart = NewChart(QStringLiteral("CustomerChart"), QStringLiteral("销售额前十名客户"));
    ProductChart = NewChart(QStringLiteral("ProductChart"), QStringLiteral("销量前十名货品"));
    SizeChart = NewChart(QStringLiteral("SizeChart"), QStringLiteral("各尺码售出与库存"));
    AgeingChart = NewChart(QStringLiteral("AgeingChart"), QStringLiteral("账龄分析"));
    TradeTable = NewTable(QStringLiteral("TradeTable"));
    CustomerTable = NewTable(QStringLiteral("CustomerTable"));
    ProductTable = NewTable(QStringLiteral("ProductTable"));
    SizeTable = NewTable(QStringLiteral("SizeTable"));
    SellThroughTable = NewTable(QStringLiteral("SellThroughTable"));
    SellThroughTable->setToolTip(QStringLiteral("售出/进货：红色为售出八成以上（将断码），蓝色为售出不到三成（积压）"));
    AgeingTable = NewTable(QStringLiteral("AgeingTable"));

    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(Page({TradeChart}, {TradeTable}), QStringLiteral("按月经营"));
    PageControl->addTab(Page({CustomerChart, ProductChart}, {CustomerTable, ProductTable}), QStringLiteral("客户与货品"));
    PageControl->addTab(Page({SizeChart}, {SizeTable, SellThroughTable}), QStringLiteral("尺码"));
    PageControl->addTab(Page({AgeingChart}, {AgeingTable}), QStringLiteral("应收账龄"));
    box->addWidget(PageControl, 1);

    connect(PeriodBox, &QComboBox::activated, this, [this] {
        const bool own = PeriodBox->currentIndex() == 4;
        FromMonth->setEnabled(own);
        ToMonth->setEnabled(own);
        if (!own)
            Fill();
    });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { Fill(); });
    connect(PrintButton, &QPushButton::clicked, this, &TFormOverview::PrintButtonClick);
    connect(PdfButton, &QPushButton::clicked, this, &TFormOverview::PdfButtonClick);
    connect(PngButton, &QPushButton::clicked, this, &TFormOverview::PngButtonClick);
    connect(ExportButton, &QPushButton::clicked, this, &TFormOverview::ExportButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TFormOverview::reject);
    for (QTableWidget *t : {CustomerTable, ProductTable, SellThroughTable, AgeingTable})
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, t](int row) { OpenRow(t, row); });
}

void TFormOverview::FormShow()
{
    const QStringList size = ReadIniValue(QStringLiteral("Kestrova"), QStringLiteral("OverviewSize"), QString(), IniFileName).split(',');
    if (size.size() == 2 && size[0].toInt() >= 400 && size[1].toInt() >= 300)
        resize(size[0].toInt(), size[1].toInt());
    const QDate day = Session->WorkingDate();
    FromMonth->setDate(QDate(day.year(), day.month(), 1).addMonths(-11));
    ToMonth->setDate(QDate(day.year(), day.month(), 1));
    Fill();
}

void TFormOverview::done(int result)
{
    WriteIniValue(QStringLiteral("Kestrova"), QStringLiteral("OverviewSize"), QStringLiteral("%1,%2").arg(width()).arg(height()), IniFileName);
    TForm::done(result);
}

QPair<QDate, QDate> TFormOverview::Span() const
{
    const QDate day = Session->WorkingDate();
    const QDate month(day.year(), day.month(), 1);
    switch (PeriodBox->currentIndex()) {
    case 1:
        return {month, month};
    case 2:
        return {QDate(day.year(), 1, 1), month};
    case 3:
        return {QDate(day.year() - 1, 1, 1), QDate(day.year() - 1, 12, 1)};
    case 4:
        return {FromMonth->date(), ToMonth->date()};
    default:
        return {month.addMonths(-11), month};
    }
}

bool TFormOverview::Fill()
{
    const auto [first, last] = Span();
    if (first > last) {
        Dialogs::ShowMessage(QStringLiteral("起始月份不能晚于结束月份，请重新选择"));
        return false;
    }
    const QDate asOf = Session->WorkingDate();
    const QDate lastDay = QDate(last.year(), last.month(), 1).addMonths(1).addDays(-1);
    TOverviewFigures figures;
    TAgeingFigures ageing;
    // What the window showed stays when a read fails.
    if (!BackgroundWork::Run([&](const BackgroundWork::Progress &) {
            return figures.Load(first, last, qMin(asOf, lastDay)) && ageing.Load(asOf);
        }))
        return false;
    figures_ = figures;
    ageing_ = ageing;
    FillTrade();
    FillRankings();
    FillSizes();
    FillAgeing();
    return true;
}

void TFormOverview::FillTrade()
{
    Reset(TradeChart);
    QStringList months;
    QList<qreal> sales, earlierSales, returns;
    auto *received = new QLineSeries;
    received->setName(QStringLiteral("收款"));
    auto *paid = new QLineSeries;
    paid->setName(QStringLiteral("付款"));
    QList<QVariantList> rows;
    for (int i = 0; i < figures_.Months().size(); ++i) {
        const MonthTrade &t = figures_.Months()[i];
        const MonthTrade &e = figures_.YearEarlier()[i];
        months << MonthText(t.month);
        sales << FenToYuan(t.sales);
        earlierSales << FenToYuan(e.sales);
        returns << FenToYuan(t.returns);
        received->append(i, FenToYuan(t.received));
        paid->append(i, FenToYuan(t.paidOut));
        rows << QVariantList{MonthText(t.month), FenToYuan(t.sales), FenToYuan(e.sales), FenToYuan(t.returns), FenToYuan(e.returns),
                             FenToYuan(t.received), FenToYuan(e.received), FenToYuan(t.paidOut), FenToYuan(e.paidOut)};
    }
    auto *bars = new QBarSeries;
    bars->append(NewSet(QStringLiteral("销售"), sales, months, QStringLiteral("元")));
    bars->append(NewSet(QStringLiteral("去年同期销售"), earlierSales, months, QStringLiteral("元")));
    bars->append(NewSet(QStringLiteral("退货及进货"), returns, months, QStringLiteral("元")));
    for (QLineSeries *line : {received, paid}) {
        connect(line, &QLineSeries::hovered, line, [line, months](const QPointF &p, bool on) {
            if (on)
                QToolTip::showText(QCursor::pos(), QStringLiteral("%1 %2：%3元").arg(months.value(qRound(p.x())), line->name(), NumberText(p.y())));
        });
        line->setPointsVisible(true);
    }
    QChart *chart = TradeChart->chart();
    chart->addSeries(bars);
    chart->addSeries(received);
    chart->addSeries(paid);
    SetAxes(chart, months, QStringLiteral("元"));
    FillTable(TradeTable,
              {QStringLiteral("月份"), QStringLiteral("销售"), QStringLiteral("去年同期销售"), QStringLiteral("退货及进货"),
               QStringLiteral("去年同期退货及进货"), QStringLiteral("收款"), QStringLiteral("去年同期收款"), QStringLiteral("付款"),
               QStringLiteral("去年同期付款")},
              rows);
}

void TFormOverview::FillRankings()
{
    const auto fill = [this](QChartView *view, QTableWidget *table, const QVector<Ranked> &list, bool pairsFirst,
                             const QString &who) {
        Reset(view);
        QStringList names;
        QList<qreal> values;
        QList<QVariantList> rows;
        QList<int> keys;
        for (const Ranked &r : list) {
            names << r.name;
            values << (pairsFirst ? qreal(r.pairs) : FenToYuan(r.fen));
            rows << QVariantList{r.name, r.pairs, FenToYuan(r.fen)};
            keys << r.index;
        }
        const QString unit = pairsFirst ? QStringLiteral("双") : QStringLiteral("元");
        QBarSet *set = NewSet(pairsFirst ? QStringLiteral("销售双数") : QStringLiteral("销售额"), values, names, unit);
        connect(set, &QBarSet::clicked, this, [this, table](int i) { OpenRow(table, i); });
        auto *bars = new QBarSeries;
        bars->append(set);
        view->chart()->addSeries(bars);
        SetAxes(view->chart(), names, unit);
        FillTable(table, {who, QStringLiteral("双数"), QStringLiteral("金额")}, rows, keys);
    };
    fill(CustomerChart, CustomerTable, figures_.TopCustomers(), false, QStringLiteral("客户名称"));
    fill(ProductChart, ProductTable, figures_.TopProducts(), true, QStringLiteral("货品"));
}

void TFormOverview::FillSizes()
{
    Reset(SizeChart);
    QStringList sizes;
    QList<qreal> sold, stock;
    QList<QVariantList> rows;
    for (int k = 0; k < SizePairs::SizeCount; ++k) {
        sizes << TProductFigures::SizeCaption(k);
        sold << figures_.SoldBySize().size[k];
        stock << figures_.StockBySize().size[k];
        rows << QVariantList{sizes.last(), figures_.SoldBySize().size[k], figures_.StockBySize().size[k]};
    }
    auto *bars = new QBarSeries;
    bars->append(NewSet(QStringLiteral("售出双数"), sold, sizes, QStringLiteral("双")));
    bars->append(NewSet(QStringLiteral("库存双数"), stock, sizes, QStringLiteral("双")));
    SizeChart->chart()->addSeries(bars);
    SetAxes(SizeChart->chart(), sizes, QStringLiteral("双"));
    FillTable(SizeTable, {QStringLiteral("尺码"), QStringLiteral("售出双数"), QStringLiteral("库存双数")}, rows);

    // Each best seller's sizes: sold over came in, coloured where they run out or pile up.
    QStringList titles{QStringLiteral("货品")};
    titles += sizes;
    QList<QVariantList> sell;
    QList<int> keys;
    for (const SellThrough &s : figures_.SellThroughs()) {
        QVariantList row{s.name};
        for (int k = 0; k < SizePairs::SizeCount; ++k)
            row << QStringLiteral("%1/%2").arg(s.sold.size[k]).arg(s.cameIn.size[k]);
        sell << row;
        keys << s.product;
    }
    FillTable(SellThroughTable, titles, sell, keys);
    for (int r = 0; r < figures_.SellThroughs().size(); ++r) {
        const SellThrough &s = figures_.SellThroughs()[r];
        for (int k = 0; k < SizePairs::SizeCount; ++k) {
            QTableWidgetItem *item = SellThroughTable->item(r, k + 1);
            const int percent = SellThrough::Percent(s.sold.size[k], s.cameIn.size[k]);
            if (percent >= 0)
                item->setText(item->text() + QStringLiteral("（%1%）").arg(percent));
            if (percent >= 80 || (percent < 0 && s.sold.size[k] > 0))
                item->setBackground(QColor(0xf8, 0xc8, 0xc0));
            else if (percent >= 0 && percent < 30)
                item->setBackground(QColor(0xc8, 0xdc, 0xf8));
        }
    }
}

void TFormOverview::FillAgeing()
{
    Reset(AgeingChart);
    const QStringList buckets = TAgeingFigures::BucketCaptions();
    const QVector<qint64> owed = TAgeingFigures::Totals(ageing_.Receivable());
    const QVector<qint64> owing = TAgeingFigures::Totals(ageing_.Payable());
    QList<qreal> receivable, payable;
    for (int b = 0; b < CustomerAgeing::BucketCount; ++b) {
        receivable << FenToYuan(owed[b]);
        payable << FenToYuan(-owing[b]);
    }
    auto *bars = new QBarSeries;
    bars->append(NewSet(QStringLiteral("应收"), receivable, buckets, QStringLiteral("元")));
    bars->append(NewSet(QStringLiteral("应付"), payable, buckets, QStringLiteral("元")));
    AgeingChart->chart()->addSeries(bars);
    SetAxes(AgeingChart->chart(), buckets, QStringLiteral("元"));
    QList<QVariantList> rows;
    QList<int> keys;
    for (const QVector<CustomerAgeing> *list : {&ageing_.Receivable(), &ageing_.Payable()}) {
        const int sign = list == &ageing_.Receivable() ? 1 : -1;
        for (const CustomerAgeing &a : *list) {
            QVariantList row{a.name, sign > 0 ? QStringLiteral("应收") : QStringLiteral("应付")};
            for (qint64 fen : a.bucket)
                row << FenToYuan(sign * fen);
            row << FenToYuan(sign * a.debt);
            rows << row;
            keys << a.index;
        }
    }
    QStringList titles{QStringLiteral("客户名称"), QStringLiteral("类别")};
    titles += buckets;
    titles << QStringLiteral("合计");
    FillTable(AgeingTable, titles, rows, keys);
}

void TFormOverview::OpenRow(QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    if (!item || !item->data(KeyRole).isValid())
        return;
    const int key = item->data(KeyRole).toInt();
    if (table == ProductTable || table == SellThroughTable)
        Windows::EditProduct(key);
    else
        Windows::OpenCustomerCard(key);
}

QList<QChartView *> TFormOverview::CurrentCharts() const
{
    switch (PageControl->currentIndex()) {
    case 1:
        return {CustomerChart, ProductChart};
    case 2:
        return {SizeChart};
    case 3:
        return {AgeingChart};
    default:
        return {TradeChart};
    }
}

bool TFormOverview::Draw(QPagedPaintDevice *device)
{
    QPainter p(device);
    if (!p.isActive())
        return false;
    const QRect paintable = device->pageLayout().paintRectPixels(device->logicalDpiY());
    const QRectF page = paintable.translated(-paintable.topLeft());
    const auto [first, last] = Span();
    p.setFont(ChartFont(12));
    const qreal heading = p.fontMetrics().height() * 2;
    p.drawText(QRectF(page.left(), page.top(), page.width(), heading), Qt::AlignCenter,
               QStringLiteral("经营概况　%1　%2至%3").arg(PageControl->tabText(PageControl->currentIndex()), MonthText(first), MonthText(last)));
    const QList<QChartView *> charts = CurrentCharts();
    const qreal height = (page.height() - heading) / charts.size();
    for (int i = 0; i < charts.size(); ++i) {
        // The scene itself is drawn: lines and text stay vectors in a PDF.
        QChartView *view = charts[i];
        const QRectF target(page.left(), page.top() + heading + i * height, page.width(), height);
        view->scene()->render(&p, target, view->chart()->geometry(), Qt::KeepAspectRatio);
    }
    return p.end();
}

void TFormOverview::PrintButtonClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("经营概况"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("打印预览"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) { Draw(printer); });
    preview.exec();
}

void TFormOverview::PdfButtonClick()
{
    const QString file = Dialogs::GetSaveFileWithSuffix(QStringLiteral("保存为PDF"), QStringLiteral("经营概况.pdf"),
                                                        QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty())
        return;
    QString why;
    const bool written = TPdfFile::Write(file, QStringLiteral("经营概况"), 600,
                                         [this](QPdfWriter &writer) {
                                             writer.setPageOrientation(QPageLayout::Landscape);
                                             return Draw(&writer);
                                         },
                                         &why);
    if (!written)
        Dialogs::ShowMessage(QStringLiteral("PDF文件“%1”写入失败：%2").arg(QDir::toNativeSeparators(file), why));
}

void TFormOverview::PngButtonClick()
{
    const QString file = Dialogs::GetSaveFileWithSuffix(QStringLiteral("保存图片"), QStringLiteral("经营概况.png"),
                                                        QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("png"));
    if (file.isEmpty())
        return;
    const QList<QChartView *> charts = CurrentCharts();
    int width = 0, height = 0;
    for (QChartView *view : charts)
        width += view->width(), height = qMax(height, view->height());
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        int x = 0;
        for (QChartView *view : charts) {
            view->QWidget::render(&p, QPoint(x, 0));
            x += view->width();
        }
    }
    if (!image.save(file, "PNG"))
        Dialogs::ShowMessage(QStringLiteral("图片“%1”写入失败").arg(QDir::toNativeSeparators(file)));
}

TListSheet TFormOverview::CurrentSheet() const
{
    QList<QTableWidget *> tables;
    switch (PageControl->currentIndex()) {
    case 1:
        tables = {CustomerTable, ProductTable};
        break;
    case 2:
        tables = {SizeTable, SellThroughTable};
        break;
    case 3:
        tables = {AgeingTable};
        break;
    default:
        tables = {TradeTable};
    }
    // The tables of a page one under the other, each with its titles.
    TListSheet sheet;
    int columns = 0;
    for (QTableWidget *t : tables)
        columns = qMax(columns, t->columnCount());
    for (int c = 0; c < columns; ++c)
        sheet.AddColumn(tables.first()->horizontalHeaderItem(c) ? tables.first()->horizontalHeaderItem(c)->text() : QString(),
                        TListSheet::Auto);
    for (int i = 0; i < tables.size(); ++i) {
        QTableWidget *t = tables[i];
        if (i > 0) {
            QVariantList titles;
            for (int c = 0; c < t->columnCount(); ++c)
                titles << t->horizontalHeaderItem(c)->text();
            sheet.rows << titles;
        }
        for (int r = 0; r < t->rowCount(); ++r) {
            QVariantList row;
            for (int c = 0; c < t->columnCount(); ++c)
                row << (t->item(r, c) ? t->item(r, c)->data(RawRole) : QVariant());
            sheet.rows << row;
        }
    }
    return sheet;
}

void TFormOverview::ExportButtonClick()
{
    const auto [first, last] = Span();
    ExportList(QStringLiteral("经营概况") + PageControl->tabText(PageControl->currentIndex()) + MonthText(first) + QStringLiteral("至")
                   + MonthText(last),
               CurrentSheet());
}
