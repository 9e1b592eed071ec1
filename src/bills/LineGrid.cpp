#include "bills/LineGrid.h"

#include "core/Capitals.h"
#include "bills/ProductForm2.h"
#include "bills/ScanCatcher.h"
#include "core/Barcode.h"
#include "figures/ProductFigures.h"
#include "ui/Dialogs.h"
#include "db/Money.h"
#include "core/NumberTexts.h"
#include "core/Session.h"
#include "db/ShareDM.h"
#include "core/TypedNumber.h"
#include "stores/GoodsBill.h"
#include "stores/BarcodeStore.h"
#include "stores/ProductStore.h"
#include "stores/QuoteStore.h"

#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace {
const int columnWidth[TLineGrid::CellCount] = {70, 100, 80, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 50, 56, 72};
constexpr int buttonWidth = 22;
constexpr int rowHeight = 25;
constexpr int headerHeight = 44;

// A price or line sum as far as it is a number; the save refuses what is not.
double ValueOrZero(const QString &text)
{
    double value = 0;
    return TypedNumber::ReadAmount(text, &value) == TypedNumber::Fine ? value : 0;
}

bool PriceTyped(const QString &text)
{
    return text.isEmpty() || TypedNumber::ReadAmount(text, nullptr, TypedNumber::PriceDecimals) == TypedNumber::Fine;
}

// Cells the program alone writes: no typing, no focus, still easy to read.
void MakeComputed(QLineEdit *cell)
{
    cell->setReadOnly(true);
    cell->setFocusPolicy(Qt::NoFocus);
    cell->setStyleSheet(QStringLiteral("QLineEdit { background: #eef1f5; color: #1a1a1a; }"));
}

int X(int cell)
{
    int x = 0;
    for (int c = 1; c < cell; ++c)
        x += columnWidth[c - 1] + (c == 1 ? buttonWidth : 0);
    return x;
}

QLabel *HeaderLabel(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("QLabel { background: #e4ecf7; border: 1px solid #9fb3cf; color: #1d3f73; }"));
    return l;
}
} // namespace

