#include "figures/LabelRows.h"

#include "core/Barcode.h"
#include "core/NumberTexts.h"
#include "db/ShareDM.h"
#include "figures/ProductFigures.h"
#include "stores/GoodsBillStore.h"
#include "stores/ProductStore.h"

#include <QHash>

const QString TLabelRows::DataSetName = QStringLiteral("Label");

namespace {
struct Item {
    int product = 0;
    std::array<int, 10> counts{};
};

TReportDataSet Empty()
{
    return TReportDataSet({QStringLiteral("ProductSerial"), QStringLiteral("ProductName"), QStringLiteral("ProductType"),
                           QStringLiteral("Size"), QStringLiteral("ProductPrice"), QStringLiteral("LabelCode")});
}

bool Fill(const QList<Item> &items, TReportDataSet &labels, QString *fault)
{
    fault->clear();
    qint64 total = 0;
    for (const Item &item : items)
        for (int n : item.counts)
            total += qMax(0, n);
    if (total == 0) {
        *fault = QStringLiteral("没有要打印的标签");
        return false;
    }
    if (total > TLabelRows::MaxLabels) {
        *fault = QStringLiteral("要打印 %1 张标签，一次最多打印 %2 张").arg(total).arg(TLabelRows::MaxLabels);
        return false;
    }
    TReportDataSet rows = Empty();
    QHash<int, QStringList> products;
    for (const Item &item : items) {
        if (!products.contains(item.product)) {
            TQuery q(QStringLiteral("LabelProduct"));
            if (!TProductStore::Read(q, item.product, QStringLiteral("货品读入失败")))
                return false;
            if (q.IsEmpty()) {
                *fault = QStringLiteral("要打印标签的货品已被删除");
                return false;
            }
            q.First();
            const QString serial = q.FieldByName(QStringLiteral("ProductSerial")).AsString();
            const QString name = q.FieldByName(QStringLiteral("ProductName")).AsString();
            if (const QString why = Barcode::LabelFault(serial); !why.isEmpty()) {
                *fault = QStringLiteral("货品“%1”无法打印标签：%2").arg(name.left(30), why);
                return false;
            }
            products.insert(item.product, {serial, name, q.FieldByName(QStringLiteral("ProductType")).AsString(),
                                           NumberText(q.FieldByName(QStringLiteral("ProductPrice")).AsFloat())});
        }
        const QStringList &p = products[item.product];
        for (int k = 0; k < 10; ++k)
            for (int n = 0; n < item.counts[k]; ++n) {
                const int size = Barcode::FirstSize + k;
                rows.AppendRow({p[0], p[1], p[2], QStringLiteral("%1#").arg(size), p[3], Barcode::LabelCode(p[0], size)});
            }
    }
    labels = rows;
    return true;
}
} // namespace

bool TLabelRows::OfProduct(int productIndex, const std::array<int, 10> &counts, TReportDataSet &labels, QString *fault)
{
    return Fill({Item{productIndex, counts}}, labels, fault);
}

bool TLabelRows::OfBill(int billIndex, TReportDataSet &labels, QString *fault)
{
    fault->clear();
    GoodsBill bill;
    if (!TGoodsBillStore::Load(billIndex, bill))
        return false;
    QList<Item> items;
    for (const GoodsLine &line : bill.lines) {
        if (line.product <= 1)
            continue;
        Item item{line.product, {}};
        for (int k = 0; k < 10; ++k) {
            bool whole = false;
            const int n = line.sizes[k].trimmed().toInt(&whole);
            item.counts[k] = whole ? qAbs(n) : 0;
        }
        items << item;
    }
    return Fill(items, labels, fault);
}

bool TLabelRows::OfProductStock(int productIndex, const QDate &asOf, TReportDataSet &labels, QString *fault)
{
    fault->clear();
    TProductFigures figures;
    if (!figures.LoadSizes(asOf, productIndex))
        return false;
    const SizeStock stock = figures.SizesOf(productIndex);
    std::array<int, 10> counts{};
    bool any = false;
    for (int k = 0; k < 10; ++k) {
        counts[k] = qMax(0, stock.size[k]);
        any = any || counts[k] > 0;
    }
    if (!any)
        counts.fill(1);
    return OfProduct(productIndex, counts, labels, fault);
}
