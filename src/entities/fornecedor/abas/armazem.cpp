// The "Armazém" tab (agribusiness companies only): the supplier's warehouses, each written by the
// warehouse dialog through the base screen's entry operations.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The name under which OperaLista finds the dialog; the three button handlers share it.
const char* const kDialogoArmazem = "TF_Entidade2_FornecedorArmazemDetalhe";
// In the order add, change, delete, which is also the order of the button names given to
// BotoesLista.
const char* const kItensArmazem[] = {"&Adiciona", "&Modifica", "&Exclui"};
// The columns written to TAVRO_MAT.ARMAZEM. The INSERT and the UPDATE are generated from this
// list, so a new column belongs here and in the SELECT as well, where its field comes from.
// RAZAO_SOCIAL is read through the join and stays out because it belongs to the supplier's table.
const char* const kColunasArmazem[] = {
    "ID_ARMAZEM", "CODIGO_FORNECEDOR",        "NOME",          "ENDERECO", "BAIRRO", "CEP", "CIDADE", "ESTADO", "FONE",
    "OBSERVACAO", "CAPACIDADE_ARMAZENAMENTO", "UNIDADE_MEDIDA"};

}  // namespace

void TF_Entidade2_Fornecedor::criaArmazem(QWidget* aba)
{
    QStringList nomes, valores, sets;
    // For NOME the three lists receive "NOME", ":NOME" and "NOME = :NOME"; arg replaces both %1
    // marks with the same name.
    for (const char* c : kColunasArmazem) {
        const QString n = QString::fromLatin1(c);
        nomes << n;
        valores << QLatin1Char(':') + n;
        // The key is left out of the SET list: an update finds its row by :OLD_ID_ARMAZEM and does
        // not renumber it.
        if (n != QLatin1String("ID_ARMAZEM"))
            sets << QStringLiteral("%1 = :%1").arg(n);
    }
    // Fills Armazens with its query, update statements and data source, so it has to run before
    // the lines below that use Armazens.Query and Armazens.Fonte. The OLD_ parameters stand for
    // the values the row had before it was edited.
    entities::CriaDadosLista(
        this, Armazens,
        {"qryArmazem",
         QStringLiteral(
             "SELECT /*PRG # 4371*/ A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP,\n"
             "       A.CIDADE, A.ESTADO, A.FONE, A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA\n"
             "  FROM TAVRO_MAT.ARMAZEM A\n"
             "  JOIN TAVRO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
             " WHERE A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
             " ORDER BY A.ID_ARMAZEM"),
         "CODIGO_FORNECEDOR", "updtArmazem",
         QStringLiteral("INSERT /*PRG # 4371*/ INTO TAVRO_MAT.ARMAZEM (") + nomes.join(QStringLiteral(", ")) +
             QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
         QStringLiteral("UPDATE /*PRG # 4371*/ TAVRO_MAT.ARMAZEM SET\n  ") + sets.join(QStringLiteral(",\n  ")) +
             QStringLiteral("\nWHERE ID_ARMAZEM = :OLD_ID_ARMAZEM"),
         QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.ARMAZEM WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM"), "dsArmazem"});
    Armazens.Query->AfterInsert = [this](TDataSet* d) { qryArmazemAfterInsert(d); };
    auto* h = new QHBoxLayout;
    Armazens.Grade = entities::CriaGrade(aba, "DBGridArmazem", Armazens.Fonte,
                                         {{"NOME", "Nome"},
                                          {"ENDERECO", "Endereço"},
                                          {"BAIRRO", "Bairro"},
                                          {"CIDADE", "Cidade"},
                                          {"ESTADO", "UF"},
                                          {"CEP", "CEP"},
                                          {"UNIDADE_MEDIDA", "Unidade Medida"},
                                          {"CAPACIDADE_ARMAZENAMENTO", "Capacidade"},
                                          {"OBSERVACAO", "Observação"}},
                                         90);
    h->addWidget(Armazens.Grade, 1);
    // The cast is unchecked: the tab must arrive with a QVBoxLayout already installed.
    static_cast<QVBoxLayout*>(aba->layout())->addLayout(h, 1);
    // Creates the three buttons in Armazens, which the connections below need.
    entities::BotoesLista(Armazens, aba,
                          {"btnAddArmazem", "btnModificaArmazem", "btnExcluiArmazem", "PopupMenuArmazem", kItensArmazem});
    ui::on(Armazens.Adiciona, &QToolButton::clicked, this, [this](bool) { btnAddArmazemClick(Armazens.Adiciona); });
    ui::on(Armazens.Modifica, &QToolButton::clicked, this, [this](bool) { btnModificaArmazemClick(Armazens.Modifica); });
    ui::on(Armazens.Exclui, &QToolButton::clicked, this, [this](bool) { btnExcluiArmazemClick(Armazens.Exclui); });
}

void TF_Entidade2_Fornecedor::btnAddArmazemClick(QObject*)
{
    // The button's state is tested first, so a call made while it is disabled saves nothing. After
    // that the supplier has to be stored, because a warehouse row refers to its code; a false
    // result ends the operation.
    if (!Armazens.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    // The list may still be bound to another code than the supplier now on screen. It is then
    // opened again, so that the new row enters the right list.
    if (Armazens.Query->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat() != Codigo())
        AbreLista(Armazens.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    entities::OperaLista(QString::fromLatin1(kDialogoArmazem), Armazens.Query, entities::TOperacaoLista::Novo, false, this);
}

void TF_Entidade2_Fornecedor::btnModificaArmazemClick(QObject*)
{
    if (!Armazens.Modifica->isEnabled() || !GravaAntesDaLista())
        return;
    // Works on the row the list is positioned on, after the supplier itself was stored.
    entities::OperaLista(QString::fromLatin1(kDialogoArmazem), Armazens.Query, entities::TOperacaoLista::Altera, false, this);
}

void TF_Entidade2_Fornecedor::btnExcluiArmazemClick(QObject*)
{
    // Follows the same guard as adding and changing, so pending supplier data is stored before the
    // warehouse is removed.
    if (!Armazens.Exclui->isEnabled() || !GravaAntesDaLista())
        return;
    entities::OperaLista(QString::fromLatin1(kDialogoArmazem), Armazens.Query, entities::TOperacaoLista::Exclui, false, this);
}

void TF_Entidade2_Fornecedor::qryArmazemAfterInsert(TDataSet*)
{
    // The key is drawn when the insert starts and not when the row is posted, so a cancelled
    // insert leaves a gap in the numbering.
    Armazens.Query->FieldByName(QStringLiteral("ID_ARMAZEM"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_MAT.SQ_ID_ARMAZEM")));
    // Ties the row to the supplier on screen, which is also what the list's WHERE clause filters
    // by.
    Armazens.Query->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(Codigo());
}
