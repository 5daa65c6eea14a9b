#pragma once
// TF_Login_Confirmacao: asks for a database user and password and proves them by opening a
// connection of its own with them; the caller reads conectou and current_user.

#include "framework/c_filter.h"

#include <QPointer>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class TDatabase;
class TQuery;

namespace tavro::ui {
class TEdit;
}

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

    bool conectou = false;
    QString current_user;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    tavro::ui::TEdit* Usuario = nullptr;
    tavro::ui::TEdit* Senha = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Ok1 = nullptr;
    QAction* Cancel1 = nullptr;
    TQuery* Query1 = nullptr;
    TDatabase* Database_Login = nullptr;

    void FormActivate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    virtual void UsuarioExit(QObject* sender);
    virtual void UsuarioKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void SenhaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    virtual void BitBtn2Click(QObject* sender);

    bool permiteClienteDevRomaneio();

    // Whether the server checked the password of a connection just opened (a server that lets the
    // user in without asking for one proves nothing). Replaceable for tests.
    static std::function<bool(TDatabase& login)> SenhaConferida;
    static bool ServidorPediuSenha(TDatabase& login);
};
