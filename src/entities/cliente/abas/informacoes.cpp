// The customer's information per supplier: the suppliers that have information above, the
// information of the chosen supplier below; each change is written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The class name that the add, modify and delete handlers give to OperaDialogo together with
// F_Informacao, so all three work on one dialog.
const QString kDialogoInformacao = QStringLiteral("TF_Entidade2_Cliente_Informacao");

// Builds a read-only grid over ds, with one column 160 wide for each field and title pair. Titles
// go through fromUtf8 because they carry accents, as in "Razão Social"; object and field names are
// plain ASCII, so fromLatin1 is enough. Callers must have created ds before this call.
framework::TDBGrid* GradeInformacao(QWidget* pai, const char* nome, TDataSource* ds,
                                    std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new framework::TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 160);
    return g;
}

}  // namespace

// Sets up a master and detail pair: a move in the supplier query above re-reads Informacoes below.
// The order matters, since the grids need the data sources made first, and the button captions and
// click handlers need the buttons that are reached through Informacoes after BotoesLista.
void TF_Entidade2_Cliente::criaInformacoes(QWidget* aba)
{
    // CLIENTE_FORNECEDOR holds one row per piece of information, so DISTINCT is what makes a
    // supplier appear once. Rows for supplier 7 with types 1 and 2 and supplier 9 with type 1 give
    // two lines here, 7 and 9.
    Q_Entidade2_Fornecedor =
        entities::NovaQuery(this, "Q_Entidade2_Fornecedor",
                            QStringLiteral("SELECT /*PRG#4358*/ DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                                           "  FROM TAVRO_FIN.CLIENTE_FORNECEDOR CF\n"
                                           "  JOIN TAVRO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR\n"
                                           " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    // The parameter gets its type here and no value yet; AbreLista supplies the customer's key
    // when the list is opened.
    Q_Entidade2_Fornecedor->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    // Both events are needed: AfterScroll returns at once when there is no supplier, so AfterOpen
    // has to handle that case itself.
    Q_Entidade2_Fornecedor->AfterOpen = [this](TDataSet* d) { Q_Entidade2_FornecedorAfterOpen(d); };
    Q_Entidade2_Fornecedor->AfterScroll = [this](TDataSet* d) { Q_Entidade2_FornecedorAfterScroll(d); };
    DS_Entidade2_Fornecedor = new TDataSource(this);
    DS_Entidade2_Fornecedor->setObjectName(QStringLiteral("DS_Entidade2_Fornecedor"));
    DS_Entidade2_Fornecedor->SetDataSet(Q_Entidade2_Fornecedor);

    // The key given for this list is the supplier, while the select needs the customer too, which
    // is why the two supplier handlers set both parameters. The LEFT JOIN keeps a row whose value
    // has no entry in TIPO_INFORMACAO_VALOR and leaves DESCRICAO_VALOR null. The update writes
    // VALOR alone, so supplier and type are fixed once the row is inserted.
    entities::CriaDadosLista(
        this, Informacoes,
        {"Q_Entidade2_Informacao",
         QStringLiteral(
             "SELECT /*PRG#4358*/ CF.ID_CLIENTE_FORNECEDOR, CF.CODIGO_CLIENTE, CF.CODIGO_FORNECEDOR, CF.ID_TIPO_INFORMACAO, CF.VALOR,\n"
             "       TI.DESCRICAO, F.RAZAO_SOCIAL, TV.DESCRICAO \"DESCRICAO_VALOR\"\n"
             "  FROM TAVRO_FIN.CLIENTE_FORNECEDOR CF\n"
             "  JOIN TAVRO_FIN.TIPO_INFORMACAO TI ON TI.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO\n"
             "  JOIN TAVRO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR\n"
             "  LEFT JOIN TAVRO_FIN.TIPO_INFORMACAO_VALOR TV ON TV.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO AND TV.VALOR = CF.VALOR\n"
             " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
             "   AND CF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
         "CODIGO_FORNECEDOR", "Upd_Entidade2_Informacao",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR,\n"
             "       ID_TIPO_INFORMACAO, VALOR)\n"
             "VALUES (:ID_CLIENTE_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_FORNECEDOR, :ID_TIPO_INFORMACAO, :VALOR)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.CLIENTE_FORNECEDOR WHERE ID_CLIENTE_FORNECEDOR = :OLD_ID_CLIENTE_FORNECEDOR"),
         "DS_Entidade2_Informacao"});
    Informacoes.Query->AfterInsert = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterInsert(d); };
    Informacoes.Query->BeforePost = [this](TDataSet* d) { Q_Entidade2_InformacaoBeforePost(d); };
    Informacoes.Query->AfterPost = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterPost(d); };
    // A delete needs the same follow-up as a post: it has to be written at once, and removing a
    // supplier's last row must also take that supplier out of the list above.
    Informacoes.Query->AfterDelete = [this](TDataSet* d) { Q_Entidade2_InformacaoAfterPost(d); };

    auto* v = new QVBoxLayout(aba);
    auto* fornecedores = new QGroupBox(QStringLiteral("Fornecedores"), aba);
    (new QHBoxLayout(fornecedores))
        ->addWidget(DBGrid11 = GradeInformacao(fornecedores, "DBGrid11", DS_Entidade2_Fornecedor,
                                               {{"CODIGO_FORNECEDOR", "Fornec."}, {"RAZAO_SOCIAL", "Razão Social"}}));
    auto* informacoes = new QGroupBox(QStringLiteral("Informações Específicas"), aba);
    auto* h = new QHBoxLayout(informacoes);
    h->addWidget(
        Informacoes.Grade = GradeInformacao(informacoes, "DBGrid12", Informacoes.Fonte,
                                            {{"DESCRICAO", "Informação"}, {"VALOR", "Valor"}, {"DESCRICAO_VALOR", "Descrição"}}),
        1);
    // Equal stretch factors share the height of the tab evenly between the two groups.
    v->addWidget(fornecedores, 1);
    v->addWidget(informacoes, 1);
    ordenaPorTitulo(DBGrid11);
    ordenaPorTitulo(Informacoes.Grade);
    const char* const itens[3] = {"Adiciona4", "Modifica7", "Exclui4"};
    entities::BotoesLista(
        Informacoes, informacoes,
        {"B_Adiciona_Info_Especificas", "B_modifica_Info_Especificas", "B_Exclui_Info_Especificas", "PopupMenu10", itens});
    Informacoes.Adiciona->setText(QStringLiteral("Adiciona"));
    Informacoes.Modifica->setText(QStringLiteral("Modifica"));
    Informacoes.Exclui->setText(QStringLiteral("Exclui"));
    ui::on(Informacoes.Adiciona, &QToolButton::clicked, this,
           [this](bool) { B_Adiciona_Info_EspecificasClick(Informacoes.Adiciona); });
    ui::on(Informacoes.Modifica, &QToolButton::clicked, this,
           [this](bool) { B_modifica_Info_EspecificasClick(Informacoes.Modifica); });
    ui::on(Informacoes.Exclui, &QToolButton::clicked, this, [this](bool) { B_Exclui_Info_EspecificasClick(Informacoes.Exclui); });
}

