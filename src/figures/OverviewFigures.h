#pragma once
// The figures of 经营概况 for a span of whole months: trade by month beside
// the same months a year earlier, the biggest customers and best-selling
// products, and pairs per size sold, in stock and came in. Every amount is
// added up by the rules the monthly reports use (a month's sales equal that
// month's all-customer summary), in fen. Widget-free.

#include <QDate>
#include <QHash>
#include <QString>
#include <QSet>
#include <QVector>

// One month's trade with the customers the summary lists.
struct MonthTrade {
    QDate month;            // its first day
    qint64 sales = 0;       // sales bills' totals
    qint64 returns = 0;     // purchase bills' totals, without sign
    qint64 received = 0;    // money that came in on real accounts
    qint64 paidOut = 0;     // money paid out on real accounts, without sign
};

// A customer or product in a ranking.
struct Ranked {
    int index = 0;          // CustomerIndex or ProductIndex
    QString name;
    qint64 fen = 0;
    int pairs = 0;
};

struct SizePairs {
    static constexpr int SizeCount = 10;
    int size[SizeCount] = {};
    int Total() const;
};

// A best-selling product's pairs per size: sold and came in over the span.
struct SellThrough {
    int product = 0;
    QString name;
    SizePairs sold;
    SizePairs cameIn;
    // Sold over came in, in percent; -1 when nothing came in.
    static int Percent(int sold, int cameIn);
};

class TOverviewFigures {
public:
    static constexpr int TopCount = 10;

    // The months from firstMonth's to lastMonth's (whole months), stock as of
    // stockAsOf. Shows the failure and gives false when a query fails.
    bool Load(const QDate &firstMonth, const QDate &lastMonth, const QDate &stockAsOf);

    const QVector<MonthTrade> &Months() const { return months_; }
    const QVector<MonthTrade> &YearEarlier() const { return earlier_; }
    const QVector<Ranked> &TopCustomers() const { return customers_; }   // by sales money
    const QVector<Ranked> &TopProducts() const { return products_; }     // by pairs sold, then money
    const SizePairs &SoldBySize() const { return sold_; }
    const SizePairs &StockBySize() const { return stock_; }
    const QVector<SellThrough> &SellThroughs() const { return sellThrough_; }   // of the top products, in their order
    QDate First() const { return first_; }
    QDate Last() const { return last_; }

private:
    bool LoadTrade(const QDate &from);
    bool LoadCustomers();
    bool LoadProducts(QHash<int, SellThrough> *spans);
    bool LoadSizes(const QDate &stockAsOf, const QHash<int, SellThrough> &perProduct);

    QDate first_, last_;
    QVector<MonthTrade> months_, earlier_;
    QVector<Ranked> customers_, products_;
    SizePairs sold_, stock_;
    QVector<SellThrough> sellThrough_;
    QSet<int> listedProducts_;
};
