#include "reportengine/PdfFile.h"

#include "core/FileFailure.h"
#include "core/WholeFile.h"
#include "reportengine/PdfTextLayer.h"

#include <QBuffer>
#include <QPdfWriter>

bool TPdfFile::Write(const QString &fileName, const QString &title, int dpi, const std::function<bool(QPdfWriter &)> &draw,
                     QString *why)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(dpi);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Mirelo进销存"));
        drawn = draw(writer);
    }
    if (!drawn || pdf.data().isEmpty()) {
        if (why)
            *why = QStringLiteral("无法生成PDF内容");
        return false;
    }
    QByteArray bytes = pdf.data();
    TPdfTextLayer::Mend(bytes);
    const int error = TWholeFile::Write(fileName, bytes);
    if (error != 0 && why)
        *why = TFileFailure::Cause(error);
    return error == 0;
}