TLineGrid::TLineGrid(int *customerIndex, bool *recalcEnabled, QWidget *parent)
    : QWidget(parent), customerIndex_(customerIndex), recalcEnabled_(recalcEnabled)
{
    setObjectName(QStringLiteral("LineGrid"));
    const QStringList captions = {QStringLiteral("货品编号"), QStringLiteral("货品名称"), QStringLiteral("货品规格"),
                                  QStringLiteral("35#"), QStringLiteral("36#"), QStringLiteral("37#"), QStringLiteral("38#"),
                                  QStringLiteral("39#"), QStringLiteral("40#"), QStringLiteral("41#"), QStringLiteral("42#"),
                                  QStringLiteral("43#"), QStringLiteral("44#"), QStringLiteral("数量"), QStringLiteral("单价"),
                                  QStringLiteral("金额/元")};
    const int half = headerHeight / 2;
    for (int c = 1; c <= CellCount; ++c) {
        const int width = columnWidth[c - 1] + (c == 1 ? buttonWidth : 0);
        if (c >= 4 && c <= 13)
            HeaderLabel(this, captions[c - 1], QRect(X(c), half, width, half));
        else
            HeaderLabel(this, captions[c - 1], QRect(X(c), 0, width, headerHeight));
    }
    // Size groups over the size columns.
    HeaderLabel(this, QStringLiteral("小码"), QRect(X(4), 0, X(7) - X(4), half));
    HeaderLabel(this, QStringLiteral("中码"), QRect(X(7), 0, X(11) - X(7), half));
    HeaderLabel(this, QStringLiteral("大码"), QRect(X(11), 0, X(14) - X(11), half));

    static const char letters[] = "ABCDEF";
    for (int s = 0; s < SlotCount; ++s) {
        const QString letter = QString(QLatin1Char(letters[s]));
        const int y = headerHeight + s * rowHeight;
        for (int c = 1; c <= CellCount; ++c) {
            auto *cell = new QLineEdit(this);
            cell->setObjectName(QStringLiteral("Grid") + letter + QString::number(c));
            cell->setGeometry(X(c), y, columnWidth[c - 1], rowHeight);
            if (c >= 4 && c <= 13) {
                cell->setAlignment(Qt::AlignCenter);
                cell->setMaxLength(6);   // a size count, never beyond the integer range
                cell->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cell));
            }
            if (c >= 14)
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 14 || c == 16)
                MakeComputed(cell);
            cells_[s][c - 1] = cell;
            const int slot = s + 1;
            if (c == 1) {
                connect(cell, &QLineEdit::textChanged, this, [this, slot] { RecalcLines(SerialChanged, slot); });
                // What the user types (not what a lookup fills in) offers the products it matches.
                connect(cell, &QLineEdit::textEdited, this, [this, s] { OfferProducts(s); });
                offered_[s] = new QStandardItemModel(0, 5, this);
                offered_[s]->setHorizontalHeaderLabels({QStringLiteral("货号"), QStringLiteral("品名"), QStringLiteral("规格"),
                                                        QStringLiteral("单价"), QStringLiteral("库存")});
                offers_[s] = new QCompleter(offered_[s], cell);
                offers_[s]->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
                offers_[s]->setCompletionColumn(0);
                auto *list = new QTreeView;
                list->setObjectName(QStringLiteral("ProductOffers"));
                list->setRootIsDecorated(false);
                list->setUniformRowHeights(true);
                list->setSelectionBehavior(QAbstractItemView::SelectRows);
                list->setMinimumWidth(460);
                list->header()->setStretchLastSection(false);
                offers_[s]->setPopup(list);
                list->setColumnWidth(0, 90);
                list->setColumnWidth(1, 130);
                list->setColumnWidth(2, 110);
                list->setColumnWidth(3, 60);
                list->setColumnWidth(4, 50);
                cell->setCompleter(offers_[s]);
                // The line edit takes a pick only while it has the focus; the pick stands whatever has it.
                connect(offers_[s], qOverload<const QString &>(&QCompleter::activated), cell, &QLineEdit::setText);
            }
            else if (c == 2 || c == 3)
                connect(cell, &QLineEdit::textChanged, this, [this, slot] { RecalcLines(NameChanged, slot); });
            else if ((c >= 4 && c <= 13) || c == 15)
                connect(cell, &QLineEdit::textChanged, this, [this, slot] { RecalcLines(AmountChanged, slot); });
            // Entering a size shows the stock of each size; Up and Down move between lines.
            cell->setProperty("slot", s);
            cell->setProperty("column", c);
            cell->installEventFilter(this);
        }
        auto *button = new QPushButton(QStringLiteral("...."), this);
        button->setObjectName(QStringLiteral("GridButton") + letter + QStringLiteral("1"));
        button->setGeometry(X(1) + columnWidth[0], y, buttonWidth, rowHeight);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoDefault(false);   // Enter in a cell never opens the picker
        GridButton[s] = button;
        const int slot = s + 1;
        connect(button, &QPushButton::clicked, this, [this, slot] { PickProduct(slot); });
    }

    // Installed after the cells' own watcher above, so it sees a scanner's keys first.
    auto *scans = new TScanCatcher([this](QWidget *) { KeepLines(); },
                                   [this](const QString &typed, QWidget *cell) { return ScanEnded(typed, cell); }, this);
    for (int s = 0; s < SlotCount; ++s)
        for (QLineEdit *cell : cells_[s])
            scans->Watch(cell);
    // A scanner typing into a number cell whose offers show types into the offers' list.
    for (int s = 0; s < SlotCount; ++s)
        scans->WatchPopup(offers_[s]->popup(), cells_[s][0]);

    const int totalsY = headerHeight + SlotCount * rowHeight + 4;
    auto *capitalsCaption = new QLabel(QStringLiteral("大写"), this);
    capitalsCaption->setGeometry(0, totalsY, 40, 26);
    capitalsCaption->setAlignment(Qt::AlignCenter);
    Label29 = new QLabel(QStringLiteral("　万　仟　佰　拾　元　角　分"), this);
    Label29->setObjectName(QStringLiteral("Label29"));
    Label29->setGeometry(40, totalsY, X(14) - 60, 26);
    Label29->setStyleSheet(QStringLiteral("QLabel { color: #b01818; font-size: 15px; font-weight: bold; }"));
    auto *totalCaption = new QLabel(QStringLiteral("合计"), this);
    totalCaption->setGeometry(X(15), totalsY, columnWidth[14], 26);
    totalCaption->setAlignment(Qt::AlignCenter);
    GridTotal = new QLineEdit(this);
    GridTotal->setObjectName(QStringLiteral("GridTotal"));
    GridTotal->setGeometry(X(16), totalsY, columnWidth[15], 26);
    GridTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeComputed(GridTotal);
    ShortfallNote = new QLabel(this);
    ShortfallNote->setObjectName(QStringLiteral("ShortfallNote"));
    ShortfallNote->setGeometry(0, totalsY + 28, X(16) + columnWidth[15], 20);
    ShortfallNote->setStyleSheet(QStringLiteral("QLabel { color: #a04000; font-weight: bold; }"));
    setFixedSize(X(16) + columnWidth[15], totalsY + 50);
}

