#include "bookfiles/DailyBackup.h"

#include "core/Clock.h"
#include "core/FileFailure.h"
#include "core/Notice.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFiles.h"
#include "bookfiles/BooksCopy.h"
#include "db/DbFailure.h"
#include "db/ShareDM.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <exception>

#include <new>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One copy the program made: its name and the file it was, so that a file
// put there later under the same name is not taken for it.
struct Made {
    QString name;
    QString identity;   // "device:inode"
    QString when;       // when it was made, for whoever reads the list
};

QString Identity(const struct stat &st)
{
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

// The regular file itself, never a symlink's target; empty when there is none.
QString IdentityOf(const QString &file)
{
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return Identity(st);
}

// A list the size of a few thousand names; anything larger is not ours.
constexpr qint64 ListLimit = 1 << 20;

// False when the list cannot be trusted; then nothing is pruned.
bool ReadList(const QString &folder, QList<Made> *list)
{
    const QString file = folder + TDailyBackup::ListName();
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode) || st.st_size > ListLimit)
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression daily(QStringLiteral("^Kestrova-\\d{4}-\\d{2}-\\d{2}\\.mdb$"));
    for (const QByteArray &line : in.readAll().split('\n')) {
        const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (parts.size() >= 2 && daily.match(parts[0]).hasMatch())
            list->append(Made{parts[0], parts[1], parts.value(2)});
    }
    return true;
}

