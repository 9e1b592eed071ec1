#include "core/Barcode.h"

#include <QRegularExpression>

int Barcode::CheckDigit(const QString &twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12 && i < twelveDigits.size(); ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

namespace {
bool AllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}
} // namespace

QString Barcode::FactoryFault(const QString &text, QString *kept)
{
    if (!AllDigits(text) || (text.size() != 12 && text.size() != 13))
        return QStringLiteral("条码“%1”不是 EAN-13（13位数字）或 UPC-A（12位数字）条码").arg(text.left(30));
    const QString ean = text.size() == 12 ? QLatin1Char('0') + text : text;
    if (CheckDigit(ean) != ean.at(12).digitValue())
        return QStringLiteral("条码“%1”的校验位不对（应为 %2），请重新扫描").arg(text).arg(CheckDigit(ean));
    if (kept)
        *kept = ean;
    return QString();
}

QString Barcode::LabelCode(const QString &serial, int size)
{
    return serial + QLatin1Char('/') + QString::number(size);
}

QString Barcode::LabelFault(const QString &serial)
{
    if (serial.isEmpty())
        return QStringLiteral("货品没有编号，无法生成条码");
    for (const QChar c : serial)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return QStringLiteral("货品编号“%1”含有条码不能表示的字符（只能用英文字母、数字和符号，不能有空格或汉字）").arg(serial.left(30));
    return QString();
}

Barcode::Shape Barcode::Read(const QString &text, QString *serial, int *size, QString *factory)
{
    if (AllDigits(text) && (text.size() == 12 || text.size() == 13))
        return FactoryFault(text, factory).isEmpty() ? Factory : BadCheck;
    static const QRegularExpression label(QStringLiteral("^(.+)/(3[5-9]|4[0-4])$"));
    const auto m = label.match(text);
    if (!m.hasMatch() || !LabelFault(m.captured(1)).isEmpty())
        return None;
    if (serial)
        *serial = m.captured(1);
    if (size)
        *size = m.captured(2).toInt();
    return Label;
}
