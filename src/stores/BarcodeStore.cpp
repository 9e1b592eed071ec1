#include "stores/BarcodeStore.h"

#include "core/Barcode.h"
#include "core/NumberTexts.h"
#include "db/Journal.h"
#include "db/Queries.h"
#include "db/ShareDM.h"
#include "stores/ProductStore.h"
#include "stores/RowWrites.h"

#include <QHash>
#include <QJsonObject>

namespace {
QString SizeCaption(int size) { return QStringLiteral("%1#").arg(size); }

// "A2008 布鞋" as the journal and the messages name a product.
QString ProductName(int productIndex)
{
    TQuery q(QStringLiteral("BarcodeProduct"));
    q.Open(QStringLiteral("Select ProductSerial, ProductName From Product Where ProductIndex = ?"), {productIndex});
    if (q.IsEmpty())
        return QString();
    return (q.ValueAt(0, 0).toString() + QLatin1Char(' ') + q.ValueAt(0, 1).toString()).trimmed();
}

// Inside a transaction: refuses a code another product or size holds.
void CheckFree(int productIndex, int size, const QString &code)
{
    TQuery held(QStringLiteral("BarcodeHeld"));
    held.Open(QStringLiteral("Select BarcodeProduct, BarcodeSize From Barcode Where BarcodeText = ?"), {code});
    if (held.IsEmpty())
        return;
    const int product = held.ValueAt(0, 0).toInt(), heldSize = held.ValueAt(0, 1).toInt();
    if (product == productIndex && heldSize == size)
        return;
    throw EConvertError(QStringLiteral("条码 %1 已是货品“%2”%3 的条码，未保存").arg(code, ProductName(product), SizeCaption(heldSize)));
}
} // namespace

TBarcodeStore::Found TBarcodeStore::Find(const QString &scanned, Hit *hit, const QString &failureMessage)
{
    QString serial, factory;
    int size = 0;
    TQuery q(QStringLiteral("Scanned"));
    switch (Barcode::Read(scanned, &serial, &size, &factory)) {
    case Barcode::Label:
        if (!TProductStore::FindBySerial(serial, q, failureMessage))
            return NotRead;
        if (q.IsEmpty())
            return Unknown;
        q.First();
        *hit = Hit{q.FieldByName(QStringLiteral("ProductIndex")).AsInteger(), size};
        return hit->product > 1 ? Known : Unknown;
    case Barcode::Factory:
        if (!RunQuery(q, QStringLiteral("Select BarcodeProduct, BarcodeSize From Barcode Join Product On ProductIndex = BarcodeProduct "
                                        "Where BarcodeText = ? And ProductIndex > 1"),
                      failureMessage, {factory}))
            return NotRead;
        if (q.IsEmpty())
            return Unknown;
        *hit = Hit{q.ValueAt(0, 0).toInt(), q.ValueAt(0, 1).toInt()};
        return hit->size >= Barcode::FirstSize && hit->size <= Barcode::LastSize ? Known : Unknown;
    case Barcode::None:
    case Barcode::BadCheck:
        break;
    }
    return Unknown;
}

bool TBarcodeStore::ReadCodes(int productIndex, QStringList &codes, const QString &failureMessage)
{
    TQuery q(QStringLiteral("Barcodes"));
    if (!RunQuery(q, QStringLiteral("Select BarcodeSize, BarcodeText From Barcode Where BarcodeProduct = ?"), failureMessage, QVariantList{productIndex}))
        return false;
    QStringList read(SizeCount);
    for (int r = 0; r < q.RecordCount(); ++r) {
        const int k = q.ValueAt(r, 0).toInt() - Barcode::FirstSize;
        if (k >= 0 && k < SizeCount)
            read[k] = q.ValueAt(r, 1).toString();
    }
    codes = read;
    return true;
}

void TBarcodeStore::PutCode(int productIndex, int size, const QString &code)
{
    CheckFree(productIndex, size, code);
    ShareDataModule->Exec(QStringLiteral("Delete From Barcode Where BarcodeProduct = ? And BarcodeSize = ?"), {productIndex, size});
    RowWrites::Insert(QStringLiteral("Barcode"), [&](TRecord &row) {
        row.FieldByName(QStringLiteral("BarcodeText")).SetAsString(code);
        row.FieldByName(QStringLiteral("BarcodeProduct")).SetAsInteger(productIndex);
        row.FieldByName(QStringLiteral("BarcodeSize")).SetAsInteger(size);
    });
}

void TBarcodeStore::DeleteProduct(int productIndex)
{
    ShareDataModule->Exec(QStringLiteral("Delete From Barcode Where BarcodeProduct = ?"), {productIndex});
}

bool TBarcodeStore::SetCodes(int productIndex, const QStringList &codes)
{
    return ShareDataModule->RunInTransaction(QStringLiteral("条码保存失败"), [&] {
        QStringList before;
        if (!ReadCodes(productIndex, before, QStringLiteral("条码读入失败")))
            return false;
        QJsonObject was, now;
        QStringList changes;
        for (int k = 0; k < SizeCount; ++k) {
            const int size = Barcode::FirstSize + k;
            const QString code = codes.value(k);
            if (!before[k].isEmpty())
                was.insert(SizeCaption(size), before[k]);
            if (!code.isEmpty())
                now.insert(SizeCaption(size), code);
            if (code == before[k])
                continue;
            changes << Journal::ChangeText(SizeCaption(size), before[k], code);
            ShareDataModule->Exec(QStringLiteral("Delete From Barcode Where BarcodeProduct = ? And BarcodeSize = ?"), {productIndex, size});
        }
        // Written after every size let go of its old code, so two sizes may swap theirs.
        for (int k = 0; k < SizeCount; ++k)
            if (!codes.value(k).isEmpty() && codes.value(k) != before[k])
                PutCode(productIndex, Barcode::FirstSize + k, codes.value(k));
        if (changes.isEmpty())
            return true;
        Journal::Write({was.isEmpty() ? QStringLiteral("新增") : now.isEmpty() ? QStringLiteral("删除") : QStringLiteral("修改"),
                        QStringLiteral("条码"), ProductName(productIndex), QString(), changes, was, now});
        return true;
    });
}
