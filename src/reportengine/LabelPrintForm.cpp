#include "reportengine/LabelPrintForm.h"

#include "figures/LabelRows.h"
#include "reportengine/Report.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

const QString TFormLabelPrint::SheetTemplate = QStringLiteral("Frf/Label.frf");
const QString TFormLabelPrint::PrinterTemplate = QStringLiteral("Frf/Label40x30.frf");

TFormLabelPrint::TFormLabelPrint(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FormLabelPrint"));
    setWindowTitle(QStringLiteral("打印标签"));
    setFixedSize(320, 170);
    frReport1 = new TReport(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    auto *caption = new QLabel(QStringLiteral("标签纸"), this);
    caption->setGeometry(20, 12, 280, 22);
    SheetButton = new QRadioButton(QStringLiteral("A4 标签纸（每张 3×8 个标签）"), this);
    SheetButton->setObjectName(QStringLiteral("SheetButton"));
    SheetButton->setGeometry(30, 40, 270, 24);
    SheetButton->setChecked(true);
    PrinterButton = new QRadioButton(QStringLiteral("标签打印机（40×30 毫米）"), this);
    PrinterButton->setObjectName(QStringLiteral("PrinterButton"));
    PrinterButton->setGeometry(30, 70, 270, 24);
    BitBtn1 = new QPushButton(QStringLiteral("预览"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(100, 118, 96, 32);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(206, 118, 96, 32);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormLabelPrint::Print(const TReportDataSet &labels, const QString &documentName)
{
    if (Dialogs::ShowModal(this) != QDialog::Accepted)
        return false;
    frReport1->ClearDataSets();
    frReport1->SetDataSet(TLabelRows::DataSetName, labels);
    frReport1->SetDocumentName(documentName);
    return frReport1->ShowTemplate(PrinterButton->isChecked() ? PrinterTemplate : SheetTemplate);
}
