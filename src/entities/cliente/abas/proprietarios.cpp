// The customer's owners: edited in the owner dialog made with the screen; the document's check
// digits and, under credit approval, the owner not being the customer, the shares up to 100 % and
// the owners of other customers are checked before an owner is posted.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/db_grid.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/inscricao/check_documento.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

const QString kDialogoProprietario = QStringLiteral("TF_Entidade2_Cliente_Proprietario");

// The text of one of the owner dialog's edits (empty when the dialog has no such edit).
QString TextoDialogo(QWidget* dialogo, const char* nome)
{
    // A null dialog gives an empty text too, so callers need no test of their own.
    auto* e = dialogo ? dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome)) : nullptr;
    return e ? e->text() : QString();
}

}  // namespace

void TF_Entidade2_Cliente::ordenaPorTitulo(framework::TDBGrid* grade)
{
    // The framework grid's event passes the sender as a plain QObject, so the grid is captured
    // instead. The handler is held by that same grid, which keeps the pointer valid for as long as
    // it can be called.
    grade->OnTitleClick = [grade](QObject*, framework::TColumn* coluna) { OrdenaPorColuna(*grade, coluna); };
}

void TF_Entidade2_Cliente::ordenaPorTitulo(TDBGrid* grade)
{
    // Here the event passes the grid itself, so nothing needs capturing.
    grade->OnTitleClick = [](TDBGrid* g, TColumn* coluna) { OrdenaPorColuna(*g, coluna); };
}

// Builds the owners' query, grid and buttons. The rules for a new or changed owner sit in the
// query's events, so they apply to whatever posts a row through it.
void TF_Entidade2_Cliente::criaProprietarios(QWidget* aba)
{
    // The update also sets the key, so it finds the row by the OLD_ value, the key as it was
    // before the change.
    entities::CriaDadosLista(
        this, Proprietarios,
        {"Q_Entidade2_Proprietario",
         QStringLiteral("SELECT /*PRG#4358*/ ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA\n"
                        "  FROM TAVRO_FIN.CLIENTE_PROPRIETARIO\n"
                        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_Entidade2_Proprietario",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL,\n"
             "       DATA_ENTRADA)\n"
             "VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_PROPRIETARIO SET ID_CLIENTE_PROPRIETARIO = :ID_CLIENTE_PROPRIETARIO,\n"
             "       CODIGO_CLIENTE = :CODIGO_CLIENTE, NOME = :NOME, CPF = :CPF, PERCENTUAL = :PERCENTUAL, DATA_ENTRADA = :DATA_ENTRADA\n"
             " WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"),
         "DS_Entidade2_Proprietario"});
    Proprietarios.Query->AfterInsert = [this](TDataSet* d) { Q_Entidade2_ProprietarioAfterInsert(d); };
    Proprietarios.Query->BeforePost = [this](TDataSet* d) { Q_Entidade2_ProprietarioBeforePost(d); };
    // The format is set after each opening, so that a share of 33.5 shows with two decimals.
    Proprietarios.Query->AfterOpen = [this](TDataSet*) {
        Proprietarios.Query->FieldByName(QStringLiteral("PERCENTUAL"))->SetDisplayFormat(QStringLiteral("##0.00"));
    };

    auto* grupo = new QGroupBox(QStringLiteral("Proprietários"), aba);
    grupo->setObjectName(QStringLiteral("gbProprietarios"));
    // The static_cast is unchecked: the page must already have a layout, and it must be a box
    // layout.
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    auto* h = new QHBoxLayout(grupo);
    Proprietarios.Grade = new framework::TDBGrid(grupo);
    Proprietarios.Grade->setObjectName(QStringLiteral("DBGrid10"));
    Proprietarios.Grade->SetDataSource(Proprietarios.Fonte);
    Proprietarios.Grade->SetReadOnly(true);
    Proprietarios.Grade->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    Proprietarios.Grade->AddColumn(QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ"), 140);
    Proprietarios.Grade->AddColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 90);
    ordenaPorTitulo(Proprietarios.Grade);
    h->addWidget(Proprietarios.Grade, 1);
    const char* const itens[3] = {"Adiciona8", "Modifica8", "Exclui9"};
    entities::BotoesLista(Proprietarios, grupo, {"B_ADICIONA2", "B_MODIFICA2", "B_EXCLUI2", "PopupMenu13", itens});
    Proprietarios.Adiciona->setText(QStringLiteral("Adiciona"));
    Proprietarios.Modifica->setText(QStringLiteral("Modifica"));
    Proprietarios.Exclui->setText(QStringLiteral("Exclui"));
    ui::on(Proprietarios.Adiciona, &QToolButton::clicked, this, [this](bool) { B_ADICIONA2Click(Proprietarios.Adiciona); });
    ui::on(Proprietarios.Modifica, &QToolButton::clicked, this, [this](bool) { B_MODIFICA2Click(Proprietarios.Modifica); });
    ui::on(Proprietarios.Exclui, &QToolButton::clicked, this, [this](bool) { B_EXCLUI2Click(Proprietarios.Exclui); });
}

