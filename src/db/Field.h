#pragma once
// One column of a row a query read, or of a row a store is filling.

#include <QDate>
#include <QString>
#include <QVariant>

// One column of the current row (or of the row being edited).
class TField {
public:
    TField(QVariant *value, bool *changed, QString name);
    QString AsString() const;
    double AsFloat() const;   // NULL reads as 0
    int AsInteger() const;
    qint64 AsLargeInt() const;   // a sum in fen; NULL reads as 0
    bool AsBoolean() const;
    QDate AsDate() const;
    bool IsNull() const;
    void SetAsString(const QString &value);
    void SetAsFloat(double value);
    void SetAsInteger(qint64 value);
    void SetAsBoolean(bool value);
    void SetAsDate(const QDate &value);
    void Clear();

private:
    void Set(const QVariant &value);
    QVariant *value_;
    bool *changed_;   // null when the row is not being edited
    QString name_;
};
