#pragma once
// Prints size labels: the user chooses the paper (an A4 sheet of labels or a
// 40×30 mm label printer), and the delivered template of that paper
// (Frf/Label.frf or Frf/Label40x30.frf, editable in the designer) is laid out
// over the labels and shown in the preview, from which it is printed.

#include "figures/ReportDataSet.h"
#include "ui/Form.h"

class QPushButton;
class QRadioButton;
class TReport;

class TFormLabelPrint : public TForm {
    Q_OBJECT
public:
    explicit TFormLabelPrint(QWidget *parent = nullptr);

    static const QString SheetTemplate;    // Frf/Label.frf
    static const QString PrinterTemplate;  // Frf/Label40x30.frf

    // Asks for the paper, then shows the labels in the preview. False when
    // cancelled or the template could not be used (said).
    bool Print(const TReportDataSet &labels, const QString &documentName);

    QRadioButton *SheetButton, *PrinterButton;
    QPushButton *BitBtn1, *BitBtn2;
    TReport *frReport1;
};
