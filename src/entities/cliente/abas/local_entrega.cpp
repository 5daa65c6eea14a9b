// The customer's delivery places, and what every list of the screen adds to the kit's: the save of
// the customer first, the customer's key.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_detail_grid2.h"
#include "framework/c_detail_grid5.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The columns written for a delivery place, used to build both the insert and the update. The key
// SEQUENCIAL_LOCAL_ENTREGA is left out because the update must not change it and the insert names
// it separately. The select is written by hand, so a new column has to be added there as well as
// here.
const char* const kColunasLocal[] = {
    "CODIGO_CLIENTE",   "CODIGO_LOCAL", "CODIGO_CIDADE", "UF",       "ENDERECO",      "NUMERO",
    "BAIRRO",           "CIDADE",       "CEP",           "TELEFONE", "CNPJ_COBRANCA", "INSCRICAO_ESTADUAL",
    "NUMERO_MATRICULA", "ITINERARIO",   "RAZAO_SOCIAL",  "LATITUDE", "LONGITUDE",     "PONTO_REFERENCIA"};

}  // namespace

// Opens a list with the key of the customer now on screen. It suits queries that have a
// CODIGO_CLIENTE parameter; the lists keyed by supplier or by line need their own value.
void TF_Entidade2_Cliente::AbreLista(TQuery* lista)
{
    entities::AbreLista(lista, "CODIGO_CLIENTE", Campo("CODIGO_CLIENTE")->AsFloat());
}

// Saves the customer first when asked to, then hands the operation on to the kit. With Nao, or
// when the customer is not being edited, the save is skipped altogether.
void TF_Entidade2_Cliente::OperaLista(const QString& dialogo, TQuery* lista, TOperacaoLista operacao, TGravaAntes antes,
                                      bool engoleFalhas)
{
    if (antes != TGravaAntes::Nao && EmEdicao()) {
        const bool gravou = GravaCliente();
        // A failed save stops the operation under Exige alone. Under Tenta the result is ignored
        // and the list's dialog still opens.
        if (antes == TGravaAntes::Exige && !gravou)
            return;
    }
    entities::OperaLista(dialogo, lista, operacao, engoleFalhas);
}

