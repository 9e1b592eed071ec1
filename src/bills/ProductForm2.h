#pragma once
#include "ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The product picker: a product name, then one of its models, twenty to a page.
// A few keys of a name or a number narrow the names; where two products share
// a name and a model, the model shows each one's number and picks that product.
class TFormProduct2 : public TForm {
    Q_OBJECT
public:
    static constexpr int CellCount = 20;

    explicit TFormProduct2(QWidget *parent = nullptr);

    int FPickKind = 0;
    QString FPickName;
    QString FPicked;
    int FPickedProduct = 0;   // the product a model pick names when the model is shared; else 0
    int FPage = 0;     // kept between showings
    int FCellProducts[CellCount] = {};
    QFrame *FCellPanels[CellCount];
    QLabel *FCellNames[CellCount];
    QLabel *FCellImages[CellCount];

    void FormShow() override;
    void ShowPage();
    void StorePriorClick();
    void StoreNextClick();
    void PickCell(int i);

    QPushButton *StorePrior;
    QPushButton *StoreNext;
    QLabel *Label1;
    QLineEdit *Search;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFormProduct2 *FormProduct2;
