#include "app/Forms.h"

#include "bills/BillForm.h"
#include "bills/BillForm2.h"
#include "bills/BuySellForm.h"
#include "bills/GetPayForm.h"
#include "bills/ProductForm2.h"
#include "masterdata/AccountForm.h"
#include "masterdata/CustomerForm3.h"
#include "masterdata/CustomerForm4.h"
#include "masterdata/CustomerForm.h"
#include "masterdata/CustomerForm2.h"
#include "masterdata/ProductForm.h"
#include "masterdata/SGForm.h"
#include "reports/MakeReportForm.h"
#include "ui/AskForm.h"
#include "app/LoginForm.h"
#include "app/MainForm.h"
#include "ui/ProgressForm.h"
#include "core/Session.h"
#include "db/ShareDM.h"
#include "support/BooksAuditForm.h"
#include "support/OnlineChatForm.h"
#include "bills/StoredBill.h"
#include "masterdata/ImportForm.h"
#include "ui/Dialogs.h"
#include "ui/Windows.h"

#include <QDialog>

namespace {
// How one window folder opens another's windows.
void OpenDoors()
{
    Windows::Doors doors;
    doors.accountCard = [](const QString &name, const QString &balanceText) {
        FormAccount->FAccountName = name;
        FormAccount->FBalanceText = balanceText;
        return Dialogs::ShowModal(FormAccount);
    };
    doors.customerCard = [](int customerIndex) {
        FormCustomer->FCustomerIndex = customerIndex;
        return Dialogs::ShowModal(FormCustomer);
    };
    doors.newCustomer = [] {
        FormCustomer2->FEditMode = 0;
        return Dialogs::ShowModal(FormCustomer2);
    };
    doors.productCard = [](int productIndex) {
        FormProduct->FEditMode = productIndex == 0 ? 0 : 1;
        if (productIndex != 0)
            FormProduct->FProductIndex = productIndex;
        return Dialogs::ShowModal(FormProduct);
    };
    doors.customerPrices = [](int customerIndex) {
        FormCustomer3->FCustomerIndex = customerIndex;
        return Dialogs::ShowModal(FormCustomer3);
    };
    doors.newGoodsBill = [](int mode, int customerIndex) {
        FormBuySell->FBillMode = mode;
        FormBuySell->FBillIndex = 1;
        FormBuySell->FCustomerIndex = customerIndex;
        FormBuySell->FCustomerLocked = true;
        return Dialogs::ShowModal(FormBuySell);
    };
    doors.newFinanceBill = [](int mode, int customerIndex) {
        FormGetPay->FBillMode = mode;
        FormGetPay->FCustomerIndex = customerIndex;
        FormGetPay->FCustomerLocked = true;
        return Dialogs::ShowModal(FormGetPay);
    };
    doors.chooseGoodsBill = [] { return Dialogs::ShowModal(FormBill); };
    doors.chooseFinanceBill = [] { return Dialogs::ShowModal(FormBill2); };
    doors.storedGoodsBill = StoredBill::OpenGoodsBill;
    doors.storedFinanceBill = StoredBill::OpenFinanceBill;
    doors.storedBill = StoredBill::Open;
    doors.importList = TFormImport::Run;
    Windows::Install(std::move(doors));
}
} // namespace

void CreateForms()
{
    // The session first (the main window keeps it), the main window (it sets
    // the paths), the data module.
    Session = new TSession;
    FormMain = new TFormMain;
    ShareDataModule = new TShareDataModule;
    QObject::connect(ShareDataModule, &TShareDataModule::ChangedElsewhere, FormMain, &TFormMain::BooksChangedElsewhere);
    FormLogin = new TFormLogin(FormMain);
    FormBill = new TFormBill(FormMain);
    FormBuySell = new TFormBuySell(FormMain);
    FormGetPay = new TFormGetPay(FormMain);
    FormAsk = new TFormAsk(FormMain);
    FormProduct = new TFormProduct(FormMain);
    FormAccount = new TFormAccount(FormMain);
    FormProduct2 = new TFormProduct2(FormMain);
    FormBill2 = new TFormBill2(FormMain);
    FormCustomer = new TFormCustomer(FormMain);
    FormCustomer2 = new TFormCustomer2(FormMain);
    FormCustomer3 = new TFormCustomer3(FormMain);
    FormProgress = new TFormProgress(FormMain);
    FormSG = new TFormSG(FormMain);
    FormCustomer4 = new TFormCustomer4(FormMain);
    FormOnlineChat = new TFormOnlineChat(FormMain);
    FormBooksAudit = new TFormBooksAudit(FormMain);
    FormMakeReport = new TFormMakeReport(FormMain);
    OpenDoors();
}

void DestroyForms()
{
    Windows::Install({});
    delete ShareDataModule;
    ShareDataModule = nullptr;
    delete FormMain; // owns the dialogs
    FormMain = nullptr;
    delete Session;
    Session = nullptr;
    FormLogin = nullptr;
    FormBill = nullptr;
    FormBuySell = nullptr;
    FormGetPay = nullptr;
    FormProduct2 = nullptr;
    FormBill2 = nullptr;
    FormCustomer3 = nullptr;
    FormCustomer4 = nullptr;
    FormAsk = nullptr;
    FormProduct = nullptr;
    FormAccount = nullptr;
    FormCustomer = nullptr;
    FormCustomer2 = nullptr;
    FormProgress = nullptr;
    FormSG = nullptr;
    FormOnlineChat = nullptr;
    FormBooksAudit = nullptr;
    FormMakeReport = nullptr;
}