const QString TLineGrid::MinusNote = QStringLiteral("数量不能为负数。客户退货请用客户窗口的“销售退货”开进货单，退给供货商请开出货单。");

bool TLineGrid::SlotUsed(int s) const
{
    for (QLineEdit *cell : cells_[s])
        if (cell != cells_[s][13] && cell != cells_[s][15] && !cell->text().isEmpty())
            return true;
    return false;
}

QLineEdit *TLineGrid::CheckLines(QString &message) const
{
    for (int s = 0; s < SlotCount; ++s) {
        QLineEdit *const *cell = cells_[s];
        const QString line = QStringLiteral("第%1行").arg(s + 1);
        // A stored line needs its product, or it cannot be loaded back.
        if (SlotUsed(s) && productRef_[s] == 0) {
            message = line + (cell[0]->text().isEmpty() && cell[1]->text().isEmpty()
                                  ? QStringLiteral("没有货品，请选择货品或清空该行")
                                  : QStringLiteral("的货品找不到，请选择货品或清空该行"));
            return cell[0];
        }
        for (int c = 4; c <= 13; ++c) {
            const QString text = cell[c - 1]->text();
            const TypedNumber::Fault fault = TypedNumber::ReadCount(text);
            if (!text.isEmpty() && fault != TypedNumber::Fine) {
                message = TypedNumber::CountMessage(line + QStringLiteral("%1#的数量").arg(31 + c), text, fault);
                return cell[c - 1];
            }
        }
        const QString price = cell[14]->text();
        if (!PriceTyped(price)) {
            message = TypedNumber::AmountMessage(line + QStringLiteral("的单价"), price,
                                                 TypedNumber::ReadAmount(price, nullptr, TypedNumber::PriceDecimals));
            return cell[14];
        }
        const QString sum = cell[15]->text();
        if (!sum.isEmpty() && TypedNumber::ReadAmount(sum) != TypedNumber::Fine) {
            message = TypedNumber::AmountMessage(line + QStringLiteral("的金额"), sum, TypedNumber::TooLong);
            return cell[14];
        }
    }
    const QString total = GridTotal->text();
    if (!total.isEmpty() && TypedNumber::ReadAmount(total) != TypedNumber::Fine) {
        message = TypedNumber::AmountMessage(QStringLiteral("合计金额"), total, TypedNumber::TooLong);
        return cells_[0][14];
    }
    return nullptr;
}

