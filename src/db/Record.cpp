#include "db/Record.h"

#include "db/Query.h"

TRecord::TRecord(TQuery &row)
{
    for (const QString &name : row.FieldNames())
        columns_.push_back({name, row.Eof() ? QVariant() : row.Value(row.RecNo() - 1, name), false});
}

TField TRecord::FieldByName(const QString &name)
{
    auto it = std::find_if(columns_.begin(), columns_.end(),
                           [&name](const Column &c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == columns_.end()) {
        columns_.push_back({name, QVariant(), false});
        it = columns_.end() - 1;
    }
    return TField(&it->value, &it->set, name);
}

QStringList TRecord::SetColumns() const
{
    QStringList names;
    for (const Column &c : columns_)
        if (c.set)
            names << c.name;
    return names;
}

QVariantList TRecord::SetValues() const
{
    QVariantList values;
    for (const Column &c : columns_)
        if (c.set)
            values << c.value;
    return values;
}
