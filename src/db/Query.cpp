#include "db/Query.h"

#include "db/ShareDM.h"
#include "db/SqlDialect.h"
#include "db/Statements.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

using namespace Statements;

QString TQuery::Unordered(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral("\\s+order\\s+by\\s+[^()?'\"]*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return QString(sql).remove(orderBy);
}

namespace {
QSqlDatabase &Db()
{
    TShareDataModule::CheckFailNext();
    return ShareDataModule->Connection();
}

// After the rows: a read that failed midway is finished before its failure is
// thrown, since a kept statement would otherwise hold its read open.
void ThrowIfFailed(QSqlQuery &q)
{
    if (!q.lastError().isValid())
        return;
    const EDatabaseError failure = Failure(q);
    q.finish();
    throw failure;
}
} // namespace

TQuery::TQuery(QString name) : name_(std::move(name)) {}

void TQuery::Close()
{
    rows_.clear();
    fields_.clear();
    pagedText_.clear();
    pagedParams_.clear();
    pageRead_.clear();
    pagesRead_ = 0;
    current_ = 0;
    state_ = Inactive;
}

void TQuery::Open(const QString &sql, const QVariantList &params)
{
    Close();
    sql_ = sql;
    const QString text = TranslateSql(sql);
    QSqlQuery own(Db());
    own.setForwardOnly(true);
    bool ok = false;
    QSqlQuery &q = RunRead(Db(), own, text, params, &ok);
    if (!ok)
        throw Failure(q);
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        fields_ << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows_.append(std::move(row));
    }
    ThrowIfFailed(q);
    q.finish();
    current_ = 0;
    state_ = Browse;
}

void TQuery::OpenPaged(const QString &sql, const QVariantList &params)
{
    Close();
    sql_ = sql;
    const QString text = TranslateSql(sql);
    QSqlQuery own(Db());
    own.setForwardOnly(true);
    bool ok = false;
    QSqlQuery *counted = &RunRead(Db(), own, QStringLiteral("Select Count(*) From (") + Unordered(text) + QStringLiteral(") counted"), params, &ok);
    if (!ok || !counted->next())
        throw Failure(*counted);
    const qint64 count = counted->value(0).toLongLong();
    counted->finish();
    QSqlQuery &q = RunRead(Db(), own, text + QStringLiteral(" Limit %1").arg(PageRows), params, &ok);
    if (!ok)
        throw Failure(q);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        fields_ << rec.fieldName(i);
    rows_.resize(int(count));
    int r = 0;
    for (; r < rows_.size() && q.next(); ++r) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        rows_[r] = std::move(row);
    }
    ThrowIfFailed(q);
    q.finish();
    pagedText_ = text;
    pagedParams_ = params;
    pageRead_ = QVector<bool>((rows_.size() + PageRows - 1) / PageRows, false);
    if (!pageRead_.isEmpty())
        pageRead_[0] = true;
    current_ = 0;
    state_ = Browse;
}

void TQuery::EnsureRow(int row) const
{
    if (pagedText_.isEmpty() || row < 0 || row >= rows_.size() || pageRead_[row / PageRows])
        return;
    if (++pagesRead_ > PagesBeforeWholeRead)
        ReadRows(0, -1);
    else
        ReadRows(row / PageRows * PageRows, PageRows);
}

void TQuery::ReadRows(int first, int count) const
{
    try {
        ReadRowsOrThrow(first, count);
    } catch (const EDatabaseError &e) {
        // What could not be read stays empty, and is not asked for again while painting.
        const int n = int(fields_.size());
        const int last = count < 0 ? int(rows_.size()) : qMin(int(rows_.size()), first + count);
        for (int k = first; k < last; ++k)
            if (rows_[k].isEmpty())
                rows_[k] = QVector<QVariant>(n);
        for (int p = first / PageRows; p * PageRows < last; ++p)
            pageRead_[p] = true;
        if (pageFailure_)
            pageFailure_(e);
    }
}

void TQuery::ReadRowsOrThrow(int first, int count) const
{
    QSqlQuery own(Db());
    own.setForwardOnly(true);
    const QString text = count < 0 ? pagedText_ : pagedText_ + QStringLiteral(" Limit %1 Offset %2").arg(count).arg(first);
    const int n = int(fields_.size());
    int r = first;
    bool ok = false;
    QSqlQuery &q = RunRead(Db(), own, text, pagedParams_, &ok);
    if (ok) {
        for (; r < rows_.size() && (count < 0 || r < first + count) && q.next(); ++r) {
            if (pageRead_[r / PageRows])
                continue;
            QVector<QVariant> row(n);
            for (int i = 0; i < n; ++i)
                row[i] = q.value(i);
            rows_[r] = std::move(row);
        }
    }
    ThrowIfFailed(q);
    q.finish();
    // Rows the books no longer have stay empty rather than being asked for again.
    const int last = count < 0 ? int(rows_.size()) : qMin(int(rows_.size()), first + count);
    for (int k = first; k < last; ++k) {
        if (rows_[k].isEmpty())
            rows_[k] = QVector<QVariant>(n);
    }
    for (int p = first / PageRows; p * PageRows < last; ++p)
        pageRead_[p] = true;
}

bool TQuery::Eof() const { return current_ >= rows_.size(); }
void TQuery::First() { current_ = 0; }
void TQuery::Next() { if (current_ < rows_.size()) ++current_; }
void TQuery::Prior() { if (current_ > 0) --current_; }
void TQuery::MoveTo(int row) { current_ = std::clamp(row, 0, int(rows_.size())); }
void TQuery::Last() { current_ = rows_.isEmpty() ? 0 : int(rows_.size()) - 1; }

QStringList TQuery::FieldNames() const { return fields_; }

int TQuery::Column(const QString &name) const
{
    // A file gives the names as the SQL writes them: the plain compare finds
    // them without folding case, which costs more than the read on a long list.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i] == name)
            return i;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TQuery::HasField(const QString &name) const { return Column(name) >= 0; }

TField TQuery::FieldByName(const QString &name)
{
    const int col = Column(name);
    if (col < 0)
        throw EDatabaseError(QStringLiteral("%1: 找不到字段 %2").arg(name_, name));
    if (Eof())
        return TField(nullptr, nullptr, name);
    EnsureRow(current_);
    return TField(&rows_[current_][col], nullptr, name);
}

QVariant TQuery::Value(int row, const QString &name) const
{
    const int col = Column(name);
    if (col < 0 || row < 0 || row >= rows_.size())
        return QVariant();
    EnsureRow(row);
    return rows_[row][col];
}

QVariant TQuery::ValueAt(int row, int field) const
{
    const int col = field;
    if (field < 0 || field >= fields_.size() || row < 0 || row >= rows_.size())
        return QVariant();
    EnsureRow(row);
    return rows_[row][col];
}