bool TLineGrid::ProposedPrice(int productIndex, double listPrice, QString &price)
{
    TQuery q(QStringLiteral("Quote"));
    if (!TQuoteStore::Find(*customerIndex_, productIndex, q, QStringLiteral("数据库打开失败")))
        return false;
    q.First();
    price = NumberText(q.IsEmpty() ? listPrice : q.FieldByName(QStringLiteral("PriceValue")).AsFloat());
    return true;
}

bool TLineGrid::Unread(int kind, int s)
{
    // What the line named before is no longer what it shows.
    productRef_[s] = 0;
    unread_[s] = kind;
    return false;
}

bool TLineGrid::ReadUnreadLines()
{
    for (int s = 0; s < SlotCount; ++s)
        if (unread_[s] >= 0 && !Lookup(unread_[s], s))
            return false;
    return true;
}

bool TLineGrid::Lookup(int kind, int s)
{
    QLineEdit **cell = cells_[s];
    unread_[s] = -1;
    TQuery q(QStringLiteral("LineProduct"));
    if (kind == SerialChanged) {
        if (cell[0]->text().isEmpty())
            return true;
        if (!TProductStore::FindBySerial(cell[0]->text(), q, QStringLiteral("货品读入失败")))
            return Unread(kind, s);
        // The number in another case or width names the product too, when it names only one.
        if (q.IsEmpty()) {
            if (!SearchReady())
                return Unread(kind, s);
            const int index = search_.ExactNumber(cell[0]->text());
            if (index != 0) {
                if (!TProductStore::Read(q, index, QStringLiteral("货品读入失败")))
                    return Unread(kind, s);
                if (!q.IsEmpty())
                    cell[0]->setText(q.FieldByName(QStringLiteral("ProductSerial")).AsString());
            }
        }
        if (q.IsEmpty()) {
            cell[1]->clear();
            cell[2]->clear();
            cell[14]->clear();
            productRef_[s] = 0;
            return true;
        }
    } else {
        if (cell[1]->text().isEmpty() || cell[2]->text().isEmpty())
            return true;
        if (!TProductStore::FindByModel(cell[1]->text(), cell[2]->text(), q, QStringLiteral("货品读入失败")))
            return Unread(kind, s);
        if (q.IsEmpty()) {
            cell[0]->clear();
            cell[14]->clear();
            productRef_[s] = 0;
            return true;
        }
    }
    q.First();
    const int index = q.FieldByName(QStringLiteral("ProductIndex")).AsInteger();
    const QString name = q.FieldByName(QStringLiteral("ProductName")).AsString();
    const QString type = q.FieldByName(QStringLiteral("ProductType")).AsString();
    const QString serial = q.FieldByName(QStringLiteral("ProductSerial")).AsString();
    const double listPrice = q.FieldByName(QStringLiteral("ProductPrice")).AsFloat();
    QString price;
    if (!ProposedPrice(index, listPrice, price))
        return Unread(kind, s);
    if (kind == SerialChanged) {
        cell[1]->setText(name);
        cell[2]->setText(type);
    } else {
        cell[0]->setText(serial);
    }
    productRef_[s] = index;
    cell[14]->setText(price);
    return true;
}

bool TLineGrid::SearchReady()
{
    return search_.Loaded() || search_.Load(Session->WorkingDate(), QStringLiteral("货品读入失败"));
}

