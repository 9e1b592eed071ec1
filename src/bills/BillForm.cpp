#include "bills/BillForm.h"

#include "bills/BuySellForm.h"
#include "ui/Artwork.h"
#include "ui/Dialogs.h"
#include "core/Session.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

TFormBill *FormBill = nullptr;

QToolButton *ChooserButton(QWidget *parent, const QString &name, QAction *action, const QString &banner, int x)
{
    action->setIcon(QIcon(QPixmap::fromImage(Artwork::BillBanner(banner, 48, 48).copy(6, 6, 36, 36))));
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setGeometry(x, 12, 140, 88);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(40, 40));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                    "QToolButton:focus { border: 2px solid #2a6ad8; background: #e4ecf7; }"
                                    "QToolButton:hover { background: #eef3fb; }"));
    return b;
}

namespace {
// Names the bill of the button that gets the focus.
class TEnterHint : public QObject {
public:
    TEnterHint(QLabel *label) : QObject(label), label_(label) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *b = qobject_cast<QToolButton *>(watched))
                label_->setText(QStringLiteral("回车开：") + b->defaultAction()->text());
        return false;
    }

private:
    QLabel *label_;
};
} // namespace

QLabel *EnterHint(QWidget *parent, const QList<QToolButton *> &buttons)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("EnterHint"));
    label->setGeometry(14, 106, 296, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #1d3f73; }"));
    auto *hint = new TEnterHint(label);
    for (QToolButton *b : buttons)
        b->installEventFilter(hint);
    label->setText(QStringLiteral("回车开：") + buttons.first()->defaultAction()->text());
    return label;
}

TFormBill::TFormBill(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FormBill"));
    setWindowTitle(QStringLiteral("新增货品单据"));
    setFixedSize(324, 130);
    ActionSell = new QAction(QStringLiteral("出货单"), this);
    ActionSell->setObjectName(QStringLiteral("ActionSell"));
    ActionBuy = new QAction(QStringLiteral("进货单"), this);
    ActionBuy->setObjectName(QStringLiteral("ActionBuy"));
    SpeedButton1 = ChooserButton(this, QStringLiteral("SpeedButton1"), ActionSell, QStringLiteral("NewSell"), 14);
    SpeedButton2 = ChooserButton(this, QStringLiteral("SpeedButton2"), ActionBuy, QStringLiteral("NewBuy"), 170);
    EnterHint(this, {SpeedButton1, SpeedButton2});
    connect(ActionSell, &QAction::triggered, this, &TFormBill::ActionSellExecute);
    connect(ActionBuy, &QAction::triggered, this, &TFormBill::ActionBuyExecute);
}

void TFormBill::StartBill(int mode)
{
    FormBuySell->FBillMode = mode;
    FormBuySell->FBillIndex = 1;
    FormBuySell->FCustomerIndex = 0;
    FormBuySell->FCustomerLocked = false;
    if (Dialogs::ShowModal(FormBuySell) == QDialog::Accepted)
        Session->BooksChanged();
    reject();
}

void TFormBill::ActionSellExecute() { StartBill(0); }
void TFormBill::ActionBuyExecute() { StartBill(2); }