bool WriteList(const QString &folder, const QList<Made> &list)
{
    const QString file = folder + TDailyBackup::ListName();
    struct stat st;
    if (::lstat(QFile::encodeName(file).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    QByteArray text = "# The daily copies Kestrova made, oldest first; only these are ever deleted.\n";
    for (const Made &made : list)
        text += (made.name + QLatin1Char('\t') + made.identity + QLatin1Char('\t') + made.when).toUtf8() + '\n';
    QSaveFile out(file);
    return TPrivateFiles::Open(out) && out.write(text) == text.size() && out.commit();
}

std::function<void(TDailyBackup::Step)> &Watcher()
{
    static std::function<void(TDailyBackup::Step)> watcher;
    return watcher;
}

void Reached(TDailyBackup::Step step)
{
    if (Watcher())
        Watcher()(step);
}

// Names the copy in the list before it takes its name: whatever moment the
// program is killed at, a whole copy under a daily name is one the list names.
// The file keeps its identity through the rename. Untrusted list: not named.
void Record(const QString &folder, const QString &name, const QString &identity)
{
    QList<Made> list;
    if (identity.isEmpty() || !ReadList(folder, &list))
        return;
    QList<Made> still;
    for (const Made &made : list)
        if (made.name != name)
            still.append(made);
    still.append(Made{name, identity, QDateTime::currentDateTime().toString(Qt::ISODate)});
    WriteList(folder, still);
}

// Removes the copies made before the last thirty.
void Prune(const QString &folder)
{
    QList<Made> list;
    if (!ReadList(folder, &list))
        return;
    // Copies the user deleted or replaced, and one killed before it was named, are forgotten, never deleted.
    QList<Made> still;
    for (const Made &made : list)
        if (IdentityOf(folder + made.name) == made.identity)
            still.append(made);
    while (still.size() > TDailyBackup::Keep) {
        const Made oldest = still.takeFirst();
        const QString file = folder + oldest.name;
        if (IdentityOf(file) == oldest.identity)
            ::unlink(QFile::encodeName(file).constData());
    }
    WriteList(folder, still);
}
} // namespace

QString TDailyBackup::Folder() { return BackupFolder(); }

QString TDailyBackup::FileName(const QDate &day)
{
    // ISO dates, so the folder lists the copies in the order of their days.
    return QStringLiteral("Kestrova-") + day.toString(Qt::ISODate) + QStringLiteral(".mdb");
}

QString TDailyBackup::ListName() { return QStringLiteral("Kestrova-daily.list"); }

namespace {
// Whether today's copy is still to be made into folder under name; asked once
// a day for a folder, on the window's thread.
bool Due(QString *folder, QString *name)
{
    static QString triedFolder;
    static QDate triedDay;
    const QDate today = Clock::Today();
    *folder = TDailyBackup::Folder();
    if (triedDay == today && triedFolder == *folder)
        return false;
    triedDay = today;
    triedFolder = *folder;
    *name = TDailyBackup::FileName(today);
    struct stat st;
    return ::lstat(QFile::encodeName(*folder + *name).constData(), &st) != 0;
}

// Makes the copy; what went wrong in words, empty when it was made.
QString Make(const QString &folder, const QString &name)
{
    TBooksCopy::Result result;
    if ((result.errorNumber = TPrivateFiles::MakeFolder(folder)) == 0)
        // Taken beside the work, the copy is checked in full: it is the books' daily check as well.
        result = TBooksCopy::Backup(
            folder + name,
            [&](const QString &copy) {
                Reached(TDailyBackup::CopyChecked);
                Record(folder, name, IdentityOf(copy));
                Reached(TDailyBackup::Listed);
            },
            TBooksCheck::Full);
    if (result.status != TBooksCopy::Done)
        return TBooksCopy::FailureText(QStringLiteral("今日自动备份失败"), result) + QStringLiteral("\n备份文件夹：")
               + QDir::toNativeSeparators(folder);
    Reached(TDailyBackup::Placed);
    Prune(folder);
    Reached(TDailyBackup::Pruned);
    return QString();
}

// The copy being taken on its own thread, and what it found.
struct Started {
    QThread *thread = nullptr;
    QString failure;
    bool atOnce = false;
    bool finishing = false;
};

Started &Current()
{
    static Started started;
    return started;
}

// Once the thread has ended, on the window's thread: the failure is shown once.
void Finish()
{
    Started &started = Current();
    if (!started.thread || started.finishing)
        return;
    started.finishing = true;
    // Waited for with events handled: a message the copy puts up meanwhile is shown, never waited on forever.
    QEventLoop loop;
    QObject::connect(started.thread, &QThread::finished, &loop, &QEventLoop::quit);
    if (!started.thread->isFinished())
        loop.exec();
    started.thread->wait();
    delete started.thread;
    started.thread = nullptr;
    started.finishing = false;
    const QString failure = std::exchange(started.failure, QString());
    if (!failure.isEmpty())
        Notice::Tell(failure);
}
} // namespace

void TDailyBackup::Run()
{
    QString folder, name;
    if (!Due(&folder, &name))
        return;
    const QString failure = Make(folder, name);
    if (!failure.isEmpty())
        Notice::Tell(failure);
}

void TDailyBackup::Start()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || Current().atOnce) {
        Run();
        return;
    }
    QString folder, name;
    if (Current().thread || !Due(&folder, &name))
        return;
    Started &started = Current();
    started.thread = QThread::create([folder, name, &started] {
        // Nothing thrown leaves the thread: it is told as the copy's failure.
        const QString what = QStringLiteral("今日自动备份失败");
        QString failure;
        try {
            failure = Make(folder, name);
        } catch (const EDatabaseError &e) {
            failure = what + QStringLiteral("：") + e.Reason();
        } catch (const std::bad_alloc &) {
            failure = TFileFailure::Text(what, ENOMEM);
        } catch (const std::exception &e) {
            failure = what + QStringLiteral("：程序内部错误（%1）").arg(QString::fromUtf8(e.what()));
        }
        if (ShareDataModule)
            ShareDataModule->CloseThreadConnection();
        started.failure = failure;
    });
    QObject::connect(started.thread, &QThread::finished, app, Finish, Qt::QueuedConnection);
    started.thread->start();
}

bool TDailyBackup::Running() { return Current().thread != nullptr; }

void TDailyBackup::Wait() { Finish(); }

void TDailyBackup::TakeAtOnce(bool atOnce) { Current().atOnce = atOnce; }

void TDailyBackup::Watch(std::function<void(Step)> watcher) { Watcher() = std::move(watcher); }
