#include "db/JournalImage.h"

#include "db/Schema.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString Before = QStringLiteral("before"), After = QStringLiteral("after"), Form = QStringLiteral("v"),
              Lines = QStringLiteral("Lines");
constexpr int Thin = 2;   // the form that leaves out what holds nothing

// The row an image of a kind holds; none for kinds recorded without images.
const Schema::Table *TableOf(const QString &kind)
{
    static const QHash<QString, QString> tables = {
        {QStringLiteral("出货单"), QStringLiteral("Bill")},     {QStringLiteral("进货单"), QStringLiteral("Bill")},
        {QStringLiteral("财务收入单"), QStringLiteral("Bill")}, {QStringLiteral("财务支出单"), QStringLiteral("Bill")},
        {QStringLiteral("客户"), QStringLiteral("Customer")},   {QStringLiteral("货品"), QStringLiteral("Product")},
        {QStringLiteral("帐户"), QStringLiteral("Account")},    {QStringLiteral("其它应收款"), QStringLiteral("SG")},
        {QStringLiteral("参数"), QStringLiteral("Parameter")}};
    const auto it = tables.constFind(kind);
    return it == tables.constEnd() ? nullptr : Schema::Find(*it);
}

// The fields an image of the table holds: its columns but the version (and a
// line's own key and bill), and the names an image adds ("" when none).
struct Shape {
    const Schema::Table *table = nullptr;
    QStringList skipped, added;
};

Shape HeadOf(const Schema::Table *table)
{
    return {table, {}, table && table->name == QLatin1String("Bill") ? QStringList{QStringLiteral("AccountName")} : QStringList{}};
}

Shape LineShape()
{
    return {Schema::Find(QStringLiteral("Store")), {QStringLiteral("StoreIndex"), QStringLiteral("StoreBill")}, {QStringLiteral("Product")}};
}

// What a column holds when it holds nothing: NULL where it may, else '' or 0.
QJsonValue Nothing(const Schema::Column &column)
{
    if (column.nullable)
        return QJsonValue();
    return column.kind == Schema::Kind::Text || column.kind == Schema::Kind::Date ? QJsonValue(QString()) : QJsonValue(0.0);
}

bool Kept(const Shape &shape, const Schema::Column &column)
{
    return !column.name.endsWith(QLatin1String("Version")) && !shape.skipped.contains(column.name) && column.kind != Schema::Kind::Key;
}

QJsonObject Thinned(const QJsonObject &image, const Shape &shape)
{
    QJsonObject thin = image;
    for (const Schema::Column &column : shape.table->columns)
        if (Kept(shape, column) && thin.contains(column.name) && thin.value(column.name) == Nothing(column))
            thin.remove(column.name);
    for (const QString &name : shape.added)
        if (thin.value(name) == QJsonValue(QString()))
            thin.remove(name);
    return thin;
}

QJsonObject Thickened(const QJsonObject &thin, const Shape &shape)
{
    QJsonObject image = thin;
    for (const Schema::Column &column : shape.table->columns)
        if (Kept(shape, column) && !image.contains(column.name))
            image.insert(column.name, Nothing(column));
    for (const QString &name : shape.added)
        if (!image.contains(name))
            image.insert(name, QString());
    return image;
}

// A whole line as a list in this order, without the trailing entries that
// hold nothing: most of a line is its column names. A line whose fields are
// not exactly these stays an object.
const QStringList &LineOrder()
{
    static const QStringList order = [] {
        QStringList fields{QStringLiteral("StoreProduct"), QStringLiteral("StoreNumber"), QStringLiteral("StorePrice"),
                           QStringLiteral("StoreSum"), QStringLiteral("Product")};
        for (int k = 1; k <= 10; ++k)
            fields << QStringLiteral("StoreNum%1").arg(k);
        return fields;
    }();
    return order;
}

QJsonValue ThinLine(const QJsonValue &line)
{
    if (!line.isObject())
        return line;
    const QJsonObject whole = line.toObject(), thin = Thinned(whole, LineShape());
    if (whole.size() != LineOrder().size())
        return thin;
    for (const QString &name : whole.keys())
        if (!LineOrder().contains(name))
            return thin;
    QJsonArray list;
    for (const QString &name : LineOrder())
        list << whole.value(name);
    while (!list.isEmpty() && !thin.contains(LineOrder().at(list.size() - 1)))
        list.removeLast();
    return list;
}

