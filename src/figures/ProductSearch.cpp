#include "figures/ProductSearch.h"

#include "figures/ProductFigures.h"
#include "db/Queries.h"
#include "db/ShareDM.h"

#include <algorithm>

QString TProductSearch::ModelKey(const QString &name, const QString &type) { return name + QChar(0x1f) + type; }

QString TProductSearch::ModelCaption(const QString &type, const QString &serial, bool shared)
{
    return shared ? type + QStringLiteral("（") + serial + QStringLiteral("）") : type;
}

bool TProductSearch::ReadSharedModels(QSet<QString> &shared, const QString &failureMessage, const QList<int> &among)
{
    TQuery q(QStringLiteral("SharedModels"));
    const QString named = among.isEmpty() ? QString()
                                          : QStringLiteral("And ProductName In (Select ProductName From Product Where %1) ")
                                                .arg(KeysIn(QStringLiteral("ProductIndex"), among));
    if (!RunQuery(q, QStringLiteral("Select ProductName,ProductType From Product Where ProductIndex > 1 ") + named
                         + QStringLiteral("Group By ProductName,ProductType Having Count(*) > 1"),
                  failureMessage, QVariantList{}))
        return false;
    shared.clear();
    for (int row = 0; row < q.RecordCount(); ++row)
        shared.insert(ModelKey(q.ValueAt(row, 0).toString(), q.ValueAt(row, 1).toString()));
    return true;
}

QString TProductSearch::Key(const QString &text)
{
    // Compatibility form folds full-width Latin letters and digits (Ａ２０ → A20).
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

bool TProductSearch::Load(const QDate &asOf, const QString &failureMessage)
{
    TQuery list(QStringLiteral("ProductSearch"));
    if (!RunQuery(list, QStringLiteral("Select ProductIndex,ProductSerial,ProductName,ProductType,ProductPrice From Product "
                                       "Where ProductIndex > 1 Order By ProductSerial, ProductIndex"),
                  failureMessage, QVariantList{}))
        return false;
    TProductFigures stock;
    if (!stock.LoadSizes(asOf))
        return false;
    QVector<Entry> entries;
    QHash<QString, int> models;
    entries.reserve(list.RecordCount());
    for (int row = 0; row < list.RecordCount(); ++row) {
        Entry e;
        e.hit.index = list.ValueAt(row, 0).toInt();
        e.hit.serial = list.ValueAt(row, 1).toString();
        e.hit.name = list.ValueAt(row, 2).toString();
        e.hit.type = list.ValueAt(row, 3).toString();
        e.hit.price = list.ValueAt(row, 4).toDouble();
        e.hit.stock = stock.SizesOf(e.hit.index).total;
        e.serialKey = Key(e.hit.serial);
        e.nameKey = Key(e.hit.name);
        ++models[ModelKey(e.hit.name, e.hit.type)];
        entries << e;
    }
    entries_ = std::move(entries);
    models_ = std::move(models);
    loaded_ = true;
    return true;
}

QVector<ProductHit> TProductSearch::Find(const QString &typed, int limit) const
{
    const QString key = Key(typed);
    QVector<ProductHit> exact, starting, holding;
    if (key.isEmpty())
        return {};
    for (const Entry &e : entries_) {
        if (e.serialKey == key)
            exact << e.hit;
        else if (e.serialKey.startsWith(key))
            starting << e.hit;
        else if (holding.size() < limit && (e.serialKey.contains(key) || e.nameKey.contains(key)))
            holding << e.hit;
    }
    QVector<ProductHit> hits = exact + starting + holding;
    if (hits.size() > limit)
        hits.resize(limit);
    return hits;
}

int TProductSearch::ExactNumber(const QString &typed) const
{
    const QString key = Key(typed);
    int found = 0;
    for (const Entry &e : entries_) {
        if (e.serialKey != key)
            continue;
        if (found != 0)
            return 0;
        found = e.hit.index;
    }
    return found;
}

bool TProductSearch::ModelShared(const QString &name, const QString &type) const
{
    return models_.value(ModelKey(name, type)) > 1;
}