void TLineGrid::OfferProducts(int s)
{
    QStandardItemModel *model = offered_[s];
    model->removeRows(0, model->rowCount());
    const QString typed = cells_[s][0]->text();
    if (typed.isEmpty() || !SearchReady()) {
        offers_[s]->popup()->hide();
        return;
    }
    for (const ProductHit &hit : search_.Find(typed)) {
        QList<QStandardItem *> row;
        for (const QString &text : {hit.serial, hit.name, hit.type, NumberText(hit.price), QString::number(hit.stock)}) {
            auto *item = new QStandardItem(text);
            item->setEditable(false);
            row << item;
        }
        row[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->appendRow(row);
    }
    if (model->rowCount() == 0) {
        offers_[s]->popup()->hide();
        return;
    }
    offers_[s]->complete();
}

void TLineGrid::SetStockCheck(bool salesBill, int exceptBill)
{
    salesBill_ = salesBill;
    exceptBill_ = exceptBill;
    for (int s = 0; s < SlotCount; ++s) {
        stockProduct_[s] = 0;
        ShowSlotStock(s);
    }
}

void TLineGrid::LoadSlotStock(int s, bool fetch)
{
    const int product = salesBill_ && productRef_[s] > 1 ? productRef_[s] : 0;
    if (product == stockProduct_[s])
        return;
    stockProduct_[s] = 0;
    if (product != 0 && fetch) {
        TProductFigures figures;
        if (figures.LoadSizes(Session->WorkingDate(), product, exceptBill_)) {
            const SizeStock stock = figures.SizesOf(product);
            std::copy(std::begin(stock.size), std::end(stock.size), stockOf_[s]);
            stockProduct_[s] = product;
        }
    }
}

bool TLineGrid::HasSizes(int s) const
{
    for (int k = 0; k < SizeStock::SizeCount; ++k)
        if (!cells_[s][3 + k]->text().isEmpty())
            return true;
    return false;
}

void TLineGrid::ShowSlotStock(int s)
{
    for (int k = 0; k < SizeStock::SizeCount; ++k) {
        QLineEdit *cell = cells_[s][3 + k];
        QString tip, look;
        if (stockProduct_[s] != 0) {
            const int stock = stockOf_[s][k];
            tip = QStringLiteral("%1库存：%2").arg(TProductFigures::SizeCaption(k)).arg(stock);
            // An empty cell asks for nothing, whatever the stock.
            const int wanted = TextToIntLenient(cell->text());
            if (wanted > 0 && wanted > stock) {
                tip += QStringLiteral("，本单数量超过库存");
                look = QStringLiteral("QLineEdit { background: #ffd9a0; }");
            }
        }
        if (cell->toolTip() != tip)
            cell->setToolTip(tip);
        if (cell->styleSheet() != look)
            cell->setStyleSheet(look);
    }
    ShowShortfalls();
}

void TLineGrid::ShowShortfalls()
{
    // A product on two lines counts once with both.
    QMap<int, int> firstSlot;
    QMap<int, std::array<int, SizeStock::SizeCount>> wanted;
    for (int s = 0; s < SlotCount; ++s) {
        const int product = stockProduct_[s];
        if (product == 0)
            continue;
        if (!firstSlot.contains(product)) {
            firstSlot.insert(product, s);
            wanted[product].fill(0);
        }
        for (int k = 0; k < SizeStock::SizeCount; ++k)
            wanted[product][k] += std::max(0, TextToIntLenient(cells_[s][3 + k]->text()));
    }
    QStringList shortfalls;
    for (int s = 0; s < SlotCount; ++s) {
        const int product = stockProduct_[s];
        if (product == 0 || firstSlot.value(product) != s)
            continue;
        for (int k = 0; k < SizeStock::SizeCount; ++k)
            if (wanted[product][k] > 0 && wanted[product][k] > stockOf_[s][k])
                shortfalls << QStringLiteral("第%1行 %2 %3 %4：库存%5，本单%6")
                                  .arg(s + 1)
                                  .arg(cells_[s][0]->text(), cells_[s][1]->text(), TProductFigures::SizeCaption(k))
                                  .arg(stockOf_[s][k])
                                  .arg(wanted[product][k]);
    }
    const QString note = shortfalls.isEmpty() ? QString()
                                              : QStringLiteral("库存不足（仍可保存）：") + shortfalls.join(QStringLiteral("；"));
    ShortfallNote->setText(note);
    ShortfallNote->setToolTip(note);
}

void TLineGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (int s = 0; s < SlotCount; ++s) {
        for (int c = 1; c <= CellCount; ++c)
            if (c != 14 && c != 16)
                cells_[s][c - 1]->setReadOnly(readOnly);
        GridButton[s]->setEnabled(!readOnly);
    }
}

