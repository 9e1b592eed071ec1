#include "db/LineTally.h"

#include "db/SqliteHandle.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace LineTally {

namespace {
constexpr int Sizes = 10;
// The columns of a product's total: pieces, the ten sizes, odd lines.
constexpr int Columns = Sizes + 2;

bool Add(qint64 &to, qint64 value) { return !__builtin_add_overflow(to, value, &to); }
} // namespace

bool SizePieces(const char *text, int bytes, qint64 *pieces)
{
    *pieces = 0;
    if (bytes <= 0 || bytes > 9)
        return false;
    qint64 value = 0;
    for (int i = 0; i < bytes; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    *pieces = value;
    return true;
}

Outcome ProductTotals(QSqlDatabase &db, QHash<QString, QVector<qint64>> &totals, QString *error)
{
    totals.clear();
    sqlite3 *connection = SqliteHandle(db);
    if (!connection) {
        *error = QStringLiteral("not an SQLite connection");
        return Outcome::Failed;
    }
    const char *sql = "Select StoreProduct, StoreNumber, StoreNum1, StoreNum2, StoreNum3, StoreNum4, StoreNum5, StoreNum6, "
                      "StoreNum7, StoreNum8, StoreNum9, StoreNum10 From Store Where StoreBill In (Select BillIndex From Bill)";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(connection));
        return Outcome::Failed;
    }
    QHash<qint64, QVector<qint64>> byProduct;
    Outcome outcome = Outcome::Done;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Whole numbers and texts are all a save writes; the SQL knows what the rest mean.
        if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
            outcome = Outcome::Unusual;
            break;
        }
        const qint64 number = sqlite3_column_int64(statement, 1);
        if (number == std::numeric_limits<qint64>::min()) {
            outcome = Outcome::Unusual;
            break;
        }
        qint64 line[Columns] = {number};
        qint64 sizes = 0;
        bool oddText = false;
        for (int k = 0; k < Sizes; ++k) {
            if (sqlite3_column_type(statement, 2 + k) != SQLITE_TEXT) {
                outcome = Outcome::Unusual;
                break;
            }
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 2 + k));
            const int bytes = sqlite3_column_bytes(statement, 2 + k);
            // SQL's text functions stop at a zero byte; this reading would not.
            if (bytes > 0 && std::memchr(text, 0, size_t(bytes))) {
                outcome = Outcome::Unusual;
                break;
            }
            qint64 pieces = 0;
            if (!SizePieces(text, bytes, &pieces))
                oddText = oddText || bytes > 0;
            sizes += pieces;
            // Goods go out on a line of negative pieces.
            line[1 + k] = number < 0 ? -pieces : pieces;
        }
        if (outcome != Outcome::Done)
            break;
        line[Columns - 1] = (qAbs(number) != sizes || oddText) ? 1 : 0;
        QVector<qint64> &total = byProduct[sqlite3_column_int64(statement, 0)];
        if (total.isEmpty())
            total.fill(0, Columns);
        for (int c = 0; c < Columns; ++c)
            if (!Add(total[c], line[c])) {
                outcome = Outcome::Unusual;   // the SQL says the sum is out of range
                break;
            }
        if (outcome != Outcome::Done)
            break;
    }
    if (outcome == Outcome::Done && rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(connection));
        outcome = Outcome::Failed;
    }
    sqlite3_finalize(statement);
    if (outcome != Outcome::Done)
        return outcome;
    for (auto i = byProduct.cbegin(); i != byProduct.cend(); ++i)
        if (std::any_of(i.value().cbegin(), i.value().cend(), [](qint64 v) { return v != 0; }))
            totals.insert(QString::number(i.key()), i.value());
    return Outcome::Done;
}

} // namespace LineTally
