#include "db/ShareDM.h"

#include "db/Schema.h"
#include "db/SqlEngine.h"
#include "db/DataSource.h"
#include "core/Notice.h"
#include "core/NumberTexts.h"
#include "db/SqlDialect.h"
#include "db/Statements.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <atomic>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QSqlRecord>
#include <QUrl>

TShareDataModule *ShareDataModule = nullptr;

using namespace Statements;

TShareDataModule::TShareDataModule(QObject *parent)
    : QObject(parent), connectionName_(QStringLiteral("Kestrova-%1").arg(quintptr(this)))
{
    setObjectName(QStringLiteral("ShareDataModule"));
}

TShareDataModule::~TShareDataModule()
{
    Disconnect();
}

QString TShareDataModule::DatabaseFile() const { return TDataSource::Registered().file; }

bool TShareDataModule::Connected() const { return db_.isValid() && db_.isOpen(); }

namespace {
// Each thread's transaction and, off the window's thread, its own connection.
thread_local int transactionDepth = 0;
thread_local bool rollbackOnly = false;
thread_local QSqlDatabase threadDb;
} // namespace

bool TShareDataModule::InTransaction() const { return transactionDepth > 0; }

QSqlDatabase &TShareDataModule::Connection()
{
    if (QThread::currentThread() != thread()) {
        if (!(threadDb.isValid() && threadDb.isOpen()))
            Open(threadDb, connectionName_ + QStringLiteral("-thread-%1").arg(quintptr(QThread::currentThread())));
        return threadDb;
    }
    if (!(db_.isValid() && db_.isOpen()))
        Open(db_, connectionName_);
    return db_;
}

void TShareDataModule::CloseThreadConnection()
{
    if (!threadDb.isValid())
        return;
    const QString name = threadDb.connectionName();
    ForgetKept(name);
    threadDb.close();
    threadDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool TShareDataModule::OpenIfNoUpgrade()
{
    return Connected() || Open(db_, connectionName_, true);
}

bool TShareDataModule::Open(QSqlDatabase &db, const QString &name, bool onlyWithoutUpgrade)
{
    const TDataSource source = TDataSource::Registered();
    const TSqlEngine &engine = source.server ? TSqlEngine::Postgres() : TSqlEngine::Sqlite();
    TSqlEngine::SetCurrent(engine);
    // Never let the driver create an empty database in place of a missing one.
    if (!source.server && !QFileInfo(source.file).isFile())
        throw EDatabaseError(QStringLiteral("数据库文件不存在：%1").arg(source.file));
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).driverName() != source.DriverName())
        QSqlDatabase::removeDatabase(name);
    db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false) : QSqlDatabase::addDatabase(source.DriverName(), name);
    source.Configure(db);
    if (!db.open()) {
        if (!source.server)
            throw EDatabaseError(db.lastError().text(), engine.Classify(db.lastError()));
        // The driver's words do not tell a refused login from a missing database or
        // from something else answering at the port: a trial connection does.
        const QString words = db.lastError().text();
        QString detail;
        const TDbFailure kind = TDataSource::FailureOf(source.Try(&detail));
        throw EDatabaseError(QStringLiteral("无法连接%1：%2").arg(source.Describe(), words), kind);
    }
    QSqlQuery check(db);
    // A file that is not a database fails here, before anything relies on it.
    if (!check.exec(engine.Probe())) {
        const EDatabaseError failure(check.lastError().text(), source.server ? engine.Classify(check.lastError()) : TDbFailure::NotOurBooks);
        check = QSqlQuery();
        db.close();
        throw failure;
    }
    check.finish();
    for (const QString &statement : engine.Session())
        check.exec(statement);
    check.finish();
    if (onlyWithoutUpgrade && !Schema::NeedsNoUpgrade(db)) {
        check = QSqlQuery();
        db.close();
        return false;
    }
    // The window's connection hears when another counter has written.
    if (!engine.ChangeChannel().isEmpty() && QThread::currentThread() == thread()) {
        db.driver()->subscribeToNotification(engine.ChangeChannel());
        connect(db.driver(), &QSqlDriver::notification, this, &TShareDataModule::Notified, Qt::UniqueConnection);
        if (!linkTimer_) {
            linkTimer_ = new QTimer(this);
            linkTimer_->setInterval(5000);
            connect(linkTimer_, &QTimer::timeout, this, &TShareDataModule::KeepLink);
        }
        linkTimer_->start();
    }
    // Books of an earlier version are brought up to this one as they are opened.
    if (onlyWithoutUpgrade)
        return true;
    QString why, notice;
    const Schema::Upgrade upgrade = Schema::UpgradeBooks(db, &why, &notice);
    if (upgrade == Schema::Upgrade::Newer || upgrade == Schema::Upgrade::Failed || upgrade == Schema::Upgrade::Foreign) {
        const int version = Schema::VersionOf(db);
        check = QSqlQuery();
        db.close();
        if (upgrade == Schema::Upgrade::Newer)
            throw EDatabaseError(QStringLiteral("帐套由较新版本的程序建立（版本 %1，本程序为版本 %2），请先升级本程序")
                                     .arg(version)
                                     .arg(Schema::Version),
                                 TDbFailure::NewerBooks);
        if (upgrade == Schema::Upgrade::Foreign)
            throw EDatabaseError(QStringLiteral("%1 不是本程序的帐套").arg(source.Describe()), TDbFailure::NotOurBooks);
        throw EDatabaseError(QStringLiteral("帐套升级失败：") + why);
    }
    // A table of another's the upgrade set aside: the user learns where it is now.
    if (!notice.isEmpty()) {
        if (QThread::currentThread() == thread())
            Notice::Tell(notice);
        else
            QMetaObject::invokeMethod(this, [notice] { Notice::Tell(notice); }, Qt::QueuedConnection);
    }
    return true;
}

