#include "reportengine/Code128.h"

#include <zint.h>

#include <memory>

QString TCode128::Modules(const QString &text, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    if (text.isEmpty())
        return fail(QStringLiteral("条码内容为空"));
    const QByteArray latin = text.toLatin1();
    if (QString::fromLatin1(latin) != text)
        return fail(QStringLiteral("“%1”含有条码不能表示的字符").arg(text.left(30)));
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return fail(QStringLiteral("无法生成条码"));
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(latin.constData()), int(latin.size()));
    if (result >= ZINT_ERROR || symbol->rows < 1 || symbol->width < 1)
        return fail(QStringLiteral("无法为“%1”生成条码：%2").arg(text.left(30), QString::fromLatin1(symbol->errtxt)));
    QString modules(symbol->width, QLatin1Char('0'));
    for (int x = 0; x < symbol->width; ++x)
        if ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1)
            modules[x] = QLatin1Char('1');
    return modules;
}
