// The price tables a customer may buy from, one of them the default: added from the registry,
// marked in the grid, removed; every change written at once.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// True only when the sales parameters are open, have a row and hold 1 in
// TABELA_PRECO_DESCENTRALIZADA. The order of the tests matters, as the field is read only once a
// row is known to exist. Closed or empty parameters mean no company condition.
bool TabelasPorEmpresa(TQuery* parametros)
{
    return parametros->Active() && !parametros->IsEmpty() &&
           parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
}

}  // namespace

void TF_Entidade2_Cliente::criaTabelaPreco(QWidget* aba)
{
    // NUMERO_TABELA and DESCRICAO come from the join for display; the statements write only the
    // link's own four columns. The update and the delete find the row by its OLD_ key.
    entities::CriaDadosLista(
        this, TabelasPreco,
        {"Q_TabelaPreco",
         QStringLiteral("SELECT CLT.* ,\n"
                        "       T.NUMERO_TABELA ,\n"
                        "       T.DESCRICAO\n"
                        "  FROM TAVRO_FIN.CLIENTE_TABELA_PRECO CLT\n"
                        "  JOIN TAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CLT.SEQUENCIAL_TABELA_PRECO\n"
                        " WHERE CLT.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "updTabelaPreco",
         QStringLiteral(
             "INSERT INTO TAVRO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO)\n"
             "VALUES (:ID_CLIENTE_TABELA_PRECO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :PADRAO)"),
         QStringLiteral("UPDATE TAVRO_FIN.CLIENTE_TABELA_PRECO\n"
                        "   SET ID_CLIENTE_TABELA_PRECO = :ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
                        "       SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, PADRAO = :PADRAO\n"
                        " WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO"),
         QStringLiteral(
             "DELETE FROM TAVRO_FIN.CLIENTE_TABELA_PRECO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO"),
         "DS_TabelaPreco"});
    TabelasPreco.Query->AfterInsert = [this](TDataSet* d) { Q_TabelaPrecoAfterInsert(d); };
    TabelasPreco.Query->BeforePost = [this](TDataSet* d) { Q_TabelaPrecoBeforePost(d); };
    TabelasPreco.Query->AfterPost = [this](TDataSet* d) { Q_TabelaPrecoAfterPost(d); };

    auto* h = new QHBoxLayout(aba);
    TabelasPreco.Grade = new TDBGrid(aba);
    TabelasPreco.Grade->setObjectName(QStringLiteral("cxGridTabelaPreco"));
    TabelasPreco.Grade->SetDataSource(TabelasPreco.Fonte);
    TabelasPreco.Grade->AddColumn(QStringLiteral("NUMERO_TABELA"), QStringLiteral("Número"), 80)->ReadOnly = true;
    TabelasPreco.Grade->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300)->ReadOnly = true;
    // The one column the user can edit: tables enter the list through the add button, and here
    // they can only be marked or unmarked as default. Each mark passes through
    // Q_TabelaPrecoBeforePost.
    TColumn* padrao = TabelasPreco.Grade->AddColumn(QStringLiteral("PADRAO"), QStringLiteral("Padrão"), 70);
    padrao->Kind = TColumnKind::ckCheckBox;
    padrao->ImmediatePost = true;
    TabelasPreco.Grade->ColumnsChanged();
    h->addWidget(TabelasPreco.Grade, 1);
    entities::ColunaBotoes(aba, h,
                           {{&TabelasPreco.Adiciona, {"btnAdicionaTabelaPreco", "Adiciona"}},
                            {&TabelasPreco.Exclui, {"btnExcluiTabelaPreco", "Exclui"}}},
                           true);
    ui::on(TabelasPreco.Adiciona, &QToolButton::clicked, this,
           [this](bool) { btnAdicionaTabelaPrecoClick(TabelasPreco.Adiciona); });
    ui::on(TabelasPreco.Exclui, &QToolButton::clicked, this, [this](bool) { btnExcluiTabelaPrecoClick(TabelasPreco.Exclui); });
}