void TLineGrid::RecalcLines(int kind, int slot)
{
    if (!*recalcEnabled_)
        return;
    *recalcEnabled_ = false;
    struct Release {
        bool *flag;
        ~Release() { *flag = true; }
    } release{recalcEnabled_};   // also when a step fails

    const int first = slot == 0 ? 0 : slot - 1;
    const int last = slot == 0 ? SlotCount - 1 : slot - 1;
    if (kind == SerialChanged || kind == NameChanged)
        for (int s = first; s <= last; ++s)
            if (!Lookup(kind, s))
                return;
    for (int s = first; s <= last; ++s) {
        // The stock of each size is summed over the product's whole history: only
        // once a size of this line is typed (or its product changes under typed
        // sizes), never for a line without sizes nor for every line when a bill is opened.
        LoadSlotStock(s, slot != 0 && (kind == AmountChanged || HasSizes(s)));
        ShowSlotStock(s);
        int pieces = 0;
        for (int c = 4; c <= 13; ++c)
            pieces += TextToIntLenient(cells_[s][c - 1]->text());
        cells_[s][13]->setText(QString::number(pieces));
    }
    for (int s = 0; s < SlotCount; ++s) {
        // A price that is no number is marked until it is put right.
        const QString look = PriceTyped(cells_[s][14]->text()) ? QString() : QStringLiteral("QLineEdit { background: #ffd6d6; }");
        if (cells_[s][14]->styleSheet() != look)
            cells_[s][14]->setStyleSheet(look);
    }
    ShowAmounts();
}

GoodsLine TLineGrid::LineOf(int s) const
{
    QLineEdit *const *cell = cells_[s];
    GoodsLine line;
    line.product = productRef_[s];
    for (int k = 0; k < int(line.sizes.size()); ++k)
        line.sizes[k] = cell[3 + k]->text();
    line.pieces = TextToIntLenient(cell[13]->text());
    line.price = PriceTyped(cell[14]->text()) ? ValueOrZero(cell[14]->text()) : 0;
    return line;
}

void TLineGrid::ReadLines(GoodsBill &bill) const
{
    for (int s = 0; s < SlotCount; ++s)
        bill.lines[s] = LineOf(s);
}

void TLineGrid::ShowAmounts()
{
    // The amounts are the bill's own, as the store will write them.
    GoodsBill bill;
    ReadLines(bill);
    for (int s = 0; s < SlotCount; ++s)
        cells_[s][15]->setText(NumberText(FenToYuan(bill.lines[s].AmountFen())));
    GridTotal->setText(NumberText(FenToYuan(bill.TotalFen())));
    Label29->setText(FenToCapitals(TotalToFen(GridTotal->text())));
}

void TLineGrid::Clear()
{
    const bool was = *recalcEnabled_;
    *recalcEnabled_ = false;
    for (int s = 0; s < SlotCount; ++s) {
        // Setting the text also forgets its undo steps: Ctrl+Z never brings back the last bill.
        for (QLineEdit *cell : cells_[s])
            if (!cell->text().isEmpty() || cell->isUndoAvailable() || cell->isRedoAvailable())
                cell->setText(QString());
        cells_[s][14]->setStyleSheet(QString());
        productRef_[s] = 0;
        unread_[s] = -1;
    }
    // A bill opened anew searches the products as they are now.
    search_.Forget();
    *recalcEnabled_ = was;
}

