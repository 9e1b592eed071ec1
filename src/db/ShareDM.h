#pragma once
// The books: a connection per thread, transactions, the failures as values,
// and the row writes of the stores. Its readers get the query and the read
// snapshot with it.

#include "db/DbFailure.h"
#include "db/Query.h"
#include "db/ReadSnapshot.h"
#include "db/Record.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <deque>
#include <functional>
#include <stdexcept>

class TShareDataModule : public QObject {
    Q_OBJECT
public:
    static constexpr const char *ConnectionString =
        "Provider=MSDASQL.1;Password=PlumQuartz;Persist Security Info=True;User ID=admin;Data Source=Kestrova";

    explicit TShareDataModule(QObject *parent = nullptr);
    ~TShareDataModule() override;


    // Opens the connection on first use; throws EDatabaseError when the file is
    // missing or unusable. Work running off the window's thread gets a
    // connection of its own to the same books (a connection serves one thread).
    QSqlDatabase &Connection();
    // Opens the window's connection when the books need no upgrade, and says
    // so; false, nothing left open, when they do (Connection() then brings
    // them up to date). Throws as Connection() does.
    bool OpenIfNoUpgrade();
    // The message for a failed read or write: what failed, then why. When the
    // cause was a lost connection to the server, it says so and the connection
    // is made again at once (what failed was the server's transaction: nothing
    // of it stayed), and whether that worked.
    QString Explained(const QString &failureMessage, const EDatabaseError &error);
    // Tests: the next `count` reads or writes of the books (writes only: those
    // in a write transaction) fail as the given kind of failure would, before
    // anything reaches the books.
    enum class Failing { ReadsAndWrites, Writes };
    static void FailNext(TDbFailure kind, int count = 1, Failing which = Failing::ReadsAndWrites);
    // Throws the failure FailNext asked for, if one is due.
    static void CheckFailNext(bool writing = false);
    // Closes the calling worker thread's own connection, at the end of its work.
    void CloseThreadConnection();
    bool Connected() const;
    void Disconnect();
    // The database file the data source names (the registered one, else the one beside the program).
    QString DatabaseFile() const;

    // A statement without rows (bulk updates and deletes); throws EDatabaseError.
    // Gives the number of rows it wrote.
    int Exec(const QString &sql, const QVariantList &params = {});
    // Inside a write: a new row of the table holding what the record sets (the
    // columns' defaults for the rest); gives its key, read from keyColumn.
    // Throws EDatabaseError, or EConvertError for a text that cannot be stored.
    qint64 InsertRow(const QString &table, const QString &keyColumn, const TRecord &record);
    // Inside a write: the row of that key takes what the record sets; false
    // when there is no such row (nothing written).
    bool UpdateRow(const QString &table, const QString &keyColumn, qint64 key, const TRecord &record);

    // All-or-nothing: runs work inside one transaction. On false from work or on
    // a database error everything is rolled back; on a database error the
    // failure message is shown with its reason, once, by the outermost
    // transaction; a text that cannot be stored (EConvertError) shows its own
    // message. A write the server ended as a deadlock or serialization victim
    // is run again whole, a few times, before anything is said: work must
    // leave nothing of itself behind but what it wrote. Other exceptions roll
    // back and pass on.
    bool RunInTransaction(const QString &failureMessage, const std::function<bool()> &work);
    bool InTransaction() const;   // of the calling thread

signals:
    // Another counter committed a write to the books on the server.
    void ChangedElsewhere();


private:
    // False only when onlyWithoutUpgrade is set and the books need one: then nothing is left open.
    bool Open(QSqlDatabase &db, const QString &name, bool onlyWithoutUpgrade = false);
    void Notified(const QString &name, QSqlDriver::NotificationSource source, const QVariant &payload);
    // Every few seconds while idle on a server: a connection the server dropped
    // is made again, and the pages catch up with what was missed meanwhile.
    void KeepLink();

    QString connectionName_;
    QSqlDatabase db_;
    QTimer *linkTimer_ = nullptr;
};

extern TShareDataModule *ShareDataModule;
