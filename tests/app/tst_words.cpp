// Every word a user reads is Chinese: the windows, pages and dialogs the
// program opens are walked, and any Latin word on them is listed, but for
// file suffixes and names.
#include "app/MainForm.h"
#include "grid/FooterGrid.h"
#include "grid/GridPrinter.h"
#include "masterdata/ImportForm.h"
#include "reportengine/DesignForm.h"
#include "reportengine/LabelPrintForm.h"
#include "reportengine/PreviewForm.h"
#include "reportengine/Report.h"
#include "grid/GridPreviewForm.h"
#include "support/JournalForm.h"
#include "app/ServerForm.h"
#include "reports/OverviewForm.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace {
// Names a Chinese shop reads as they are.
const QStringList Allowed = {"PDF", "XLSX", "CSV", "Excel", "Code", "EAN", "UPC", "mdb", "MDB", "xlsx", "csv", "pdf", "frf", "No",
                             "PostgreSQL", "Mirelo", "QQ",
                             "Backup", "Frf", "Res"};   // folders of the program folder, by their names

QStringList LatinWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // A template's fields are written as the designer takes them: [Page], [Date].
    static const QRegularExpression field(QStringLiteral("\\[[A-Za-z0-9_.]+\\]"));
    QStringList found;
    for (auto it = word.globalMatch(QString(text).remove(field)); it.hasNext();) {
        const QString w = it.next().captured();
        if (!Allowed.contains(w))
            found << w;
    }
    return found;
}

QString MainFormHint(QWidget *w) { return TFormMain::ShownHint(w); }

// What a user can read on one widget: its text, hint, title, items and headers.
QStringList Readable(QWidget *w)
{
    QStringList texts{MainFormHint(w), w->isWindow() ? w->windowTitle() : QString(), w->statusTip(), w->whatsThis()};
    if (auto *l = qobject_cast<QLabel *>(w))
        texts << l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        texts << b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        texts << e->placeholderText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        texts << g->title();
    // Font families are names, as the system has them.
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->objectName() != QLatin1String("FontBox"))
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    if (auto *t = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i) << t->tabToolTip(i);
    if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model())
        for (int i = 0; i < h->count(); ++i)
            texts << h->model()->headerData(i, h->orientation()).toString();
    for (QAction *a : w->actions())
        texts << a->text() << a->toolTip();
    return texts;
}

} // namespace

class TestWords : public QObject {
    Q_OBJECT
private slots:
    void noLatinWordOnAnyWindow();
};

void TestWords::noLatinWordOnAnyWindow()
{
    TestEnv env;
    env.InstallTemplates();
    env.StartAsFinance();
    // The windows made when asked for, beside those the factory made.
    TReport report;
    TFooterGrid grid;
    TGridPrinter printer(&grid);
    QList<QWidget *> made{new TFormPreview(&report), new TFormDesign(&report), new TFormGridPreview(&printer),
                          new TFormJournal, new TFormServer, new TFormLabelPrint, new TFormOverview};
    QStringList found;
    for (QWidget *w : QApplication::allWidgets()) {
        for (const QString &text : Readable(w)) {
            const QStringList words = LatinWords(text);
            if (!words.isEmpty())
                found << QStringLiteral("%1 (%2): %3").arg(w->objectName(), w->metaObject()->className(), text);
        }
    }
    found.removeDuplicates();
    qDeleteAll(made);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

QTEST_MAIN(TestWords)
#include "tst_words.moc"
