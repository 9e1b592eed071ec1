#pragma once
// The rows of size labels, one a pair, for the report engine's data set
// "Label": ProductSerial, ProductName, ProductType, Size ("38#"), ProductPrice
// (the list price, never what a purchase cost) and LabelCode, the code its
// Code 128 barcode carries (core/Barcode.h), which scans back to the product
// and size.

#include "figures/ReportDataSet.h"

#include <QString>
#include <QDate>
#include <array>

class TLabelRows {
public:
    static constexpr int MaxLabels = 5000;   // a print of more is refused before it is laid out
    static const QString DataSetName;

    // The product's labels, counts[k] of size 35 + k.
    // False with *fault (a number no barcode can carry, too many labels,
    // none at all), or with *fault empty when the books could not be read (said).
    static bool OfProduct(int productIndex, const std::array<int, 10> &counts, TReportDataSet &labels, QString *fault);
    // One label per pair a stored bill's lines hold, line by line and size by size.
    static bool OfBill(int billIndex, TReportDataSet &labels, QString *fault);
    // What the product editor prints: a label a pair of the stock as of the
    // day, or one of each size when it has none.
    static bool OfProductStock(int productIndex, const QDate &asOf, TReportDataSet &labels, QString *fault);
};
