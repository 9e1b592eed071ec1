#include "ui/Windows.h"

namespace Windows {
namespace {
Doors &Table()
{
    static Doors doors;
    return doors;
}

template <typename Door, typename... Args>
auto Through(const Door &door, Args &&...args) -> decltype(door(std::forward<Args>(args)...))
{
    using Answer = decltype(door(std::forward<Args>(args)...));
    if (!door)
        return Answer();
    return door(std::forward<Args>(args)...);
}
} // namespace

void Install(Doors doors) { Table() = std::move(doors); }

int OpenAccountCard(const QString &name, const QString &balanceText) { return Through(Table().accountCard, name, balanceText); }
int OpenCustomerCard(int customerIndex) { return Through(Table().customerCard, customerIndex); }
int NewCustomer() { return Through(Table().newCustomer); }
int NewProduct() { return Through(Table().productCard, 0); }
int EditProduct(int productIndex) { return Through(Table().productCard, productIndex); }
int OpenCustomerPrices(int customerIndex) { return Through(Table().customerPrices, customerIndex); }
int NewGoodsBill(int mode, int customerIndex) { return Through(Table().newGoodsBill, mode, customerIndex); }
int NewFinanceBill(int mode, int customerIndex) { return Through(Table().newFinanceBill, mode, customerIndex); }
int ChooseGoodsBill() { return Through(Table().chooseGoodsBill); }
int ChooseFinanceBill() { return Through(Table().chooseFinanceBill); }
void OpenStoredGoodsBill(int mode, int billIndex) { Through(Table().storedGoodsBill, mode, billIndex); }
void OpenStoredFinanceBill(int mode, int billIndex) { Through(Table().storedFinanceBill, mode, billIndex); }
bool OpenStoredBill(const QString &kind, int billIndex) { return Through(Table().storedBill, kind, billIndex); }
void ImportList(TImportPlan::Kind kind) { Through(Table().importList, kind); }

} // namespace Windows