void TF_Entidade2_Cliente::Q_Entidade2_ProprietarioAfterInsert(TDataSet*)
{
    // The owner takes the customer's code from the row on screen, one reason why B_ADICIONA2Click
    // saves a customer under edit first.
    Proprietarios.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Proprietarios.Query->FieldByName(QStringLiteral("ID_CLIENTE_PROPRIETARIO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_Proprietario")));
    Proprietarios.Query->FieldByName(QStringLiteral("PERCENTUAL"))->SetAsFloat(0);
}

// Checks an owner just before it is stored; an exception thrown here stops the post. The document
// check and the credit approval checks are switched on by separate settings, so either can run
// without the other.
void TF_Entidade2_Cliente::Q_Entidade2_ProprietarioBeforePost(TDataSet*)
{
    QWidget* dialogo = F_Proprietario;
    const QString documento = TextoDialogo(dialogo, "DBEdit4");
    TField* cpf = Proprietarios.Query->FieldByName(QStringLiteral("CPF"));
    // The document's check digits.
    if (GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1) {
        ConfirmaTransacao();
        // The length comes from the text in the dialog, while the check digits are taken from the
        // CPF field. With 9 characters, or none, the CPF message is raised, with 13 the CNPJ one;
        // 11 and 14 go on to their check digits.
        const int tamanho = int(documento.size());
        if (tamanho == 12 || tamanho == 13)
            throw Exception(QStringLiteral("CNPJ inválido !"));
        if (tamanho < 11 || (tamanho == 11 && !TCheckCPF().Check(cpf->AsString())))
            throw Exception(QStringLiteral("CPF inválido !"));
        if (tamanho == 14 && !TCheckCGC().Check(cpf->AsString()))
            throw Exception(QStringLiteral("CNPJ inválido !"));
    }
    // The checks from here on apply only when credit limit approval is on.
    if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() != 1)
        return;
    // 2a. the owner is not the customer itself
    if (cpf->AsString() == EntidadeDetalhe("CPF_CNPJ").toString())
        throw Exception(QStringLiteral("CPF/CNPJ Inválido !"));
    // 2b. the shares of the stored owners, this one's old share replaced by the new
    const QVariant novo = dialogo ? dialogo->property("percentual") : QVariant();
    // The dialog's "percentual" property comes first. Without a dialog, or with the property
    // unset, the variant is invalid and the share is read from the field.
    const double percentual =
        novo.isValid() ? novo.toDouble() : Proprietarios.Query->FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat();
    {
        TQuery soma;
        soma.SetDatabaseName(QStringLiteral("Data_Base"));
        soma.SQL().SetText(
            QStringLiteral("SELECT /*PRG#4358*/ coalesce(sum(PERCENTUAL), 0) FROM tavro_fin.cliente_proprietario\n"
                           " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
        soma.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
        soma.Open();
        // The stored sum still includes this owner's old share, so that is taken out before the
        // new one goes in. With 60 and 40 stored, changing 40 to 35 gives 100 - 40 + 35 = 95. For
        // a new owner old_percentual is 0, so 60 stored plus 50 gives 110.
        const double total = soma.Fields(0)->AsFloat() - old_percentual + percentual;
        // Shares have two decimals: compare in hundredths.
        const qint64 centesimos = qRound64(total * 100);
        // A total under 100 % only warns, since further owners may still be added, and the post
        // goes on. Exactly 100 % passes without a message, and more is refused.
        if (centesimos < 10000)
            MessageDlg(QStringLiteral("Percentual sobre participação não Excedeu 100%"), MsgKind::Warning, kOK);
        else if (centesimos > 10000)
            throw Exception(QStringLiteral("Percentual sobre participação Excede 100%"));
    }
    // 2c. the other customers of the same owner
    TQuery outros;
    outros.SetDatabaseName(QStringLiteral("Data_Base"));
    outros.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ CODIGO_CLIENTE FROM TAVRO_FIN.CLIENTE_PROPRIETARIO WHERE CPF = :CPF\n"
                       " ORDER BY CODIGO_CLIENTE"));
    outros.ParamByName(QStringLiteral("CPF")).SetAsString(documento);
    outros.Open();
    QStringList clientes;
    for (outros.First(); !outros.Eof(); outros.Next())
        clientes << QString::number(qint64(outros.Fields(0)->AsFloat()));
    if (clientes.isEmpty())
        return;
    const QString pergunta = QStringLiteral("O sócio ") + TextoDialogo(dialogo, "DBEdit3") +
                             QStringLiteral(" é também sócio do(s) seguinte(s) cliente(s): ") +
                             clientes.join(QStringLiteral(", ")) + QStringLiteral(".") +
                             QStringLiteral(" Deseja continuar o Cadastramento do mesmo?");
    // Any answer but Yes, closing the box included, stops the post.
    if (MessageDlg(pergunta, MsgKind::Information, kYesNo) != mrYes)
        throw Exception(QString());
}