// Lets the user pick an unlinked table, inserts a row for it, resolves the picked number to the
// table's key and posts. The events of the query supply the link's key and customer and do the
// writing.
void TF_Entidade2_Cliente::btnAdicionaTabelaPrecoClick(QObject*)
{
    const bool porEmpresa = TabelasPorEmpresa(Q_ParametrosVenda);
    const double empresa = GetEmpresaAtual().toDouble();
    // The tables not cancelled and not linked yet (customer and company bound).
    QString sql = QStringLiteral(
        " SELECT /*PRG#4358*/ Numero_Tabela \"Código\" ,Descricao \"Descrição\" ,          Sequencial_Tabela_Preco \"Sequencial Tabela\""
        "    FROM TAVRO_VEN.Tabela_Preco t    WHERE Cancelado <> 1    AND not exists (select 1"
        "                         from tavro_fin.cliente_tabela_preco tp"
        "                          where tp.sequencial_tabela_preco = t.sequencial_tabela_preco"
        "                          and tp.codigo_cliente = :CODIGO_CLIENTE )  ");
    QVariantMap parametros{{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")->AsFloat()}};
    // The condition and its parameter are added together, so the SQL and the parameter map always
    // match.
    if (porEmpresa) {
        sql += QStringLiteral("    AND Codigo_empresa = :CODIGO_EMPRESA");
        parametros.insert(QStringLiteral("CODIGO_EMPRESA"), empresa);
    }
    const QVariant numero = F_PesquisaGlobal5->Open(sql, parametros, 1, 2, 1, pgWordSearch, QString());
    if (numero.isNull())
        return;
    // The first table is the default.
    const int padrao = TabelasPreco.Query->IsEmpty() ? 1 : 0;
    // Insert() runs Q_TabelaPrecoAfterInsert, which sets the key and the customer. The default
    // flag was worked out before it because the list is no longer empty afterwards.
    TabelasPreco.Query->Insert();
    TabelasPreco.Query->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
    // The search returned the table's number, but the link stores its sequencial. The lookup
    // repeats the company condition of the search, so that when tables are kept per company the
    // number is resolved within the same one.
    TQuery busca;
    busca.SetDatabaseName(QStringLiteral("Data_Base"));
    busca.SQL().SetText(
        QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM TAVRO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO") +
        (porEmpresa ? QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString()));
    busca.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(numero.toDouble());
    if (porEmpresa)
        busca.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    busca.Open();
    // Without a matching table the value stays null instead of reading a field of an empty result.
    const QVariant sequencial = busca.IsEmpty() ? QVariant() : busca.Fields(0)->Value();
    TabelasPreco.Query->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetValue(sequencial);
    // The first table gets 1 and later ones 0, so for later ones Q_TabelaPrecoBeforePost returns
    // without querying.
    TabelasPreco.Query->FieldByName(QStringLiteral("PADRAO"))->SetAsFloat(padrao);
    TabelasPreco.Query->Post();
    // DESCRICAO was not set on the inserted row; opening the list again brings it from the join.
    AbreLista(TabelasPreco.Query);
}

void TF_Entidade2_Cliente::btnExcluiTabelaPrecoClick(QObject*)
{
    if (!TabelasPreco.Query->IsEmpty())
        entities::ExcluiJa(TabelasPreco.Query);
    // The list is opened again whether or not there was a row to delete.
    AbreLista(TabelasPreco.Query);
}

void TF_Entidade2_Cliente::Q_TabelaPrecoAfterInsert(TDataSet*)
{
    TabelasPreco.Query->FieldByName(QStringLiteral("ID_CLIENTE_TABELA_PRECO"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_CLIENTE_TABELA_PRECO")));
    TabelasPreco.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
}

// Keeps at most one default per customer. Only a row being marked is checked, and its own id is
// left out of the query, so posting the current default again passes. If link 10 is the default
// and 11 is marked, the query finds 10 and the post stops; 10 must be unmarked first. Having no
// default at all is allowed.
void TF_Entidade2_Cliente::Q_TabelaPrecoBeforePost(TDataSet*)
{
    if (TabelasPreco.Query->FieldByName(QStringLiteral("PADRAO"))->AsInteger() != 1)
        return;
    // The check reads the database, not the grid, so it depends on Q_TabelaPrecoAfterPost having
    // written each earlier change at once.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(" SELECT 1        FROM TAVRO_FIN.CLIENTE_TABELA_PRECO    WHERE PADRAO = 1"
                       "                             AND CODIGO_CLIENTE  = :CODIGO_CLIENTE"
                       "    AND ID_CLIENTE_TABELA_PRECO <> :ID_CLIENTE_TABELA_PRECO"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    q.ParamByName(QStringLiteral("ID_CLIENTE_TABELA_PRECO"))
        .SetAsFloat(TabelasPreco.Query->FieldByName(QStringLiteral("ID_CLIENTE_TABELA_PRECO"))->AsFloat());
    q.Open();
    if (!q.IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"), MsgKind::Warning, kOK);
        // Stops the post after the warning, so the second default does not reach
        // Q_TabelaPrecoAfterPost.
        Abort();
    }
}

void TF_Entidade2_Cliente::Q_TabelaPrecoAfterPost(TDataSet*)
{
    entities::GravaJa(TabelasPreco.Query);
}