// Passes to AfterScroll when there are suppliers and otherwise opens the detail itself, so the
// lower grid does not keep rows of a customer shown before.
void TF_Entidade2_Cliente::Q_Entidade2_FornecedorAfterOpen(TDataSet* dataSet)
{
    if (!Q_Entidade2_Fornecedor->IsEmpty()) {
        // The first supplier's information, as a move to it would read it.
        Q_Entidade2_FornecedorAfterScroll(dataSet);
        return;
    }
    // No supplier: the information list opens empty.
    Informacoes.Query->Close();
    Informacoes.Query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // With a null supplier the comparison in the WHERE clause holds for no row, so the query ends
    // up active but empty. Being active lets the state and emptiness tests of the click handlers
    // work as usual.
    Informacoes.Query->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).Clear();
    Informacoes.Query->Open();
}

// Re-reads the detail for the supplier now under the cursor, using the customer's key from the
// main record and the supplier's key from the current row.
void TF_Entidade2_Cliente::Q_Entidade2_FornecedorAfterScroll(TDataSet*)
{
    if (Q_Entidade2_Fornecedor->IsEmpty())
        return;
    // The query is closed before its parameters change so that Open runs the select again with the
    // new pair of keys.
    Informacoes.Query->Close();
    Informacoes.Query->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Informacoes.Query->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetAsFloat(Q_Entidade2_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    Informacoes.Query->Open();
}

// Fills in the two values the user does not enter. The other three fields of the insert statement,
// supplier, type and value, have to be set before the post.
void TF_Entidade2_Cliente::Q_Entidade2_InformacaoAfterInsert(TDataSet*)
{
    Informacoes.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // The number is drawn when the row is started, so a row that is then cancelled leaves a gap in
    // the sequence.
    Informacoes.Query->FieldByName(QStringLiteral("ID_CLIENTE_FORNECEDOR"))
        ->SetAsFloat(GetSequencia(QStringLiteral("tavro_fin.sq_cliente_Fornecedor")));
}

// Checks the value against the list of allowed ones, but just for types whose restricao_valor is
// 1. A type that is not found, or has a null there, converts to 0 and accepts the value as typed.
void TF_Entidade2_Cliente::Q_Entidade2_InformacaoBeforePost(TDataSet*)
{
    TField* tipo = Informacoes.Query->FieldByName(QStringLiteral("ID_TIPO_INFORMACAO"));
    const QVariant restricao = BuscaCampo(QStringLiteral("tavro_fin.tipo_informacao"), QStringLiteral("restricao_valor"),
                                          QStringLiteral("id_tipo_informacao"), QString(), tipo->Value());
    if (restricao.toInt() != 1)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ 1 FROM tavro_fin.tipo_informacao_valor\n"
                       " WHERE id_tipo_informacao = :TIPO AND valor = :VALOR"));
    q.ParamByName(QStringLiteral("TIPO")).SetAsFloat(tipo->AsFloat());
    q.ParamByName(QStringLiteral("VALOR")).SetAsString(Informacoes.Query->FieldByName(QStringLiteral("VALOR"))->AsString());
    q.Open();
    // No row means the pair of type and value is not registered. If type 3 allows A and B, typing
    // C finds nothing and ends in the message.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Valor inválido para este tipo de informação !"), MsgKind::Error, kOK);
        // Abort leaves the post unfinished, so AfterPost does not run and the change is not
        // written.
        Abort();
    }
}

