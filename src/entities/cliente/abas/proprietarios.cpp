// The customer's owners: edited in the owner dialog made with the screen; the document's check
// digits and, under credit approval, the owner not being the customer, the shares up to 100 % and
// the owners of other customers are checked before an owner is posted.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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
    auto* e = dialogo ? dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome)) : nullptr;
    return e ? e->text() : QString();
}

}  // namespace

void TF_Entidade2_Cliente::ordenaPorTitulo(framework::TDBGrid* grade)
{
    grade->OnTitleClick = [grade](QObject*, framework::TColumn* coluna) { OrdenaPorColuna(*grade, coluna); };
}

void TF_Entidade2_Cliente::ordenaPorTitulo(TDBGrid* grade)
{
    grade->OnTitleClick = [](TDBGrid* g, TColumn* coluna) { OrdenaPorColuna(*g, coluna); };
}

void TF_Entidade2_Cliente::criaProprietarios(QWidget* aba)
{
    Q_Entidade2_Proprietario = entities::NovaQuery(this, "Q_Entidade2_Proprietario", QStringLiteral(
        "SELECT /*PRG#4358*/ ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL, DATA_ENTRADA\n"
        "  FROM TAVRO_FIN.CLIENTE_PROPRIETARIO\n"
        " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_Entidade2_Proprietario->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Entidade2_Proprietario->SetCachedUpdates(true);
    Upd_Entidade2_Proprietario = new TUpdateSQL(this);
    Upd_Entidade2_Proprietario->setObjectName(QStringLiteral("Upd_Entidade2_Proprietario"));
    Upd_Entidade2_Proprietario->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL,\n"
        "       DATA_ENTRADA)\n"
        "VALUES (:ID_CLIENTE_PROPRIETARIO, :CODIGO_CLIENTE, :NOME, :CPF, :PERCENTUAL, :DATA_ENTRADA)"));
    Upd_Entidade2_Proprietario->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_PROPRIETARIO SET ID_CLIENTE_PROPRIETARIO = :ID_CLIENTE_PROPRIETARIO,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, NOME = :NOME, CPF = :CPF, PERCENTUAL = :PERCENTUAL, DATA_ENTRADA = :DATA_ENTRADA\n"
        " WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"));
    Upd_Entidade2_Proprietario->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = :OLD_ID_CLIENTE_PROPRIETARIO"));
    Q_Entidade2_Proprietario->SetUpdateObject(Upd_Entidade2_Proprietario);
    Q_Entidade2_Proprietario->AfterInsert = [this](TDataSet* d) { Q_Entidade2_ProprietarioAfterInsert(d); };
    Q_Entidade2_Proprietario->BeforePost = [this](TDataSet* d) { Q_Entidade2_ProprietarioBeforePost(d); };
    Q_Entidade2_Proprietario->AfterOpen = [this](TDataSet*) {
        Q_Entidade2_Proprietario->FieldByName(QStringLiteral("PERCENTUAL"))->SetDisplayFormat(QStringLiteral("##0.00"));
    };
    DS_Entidade2_Proprietario = new TDataSource(this);
    DS_Entidade2_Proprietario->setObjectName(QStringLiteral("DS_Entidade2_Proprietario"));
    DS_Entidade2_Proprietario->SetDataSet(Q_Entidade2_Proprietario);

    auto* grupo = new QGroupBox(QStringLiteral("Proprietários"), aba);
    grupo->setObjectName(QStringLiteral("gbProprietarios"));
    static_cast<QBoxLayout*>(aba->layout())->addWidget(grupo, 1);
    auto* h = new QHBoxLayout(grupo);
    DBGrid10 = new framework::TDBGrid(grupo);
    DBGrid10->setObjectName(QStringLiteral("DBGrid10"));
    DBGrid10->SetDataSource(DS_Entidade2_Proprietario);
    DBGrid10->SetReadOnly(true);
    DBGrid10->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    DBGrid10->AddColumn(QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ"), 140);
    DBGrid10->AddColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 90);
    ordenaPorTitulo(DBGrid10);
    h->addWidget(DBGrid10, 1);
    const char* const itens[3] = {"Adiciona8", "Modifica8", "Exclui9"};
    botoesLista(DBGrid10, grupo, "PopupMenu13", B_ADICIONA2, "B_ADICIONA2", B_MODIFICA2, "B_MODIFICA2", B_EXCLUI2, "B_EXCLUI2", itens);
    B_ADICIONA2->setText(QStringLiteral("Adiciona"));
    B_MODIFICA2->setText(QStringLiteral("Modifica"));
    B_EXCLUI2->setText(QStringLiteral("Exclui"));
    ui::on(B_ADICIONA2, &QToolButton::clicked, this, [this](bool) { B_ADICIONA2Click(B_ADICIONA2); });
    ui::on(B_MODIFICA2, &QToolButton::clicked, this, [this](bool) { B_MODIFICA2Click(B_MODIFICA2); });
    ui::on(B_EXCLUI2, &QToolButton::clicked, this, [this](bool) { B_EXCLUI2Click(B_EXCLUI2); });
}

