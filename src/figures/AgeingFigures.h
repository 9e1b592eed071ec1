#pragma once
// Who has owed how much for how long, as of a date: every customer's debt
// split by age into 0-30, 31-60, 61-90, 91-180 and over 180 days. Money paid
// settles the oldest charges first, so what is still owed is made of the
// newest charges; the opening debt has no date and counts as oldest. The
// debt split is the customer's debt as every view shows it (CustomerSums::Debt),
// so the parts always add up to it to the fen.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct CustomerAgeing {
    static constexpr int BucketCount = 5;
    int index = 0;
    QString name;
    QString region;
    qint64 debt = 0;                    // fen; negative when the shop owes the customer
    qint64 bucket[BucketCount] = {};    // fen, with the debt's sign; they add up to it
    // The oldest bucket holding money (0 newest), -1 for none.
    int Oldest() const;
};

class TAgeingFigures {
public:
    // Every customer (CustomerIndex > 1) of the region ("所有" or empty: all)
    // with a debt other than zero as of the date. Shows the failure and gives
    // false when a query fails.
    bool Load(const QDate &asOf, const QString &region = QString());

    // What customers owe the shop, and what the shop owes, each sorted by the
    // oldest money first (the most of it in the oldest bucket, then the debt).
    const QVector<CustomerAgeing> &Receivable() const { return receivable_; }
    const QVector<CustomerAgeing> &Payable() const { return payable_; }
    // The parts of one list added up, per bucket, in fen.
    static QVector<qint64> Totals(const QVector<CustomerAgeing> &list);

    // "0-30天" ... "180天以上"
    static QStringList BucketCaptions();
    // The bucket of a charge `days` old.
    static int BucketOf(int days);
    // The oldest day whose charges fall in a bucket of their own, not in the last one.
    static constexpr int DatedDays = 180;

private:
    QVector<CustomerAgeing> receivable_;
    QVector<CustomerAgeing> payable_;
};
