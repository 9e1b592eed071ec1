#pragma once

#include "db/DbFailure.h"
#include "db/Field.h"
#include "db/Record.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// The materialized result of a read with a cursor over it. It only reads:
// what is written is written by the stores' explicit statements.
class TQuery {
public:
    enum State { Inactive, Browse };

    explicit TQuery(QString name = QString());

    // Throws EDatabaseError; translates the dialect. The values are bound to
    // the "?" marks in order.
    void Open(const QString &sql, const QVariantList &params = {});
    // For a read-only Select of many rows: counts them and reads the first page;
    // the others are read when first asked for, and all the rest at once after a
    // few pages (a walk over every row). The SQL must carry no Limit and end in
    // an Order By that gives every differing row one place.
    void OpenPaged(const QString &sql, const QVariantList &params = {});   // throws EDatabaseError
    void Close();
    // The read without its final Order By (one holding no value, bracket or
    // quote), for counting or summing its rows: sorting what is only counted
    // costs the whole sort again.
    static QString Unordered(const QString &sql);
    bool Active() const { return state_ != Inactive; }
    State GetState() const { return state_; }
    QString SqlText() const { return sql_; }

    // Told once when a page of a paged query cannot be read (its cells stay
    // empty); a reader in the middle of painting must not be thrown at.
    void OnPageFailure(std::function<void(const EDatabaseError &)> told) const { pageFailure_ = std::move(told); }

    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    bool Eof() const;
    bool Bof() const { return current_ <= 0; }
    int RecNo() const { return current_ + 1; }
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveTo(int row);   // 0-based; past the end is Eof

    QStringList FieldNames() const;
    bool HasField(const QString &name) const;
    TField FieldByName(const QString &name);
    QVariant Value(int row, const QString &name) const;
    // Field n (in FieldNames order) of a row, for readers that walk every row.
    QVariant ValueAt(int row, int field) const;

private:
    int Column(const QString &name) const;
    // Reads the page of a row not read yet; a failed read leaves its cells empty.
    void EnsureRow(int row) const;
    void ReadRows(int first, int count) const;   // count < 0: to the end
    void ReadRowsOrThrow(int first, int count) const;

    static constexpr int PageRows = 256;
    static constexpr int PagesBeforeWholeRead = 4;

    QString name_;
    QString sql_;
    QStringList fields_;
    mutable QVector<QVector<QVariant>> rows_;
    QString pagedText_;               // the translated SQL of a paged query
    QVariantList pagedParams_;        // its values, bound again for every page read
    mutable QVector<bool> pageRead_;
    mutable int pagesRead_ = 0;
    mutable std::function<void(const EDatabaseError &)> pageFailure_;
    int current_ = 0;
    State state_ = Inactive;
};
