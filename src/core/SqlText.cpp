#include "core/SqlText.h"

#include <QStringList>

QVariant DateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

QString KeysIn(const QString &column, const QList<int> &keys)
{
    QStringList listed;
    for (int key : keys)
        listed << QString::number(key);
    return listed.isEmpty() ? QString() : QStringLiteral("(%1 In (%2))").arg(column, listed.join(QStringLiteral(", ")));
}