void TF_Entidade2_Cliente::Q_Entidade2_ProprietarioAfterInsert(TDataSet*)
{
    Q_Entidade2_Proprietario->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Entidade2_Proprietario->FieldByName(QStringLiteral("ID_CLIENTE_PROPRIETARIO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_Proprietario")));
    Q_Entidade2_Proprietario->FieldByName(QStringLiteral("PERCENTUAL"))->SetAsFloat(0);
}

void TF_Entidade2_Cliente::Q_Entidade2_ProprietarioBeforePost(TDataSet*)
{
    QWidget* dialogo = F_Proprietario;
    const QString documento = TextoDialogo(dialogo, "DBEdit4");
    TField* cpf = Q_Entidade2_Proprietario->FieldByName(QStringLiteral("CPF"));
    // 1. the document's check digits
    if (GetConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1) {
        ConfirmaTransacao();
        const int tamanho = int(documento.size());
        if (tamanho == 12 || tamanho == 13)
            throw Exception(QStringLiteral("CNPJ inválido !"));
        if (tamanho < 11 || (tamanho == 11 && !TCheckCPF().Check(cpf->AsString())))
            throw Exception(QStringLiteral("CPF inválido !"));
        if (tamanho == 14 && !TCheckCGC().Check(cpf->AsString()))
            throw Exception(QStringLiteral("CNPJ inválido !"));
    }
    if (GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() != 1)
        return;
    // 2a. the owner is not the customer itself
    if (cpf->AsString() == Entidade("CPF_CNPJ").toString())
        throw Exception(QStringLiteral("CPF/CNPJ Inválido !"));
    // 2b. the shares of the stored owners, this one's old share replaced by the new
    const QVariant novo = dialogo ? dialogo->property("percentual") : QVariant();
    const double percentual = novo.isValid() ? novo.toDouble() : Q_Entidade2_Proprietario->FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat();
    {
        TQuery soma;
        soma.SetDatabaseName(QStringLiteral("Data_Base"));
        soma.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ coalesce(sum(PERCENTUAL), 0) FROM tavro_fin.cliente_proprietario\n"
                                          " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
        soma.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
        soma.Open();
        const double total = soma.Fields(0)->AsFloat() - old_percentual + percentual;
        // Shares have two decimals: compare in hundredths.
        const qint64 centesimos = qRound64(total * 100);
        if (centesimos < 10000)
            MessageDlg(QStringLiteral("Percentual sobre participação não Excedeu 100%"), MsgKind::Warning, kOK);
        else if (centesimos > 10000)
            throw Exception(QStringLiteral("Percentual sobre participação Excede 100%"));
    }
    // 2c. the other customers of the same owner
    TQuery outros;
    outros.SetDatabaseName(QStringLiteral("Data_Base"));
    outros.SQL().SetText(QStringLiteral("SELECT /*PRG#4358*/ CODIGO_CLIENTE FROM TAVRO_FIN.CLIENTE_PROPRIETARIO WHERE CPF = :CPF\n"
                                        " ORDER BY CODIGO_CLIENTE"));
    outros.ParamByName(QStringLiteral("CPF")).SetAsString(documento);
    outros.Open();
    QStringList clientes;
    for (outros.First(); !outros.Eof(); outros.Next())
        clientes << QString::number(qint64(outros.Fields(0)->AsFloat()));
    if (clientes.isEmpty())
        return;
    const QString pergunta = QStringLiteral("O sócio ") + TextoDialogo(dialogo, "DBEdit3")
                             + QStringLiteral(" é também sócio do(s) seguinte(s) cliente(s): ") + clientes.join(QStringLiteral(", "))
                             + QStringLiteral(".") + QStringLiteral(" Deseja continuar o Cadastramento do mesmo?");
    if (MessageDlg(pergunta, MsgKind::Information, kYesNo) != mrYes)
        throw Exception(QString());
}

void TF_Entidade2_Cliente::B_ADICIONA2Click(QObject*)
{
    if (!B_ADICIONA2->isEnabled())
        return;
    if (EmEdicao() && !TentaGravarCliente())
        return;
    old_percentual = 0;
    OperaDialogo(F_Proprietario, kDialogoProprietario, Q_Entidade2_Proprietario, TOperacaoLista::Novo);
    // The credit requests and documents follow the owners when the registration type is set.
    if (!Campo("ID_TIPO_CADASTRO")->IsNull())
        for (const char* nome : {"Q_Limite", "Q_Documentacao"})
            if (auto* lista = findChild<TQuery*>(QString::fromLatin1(nome)))
                AbreLista(lista);
}

void TF_Entidade2_Cliente::B_MODIFICA2Click(QObject*)
{
    if (!B_MODIFICA2->isEnabled() || !Q_Entidade2_Proprietario->Active() || Q_Entidade2_Proprietario->IsEmpty())
        return;
    old_percentual = Q_Entidade2_Proprietario->FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat();
    OperaDialogo(F_Proprietario, kDialogoProprietario, Q_Entidade2_Proprietario, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::B_EXCLUI2Click(QObject*)
{
    if (B_EXCLUI2->isEnabled() && Q_Entidade2_Proprietario->Active() && !Q_Entidade2_Proprietario->IsEmpty())
        OperaDialogo(F_Proprietario, kDialogoProprietario, Q_Entidade2_Proprietario, TOperacaoLista::Exclui);
}