QJsonValue ThickLine(const QJsonValue &line)
{
    if (line.isObject())
        return Thickened(line.toObject(), LineShape());
    if (!line.isArray())
        return line;
    const QJsonArray list = line.toArray();
    QJsonObject whole;
    for (int i = 0; i < list.size() && i < LineOrder().size(); ++i)
        whole.insert(LineOrder().at(i), list.at(i));
    return Thickened(whole, LineShape());
}

// An image with each of its lines in another form.
QJsonObject EachLine(QJsonObject image, QJsonValue (*form)(const QJsonValue &))
{
    if (!image.value(Lines).isArray())
        return image;
    QJsonArray lines = image.value(Lines).toArray();
    for (auto line = lines.begin(); line != lines.end(); ++line)
        *line = form(*line);
    image.insert(Lines, lines);
    return image;
}

// The fields that differ between two images, each side's own; the key stays in both.
void Differences(const QJsonObject &a, const QJsonObject &b, const QString &key, QJsonObject *da, QJsonObject *db)
{
    QStringList names = a.keys();
    for (const QString &name : b.keys())
        if (!a.contains(name))
            names << name;
    for (const QString &name : names) {
        if (name == Lines || (a.value(name) == b.value(name) && name != key))
            continue;
        if (a.contains(name))
            da->insert(name, a.value(name));
        if (b.contains(name))
            db->insert(name, b.value(name));
    }
    if (!a.value(Lines).isArray() && !b.value(Lines).isArray())
        return;
    // Lines by their place, an unchanged one as {}; none after the last change.
    const QJsonArray la = a.value(Lines).toArray(), lb = b.value(Lines).toArray();
    QJsonArray ca, cb;
    int last = 0;
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i) {
        QJsonObject x, y;
        Differences(la.at(i).toObject(), lb.at(i).toObject(), QString(), &x, &y);
        ca << x;
        cb << y;
        if (!x.isEmpty() || !y.isEmpty())
            last = i + 1;
    }
    while (ca.size() > last) {
        ca.removeLast();
        cb.removeLast();
    }
    if (last > 0) {
        da->insert(Lines, ca);
        db->insert(Lines, cb);
    }
}
} // namespace

QString JournalImage::Pack(const QString &kind, const QJsonObject &before, const QJsonObject &after)
{
    QJsonObject data;
    const Schema::Table *table = TableOf(kind);
    if (!table) {
        // Kinds without a row of their own keep what they were given.
        if (!before.isEmpty())
            data.insert(Before, before);
        if (!after.isEmpty())
            data.insert(After, after);
    } else if (!before.isEmpty() && !after.isEmpty()) {
        QJsonObject b, a;
        Differences(before, after, table->key, &b, &a);
        data = {{Form, Thin}, {Before, b}, {After, a}};
    } else if (!before.isEmpty() || !after.isEmpty()) {
        data = {{Form, Thin}, {before.isEmpty() ? After : Before, EachLine(Thinned(before.isEmpty() ? after : before, HeadOf(table)), ThinLine)}};
    }
    return data.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

bool JournalImage::Unpack(const QString &kind, const QString &data, Images *images)
{
    *images = Images();
    if (data.isEmpty())
        return true;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject() || document.object().isEmpty())
        return false;
    const QJsonObject o = document.object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != Before && it.key() != After && it.key() != Form)
            return false;
    const Schema::Table *table = TableOf(kind);
    if (o.contains(Form) && (o.value(Form) != QJsonValue(Thin) || !table))
        return false;
    // Only a change may keep a side with nothing on it.
    images->partial = o.contains(Form) && o.contains(Before) && o.contains(After);
    for (const QString &side : {Before, After})
        if (o.contains(side) && (!o.value(side).isObject() || (o.value(side).toObject().isEmpty() && !images->partial)))
            return false;
    images->before = o.value(Before).toObject();
    images->after = o.value(After).toObject();
    if (!o.contains(Form))
        return true;
    if (!images->partial) {
        QJsonObject &image = o.contains(Before) ? images->before : images->after;
        image = EachLine(Thickened(image, HeadOf(table)), ThickLine);
    }
    return true;
}
