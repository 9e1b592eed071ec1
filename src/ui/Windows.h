#pragma once
// The windows one window folder opens from another. The window factory fills
// the doors in as it makes the windows, so no window folder includes another's
// header. A door not filled in opens nothing and answers Rejected (0).

#include "stores/ImportPlan.h"

#include <QString>

#include <functional>

namespace Windows {

struct Doors {
    std::function<int(const QString &name, const QString &balanceText)> accountCard;
    std::function<int(int customerIndex)> customerCard;
    std::function<int()> newCustomer;
    std::function<int(int productIndex)> productCard;  // 0: a new product
    std::function<int(int customerIndex)> customerPrices;
    // A new bill for the customer, who cannot be changed in it.
    std::function<int(int mode, int customerIndex)> newGoodsBill;
    std::function<int(int mode, int customerIndex)> newFinanceBill;
    std::function<int()> chooseGoodsBill;
    std::function<int()> chooseFinanceBill;
    std::function<void(int mode, int billIndex)> storedGoodsBill;
    std::function<void(int mode, int billIndex)> storedFinanceBill;
    std::function<bool(const QString &kind, int billIndex)> storedBill;
    std::function<void(TImportPlan::Kind kind)> importList;
};

void Install(Doors doors);

// The customer's card, the account's card (its balance as the card showed it),
// the new customer and the product editor; each answers the dialog's result.
int OpenAccountCard(const QString &name, const QString &balanceText);
int OpenCustomerCard(int customerIndex);
int NewCustomer();
int NewProduct();
int EditProduct(int productIndex);
int OpenCustomerPrices(int customerIndex);
// mode as the bill editors take it: 0 a sale or an income, 2 a purchase or an expense.
int NewGoodsBill(int mode, int customerIndex);
int NewFinanceBill(int mode, int customerIndex);
// The bill-type choosers of the goods and the finance bills.
int ChooseGoodsBill();
int ChooseFinanceBill();
// A stored bill in its editor: mode 1 a sale or income, 3 a purchase or expense.
void OpenStoredGoodsBill(int mode, int billIndex);
void OpenStoredFinanceBill(int mode, int billIndex);
// By the bill's kind; false, and nothing opened, for a kind that is none of the four.
bool OpenStoredBill(const QString &kind, int billIndex);
void ImportList(TImportPlan::Kind kind);

} // namespace Windows
