#pragma once
// The one door through which the factory barcodes of products (table Barcode)
// are read and written, and the reading of a scanned code: the program's own
// label code or a factory code. Widget-free; messages go through the notice seam.

#include <QString>
#include <QStringList>

class TBarcodeStore {
public:
    static constexpr int SizeCount = 10;   // 35# to 44#

    struct Hit {
        int product = 0;   // ProductIndex
        int size = 0;      // 35 to 44
    };
    enum Found { Known, Unknown, NotRead };

    // Reads. The product and size a scanned text names (a label code by the
    // product's number, a factory code by the table). Unknown: a code no
    // product has, or no code at all; NotRead: the books could not be read
    // (failureMessage said why), never taken for Unknown.
    static Found Find(const QString &scanned, Hit *hit, const QString &failureMessage);
    // Reads. The product's factory codes by size, 35# first, "" for none.
    // False after failureMessage was said.
    static bool ReadCodes(int productIndex, QStringList &codes, const QString &failureMessage);

    // The product's codes become these (ten, by size; "" for none), each
    // already checked, in one transaction with the journal's record. A code
    // another product or size holds is refused, nothing written. False when
    // nothing was written (its message said).
    static bool SetCodes(int productIndex, const QStringList &codes);
    // Inside a transaction: the code of the product and size, in place of
    // whatever the size had; a code held elsewhere is refused (EConvertError).
    static void PutCode(int productIndex, int size, const QString &code);
    // Inside a transaction: the product's codes go with it.
    static void DeleteProduct(int productIndex);
};