void TShareDataModule::Disconnect()
{
    // The window's connection is closed on its own thread, whoever asks.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { Disconnect(); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (linkTimer_)
        linkTimer_->stop();
    if (!QSqlDatabase::contains(connectionName_))
        return;
    ForgetKept(connectionName_);
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

int TShareDataModule::Exec(const QString &sql, const QVariantList &params)
{
    CheckFailNext(true);
    QSqlQuery q(Connection());
    // A statement without values runs as it is: a server cannot prepare every kind (Create Table, Begin).
    if (params.isEmpty()) {
        if (!q.exec(TranslateSql(sql)))
            throw Failure(q);
    } else {
        if (!q.prepare(TranslateSql(sql)))
            throw Failure(q);
        Bind(q, params);
        if (!q.exec())
            throw Failure(q);
    }
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

qint64 TShareDataModule::InsertRow(const QString &table, const QString &keyColumn, const TRecord &record)
{
    CheckFailNext(true);
    QSqlDatabase &db = Connection();
    const TSqlEngine &engine = TSqlEngine::Of(db);
    const QStringList columns = record.SetColumns();
    QString insert;
    if (columns.isEmpty()) {
        insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(engine.Identifier(table));
    } else {
        QStringList quoted, marks;
        for (const QString &c : columns) {
            quoted << engine.Identifier(c);
            marks << QStringLiteral("?");
        }
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(engine.Identifier(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    TRowWrite write(db, insert + QStringLiteral(" RETURNING ") + engine.Identifier(keyColumn));
    QSqlQuery &q = *write;
    Bind(q, record.SetValues());
    if (!q.exec() || !q.next())
        throw Failure(q);
    return q.value(0).toLongLong();
}

bool TShareDataModule::UpdateRow(const QString &table, const QString &keyColumn, qint64 key, const TRecord &record)
{
    CheckFailNext(true);
    QSqlDatabase &db = Connection();
    const TSqlEngine &engine = TSqlEngine::Of(db);
    const QStringList columns = record.SetColumns();
    QStringList sets;
    for (const QString &c : columns)
        sets << engine.Identifier(c) + QStringLiteral(" = ?");
    // Nothing set still tells whether the row is there.
    if (sets.isEmpty())
        sets << engine.Identifier(keyColumn) + QStringLiteral(" = ") + engine.Identifier(keyColumn);
    TRowWrite write(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(engine.Identifier(table), sets.join(QStringLiteral(", ")), engine.Identifier(keyColumn)));
    QSqlQuery &q = *write;
    Bind(q, record.SetValues() << QVariant(key));
    if (!q.exec())
        throw Failure(q);
    return q.numRowsAffected() == 1;
}

void TShareDataModule::Notified(const QString &, QSqlDriver::NotificationSource source, const QVariant &)
{
    if (source != QSqlDriver::SelfSource)
        emit ChangedElsewhere();
}

namespace {
// The failure message of the innermost transaction that failed, said by the outermost.
thread_local QString innerFailure;
// Tests' failures to come: how many, and of what kind.
std::atomic<int> failuresDue{0};
std::atomic<int> failureKind{0};
std::atomic<bool> failingWritesOnly{false};
} // namespace

void TShareDataModule::FailNext(TDbFailure kind, int count, Failing which)
{
    failureKind = int(kind);
    failingWritesOnly = which == Failing::Writes;
    failuresDue = count;
}

void TShareDataModule::CheckFailNext(bool writing)
{
    if (failingWritesOnly && !writing && transactionDepth == 0)
        return;
    int due = failuresDue.load();
    while (due > 0 && !failuresDue.compare_exchange_weak(due, due - 1)) {
    }
    if (due > 0)
        throw EDatabaseError(QStringLiteral("（测试）"), TDbFailure(failureKind.load()));
}

bool TShareDataModule::RunInTransaction(const QString &failureMessage, const std::function<bool()> &work)
{
    if (transactionDepth > 0) {
        // Within another transaction: a failure ends the whole, and the outermost says it.
        ++transactionDepth;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            --transactionDepth;
            rollbackOnly = true;
            if (innerFailure.isEmpty())
                innerFailure = failureMessage;
            throw;
        }
        --transactionDepth;
        if (!ok)
            rollbackOnly = true;
        return ok;
    }
    // A write another counter's write met in the middle is run again, after a moment of a length of its own.
    constexpr int Attempts = 6;
    for (int attempt = 1;; ++attempt) {
        bool began = false;
        innerFailure.clear();
        try {
            // Take the write lock at the start: a writer that meets another one
            // waits out the busy timeout here instead of failing half-way.
            Exec(TSqlEngine::Of(Connection()).BeginWrite());
            began = true;
            rollbackOnly = false;
            transactionDepth = 1;
            bool ok = false;
            try {
                ok = work();
            } catch (...) {
                transactionDepth = 0;
                throw;
            }
            transactionDepth = 0;
            if (!ok || rollbackOnly) {
                Connection().rollback();
                return false;
            }
            // The other counters hear of it when it is committed.
            const QString channel = TSqlEngine::Of(Connection()).ChangeChannel();
            if (!channel.isEmpty())
                QSqlQuery(Connection()).exec(QStringLiteral("Notify ") + channel);
            if (!Connection().commit())
                throw EDatabaseError(Connection().lastError().text(), TSqlEngine::Of(Connection()).Classify(Connection().lastError()));
            return true;
        } catch (const EDatabaseError &e) {
            if (began && Connected())
                Connection().rollback();
            if (e.Kind() == TDbFailure::Conflict && attempt < Attempts) {
                QThread::msleep(QRandomGenerator::global()->bounded(5u, 20u * unsigned(attempt)));
                continue;
            }
            const QString what = innerFailure.isEmpty() ? failureMessage : innerFailure;
            innerFailure.clear();
            Notice::Tell(Explained(what, e));
            return false;
        } catch (const EConvertError &e) {
            // A typed text that cannot be stored: nothing lands, and the user learns why.
            if (began && Connected())
                Connection().rollback();
            innerFailure.clear();
            Notice::Tell(e.Message());
            return false;
        } catch (...) {
            if (began && Connected())
                Connection().rollback();
            innerFailure.clear();
            throw;
        }
    }
}

void TShareDataModule::KeepLink()
{
    if (transactionDepth > 0 || !db_.isValid() || !TSqlEngine::Of(db_).IsServer())
        return;
    if (db_.isOpen() && QSqlQuery(db_).exec(QStringLiteral("Select 1")))
        return;
    ForgetKept(connectionName_);
    db_.close();
    try {
        Connection();
        emit ChangedElsewhere();
    } catch (const EDatabaseError &) {
        // Still away: the next tick, or the next thing the user does, tries again.
    }
}

QString TShareDataModule::Explained(const QString &failureMessage, const EDatabaseError &error)
{
    QSqlDatabase &db = QThread::currentThread() == thread() ? db_ : threadDb;
    if (error.Kind() != TDbFailure::ConnectionLost || !db.isValid() || !TSqlEngine::Of(db).IsServer()) {
        const QString reason = error.Reason();
        return reason.isEmpty() || reason == failureMessage ? failureMessage
                                                            : failureMessage + QStringLiteral("\n原因：") + reason;
    }
    // Inside a transaction a server answers nothing until it ends: it is made again by the outermost.
    bool again = false;
    if (transactionDepth == 0) {
        ForgetKept(db.connectionName());
        db.close();
        try {
            again = Connection().isOpen();
        } catch (const EDatabaseError &) {
        }
        // What this counter heard of the others may have been lost with it.
        if (again && &db == &db_)
            emit ChangedElsewhere();
    }
    return failureMessage + QStringLiteral("\n与数据库服务器的连接已中断，刚才的操作没有完成，也没有留下任何改动。")
           + (again ? QStringLiteral("已重新连接，请再试一次。") : QStringLiteral("暂时无法重新连接，请检查网络和服务器后再试。"));
}