void TF_Entidade2_Cliente::B_ADICIONA2Click(QObject*)
{
    if (!Proprietarios.Adiciona->isEnabled())
        return;
    // The customer is saved before the dialog opens; if that fails, no owner is added.
    if (EmEdicao() && !TentaGravarCliente())
        return;
    // A share left over from an earlier change would be subtracted from the sum: with 40 left over
    // and 60 stored, a new share of 80 would come out as 100 and pass.
    old_percentual = 0;
    entities::OperaDialogo(F_Proprietario, kDialogoProprietario, Proprietarios.Query, TOperacaoLista::Novo);
    // The credit requests and documents follow the owners when the registration type is set.
    if (!Campo("ID_TIPO_CADASTRO")->IsNull())
        for (const char* nome : {"Q_Limite", "Q_Documentacao"})
            if (auto* lista = findChild<TQuery*>(QString::fromLatin1(nome)))
                AbreLista(lista);
}

void TF_Entidade2_Cliente::B_MODIFICA2Click(QObject*)
{
    if (!Proprietarios.Modifica->isEnabled() || !Proprietarios.Query->Active() || Proprietarios.Query->IsEmpty())
        return;
    // Keeps the share as it stands before the dialog can change it, for the sum in
    // Q_Entidade2_ProprietarioBeforePost.
    old_percentual = Proprietarios.Query->FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat();
    entities::OperaDialogo(F_Proprietario, kDialogoProprietario, Proprietarios.Query, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::B_EXCLUI2Click(QObject*)
{
    // Unlike the other two operations, this one leaves old_percentual as it was; both of them set
    // it again before opening the dialog.
    if (Proprietarios.Exclui->isEnabled() && Proprietarios.Query->Active() && !Proprietarios.Query->IsEmpty())
        entities::OperaDialogo(F_Proprietario, kDialogoProprietario, Proprietarios.Query, TOperacaoLista::Exclui);
}
