#pragma once
// What the query and the books object share to run a statement: its values
// bound, the statements a connection keeps, a failure with its kind.

#include "db/DbFailure.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace Statements {

// The failure of a statement, with its kind.
EDatabaseError Failure(const QSqlQuery &q);

enum class Nul { Refused, Kept };

// Binds the values to the "?" marks in order; a refused value binds none, so
// a kept statement is never left half bound. A NUL in a text is refused
// (EConvertError) unless kept: a search may carry one.
void Bind(QSqlQuery &q, const QVariantList &params, Nul nul = Nul::Refused);

// The connection's kept statement of that text, prepared once; null where
// statements are not kept (a file, unless onFileToo) or it cannot be prepared.
QSqlQuery *Kept(QSqlDatabase &db, const QString &text, bool onFileToo = false);
void ForgetKept(const QString &connectionName);

// The statement a row write runs: a kept one, or the caller's own prepared.
// It is finished when the guard goes, whatever happened.
class TRowWrite {
public:
    TRowWrite(QSqlDatabase &db, const QString &text) : own_(db), q_(Kept(db, text, true))
    {
        if (!q_) {
            q_ = &own_;
            q_->prepare(text);
        }
    }
    ~TRowWrite() { q_->finish(); }
    TRowWrite(const TRowWrite &) = delete;
    TRowWrite &operator=(const TRowWrite &) = delete;
    QSqlQuery &operator*() const { return *q_; }

private:
    QSqlQuery own_;
    QSqlQuery *q_;
};

// Runs a read with its values bound: the query that ran, with the error on it
// when *ok is false. One without values runs as it is, as Exec does.
QSqlQuery &RunRead(QSqlDatabase &db, QSqlQuery &own, const QString &text, const QVariantList &params, bool *ok);

} // namespace Statements
