#include "frame/u_login_confirmacao.h"

#include "frame/u_tavro.h"
#include "platform/db/conninfo.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QSqlDriver>
#include <QStyle>
#include <QToolButton>
#include <dlfcn.h>

using namespace tavro::ui;

namespace {
// A connection string without its password; a plain database name as it is.
QString withoutPassword(const QString& connInfo)
{
    if (!connInfo.contains(QLatin1Char('=')))
        return connInfo;
    QMap<QString, QString> parts = tavro::db::parseConnInfo(connInfo);
    parts.remove(QStringLiteral("password"));
    return tavro::db::buildConnInfo(parts);
}
}  // namespace

std::function<bool(TDatabase&)> TF_Login_Confirmacao::SenhaConferida = &TF_Login_Confirmacao::ServidorPediuSenha;

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    SetCaption(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* body = new QGridLayout;
    body->setHorizontalSpacing(8);  // the labels apart from their edits
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(40, 40));
    body->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    body->addWidget(Label1, 0, 1, 1, 2);
    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    body->addWidget(Label2, 1, 1);
    Usuario = new TEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Usuario->SetCharCase(TEditCharCase::ecUpperCase);
    body->addWidget(Usuario, 1, 2);
    Label3 = new QLabel(QStringLiteral("Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    body->addWidget(Label3, 2, 1);
    // The password is kept as typed: the server's passwords distinguish the case.
    Senha = new TEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->SetPasswordChar(QLatin1Char('*'));
    body->addWidget(Senha, 2, 2);
    FormLayout->addLayout(body);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->addAction(QStringLiteral("Ok"));
    Ok1->setObjectName(QStringLiteral("Ok1"));
    Cancel1 = PopupMenu1->addAction(QStringLiteral("Cancel"));
    Cancel1->setObjectName(QStringLiteral("Cancel1"));
    Cancel1->setShortcut(QKeySequence(Qt::Key_Escape));
    Cancel1->setShortcutContext(Qt::WindowShortcut);
    addAction(Cancel1);
    on(Cancel1, &QAction::triggered, this, [this](bool) { BitBtn2Click(Cancel1); });
    // "Ok" carries Enter without an action of its own: Enter in the password edit is its key handler's.

    Query1 = new TQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->SetDatabaseName(QStringLiteral("Data_Base"));
    Query1->SQL().Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    Database_Login = new TDatabase(this);
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Database_Login->SetDatabaseName(QStringLiteral("Database_Senha"));
    Database_Login->SetLoginPrompt(false);

    Usuario->OnExit = [this](QObject* sender) { UsuarioExit(sender); };
    Usuario->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { UsuarioKeyDown(sender, key, shift); };
    Senha->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { SenhaKeyDown(sender, key, shift); };
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() = default;

void TF_Login_Confirmacao::FormActivate(QObject*)
{
    Usuario->setText(GetUsuario());
}

void TF_Login_Confirmacao::FormShow(QObject*)
{
    Query1->Close();
    Query1->Open();
}

void TF_Login_Confirmacao::FormClose(QObject*, TCloseAction&)
{
    Database_Login->Close();
    Senha->clear();
}

void TF_Login_Confirmacao::FormKeyPress(QObject*, QChar&) {}

void TF_Login_Confirmacao::UsuarioExit(QObject*)
{
    Usuario->setText(Usuario->text().toUpper());
}

void TF_Login_Confirmacao::UsuarioKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        B_Cancela->click();
    }
}

void TF_Login_Confirmacao::SenhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        B_OK->click();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        B_Cancela->click();
    }
}

bool TF_Login_Confirmacao::ServidorPediuSenha(TDatabase& login)
{
    // libpq is loaded by Qt's PostgreSQL driver; its PQconnectionUsedPassword tells whether the
    // server asked for the password.
    const QVariant handle = login.Connection().driver()->handle();
    // Qt names the handle's type by libpq's struct: "pg_conn*" (older drivers "PGconn*").
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return false;
    void* conn = *static_cast<void* const*>(handle.data());
    void* lib = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib || !conn)
        return false;
    using UsedPassword = int (*)(const void*);
    auto usedPassword = reinterpret_cast<UsedPassword>(dlsym(lib, "PQconnectionUsedPassword"));
    const bool used = usedPassword && usedPassword(conn) == 1;
    dlclose(lib);
    return used;
}

void TF_Login_Confirmacao::B_OKClick(QObject*)
{
    bool proved = false;
    try {
        if (!Query1->Active())
            Query1->Open();
        Database_Login->Close();
        TDatabase* main = Query1->Database();
        Database_Login->Params().Assign(main->Params());
        Database_Login->Params().SetValues(QStringLiteral("SERVER NAME"),
                                           withoutPassword(main->Params().Values(QStringLiteral("SERVER NAME"))));
        // Only the password typed here may prove the login.
        if (!main->Params().Values(QStringLiteral("CONNINFO")).isEmpty())
            Database_Login->Params().SetValues(QStringLiteral("CONNINFO"),
                                               withoutPassword(main->Params().Values(QStringLiteral("CONNINFO"))));
        // Unquoted role names are kept in lower case by the server.
        Database_Login->Params().SetValues(QStringLiteral("USER NAME"), Usuario->text().toLower());
        Database_Login->Params().SetValues(QStringLiteral("PASSWORD"), Senha->text());
        try {
            Database_Login->Open();
            proved = Database_Login->Connected() && SenhaConferida && SenhaConferida(*Database_Login);
        } catch (...) {
            Database_Login->Params().SetValues(QStringLiteral("PASSWORD"), QString());
            throw;
        }
        Database_Login->Params().SetValues(QStringLiteral("PASSWORD"), QString());
        if (!proved)
            Database_Login->Close();
    } catch (const std::exception& e) {
        // Any failure of the proof gives the same answer below; the technical error is not shown.
        // The host's connection lost is no answer on the password: it is said as it is.
        if (ConexaoPerdida(e))
            throw;
        proved = false;
    }
    if (proved) {
        current_user = Usuario->text();
        conectou = true;
        Close();
        return;
    }
    conectou = false;
    MessageDlg(QStringLiteral("Senha e usuário não combinam !"), MsgKind::Error, kOK);
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(QObject* sender)
{
    TFilter::B_CancelaClick(sender);
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(QObject*)
{
    conectou = false;
    Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO"));
    q.SQL().Add(QStringLiteral("  FROM TAVRO_RH.FUNCIONARIO"));
    q.SQL().Add(QStringLiteral(" WHERE USERNAME = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(Usuario->text());
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITE_CLIENTE_DEV_ROMANEIO"))->AsInteger() == 1;
}
