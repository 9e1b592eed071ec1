#pragma once
#include "ui/Form.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFormLogin : public TForm {
    Q_OBJECT
public:
    explicit TFormLogin(QWidget *parent = nullptr);

    QString SelectedPower;
    QString EnteredKey;
    // Checks the role and password chosen: Accepted ends the login, TryAgain
    // keeps it open with the password selected, Refused ends it refused. Said
    // to the user by the check itself.
    enum Verdict { Accepted, TryAgain, Refused };
    std::function<Verdict()> Check;
    bool WasRefused = false;   // this showing met a refusal

    void FormShow() override;
    void ActionLoginExecute();
    void ActionCloseExecute();

    QLabel *Image1;
    QLabel *Image2;
    QLabel *Label15;
    QLabel *Label16;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QAction *ActionLogin;
    QAction *ActionClose;
    QToolButton *Login;
    QToolButton *Close;

private:
    void FormCreate();
};

extern TFormLogin *FormLogin;
