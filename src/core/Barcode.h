#pragma once
// What a scanned or printed code means. Two kinds are read:
//  - the program's own size label: the product number, "/", then the size as
//    two digits 35 to 44 ("A2008/38"), printed in Code 128. The size is read
//    from the last "/", so a number holding "/" itself still reads back whole;
//  - a factory's EAN-13 (13 digits) or UPC-A (12 digits) with its check digit.
//    A UPC-A is the EAN-13 that starts with 0, and is kept and looked up as that.

#include <QString>

class Barcode {
public:
    enum Shape {
        None,       // not a code: what a clerk types
        Label,      // the program's own label code
        Factory,    // an EAN-13 or UPC-A whose check digit is right
        BadCheck    // twelve or thirteen digits whose check digit is wrong
    };
    static constexpr int FirstSize = 35, LastSize = 44;

    // The shape of a scanned text; for Label *serial and *size (35 to 44),
    // for Factory *factory as the thirteen digits kept in the books.
    static Shape Read(const QString &text, QString *serial = nullptr, int *size = nullptr, QString *factory = nullptr);
    // The label code of a product number and size (35 to 44).
    static QString LabelCode(const QString &serial, int size);
    // Why a product number cannot go into a label code a scanner types back
    // (empty, or a character beyond printable ASCII); empty when it can.
    static QString LabelFault(const QString &serial);
    // Why a typed factory code is refused (not 12 or 13 digits, wrong check
    // digit), naming it; empty when it is fine. *kept: the thirteen digits.
    static QString FactoryFault(const QString &text, QString *kept = nullptr);
    // The EAN-13 check digit of the first twelve digits.
    static int CheckDigit(const QString &twelveDigits);
};
