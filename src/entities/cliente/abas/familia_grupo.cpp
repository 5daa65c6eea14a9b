// The customer's product families and groups (a tab never shown; the list is read with the screen).

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Builds the list of a customer's product families and groups, with its queries, grid and buttons,
// and handles adding, changing and deleting its rows. Adding and changing go to a separate dialog,
// which receives the three codes and an insertion flag; deleting runs its own statement here. Once
// past their guards and questions, these paths end in AbreLista on the list's query, even when an
// exception passes through. The building method has to run before the click handlers, which use
// the buttons and queries it creates.
void TF_Entidade2_Cliente::criaFamiliaGrupo(QWidget* aba)
{
    // Shared by the UPDATE and the DELETE. The row is found by the codes it had before the edit,
    // because the UPDATE can change the family and group themselves: going from family 3 to 4, the
    // row is still stored under 3.
    const QString chave = QStringLiteral(
        " WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO");
    // The LEFT JOINs keep a pair in the list, with an empty description, when its family or group
    // has no match. The descriptions are for display: the INSERT and UPDATE write just the three
    // codes.
    entities::CriaDadosLista(
        this, FamiliasGrupos,
        {"qryGrupoCliente",
         QStringLiteral(
             "SELECT /*PRG#4358*/ GC.CODIGO_CLIENTE, GC.CODIGO_FAMILIA, GC.CODIGO_GRUPO, F.NOME \"DESCRICAO_FAMILIA\",\n"
             "       G.NOME \"DESCRICAO_GRUPO\"\n"
             "  FROM TAVRO_FIN.GRUPO_CLIENTE GC\n"
             "  LEFT JOIN TAVRO_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GC.CODIGO_FAMILIA\n"
             "  LEFT JOIN TAVRO_MAT.GRUPO G ON G.CODIGO_FAMILIA = GC.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GC.CODIGO_GRUPO\n"
             " WHERE GC.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_FamiliaGrupo",
         QStringLiteral("INSERT /*PRG#4358*/ INTO TAVRO_FIN.GRUPO_CLIENTE (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_CLIENTE)\n"
                        "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_CLIENTE)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.GRUPO_CLIENTE SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,\n"
             "       CODIGO_CLIENTE = :CODIGO_CLIENTE\n") +
             chave,
         QStringLiteral("DELETE /*PRG#4358*/ FROM TAVRO_FIN.GRUPO_CLIENTE\n") + chave, "dsGrupoCliente"});
    qryDelGrupoCliente = entities::NovaQuery(
        this, "qryDelGrupoCliente",
        QStringLiteral(
            "DELETE /*PRG#4358*/ FROM TAVRO_FIN.GRUPO_CLIENTE\n"
            " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    for (const char* p : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        qryDelGrupoCliente->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    // Set before the buttons are created, so a change may arrive while there is no Modifica; the
    // handler checks for that.
    FamiliasGrupos.Fonte->OnDataChange = [this](TDataSource*, TField* f) { dsGrupoClienteDataChange(f); };

    auto* h = new QHBoxLayout(aba);
    FamiliasGrupos.Grade = entities::CriaGrade(aba, "dbgGrupoCliente", FamiliasGrupos.Fonte,
                                               {{"CODIGO_FAMILIA", "Família"},
                                                {"DESCRICAO_FAMILIA", "Descrição"},
                                                {"CODIGO_GRUPO", "Grupo"},
                                                {"DESCRICAO_GRUPO", "Descrição"}},
                                               130);
    h->addWidget(FamiliasGrupos.Grade, 1);
    const char* const itens[3] = {"MenuItem6", "MenuItem7", "MenuItem8"};
    entities::BotoesLista(FamiliasGrupos, aba,
                          {"sbInsFamiliaGrupo", "sbEditFamiliaGrupo", "sbDelFamiliaGrupo", "PopupMenu8", itens});
    ui::on(FamiliasGrupos.Adiciona, &QToolButton::clicked, this,
           [this](bool) { sbInsFamiliaGrupoClick(FamiliasGrupos.Adiciona); });
    ui::on(FamiliasGrupos.Modifica, &QToolButton::clicked, this,
           [this](bool) { sbEditFamiliaGrupoClick(FamiliasGrupos.Modifica); });
    ui::on(FamiliasGrupos.Exclui, &QToolButton::clicked, this, [this](bool) { sbDelFamiliaGrupoClick(FamiliasGrupos.Exclui); });
}

void TF_Entidade2_Cliente::dsGrupoClienteDataChange(TField*)
{
    if (!FamiliasGrupos.Modifica)
        return;
    // Active is tested first, so IsEmpty is asked only of an open query. Delete takes over the
    // result, as both need a current row.
    FamiliasGrupos.Modifica->setEnabled(FamiliasGrupos.Query->Active() && !FamiliasGrupos.Query->IsEmpty());
    FamiliasGrupos.Exclui->setEnabled(FamiliasGrupos.Modifica->isEnabled());
}

// Rereads the list with the customer parameter it already has, then goes to the row of the given
// codes; when that row is not there, the last one becomes current.
void TF_Entidade2_Cliente::AtualizaGridFamiliaGrupo(int CCliente, int CFamilia, int CGrupo)
{
    FamiliasGrupos.Query->Close();
    FamiliasGrupos.Query->Open();
    if (!FamiliasGrupos.Query->Locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                      QVariantList{CCliente, CFamilia, CGrupo}))
        FamiliasGrupos.Query->Last();
}

void TF_Entidade2_Cliente::AbreDialogoGrupo(int cliente, int familia, int grupo, bool insere)
{
    // PreparaDetalhe is called by name, so its name and its int, int, int, bool signature are
    // checked only at run time, and invokeMethod gives false on a mismatch. The lambda refers to
    // this method's parameters and must not outlive the call.
    entities::AbreDialogo(QStringLiteral("TF_Entidade2_Cliente_Grupo"), this, [&](TForm* dialogo) {
        return QMetaObject::invokeMethod(dialogo, "PreparaDetalhe", Q_ARG(int, cliente), Q_ARG(int, familia), Q_ARG(int, grupo),
                                         Q_ARG(bool, insere));
    });
}

void TF_Entidade2_Cliente::sbInsFamiliaGrupoClick(QObject*)
{
    if (!FamiliasGrupos.Adiciona->isEnabled())
        return;
    // A false result stops the addition before the dialog opens; the customer code is read only
    // after this step.
    if (!GravaAntesDaLista())
        return;
    try {
        AbreDialogoGrupo(Campo("CODIGO_CLIENTE")->AsInteger(), -1, -1, true);
    } catch (...) {
        AbreLista(FamiliasGrupos.Query);
        throw;
    }
    AbreLista(FamiliasGrupos.Query);
}

void TF_Entidade2_Cliente::sbEditFamiliaGrupoClick(QObject*)
{
    if (!FamiliasGrupos.Modifica->isEnabled() || FamiliasGrupos.Query->IsEmpty())
        return;
    // The position is kept as a record number because the dialog may change the codes that
    // identify the row. With row 5 remembered and 4 rows after the reread, qMin gives 4, so the
    // position does not go past the end.
    const int posicao = FamiliasGrupos.Query->RecNo();
    auto volta = [&] {
        AbreLista(FamiliasGrupos.Query);
        FamiliasGrupos.Query->SetRecNo(qMin(posicao, FamiliasGrupos.Query->RecordCount()));
    };
    try {
        AbreDialogoGrupo(FamiliasGrupos.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(),
                         FamiliasGrupos.Query->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsInteger(),
                         FamiliasGrupos.Query->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsInteger(), false);
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

void TF_Entidade2_Cliente::sbDelFamiliaGrupoClick(QObject*)
{
    if (!FamiliasGrupos.Exclui->isEnabled() || FamiliasGrupos.Query->IsEmpty())
        return;
    // Both texts go into one arg call, so a "%2" inside a family description is not taken for a
    // placeholder.
    const QString pergunta = QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
                                 .arg(FamiliasGrupos.Query->FieldByName(QStringLiteral("DESCRICAO_FAMILIA"))->AsString(),
                                      FamiliasGrupos.Query->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString());
    if (MessageBox(pergunta, QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        return;
    try {
        for (const char* p : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
            qryDelGrupoCliente->ParamByName(QString::fromLatin1(p))
                .SetAsFloat(FamiliasGrupos.Query->FieldByName(QString::fromLatin1(p))->AsFloat());
        qryDelGrupoCliente->ExecSQL();
    } catch (...) {
        AbreLista(FamiliasGrupos.Query);
        throw;
    }
    AbreLista(FamiliasGrupos.Query);
}
