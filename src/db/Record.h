#pragma once

#include "db/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>

class TQuery;

// The values of one row a store writes, column by column. Filled from the
// stored row when one is changed, so the store can read what it replaces; only
// the columns it sets are written (TShareDataModule::InsertRow/UpdateRow).
class TRecord {
public:
    TRecord() = default;
    // The current row of the query, nothing set yet.
    explicit TRecord(TQuery &row);
    TField FieldByName(const QString &name);
    QStringList SetColumns() const;
    QVariantList SetValues() const;

private:
    struct Column {
        QString name;
        QVariant value;
        bool set = false;
    };
    std::deque<Column> columns_;   // a deque: the fields handed out point into it
};