// Runs after a post and after a delete. The write comes first because the supplier list is read
// from the same table: reopened earlier, it would miss a new supplier or still show a removed one.
// Reopening it fires its AfterOpen, which in turn reloads the information below.
void TF_Entidade2_Cliente::Q_Entidade2_InformacaoAfterPost(TDataSet*)
{
    entities::GravaJa(Informacoes.Query);
    AbreLista(Q_Entidade2_Fornecedor);
}

// Starts a new row in the dialog. The test on the button keeps a disabled action from running even
// when this method is called by another route than a click.
void TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick(QObject*)
{
    if (!Informacoes.Adiciona->isEnabled())
        return;
    // A modify may have left these four controls disabled in the dialog, so they are enabled again
    // before it is shown for a new row. A control that is not found by its name is skipped.
    if (F_Informacao)
        for (const char* nome : {"DBEdit1", "SpeedButton3", "DBEdit2", "SpeedButton1"})
            if (auto* w = F_Informacao->findChild<QWidget*>(QString::fromLatin1(nome)))
                w->setEnabled(true);
    entities::OperaDialogo(F_Informacao, kDialogoInformacao, Informacoes.Query, TOperacaoLista::Novo);
}

// Opens the current row for change; an inactive or empty query has no row to work on, so the call
// ends there.
void TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick(QObject*)
{
    if (!Informacoes.Modifica->isEnabled() || !Informacoes.Query->Active() || Informacoes.Query->IsEmpty())
        return;
    // The same four controls that the add handler enables are switched off here. The update
    // statement writes VALOR alone, so a change of supplier or type would not reach the table.
    if (F_Informacao)
        for (const char* nome : {"DBEdit1", "SpeedButton3", "DBEdit2", "SpeedButton1"})
            if (auto* w = F_Informacao->findChild<QWidget*>(QString::fromLatin1(nome)))
                w->setEnabled(false);
    entities::OperaDialogo(F_Informacao, kDialogoInformacao, Informacoes.Query, TOperacaoLista::Altera);
}

// Needs a current row, like the modify handler. A delete on the query fires AfterDelete, which
// writes it and refreshes the suppliers.
void TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick(QObject*)
{
    if (Informacoes.Exclui->isEnabled() && Informacoes.Query->Active() && !Informacoes.Query->IsEmpty())
        entities::OperaDialogo(F_Informacao, kDialogoInformacao, Informacoes.Query, TOperacaoLista::Exclui);
}