// Builds the write statements from kColunasLocal, then the query, the grid and the buttons of the
// delivery places.
void TF_Entidade2_Cliente::criaLocalEntrega(QWidget* grupo)
{
    QStringList sets, colunas, valores;
    for (const char* c : kColunasLocal) {
        const QString n = QString::fromLatin1(c);
        // Both marks take the same name, so CEP gives "CEP = :CEP" here, and below it "CEP" for
        // the column list and ":CEP" for the values. Filling the lists in one loop keeps columns
        // and values in the same order, which the insert relies on.
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    // The key comes from the sequence at the new row; the insert writes it with the rest.
    entities::CriaDadosLista(
        this, LocalEntrega,
        {"qryLocalEntrega",
         QStringLiteral(
             "SELECT /*PRG#4366*/ SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, CODIGO_CIDADE, UF, ENDERECO, NUMERO,\n"
             "       BAIRRO, CIDADE, CEP, TELEFONE, CNPJ_COBRANCA, INSCRICAO_ESTADUAL, NUMERO_MATRICULA, ITINERARIO,\n"
             "       RAZAO_SOCIAL, LATITUDE, LONGITUDE, PONTO_REFERENCIA\n"
             "  FROM TAVRO_FIN.LOCAL_ENTREGA\n"
             " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_LocalEntrega",
         QStringLiteral("INSERT /*PRG#4366*/ INTO TAVRO_FIN.LOCAL_ENTREGA\n  (SEQUENCIAL_LOCAL_ENTREGA, ") +
             colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES\n  (:SEQUENCIAL_LOCAL_ENTREGA, ") +
             valores.join(QStringLiteral(", ")) + QStringLiteral(")"),
         QStringLiteral("UPDATE /*PRG#4366*/ TAVRO_FIN.LOCAL_ENTREGA SET\n") + sets.join(QStringLiteral(",\n")) +
             QStringLiteral("\nWHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"),
         QStringLiteral(
             "DELETE /*PRG#4366*/ FROM TAVRO_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"),
         "dsLocalEntrega"});
    LocalEntrega.Query->AfterInsert = [this](TDataSet* d) { qryLocalEntregaAfterInsert(d); };
    // The edit masks belong to the fields of the opened query, so they are applied after each
    // open.
    LocalEntrega.Query->AfterOpen = [this](TDataSet* d) { qryLocalEntregaAfterOpen(d); };

    auto* h = new QHBoxLayout(grupo);
    LocalEntrega.Grade = entities::CriaGrade(grupo, "DBGrid3", LocalEntrega.Fonte,
                                             {{"CODIGO_LOCAL", "Local"},
                                              {"CEP", "CEP"},
                                              {"ENDERECO", "Endereço"},
                                              {"NUMERO", "Número"},
                                              {"BAIRRO", "Bairro"},
                                              {"CIDADE", "Cidade"},
                                              {"UF", "UF"},
                                              {"TELEFONE", "Telefone"},
                                              {"CNPJ_COBRANCA", "CNPJ Cobrança"},
                                              {"LATITUDE", "Latitude"},
                                              {"LONGITUDE", "Longitude"}},
                                             90);
    h->addWidget(LocalEntrega.Grade, 1);
    const char* const itens[3] = {"MenuItem4", "Modifica2", "MenuItem5"};
    entities::BotoesLista(LocalEntrega, grupo, {"SpeedButton2", "SpeedButton4", "SpeedButton5", "PopupMenu6", itens});
    ui::on(LocalEntrega.Adiciona, &QToolButton::clicked, this, [this](bool) { sbInsLocalEntregaClick(LocalEntrega.Adiciona); });
    ui::on(LocalEntrega.Modifica, &QToolButton::clicked, this, [this](bool) { sbEditLocalEntregaClick(LocalEntrega.Modifica); });
    ui::on(LocalEntrega.Exclui, &QToolButton::clicked, this, [this](bool) { sbDelLocalEntregaClick(LocalEntrega.Exclui); });
}

void TF_Entidade2_Cliente::qryLocalEntregaAfterOpen(TDataSet*)
{
    // In the VCL mask syntax this takes up to two letters and turns them into capitals.
    LocalEntrega.Query->FieldByName(QStringLiteral("UF"))->SetEditMask(QStringLiteral(">ll"));
    // Five digits, a hyphen and three digits. The 1 in the second part keeps the hyphen in the
    // stored value, so 01310100 typed by the user is kept as 01310-100. The doubled backslash is a
    // single one in the mask, where it marks the hyphen as literal.
    LocalEntrega.Query->FieldByName(QStringLiteral("CEP"))->SetEditMask(QStringLiteral("00000\\-000;1;_"));
}

// Gives a new place its customer, its key and a first local code, all before the user sees the
// row.
void TF_Entidade2_Cliente::qryLocalEntregaAfterInsert(TDataSet*)
{
    LocalEntrega.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    // The sequence is read once and kept, because a second call would return another number and
    // the key and the local code would differ.
    const double sequencia = GetSequencia(QStringLiteral("TAVRO_FIN.SQ_LOCAL_ENTREGA"));
    LocalEntrega.Query->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->SetAsFloat(sequencia);
    // The cast to an integer keeps the text plain: QString::number applied to the double 1234567
    // would give 1.23457e+06, while here it gives 1234567.
    LocalEntrega.Query->FieldByName(QStringLiteral("CODIGO_LOCAL"))->SetAsString(QString::number(qint64(sequencia)));
}

// Opens the dialog on a new place. A customer being edited is saved first if possible, and a
// failed save does not prevent the dialog.
void TF_Entidade2_Cliente::sbInsLocalEntregaClick(QObject*)
{
    if (LocalEntrega.Adiciona->isEnabled())
        OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), LocalEntrega.Query, TOperacaoLista::Novo,
                   TGravaAntes::Tenta, true);
}

// Same route as the add, with the operation Altera on the current row. There is no test for an
// empty list at this point, unlike in the delete handler.
void TF_Entidade2_Cliente::sbEditLocalEntregaClick(QObject*)
{
    if (LocalEntrega.Modifica->isEnabled())
        OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), LocalEntrega.Query, TOperacaoLista::Altera,
                   TGravaAntes::Tenta, true);
}

void TF_Entidade2_Cliente::sbDelLocalEntregaClick(QObject*)
{
    if (!LocalEntrega.Exclui->isEnabled())
        return;
    // An empty list gets a warning in place of the delete, so OperaLista is reached with a row to
    // work on.
    if (LocalEntrega.Query->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // With Nao the delete leaves a customer under edit as it is: pending changes are neither saved
    // nor checked before the place is removed.
    OperaLista(QStringLiteral("TF_Entidade2_Cliente_Local_Entrega"), LocalEntrega.Query, TOperacaoLista::Exclui, TGravaAntes::Nao,
               true);
}
