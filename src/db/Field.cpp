#include "db/Field.h"

#include "core/NumberTexts.h"
#include "db/DbFailure.h"

TField::TField(QVariant *value, bool *changed, QString name)
    : value_(value), changed_(changed), name_(std::move(name)) {}

QString TField::AsString() const
{
    if (!value_ || value_->isNull())
        return QString();
    if (value_->typeId() == QMetaType::Double)
        return NumberText(value_->toDouble());
    return value_->toString();
}

double TField::AsFloat() const
{
    if (!value_ || value_->isNull())
        return 0;
    return value_->toDouble();
}

int TField::AsInteger() const
{
    if (!value_ || value_->isNull())
        return 0;
    if (value_->typeId() == QMetaType::Double)
        return int(qRound64(value_->toDouble()));
    return value_->toInt();
}

qint64 TField::AsLargeInt() const
{
    if (!value_ || value_->isNull())
        return 0;
    if (value_->typeId() == QMetaType::Double)
        return qRound64(value_->toDouble());
    return value_->toLongLong();
}

bool TField::AsBoolean() const { return AsInteger() != 0; }

QDate TField::AsDate() const
{
    if (!value_ || value_->isNull())
        return QDate();
    return QDate::fromString(value_->toString().left(10), Qt::ISODate);
}

bool TField::IsNull() const { return !value_ || value_->isNull(); }

void TField::Set(const QVariant &value)
{
    if (!changed_ || !value_)
        throw EDatabaseError(QStringLiteral("字段 %1 不在编辑状态").arg(name_));
    *value_ = value;
    *changed_ = true;
}

void TField::SetAsString(const QString &value) { Set(QVariant(value.isNull() ? QString(QLatin1String("")) : value)); }
void TField::SetAsFloat(double value) { Set(QVariant(value)); }
void TField::SetAsInteger(qint64 value) { Set(QVariant(value)); }
void TField::SetAsBoolean(bool value) { Set(QVariant(qint64(value ? 1 : 0))); }
void TField::SetAsDate(const QDate &value) { Set(value.isValid() ? QVariant(value.toString(Qt::ISODate)) : QVariant()); }
void TField::Clear() { Set(QVariant()); }