void TLineGrid::Load(const GoodsBill &bill)
{
    // The cells are filled as one batch: the stored lines need no lookups, and
    // the sums are made once at the end.
    const bool was = *recalcEnabled_;
    *recalcEnabled_ = false;
    for (int s = 0; s < SlotCount; ++s) {
        const GoodsLine &line = bill.lines[s];
        if (line.product == 0)
            continue;   // a line row the bill never had
        QLineEdit **cell = cells_[s];
        cell[0]->setText(line.serial);
        cell[1]->setText(line.name);
        cell[2]->setText(line.type);
        for (int k = 0; k < int(line.sizes.size()); ++k)
            cell[3 + k]->setText(line.sizes[k]);
        cell[13]->setText(QString::number(line.pieces));
        // The stored price and product win over what the lookups proposed.
        cell[14]->setText(NumberText(line.price));
        productRef_[s] = line.product;
        LoadSlotStock(s, false);
        ShowSlotStock(s);
    }
    *recalcEnabled_ = was;
    ShowAmounts();
}

void TLineGrid::PickProduct(int slot)
{
    QLineEdit **cell = cells_[slot - 1];
    FormProduct2->FPickKind = 0;
    if (Dialogs::ShowModal(FormProduct2) != QDialog::Accepted)
        return;
    cell[1]->setText(FormProduct2->FPicked);
    TQuery q(QStringLiteral("PickedProduct"));
    if (TProductStore::FindByName(cell[1]->text(), q, QStringLiteral("数据库打开失败")) && !q.IsEmpty()) {
        q.First();
        FormProduct2->FPickKind = 1;
        FormProduct2->FPickName = q.FieldByName(QStringLiteral("ProductName")).AsString();
        if (Dialogs::ShowModal(FormProduct2) == QDialog::Accepted) {
            // A shared model names its product by number.
            TQuery picked(QStringLiteral("PickedModel"));
            if (FormProduct2->FPickedProduct > 0) {
                if (TProductStore::Read(picked, FormProduct2->FPickedProduct, QStringLiteral("货品读入失败")) && !picked.IsEmpty())
                    cell[0]->setText(picked.FieldByName(QStringLiteral("ProductSerial")).AsString());
                cell[3]->setFocus();
                return;
            }
            cell[2]->setText(FormProduct2->FPicked);
            cell[3]->setFocus();
        } else {
            cell[2]->setFocus();
        }
    }
    RecalcLines(NameChanged, slot);
}

