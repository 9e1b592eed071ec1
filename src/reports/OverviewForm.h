#pragma once
// 经营概况: the shape of the business over a span of months, as charts with
// their numbers in a table beside each: trade by month against a year
// earlier, the biggest customers and products, sizes sold against stock
// with the sell-through of the best sellers, and the ageing of debts.
// Every number comes from the figures floor; the window only draws.

#include "figures/AgeingFigures.h"
#include "figures/OverviewFigures.h"
#include "ui/Form.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TListSheet;

class TFormOverview : public TForm {
    Q_OBJECT
public:
    explicit TFormOverview(QWidget *parent = nullptr);

    // Takes its size back and shows the last 12 months as of the working date.
    void FormShow() override;
    // The figures of the chosen span, into every chart and table; false when a read failed.
    bool Fill();
    // The span the period box names, as of the working date: first and last month.
    QPair<QDate, QDate> Span() const;

    void PrintButtonClick();
    void PdfButtonClick();
    void PngButtonClick();
    void ExportButtonClick();

    QComboBox *PeriodBox;
    QDateEdit *FromMonth, *ToMonth;
    QPushButton *RefreshButton, *PrintButton, *PdfButton, *PngButton, *ExportButton, *CloseButton;
    QTabWidget *PageControl;
    QChartView *TradeChart, *CustomerChart, *ProductChart, *SizeChart, *AgeingChart;
    QTableWidget *TradeTable, *CustomerTable, *ProductTable, *SizeTable, *SellThroughTable, *AgeingTable;

    const TOverviewFigures &Figures() const { return figures_; }
    const TAgeingFigures &Ageing() const { return ageing_; }

protected:
    void done(int result) override;

private:
    void FillTrade();
    void FillRankings();
    void FillSizes();
    void FillAgeing();
    // The current page's chart drawn whole on a printer: vectors, text as text.
    bool Draw(QPagedPaintDevice *device);
    QList<QChartView *> CurrentCharts() const;
    TListSheet CurrentSheet() const;
    void OpenRow(QTableWidget *table, int row);

    TOverviewFigures figures_;
    TAgeingFigures ageing_;
};