bool TLineGrid::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant slot = watched->property("slot");
    const int column = watched->property("column").toInt();
    if (!slot.isValid())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && column >= 4 && column <= 13) {
        LoadSlotStock(slot.toInt(), true);
        ShowSlotStock(slot.toInt());
    } else if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // A size cell takes no minus: say why instead of dropping it unseen.
        if (column >= 4 && column <= 13 && (key == Qt::Key_Minus || press->text() == QStringLiteral("－"))) {
            auto *cell = static_cast<QLineEdit *>(watched);
            QToolTip::showText(cell->mapToGlobal(QPoint(0, cell->height())), MinusNote, cell);
            return true;
        }
        const int to = slot.toInt() + (key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0);
        if (to != slot.toInt()) {
            if (to >= 0 && to < SlotCount)
                cells_[to][column - 1]->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TLineGrid::KeepLines()
{
    kept_.clear();
    for (int s = 0; s < SlotCount; ++s) {
        KeptSlot slot{{}, productRef_[s], unread_[s]};
        for (QLineEdit *cell : cells_[s])
            slot.texts << cell->text();
        kept_ << slot;
    }
}

void TLineGrid::RestoreLines()
{
    if (kept_.size() != SlotCount)
        return;
    const bool was = *recalcEnabled_;
    *recalcEnabled_ = false;
    for (int s = 0; s < SlotCount; ++s) {
        for (int c = 0; c < CellCount; ++c)
            if (cells_[s][c]->text() != kept_[s].texts[c])
                cells_[s][c]->setText(kept_[s].texts[c]);
        productRef_[s] = kept_[s].product;
        unread_[s] = kept_[s].unread;
    }
    *recalcEnabled_ = was;
    kept_.clear();
    RecalcLines(AmountChanged, 0);
}

bool TLineGrid::ScanEnded(const QString &typed, QWidget *cell)
{
    if (Barcode::Read(typed) == Barcode::None)
        return false;
    bool taken = true;
    Dialogs::Attempt([&] {
        // A product number of that shape typed into the number cell is a number, not a code.
        if (cell->property("column").toInt() == 1) {
            TQuery q(QStringLiteral("TypedSerial"));
            if (!TProductStore::FindBySerial(typed, q, QStringLiteral("货品读入失败"))) {
                RestoreLines();
                return;
            }
            if (!q.IsEmpty()) {
                taken = false;
                return;
            }
        }
        RestoreLines();
        AddScanned(typed);
    });
    if (taken)
        for (QCompleter *offers : offers_)
            offers->popup()->hide();
    return taken;
}

bool TLineGrid::AddScanned(const QString &code)
{
    if (readOnly_) {
        Dialogs::ShowMessage(QStringLiteral("单据已锁定，扫描的条码“%1”未加入。请先点“修改”解锁").arg(code));
        return false;
    }
    if (Barcode::Read(code) == Barcode::BadCheck) {
        Dialogs::ShowMessage(Barcode::FactoryFault(code) + QStringLiteral("，未加入单据"));
        return false;
    }
    TBarcodeStore::Hit hit;
    switch (TBarcodeStore::Find(code, &hit, QStringLiteral("条码读入失败"))) {
    case TBarcodeStore::NotRead:
        return false;
    case TBarcodeStore::Unknown:
        Dialogs::ShowMessage(QStringLiteral("条码“%1”找不到对应的货品和尺码，未加入单据。"
                                            "厂家条码可在货品资料中按尺码扫入，或从供货商的表格导入")
                                 .arg(code.left(60)));
        return false;
    case TBarcodeStore::Known:
        break;
    }
    return AddPair(hit.product, hit.size, code);
}

bool TLineGrid::AddPair(int productIndex, int size, const QString &code)
{
    int slot = -1;
    for (int s = 0; s < SlotCount && slot < 0; ++s)
        if (productRef_[s] == productIndex)
            slot = s;
    for (int s = 0; s < SlotCount && slot < 0; ++s)
        if (productRef_[s] == 0 && unread_[s] < 0 && !SlotUsed(s))
            slot = s;
    if (slot < 0) {
        Dialogs::ShowMessage(QStringLiteral("单据的%1行都已填满，条码“%2”的货品未加入。请另开一张单据").arg(SlotCount).arg(code.left(60)));
        return false;
    }
    QLineEdit **cell = cells_[slot];
    if (productRef_[slot] != productIndex) {
        TQuery row(QStringLiteral("ScannedProduct"));
        if (!TProductStore::Read(row, productIndex, QStringLiteral("货品读入失败")))
            return false;
        if (row.IsEmpty()) {
            Dialogs::ShowMessage(QStringLiteral("条码“%1”的货品已被删除，未加入单据").arg(code.left(60)));
            return false;
        }
        row.First();
        QString price;
        if (!ProposedPrice(productIndex, row.FieldByName(QStringLiteral("ProductPrice")).AsFloat(), price))
            return false;
        const bool was = *recalcEnabled_;
        *recalcEnabled_ = false;
        cell[0]->setText(row.FieldByName(QStringLiteral("ProductSerial")).AsString());
        cell[1]->setText(row.FieldByName(QStringLiteral("ProductName")).AsString());
        cell[2]->setText(row.FieldByName(QStringLiteral("ProductType")).AsString());
        cell[14]->setText(price);
        productRef_[slot] = productIndex;
        *recalcEnabled_ = was;
    }
    QLineEdit *sizeCell = cell[3 + size - Barcode::FirstSize];
    // The cell holds at most six digits.
    const int pairs = TextToIntLenient(sizeCell->text());
    if (pairs >= 999999) {
        Dialogs::ShowMessage(QStringLiteral("第%1行%2#的数量已到上限，未再加").arg(slot + 1).arg(size));
        return false;
    }
    sizeCell->setText(QString::number(pairs + 1));
    RecalcLines(AmountChanged, slot + 1);
    return true;
}
